// The court-code windows of powers, budget units and managing units,
// worked through their grids against a fresh sample database.

#include "acoes.h"
#include "codigostce.h"
#include "dataset.h"
#include "instalacao_teste.h"
#include "velkdbgrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace cadastros;
using acoes::coluna;
using acoes::digitaNaCelula;

namespace {

const QString kSucesso = QStringLiteral("Alteração Salva Com Sucesso!");

// Gives the zero-based row of the first record whose field shows exactly this value, or -1 when no
// record has it. The tests pass the result straight on as a grid row, so they rely on the sample
// data holding the value they look for.
int linhaDe(ds::Dataset *dados, const QString &campo, const QString &valor)
{
    return int(coluna(dados, campo).indexOf(valor));
}

} // namespace

// Each test opens its own window, works it through the grid and buttons, then reads the tables
// directly with SQL, so what is on screen and what was stored are checked apart.
class TstCodigosTce : public QObject
{
    Q_OBJECT

private:
    // One sample database serves all the tests, so a change one of them commits is still there for
    // the next. That is why several tests end with an UPDATE that puts the old code back.
    ModuloTeste m_amb;

private slots:
    void initTestCase()
    {
        // A power and an organ that only extra-budget allocations use.
        m_amb.executa(QStringLiteral("INSERT INTO TABPODER (PODER, NOME, CODTCE) VALUES ('40', 'Instituto de Previdência', '07')"));
        m_amb.executa(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODTCE) VALUES ('40', '010', 'Instituto de Previdência', '01')"));
        m_amb.executa(QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODTCE) VALUES ('40', '010', '01', 'Instituto de Previdência', '4001001', '01')"));
        // The 'S' in EXTRA is what matters: it ties power 40 to an extra-budget allocation only.
        // With 'N' the power, its organ and its unit would turn up in the lists that
        // listaSoOQueADespesaUsa expects.
        m_amb.executa(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, DOTAC, EXTRA) VALUES (900, 1, '40', '010', '01', '4001001', 0, 'S')"));
    }
    // Qt Test runs this before every test and every data row, so the message boxes counted belong
    // to the current run alone.
    void init() { m_amb.caixas().clear(); }

    // Only codes that budget allocations (EXTRA = 'N') use are listed.
    void listaSoOQueADespesaUsa_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QStringList>("esperado");

        QTest::newRow("powers") << "poder" << "PODER" << QStringList{"10", "20", "21", "22", "30", "90"};
        // Organ numbers restart within each power, so the repeated values are separate units. The
        // comparison covers order and length as well as content.
        QTest::newRow("budget units") << "uo" << "ORGAO"
                                      << QStringList{"010", "010", "010", "020", "010", "020", "010", "010"};
        QTest::newRow("managing units: no board, no fund of extras")
            << "ug" << "NOME"
            << QStringList{"Câmara Municipal de São Bento do Jaguaribe", "Gabinete da Prefeita",
                           "Secretaria de Administração e Finanças", "Encargos Gerais do Município",
                           "Secretaria de Educação, Cultura e Desporto", "Fundo de Manutenção da Educação Básica",
                           "Fundo Municipal de Saúde", "Reserva de Contingência"};
    }

    void listaSoOQueADespesaUsa()
    {
        QFETCH(QString, janela);
        QFETCH(QString, campo);
        QFETCH(QStringList, esperado);
        // The three windows share a base class, which lets the same checks run on each. Any tag
        // other than "poder" and "uo" opens the managing units.
        std::unique_ptr<TFrmCodigosTce> w;
        if (janela == QLatin1String("poder"))
            w = std::make_unique<TFSIMPoder>();
        else if (janela == QLatin1String("uo"))
            w = std::make_unique<TFSIMUOrcamentaria>();
        else
            w = std::make_unique<TFSIMUnidade>();
        QVERIFY(acoes::mostra(*w));
        QCOMPARE(coluna(w->cdsCodigos, campo), esperado);
        // Records count from 1, so this means the window opens on its first record.
        QCOMPARE(w->cdsCodigos->recNo(), 1);
        QCOMPARE(m_amb.caixas().count(), 0);
    }

    void alteraCodigoPelaGrade()
    {
        TFSIMPoder w;
        QVERIFY(acoes::mostra(w));
        const int linha = linhaDe(w.cdsCodigos, QStringLiteral("PODER"), QStringLiteral("30"));
        digitaNaCelula(w.ZURDBGrid1, linha, 1, QStringLiteral("15"));
        QTest::mouseClick(w.BtnOk, Qt::LeftButton);
        QCOMPARE(m_amb.caixas().texts(), QStringList{kSucesso});
        QCOMPARE(m_amb.valor(QStringLiteral("SELECT CODTCE FROM TABPODER WHERE PODER = '30'")).toString(),
                 QStringLiteral("15"));
        QVERIFY(!w.cdsCodigos->hasPendingChanges());
        // Later tests need the old code: corDoCodigo finds its row by looking for '05' as the code
        // of power 30.
        m_amb.executa(QStringLiteral("UPDATE TABPODER SET CODTCE = '05' WHERE PODER = '30'"));
    }

    // Ok with nothing pending must show the same message as a real save.
    void okSemAlteracaoTambemConfirma()
    {
        TFSIMUOrcamentaria w;
        QVERIFY(acoes::mostra(w));
        QTest::mouseClick(w.BtnOk, Qt::LeftButton);
        QCOMPARE(m_amb.caixas().texts(), QStringList{kSucesso});
    }

    // Only the court code (and the law of a unit) can be typed in; the
    // joined codes of the power and the organ are shown, never written.
    void soOCodigoEEditavel()
    {
        TFSIMUnidade w;
        QVERIFY(acoes::mostra(w));
        const QAbstractItemModel *m = w.ZURDBGrid1->model();
        QStringList editaveis;
        // Walks the columns of the first row and collects the field behind each editable one, so
        // the list comes out in grid order.
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->flags(m->index(0, c)) & Qt::ItemIsEditable)
                editaveis << w.ZURDBGrid1->dataSource()->fieldName(c);
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE(editaveis, (QStringList{"CODTCE", "LEI_NUMERO", "DT_LEI"}));
        QVERIFY(!w.cdsCodigos->append());
        QCOMPARE(w.cdsCodigos->recordCount(), 8);
    }

    void leiDaUnidade()
    {
        TFSIMUnidade w;
        QVERIFY(acoes::mostra(w));
        const int linha = linhaDe(w.cdsCodigos, QStringLiteral("NOME"), QStringLiteral("Reserva de Contingência"));
        digitaNaCelula(w.ZURDBGrid1, linha, 5, QStringLiteral("777"));
        // The date is typed day first: 05/06/2009 must be stored as 5 June 2009, not 6 May.
        digitaNaCelula(w.ZURDBGrid1, linha, 6, QStringLiteral("05/06/2009"));
        QTest::mouseClick(w.BtnOk, Qt::LeftButton);
        QCOMPARE(m_amb.caixas().texts(), QStringList{kSucesso});
        QCOMPARE(m_amb.valor(QStringLiteral("SELECT LEI_NUMERO FROM TABUNIDADE WHERE CODLO = '9001001'")).toInt(), 777);
        QCOMPARE(m_amb.valor(QStringLiteral("SELECT DT_LEI FROM TABUNIDADE WHERE CODLO = '9001001'")).toDate(),
                 QDate(2009, 6, 5));
        // The power's and organ's codes of the row were not written back.
        QCOMPARE(m_amb.valor(QStringLiteral("SELECT CODTCE FROM TABPODER WHERE PODER = '90'")).toString(),
                 QStringLiteral("99"));
    }

    // Someone else changed a code meanwhile: the save refuses it, commits
    // none of the window's changes, says so, and keeps them on screen.
    void recusaNaoGravaNada()
    {
        TFSIMPoder w;
        QVERIFY(acoes::mostra(w));
        const int camara = linhaDe(w.cdsCodigos, QStringLiteral("PODER"), QStringLiteral("10"));
        const int saude = linhaDe(w.cdsCodigos, QStringLiteral("PODER"), QStringLiteral("30"));
        // This edit has no conflict of its own. Finding '01' still stored for power 10 after the
        // refusal shows that the save is all or nothing, not row by row.
        digitaNaCelula(w.ZURDBGrid1, camara, 1, QStringLiteral("11"));
        digitaNaCelula(w.ZURDBGrid1, saude, 1, QStringLiteral("55"));
        // Has to come after the window has loaded its data. The window read '05' for power 30, and
        // the table now holds '50', which is what makes the save refuse.
        m_amb.executa(QStringLiteral("UPDATE TABPODER SET CODTCE = '50' WHERE PODER = '30'"));

        QTest::mouseClick(w.BtnOk, Qt::LeftButton);
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Erro"));
        QVERIFY(m_amb.caixas().last().text.startsWith(QStringLiteral("Ocorreram Problemas...")));
        QCOMPARE(m_amb.valor(QStringLiteral("SELECT CODTCE FROM TABPODER WHERE PODER = '10'")).toString(),
                 QStringLiteral("01"));
        // Both edited records are still pending, so the user can try again without retyping.
        QCOMPARE(w.cdsCodigos->changeCount(), 2);
        QCOMPARE(w.cdsCodigos->displayText(camara, w.cdsCodigos->fieldIndex(QStringLiteral("CODTCE"))),
                 QStringLiteral("11"));

        // No transaction was left open: undoing the other change lets the
        // same save go through.
        m_amb.executa(QStringLiteral("UPDATE TABPODER SET CODTCE = '05' WHERE PODER = '30'"));
        // init() does not run in the middle of a test, so the error box must be cleared here for
        // the next check to find only the success message.
        m_amb.caixas().clear();
        QTest::mouseClick(w.BtnOk, Qt::LeftButton);
        QCOMPARE(m_amb.caixas().texts(), QStringList{kSucesso});
        // Nothing was typed again: the '55' comes from the edit kept since the refused save.
        QCOMPARE(m_amb.valor(QStringLiteral("SELECT CODTCE FROM TABPODER WHERE PODER = '30'")).toString(),
                 QStringLiteral("55"));
        // Power 10 gets '01' back and power 30 gets '05'. The WHERE keeps the ELSE branch from
        // giving '05' to the other powers.
        m_amb.executa(QStringLiteral("UPDATE TABPODER SET CODTCE = CASE PODER WHEN '10' THEN '01' ELSE '05' END WHERE PODER IN ('10', '30')"));
    }

    void voltarDescartaAsAlteracoes()
    {
        {
            // The inner block destroys the window before the table is read, so a write made while
            // closing would be noticed too.
            TFSIMPoder w;
            QVERIFY(acoes::mostra(w));
            // Row 0 is power 10, the first of the list, whose stored code is checked below.
            digitaNaCelula(w.ZURDBGrid1, 0, 1, QStringLiteral("77"));
            QTest::mouseClick(w.BtnVoltar, Qt::LeftButton);
            QCOMPARE(w.result(), int(QDialog::Rejected));
        }
        QCOMPARE(m_amb.valor(QStringLiteral("SELECT CODTCE FROM TABPODER WHERE PODER = '10'")).toString(),
                 QStringLiteral("01"));
    }

    // A missing code (null, empty or blanks) is painted light red, a code green.
    void corDoCodigo_data()
    {
        QTest::addColumn<QVariant>("codigo");
        QTest::addColumn<QColor>("cor");

        QTest::newRow("code") << QVariant(QStringLiteral("01")) << TFrmCodigosTce::kCorComCodigo;
        // An empty QVariant is bound as SQL NULL, unlike the blanks of the next row, which are
        // stored as text.
        QTest::newRow("null") << QVariant() << TFrmCodigosTce::kCorSemCodigo;
        QTest::newRow("blanks") << QVariant(QStringLiteral("   ")) << TFrmCodigosTce::kCorSemCodigo;
    }

    void corDoCodigo()
    {
        QFETCH(QVariant, codigo);
        QFETCH(QColor, cor);
        m_amb.executa(QStringLiteral("UPDATE TABORGAO SET CODTCE = ? WHERE PODER = '30'"), {codigo});
        TFSIMUOrcamentaria w;
        QVERIFY(acoes::mostra(w));
        // The row is found by the power's joined code, because the organ's own code is the value
        // that varies here.
        const int linha = linhaDe(w.cdsCodigos, QStringLiteral("PODERTCE"), QStringLiteral("05"));
        // Column 2 holds the court code. Its colour must be the same with and without focus, so
        // the highlight never hides a missing code.
        QCOMPARE(w.corDaCelula(linha, 2, false), cor);
        QCOMPARE(w.corDaCelula(linha, 2, true), cor);
        // The other columns: by record number, the focused cell highlighted.
        QCOMPARE(w.corDaCelula(0, 3, false), TFrmCodigosTce::kCorImpar);
        // Row 1 is record 2, hence the even colour, while row 0 above is record 1 and odd. Focus
        // then overrides the striping.
        QCOMPARE(w.corDaCelula(1, 3, false), TFrmCodigosTce::kCorPar);
        QCOMPARE(w.corDaCelula(1, 3, true), TFrmCodigosTce::kCorSelecao);
        m_amb.executa(QStringLiteral("UPDATE TABORGAO SET CODTCE = '01' WHERE PODER = '30'"));
    }
};

QTEST_MAIN(TstCodigosTce)
#include "tst_codigostce.moc"
