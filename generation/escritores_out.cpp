// The other documents (.OUT): the daily allowances paid in the month (805)
// and the federal and state transfers received in the month (807). Between
// the two the run has nothing to write.
//
// 805 reads the register of daily allowances (VARUR_DIARIA) with the
// liquidation each allowance belongs to, and reports it once per payment
// order of that liquidation paid within the month: an allowance belongs to
// the file of the month in which it was paid, whatever the month of its
// liquidation (liquidated on 30 March and paid on 2 April, it is in April's
// file).
//
// 807 reads the month's receipts on the budget revenue allocations of
// transfers (revenue codes 1721... federal, 1722... state). The product
// keeps revenue codes with or without their points ("1.7.2.1.01.02" or
// "17210102"): the filter and the FED/EST choice look at the code's digits.

#include "escritores_out.h"

#include "despesa_comum.h"
#include "escritor.h"
#include "funcoes.h"
#include "funcoes_tce.h"

namespace geracao {

using namespace campos;

QString identificadorTransferencia(const QString &codigoReceita, const QString &lancamento,
                                   const QString &exercicio, const QString &mes)
{
    const QString esfera = SoDigitos(codigoReceita).left(4) == u"1721" ? u"FED"_s : u"EST"_s;
    return TextoSIM(esfera + ZerosAntes(lancamento + exercicio + mes, 12), 15);
}

namespace {

// "YYYYMM" of the columns ANO and MES, unquoted: the month of a payment (805)
// or of a receipt (807).
const Campo kAnoMesPagamento =
    calculado([](const Linha &l) { return l.texto("ANO") + ZerosEsquerda(2, l.texto("MES")); });
const Campo kAnoMesReceita = calculado([](const Linha &l) { return l.texto("ANO") + ZerosAntes(l.texto("MES"), 2); });

const Documento k805{
    .codigo = "805",
    // One row per payment of the month of a liquidation that has an
    // allowance: the procedure gives the payment orders of the month.
    .sql = u"SELECT I.CODTCE AS \"OR\", O.CODTCE AS UO, Z.EMPRESA, D.CPF, D.PORTARIA, D.DT_PORTARIA,\n"
           u"       EXTRACT(YEAR FROM P.DTPAG) AS ANO, EXTRACT(MONTH FROM P.DTPAG) AS MES, D.MOTIVO, D.CIDADE, D.UF,\n"
           u"       D.DT_SAIDA, D.DT_CHEGADA, D.QTD, D.VLR_UNI, D.VLR_TOTAL, B.DATAE AS DTEMP, B.NEMPG, P.NUMSUB,\n"
           u"       P.ORDPGSEQ\n"
           u"FROM VARUR_DIARIA D\n"
           u"INNER JOIN VIEWLIQ A ON D.PKEMP = A.PKEMP AND D.NUMSUB = A.NUMSUB\n"
           u"INNER JOIN DESSUB ON DESSUB.PKEMP = A.PKEMP AND DESSUB.NUMLIQ = A.NUMSUB\n"
           u"INNER JOIN VIEWVAPAG_ORDPG(:DATA_INICIAL, :DATA_FINAL) P\n"
           u"        ON P.PKEMP = DESSUB.PKEMP AND P.NUMSUB = DESSUB.NUMSUB\n"
           u"INNER JOIN DESPES B ON B.PKEMP = A.PKEMP\n"
           u"INNER JOIN DESDIS C ON C.FICHA = B.FICHA\n"
           u"INNER JOIN TABPODER I ON I.PODER = C.PODER\n"
           u"INNER JOIN TABORGAO O ON O.PODER = C.PODER AND O.ORGAO = C.ORGAO\n"
           u"INNER JOIN TABEMPRESA Z ON Z.EMPRESA = C.EMPRESA\n"
           u"WHERE Z.EMPRESA IN ({ENTIDADES}) AND C.EXTRA = 'N'\n"
           u"ORDER BY 1, 2, 6, 18, 19, 20"_s,
    .campos = {inicio(), codigo("OR", 2), codigo("UO", 2), digitos("CPF", 11), texto("PORTARIA", 10),
               data("DT_PORTARIA"), kAnoMesPagamento, texto("MOTIVO", 255), texto("CIDADE", 40), texto("UF", 2),
               data("DT_SAIDA"), data("DT_CHEGADA"), valor("QTD", 1), valor("VLR_UNI"), valor("VLR_TOTAL"),
               data("DTEMP"),
               despesa::numeroEmpenho(u"NEMPG"_s, 19),
               codigo("NUMSUB", 3), digitos("ORDPGSEQ", 8)},
    .verifica =
        [](Linha &l) {
            const QString portaria = l.texto("PORTARIA");
            if (EstaEmBranco(portaria))
                l.erro(7, u"EMPENHO: "_s + l.texto("NEMPG") + u" - ENTIDADE: "_s + l.texto("EMPRESA"),
                       u"Numero da Portaria da Diária não foi Informado."_s, portaria,
                       u"Verifique a Diária no Sistema de Contas > Liquidação ou no Menu Cadastro > Diárias deste "
                       u"Sistema."_s);
            l.tamanhoMinimo(10, u"DESCRIÇÃO DO MOTIVO DA DIÁRIA"_s, l.texto("MOTIVO"));
            l.tamanhoMinimo(11, u"NOME DA CIDADE DESTINO DA DIÁRIA"_s, l.texto("CIDADE"));
        },
};

// The digits of a revenue code column.
QString digitosDoCodigo(const Linha &l)
{
    return SoDigitos(l.texto("CODRE"));
}

// The revenue code without points, as its digits, when it begins with `prefixo`.
QString codigoComeca(const QString &prefixo)
{
    return u"REPLACE(R.CODRE, '.', '') LIKE '"_s + prefixo + u"%'"_s;
}

const Documento k807{
    .codigo = "807",
    .sql = u"SELECT E.EMPRESA, D.FUNCAO, R.CODRE, A.NLANC, EXTRACT(YEAR FROM A.DTLAN) AS ANO,\n"
           u"       EXTRACT(MONTH FROM A.DTLAN) AS MES, A.HISTO, C.BANCO, C.AGENCIA, C.CONTAC, T.NOME AS NomeOrgao,\n"
           u"       1 AS tipoTransf, A.DTLAN AS dataREF, A.DTREC AS dataINI, A.DTREC AS dataFIM,\n"
           u"       SUM(R.TOTOR) AS valorPREV, SUM(A.VAREC) AS valorCONT\n"
           u"FROM RECEIT A\n"
           u"LEFT JOIN RECDIS R ON R.FICHA = A.FICHA\n"
           u"LEFT JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA\n"
           u"LEFT JOIN ORGAO_PRESTACAO O ON O.CODIGO_ORG = E.CODIGO_ORG\n"
           u"LEFT JOIN DESCON C ON C.CONTA = A.CONTA\n"
           u"LEFT JOIN DESORC D ON D.FICHA = A.FICHA\n"
           u"LEFT JOIN TABUNIDADE T ON T.PODER = D.PODER AND T.ORGAO = D.ORGAO AND T.UNIDADE = D.UNIDADE\n"
           u"WHERE R.EXTRA = 'N' AND A.DTLAN BETWEEN :DATA_INICIAL AND :DATA_FINAL AND R.EMPRESA IN ({ENTIDADES})\n"
           u"  AND A.VAREC > 0 AND ("_s
        + codigoComeca(u"1721"_s) + u" OR "_s + codigoComeca(u"1722"_s)
        + u") AND C.BANCO <> '000'\n"
          u"GROUP BY E.EMPRESA, D.FUNCAO, R.CODRE, A.NLANC, A.DTLAN, A.DTREC, A.HISTO, C.BANCO, C.AGENCIA, C.CONTAC,\n"
          u"         T.NOME\n"
          u"ORDER BY E.EMPRESA, A.DTLAN, A.NLANC"_s,
    .campos = {documento(), municipio(), calculado([](const Linha &l) {
                   return identificadorTransferencia(l.texto("CODRE"), l.texto("NLANC"), l.estado().Exercicio,
                                                     l.estado().DataInicial.toString(u"MM"_s));
               }),
               kAnoMesReceita,
               calculado([](const Linha &l) { return TextoSIM(digitosDoCodigo(l) + u"00"_s, 12); }),
               texto("FUNCAO", 2), bruto("tipoTransf"), texto("NomeOrgao", 60), texto("HISTO", 255),
               codigo("BANCO", 4),
               calculado([](const Linha &l) { return TextoSIM(ZerosEsquerda(6, SoNumeros(l.texto("AGENCIA"))), 6); }),
               calculado([](const Linha &l) { return TextoSIM(ZerosEsquerda(10, SoNumeros(l.texto("CONTAC"))), 10); }),
               data("dataREF"), data("dataINI"), data("dataFIM"), valor("valorPREV"), valor("valorCONT")},
    .verifica =
        [](Linha &l) {
            l.tamanhoMinimo(8, u"NOME OU RAZÃO SOCIAL DO ORGÃO"_s, l.texto("NomeOrgao"));
            l.tamanhoMinimo(9, u"DESCRIÇÃO DO OBJETO DE TRANSFERENCIA"_s, l.texto("HISTO"));
        },
};

const RegistraEscritores registro{k805, k807};

} // namespace

} // namespace geracao
