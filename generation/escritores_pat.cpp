// The asset documents (.PAT): assets incorporated (980), assets by budget
// unit (981), revaluations and write-offs (982) and assets by commitment
// (983). They report the movements of the product's asset register in the
// run's asset range (the reference month; in January every movement up to
// its last day), for the assets of the run's entities, with the court codes
// of the power and organ of the destination that holds the asset now.
// 980 to 982 name the manager of that destination's unit.

#include "escritores_pat.h"

#include "escritor.h"
#include "funcoes_tce.h"

namespace geracao {

using namespace campos;

QString cpfDoGestor(const QString &cpf)
{
    const QString digitos = SoNumeros(cpf);
    return TextoSIM(digitos.isEmpty() ? QString() : ZerosEsquerda(11, digitos), 11);
}

namespace {

// The movements of one kind, with their asset, sector, destination, power,
// organ and entity, distinct rows: a column that a document reads but does
// not write (981's amount) still keeps two movements apart. The lower bound
// is absent in January (:INICIO_BENS null): every earlier movement comes
// with the month.
QString sqlBens(const QString &colunas, const QString &tipos, const QString &ordem)
{
    return u"SELECT DISTINCT %1\n"
           u"FROM PT_MOVBEM M\n"
           u"INNER JOIN PT_CADPAT P ON P.CODIGO_PAT = M.CODIGO_PAT_MOV\n"
           u"INNER JOIN PT_CADPATS S ON S.CODIGO_SET = P.CODIGO_SET_ATU_PAT\n"
           u"INNER JOIN PT_CADPATD D ON D.CODIGO_DES = S.CODIGO_DES_SET\n"
           u"INNER JOIN TABPODER B ON B.PODER = D.PODER_DES\n"
           u"INNER JOIN TABORGAO O ON O.PODER = D.PODER_DES AND O.ORGAO = D.ORGAO_DES\n"
           u"INNER JOIN TABEMPRESA Z ON Z.EMPRESA = P.EMPRESA_PAT\n"
           u"WHERE M.TIPO_MOV IN (%2) AND Z.EMPRESA IN ({ENTIDADES})\n"
           u"  AND (CAST(:INICIO_BENS AS DATE) IS NULL OR M.DATA_MOV >= :INICIO_BENS)\n"
           u"  AND M.DATA_MOV <= :FIM_BENS\n"
           u"ORDER BY %3"_s
        .arg(colunas, tipos, ordem);
}

// The columns every asset document reads: the court codes of the
// destination's power and organ, the year and month of the movement.
const QString kColunasUnidade = u"B.CODTCE AS \"OR\", O.CODTCE AS UO,\n"
                                u"       EXTRACT(YEAR FROM M.DATA_MOV) AS ANO, EXTRACT(MONTH FROM M.DATA_MOV) AS MES"_s;
// The destination's unit as its CODLO (power, organ and unit joined), which names its managers.
const QString kColunaCodlo = u"D.PODER_DES || D.ORGAO_DES || D.UNIDADE_DES AS CODLO"_s;

// "YYYYMM" of the movement: its year followed by its two-digit month.
const Campo kMesMovimento = calculado([](const Linha &l) { return l.texto("ANO") + ZerosEsquerda(2, l.texto("MES")); });

// The fields of the manager of the destination's unit (BUSCA_GESTOR):
// CPF, entry, bond and the digits of the appointment act.
const QList<Campo> kCamposGestor{
    calculado([](const Linha &l) { return cpfDoGestor(l.estado().GestorCPF); }),
    calculado([](const Linha &l) { return TextoSIM(l.estado().GestorIngresso, 1); }),
    calculado([](const Linha &l) { return TextoSIM(l.estado().GestorVinculo, 1); }),
    calculado([](const Linha &l) { return TextoSIM(SoNumeros(l.estado().GestorNomeacao), 10); }),
};

// A document whose line names the manager of the record's unit: the
// manager is looked up before the line is written.
Documento comGestor(const QString &codigo, const QString &sql, const QList<Campo> &campos,
                    std::function<void(Linha &)> verifica = {})
{
    return Documento{
        .codigo = codigo,
        .sql = sql,
        .escreve =
            [campos, verifica](Linha &l) {
                l.gerador().BUSCA_GESTOR(l.texto("CODLO"));
                l.gravaLinha(campos);
                if (verifica)
                    verifica(l);
            },
    };
}

const Documento k980 = comGestor(
    u"980"_s,
    sqlBens(u"M.CODIGO_PAT_MOV, M.DATA_MOV, P.DISCR_PAT, P.CODIGO_TIP_PAT, Z.CODIGO_ORG, Z.EMPRESA, M.VALOR_MOV,\n"
            u"       "_s + kColunasUnidade + u", "_s + kColunaCodlo,
            u"'A'"_s, u"M.CODIGO_PAT_MOV"_s),
    QList<Campo>{documento(), municipio(), codigo("CODIGO_PAT_MOV", 20), kMesMovimento, data("DATA_MOV"),
                 texto("DISCR_PAT", 510), bruto("CODIGO_TIP_PAT"), fixo(u"1"_s), exercicio(), codigo("OR", 2),
                 codigo("UO", 2)}
        + kCamposGestor + QList<Campo>{valor("VALOR_MOV")},
    [](Linha &l) { l.tamanhoMinimo(6, u"DESCRIÇÃO DO BEM"_s, l.texto("DISCR_PAT")); });

// 981 and 982 begin alike: the asset, the movement's date and month, the
// budget version, the unit's court codes and its manager.
const QList<Campo> kCamposMovimento = QList<Campo>{documento(), municipio(), codigo("CODIGO_PAT_MOV", 20),
                                                   data("DATA_MOV"), kMesMovimento, exercicio(), codigo("OR", 2),
                                                   codigo("UO", 2)}
    + kCamposGestor;

const Documento k981 = comGestor(
    u"981"_s,
    sqlBens(u"M.CODIGO_PAT_MOV, M.DATA_MOV, P.DISCR_PAT, P.CODIGO_TIP_PAT, M.VALOR_MOV,\n"
            u"       "_s + kColunasUnidade + u", "_s + kColunaCodlo,
            u"'A'"_s, u"M.CODIGO_PAT_MOV"_s),
    kCamposMovimento);

// 982: 1 for a revaluation ("R"), 2 for a write-off ("B").
const Campo kTipoMovimento = calculado([](const Linha &l) { return aparaBrancos(l.texto("TIPO_MOV")) == u"R" ? u"1"_s : u"2"_s; });

const Documento k982 = comGestor(
    u"982"_s,
    sqlBens(u"M.CODIGO_PAT_MOV, M.DATA_MOV, M.VALOR_MOV, M.TIPO_MOV, M.HISTORICO_MOV,\n"
            u"       "_s + kColunasUnidade + u", "_s + kColunaCodlo,
            u"'R', 'B'"_s, u"M.CODIGO_PAT_MOV"_s),
    kCamposMovimento + QList<Campo>{kTipoMovimento, valor("VALOR_MOV"), texto("HISTORICO_MOV", 255)},
    [](Linha &l) {
        l.tamanhoMinimo(15, u"DESCRIÇÃO DO MOTIVO DA REAVALIAÇÃO OU BAIXA DO BEM"_s, l.texto("HISTORICO_MOV"));
    });

// 983's commitment number: the digits of the asset's number in the court's
// eight positions. A longer one (a five-digit number with its year,
// "12345/2013") is cut in the line and logged with the asset and the number
// as the register holds it.
const Campo kEmpenhoDoBem = digitos(
    u"NEMPG_PAT"_s, 8, 8,
    [](const Linha &l) { return u"BEM: "_s + l.texto("CODIGO_PAT_MOV") + u" - EMPENHO: "_s + l.texto("NEMPG_PAT"); },
    u"O SIM ACEITA NO MÁXIMO 8 DÍGITOS NO NÚMERO DO EMPENHO: VERIFIQUE O NÚMERO DO EMPENHO NO CADASTRO DO BEM."_s);

const Documento k983{
    .codigo = u"983"_s,
    .sql = sqlBens(u"M.CODIGO_PAT_MOV, P.NEMPG_PAT, M.DATA_MOV,\n       "_s + kColunasUnidade, u"'A'"_s,
                   u"B.CODTCE, O.CODTCE, M.CODIGO_PAT_MOV"_s),
    .campos = {documento(), municipio(), codigo("CODIGO_PAT_MOV", 20), exercicio(), codigo("OR", 2), codigo("UO", 2),
               data("DATA_MOV"), kEmpenhoDoBem, kMesMovimento},
};

const RegistraEscritores registro{k980, k981, k982, k983};

} // namespace

} // namespace geracao
