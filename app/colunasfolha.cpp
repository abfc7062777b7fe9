// The payroll types and the columns of their tables SIM951..SIM959.

#include "colunasfolha.h"

namespace folha {

namespace {

using F = Formato;

// The first nine columns of the agents' documents (951, 952, 953, 956, 957).
QList<ColunaFolha> colunasAgente()
{
    // Position matters here: five tables start with this list, so a column added, removed or moved
    // shifts all that follow, such as TPEXPENOME, item 10 of 951. Columns that are not text give
    // no width and keep largura at 0.
    return {{"TPDOCUMENT", F::Texto, 3}, {"CDTCMCE", F::Texto, 3},    {"DTVERORCA", F::Versao},
            {"CDORGAO", F::Texto, 2},    {"CDUNIDADE", F::Texto, 2},  {"CDCPFAGENT", F::Texto, 11},
            {"FRMINGRESS", F::Texto, 1}, {"TIPOVINCUL", F::Texto, 1}, {"NUEXPENOME", F::Texto, 10}};
}

// 954 and 955 share their columns.
QList<ColunaFolha> colunasItem()
{
    // Only the first two columns match those of the agents' tables, so the list is written out in
    // full instead of extending colunasAgente(). DTREFEDOCU closes it as column 14.
    return {{"TPDOCUMENT", F::Texto, 3}, {"CDTCMCE", F::Texto, 3},    {"CDITEMREMU", F::Numero},
            {"TPITEMREMU", F::Texto, 1}, {"DEITEMREMU", F::Texto, 150}, {"TIPOAMPARO", F::Texto, 1},
            {"NUMEAMPARO", F::Texto, 10}, {"DATAAMPARO", F::Data},  {"DTPBAMPARO", F::Data},
            {"NUDECRETO", F::Texto, 10},  {"DTDECRETO", F::Data},   {"DTPBDECRET", F::Data},
            {"CLASSIITEM", F::Texto, 1}, {"DTREFEDOCU", F::Referencia}};
}

// The item of pay of an agent (956 granted, 957 suspended): the item, then
// the number, type, date and publication date of the act, named after it
// ("CONS", "SUSP").
QList<ColunaFolha> colunasItemAgente(const QString &ato)
{
    // Nine agent columns and these six make 15. With "CONS" the act's columns become NUEXPECONS,
    // TPEXPECONS, DTEXPECONS and DTPBEXCONS.
    return colunasAgente()
        + QList<ColunaFolha>{{"CDITEMREMU", F::Numero},       {"NUEXPE" + ato, F::Texto, 10}, {"TPEXPE" + ato, F::Texto, 1},
                             {"DTEXPE" + ato, F::Data},       {"DTPBEX" + ato, F::Data},  {"DTREFEDOCU", F::Referencia}};
}

// The first eight columns of 958 and 959: the payroll.
QList<ColunaFolha> colunasFolha()
{
    // DTCOMPFPAG is AnoMes, so it may be empty or hold any month, while the DTREFEDOCU that 958
    // and 959 add is tied to the month being imported.
    return {{"TPDOCUMENT", F::Texto, 3}, {"CDTCMCE", F::Texto, 3},    {"DTVERORCA", F::Versao},
            {"CDORGAO", F::Texto, 2},    {"CDUNIDADE", F::Texto, 2},  {"DTCOMPFPAG", F::AnoMes},
            {"TPFOPAGAME", F::Texto, 2}, {"DTEMISFPAG", F::Data}};
}

// The order of the insertions is the order callers of tiposFolha() see, so a new type goes where
// it has to be imported.
QList<TipoFolha> montaTipos()
{
    // Each + below makes a new list and leaves this one unchanged, so 951, 952 and 953 can all
    // extend it.
    const QList<ColunaFolha> agente = colunasAgente();
    QList<TipoFolha> tipos;
    tipos << TipoFolha{"AP", "SIM951", "951", QString::fromUtf8("Agentes Públicos Municipais  (951)"),
                       agente + QList<ColunaFolha>{
                           {"TPEXPENOME", F::Texto, 1}, {"DTEXPENOME", F::Data},   {"TIPOAMPARO", F::Texto, 1},
                           {"NUMEAMPARO", F::Texto, 10}, {"DATAAMPARO", F::Data},   {"DTPBAMPARO", F::Data},
                           {"DTPOSSE", F::Data},     {"MATRMUNICI", F::Texto, 15},  {"SITUAFUNCI", F::Texto, 1},
                           {"REGIMEJURI", F::Texto, 1}, {"REGIMEPREV", F::Texto, 1},  {"CODCBO", F::Texto, 6},
                           {"CDCARGAGEN", F::Texto, 2}, {"CARHORSEMA", F::Numero}, {"TPPISPASEP", F::Numero},
                           {"CDPISPASEP", F::Texto, 11}, {"NUIDENTAGE", F::Texto, 13},  {"SGORGEXAGE", F::Texto, 10},
                           {"TITELEIAGE", F::Texto, 15}, {"STCIVILAGE", F::Texto, 1},  {"GRINSTRAGE", F::Texto, 1},
                           {"SEXOAGENTE", F::Texto, 1}, {"NOMEAGENTE", F::Texto, 40},  {"NOMEMAE", F::Texto, 40},
                           {"NOMEPAI", F::Texto, 40},    {"ENDEREAGEN", F::Texto, 255},  {"FONEAGENTE", F::Texto, 11},
                           {"DTNASCAGEN", F::Data},  {"NUDEPENDEN", F::Numero}, {"DTREFEDOCU", F::Referencia}}};
    tipos << TipoFolha{"DS", "SIM952", "952", QString::fromUtf8("Desligamento de Agentes Públicos (952)"),
                       agente + QList<ColunaFolha>{
                           {"NUEXPEDESL", F::Texto, 10}, {"TPDESLIGA", F::Texto, 1},  {"TPEXPEDESL", F::Texto, 1},
                           {"DTEXPEDESL", F::Data},  {"DTPBEXDESL", F::Data},  {"CDCPFPENSI", F::Texto, 11},
                           {"NOMEPENSIO", F::Texto, 40}, {"ENDEREPENS", F::Texto, 255}, {"FONEPENSIO", F::Texto, 11},
                           {"DTREFEDOCU", F::Referencia}}};
    tipos << TipoFolha{"RA", "SIM953", "953", QString::fromUtf8("Reingressos de Agentes Públicos (953)"),
                       agente + QList<ColunaFolha>{
                           {"NUEXPEDESL", F::Texto, 10}, {"NUEXPEREIN", F::Texto, 10}, {"TPREINGRES", F::Texto, 1},
                           {"TPEXPEREIN", F::Texto, 1}, {"DTEXPEREIN", F::Data},  {"DTPBEXREIN", F::Data},
                           {"TIPOAMPARO", F::Texto, 1}, {"NUMEAMPARO", F::Texto, 10}, {"DATAAMPARO", F::Data},
                           {"DTPBAMPARO", F::Data},  {"DTREFEDOCU", F::Referencia}}};
    tipos << TipoFolha{"IR", "SIM954", "954", QString::fromUtf8("Itens Remuneratórios (954)"), colunasItem()};
    // Built by the same function as 954, so a change in colunasItem() alters both tables; a column
    // for one of them alone has to be added at its own entry.
    tipos << TipoFolha{"ER", "SIM955", "955", QString::fromUtf8("Extinção de Itens Remuneratórios (955)"),
                       colunasItem()};
    tipos << TipoFolha{"CR", "SIM956", "956",
                       QString::fromUtf8("Concessão de Itens Remuneratórios a Agentes Públicos (956)"),
                       colunasItemAgente(QStringLiteral("CONS"))};
    tipos << TipoFolha{"SR", "SIM957", "957",
                       QString::fromUtf8("Suspensão de Itens Remuneratórios de Agentes Públicos (957)"),
                       colunasItemAgente(QStringLiteral("SUSP"))};
    // DTREFEDOCU is column 9 here, ahead of the three amounts, whereas the other eight tables end
    // with it. Code that needs it must go by name or format, not take the last column.
    tipos << TipoFolha{"FP", "SIM958", "958", QString::fromUtf8("Folhas de Pagamento (958)"),
                       colunasFolha()
                           + QList<ColunaFolha>{{"DTREFEDOCU", F::Referencia}, {"TTPROVORCA", F::Valor},
                                                {"TTDEDUCOES", F::Valor},      {"TTPROVEXTR", F::Valor}}};
    // CDCPFAGENT to NUEXPENOME have the formats and widths of columns 6 to 9 in colunasAgente(),
    // but stand at 9 to 12 because the eight payroll columns come first. A width changed there
    // does not change here.
    tipos << TipoFolha{"AF", "SIM959", "959", QString::fromUtf8("Agentes Públicos da Folha (959)"),
                       colunasFolha()
                           + QList<ColunaFolha>{{"CDCPFAGENT", F::Texto, 11}, {"FRMINGRESS", F::Texto, 1},
                                                {"TIPOVINCUL", F::Texto, 1}, {"NUEXPENOME", F::Texto, 10},
                                                {"CDITEMREMU", F::Numero}, {"VLITEMREMU", F::Valor},
                                                {"CLASSIITEM", F::Texto, 1}, {"DTREFEDOCU", F::Referencia}}};
    return tipos;
}

} // namespace

// Names come in column order, so an index into the result is also an index into colunas. The list
// is built anew at each call.
QStringList TipoFolha::nomesColunas() const
{
    QStringList nomes;
    for (const ColunaFolha &c : colunas)
        nomes << c.nome;
    return nomes;
}

// The list is built at the first call, once even when threads race for it, and lives until the
// program ends, so references and pointers into it stay valid.
const QList<TipoFolha> &tiposFolha()
{
    static const QList<TipoFolha> tipos = montaTipos();
    return tipos;
}

// Compares exactly, case included: "SIM958" finds its type, while "sim958" or "958" gives nullptr,
// which the caller must test for. The pointer leads into the list kept by tiposFolha(), so the
// caller must not delete it.
const TipoFolha *tipoPorTabela(const QString &tabela)
{
    for (const TipoFolha &t : tiposFolha())
        if (t.tabela == tabela)
            return &t;
    return nullptr;
}

} // namespace folha
