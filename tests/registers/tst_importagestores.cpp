// Reading GE.BAS files of managers and finding their units in the sample
// database, without the window.

#include "importagestores.h"
#include "instalacao_teste.h"

#include <QtTest>

using namespace cadastros;

namespace {

// A GE.BAS line as the register writer writes it, with the fields that
// the tests change given as they stand in the file.
QByteArray linhaGE(const QByteArray &ug, const QByteArray &org, const QByteArray &uo, const QByteArray &inicio,
                   const QByteArray &nome = "\"MARIA DAS DORES\"")
{
    // Builds the sixteen fields, without a line end. The unit code, start date and name go in
    // exactly as given, so a caller who wants quotes around them must pass the quotes; the organ
    // and budget unit codes are quoted here. The positions matter because refusals cite them: 4 to
    // 6 are the codes, 7 the CPF, 10 the appointment, 11 the start date, 13 the name, 15 the
    // office and 16 the flag.
    return "\"101\",\"063\",201300," + ug + ",\"" + org + "\",\"" + uo
           + "\",\"12345678901\",\"C\",\"J\",\"010/2013\"," + inicio + ",201301," + nome + ",0,\"31\",1";
}

} // namespace

// Follows a line through its stages: separaCampos() splits it, leGestores() turns the text into
// managers and refused lines, and procuraUnidades() fills in each manager's unit from the
// database. The data rows state either the value expected or a piece of the reason for the
// refusal.
class TstImportaGestores : public QObject
{
    Q_OBJECT

private:
    // None of the tests puts back what initTestCase() changes in this database, so all of them see
    // those units.
    ModuloTeste m_amb;

private slots:
    // Runs once, before the first test, unlike an init() that would repeat the INSERT for each
    // data row.
    void initTestCase()
    {
        // Gives this unit a court code with a letter, which the rows using A1 look for.
        m_amb.executa(QStringLiteral("UPDATE TABUNIDADE SET CODTCE = 'A1' WHERE CODLO = '3001001'"));
        // A unit registered after the education office's unit (2201001,
        // codes 01, 04, 01) with the same court codes, its own written
        // without the zero, and first in the order of power, organ and unit.
        m_amb.executa(QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODTCE) "
                                     "VALUES ('22', '010', '00', 'Conselho Municipal de Ensino', '2201000', '1')"));
    }

    void separaCampos_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QStringList>("campos");

        QTest::newRow("plain") << "a,b,c" << QStringList{"a", "b", "c"};
        QTest::newRow("quoted comma") << "\"a,b\",c" << QStringList{"a,b", "c"};
        QTest::newRow("doubled quotes") << "\"diz \"\"oi\"\"\",x" << QStringList{"diz \"oi\"", "x"};
        QTest::newRow("blanks before fields") << "  a,\t b" << QStringList{"a", "b"};
        // Only quotes keep a blank inside a field: the same name gives two fields here and one in
        // the next row.
        QTest::newRow("a blank ends an unquoted field") << "JOSE SILVA,1" << QStringList{"JOSE", "SILVA", "1"};
        QTest::newRow("quoted name keeps its blanks") << "\"JOSE SILVA\",1" << QStringList{"JOSE SILVA", "1"};
        // A comma at the end opens one more field, which is empty, while an empty line gives no
        // field at all.
        QTest::newRow("comma at the end") << "a,b," << QStringList{"a", "b", ""};
        QTest::newRow("empty field inside") << "a,,b" << QStringList{"a", "", "b"};
        QTest::newRow("empty quoted field") << "\"\",b" << QStringList{"", "b"};
        QTest::newRow("unclosed quote") << "x,\"abc" << QStringList{"x", "abc"};
        QTest::newRow("empty line") << "" << QStringList{};
    }

    void separaCampos()
    {
        QFETCH(QString, linha);
        QFETCH(QStringList, campos);
        // Qualified because this slot has the same name as the function under test and would hide
        // it.
        QCOMPARE(cadastros::separaCampos(linha), campos);
    }

    // Lines that cannot be imported, with the line and the word that tells why.
    void linhasRecusadas_data()
    {
        QTest::addColumn<QByteArray>("linha");
        QTest::addColumn<QString>("motivo");

        QTest::newRow("fewer than 16 fields") << QByteArray("\"101\",\"063\",201300,01,\"02\",\"01\"") << "campos";
        QTest::newRow("unit code empty") << linhaGE("", "02", "01", "20130101") << "(campo 4) está vazio";
        QTest::newRow("organ code empty") << linhaGE("01", "", "01", "20130101") << "campo 5";
        // A code made of blanks counts as empty, even between quotes.
        QTest::newRow("budget unit code blank") << linhaGE("01", "02", "  ", "20130101") << "campo 6";
        // Eight digits, but not a date. This is refused, while datasDeInicio_data() shows that a
        // value of another length is accepted as no date.
        QTest::newRow("month 13") << linhaGE("01", "02", "01", "20131301") << "20131301";
        QTest::newRow("eight characters, not digits") << linhaGE("01", "02", "01", "2013AB01") << "2013AB01";
        // Nothing is cut to its column without a word.
        QTest::newRow("name of 41 characters")
            << linhaGE("01", "02", "01", "20130101", '"' + QByteArray(41, 'N') + '"')
            << "o nome (campo 13) \"NNNN";
        QTest::newRow("name of 60 characters")
            << linhaGE("01", "02", "01", "20130101", '"' + QByteArray(60, 'N') + '"') << "60 caracteres; o máximo é 40";
        // The text to replace must match what linhaGE() writes, quotes included; if it does not,
        // nothing is replaced and the line stays good. The new value has 14 characters of a
        // punctuated CPF and 11 more digits, 25 in all.
        QTest::newRow("CPF of 25 characters")
            << linhaGE("01", "02", "01", "20130101").replace("\"12345678901\"", "\"123.456.789-0912345678901\"")
            << "o CPF (campo 7) \"123.456.789-0912345678901\" tem 25 caracteres; o máximo é 18";
        QTest::newRow("appointment of 11 characters")
            << linhaGE("01", "02", "01", "20130101").replace("\"010/2013\"", "\"0100/2013-A\"") << "campo 10";
        QTest::newRow("office of 3 characters")
            << linhaGE("01", "02", "01", "20130101").replace("\"31\"", "\"310\"") << "o cargo (campo 15)";
        // The fields before it are part of the searched text so that only the last field changes,
        // from 1 to 10.
        QTest::newRow("flag of 2 characters")
            << linhaGE("01", "02", "01", "20130101").replace(",0,\"31\",1", ",0,\"31\",10") << "o tipo (campo 16)";
    }

    void linhasRecusadas()
    {
        QFETCH(QByteArray, linha);
        QFETCH(QString, motivo);
        // The bad line between two good ones: the good ones are read, the
        // bad one is refused by its number.
        const QByteArray bom = linhaGE("01", "02", "01", "20130101");
        const LeituraGestores leitura = leGestores(bom + "\r\n" + linha + "\r\n" + bom + "\r\n");
        QCOMPARE(leitura.gestores.size(), 2);
        QCOMPARE(leitura.recusadas.size(), 1);
        // Lines are numbered from 1, and a refusal does not stop the reading of the line after it.
        QCOMPARE(leitura.recusadas.first().linha, 2);
        QVERIFY2(leitura.recusadas.first().motivo.contains(motivo), qPrintable(leitura.recusadas.first().motivo));
    }

    // A huge bad value is quoted by its first characters only.
    void valorEnormeCitadoPeloInicio()
    {
        // 10 × 1024 × 1024 is the 10485760 that the reason must state, although it quotes only the
        // start of the value.
        const QByteArray enorme = '"' + QByteArray(10 * 1024 * 1024, 'X') + '"';
        const LeituraGestores leitura = leGestores(linhaGE("01", "02", "01", "20130101", enorme));
        QCOMPARE(leitura.recusadas.size(), 1);
        const QString &motivo = leitura.recusadas.first().motivo;
        // The reason must stay short however long the value is; the failure message is itself cut
        // to 300 characters in case it does not.
        QVERIFY2(motivo.size() < 200, qPrintable(motivo.left(300)));
        QVERIFY2(motivo.contains(QStringLiteral("10485760 caracteres")), qPrintable(motivo));
        QVERIFY2(motivo.contains(QStringLiteral("\"XXXXXXXXXX")), qPrintable(motivo));
    }

    void datasDeInicio_data()
    {
        QTest::addColumn<QByteArray>("campo");
        QTest::addColumn<QDate>("data");

        QTest::newRow("first of January") << QByteArray("20120101") << QDate(2012, 1, 1);
        QTest::newRow("seven characters") << QByteArray("2012010") << QDate();
        QTest::newRow("the writer's empty date") << QByteArray("0") << QDate();
        // The blanks inside the quotes are removed before the eight digits are read.
        QTest::newRow("quoted with blanks") << QByteArray("\" 20130228 \"") << QDate(2013, 2, 28);
    }

    void datasDeInicio()
    {
        QFETCH(QByteArray, campo);
        QFETCH(QDate, data);
        const LeituraGestores leitura = leGestores(linhaGE("01", "02", "01", campo));
        // A missing date does not refuse the line: the manager is read with a null date.
        QVERIFY(leitura.ok());
        QCOMPARE(leitura.gestores.first().dtInicio, data);
    }

    void camposDoArquivo()
    {
        const LeituraGestores leitura = leArquivoGestores(arquivoDados(QStringLiteral("registers/ge_gestores.bas")));
        QVERIFY(leitura.ok());
        QCOMPARE(leitura.gestores.size(), 4);
        const GestorImportado &g = leitura.gestores.at(1);
        QCOMPARE(g.linha, 2);
        QCOMPARE(g.codigoUG, QStringLiteral("01"));
        QCOMPARE(g.codigoOR, QStringLiteral("03"));
        QCOMPARE(g.codigoUO, QStringLiteral("01"));
        QCOMPARE(g.cpf, QStringLiteral("53608291768"));
        QCOMPARE(g.ingresso, QStringLiteral("N"));
        QCOMPARE(g.vinculo, QStringLiteral("E"));
        QCOMPARE(g.nomeacao, QStringLiteral("015/2013"));
        QCOMPARE(g.dtInicio, QDate(2013, 1, 2));
        QCOMPARE(g.nome, QStringLiteral("JOSE WELLINGTON SAMPAIO BEZERRA"));
        QCOMPARE(g.cargo, QStringLiteral("03"));
        QCOMPARE(g.tipo, QStringLiteral("1"));
        QCOMPARE(leitura.gestores.at(2).tipo, QStringLiteral("0"));
    }

    // The accented names must come out right from a file of single-byte characters, which a reader
    // expecting UTF-8 would spoil.
    void textoWindows1252()
    {
        const LeituraGestores leitura = leArquivoGestores(arquivoDados(QStringLiteral("registers/ge_acentos.bas")));
        QVERIFY(leitura.ok());
        QCOMPARE(leitura.gestores.size(), 2);
        QCOMPARE(leitura.gestores.at(0).nome, QStringLiteral("JOSÉ DA CONCEIÇÃO ARAÚJO"));
        QCOMPARE(leitura.gestores.at(1).nome, QStringLiteral("ÂNGELA MÁRCIA GUEDES D'ÁVILA"));
    }

    void finsDeLinhaELinhasEmBranco()
    {
        const QByteArray bom = linhaGE("01", "02", "01", "20130101");
        // LF, lone CR, a blank line and no line end after the last line.
        const LeituraGestores leitura = leGestores(bom + "\n" + bom + "\r" + "   \r\n" + linhaGE("01", "02", "", "0"));
        QCOMPARE(leitura.gestores.size(), 2);
        QCOMPARE(leitura.recusadas.size(), 1);
        // The blank third line gives neither a manager nor a refusal, but is still counted. The
        // fourth line is refused for its empty budget unit code, not for the date 0, and is read
        // although no line end follows it.
        QCOMPARE(leitura.recusadas.first().linha, 4);
    }

    void arquivoInexistente()
    {
        const LeituraGestores leitura = leArquivoGestores(m_amb.arquivoPrograma(QStringLiteral("GE_NADA.BAS")));
        QCOMPARE(leitura.recusadas.size(), 1);
        QCOMPARE(leitura.recusadas.first().linha, 0);
    }

    // The unit of a line, found by its three court codes as the file writes
    // them: codes of digits alone compared as numbers ("01" in the database
    // is 1 in the file), any other code as written. In this database the
    // health fund's unit (3001001, organ 05, budget unit 01) has the code A1.
    void unidadesDoArquivo_data()
    {
        QTest::addColumn<QByteArray>("ug");
        QTest::addColumn<QByteArray>("org");
        QTest::addColumn<QByteArray>("uo");
        QTest::addColumn<QString>("codlo");

        QTest::newRow("gabinete") << QByteArray("01") << QByteArray("02") << QByteArray("01") << "2001001";
        QTest::newRow("without leading zeros") << QByteArray("1") << QByteArray("2") << QByteArray("1") << "2001001";
        // Leading zeros do not count, however many there are, so the length of the text must not
        // be taken for a number too large.
        QTest::newRow("many leading zeros") << QByteArray("0000000000000000001")
                                            << QByteArray("000000000000000000000000000002") << QByteArray("01")
                                            << "2001001";
        QTest::newRow("encargos") << QByteArray("01") << QByteArray("03") << QByteArray("02") << "2102001";
        QTest::newRow("fundeb") << QByteArray("02") << QByteArray("04") << QByteArray("02") << "2202001";
        QTest::newRow("organ of another power") << QByteArray("01") << QByteArray("04") << QByteArray("09") << "";
        QTest::newRow("unknown number") << QByteArray("09") << QByteArray("09") << QByteArray("09") << "";
        // Too large for a 32-bit integer: it must match no unit, and not wrap round to some other
        // number.
        QTest::newRow("number of 19 digits") << QByteArray("1234567890123456789") << QByteArray("02")
                                             << QByteArray("01") << "";
        QTest::newRow("code with a letter") << QByteArray("A1") << QByteArray("05") << QByteArray("01") << "3001001";
        QTest::newRow("code with a letter, quoted and padded")
            << QByteArray("\" A1 \"") << QByteArray("05") << QByteArray("1") << "3001001";
        QTest::newRow("letter case counts") << QByteArray("a1") << QByteArray("05") << QByteArray("01") << "";
        QTest::newRow("a zero before a letter counts") << QByteArray("0A1") << QByteArray("05") << QByteArray("01")
                                                       << "";
        // The organ and budget unit are those of the unit coded A1, so only the first code keeps
        // this line from matching.
        QTest::newRow("number against a code with a letter")
            << QByteArray("1") << QByteArray("05") << QByteArray("01") << "";
        QTest::newRow("code with a letter of another organ")
            << QByteArray("A1") << QByteArray("02") << QByteArray("01") << "";
        QTest::newRow("unknown code with a letter") << QByteArray("B7") << QByteArray("02") << QByteArray("01") << "";
        // The sign makes it something other than digits alone, so it is compared as written and is
        // not taken for 1.
        QTest::newRow("negative code") << QByteArray("-1") << QByteArray("02") << QByteArray("01") << "";
        QTest::newRow("organ code with a letter") << QByteArray("01") << QByteArray("0A") << QByteArray("01") << "";
        // Two units with the same codes: the first in the order of power,
        // organ and unit is found, never the one read last.
        QTest::newRow("two units with the same codes") << QByteArray("01") << QByteArray("04") << QByteArray("01")
                                                       << "2201000";
    }

    void unidadesDoArquivo()
    {
        QFETCH(QByteArray, ug);
        QFETCH(QByteArray, org);
        QFETCH(QByteArray, uo);
        QFETCH(QString, codlo);
        const LeituraGestores leitura = leGestores(linhaGE(ug, org, uo, "20130101"));
        // The list of refusals is empty when the reading went well, so its first entry is asked
        // for only in the other case.
        QVERIFY2(leitura.ok(), leitura.ok() ? "" : qPrintable(leitura.recusadas.first().motivo));
        // A copy, because the reading is const and procuraUnidades() writes each unit into the
        // list it receives. A line whose codes match no unit keeps an empty codlo.
        QList<GestorImportado> gestores = leitura.gestores;
        procuraUnidades(gestores, dm->Conexao());
        QCOMPARE(gestores.first().codlo, codlo);
    }
};

// Supplies main(); the moc file below is needed because the Q_OBJECT class is defined in this
// source.
QTEST_MAIN(TstImportaGestores)
#include "tst_importagestores.moc"
