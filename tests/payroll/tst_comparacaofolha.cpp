// The payroll comparison without its window: the reference month, the
// month's date range, a line of the external FP file, a whole file with a
// bad line, the totals compared in cents, and the copy of the file.

#include "comparacaofolha.h"
#include "dataset.h"
#include "limitearquivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Parses with scale 4, the scale in which the totals of this test are written, such as 3000.3049.
// It returns a value, so QVERIFY, which leaves through a bare return, cannot be used here; a text
// that does not parse ends the whole program instead of failing one test.
fb::Decimal dec(const QString &texto)
{
    fb::Decimal d;
    if (!fb::Decimal::fromString(texto, 4, &d))
        qFatal("bad decimal in test");
    return d;
}

// WriteOnly truncates, so a second call on the same path replaces the content. A failed open or a
// short write comes back as false, and the callers wrap the call in QVERIFY to stop before they
// test against a file that is not there.
bool escreve(const QString &arquivo, const QByteArray &conteudo)
{
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size();
}

// The marker text keeps a missing or locked file apart from an empty one: an empty result would
// look like a file of no bytes, while "<unreadable>" shows up in the QCOMPARE output.
QByteArray le(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

// Qt Test runs the slots in the order declared here and calls each one once per row of the slot of
// the same name ending in _data. There is no init or cleanup: each test builds its own list or
// temporary folder, so none depends on what another left behind.
class TstComparacaoFolha : public QObject
{
    Q_OBJECT

private slots:
    void mesDaReferencia_data();
    void mesDaReferencia();
    void periodoDoMes_data();
    void periodoDoMes();
    void linha_data();
    void linha();
    void linhaInvalida_data();
    void linhaInvalida();
    void arquivoComLinhaInvalidaGuardaAsAnteriores();
    void arquivoInexistente();
    void totais_data();
    void totais();
    void totalDaLista();
    void destinoDaCopia();
    void copiaSubstituiArquivoExistente();
    void copiaCriaAPastaDoMes();
    void copiaQueFalha_data();
    void copiaQueFalha();
    void arquivoDeFolha_data();
    void arquivoDeFolha();
    void referenciasForaDoMes();
    void copiaSemPastaDeSaida();
};

void TstComparacaoFolha::mesDaReferencia_data()
{
    // The month is read from the first two characters, which must both be digits and give 01 to
    // 12. "3 - Março" is therefore refused for the blank in second place, and the prompt of the
    // list for its leading blank. Zero can stand for "refused" because it is no valid month.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("mes");   // 0: refused
    QTest::newRow("item of the list") << QString::fromUtf8("03 - Março") << 3;
    QTest::newRow("typed, two digits") << "12" << 12;
    QTest::newRow("january") << "01 - Janeiro" << 1;
    QTest::newRow("initial prompt") << QString::fromUtf8(" <Escolha o Mês>") << 0;
    QTest::newRow("month 13") << "13 - Treze" << 0;
    QTest::newRow("month 00") << "00" << 0;
    QTest::newRow("one digit") << "3" << 0;
    QTest::newRow("digit and blank") << "3 - Março" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("sign") << "-1" << 0;
}

void TstComparacaoFolha::mesDaReferencia()
{
    QFETCH(QString, texto);
    QFETCH(int, mes);
    // The refused rows must leave here: the comparison below would call the function again, and
    // its exception would escape from the test.
    if (mes == 0) {
        QVERIFY_THROWS_EXCEPTION(folha::MesInvalido, folha::mesDaReferencia(texto));
        return;
    }
    QCOMPARE(folha::mesDaReferencia(texto), mes);
}

void TstComparacaoFolha::periodoDoMes_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("mes");
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("fim");
    // January is the one month whose period starts on the 2nd; the other rows start on the 1st.
    // The end is the real last day of the month, so February gives the 29th in 2012 and the 28th
    // in 2013.
    QTest::newRow("january leaves out the 1st") << 2013 << 1 << QDate(2013, 1, 2) << QDate(2013, 1, 31);
    QTest::newRow("february of a leap year") << 2012 << 2 << QDate(2012, 2, 1) << QDate(2012, 2, 29);
    QTest::newRow("february of a common year") << 2013 << 2 << QDate(2013, 2, 1) << QDate(2013, 2, 28);
    QTest::newRow("month of 30 days") << 2013 << 4 << QDate(2013, 4, 1) << QDate(2013, 4, 30);
    QTest::newRow("december") << 2013 << 12 << QDate(2013, 12, 1) << QDate(2013, 12, 31);
}

void TstComparacaoFolha::periodoDoMes()
{
    QFETCH(int, ano);
    QFETCH(int, mes);
    QFETCH(QDate, inicio);
    QFETCH(QDate, fim);
    const folha::Periodo p = folha::periodoDoMes(ano, mes);
    QCOMPARE(p.inicio, inicio);
    QCOMPARE(p.fim, fim);
}

void TstComparacaoFolha::linha_data()
{
    // The items are taken by position: 1 ARQ, 2 MUN, 4 ORGAO, 5 UNID, 6 REF, 7 TIPO, 8 DATA and 10
    // VALOR. Item 3 goes to none of the compared fields. The reference 201303 is turned into
    // 03/2013. The six texts are joined with a bar so that one column checks them all, empty ones
    // included.
    QTest::addColumn<QString>("linha");
    // ARQ|MUN|ORGAO|UNID|REF|TIPO
    QTest::addColumn<QString>("textos");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("valor");   // empty: none

    // The amount has two decimals in the file and four once read, so 1000.10 is expected as
    // 1000.1000.
    QTest::newRow("whole line")
        << R"("958","063","201300","02","01",201303,"1",20130328,201303,1000.10,150.00,0.00)"
        << "958|063|02|01|03/2013|1" << QDate(2013, 3, 28) << "1000.1000";
    // An empty line is no error: it gives six empty texts, hence the five bars, a null date and no
    // amount.
    QTest::newRow("empty line") << "" << "|||||" << QDate() << "";
    // The line stops at item 7 and still gives 03/2013, which shows that the reference comes from
    // item 6 and not from the equal value in item 9. Items that are absent leave their fields
    // empty instead of causing a refusal.
    QTest::newRow("fewer items: no date, no amount")
        << R"("958","063","201300","02","01",201303,"1")" << "958|063|02|01|03/2013|1" << QDate() << "";
    // The amount is the tenth item, so a line may end right after it; items 11 and 12 are not
    // required.
    QTest::newRow("ten items exactly")
        << R"("958","063","201300","02","01",201312,"1",20131231,201312,7.5)"
        << "958|063|02|01|12/2013|1" << QDate(2013, 12, 31) << "7.5000";
    // Items past the twelfth that are empty are no items, as in the import.
    QTest::newRow("empty items past the twelfth")
        << R"("958","063","201300","02","01",201303,"1",20130328,201303,10.00,1,2,,"",)"
        << "958|063|02|01|03/2013|1" << QDate(2013, 3, 28) << "10.0000";
    // Quotes delimit an item, as in the import: a comma inside them stays in it.
    QTest::newRow("quoted comma stays in its item")
        << R"("958","06,3","2013,00","02","01",201303,"1",20130328,201303,10.00)" << "958|06,3|02|01|03/2013|1"
        << QDate(2013, 3, 28) << "10.0000";
    // Quotes do not change how an item is read: date, reference and amount give the same results
    // as when written bare.
    QTest::newRow("quoted date, reference and amount")
        << R"("958","063","201300","02","01","201303","1","20130328","201303","1234.56")"
        << "958|063|02|01|03/2013|1" << QDate(2013, 3, 28) << "1234.5600";
    QTest::newRow("quoted blank date")
        << R"("958","063","201300","02","01",201303,"1","00000000",201303,10.00)" << "958|063|02|01|03/2013|1"
        << QDate() << "10.0000";
    // Texts too long are cut without a refusal: the 13 characters of ARQ and the 12 of ORGAO come
    // down to 10, and the 3 of TIPO to 2, so "123" becomes "12".
    QTest::newRow("texts cut to their widths")
        << R"("958ABCDEFGHIJ","063","201300","0123456789XY","01",201303,"123",20130328,201303,1.00)"
        << "958ABCDEFG|063|0123456789|01|03/2013|12" << QDate(2013, 3, 28) << "1.0000";
    QTest::newRow("negative amount") << R"("958","063","201300","02","01",201303,"1",20130328,201303,-5.25)"
                                     << "958|063|02|01|03/2013|1" << QDate(2013, 3, 28) << "-5.2500";
    // A blank date, as the import takes it.
    QTest::newRow("date of eight zeros")
        << R"("958","063","201300","02","01",201303,"1",00000000,201303,10.00)" << "958|063|02|01|03/2013|1"
        << QDate() << "10.0000";
    // A single zero means a blank date just as eight zeros do; neither is judged as a calendar
    // date.
    QTest::newRow("date zero") << R"("958","063","201300","02","01",201303,"1",0,201303,10.00)"
                               << "958|063|02|01|03/2013|1" << QDate() << "10.0000";
    // A third decimal is accepted when it is zero, since 1000.100 is still exactly 1000.10. The
    // refused counterpart is 1000.105 in linhaInvalida_data.
    QTest::newRow("a third decimal of zero")
        << R"("958","063","201300","02","01",201303,"1",20130328,201303,1000.100)" << "958|063|02|01|03/2013|1"
        << QDate(2013, 3, 28) << "1000.1000";
}

void TstComparacaoFolha::linha()
{
    QFETCH(QString, linha);
    QFETCH(QString, textos);
    QFETCH(QDate, data);
    QFETCH(QString, valor);
    // Declared outside the try so that the comparisons below can use it. The catch turns a refusal
    // into a failure that carries its message, which says more than an unexpected exception would.
    folha::LinhaFolha l;
    try {
        l = folha::interpretaLinhaFolha(linha, 1);
    } catch (const folha::LinhaInvalida &e) {
        QFAIL(qPrintable(QStringLiteral("the line was refused: ") + e.message()));
    }
    QCOMPARE(QStringList({l.ARQ, l.MUN, l.ORGAO, l.UNID, l.REF, l.TIPO}).join(u'|'), textos);
    QCOMPARE(l.DATA, data);
    // A missing amount becomes a null QString, which compares equal to the empty text of the row.
    // An amount of zero would give "0.0000", so the two cases cannot be confused.
    QCOMPARE(l.VALOR ? l.VALOR->toString() : QString(), valor);
}

void TstComparacaoFolha::linhaInvalida_data()
{
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QString>("mensagem");
    // The messages are compared whole, so the fixed "Linha 7" must agree with the line number that
    // linhaInvalida() passes. %1 takes the refused text with its quotes.
    const QString data = QString::fromUtf8("Linha 7 do arquivo, item 8 (DTEMISFPAG): data inválida %1 (esperada no "
                                           "formato AAAAMMDD).");
    const QString valor = QString::fromUtf8("Linha 7 do arquivo, item 10 (TTPROVORCA): valor %1 não é um número com "
                                            "ponto decimal (ex.: 1234.56).");
    // Eight digits are not enough: 20130231 has the right shape but is no day of the calendar, and
    // it is refused instead of rolling over into March.
    QTest::newRow("day 31 of february")
        << R"("958","063","201300","02","01",201302,"1",20130231,201302,10.00)" << data.arg("\"20130231\"");
    QTest::newRow("date with slashes")
        << R"("958","063","201300","02","01",201302,"1",28/02/2013,201302,10.00)" << data.arg("\"28/02/2013\"");
    // Inside quotes the comma does not split the item, so the count stays right and the refusal is
    // about the number itself. The next case but one is the same amount without quotes.
    QTest::newRow("quoted decimal comma amount")
        << R"("958","063","201300","02","01",201302,"1",20130228,201302,"10,00")" << valor.arg("\"10,00\"");
    // Unquoted, the comma cuts the amount in two, and the items past the
    // twelfth say the line was shifted: read, it would be compared as 1000.00.
    const QString deslocada = QString::fromUtf8("Linha 7 do arquivo: a linha tem %1 campos; o arquivo FP deve ter 12 "
                                                "(um texto sem aspas com espaços, ou uma vírgula a mais, desloca os "
                                                "campos).");
    // The amount 1000,10 fills items 10 and 11, which pushes 150.00 to item 12 and 0.00 to item
    // 13. The refusal gives that count and not an item.
    QTest::newRow("unquoted decimal comma amount")
        << R"("958","063","201300","02","01",201302,"1",20130228,201302,1000,10,150.00,0.00)" << deslocada.arg(13);
    QTest::newRow("more items than the layout's")
        << R"("958","063","201300","02","01",201303,"1",20130328,201303,10.00,1,2,3,"X",4)" << deslocada.arg(15);
    // An unquoted blank separates items as a comma does, so 02 X counts as two and the line has
    // 13. The shift also puts "1" in the place of the date, yet the message expected is the one
    // about the count: the number of items has to be judged before their contents.
    QTest::newRow("unquoted text with a space")
        << R"("958","063","201300",02 X,"01",201302,"1",20130228,201302,10.00,0.00,0.00)" << deslocada.arg(13);
    QTest::newRow("letters in the amount")
        << R"("958","063","201300","02","01",201302,"1",20130228,201302,1O.00)" << valor.arg("\"1O.00\"");
    // A value of any length is quoted by its first 40 characters.
    QTest::newRow("an amount of 100,000 digits")
        << QStringLiteral(R"("958","063","201300","02","01",201302,"1",20130228,201302,)") + QString(100000, u'9')
        << QString::fromUtf8("Linha 7 do arquivo, item 10 (TTPROVORCA): valor \"%1...\" tem 100000 dígitos antes do "
                             "ponto; o máximo é 14.")
               .arg(QString(40, u'9'));
    // An amount that the list would show as another ("R$ 1.000,11") is refused, as the import refuses it.
    QTest::newRow("three decimals")
        << R"("958","063","201300","02","01",201302,"1",20130228,201302,1000.105)"
        << QString::fromUtf8("Linha 7 do arquivo, item 10 (TTPROVORCA): valor \"1000.105\" tem 3 casas decimais; "
                             "o máximo é 2 (seria lido como outro valor).");
    // The message gives the decimals found, here five, even though the value is so close to 1.00
    // that rounding would hide the difference.
    QTest::newRow("five decimals") << R"("958","063","201300","02","01",201302,"1",20130228,201302,1.00001)"
                                   << QString::fromUtf8("Linha 7 do arquivo, item 10 (TTPROVORCA): valor \"1.00001\" "
                                                        "tem 5 casas decimais; o máximo é 2 (seria lido como outro "
                                                        "valor).");
}

void TstComparacaoFolha::linhaInvalida()
{
    QFETCH(QString, linha);
    QFETCH(QString, mensagem);
    // QFAIL leaves the test when the line is accepted, so reaching the catch is the only way to
    // pass. The catch names LinhaInvalida alone; an exception of another kind is still reported as
    // a failure.
    try {
        folha::interpretaLinhaFolha(linha, 7);
        QFAIL("the line was accepted");
    } catch (const folha::LinhaInvalida &e) {
        QCOMPARE(e.message(), mensagem);
    }
}

void TstComparacaoFolha::arquivoComLinhaInvalidaGuardaAsAnteriores()
{
    // The field definitions have to be set before createDataSet, which opens the list with them;
    // leArquivoFolha then appends to a list that is already open.
    ds::Dataset lista;
    lista.setFieldDefs(folha::camposArquivoFolha());
    lista.createDataSet();
    const QString arquivo = QStringLiteral(VARUR_TEST_DATA "/payroll/FP201303_data_invalida.CPF");
    try {
        folha::leArquivoFolha(arquivo, lista);
        QFAIL("the bad line was accepted");
    } catch (const folha::LinhaInvalida &e) {
        // The refusal names the file, the line and the item.
        QCOMPARE(e.message(), QString::fromUtf8("Linha 2 do arquivo \"%1\", item 8 (DTEMISFPAG): data inválida "
                                                "\"20130231\" (esperada no formato AAAAMMDD).")
                                  .arg(QDir::toNativeSeparators(arquivo)));
    }
    QCOMPARE(lista.recordCount(), 1);
    lista.first();
    QCOMPARE(lista.field(QStringLiteral("ORGAO")).asString(), QStringLiteral("02"));
    QCOMPARE(lista.field(QStringLiteral("VALOR")).asDecimal().toString(), QStringLiteral("1000.1000"));
}

void TstComparacaoFolha::arquivoInexistente()
{
    ds::Dataset lista;
    lista.setFieldDefs(folha::camposArquivoFolha());
    lista.createDataSet();
    // A file that cannot be opened gives ErroArquivo, not the LinhaInvalida of a bad line, so
    // callers have two kinds of failure to handle. The list stays open and without rows.
    QVERIFY_THROWS_EXCEPTION(ErroArquivo, folha::leArquivoFolha(QStringLiteral(VARUR_TEST_DATA "/payroll/nenhum.CPF"),
                                                               lista));
    QCOMPARE(lista.recordCount(), 0);
}

void TstComparacaoFolha::totais_data()
{
    QTest::addColumn<QString>("liquidacoes");   // empty: list closed or empty
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<int>("resultado");
    // The expected result travels as an int, and totais() casts the value returned in the same way
    // before comparing.
    const int sem = int(folha::Comparacao::SemResultado);
    const int conferem = int(folha::Comparacao::Conferem);
    const int naoConferem = int(folha::Comparacao::NaoConferem);
    QTest::newRow("equal") << "3000.30" << "3000.3000" << conferem;
    QTest::newRow("differ by a cent") << "3000.30" << "3000.3100" << naoConferem;
    // Both sides are compared after rounding to cents, halves going away from zero: 3000.3049
    // becomes 3000.30 and agrees, 3000.2950 becomes 3000.30 and agrees, but 3000.2949 becomes
    // 3000.29 and does not.
    QTest::newRow("differ below a cent") << "3000.30" << "3000.3049" << conferem;
    QTest::newRow("half a cent rounds away") << "3000.30" << "3000.2950" << conferem;
    QTest::newRow("just under half a cent") << "3000.30" << "3000.2949" << naoConferem;
    // Zero is a total like others and can agree. Only a missing total, the empty text in the rows
    // below, gives no result.
    QTest::newRow("both zero") << "0.00" << "0.0000" << conferem;
    QTest::newRow("no liquidations") << "" << "3000.3000" << sem;
    QTest::newRow("no file") << "3000.30" << "" << sem;
}

void TstComparacaoFolha::totais()
{
    QFETCH(QString, liquidacoes);
    QFETCH(QString, arquivo);
    QFETCH(int, resultado);
    // Maps the empty text of a row to nullopt, the same value that totalDaLista gives for a list
    // that is closed or has no rows.
    const auto total = [](const QString &t) { return t.isEmpty() ? std::nullopt : std::optional(dec(t)); };
    QCOMPARE(int(folha::comparaTotais(total(liquidacoes), total(arquivo))), resultado);
}

void TstComparacaoFolha::totalDaLista()
{
    ds::Dataset lista;
    lista.setFieldDefs(folha::camposArquivoFolha());
    // A closed list must give no total rather than raise an error; the next check expects the same
    // of an open list without rows.
    QVERIFY(!folha::totalDaLista(lista, QStringLiteral("VALOR")));   // closed
    lista.createDataSet();
    QVERIFY(!folha::totalDaLista(lista, QStringLiteral("VALOR")));   // empty
    // An empty line counts as nothing; 1000.10 + 2000.20 is 3000.30 exactly.
    for (const char *valor : {"1000.10", "", "2000.20"}) {
        lista.append();
        // The empty text leaves VALOR unset, as a line without an amount does. The row is still
        // posted, so the sum has to pass over a null between two amounts.
        if (*valor)
            lista.field(QStringLiteral("VALOR")).setAsDecimal(dec(QLatin1String(valor)));
        lista.post();
    }
    const std::optional<fb::Decimal> total = folha::totalDaLista(lista, QStringLiteral("VALOR"));
    QVERIFY(total);
    QCOMPARE(total->rescaled(2).toString(), QStringLiteral("3000.30"));
}

void TstComparacaoFolha::destinoDaCopia()
{
    const QString sep = QDir::separator();
    // The month gets two digits, 3 becoming 03, and only the file name of the origin is kept. The
    // output folder already ends in its separator, so none is added before the month.
    QCOMPARE(folha::destinoDaCopia(QStringLiteral("/sim/2013/"), 3, QStringLiteral("/folha/marco/FP201303.CPF")),
             QStringLiteral("/sim/2013/03") + sep + QStringLiteral("FP201303.CPF"));
    // Backslash paths must be split on every platform: the name after the last backslash is
    // FP201311.CPF even where the native separator is a slash.
    QCOMPARE(folha::destinoDaCopia(QStringLiteral("C:\\SIM\\"), 11, QStringLiteral("D:\\FOLHA\\FP201311.CPF")),
             QStringLiteral("C:\\SIM\\11") + sep + QStringLiteral("FP201311.CPF"));
}

void TstComparacaoFolha::copiaSubstituiArquivoExistente()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString origem = dir.filePath(QStringLiteral("FP201303.CPF"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("03")));
    const QString destino = dir.filePath(QStringLiteral("03/FP201303.CPF"));
    QVERIFY(escreve(origem, "novo\r\n"));
    // The old content is longer than the new on purpose: a copy written over it without truncation
    // would leave its tail behind and fail the comparison.
    QVERIFY(escreve(destino, "um arquivo antigo e mais longo\r\n"));
    folha::copiaArquivo(origem, destino);
    QCOMPARE(le(destino), QByteArray("novo\r\n"));
    QCOMPARE(le(origem), QByteArray("novo\r\n"));
    // Nothing else is left in the month folder (no temporary file).
    QCOMPARE(QDir(dir.filePath(QStringLiteral("03"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("FP201303.CPF")});
}

void TstComparacaoFolha::copiaCriaAPastaDoMes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString origem = dir.filePath(QStringLiteral("FP201303.CPF"));
    QVERIFY(escreve(origem, "linha\r\n"));
    // The folder 03 is not made beforehand, so the copy succeeds only if copiaArquivo creates it.
    const QString destino = dir.filePath(QStringLiteral("03/FP201303.CPF"));
    folha::copiaArquivo(origem, destino);
    QCOMPARE(le(destino), QByteArray("linha\r\n"));
}

void TstComparacaoFolha::copiaQueFalha_data()
{
    QTest::addColumn<QString>("origem");    // relative to a temporary folder holding FP.CPF
    QTest::addColumn<QString>("destino");
    QTest::addColumn<bool>("discoCheio");
    QTest::addColumn<QString>("inicio");    // the message starts so
    QTest::newRow("missing origin") << "NAO.CPF" << "03/FP.CPF" << false
                                    << QString::fromUtf8("Arquivo de Origem Não Encontrado!");
    QTest::newRow("origin is a folder") << "pasta" << "03/FP.CPF" << false
                                        << QString::fromUtf8("Arquivo de Origem Não Encontrado!");
    // Only the last level is created: a missing parent fails.
    QTest::newRow("folder two levels down") << "FP.CPF" << "x/03/FP.CPF" << false
                                            << QString::fromUtf8("Não é possível criar o diretório: ");
    // FP.CPF is a regular file in the temporary folder, so no folder of that name can be made for
    // the copy to go into.
    QTest::newRow("folder part is a file") << "FP.CPF" << "FP.CPF/FP.CPF" << false
                                           << QString::fromUtf8("Não é possível criar o diretório: ");
    QTest::newRow("destination is a folder") << "FP.CPF" << "pasta" << false << QString::fromUtf8("O destino ");
    // The limit is 8 bytes and the origin has 35, so the write breaks off partway. The old file,
    // exactly 8 bytes long, was written before the limit applied and must survive untouched.
    QTest::newRow("full disk keeps the old file") << "FP.CPF" << "pasta/FP.CPF" << true
                                                  << QString::fromUtf8("Não foi possível copiar o arquivo para ");
}

void TstComparacaoFolha::copiaQueFalha()
{
    QFETCH(QString, origem);
    QFETCH(QString, destino);
    QFETCH(bool, discoCheio);
    QFETCH(QString, inicio);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(escreve(dir.filePath(QStringLiteral("FP.CPF")), "uma linha mais longa que o limite\r\n"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("pasta")));
    const QString antigo = dir.filePath(QStringLiteral("pasta/FP.CPF"));
    QVERIFY(escreve(antigo, "antigo\r\n"));
    QString mensagem;
    {
        // The optional creates the limit only for the row that asks for it. The enclosing block
        // destroys it right after the copy, before the checks read files and write their output.
        std::optional<FileSizeLimit> limite;
        if (discoCheio) {
            limite.emplace(8);
            QVERIFY(limite->ok());
        }
        try {
            folha::copiaArquivo(dir.filePath(origem), dir.filePath(destino));
        } catch (const folha::CopiaFalhou &e) {
            mensagem = e.message();
        }
    }
    // An empty message means that no exception came. This must be checked first, because the
    // checks on the old file would pass as well for a copy that did nothing.
    QVERIFY2(!mensagem.isEmpty(), "the copy was reported as done");
    QVERIFY2(mensagem.startsWith(inicio), qPrintable(mensagem));
    // A failed copy leaves the old destination as it was, and no temporary file beside it.
    QCOMPARE(le(antigo), QByteArray("antigo\r\n"));
    QCOMPARE(QDir(dir.filePath(QStringLiteral("pasta"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("FP.CPF")});
}

// Whole files: the line ends a file may have, and a total the list cannot sum.
void TstComparacaoFolha::arquivoDeFolha_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<int>("linhas");        // the rows read
    QTest::addColumn<QString>("total");     // empty: refused
    QTest::addColumn<QString>("mensagem");  // the refusal starts so
    const QByteArray a = R"("958","063","201300","02","01",201303,"1",20130328,201303,1000.10)";
    const QByteArray b = R"("958","063","201300","02","01",201303,"1",20130328,201303,2000.20)";
    QTest::newRow("CR LF") << a + "\r\n" + b + "\r\n" << 2 << "3000.3000" << QString();
    // The last line has no line end and must still count as a row.
    QTest::newRow("LF only") << a + "\n" + b << 2 << "3000.3000" << QString();
    // If a lone CR were not taken as a line end, both records would run together into one line and
    // two rows could not come out.
    QTest::newRow("lone CR: both records") << a + "\r" + b + "\r" << 2 << "3000.3000" << QString();
    const QByteArray enorme = R"("958","063","201300","02","01",201303,"1",20130328,201303,99999999999999.0000)";
    QTest::newRow("a total past what the list sums: refused at its line")
        << (enorme + "\r\n").repeated(10) << 9 << QString()
        << QString::fromUtf8("Linha 10 do arquivo \"%1\": com o valor 99999999999999.0000 o total do arquivo passa");
}

void TstComparacaoFolha::arquivoDeFolha()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(int, linhas);
    QFETCH(QString, total);
    QFETCH(QString, mensagem);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("FP201303.CPF"));
    QVERIFY(escreve(arquivo, conteudo));
    ds::Dataset lista;
    lista.setFieldDefs(folha::camposArquivoFolha());
    lista.createDataSet();
    QString recusa;
    try {
        folha::leArquivoFolha(arquivo, lista);
    } catch (const folha::LinhaInvalida &e) {
        // The refusal is kept rather than ending the test, because the rows read before it are
        // checked in both cases.
        recusa = e.message();
    }
    QCOMPARE(lista.recordCount(), linhas);
    if (total.isEmpty()) {
        // The refusal names the file ("%1").
        const QString inicio = mensagem.arg(QDir::toNativeSeparators(arquivo));
        // The expected start must not be empty: every text starts with the empty one, and a row
        // that lacks its message would pass without testing anything.
        QVERIFY2(!mensagem.isEmpty() && recusa.startsWith(inicio), qPrintable(recusa));
    } else {
        QCOMPARE(recusa, QString());
        QCOMPARE(folha::totalDaLista(lista, QStringLiteral("VALOR"))->toString(), total);
    }
}

// The references of a file list that are not of the month chosen.
void TstComparacaoFolha::referenciasForaDoMes()
{
    ds::Dataset lista;
    lista.setFieldDefs(folha::camposArquivoFolha());
    lista.createDataSet();
    for (const char *ref : {"03/2013", "01/2013", "", "01/2013", "02/2013"}) {
        lista.append();
        if (*ref)
            lista.field(QStringLiteral("REF")).setAsString(QLatin1String(ref));
        lista.post();
    }
    // Blank references are passed over and repeated ones listed once, so the two rows of 01/2013
    // give one entry. The month alone is passed, without a year.
    QCOMPARE(folha::referenciasForaDoMes(lista, 3), (QStringList{"01/2013", "02/2013"}));
    // With January chosen, 03/2013 comes before 02/2013: the result keeps the order of first
    // appearance in the list and is not sorted.
    QCOMPARE(folha::referenciasForaDoMes(lista, 1), (QStringList{"03/2013", "02/2013"}));
}

// Without the delivery's folder there is no destination: the copy never
// lands in a folder relative to the program.
void TstComparacaoFolha::copiaSemPastaDeSaida()
{
    try {
        // An output folder made only of blanks counts as none.
        folha::destinoDaCopia(QStringLiteral("  "), 3, QStringLiteral("/folha/FP201303.CPF"));
        QFAIL("a destination without its folder");
    } catch (const folha::CopiaFalhou &e) {
        QCOMPARE(e.message(), folha::kSemPastaSaida);
    }
    QTemporaryDir dir;
    const QString origem = dir.filePath(QStringLiteral("FP201303.CPF"));
    QVERIFY(escreve(origem, "linha\r\n"));
    const QString antes = QDir::currentPath();
    // The current folder becomes the temporary one, so a relative destination that was wrongly
    // accepted would create its 03 there, where the last check sees it and the cleanup removes it.
    QVERIFY(QDir::setCurrent(dir.path()));
    QString mensagem;
    try {
        folha::copiaArquivo(origem, QStringLiteral("03/FP201303.CPF"));
    } catch (const folha::CopiaFalhou &e) {
        mensagem = e.message();
    }
    // Restored before the checks, since a failing QVERIFY returns at once and would leave the
    // process in a folder that is about to be deleted.
    QDir::setCurrent(antes);
    QVERIFY2(mensagem.startsWith(QString::fromUtf8("O destino \"03/FP201303.CPF\" não é um caminho completo")),
             qPrintable(mensagem));
    // The refusal has to come before the step that creates the month folder; otherwise an empty 03
    // would remain.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("03"))));
}

// Runs on a QCoreApplication, so the test needs no display. The moc file included below is
// required because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TstComparacaoFolha)
#include "tst_comparacaofolha.moc"
