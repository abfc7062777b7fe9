// The responsibility document (.CTR) on the fixture patrimonio.sql: every row
// of the register against the hand-written expected file and log rows,
// whatever the month and the entity, the accountant's CRC as stored but for
// the characters that would break its record, and an empty register.

#include "escritores_ctr.h"
#include "geracao_teste.h"

#include <QtTest>

using namespace geracao;
using namespace Qt::StringLiterals;

class TstEscritoresCtr : public QObject
{
    Q_OBJECT

    GeracaoTeste base{Banco::script(QStringLiteral("generation/patrimonio.sql"))};

private slots:
    // One expected file for every month and entity.
    void documento_data()
    {
        QTest::addColumn<CasoDocumento>("caso");
        const Banco patrimonio = Banco::script(QStringLiteral("generation/patrimonio.sql"));
        QTest::newRow("January, prefecture consolidated")
            << CasoDocumento{.banco = patrimonio, .mes = "01", .entidades = "1,2,3", .codigo = "999",
                             .esperado = "generation/ctr/RC.CTR", .arquivo = "RC201301.CTR"};
        QTest::newRow("March, a managing unit")
            << CasoDocumento{.banco = patrimonio, .mes = "03", .responsavel = Responsavel::UG, .entidades = "3",
                             .codigo = "999", .esperado = "generation/ctr/RC.CTR", .arquivo = "RC201303.CTR"};
    }

    void documento()
    {
        QFETCH(CasoDocumento, caso);
        base.verificaDocumento(caso);
    }

    void registroCRC_data()
    {
        QTest::addColumn<QString>("crc");
        QTest::addColumn<QString>("campo");
        QTest::newRow("as stored") << "CE-018734/O" << "\"CE-018734/O\"";
        QTest::newRow("cut to 11") << "CE-018.734/O-9" << "\"CE-018.734/\"";
        QTest::newRow("double quote") << "CE\"018734\"" << "\"CE 018734 \"";
        QTest::newRow("CR LF") << "CE\r\n018734" << "\"CE  018734\"";
        QTest::newRow("LF alone") << "CE\n018734" << "\"CE 018734\"";
        QTest::newRow("tab and other controls") << u"CE\t01\u0001\u007F\u0085"_s << "\"CE 01   \"";
        QTest::newRow("accents, lower case, apostrophe stay") << "crc d'ação" << "\"crc d'ação\"";
        QTest::newRow("blanks stay") << "  CE 1  " << "\"  CE 1  \"";
        QTest::newRow("a control beyond 11 is cut, not blanked") << "CE-01873/AB\n" << "\"CE-01873/AB\"";
        QTest::newRow("empty") << "" << "\"\"";
    }

    void registroCRC()
    {
        QFETCH(QString, crc);
        QFETCH(QString, campo);
        QCOMPARE(geracao::registroCRC(crc), campo);
    }

    // An empty register: the document is listed without lines and leaves no file.
    void registroVazio()
    {
        base.executa(u"DELETE FROM VARUR_RESP"_s);
        base.novaExecucao(u"01"_s, Responsavel::PR, u"1,2,3"_s);
        base.executaGrupos({u".PAT"_s, u".CTR"_s});
        base.verificaSemRegistros(u"999"_s, u"RC201301.CTR"_s);
        for (const QString &linha : base.linhasLog())
            QVERIFY2(!linha.section(u'|', 1, 1).startsWith(u"999"_s), qPrintable(linha));
    }
};

QTEST_MAIN(TstEscritoresCtr)
#include "tst_escritores_ctr.moc"
