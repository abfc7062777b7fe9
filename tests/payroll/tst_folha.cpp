// The payroll type window: patterns typed in the category mask, the type
// list, a pattern refused the second time whatever its type, the double
// click back into the fields, deleting, and a change the database refuses.

#include "dataset.h"
#include "instalacao_teste.h"
#include "folha.h"
#include "velkdbgrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

// Drives the payroll type window through its own fields and buttons, then checks the rows of
// VARUR_FOLHA, the window's dataset and the message boxes caught by the test environment. init
// empties the table before it opens the window, and cleanup destroys the window, so no test
// inherits rows or typed values. The database itself lasts for the whole class, so a test that
// changes its definition has to undo that. Tests that insert rows by SQL call FormShow afterwards
// so that the window shows them.
class TstFolha : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void adicionaPadrao_data();
    void adicionaPadrao();
    void padraoRepetidoComOutroTipo();
    void semTipo();
    void duploCliqueMostraOPadrao();
    void excluiALinhaAtual();
    void excluiEmListaVazia();
    void recusaDoBancoMantemOQueFoiDigitado();

private:
    // Reads the table and not the window's dataset, so a match proves that the row was stored. The
    // ORDER BY keeps the result independent of the insertion order.
    QList<QVariantList> linhas()
    {
        return m_amb.consulta("SELECT CATEC, TIPO FROM VARUR_FOLHA ORDER BY CATEC, TIPO");
    }
    void adiciona(const QString &digitos, int tipo);

    // Declared before m_janela: members are destroyed in reverse order, so a window still open
    // goes before the environment it was opened from.
    ModuloTeste m_amb{Banco::vazio()};
    std::unique_ptr<TFrmFolha> m_janela;
};

void TstFolha::init()
{
    m_amb.executa("DELETE FROM VARUR_FOLHA");
    m_janela = m_amb.abre<TFrmFolha>();
    QVERIFY(m_janela);
}

void TstFolha::cleanup()
{
    m_janela.reset();
}

// tipo is an index of the combo box: 0 is stored as F, 1 as D, and -1 leaves no type selected.
void TstFolha::adiciona(const QString &digitos, int tipo)
{
    m_janela->edCATEC->setFocus();
    // The digits must fill the mask from its first place, wherever setting the focus left the
    // cursor.
    m_janela->edCATEC->setCursorPosition(0);
    QTest::keyClicks(m_janela->edCATEC, digitos);
    m_janela->cboTipo->setCurrentIndex(tipo);
    QTest::mouseClick(m_janela->BitInsirir, Qt::LeftButton);
}

void TstFolha::adicionaPadrao_data()
{
    QTest::addColumn<QString>("digitos");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("catec");
    QTest::addColumn<QString>("valorTipo");

    QTest::newRow("element, any sub-element") << "319011" << 0 << "3.1.90.11.__" << "F";
    // Seven digits fill 3, 3, 90, 14 and half of the last group, so one underscore stays in the
    // stored pattern.
    QTest::newRow("whole category") << "3390140" << 1 << "3.3.90.14.0_" << "D";
    QTest::newRow("untouched field matches every category") << "" << 1 << "_._.__.__.__" << "D";
}

void TstFolha::adicionaPadrao()
{
    QFETCH(QString, digitos);
    QFETCH(int, tipo);
    QFETCH(QString, catec);
    QFETCH(QString, valorTipo);

    adiciona(digitos, tipo);
    // Comes first so that the text of an unexpected message box is printed as the reason of the
    // failure.
    QVERIFY2(m_amb.caixas().count() == 0, qPrintable(m_amb.caixas().texts().join(" | ")));
    QCOMPARE(linhas(), (QList<QVariantList>{{catec, valorTipo}}));
    QCOMPARE(m_janela->cdsFOLHA->recordCount(), 1);
    // The fields are ready for the next item.
    QCOMPARE(m_janela->padraoCategoria(), QStringLiteral("_._.__.__.__"));
    QCOMPARE(m_janela->cboTipo->currentIndex(), -1);
}

void TstFolha::padraoRepetidoComOutroTipo()
{
    adiciona("319011", 0);
    adiciona("319011", 1);
    QCOMPARE(m_amb.caixas().texts(), QStringList{TFrmFolha::kJaConsta});
    QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Atenção"));
    // The row keeps F: the second insert neither adds a row nor changes the type of the first.
    QCOMPARE(linhas(), (QList<QVariantList>{{"3.1.90.11.__", "F"}}));
}

void TstFolha::semTipo()
{
    adiciona("319011", -1);
    QCOMPARE(m_amb.caixas().texts(), QStringList{TFrmFolha::kSemTipo});
    QVERIFY(linhas().isEmpty());
    QCOMPARE(m_janela->padraoCategoria(), QStringLiteral("3.1.90.11.__"));
}

void TstFolha::duploCliqueMostraOPadrao()
{
    m_amb.executa({"INSERT INTO VARUR_FOLHA (CATEC, TIPO) VALUES ('3.1.90.11.__', 'F')",
                   "INSERT INTO VARUR_FOLHA (CATEC, TIPO) VALUES ('3.3.90.14.00', 'D')"});
    m_janela->FormShow();
    // Position 0 must be the 3.1.90.11.__ row, so the test also relies on the order of the list.
    m_janela->cdsFOLHA->setPosition(0);
    m_janela->DBGrid1DblClick();
    QCOMPARE(m_janela->edCATEC->displayText(), QStringLiteral("3.1.90.11.__"));
    QCOMPARE(m_janela->cboTipo->currentText(), QStringLiteral("FOLHA DE PAGAMENTO"));
    m_janela->cdsFOLHA->setPosition(1);
    m_janela->DBGrid1DblClick();
    QCOMPARE(m_janela->edCATEC->displayText(), QStringLiteral("3.3.90.14.00"));
    QCOMPARE(m_janela->cboTipo->currentData().toString(), QStringLiteral("D"));
}

void TstFolha::excluiALinhaAtual()
{
    m_amb.executa({"INSERT INTO VARUR_FOLHA (CATEC, TIPO) VALUES ('3.1.90.11.__', 'F')",
                   "INSERT INTO VARUR_FOLHA (CATEC, TIPO) VALUES ('3.3.90.14.00', 'D')"});
    m_janela->FormShow();
    m_janela->cdsFOLHA->setPosition(1);
    QTest::mouseClick(m_janela->BitExcluir, Qt::LeftButton);
    QCOMPARE(m_amb.caixas().count(), 0);
    QCOMPARE(linhas(), (QList<QVariantList>{{"3.1.90.11.__", "F"}}));
    QCOMPARE(m_janela->cdsFOLHA->recordCount(), 1);
}

void TstFolha::excluiEmListaVazia()
{
    QTest::mouseClick(m_janela->BitExcluir, Qt::LeftButton);
    QCOMPARE(m_amb.caixas().count(), 0);
    QVERIFY(m_janela->cdsFOLHA->isActive());
    QCOMPARE(m_janela->cdsFOLHA->recordCount(), 0);
}

// A refused insert is rolled back: the list shows what it showed, the
// typed values stay, and the user is told why.
void TstFolha::recusaDoBancoMantemOQueFoiDigitado()
{
    m_amb.executa("INSERT INTO VARUR_FOLHA (CATEC, TIPO) VALUES ('3.3.90.14.00', 'D')");
    m_janela->FormShow();
    // Created only after the D row is stored. It refuses just the categories that start with 4,
    // which 4.4.90.51.__ does.
    m_amb.executa({"CREATE EXCEPTION E_FOLHA_TESTE 'categoria bloqueada'",
                   "CREATE TRIGGER VARUR_FOLHA_TESTE FOR VARUR_FOLHA BEFORE INSERT AS "
                   "BEGIN IF (NEW.CATEC STARTING WITH '4') THEN EXCEPTION E_FOLHA_TESTE; END"});
    adiciona("449051", 0);
    // Dropped before the checks, because a failed check returns at once and would leave the
    // trigger to the next tests. The trigger goes first, as it uses the exception.
    m_amb.executa({"DROP TRIGGER VARUR_FOLHA_TESTE", "DROP EXCEPTION E_FOLHA_TESTE"});
    QCOMPARE(m_amb.caixas().count(), 1);
    QVERIFY2(m_amb.caixas().last().text.contains(QStringLiteral("categoria bloqueada")),
             qPrintable(m_amb.caixas().last().text));
    QCOMPARE(linhas(), (QList<QVariantList>{{"3.3.90.14.00", "D"}}));
    QCOMPARE(m_janela->cdsFOLHA->recordCount(), 1);
    // The refused row is not left in the dataset as a pending change.
    QCOMPARE(m_janela->cdsFOLHA->changeCount(), 0);
    QCOMPARE(m_janela->padraoCategoria(), QStringLiteral("4.4.90.51.__"));
    QCOMPARE(m_janela->cboTipo->currentIndex(), 0);
}

QTEST_MAIN(TstFolha)
#include "tst_folha.moc"
