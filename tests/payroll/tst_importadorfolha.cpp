// The import of the payroll files into SIM951..SIM959 on a real embedded
// database: files of every type, refused lines (the month's former rows
// stay), re-imports, the file's case, the month's checks and database
// refusals.

#include "comparacaofolha.h"
#include "dataset.h"
#include "importadorfolha.h"
#include "instalacao_teste.h"
#include "win1252.h"

#include <QtTest>

using folha::ResultadoTipo;

namespace {

// Puts payroll text files in a temporary folder, imports them with folha::ImportadorFolha and
// compares the returned result with the rows found in the SIM tables. init gives each test, and
// each row of a data-driven test, a new folder and empty tables. The database is shared by the
// whole class, so tests that change its definition restore it, except the last one, which drops a
// table. Input comes from copia (a stored sample) or escreve (lines given by the test), and
// importa runs the import for 2013/01. Some tests also read the file with the comparison's reader,
// to check that both readers accept and refuse alike.
const folha::TipoFolha &tipo(const QString &sigla)
{
    for (const folha::TipoFolha &t : folha::tiposFolha())
        if (t.tipo == sigla)
            return t;
    // qFatal ends the program, so no return is needed after it. An unknown type is a mistake in
    // the test and not a case to report.
    qFatal("unknown payroll type");
}

// The samples exist under the month 2013/01 only: "FP" gives payroll/FP201301.CPF.
QString fixture(const QString &sigla)
{
    return arquivoDados(QStringLiteral("payroll/") + sigla + QStringLiteral("201301.CPF"));
}

} // namespace

class TstImportadorFolha : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void importaTodosOsTipos();
    void valoresGuardados();
    void reimportacaoSubstitui();
    void mesExistenteSemExcluir();
    void valorDoLeiauteAceito_data();
    void valorDoLeiauteAceito();
    void linhaRecusadaMantemOMes_data();
    void linhaRecusadaMantemOMes();
    void importacaoEComparacaoLeemIgual_data();
    void importacaoEComparacaoLeemIgual();
    void marcaDeFimDeArquivo_data();
    void marcaDeFimDeArquivo();
    void colunaNumericaGuardaSuasCasas_data();
    void colunaNumericaGuardaSuasCasas();
    void valorEnormeCitadoPeloInicio_data();
    void valorEnormeCitadoPeloInicio();
    void arquivoVazioApagaOMes();
    void arquivoSemDiferencaDeCaixa();
    void arquivoAusente();
    void referencia_data();
    void referencia();
    void recusaDoBanco();
    void confirmacaoRecusada();
    // Qt Test runs the slots in the order of their declaration. This one has to stay last, because
    // init deletes from every payroll table and would fail once SIM957 is gone.
    void erroDeConsultaNaoEhMesAusente();

private:
    // The folder text of the test folder, with its final separator.
    QString pasta() const { return m_pasta->path() + u'/'; }
    void copia(const QString &sigla, const QString &nome = {});
    void escreve(const QString &nome, const QStringList &linhas);
    int conta(const QString &tabela, const QString &anoMes = QStringLiteral("201301"));
    ResultadoTipo importa(const QString &sigla, bool apaga = true);
    // Reads the test folder's FP201301.CPF into `lista` as the payroll
    // comparison reads it; returns its refusal, empty when it read the file.
    QString leNaComparacao(ds::Dataset &lista);

    // The database and the connection the importer works on.
    InstalacaoTeste m_inst{Banco::vazio()};
    // Replaced by init for every test. Destroying the old QTemporaryDir removes its folder with
    // the files in it, so no file passes from one test to the next.
    std::unique_ptr<QTemporaryDir> m_pasta;
};

void TstImportadorFolha::init()
{
    m_pasta = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pasta->isValid());
    QStringList apaga;
    // The tables come from the importer's own list of types, so a type added there is emptied here
    // too.
    for (const folha::TipoFolha &t : folha::tiposFolha())
        apaga << QStringLiteral("DELETE FROM ") + t.tabela;
    m_inst.executa(apaga);
}

// Without nome the copy gets the name the import of 2013/01 looks for. Another name serves the
// tests of a different month or a different letter case.
void TstImportadorFolha::copia(const QString &sigla, const QString &nome)
{
    const QString destino = m_pasta->filePath(nome.isEmpty() ? sigla + QStringLiteral("201301.CPF") : nome);
    // QFile::copy does not overwrite, so an earlier file of the same name has to go first.
    QFile::remove(destino);
    // A failed QVERIFY in a helper returns from the helper only: the test is marked as failed, but
    // its remaining lines still run.
    QVERIFY(QFile::copy(fixture(sigla), destino));
}

// Replaces the file if it exists. Each line gets a CR LF, the last one included, and an empty list
// gives a file of zero bytes.
void TstImportadorFolha::escreve(const QString &nome, const QStringList &linhas)
{
    QFile f(m_pasta->filePath(nome));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QString texto;
    for (const QString &l : linhas)
        texto += l + QStringLiteral("\r\n");
    // Written in Windows-1252 and not in Qt's UTF-8, the encoding in which valoresGuardados
    // expects accents to be read. The file is closed when f goes out of scope, before the test
    // starts the import.
    f.write(fb::win1252::encode(texto));
}

int TstImportadorFolha::conta(const QString &tabela, const QString &anoMes)
{
    // A table name cannot be a query parameter, so it is put into the text; the month is bound as
    // a value.
    return m_inst.valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DTREFEDOCU = ?").arg(tabela), {anoMes}).toInt();
}

// Builds a new importer for each call, so a second import in a test can depend only on the folder
// and the database. The month is set before importa, and apaga decides whether rows already stored
// for it may be replaced.
ResultadoTipo TstImportadorFolha::importa(const QString &sigla, bool apaga)
{
    folha::ImportadorFolha importador(m_inst.conexao());
    importador.defineReferencia(QStringLiteral("2013"), QStringLiteral("01"));
    importador.apagaImportados = apaga;
    return importador.importa(tipo(sigla), pasta());
}

QString TstImportadorFolha::leNaComparacao(ds::Dataset &lista)
{
    // The fields must be defined and the dataset created before the reader can add rows. Only
    // LinhaInvalida counts as a refusal; any other exception leaves the helper and fails the test.
    lista.setFieldDefs(folha::camposArquivoFolha());
    lista.createDataSet();
    try {
        folha::leArquivoFolha(m_pasta->filePath("FP201301.CPF"), lista);
    } catch (const folha::LinhaInvalida &e) {
        return e.message();
    }
    return {};
}

void TstImportadorFolha::importaTodosOsTipos()
{
    // One row count per type, in the order of tiposFolha(). The loop pairs them by index, so a new
    // type, another order or a changed sample needs a change here.
    const QList<int> esperados{2, 1, 1, 2, 1, 1, 1, 2, 2};
    folha::ImportadorFolha importador(m_inst.conexao());
    importador.defineReferencia(QStringLiteral("2013"), QStringLiteral("01"));
    // All the files are in place before the first import, so each type has to pick its own file
    // out of the full folder.
    for (const folha::TipoFolha &t : folha::tiposFolha())
        copia(t.tipo);
    for (qsizetype i = 0; i < folha::tiposFolha().size(); ++i) {
        const folha::TipoFolha &t = folha::tiposFolha().at(i);
        const ResultadoTipo r = importador.importa(t, pasta());
        QVERIFY2(r.situacao == ResultadoTipo::Importado, qPrintable(r.mensagem()));
        QCOMPARE(r.registros, esperados.at(i));
        // The count the importer reports and the rows really stored for the month must both match.
        QCOMPARE(conta(t.tabela), esperados.at(i));
    }
}

void TstImportadorFolha::valoresGuardados()
{
    // These four types fill the tables queried below: SIM951, SIM952, SIM958 and SIM959.
    for (const QString &sigla : QStringList{"AP", "DS", "FP", "AF"}) {
        copia(sigla);
        QCOMPARE(importa(sigla).situacao, ResultadoTipo::Importado);
    }
    // Windows-1252 accents, the address's first comma removed, text as in the file.
    const QList<QVariantList> ap = m_inst.consulta(
        "SELECT NOMEAGENTE, NOMEMAE, ENDEREAGEN, CARHORSEMA, DTNASCAGEN, NOMEPAI FROM SIM951 ORDER BY CDCPFAGENT");
    // Ordered by CDCPFAGENT, so the indexes 0 and 1 name the same persons whatever order the rows
    // were inserted in.
    QCOMPARE(ap.size(), 2);
    QCOMPARE(ap.at(0).at(0).toString(), QString::fromUtf8("Maria José da Conceição"));
    QCOMPARE(ap.at(0).at(1).toString(), QString::fromUtf8("Antônia Ferreira da Silva"));
    QCOMPARE(ap.at(0).at(2).toString(), QStringLiteral("RUA A 10, CENTRO"));
    QCOMPARE(ap.at(0).at(3).toString(), QStringLiteral("40"));
    QCOMPARE(ap.at(0).at(4).toString(), QStringLiteral("19800315"));
    QCOMPARE(ap.at(1).at(2).toString(), QString::fromUtf8("Sítio Boa Vista s/n"));
    QVERIFY(ap.at(1).at(5).isNull());   // an empty item is stored as null
    // A doubled quote inside a quoted item is one quote.
    QCOMPARE(m_inst.consulta("SELECT NOMEPENSIO FROM SIM952").at(0).at(0).toString(), QStringLiteral("Ana \"Paula\" Souza"));
    // Amounts keep the text of the file; a line ending in commas leaves the last totals empty.
    const QList<QVariantList> fp =
        m_inst.consulta("SELECT TTPROVORCA, TTDEDUCOES, TTPROVEXTR FROM SIM958 ORDER BY TTPROVORCA DESC");
    // The amounts are text, so they sort as text: in descending order "4000.00" comes before
    // "15234.56", because 4 is greater than 1 at the first character.
    QCOMPARE(fp.at(0), (QVariantList{"4000.00", QVariant(), QVariant()}));
    QCOMPARE(fp.at(1), (QVariantList{"15234.56", "1234.10", "0.00"}));
    // Blanks around an unquoted item go.
    QCOMPARE(m_inst.consulta("SELECT VLITEMREMU FROM SIM959 WHERE CDITEMREMU = '305'").at(0).at(0).toString(),
             QStringLiteral("1734.56"));
}

void TstImportadorFolha::reimportacaoSubstitui()
{
    // Another month of the table is not touched by the replacement.
    m_inst.executa("INSERT INTO SIM958 (TPDOCUMENT, CDTCMCE, DTREFEDOCU, TTPROVORCA) "
                   "VALUES ('958', '063', '201212', '10.00')");
    copia("FP");
    QCOMPARE(importa("FP").registros, 2);
    // The same file again, with apaga at its default of true: the month is deleted and inserted
    // anew, so the count stays at 2 and does not grow to 4.
    const ResultadoTipo outra = importa("FP");
    QCOMPARE(outra.situacao, ResultadoTipo::Importado);
    QCOMPARE(outra.registros, 2);
    QCOMPARE(conta("SIM958"), 2);
    QCOMPARE(conta("SIM958", "201212"), 1);
}

void TstImportadorFolha::mesExistenteSemExcluir()
{
    copia("FP");
    QCOMPARE(importa("FP").registros, 2);
    // One valid line, so the count tells the outcomes apart: 1 would mean that the month was
    // replaced, 3 that the line was added, and 2 that nothing was touched.
    escreve("FP201301.CPF", {R"("958","063",20130101,"02","01",201301,"01",20130131,201301,1.00,0.00,0.00)"});
    const ResultadoTipo r = importa("FP", false);
    QCOMPARE(r.situacao, ResultadoTipo::Ignorado);
    QCOMPARE(conta("SIM958"), 2);
}

void TstImportadorFolha::valorDoLeiauteAceito_data()
{
    QTest::addColumn<QString>("sigla");
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("guardado");

    // The budget version as the court's documents write it: the exercise stamp.
    QTest::newRow("stamp quoted")
        << "FP" << R"("958","063","201300","02","01",201301,"1",20130131,201301,1000.10,150.00,0.00)" << "DTVERORCA"
        << "201300";
    // 201300 has the month 00, so no calendar check could pass it. The quotes are delimiters only:
    // with or without them the stored text is the same.
    QTest::newRow("stamp unquoted")
        << "AF" << R"("959","063",201300,"02","01",201301,"01",20130131,"12345678909","1","2","0012013",101,2500.00,"1",201301)"
        << "DTVERORCA" << "201300";
    QTest::newRow("stamp of an agent's document")
        << "CR" << R"("956","063",201300,"02","01","12345678909","1","2","0012013",101,"0042013","1",20130102,20130103,201301)"
        << "DTVERORCA" << "201300";
    // The same column takes a full date of eight digits too. The year alone is refused, as
    // linhaRecusadaMantemOMes shows.
    QTest::newRow("version as a date")
        << "FP" << R"("958","063",20130101,"02","01",201301,"1",20130131,201301,1000.10,150.00,0.00)" << "DTVERORCA"
        << "20130101";
    // A date left blank as a fixed eight-digit field writes it.
    QTest::newRow("date of eight zeros")
        << "CR" << R"("956","063",20130101,"02","01","12345678909","1","2","0012013",101,"0042013","1",20130102,00000000,201301)"
        << "DTPBEXCONS" << "00000000";
    // Trailing zeros change no amount: stored as the file wrote it.
    QTest::newRow("amount with a third decimal of zero")
        << "AF" << R"("959","063",201300,"02","01",201301,"01",20130131,"12345678909","1","2","0012013",101,2500.100,"1",201301)"
        << "VLITEMREMU" << "2500.100";
}

// Values of the court's layout that the stored columns keep as the file wrote them.
void TstImportadorFolha::valorDoLeiauteAceito()
{
    QFETCH(QString, sigla);
    QFETCH(QString, linha);
    QFETCH(QString, coluna);
    QFETCH(QString, guardado);
    // The file holds this one line, so a refusal can only come from the value under test.
    escreve(sigla + QStringLiteral("201301.CPF"), {linha});
    const ResultadoTipo r = importa(sigla);
    QVERIFY2(r.situacao == ResultadoTipo::Importado, qPrintable(r.mensagem()));
    QCOMPARE(r.registros, 1);
    // No WHERE is needed: init emptied the table and the import stored a single row. Comparing as
    // text shows a lost zero, such as 2500.10 for 2500.100.
    QCOMPARE(m_inst.valor(QStringLiteral("SELECT %1 FROM %2").arg(coluna, tipo(sigla).tabela)).toString(), guardado);
}

void TstImportadorFolha::linhaRecusadaMantemOMes_data()
{
    QTest::addColumn<QString>("linha");
    // Position and column name of the refused item, counted from 1. Empty when the line as a whole
    // is refused, as with a wrong number of items.
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("trecho");

    // Items 1 to 9, all valid. Each case that uses it adds the amounts, items 10 to 12, so four
    // amounts make the 13 items of the "more fields" case.
    const QString inicio = R"("958","063",20130101,"02","01",201301,"01",20130131,201301,)";
    QTest::newRow("truncated line") << R"("958","063",20130101,"02","01",201301,"01",2013)" << ""
                                    << "8 campo(s)";
    QTest::newRow("empty line") << "" << "" << "0 campo(s)";
    QTest::newRow("more fields") << inicio + "1.00,2.00,3.00,4.00" << "" << "13 campos";
    // Commas alone would give the expected 12 items. The blank inside the unquoted 02 01 separates
    // as well, which makes 13.
    QTest::newRow("unquoted text with a space shifts the fields")
        << R"("958","063",20130101,02 01,"01",201301,"01",20130131,201301,1.00,2.00,3.00)" << "" << "13 campos";
    // The last character is the letter O and not a zero.
    QTest::newRow("amount not a number") << inicio + "1.5O,2.00,3.00" << "10 - TTPROVORCA" << "\"1.5O\"";
    // The quotes keep 1,50 together as one item. The count of items is therefore right, and it is
    // the check of the amount that refuses it.
    QTest::newRow("amount with a decimal comma") << inicio + R"("1,50",2.00,3.00)" << "10 - TTPROVORCA"
                                                 << "\"1,50\"";
    QTest::newRow("amount with a third decimal")
        << inicio + "1.00,2.005,3.00" << "11 - TTDEDUCOES"
        << QString::fromUtf8("valor \"2.005\" tem 3 casas decimais; o máximo é 2");
    // Eight digits with a valid month, but February has no day 30: the date is checked against the
    // calendar and not just by its form.
    QTest::newRow("date that does not exist")
        << R"("958","063",20130101,"02","01",201301,"01",20130230,201301,1.00,2.00,3.00)" << "8 - DTEMISFPAG"
        << "20130230";
    QTest::newRow("version of the year alone")
        << R"("958","063","2013","02","01",201301,"01",20130131,201301,1.00,2.00,3.00)" << "3 - DTVERORCA"
        << "\"2013\"";
    // The line is well formed, but the import runs for 201301, so a document of 201302 may not
    // enter that month.
    QTest::newRow("reference of another month")
        << R"("958","063",20130101,"02","01",201301,"01",20130131,201302,1.00,2.00,3.00)" << "9 - DTREFEDOCU"
        << "201302";
    QTest::newRow("text longer than its column")
        << R"("958","063",20130101,"02","01",201301,"001",20130131,201301,1.00,2.00,3.00)" << "7 - TPFOPAGAME"
        << "3 caracteres";
}

// A bad second line of three fails the type: the month's rows imported
// before stay as they were, and the message names the file, line and field.
void TstImportadorFolha::linhaRecusadaMantemOMes()
{
    QFETCH(QString, linha);
    QFETCH(QString, campo);
    QFETCH(QString, trecho);

    copia("FP");
    QCOMPARE(importa("FP").registros, 2);
    // 9.99 is no amount of the sample, so if either good line stayed in the table, the last
    // comparison would show it.
    const QString boa = R"("958","063",20130101,"02","01",201301,"01",20130131,201301,9.99,0.00,0.00)";
    escreve("FP201301.CPF", {boa, linha, boa});
    const ResultadoTipo r = importa("FP");
    QCOMPARE(r.situacao, ResultadoTipo::Falhou);
    QCOMPARE(r.linha, 2);
    QCOMPARE(r.campo, campo);
    QVERIFY2(r.motivo.contains(trecho), qPrintable(r.motivo));
    QCOMPARE(r.registros, 0);
    const QString mensagem = r.mensagem();
    QVERIFY(mensagem.startsWith(QStringLiteral("Erro ao importar arquivo. SIM958")));
    QVERIFY2(mensagem.contains(QStringLiteral("FP201301.CPF")) && mensagem.contains(QStringLiteral("Linha: 2")),
             qPrintable(mensagem));
    const QList<QVariantList> linhas = m_inst.consulta("SELECT TTPROVORCA FROM SIM958 ORDER BY 1");
    // Ascending text order puts 15234.56 before 4000.00. Both are the sample's amounts, so the
    // delete of the month was undone too.
    QCOMPARE(linhas, (QList<QVariantList>{{"15234.56"}, {"4000.00"}}));
}

void TstImportadorFolha::importacaoEComparacaoLeemIgual_data()
{
    QTest::addColumn<QString>("data");    // item 8
    QTest::addColumn<QString>("valor");   // item 10
    QTest::addColumn<int>("item");        // the item both refuse; 0: both read the line; -1: both refuse the line

    QTest::newRow("date and cents") << "20130131" << "1000.10" << 0;
    QTest::newRow("blank date of eight zeros") << "00000000" << "1000.10" << 0;
    // A blank date may be empty, a single zero or eight zeros. Six zeros, further down, are none
    // of these and are refused at item 8.
    QTest::newRow("blank date zero") << "0" << "1000.10" << 0;
    QTest::newRow("no date, no amount") << "" << "" << 0;
    // The third decimal is allowed only when it is zero: 1000.100 is the same amount as 1000.10,
    // while 1000.105 is refused.
    QTest::newRow("a third decimal of zero") << "20130131" << "1000.100" << 0;
    QTest::newRow("negative amount") << "20130131" << "-5.25" << 0;
    QTest::newRow("a third decimal") << "20130131" << "1000.105" << 10;
    // A whole number with no decimals, refused for its size alone.
    QTest::newRow("fifteen digits before the point") << "20130131" << "100000000000000" << 10;
    // An amount needs a digit before the point: .50 is refused, although its value would be clear.
    QTest::newRow("point first") << "20130131" << ".50" << 10;
    QTest::newRow("day that does not exist") << "20130230" << "1000.10" << 8;
    QTest::newRow("date of six zeros") << "000000" << "1000.10" << 8;
    // Quotes around an item are its delimiters in both.
    QTest::newRow("quoted blank date") << "\"00000000\"" << "1000.10" << 0;
    QTest::newRow("quoted date and amount") << "\"20130131\"" << "\"1234.56\"" << 0;
    QTest::newRow("quoted decimal comma amount") << "20130131" << "\"1000,10\"" << 10;
    // Unquoted, the comma makes a thirteenth item: the line is refused, not
    // read as 1000.00.
    QTest::newRow("unquoted decimal comma amount") << "20130131" << "1000,10" << -1;
}

// One FP file, read by the import and by the comparison: both take the
// same lines, refuse the same item, and read the same date and amount.
void TstImportadorFolha::importacaoEComparacaoLeemIgual()
{
    QFETCH(QString, data);
    QFETCH(QString, valor);
    QFETCH(int, item);
    const QString linha =
        QStringLiteral(R"("958","063",201300,"02","01",201301,"01",%1,201301,%2,0.00,0.00)").arg(data, valor);
    escreve("FP201301.CPF", {linha});

    // The import runs first and the comparison then reads the same file, so any difference comes
    // from the readers and not from the input.
    const ResultadoTipo r = importa("FP");
    ds::Dataset lista;
    const QString recusa = leNaComparacao(lista);

    if (item != 0) {
        QCOMPARE(r.situacao, ResultadoTipo::Falhou);
        QCOMPARE(r.linha, 1);
        // Both name the file and the line; the item when it is an item's refusal.
        const QString local = QStringLiteral("Linha 1 do arquivo \"%1\"")
                                  .arg(QDir::toNativeSeparators(m_pasta->filePath("FP201301.CPF")));
        // The import writes the item as "8 - " and a column name, the comparison as ", item 8 ".
        // The text after the number is part of the check, so a longer number starting with the
        // same digits cannot match.
        if (item > 0) {
            QVERIFY2(r.campo.startsWith(QString::number(item) + QStringLiteral(" - ")), qPrintable(r.campo));
            QVERIFY2(recusa.startsWith(local + QStringLiteral(", item %1 ").arg(item)), qPrintable(recusa));
        } else {
            QCOMPARE(r.campo, QString());
            QVERIFY2(recusa.startsWith(local + QStringLiteral(": ")), qPrintable(recusa));
        }
        // The same reason in both messages.
        QVERIFY2(recusa.contains(r.motivo), qPrintable(recusa + u'\n' + r.motivo));
        return;
    }
    QVERIFY2(r.situacao == ResultadoTipo::Importado, qPrintable(r.mensagem()));
    QVERIFY2(recusa.isEmpty(), qPrintable(recusa));
    // The items within their quotes.
    const QString dataLida = QString(data).remove(u'"');
    const QString valorLido = QString(valor).remove(u'"');
    // value(0) gives an empty list when there is no row, so the checks below compare empty texts
    // where at(0) would stop the program.
    const QVariantList guardado = m_inst.consulta("SELECT DTEMISFPAG, TTPROVORCA FROM SIM958").value(0);
    // The table keeps the date as written, so 0 and 00000000 come back unchanged. An empty item is
    // stored as null, which toString() turns into the empty text expected here.
    QCOMPARE(guardado.value(0).toString(), dataLida);
    QCOMPARE(guardado.value(1).toString(), valorLido);
    lista.first();
    const QDate lida = lista.field(QStringLiteral("DATA")).asDate();
    // The comparison keeps a real date, so each blank form becomes an invalid one. With 20130131
    // the expected text is the same eight digits; with 0, 00000000 or an empty item it is empty.
    QCOMPARE(lida.isValid() ? lida.toString(QStringLiteral("yyyyMMdd")) : QString(),
             dataLida.size() == 8 && dataLida != u"00000000" ? dataLida : QString());
    fb::Decimal importado;
    if (valorLido.isEmpty()) {
        // A missing amount is null in the list and not zero.
        QVERIFY(lista.field(QStringLiteral("VALOR")).isNull());
    } else {
        // The list holds a decimal and not the text of the file, so the item is parsed before the
        // two are compared.
        QVERIFY(fb::Decimal::parseExact(valorLido, &importado));
        QCOMPARE(lista.field(QStringLiteral("VALOR")).asDecimal(), importado);
    }
}

void TstImportadorFolha::marcaDeFimDeArquivo_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<int>("registros");   // the rows both read
    QTest::addColumn<int>("recusada");    // the line both refuse; 0: none

    // a and b differ in item 4 and in the amount. When both are read, their total is 1000.10 +
    // 2000.20 = 3000.30.
    const QByteArray a = R"("958","063",201300,"02","01",201301,"01",20130131,201301,1000.10,0.00,0.00)";
    const QByteArray b = R"("958","063",201300,"04","01",201301,"01",20130131,201301,2000.20,0.00,0.00)";
    // The one mark that older programs write after the last line is no line.
    QTest::newRow("mark after the last line end") << a + "\r\n" + b + "\r\n\x1A" << 2 << 0;
    // The mark touches the last amount, so it must be taken off before the line is split, or item
    // 12 would not be a number.
    QTest::newRow("mark right after the last line") << a + "\r\n" + b + "\x1A" << 2 << 0;
    // Without the mark nothing is left, so this counts as an empty file: no rows and no refusal.
    QTest::newRow("nothing but the mark") << QByteArray("\x1A") << 0 << 0;
    // Anywhere else it is refused at its line.
    QTest::newRow("mark on a line before the last") << a + "\r\n\x1A\r\n" + b + "\r\n" << 0 << 2;
    QTest::newRow("a line end after the mark") << a + "\r\n" + b + "\r\n\x1A\r\n" << 0 << 3;
    QTest::newRow("two marks at the end") << a + "\r\n\x1A\x1A" << 0 << 2;
    // The literal is split after \x1A because a hexadecimal escape takes in every hex digit that
    // follows, here those of the date. b is copied first, since replace changes the array it is
    // called on.
    QTest::newRow("mark between two items")
        << a + "\r\n" + QByteArray(b).replace(",20130131,", ",\x1A" "20130131,") << 0 << 2;
    // Quotes do not make the mark part of a text: the line is refused even though the mark is
    // inside an item.
    QTest::newRow("mark inside a quoted text") << QByteArray(a).replace("\"063\"", "\"06\x1A" "3\"") + "\r\n" << 0 << 1;
}

// A DOS end-of-file mark, read by the import and by the comparison alike.
void TstImportadorFolha::marcaDeFimDeArquivo()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(int, registros);
    QFETCH(int, recusada);
    const QString arquivo = m_pasta->filePath("FP201301.CPF");
    {
        // Written as raw bytes and not with escreve, which would add a line end after the mark and
        // turn an accepted case into a refused one. The block closes the file before the import
        // opens it.
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(conteudo), conteudo.size());
    }
    const ResultadoTipo r = importa("FP");
    ds::Dataset lista;
    const QString recusa = leNaComparacao(lista);

    if (recusada > 0) {
        QCOMPARE(r.situacao, ResultadoTipo::Falhou);
        QCOMPARE(r.linha, recusada);
        // The mark refuses the line before any item is judged, so no field is named.
        QCOMPARE(r.campo, QString());
        QCOMPARE(r.motivo, QString::fromUtf8("a linha contém a marca de fim de arquivo (caractere de código 26, "
                                             "Ctrl+Z), que só pode vir depois da última linha do arquivo"));
        // The comparison's whole message is checked: place, the import's reason, and a full stop
        // that the reason itself does not have.
        QCOMPARE(recusa, QStringLiteral("Linha %1 do arquivo \"%2\": %3.")
                             .arg(QString::number(recusada), QDir::toNativeSeparators(arquivo), r.motivo));
        // The good lines before the mark are not stored either.
        QCOMPARE(conta("SIM958"), 0);
        return;
    }
    QVERIFY2(r.situacao == ResultadoTipo::Importado, qPrintable(r.mensagem()));
    QCOMPARE(r.registros, registros);
    QCOMPARE(conta("SIM958"), registros);
    QVERIFY2(recusa.isEmpty(), qPrintable(recusa));
    QCOMPARE(lista.recordCount(), registros);
    // Both cases with rows hold a and b. The total is written with four decimals, so 3000.30 reads
    // 3000.3000.
    if (registros > 0)
        QCOMPARE(folha::totalDaLista(lista, QStringLiteral("VALOR"))->toString(), QStringLiteral("3000.3000"));
}

void TstImportadorFolha::colunaNumericaGuardaSuasCasas_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("guardado");   // empty: refused
    // The column keeps one decimal. 2500.10 loses only a zero and is stored as 2500.1, but 2500.15
    // would lose the 5 and is refused.
    QTest::newRow("one decimal") << "2500.10" << "2500.1";
    QTest::newRow("whole") << "2500" << "2500.0";
    QTest::newRow("a second decimal") << "2500.15" << "";
}

// A table whose amount column is a number keeps the decimals of its scale:
// an amount with more is refused, never rounded by the database.
void TstImportadorFolha::colunaNumericaGuardaSuasCasas()
{
    QFETCH(QString, valor);
    QFETCH(QString, guardado);
    // The type is changed by dropping the column and adding it again, which puts it at the end of
    // the table. POSITION 14 moves it back to the place that matches item 14 of the file. The
    // table is empty here, so no data is lost.
    const QStringList vaiPara = {"ALTER TABLE SIM959 DROP VLITEMREMU",
                                 "ALTER TABLE SIM959 ADD VLITEMREMU NUMERIC(15,1)",
                                 "ALTER TABLE SIM959 ALTER VLITEMREMU POSITION 14"};
    const QStringList volta = {"ALTER TABLE SIM959 DROP VLITEMREMU", "ALTER TABLE SIM959 ADD VLITEMREMU VARCHAR(16)",
                               "ALTER TABLE SIM959 ALTER VLITEMREMU POSITION 14"};
    // One transaction per change of the table's definition.
    const auto altera = [this](const QStringList &comandos) {
        for (const QString &comando : comandos)
            m_inst.executa(QStringList{comando});
    };
    altera(vaiPara);
    // Restores the text column on every way out, including the return of a failed check. Without
    // it the later tests would find a numeric column in SIM959.
    const auto restaura = qScopeGuard([&] { altera(volta); });
    escreve("AF201301.CPF",
            {R"("959","063",201300,"02","01",201301,"01",20130131,"12345678909","1","2","0012013",101,)" + valor
             + R"(,"1",201301)"});
    const ResultadoTipo r = importa("AF");
    if (guardado.isEmpty()) {
        QCOMPARE(r.situacao, ResultadoTipo::Falhou);
        QCOMPARE(r.campo, QStringLiteral("14 - VLITEMREMU"));
        // The limit is the smaller of the layout's and the column's: a file may bring two
        // decimals, but this column lowers that to one, and the message adds the column as the
        // cause.
        QCOMPARE(r.motivo, QString::fromUtf8("valor \"%1\" tem 2 casas decimais; o máximo é 1 (seria lido como outro "
                                             "valor) (a coluna VLITEMREMU do banco de dados guarda 1 casa decimal)")
                               .arg(valor));
        QCOMPARE(conta("SIM959"), 0);
    } else {
        QVERIFY2(r.situacao == ResultadoTipo::Importado, qPrintable(r.mensagem()));
        // The column is numeric now, so the value is read as a decimal. Its text shows the scale,
        // which is why 2500 is expected as 2500.0.
        QCOMPARE(m_inst.valor("SELECT VLITEMREMU FROM SIM959").value<fb::Decimal>().toString(), guardado);
    }
}

void TstImportadorFolha::valorEnormeCitadoPeloInicio_data()
{
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QString>("campo");
    // 10 * 1024 * 1024 digits. Only digits, so the value is wrong by its length, both as a text
    // and as a date.
    const QString enorme(10 * 1024 * 1024, u'7');
    QTest::newRow("text of 10 MB")
        << R"("958","063",20130101,"02","01",201301,")" + enorme + R"(",20130131,201301,1.00,2.00,3.00)"
        << "7 - TPFOPAGAME";
    QTest::newRow("date of 10 MB")
        << R"("958","063",20130101,"02","01",201301,"01",)" + enorme + R"(,201301,1.00,2.00,3.00)"
        << "8 - DTEMISFPAG";
}

// A bad value of 10 MB is named by its first characters: the message stays
// a few lines long.
void TstImportadorFolha::valorEnormeCitadoPeloInicio()
{
    QFETCH(QString, linha);
    QFETCH(QString, campo);
    escreve("FP201301.CPF", {linha});
    const ResultadoTipo r = importa("FP");
    QCOMPARE(r.situacao, ResultadoTipo::Falhou);
    QCOMPARE(r.campo, campo);
    const QString mensagem = r.mensagem();
    // The limit covers the file's path and the line as well as the value. The failure output is
    // cut too, or it would print the 10 MB.
    QVERIFY2(mensagem.size() < 400, qPrintable(mensagem.left(500)));
    QVERIFY2(r.motivo.contains(QStringLiteral("\"7777777777")), qPrintable(r.motivo));
}

void TstImportadorFolha::arquivoVazioApagaOMes()
{
    copia("IR");
    QCOMPARE(importa("IR").registros, 2);
    // An empty file is still a file: it is imported with zero rows and clears the month, whereas a
    // missing file is ignored.
    escreve("IR201301.CPF", {});
    const ResultadoTipo r = importa("IR");
    QCOMPARE(r.situacao, ResultadoTipo::Importado);
    QCOMPARE(r.registros, 0);
    QCOMPARE(conta("SIM954"), 0);
}

void TstImportadorFolha::arquivoSemDiferencaDeCaixa()
{
    // Where file names are case-sensitive, opening the usual name would miss this file, so the
    // import has to compare the names in the folder without regard to case.
    copia("AF", "af201301.Cpf");
    const ResultadoTipo r = importa("AF");
    QCOMPARE(r.situacao, ResultadoTipo::Importado);
    // The result gives the name as it is on disk, not the one built from type and month.
    QVERIFY(r.arquivo.endsWith(QStringLiteral("af201301.Cpf")));
    QCOMPARE(conta("SIM959"), 2);
}

void TstImportadorFolha::arquivoAusente()
{
    copia("AP", "AP201302.CPF");   // another month
    const ResultadoTipo r = importa("AP");
    QCOMPARE(r.situacao, ResultadoTipo::Ignorado);
    QVERIFY(r.arquivo.isEmpty());
    // The folder without its final separator names other files: nothing is found.
    copia("AP");
    folha::ImportadorFolha importador(m_inst.conexao());
    importador.defineReferencia("2013", "01");
    // The right file is in the folder this time, so the missing separator alone leads to Ignorado.
    QCOMPARE(importador.importa(tipo("AP"), m_pasta->path()).situacao, ResultadoTipo::Ignorado);
}

void TstImportadorFolha::referencia_data()
{
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<bool>("aceita");

    QTest::newRow("valid") << "2013" << "12" << true;
    QTest::newRow("empty year") << "" << "01" << false;
    QTest::newRow("two-digit year") << "13" << "01" << false;
    // Four characters long, so a check of the length alone would let it through.
    QTest::newRow("year with a quote") << "201'" << "01" << false;
    QTest::newRow("month 13") << "2013" << "13" << false;
    QTest::newRow("month 00") << "2013" << "00" << false;
    QTest::newRow("one-digit month") << "2013" << "1" << false;
    // Two characters that a plain conversion to a number would read as 1. The month has to consist
    // of digits.
    QTest::newRow("month with a sign") << "2013" << "+1" << false;
}

void TstImportadorFolha::referencia()
{
    QFETCH(QString, ano);
    QFETCH(QString, mes);
    QFETCH(bool, aceita);
    folha::ImportadorFolha importador(m_inst.conexao());
    bool aceitou = true;
    try {
        importador.defineReferencia(ano, mes);
    } catch (const folha::ReferenciaInvalida &) {
        // Only the importer's own refusal is caught; another kind of exception fails the test.
        aceitou = false;
    }
    QCOMPARE(aceitou, aceita);
    if (aceita)
        QCOMPARE(importador.anoMes(), ano + mes);
}

// A row that the database itself refuses fails the type like a bad line.
void TstImportadorFolha::recusaDoBanco()
{
    copia("IR");
    QCOMPARE(importa("IR").registros, 2);
    // The importer's checks know nothing of this constraint, so the refusal can come only from the
    // database.
    m_inst.executa("ALTER TABLE SIM954 ADD CONSTRAINT CK_SIM954_TESTE CHECK (TPITEMREMU <> '9')");
    escreve("IR201301.CPF",
            {R"("954","063",101,"1","Vencimento Base","1","431",20050103,20050105,"12",20050110,20050111,"1",201301)",
             R"("954","063",102,"9","Vencimento Base","1","431",20050103,20050105,"12",20050110,20050111,"1",201301)"});
    const ResultadoTipo r = importa("IR");
    // Dropped before the checks, since a failed check returns and would leave the constraint in
    // the shared database.
    m_inst.executa("ALTER TABLE SIM954 DROP CONSTRAINT CK_SIM954_TESTE");
    QCOMPARE(r.situacao, ResultadoTipo::Falhou);
    QCOMPARE(r.linha, 2);
    QVERIFY2(r.erroBanco.contains(QStringLiteral("CK_SIM954_TESTE")), qPrintable(r.erroBanco));
    // These are the two rows of the sample: the accepted first line was undone and the deleted
    // rows are back.
    QCOMPARE(conta("SIM954"), 2);
}

// The database refuses the commit itself (a database trigger on commit
// raises an exception): the type fails, and the month's former rows, which
// the same transaction had deleted, are all still there.
void TstImportadorFolha::confirmacaoRecusada()
{
    copia("FP");
    QCOMPARE(importa("FP").registros, 2);
    m_inst.conexao().executeImmediate("CREATE EXCEPTION E_TESTE_21000 'confirmacao recusada (teste 21000)'");
    // The trigger fires at every commit but raises its exception only while a row of 21000.00 is
    // visible in SIM958, so other transactions are not disturbed.
    m_inst.conexao().executeImmediate("CREATE TRIGGER T_TESTE_21000 ON TRANSACTION COMMIT AS BEGIN "
                               "IF (EXISTS (SELECT 1 FROM SIM958 WHERE TTPROVORCA = '21000.00')) THEN "
                               "EXCEPTION E_TESTE_21000; END");
    // Both rows pass the importer and the inserts; the second one makes the commit fail, after all
    // the lines have been read.
    escreve("FP201301.CPF",
            {R"("958","063",20130101,"02","01",201301,"01",20130131,201301,9.99,0.00,0.00)",
             R"("958","063",20130101,"02","01",201301,"01",20130131,201301,21000.00,0.00,0.00)"});
    const ResultadoTipo r = importa("FP");
    // The trigger goes before the exception it uses, and both go before the checks, which could
    // end the test early.
    m_inst.conexao().executeImmediate("DROP TRIGGER T_TESTE_21000");
    m_inst.conexao().executeImmediate("DROP EXCEPTION E_TESTE_21000");
    QCOMPARE(r.situacao, ResultadoTipo::Falhou);
    QCOMPARE(r.registros, 0);
    QCOMPARE(r.linha, 0);
    QVERIFY2(r.erroBanco.contains(QStringLiteral("E_TESTE_21000")), qPrintable(r.erroBanco));
    QVERIFY2(r.mensagem().startsWith(QStringLiteral("Erro ao importar arquivo. SIM958")), qPrintable(r.mensagem()));
    QCOMPARE(m_inst.consulta("SELECT TTPROVORCA FROM SIM958 ORDER BY 1"), (QList<QVariantList>{{"15234.56"}, {"4000.00"}}));
}

// Runs last: it removes a table.
void TstImportadorFolha::erroDeConsultaNaoEhMesAusente()
{
    copia("SR");
    m_inst.executa("DROP TABLE SIM957");
    const ResultadoTipo r = importa("SR");
    // A query that fails must not pass for a month without rows. The file is there and only the
    // table is missing, so the result is Falhou with the database's error and no line number.
    QCOMPARE(r.situacao, ResultadoTipo::Falhou);
    QVERIFY(!r.erroBanco.isEmpty());
    QCOMPARE(r.linha, 0);
}

// These tests need files and a database but no widgets, so the program runs without a graphical
// application. The .moc file is included below because the Q_OBJECT class is declared in a source
// file and not in a header.
QTEST_GUILESS_MAIN(TstImportadorFolha)
#include "tst_importadorfolha.moc"
