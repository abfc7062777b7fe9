// The commitment, invoice and liquidation documents of the expenditure group
// (.DCD): the commitments of the month with their supplier (601), their
// annulments (606) and the origin of their resources (608); the invoices
// recorded against commitments (602) and the items of those invoices (603);
// the liquidations (612), with their payroll part, and the reversals of
// liquidations (610).
//
// 612 leaves the payroll total of the month (TotalFolhaLQ) for document 958
// and compares its liquidated total with the one document 302 left for the
// same month, responsibility and entities.

#include "basedados.h"
#include "despesa_comum.h"
#include "escritor.h"
#include "escritores_dcd_empenhos.h"
#include "funcoes.h"
#include "funcoes_tce.h"

namespace geracao {

using namespace campos;
using namespace despesa;

// --- derivations ------------------------------------------------------------------

QString tipoEmpenhoSIM(const QString &tpem)
{
    if (tpem == u"OR")
        return u"O"_s;
    if (tpem == u"GL")
        return u"G"_s;
    if (tpem == u"ES")
        return u"E"_s;
    // A kind the court's layout does not know is left empty.
    return QString();
}

QString modalidadeLicitacao(const QString &licit)
{
    const QString primeiro = licit.left(1);
    return primeiro == u"D" || primeiro == u"I" ? primeiro : u"N"_s;
}

Fornecedor fornecedorSIM(const QString &tipoEmpresa, const QString &insmf, const QString &tipoFolha)
{
    if (tipoFolha == u"F")
        return {u"6"_s, u"66666666666"_s};
    if (tipoFolha == u"D")
        return {u"7"_s, u"77777777777"_s};
    Fornecedor f;
    f.documento = SoNumeros(insmf);
    if (!EstaEmBranco(SoDigitos(tipoEmpresa)))
        f.tipo = SoNumeros(tipoEmpresa);
    else
        f.tipo = f.documento.size() == 11 ? u"2"_s : u"1"_s;
    return f;
}

QString origemRecurso(const QString &fonteTCE)
{
    const QString origem = aparaBrancos(fonteTCE);
    return origem.isEmpty() ? u"P"_s : origem;
}

bool origemValida(const QString &origem)
{
    return QStringLiteral("A,B,E,G,H,F,I,D,P,S,U,9").contains(origem);
}

QString numeroAutorizacao(const QString &autorizacao)
{
    // Read as a whole number and written back: the digits without their
    // leading zeros, however many digits there are.
    const QString digitos = ZerosAntes(SoDigitos(autorizacao), 15);
    qsizetype inicio = 0;
    while (inicio < digitos.size() && digitos.at(inicio) == u'0')
        ++inicio;
    return inicio == digitos.size() ? u"0"_s : digitos.mid(inicio);
}

bool liquidacaoDeFolha(const QString &tipo)
{
    return !EstaEmBranco(tipo) && tipo != u"00";
}

namespace {

// --- 601 NE: commitments ------------------------------------------------------------

// The payroll type of the commitment's category: of the VARUR_FOLHA
// patterns that the category matches, the most specific one (fewest "_"),
// so that a commitment is reported once whatever patterns overlap; between
// patterns as specific, the first in code order.
const QString kTipoFolhaEmpenho =
    u"(SELECT FIRST 1 F.TIPO FROM VARUR_FOLHA F WHERE A.CATEC LIKE F.CATEC\n"
    u"        ORDER BY CHAR_LENGTH(F.CATEC) - CHAR_LENGTH(REPLACE(F.CATEC, '_', '')), F.CATEC, F.TIPO)"_s;

// The authoriser of the entity, or the first authoriser of expenses registered.
QString cpfDaEntidade(const QString &coluna)
{
    return u"COALESCE(Z.%1, (SELECT FIRST 1 V.CPF FROM VARUR_GEST V WHERE V.TIPO = '1' ORDER BY V.CODIGO)) AS %1"_s.arg(
        coluna);
}

// A CPF field: its digits zero-padded to 11, quoted.
Campo cpf(const QString &coluna)
{
    return calculado([coluna](const Linha &l) { return TextoSIM(ZerosEsquerda(11, SoNumeros(l.texto(coluna))), 11); });
}

Fornecedor fornecedor(const Linha &l)
{
    return fornecedorSIM(l.texto("TIPO_EMPRESA"), l.texto("INSMF"), l.texto("TIPO_EMP"));
}

const QString kSolucaoFornecedor =
    u"INFORME NO MODULO \"CONTAS\" CADASTRO DE FORNECEDOR. CASO SEJA UM PAGAMENTO DE FOLHA OU DIÁRIA, INFORMAR O "
    u"CÓDIGO DA CATEG. ECONÔMICA EM - TABELAS > FOLHA DE PAGAMENTO"_s;

void verifica601(Linha &l)
{
    l.soma(l.decimal("VADEM"));
    const QString id = u"EMPENHO: "_s + l.texto("NEMPG") + u" - ENTID.: "_s + l.texto("EMPRESA");
    const QString nome = l.texto("NOME");
    l.exigeValor(fornecedor(l).documento, 28, id, u"CNPJ/CPF DO FORNECEDOR NÃO INFORMADO. NOME FORN.:"_s + nome,
                 kSolucaoFornecedor);
    l.exigeValor(l.texto("ENDER"), 30, id, u"ENDEREÇO DO FORNECEDOR NÃO INFORMADO. NOME FORN.:"_s + nome,
                 kSolucaoFornecedor);
    l.exigeValor(l.texto("CEPCI"), 33, id, u"CEP DO FORNECEDOR NÃO INFORMADO. NOME FORN.:"_s + nome, kSolucaoFornecedor);
    l.exigeValor(l.texto("UF"), 34, id, u"UF DO FORNECEDOR NÃO INFORMADO. NOME FORN.:"_s + nome, kSolucaoFornecedor);
    l.exigeValor(l.texto("PRODU"), 17, id, u"HISTÓRICO DO EMPENHO NÃO INFORMADO."_s,
                 u"INFORME NO MODULO \"CONTAS\" > DESPESAS > EMPENHO."_s);
    l.tamanhoMinimo(17, u"HISTORICO DA NOTA DE EMPENHO - "_s + id, l.texto("PRODU"),
                    u"INFORME UM HISTORICO DESTE EMPENHO NO MODULO \"CONTAS\" > DESPESAS > EMPENHO."_s);
    l.tamanhoMinimo(29, u"NOME OU RAZÃO SOCIAL DO CREDOR - "_s + id, nome);
    l.tamanhoMinimo(30, u"ENDEREÇO COMPLETO DO CREDOR - "_s + id, l.texto("ENDER"));
}

const Documento k601{
    .codigo = u"601"_s,
    .sql = u"SELECT P.CODTCE AS \"OR\", G.CODTCE AS UO, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA,\n"
           u"       SUBSTRING(B.PROJATIV FROM 1 FOR 1) AS PROJTIP, SUBSTRING(B.PROJATIV FROM 2 FOR 3) AS PROJATIV,\n"
           u"       B.ACAO, A.CATEC, "_s
        + kTipoFolhaEmpenho + u" AS TIPO_EMP,\n       A.DATAE, A.NEMPG, "_s + anoMesDe(u"A.DATAE"_s)
        + u", A.TPEM, A.PRODU,\n"
          u"       COALESCE(A.SATUA, 0) + COALESCE(A.VADEM, 0) AS ANTERIOR, A.VADEM, A.SATUA,\n       "_s
        + cpfDaEntidade(u"CPF_AUTORID"_s)
        + u",\n"
          u"       A.CONTRATO, T.DTASSI, A.NUMLIC, L.DATAE AS DTLICITACAO, A.LICIT, C.TIPO_EMPRESA, C.INSMF, C.NOME,\n"
          u"       C.ENDER, C.TELEF, C.CEP, C.CEPCI, C.UF, C.CODIF, A.CODOBRA, O.DATAINI,\n       "_s
        + cpfDaEntidade(u"CPF_ORDENA"_s)
        + u", Z.EMPRESA\n"
          u"FROM DESPES A\n"
          u"INNER JOIN DESDIS B ON B.FICHA = A.FICHA\n"_s
        + unidadesDaAlocacao(u"B"_s, u"G"_s)
        + u"INNER JOIN DESFOR C ON C.CODIF = A.CODIF\n"
          u"LEFT JOIN CONTRATOS T ON T.CODIGO = A.CONTRATO\n"
          u"LEFT JOIN CADLIC L ON L.NUMLIC = A.NUMLIC\n"
          u"LEFT JOIN CADOBRA O ON O.SEQUENCIAL = A.CODOBRA\n"
          u"WHERE Z.EMPRESA IN ({ENTIDADES}) AND A.VADEM > 0 AND B.EXTRA = 'N'\n"
          u"  AND "_s
        + noMes(u"A.DATAE"_s)
        + u"\n"
          u"ORDER BY 1, 2, 11, 12, A.PKEMP"_s,
    .campos = inicioEmpenho(u"DATAE"_s)
        + QList<Campo>{
            anoMesRegistro(),
            codigo("FUNCAO", 2),
            codigo("SUBFUNCAO", 3),
            codigo("PROGRAMA", 4),
            texto("PROJTIP", 1),
            codigo("PROJATIV", 3),
            codigo("ACAO", 4),
            digitos("CATEC", 8),
            calculado([](const Linha &l) { return TextoSIM(tipoEmpenhoSIM(l.texto("TPEM")), 1); }),
            texto("PRODU", 510),
            valor("ANTERIOR"),
            valor("VADEM"),
            valor("SATUA"),
            cpf("CPF_AUTORID"),
            digitos("CONTRATO", 10),
            data("DTASSI"),
            texto("NUMLIC", 15),
            data("DTLICITACAO"),
            calculado([](const Linha &l) { return TextoSIM(modalidadeLicitacao(l.texto("LICIT")), 1); }),
            calculado([](const Linha &l) { return TextoSIM(fornecedor(l).tipo, 1); }),
            calculado([](const Linha &l) { return TextoSIM(fornecedor(l).documento, 25); }),
            texto("NOME", 60),
            texto("ENDER", 255),
            telefone(u"TELEF"_s, 11, 31,
                     [](const Linha &l) {
                         return u"TELEFONE DO CREDOR - EMPENHO: "_s + l.texto("NEMPG") + u" - ENTID.: "_s
                             + l.texto("EMPRESA");
                     }),
            texto("CEP", 8),
            texto("CEPCI", 30),
            texto("UF", 2),
            data("DATAINI"),
            fixo(TextoSIM(u"O"_s, 1)),
            codigo("CODOBRA", 4),
            cpf("CPF_ORDENA"),
        },
    .verifica = verifica601,
};

// --- 606 AE: annulments of commitments -------------------------------------------------

const Documento k606{
    .codigo = u"606"_s,
    .sql = u"SELECT P.CODTCE AS \"OR\", O.CODTCE AS UO, Z.EMPRESA, A.NEMPG, A.PKEMP, A.DATAE, A.PKEMPA, A.TPEM, A.PRODU,\n"
           u"       E.DATAE AS DTEMP, E.NEMPG AS E_NEMPG, E.VADEM AS E_VALOR, "_s
        + anoMesDe(u"A.DATAE"_s)
        + u",\n"
          u"       COALESCE(A.SATUA, 0) + COALESCE(A.VADEM, 0) AS ANTERIOR, A.VADEM, A.SATUA\n"
          u"FROM DESPES A\n"
          u"INNER JOIN DESDIS B ON B.FICHA = A.FICHA\n"_s
        + unidadesDaAlocacao(u"B"_s, u"O"_s)
        + u"INNER JOIN DESPES E ON E.PKEMP = A.PKEMPA\n"
          u"WHERE A.VADEM < 0 AND Z.EMPRESA IN ({ENTIDADES}) AND B.EXTRA = 'N'\n"
          u"  AND "_s
        + noMes(u"A.DATAE"_s)
        + u"\n"
          u"ORDER BY 1, 2, 4, 5"_s,
    .campos = inicioEmpenho(u"DTEMP"_s, u"E_NEMPG"_s)
        + QList<Campo>{
            numeroEmpenho(u"NEMPG"_s, 8),
            anoMesRegistro(),
            data("DATAE"),
            // The whole commitment annulled at once, or part of it.
            calculado([](const Linha &l) {
                const bool total = (l.decimal("VADEM") + l.decimal("E_VALOR")) == fb::Decimal(0, 2);
                return TextoSIM(total ? u"T"_s : u"P"_s, 1);
            }),
            texto("PRODU", 255),
            valor("ANTERIOR"),
            valor("VADEM"),
            valor("SATUA"),
        },
    .verifica = [](Linha &l) { l.tamanhoMinimo(12, u"HISTORICO DA ANULAÇÃO DA NOTA DE EMPENHO"_s, l.texto("PRODU")); },
    .oficio = oficioSemValor,
};

// --- 608 RP: origins of the resources ------------------------------------------------------

const Documento k608{
    .codigo = u"608"_s,
    .sql = u"SELECT P.CODTCE AS \"OR\", O.CODTCE AS UO, Z.EMPRESA, A.DATAE, A.NEMPG, F.FONCODIGOTCE, C.DATA,\n"
           u"       COALESCE(C.CONVENIO, 0) AS CONVENIO, A.VADEM, A.PRODU\n"
           u"FROM DESPES A\n"
           u"INNER JOIN DESDIS B ON B.FICHA = A.FICHA\n"
           u"INNER JOIN TABEMPRESA Z ON Z.EMPRESA = B.EMPRESA\n"
           u"LEFT JOIN TABPODER P ON P.PODER = B.PODER\n"
           u"LEFT JOIN TABORGAO O ON O.PODER = B.PODER AND O.ORGAO = B.ORGAO\n"
           u"LEFT JOIN FONCODIGO F ON F.FONCODIGO = B.FONCODIGO\n"
           u"LEFT JOIN CADCONV C ON C.CONVENIO = A.CONVENIO\n"
           u"WHERE Z.EMPRESA IN ({ENTIDADES}) AND A.VADEM > 0 AND B.EXTRA = 'N'\n"
           u"  AND "_s
        + noMes(u"A.DATAE"_s)
        + u"\n"
          u"ORDER BY 1, 2, 5, A.PKEMP"_s,
    .campos = inicioEmpenho(u"DATAE"_s)
        + QList<Campo>{
            calculado([](const Linha &l) { return TextoSIM(origemRecurso(l.texto("FONCODIGOTCE")), 1); }),
            fixo(TextoSIM(u"01"_s, 2)),
            fixo(TextoSIM(QString(), 15)),
            valor("VADEM"),
            // The other origin ("9", the stored code as it is) is described by the commitment's history.
            calculado([](const Linha &l) {
                return TextoSIM(l.texto("FONCODIGOTCE") == u"9" ? l.texto("PRODU") : QString(), 255);
            }),
            anoMesInicial(),
        },
    .verifica =
        [](Linha &l) {
            l.soma(l.decimal("VADEM"));
            const QString origem = origemRecurso(l.texto("FONCODIGOTCE"));
            if (!origemValida(origem))
                l.erro(8, identificacao(l), u" O TIPO DE ORIGEM DE FONTE DE RECURSO É INVÁLIDO."_s,
                       u"VALOR DO CAMPO: \""_s + origem + u'"',
                       u"VERIFIQUE A FONTE DE RECURSO VINCULADA NO MENU TABELAS > FONTES DE RECURSO."_s);
        },
};

// --- 602 NF and 603 IF: invoices and their items -----------------------------------------

// The invoices of the month on budget allocations, with their commitment and
// the allocation's units, the columns and further join (`juncao`) of the
// document, in the document's order. Only tables that give a column are
// joined: an invoice comes once, however many payments, payment orders or
// payment splits its sub-number has.
QString sqlNotas(const QString &colunas, const QString &juncao, const QString &ordem)
{
    return u"SELECT P.CODTCE AS \"OR\", O.CODTCE AS UO, Z.EMPRESA, "_s + colunas
        + u"\n"
          u"FROM NOTA A\n"
          u"INNER JOIN DESPES C ON C.PKEMP = A.PKEMP\n"_s
        + juncao + u"INNER JOIN DESDIS D ON D.FICHA = C.FICHA\n"_s + unidadesDaAlocacao(u"D"_s, u"O"_s) + u"WHERE "_s
        + noMes(u"A.DTLAN"_s) + u" AND D.EXTRA = 'N' AND A.VALOR > 0 AND Z.EMPRESA IN ({ENTIDADES})\nORDER BY "_s
        + ordem;
}

// An electronic invoice: its kind is one of the electronic kinds ("1", "3").
bool notaEletronica(const Linha &l)
{
    return QStringLiteral("1,3").contains(l.texto("TIPONF"));
}

// The invoice number: its digits, quoted (fields 10 and 15 of 602, 10 of 603).
const Campo kNumeroNota = calculado([](const Linha &l) { return TextoSIM(SoNumeros(l.texto("NOTA")), 15); });

const Documento k602{
    .codigo = u"602"_s,
    .sql = sqlNotas(u"C.DATAE AS DATA, C.NEMPG, A.DTLAN AS DTPAG, A.NOTA,\n"
                    u"       CASE WHEN A.CONTROLE = 'E' THEN '1' ELSE '2' END AS TIPONF, 'S' AS TIPO, "_s
                        + anoMesDe(u"A.DTLAN"_s)
                        + u",\n"
                          u"       A.SERIE_SELO, A.NUMERO_SELO, B.INSMF, B.UF, A.CHAVE_NOTA, A.NFE_AUTORIZACAO,\n"
                          u"       A.DTLAN AS EMISSAO, COALESCE(A.VALOR, 0) AS VALOR, COALESCE(A.VLR_BRUTO, 0) AS VLR_BRUTO,\n"
                          u"       COALESCE(A.VLR_DESCONTO, 0) AS VLR_DESCONTO"_s,
                    u"INNER JOIN DESFOR B ON B.CODIF = C.CODIF\n"_s, u"1, 2, 5, 7, A.NUMSUB"_s),
    .campos = inicioEmpenho(u"EMISSAO"_s)
        + QList<Campo>{
            data("DTPAG"),
            calculado([](const Linha &l) { return TextoSIM(EstaEmBranco(l.texto("INSMF")) ? u"V"_s : u"S"_s, 1); }),
            kNumeroNota,
            anoMesRegistro(),
            texto("SERIE_SELO", 2),
            fixo(TextoSIM(QString(), 10)),
            fixo(TextoSIM(QString(), 10)),
            kNumeroNota,
            data("DTPAG"),
            digitos("INSMF", 16),
            texto("UF", 2),
            data("EMISSAO"),
            valor("VALOR"),
            valor("VLR_DESCONTO"),
            valor("VLR_BRUTO"),
            fixo(u"0.00"_s),
            fixo(u"0.00"_s),
            calculado([](const Linha &l) { return notaEletronica(l) ? l.texto("TIPONF") : u"2"_s; }),
            calculado([](const Linha &l) {
                return notaEletronica(l) ? numeroAutorizacao(l.texto("NFE_AUTORIZACAO")) : u"0"_s;
            }),
            calculado([](const Linha &l) { return notaEletronica(l) ? SoDigitos(l.texto("CHAVE_NOTA")) : u"0"_s; }),
            fixo(u"\"\""_s),
        },
    .verifica =
        [](Linha &l) {
            l.soma(l.decimal("VALOR"));
            if (!notaEletronica(l))
                return;
            const QString chave = SoDigitos(l.texto("CHAVE_NOTA"));
            if (chave.size() < 44)
                l.erro(27, identificacao(l),
                       u"O NUMERO DA CHAVE DE ACESSO DA NFE ESTA INCORRETA. ESTE CAMPO DEVE CONTER 44 DIGITOS."_s, chave,
                       u"INFORME NO MODULO \"CONTAS\" A CHAVE DE ACESSO CERTA PARA A NF DESTE EMPENHO."_s);
        },
};

const Documento k603{
    .codigo = u"603"_s,
    // The items are those of the liquidation that the invoice supports (its
    // commitment and sub-number), so each item comes once, under its invoice.
    .sql = sqlNotas(u"C.DATAE AS EMISSAO, C.NEMPG, A.DTLAN AS DTPAG, 'X' AS TIPO, A.NOTA,\n"
                    u"       I.ITEM, I.DESCR, I.UND, I.QTD, I.VLUNIT, I.VLTOTAL"_s,
                    u"INNER JOIN VIEWLIQ_ITEM I ON I.NF = C.PKEMP AND I.NUMSUB = A.NUMSUB\n"_s,
                    u"1, 2, 5, 8, A.NUMSUB, 9"_s),
    .campos = inicioEmpenho(u"EMISSAO"_s)
        + QList<Campo>{
            data("DTPAG"),
            texto("TIPO", 1),
            kNumeroNota,
            codigo("ITEM", 3),
            texto("DESCR", 510),
            texto("UND", 10),
            valor("QTD"),
            valor("VLUNIT"),
            valor("VLTOTAL"),
        },
    .verifica = [](Linha &l) { l.tamanhoMinimo(12, u"DESCRIÇÃO DO ITEM"_s, l.texto("DESCR")); },
    .oficio = oficioSemValor,
};

// --- 612 LQ and 610 EL: liquidations and their reversals ---------------------------------

// The liquidations of the month and their reversals: the commitment, its
// allocation with its units and entity, and its supplier.
QString liquidacoesDoMes(const QString &orgao)
{
    return u"FROM VIEWLIQ A\n"
           u"INNER JOIN DESPES D ON D.PKEMP = A.PKEMP\n"
           u"INNER JOIN DESDIS B ON B.FICHA = D.FICHA\n"_s
        + unidadesDaAlocacao(u"B"_s, orgao) + u"INNER JOIN DESFOR C ON C.CODIF = D.CODIF\n"_s;
}

// Fields 14 to 17 of 612: the payroll month, type, date and value of a
// payroll liquidation; "0", "", "0" and "0.00" for any other.
QStringList camposFolha(const Linha &l)
{
    if (!liquidacaoDeFolha(l.texto("TIPO")))
        return {u"0"_s, u"\"\""_s, u"0"_s, u"0.00"_s};
    return {anoMes(l), TextoSIM(l.texto("TIPO"), 2), DataAAAAMMDD(l.data("DTLIQ")), ValorComPonto(l.numero("VADEM"), 2)};
}

const QList<Campo> kCampos612 = inicioEmpenho(u"DATAE"_s)
    + QList<Campo>{
        data("DTLIQ"),
        anoMesRegistro(),
        calculado([](const Linha &l) { return TextoSIM(SoNumeros(l.estado().GestorCPF), 11); }),
        calculado([](const Linha &l) { return TextoSIM(l.estado().GestorNome, 40); }),
        codigo("NUMSUB", 3),
        valor("VADEM"),
        calculado([](const Linha &l) { return camposFolha(l).join(l.estado().Separador); }),
    };

void liquidacao(Linha &l)
{
    EstadoGeracao &e = l.estado();
    l.gerador().BUSCA_GESTOR(l.texto("CODLO"));
    const fb::Decimal valor = l.decimal("VADEM");
    if (liquidacaoDeFolha(l.texto("TIPO")))
        l.soma(valor, &EstadoGeracao::ValorDocumento2);
    l.gravaLinha(kCampos612);
    l.soma(valor);
    l.tamanhoMinimo(10, u"NOME DO RESPONSAVEL PELA LIQUIDAÇÃO DA DESPESA"_s, e.GestorNome);
}

const Documento k612{
    .codigo = u"612"_s,
    .sql = u"SELECT P.CODTCE AS \"OR\", G.CODTCE AS UO, D.CATEC, B.CODLO, Z.EMPRESA, D.DATAE, D.NEMPG, D.CATEGORIA,\n"
           u"       D.GRUPO, A.DATAE AS DTLIQ, "_s
        + anoMesDe(u"A.DATAE"_s)
        + u", A.NUMSUB,\n"
          u"       CAST(COALESCE(A.VARUR_TIPOFOLHA, '00') AS VARCHAR(2)) AS TIPO, SUM(A.VADEM) AS VADEM\n"_s
        + liquidacoesDoMes(u"G"_s)
        + u"WHERE "_s + noMes(u"A.DATAE"_s)
        + u" AND B.EXTRA = 'N' AND A.VADEM > 0 AND Z.EMPRESA IN ({ENTIDADES})\n"
          u"GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14\n"
          u"ORDER BY 1, 2, 7, 13, 10"_s,
    .escreve = liquidacao,
    // The payroll total of the month starts from nothing as soon as the
    // query has run: an empty month leaves 0 for 958.
    .aposConsulta = [](Gerador &g) { g.estado().TotalFolhaLQ.deixa(0.0, g.chaveTotais()); },
    .aposRegistros =
        [](Gerador &g) {
            EstadoGeracao &e = g.estado();
            e.TotalFolhaLQ.deixa(e.ValorDocumento2, g.chaveTotais());
            comparaTotal(g, e.TotalLiquidadoBD, e.ValorDocumento,
                         {.posicao = 10,
                          .titulo = u"VALOR DA LIQUIDAÇÃO"_s,
                          .erro = u"SOMA DESTE CAMPO ESTA DIFERENTE DO VALOR DECLARADO NO CAMPO 30 DO REGISTRO 302."_s,
                          .documentoOrigem = u"302"_s,
                          .solucao = kSolucaoComparacao302});
        },
    .oficio =
        [](Gerador &g) {
            g.ESCREVE_OFICIO(2, u"Total"_s, g.estado().ValorDocumento);
            g.ESCREVE_OFICIO(3, u"Folha"_s, g.estado().ValorDocumento2);
        },
};

const Documento k610{
    .codigo = u"610"_s,
    // The reversed liquidation is the row of the same commitment whose
    // NUMSUBA names the reversal (see VIEWLIQ); none found leaves its date empty.
    .sql = u"SELECT DISTINCT P.CODTCE AS \"OR\", O.CODTCE AS UO, B.CODLO, D.DATAE AS DTEMP, D.NEMPG, Q.DATAE AS DTLIQ,\n"
           u"       A.DATAE AS DTEST, "_s
        + anoMesDe(u"A.DATAE"_s) + u", Z.EMPRESA\n"_s + liquidacoesDoMes(u"O"_s)
        + u"LEFT JOIN VIEWLIQ Q ON Q.PKEMP = A.PKEMP AND Q.NUMSUBA = A.NUMSUB\n"
          u"WHERE "_s
        + noMes(u"A.DATAE"_s)
        + u" AND A.VADEM < 0 AND Z.EMPRESA IN ({ENTIDADES})\n"
          u"ORDER BY 1, 2, 5, 7, 6"_s,
    .escreve = comGestor(inicioEmpenho(u"DTEMP"_s)
                         + QList<Campo>{
                             data("DTLIQ"),
                             data("DTEST"),
                             anoMesRegistro(),
                             calculado([](const Linha &l) { return TextoSIM(l.estado().GestorNome, 40); }),
                             fixo(TextoSIM(u"ESTORNO DE LIQUIDACAO"_s, 255)),
                         }),
    .oficio = oficioSemValor,
};

const RegistraEscritores registro{k601, k602, k603, k606, k608, k610, k612};

} // namespace

} // namespace geracao
