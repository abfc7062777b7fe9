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
    return "\"101\",\"063\",201300," + ug + ",\"" + org + "\",\"" + uo
           + "\",\"12345678901\",\"C\",\"J\",\"010/2013\"," + inicio + ",201301," + nome + ",0,\"31\",1";
}

} // namespace

class TstImportaGestores : public QObject
{
    Q_OBJECT

private:
    ModuloTeste m_amb;

private slots:
    void separaCampos_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QStringList>("campos");

        QTest::newRow("plain") << "a,b,c" << QStringList{"a", "b", "c"};
        QTest::newRow("quoted comma") << "\"a,b\",c" << QStringList{"a,b", "c"};
        QTest::newRow("doubled quotes") << "\"diz \"\"oi\"\"\",x" << QStringList{"diz \"oi\"", "x"};
        QTest::newRow("blanks before fields") << "  a,\t b" << QStringList{"a", "b"};
        QTest::newRow("a blank ends an unquoted field") << "JOSE SILVA,1" << QStringList{"JOSE", "SILVA", "1"};
        QTest::newRow("quoted name keeps its blanks") << "\"JOSE SILVA\",1" << QStringList{"JOSE SILVA", "1"};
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
        QCOMPARE(cadastros::separaCampos(linha), campos);
    }

    // Lines that cannot be imported, with the line and the word that tells why.
    void linhasRecusadas_data()
    {
        QTest::addColumn<QByteArray>("linha");
        QTest::addColumn<QString>("motivo");

        QTest::newRow("fewer than 16 fields") << QByteArray("\"101\",\"063\",201300,01,\"02\",\"01\"") << "campos";
        QTest::newRow("unit code not a number") << linhaGE("0A", "02", "01", "20130101") << "campo 4";
        QTest::newRow("organ code empty") << linhaGE("01", "", "01", "20130101") << "campo 5";
        QTest::newRow("budget unit code blank") << linhaGE("01", "02", "  ", "20130101") << "campo 6";
        QTest::newRow("negative code") << linhaGE("-1", "02", "01", "20130101") << "campo 4";
        QTest::newRow("month 13") << linhaGE("01", "02", "01", "20131301") << "20131301";
        QTest::newRow("eight characters, not digits") << linhaGE("01", "02", "01", "2013AB01") << "2013AB01";
        // Nothing is cut to its column without a word.
        QTest::newRow("name of 41 characters")
            << linhaGE("01", "02", "01", "20130101", '"' + QByteArray(41, 'N') + '"')
            << "o nome (campo 13) \"NNNN";
        QTest::newRow("name of 60 characters")
            << linhaGE("01", "02", "01", "20130101", '"' + QByteArray(60, 'N') + '"') << "60 caracteres; o máximo é 40";
        QTest::newRow("CPF of 25 characters")
            << linhaGE("01", "02", "01", "20130101").replace("\"12345678901\"", "\"123.456.789-0912345678901\"")
            << "o CPF (campo 7) \"123.456.789-0912345678901\" tem 25 caracteres; o máximo é 18";
        QTest::newRow("appointment of 11 characters")
            << linhaGE("01", "02", "01", "20130101").replace("\"010/2013\"", "\"0100/2013-A\"") << "campo 10";
        QTest::newRow("office of 3 characters")
            << linhaGE("01", "02", "01", "20130101").replace("\"31\"", "\"310\"") << "o cargo (campo 15)";
        QTest::newRow("flag of 2 characters")
            << linhaGE("01", "02", "01", "20130101").replace(",0,\"31\",1", ",0,\"31\",10") << "o tipo (campo 16)";
        QTest::newRow("unit code of 19 digits")
            << linhaGE("1234567890123456789", "02", "01", "20130101") << "campo 4) \"1234567890123456789\" tem 19 dígitos";
        QTest::newRow("organ code of 30 digits after its zeros")
            << linhaGE("01", "000100000000000000000000000000009", "01", "20130101") << "campo 5";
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
        QCOMPARE(leitura.recusadas.first().linha, 2);
        QVERIFY2(leitura.recusadas.first().motivo.contains(motivo), qPrintable(leitura.recusadas.first().motivo));
    }

    // Leading zeros are not digits of the code, however many there are.
    void codigosComZerosAEsquerda()
    {
        const LeituraGestores leitura =
            leGestores(linhaGE("0000000000000000001", "000000000000000000000000000002", "01", "20130101"));
        QVERIFY(leitura.ok());
        QList<GestorImportado> gestores = leitura.gestores;
        QCOMPARE(gestores.first().codigoUG, 1);
        QCOMPARE(gestores.first().codigoOR, 2);
        QCOMPARE(gestores.first().codigoUO, 1);
        procuraUnidades(gestores, dm->Conexao());
        QCOMPARE(gestores.first().codlo, QStringLiteral("2001001"));
        QCOMPARE(leGestores(linhaGE("0", "000", "01", "0")).gestores.first().codigoUG, 0);
    }

    // A huge bad value is quoted by its first characters only.
    void valorEnormeCitadoPeloInicio()
    {
        const QByteArray enorme = '"' + QByteArray(10 * 1024 * 1024, 'X') + '"';
        const LeituraGestores leitura = leGestores(linhaGE("01", "02", "01", "20130101", enorme));
        QCOMPARE(leitura.recusadas.size(), 1);
        const QString &motivo = leitura.recusadas.first().motivo;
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
        QTest::newRow("quoted with blanks") << QByteArray("\" 20130228 \"") << QDate(2013, 2, 28);
    }

    void datasDeInicio()
    {
        QFETCH(QByteArray, campo);
        QFETCH(QDate, data);
        const LeituraGestores leitura = leGestores(linhaGE("01", "02", "01", campo));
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
        QCOMPARE(g.codigoUG, 1);
        QCOMPARE(g.codigoOR, 3);
        QCOMPARE(g.codigoUO, 1);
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
        const LeituraGestores leitura = leGestores(bom + "\n" + bom + "\r" + "   \r\n" + linhaGE("01", "02", "X", "0"));
        QCOMPARE(leitura.gestores.size(), 2);
        QCOMPARE(leitura.recusadas.size(), 1);
        QCOMPARE(leitura.recusadas.first().linha, 4);
    }

    void arquivoInexistente()
    {
        const LeituraGestores leitura = leArquivoGestores(m_amb.arquivoPrograma(QStringLiteral("GE_NADA.BAS")));
        QCOMPARE(leitura.recusadas.size(), 1);
        QCOMPARE(leitura.recusadas.first().linha, 0);
    }

    // Court codes compared as numbers: "01" in the database is 1 in the file.
    void unidades_data()
    {
        QTest::addColumn<qint64>("ug");
        QTest::addColumn<qint64>("org");
        QTest::addColumn<qint64>("uo");
        QTest::addColumn<QString>("codlo");

        QTest::newRow("gabinete") << qint64(1) << qint64(2) << qint64(1) << "2001001";
        QTest::newRow("encargos") << qint64(1) << qint64(3) << qint64(2) << "2102001";
        QTest::newRow("fundeb") << qint64(2) << qint64(4) << qint64(2) << "2202001";
        QTest::newRow("organ of another power") << qint64(1) << qint64(4) << qint64(9) << "";
        QTest::newRow("unknown") << qint64(9) << qint64(9) << qint64(9) << "";
    }

    void unidades()
    {
        QFETCH(qint64, ug);
        QFETCH(qint64, org);
        QFETCH(qint64, uo);
        QFETCH(QString, codlo);
        QList<GestorImportado> gestores(1);
        gestores[0].codigoUG = ug;
        gestores[0].codigoOR = org;
        gestores[0].codigoUO = uo;
        procuraUnidades(gestores, dm->Conexao());
        QCOMPARE(gestores.first().codlo, codlo);
    }

    // A court code in the database that is not a number matches nothing
    // and does not break the search of the others.
    void codigoNaoNumericoNoBanco()
    {
        m_amb.executa(QStringLiteral("UPDATE TABUNIDADE SET CODTCE = '1A' WHERE CODLO = '3001001'"));
        QList<GestorImportado> gestores(2);
        gestores[0].codigoUG = 1;
        gestores[0].codigoOR = 5;
        gestores[0].codigoUO = 1;
        gestores[1].codigoUG = 1;
        gestores[1].codigoOR = 2;
        gestores[1].codigoUO = 1;
        procuraUnidades(gestores, dm->Conexao());
        QCOMPARE(gestores[0].codlo, QString());
        QCOMPARE(gestores[1].codlo, QStringLiteral("2001001"));
        m_amb.executa(QStringLiteral("UPDATE TABUNIDADE SET CODTCE = '01' WHERE CODLO = '3001001'"));
    }
};

QTEST_MAIN(TstImportaGestores)
#include "tst_importagestores.moc"
