// The public works document (.OSE): the municipal works and engineering
// services of the register VARUR_OBRA whose date of accountability falls in
// the month (901), whatever the entity of the run.

#include "basedados.h"
#include "escritor.h"

namespace geracao {

using namespace campos;

namespace {

// The date range includes both end days, and a row with a null DATA_PRESTACAO_OBR is left out
// because BETWEEN is not true for null. ORGAO_OBR is split by position, so "0203" gives OR "02"
// and UO "03"; a code stored without its leading zero would shift both. The order of the fields is
// the layout of the line, while the SELECT order is free because columns are read by name.
const Documento k901{
    .codigo = "901",
    // ORGAO_OBR holds the court codes of the power (OR) and of the organ (UO).
    .sql = u"SELECT SUBSTRING(O.ORGAO_OBR FROM 1 FOR 2) AS \"OR\", SUBSTRING(O.ORGAO_OBR FROM 3 FOR 2) AS UO,\n"
           u"       O.UNI_ORCAMENTARIA_OBR, O.CODIGO_OBR, O.DATA_INI_OBR, O.TIPO_OBR, O.NUMERO_OBR, O.DESCRICAO_OBR,\n"
           u"       O.TIPO_EXEC_OBR, O.DATA_TERMINO_OBR, O.VALOR_OBR, O.REGISTRO_OBR, O.REG_ENGENHEIRO_OBR,\n"
           u"       O.NOME_ENGENHEIRO_OBR, O.CPF_ENGENHEIRO_OBR, O.DATA_INI_ENGENHEIRO_OBR, O.CNPJ_EMP_ENGENHEIRO_OBR,\n"
           u"       O.NOME_EMP_ENGENHEIRO_OBR, O.REG_EMP_OBR, O.FONE_EMP_OBR, O.ENDERECO_EMP_OBR, O.CEP_EMP_OBR,\n"
           u"       O.CIDADE_EMP_OBR, O.UF_EMP_OBR\n"
           u"FROM VARUR_OBRA O\n"
           u"WHERE O.DATA_PRESTACAO_OBR BETWEEN :DATA_INICIAL AND :DATA_FINAL\n"
           u"ORDER BY O.ORGAO_OBR, O.UNI_ORCAMENTARIA_OBR, O.CODIGO_OBR"_s,
    .campos = {documento(), municipio(), data("DATA_INI_OBR"), texto("TIPO_OBR", 1), codigo("CODIGO_OBR", 4),
               exercicio(), codigo("OR", 2), codigo("UO", 2), texto("DESCRICAO_OBR", 510), texto("TIPO_EXEC_OBR", 1),
               data("DATA_TERMINO_OBR"), valor("VALOR_OBR"), texto("REGISTRO_OBR", 25),
               texto("REG_ENGENHEIRO_OBR", 15), texto("NOME_ENGENHEIRO_OBR", 40), texto("CPF_ENGENHEIRO_OBR", 11),
               data("DATA_INI_ENGENHEIRO_OBR"), texto("CNPJ_EMP_ENGENHEIRO_OBR", 25),
               texto("NOME_EMP_ENGENHEIRO_OBR", 60), texto("REG_EMP_OBR", 25), texto("FONE_EMP_OBR", 11),
               texto("ENDERECO_EMP_OBR", 255), texto("CEP_EMP_OBR", 8), texto("CIDADE_EMP_OBR", 30),
               texto("UF_EMP_OBR", 2)},
    .verifica =
        [](Linha &l) {
            // The first argument is the one-based place of the column in the field list:
            // DESCRICAO_OBR is ninth, after exercicio() sixth and OR and UO. Inserting or moving a
            // field means renumbering these checks by hand.
            l.tamanhoMinimo(9, u"DESCRIÇÃO DA OBRA OU SERVIÇO DE ENGENHARIA"_s, l.texto("DESCRICAO_OBR"));
            l.tamanhoMinimo(15, u"NOME DO ENGENHEIRO RESPONSAVEL PELA OBRA"_s, l.texto("NOME_ENGENHEIRO_OBR"));
            l.tamanhoMinimo(19, u"NOME DA EMPRESA DE ENGENHARIA"_s, l.texto("NOME_EMP_ENGENHEIRO_OBR"));
            l.tamanhoMinimo(22, u"ENDEREÇO DA EMPRESA DE ENGENHARIA"_s, l.texto("ENDERECO_EMP_OBR"));
            // Place 24 is the last but one of the 25 fields, just before UF_EMP_OBR.
            l.tamanhoMinimo(24, u"NOME DO MUNICIPIO EM QUE ESTA A EMPRESA DE ENGENHARIA"_s, l.texto("CIDADE_EMP_OBR"));
        },
};

// Must stay below k901: objects of one source file are initialised in the order they are defined,
// and this one takes the finished document.
const RegistraEscritores registro{k901};

} // namespace

} // namespace geracao
