/*
 * Builds the window that edits municipal works and engineering services, on top of the
 * TFrmCadastro pattern. definicaoObras() supplies the queries, and the constructor links the
 * controls to the fields of cdsCadastro. The budget unit is the involved part: its code can be
 * typed, typed as a LIKE pattern or picked in a dialog, and each way ends in mostraUnidade(),
 * which writes code and name together. OrgaoExit() turns a pattern into a real code as the edit is
 * left, and confereCampos() stops a save that would still store one.
 */
#include "cadobras.h"

#include "basedados.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "editores.h"
#include "campos.h"
#include "edicao.h"
#include "funcoes.h"
#include "gravacao.h"
#include "ligacaodados.h"
#include "messageservice.h"
#include "pesquisas.h"
#include "trataerros.h"
#include "windowkit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace cadastros {

using widgets::GridColumn;

namespace {

// NOME_ORG is no column of VARUR_OBRA but the alias of a subquery in sqlCadastro; the two
// spellings must agree, or the name edit and mostraUnidade() would look for a field that isn't
// there.
const QString kCodigo = QStringLiteral("CODIGO_OBR");
const QString kOrgao = QStringLiteral("ORGAO_OBR");
const QString kNomeOrgao = QStringLiteral("NOME_ORG");

// The organs that the expenditure uses whose court codes of power and
// organ, joined, match a LIKE pattern (%1), in the product's order.
const QString kOrgaosDoPadrao = QStringLiteral(
    "FROM TABORGAO OG JOIN TABPODER PD ON PD.PODER = OG.PODER "
    "WHERE EXISTS (SELECT 1 FROM DESDIS DD WHERE DD.PODER = OG.PODER AND DD.ORGAO = OG.ORGAO AND DD.EXTRA = 'N') "
    "AND PD.CODTCE || OG.CODTCE LIKE %1 ORDER BY OG.PODER, OG.ORGAO");

// The text of kOrgaosDoPadrao is used twice: here with the stored code O.ORGAO_OBR as the pattern,
// and in OrgaoExit() with the typed text. A stored "0201" matches power "02" joined with organ
// "01". FIRST 1 keeps the subquery to a single row, as a column's value requires, and a code that
// matches nothing gives a null name while the work still opens.
TFrmCadastro::Definicao definicaoObras()
{
    TFrmCadastro::Definicao d;
    d.legenda = QStringLiteral("Cadastro de Obras Municipais ou Serviços de Engenharia - Arquivo \"OS.OSE - 901\"");
    d.titulo = QStringLiteral("Cadastro de Obras Municipais ou Serviços de Engenharia");
    d.tabela = QStringLiteral("VARUR_OBRA");
    d.chave = {kCodigo};
    // The organs of accountability are joined as the product's detail
    // does, but they give no column: a work whose budget unit has no organ
    // of accountability of that code opens all the same.
    d.sqlCadastro = QStringLiteral(
                        "SELECT O.CODIGO_OBR, O.DATA_INI_OBR, O.TIPO_OBR, O.NUMERO_OBR, O.UNI_ORCAMENTARIA_OBR, "
                        "O.DESCRICAO_OBR, O.TIPO_EXEC_OBR, O.DATA_TERMINO_OBR, O.VALOR_OBR, O.REGISTRO_OBR, "
                        "O.REG_ENGENHEIRO_OBR, O.NOME_ENGENHEIRO_OBR, O.CPF_ENGENHEIRO_OBR, O.DATA_INI_ENGENHEIRO_OBR, "
                        "O.CNPJ_EMP_ENGENHEIRO_OBR, O.NOME_EMP_ENGENHEIRO_OBR, O.REG_EMP_OBR, O.FONE_EMP_OBR, "
                        "O.ENDERECO_EMP_OBR, O.CEP_EMP_OBR, O.CIDADE_EMP_OBR, O.UF_EMP_OBR, O.ORGAO_OBR, "
                        "O.DATA_PRESTACAO_OBR, (SELECT FIRST 1 CAST(OG.NOME AS VARCHAR(60)) %1) AS NOME_ORG "
                        "FROM VARUR_OBRA O LEFT JOIN ORGAO_PRESTACAO P ON P.CODIGO_ORG = O.ORGAO_OBR "
                        "WHERE O.CODIGO_OBR = :CODIGO_OBR")
                        .arg(kOrgaosDoPadrao.arg(QStringLiteral("O.ORGAO_OBR")));
    // The list carries only the first 255 characters of the description, enough for a grid row;
    // the detail query reads the whole column.
    d.sqlLista = QStringLiteral("SELECT CODIGO_OBR, DATA_INI_OBR, "
                                "CAST(SUBSTRING(DESCRICAO_OBR FROM 1 FOR 255) AS VARCHAR(255)) AS DESCRICAO_OBR, "
                                "VALOR_OBR, NOME_ENGENHEIRO_OBR FROM VARUR_OBRA");
    d.ordemLista = QStringLiteral("ORDER BY CODIGO_OBR");
    d.colunas = {GridColumn(kCodigo, QStringLiteral(" COD."), 60),
                 GridColumn(QStringLiteral("DATA_INI_OBR"), QStringLiteral(" INICIO"), 90),
                 GridColumn(QStringLiteral("DESCRICAO_OBR"), QStringLiteral(" DESCRIÇÃO"), 330),
                 GridColumn(QStringLiteral("VALOR_OBR"), QStringLiteral(" VALOR"), 110),
                 GridColumn(QStringLiteral("NOME_ENGENHEIRO_OBR"), QStringLiteral(" ENGENHEIRO"), 240)};
    d.campoCodigo = kCodigo;
    // In the WHERE of the list query this name means the table's column, not the shortened alias
    // of the select list, so a word at character 300 can still be found.
    d.campoDescricao = QStringLiteral("DESCRICAO_OBR");
    d.campoNome = QStringLiteral("DESCRICAO_OBR");
    d.topicoAjuda = QStringLiteral("::/IDH_Topic2150.htm");
    return d;
}

// Each pair holds the caption shown and the value stored in TIPO_OBR. novoRegistro() relies on "O"
// being one of them.
const QList<Opcao> &tiposObra()
{
    static const QList<Opcao> opcoes{{QStringLiteral("Obras Municipais"), QStringLiteral("O")},
                                     {QStringLiteral("Serviço Engenharia"), QStringLiteral("S")}};
    return opcoes;
}

// The stored values go to TIPO_EXEC_OBR. Unlike the type of work, this choice gets no default in
// novoRegistro().
const QList<Opcao> &tiposExecucao()
{
    static const QList<Opcao> opcoes{{QStringLiteral("Administração Direta"), QStringLiteral("D")},
                                     {QStringLiteral("Administração Indireta"), QStringLiteral("I")},
                                     {QStringLiteral("Administração Mista"), QStringLiteral("M")}};
    return opcoes;
}

// A page of the inner page control with its rows.
widgets::FormLayout paginaDados(QTabWidget *paginas, QWidget **pagina, const QString &nome, const QString &titulo)
{
    *pagina = new QWidget;
    (*pagina)->setObjectName(nome);
    // addTab() makes the tab widget the owner of the page. The caller's pointer was set just
    // before, so it can be used as soon as the rows are added.
    paginas->addTab(*pagina, titulo);
    return widgets::FormLayout(*pagina);
}

} // namespace

TFrmCadObras::TFrmCadObras(QWidget *parent)
    : TFrmCadastro(definicaoObras(), parent)
{
    widgets::nameAfterClass(this);
    LigacaoDados &l = *ligacao();
    auto *area = new QVBoxLayout(areaCadastro());
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(4);
    auto *campos = new QWidget(areaCadastro());
    area->addWidget(campos);
    widgets::FormLayout f(campos);

    DBEdCodigo = campoNumero(l, kCodigo, 9);
    // This group is made by hand and not by one of the campo helpers, so its object name and its
    // link to the field have to be given here.
    RgTipo = new GrupoOpcoes(QStringLiteral(" Tipo: "), tiposObra(), 2);
    RgTipo->setObjectName(QStringLiteral("RgTipo"));
    l.liga(RgTipo, QStringLiteral("TIPO_OBR"));
    f.row(QStringLiteral("Código:"), {DBEdCodigo, RgTipo});

    DBEdInicio = campoData(l, QStringLiteral("DATA_INI_OBR"));
    DBEdTermino = campoData(l, QStringLiteral("DATA_TERMINO_OBR"));
    DBEdPrestacao = campoData(l, QStringLiteral("DATA_PRESTACAO_OBR"));
    // The accountability date sits beside the CREA registration (below):
    // on the row of the other two dates the page would be wider than the
    // window.
    f.row(QStringLiteral("Data Início Obra:"),
            {DBEdInicio, widgets::makeLabel(QStringLiteral("   Previsão de Término:")), DBEdTermino});

    auto *unidade = new QGroupBox(QStringLiteral("Unidade Orçamentária TCM pertencente à Obra: "), campos);
    unidade->setObjectName(QStringLiteral("GbUnidade"));
    auto *linhaUnidade = new QHBoxLayout(unidade);
    linhaUnidade->setContentsMargins(10, 4, 10, 6);
    // The 20 matches the VARCHAR(20) to which OrgaoExit() casts the typed text; change the two
    // together.
    DBEdOrgao = campoTexto(l, kOrgao, 20, 8);
    BtnPesquisaUnidade = widgets::makeButton(QString(), QStringLiteral("BtnPesquisaUnidade"),
                               style()->standardIcon(QStyle::SP_FileDialogContentsView), unidade);
    BtnPesquisaUnidade->setMinimumWidth(0);
    BtnPesquisaUnidade->setToolTip(QStringLiteral("Pesquisar Unidades Orçamentárias"));
    // The tag ties the button to the browse and edit modes of the window. PesquisaUnidadeClick()
    // tests emEdicao() on its own as well.
    edicao::defineTag(BtnPesquisaUnidade, edicao::kTagInverte);
    // The name is never typed: it comes from the detail query when a record is read and from
    // mostraUnidade() when a unit is chosen.
    DBEdNomeOrgao = campoFixo(l, kNomeOrgao, 50);
    linhaUnidade->addWidget(DBEdOrgao);
    linhaUnidade->addWidget(BtnPesquisaUnidade);
    linhaUnidade->addWidget(DBEdNomeOrgao);
    linhaUnidade->addStretch(1);
    f.wide(unidade);
    // Together with the next pair this leads from the expected end date to the unit's code and on
    // to the description, passing over the search button and the name.
    QWidget::setTabOrder(DBEdTermino, DBEdOrgao);

    DBMemoDescricao = new EditMemo(510);
    DBMemoDescricao->setObjectName(QStringLiteral("DBMemoDescricao"));
    // Four text lines plus 12 pixels: a line spacing of 20 gives a height of 92.
    DBMemoDescricao->setFixedSize(widgets::textWidth(DBMemoDescricao, 60),
                                  DBMemoDescricao->fontMetrics().lineSpacing() * 4 + 12);
    l.liga(DBMemoDescricao, QStringLiteral("DESCRICAO_OBR"));
    f.row(QStringLiteral("Descrição da Obra:"), DBMemoDescricao);
    QWidget::setTabOrder(DBEdOrgao, DBMemoDescricao);

    DBCbTipoExecucao = campoEscolha(l, QStringLiteral("TIPO_EXEC_OBR"), tiposExecucao(), 24);
    DBEdValor = campoValor(l, QStringLiteral("VALOR_OBR"), QStringLiteral("DBEdValor"), 16);
    f.row(QStringLiteral("Tipo de Execução:"),
            {DBCbTipoExecucao, widgets::makeLabel(QStringLiteral("   Valor da Obra/Serv.:")), DBEdValor});
    DBEdRegistro = campoTexto(l, QStringLiteral("REGISTRO_OBR"), 25);
    f.row(QStringLiteral("Reg. Obra/Serv. no CREA:"),
            {DBEdRegistro, widgets::makeLabel(QStringLiteral("   Data p/ Prestação de Contas:")), DBEdPrestacao});
    // The accountability date was created with the other two dates but stands on this row, so its
    // place in the tab order has to be set by hand.
    QWidget::setTabOrder(DBEdRegistro, DBEdPrestacao);

    PageDados = new QTabWidget(areaCadastro());
    PageDados->setObjectName(QStringLiteral("PageDados"));
    area->addWidget(PageDados, 1);
    widgets::FormLayout engenheiro = paginaDados(PageDados, &TabEngenheiro, QStringLiteral("TabEngenheiro"),
                                        QStringLiteral("   Dados do Engenheiro   "));
    DBEdRegEngenheiro = campoTexto(l, QStringLiteral("REG_ENGENHEIRO_OBR"), 15);
    engenheiro.row(QStringLiteral("Reg. Engenheiro. no CREA:"), DBEdRegEngenheiro);
    DBEdNomeEngenheiro = campoTexto(l, QStringLiteral("NOME_ENGENHEIRO_OBR"), 40);
    engenheiro.row(QStringLiteral("Nome do Engenheiro:"), DBEdNomeEngenheiro);
    DBEdCpfEngenheiro = campoDigitos(l, QStringLiteral("CPF_ENGENHEIRO_OBR"), 11, 14);
    engenheiro.row(QStringLiteral("CPF do Engenheiro:"), DBEdCpfEngenheiro);
    DBEdInicioEngenheiro = campoData(l, QStringLiteral("DATA_INI_ENGENHEIRO_OBR"));
    engenheiro.row(QStringLiteral("Data Início de Sua Responsábilidade na Empresa:"), DBEdInicioEngenheiro);
    engenheiro.finish();

    widgets::FormLayout empresa = paginaDados(PageDados, &TabEmpresa, QStringLiteral("TabEmpresa"),
                                     QStringLiteral("   Dados da Empresa   "));
    DBEdCnpj = campoDigitos(l, QStringLiteral("CNPJ_EMP_ENGENHEIRO_OBR"), 14, 18);
    empresa.row(QStringLiteral("CNPJ da Empresa:"), DBEdCnpj);
    DBEdNomeEmpresa = campoTexto(l, QStringLiteral("NOME_EMP_ENGENHEIRO_OBR"), 60);
    empresa.row(QStringLiteral("Nome da Empresa:"), DBEdNomeEmpresa);
    DBEdRegEmpresa = campoTexto(l, QStringLiteral("REG_EMP_OBR"), 25);
    DBEdFone = campoDigitos(l, QStringLiteral("FONE_EMP_OBR"), 11, 14);
    empresa.row(QStringLiteral("Reg. no CREA:"),
                  {DBEdRegEmpresa, widgets::makeLabel(QStringLiteral("   Telefone da Empresa:")), DBEdFone});
    DBEdEndereco = campoTexto(l, QStringLiteral("ENDERECO_EMP_OBR"), 225, 60);
    empresa.row(QStringLiteral("Endereço da Empresa:"), DBEdEndereco);
    DBEdCep = campoDigitos(l, QStringLiteral("CEP_EMP_OBR"), 8, 10);
    DBEdCidade = campoTexto(l, QStringLiteral("CIDADE_EMP_OBR"), 30);
    DBEdUf = campoTexto(l, QStringLiteral("UF_EMP_OBR"), 2, 3);
    empresa.row(QStringLiteral("CEP:"), {DBEdCep, widgets::makeLabel(QStringLiteral("   Cidade:")), DBEdCidade,
                                           widgets::makeLabel(QStringLiteral("   UF:")), DBEdUf});
    empresa.finish();
    // These two calls carry the order across the inner pages: from the last edit above them into
    // the engineer's page, and from its last date to the company's CNPJ.
    QWidget::setTabOrder(DBEdPrestacao, DBEdRegEngenheiro);
    QWidget::setTabOrder(DBEdInicioEngenheiro, DBEdCnpj);

    connect(BtnPesquisaUnidade, &QPushButton::clicked, this, &TFrmCadObras::PesquisaUnidadeClick);
    // The signal comes when the edit is left and also when Enter is pressed in it.
    connect(DBEdOrgao, &QLineEdit::editingFinished, this, &TFrmCadObras::OrgaoExit);
    // The value shows as money in the list; a new or emptied code is the
    // database's to number.
    mostraComoValor(cdsLista, {QStringLiteral("VALOR_OBR")});
    // The requirement is lifted at each reset of the detail and not once here, where the dataset
    // may not have its fields yet; hasField() covers a reset without them.
    connect(cdsCadastro, &ds::Dataset::reset, this, [this] {
        if (cdsCadastro->hasField(kCodigo))
            cdsCadastro->setRequired(kCodigo, false);
    });

    resize(900, 660);
}

// A new work starts with code 0 and with the type shown as "Obras Municipais".
void TFrmCadObras::novoRegistro()
{
    cdsCadastro->field(kCodigo).setAsInteger(0);
    cdsCadastro->field(QStringLiteral("TIPO_OBR")).setAsString(QStringLiteral("O"));
}

QWidget *TFrmCadObras::focoInserir() const
{
    return DBEdCodigo;
}

// Adds two rules to the base's check, which goes first and has told the user when it fails: a
// stored work keeps a code, and the unit's code is no search pattern.
bool TFrmCadObras::confereCampos()
{
    if (!TFrmCadastro::confereCampos())
        return false;
    // The database numbers a new work without a code, never a work saved
    // again: its code must stay.
    if (cdsCadastro->state() == ds::Dataset::Edit && cdsCadastro->updateStatus() != ds::Dataset::Inserted
        && cdsCadastro->field(kCodigo).isNull()) {
        // Edit state with the status Inserted is a new work whose first save was refused; it isn't
        // stored yet, so it may still go without a code and doesn't get here.
        recusaCampo(DBEdCodigo, campoObrigatorio(DBEdCodigo));
        return false;
    }
    // A pattern whose search could not be made (a database error) is no
    // unit's code.
    const bool editando = cdsCadastro->state() == ds::Dataset::Edit || cdsCadastro->state() == ds::Dataset::Insert;
    // The field is tested, not the text on screen. "0201" passes, while "02%" and "02_1" are
    // refused, because the underscore is a LIKE wildcard too.
    if (editando && ehPadrao(cdsCadastro->field(kOrgao).asString())) {
        recusaCampo(DBEdOrgao, QStringLiteral("\"%1\" é um padrão de pesquisa, não o código de uma unidade "
                                              "orçamentária.\rEscolha a unidade pelo botão de pesquisa.")
                                   .arg(cdsCadastro->field(kOrgao).asString()));
        return false;
    }
    return true;
}

// Writes the unit's code and name as a pair; two null values clear both. The name has to be
// written along with the code, since the query computes it only when the record is read, and the
// former unit's name would otherwise stay beside the new code. Outside edit and insert state
// nothing is written.
void TFrmCadObras::mostraUnidade(const QVariant &codigo, const QVariant &nome)
{
    if (cdsCadastro->state() != ds::Dataset::Edit && cdsCadastro->state() != ds::Dataset::Insert)
        return;
    executaProtegido(this, [&] {
        gravaAchado(*cdsCadastro, kNomeOrgao, nome);
        gravaAchado(*cdsCadastro, kOrgao, codigo);
    });
}

// On OK the code is built as the queries build it, power before organ: "02" and "01" give "0201".
// Closing the dialog any other way clears the unit. The focus then returns to the code edit in
// both cases.
void TFrmCadObras::PesquisaUnidadeClick()
{
    if (!emEdicao())
        return;
    TFrmPesquisaUnidadeOrcamentaria pesquisa(this);
    if (pesquisa.exec() == QDialog::Accepted)
        mostraUnidade(pesquisa.texto(QStringLiteral("PODERTCE")) + pesquisa.texto(QStringLiteral("CODTCE")),
                      pesquisa.texto(QStringLiteral("NOME")));
    else
        mostraUnidade(QVariant(), QVariant());
    DBEdOrgao->setFocus();
}

// Resolves the typed text when the edit is left. "0201" finds its unit and brings the name; "02%"
// is replaced by the first organ of power 02 in the order of PODER and ORGAO, for instance "0201".
void TFrmCadObras::OrgaoExit()
{
    // The text is copied before anything else, because mostraUnidade() may change the edit while
    // the message below still has to quote what was typed.
    const QString padrao = DBEdOrgao->text();
    if (!emEdicao() || m_procurandoUnidade || EstaEmBranco(padrao))
        return;
    // The message box takes the focus and can make the edit emit editingFinished again, so the
    // flag keeps this handler from running inside itself. It is cleared at the end; a return added
    // in between would leave it set and disable the lookup.
    m_procurandoUnidade = true;
    // The text is a LIKE pattern; one of wildcards alone names no power
    // and would take whatever organ comes first: it is no search.
    QList<QVariantList> orgaos;
    // Stays false both when no search was made and when the search failed. The test before the
    // message tells the two apart by asking temCodigo() again.
    bool procurou = false;
    if (temCodigo(padrao))
        procurou = executaProtegido(this, [&] {
            // The lookup reads in a short read-only transaction of its own, apart from the one
            // that saves the record.
            fb::Transaction leitura(dm->Conexao(), fb::Transaction::ReadOnly);
            orgaos = fb::queryAll(leitura,
                                  QStringLiteral("SELECT FIRST 1 PD.CODTCE || OG.CODTCE, OG.NOME ")
                                      + kOrgaosDoPadrao.arg(QStringLiteral("CAST(? AS VARCHAR(20))")),
                                  {padrao});
            leitura.commit();
        });
    if (!orgaos.isEmpty()) {
        // Writes the code from the query, not the typed text, so a pattern gives way to the full
        // code it matched.
        mostraUnidade(orgaos.first().value(0), orgaos.first().value(1));
    } else if (ehPadrao(padrao)) {
        // A pattern is never kept as the unit's code: what it found, or nothing.
        mostraUnidade(QVariant(), QVariant());
        // "99%" searched without a match and "%%" not searched at all both get the message. After
        // a database error it is held back, since nothing is known about whether such a unit
        // exists.
        if (procurou || !temCodigo(padrao))
            widgets::showMessage(QStringLiteral("Atenção"), widgets::MessageIcon::Warning,
                                 QStringLiteral("Nenhuma unidade orçamentária corresponde a \"%1\".\rInforme o "
                                                "código do poder seguido do código do órgão (0201), ou o código do "
                                                "poder seguido de % para o primeiro órgão do poder (02%).")
                                     .arg(padrao));
    }
    // A code found nowhere stays as typed, without a message.
    m_procurandoUnidade = false;
}

// One wildcard anywhere is enough: "02%" and "0_01" are patterns, "0201" isn't.
bool TFrmCadObras::ehPadrao(const QString &texto)
{
    return texto.contains(u'%') || texto.contains(u'_');
}

// True when at least one character is neither a wildcard nor a space: "02%" has a code to search
// for, while "%_ %" and an empty text have none.
bool TFrmCadObras::temCodigo(const QString &texto)
{
    return std::any_of(texto.cbegin(), texto.cend(),
                       [](QChar c) { return c != u'%' && c != u'_' && !c.isSpace(); });
}

} // namespace cadastros
