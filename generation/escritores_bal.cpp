// The trial-balance documents (.BAL) of a monthly run: budget revenue by
// revenue allocation and code (301), budget expenditure by allocation from
// the expenditure trial balance (302), and the receipts (303) and payments
// (304) of the extra-budget accounts. 301 leaves TotalReceitaBR, 302
// TotalLiquidadoBD and TotalPagoBD for the later documents of the month.

#include "basedados.h"
#include "escritor.h"
#include "funcoes.h"
#include "funcoes_tce.h"
#include "balancetedespesa.h"

#include <utility>

namespace geracao {

using namespace campos;

namespace {

const QString kZero = u"0.00"_s;

// Fields 7 and 8 of 301, 303 and 304: the exercise's first month and the
// trial-balance letter ("C" prefecture, "G" chamber and managing units).
const Campo kLetra = calculado([](const Linha &l) { return TextoSIM(l.estado().LetraResponsavel, 1); });


// Up to the whole of the month's last day (dates with a time of day included).
QString ateFimDoMes(const QString &coluna)
{
    return coluna + u" < CAST(:DATA_FINAL AS DATE) + 1"_s;
}

// The amount of the month within a sum up to the month's end, with the
// same grouping as that sum.
QString somaDoMes(const QString &data, const QString &quantia)
{
    return u"SUM(CASE WHEN %1 >= CAST(:DATA_INICIAL AS DATE) THEN %2 ELSE 0 END)"_s.arg(data, quantia);
}

// 301: per revenue allocation and code, the estimate and the revenue of the
// month and up to its end; the estimate of the procedure's rows whose month
// is negative (annulments above the receipts) is repeated on a line of its
// own, without revenue, when it is positive. TotalReceitaBR sums the month.
QList<Campo> camposReceita(const QList<Campo> &valores)
{
    return QList<Campo>{inicio(), codigo("OR", 2), codigo("UO", 2),
                        calculado([](const Linha &r) { return TextoSIM(SoNumeros(r.texto("CODRE")) + u"00"_s, 12); }),
                        anoMesInicial(), kLetra}
        + valores;
}
const QList<Campo> kReceita = camposReceita({valor("ORCADA_INICIAL"), fixo(kZero), fixo(kZero), valor("MES"), valor("ATUAL")});
const QList<Campo> kReceitaOrcadaMesNegativo =
    camposReceita({valor("ORCADA_MES_NEGATIVO"), fixo(kZero), fixo(kZero), fixo(kZero), fixo(kZero)});

void linhasReceita(Linha &l)
{
    l.gravaLinha(kReceita);
    l.soma(l.decimal("MES"), &EstadoGeracao::ValorDocumento2);
    l.soma(l.decimal("ATUAL"));
    if (fb::Decimal() < l.decimal("ORCADA_MES_NEGATIVO"))
        l.gravaLinha(kReceitaOrcadaMesNegativo);
}

const Documento k301{
    .codigo = "301",
    // The procedure is read once for both lines.
    .sql = u"SELECT A.FICHA, COALESCE(A.N6, A.N5, A.N4, A.N3, A.N2) AS CODRE, "_s + colunasUnidadeReceita()
        + u",\n"
          u"       SUM(A.ORCADA_INICIAL) AS ORCADA_INICIAL, SUM(A.MES) AS MES, SUM(A.ATUAL) AS ATUAL,\n"
          u"       SUM(CASE WHEN A.MES < 0 THEN A.ORCADA_INICIAL ELSE 0 END) AS ORCADA_MES_NEGATIVO\n"
          u"FROM RECEITA_NIVEL(:DATA_INICIAL, :DATA_FINAL) A\n"
          u"INNER JOIN RECDIS R ON R.FICHA = A.FICHA\n"
          u"INNER JOIN RECTAB T ON T.CODRE = R.CODRE\n"
          u"INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA\n"
          u"WHERE R.EXTRA = 'N' AND E.EMPRESA IN ({ENTIDADES})\n"
          u"GROUP BY 1, 2, 3, 4\n"
          u"ORDER BY 1, 2"_s,
    .parametros = parametrosUnidadeReceita,
    .escreve = linhasReceita,
    .aposConsulta = [](Gerador &g) { g.estado().TotalReceitaBR.deixa(0.0, g.chaveTotais()); },
    .aposRegistros = [](Gerador &g) { g.estado().TotalReceitaBR.deixa(g.estado().ValorDocumento2, g.chaveTotais()); },
};

// A line of 303 or 304 for the power and budget unit given: the account's
// court code (bare digits), the month and the sum up to the month's end;
// the cover-letter value adds up the latter.
QList<Campo> camposExtraOrcamentaria(const Campo &orgao, const Campo &unidade)
{
    return {inicio(),         orgao,  unidade, calculado([](const Linha &l) { return SoNumeros(l.texto("COD_TCE")); }),
            anoMesInicial(),  kLetra, fixo(kZero), fixo(kZero), valor("MES"), valor("ACUMULADO")};
}

const Documento k303{
    .codigo = "303",
    // Receipts of the extra-budget revenue allocations per entity and court
    // code: up to the month's end and, with the same grouping, of the month.
    .sql = u"SELECT E.EMPRESA, R.COD_TCE, "_s + colunasUnidadeReceita() + u",\n       SUM(A.VAREC) AS ACUMULADO, "_s
        + somaDoMes(u"A.DTLAN"_s, u"A.VAREC"_s)
        + u" AS MES\n"
          u"FROM RECEIT A\n"
          u"INNER JOIN RECDIS R ON R.FICHA = A.FICHA\n"
          u"INNER JOIN RECTAB T ON T.CODRE = R.CODRE\n"
          u"INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA\n"
          u"WHERE R.EXTRA = 'S' AND "_s + ateFimDoMes(u"A.DTLAN"_s)
        + u" AND E.EMPRESA IN ({ENTIDADES})\n"
          u"GROUP BY 1, 2, 3, 4\n"
          u"ORDER BY 3, 4, 2, 1"_s,
    .parametros = parametrosUnidadeReceita,
    .campos = camposExtraOrcamentaria(codigo("OR", 2), codigo("UO", 2)),
    .verifica = [](Linha &l) { l.soma(l.decimal("ACUMULADO")); },
};

const Documento k304{
    .codigo = "304",
    // Payments of the extra-budget allocations per account: up to the
    // month's end and, with the same grouping, of the month. The account is
    // the one the allocation row points at (FICHA_EXTRA), whose unit gives
    // the power and budget unit.
    .sql = u"SELECT X.IDCODLO, SUBSTRING(B.CODLO FROM 1 FOR 2) AS \"OR\", SUBSTRING(B.CODLO FROM 3 FOR 2) AS UO,\n"
           u"       E.EMPRESA, B.COD_TCE, B.FICHA_EXTRA, "_s
        + somaDoMes(u"A.DTPAG"_s, u"A.VAPAG"_s)
        + u" AS MES, SUM(A.VAPAG) AS ACUMULADO\n"
          u"FROM VIEWVAPAG A\n"
          u"INNER JOIN DESDIS B ON B.FICHA = A.FICHA\n"
          u"LEFT JOIN EXTRA X ON X.EXTRA = B.FICHA_EXTRA\n"
          u"INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA\n"
          u"WHERE B.EXTRA = 'S' AND "_s
        + ateFimDoMes(u"A.DTPAG"_s)
        + u" AND E.EMPRESA IN ({ENTIDADES})\n"
          u"GROUP BY 1, 2, 3, 4, 5, 6\n"
          u"ORDER BY 1, 2, 5, 6"_s,
    .campos = camposExtraOrcamentaria(
        calculado([](const Linha &l) { return TextoSIM(ZerosEsquerda(2, l.texto("IDCODLO").left(2)), 2); }),
        calculado([](const Linha &l) { return TextoSIM(ZerosEsquerda(2, l.texto("IDCODLO").mid(2, 2)), 2); })),
    .verifica = [](Linha &l) { l.soma(l.decimal("ACUMULADO")); },
};

// 302 is written from the expenditure trial balance, not from a query: one
// line per allocation, and five cover-letter rows of month sums.

// The trial balance of the run's entities and month in the module's table.
ds::Dataset &quadro302(Gerador &g)
{
    const EstadoGeracao &e = g.estado();
    const TBalanceteDespesa balancete(e.ListaEntidades, e.DataInicial, e.DataFinal);
    ds::Dataset &quadro = *g.dm().cdsXML;
    balancete.geraQuadro(g.dm().Conexao(), quadro, [&g](const QStringList &linhas) { g.adicionaSQL(linhas); },
                         g.painel());
    if (g.aoConsultar) {
        for (const QString &sql : balancete.consultas())
            g.aoConsultar(g.montaConsulta(sql, balancete.parametros()));
    }
    return quadro;
}

// A budget unit whose court code is not a number has no UO: its line
// carries the code as stored, and the code is logged.
const Campo kUnidade302 = calculado([](const Linha &l) {
    return TextoSIM(ZerosEsquerda(2, l.texto(l.nulo("UO") ? "UO_TCE" : "UO")), 2);
});

QList<Campo> campos302()
{
    QList<Campo> campos{inicio(),           codigo("OR", 2),    kUnidade302,
                        codigo("FUNCAO", 2), codigo("SUBFUNCAO", 3), codigo("PROGRAMA", 4),
                        texto("PROJTIP", 1), codigo("PROJATIV", 3),  codigo("ACAO", 4),
                        digitos("CATEC", 8), calculado([](const Linha &l) { return SoNumeros(l.texto("REFERENCIA")); }),
                        kLetra};
    // Fields 15 to 37.
    for (const char *coluna :
         {"VLRORCAMENTO", "VLRSUPLEMENTADO_MES", "VLRSUPLEMENTADO", "VLRANULACAODOTAC_MES", "VLRANULACAODOTAC",
          "VLRSUBTRAIDO_MES", "VLRSUBTRAIDO", "VLRACRESCIMO_MES", "VLRACRESCIMO", "VLRSALDODOTAC", "VLREMPENHO_MES",
          "VLREMPENHO", "VLRANULACAOEMP_MES", "VLRANULACAOEMP", "VLREMPPAGAR", "VLRLIQ_MES", "VLRLIQ",
          "VLRESTORNOLIQ_MES", "VLRESTORNOLIQ", "VLRPAGO_MES", "VLRPAGO", "VLRESTORNOPAG_MES", "VLRESTORNOPAG"})
        campos << valor(QString::fromLatin1(coluna));
    return campos;
}

// The exact sum of a column of amounts of the trial balance (amounts in cents).
double somaDoQuadro(Gerador &g, const QString &coluna)
{
    const ds::Dataset &quadro = *g.dm().cdsXML;
    const int c = quadro.fieldIndex(coluna);
    fb::Decimal soma(0, 2);
    for (int linha = 0; linha < quadro.recordCount(); ++linha)
        soma = soma + fb::Decimal::fromDouble(quadro.value(linha, c).toDouble(), 2);
    return soma.toDouble();
}

const Documento k302{
    .codigo = u"302"_s,
    .quadro = quadro302,
    .campos = campos302(),
    .verifica =
        [](Linha &l) {
            if (l.nulo("UO"))
                l.exigeCodigoNumerico(Unidade::Orcamentaria, 5, l.texto("UO_TCE"));
        },
    .aposConsulta =
        [](Gerador &g) {
            const ChaveTotal chave = g.chaveTotais();
            g.estado().TotalPagoBD.deixa(0.0, chave);
            g.estado().TotalLiquidadoBD.deixa(0.0, chave);
        },
    .aposRegistros =
        [](Gerador &g) {
            const ChaveTotal chave = g.chaveTotais();
            g.estado().TotalLiquidadoBD.deixa(somaDoQuadro(g, u"VLRLIQ_MES"_s), chave);
            g.estado().TotalPagoBD.deixa(somaDoQuadro(g, u"VLRPAGO_MES"_s), chave);
        },
    // The month sums of commitments, liquidations, payments,
    // supplementations and annulments of allocation.
    .oficio =
        [](Gerador &g) {
            const std::pair<const char16_t *, const char16_t *> linhas[] = {
                {u"VLREMPENHO_MES", u"Empenhado"},         {u"VLRLIQ_MES", u"Liquidado"},
                {u"VLRPAGO_MES", u"Pago"},                 {u"VLRSUPLEMENTADO_MES", u"Suplementado"},
                {u"VLRANULACAODOTAC_MES", u"Dot. anulação"}};
            int ordem = 2;
            for (const auto &[coluna, observacao] : linhas)
                g.ESCREVE_OFICIO(ordem++, QString::fromUtf16(observacao), somaDoQuadro(g, QString::fromUtf16(coluna)));
        },
};

const RegistraEscritores registro{k301, k302, k303, k304};

} // namespace

} // namespace geracao
