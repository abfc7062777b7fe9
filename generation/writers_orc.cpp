// The budget documents (.ORC) of the budget run "00": the budget law and its
// totals (200), the revenue estimate per revenue item (201), the
// appropriation per organ, budget unit and economic category (202), per
// project or activity (203) and per element within a project or activity
// (204), and the government programmes (205).

#include "escritores.h"
#include "escritores_comum.h"
#include "escritores_orc_bal.h"
#include "funcoes.h"

namespace geracao {

using namespace escrita;

namespace {

// The budget law's parameters are kept in the budget module.
const QString kSolucaoParametros = QStringLiteral("INFORME NO MODULO \"ORÇAMENTO\"> PARÂMETROS> ORÇAMENTÁRIO");
// Shown as the wrong value when a date is null and there is no text to quote.
const QString kCampoVazio = QStringLiteral("CAMPO VAZIO");

QString data(Gerador &g, const QString &campo)
{
    return DataAAAAMMDD(g.aux().field(campo).asDate());
}

// Logs one error and marks the document's status as having errors. posicao is the field's position
// in the written line, counted from 1. The fields of inicioLinha take 1 to 3, so the first value a
// writer appends is field 4. Adding or moving a field means renumbering the positions passed here
// and to VERIFICA_TAMANHO_MINIMO.
void erro(Gerador &g, int posicao, const QString &titulo, const QString &texto, const QString &valorErrado)
{
    g.ESCREVE_ERRO(posicao, titulo, texto, valorErrado, kSolucaoParametros);
    g.estado().StatusDocumento = kStatusComErros;
}

// The court codes of the power and budget unit of an appropriation.
const QString kUnidades = QStringLiteral(
    "LEFT JOIN TABPODER P ON P.PODER = O.PODER\n"
    "LEFT JOIN TABORGAO B ON B.PODER = O.PODER AND B.ORGAO = O.ORGAO\n");

// The classification of a project or activity: power, budget unit,
// function, sub-function, programme, kind and number of the project or
// activity, action (fields 4 to 11 of 203 and 204).
const QString kColunasProjeto = QStringLiteral(
    "P.CODTCE AS \"OR\", B.CODTCE AS UO, O.FUNCAO, O.SUBFUNCAO, O.PROGRAMA,\n"
    "       SUBSTRING(O.PROJATIV FROM 1 FOR 1) AS PROJTIP, SUBSTRING(O.PROJATIV FROM 2 FOR 3) AS PROJATIV, O.ACAO");

// Reads the current row by the aliases that kColunasProjeto sets, so it works only for a query
// that selects those columns. The order of the list is the order of the fields in the line,
// whatever the order of the SELECT.
QStringList classificacaoProjeto(Gerador &g)
{
    // The query has already split PROJATIV: a stored 2015 arrives as kind 2 and number 015.
    return {codigo(g.texto(QStringLiteral("OR")), 2),       codigo(g.texto(QStringLiteral("UO")), 2),
            codigo(g.texto(QStringLiteral("FUNCAO")), 2),   codigo(g.texto(QStringLiteral("SUBFUNCAO")), 3),
            codigo(g.texto(QStringLiteral("PROGRAMA")), 4), TextoSIM(g.texto(QStringLiteral("PROJTIP")), 1),
            codigo(g.texto(QStringLiteral("PROJATIV")), 3), codigo(g.texto(QStringLiteral("ACAO")), 4)};
}

// The economic category (element): its digits, at most eight.
QString categoria(Gerador &g)
{
    // Punctuation goes before the cut to eight, so that separators don't use up places:
    // 3.3.90.30.00 becomes 33903000.
    return TextoSIM(SoNumeros(g.texto(QStringLiteral("CATEC"))), 8);
}

} // namespace

// Writes the single line of the budget law. The line is written first and its missing values are
// reported afterwards, so an incomplete law still yields a line along with its errors.
void GERA_200_DO(Gerador &g)
{
    Documento d;
    // Every appropriation of the database, whatever the entity; the law's
    // parameters from the first row of PARAMORC. The query always has one row.
    d.sql = [] {
        // The LEFT JOIN on 1 = 1 keeps the row when PARAMORC is empty. The law's columns are then
        // null, and the null dates are reported below.
        return QStringLiteral(
            "SELECT (SELECT SUM(O.DOTAC) FROM DESORC O) AS VALOR, P.LEI AS NUM_LEI, P.PERCE AS PERC, P.DTLEI,\n"
            "       P.DTPUBLICACAO AS DTPUBLIC\n"
            "FROM RDB$DATABASE\n"
            "LEFT JOIN (SELECT FIRST 1 LEI, PERCE, DTLEI, DTPUBLICACAO FROM PARAMORC ORDER BY CODIGO) P ON 1 = 1");
    };
    d.porRegistro = [&] {
        const double total = numero(g, QStringLiteral("VALOR"));
        // Read as text as well as a number, because a blank percentage has to be told apart before
        // it is used in the calculation.
        const QString percentualTexto = g.texto(QStringLiteral("PERC"));
        QString percentual = QStringLiteral("0.00");
        // Without a percentage the limit is the total itself.
        QString limite = valor(total);
        if (!EstaEmBranco(percentualTexto)) {
            const double p = numero(g, QStringLiteral("PERC"));
            percentual = valor(p);
            // The limit is the total plus the percentage of it: with a total of 1000000 and 10
            // percent, 100000 + 1000000 = 1100000.
            limite = valor(p * total / 100.0 + total);
        }
        gravaLinha(g, inicioLinha(g) << TextoSIM(g.texto(QStringLiteral("NUM_LEI")), 10) << valor(total) << percentual
                                     << limite << data(g, QStringLiteral("DTLEI")) << data(g, QStringLiteral("DTLEI"))
                                     << data(g, QStringLiteral("DTPUBLIC")));
        // Compares the formatted text, so a blank percentage, which keeps the initial 0.00, is
        // reported, and so is a stored one that valor formats as 0.00.
        if (aparaBrancos(percentual) == QLatin1String("0.00"))
            erro(g, 6, QStringLiteral("VALOR DO PERCENTUAL"),
                 QStringLiteral("VALOR DO PERCENTUAL DE SUPLEMENTAÇÃO NÃO INFORMADO"), QStringLiteral("0.00"));
        if (g.aux().field(QStringLiteral("DTLEI")).isNull())
            erro(g, 8, QStringLiteral("DATA DA LEI"), QStringLiteral("DATA DA LEI NÃO PREENCHIDA"), kCampoVazio);
        if (g.aux().field(QStringLiteral("DTPUBLIC")).isNull())
            erro(g, 10, QStringLiteral("DATA DA PUBLICAÇÃO"), QStringLiteral("DATA DA PUBLICAÇÃO NÃO PREENCHIDA"),
                 kCampoVazio);
    };
    escreveDocumento(g, QStringLiteral("200"), d);
}

void GERA_201_RE(Gerador &g)
{
    Documento d;
    // The revenue unit of the client record gives the organ and budget unit.
    d.sql = [&] {
        // The subquery on CADCLI gives at most one row, so joining it on 1 = 1 repeats no revenue
        // row and leaves SUM(R.TOTOR) unaffected. The inner join to RECTAB leaves out revenue
        // whose code is not in that table.
        return QStringLiteral(
                   "SELECT R.CODRE, T.NOMRE, SUM(R.TOTOR) AS TOTOR, SUBSTRING(C.TCECE_REC FROM 1 FOR 2) AS \"OR\",\n"
                   "       SUBSTRING(C.TCECE_REC FROM 3 FOR 3) AS UO\n"
                   "FROM RECORC R\n"
                   "INNER JOIN RECTAB T ON T.CODRE = R.CODRE\n"
                   "INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA\n"
                   "LEFT JOIN (SELECT FIRST 1 TCECE_REC FROM CADCLI) C ON 1 = 1\n"
                   "WHERE E.EMPRESA IN (%1)\n"
                   "GROUP BY 1, 2, 4, 5\n"
                   "ORDER BY 1")
            .arg(g.listaEntidadesSQL());
    };
    d.porRegistro = [&] {
        const QString nome = g.texto(QStringLiteral("NOMRE"));
        gravaLinha(g, inicioLinha(g) << codigo(g.texto(QStringLiteral("OR")), 2)
                                     << codigo(g.texto(QStringLiteral("UO")), 2)
                                     << TextoSIM(SoNumeros(g.texto(QStringLiteral("CODRE"))) + QStringLiteral("00"), 12)
                                     << TextoSIM(nome, 120) << valor(numero(g, QStringLiteral("TOTOR"))));
        // The check gets the description as read, not the text cut to 120 for the line.
        g.VERIFICA_TAMANHO_MINIMO(7, QStringLiteral("DESCRIÇÃO DA SUB-RUBRICA"), nome);
    };
    escreveDocumento(g, QStringLiteral("201"), d);
}

void GERA_202_DE(Gerador &g)
{
    Documento d;
    d.sql = [&] {
        // The left joins keep an appropriation whose category or unit has no match in the lookup
        // tables; its amount is still summed and written, with the missing columns null. An inner
        // join here would lower the document's total without notice.
        return QStringLiteral("SELECT P.CODTCE AS \"OR\", B.CODTCE AS UO, O.CATEC, C.NOME, SUM(O.DOTAC) AS DOTAC\n"
                              "FROM DESORC O\n"
                              "LEFT JOIN TABCATEC C ON C.CATEC = O.CATEC\n"
                              "%1"
                              "WHERE O.EMPRESA IN (%2)\n"
                              "GROUP BY 1, 2, 3, 4\n"
                              "ORDER BY 1, 2, 3")
            .arg(kUnidades, g.listaEntidadesSQL());
    };
    d.porRegistro = [&] {
        const QString nome = g.texto(QStringLiteral("NOME"));
        gravaLinha(g, inicioLinha(g) << codigo(g.texto(QStringLiteral("OR")), 2)
                                     << codigo(g.texto(QStringLiteral("UO")), 2) << categoria(g) << TextoSIM(nome, 120)
                                     << valor(numero(g, QStringLiteral("DOTAC"))));
        g.VERIFICA_TAMANHO_MINIMO(7, QStringLiteral("DESCRIÇÃO DO ELEMENTO DE DESPESA"), nome);
    };
    escreveDocumento(g, QStringLiteral("202"), d);
}

void GERA_203_PA(Gerador &g)
{
    Documento d;
    // The sphere is social security ("S") for 10 and 20, fiscal ("F")
    // otherwise; an activity without a description repeats its name.
    d.sql = [&] {
        // GROUP BY goes by column position: 1 to 8 are kColunasProjeto, 9 to 11 the sphere, name
        // and description. A column added to that constant shifts the numbers here and in 204.
        // Since the sphere is grouped after the CASE, amounts under 10 and 20 fall into one S
        // line, while a project that also has another sphere gets a second line with F.
        return QStringLiteral("SELECT %1,\n"
                              "       CASE WHEN O.ESFERA IN (10, 20) THEN 'S' ELSE 'F' END AS ESFERA, A.NOME,\n"
                              "       COALESCE(NULLIF(TRIM(A.INDICADOR), ''), A.NOME) AS INDICADOR,\n"
                              "       SUM(O.DOTAC) AS DOTAC\n"
                              "FROM DESORC O\n"
                              "%2"
                              "LEFT JOIN TABPROJATIV A ON A.PROJATIV = O.PROJATIV\n"
                              "WHERE O.EMPRESA IN (%3)\n"
                              "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11\n"
                              "ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9")
            .arg(kColunasProjeto, kUnidades, g.listaEntidadesSQL());
    };
    d.porRegistro = [&] {
        const QString nome = g.texto(QStringLiteral("NOME"));
        const QString indicador = g.texto(QStringLiteral("INDICADOR"));
        // The + binds tighter than <<, so the eight classification fields go in before the sphere,
        // which becomes field 12.
        gravaLinha(g, inicioLinha(g) + classificacaoProjeto(g)
                          << TextoSIM(g.texto(QStringLiteral("ESFERA")), 1) << TextoSIM(nome, 120)
                          << TextoSIM(indicador, 255) << valor(numero(g, QStringLiteral("DOTAC"))));
        g.VERIFICA_TAMANHO_MINIMO(13, QStringLiteral("NOME DO PROJETO OU ATIVIDADE"), nome);
        g.VERIFICA_TAMANHO_MINIMO(14, QStringLiteral("DESCRIÇÃO DO PROJETO OU ATIVIDADE"), indicador);
    };
    escreveDocumento(g, QStringLiteral("203"), d);
}

void GERA_204_EP(Gerador &g)
{
    Documento d;
    d.sql = [&] {
        // The three-argument arg fills all the places in one pass, so a percent sign inside an
        // inserted text is not taken for a place. The fragments need DESORC under the alias O, and
        // kColunasProjeto also needs the P and B that kUnidades joins.
        return QStringLiteral("SELECT %1, O.CATEC, SUM(O.DOTAC) AS DOTAC\n"
                              "FROM DESORC O\n"
                              "%2"
                              "WHERE O.EMPRESA IN (%3)\n"
                              "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9\n"
                              "ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9")
            .arg(kColunasProjeto, kUnidades, g.listaEntidadesSQL());
    };
    // The query selects no description, so this document has no minimum length to check.
    d.porRegistro = [&] {
        gravaLinha(g, inicioLinha(g) + classificacaoProjeto(g)
                          << categoria(g) << valor(numero(g, QStringLiteral("DOTAC"))));
    };
    escreveDocumento(g, QStringLiteral("204"), d);
}

void GERA_205_PG(Gerador &g)
{
    Documento d;
    // The programmes that have allocations of the entities.
    d.sql = [&] {
        // The join repeats a programme for each of its rows in DESDIS, and DISTINCT brings it back
        // to one line: three allocations of one programme give a single line. Programmes with no
        // row for the chosen entities are left out.
        return QStringLiteral("SELECT DISTINCT A.PROGRAMA, A.NOME\n"
                              "FROM TABPROGRAMA A\n"
                              "INNER JOIN DESDIS D ON D.PROGRAMA = A.PROGRAMA\n"
                              "WHERE D.EMPRESA IN (%1)\n"
                              "ORDER BY A.PROGRAMA")
            .arg(g.listaEntidadesSQL());
    };
    d.porRegistro = [&] {
        const QString nome = g.texto(QStringLiteral("NOME"));
        gravaLinha(g, inicioLinha(g) << codigo(g.texto(QStringLiteral("PROGRAMA")), 4) << TextoSIM(nome, 120));
        g.VERIFICA_TAMANHO_MINIMO(5, QStringLiteral("NOME DO PROGRAMA DE GOVERNO"), nome);
    };
    escreveDocumento(g, QStringLiteral("205"), d);
}

// Passes the functions themselves without calling them; no document is written here.
void registraEscritoresORC(RegistroEscritores &registro)
{
    // Each number is written twice, here and in the writer's own call to escreveDocumento, and
    // nothing in this code ties the two together, so change them as a pair.
    registro.registra(QStringLiteral("200"), GERA_200_DO);
    registro.registra(QStringLiteral("201"), GERA_201_RE);
    registro.registra(QStringLiteral("202"), GERA_202_DE);
    registro.registra(QStringLiteral("203"), GERA_203_PA);
    registro.registra(QStringLiteral("204"), GERA_204_EP);
    registro.registra(QStringLiteral("205"), GERA_205_PG);
}

} // namespace geracao
