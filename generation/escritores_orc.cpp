// The budget documents (.ORC) of the budget run "00": the budget law and its
// totals (200), the revenue estimate per revenue item (201), the
// appropriation per organ, budget unit and economic category (202), per
// project or activity (203) and per element within a project or activity
// (204), and the government programmes (205).

#include "basedados.h"
#include "escritor.h"
#include "funcoes.h"
#include "funcoes_tce.h"

namespace geracao {

using namespace campos;

namespace {

// The budget law's parameters are kept in the budget module.
const QString kSolucaoParametros = u"INFORME NO MODULO \"ORÇAMENTO\"> PARÂMETROS> ORÇAMENTÁRIO"_s;

// The court codes of the power and budget unit of an appropriation.
const QString kUnidades = u"LEFT JOIN TABPODER P ON P.PODER = O.PODER\n"
                          u"LEFT JOIN TABORGAO B ON B.PODER = O.PODER AND B.ORGAO = O.ORGAO\n"_s;

// The classification of a project or activity: power, budget unit,
// function, sub-function, programme, kind and number of the project or
// activity, action (fields 4 to 11 of 203 and 204).
const QString kColunasProjeto =
    u"P.CODTCE AS \"OR\", B.CODTCE AS UO, O.FUNCAO, O.SUBFUNCAO, O.PROGRAMA,\n"
    u"       SUBSTRING(O.PROJATIV FROM 1 FOR 1) AS PROJTIP, SUBSTRING(O.PROJATIV FROM 2 FOR 3) AS PROJATIV, O.ACAO"_s;

const QList<Campo> kClassificacaoProjeto{codigo("OR", 2),       codigo("UO", 2),  codigo("FUNCAO", 2),
                                         codigo("SUBFUNCAO", 3), codigo("PROGRAMA", 4), texto("PROJTIP", 1),
                                         codigo("PROJATIV", 3),  codigo("ACAO", 4)};

// The economic category (element): its digits, at most eight.
const Campo kCategoria = digitos("CATEC", 8);

// 200: the supplementation percentage and the limit it gives over the
// total; without a percentage the limit is the total.
double percentual(const Linha &l)
{
    return EstaEmBranco(l.texto("PERC")) ? 0.0 : l.numero("PERC");
}

const Campo kPercentual = valor(percentual);

void verificaOrcamento(Linha &l)
{
    if (aparaBrancos(kPercentual.escreve(l)) == u"0.00")
        l.erro(6, u"VALOR DO PERCENTUAL"_s, u"VALOR DO PERCENTUAL DE SUPLEMENTAÇÃO NÃO INFORMADO"_s, u"0.00"_s,
               kSolucaoParametros);
    if (l.nulo("DTLEI"))
        l.erro(8, u"DATA DA LEI"_s, u"DATA DA LEI NÃO PREENCHIDA"_s, kCampoVazio, kSolucaoParametros);
    if (l.nulo("DTPUBLIC"))
        l.erro(10, u"DATA DA PUBLICAÇÃO"_s, u"DATA DA PUBLICAÇÃO NÃO PREENCHIDA"_s, kCampoVazio, kSolucaoParametros);
}

const Documento k200{
    .codigo = "200",
    // Every appropriation of the database, whatever the entity; the law's
    // parameters from the first row of PARAMORC. The query always has one row.
    .sql = u"SELECT (SELECT SUM(O.DOTAC) FROM DESORC O) AS VALOR, P.LEI AS NUM_LEI, P.PERCE AS PERC, P.DTLEI,\n"
           u"       P.DTPUBLICACAO AS DTPUBLIC\n"
           u"FROM RDB$DATABASE\n"
           u"LEFT JOIN (SELECT FIRST 1 LEI, PERCE, DTLEI, DTPUBLICACAO FROM PARAMORC ORDER BY CODIGO) P ON 1 = 1"_s,
    .campos = {inicio(), texto("NUM_LEI", 10), valor("VALOR"), kPercentual,
               valor([](const Linha &l) { return percentual(l) * l.numero("VALOR") / 100.0 + l.numero("VALOR"); }),
               data("DTLEI"), data("DTLEI"), data("DTPUBLIC")},
    .verifica = verificaOrcamento,
};

const Documento k201{
    .codigo = "201",
    // The revenue unit of the client record gives the organ and budget unit.
    .sql = u"SELECT R.CODRE, T.NOMRE, SUM(R.TOTOR) AS TOTOR, "_s + colunasUnidadeReceita()
        + u"\n"
          u"FROM RECORC R\n"
          u"INNER JOIN RECTAB T ON T.CODRE = R.CODRE\n"
          u"INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA\n"
          u"WHERE E.EMPRESA IN ({ENTIDADES})\n"
          u"GROUP BY 1, 2, 4, 5\n"
          u"ORDER BY 1"_s,
    .parametros = parametrosUnidadeReceita,
    .campos = QList<Campo>{inicio(), codigo("OR", 2), codigo("UO", 2),
                                     calculado([](const Linha &l) { return TextoSIM(SoNumeros(l.texto("CODRE")) + u"00"_s, 12); }),
                                     texto("NOMRE", 120), valor("TOTOR")},
    .verifica = [](Linha &l) { l.tamanhoMinimo(7, u"DESCRIÇÃO DA SUB-RUBRICA"_s, l.texto("NOMRE")); },
};

const Documento k202{
    .codigo = "202",
    .sql = u"SELECT P.CODTCE AS \"OR\", B.CODTCE AS UO, O.CATEC, C.NOME, SUM(O.DOTAC) AS DOTAC\n"
           u"FROM DESORC O\n"
           u"LEFT JOIN TABCATEC C ON C.CATEC = O.CATEC\n"_s
        + kUnidades
        + u"WHERE O.EMPRESA IN ({ENTIDADES})\n"
          u"GROUP BY 1, 2, 3, 4\n"
          u"ORDER BY 1, 2, 3"_s,
    .campos = QList<Campo>{inicio(), codigo("OR", 2), codigo("UO", 2), kCategoria, texto("NOME", 120), valor("DOTAC")},
    .verifica = [](Linha &l) { l.tamanhoMinimo(7, u"DESCRIÇÃO DO ELEMENTO DE DESPESA"_s, l.texto("NOME")); },
};

const Documento k203{
    .codigo = "203",
    // The sphere is social security ("S") for 10 and 20, fiscal ("F")
    // otherwise; an activity without a description repeats its name.
    .sql = u"SELECT "_s + kColunasProjeto
        + u",\n"
          u"       CASE WHEN O.ESFERA IN (10, 20) THEN 'S' ELSE 'F' END AS ESFERA, A.NOME,\n"
          u"       COALESCE(NULLIF(TRIM(A.INDICADOR), ''), A.NOME) AS INDICADOR,\n"
          u"       SUM(O.DOTAC) AS DOTAC\n"
          u"FROM DESORC O\n"_s
        + kUnidades
        + u"LEFT JOIN TABPROJATIV A ON A.PROJATIV = O.PROJATIV\n"
          u"WHERE O.EMPRESA IN ({ENTIDADES})\n"
          u"GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11\n"
          u"ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9"_s,
    .campos = QList<Campo>{inicio()} + kClassificacaoProjeto
        + QList<Campo>{texto("ESFERA", 1), texto("NOME", 120), texto("INDICADOR", 255), valor("DOTAC")},
    .verifica =
        [](Linha &l) {
            l.tamanhoMinimo(13, u"NOME DO PROJETO OU ATIVIDADE"_s, l.texto("NOME"));
            l.tamanhoMinimo(14, u"DESCRIÇÃO DO PROJETO OU ATIVIDADE"_s, l.texto("INDICADOR"));
        },
};

const Documento k204{
    .codigo = "204",
    .sql = u"SELECT "_s + kColunasProjeto
        + u", O.CATEC, SUM(O.DOTAC) AS DOTAC\n"
          u"FROM DESORC O\n"_s
        + kUnidades
        + u"WHERE O.EMPRESA IN ({ENTIDADES})\n"
          u"GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9\n"
          u"ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9"_s,
    .campos = QList<Campo>{inicio()} + kClassificacaoProjeto + QList<Campo>{kCategoria, valor("DOTAC")},
};

const Documento k205{
    .codigo = "205",
    // The programmes that have allocations of the entities.
    .sql = u"SELECT DISTINCT A.PROGRAMA, A.NOME\n"
           u"FROM TABPROGRAMA A\n"
           u"INNER JOIN DESDIS D ON D.PROGRAMA = A.PROGRAMA\n"
           u"WHERE D.EMPRESA IN ({ENTIDADES})\n"
           u"ORDER BY A.PROGRAMA"_s,
    .campos = QList<Campo>{inicio(), codigo("PROGRAMA", 4), texto("NOME", 120)},
    .verifica = [](Linha &l) { l.tamanhoMinimo(5, u"NOME DO PROGRAMA DE GOVERNO"_s, l.texto("NOME")); },
};

const RegistraEscritores registro{k200, k201, k202, k203, k204, k205};

} // namespace

} // namespace geracao
