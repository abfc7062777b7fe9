// The trial-balance documents (.BAL) of March 2013 on the fixture
// municipality: each document against its hand-written expected file and
// error-log rows, the cover-letter rows, and the totals that 301 and 302
// leave for the later documents of the month.

#include "geracao_teste.h"

#include <QtTest>

#include <cmath>

using namespace geracao;

namespace {

// The sum of one field (1-based) over the lines of a document.
double somaDoCampo(const QStringList &linhas, int campo)
{
    double soma = 0.0;
    for (const QString &linha : linhas)
        soma += linha.split(u',').at(campo - 1).toDouble();
    return soma;
}

} // namespace

class TstEscritoresBal : public QObject
{
    Q_OBJECT

    GeracaoTeste base{Banco::script(QStringLiteral("generation/orc_bal.sql"))};

    Gerador &g() { return base.gerador(); }

    void escreve(const QString &codigo) { base.escreve(codigo); }

private slots:
    // The prefecture consolidating the chamber and the health fund.
    void documento_data()
    {
        QTest::addColumn<CasoDocumento>("caso");
        const auto marco = [](const QString &codigo, const QString &arquivo, const QStringList &oficio) {
            return CasoDocumento{.banco = Banco::script("generation/orc_bal.sql"), .mes = "03", .entidades = "1,2,3",
                                 .codigo = codigo, .esperado = "generation/orc_bal_03/" + arquivo, .oficio = oficio};
        };
        QTest::newRow("301 revenue") << marco("301", "BR201303.BAL", {"1||6|414200.00"});
        QTest::newRow("302 expenditure")
            << marco("302", "BD201303.BAL",
                     {"2|Empenhado|8|11500.00", "3|Liquidado|8|48000.00", "4|Pago|8|46500.00",
                      "5|Suplementado|8|1000.00", QStringLiteral("6|Dot. anulação|8|3300.00")});
        QTest::newRow("303 extra-budget receipts") << marco("303", "RX201303.BAL", {"1||2|1490.00"});
        QTest::newRow("304 extra-budget payments") << marco("304", "DX201303.BAL", {"1||4|1040.00"});
    }

    void documento()
    {
        QFETCH(CasoDocumento, caso);
        base.verificaDocumento(caso);
    }

    // 301 leaves the sum of field 12 (revenue of the month), 302 the sums of
    // fields 30 (liquidations) and 34 (payments) of the month, each for the
    // run, its month, responsibility and entities, and for nothing else.
    void totaisDeixados()
    {
        base.novaExecucao(QStringLiteral("03"), Responsavel::PR, QStringLiteral("1,2,3"));
        escreve(QStringLiteral("301"));
        escreve(QStringLiteral("302"));
        const int execucao = base.estado.Execucao;
        const ChaveTotal chave{QStringLiteral("201303"), QStringLiteral("PR"), QStringLiteral("1,2,3"), execucao};
        QCOMPARE(g().chaveTotais(), chave);

        const QStringList receita = base.linhasDocumento(QStringLiteral("BR201303.BAL"));
        const QStringList despesa = base.linhasDocumento(QStringLiteral("BD201303.BAL"));
        QCOMPARE(base.estado.TotalReceitaBR.valorPara(chave), std::optional<double>(somaDoCampo(receita, 12)));
        QCOMPARE(base.estado.TotalLiquidadoBD.valorPara(chave), std::optional<double>(somaDoCampo(despesa, 30)));
        QCOMPARE(base.estado.TotalPagoBD.valorPara(chave), std::optional<double>(somaDoCampo(despesa, 34)));
        QCOMPARE(*base.estado.TotalReceitaBR.valorPara(chave), 401200.0);
        QCOMPARE(*base.estado.TotalLiquidadoBD.valorPara(chave), 48000.0);
        QCOMPARE(*base.estado.TotalPagoBD.valorPara(chave), 46500.0);

        for (const ChaveTotal &outra :
             {ChaveTotal{QStringLiteral("201302"), QStringLiteral("PR"), QStringLiteral("1,2,3"), execucao},
              ChaveTotal{QStringLiteral("201303"), QStringLiteral("PR"), QStringLiteral("1"), execucao},
              ChaveTotal{QStringLiteral("201303"), QStringLiteral("PR"), QStringLiteral("1,2,3"), execucao - 1}}) {
            QVERIFY(!base.estado.TotalReceitaBR.valorPara(outra));
            QVERIFY(!base.estado.TotalLiquidadoBD.valorPara(outra));
            QVERIFY(!base.estado.TotalPagoBD.valorPara(outra));
        }

        // A later run that does not write them keeps them, but not for itself.
        base.novaExecucao(QStringLiteral("03"), Responsavel::PR, QStringLiteral("1,2,3"));
        QCOMPARE(base.estado.TotalPagoBD.valorPara(chave), std::optional<double>(46500.0));
        QVERIFY(!base.estado.TotalPagoBD.valorPara(g().chaveTotais()));
    }

    // The autarchy's only allocation has a category missing from TABCATEC:
    // its trial balance is empty, 302 leaves no file and zero totals for
    // its run; 301 without revenue leaves a zero TotalReceitaBR likewise.
    void semRegistros_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("301") << "301" << "BR201303.BAL";
        QTest::newRow("302") << "302" << "BD201303.BAL";
        QTest::newRow("303") << "303" << "RX201303.BAL";
        QTest::newRow("304") << "304" << "DX201303.BAL";
    }

    void semRegistros()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, arquivo);
        base.novaExecucao(QStringLiteral("03"), Responsavel::PR, QStringLiteral("1,2,3"));
        escreve(QStringLiteral("301"));
        escreve(QStringLiteral("302"));
        base.novaExecucao(QStringLiteral("03"), Responsavel::UG, QStringLiteral("4"));
        escreve(codigo);
        QVERIFY(!QFile::exists(base.arquivoSaida(arquivo)));
        QCOMPARE(base.painel.linhas.size(), 1);
        QCOMPARE(base.painel.linhas.first().imagem, int(ImagemSemRegistros));
        QCOMPARE(g().CdsOficio->recordCount(), 0);
        QVERIFY(!base.estado.HouveRegistros);

        const ChaveTotal chave = g().chaveTotais();
        if (codigo == QLatin1String("301")) {
            QCOMPARE(base.estado.TotalReceitaBR.valorPara(chave), std::optional<double>(0.0));
        } else if (codigo == QLatin1String("302")) {
            QCOMPARE(base.estado.TotalLiquidadoBD.valorPara(chave), std::optional<double>(0.0));
            QCOMPARE(base.estado.TotalPagoBD.valorPara(chave), std::optional<double>(0.0));
        } else {
            // Only 301 and 302 touch the totals.
            QVERIFY(!base.estado.TotalReceitaBR.valorPara(chave));
            QVERIFY(!base.estado.TotalPagoBD.valorPara(chave));
        }
    }

    // The trial balance goes to the SQL memo with its own banner.
    void balanceteNaPaginaSQL()
    {
        base.novaExecucao(QStringLiteral("03"), Responsavel::PR, QStringLiteral("1,2,3"));
        escreve(QStringLiteral("302"));
        const QStringList &sql = g().memoSQL();
        QCOMPARE(base.painel.sql, sql);
        const int banner =
            int(sql.indexOf(QStringLiteral("-- ############ 302 - BALANCETES DE DESPESAS ORÇAMENTÁRIAS (BD.BAL) ############")));
        QVERIFY(banner > 0);
        QVERIFY(sql.value(banner + 2).contains(QLatin1String("FROM DESDIS D")));
        // The entities are bound, named in the text.
        QVERIFY(sql.value(banner + 2).contains(QLatin1String("D.EMPRESA IN (:ENTIDADE_1, :ENTIDADE_2, :ENTIDADE_3)")));
        // The document's progress bar ends full.
        QCOMPARE(base.painel.parte, 8);
        QCOMPARE(base.painel.parteMaximo, 8);
    }
};

QTEST_MAIN(TstEscritoresBal)
#include "tst_escritores_bal.moc"
