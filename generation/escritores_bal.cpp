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

#include <array>
#include <vector>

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
void linhasReceita(Linha &l)
{
    const QList<Campo> inicioLinha{inicio(), codigo("OR", 2), codigo("UO", 2),
                                   calculado([](const Linha &r) { return TextoSIM(SoNumeros(r.texto("CODRE")) + u"00"_s, 12); }),
                                   anoMesInicial(), kLetra};
    const QString inicioTexto = montaLinha(l, inicioLinha);
    l.gravaLinha(QStringList{inicioTexto, ValorComPonto(l.numero("ORCADA_INICIAL"), 2), kZero, kZero,
                             ValorComPonto(l.numero("MES"), 2), ValorComPonto(l.numero("ATUAL"), 2)});
    l.estado().ValorDocumento2 += l.numero("MES");
    l.soma(l.numero("ATUAL"));
    const double orcadaMesNegativo = l.numero("ORCADA_MES_NEGATIVO");
    if (orcadaMesNegativo > 0)
        l.gravaLinha(QStringList{inicioTexto, ValorComPonto(orcadaMesNegativo, 2), kZero, kZero, kZero, kZero});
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
    .verifica = [](Linha &l) { l.soma(l.numero("ACUMULADO")); },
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
    .verifica = [](Linha &l) { l.soma(l.numero("ACUMULADO")); },
};

// 302 is written from the expenditure trial balance, not from the writers'
// query: one line per allocation, and five cover-letter rows of month sums.
void GERA_302_BD(Gerador &g)
{
    if (!g.INICIA_DOCUMENTO(u"302"_s))
        return;
    EstadoGeracao &e = g.estado();
    ds::Dataset &quadro = *g.dm().cdsXML;
    TBalanceteDespesa::DataInicialBalancete = e.DataInicial;
    TBalanceteDespesa::DataFinalBalancete = e.DataFinal;
    TBalanceteDespesa::GeraQuadro(g.dm().Conexao(), quadro, g.listaEntidadesSQL(),
                                  [&g](const QStringList &linhas) { g.adicionaSQL(linhas); }, g.painel());
    if (g.aoConsultar) {
        for (const QString &sql : TBalanceteDespesa::consultas(g.listaEntidadesSQL()))
            g.aoConsultar({sql, {}});
    }

    const ChaveTotal chave = g.chaveTotais();
    e.TotalPagoBD.deixa(0.0, chave);
    e.TotalLiquidadoBD.deixa(0.0, chave);
    // Month sums for the cover letter: commitments, liquidations, payments,
    // supplementations and annulments of allocation.
    const std::array<QString, 5> colunasOficio{u"VLREMPENHO_MES"_s, u"VLRLIQ_MES"_s, u"VLRPAGO_MES"_s,
                                               u"VLRSUPLEMENTADO_MES"_s, u"VLRANULACAODOTAC_MES"_s};
    std::array<double, 5> somas{};

    const int linhas = quadro.recordCount();
    if (linhas == 0) {
        e.StatusDocumento = kStatusSemRegistros;
        g.FINALIZA_DOCUMENTO();
        return;
    }
    const auto coluna = [&quadro](const char *nome) { return quadro.fieldIndex(QLatin1String(nome)); };
    const int cOR = coluna("OR"), cUO = coluna("UO"), cCodigoUO = coluna("UO_TCE");
    const int cFuncao = coluna("FUNCAO"), cSubfuncao = coluna("SUBFUNCAO"), cPrograma = coluna("PROGRAMA");
    const int cTipo = coluna("PROJTIP"), cProjeto = coluna("PROJATIV"), cAcao = coluna("ACAO");
    const int cCategoria = coluna("CATEC"), cReferencia = coluna("REFERENCIA");
    // Fields 15 to 37.
    std::vector<int> cValores;
    for (const char *nome :
         {"VLRORCAMENTO", "VLRSUPLEMENTADO_MES", "VLRSUPLEMENTADO", "VLRANULACAODOTAC_MES", "VLRANULACAODOTAC",
          "VLRSUBTRAIDO_MES", "VLRSUBTRAIDO", "VLRACRESCIMO_MES", "VLRACRESCIMO", "VLRSALDODOTAC", "VLREMPENHO_MES",
          "VLREMPENHO", "VLRANULACAOEMP_MES", "VLRANULACAOEMP", "VLREMPPAGAR", "VLRLIQ_MES", "VLRLIQ",
          "VLRESTORNOLIQ_MES", "VLRESTORNOLIQ", "VLRPAGO_MES", "VLRPAGO", "VLRESTORNOPAG_MES", "VLRESTORNOPAG"})
        cValores.push_back(coluna(nome));
    std::array<int, 5> cOficio{};
    for (size_t i = 0; i < colunasOficio.size(); ++i)
        cOficio[i] = quadro.fieldIndex(colunasOficio[i]);

    const auto codigoTexto = [](const QString &valor, int largura) {
        return TextoSIM(ZerosEsquerda(largura, valor), largura);
    };
    // Fields 1 to 3 and 14 are the same on every line.
    QString inicio = TextoSIM(e.CodigoDocumento, 3) + e.Separador + TextoSIM(g.escolhas.EdMunicipio, 3) + e.Separador
        + Exercicio + u"00"_s;
    inicio.reserve(400);
    const QString letra = TextoSIM(e.LetraResponsavel, 1);
    // The document drives the document progress bar itself.
    g.painel()->progressoParte(0, linhas);
    for (int linha = 0; linha < linhas; ++linha) {
        e.HouveRegistros = true;
        const auto texto = [&](int c) { return quadro.value(linha, c).toString(); };
        const bool uoValido = quadro.value(linha, cUO).isValid();
        const QString uo = uoValido ? texto(cUO) : texto(cCodigoUO);
        // The line is written field after field into one text.
        QString texto302 = inicio;
        const auto campo = [&](const QString &valor) {
            texto302 += e.Separador;
            texto302 += valor;
        };
        campo(codigoTexto(texto(cOR), 2));
        campo(codigoTexto(uo, 2));
        campo(codigoTexto(texto(cFuncao), 2));
        campo(codigoTexto(texto(cSubfuncao), 3));
        campo(codigoTexto(texto(cPrograma), 4));
        campo(TextoSIM(texto(cTipo), 1));
        campo(codigoTexto(texto(cProjeto), 3));
        campo(codigoTexto(texto(cAcao), 4));
        campo(TextoSIM(SoNumeros(texto(cCategoria)), 8));
        campo(SoNumeros(texto(cReferencia)));
        campo(letra);
        for (const int c : cValores)
            campo(ValorComPonto(quadro.value(linha, c).toDouble(), 2));
        g.GRAVA_LINHA(texto302);
        if (!uoValido) {
            const Registro vazio(quadro);
            Linha l(g, vazio);
            l.exigeCodigoNumerico(Unidade::Orcamentaria, 5, uo);
        }
        for (size_t i = 0; i < somas.size(); ++i)
            somas[i] += quadro.value(linha, cOficio[i]).toDouble();
        g.painel()->progressoParte(linha + 1, linhas);
    }
    e.TotalLiquidadoBD.deixa(somas[1], chave);
    e.TotalPagoBD.deixa(somas[2], chave);
    static const char16_t *const kObservacoes[] = {u"Empenhado", u"Liquidado", u"Pago", u"Suplementado",
                                                   u"Dot. anulação"};
    for (int i = 0; i < 5; ++i)
        g.ESCREVE_OFICIO(2 + i, QString::fromUtf16(kObservacoes[i]), somas[size_t(i)]);
    g.FINALIZA_DOCUMENTO();
}

const RegistraEscritores registro{k301, {u"302"_s, GERA_302_BD}, k303, k304};

} // namespace

} // namespace geracao
