// The revenue-receipt documents (.DCR) of a monthly run: the budget revenue
// receipts (401) and their annulments (402), the extra-budget receipts (403)
// and their annulments (404), all of the reference month. 401 checks its
// total against the revenue of the month that 301 left for the same month,
// responsibility and entities.

#include "escritores_dcr.h"

#include "basedados.h"
#include "escritor.h"
#include "funcoes.h"
#include "funcoes_tce.h"

namespace geracao {

namespace receitas {

const QString kDiversosContribuintes = u"DIVERSOS CONTRIBUINTES"_s;

bool chequeValido(const QString &cheque)
{
    if (cheque.isEmpty() || SoNumeros(cheque).size() != cheque.size())
        return false;
    for (const QChar c : cheque) {
        if (c != u'0')
            return true;
    }
    return false;
}

DocumentoReceita documentoReceita(const QString &contaContabil, const QString &banco, const QString &cheque,
                                  const QString &lancamento, Numeracao numeracao)
{
    DocumentoReceita d{banco, lancamento, u"2"_s};
    // The ledger 3111 holds the cash: no bank of its own.
    if (contaContabil.left(4) == u"3111") {
        d.banco = u"9999"_s;
        d.tipo = u"9"_s;
    }
    if (chequeValido(cheque)) {
        d.tipo = u"1"_s;
        d.numero = cheque + DigitoModulo11(cheque);
    }
    if (numeracao == Numeracao::ZerosAVinte)
        d.numero = ZerosEsquerda(20, d.numero);
    return d;
}

QString nomeContribuinte(const QString &nome)
{
    return EstaEmBranco(nome) ? kDiversosContribuintes : aparaBrancos(nome);
}

namespace {

// A CPF has 11 digits, a CNPJ 14; any other count is not a tax number.
QString tipoPorDigitos(const QString &digitos, const QString &outro)
{
    return digitos.size() == 11 ? u"2"_s : digitos.size() == 14 ? u"1"_s : outro;
}

} // namespace

Contribuinte contribuinteOrcamentario(const QString &inscricao, const QString &nome, const QString &lancamento)
{
    const QString digitos = SoDigitos(inscricao);
    const QString identificacao = digitos.isEmpty() ? u"LANCMENTO "_s + lancamento : digitos;
    return {tipoPorDigitos(SoDigitos(identificacao), u"7"_s), identificacao, nomeContribuinte(nome)};
}

Contribuinte contribuinteExtraOrcamentario(const QString &inscricao, const QString &nome, const QString &lancamento)
{
    const QString nomeDerivado = nomeContribuinte(nome);
    const QString semNumero = nomeDerivado == kDiversosContribuintes ? u"7"_s : u"6"_s;
    const QString digitos = SoDigitos(inscricao);
    if (digitos.isEmpty())
        return {semNumero, u"LANCAMENTO "_s + lancamento, nomeDerivado};
    return {tipoPorDigitos(digitos, semNumero), digitos, nomeDerivado};
}

} // namespace receitas

using namespace campos;
using namespace receitas;

namespace {

// The receipts of the reference month (entries on its last day at any time
// of day included) of the run's entities, with the power and budget unit
// that receive revenue: characters 1-2 and 3-5 of the client record's
// TCECE_REC (bound: parametrosUnidadeReceita). `colunas` follow OR and UO;
// `filtro` adds to the conditions.
QString sqlReceitas(const QString &colunas, const QString &juncoes, const QString &filtro, int agrupadas,
                    const QString &ordem)
{
    QStringList grupo;
    for (int i = 1; i <= agrupadas; ++i)
        grupo << QString::number(i);
    return u"SELECT "_s + colunasUnidadeReceita() + u",\n"
           u"       %1\n"
           u"FROM RECEIT A\n"
           u"INNER JOIN RECDIS R ON R.FICHA = A.FICHA\n"
           u"INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA\n"
           u"INNER JOIN DESCON C ON C.CONTA = A.CONTA\n"
           u"%2"
           u"WHERE %3 AND A.DTLAN >= :DATA_INICIAL AND A.DTLAN < CAST(:DATA_FINAL AS DATE) + 1\n"
           u"  AND E.EMPRESA IN ({ENTIDADES})\n"
           u"GROUP BY %4\n"
           u"ORDER BY %5"_s.arg(colunas, juncoes, filtro, grupo.join(u", "_s), ordem);
}

// An annulment's amount as a positive number.
const QString kAnulado = u"COALESCE(SUM(A.VAREC) * -1, 0) AS VAREC"_s;

// Field 6 of the budget documents: the revenue code's digits and "00".
const Campo kCodigoReceita = calculado([](const Linha &l) { return TextoSIM(SoNumeros(l.texto("CODRE")) + u"00"_s, 12); });

// How a receipt's payer and document are derived from its record (401 and 403 differ).
using ContribuinteDe = Contribuinte (*)(const Linha &);
using DocumentoDe = DocumentoReceita (*)(const Linha &);

// A receipt of 401 or 403: fields 1 to 5, the document's field 6, then
// fields 7 to 20 with the payer and the document of the record.
QList<Campo> camposTalao(const Campo &campo6, ContribuinteDe contribuinte, DocumentoDe documento)
{
    const auto doContribuinte = [contribuinte](QString Contribuinte::*parte, int largura) {
        return calculado([=](const Linha &l) { return TextoSIM(contribuinte(l).*parte, largura); });
    };
    return {inicio(),
            codigo("OR", 2),
            codigo("UO", 2),
            campo6,
            texto("NLANC", 8),
            data("DTLAN"),
            anoMesInicial(),
            valor("VAREC"),
            texto("HISTO", 255),
            doContribuinte(&Contribuinte::tipo, 1),
            doContribuinte(&Contribuinte::identificacao, 25),
            doContribuinte(&Contribuinte::nome, 60),
            calculado([documento](const Linha &l) { return TextoSIM(ZerosEsquerda(4, documento(l).banco), 4); }),
            calculado([](const Linha &l) { return TextoSIM(aparaBrancos(l.texto("AGENCIA")), 6); }),
            codigo("CONTAC", 10),
            calculado([documento](const Linha &l) { return TextoSIM(aparaBrancos(documento(l).numero), 20); }),
            data("DTREC"),
            calculado([documento](const Linha &l) { return documento(l).tipo; })};
}

Contribuinte contribuinte401(const Linha &l)
{
    return contribuinteOrcamentario(l.texto("INSMF"), l.texto("NOME"), l.texto("NLANC"));
}

DocumentoReceita documento401(const Linha &l)
{
    return documentoReceita(l.texto("BALCO"), l.texto("BANCO"), l.texto("CHEQUE"), l.texto("NLANC"),
                            Numeracao::ZerosAVinte);
}

Contribuinte contribuinte403(const Linha &l)
{
    return contribuinteExtraOrcamentario(l.texto("INSMF"), l.texto("NOME"), l.texto("NLANC"));
}

DocumentoReceita documento403(const Linha &l)
{
    return documentoReceita(l.texto("BALCO_CONTA"), l.texto("BANCO"), l.texto("CHEQUE"), l.texto("NLANC"),
                            Numeracao::SemZeros);
}

// Fields 7 to 13 of an annulment of 402 or 404: the amount is positive.
const QList<Campo> kCamposAnulacao{texto("NLANC", 8), data("DTLAN"), data("DTREC"), anoMesInicial(),
                                   fixo(TextoSIM(u"T"_s, 1)), valor("VAREC"), texto("HISTO", 255)};

const QString kTituloHistoricoAnulacao = u"HISTORICO DA ANULAÇÃO"_s;

const Documento k401{
    .codigo = "401",
    // Entries that agree in every column but the amount make one line.
    .sql = sqlReceitas(u"R.CODRE, A.NLANC, A.DTLAN, A.HISTO, A.DTREC, C.BANCO, C.AGENCIA, C.CONTAC, C.BALCO, A.CHEQUE,\n"
                       u"       F.INSMF, F.NOME, SUM(A.VAREC) AS VAREC"_s,
                       u"LEFT JOIN DESFOR F ON F.CODIF = A.CODIF\n"_s, u"R.EXTRA = 'N'"_s, 14, u"4, 5"_s),
    .parametros = parametrosUnidadeReceita,
    .campos = camposTalao(kCodigoReceita, contribuinte401, documento401),
    .verifica =
        [](Linha &l) {
            l.soma(l.decimal("VAREC"));
            l.tamanhoMinimo(11, u"HISTORICO DA RECEITA ORÇAMENTÁRIA"_s, l.texto("HISTO"));
        },
    // The revenue of the month must be the one 301 declared for this run.
    .aposRegistros =
        [](Gerador &g) {
            comparaTotal(g, g.estado().TotalReceitaBR, g.estado().ValorDocumento,
                         {.posicao = 10,
                          .titulo = u"VALOR DA RECEITA"_s,
                          .erro = u"SOMA DESTE CAMPO ESTA DIFERENTE DO VALOR DECLARADO NO CAMPO 12 DO REGISTRO 301."_s,
                          .documentoOrigem = u"301"_s,
                          .solucao = u" ---- "_s});
        },
};

const Documento k402{
    .codigo = "402",
    .sql = sqlReceitas(u"R.CODRE, A.NLANC, A.DTLAN, A.HISTO, A.DTREC, "_s + kAnulado, QString(),
                       u"R.EXTRA = 'N' AND A.VAREC < 0"_s, 7, u"4, 5"_s),
    .parametros = parametrosUnidadeReceita,
    .campos = QList<Campo>{inicio(), codigo("OR", 2), codigo("UO", 2), kCodigoReceita} + kCamposAnulacao,
    .verifica = [](Linha &l) { l.tamanhoMinimo(13, kTituloHistoricoAnulacao, l.texto("HISTO")); },
    .oficio = oficioSemValor,
};

const Documento k403{
    .codigo = "403",
    // The payer is the supplier of the commitment the amount was retained
    // from, else the entry's own.
    .sql = sqlReceitas(u"E.EMPRESA, R.COD_TCE, R.BALCO, A.NLANC, A.DTLAN, A.HISTO, A.DTREC, C.BANCO, C.AGENCIA,\n"
                       u"       C.CONTAC, C.BALCO AS BALCO_CONTA, A.CHEQUE, COALESCE(G.INSMF, F.INSMF) AS INSMF,\n"
                       u"       COALESCE(G.NOME, F.NOME) AS NOME, A.FICHA, SUM(A.VAREC) AS VAREC"_s,
                       u"LEFT JOIN DESFOR F ON F.CODIF = A.CODIF\n"
                       u"LEFT JOIN DESPES H ON H.PKEMP = A.PKEMP\n"
                       u"LEFT JOIN DESFOR G ON G.CODIF = H.CODIF\n"_s,
                       u"R.EXTRA = 'S' AND A.VAREC > 0"_s, 17, u"1, 2, 4, 6"_s),
    .parametros = parametrosUnidadeReceita,
    .campos = camposTalao(calculado([](const Linha &l) { return ZerosEsquerda(9, SoNumeros(l.texto("COD_TCE"))); }),
                          contribuinte403, documento403),
    .verifica =
        [](Linha &l) {
            l.tamanhoMinimo(11, u"HISTORICO DA RECEITA EXTRA-ORÇAMENTÁRIA"_s, l.texto("HISTO"));
            l.tamanhoMinimo(14, u"NOME OU RAZÃO SOCIAL DO CONTRIBUINTE"_s, contribuinte403(l).nome);
        },
    .oficio = oficioSemValor,
};

const Documento k404{
    .codigo = "404",
    // Only the allocations that have their extra-budget account.
    .sql = sqlReceitas(u"E.EMPRESA, R.COD_TCE, R.BALCO, A.NLANC, A.DTLAN, A.HISTO, A.DTREC, A.FICHA, "_s + kAnulado,
                       u"INNER JOIN EXTRA X ON X.EXTRA = R.FICHA_EXTRA\n"_s, u"R.EXTRA = 'S' AND A.VAREC < 0"_s, 10,
                       u"1, 2, 4, 6"_s),
    // Field 6 is quoted here and not padded, unlike 403's.
    .parametros = parametrosUnidadeReceita,
    .campos = QList<Campo>{inicio(), codigo("OR", 2), codigo("UO", 2), digitos("COD_TCE", 9)} + kCamposAnulacao,
    .verifica = [](Linha &l) { l.tamanhoMinimo(13, kTituloHistoricoAnulacao, l.texto("HISTO")); },
    .oficio = oficioSemValor,
};

const RegistraEscritores registro{k401, k402, k403, k404};

} // namespace

} // namespace geracao
