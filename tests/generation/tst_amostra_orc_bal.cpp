// The sample municipality of db/ (the demo database): a run with the budget
// and trial-balance groups writes every budget document in the budget run
// and every trial-balance document in March, all of them without errors,
// and 302's totals agree with its cover letter.

#include "base_orc_bal.h"
#include "recordingmessageservice.h"

#include <QtTest>

using namespace geracao;

class TstAmostraOrcBal : public QObject
{
    Q_OBJECT

    BaseGeracao base;

private slots:
    void initTestCase()
    {
        QVERIFY(base.prepara(QString(), true));
    }

    void cleanupTestCase()
    {
        base.encerra();
    }

    void todosOsDocumentos_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QStringList>("arquivos");
        QTest::newRow("budget") << "00" << "1,2,3,4"
                                << QStringList{"DO201301.ORC", "RE201301.ORC", "DE201301.ORC", "PA201301.ORC",
                                               "EP201301.ORC", "PG201301.ORC"};
        QTest::newRow("March") << "03" << "1,2,3"
                               << QStringList{"BR201303.BAL", "BD201303.BAL", "RX201303.BAL", "DX201303.BAL"};
    }

    void todosOsDocumentos()
    {
        QFETCH(QString, mes);
        QFETCH(QString, lista);
        QFETCH(QStringList, arquivos);
        widgets::RecordingMessageService caixas;
        orcbal::novaExecucao(base, mes, 0, lista);
        // A run with the budget and trial-balance groups checked: the month
        // decides which of them are written.
        for (const GrupoDocumentos &grupo : gruposDocumentos())
            base.gerador->escolhas.*grupo.marcado =
                grupo.extensao == QLatin1String(".ORC") || grupo.extensao == QLatin1String(".BAL");
        base.estado.LetraResponsavel.clear();
        base.gerador->executaEscritores();
        QStringList gerados;
        for (const LinhaStatus &linha : base.gerador->linhasStatus()) {
            gerados << linha.arquivo;
            QCOMPARE(linha.imagem, int(ImagemGravado));
            QVERIFY(linha.colunas.first().toInt() > 0);
        }
        QCOMPARE(gerados, arquivos);
        QCOMPARE(base.linhasLog(), QStringList());
        QCOMPARE(caixas.count(), 0);

        if (mes == QLatin1String("03")) {
            const ChaveTotal chave = base.gerador->chaveTotais();
            ds::Dataset *oficio = base.gerador->CdsOficio;
            QVERIFY(oficio->locate(QStringLiteral("CODIGO;ORDEM"), {QStringLiteral("302"), 4}));
            QCOMPARE(base.estado.TotalPagoBD.valorPara(chave).value_or(-1), oficio->field("VALOR").asFloat());
            // In March the daily allowance of commitment 103 (320.00) and the
            // FUNDEB payroll in two parts (30,000.00 and 15,000.00) were paid
            // on budget allocations.
            QCOMPARE(*base.estado.TotalPagoBD.valorPara(chave), 45320.0);
        }
    }
};

QTEST_MAIN(TstAmostraOrcBal)
#include "tst_amostra_orc_bal.moc"
