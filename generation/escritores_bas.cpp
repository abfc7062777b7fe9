// The register documents (.BAS): managers (101), organs (103), budget units
// (104), bank accounts (106), extra-budget accounts (107), managing units
// (108) and expense authorisers (109).

#include "escritor.h"
#include "funcoes.h"
#include "funcoes_tce.h"

namespace geracao {

using namespace campos;

namespace {

// The managing units that hold a budget allocation of the entities: asked
// per unit, so a unit's many allocations do not multiply its rows, and found
// through the unit's index alone ("+ 0" keeps the engine from also reading
// the entity index, which lists nearly every allocation, for each unit).
const QString kUnidadeComDotacao = QStringLiteral(
    "EXISTS (SELECT 1 FROM DESDIS D\n"
    "        WHERE D.PODER = T.PODER AND D.ORGAO = T.ORGAO AND D.UNIDADE = T.UNIDADE\n"
    "          AND D.EXTRA = 'N' AND D.EMPRESA + 0 IN ({ENTIDADES}))");

// Managers (101) or expense authorisers (109) of the entities' managing units.
QString sqlGestores(bool somenteOrdenadores)
{
    // The two-argument arg fills both markers in one pass: %1 takes the unit filter, %2 the type
    // condition or nothing. The filter refers to T, so TABUNIDADE must keep that alias, and
    // {ENTIDADES} is still in the returned text. ORDER BY goes by column position, so a column
    // added or moved in the SELECT list means renumbering it. ANO and MES come from DT_INICIO and
    // need no place in the order.
    return QStringLiteral(
               "SELECT DISTINCT P.CODTCE AS \"OR\", R.CODTCE AS UO, T.CODTCE AS UG, G.CPF, G.INGRESSO, G.VINCULO,\n"
               "       G.NOMEACAO, G.DT_INICIO, G.DT_FIM, G.NOME, G.CARGO, G.TIPO,\n"
               "       EXTRACT(YEAR FROM G.DT_INICIO) AS ANO, EXTRACT(MONTH FROM G.DT_INICIO) AS MES\n"
               "FROM TABUNIDADE T\n"
               "INNER JOIN TABORGAO R ON R.PODER = T.PODER AND R.ORGAO = T.ORGAO\n"
               "INNER JOIN TABPODER P ON P.PODER = T.PODER\n"
               "INNER JOIN VARUR_GEST G ON G.CODLO = T.CODLO\n"
               "WHERE %1%2\n"
               "ORDER BY 3, 1, 2, 4, 10, 8, 9, 5, 6, 7, 11, 12")
        .arg(kUnidadeComDotacao, somenteOrdenadores ? QStringLiteral(" AND G.TIPO = '1'") : QString());
}

// "YYYYMM" of the start date: the year followed by the two-digit month ("00" without a date).
const Campo kAnoMesInicio = calculado([](const Linha &l) { return l.texto("ANO") + ZerosEsquerda(2, l.texto("MES")); });

// The managing unit's court code as a whole number ("01" gives 1); empty
// when it is not one (the record's check logs it).
QString numeroDaUnidade(const QString &codigo)
{
    bool ok = false;
    // Base 10 reads leading zeros as plain padding, so "007" gives 7. Empty text, "1A" or a number
    // too large for 64 bits leaves ok false, and the field is then written empty.
    const qlonglong valor = aparaBrancos(codigo).toLongLong(&ok, 10);
    return ok ? QString::number(valor) : QString();
}

// The entity's address with its district, when it has one, cut to 255 characters.
const QString kEnderecoEmpresa = QStringLiteral(
    "CAST(SUBSTRING(CASE WHEN COALESCE(TRIM(E.BAIRRO), '') = '' THEN E.ENDERECO\n"
    "                    ELSE E.ENDERECO || ', ' || E.BAIRRO END FROM 1 FOR 255) AS VARCHAR(255))");

// Takes managers of every type, and the last field tells them apart: TIPO "1" is written as "1",
// anything else, a missing type included, as "0". In the checks, positions count inicio() as the
// first three fields, so UG is 4, OR 5, UO 6, NOMEACAO 10 and NOME 13. Inserting a field shifts
// the numbers after it.
const Documento k101{
    .codigo = "101",
    .sql = sqlGestores(false),
    .campos = {inicio(), calculado([](const Linha &l) { return EstaEmBranco(l.texto("UG")) ? QString() : l.texto("UG"); }),
               codigo("OR", 2), codigo("UO", 2), digitos("CPF", 11), texto("INGRESSO", 1), texto("VINCULO", 1),
               texto("NOMEACAO", 10), data("DT_INICIO"), kAnoMesInicio, texto("NOME", 40), data("DT_FIM"),
               codigo("CARGO", 2), calculado([](const Linha &l) { return l.texto("TIPO") == u"1" ? u"1"_s : u"0"_s; })},
    .verifica =
        [](Linha &l) {
            // A manager without the court codes of the unit cannot be delivered:
            // the document is completed and the run stops after it.
            if (l.exigeCodigo(Unidade::Gestora, 4, l.texto("UG")))
                l.cancela();
            // The three code checks are separate ifs rather than a chain, so a manager lacking
            // several codes gets each of them checked in the same run.
            if (l.exigeCodigo(Unidade::Orgao, 5, l.texto("OR")))
                l.cancela();
            if (l.exigeCodigo(Unidade::Orcamentaria, 6, l.texto("UO")))
                l.cancela();
            // Unlike the unit codes above, a missing appointment number does not lead to cancela()
            // here.
            l.exigeValor(l.texto("NOMEACAO"), 10, u"NOMEAÇÃO OU POSSE"_s,
                         u"O NUMERO DO EXPEDIENTE DE NOMEAÇÃO OU POSSE DO CPF "_s + l.texto("CPF")
                             + u" NÃO FOI INFORMADO"_s,
                         u"INFORME NO MENU CADASTRO > GESTORES E ORDENADORES"_s);
            l.tamanhoMinimo(13, u"NOME DO GESTOR"_s, l.texto("NOME"));
        },
};

// The first half gives the entities that hold budget allocations; the second adds one row from
// CADCLI under the fixed codes 'AA' and '00', with the contact data of the lowest-numbered entity
// of TIPO_TCE 1. The LEFT JOIN on 1 = 1 keeps that row, with null contact data, when no such
// entity exists. The single arg replaces both %1 markers, and the address expression names E, so
// both selects need that alias.
const Documento k103{
    .codigo = "103",
    .sql = QStringLiteral(
               "SELECT DISTINCT P.CODTCE AS \"OR\", CAST(E.TIPO_TCE AS VARCHAR(11)) AS TIPO_TCE, E.CODMUNTCE,\n"
               "       E.CGC, E.NOME, %1 AS ENDERECO,\n"
               "       E.CEP, E.FONE, E.FAX, E.EMAIL_EMPRESA\n"
               "FROM TABEMPRESA E\n"
               "INNER JOIN DESDIS D ON D.EMPRESA = E.EMPRESA\n"
               "INNER JOIN TABPODER P ON P.PODER = D.PODER\n"
               "WHERE D.EXTRA = 'N' AND E.EMPRESA IN ({ENTIDADES})\n"
               "UNION\n"
               "SELECT 'AA', '00', X.CODMUNTCE, C.CGC, C.CLNT1, X.ENDERECO, X.CEP, X.FONE, X.FAX, X.EMAIL_EMPRESA\n"
               "FROM CADCLI C\n"
               "LEFT JOIN (SELECT FIRST 1 E.CODMUNTCE, %1 AS ENDERECO, E.CEP, E.FONE, E.FAX, E.EMAIL_EMPRESA\n"
               "           FROM TABEMPRESA E WHERE E.TIPO_TCE = 1 ORDER BY E.EMPRESA) X ON 1 = 1\n"
               "ORDER BY 1, 5, 4, 2")
               .arg(kEnderecoEmpresa),
    .campos = {inicio(), codigo("OR", 2), codigo("TIPO_TCE", 2), texto("NOME", 80),
               digitos("CGC", 14), texto("ENDERECO", 255), texto("CEP", 8),
               calculado([](const Linha &l) { return TextoSIM(ZerosEsquerda(11, SoNumeros(l.texto("FONE"))), 11); }),
               calculado([](const Linha &l) { return TextoSIM(ZerosEsquerda(11, SoNumeros(l.texto("FAX"))), 11); }),
               texto("EMAIL_EMPRESA", 50)},
    .verifica =
        [](Linha &l) {
            // "O CNPJ DO ORGÃO "01-NOME" PRECISA SER INFORMADO", and so on for the address and postal code.
            const auto exige = [&l](bool falta, int posicao, const QString &titulo, const QString &dado) {
                // Each call passes its own test, so what counts as missing can differ by field
                // while the message stays uniform.
                if (falta)
                    l.erro(posicao, titulo,
                           u"O "_s + dado + u" DO ORGÃO \""_s + l.texto("OR") + u'-' + l.texto("NOME")
                               + u"\" PRECISA SER INFORMADO"_s,
                           kCampoVazio, u"INFORME NO MENU CADASTROS > DADOS DO ORGÃO (OR.BAS - 103)"_s);
            };
            // CNPJ and postal code are judged by their digits alone: a value holding just
            // punctuation, such as "../-", counts as missing. The address below only has to be
            // non-blank.
            exige(SoNumeros(l.texto("CGC")).isEmpty(), 7, u"NUMERO CNPJ DO ORGÃO"_s, u"CNPJ"_s);
            exige(EstaEmBranco(l.texto("ENDERECO")), 8, u"ENDEREÇO DO ORGÃO"_s, u"ENDEREÇO"_s);
            exige(SoNumeros(l.texto("CEP")).isEmpty(), 9, u"CEP DO ORGÃO"_s, u"CEP"_s);
            l.tamanhoMinimo(6, u"NOME DO ORGÃO"_s, l.texto("NOME"));
            l.tamanhoMinimo(8, u"ENDERECO DO ORGÃO"_s, l.texto("ENDERECO"));
        },
};

// The join to DESDIS repeats a unit for each of its allocations, and DISTINCT folds them back. A
// unit with allocations under entities that differ in TIPO_TCE or ADM still gives one row per
// combination. The 'AA' row comes from CADCLI whatever entities are chosen.
const Documento k104{
    .codigo = "104",
    .sql = QStringLiteral(
        "SELECT DISTINCT P.CODTCE AS \"OR\", O.CODTCE AS UO, O.NOME, CAST(E.TIPO_TCE AS VARCHAR(11)) AS TIPO_TCE,\n"
        "       E.ADM\n"
        "FROM TABORGAO O\n"
        "INNER JOIN TABPODER P ON P.PODER = O.PODER\n"
        "INNER JOIN DESDIS D ON D.PODER = O.PODER AND D.ORGAO = O.ORGAO\n"
        "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA\n"
        "WHERE D.EXTRA = 'N' AND E.EMPRESA IN ({ENTIDADES})\n"
        "UNION\n"
        "SELECT 'AA', 'AA', C.CLNT1, '00', 'D' FROM CADCLI C\n"
        "ORDER BY 1, 2, 3, 4, 5"),
    .campos = {inicio(), codigo("OR", 2), codigo("UO", 2), codigo("TIPO_TCE", 2),
               texto("NOME", 80), texto("ADM", 1)},
    .verifica = [](Linha &l) { l.tamanhoMinimo(7, u"NOME DA UNIDADE ORÇAMENTÁRIA"_s, l.texto("NOME")); },
};

// 106: accounts of earmarked resources (3121...) say which resource they hold.
QString classeConta(const Linha &l)
{
    // An account such as "31210005" gives "1" and "31110005" gives "2"; text shorter than four
    // characters also gives "2". especieConta() tests the same prefix, so the two must change
    // together.
    return l.texto("BALCO").left(4) == u"3121" ? u"1"_s : u"2"_s;
}

// The quote marks are part of the returned value, so these results are two or four characters
// long.
QString especieConta(const Linha &l)
{
    // Other accounts get a pair of quotes with nothing between them, not an empty string.
    if (l.texto("BALCO").left(4) != u"3121")
        return u"\"\""_s;
    static const QStringList doze{"ED", "EA", "FU", "FA", "QE", "CE", "DD", "TE"};
    static const QStringList dez{"SD", "SA"};
    static const QStringList nove{"PR", "AA"};
    const QString tipo = l.texto("TIPO");
    // The match is exact and case-sensitive: "FU" gives 12, "SD" 10 and "PR" 09, while "fu", an
    // empty type or an unlisted one falls through to 00.
    return doze.contains(tipo) ? u"\"12\""_s
        : dez.contains(tipo)   ? u"\"10\""_s
        : nove.contains(tipo)  ? u"\"09\""_s
                               : u"\"00\""_s;
}

// The SQL is built per run rather than fixed, because its WHERE clause depends on the month
// chosen.
const Documento k106{
    .codigo = "106",
    // From February on only the accounts opened in the month; January (and
    // the budget run) reports every account.
    .montaSql =
        [](const Gerador &g) {
            // LEFT JOINs keep accounts whose power or budget unit is not set, so the check below
            // can report them; inner joins would drop them silently. In every month, accounts
            // without a positive opening balance or with bank '000' stay out. The cast to DATE
            // drops the time of day, so an account dated 15:00 on the last day still falls within
            // BETWEEN.
            return QStringLiteral(
                       "SELECT P.CODTCE AS \"OR\", B.CODTCE AS UO, C.BANCO, C.AGENCIA, C.CONTA, C.CONTAC, C.DTLAN,\n"
                       "       C.SALDOINICIAL, C.TIPO, C.BALCO, C.RECUR AS DESCRICAO\n"
                       "FROM DESCON C\n"
                       "LEFT JOIN TABPODER P ON P.PODER = C.PODER_TCE\n"
                       "LEFT JOIN TABORGAO B ON B.PODER = C.PODER_TCE AND B.ORGAO = C.ORGAO_TCE\n"
                       "LEFT JOIN VINGRUPO G ON G.VINGRUPO = C.VINGRUPO\n"
                       "LEFT JOIN VINCODIGO V ON V.VINGRUPO = C.VINGRUPO AND V.VINCODIGO = C.VINCODIGO\n"
                       "WHERE C.SALDOINICIAL > 0 AND C.EMPRESA IN ({ENTIDADES}) AND C.BANCO <> '000'%1\n"
                       "ORDER BY C.CONTA")
                .arg(g.escolhas.CboMesSIMIndice >= 2
                         ? u"\n  AND CAST(C.DTLAN AS DATE) BETWEEN :DATA_INICIAL AND :DATA_FINAL"_s
                         : QString());
        },
    .campos = {inicio(), codigo("OR", 2), codigo("UO", 2), codigo("BANCO", 4),
               calculado([](const Linha &l) { return TextoSIM(ZerosEsquerda(6, SoNumeros(l.texto("AGENCIA"))), 6); }),
               calculado([](const Linha &l) { return TextoSIM(ZerosEsquerda(10, SoNumeros(l.texto("CONTAC"))), 10); }),
               anoMes(), data("DTLAN"), valor("SALDOINICIAL"), calculado(classeConta), calculado(especieConta),
               texto("DESCRICAO", 255)},
    .verifica =
        [](Linha &l) {
            // The results are ignored here: an account without these codes does not call
            // cancela(), as a manager in 101 does.
            l.exigeCodigo(Unidade::Orgao, 5, l.texto("OR"), u"INFORME NO MENU TABELAS > UO PARA CONTAS "_s);
            l.exigeCodigo(Unidade::Orcamentaria, 6, l.texto("UO"), u"INFORME NO MENU TABELAS > UO PARA CONTAS"_s);
        },
};

// The query has no entity or month condition, so each run lists the whole EXTRA table, with a
// balance of zero. BALCO is not written; it sorts the rows and identifies the account in the error
// message.
const Documento k107{
    .codigo = "107",
    .sql = u"SELECT DISTINCT BALCO, BALCO_TCE, DESCRICAO, 0 AS SALDO\n"
           u"FROM EXTRA\n"
           u"ORDER BY 1, 2, 3"_s,
    .campos = {inicio(), zeros("BALCO_TCE", 9),
               calculado([](const Linha &l) {
                   // Exercise followed by the two-digit month of the start date: exercise 2024
                   // with a start in March gives "202403".
                   return l.estado().Exercicio + l.estado().DataInicial.toString(u"MM"_s);
               }),
               texto("DESCRICAO", 80), valor("SALDO")},
    .verifica =
        [](Linha &l) {
            l.exigeValor(l.texto("BALCO_TCE"), 4, u"BALCO: "_s + l.texto("BALCO") + u'-' + l.texto("DESCRICAO"),
                         u"A CONTA NÃO FOI PARAMETRIZADA."_s, u"PARAMETRIZE PELO MENU TABELAS > CÓD. EXTRA. ORÇAM."_s);
        },
};

// The chamber reports its managing units under the code 99.
bool camara(const Linha &l)
{
    // Both the UG field and its check in 108 ask this function, which keeps them in agreement.
    return l.escolhas().ComboResponsavelIndice == 1;
}

const Documento k108{
    .codigo = "108",
    .sql = u"SELECT DISTINCT P.CODTCE AS \"OR\", B.CODTCE AS UO, T.CODTCE AS UG, T.NOME, T.LEI_NUMERO,\n"
           "       EXTRACT(YEAR FROM T.DT_LEI) AS DT_LEI\n"
           "FROM TABUNIDADE T\n"
           "INNER JOIN TABPODER P ON P.PODER = T.PODER\n"
           "INNER JOIN TABORGAO B ON B.PODER = T.PODER AND B.ORGAO = T.ORGAO\n"
           "WHERE "_s
        + kUnidadeComDotacao + u"\nORDER BY 3, 1, 2, 4, 5, 6"_s,
    .campos = {inicio(), calculado([](const Linha &l) { return camara(l) ? u"99"_s : numeroDaUnidade(l.texto("UG")); }),
               codigo("OR", 2), codigo("UO", 2), dataInicioExercicio(), anoMesInicial(), texto("NOME", 80),
               dataInicioExercicio(), calculado([](const Linha &l) {
                   // DT_LEI is already just the year here, extracted by the query, not a full
                   // date.
                   return TextoSIM(ZerosAntes(l.texto("LEI_NUMERO"), 3) + u'/' + ZerosAntes(l.texto("DT_LEI"), 4), 10);
               })},
    .verifica =
        [](Linha &l) {
            // The chamber's line carries 99 whatever is stored, so its code needs no check. For
            // the others, numeroDaUnidade() leaves the field empty when the code is not a number,
            // and this check reports it.
            if (!camara(l))
                l.exigeCodigoNumerico(Unidade::Gestora, 4, l.texto("UG"));
            l.tamanhoMinimo(9, u"NOME DA UNIDADE GESTORA"_s, l.texto("NOME"));
        },
};

// Same query as 101, narrowed to TIPO '1'. The start date is written twice, as fields 7 and 12,
// which puts the name at position 14 instead of 13.
const Documento k109{
    .codigo = "109",
    .sql = sqlGestores(true),
    .campos = {inicio(), calculado([](const Linha &l) { return numeroDaUnidade(l.texto("UG")); }), codigo("OR", 2),
               codigo("UO", 2), data("DT_INICIO"), digitos("CPF", 11), texto("INGRESSO", 1), texto("VINCULO", 1),
               texto("NOMEACAO", 10), data("DT_INICIO"), kAnoMesInicio, texto("NOME", 40), data("DT_FIM"),
               codigo("CARGO", 2)},
    .verifica =
        [](Linha &l) {
            l.exigeCodigoNumerico(Unidade::Gestora, 4, l.texto("UG"));
            l.tamanhoMinimo(14, u"NOME DO ORDENADOR"_s, l.texto("NOME"));
        },
};

// Objects at namespace scope in one source file are initialised in the order they are defined, so
// this line must stay below the documents it takes. A new document of this group has to be added
// to the list.
const RegistraEscritores registro{k101, k103, k104, k106, k107, k108, k109};

} // namespace

} // namespace geracao
