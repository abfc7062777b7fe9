/*
 * Keeps the catalogue of the SIM documents and answers what a run needs to know of it: which
 * documents exist, who may deliver them and in which kind of delivery, and which ones a checked
 * group covers. The table and the groups are built on first use and then shared read-only, so
 * references and pointers into them stay valid while the program runs. Table and groups are tied
 * only by the document codes and by the group counts, which must be kept in step by hand. Two
 * groups also carry a function that sets up the run's state for their documents.
 */
#include "documentos.h"

#include "gerador.h"

#include <QHash>

namespace geracao {

namespace {

// One row: code, prefix, extension, responsibilities, delivery kinds, description.
DocumentoSIM doc(const char *codigo, const char *arquivo, const char *responsaveis, const char *tipos,
                 const char16_t *descricao, const char16_t *solucaoObrigatoria = nullptr)
{
    // Flags are found by searching the text, so the order and spacing of the codes do not matter:
    // "PR CA" sets PR and CA and leaves UG false, and "O E A" sets O, E and A and leaves M false.
    // A misspelt code raises no error; its flag just stays false.
    DocumentoSIM d;
    d.codigo = QString::fromLatin1(codigo);
    const QString nome = QString::fromLatin1(arquivo);
    // The extension keeps its dot: "GE.BAS" splits into "GE" and ".BAS", the same form the groups
    // use for theirs. This relies on the prefix being exactly two characters long.
    d.prefixo = nome.left(2);
    d.extensao = nome.mid(2);
    const QString r = QString::fromLatin1(responsaveis);
    d.PR = r.contains(QLatin1String("PR"));
    d.CA = r.contains(QLatin1String("CA"));
    d.UG = r.contains(QLatin1String("UG"));
    const QString t = QString::fromLatin1(tipos);
    d.O = t.contains(u'O');
    d.M = t.contains(u'M');
    d.E = t.contains(u'E');
    d.A = t.contains(u'A');
    d.descricao = QString::fromUtf16(descricao);
    // Without a solution text the field keeps its default; in the table only 101, 109, 958 and 959
    // pass one.
    if (solucaoObrigatoria)
        d.solucaoObrigatoria = QString::fromUtf16(solucaoObrigatoria);
    return d;
}

// The solutions of the mandatory documents' "ARQUIVO OBRIGATÓRIO" error.
const char16_t *const kCadastroGestores =
    u"VERIFIQUE O CADASTRO DOS GESTORES PARA ESTA ENTIDADE NO MENU \"CADASTRO > GESTORES E ORDENADORES\" DESTE SISTEMA.";
const char16_t *const kCadastroOrdenadores =
    u"VERIFIQUE O CADASTRO DOS ORDENADORES PARA ESTA ENTIDADE NO MENU \"CADASTRO > GESTORES E ORDENADORES\" DESTE "
    u"SISTEMA.";
// Shared by 958 and 959, as both depend on the same payroll import.
const char16_t *const kImportacaoFolha =
    u"VERIFIQUE A IMPORTAÇÃO DOS DADOS DA FOLHA DE PAGAMENTO PARA ESTE MÊS NO MENU \"UTILITÁRIOS\" DESTE SISTEMA.";

// The rows stand in ascending order of code, and itensCheckXML() lists them in this order. There
// are 66, the sum of the counts in gruposDocumentos(). A new document therefore needs a row here,
// its code in a group and that group's count raised; otherwise the total of maximoDocumentos()
// would differ between everything chosen at once and every group checked singly.
QList<DocumentoSIM> montaTabela()
{
    return {
        doc("101", "GE.BAS", "PR CA", "O E A", u"GESTORES", kCadastroGestores),
        doc("103", "OR.BAS", "PR", "O A", u"ÓRGÃOS"),
        doc("104", "UO.BAS", "PR", "O A", u"UNIDADES ORÇAMENTÁRIAS"),
        doc("106", "CB.BAS", "PR CA UG", "O E A", u"CONTAS BANCÁRIAS DO MUNICÍPIO"),
        doc("107", "XC.BAS", "PR CA", "O E", u"CONTAS EXTRA-ORÇAMENTÁRIAS"),
        doc("108", "UG.BAS", "PR CA", "O E A", u"UNIDADES GESTORAS"),
        doc("109", "OD.BAS", "PR CA", "O E A", u"ORDENADORES DE DESPESAS", kCadastroOrdenadores),
        doc("200", "DO.ORC", "PR", "O", u"DADOS DO ORÇAMENTO"),
        doc("201", "RE.ORC", "PR", "O", u"ORÇAMENTO DE RECEITAS POR CATEG. ECONÔMICA"),
        doc("202", "DE.ORC", "PR", "O", u"ORÇAMENTO DE DESPESAS POR CATEG. ECONÔMICA"),
        doc("203", "PA.ORC", "PR", "O", u"ORÇAMENTO DE DESPESAS POR PROJETOS E ATIVIDADES"),
        doc("204", "EP.ORC", "PR", "O", u"ELEMENTOS DE DESPESAS POR PROJETOS E ATIVIDADES"),
        doc("205", "PG.ORC", "PR", "O", u"PROGRAMAS DE GOVERNO"),
        doc("301", "BR.BAL", "PR UG", "M", u"BALANCETES DE RECEITAS ORÇAMENTÁRIAS"),
        doc("302", "BD.BAL", "PR CA UG", "M", u"BALANCETES DE DESPESAS ORÇAMENTÁRIAS"),
        doc("303", "RX.BAL", "PR CA UG", "M", u"BALANCETES DE RECEITAS EXTRA-ORÇAMENTÁRIAS"),
        doc("304", "DX.BAL", "PR CA UG", "M", u"BALANCETES DE DESPESAS EXTRA-ORÇAMENTÁRIAS"),
        doc("401", "TR.DCR", "PR UG", "M A", u"TALÕES DE RECEITAS ORÇAMENTÁRIAS"),
        doc("402", "AT.DCR", "PR UG", "E", u"ANULAÇÕES DE TALÕES DE RECEITAS ORÇAMENTÁRIAS"),
        doc("403", "TX.DCR", "PR CA UG", "M A", u"TALÕES DE RECEITAS EXTRA-ORÇAMENTÁRIAS"),
        doc("404", "AX.DCR", "PR CA UG", "E", u"ANULAÇÕES DE TALÕES DE RECEITAS  EXTRA-ORÇAMENTÁRIAS"),
        doc("501", "LI.LCO", "PR CA UG", "E A", u"PROCESSOS ADMINISTRATIVOS PARA AQUISIÇÕES DE BENS E SERVIÇOS"),
        doc("502", "PE.LCO", "PR CA UG", "E A", u"PUBLICAÇÕES DE PROCS. ADMIN. PARA AQUISIÇÕES DE BENS E SERVIÇOS"),
        doc("503", "CL.LCO", "PR CA UG", "E A", u"COMISSÕES DE LICITAÇÃO"),
        doc("504", "MC.LCO", "PR CA UG", "E A", u"MEMBROS DAS COMISSÕES DE LICITAÇÃO"),
        doc("505", "LT.LCO", "PR CA UG", "E A", u"LICITANTES E FORNECEDORES DE BENS E SERVIÇOS"),
        doc("506", "TL.LCO", "PR CA UG", "E A", u"ITENS QUE COMPÕEM OS BENS E SERVIÇOS"),
        doc("507", "DL.LCO", "PR CA UG", "E", u"DOTAÇÕES UTILIZADAS PARA AQUISIÇÃO DE BENS E SERVIÇOS"),
        doc("511", "CO.LCO", "PR CA UG", "E A", u"CONTRATOS"),
        doc("513", "CT.LCO", "PR CA UG", "E A", u"CONTRATADOS"),
        doc("601", "NE.DCD", "PR CA UG", "M A", u"NOTAS DE EMPENHOS"),
        doc("602", "NF.DCD", "PR CA UG", "M", u"NOTAS FISCAIS"),
        doc("603", "IF.DCD", "PR CA UG", "M", u"ITENS DAS NOTAS FISCAIS"),
        doc("604", "NP.DCD", "PR CA UG", "M", u"NOTAS DE PAGAMENTOS"),
        doc("605", "CP.DCD", "PR CA UG", "M", u"CHEQUES DAS NOTAS DE PAGAMENTOS"),
        doc("606", "AE.DCD", "PR CA UG", "E", u"NOTAS DE ANULAÇÕES DE EMPENHOS"),
        doc("607", "EF.DCD", "PR CA UG", "E", u"ESTORNOS E TRANSFERÊNCIAS FINANCEIRAS"),
        doc("608", "RP.DCD", "PR CA UG", "M", u"ORIGENS DE RECURSOS PARA EMPENHOS"),
        doc("609", "DP.DCD", "PR CA UG", "M", u"DEDUÇÕES DE NOTAS DE PAGAMENTOS"),
        doc("610", "EL.DCD", "PR CA UG", "E", u"ESTORNOS DE LIQUIDAÇÃO"),
        doc("611", "EG.DCD", "PR CA UG", "E", u"ESTORNOS DE PAGAMENTOS"),
        doc("612", "LQ.DCD", "PR CA UG", "M", u"LIQUIDAÇÕES"),
        doc("613", "PF.DCD", "PR CA UG", "M", u"NOTAS DE PAGAMENTOS DAS FOLHAS"),
        doc("614", "XD.DCD", "PR CA UG", "M", u"DESPESAS EXTRA-ORÇAMENTÁRIAS"),
        doc("615", "XE.DCD", "PR CA UG", "E", u"ESTORNOS DE DESPESAS EXTRA-ORÇAMENTÁRIAS"),
        doc("701", "CA.CRD", "PR CA", "E", u"ABERTURA DE CRÉDITOS ADICIONAIS"),
        doc("702", "FA.CRD", "PR CA", "E", u"FONTES PARA ABERT. DE CRÉDITO POR ANULAÇÃO DE DOTAÇÃO"),
        doc("703", "RT.CRD", "PR", "E", u"REMANEJAMENTOS, TRANSPOSIÇÕES E TRANSFERÊNCIAS DE DOTAÇÕES"),
        doc("704", "DT.CRD", "PR", "E", u"DESTINAÇÃO DE REMANEJAM., TRANSPOSIÇÕES E TRANSF. DE DOTAÇÃO"),
        doc("805", "DA.OUT", "PR CA UG", "E A", u"DIÁRIAS"),
        doc("807", "TF.OUT", "PR", "E A", u"TRANSFERÊNCIAS FEDERAIS E ESTADUAIS"),
        doc("901", "OS.OSE", "PR CA UG", "E A", u"OBRAS MUNICIPAIS OU SERVIÇOS DE ENGENHARIA"),
        doc("951", "AP.CPF", "PR CA", "O E A", u"AGENTES PÚBLICOS MUNICIPAIS"),
        doc("952", "DS.CPF", "PR CA", "E A", u"DESLIGAMENTOS DE AGENTES PÚBLICOS"),
        doc("953", "RA.CPF", "PR CA", "E A", u"REINGRESSOS DE AGENTES PÚBLICOS"),
        doc("954", "IR.CPF", "PR CA", "E A", u"ITENS REMUNERATÓRIOS"),
        doc("955", "ER.CPF", "PR CA", "E A", u"EXTINÇÃO DE ITENS REMUNERATÓRIOS"),
        doc("956", "CR.CPF", "PR CA UG", "O E A", u"CONCESSÃO DE ITENS REMUNERATÓRIOS A AGENTES. PÚBLICOS"),
        doc("957", "SR.CPF", "PR CA UG", "E A", u"SUSPENSÃO DE ITENS REMUNERATÓRIOS A AGENTES. PÚBLICOS"),
        doc("958", "FP.CPF", "PR CA UG", "M", u"FOLHAS DE PAGAMENTOS", kImportacaoFolha),
        doc("959", "AF.CPF", "PR CA UG", "M", u"AGENTES PÚBLICOS DA FOLHA", kImportacaoFolha),
        doc("980", "BP.PAT", "PR CA UG", "E", u"BENS INCORPORADOS AO PATRIMÔNIO DO MUNICÍPIO"),
        doc("981", "BO.PAT", "PR CA UG", "E", u"CONTROLE DE BENS POR UNIDADES ORÇAMENTÁRIAS"),
        doc("982", "RB.PAT", "PR CA UG", "E", u"REAVALIAÇÕES E BAIXAS DE BENS DO MUNICÍPIO"),
        doc("983", "BN.PAT", "PR CA UG", "E", u"CONTROLE DE BENS POR NOTAS DE EMPENHOS"),
        doc("999", "RC.CTR", "PR CA UG", "M", u"RESPONSÁVEIS PELA GERAÇÃO E ENVIO DE CONTAS MENSAIS"),
    };
}

// Both ends are included: codigos(301, 304) gives "301", "302", "303" and "304". Numbers are
// written without leading zeros, which suits the three-digit codes of the table. The result is
// empty when the first is greater than the last. Use it only for runs without gaps, since it does
// not consult the table.
QStringList codigos(int primeiro, int ultimo)
{
    QStringList lista;
    for (int c = primeiro; c <= ultimo; ++c)
        lista << QString::number(c);
    return lista;
}

} // namespace

// Builds a line of fixed-width flag columns, with blanks where a flag is not set. Document 103,
// which has PR, O and A, gives "103 |OR.BAS  |PR|  |  |O| | |A|ÓRGÃOS".
QString DocumentoSIM::linhaTabela() const
{
    auto flag = [](bool permitido, const QString &texto) {
        // As many blanks as the text has characters, so that the bars line up from row to row.
        return permitido ? texto : QString(texto.size(), u' ');
    };
    const QString responsaveis = flag(PR, QStringLiteral("PR")) + u'|' + flag(CA, QStringLiteral("CA")) + u'|'
        + flag(UG, QStringLiteral("UG"));
    const QString tipos = flag(O, QStringLiteral("O")) + u'|' + flag(M, QStringLiteral("M")) + u'|'
        + flag(E, QStringLiteral("E")) + u'|' + flag(A, QStringLiteral("A"));
    return codigo + QStringLiteral(" |") + prefixo + extensao + QStringLiteral("  |") + responsaveis + u'|'
        + tipos + u'|' + descricao;
}

// For document 101 this gives "GE.BAS 101-GESTORES". The extension already brings the dot, so none
// is added.
QString DocumentoSIM::itemCheckXML() const
{
    return prefixo + extensao + u' ' + codigo + u'-' + descricao;
}

// Both conditions must hold, the responsible first and then the kind of delivery. Document 402 has
// PR, UG and E: "UG" with "E" is accepted, "UG" with "M" is refused, and "CA" is refused whatever
// the kind. The comparison is exact, so an unknown or empty code gives false.
bool DocumentoSIM::elegivel(const QString &responsavel, const QString &tipoEnvio) const
{
    const bool responsavelPermitido = (responsavel == QLatin1String("PR") && PR)
        || (responsavel == QLatin1String("CA") && CA) || (responsavel == QLatin1String("UG") && UG);
    if (!responsavelPermitido)
        return false;
    // "X" stands for every kind of delivery, but it is looked at only after the responsible has
    // been accepted, so it does not open a document to someone who may not deliver it.
    if (tipoEnvio == QLatin1String("X"))
        return true;
    return (tipoEnvio == QLatin1String("O") && O) || (tipoEnvio == QLatin1String("M") && M)
        || (tipoEnvio == QLatin1String("E") && E) || (tipoEnvio == QLatin1String("A") && A);
}

const QList<DocumentoSIM> &tabelaDocumentos()
{
    // Built once, on the first call, and constant from then on. procuraDocumento() hands out
    // pointers to its elements, which is why the list must not be rebuilt or changed.
    static const QList<DocumentoSIM> tabela = montaTabela();
    return tabela;
}

// Finds a document through a hash from code to table position, filled on the first call. Returns
// nullptr for a code that is not in the table, so the caller has to test the result. The pointer
// belongs to the table and must not be deleted.
const DocumentoSIM *procuraDocumento(const QString &codigo)
{
    static const QHash<QString, int> indice = [] {
        QHash<QString, int> h;
        const QList<DocumentoSIM> &tabela = tabelaDocumentos();
        // The codes must be unique: with a repeated one the later row would replace the earlier in
        // the hash, and the earlier could no longer be found by code.
        for (int i = 0; i < tabela.size(); ++i)
            h.insert(tabela.at(i).codigo, i);
        return h;
    }();
    const auto it = indice.constFind(codigo);
    return it == indice.constEnd() ? nullptr : &tabelaDocumentos().at(*it);
}

QStringList itensCheckXML()
{
    QStringList itens;
    for (const DocumentoSIM &d : tabelaDocumentos())
        itens << d.itemCheckXML();
    return itens;
}

namespace {

// The trial balances name the responsible: "C" for the prefecture, "G" for
// the chamber and the managing units.
void preparaBalancetes(Gerador &g)
{
    // Only "PR" gives "C"; any other choice, an empty one included, falls to "G".
    g.estado().LetraResponsavel = g.escolhas.responsavel() == QLatin1String("PR") ? QStringLiteral("C")
                                                                                   : QStringLiteral("G");
}

// The asset documents take the movements of the month; January also every
// earlier one.
void preparaBens(Gerador &g)
{
    // Copies the run's dates as they stand at this moment, so DataInicial and DataFinal must be
    // set before this is called. An empty start means no lower limit. Both branches assign the
    // start, so nothing from an earlier call remains: for month "03" it is DataInicial, for "01"
    // it is cleared.
    EstadoGeracao &e = g.estado();
    e.FimMovimentoBens = e.DataFinal;
    if (g.escolhas.mes() == QLatin1String("01"))
        e.InicioMovimentoBens.reset();
    else
        e.InicioMovimentoBens = e.DataInicial;
}

} // namespace

const QList<GrupoDocumentos> &gruposDocumentos()
{
    // Each entry's count equals the codes in its two lists together: .BAS has 2 + 5 = 7, and .LCO
    // has the seven from 501 to 507 plus 511 and 513, which makes 9. The count is written by hand,
    // so change it along with the lists. The pointer to a member of Escolhas ties the group to its
    // check box without a lookup by name.
    static const QList<GrupoDocumentos> grupos = {
        {QStringLiteral("CheckBAS"), &Escolhas::CheckBAS, QStringLiteral(".BAS"), 7,
         {QStringLiteral("103"), QStringLiteral("104")},
         {QStringLiteral("101"), QStringLiteral("106"), QStringLiteral("107"), QStringLiteral("108"),
          QStringLiteral("109")}},
        {QStringLiteral("CheckORC"), &Escolhas::CheckORC, QStringLiteral(".ORC"), 6, codigos(200, 205), {}},
        {QStringLiteral("CheckBAL"), &Escolhas::CheckBAL, QStringLiteral(".BAL"), 4, {}, codigos(301, 304),
         preparaBalancetes},
        {QStringLiteral("CheckDCR"), &Escolhas::CheckDCR, QStringLiteral(".DCR"), 4, {}, codigos(401, 404)},
        {QStringLiteral("CheckLCO"), &Escolhas::CheckLCO, QStringLiteral(".LCO"), 9, {},
         codigos(501, 507) + QStringList{QStringLiteral("511"), QStringLiteral("513")}},
        {QStringLiteral("CheckDCD"), &Escolhas::CheckDCD, QStringLiteral(".DCD"), 15, {}, codigos(601, 615)},
        {QStringLiteral("CheckCRD"), &Escolhas::CheckCRD, QStringLiteral(".CRD"), 4, {}, codigos(701, 704)},
        // Between 805 and 807 the run calls an empty routine (GERA_OUT_VAZIO), which writes nothing.
        {QStringLiteral("CheckOUT"), &Escolhas::CheckOUT, QStringLiteral(".OUT"), 2, {},
         {QStringLiteral("805"), QStringLiteral("807")}},
        {QStringLiteral("CheckOSE"), &Escolhas::CheckOSE, QStringLiteral(".OSE"), 1, {}, {QStringLiteral("901")}},
        {QStringLiteral("CheckCPF"), &Escolhas::CheckCPF, QStringLiteral(".CPF"), 9, {}, codigos(951, 959)},
        {QStringLiteral("CheckPAT"), &Escolhas::CheckPAT, QStringLiteral(".PAT"), 4, {}, codigos(980, 983),
         preparaBens},
        {QStringLiteral("CheckCTR"), &Escolhas::CheckCTR, QStringLiteral(".CTR"), 1, {}, {QStringLiteral("999")}},
    };
    return grupos;
}

const QStringList &itensMes()
{
    // An item's position equals the number it starts with, from 0 for the budget to 12 for
    // December, so keep the order and the two leading digits when editing the texts.
    static const QStringList itens = {
        QStringLiteral("00 - Gerar Orçamento"), QStringLiteral("01 - Janeiro"),  QStringLiteral("02 - Fevereiro"),
        QStringLiteral("03 - Março"),           QStringLiteral("04 - Abril"),    QStringLiteral("05 - Maio"),
        QStringLiteral("06 - Junho"),           QStringLiteral("07 - Julho"),    QStringLiteral("08 - Agosto"),
        QStringLiteral("09 - Setembro"),        QStringLiteral("10 - Outubro"),  QStringLiteral("11 - Novembro"),
        QStringLiteral("12 - Dezembro"),
    };
    return itens;
}

const QStringList &itensResponsavel()
{
    // The two leading letters are the codes that elegivel() compares with.
    static const QStringList itens = {
        QStringLiteral("PR - Prefeitura"),
        QStringLiteral("CA - Câmara Municipal"),
        QStringLiteral("UG - Unidades Gestoras"),
    };
    return itens;
}

// Counts the documents the choices cover, without asking whether each is eligible for the
// responsible and the kind of delivery, so it is an upper limit. With only .BAS and .ORC checked
// it gives 7 + 6 = 13, and with nothing checked 0.
int maximoDocumentos(const Escolhas &escolhas)
{
    // The choice of all documents takes precedence and ignores the group boxes, so checked groups
    // are not added on top of the full table.
    if (escolhas.CheckTOD)
        return int(tabelaDocumentos().size());
    int total = 0;
    for (const GrupoDocumentos &g : gruposDocumentos()) {
        // Reads the bool of the choices that the group points to; g.marcado is evaluated before
        // the .* operator applies it.
        if (escolhas.*g.marcado)
            total += g.quantidade;
    }
    return total;
}

} // namespace geracao
