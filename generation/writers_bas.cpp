// The register documents (.BAS): managers (101), organs (103), budget units
// (104), bank accounts (106), extra-budget accounts (107), managing units
// (108) and expense authorisers (109).

#include "basedados.h"
#include "escritores.h"
#include "escritores_comum.h"
#include "funcoes.h"
#include "funcoes_tce.h"
#include "gerador.h"

namespace geracao {

using escrita::codigo;
using escrita::inicioLinha;

namespace {

// Value column of the error entries for fields that were left blank, where there is no text to
// show.
const QString kCampoVazio = QStringLiteral("CAMPO VAZIO");

// Reads the date from the record the query cursor is on, so it must be called before the cursor
// moves to the next one.
QString data(Gerador &g, const QString &campo)
{
    return DataAAAAMMDD(g.aux().field(campo).asDate());
}

// The whole number that a free-text court code holds, as decimal text
// ("01" gives 1); false when the code is not a whole number.
bool inteiroDe(const QString &texto, QString *resultado)
{
    // Blanks around the code are dropped first, so " 7 " is accepted as 7. A text of blanks only
    // becomes empty and fails the conversion below.
    const QString t = aparaBrancos(texto);
    bool ok = false;
    // Base 10 is fixed, so a leading zero is never taken as octal: "010" gives 10. "1.5", "12A"
    // and a number too large for 64 bits all leave ok false.
    const qlonglong valor = t.toLongLong(&ok, 10);
    if (!ok)
        return false;
    *resultado = QString::number(valor);
    // The result is assigned only on success; on failure the caller's text stays as it was, which
    // codigoUnidade relies on to get an empty field.
    return true;
}

// Field 4 of 108 and 109: the managing unit's court code as a number. A
// code that is not one is logged for the record and left empty in the line.
struct CodigoUnidade
{
    // Normalised number such as "1" for a stored "01"; empty when valido is false.
    QString campo;      // the text written
    bool valido = true;
    // The code as it was read, kept so that the error entry can quote what the user typed and tell
    // a blank code from a non-numeric one.
    QString original;
};

// Only converts and logs nothing, so the writer can put the field in the line first and report a
// bad code afterwards with registraCodigoUnidadeInvalido.
CodigoUnidade codigoUnidade(const QString &ug)
{
    CodigoUnidade c;
    c.original = ug;
    // When the code is not a whole number, campo keeps its default empty text and that is what
    // goes into the line.
    c.valido = inteiroDe(ug, &c.campo);
    return c;
}

// Second half of codigoUnidade: called once the record's line is written. It does nothing for a
// valid code; otherwise it logs one error at field 4 and marks the document as having errors.
void registraCodigoUnidadeInvalido(Gerador &g, const CodigoUnidade &c)
{
    if (c.valido)
        return;
    // A blank code and a non-numeric one need different messages: the first asks for a code to be
    // set up, the second quotes the wrong text, so that "A1" appears in the entry with its quotes.
    if (EstaEmBranco(c.original))
        g.ESCREVE_ERRO(4, QStringLiteral("CÓDIGO DA UNIDADE GESTORA"),
                       QStringLiteral("O CÓDIGO DA UNIDADE GESTORA PRECISA SER PARAMETRIZADO"), kCampoVazio,
                       QStringLiteral("INFORME NO MENU TABELAS > CÓDIGO UNIDADE GESTORA "));
    else
        g.ESCREVE_ERRO(4, QStringLiteral("CÓDIGO DA UNIDADE GESTORA"),
                       QStringLiteral("O CÓDIGO DA UNIDADE GESTORA PRECISA SER NUMÉRICO"),
                       u'"' + c.original + u'"', QStringLiteral("INFORME NO MENU TABELAS > CÓDIGO UNIDADE GESTORA "));
    g.estado().StatusDocumento = kStatusComErros;
}

// Logs an error entry and marks the document as having errors in one step, so the two cannot drift
// apart. It does not stop the run; GERA_101_GE sets Cancelado itself for that.
void erro(Gerador &g, int posicao, const QString &titulo, const QString &texto, const QString &valor,
          const QString &solucao)
{
    g.ESCREVE_ERRO(posicao, titulo, texto, valor, solucao);
    g.estado().StatusDocumento = kStatusComErros;
}

// Managers (101) or expense authorisers (109) of the entities' managing units.
QString sqlGestores(Gerador &g, bool somenteOrdenadores)
{
    // DISTINCT is needed because several DESDIS rows can lead to the same unit and manager. ORDER
    // BY goes by column position (UG, OR, UO, CPF, NOME, DT_INICIO and so on), so adding or moving
    // a column in the SELECT means renumbering it. The two-argument arg() fills both places in one
    // pass, so a percent sign in the entity list is not taken for a marker.
    return QStringLiteral(
               "SELECT DISTINCT P.CODTCE AS \"OR\", R.CODTCE AS UO, T.CODTCE AS UG, G.CPF, G.INGRESSO, G.VINCULO,\n"
               "       G.NOMEACAO, G.DT_INICIO, G.DT_FIM, G.NOME, G.CARGO, G.TIPO,\n"
               "       EXTRACT(YEAR FROM G.DT_INICIO) AS ANO, EXTRACT(MONTH FROM G.DT_INICIO) AS MES\n"
               "FROM TABUNIDADE T\n"
               "INNER JOIN DESDIS D ON D.PODER = T.PODER AND D.ORGAO = T.ORGAO AND D.UNIDADE = T.UNIDADE\n"
               "INNER JOIN TABORGAO R ON R.PODER = D.PODER AND R.ORGAO = D.ORGAO\n"
               "INNER JOIN TABPODER P ON P.PODER = D.PODER\n"
               "INNER JOIN VARUR_GEST G ON G.CODLO = T.CODLO\n"
               "WHERE D.EXTRA = 'N' AND D.EMPRESA IN (%1)%2\n"
               "ORDER BY 3, 1, 2, 4, 10, 8, 9, 5, 6, 7, 11, 12")
        .arg(g.listaEntidadesSQL(), somenteOrdenadores ? QStringLiteral(" AND G.TIPO = '1'") : QString());
}

// "YYYYMM" of the start date: the year followed by the two-digit month ("00" without a date).
QString anoMesInicio(Gerador &g)
{
    // A start in March 2024 gives year 2024 and month 3, hence "202403"; without the padding it
    // would be "20243".
    return g.texto(QStringLiteral("ANO")) + ZerosEsquerda(2, g.texto(QStringLiteral("MES")));
}

// The entity's address with its district, when it has one, cut to 255 characters.
const QString kEnderecoEmpresa = QStringLiteral(
    "CAST(SUBSTRING(CASE WHEN COALESCE(TRIM(E.BAIRRO), '') = '' THEN E.ENDERECO\n"
    "                    ELSE E.ENDERECO || ', ' || E.BAIRRO END FROM 1 FOR 255) AS VARCHAR(255))");

} // namespace

// Writes one line per manager and then checks the fields it was built from. Missing court codes
// stop the run, while a missing appointment number or a short name does not.
void GERA_101_GE(Gerador &g)
{
    escrita::escreveDocumento(g, QStringLiteral("101"), {.sql = [&] { return sqlGestores(g, false); }, .porRegistro = [&] {
        // The values used both in the line and in the checks are read once here, so the checks
        // judge the same text that was written.
        const QString ug = g.texto(QStringLiteral("UG"));
        const QString orgao = g.texto(QStringLiteral("OR"));
        const QString uo = g.texto(QStringLiteral("UO"));
        const QString cpf = g.texto(QStringLiteral("CPF"));
        const QString nomeacao = g.texto(QStringLiteral("NOMEACAO"));
        const QString nome = g.texto(QStringLiteral("NOME"));
        // The unit code goes out as the text stored, unlike in 108 and 109, which turn it into a
        // number; a code of blanks becomes an empty field. The last field is 1 for TIPO "1", the
        // value sqlGestores selects for expense authorisers, and 0 for any other. The positions in
        // the error entries below count the unit code as field 4, so inserting a field here shifts
        // them.
        escrita::gravaLinha(g, inicioLinha(g) << (EstaEmBranco(ug) ? QString() : ug) << codigo(orgao, 2) << codigo(uo, 2)
                                << TextoSIM(SoNumeros(cpf), 11) << TextoSIM(g.texto(QStringLiteral("INGRESSO")), 1)
                                << TextoSIM(g.texto(QStringLiteral("VINCULO")), 1) << TextoSIM(nomeacao, 10)
                                << data(g, QStringLiteral("DT_INICIO")) << anoMesInicio(g) << TextoSIM(nome, 40)
                                << data(g, QStringLiteral("DT_FIM")) << codigo(g.texto(QStringLiteral("CARGO")), 2)
                                << (g.texto(QStringLiteral("TIPO")) == QLatin1String("1") ? QStringLiteral("1")
                                                                                         : QStringLiteral("0")));
        // A manager without the court codes of the unit cannot be delivered:
        // the document is completed and the run stops after it.
        const auto exigeCodigo = [&](const QString &valor, int posicao, const QString &titulo, const QString &erroTexto,
                                     const QString &solucao) {
            if (!EstaEmBranco(valor))
                return;
            erro(g, posicao, titulo, erroTexto, kCampoVazio, solucao);
            // Set only after the entry is logged. It does not leave the callback, so the remaining
            // checks of this record still run.
            g.estado().Cancelado = true;
        };
        // All three codes are checked in turn: a record lacking every one of them yields three
        // entries, and the user can correct them together.
        exigeCodigo(ug, 4, QStringLiteral("CÓDIGO DA UNIDADE GESTORA"),
                    QStringLiteral("O CÓDIGO DA UNIDADE GESTORA PRECISA SER PARAMETRIZADO"),
                    QStringLiteral("INFORME NO MENU TABELAS > CÓDIGO UNIDADE GESTORA "));
        exigeCodigo(orgao, 5, QStringLiteral("CÓDIGO DO ORGÃO"), QStringLiteral("O CÓDIGO DO ORGÃO PRECISA SER PARAMETRIZADO"),
                    QStringLiteral("INFORME NO MENU TABELAS > CÓDIGO ORGÃOS "));
        exigeCodigo(uo, 6, QStringLiteral("CÓDIGO DA UNIDADE ORÇAMENTÁRIA"),
                    QStringLiteral("O CÓDIGO DA UNIDADE ORÇAMENTÁRIA PRECISA SER PARAMETRIZADO"),
                    QStringLiteral("INFORME NO MENU TABELAS > CÓDIGO UNIDADE ORÇAMENTÁRIA "));
        // The entry names the CPF because the number is missing from this person's registration,
        // not from the unit's tables. This error leaves Cancelado alone.
        if (EstaEmBranco(nomeacao))
            erro(g, 10, QStringLiteral("NOMEAÇÃO OU POSSE"),
                 QStringLiteral("O NUMERO DO EXPEDIENTE DE NOMEAÇÃO OU POSSE DO CPF ") + cpf
                     + QStringLiteral(" NÃO FOI INFORMADO"),
                 kCampoVazio, QStringLiteral("INFORME NO MENU CADASTRO > GESTORES E ORDENADORES"));
        g.VERIFICA_TAMANHO_MINIMO(13, QStringLiteral("NOME DO GESTOR"), nome);
    }});
}

void GERA_103_OR(Gerador &g)
{
    // The second half of the UNION adds a line "AA" for the client in CADCLI, with the address of
    // the first entity whose TIPO_TCE is 1. The join ON 1 = 1 is a LEFT JOIN, so that line
    // survives, with empty address data, when there is no such entity. Both halves must keep the
    // same columns in the same order, and both must call TABEMPRESA "E", the alias that
    // kEnderecoEmpresa uses. TIPO_TCE is cast to text to match the literal '00'.
    const auto sql = [&] {
        return QStringLiteral(
                   "SELECT DISTINCT P.CODTCE AS \"OR\", CAST(E.TIPO_TCE AS VARCHAR(11)) AS TIPO_TCE, E.CODMUNTCE,\n"
                   "       E.CGC, E.NOME, %1 AS ENDERECO,\n"
                   "       E.CEP, E.FONE, E.FAX, E.EMAIL_EMPRESA\n"
                   "FROM TABEMPRESA E\n"
                   "INNER JOIN DESDIS D ON D.EMPRESA = E.EMPRESA\n"
                   "INNER JOIN TABPODER P ON P.PODER = D.PODER\n"
                   "WHERE D.EXTRA = 'N' AND E.EMPRESA IN (%2)\n"
                   "UNION\n"
                   "SELECT 'AA', '00', X.CODMUNTCE, C.CGC, C.CLNT1, X.ENDERECO, X.CEP, X.FONE, X.FAX, X.EMAIL_EMPRESA\n"
                   "FROM CADCLI C\n"
                   "LEFT JOIN (SELECT FIRST 1 E.CODMUNTCE, %1 AS ENDERECO, E.CEP, E.FONE, E.FAX, E.EMAIL_EMPRESA\n"
                   "           FROM TABEMPRESA E WHERE E.TIPO_TCE = 1 ORDER BY E.EMPRESA) X ON 1 = 1\n"
                   "ORDER BY 1, 5, 4, 2")
            .arg(kEnderecoEmpresa, g.listaEntidadesSQL());
    };
    escrita::escreveDocumento(g, QStringLiteral("103"), {.sql = sql, .porRegistro = [&] {
        const QString orgao = g.texto(QStringLiteral("OR"));
        const QString nome = g.texto(QStringLiteral("NOME"));
        const QString cgc = g.texto(QStringLiteral("CGC"));
        const QString endereco = g.texto(QStringLiteral("ENDERECO"));
        const QString cep = g.texto(QStringLiteral("CEP"));
        // Phone and fax are reduced to digits before padding to 11, so a ten-digit number gains
        // one leading zero and punctuation takes up no room.
        escrita::gravaLinha(g, inicioLinha(g) << codigo(orgao, 2) << codigo(g.texto(QStringLiteral("TIPO_TCE")), 2)
                                << TextoSIM(nome, 80) << TextoSIM(SoNumeros(cgc), 14) << TextoSIM(endereco, 255)
                                << TextoSIM(cep, 8)
                                << TextoSIM(ZerosEsquerda(11, SoNumeros(g.texto(QStringLiteral("FONE")))), 11)
                                << TextoSIM(ZerosEsquerda(11, SoNumeros(g.texto(QStringLiteral("FAX")))), 11)
                                << TextoSIM(g.texto(QStringLiteral("EMAIL_EMPRESA")), 50));
        // "O CNPJ DO ORGÃO "01-NOME" PRECISA SER INFORMADO", and so on for the address and postal code.
        const auto exige = [&](bool falta, int posicao, const QString &titulo, const QString &dado) {
            // These errors mark the document but do not cancel the run, so one pass shows the
            // missing data of every organ it writes.
            if (falta)
                erro(g, posicao, titulo,
                     QStringLiteral("O ") + dado + QStringLiteral(" DO ORGÃO \"") + orgao + u'-' + nome
                         + QStringLiteral("\" PRECISA SER INFORMADO"),
                     kCampoVazio, QStringLiteral("INFORME NO MENU CADASTROS > DADOS DO ORGÃO (OR.BAS - 103)"));
        };
        // CNPJ and postal code are tested on their digits alone, so a field holding only a mask
        // such as "./-" counts as missing.
        exige(SoNumeros(cgc).isEmpty(), 7, QStringLiteral("NUMERO CNPJ DO ORGÃO"), QStringLiteral("CNPJ"));
        // An address may have no digits, so it is tested for blank text instead.
        exige(EstaEmBranco(endereco), 8, QStringLiteral("ENDEREÇO DO ORGÃO"), QStringLiteral("ENDEREÇO"));
        exige(SoNumeros(cep).isEmpty(), 9, QStringLiteral("CEP DO ORGÃO"), QStringLiteral("CEP"));
        g.VERIFICA_TAMANHO_MINIMO(6, QStringLiteral("NOME DO ORGÃO"), nome);
        g.VERIFICA_TAMANHO_MINIMO(8, QStringLiteral("ENDERECO DO ORGÃO"), endereco);
    }});
}

void GERA_104_UO(Gerador &g)
{
    // An organ can have several DESDIS rows, one for each of its units; DISTINCT brings it back to
    // one line per set of codes, name, type and ADM. The UNION adds a fixed "AA"/"AA" line named
    // after the client, whose literals must stay in step with the five columns above.
    const auto sql = [&] {
        return QStringLiteral(
                   "SELECT DISTINCT P.CODTCE AS \"OR\", O.CODTCE AS UO, O.NOME, CAST(E.TIPO_TCE AS VARCHAR(11)) AS TIPO_TCE,\n"
                   "       E.ADM\n"
                   "FROM TABORGAO O\n"
                   "INNER JOIN TABPODER P ON P.PODER = O.PODER\n"
                   "INNER JOIN DESDIS D ON D.PODER = O.PODER AND D.ORGAO = O.ORGAO\n"
                   "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA\n"
                   "WHERE D.EXTRA = 'N' AND E.EMPRESA IN (%1)\n"
                   "UNION\n"
                   "SELECT 'AA', 'AA', C.CLNT1, '00', 'D' FROM CADCLI C\n"
                   "ORDER BY 1, 2, 3, 4, 5")
            .arg(g.listaEntidadesSQL());
    };
    escrita::escreveDocumento(g, QStringLiteral("104"), {.sql = sql, .porRegistro = [&] {
        const QString nome = g.texto(QStringLiteral("NOME"));
        escrita::gravaLinha(g, inicioLinha(g) << codigo(g.texto(QStringLiteral("OR")), 2) << codigo(g.texto(QStringLiteral("UO")), 2)
                                << codigo(g.texto(QStringLiteral("TIPO_TCE")), 2) << TextoSIM(nome, 80)
                                << TextoSIM(g.texto(QStringLiteral("ADM")), 1));
        // The name is the fourth field appended to the line, and the first one counts as field 4,
        // hence position 7.
        g.VERIFICA_TAMANHO_MINIMO(7, QStringLiteral("NOME DA UNIDADE ORÇAMENTÁRIA"), nome);
    }});
}

void GERA_106_CB(Gerador &g)
{
    // The date filter is built when the query is, from the month chosen in the window. DTLAN is
    // cast to DATE so that an entry made at any hour of the last day still falls inside the
    // BETWEEN.
    const auto sql = [&] {
        // From February on only the accounts opened in the month; January
        // (and the budget run) reports every account.
        const QString filtroData = g.escolhas.CboMesSIMIndice >= 2
            ? QStringLiteral("\n  AND CAST(C.DTLAN AS DATE) BETWEEN %1 AND %2").arg(g.dataInicialSQL(), g.dataFinalSQL())
            : QString();
        // The court codes come through LEFT JOINs on purpose: an account with no matching code
        // still gives a row, with blank codes, and is reported below. An inner join would drop it
        // without a word. Accounts with a zero, negative or null opening balance, or with bank
        // '000', are left out. CONTA only sets the order; CONTAC is the number that is written.
        return QStringLiteral(
                   "SELECT P.CODTCE AS \"OR\", B.CODTCE AS UO, C.BANCO, C.AGENCIA, C.CONTA, C.CONTAC, C.DTLAN,\n"
                   "       C.SALDOINICIAL, C.TIPO, C.BALCO, C.RECUR AS DESCRICAO\n"
                   "FROM DESCON C\n"
                   "LEFT JOIN TABPODER P ON P.PODER = C.PODER_TCE\n"
                   "LEFT JOIN TABORGAO B ON B.PODER = C.PODER_TCE AND B.ORGAO = C.ORGAO_TCE\n"
                   "LEFT JOIN VINGRUPO G ON G.VINGRUPO = C.VINGRUPO\n"
                   "LEFT JOIN VINCODIGO V ON V.VINGRUPO = C.VINGRUPO AND V.VINCODIGO = C.VINCODIGO\n"
                   "WHERE C.SALDOINICIAL > 0 AND C.EMPRESA IN (%1) AND C.BANCO <> '000'%2\n"
                   "ORDER BY C.CONTA")
            .arg(g.listaEntidadesSQL(), filtroData);
    };
    escrita::escreveDocumento(g, QStringLiteral("106"), {.sql = sql, .porRegistro = [&] {
        const QString orgao = g.texto(QStringLiteral("OR"));
        const QString uo = g.texto(QStringLiteral("UO"));
        const QString balco = g.texto(QStringLiteral("BALCO"));
        const QString tipo = g.texto(QStringLiteral("TIPO"));
        // Accounts of earmarked resources (3121...) say which resource they hold.
        QString classe = QStringLiteral("2");
        // This text carries its own quotes because it goes into the line without TextoSIM;
        // accounts outside 3121 write an empty quoted field.
        QString especie = QStringLiteral("\"\"");
        // Compares the first four characters only, so "312101" qualifies, while a code shorter
        // than four characters cannot.
        if (balco.left(4) == QLatin1String("3121")) {
            classe = QStringLiteral("1");
            // The three lists share no code, so the order of the tests below does not matter; a
            // code added to two lists would make it matter. The comparison is exact, including
            // case.
            static const QStringList doze{"ED", "EA", "FU", "FA", "QE", "CE", "DD", "TE"};
            static const QStringList dez{"SD", "SA"};
            static const QStringList nove{"PR", "AA"};
            // A 3121 account of type "SA" gets "10" and one of type "PR" gets "09". A type in none
            // of the lists, including a blank one, gets "00", so it stays distinct from the empty
            // text of the other accounts.
            especie = doze.contains(tipo) ? QStringLiteral("\"12\"")
                : dez.contains(tipo)      ? QStringLiteral("\"10\"")
                : nove.contains(tipo)     ? QStringLiteral("\"09\"")
                                          : QStringLiteral("\"00\"");
        }
        // Branch and account lose their punctuation before being sized, so "1234-5" counts as
        // 12345. The month written is that of the run, while DTLAN is the account's own date.
        escrita::gravaLinha(g, inicioLinha(g) << codigo(orgao, 2) << codigo(uo, 2) << codigo(g.texto(QStringLiteral("BANCO")), 4)
                                << codigo(SoNumeros(g.texto(QStringLiteral("AGENCIA"))), 6)
                                << codigo(SoNumeros(g.texto(QStringLiteral("CONTAC"))), 10) << g.estado().AnoMes
                                << data(g, QStringLiteral("DTLAN"))
                                << ValorComPonto(g.aux().field(QStringLiteral("SALDOINICIAL")).asFloat(), 2)
                                << classe << especie << TextoSIM(g.texto(QStringLiteral("DESCRICAO")), 255));
        // Checked after the line is written, so the account is in the document even with a blank
        // code. Unlike in 101, the run goes on.
        if (EstaEmBranco(orgao))
            erro(g, 5, QStringLiteral("CÓDIGO DO ORGÃO"), QStringLiteral("O CÓDIGO DO ORGÃO PRECISA SER PARAMETRIZADO"),
                 kCampoVazio, QStringLiteral("INFORME NO MENU TABELAS > UO PARA CONTAS "));
        if (EstaEmBranco(uo))
            erro(g, 6, QStringLiteral("CÓDIGO DA UNIDADE ORÇAMENTÁRIA"),
                 QStringLiteral("O CÓDIGO DA UNIDADE ORÇAMENTÁRIA PRECISA SER PARAMETRIZADO"), kCampoVazio,
                 QStringLiteral("INFORME NO MENU TABELAS > UO PARA CONTAS"));
    }});
}

void GERA_107_XC(Gerador &g)
{
    // Captures nothing because the query depends on neither the entities nor the period: every row
    // of EXTRA is taken. SALDO is a constant 0, so the amount field is zero in each line. BALCO is
    // not written, but it is part of the DISTINCT, so two accounts that share a court code and
    // description still give two lines.
    const auto sql = [] {
        return QStringLiteral("SELECT DISTINCT BALCO, BALCO_TCE, DESCRICAO, 0 AS SALDO\n"
                              "FROM EXTRA\n"
                              "ORDER BY 1, 2, 3");
    };
    escrita::escreveDocumento(g, QStringLiteral("107"), {.sql = sql, .porRegistro = [&] {
        const QString codigoTce = g.texto(QStringLiteral("BALCO_TCE"));
        const QString descricao = g.texto(QStringLiteral("DESCRICAO"));
        // The month is the two characters after the first four of DataInicial: "20240301" gives
        // "03", which with an Exercicio of "2024" makes "202403".
        escrita::gravaLinha(g, inicioLinha(g) << ZerosEsquerda(9, codigoTce) << Exercicio + g.estado().DataInicial.mid(4, 2)
                                << TextoSIM(descricao, 80)
                                << ValorComPonto(g.aux().field(QStringLiteral("SALDO")).asFloat(), 2));
        // The test uses the stored code, not the padded one, which would no longer look blank. The
        // title carries the account and its description, since with no court code nothing else
        // would tell the user which account to set up.
        if (EstaEmBranco(codigoTce))
            erro(g, 4, QStringLiteral("BALCO: ") + g.texto(QStringLiteral("BALCO")) + u'-' + descricao,
                 QStringLiteral("A CONTA NÃO FOI PARAMETRIZADA."), kCampoVazio,
                 QStringLiteral("PARAMETRIZE PELO MENU TABELAS > CÓD. EXTRA. ORÇAM."));
    }});
}

void GERA_108_UG(Gerador &g)
{
    // Follows the same path from unit to organ and power as sqlGestores. DT_LEI is an alias for
    // the year alone, not the date, and the ORDER BY positions depend on the column order.
    const auto sql = [&] {
        return QStringLiteral(
                   "SELECT DISTINCT P.CODTCE AS \"OR\", B.CODTCE AS UO, T.CODTCE AS UG, T.NOME, T.LEI_NUMERO,\n"
                   "       EXTRACT(YEAR FROM T.DT_LEI) AS DT_LEI\n"
                   "FROM TABUNIDADE T\n"
                   "INNER JOIN DESDIS D ON D.PODER = T.PODER AND D.ORGAO = T.ORGAO AND D.UNIDADE = T.UNIDADE\n"
                   "INNER JOIN TABPODER P ON P.PODER = D.PODER\n"
                   "INNER JOIN TABORGAO B ON B.PODER = D.PODER AND B.ORGAO = D.ORGAO\n"
                   "WHERE D.EXTRA = 'N' AND D.EMPRESA IN (%1)\n"
                   "ORDER BY 3, 1, 2, 4, 5, 6")
            .arg(g.listaEntidadesSQL());
    };
    escrita::escreveDocumento(g, QStringLiteral("108"), {.sql = sql, .porRegistro = [&] {
        const QString nome = g.texto(QStringLiteral("NOME"));
        // Law number 12 of 2005 becomes "012/2005". ZerosAntes takes the text first and the width
        // second, the reverse of ZerosEsquerda.
        const QString lei = ZerosAntes(g.texto(QStringLiteral("LEI_NUMERO")), 3) + u'/'
            + ZerosAntes(g.texto(QStringLiteral("DT_LEI")), 4);
        // The chamber reports its managing units under the code 99.
        const bool camara = g.escolhas.ComboResponsavelIndice == 1;
        // For the chamber the stored code is not even read. Its value is built as valid, so
        // registraCodigoUnidadeInvalido stays silent even when the unit has no code in the tables.
        const CodigoUnidade ug = camara ? CodigoUnidade{QStringLiteral("99"), true, {}}
                                        : codigoUnidade(g.texto(QStringLiteral("UG")));
        const EstadoGeracao &e = g.estado();
        // The start date, which appears twice, and the start month come from the state of the run,
        // not from the unit's record, so all lines of a run share them.
        escrita::gravaLinha(g, inicioLinha(g) << ug.campo << codigo(g.texto(QStringLiteral("OR")), 2)
                                << codigo(g.texto(QStringLiteral("UO")), 2) << e.DataInicioExercicio << e.AnoMesInicial
                                << TextoSIM(nome, 80) << e.DataInicioExercicio << TextoSIM(lei, 10));
        // Comes after the write, so the unit's line is in the document whether or not its code
        // could be used.
        registraCodigoUnidadeInvalido(g, ug);
        g.VERIFICA_TAMANHO_MINIMO(9, QStringLiteral("NOME DA UNIDADE GESTORA"), nome);
    }});
}

// Uses the managers' query restricted to TIPO '1', but treats a bad unit code more mildly than
// 101: it logs the error and lets the run continue.
void GERA_109_OD(Gerador &g)
{
    escrita::escreveDocumento(g, QStringLiteral("109"), {.sql = [&] { return sqlGestores(g, true); }, .porRegistro = [&] {
        const QString nome = g.texto(QStringLiteral("NOME"));
        // Kept in a variable because the line has the start date twice, as fields 7 and 12; both
        // must be the same.
        const QString inicio = data(g, QStringLiteral("DT_INICIO"));
        const CodigoUnidade ug = codigoUnidade(g.texto(QStringLiteral("UG")));
        escrita::gravaLinha(g, inicioLinha(g) << ug.campo << codigo(g.texto(QStringLiteral("OR")), 2)
                                << codigo(g.texto(QStringLiteral("UO")), 2) << inicio
                                << TextoSIM(SoNumeros(g.texto(QStringLiteral("CPF"))), 11)
                                << TextoSIM(g.texto(QStringLiteral("INGRESSO")), 1)
                                << TextoSIM(g.texto(QStringLiteral("VINCULO")), 1)
                                << TextoSIM(g.texto(QStringLiteral("NOMEACAO")), 10) << inicio << anoMesInicio(g)
                                << TextoSIM(nome, 40) << data(g, QStringLiteral("DT_FIM"))
                                << codigo(g.texto(QStringLiteral("CARGO")), 2));
        registraCodigoUnidadeInvalido(g, ug);
        // Position 14, against 13 in document 101, because the start date is also written ahead of
        // the CPF here.
        g.VERIFICA_TAMANHO_MINIMO(14, QStringLiteral("NOME DO ORDENADOR"), nome);
    }});
}

// Ties each document number to its writer. The number must equal the one the function itself
// passes to escreveDocumento, and a new writer has to be added here to be known to the registry.
void registraEscritoresBAS(RegistroEscritores &registro)
{
    registro.registra(QStringLiteral("101"), GERA_101_GE);
    registro.registra(QStringLiteral("103"), GERA_103_OR);
    registro.registra(QStringLiteral("104"), GERA_104_UO);
    registro.registra(QStringLiteral("106"), GERA_106_CB);
    registro.registra(QStringLiteral("107"), GERA_107_XC);
    registro.registra(QStringLiteral("108"), GERA_108_UG);
    registro.registra(QStringLiteral("109"), GERA_109_OD);
}

} // namespace geracao
