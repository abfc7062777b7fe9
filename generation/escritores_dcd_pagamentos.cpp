// The payment, extra-budget expenditure and transfer documents of the
// expenditure group (.DCD): the payment notes (604) with their bank
// documents (605), the deductions withheld from them (609), the reversals of
// payments (611), the payment notes of payrolls (613), the transfers between
// bank accounts and entities (607), and the payments of extra-budget
// expenditure (614) with their reversals (615).
//
// 604 compares the payments that 302 counts with the paid total 302 left in
// the same run.

#include "despesa_comum.h"
#include "escritor.h"
#include "escritores_dcd_pagamentos.h"
#include "funcoes.h"
#include "funcoes_tce.h"

namespace geracao {

using namespace campos;
using namespace despesa;

// --- derivations ------------------------------------------------------------------

bool chequeInformado(const QString &cheque)
{
    if (!temSoDigitos(cheque))
        return false;
    for (const QChar c : cheque) {
        if (c != u'0')
            return true;
    }
    return false;
}

QString numeroDocumentoCheque(const QString &cheqn, const QString &nempg, const QString &numsub)
{
    // An empty cheque number counts as digits: its number is then the check digit alone.
    if (cheqn.isEmpty() || temSoDigitos(cheqn))
        return cheqn + DigitoModulo11(cheqn);
    return nempg + numsub;
}

DocumentoBancario documentoTransferencia(const QString &cheque, const QString &lancamento)
{
    if (chequeInformado(cheque))
        return {ZerosEsquerda(20, cheque + DigitoModulo11(cheque)), u"1"_s};
    return {ZerosEsquerda(20, lancamento), u"2"_s};
}

ContaPagamento contaPagamentoExtra(const QString &balcoConta, const QString &banco, const QString &agencia,
                                   const QString &contac, const QString &cheqn, const QString &id)
{
    ContaPagamento c;
    c.documento.tipo = u"2"_s;
    if (balcoConta.startsWith(u"3111")) {
        c.banco = u"9999"_s;
        c.agencia = u"999999"_s;
        c.conta = u"9999999999"_s;
        c.documento.tipo = u"9"_s;
    } else {
        c.banco = banco;
        c.agencia = SoNumeros(agencia);
        c.conta = SoNumeros(contac);
    }
    if (chequeInformado(cheqn)) {
        c.documento.tipo = u"1"_s;
        c.documento.numero = cheqn + DigitoModulo11(cheqn);
    } else {
        c.documento.numero = id;
    }
    return c;
}

QString numeroDocumentoEstorno(const QString &cheqn, const QString &id)
{
    return chequeInformado(cheqn) ? cheqn : id;
}

CodigoTCE codigoContaExtra(const QString &codigo)
{
    const QString aparado = aparaBrancos(codigo);
    return {SoNumeros(aparado), aparado.isEmpty() || temSoDigitos(aparado)};
}

namespace {

// --- shared pieces ---------------------------------------------------------------

// Fields 8 and 9 of the payment documents: the payment's sub-number and the
// commitment's key.
const QList<Campo> kPagamento{codigo("NUMSUB", 3), digitos("PKEMP", 8)};

// A bank code zero-padded and quoted, and the digits of an agency or an
// account number zero-padded and quoted.
QString codigoBancario(const QString &valor, int largura)
{
    return TextoSIM(ZerosEsquerda(largura, valor), largura);
}
Campo numeroBancario(const QString &coluna, int largura)
{
    return calculado([coluna, largura](const Linha &l) { return codigoBancario(SoNumeros(l.texto(coluna)), largura); });
}

// The budget condition of 604 and 605: a budget allocation, or an
// extra-budget one on a ledger account of the budget's payments.
const QString kOrcamentaria = u"(C.EXTRA = 'N' OR (C.EXTRA = 'S' AND C.BALCO LIKE '3211%'))"_s;

// OR and UO of 604 and 605: the court codes of the allocation's power and
// budget unit, or the characters of its unit's code when they have none.
const QString kOrgaoUnidadeOuCodlo =
    u"COALESCE(P.CODTCE, SUBSTRING(C.CODLO FROM 1 FOR 2)) AS \"OR\", "
    u"COALESCE(O.CODTCE, SUBSTRING(C.CODLO FROM 3 FOR 2)) AS UO"_s;

// The contingency reserve (organ "99") has no payments of its own to report.
bool reservaDeContingencia(const Linha &l)
{
    return aparaBrancos(l.texto("OR")) == u"99";
}

// The court code of an extra-budget account, written as its digits (609
// field 10, 614 and 615 field 6): a blank one is logged as the units' blank
// codes are; with `soDigitos`, a code with any other character too (609, 615).
void verificaCodigoContaExtra(Linha &l, int posicao, const QString &codigo, bool soDigitos = true)
{
    static const QString titulo = u"CÓDIGO TCE DA CONTA EXTRA-ORÇAMENTÁRIA"_s;
    if (l.exigeValor(codigo, posicao, titulo, u"O CÓDIGO TCE DA CONTA EXTRA-ORÇAMENTÁRIA PRECISA SER PARAMETRIZADO"_s,
                     u"INFORME O CÓDIGO DA CONTA NO MENU TABELAS > CONTAS EXTRA-ORÇAMENTÁRIAS."_s))
        return;
    if (!soDigitos || codigoContaExtra(codigo).valido)
        return;
    l.erro(posicao, titulo, u"O CÓDIGO TCE DA CONTA EXTRA-ORÇAMENTÁRIA DEVE CONTER SOMENTE DÍGITOS."_s,
           u"VALOR DO CAMPO: \""_s + codigo + u'"',
           u"CORRIJA O CÓDIGO DA CONTA NO MENU TABELAS > CONTAS EXTRA-ORÇAMENTÁRIAS."_s);
}

// --- 604 NP: payment notes -----------------------------------------------------------------

const QString kSolucaoGestor = u"CADASTRE-O AQUI MESMO NO MENU CADASTRO > GESTORES E ORDENADORES."_s;

void notaPagamento(Linha &l)
{
    if (reservaDeContingencia(l))
        return;
    l.gerador().BUSCA_GESTOR(l.texto("CODLO"));
    l.gravaLinha(inicioEmpenho(u"DTEMP"_s) + kPagamento
                 + QList<Campo>{
                     anoMesRegistro(),
                     digitos("PKEMP", 8),
                     data("DTPAG"),
                     valor("VAPAG"),
                     valor("PAGAR"),
                     calculado([](const Linha &x) { return TextoSIM(SoNumeros(x.estado().GestorCPF), 11); }),
                     calculado([](const Linha &x) { return TextoSIM(x.estado().GestorNome, 40); }),
                 });
    const EstadoGeracao &e = l.estado();
    const QString id = identificacao(l);
    l.exigeValor(SoNumeros(e.GestorCPF), 15, id, u"O CPF DO RESPONSAVEL PELO PAGAMENTO NÃO FOI INFORMADO."_s,
                 kSolucaoGestor);
    l.exigeValor(e.GestorNome, 16, id, u"O NOME DO RESPONSAVEL PELO PAGAMENTO NÃO FOI INFORMADO."_s, kSolucaoGestor);
    l.tamanhoMinimo(16, u"NOME DO RESPONSAVEL PELO PAGAMENTO"_s, e.GestorNome);
}

// What is still to pay of each commitment at the month's end.
const QString kSituacao = u"INNER JOIN SITUACAO(CAST(:DATA_FINAL AS DATE)) S ON S.PKEMP = A.PKEMP\n"_s;

// The payments of the month with their commitment, its allocation, units
// and entity, and `situacao` (604 and 611 join kSituacao and add the
// condition on the commitment's sign).
QString pagamentosDoMes(const QString &situacao = kSituacao)
{
    return u"FROM VIEWVAPAG A\n"_s + situacao
        + u"INNER JOIN DESPES B ON B.PKEMP = A.PKEMP\n"
          u"INNER JOIN DESFOR D ON D.CODIF = B.CODIF\n"
          u"INNER JOIN DESDIS C ON C.FICHA = B.FICHA\n"_s
        + unidadesDaAlocacao(u"C"_s, u"O"_s) + u"WHERE "_s + noMes(u"A.DTPAG"_s)
        + u" AND Z.EMPRESA IN ({ENTIDADES})\n"_s;
}

// The total 604 compares with the paid total of 302 (field 34): the
// payments of the month as 302 counts them, each by its own sign, so the
// positive ones whatever the sign of their commitment, on the budget
// allocations (the reserve's too). 604's lines follow the commitment's
// sign instead: a payment reversed on a commitment has its line and does
// not count here; a payment on an annulment counts here and has no line.
const QString kPagoComo302 = u"SELECT CAST(SUM(A.VAPAG) AS NUMERIC(18, 2))\n"_s + pagamentosDoMes(QString())
    + u"  AND C.EXTRA = 'N' AND A.VAPAG > 0"_s;

double pagoComo302(const Gerador &g)
{
    const QVariant soma = g.consultaValor(g.montaConsulta(kPagoComo302));
    return soma.isValid() ? soma.value<fb::Decimal>().toDouble() : 0.0;
}

const Documento k604{
    .codigo = u"604"_s,
    // What is still to pay is the commitment's, taken once for each line
    // however many rows of the payment (its payment orders) the line adds up.
    .sql = u"SELECT "_s + kOrgaoUnidadeOuCodlo + u", Z.EMPRESA, B.DATAE AS DTEMP, B.NEMPG, A.NUMSUB, A.PKEMP,\n       "_s
        + anoMesDe(u"A.DTPAG"_s) + u", A.DTPAG, C.CODLO, SUM(A.VAPAG) AS VAPAG, S.APAGAR AS PAGAR\n"_s
        + pagamentosDoMes() + u"  AND "_s + kOrcamentaria
        + u" AND B.VADEM > 0\n"
          u"GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, S.APAGAR\n"
          u"ORDER BY 1, 2, 5, 6"_s,
    .escreve = notaPagamento,
    .aposRegistros =
        [](Gerador &g) {
            EstadoGeracao &e = g.estado();
            e.ValorDocumento = pagoComo302(g);
            comparaTotal(g, e.TotalPagoBD, e.ValorDocumento,
                         {.posicao = 10,
                          .titulo = u"VALOR DA NOTA DE PAGAMENTO"_s,
                          .erro = u"SOMA DESTE CAMPO ESTA DIFERENTE DO VALOR DECLARADO NO CAMPO 34 DO REGISTRO 302."_s,
                          .documentoOrigem = u"302"_s,
                          .solucao = kSolucaoComparacao302,
                          .diferenca = u" =  Diferença: "_s});
        },
    .oficio = oficioSemValor,
};

// --- 605 CP: bank documents of the payment notes ----------------------------------------------

const QString kSolucaoContaCorrente = u"DESTE EMPENHO NO MODULO \"CONTAS\" > CONTA CORRENTE > 1-MANUTENÇÃO."_s;

void chequePagamento(Linha &l)
{
    if (reservaDeContingencia(l))
        return;
    l.gravaLinha(inicioEmpenho(u"DTEMP"_s) + kPagamento
                 + QList<Campo>{
                     codigo("BANCO", 4),
                     numeroBancario(u"AGENCIA"_s, 6),
                     numeroBancario(u"CONTAC"_s, 10),
                     calculado([](const Linha &x) {
                         return TextoSIM(numeroDocumentoCheque(x.texto("CHEQN"), x.texto("NEMPG"), x.texto("NUMSUB")), 20);
                     }),
                     anoMesRegistro(),
                     data("DTLAN"),
                     valor("VALOR"),
                     fixo(u"2"_s),
                 });
    const QString id = identificacao(l);
    l.exigeCodigo(Unidade::Orgao, 5, l.texto("OR"), u"INFORME NO MENU TABELAS > UO PARA CONTAS "_s);
    l.exigeCodigo(Unidade::Orcamentaria, 6, l.texto("UO"), u"INFORME NO MENU TABELAS > UO PARA CONTAS"_s);
    const QString banco = l.texto("BANCO");
    if (EstaEmBranco(banco) || banco == u"000")
        l.erro(10, id, u"O NUMERO DO BANCO NÃO INFORMADO"_s, banco, u"INFORME O BANCO "_s + kSolucaoContaCorrente);
    l.exigeValor(l.texto("AGENCIA"), 11, id, u"O NUMERO DA AGENCIA NÃO INFORMADO"_s,
                 u"INFORME A AGENCIA "_s + kSolucaoContaCorrente);
    l.exigeValor(l.texto("CONTAC"), 12, id, u"O NUMERO DA CONTA CORRENTE NÃO INFORMADO"_s,
                 u"INFORME O NUMERO DA CONTA "_s + kSolucaoContaCorrente);
}

const Documento k605{
    .codigo = u"605"_s,
    .sql = u"SELECT "_s + kOrgaoUnidadeOuCodlo + u", Z.EMPRESA, B.DATAE AS DTEMP, B.NEMPG, A.NUMSUB, A.PKEMP,\n       "_s
        + anoMesDe(u"A.DTLAN"_s)
        + u", A.DTLAN, S.BANCO, S.AGENCIA, S.CONTAC, A.CHEQN, S.BALCO, SUM(A.VALOR) AS VALOR\n"
          u"FROM RATEIO_PAGAMENTO A\n"
          u"INNER JOIN DESCON S ON S.CONTA = A.CONTA\n"
          u"INNER JOIN DESPES B ON B.PKEMP = A.PKEMP\n"
          u"INNER JOIN DESFOR D ON D.CODIF = B.CODIF\n"
          u"INNER JOIN DESDIS C ON C.FICHA = B.FICHA\n"
          u"LEFT JOIN TABPODER P ON P.PODER = C.PODER\n"
          u"LEFT JOIN TABORGAO O ON O.PODER = C.PODER AND O.ORGAO = C.ORGAO\n"
          u"INNER JOIN TABEMPRESA Z ON Z.EMPRESA = C.EMPRESA\n"
          u"WHERE "_s
        + noMes(u"A.DTLAN"_s) + u" AND Z.EMPRESA IN ({ENTIDADES}) AND "_s + kOrcamentaria
        + u"\n  AND B.VADEM > 0 AND S.BANCO <> '000'\n"
          u"GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15\n"
          u"ORDER BY 1, 2, 5, 6, 14"_s,
    .escreve = chequePagamento,
    // A month with payments must have their bank documents: an empty month
    // keeps its empty file and says where the splits are made.
    .semRegistros =
        [](Gerador &g) {
            g.ESCREVE_ERRO(6, u"TABELA 605 - CHEQUES DAS NOTAS DE PAGAMENTOS"_s, u"ESTA TABELA PRECISA SER PREENCHIDA"_s,
                           u"TABELA VAZIA"_s,
                           u"FAÇA O RATEIO NO MENU DO SISTEMA CONTAS > CONTA CORRENTE > 6-ORDEM DE PAGAMENTO > 8-EFETUAR "
                           u"RATEIO DOS CHEQUES"_s);
        },
    .oficio = oficioSemValor,
};

// --- 609 DP: deductions ---------------------------------------------------------------------------

const Documento k609{
    .codigo = u"609"_s,
    // A deduction belongs to its commitment, not to one payment: it is
    // written once, with the first payment of the commitment in the month,
    // however many payments (and payment orders) the month has.
    .sql = u"SELECT (SELECT FIRST 1 SUBSTRING(K.TCECE_REC FROM 1 FOR 2) FROM CADCLI K) AS \"OR\",\n"
           u"       (SELECT FIRST 1 SUBSTRING(K.TCECE_REC FROM 3 FOR 3) FROM CADCLI K) AS UO,\n"
           u"       Z.EMPRESA, B.DATAE AS DTEMP, B.NEMPG, A.NUMSUB, A.PKEMP, R.COD_TCE, "_s
        + anoMesDe(u"A.DTPAG"_s)
        + u", E.VALOR, R.EXTRA\n"
          u"FROM DESCSUB E\n"
          u"INNER JOIN (SELECT V.PKEMP, MIN(V.NUMSUB) AS NUMSUB FROM VIEWVAPAG V\n"
          u"            WHERE "_s
        + noMes(u"V.DTPAG"_s)
        + u" GROUP BY V.PKEMP) M ON M.PKEMP = E.PKEMP\n"
          u"INNER JOIN (SELECT DISTINCT V.PKEMP, V.NUMSUB, V.DTPAG FROM VIEWVAPAG V) A\n"
          u"        ON A.PKEMP = M.PKEMP AND A.NUMSUB = M.NUMSUB\n"
          u"INNER JOIN DESPES B ON B.PKEMP = A.PKEMP\n"
          u"INNER JOIN RECDIS R ON R.FICHA = E.FICHA\n"
          u"INNER JOIN TABEMPRESA Z ON Z.EMPRESA = R.EMPRESA\n"
          u"WHERE Z.EMPRESA IN ({ENTIDADES}) AND R.EXTRA = 'S'\n"
          u"ORDER BY 1, 2, 5, 6, E.ID"_s,
    .campos = QList<Campo>{inicio(), codigo("OR", 2), codigo("UO", 2), data("DTEMP"), numeroEmpenho()} + kPagamento
        + QList<Campo>{
            calculado([](const Linha &l) {
                return l.texto("EXTRA") == u"S" ? codigoContaExtra(l.texto("COD_TCE")).digitos : u"0"_s;
            }),
            anoMesRegistro(),
            valor("VALOR"),
            calculado([](const Linha &l) { return TextoSIM(l.texto("EXTRA") == u"S" ? u"E"_s : u"O"_s, 1); }),
        },
    .verifica =
        [](Linha &l) {
            if (l.texto("EXTRA") == u"S")
                verificaCodigoContaExtra(l, 10, l.texto("COD_TCE"));
        },
    .oficio = oficioSemValor,
};

// --- 611 EG: reversals of payments ------------------------------------------------------------

const Documento k611{
    .codigo = u"611"_s,
    // Selected by the sign of the commitment: the payments of annulments.
    .sql = u"SELECT DISTINCT P.CODTCE AS \"OR\", O.CODTCE AS UO, C.CODLO, B.DATAE AS DTEMP, B.NEMPG, A.NUMSUB, A.PKEMP,\n"
           u"       "_s
        + anoMesDe(u"A.DTPAG"_s) + u", A.DTPAG, Z.EMPRESA\n"_s + pagamentosDoMes()
        + u"  AND C.EXTRA = 'N' AND B.VADEM < 0\n"
          u"ORDER BY 1, 2, 5, 6"_s,
    .escreve = comGestor(inicioEmpenho(u"DTEMP"_s) + kPagamento
                         + QList<Campo>{
                             data("DTPAG"),
                             anoMesRegistro(),
                             calculado([](const Linha &l) { return TextoSIM(l.estado().GestorNome, 40); }),
                             fixo(TextoSIM(u"ESTORNO DO PAGAMENTO"_s, 255)),
                         }),
    .oficio = oficioSemValor,
};

// --- 613 PF: payment notes of payrolls ----------------------------------------------------------

const Documento k613{
    .codigo = u"613"_s,
    .sql = u"SELECT P.CODTCE AS \"OR\", O.CODTCE AS UO, Z.EMPRESA, B.DATAE AS DTEMP, B.NEMPG, A.NUMSUB, A.PKEMP,\n"
           u"       "_s
        + anoMesDe(u"A.DTPAG"_s)
        + u", A.DTPAG, Z.CPF_ORDENA, T.TIPO, SUM(A.VAPAG) AS VAPAG\n"
          u"FROM VIEWVAPAG A\n"
          u"INNER JOIN DESPES B ON B.PKEMP = A.PKEMP\n"
          u"INNER JOIN DESFOR D ON D.CODIF = B.CODIF\n"
          u"INNER JOIN DESDIS C ON C.FICHA = B.FICHA\n"_s
        + unidadesDaAlocacao(u"C"_s, u"O"_s)
        + u"INNER JOIN VARUR_FOLHA T ON T.CATEC = B.CATEC\n"
          u"WHERE "_s
        + noMes(u"A.DTPAG"_s)
        + u" AND Z.EMPRESA IN ({ENTIDADES}) AND B.VADEM > 0 AND SUBSTRING(B.CATEC FROM 1 FOR 3) = '3.1'\n"
          u"GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12\n"
          u"ORDER BY 1, 2, 5, 6"_s,
    .campos = inicioEmpenho(u"DTEMP"_s) + kPagamento
        + QList<Campo>{
            anoMesRegistro(),
            texto("TIPO", 2),
            data("DTPAG"),
            anoMesRegistro(),
            valor("VAPAG"),
        },
    .oficio = oficioSemValor,
};

// --- 607 EF: transfers --------------------------------------------------------------------------

// The transfers between accounts and between entities of the month, from an
// account of the entities that is not the cash.
QString transferencias(const QString &tabela, const QString &lancamento, const QString &cheque,
                       const QString &historico, int origem)
{
    return u"SELECT T.%2 AS LANC, CAST(T.DTLAN AS DATE) AS DATA, 'T' AS TIPO, CO.BANCO AS BANCO_ORIG,\n"
           u"       CO.AGENCIA AS AGENCIA_ORIG, CO.CONTAC AS CONTA_ORIG, T.%3 AS CHEQUE, CD.BANCO AS BANCO_DEST,\n"
           u"       CD.AGENCIA AS AGENCIA_DEST, CD.CONTAC AS CONTA_DEST, CAST(T.VALOR AS DOUBLE PRECISION) AS VALOR,\n"
           u"       CAST(SUBSTRING(T.%4 FROM 1 FOR 255) AS VARCHAR(255)) AS HISTO, %5 AS ORIGEM\n"
           u"FROM %1 T\n"
           u"INNER JOIN DESCON CO ON CO.CONTA = T.CONTAORIGEM\n"
           u"INNER JOIN DESCON CD ON CD.CONTA = T.CONTADESTINO\n"
           u"INNER JOIN TABEMPRESA Z ON Z.EMPRESA = CO.EMPRESA\n"
           u"WHERE "_s.arg(tabela, lancamento, cheque, historico, QString::number(origem))
        + noMes(u"T.DTLAN"_s) + u" AND Z.EMPRESA IN ({ENTIDADES}) AND CO.BANCO <> '000'\n"_s;
}

// The bank document of a transfer (fields 9 and 15).
DocumentoBancario documento607(const Linha &l)
{
    return documentoTransferencia(l.texto("CHEQUE"), l.texto("LANC"));
}

const QList<Campo> kCampos607{
    documento(),
    municipio(),
    data("DATA"),
    calculado([](const Linha &l) { return QString::number(l.estado().Sequencia); }),
    texto("TIPO", 1),
    codigo("BANCO_ORIG", 4),
    numeroBancario(u"AGENCIA_ORIG"_s, 6),
    numeroBancario(u"CONTA_ORIG"_s, 10),
    calculado([](const Linha &l) { return TextoSIM(documento607(l).numero, 20); }),
    codigo("BANCO_DEST", 4),
    numeroBancario(u"AGENCIA_DEST"_s, 6),
    numeroBancario(u"CONTA_DEST"_s, 10),
    valor("VALOR"),
    texto("HISTO", 255),
    calculado([](const Linha &l) { return documento607(l).tipo; }),
    calculado([](const Linha &l) { return l.estado().ExercicioMes; }),
};

// Field 4 numbers the transfers within their date (Sequencia of the run).
void transferencia(Linha &l)
{
    const QString data = DataAAAAMMDD(l.data("DATA"));
    EstadoGeracao &e = l.estado();
    e.Sequencia = numeroNaData(e.DataSequencia.isNull() ? 0 : e.Sequencia, e.DataSequencia, data);
    e.DataSequencia = data;
    l.gravaLinha(kCampos607);
    l.tamanhoMinimo(14, u"DESCRIÇÃO DO MOTIVO P/ O ESTORNO OU TRANSFERENCIA FINANCEIRA"_s, l.texto("HISTO"));
}

const Documento k607{
    .codigo = u"607"_s,
    // Within a date the transfers between accounts come before those between
    // entities, each in the order of its number, so that every run numbers
    // them alike.
    .sql = transferencias(u"TRANSFERENCIA"_s, u"NTRANSF"_s, u"CHEQN"_s, u"NOME"_s, 1) + u"UNION ALL\n"_s
        + transferencias(u"TRANSFENTIDADE"_s, u"TRANSFENTIDADE"_s, u"CHEQUE"_s, u"HISTO"_s, 2)
        + u"ORDER BY 2, 13, 1"_s,
    .escreve = transferencia,
    .oficio = oficioSemValor,
};

// --- 614 XD: extra-budget expenditure ----------------------------------------------------------

// OR and UO of 614 and 615: the characters of the extra-budget allocation's unit code.
const QString kOrgaoUnidadeDaExtra =
    u"SUBSTRING(B.CODLO FROM 1 FOR 2) AS \"OR\", SUBSTRING(B.CODLO FROM 3 FOR 2) AS UO"_s;

// Fields 1 to 6 of 614 and 615: document, municipality, exercise, OR, UO
// and the court code of the extra-budget account as its digits, unquoted.
QList<Campo> inicioExtra()
{
    return {inicio(), codigo("OR", 2), codigo("UO", 2),
            calculado([](const Linha &l) { return ZerosEsquerda(9, codigoContaExtra(l.texto("COD_TCE")).digitos); })};
}

// A payment split that records the part withheld from the payment.
const QString kDesconto = u"UPPER(%1.CHEQN) = 'DESCONTO'"_s;

// A field of the account and document that paid an extra-budget expenditure.
Campo daContaPagamento(std::function<QString(const ContaPagamento &)> parte)
{
    return calculado([parte = std::move(parte)](const Linha &l) {
        return parte(contaPagamentoExtra(l.texto("BALCO_CONTA"), l.texto("BANCO"), l.texto("AGENCIA"),
                                         l.texto("CONTAC"), l.texto("CHEQN"), l.texto("ID")));
    });
}

const Documento k614{
    .codigo = u"614"_s,
    // The parts withheld from a payment in the month are summed, however
    // many splits record them. The split, the allocation and the entity are
    // required by the conditions, so they are inner joins: the engine starts
    // from the month's splits instead of every commitment of the year.
    .sql = u"SELECT DISTINCT "_s + kOrgaoUnidadeDaExtra + u", A.NEMPG,\n"
          u"       Z.CODIGO_ORG, Z.EMPRESA, B.COD_TCE, D.BANCO, D.AGENCIA, D.CONTAC, R.CHEQN, "_s
        + anoMesDe(u"A.DATAE"_s)
        + u",\n"
          u"       R.DTLAN, R.ID, D.BALCO AS BALCO_CONTA, F.NOME, R.VALOR,\n"
          u"       COALESCE((SELECT SUM(W.VALOR) FROM RATEIO_PAGAMENTO W\n"
          u"                 WHERE W.PKEMP = A.PKEMP AND "_s
        + kDesconto.arg(u"W"_s) + u" AND "_s + noMes(u"W.DTLAN"_s)
        + u"), 0) AS DESCO\n"
          u"FROM DESPES A\n"
          u"INNER JOIN RATEIO_PAGAMENTO R ON R.PKEMP = A.PKEMP\n"
          u"LEFT JOIN DESCON D ON D.CONTA = R.CONTA\n"
          u"INNER JOIN DESDIS B ON B.FICHA = A.FICHA\n"
          u"LEFT JOIN EXTRA X ON X.EXTRA = B.FICHA\n"
          u"INNER JOIN TABEMPRESA Z ON Z.EMPRESA = B.EMPRESA\n"
          u"LEFT JOIN DESFOR F ON F.CODIF = A.CODIF\n"
          u"WHERE B.EXTRA = 'S' AND Z.EMPRESA IN ({ENTIDADES}) AND "_s
        + noMes(u"R.DTLAN"_s) + u"\n  AND (R.CHEQN IS NULL OR NOT "_s + kDesconto.arg(u"R"_s)
        + u")\n"
          u"ORDER BY 1, 2, 3, 14"_s,
    .campos = inicioExtra()
        + QList<Campo>{
            daContaPagamento([](const ContaPagamento &c) { return codigoBancario(c.banco, 4); }),
            daContaPagamento([](const ContaPagamento &c) { return codigoBancario(c.agencia, 6); }),
            daContaPagamento([](const ContaPagamento &c) { return codigoBancario(c.conta, 10); }),
            daContaPagamento([](const ContaPagamento &c) { return TextoSIM(c.documento.numero, 20); }),
            anoMesRegistro(),
            texto("ID", 8),
            data("DTLAN"),
            valor("VALOR"),
            valor("DESCO"),
            daContaPagamento([](const ContaPagamento &c) { return c.documento.tipo; }),
            texto("NOME", 60),
        },
    .verifica =
        [](Linha &l) {
            l.soma(l.decimal("VALOR"));
            verificaCodigoContaExtra(l, 6, l.texto("COD_TCE"), false);
            l.tamanhoMinimo(17, u"NOME DO CREDOR"_s, l.texto("NOME"));
        },
};

// --- 615 XE: reversals of extra-budget expenditure ------------------------------------------------

void verificaEstornoExtra(Linha &l)
{
    verificaCodigoContaExtra(l, 6, l.texto("COD_TCE"));
    l.tamanhoMinimo(13, u"NOME DO RESPONSAVEL PELO ESTORNO"_s, l.estado().GestorNome);
    l.tamanhoMinimo(14, u"JUSTIFICATIVA PARA O ESTORNO DA DESPESA EXTRA"_s, l.texto("PRODU"));
}

const Documento k615{
    .codigo = u"615"_s,
    .sql = u"SELECT "_s + kOrgaoUnidadeDaExtra + u", Z.EMPRESA, B.COD_TCE,\n"
          u"       D.BANCO, D.AGENCIA, D.CONTAC, R.CHEQN, "_s
        + anoMesDe(u"A.DATAE"_s)
        + u", R.DTLAN, R.ID, R.VALOR, A.PRODU, B.CODLO\n"
          u"FROM DESPES A\n"
          u"INNER JOIN RATEIO_PAGAMENTO R ON R.PKEMP = A.PKEMP\n"
          u"INNER JOIN DESCON D ON D.CONTA = R.CONTA\n"
          u"INNER JOIN DESDIS B ON B.FICHA = A.FICHA\n"
          u"INNER JOIN TABEMPRESA Z ON Z.EMPRESA = B.EMPRESA\n"
          u"WHERE B.EXTRA = 'S' AND A.VADEM < 0 AND Z.EMPRESA IN ({ENTIDADES}) AND "_s
        + noMes(u"A.DATAE"_s)
        + u"\n"
          u"ORDER BY 1, 2, 12"_s,
    .escreve = comGestor(inicioExtra()
                             + QList<Campo>{
                                 codigo("BANCO", 4),
                                 numeroBancario(u"AGENCIA"_s, 6),
                                 numeroBancario(u"CONTAC"_s, 10),
                                 calculado([](const Linha &l) {
                                     return TextoSIM(numeroDocumentoEstorno(l.texto("CHEQN"), l.texto("ID")), 20);
                                 }),
                                 data("DTLAN"),
                                 anoMesRegistro(),
                                 calculado([](const Linha &l) { return TextoSIM(l.estado().GestorNome, 40); }),
                                 texto("PRODU", 255),
                             },
                         verificaEstornoExtra),
    .oficio = oficioSemValor,
};

const RegistraEscritores registro{k604, k605, k607, k609, k611, k613, k614, k615};

} // namespace

} // namespace geracao
