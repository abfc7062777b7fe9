// The payroll file layout: splitting a line into items, cleaning an item,
// the shapes of the stored columns and the types' columns.

#include "layoutfolha.h"

#include <QtTest>

using folha::Formato;

// Most tests here are pairs: a _data slot fills a table and the slot of the same name runs once
// per row. The checking functions share one convention, which the tests hold them to: an empty
// text means the item was accepted, and any other text is the reason for refusing it.
class TstLayoutFolha : public QObject
{
    Q_OBJECT

private slots:
    void separaItens_data();
    void separaItens();
    void tiraVirgula_data();
    void tiraVirgula();
    void motivoFormato_data();
    void motivoFormato();
    void leValorFolha_data();
    void leValorFolha();
    void leDataFolha_data();
    void leDataFolha();
    void tiposNaOrdem();
    void nomeArquivo();
    void localizaArquivoSemDiferencaDeCaixa();
};

void TstLayoutFolha::separaItens_data()
{
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QStringList>("itens");

    QTest::newRow("quoted and unquoted") << R"("951","063",20130101,"02")"
                                         << QStringList{"951", "063", "20130101", "02"};
    QTest::newRow("comma inside quotes stays in the item")
        << R"("RUA A, 10, CENTRO",1)" << QStringList{"RUA A, 10, CENTRO", "1"};
    QTest::newRow("doubled quote is one quote") << R"("ANA ""PAULA""",2)" << QStringList{"ANA \"PAULA\"", "2"};
    // Outside quotes a blank ends an item just as a comma does, so a text with spaces must be
    // quoted to stay whole.
    QTest::newRow("unquoted space splits") << "ABC DEF,1" << QStringList{"ABC", "DEF", "1"};
    QTest::newRow("two commas give an empty item") << "1,,3" << QStringList{"1", "", "3"};
    // A comma as the very last character opens one more, empty item. With blanks after it, as in
    // the next row, the line ends without that item: two items instead of three.
    QTest::newRow("final comma gives a final empty item") << "1,2," << QStringList{"1", "2", ""};
    QTest::newRow("final comma then blanks gives none") << "1,2,  " << QStringList{"1", "2"};
    QTest::newRow("blanks around items") << "  1 ,\t2  , \"x\" " << QStringList{"1", "2", "x"};
    // An unclosed quote is not an error at this stage. The rest of the line, commas included,
    // becomes one item, so the line has fewer items than it should.
    QTest::newRow("missing closing quote runs to the end") << R"(1,"abc,def)" << QStringList{"1", "abc,def"};
    QTest::newRow("text right after a closing quote is the next item")
        << R"("ab"cd,1)" << QStringList{"ab", "cd", "1"};
    QTest::newRow("empty line") << "" << QStringList{};
    QTest::newRow("blank line") << " \t " << QStringList{};
    // An empty pair of quotes still holds its place, so the items after it keep their column
    // numbers.
    QTest::newRow("empty quoted item") << R"("",1)" << QStringList{"", "1"};
}

void TstLayoutFolha::separaItens()
{
    QFETCH(QString, linha);
    QFETCH(QStringList, itens);
    QCOMPARE(folha::separaItens(linha), itens);
}

void TstLayoutFolha::tiraVirgula_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("limpo");

    QTest::newRow("only the first comma goes") << "RUA A, 10, CENTRO" << "RUA A 10, CENTRO";
    QTest::newRow("blanks at both ends are cut") << "  ABC\t " << "ABC";
    // The order of the two steps shows here. Removing the comma from ", ABC" leaves " ABC", and
    // the cut then gives "ABC"; cutting first would leave the blank in front.
    QTest::newRow("a leading comma goes before the cut") << ", ABC" << "ABC";
    QTest::newRow("inner blanks stay") << "A  B" << "A  B";
    QTest::newRow("empty") << "" << "";
}

void TstLayoutFolha::tiraVirgula()
{
    QFETCH(QString, item);
    QFETCH(QString, limpo);
    QCOMPARE(folha::TiraVirgula(item), limpo);
}

void TstLayoutFolha::motivoFormato_data()
{
    QTest::addColumn<int>("formato");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("aceito");

    // The table carries the formats as plain int values, and motivoFormato casts them back to
    // Formato.
    const int data = int(Formato::Data);
    const int versao = int(Formato::Versao);
    const int anoMes = int(Formato::AnoMes);
    const int numero = int(Formato::Numero);
    const int valor = int(Formato::Valor);
    const int referencia = int(Formato::Referencia);
    const int texto = int(Formato::Texto);

    QTest::newRow("date") << data << "20130131" << true;
    // A blank date may be written in three ways: empty, a single 0, or eight zeros. Six zeros are
    // refused below, so a run of zeros is not enough by itself.
    QTest::newRow("date empty") << data << "" << true;
    QTest::newRow("date zero") << data << "0" << true;
    QTest::newRow("date 31 February") << data << "20130231" << false;
    QTest::newRow("date with slashes") << data << "31/01/2013" << false;
    QTest::newRow("date with a comma") << data << "2013,0131" << false;
    QTest::newRow("date of eight zeros") << data << "00000000" << true;
    QTest::newRow("date of six zeros") << data << "000000" << false;
    QTest::newRow("date as the exercise stamp") << data << "201300" << false;
    // The value 201300 separates three formats. It passes as a version, but is refused as a date
    // for its length and as a month because 00 is not one.
    QTest::newRow("version as the exercise stamp") << versao << "201300" << true;
    QTest::newRow("version as a date") << versao << "20130101" << true;
    QTest::newRow("version empty") << versao << "" << true;
    QTest::newRow("version zero") << versao << "0" << true;
    QTest::newRow("version of the year alone") << versao << "2013" << false;
    QTest::newRow("version of seven digits") << versao << "2013001" << false;
    QTest::newRow("version with a letter") << versao << "20130A" << false;
    QTest::newRow("version with a comma") << versao << "2013,00" << false;
    QTest::newRow("version with a sign") << versao << "-201300" << false;
    QTest::newRow("month") << anoMes << "201312" << true;
    QTest::newRow("month 13") << anoMes << "201313" << false;
    QTest::newRow("month 00") << anoMes << "201300" << false;
    QTest::newRow("number") << numero << "040" << true;
    QTest::newRow("number with a sign") << numero << "-4" << false;
    QTest::newRow("amount") << valor << "15234.56" << true;
    QTest::newRow("amount negative") << valor << "-0.10" << true;
    QTest::newRow("amount whole") << valor << "4000" << true;
    QTest::newRow("amount with comma") << valor << "15234,56" << false;
    QTest::newRow("amount Brazilian") << valor << "1.234,56" << false;
    QTest::newRow("amount two points") << valor << "1.234.56" << false;
    QTest::newRow("amount point first") << valor << ".5" << false;
    QTest::newRow("amount letters") << valor << "ABC" << false;
    QTest::newRow("amount with a quote") << valor << "1\"2" << false;
    // Only a decimal that changes the amount is refused: 1000.105 would lose its last digit, while
    // 1000.100 is still 1000.1.
    QTest::newRow("amount with a third decimal") << valor << "1000.105" << false;
    QTest::newRow("amount with a third decimal of zero") << valor << "1000.100" << true;
    // A reference must equal the month being imported, which the test fixes at 201301. Another
    // valid month is refused, and so is an empty one.
    QTest::newRow("reference of the month") << referencia << "201301" << true;
    QTest::newRow("reference of another month") << referencia << "201302" << false;
    QTest::newRow("reference empty") << referencia << "" << false;
    QTest::newRow("text anything") << texto << "A,\"B\"" << true;
}

void TstLayoutFolha::motivoFormato()
{
    QFETCH(int, formato);
    QFETCH(QString, valor);
    QFETCH(bool, aceito);
    const QString motivo = folha::motivoFormato(Formato(formato), valor, QStringLiteral("201301"));
    QVERIFY2(motivo.isEmpty() == aceito, qPrintable(motivo));
    // The reason must quote the refused value, so that the user can find it in the file.
    if (!aceito)
        QVERIFY2(motivo.contains(valor), qPrintable(motivo));
}

// One reading of an amount for the import and the comparison: refused
// when it would be shown or stored as another amount.
void TstLayoutFolha::leValorFolha_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("casas");
    QTest::addColumn<QString>("lido");     // the amount read; empty: none
    QTest::addColumn<QString>("motivo");   // a part of the refusal; empty: read

    const int c = folha::kCasasValorFolha;
    QTest::newRow("cents") << "15234.56" << c << "15234.56" << "";
    QTest::newRow("one decimal") << "7.5" << c << "7.5" << "";
    QTest::newRow("whole") << "4000" << c << "4000" << "";
    // The expected texts are those of the decimal's own toString, which writes no trailing zeros:
    // -0.10 comes back as -0.1.
    QTest::newRow("negative") << "-0.10" << c << "-0.1" << "";
    // Decimals are counted after the trailing zeros are dropped. 1000.1000 has four written but
    // only one that counts, so it fits the limit of two.
    QTest::newRow("trailing zeros count for nothing") << "1000.1000" << c << "1000.1" << "";
    QTest::newRow("blanks around") << " \t1734.56 " << c << "1734.56" << "";
    // An empty or blank item is accepted and gives no amount, which is not the same as zero.
    QTest::newRow("empty") << "" << c << "" << "";
    QTest::newRow("blank") << "   " << c << "" << "";
    // Fourteen digits before the point is the largest size accepted; the row with fifteen marks
    // the other side of the limit.
    QTest::newRow("fourteen digits before the point") << "99999999999999.99" << c << "99999999999999.99" << "";
    QTest::newRow("a third decimal")
        << "1000.105" << c << ""
        << QString::fromUtf8("valor \"1000.105\" tem 3 casas decimais; o máximo é 2 (seria lido como outro valor)");
    // Zeros before the last significant digit do count, so 1.00001 has five decimals.
    QTest::newRow("a fifth decimal after zeros") << "1.00001" << c << "" << "tem 5 casas decimais";
    QTest::newRow("fifteen digits before the point")
        << "100000000000000.00" << c << "" << QString::fromUtf8("tem 15 dígitos antes do ponto; o máximo é 14");
    QTest::newRow("decimal comma") << "1000,10" << c << "" << QString::fromUtf8("não é um número com ponto decimal");
    QTest::newRow("thousands point and comma") << "1.000,10" << c << "" << "\"1.000,10\"";
    // Only digits, one point and a leading minus are read. 1E3 and +5 are refused although other
    // number parsers would take them.
    QTest::newRow("exponent") << "1E3" << c << "" << "\"1E3\"";
    QTest::newRow("plus sign") << "+5" << c << "" << "\"+5\"";
    // A number column with one decimal keeps one.
    QTest::newRow("one decimal kept") << "2500.10" << 1 << "2500.1" << "";
    // The limit belongs to the column: with one decimal allowed, 2500.10 passes as 2500.1, while
    // 2500.15 needs two and is refused.
    QTest::newRow("second decimal not kept") << "2500.15" << 1 << "" << "tem 2 casas decimais; o máximo é 1";
    QTest::newRow("whole column") << "2500.5" << 0 << "" << "tem 1 casa decimal; o máximo é 0";
}

void TstLayoutFolha::leValorFolha()
{
    QFETCH(QString, item);
    QFETCH(int, casas);
    QFETCH(QString, lido);
    QFETCH(QString, motivo);
    // The result starts with a value that no row expects. A call that left it untouched would be
    // noticed, both for a blank item and for a refusal, which must leave it empty.
    std::optional<fb::Decimal> valor = fb::Decimal(7, 0);
    const QString recusa = folha::leValorFolha(item, casas, &valor);
    if (motivo.isEmpty()) {
        QVERIFY2(recusa.isEmpty(), qPrintable(recusa));
        QCOMPARE(valor ? valor->toString() : QString(), lido);
    } else {
        QVERIFY2(recusa.contains(motivo), qPrintable(recusa));
        QVERIFY(!valor);
    }
}

void TstLayoutFolha::leDataFolha_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QDate>("lida");
    QTest::addColumn<bool>("aceita");

    QTest::newRow("date") << "20130131" << QDate(2013, 1, 31) << true;
    // 2012 is a leap year and 2013 is not, so the 29 February rows show that the calendar is
    // checked and not just the digits.
    QTest::newRow("leap day") << "20120229" << QDate(2012, 2, 29) << true;
    QTest::newRow("blanks around") << " 20130131\t" << QDate(2013, 1, 31) << true;
    // A blank date, as the court's layout writes one.
    QTest::newRow("empty") << "" << QDate() << true;
    QTest::newRow("zero") << "0" << QDate() << true;
    QTest::newRow("eight zeros") << "00000000" << QDate() << true;
    QTest::newRow("no leap day") << "20130229" << QDate() << false;
    QTest::newRow("month 13") << "20131301" << QDate() << false;
    QTest::newRow("six zeros") << "000000" << QDate() << false;
    QTest::newRow("with slashes") << "31/01/2013" << QDate() << false;
    // Quotes are the business of separaItens. An item that still has them when it arrives here is
    // refused.
    QTest::newRow("quoted") << "\"20130131\"" << QDate() << false;
}

void TstLayoutFolha::leDataFolha()
{
    QFETCH(QString, item);
    QFETCH(QDate, lida);
    QFETCH(bool, aceita);
    // As with the amounts, an old value must not survive: blank and refused dates both have to
    // leave a null QDate.
    QDate data(1999, 1, 1);
    const QString recusa = folha::leDataFolha(item, &data);
    QVERIFY2(recusa.isEmpty() == aceita, qPrintable(recusa));
    QCOMPARE(data, lida);
    // The reason quotes the item after its outer blanks are cut, so the expected text is cut in
    // the same way.
    if (!aceita)
        QVERIFY2(recusa.contains(folha::cortaBrancos(item)), qPrintable(recusa));
}

void TstLayoutFolha::tiposNaOrdem()
{
    const QList<folha::TipoFolha> &tipos = folha::tiposFolha();
    QStringList siglas;
    QList<int> colunas;
    for (const folha::TipoFolha &t : tipos) {
        siglas << t.tipo;
        colunas << int(t.colunas.size());
        QCOMPARE(t.tabela, QStringLiteral("SIM") + t.documento);
    }
    // The order is part of the contract: the import window's marks, labels and progress follow it
    // by position.
    QCOMPARE(siglas, (QStringList{"AP", "DS", "RA", "IR", "ER", "CR", "SR", "FP", "AF"}));
    // The column counts say how many items a line of each type has. ER, the fifth, has 14.
    QCOMPARE(colunas, (QList<int>{39, 19, 20, 14, 14, 15, 15, 12, 16}));
    // 958 keeps its reference before the three totals.
    QCOMPARE(folha::tipoPorTabela("SIM958")->colunas.at(8).nome, QStringLiteral("DTREFEDOCU"));
    // Of the 12 columns, index 8 is the reference and 9 to 11 are the totals. Reading the
    // reference as the last column would shift the three amounts.
    QCOMPARE(folha::tipoPorTabela("SIM958")->colunas.at(9).formato, Formato::Valor);
}

void TstLayoutFolha::nomeArquivo()
{
    QCOMPARE(folha::nomeArquivoFolha("C:\\SIM\\01\\", "FP", "2013", "01"), QStringLiteral("C:\\SIM\\01\\FP201301.CPF"));
    // No separator is added: a folder without its final backslash names another file.
    QCOMPARE(folha::nomeArquivoFolha("C:\\SIM\\01", "AP", "2013", "01"), QStringLiteral("C:\\SIM\\01AP201301.CPF"));
}

void TstLayoutFolha::localizaArquivoSemDiferencaDeCaixa()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The file is made in lower case and asked for in upper case. The answer must be the name as
    // it stands on the disk, since on a file system that tells case apart only that one opens.
    QFile f(dir.filePath("fp201301.cpf"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const QString achado = folha::localizaArquivo(dir.filePath("FP201301.CPF"));
    QCOMPARE(achado, dir.filePath("fp201301.cpf"));
    // A file that is not there gives an empty text, not the path that was asked for.
    QVERIFY(folha::localizaArquivo(dir.filePath("AP201301.CPF")).isEmpty());
}

// Nothing here needs a window, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TstLayoutFolha)
#include "tst_layoutfolha.moc"
