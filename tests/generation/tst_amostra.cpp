// The sample municipality of db/ (the demo database) in runs of the engine
// with some groups checked: the budget run writes 103 and 104 and every
// budget document, a monthly run 101, 106, 107, 108 and 109 and every
// trial-balance document, all of them without errors; 302's payments of
// March agree with its cover letter.

#include "geracao_teste.h"

#include "documentos.h"

#include <QtTest>

using namespace geracao;

class TstAmostra : public QObject
{
    Q_OBJECT

    GeracaoTeste base{Banco::amostra()};

private slots:
    void todosOsDocumentos_data()
    {
        QTest::addColumn<QStringList>("grupos");   // the groups checked, by extension
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QStringList>("arquivos");
        QTest::addColumn<double>("pagoBD");        // 302's payments of the month; -1: no 302 in the run
        // The prefecture with every entity of the budget or of a monthly consolidation.
        QTest::newRow("registers, budget") << QStringList{".BAS"} << "00" << "1,2,3,4"
                                           << QStringList{"OR201301.BAS", "UO201301.BAS"} << -1.0;
        QTest::newRow("registers, January") << QStringList{".BAS"} << "01" << "1,2,3"
                                            << QStringList{"GE201301.BAS", "CB201301.BAS", "XC201301.BAS",
                                                           "UG201301.BAS", "OD201301.BAS"}
                                            << -1.0;
        // The budget and trial-balance groups: the month decides which of them are written.
        QTest::newRow("budget and trial balances, budget")
            << QStringList{".ORC", ".BAL"} << "00" << "1,2,3,4"
            << QStringList{"DO201301.ORC", "RE201301.ORC", "DE201301.ORC", "PA201301.ORC", "EP201301.ORC",
                           "PG201301.ORC"}
            << -1.0;
        // In March the daily allowance of commitment 103 (320.00) and the
        // FUNDEB payroll in two parts (30,000.00 and 15,000.00) were paid
        // on budget allocations.
        QTest::newRow("budget and trial balances, March")
            << QStringList{".ORC", ".BAL"} << "03" << "1,2,3"
            << QStringList{"BR201303.BAL", "BD201303.BAL", "RX201303.BAL", "DX201303.BAL"} << 45320.0;
    }

    void todosOsDocumentos()
    {
        QFETCH(QStringList, grupos);
        QFETCH(QString, mes);
        QFETCH(QString, lista);
        QFETCH(QStringList, arquivos);
        QFETCH(double, pagoBD);
        Gerador &g = base.gerador();
        base.novaExecucao(mes, Responsavel::PR, lista);
        base.caixas().clear();
        // Only these groups: the other groups have tests of their own.
        for (const GrupoDocumentos &grupo : gruposDocumentos())
            g.escolhas.*grupo.marcado = grupos.contains(grupo.extensao);
        base.estado.LetraResponsavel.clear();
        g.executaEscritores();
        QStringList gerados;
        for (const LinhaStatus &linha : g.linhasStatus()) {
            gerados << linha.arquivo;
            QCOMPARE(linha.imagem, int(ImagemGravado));
            QVERIFY(linha.colunas.first().toInt() > 0);
            QVERIFY(QFileInfo(base.arquivoSaida(linha.arquivo)).size() > 0);
        }
        QCOMPARE(gerados, arquivos);
        QCOMPARE(base.linhasLog(), QStringList());
        QCOMPARE(base.caixas().count(), 0);

        if (pagoBD >= 0) {
            const ChaveTotal chave = g.chaveTotais();
            ds::Dataset *oficio = g.CdsOficio;
            QVERIFY(oficio->locate(QStringLiteral("CODIGO;ORDEM"), {QStringLiteral("302"), 4}));
            QCOMPARE(base.estado.TotalPagoBD.valorPara(chave).value_or(-1), oficio->field("VALOR").asFloat());
            QCOMPARE(*base.estado.TotalPagoBD.valorPara(chave), pagoBD);
        }
    }
};

QTEST_MAIN(TstAmostra)
#include "tst_amostra.moc"
