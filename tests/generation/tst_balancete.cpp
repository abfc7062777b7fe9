// The expenditure trial balance on the fixture municipality: the allocations
// and their order, the sums of allocations that share a classification in
// different budget units, the month's limits, reallocations, annulments and
// reversals, the balances, budget units whose court code is not a number,
// an empty trial balance, the bound entities and days, inputs that are
// refused, and the wait window.

#include "aguarde.h"
#include "geracao_teste.h"
#include "balancetedespesa.h"

#include <QApplication>
#include <QLabel>
#include <QtTest>

using namespace geracao;

class TstBalancete : public QObject
{
    Q_OBJECT

    GeracaoTeste base{Banco::script(QStringLiteral("generation/orc_bal.sql"))};
    ds::Dataset quadro;

    static TBalanceteDespesa balancete(const QString &mes, const QList<qint64> &entidades)
    {
        const QDate inicio(2013, mes.toInt(), 1);
        return TBalanceteDespesa(entidades, inicio, QDate(2013, inicio.month(), inicio.daysInMonth()));
    }

    void gera(const QString &mes, const QList<qint64> &entidades, const TBalanceteDespesa::MemoSQL &memo = {})
    {
        balancete(mes, entidades).geraQuadro(base.tdm().Conexao(), quadro, memo, &base.painel);
    }

private slots:
    // One row per allocation in the order of the index (a budget unit whose
    // code is not a number has no UO and comes first in its power), with the
    // unit's code as stored beside it.
    void alocacoesEmOrdem()
    {
        gera(QStringLiteral("03"), {1, 2, 3});
        QCOMPARE(quadro.fieldCount(), 35);
        QCOMPARE(quadro.indexFieldNames(), TBalanceteDespesa::kIndice);
        QStringList linhas;
        for (quadro.first(); !quadro.eof(); quadro.next()) {
            QStringList campos;
            for (const char *c : {"OR", "UO", "EMPRESA", "FUNCAO", "SUBFUNCAO", "PROGRAMA", "PROJTIP", "PROJATIV",
                                  "ACAO", "CATEC", "REFERENCIA", "UO_TCE"})
                campos << quadro.field(QLatin1String(c)).asString();
            linhas << campos.join(u'|');
        }
        QCOMPARE(linhas, (QStringList{
                             "01|1|2|01|031|0001|2|001|2001|3.1.90.11.00|201303|01",
                             "01|1|2|01|031|0001|2|001|2001|3.3.90.30.00|201303|01",
                             "02||1|04|122|0002|2|002|2002|3.1.90.11.00|201303|",
                             "02|1|1|12|361|0004|1|001|1001|4.4.90.51.00|201303|01",
                             "03|1|1|04|122|0002|2|002|2002|3.3.90.30.00|201303|01",
                             "03|1|1|04|122|0002|2|002|2002|3.3.90.39.00|201303|01",
                             "03|2|1|04|122|0002|2|002|2002|3.3.90.30.00|201303|02",
                             "05||3|10|301|0005|2|005|2005|3.3.90.30.00|201303|X1",
                         }));
        QVERIFY(quadro.field("UO").isNull());
    }

    // Amounts of single allocations (row of the index order, column).
    void valores_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<double>("valor");
        // Rows 4 (units 21/010, allocation rows 3 and 8) and 6 (unit 21/020)
        // share entity and classification: each keeps its own figures.
        QTest::newRow("budget of two rows of one allocation") << "03" << 4 << "VLRORCAMENTO" << 35000.0;
        QTest::newRow("budget of the other unit") << "03" << 6 << "VLRORCAMENTO" << 20000.0;
        QTest::newRow("annulment of its own rows") << "03" << 4 << "VLRANULACAODOTAC_MES" << 500.0;
        QTest::newRow("annulment on the last day") << "03" << 6 << "VLRANULACAODOTAC_MES" << 300.0;
        QTest::newRow("commitments up to the month") << "03" << 4 << "VLREMPENHO" << 7000.0;
        QTest::newRow("commitment late on the last day") << "03" << 6 << "VLREMPENHO_MES" << 2500.0;
        QTest::newRow("liquidation late on the last day") << "03" << 0 << "VLRLIQ_MES" << 40000.0;
        QTest::newRow("supplementation after the month") << "03" << 6 << "VLRSUPLEMENTADO" << 0.0;
        QTest::newRow("commitment after the month") << "03" << 3 << "VLREMPENHO" << 0.0;
        QTest::newRow("supplementation on the first day") << "03" << 4 << "VLRSUPLEMENTADO_MES" << 1000.0;
        QTest::newRow("supplementations of the year") << "03" << 4 << "VLRSUPLEMENTADO" << 3000.0;
        QTest::newRow("moved in, not supplemented") << "03" << 4 << "VLRACRESCIMO_MES" << 1200.0;
        QTest::newRow("moved out in the month") << "03" << 5 << "VLRSUBTRAIDO_MES" << 1200.0;
        QTest::newRow("moved in before the month") << "03" << 5 << "VLRACRESCIMO" << 400.0;
        QTest::newRow("reallocation is no supplementation") << "03" << 5 << "VLRSUPLEMENTADO" << 0.0;
        QTest::newRow("commitment annulment") << "03" << 4 << "VLRANULACAOEMP_MES" << 1000.0;
        QTest::newRow("liquidation reversal") << "03" << 4 << "VLRESTORNOLIQ_MES" << 500.0;
        QTest::newRow("payment reversal") << "03" << 4 << "VLRESTORNOPAG" << 200.0;
        QTest::newRow("payments of the year") << "03" << 4 << "VLRPAGO" << 5500.0;
        QTest::newRow("allocation balance") << "03" << 4 << "VLRSALDODOTAC" << 38700.0;
        QTest::newRow("balance with cents") << "03" << 5 << "VLRSALDODOTAC" << 11545.67;
        QTest::newRow("committed, still to pay") << "03" << 4 << "VLREMPPAGAR" << 700.0;
        QTest::newRow("no movements: balance is the budget") << "03" << 2 << "VLRSALDODOTAC" << 1500.0;
        QTest::newRow("no movements: nothing to pay") << "03" << 2 << "VLREMPPAGAR" << 0.0;
        // February: March's movements count in neither sum.
        QTest::newRow("February commitments") << "02" << 4 << "VLREMPENHO" << 4000.0;
        QTest::newRow("February commitments of the month") << "02" << 4 << "VLREMPENHO_MES" << 4000.0;
        QTest::newRow("January liquidation late on its last day") << "01" << 0 << "VLRLIQ_MES" << 40000.0;
        QTest::newRow("February moved out") << "02" << 0 << "VLRSUBTRAIDO_MES" << 10000.0;
        QTest::newRow("February balance") << "02" << 4 << "VLRSALDODOTAC" << 37000.0;
    }

    void valores()
    {
        QFETCH(QString, mes);
        QFETCH(int, linha);
        QFETCH(QString, coluna);
        QFETCH(double, valor);
        gera(mes, {1, 2, 3});
        QCOMPARE(quadro.recordCount(), 8);
        QCOMPARE(quadro.value(linha, quadro.fieldIndex(coluna)).toDouble(), valor);
    }

    // Every movement column of an allocation without movements is 0.
    void alocacaoSemMovimentos()
    {
        gera(QStringLiteral("03"), {1, 2, 3});
        quadro.setPosition(2);
        QCOMPARE(quadro.field("VLRORCAMENTO").asFloat(), 1500.0);
        for (int c = quadro.fieldIndex(QStringLiteral("VLRSUPLEMENTADO_MES"));
             c < quadro.fieldIndex(QStringLiteral("UO_TCE")); ++c) {
            if (quadro.fieldDef(c).name != QLatin1String("VLRSALDODOTAC"))
                QCOMPARE(quadro.field(c).asFloat(), 0.0);
        }
    }

    // The second trial balance replaces the first; an entity whose only
    // allocation has a category missing from its table gives none.
    void novoQuadroSubstituiOAnterior()
    {
        gera(QStringLiteral("03"), {1, 2, 3});
        gera(QStringLiteral("03"), {2});
        QCOMPARE(quadro.recordCount(), 2);
        gera(QStringLiteral("03"), {4});
        QVERIFY(quadro.isActive());
        QCOMPARE(quadro.recordCount(), 0);
    }

    // The memo receives the banner and the queries, while the panel shows
    // the wait window; the window is gone afterwards.
    void memoEJanelaDeEspera()
    {
        QStringList memo;
        QString espera;
        gera(QStringLiteral("03"), {1, 2, 3}, [&](const QStringList &linhas) {
            memo = linhas;
            espera = base.painel.espera;
        });
        QVERIFY(espera.contains(QLatin1String("Processando o Balancete da Despesa")));
        QCOMPARE(memo.value(1),
                 QStringLiteral("-- ############ 302 - BALANCETES DE DESPESAS ORÇAMENTÁRIAS (BD.BAL) ############"));
        QCOMPARE(memo.mid(3), balancete(QStringLiteral("03"), {1, 2, 3}).consultas());
        QCOMPARE(base.painel.espera, QString());
    }

    // The entities and the days are bound: the text of a query carries no
    // value, and every parameter it names has one.
    void consultasSemValores()
    {
        const TBalanceteDespesa b = balancete(QStringLiteral("03"), {7, 42});
        QStringList nomes;
        for (const auto &parametro : b.parametros())
            nomes << parametro.first;
        QCOMPARE(nomes, (QStringList{"DATA_INICIAL", "DATA_FINAL", "ENTIDADE_1", "ENTIDADE_2"}));
        QCOMPARE(b.parametros().at(0).second, QVariant(QDate(2013, 3, 1)));
        QCOMPARE(b.parametros().at(1).second, QVariant(QDate(2013, 3, 31)));
        QCOMPARE(b.parametros().at(3).second, QVariant(qint64(42)));
        const QStringList consultas = b.consultas();
        QCOMPARE(consultas.size(), 5);
        for (const QString &sql : consultas) {
            QVERIFY2(sql.contains(QLatin1String("IN (:ENTIDADE_1, :ENTIDADE_2)")), qPrintable(sql));
            QVERIFY2(!sql.contains(QLatin1String("42")) && !sql.contains(QLatin1String("2013")), qPrintable(sql));
            QStringList usados;
            fb::rewriteNamedParameters(sql, &usados);
            for (const QString &nome : usados)
                QVERIFY2(nomes.contains(nome), qPrintable(nome));
        }
    }

    // A trial balance needs entities and both days.
    void entradasRecusadas_data()
    {
        QTest::addColumn<QList<qint64>>("entidades");
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QDate>("fim");
        QTest::newRow("no entity") << QList<qint64>() << QDate(2013, 3, 1) << QDate(2013, 3, 31);
        QTest::newRow("no first day") << QList<qint64>{1} << QDate() << QDate(2013, 3, 31);
        QTest::newRow("no last day") << QList<qint64>{1} << QDate(2013, 3, 1) << QDate();
    }

    void entradasRecusadas()
    {
        QFETCH(QList<qint64>, entidades);
        QFETCH(QDate, inicio);
        QFETCH(QDate, fim);
        QVERIFY_THROWS_EXCEPTION(ErroGeracao, TBalanceteDespesa(entidades, inicio, fim));
        QCOMPARE(base.painel.espera, QString());
    }
};

QTEST_MAIN(TstBalancete)
#include "tst_balancete.moc"
