// The trial-balance documents (.BAL) of a monthly run: budget revenue by
// revenue allocation and code (301), budget expenditure by allocation from
// the expenditure trial balance (302), and the receipts (303) and payments
// (304) of the extra-budget accounts. 301 leaves TotalReceitaBR, 302
// TotalLiquidadoBD and TotalPagoBD for the later documents of the month.

#include "escritores.h"
#include "escritores_comum.h"
#include "escritores_orc_bal.h"
#include "funcoes.h"
#include "ubalancetedespesa.h"

#include <array>
#include <vector>

namespace geracao {

using namespace escrita;

namespace {

const QString kZero = QStringLiteral("0.00");

// Fields 7 and 8 of 301, 303 and 304: the exercise's first month and the
// trial-balance letter ("C" prefecture, "G" chamber and managing units).
QStringList exercicioELetra(Gerador &g)
{
    return {g.estado().AnoMesInicial, TextoSIM(g.estado().LetraResponsavel, 1)};
}

// The organ and budget unit that receive revenues: characters 1-2 and 3-5 of
// the client record's TCECE_REC.
const QString kUnidadeReceita = QStringLiteral(
    "SUBSTRING(C.TCECE_REC FROM 1 FOR 2) AS \"OR\", SUBSTRING(C.TCECE_REC FROM 3 FOR 3) AS UO");
const QString kCliente = QStringLiteral("LEFT JOIN (SELECT FIRST 1 TCECE_REC FROM CADCLI) C ON 1 = 1\n");

// Up to the whole of the month's last day (dates with a time of day included).
QString ateFimDoMes(Gerador &g, const QString &coluna)
{
    return QStringLiteral("%1 < CAST(%2 AS DATE) + 1").arg(coluna, g.dataFinalSQL());
}

// The amount of the month within a sum up to the month's end, with the
// same grouping as that sum.
QString somaDoMes(Gerador &g, const QString &data, const QString &quantia)
{
    return QStringLiteral("SUM(CASE WHEN %1 >= CAST(%2 AS DATE) THEN %3 ELSE 0 END)")
        .arg(data, g.dataInicialSQL(), quantia);
}

// A line of 303 or 304 for the power and budget unit given: the account's
// court code (bare digits), the month and the sum up to the month's end;
// the cover-letter value adds up the latter.
void linhaExtraOrcamentaria(Gerador &g, const QString &orgao, const QString &unidade)
{
    const double acumulado = numero(g, QStringLiteral("ACUMULADO"));
    gravaLinha(g, inicioLinha(g) << codigo(orgao, 2) << codigo(unidade, 2)
                                 << SoNumeros(g.texto(QStringLiteral("COD_TCE"))) << exercicioELetra(g) << kZero << kZero
                                 << valor(numero(g, QStringLiteral("MES"))) << valor(acumulado));
    g.estado().ValorDocumento += acumulado;
}

// A budget unit whose court code is blank or not a number is logged for its
// line, which carries the code as it stands.
void registraUnidadeInvalida(Gerador &g, const QString &codigoComoEsta)
{
    const QString solucao = QStringLiteral("INFORME NO MENU TABELAS > CÓDIGO UNIDADE ORÇAMENTÁRIA ");
    const QString titulo = QStringLiteral("CÓDIGO DA UNIDADE ORÇAMENTÁRIA");
    if (EstaEmBranco(codigoComoEsta))
        g.ESCREVE_ERRO(5, titulo, QStringLiteral("O CÓDIGO DA UNIDADE ORÇAMENTÁRIA PRECISA SER PARAMETRIZADO"),
                       QStringLiteral("CAMPO VAZIO"), solucao);
    else
        g.ESCREVE_ERRO(5, titulo, QStringLiteral("O CÓDIGO DA UNIDADE ORÇAMENTÁRIA PRECISA SER NUMÉRICO"),
                       u'"' + codigoComoEsta + u'"', solucao);
    g.estado().StatusDocumento = kStatusComErros;
}

} // namespace

void GERA_301_BR(Gerador &g)
{
    double totalMes = 0.0;
    Documento d;
    // Per revenue allocation and revenue code, the estimate and the revenue
    // of the month and up to its end. The estimate of the procedure's rows
    // whose month is negative (annulments above the receipts) is repeated on
    // a line of its own after the group's line, without revenue, when it is
    // positive. The procedure is read once for both.
    d.sql = [&] {
        return QStringLiteral("SELECT A.FICHA, COALESCE(A.N6, A.N5, A.N4, A.N3, A.N2) AS CODRE, %1,\n"
                              "       SUM(A.ORCADA_INICIAL) AS ORCADA_INICIAL, SUM(A.MES) AS MES, SUM(A.ATUAL) AS ATUAL,\n"
                              "       SUM(CASE WHEN A.MES < 0 THEN A.ORCADA_INICIAL ELSE 0 END) AS ORCADA_MES_NEGATIVO\n"
                              "FROM RECEITA_NIVEL(%2, %3) A\n"
                              "INNER JOIN RECDIS R ON R.FICHA = A.FICHA\n"
                              "INNER JOIN RECTAB T ON T.CODRE = R.CODRE\n"
                              "INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA\n"
                              "%4"
                              "WHERE R.EXTRA = 'N' AND E.EMPRESA IN (%5)\n"
                              "GROUP BY 1, 2, 3, 4\n"
                              "ORDER BY 1, 2")
            .arg(kUnidadeReceita, g.dataInicialSQL(), g.dataFinalSQL(), kCliente, g.listaEntidadesSQL());
    };
    d.aposConsulta = [&] { g.estado().TotalReceitaBR.deixa(0.0, g.chaveTotais()); };
    d.porRegistro = [&] {
        const QStringList inicio = inicioLinha(g) << codigo(g.texto(QStringLiteral("OR")), 2)
                                                  << codigo(g.texto(QStringLiteral("UO")), 2)
                                                  << TextoSIM(SoNumeros(g.texto(QStringLiteral("CODRE")))
                                                                  + QStringLiteral("00"), 12)
                                                  << exercicioELetra(g);
        const double mes = numero(g, QStringLiteral("MES"));
        const double atual = numero(g, QStringLiteral("ATUAL"));
        gravaLinha(g, QStringList(inicio) << valor(numero(g, QStringLiteral("ORCADA_INICIAL"))) << kZero << kZero
                                          << valor(mes) << valor(atual));
        totalMes += mes;
        g.estado().ValorDocumento += atual;
        const double orcadaMesNegativo = numero(g, QStringLiteral("ORCADA_MES_NEGATIVO"));
        if (orcadaMesNegativo > 0)
            gravaLinha(g, QStringList(inicio) << valor(orcadaMesNegativo) << kZero << kZero << kZero << kZero);
    };
    d.valorOficio = [&] { return g.estado().ValorDocumento; };
    d.antesDeFinalizar = [&] { g.estado().TotalReceitaBR.deixa(totalMes, g.chaveTotais()); };
    escreveDocumento(g, QStringLiteral("301"), d);
}

void GERA_302_BD(Gerador &g)
{
    if (!g.INICIA_DOCUMENTO(QStringLiteral("302")))
        return;
    EstadoGeracao &e = g.estado();
    ds::Dataset &quadro = *g.dm().cdsXML;
    TBalanceteDespesa::DataInicialBalancete = g.dataInicialSQL();
    TBalanceteDespesa::DataFinalBalancete = g.dataFinalSQL();
    TBalanceteDespesa::GeraQuadro(g.dm().Conexao(), quadro, g.listaEntidadesSQL(),
                                  [&g](const QStringList &linhas) { g.adicionaSQL(linhas); });

    const ChaveTotal chave = g.chaveTotais();
    e.TotalPagoBD.deixa(0.0, chave);
    e.TotalLiquidadoBD.deixa(0.0, chave);
    // Month sums for the cover letter: commitments, liquidations, payments,
    // supplementations and annulments of allocation.
    const std::array<QString, 5> colunasOficio{QStringLiteral("VLREMPENHO_MES"), QStringLiteral("VLRLIQ_MES"),
                                               QStringLiteral("VLRPAGO_MES"), QStringLiteral("VLRSUPLEMENTADO_MES"),
                                               QStringLiteral("VLRANULACAODOTAC_MES")};
    std::array<double, 5> somas{};

    const int linhas = quadro.recordCount();
    if (linhas == 0) {
        e.StatusDocumento = kStatusSemRegistros;
    } else {
        const auto coluna = [&quadro](const char *nome) { return quadro.fieldIndex(QLatin1String(nome)); };
        const int cOR = coluna("OR"), cUO = coluna("UO"), cCodigoUO = coluna("UO_TCE");
        const int cFuncao = coluna("FUNCAO"), cSubfuncao = coluna("SUBFUNCAO"), cPrograma = coluna("PROGRAMA");
        const int cTipo = coluna("PROJTIP"), cProjeto = coluna("PROJATIV"), cAcao = coluna("ACAO");
        const int cCategoria = coluna("CATEC"), cReferencia = coluna("REFERENCIA");
        // Fields 15 to 37.
        std::vector<int> cValores;
        for (const char *nome :
             {"VLRORCAMENTO", "VLRSUPLEMENTADO_MES", "VLRSUPLEMENTADO", "VLRANULACAODOTAC_MES", "VLRANULACAODOTAC",
              "VLRSUBTRAIDO_MES", "VLRSUBTRAIDO", "VLRACRESCIMO_MES", "VLRACRESCIMO", "VLRSALDODOTAC",
              "VLREMPENHO_MES", "VLREMPENHO", "VLRANULACAOEMP_MES", "VLRANULACAOEMP", "VLREMPPAGAR", "VLRLIQ_MES",
              "VLRLIQ", "VLRESTORNOLIQ_MES", "VLRESTORNOLIQ", "VLRPAGO_MES", "VLRPAGO", "VLRESTORNOPAG_MES",
              "VLRESTORNOPAG"})
            cValores.push_back(coluna(nome));
        std::array<int, 5> cOficio{};
        for (size_t i = 0; i < colunasOficio.size(); ++i)
            cOficio[i] = quadro.fieldIndex(colunasOficio[i]);

        // The document drives the document progress bar itself.
        g.painel()->progressoParte(0, linhas);
        for (int linha = 0; linha < linhas; ++linha) {
            e.HouveRegistros = true;
            const auto texto = [&](int c) { return quadro.value(linha, c).toString(); };
            const bool uoValido = quadro.value(linha, cUO).isValid();
            const QString uo = uoValido ? texto(cUO) : texto(cCodigoUO);
            QStringList campos = inicioLinha(g);
            campos << codigo(texto(cOR), 2) << codigo(uo, 2) << codigo(texto(cFuncao), 2)
                   << codigo(texto(cSubfuncao), 3) << codigo(texto(cPrograma), 4) << TextoSIM(texto(cTipo), 1)
                   << codigo(texto(cProjeto), 3) << codigo(texto(cAcao), 4)
                   << TextoSIM(SoNumeros(texto(cCategoria)), 8) << SoNumeros(texto(cReferencia))
                   << TextoSIM(e.LetraResponsavel, 1);
            for (const int c : cValores)
                campos << valor(quadro.value(linha, c).toDouble());
            gravaLinha(g, campos);
            if (!uoValido)
                registraUnidadeInvalida(g, uo);
            for (size_t i = 0; i < somas.size(); ++i)
                somas[i] += quadro.value(linha, cOficio[i]).toDouble();
            g.painel()->progressoParte(linha + 1, linhas);
            g.painel()->atualizaPintura();
        }
        e.TotalLiquidadoBD.deixa(somas[1], chave);
        e.TotalPagoBD.deixa(somas[2], chave);
        static const char *const kObservacoes[] = {"Empenhado", "Liquidado", "Pago", "Suplementado", "Dot. anulação"};
        for (int i = 0; i < 5; ++i)
            g.ESCREVE_OFICIO(2 + i, QString::fromUtf8(kObservacoes[i]), somas[size_t(i)]);
    }
    g.FINALIZA_DOCUMENTO();
}

void GERA_303_RX(Gerador &g)
{
    Documento d;
    // Receipts of the extra-budget revenue allocations per entity and court
    // code: up to the month's end and, with the same grouping, of the month.
    d.sql = [&] {
        return QStringLiteral("SELECT E.EMPRESA, R.COD_TCE, %1,\n"
                              "       SUM(A.VAREC) AS ACUMULADO, %2 AS MES\n"
                              "FROM RECEIT A\n"
                              "INNER JOIN RECDIS R ON R.FICHA = A.FICHA\n"
                              "INNER JOIN RECTAB T ON T.CODRE = R.CODRE\n"
                              "INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA\n"
                              "%3"
                              "WHERE R.EXTRA = 'S' AND %4 AND E.EMPRESA IN (%5)\n"
                              "GROUP BY 1, 2, 3, 4\n"
                              "ORDER BY 3, 4, 2, 1")
            .arg(kUnidadeReceita, somaDoMes(g, QStringLiteral("A.DTLAN"), QStringLiteral("A.VAREC")), kCliente,
                 ateFimDoMes(g, QStringLiteral("A.DTLAN")), g.listaEntidadesSQL());
    };
    d.porRegistro = [&] { linhaExtraOrcamentaria(g, g.texto(QStringLiteral("OR")), g.texto(QStringLiteral("UO"))); };
    d.valorOficio = [&] { return g.estado().ValorDocumento; };
    escreveDocumento(g, QStringLiteral("303"), d);
}

void GERA_304_DX(Gerador &g)
{
    Documento d;
    // Payments of the extra-budget allocations per account: up to the
    // month's end and, with the same grouping, of the month. The account is
    // the one the allocation row points at (FICHA_EXTRA).
    d.sql = [&] {
        return QStringLiteral(
                   "SELECT X.IDCODLO, SUBSTRING(B.CODLO FROM 1 FOR 2) AS \"OR\", SUBSTRING(B.CODLO FROM 3 FOR 2) AS UO,\n"
                   "       E.EMPRESA, B.COD_TCE, B.FICHA_EXTRA, %1 AS MES, SUM(A.VAPAG) AS ACUMULADO\n"
                   "FROM VIEWVAPAG A\n"
                   "INNER JOIN DESDIS B ON B.FICHA = A.FICHA\n"
                   "LEFT JOIN EXTRA X ON X.EXTRA = B.FICHA_EXTRA\n"
                   "INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA\n"
                   "WHERE B.EXTRA = 'S' AND %2 AND E.EMPRESA IN (%3)\n"
                   "GROUP BY 1, 2, 3, 4, 5, 6\n"
                   "ORDER BY 1, 2, 5, 6")
            .arg(somaDoMes(g, QStringLiteral("A.DTPAG"), QStringLiteral("A.VAPAG")),
                 ateFimDoMes(g, QStringLiteral("A.DTPAG")), g.listaEntidadesSQL());
    };
    d.porRegistro = [&] {
        const QString unidade = g.texto(QStringLiteral("IDCODLO"));
        linhaExtraOrcamentaria(g, unidade.left(2), unidade.mid(2, 2));
    };
    d.valorOficio = [&] { return g.estado().ValorDocumento; };
    escreveDocumento(g, QStringLiteral("304"), d);
}

void registraEscritoresBAL(RegistroEscritores &registro)
{
    registro.registra(QStringLiteral("301"), GERA_301_BR);
    registro.registra(QStringLiteral("302"), GERA_302_BD);
    registro.registra(QStringLiteral("303"), GERA_303_RX);
    registro.registra(QStringLiteral("304"), GERA_304_DX);
}

} // namespace geracao
