// The search dialogs against a fresh sample database on the embedded engine.

#include "dataset.h"
#include "instalacao_teste.h"
#include "pesquisas.h"
#include "velkdbgrid.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// The quote would end the text of a query if the typed value were pasted into it, and the rest
// would make the condition true throughout. Passed as a value it simply matches no name.
const QString kHostil = QStringLiteral("x' or 1=1 --");

// The values of one field over every row of the dataset, in its order.
QStringList coluna(ds::Dataset *dataset, const QString &campo)
{
    QStringList valores;
    if (!dataset->isActive())
        return valores;
    for (int r = 0; r < dataset->recordCount(); ++r)
        valores << dataset->displayText(r, dataset->fieldIndex(campo));
    return valores;
}

// The liquidations found, as "PKEMP/NUMSUB", sorted.
QStringList liquidacoes(ds::Dataset *dataset)
{
    QStringList chaves;
    if (!dataset->isActive())
        return chaves;
    const int pk = dataset->fieldIndex("PKEMP");
    const int sub = dataset->fieldIndex("NUMSUB");
    for (int r = 0; r < dataset->recordCount(); ++r)
        chaves << dataset->value(r, pk).toString() + u'/' + dataset->value(r, sub).toString();
    // Sorting makes the comparison independent of the order in which the query returns the rows.
    // The sort is by text, which suits the one-digit keys expected here.
    chaves.sort();
    return chaves;
}

QPoint centroDaLinha(QTableView *grade, int linha)
{
    // visualRect is in viewport coordinates, so clicks at this point must go to grade->viewport(),
    // not to the view itself.
    return grade->visualRect(grade->model()->index(linha, 0)).center();
}

} // namespace

// A test builds a dialog, shows it without a modal loop, works its fields and buttons and reads
// the dataset behind the grid. The tests share one database for the whole run: initTestCase adds
// rows that the expected lists count on, and the test that renames a column puts the old name
// back. A recorder catches the message boxes, so a failing query shows up as a recorded box rather
// than a window that waits for an answer.
class TstPesquisas : public QObject
{
    Q_OBJECT

private:
    ModuloTeste m_modulo{Banco::amostra()};

    // Shows a dialog as the caller would (without a modal loop) and waits
    // until it is on screen with its opening query run.
    static void mostra(QDialog &dialogo)
    {
        dialogo.show();
        // The opening query has to have run before a test reads the dataset. A QVERIFY that fails
        // here returns from this helper; the calling test goes on, already marked as failed.
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    }

private slots:
    void initTestCase();

    void listasAoMostrar_data();
    void listasAoMostrar();
    void fechamento_data();
    void fechamento();
    void okSemRegistros();
    void enterNaCategoriaPesquisa();

    void pesquisaCategoria_data();
    void pesquisaCategoria();
    void pesquisaLiquidacao_data();
    void pesquisaLiquidacao();
    void empenhoNaoNumerico();
    void liquidacaoReabreSemFiltros();
    void gradeDaLiquidacao();
    void erroDoBancoAoMostrar();
};

void TstPesquisas::initTestCase()
{
    QCOMPARE(dm, &m_modulo.tdm());

    // A unit whose only allocation is extra-budget, a category code of
    // another shape, and a liquidation of element "1", which the search for
    // element "14" must leave out.
    m_modulo.executa("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO) VALUES ('21', '010', '03', "
                     "'Almoxarifado Central', '2101003')");
    // This is the one allocation of unit 2101003. EXTRA is 'S', so the unit must stay out of the
    // list of managing units.
    m_modulo.executa("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, DOTAC, EXTRA) "
                     "VALUES (900, 1, '21', '010', '03', '2101003', 0, 'S')");
    // '3.3.90' is shorter than the search mask: the opening list shows it, a search by pattern
    // leaves it out.
    m_modulo.executa("INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90', 'MODALIDADE APLICAÇÃO DIRETA')");
    // Element '1' is the beginning of '14', so a loose comparison of the two would let liquidation
    // 90/1 into the lists.
    m_modulo.executa("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, ELEMENTO) "
                     "VALUES (90, 190, 4, 1, TIMESTAMP '2013-01-02 00:00:00', 10, '1')");
    m_modulo.executa("INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (90, 1, TIMESTAMP '2013-01-02 10:00:00', 10)");
}

void TstPesquisas::listasAoMostrar_data()
{
    QTest::addColumn<QString>("dialogo");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QStringList>("esperado");

    QTest::newRow("entities by number") << "empresa" << "EMPRESA" << QStringList{"1", "2", "3", "4"};
    // Once per unit with budget allocations: not the unit without any, nor
    // the one with only an extra-budget account.
    QTest::newRow("managing units with budget allocations")
        << "unidade" << "CODLO"
        << QStringList{"1001001", "2001001", "2101001", "2102001", "2201001", "2202001", "3001001", "9001001"};
    QTest::newRow("budget units with the power's court code")
        << "orcamentaria" << "PODERTCE" << QStringList{"01", "02", "03", "03", "04", "04", "05", "99"};
    QTest::newRow("categories by code")
        << "catec" << "CATEC"
        << QStringList{"3.0.00.00.00", "3.1.00.00.00", "3.1.90.11.00", "3.1.90.13.00", "3.2.90.21.00", "3.3.00.00.00",
                       "3.3.90", "3.3.90.14.00", "3.3.90.30.00", "3.3.90.33.00", "3.3.90.36.00", "3.3.90.39.00",
                       "4.0.00.00.00", "4.4.90.51.00", "9.9.99.99.99"};
}

// A name not tested for, which is "liquidacao" in the tables here, falls through to the
// liquidation dialog. The callers work through the base class, which hands out the grid, the
// dataset and the buttons common to the dialogs.
std::unique_ptr<TFrmPesquisa> criaDialogo(const QString &nome)
{
    if (nome == "empresa")
        return std::make_unique<TFrmPesquisaEmpresa>();
    if (nome == "unidade")
        return std::make_unique<TFrmPesquisaUnidade>();
    if (nome == "orcamentaria")
        return std::make_unique<TFrmPesquisaUnidadeOrcamentaria>();
    if (nome == "catec")
        return std::make_unique<TFrmPesCATEC>();
    return std::make_unique<TFrmPesquisaLiquidacao>();
}

void TstPesquisas::listasAoMostrar()
{
    QFETCH(QString, dialogo);
    QFETCH(QString, campo);
    QFETCH(QStringList, esperado);
    widgets::RecordingMessageService caixas;
    auto d = criaDialogo(dialogo);
    QVERIFY(!d->resultado()->isActive());
    mostra(*d);
    QCOMPARE(coluna(d->resultado(), campo), esperado);
    QCOMPARE(d->grade()->model()->rowCount(), esperado.size());
    QVERIFY2(caixas.count() == 0, qPrintable(caixas.texts().join(" | ")));
}

// linha is the row clicked first, counted from zero. resultado counts when fecha is true, and
// campo and valor name what the current record must hold afterwards, even after Voltar or Escape.
void TstPesquisas::fechamento_data()
{
    QTest::addColumn<QString>("dialogo");
    QTest::addColumn<QString>("acao");
    QTest::addColumn<int>("linha");
    QTest::addColumn<bool>("fecha");
    QTest::addColumn<int>("resultado");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");

    const int ok = QDialog::Accepted;
    const int cancela = QDialog::Rejected;
    QTest::newRow("entity: Ok on the third row") << "empresa" << "ok" << 2 << true << ok << "CODMUNTCE" << "63";
    QTest::newRow("entity: double click") << "empresa" << "duplo" << 1 << true << ok << "EMPRESA" << "2";
    QTest::newRow("entity: Enter presses Ok") << "empresa" << "enter" << 0 << true << ok << "EMPRESA" << "1";
    QTest::newRow("entity: Voltar") << "empresa" << "voltar" << 0 << true << cancela << "EMPRESA" << "1";
    QTest::newRow("entity: Escape") << "empresa" << "escape" << 0 << true << cancela << "EMPRESA" << "1";
    QTest::newRow("managing unit: double click")
        << "unidade" << "duplo" << 2 << true << ok << "NOME" << QString::fromUtf8("Secretaria de Administração e Finanças");
    QTest::newRow("budget unit: Ok") << "orcamentaria" << "ok" << 3 << true << ok << "CODTCE" << "02";
    // Row 7 of the opening list, counted from zero, is 3.3.90.14.00 because the short code 3.3.90
    // added in initTestCase takes row 6.
    QTest::newRow("category: double click") << "catec" << "duplo" << 7 << true << ok << "CATEC" << "3.3.90.14.00";
    QTest::newRow("liquidation: Ok") << "liquidacao" << "ok" << 0 << true << ok << "NOME"
                                     << "FRANCISCO DAS CHAGAS PINHEIRO";
    // With the order set in fechamento, row 1 is liquidation 2/1. The dialog stays open, so the 0
    // given for the result is not looked at.
    QTest::newRow("liquidation: a double click does not close")
        << "liquidacao" << "duplo" << 1 << false << 0 << "INSMF" << "456.789.123-44";
    QTest::newRow("liquidation: Voltar") << "liquidacao" << "voltar" << 0 << true << cancela << "PKEMP" << "1";
}

void TstPesquisas::fechamento()
{
    QFETCH(QString, dialogo);
    QFETCH(QString, acao);
    QFETCH(int, linha);
    QFETCH(bool, fecha);
    QFETCH(int, resultado);
    QFETCH(QString, campo);
    QFETCH(QString, valor);

    widgets::RecordingMessageService caixas;
    auto d = criaDialogo(dialogo);
    QSignalSpy terminou(d.get(), &QDialog::finished);
    mostra(*d);
    // The liquidation search gets a fixed order here so that a row number means a known record.
    // The other lists open in the order that listasAoMostrar checks.
    if (dialogo == "liquidacao")
        d->resultado()->setIndexFieldNames("PKEMP;NUMSUB");
    QTableView *grade = d->grade();
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, centroDaLinha(grade, linha));
    QCOMPARE(d->resultado()->position(), linha);

    if (acao == "ok")
        QTest::mouseClick(d->BtnOk, Qt::LeftButton);
    else if (acao == "voltar")
        QTest::mouseClick(d->BtnVoltar, Qt::LeftButton);
    else if (acao == "duplo")
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, centroDaLinha(grade, linha));
    else if (acao == "enter")
        QTest::keyClick(grade, Qt::Key_Return);
    else if (acao == "escape")
        QTest::keyClick(grade, Qt::Key_Escape);

    QCOMPARE(terminou.count(), fecha ? 1 : 0);
    QCOMPARE(d->isVisible(), !fecha);
    if (fecha)
        QCOMPARE(d->result(), resultado);
    // The caller reads the current record after the dialog closed.
    QCOMPARE(d->texto(campo), valor);
    QVERIFY2(caixas.count() == 0, qPrintable(caixas.texts().join(" | ")));
}

void TstPesquisas::okSemRegistros()
{
    widgets::RecordingMessageService caixas;
    TFrmPesCATEC d;
    mostra(d);
    d.edNome->setText("NADA CONSTA");
    QTest::mouseClick(d.BtnPesquisar, Qt::LeftButton);
    QVERIFY(d.cdsCATEC->isActive());
    QCOMPARE(d.cdsCATEC->recordCount(), 0);
    // Ok accepts even without a record, so a caller that sees Accepted still has to ask
    // temRegistro(). texto() then gives an empty text and valor() an invalid QVariant.
    QTest::mouseClick(d.BtnOk, Qt::LeftButton);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(!d.temRegistro());
    QCOMPARE(d.texto("CATEC"), QString());
    QVERIFY(!d.valor("NOME").isValid());
}

void TstPesquisas::enterNaCategoriaPesquisa()
{
    widgets::RecordingMessageService caixas;
    TFrmPesCATEC d;
    QSignalSpy terminou(&d, &QDialog::finished);
    mostra(d);
    d.edNome->setFocus();
    QTest::keyClicks(d.edNome, "MATERIAL");
    // In the grid Enter presses Ok; in a filter field it must search and leave the dialog open,
    // hence the count of zero.
    QTest::keyClick(d.edNome, Qt::Key_Return);
    QCOMPARE(terminou.count(), 0);
    QCOMPARE(coluna(d.cdsCATEC, "CATEC"), QStringList{"3.3.90.30.00"});

    d.edNome->clear();
    d.edCodigo->setFocus();
    // The field is masked, so typing starts at the cursor position: from 0, "44" fills the first
    // two digits and the search looks for codes beginning with 4.4.
    d.edCodigo->setCursorPosition(0);
    QTest::keyClicks(d.edCodigo, "44");
    QTest::keyClick(d.edCodigo, Qt::Key_Enter);
    QCOMPARE(terminou.count(), 0);
    QCOMPARE(coluna(d.cdsCATEC, "CATEC"), QStringList{"4.4.90.51.00"});
}

void TstPesquisas::pesquisaCategoria_data()
{
    QTest::addColumn<QString>("digitosCodigo");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("padrao");
    QTest::addColumn<QStringList>("esperado");

    const QStringList formatoCompleto{"3.0.00.00.00", "3.1.00.00.00", "3.1.90.11.00", "3.1.90.13.00", "3.2.90.21.00",
                                      "3.3.00.00.00", "3.3.90.14.00", "3.3.90.30.00", "3.3.90.33.00", "3.3.90.36.00",
                                      "3.3.90.39.00", "4.0.00.00.00", "4.4.90.51.00", "9.9.99.99.99"};
    // In a LIKE pattern "_" stands for exactly one character and "%" for any rest. Empty mask
    // positions become "_", so the pattern needs at least 12 characters and the 6 of "3.3.90" do
    // not match.
    QTest::newRow("untouched code: every code of the mask's shape")
        << "" << "" << "_._.__.__.__%" << formatoCompleto;
    // The digits 3 and 1 fill the first two places of the mask and give "3.1.__.__.__%". The dots
    // come from the mask and are not typed.
    QTest::newRow("code 3.1 typed: the codes beginning with 3.1.")
        << "31" << "" << "3.1.__.__.__%" << QStringList{"3.1.00.00.00", "3.1.90.11.00", "3.1.90.13.00"};
    QTest::newRow("whole code") << "33903000" << "" << "3.3.90.30.00%" << QStringList{"3.3.90.30.00"};
    QTest::newRow("name part") << "" << QString::fromUtf8("SERVIÇOS") << "_._.__.__.__%"
                               << QStringList{"3.3.90.36.00", "3.3.90.39.00"};
    // 4.4.90.51.00 also fits the code pattern; the name is what leaves it out, so a row has to
    // meet both filters.
    QTest::newRow("code and name together") << "4" << "DESPESAS" << "4._.__.__.__%" << QStringList{"4.0.00.00.00"};
    QTest::newRow("names match with the database's case") << "" << "material" << "_._.__.__.__%" << QStringList{};
    QTest::newRow("a quote in the name finds nothing and breaks nothing")
        << "" << kHostil << "_._.__.__.__%" << QStringList{};
}

void TstPesquisas::pesquisaCategoria()
{
    QFETCH(QString, digitosCodigo);
    QFETCH(QString, nome);
    QFETCH(QString, padrao);
    QFETCH(QStringList, esperado);

    widgets::RecordingMessageService caixas;
    TFrmPesCATEC d;
    mostra(d);
    d.edCodigo->setFocus();
    d.edCodigo->setCursorPosition(0);
    QTest::keyClicks(d.edCodigo, digitosCodigo);
    d.edNome->setText(nome);
    QCOMPARE(d.padraoCodigo(), padrao);
    QTest::mouseClick(d.BtnPesquisar, Qt::LeftButton);

    QVERIFY2(caixas.count() == 0, qPrintable(caixas.texts().join(" | ")));
    QCOMPARE(coluna(d.cdsCATEC, "CATEC"), esperado);
    // The table holds the 14 codes of the mask's shape and the short one; a search must not change
    // it, whatever text was typed.
    QCOMPARE(m_modulo.valor("SELECT COUNT(*) FROM TABCATEC").toInt(), 15);
}

void TstPesquisas::pesquisaLiquidacao_data()
{
    QTest::addColumn<QString>("empenho");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("fim");
    QTest::addColumn<QStringList>("esperado");

    const QDate nenhuma;
    // Four liquidations carry element 14; 90/1 from initTestCase must not join them.
    const QStringList todas{"1/1", "2/1", "2/2", "3/1"};
    QTest::newRow("no filter: element 14 only") << "" << "" << nenhuma << nenhuma << todas;
    // The number typed is the order's, not the key PKEMP: order 102 has PKEMP 2, with two
    // liquidations.
    QTest::newRow("order number") << "102" << "" << nenhuma << nenhuma << QStringList{"2/1", "2/2"};
    QTest::newRow("order number with spaces around") << " 103 " << "" << nenhuma << nenhuma << QStringList{"3/1"};
    QTest::newRow("order number of another element") << "104" << "" << nenhuma << nenhuma << QStringList{};
    QTest::newRow("name part") << "" << "SOCORRO" << nenhuma << nenhuma << QStringList{"2/1", "2/2"};
    // The blank is part of what is searched: " CARLOS" is found inside a name, while " FRANCISCO"
    // in the next row is not, as nothing stands before that first name. The order number, by
    // contrast, is trimmed.
    QTest::newRow("a leading space stays in the pattern") << "" << " CARLOS" << nenhuma << nenhuma
                                                          << QStringList{"3/1"};
    QTest::newRow("a leading space before the first name finds nothing")
        << "" << " FRANCISCO" << nenhuma << nenhuma << QStringList{};
    QTest::newRow("names match with the database's case") << "" << "maria" << nenhuma << nenhuma << QStringList{};
    QTest::newRow("a quote in the name finds nothing") << "" << kHostil << nenhuma << nenhuma << QStringList{};
    // Liquidation 2/1 is dated 31/01/2013 16:45:10, later than midnight of the end date, so the
    // period has to run to the end of that day.
    QTest::newRow("January: the 31st at 16:45 is in")
        << "" << "" << QDate(2013, 1, 1) << QDate(2013, 1, 31) << QStringList{"1/1", "2/1"};
    QTest::newRow("one day with a time on it") << "" << "" << QDate(2013, 1, 31) << QDate(2013, 1, 31)
                                               << QStringList{"2/1"};
    QTest::newRow("a midnight entry on the first day")
        << "" << "" << QDate(2013, 2, 5) << QDate(2013, 2, 28) << QStringList{"2/2", "3/1"};
    // The period needs both dates; with one alone the search behaves as if none were given.
    QTest::newRow("only the start date: dates ignored") << "" << "" << QDate(2013, 2, 1) << nenhuma << todas;
    QTest::newRow("only the end date: dates ignored") << "" << "" << nenhuma << QDate(2013, 1, 15) << todas;
    // Order 102 gives 2/1 and 2/2, and the February period drops 2/1 of 31 January.
    QTest::newRow("every filter") << "102" << "MARIA" << QDate(2013, 2, 1) << QDate(2013, 2, 28)
                                  << QStringList{"2/2"};
}

void TstPesquisas::pesquisaLiquidacao()
{
    QFETCH(QString, empenho);
    QFETCH(QString, nome);
    QFETCH(QDate, inicio);
    QFETCH(QDate, fim);
    QFETCH(QStringList, esperado);

    widgets::RecordingMessageService caixas;
    TFrmPesquisaLiquidacao d;
    mostra(d);
    d.edEmpenho->setText(empenho);
    d.edNome->setText(nome);
    // An empty date is not set at all; the field then keeps its blank state, which dataDoCampo
    // gives back as an invalid date, equal to inicio.
    if (inicio.isValid())
        d.edDataInicial->setDate(inicio);
    if (fim.isValid())
        d.edDataFinal->setDate(fim);
    QCOMPARE(TFrmPesquisaLiquidacao::dataDoCampo(d.edDataInicial), inicio);
    QTest::mouseClick(d.BtnPesquisar, Qt::LeftButton);

    QVERIFY2(caixas.count() == 0, qPrintable(caixas.texts().join(" | ")));
    QCOMPARE(liquidacoes(d.cdsLocLiq), esperado);
    QVERIFY(d.isVisible());
}

void TstPesquisas::empenhoNaoNumerico()
{
    widgets::RecordingMessageService caixas;
    TFrmPesquisaLiquidacao d;
    mostra(d);
    QVERIFY(d.cdsLocLiq->isActive());
    const int liquidacoesAntes = m_modulo.valor("SELECT COUNT(*) FROM DESLIQ").toInt();
    d.edEmpenho->setText(kHostil);
    d.edEmpenho->setFocus();
    QTest::keyClick(d.edEmpenho, Qt::Key_Return);   // Enter in a filter field searches

    QCOMPARE(caixas.count(), 1);
    QCOMPARE(caixas.last().icon, widgets::MessageIcon::Error);
    // The message repeats the text typed, so the person sees which value was refused.
    QVERIFY2(caixas.last().text.contains("x' or 1=1"), qPrintable(caixas.last().describe()));
    // A failed search leaves the list closed and empty; the dialog stays.
    QVERIFY(!d.cdsLocLiq->isActive());
    QCOMPARE(d.ZURDBGrid1->model()->rowCount(), 0);
    QVERIFY(d.isVisible());
    QCOMPARE(m_modulo.valor("SELECT COUNT(*) FROM DESLIQ").toInt(), liquidacoesAntes);

    // The same dialog must work again after the failure: the next search reopens the dataset.
    d.edEmpenho->setText("101");
    QTest::mouseClick(d.BtnPesquisar, Qt::LeftButton);
    QCOMPARE(liquidacoes(d.cdsLocLiq), QStringList{"1/1"});
}

void TstPesquisas::liquidacaoReabreSemFiltros()
{
    widgets::RecordingMessageService caixas;
    TFrmPesquisaLiquidacao d;
    mostra(d);
    d.edNome->setText("MARIA");
    QTest::mouseClick(d.BtnPesquisar, Qt::LeftButton);
    QCOMPARE(d.cdsLocLiq->recordCount(), 2);
    d.hide();
    // Showing the dialog again runs the opening query anew, so the four liquidations are back
    // although MARIA was searched before.
    mostra(d);
    QCOMPARE(liquidacoes(d.cdsLocLiq), (QStringList{"1/1", "2/1", "2/2", "3/1"}));
}

void TstPesquisas::gradeDaLiquidacao()
{
    widgets::RecordingMessageService caixas;
    TFrmPesquisaLiquidacao d;
    mostra(d);
    QVERIFY(d.ZURDBGrid1->RadioButton());
    QVERIFY(d.ZURDBGrid1->isReadOnly());
    const QStringList titulos{"EMPENHO", "DATA", QString::fromUtf8(" LIQUIDAÇÃO"), " PARCELA", "VALOR", "NOME", "INSMF"};
    QStringList vistos;
    for (int c = 0; c < d.ZURDBGrid1->model()->columnCount(); ++c)
        vistos << d.ZURDBGrid1->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(vistos, titulos);
    QVERIFY(d.cdsLocLiq->locate("PKEMP;NUMSUB", {2, 1}));
    // The date shows without its time.
    QCOMPARE(d.cdsLocLiq->field("DATAE").displayText(), QStringLiteral("31/01/2013"));
    QCOMPARE(d.cdsLocLiq->field("DATAE").asDateTime().time(), QTime(16, 45, 10));
    QCOMPARE(TFrmPesquisaLiquidacao::dataDoCampo(d.edDataInicial), QDate());
    // An empty date field shows zeros, so its text must not be read as a date; dataDoCampo gives
    // an invalid QDate for it.
    QCOMPARE(d.edDataInicial->text(), QStringLiteral("00/00/0000"));
}

void TstPesquisas::erroDoBancoAoMostrar()
{
    // A column the query reads is missing: the engine's message in the
    // application's error box, the list closed and empty, the dialog usable.
    m_modulo.executa("ALTER TABLE TABCATEC ALTER COLUMN NOME TO NOME_ANTIGO");
    widgets::RecordingMessageService caixas;
    {
        // The inner block destroys the dialog and its dataset before the column gets its name
        // back.
        TFrmPesCATEC d;
        mostra(d);
        QCOMPARE(caixas.count(), 1);
        QCOMPARE(caixas.last().icon, widgets::MessageIcon::Error);
        QVERIFY2(caixas.last().text.contains("NOME"), qPrintable(caixas.last().describe()));
        QVERIFY(!d.cdsCATEC->isActive());
        QCOMPARE(d.grade()->model()->rowCount(), 0);
        QTest::mouseClick(d.BtnOk, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.texto("CATEC"), QString());
    }
    // The database serves the whole class, so the column must get its old name back for the
    // category searches of other tests.
    m_modulo.executa("ALTER TABLE TABCATEC ALTER COLUMN NOME_ANTIGO TO NOME");
}

// QTEST_MAIN creates the QApplication that the dialogs need before it builds the test object, and
// with it the database module.
QTEST_MAIN(TstPesquisas)
#include "tst_pesquisas.moc"
