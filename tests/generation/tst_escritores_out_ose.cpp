// The daily allowances (805) and transfers (807) documents (.OUT) and the
// works document (901, .OSE) on a fixture database: each against its
// hand-written expected file and error-log rows, the allowance paid in the
// month after its liquidation, the transfers only for the prefecture, the
// works whatever the entity, the transfer identifier, a commitment number
// longer than its field, and the order of the two groups in a run.

#include "escritores_out.h"
#include "geracao_teste.h"
#include "numero_empenho_longo.h"

#include <QtTest>

using namespace geracao;

class TstEscritoresOutOse : public QObject
{
    Q_OBJECT

    GeracaoTeste base{Banco::script(QStringLiteral("generation/diarias_obras.sql"))};

    Gerador &g() { return base.gerador(); }

private slots:
    void documento_data()
    {
        QTest::addColumn<CasoDocumento>("caso");
        const auto caso = [](const QString &mes, Responsavel responsavel, const QString &lista, const QString &codigo,
                             const QString &arquivo) {
            return CasoDocumento{.banco = Banco::script("generation/diarias_obras.sql"), .mes = mes,
                                 .responsavel = responsavel, .entidades = lista, .codigo = codigo,
                                 .esperado = "generation/out_ose/" + arquivo};
        };
        // March: two payment orders of one liquidation, the chamber's
        // allowance, a liquidation without allowance and an extra-budget one left out.
        QTest::newRow("805 March, consolidated") << caso("03", Responsavel::PR, "1,2", "805", "DA201303.OUT");
        // Liquidated on 30 March, paid on 2 April: April's file.
        QTest::newRow("805 April") << caso("04", Responsavel::PR, "1", "805", "DA201304.OUT");
        QTest::newRow("807 March") << caso("03", Responsavel::PR, "1", "807", "TF201303.OUT");
        QTest::newRow("901 March") << caso("03", Responsavel::PR, "1", "901", "OS201303.OSE");
        QTest::newRow("901 March, chamber") << caso("03", Responsavel::CA, "2", "901", "OS201303.OSE");
    }

    void documento()
    {
        QFETCH(CasoDocumento, caso);
        base.verificaDocumento(caso);
    }

    // A commitment number of more than eight digits: cut in field 19, logged.
    void numeroEmpenhoLongo()
    {
        base.executa(QStringLiteral("UPDATE DESPES SET NEMPG = 123456789 WHERE PKEMP = 11"));
        const auto desfaz = qScopeGuard([this] { base.executa(QStringLiteral("UPDATE DESPES SET NEMPG = 502 WHERE PKEMP = 11")); });
        base.novaExecucao(QStringLiteral("04"), Responsavel::PR, QStringLiteral("1"));
        verificaNumeroEmpenhoLongo(base, QStringLiteral("805"), QStringLiteral("DA201304.OUT"), QStringLiteral("123456789"),
                                   QStringLiteral("1"), 19, 1);
    }

    // A month without payments of allowances (or without works) leaves no file.
    void semRegistros_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("805 February") << "02" << "805" << "DA201302.OUT";
        QTest::newRow("807 April") << "04" << "807" << "TF201304.OUT";
        QTest::newRow("901 May") << "05" << "901" << "OS201305.OSE";
    }

    void semRegistros()
    {
        QFETCH(QString, mes);
        QFETCH(QString, codigo);
        QFETCH(QString, arquivo);
        base.novaExecucao(mes, Responsavel::PR, QStringLiteral("1"));
        g().executaEscritor(codigo);
        base.verificaUnicoSemRegistros(codigo, arquivo);
    }

    void transferenciasSoDaPrefeitura_data()
    {
        QTest::addColumn<int>("responsavel");
        QTest::addColumn<QString>("lista");
        QTest::newRow("chamber") << 1 << "2";
        QTest::newRow("managing unit") << 2 << "1";
    }

    void transferenciasSoDaPrefeitura()
    {
        QFETCH(int, responsavel);
        QFETCH(QString, lista);
        base.novaExecucao(QStringLiteral("03"), Responsavel(responsavel), lista);
        g().executaEscritor(QStringLiteral("807"));
        QCOMPARE(base.painel.linhas.size(), 0);
        QVERIFY(!QFile::exists(base.arquivoSaida(QStringLiteral("TF201303.OUT"))));
        // The allowances and works are the chamber's and the units' too.
        g().executaEscritor(QStringLiteral("805"));
        g().executaEscritor(QStringLiteral("901"));
        QCOMPARE(base.painel.linhas.size(), 2);
    }

    // The run calls 805, then 807 (the .OUT group), then 901 (.OSE).
    void ordemDosGrupos()
    {
        base.novaExecucao(QStringLiteral("03"), Responsavel::PR, QStringLiteral("1,2"));
        base.executaGrupos({QStringLiteral(".OUT"), QStringLiteral(".OSE")});
        QCOMPARE(base.arquivosStatus(), (QStringList{"DA201303.OUT", "TF201303.OUT", "OS201303.OSE"}));
    }

    void identificador_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("lancamento");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("identificador");
        QTest::newRow("federal") << "17210102" << "45" << "03" << "\"FED000045201303\"";
        QTest::newRow("federal, code with points") << "1.7.2.1.01.02" << "45" << "03" << "\"FED000045201303\"";
        QTest::newRow("state") << "1.7.2.2.01.01" << "7" << "12" << "\"EST000007201312\"";
        QTest::newRow("another code is a state one") << "1.7.6.1.00.00" << "7" << "12" << "\"EST000007201312\"";
        QTest::newRow("fill never cuts; the width cuts") << "17220101" << "1234567890" << "03" << "\"EST123456789020\"";
        QTest::newRow("twelve characters exactly") << "17210102" << "123456" << "01" << "\"FED123456201301\"";
    }

    void identificador()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, lancamento);
        QFETCH(QString, mes);
        QFETCH(QString, identificador);
        QCOMPARE(identificadorTransferencia(codigo, lancamento, QStringLiteral("2013"), mes), identificador);
    }
};

QTEST_MAIN(TstEscritoresOutOse)
#include "tst_escritores_out_ose.moc"
