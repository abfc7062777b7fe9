// The extra-budget and resource-source mappings (TFrmRelacionaExtra,
// TFrmRelacionaFonteRecurso), the code dialog (TFrmPesquisaTCE) and the
// import window (TFrmImportaXML), worked as a person would against a fresh
// sample database and code tables in the year's data folder.

#include "acoes.h"
#include "dataset.h"
#include "importaxml.h"
#include "instalacao_teste.h"
#include "pesquisatce.h"
#include "relacionatabelas.h"
#include "tabelastce.h"
#include "velkdbgrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

using namespace cadastros;
using acoes::coluna;
using acoes::digitaNaCelula;
using acoes::quandoAparecer;

namespace {

// Compared whole with the recorded box texts, so a change of wording in the windows has to be made
// here too.
const QString kSalvasExtra = QStringLiteral("Informações Salvas Com Sucesso!");
const QString kSalvaFonte = QStringLiteral("Alteração Salva Com Sucesso!");
const QString kGravados = QStringLiteral("Dados Gravados com Sucesso!");
// The 17 blanks that stand before the code in the mapping windows' status line. When there is no
// entry to name, the tests expect an empty text, without these blanks.
const QString kCabecalho = QString(17, QLatin1Char(' '));

// An empty name gives the fixture folder itself; the "a folder to read" import case relies on
// that.
QString dado(const QString &nome)
{
    return arquivoDados(QStringLiteral("registers/tabelas_tce/") + nome);
}

// Gives the first row holding the value, or -1 when no row does. Where a value repeats, as account
// 19001 does, only its first row can be found this way.
int linhaDe(ds::Dataset *dados, const QString &campo, const QString &valor)
{
    return int(coluna(dados, campo).indexOf(valor));
}

// Reads the dataset behind the grid, so it shows edits that are not in the database yet. To see
// what was saved, use codigoExtra() or codigoFonte().
QString campo(ds::Dataset *dados, int linha, const QString &nome)
{
    return dados->displayText(linha, dados->fieldIndex(nome));
}

// The click goes to the viewport because an item view takes its mouse events there, and
// visualRect() is in viewport coordinates.
void clicaNaLinha(widgets::TVELKDBGrid *grade, int linha, int col = 0)
{
    // Stops a -1 from linhaDe(). The macro marks the test as failed but returns from this helper
    // only; the caller goes on with its next step.
    QVERIFY(linha >= 0);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                      grade->visualRect(grade->model()->index(linha, col)).center());
}

// Picks a code in the code dialog: a click on its row, then "Selecionar".
void escolheCodigo(TFrmPesquisaTCE *dialogo, const QString &codigo)
{
    // The row is looked up by code, so the tests don't depend on the order of the dialog's list.
    clicaNaLinha(dialogo->DBGrid1, linhaDe(dialogo->cdsTabela, QStringLiteral("CODIGO"), codigo));
    QTest::mouseClick(dialogo->BtnSelecionar, Qt::LeftButton);
}

// Loads the file into a dataset of its own, so the result is what is on disk and not what a dialog
// holds in memory. Column 0 is taken as the code and column 1 as the description.
QList<CodigoTCE> codigosDoArquivo(const QString &arquivo)
{
    ds::Dataset d;
    d.loadFromFile(arquivo);
    QList<CodigoTCE> codigos;
    for (int r = 0; r < d.recordCount(); ++r)
        codigos << CodigoTCE{d.value(r, 0).toString(), d.value(r, 1).toString()};
    return codigos;
}

// A file that cannot be opened and an empty file both give an empty array, so a test that must
// tell them apart has to ask QFile::exists() as well.
QByteArray bytes(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The row of the unmapped sample source 1900 in the sources grid (sorted by code).
constexpr int kLinha1900 = 4;

// One m_amb serves the whole run: init() renews the two table files and the recorded boxes before
// each test, but not the database. A test that saves, updates or deletes rows therefore puts the
// sample values back at its end, because later tests count on them (EXTRA 2 holding 218810102,
// source 1900 holding no code). Slots ending in _data feed the rows of the test with the same
// name.
class TstRelacionaTabelas : public QObject
{
    Q_OBJECT

    ModuloTeste m_amb;

    // A file of the year's data folder, where the code tables live.
    QString arquivoAno(const QString &nome) const { return QDir(m_amb.pastaAno()).filePath(nome); }
    // The table the code dialog works on with kListaExtraOrc; tabelaFonte() is the one for
    // kListaFonteRecurso.
    QString tabelaExtra() const { return arquivoAno(QStringLiteral("VARUR_EXTRA_ORC.XML")); }
    QString tabelaFonte() const { return arquivoAno(QStringLiteral("VARUR_FONTE_RECURSO.XML")); }

    // Asks the database and not the window's dataset, so an edit that was only typed or picked
    // does not show here.
    QString codigoExtra(int extra)
    {
        return m_amb.valor(QStringLiteral("SELECT BALCO_TCE FROM EXTRA WHERE EXTRA = ?"), {extra}).toString();
    }

    QString codigoFonte(const QString &fonte)
    {
        return m_amb.valor(QStringLiteral("SELECT FONCODIGOTCE FROM FONCODIGO WHERE FONCODIGO = ?"), {fonte}).toString();
    }

private slots:

    // Every test starts with the fixture's code tables.
    void init()
    {
        // The tests compare exact counts and texts of boxes, so those of the previous test must
        // not remain.
        m_amb.caixas().clear();
        for (const QString &arquivo : {tabelaExtra(), tabelaFonte()}) {
            // gravacaoQueFalhaEAvisada() leaves a folder where the table file belongs, and
            // QFile::remove() does not delete folders.
            if (QFileInfo(arquivo).isDir())
                QDir(arquivo).removeRecursively();
            // QFile::copy() refuses to overwrite, so the old file has to go first. The result is
            // not checked because the file may rightly be absent after a test that removed it.
            QFile::remove(arquivo);
        }
        QVERIFY(QFile::copy(dado(QStringLiteral("extra_utf8.xml")), tabelaExtra()));
        QVERIFY(QFile::copy(dado(QStringLiteral("fonte.xml")), tabelaFonte()));
        // QFile::copy() carries the permissions over from the source; a read-only fixture would
        // give a table that the dialog could not write.
        QFile::setPermissions(tabelaExtra(), QFile::ReadOwner | QFile::WriteOwner);
        QFile::setPermissions(tabelaFonte(), QFile::ReadOwner | QFile::WriteOwner);
    }

    // ---------------------------------------------------------------------
    // Extra-budget accounts

    // One row per pair of allocations: the payroll-loan account stands in two.
    void contasExtraPorParDeFichas()
    {
        TFrmRelacionaExtra w;
        QVERIFY(acoes::mostra(w));
        // Account 19001 comes twice, once for each CODRE below, ending in 19.01 and 19.02. Rows 2
        // and 3 are used as this pair in other tests.
        QCOMPARE(coluna(w.cdsDados, QStringLiteral("EXTRA")), (QStringList{"1", "2", "19001", "19001"}));
        QCOMPARE(coluna(w.cdsDados, QStringLiteral("CODRE")),
                 (QStringList{"2.1.8.8.01.01", "2.1.8.8.01.02", "2.1.8.8.19.01", "2.1.8.8.19.02"}));
        // The code is column 0 in this window and column 1 in the sources window; tests that type
        // into the grid depend on it.
        QCOMPARE(w.Grade->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("CÓDIGO SIM [F2]"));
        QCOMPARE(w.LbTce->text(), QStringLiteral("TCE-CE: "));
        // Checked before any click: the first row is already the current one when the window
        // opens.
        QCOMPARE(w.LbStatus->text(), kCabecalho + QStringLiteral("218810101  INSS - Contribuição à Previdência Social"));
        clicaNaLinha(w.Grade, 2, 2);
        QCOMPARE(w.LbStatus->text(), QString());   // the table lacks 218819001
        // A code that the table lacks is shown by colour and by an empty status line, not by a
        // message.
        QCOMPARE(m_amb.caixas().count(), 0);
    }

    void coresDoCodigoExtra_data()
    {
        // A QVariant and not a QString, so that a row can put NULL in the column as well as a
        // text.
        QTest::addColumn<QVariant>("codigo");
        QTest::addColumn<bool>("focada");
        QTest::addColumn<QColor>("cor");
        // Colours alternate by row: index 1 is the even one, while indexes 0 and 2 are expected in
        // kCorImpar.
        const QColor par = TFrmRelacionaTabela::kCorPar;   // the second row
        QTest::newRow("in the table") << QVariant(QStringLiteral("218810102")) << false << par;
        // Only the digits count in the lookup: 2188.101.02 becomes 218810102, which the table has.
        QTest::newRow("digits in the table") << QVariant(QStringLiteral("2188.101.02")) << false << par;
        QTest::newRow("not in the table") << QVariant(QStringLiteral("218810177")) << false
                                          << TFrmRelacionaTabela::kCorAusente;
        QTest::newRow("null") << QVariant() << false << TFrmRelacionaTabela::kCorSemCodigo;
        // A code made of blanks counts as no code, the same as NULL, and not as one missing from
        // the table.
        QTest::newRow("blanks") << QVariant(QStringLiteral("   ")) << false << TFrmRelacionaTabela::kCorSemCodigo;
        // The focus colour wins over the one for a missing code: 218810177 is not in the table,
        // yet the cell is not painted kCorAusente. Focus still tells a filled cell from one
        // without code, as the next row shows.
        QTest::newRow("focused") << QVariant(QStringLiteral("218810177")) << true << TFrmRelacionaTabela::kCorSelecao;
        QTest::newRow("focused, no code") << QVariant() << true << TFrmRelacionaTabela::kCorSelecaoSemCodigo;
    }

    void coresDoCodigoExtra()
    {
        QFETCH(QVariant, codigo);
        QFETCH(bool, focada);
        QFETCH(QColor, cor);
        // Done before the window is created, because it reads its rows when it opens. Account 2 is
        // row 1 of the grid.
        m_amb.executa(QStringLiteral("UPDATE EXTRA SET BALCO_TCE = ? WHERE EXTRA = 2"), {codigo});
        TFrmRelacionaExtra w;
        QVERIFY(acoes::mostra(w));
        QCOMPARE(w.corDaCelula(1, 0, focada), cor);
        // Only the code's own cell is marked; column 2 of the same row keeps the row's colour
        // whatever the code is.
        if (!focada)
            QCOMPARE(w.corDaCelula(1, 2, false), TFrmRelacionaTabela::kCorPar);
        // Runs after every data row, so each one, and the tests that follow, start from the sample
        // code.
        m_amb.executa(QStringLiteral("UPDATE EXTRA SET BALCO_TCE = '218810102' WHERE EXTRA = 2"));
    }

    // F2 opens the code dialog over a background, titled for the table and
    // naming the account; the picked code shows at once with the table's
    // description, and the save maps the account (both of its rows).
    void escolheCodigoExtraComF2()
    {
        TFrmRelacionaExtra w;
        QVERIFY(acoes::mostra(w));
        clicaNaLinha(w.Grade, 2, 2);
        QString titulo, status;
        // Set up before the key press because keyClick() does not come back until the dialog has
        // closed. The texts are kept in locals and compared afterwards: a check that failed inside
        // the lambda would only leave the lambda, not the test.
        quandoAparecer<TFrmPesquisaTCE>([&](TFrmPesquisaTCE *dialogo) {
            titulo = dialogo->PnTitulo->text();
            status = dialogo->LbStatus->text();
            escolheCodigo(dialogo, QStringLiteral("218810199"));
        });
        QTest::keyClick(w.Grade, Qt::Key_F2);
        QCOMPARE(titulo, QStringLiteral("Relação de Conta Extra-Orçamentária do SIM"));
        QCOMPARE(status, QStringLiteral("218819 - Consignações de empréstimos em folha"));
        // Row 2 changes from 218819001 to 218810199 in the window alone; the database check below
        // still finds the old code.
        QCOMPARE(campo(w.cdsDados, 2, QStringLiteral("BALCO_TCE")), QStringLiteral("218810199"));
        QCOMPARE(w.LbStatus->text(), kCabecalho + QStringLiteral("218810199  Pensão Alimentícia"));
        QCOMPARE(codigoExtra(19001), QStringLiteral("218819001"));   // not saved yet

        QTest::mouseClick(w.BtnSalvar, Qt::LeftButton);
        QCOMPARE(m_amb.caixas().texts(), QStringList{kSalvasExtra});
        // Only row 2 was edited, but the code is stored once per account, so the reload brings it
        // to row 3, the other row of 19001.
        QCOMPARE(codigoExtra(19001), QStringLiteral("218810199"));
        // Reloaded: the account's other row shows the code too.
        QCOMPARE(campo(w.cdsDados, 3, QStringLiteral("BALCO_TCE")), QStringLiteral("218810199"));
        // Later tests need 19001 to hold a code that the table lacks.
        m_amb.executa(QStringLiteral("UPDATE EXTRA SET BALCO_TCE = '218819001' WHERE EXTRA = 19001"));
    }

    // A code added in the dialog counts at once: the account is no longer
    // marked as missing from the table.
    void codigoInseridoNoDialogoContaLogo()
    {
        TFrmRelacionaExtra w;
        QVERIFY(acoes::mostra(w));
        clicaNaLinha(w.Grade, 2, 2);
        // The starting point that gives the test its meaning: account 19001 holds 218819001, and
        // the fixture table does not have it.
        QCOMPARE(w.corDaCelula(2, 0, false), TFrmRelacionaTabela::kCorAusente);
        quandoAparecer<TFrmPesquisaTCE>([](TFrmPesquisaTCE *dialogo) {
            QTest::mouseClick(dialogo->BtnInserir, Qt::LeftButton);
            QVERIFY(dialogo->LbNota->isVisible());
            // The inserted row's index is asked from the dataset, so the test does not assume
            // where the dialog puts a new row.
            const int nova = dialogo->cdsTabela->position();
            digitaNaCelula(dialogo->DBGrid1, nova, 0, QStringLiteral("218819001"));
            digitaNaCelula(dialogo->DBGrid1, nova, 1, QStringLiteral("Consignações"));
            // "Salvar" is never clicked here: choosing the new row also writes the table, which is
            // where the single kGravados box comes from.
            QTest::mouseClick(dialogo->BtnSelecionar, Qt::LeftButton);
        });
        QTest::keyClick(w.Grade, Qt::Key_F2);
        QCOMPARE(m_amb.caixas().texts(), QStringList{kGravados});
        QVERIFY(codigosDoArquivo(tabelaExtra()).contains(CodigoTCE{"218819001", "Consignações"}));
        QCOMPARE(campo(w.cdsDados, 2, QStringLiteral("BALCO_TCE")), QStringLiteral("218819001"));
        // Same cell and same code as before the dialog opened; only the table has changed, so the
        // colour goes from kCorAusente to that of an odd row (index 2 is the third).
        QCOMPARE(w.corDaCelula(2, 0, false), TFrmRelacionaTabela::kCorImpar);
        QCOMPARE(w.LbStatus->text(), kCabecalho + QStringLiteral("218819001  Consignações"));
    }

    // Ticked, only the accounts without code; a newly mapped one stays until
    // the save reloads the rows.
    void somenteNaoPreenchidos()
    {
        // Leaves exactly one account without a code, so the ticked list must have a single row.
        m_amb.executa(QStringLiteral("UPDATE EXTRA SET BALCO_TCE = NULL WHERE EXTRA = 2"));
        TFrmRelacionaExtra w;
        QVERIFY(acoes::mostra(w));
        acoes::clica(w.CkNaoPreenchidos);
        QCOMPARE(coluna(w.cdsDados, QStringLiteral("EXTRA")), QStringList{"2"});
        digitaNaCelula(w.Grade, 0, 0, QStringLiteral("218810102"));
        // The row now has a code and still stays: the filter acts when rows are loaded, not while
        // they are edited. Otherwise a row would vanish under the user's hands.
        QCOMPARE(w.cdsDados->recordCount(), 1);
        QCOMPARE(w.LbStatus->text(), kCabecalho + QStringLiteral("218810102  ISS - Imposto Sobre Serviços"));
        acoes::clica(w.BtnSalvar);
        QCOMPARE(m_amb.caixas().texts(), QStringList{kSalvasExtra});
        // The save reloads with the box still ticked, and no account without a code is left.
        QCOMPARE(w.cdsDados->recordCount(), 0);
        // No row selected, nothing named.
        QCOMPARE(w.LbStatus->text(), QString());
        acoes::clica(w.CkNaoPreenchidos);
        QCOMPARE(w.cdsDados->recordCount(), 4);
        // The code typed is the sample's own, so there is nothing to put back in the database.
        QCOMPARE(codigoExtra(2), QStringLiteral("218810102"));
    }

    // Typing into a cell that holds a code replaces the code, in both
    // windows; the column's limit still stops a longer code.
    void digitarSobreOCodigoSubstitui_data()
    {
        QTest::addColumn<bool>("extra");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("extra-budget account") << true << "218810103" << "218810103";
        QTest::newRow("resource source") << false << "S" << "S";
        // Typing stops at the column's four characters, so ABCDEF leaves ABCD. A longer code
        // picked in the dialog is treated differently: it is refused whole, see
        // codigoMaiorQueAColunaERecusado().
        QTest::newRow("resource source, longer than the column") << false << "ABCDEF" << "ABCD";
    }

    void digitarSobreOCodigoSubstitui()
    {
        QFETCH(bool, extra);
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        // Both windows are worked through their common base, which gives the test the grid and the
        // dataset; only the field's name and the column differ.
        std::unique_ptr<TFrmRelacionaTabela> w;
        if (extra)
            w = std::make_unique<TFrmRelacionaExtra>();
        else
            w = std::make_unique<TFrmRelacionaFonteRecurso>();
        QVERIFY(acoes::mostra(*w));
        const QString nome = extra ? QStringLiteral("BALCO_TCE") : QStringLiteral("FONCODIGOTCE");
        // On an empty cell, adding to the text and replacing it would give the same result, and
        // the test would prove nothing.
        QVERIFY(!campo(w->cdsDados, 0, nome).isEmpty());   // a row that holds a code
        // Nothing is saved, so the database keeps its codes and needs no restoring.
        acoes::digitaSobreACelula(w->Grade, 0, extra ? 0 : 1, texto);
        QCOMPARE(campo(w->cdsDados, 0, nome), esperado);
    }

    // Someone deleted the account meanwhile: nothing is committed, the
    // message is shown, the typed codes stay (no reload) and no
    // transaction is left open.
    void recusaDaContaExtraMantemAsEdicoes()
    {
        TFrmRelacionaExtra w;
        QVERIFY(acoes::mostra(w));
        // The edit of account 2 could be saved by itself. It is there to show that the failure of
        // account 1 holds it back as well.
        digitaNaCelula(w.Grade, 1, 0, QStringLiteral("218810103"));
        digitaNaCelula(w.Grade, 0, 0, QStringLiteral("218810199"));
        // Deleted after the window has loaded its rows, so the window learns of it only when it
        // saves.
        m_amb.executa(QStringLiteral("DELETE FROM EXTRA WHERE EXTRA = 1"));

        acoes::clica(w.BtnSalvar);
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Erro"));
        // Still the old code, although 218810103 was typed for this account: the save is all or
        // nothing.
        QCOMPARE(codigoExtra(2), QStringLiteral("218810102"));
        // Both edits still count as changes, so the user can try again without typing them anew.
        QCOMPARE(w.cdsDados->changeCount(), 2);
        QCOMPARE(campo(w.cdsDados, 0, QStringLiteral("BALCO_TCE")), QStringLiteral("218810199"));
        QCOMPARE(campo(w.cdsDados, 1, QStringLiteral("BALCO_TCE")), QStringLiteral("218810103"));
        QCOMPARE(m_amb.transacoesAbertas(), 0);
        // Puts back the whole row, as other tests expect four rows in this window with account 1
        // first.
        m_amb.executa(QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, DESCRICAO, BALCO, BALCO_TCE, "
                                                  "IDCODLO) VALUES (1, 1, 'INSS retido na fonte', '218801', "
                                                  "'218810101', '0301')"));
    }

    // Opening the extra-budget window leaves the module's connection alone:
    // a transaction reading through it goes on, another window's rows and
    // its pending change stay and can be saved.
    void abreSemTocarNaConexao()
    {
        TFrmRelacionaFonteRecurso fontes;
        QVERIFY(acoes::mostra(fontes));
        // The cell is left without a save, so the sources window has an edit in progress while the
        // other one opens; its Edit state is checked further down.
        digitaNaCelula(fontes.Grade, kLinha1900, 1, QStringLiteral("E"));
        dm->cdsAux->setCommandText(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA"));
        dm->Abre(dm->cdsAux);
        // Runs on the module's own connection. If the new window closed or reopened that
        // connection, this transaction and its cursor would end with it.
        fb::Transaction leitura(dm->Conexao(), fb::Transaction::ReadOnly);
        fb::Statement cursor(leitura, QStringLiteral("SELECT FICHA FROM DESDIS ORDER BY FICHA"));
        cursor.open();
        // The first row is read before the window opens and the second one after it, so the cursor
        // has to live through the opening. The sample needs at least two rows in DESDIS.
        QVERIFY(cursor.fetch());

        TFrmRelacionaExtra w;
        QVERIFY(acoes::mostra(w));
        QCOMPARE(w.cdsDados->recordCount(), 4);
        QVERIFY(dm->Conectado());
        QVERIFY(leitura.isActive());
        QVERIFY(cursor.fetch());   // the cursor goes on reading
        // The cursor is closed before the transaction it reads in is ended.
        cursor.closeCursor();
        leitura.commit();
        QVERIFY(dm->cdsAux->isActive());
        QCOMPARE(dm->cdsAux->recordCount(), 4);
        // Still in edit, so opening the other window neither posted nor cancelled the change.
        QCOMPARE(fontes.cdsDados->state(), ds::Dataset::Edit);
        QCOMPARE(campo(fontes.cdsDados, kLinha1900, QStringLiteral("FONCODIGOTCE")), QStringLiteral("E"));
        acoes::clica(fontes.BtnSalvar);
        QCOMPARE(m_amb.caixas().texts(), QStringList{kSalvaFonte});
        QCOMPARE(codigoFonte(QStringLiteral("1900")), QStringLiteral("E"));
        // Source 1900 is the sample's only one without a code, and several tests rely on that.
        m_amb.executa(QStringLiteral("UPDATE FONCODIGO SET FONCODIGOTCE = NULL WHERE FONCODIGO = '1900'"));
    }

    // ---------------------------------------------------------------------
    // Resource sources

    void fontesDeRecurso()
    {
        TFrmRelacionaFonteRecurso w;
        QVERIFY(acoes::mostra(w));
        QCOMPARE(coluna(w.cdsDados, QStringLiteral("FONCODIGO")), (QStringList{"1001", "1101", "1211", "1401", "1900"}));
        QCOMPARE(w.Grade->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("CÓD. SIM [F2]"));
        QCOMPARE(w.corDaCelula(kLinha1900, 1, false), TFrmRelacionaTabela::kCorSemCodigo);
        // Letter codes are not marked as missing.
        QCOMPARE(w.corDaCelula(0, 1, false), TFrmRelacionaTabela::kCorImpar);
        acoes::clica(w.CkNaoPreenchidos);
        // The same filter as in the extra-budget window: of five sources only 1900 has no code.
        QCOMPARE(coluna(w.cdsDados, QStringLiteral("FONCODIGO")), QStringList{"1900"});
    }

    // The status line names the table's entry of the selected row's code,
    // a letter as well as a digit, or shows nothing.
    void statusDaFonte_data()
    {
        QTest::addColumn<QString>("fonte");
        QTest::addColumn<QString>("status");
        QTest::newRow("letter P") << "1001" << kCabecalho + QStringLiteral("P  Recursos Próprios");
        QTest::newRow("letter F") << "1101" << kCabecalho + QStringLiteral("F  FUNDEB");
        QTest::newRow("letter S") << "1211" << kCabecalho + QStringLiteral("S  Sistema Único de Saúde");
        QTest::newRow("digit") << "1401" << kCabecalho + QStringLiteral("9  Outras Origens");
        // An empty text, not kCabecalho alone: without a code the whole line is blank.
        QTest::newRow("no code") << "1900" << QString();
    }

    // For 1900 the line first reads "9  Outras Origens", from source 1401, and must then become
    // empty. For 1401 itself the start is 1001, so the line goes from P to 9. A status left over
    // from the previous row would fail in both cases.
    void statusDaFonte()
    {
        QFETCH(QString, fonte);
        QFETCH(QString, status);
        TFrmRelacionaFonteRecurso w;
        QVERIFY(acoes::mostra(w));
        // From another row first, so the line has something to replace.
        clicaNaLinha(w.Grade, linhaDe(w.cdsDados, QStringLiteral("FONCODIGO"), fonte == u"1401" ? "1001" : "1401"), 2);
        // Makes sure there is a text to replace; without it the "no code" row would pass even if
        // the line were never filled.
        QVERIFY(!w.LbStatus->text().isEmpty());
        clicaNaLinha(w.Grade, linhaDe(w.cdsDados, QStringLiteral("FONCODIGO"), fonte), 2);
        QCOMPARE(w.LbStatus->text(), status);
    }

    // F2 opens the code dialog (without background); the picked code is
    // written and shown with the table's description; the save says so.
    void escolheFonteComF2()
    {
        TFrmRelacionaFonteRecurso w;
        QVERIFY(acoes::mostra(w));
        clicaNaLinha(w.Grade, kLinha1900, 2);
        QString titulo, status;
        quandoAparecer<TFrmPesquisaTCE>([&](TFrmPesquisaTCE *dialogo) {
            titulo = dialogo->PnTitulo->text();
            status = dialogo->LbStatus->text();
            escolheCodigo(dialogo, QStringLiteral("9"));
        });
        // The dialog runs inside this key press, so its title and status are already in the locals
        // on the next line.
        QTest::keyClick(w.Grade, Qt::Key_F2);
        QCOMPARE(titulo, QStringLiteral("Relação de Fontes de Recurso do SIM"));
        QCOMPARE(status, QStringLiteral("1900 - Convênios com o Estado - Estradas Vicinais"));
        // Picking writes to the window's dataset; the database gets the code only with the save
        // below.
        QCOMPARE(campo(w.cdsDados, kLinha1900, QStringLiteral("FONCODIGOTCE")), QStringLiteral("9"));
        QCOMPARE(w.LbStatus->text(), kCabecalho + QStringLiteral("9  Outras Origens"));

        acoes::clica(w.BtnSalvar);
        QCOMPARE(m_amb.caixas().texts(), QStringList{kSalvaFonte});
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Atenção"));
        QCOMPARE(codigoFonte(QStringLiteral("1900")), QStringLiteral("9"));
        // The pick was saved, so source 1900 has to lose its code again for the tests that follow.
        m_amb.executa(QStringLiteral("UPDATE FONCODIGO SET FONCODIGOTCE = NULL WHERE FONCODIGO = '1900'"));
    }

    // A code of five characters does not fit the column of four: refused.
    void codigoMaiorQueAColunaERecusado()
    {
        TFrmRelacionaFonteRecurso w;
        QVERIFY(acoes::mostra(w));
        clicaNaLinha(w.Grade, 0, 2);
        // The dialog itself lets 10001 be picked, since it is a valid entry of the table file. The
        // limit comes from the database column, and the mapping window applies it once the dialog
        // has closed.
        quandoAparecer<TFrmPesquisaTCE>(
            [](TFrmPesquisaTCE *dialogo) { escolheCodigo(dialogo, QStringLiteral("10001")); });
        QTest::keyClick(w.Grade, Qt::Key_F2);
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Atenção"));
        QVERIFY2(m_amb.caixas().last().text.contains(QStringLiteral("\"10001\" tem 5 caracteres")),
                 qPrintable(m_amb.caixas().last().text));
        QCOMPARE(campo(w.cdsDados, 0, QStringLiteral("FONCODIGOTCE")), QStringLiteral("P"));
        // The refusal leaves no change behind, so a later save would have nothing to write for
        // this row.
        QVERIFY(!w.cdsDados->hasPendingChanges());
    }

    void recusaDaFonteMantemAEdicao()
    {
        TFrmRelacionaFonteRecurso w;
        QVERIFY(acoes::mostra(w));
        digitaNaCelula(w.Grade, kLinha1900, 1, QStringLiteral("U"));
        // The row disappears between loading and saving, so the save finds nothing to update.
        m_amb.executa(QStringLiteral("DELETE FROM FONCODIGO WHERE FONCODIGO = '1900'"));
        acoes::clica(w.BtnSalvar);
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Erro"));
        QCOMPARE(campo(w.cdsDados, kLinha1900, QStringLiteral("FONCODIGOTCE")), QStringLiteral("U"));
        // The edit stays pending after the error; the second save below depends on it.
        QCOMPARE(w.cdsDados->changeCount(), 1);
        QCOMPARE(m_amb.transacoesAbertas(), 0);
        // The row comes back without FONCODIGOTCE, so the U read at the end can only come from the
        // second save.
        m_amb.executa(QStringLiteral("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO) "
                                                  "VALUES ('1900', 'Convênios com o Estado - Estradas Vicinais', 'V')"));
        // Drops the error box, so that the next comparison sees the second save's message alone.
        m_amb.caixas().clear();
        // U is not typed again: the edit kept from the refused save is what gets written.
        acoes::clica(w.BtnSalvar);
        QCOMPARE(m_amb.caixas().texts(), QStringList{kSalvaFonte});
        QCOMPARE(codigoFonte(QStringLiteral("1900")), QStringLiteral("U"));
        m_amb.executa(QStringLiteral("UPDATE FONCODIGO SET FONCODIGOTCE = NULL WHERE FONCODIGO = '1900'"));
    }

    // ---------------------------------------------------------------------
    // The code dialog

    void tabelaAusenteNasceVaziaNoDialogo()
    {
        // init() has just put the fixture there, so the missing table has to be produced here.
        QFile::remove(tabelaFonte());
        TFrmPesquisaTCE d;
        // Chooses the table the dialog works on, and is set before the window is shown because
        // showing it loads the list.
        d.VarLISTA = kListaFonteRecurso;
        QVERIFY(acoes::mostra(d));
        // Opening the dialog is enough to create the file; nothing has been inserted or saved.
        QVERIFY(QFile::exists(tabelaFonte()));
        QCOMPARE(d.cdsTabela->recordCount(), 0);
        // The text file has the table's name with the extension TXT, in the same folder. Export
        // writes to this path and the import window offers it.
        QCOMPARE(d.PathTXT, arquivoAno(QStringLiteral("VARUR_FONTE_RECURSO.TXT")));
        QCOMPARE(m_amb.caixas().count(), 0);
        d.reject();
    }

    void pesquisaPorDescricao_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("codigos");
        QTest::newRow("any case") << "imposto" << QStringList{"218810102", "218810103"};
        QTest::newRow("accented") << "PENSÃO" << QStringList{"218810199"};
        QTest::newRow("without accents") << "pensao alimenticia" << QStringList{"218810199"};
        // Accents are ignored on both sides: ÍMPÔSTO finds "Imposto" just as "pensao" finds
        // "Pensão".
        QTest::newRow("accent the table lacks") << "ÍMPÔSTO" << QStringList{"218810102", "218810103"};
        // Blanks alone are no filter, so all four codes of the fixture stay in the list.
        QTest::newRow("blanks: all") << "   " << QStringList{"218810101", "218810102", "218810103", "218810199"};
        QTest::newRow("none") << "xyz" << QStringList{};
    }

    void pesquisaPorDescricao()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, codigos);
        TFrmPesquisaTCE d;
        d.VarLISTA = kListaExtraOrc;
        QVERIFY(acoes::mostra(d));
        // The list narrows with the typing itself; no button is pressed.
        acoes::digita(d.EdPesquisa, texto);
        QCOMPARE(coluna(d.cdsTabela, QStringLiteral("CODIGO")), codigos);
        d.reject();
    }

    // "Inserir" shows the numbering note in the buttons' column: the note
    // wraps there, the column keeps its width and the list keeps its own,
    // without a horizontal scroll bar.
    void notaDeInsercaoNaoEstreitaALista()
    {
        TFrmPesquisaTCE d;
        d.VarLISTA = kListaExtraOrc;
        QVERIFY(acoes::mostra(d));
        // Both widths are taken before the note appears, as it is the note's arrival that could
        // push the list aside.
        const int lista = d.DBGrid1->width();
        const int botoes = d.BtnInserir->width();
        acoes::clica(d.BtnInserir);
        QVERIFY(d.LbNota->isVisible());
        QCOMPARE(d.LbNota->text(), QStringLiteral("Informar: 100000101, iniciar com 1 para o Executivo\n\n"
                                                  "200000101, iniciar com 2 para o Legislativo"));
        // Lets the layout settle; widths read earlier could still be the old ones and prove
        // nothing.
        QApplication::processEvents();
        QCOMPARE(d.DBGrid1->width(), lista);
        QCOMPARE(d.BtnInserir->width(), botoes);
        QVERIFY(d.LbNota->width() <= botoes);
        // The text has two sentences with an empty line between them, which is three lines if
        // nothing wraps. A height above three lines therefore means that it wrapped.
        QVERIFY(d.LbNota->height() > 3 * d.LbNota->fontMetrics().height());   // wrapped
        QVERIFY(!d.DBGrid1->horizontalScrollBar()->isVisible());
        // Drops the row being inserted, so that closing has nothing to save or to ask about.
        d.cdsTabela->cancel();
        d.reject();
    }

    // A code typed in the list and left is saved when the dialog closes.
    void editadoNaListaSalvoAoFechar()
    {
        {
            // The dialog lives in a block of its own, so it is closed and destroyed before the
            // file is read.
            TFrmPesquisaTCE d;
            d.VarLISTA = kListaExtraOrc;
            QVERIFY(acoes::mostra(d));
            QVERIFY(!d.BtnSalvar->isEnabled());
            digitaNaCelula(d.DBGrid1, 1, 1, QStringLiteral("ISS retido"));
            // Moving to another row ends the edit of row 1, which is the case under test: a change
            // left in the list without "Salvar".
            clicaNaLinha(d.DBGrid1, 2);
            acoes::clica(d.BtnVoltar);
            // Rejected means only that no code was picked; the edited table is written all the
            // same.
            QCOMPARE(d.result(), int(QDialog::Rejected));
        }
        QCOMPARE(m_amb.caixas().texts(), QStringList{kGravados});
        QVERIFY(codigosDoArquivo(tabelaExtra()).contains(CodigoTCE{"218810102", "ISS retido"}));
    }

    void inserirNaTabelaDeFontes()
    {
        TFrmPesquisaTCE d;
        d.VarLISTA = kListaFonteRecurso;
        QVERIFY(acoes::mostra(d));
        acoes::clica(d.BtnInserir);
        // "Salvar" is enabled as soon as a row is being inserted, even before anything is typed.
        QVERIFY(d.BtnSalvar->isEnabled());
        QVERIFY(!d.LbNota->isVisible());   // the numbering note is for extra-budget codes
        const int nova = d.cdsTabela->position();
        digitaNaCelula(d.DBGrid1, nova, 0, QStringLiteral("U"));
        digitaNaCelula(d.DBGrid1, nova, 1, QStringLiteral("Transferências da União"));
        // A double click while the row is being inserted does not pick it.
        QTest::mouseDClick(d.DBGrid1->viewport(), Qt::LeftButton, {},
                           d.DBGrid1->visualRect(d.DBGrid1->model()->index(nova, 0)).center());
        QCOMPARE(m_amb.caixas().texts(), QStringList{"Existe um registro sendo inserido. Verifique!"});
        // The double click would normally choose the row and close the dialog; the refusal has to
        // leave it open.
        QVERIFY(d.isVisible());
        acoes::clica(d.BtnSalvar);
        QCOMPARE(m_amb.caixas().last().text, kGravados);
        // Disabled again once the table is written, so the button tells whether something is still
        // to be saved.
        QVERIFY(!d.BtnSalvar->isEnabled());
        QVERIFY(codigosDoArquivo(tabelaFonte()).contains(CodigoTCE{"U", "Transferências da União"}));
        d.reject();
    }

    // A new row without a code is no entry: refused, the row stays to be
    // completed; leaving the dialog then asks before dropping it.
    void codigoEmBrancoRecusado()
    {
        // Kept to show, after each refusal, that the file was not touched.
        const QList<CodigoTCE> antes = codigosDoArquivo(tabelaFonte());
        TFrmPesquisaTCE d;
        d.VarLISTA = kListaFonteRecurso;
        QVERIFY(acoes::mostra(d));
        acoes::clica(d.BtnInserir);
        const int nova = d.cdsTabela->position();
        digitaNaCelula(d.DBGrid1, nova, 1, QStringLiteral("Sem código"));
        acoes::clica(d.BtnSalvar);
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Atenção"));
        QVERIFY2(m_amb.caixas().last().text.startsWith(QStringLiteral("O código não pode ficar em branco")),
                 qPrintable(m_amb.caixas().last().text));
        // The refused row is still waiting, so the user can fill in the code and save again.
        QVERIFY(d.BtnSalvar->isEnabled());
        QCOMPARE(codigosDoArquivo(tabelaFonte()), antes);

        // Each try to close says why again, then asks.
        m_amb.caixas().answerNext(widgets::MessageButton::Ok);
        m_amb.caixas().answerNext(widgets::MessageButton::No);
        d.reject();
        QVERIFY(d.isVisible());   // the user kept the row
        m_amb.caixas().answerNext(widgets::MessageButton::Ok);
        // Yes gives up the row, so the dialog closes and the file stays as it was.
        m_amb.caixas().answerNext(widgets::MessageButton::Yes);
        d.reject();
        QVERIFY(!d.isVisible());
        QCOMPARE(codigosDoArquivo(tabelaFonte()), antes);
    }

    // A code longer than the table's column is refused, not cut.
    void codigoMaiorQueATabelaRecusado()
    {
        TFrmPesquisaTCE d;
        d.VarLISTA = kListaExtraOrc;
        QVERIFY(acoes::mostra(d));
        const QString antes = campo(d.cdsTabela, 1, QStringLiteral("CODIGO"));
        // 25 characters against the 20 the table accepts. The box comes while the cell is being
        // edited, without "Salvar" being pressed.
        digitaNaCelula(d.DBGrid1, 1, 0, QString(25, u'7'));
        QCOMPARE(m_amb.caixas().count(), 1);
        QVERIFY2(m_amb.caixas().last().text.contains(QStringLiteral("tem 25 caracteres, mas a tabela aceita no máximo 20")),
                 qPrintable(m_amb.caixas().last().text));
        // The cell goes back to its former code; no shortened one of 20 digits is left behind.
        QCOMPARE(campo(d.cdsTabela, 1, QStringLiteral("CODIGO")), antes);
        d.reject();
    }

    // The table's file cannot be replaced: the user is told, the new code
    // stays in the list.
    void gravacaoQueFalhaEAvisada()
    {
        TFrmPesquisaTCE d;
        d.VarLISTA = kListaExtraOrc;
        QVERIFY(acoes::mostra(d));
        // Done after the dialog has loaded the table, so only the writing fails. A folder under
        // the file's name stands in its way on any platform, with no need to change permissions.
        QVERIFY(QFile::remove(tabelaExtra()));
        QVERIFY(QDir().mkpath(tabelaExtra()));
        acoes::clica(d.BtnInserir);
        digitaNaCelula(d.DBGrid1, d.cdsTabela->position(), 0, QStringLiteral("300000101"));
        acoes::clica(d.BtnSalvar);
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().icon, widgets::MessageIcon::Error);   // the application's error box
        QVERIFY2(m_amb.caixas().last().text.startsWith(QStringLiteral("Não foi possível gravar o arquivo ")),
                 qPrintable(m_amb.caixas().last().text));
        QVERIFY(coluna(d.cdsTabela, QStringLiteral("CODIGO")).contains(QStringLiteral("300000101")));
        // A failed write must not mark the rows as saved, or closing would lose the new code
        // without a question.
        QVERIFY(d.cdsTabela->hasPendingChanges());
        // Sets the count back to zero, so the two boxes counted below belong to the closing alone.
        m_amb.caixas().clear();
        // Closing tries again, says so, and asks before dropping the new code.
        m_amb.caixas().answerNext(widgets::MessageButton::Ok);
        // Yes to the question about dropping the changes; the Ok before it is for the repeated
        // error message.
        m_amb.caixas().answerNext(widgets::MessageButton::Yes);
        d.reject();
        QCOMPARE(m_amb.caixas().count(), 2);
        QCOMPARE(m_amb.caixas().last().text,
                 QStringLiteral("As alterações da tabela não foram gravadas.\rDeseja descartá-las e sair?"));
        QVERIFY(!d.isVisible());
    }

    // Ctrl+F10 shows "Gerar TXT"; the file holds the filtered codes and the
    // product's codes that are not among them.
    void exportaComFiltro()
    {
        TFrmPesquisaTCE d;
        d.VarLISTA = kListaExtraOrc;
        QVERIFY(acoes::mostra(d));
        QVERIFY(!d.BtnGerarTxt->isVisible());
        d.activateWindow();
        // A keyboard shortcut is acted on only in the active window, so the key has to wait for
        // the activation.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QTest::keyClick(&d, Qt::Key_F10, Qt::ControlModifier);
        QVERIFY(d.BtnGerarTxt->isVisible());
        // Leaves 218810199 as the only row of the list, so the expected file tells the filtered
        // codes from the full table.
        acoes::digita(d.EdPesquisa, QStringLiteral("Pensão"));
        acoes::clica(d.BtnGerarTxt);
        QCOMPARE(m_amb.caixas().texts(),
                 QStringList{QStringLiteral("Arquivo TXT criado com Sucesso!\rGravado na Pasta: ") + d.PathTXT});
        // Compared byte by byte, so encoding, line ends and order count as well as the codes.
        QCOMPARE(bytes(d.PathTXT), bytes(arquivoEsperado(QStringLiteral("registers/tabelas_tce/VARUR_EXTRA_ORC.TXT"))));
        // init() renews only the XML tables; the exported text has to be removed here or it would
        // stay in the folder for later tests.
        QFile::remove(d.PathTXT);
        d.reject();
    }

    // "Importar" asks first; on "&Sim" the import window refills the table
    // and the list shows the new codes.
    void importarPeloDialogo()
    {
        TFrmPesquisaTCE d;
        d.VarLISTA = kListaExtraOrc;
        QVERIFY(acoes::mostra(d));
        acoes::clica(d.BtnImportar);   // answered "&Não"
        QCOMPARE(m_amb.caixas().last().text, QStringLiteral("Deseja realmente importa os dados novamente deste XML?"));
        QCOMPARE(m_amb.caixas().last().buttonCaptions, (QStringList{"&Sim", "&Não"}));
        // No is the default button because the import replaces the whole table.
        QCOMPARE(m_amb.caixas().last().defaultButton, widgets::MessageButton::No);
        QCOMPARE(d.cdsTabela->recordCount(), 4);

        // Queued before the click, since the question and the import window both run inside it.
        m_amb.caixas().answerNext(widgets::MessageButton::Yes);
        QString caminhoOferecido;
        quandoAparecer<TFrmImportaXML>([&caminhoOferecido](TFrmImportaXML *importa) {
            caminhoOferecido = importa->EdCaminho->text();
            // The path offered is the dialog's PathTXT; the fixture's text file is given in its
            // place.
            acoes::digita(importa->EdCaminho, dado(QStringLiteral("importacao.txt")));
            QTest::mouseClick(importa->BtnOk, Qt::LeftButton);
        });
        acoes::clica(d.BtnImportar);
        QCOMPARE(caminhoOferecido, d.PathTXT);
        QCOMPARE(m_amb.caixas().last().text, QStringLiteral("Importação Concluida!"));
        // From four codes to five, both in the list on screen and in the file, so the dialog
        // reloads after the import.
        QCOMPARE(d.cdsTabela->recordCount(), 5);
        QCOMPARE(codigosDoArquivo(tabelaExtra()).size(), 5);
        d.reject();
    }

    // The import window tells what is missing or what failed, leaves the
    // table as it was and closes with OK whatever the outcome.
    void importacaoQueNaoAcontece_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("semTabela");
        QTest::addColumn<QString>("mensagem");
        // Checked in this order of inputs: the text file is missing, the table is missing, or the
        // path exists but is a folder. In the third case the empty name makes dado() return the
        // fixture folder.
        QTest::newRow("no text file") << "nenhum.txt" << false
                                      << "Arquivo TXT não foi encontrado na pasta Escolhida. Verifique!";
        QTest::newRow("no data file") << "importacao.txt" << true << "Arquivo %1 não foi encontrado na pasta Padrão do "
                                                                      "Banco de Dados. Verifique!";
        QTest::newRow("a folder to read") << "" << false << "Erro ao fazer a Importação. \rErro: ";
    }

    void importacaoQueNaoAcontece()
    {
        QFETCH(QString, texto);
        QFETCH(bool, semTabela);
        QFETCH(QString, mensagem);
        if (semTabela)
            QFile::remove(tabelaExtra());
        // Empty when the table was removed. The final exists() check then makes sure that the
        // failed import did not create the file.
        const QByteArray antes = bytes(tabelaExtra());
        TFrmImportaXML w;
        // Both paths are set before the window is shown; EdCaminho already has the text file's
        // path when it appears.
        w.PathXML = tabelaExtra();
        w.PathTXT = dado(texto);
        QVERIFY(acoes::mostra(w));
        QCOMPARE(w.EdCaminho->text(), dado(texto));
        acoes::clica(w.BtnOk);
        // Accepted says only that OK was pressed, not that anything was imported; the box is what
        // tells the outcome.
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(m_amb.caixas().count(), 1);
        // Only the beginning is compared, because what follows "Erro: " is the detail of the
        // failure. The %1 stands for the table's path, known only at run time; messages without it
        // pass through replace() unchanged.
        QVERIFY2(m_amb.caixas().last().text.startsWith(QString(mensagem).replace(QStringLiteral("%1"), tabelaExtra())),
                 qPrintable(m_amb.caixas().last().text));
        QCOMPARE(bytes(tabelaExtra()), antes);
        QCOMPARE(QFile::exists(tabelaExtra()), !semTabela);
    }

    void ajudaDasTabelas()
    {
        TFrmPesquisaTCE d;
        d.VarLISTA = kListaExtraOrc;
        QVERIFY(acoes::mostra(d));
        acoes::clica(d.BtnAjuda);
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("ATENÇÃO"));
        // Compared character by character, including the carriage returns and the blank at the
        // end.
        QCOMPARE(m_amb.caixas().last().text, QStringLiteral("Atulize o Arquivo XML, faça o Download do Módulo:\r\r"
                                                           "Arquivos Auxiliares (Tabdef)\r\rInstale o Aplicativo "));
        d.reject();

        TFrmImportaXML importa;
        QVERIFY(acoes::mostra(importa));
        QVERIFY(!importa.MemoInstrucoes->isVisible());
        // Measured while the instructions are hidden, to show that the window grows for them and
        // does not squeeze them in.
        const int altura = importa.height();
        acoes::clica(importa.BtnAjuda);
        QVERIFY(importa.MemoInstrucoes->isVisible());
        // The new size arrives through the event loop, so the check is repeated until it holds or
        // the time runs out.
        QTRY_VERIFY(importa.height() > altura);
        importa.reject();
    }
};

// Makes main() with a QApplication, which the widgets need. The .moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstRelacionaTabelas)
#include "tst_relacionatabelas.moc"
