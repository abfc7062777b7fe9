/*
 * Runs a dialog that keeps the records of one table, shaped by a Definicao: a list page with a
 * search, a page with the fields of one record, and the buttons around them. cdsLista feeds the
 * grid and cdsCadastro holds the record being shown or changed; both are the same dataset when the
 * definition has no sqlCadastro. The handlers choose a record, enter edit mode and change it in
 * cdsCadastro; salva() then checks, posts and writes it, the list is read again with its last
 * search, and the window returns to browse mode. m_editando keeps the handlers from disturbing an
 * edit in progress. Controls must exist before the first show, when the key filter is installed.
 */
#include "cadastro.h"

#include "ajuda.h"
#include "basedados.h"
#include "dataset.h"
#include "edicao.h"
#include "editores.h"
#include "funcoes.h"
#include "gravacao.h"
#include "ligacaodados.h"
#include "mensagem.h"
#include "messageservice.h"
#include "trataerros.h"
#include "velkdbgrid.h"
#include "windowkit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <climits>

namespace cadastros {

using edicao::defineTag;
using edicao::kTagInverte;
using widgets::makeButton;
using widgets::makeLabel;

namespace {

// These names serve twice, in the text of the condition after a ':' and as keys of the parameter
// map, so both places take them from here.
const QString kParametroCodigo = QStringLiteral("CODIGO_PESQUISA");
const QString kParametroDescricao = QStringLiteral("DESCRICAO_PESQUISA");
// The longest text a search takes. The pattern ("%" + text + "%") goes to the
// engine as a text of its own width: bound against the column alone, a text
// longer than the column would be "string right truncation".
constexpr int kTamanhoPesquisa = 100;
// The longest name the question of "&Excluir" shows of a record.
constexpr int kTamanhoNome = 80;
// The column is compared under the engine's Brazilian Portuguese collation
// of the database's character set (WIN1252), which ignores case and
// accents: "quadra" finds "Quadra", "CONSTRUCAO" finds "Construção".
const QString kComparacaoPesquisa = QStringLiteral(" COLLATE WIN_PTBR LIKE CAST(:%1 AS VARCHAR(%2))");

// A control counts as tied to data when its dynamic property "dataField" is filled. Labels are
// left out even when they show a field, as they take no typing.
bool ehControleDeDados(const QWidget *w)
{
    return !w->property("dataField").toString().isEmpty() && !qobject_cast<const QLabel *>(w);
}

} // namespace

// The datasets are created before the window is built, because the grid receives cdsLista while
// the list page is assembled. Nothing is read from the database here: the list opens at the first
// show.
TFrmCadastro::TFrmCadastro(const Definicao &definicao, QWidget *parent)
    : QDialog(parent)
    , m_def(definicao)
{
    setWindowTitle(m_def.legenda);
    setSizeGripEnabled(true);

    cdsLista = new ds::Dataset(this);
    cdsLista->setObjectName(QStringLiteral("cdsLista"));
    // Without a statement for single records the list itself is edited. Comparing the two pointers
    // is how the other methods recognise this case and skip loading the record or rereading the
    // list.
    if (m_def.sqlCadastro.isEmpty()) {
        cdsCadastro = cdsLista;
    } else {
        // With two datasets, changes go only through cdsCadastro; the list just shows rows and
        // supplies the key of the chosen one.
        cdsLista->setReadOnly(true);
        cdsCadastro = new ds::Dataset(this);
        cdsCadastro->setObjectName(QStringLiteral("cdsCadastro"));
    }
    m_ligacao = new LigacaoDados(cdsCadastro, this);
    // The list starts without a search condition, so the first reabreLista() shows the rows that
    // filtroLista admits.
    m_sqlLista = sqlLista(QString());
    montaJanela();
}

TFrmCadastro::~TFrmCadastro() = default;

QString TFrmCadastro::textoContagem(int registros)
{
    return QStringLiteral(".: %1 Registros encontrados.").arg(registros);
}

// ---------------------------------------------------------------------------
// Face

void TFrmCadastro::montaJanela()
{
    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(6, 6, 6, 6);
    principal->setSpacing(6);

    auto *barraAcoes = new widgets::ButtonBar(this);
    principal->addWidget(barraAcoes);
    QHBoxLayout *acoes = m_barraAcoes = barraAcoes->row();
    const QStyle *s = style();
    // Each of these three buttons is created only when its flag is set in botoes, so code that
    // uses their pointers cannot count on them.
    if (m_def.botoes & Inserir) {
        BtnInserir = makeButton(QStringLiteral("&Inserir"), QStringLiteral("BtnInserir"),
                           s->standardIcon(QStyle::SP_FileIcon), this);
        acoes->addWidget(BtnInserir);
        connect(BtnInserir, &QPushButton::clicked, this, &TFrmCadastro::InserirClick);
    }
    if (m_def.botoes & Alterar) {
        BtnAlterar = makeButton(QStringLiteral("&Alterar"), QStringLiteral("BtnAlterar"),
                                s->standardIcon(QStyle::SP_FileDialogDetailedView), this);
        acoes->addWidget(BtnAlterar);
        connect(BtnAlterar, &QPushButton::clicked, this, &TFrmCadastro::AlterarClick);
    }
    if (m_def.botoes & Excluir) {
        BtnExcluir = makeButton(QStringLiteral("&Excluir"), QStringLiteral("BtnExcluir"),
                                s->standardIcon(QStyle::SP_TrashIcon), this);
        acoes->addWidget(BtnExcluir);
        connect(BtnExcluir, &QPushButton::clicked, this, &TFrmCadastro::ExcluirClick);
    }
    // This stretch has to stay the last item of the bar: adicionaBotao() inserts its buttons just
    // before the last item.
    acoes->addStretch(1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    principal->addWidget(PageControl1, 1);

    TabCadastro = new QWidget;
    TabCadastro->setObjectName(QStringLiteral("TabCadastro"));
    auto *cadastro = new QVBoxLayout(TabCadastro);
    cadastro->setContentsMargins(6, 6, 6, 6);
    LbTitulo = new widgets::TitleBand(m_def.titulo, TabCadastro);
    cadastro->addWidget(LbTitulo);
    // The area for the record's fields has no layout or controls at this point; it takes the
    // height that the title band leaves.
    m_areaCadastro = new QWidget(TabCadastro);
    m_areaCadastro->setObjectName(QStringLiteral("areaCadastro"));
    cadastro->addWidget(m_areaCadastro, 1);
    PageControl1->addTab(TabCadastro, QStringLiteral(" Cadastro "));

    TabVisualizar = new QWidget;
    TabVisualizar->setObjectName(QStringLiteral("TabVisualizar"));
    auto *visualizar = new QVBoxLayout(TabVisualizar);
    visualizar->setContentsMargins(6, 6, 6, 6);
    montaPaginaLista(visualizar);
    PageControl1->addTab(TabVisualizar, QStringLiteral(" Visualizar "));
    // The list page comes first, and registroEscolhido() takes the record from the list's current
    // row while this page is in front.
    PageControl1->setCurrentWidget(TabVisualizar);

    auto *barraRodape = new widgets::ButtonBar(this);
    principal->addWidget(barraRodape);
    QHBoxLayout *rodape = barraRodape->row();
    BtnAjuda = botaoAjuda(this);
    rodape->addWidget(BtnAjuda);
    connect(BtnAjuda, &QToolButton::clicked, this, &TFrmCadastro::AjudaClick);
    rodape->addStretch(1);
    BtnOk = makeButton(QStringLiteral("&Ok"), QStringLiteral("BtnOk"), s->standardIcon(QStyle::SP_DialogApplyButton),
                       this);
    defineTag(BtnOk, kTagInverte);
    BtnCancelar = makeButton(QStringLiteral("&Cancelar"), QStringLiteral("BtnCancelar"),
                             s->standardIcon(QStyle::SP_DialogCancelButton), this);
    defineTag(BtnCancelar, kTagInverte);
    BtnSair = makeButton(m_def.legendaSair, QStringLiteral("BtnSair"), s->standardIcon(QStyle::SP_DialogCloseButton),
                         this);
    rodape->addWidget(BtnOk);
    rodape->addWidget(BtnCancelar);
    rodape->addSpacing(12);
    rodape->addWidget(BtnSair);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmCadastro::OkClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmCadastro::CancelarClick);
    connect(BtnSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmCadastro::montaPaginaLista(QVBoxLayout *pagina)
{
    pagina->addWidget(new widgets::TitleBand(QStringLiteral("Visualizar Cadastros"), TabVisualizar));

    // The search controls exist only when the definition names a column to search by. Otherwise
    // EdPesquisa is not created, which is why ligaTeclas() and PesquisarClick() test it first.
    if (!m_def.campoCodigo.isEmpty() || !m_def.campoDescricao.isEmpty()) {
        auto *barra = new QHBoxLayout;
        barra->setSpacing(8);
        barra->addWidget(makeLabel(QStringLiteral("Compo para Pesquisa:"), TabVisualizar));
        EdPesquisa = new QLineEdit(TabVisualizar);
        EdPesquisa->setObjectName(QStringLiteral("EdPesquisa"));
        // The limit matches the width of the CAST in the condition that PesquisarClick() builds;
        // the two depend on the same constant.
        EdPesquisa->setMaxLength(kTamanhoPesquisa);
        EdPesquisa->setFixedWidth(widgets::textWidth(EdPesquisa, 34));
        defineTag(EdPesquisa, kTagInverte);
        barra->addWidget(EdPesquisa);
        auto *grupo = new QGroupBox(TabVisualizar);
        grupo->setObjectName(QStringLiteral("RgPesquisa"));
        auto *opcoes = new QHBoxLayout(grupo);
        opcoes->setContentsMargins(8, 2, 8, 2);
        RbCodigo = new QRadioButton(QStringLiteral("&Código"), grupo);
        RbCodigo->setObjectName(QStringLiteral("RbCodigo"));
        RbDescricao = new QRadioButton(QStringLiteral("&Descrição"), grupo);
        RbDescricao->setObjectName(QStringLiteral("RbDescricao"));
        RbDescricao->setChecked(true);
        opcoes->addWidget(RbCodigo);
        opcoes->addWidget(RbDescricao);
        barra->addWidget(grupo);
        BtnPesquisar = makeButton(QStringLiteral("Pesquisar"), QStringLiteral("BtnPesquisar"),
                                  style()->standardIcon(QStyle::SP_FileDialogContentsView), TabVisualizar);
        connect(BtnPesquisar, &QPushButton::clicked, this, &TFrmCadastro::PesquisarClick);
        barra->addWidget(BtnPesquisar);
        barra->addStretch(1);
        pagina->addLayout(barra);
    }

    ZURDBGrid1 = new widgets::TVELKDBGrid(TabVisualizar);
    ZURDBGrid1->setObjectName(QStringLiteral("ZURDBGrid1"));
    ZURDBGrid1->setDataset(cdsLista);
    ZURDBGrid1->setColumns(m_def.colunas);
    connect(ZURDBGrid1, &widgets::TVELKDBGrid::dblClick, this, &TFrmCadastro::ListaDblClick);
    pagina->addWidget(ZURDBGrid1, 1);

    auto *faixa = new QHBoxLayout;
    auto *dica = makeLabel(QStringLiteral("Clique no título da coluna para ordenar"), TabVisualizar);
    dica->setStyleSheet(QStringLiteral("color: #336273;"));
    faixa->addWidget(dica);
    faixa->addStretch(1);
    LbRegistros = makeLabel(textoContagem(0), TabVisualizar);
    LbRegistros->setObjectName(QStringLiteral("LbRegistros"));
    QFont negrito = LbRegistros->font();
    negrito.setBold(true);
    LbRegistros->setFont(negrito);
    faixa->addWidget(LbRegistros);
    pagina->addLayout(faixa);
}

// Adds a button to the top bar, in front of the closing stretch. With three buttons and the
// stretch, count() is 4 and the new one goes in at index 3; later calls follow it in order. The
// caller connects its click.
QPushButton *TFrmCadastro::adicionaBotao(const QString &texto, const QString &nome, const QIcon &icone)
{
    auto *b = makeButton(texto, nome, icone, this);
    m_barraAcoes->insertWidget(m_barraAcoes->count() - 1, b);
    return b;
}

// ---------------------------------------------------------------------------
// Opening and modes

void TFrmCadastro::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time a hidden window is shown again. Without this flag the list
    // would be reread and the window forced back to browse mode every time.
    if (m_mostrada)
        return;
    m_mostrada = true;
    // Done here and not in the constructor, because findChildren() sees only the controls that
    // exist at the time of the call, and the constructors of derived windows have finished by now.
    ligaTeclas();
    FormShow();
}

void TFrmCadastro::FormShow()
{
    // Browse mode is entered even when the list could not be opened, so the window never starts
    // with its fields released for editing.
    reabreLista();
    entraEmConsulta();
}

void TFrmCadastro::entraEmEdicao()
{
    // The flag and the state of the controls change together, here and in entraEmConsulta();
    // setting only one would leave handlers and screen in disagreement.
    m_editando = true;
    LiberaEdicao(this);
}

void TFrmCadastro::entraEmConsulta()
{
    m_editando = false;
    BloqueiaEdicao(this);
}

// Builds the list's statement from the definition plus an optional search condition. The
// definition's sqlLista must not end in a WHERE of its own when a filter or a condition applies,
// and ordemLista goes last.
QString TFrmCadastro::sqlLista(const QString &condicao) const
{
    QStringList condicoes;
    // The brackets keep an OR inside the filter from escaping the search: "A = 1 OR B = 2" with "C
    // = :P" becomes "(A = 1 OR B = 2) AND C = :P".
    if (!m_def.filtroLista.isEmpty())
        condicoes << QStringLiteral("(") + m_def.filtroLista + QStringLiteral(")");
    if (!condicao.isEmpty())
        condicoes << condicao;
    QString sql = m_def.sqlLista;
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    return sql + QLatin1Char(' ') + m_def.ordemLista;
}

bool TFrmCadastro::reabreLista()
{
    // Repeats the last statement with its parameters, so the user's search survives a save or a
    // deletion.
    return abreLista(m_sqlLista, m_parametrosLista);
}

// Opens the list with a statement and its parameters, remembering both before the attempt. A later
// reabreLista() therefore repeats this search even if it failed now.
bool TFrmCadastro::abreLista(const QString &sql, const QVariantMap &parametros)
{
    m_sqlLista = sql;
    m_parametrosLista = parametros;
    cdsLista->close();
    // A parameter of the previous search would have no place in the new statement.
    cdsLista->clearParams();
    cdsLista->setCommandText(sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        cdsLista->setParam(it.key(), it.value());
    const bool aberta = executaProtegido(this, [this] { dm->Abre(cdsLista); });
    // Updated after a failure too: the dataset is then closed and the count shows 0 instead of the
    // number from the previous list.
    atualizaContagem();
    return aberta;
}

void TFrmCadastro::atualizaContagem()
{
    LbRegistros->setText(textoContagem(cdsLista->isActive() ? cdsLista->recordCount() : 0));
}

// Reads one record into cdsCadastro by its key. Each parameter carries the name of its key field,
// so sqlCadastro must use those names; a field missing from the map is passed as null. True means
// the query opened, not that a record was found, so callers that need one test isEmpty().
bool TFrmCadastro::carregaCadastro(const QVariantMap &chave)
{
    // The record is already in the list, so there is nothing to load.
    if (cdsCadastro == cdsLista)
        return cdsLista->isActive();
    cdsCadastro->close();
    cdsCadastro->clearParams();
    cdsCadastro->setCommandText(m_def.sqlCadastro);
    for (const QString &campo : m_def.chave)
        cdsCadastro->setParam(campo, chave.value(campo));
    return executaProtegido(this, [this] { dm->Abre(cdsCadastro); });
}

// Returns the key of the current record by field name. An empty map means there is no record, and
// localizaNaLista() then leaves the list where it is.
QVariantMap TFrmCadastro::chaveAtual(const ds::Dataset *dados) const
{
    QVariantMap chave;
    if (!dados->isActive() || dados->isEmpty())
        return chave;
    for (const QString &campo : m_def.chave)
        chave.insert(campo, dados->field(campo).value());
    return chave;
}

void TFrmCadastro::localizaNaLista(const QVariantMap &chave)
{
    if (chave.isEmpty() || !cdsLista->isActive())
        return;
    // locate() pairs values with field names by position, so both follow the order of m_def.chave:
    // fields A and B give "A;B" and the values of A and B. The result is not checked, since a
    // saved record may fall outside the current search.
    QVariantList valores;
    for (const QString &campo : m_def.chave)
        valores << chave.value(campo);
    try {
        cdsLista->locate(m_def.chave.join(QLatin1Char(';')), valores);
    } catch (const ds::Error &) {
        // A list without the key fields: the first row stays current.
    }
}

// Makes sure cdsCadastro stands on the record to act on, and tells the user when it cannot. On the
// list page that is the current row, read afresh by its key; on any other page it is the record
// already loaded.
bool TFrmCadastro::registroEscolhido(const QString &acao)
{
    // Always returns false, so it can end a condition after "||" and run only when there is no
    // record. The action completes the message: "alterar" gives "o registro a alterar".
    const auto semRegistro = [&] {
        widgets::showMessage(QStringLiteral("Atenção"), widgets::MessageIcon::Warning,
                             QStringLiteral("Nenhum registro foi escolhido.\rEscolha na lista da página "
                                            "\"Visualizar\" o registro a %1.")
                                 .arg(acao));
        return false;
    };
    if (PageControl1->currentWidget() != TabVisualizar)
        return (cdsCadastro->isActive() && !cdsCadastro->isEmpty()) || semRegistro();
    if (!cdsLista->isActive() || cdsLista->isEmpty())
        return semRegistro();
    if (cdsCadastro == cdsLista)
        return true;
    if (!carregaCadastro(chaveDaLista()))
        return false;   // the user saw why
    if (cdsCadastro->isEmpty()) {
        // The row left the table after the list was read.
        widgets::showMessage(QStringLiteral("Atenção"), widgets::MessageIcon::Warning,
                             QStringLiteral("O registro escolhido não existe mais: foi excluído depois que a lista "
                                            "foi lida.\rA lista foi atualizada."));
        reabreLista();
        return false;
    }
    return true;
}

QString TFrmCadastro::nomeDoRegistro() const
{
    if (m_def.campoNome.isEmpty() || !cdsCadastro->isActive() || cdsCadastro->isEmpty()
        || !cdsCadastro->hasField(m_def.campoNome))
        return {};
    // A description may run over several lines: it is shown as one.
    const QString nome = cdsCadastro->field(m_def.campoNome).asString().simplified();
    // Names of up to 80 characters stay whole. One of 95 is cut to its first 77 and gets three
    // dots, 80 in all, or fewer when the cut leaves a space at the end.
    return nome.size() > kTamanhoNome ? nome.left(kTamanhoNome - 3).trimmed() + QStringLiteral("...") : nome;
}

// Names the record for the deletion question: key values 3 and 15 with the name "Quadra" give
// "Código 3/15 - Quadra", and without a name just "Código 3/15". It needs a current record, which
// registroEscolhido() has ensured.
QString TFrmCadastro::descricaoDoRegistro() const
{
    QStringList codigo;
    for (const QString &campo : m_def.chave)
        codigo << cdsCadastro->field(campo).asString();
    const QString nome = nomeDoRegistro();
    return QStringLiteral("Código ") + codigo.join(QLatin1Char('/'))
        + (nome.isEmpty() ? QString() : QStringLiteral(" - ") + nome);
}

// ---------------------------------------------------------------------------
// Keys

void TFrmCadastro::ligaTeclas()
{
    for (QWidget *w : findChildren<QWidget *>())
        if (ehControleDeDados(w))
            w->installEventFilter(this);
    // The search box shows no field of the record, so it is added separately to get its own
    // meaning of Enter.
    if (EdPesquisa)
        EdPesquisa->installEventFilter(this);
}

bool TFrmCadastro::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        const int k = tecla->key();
        // Combinations with Ctrl or Alt keep their usual meaning. Shift is not tested, so
        // Shift+Enter moves forward like Enter.
        if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return QDialog::eventFilter(objeto, evento);
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (objeto == EdPesquisa)
                PesquisarClick();
            else
                focusNextPrevChild(true);
            // Returning true ends the key here; it reaches neither the control nor the dialog's
            // own handling of Enter.
            return true;
        }
        // Only line edits give up the arrows, because a combo box needs them to change its item.
        // The search box keeps them too.
        if (m_def.setasMovem && (k == Qt::Key_Down || k == Qt::Key_Up) && qobject_cast<QLineEdit *>(objeto)
            && objeto != EdPesquisa) {
            focusNextPrevChild(k == Qt::Key_Down);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFrmCadastro::keyPressEvent(QKeyEvent *event)
{
    // Escape drops an edit in progress; in browse mode it closes the window.
    if (event->key() == Qt::Key_Escape && m_editando) {
        // QDialog would close the window on Escape, so the key must not go on to the base class
        // while a record is being edited.
        CancelarClick();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
// Handlers

void TFrmCadastro::InserirClick()
{
    if (m_editando || cdsCadastro == cdsLista)
        return;
    QVariantMap semRegistro;
    // Opening the query with null keys brings the columns without any row, and append() then adds
    // the new record to an empty dataset.
    for (const QString &campo : m_def.chave)
        semRegistro.insert(campo, QVariant());   // KEY = NULL reaches no record
    if (!carregaCadastro(semRegistro))
        return;
    entraEmEdicao();
    cdsCadastro->append();
    // Runs after append(), when the new record is already the current one.
    novoRegistro();
    // The page comes forward before the focus is set, since its controls are hidden while another
    // page is in front. A null control leaves the focus alone.
    PageControl1->setCurrentWidget(TabCadastro);
    if (QWidget *foco = focoInserir())
        foco->setFocus();
}

void TFrmCadastro::AlterarClick()
{
    // The mode is tested first because registroEscolhido() may reload cdsCadastro, which would
    // throw away an edit in progress.
    if (m_editando || !registroEscolhido(QStringLiteral("alterar")))
        return;
    entraEmEdicao();
    cdsCadastro->edit();
    PageControl1->setCurrentWidget(TabCadastro);
    if (QWidget *foco = focoAlterar())
        foco->setFocus();
}

void TFrmCadastro::ExcluirClick()
{
    if (m_editando || !registroEscolhido(QStringLiteral("excluir")))
        return;
    // A deletion cannot be undone: the user confirms the record named.
    const int resposta = Mensagem(QStringLiteral("Deseja realmente excluir o registro\r%1?\r\r"
                                                 "A exclusão não poderá ser desfeita.")
                                      .arg(descricaoDoRegistro()),
                                  TipoMensagem::Confirmacao, widgets::Buttons::YesNo, widgets::MessageButton::No);
    if (resposta != int(widgets::MessageButton::Yes))
        return;
    // This removes the row only from the dataset; salva() carries the deletion to the table.
    cdsCadastro->deleteRecord();
    if (!salva())
        return;   // the record came back; the user saw why
    // When the list is itself the edited dataset, the row has already left it.
    if (cdsCadastro != cdsLista)
        reabreLista();
    entraEmConsulta();
}

void TFrmCadastro::OkClick()
{
    if (!salva())
        return;   // still in edit mode, the values on screen
    // The key is taken from the record as it stands after saving, since for a new record the
    // list's current row says nothing. The reread list is then put back on that row.
    const QVariantMap chave = chaveAtual(cdsCadastro);
    if (cdsCadastro != cdsLista) {
        reabreLista();
        localizaNaLista(chave);
    }
    entraEmConsulta();
}

// Shows why a field was refused and leaves the focus on it, with the page that holds it in view.
void TFrmCadastro::recusaCampo(QWidget *controle, const QString &texto)
{
    // The control's page of an inner page control comes to the front.
    for (QWidget *w = controle; w && w != this; w = w->parentWidget()) {
        // A QTabWidget keeps its pages in an inner stack, so a page's parent is the stack and its
        // grandparent the tab widget. The walk goes on up to the window, which also brings forward
        // the outer pages when tab widgets are nested.
        QWidget *pilha = w->parentWidget();
        if (auto *paginas = pilha ? qobject_cast<QTabWidget *>(pilha->parentWidget()) : nullptr;
            paginas && paginas->indexOf(w) >= 0)
            paginas->setCurrentWidget(w);
    }
    widgets::showMessage(QStringLiteral("Atenção"), widgets::MessageIcon::Warning, texto);
    controle->setFocus();
}

// Checks what was typed before anything is posted and stops at the first refusal, so the user gets
// one message at a time. The order is by kind of control, not by place on screen: dates, document
// numbers, then values. Disabled controls are skipped.
bool TFrmCadastro::confereCampos()
{
    for (EditData *data : findChildren<EditData *>()) {
        if (data->isEnabled() && !data->valida()) {
            recusaCampo(data, QStringLiteral("\"%1\" não é uma data válida.").arg(data->text()));
            return false;
        }
    }
    for (QLineEdit *linha : findChildren<QLineEdit *>()) {
        // Only edits that carry this property, as those made by documentEdit() do, are checked
        // here; for others the variant is invalid.
        const QVariant digitos = linha->property("documentDigits");
        if (linha->isEnabled() && digitos.isValid() && recusadoPeloValidador(linha)) {
            recusaCampo(linha, QStringLiteral("O campo \"%1\" comporta no máximo %2 dígitos, e \"%3\" tem %4.\r"
                                              "Informe somente os dígitos do número.")
                                   .arg(widgets::labelFor(linha))
                                   .arg(digitos.toInt())
                                   .arg(linha->text())
                                   .arg(linha->text().size()));
            return false;
        }
    }
    for (EditValor *valor : findChildren<EditValor *>()) {
        if (valor->isEnabled() && !valor->valido()) {
            recusaCampo(valor, QStringLiteral("\"%1\" não é um valor válido para o campo \"%2\".\r"
                                              "Informe o valor com pontos entre os milhares e vírgula antes "
                                              "das até %3 casas decimais, como em 1.234,56.")
                                   .arg(valor->text().trimmed(), widgets::labelFor(valor))
                                   .arg(valor->decimals()));
            return false;
        }
    }
    return true;
}

// Only builds the text; showing it is up to the caller. The name comes from the label whose buddy
// is the control, so a label "Nome:" gives "Nome", and a control without one gets empty quotes.
QString TFrmCadastro::campoObrigatorio(const QWidget *controle)
{
    return QStringLiteral("O campo \"%1\" é de preenchimento obrigatório.\rInforme um valor.")
        .arg(widgets::labelFor(controle));
}

// Saves in three steps, each needing the one before: check the controls, post the record in the
// dataset, write the changes to the table. The same path serves insertions, alterations and
// deletions, and true means that all of it went through.
bool TFrmCadastro::salva()
{
    if (!confereCampos())
        return false;
    if (!postaRegistro(*cdsCadastro))
        return false;
    ds::ApplyResult resultado;
    // The rows to change are found by the key fields alone, so m_def.chave must identify a single
    // record.
    if (gravaAlteracoes(*cdsCadastro, m_def.tabela, m_def.chave, ds::ApplyOptions::WhereKey, &resultado))
        return true;
    // Nothing was committed. A refused deletion is undone; the record being
    // edited goes back into edit state with what the user typed.
    for (const ds::RefusedChange &recusa : std::as_const(resultado.refused))
        if (recusa.status == ds::Dataset::Deleted)
            cdsCadastro->revertChange(recusa.rowId);
    // A deletion starts in browse mode, so m_editando is false then and the record is not opened
    // for editing.
    if (m_editando && cdsCadastro->isActive() && !cdsCadastro->isEmpty())
        cdsCadastro->edit();
    return false;
}

void TFrmCadastro::CancelarClick()
{
    // cancel() drops what has not been posted yet; cancelUpdates() drops changes already posted
    // but not written, such as those left by a refused save. After a cancelled insertion
    // cdsCadastro is empty again, so no record counts as chosen on its page.
    if (cdsCadastro->isActive()) {
        cdsCadastro->cancel();
        cdsCadastro->cancelUpdates();
    }
    entraEmConsulta();
}

void TFrmCadastro::PesquisarClick()
{
    // Enter in the search box arrives here as well as the button. A search during an edit would
    // reopen the list, which may be the very dataset being edited.
    if (!EdPesquisa || m_editando)
        return;
    const QString texto = EdPesquisa->text();
    QString condicao;
    QVariantMap parametros;
    // A blank text adds no condition and so brings back the full list.
    if (!EstaEmBranco(texto)) {
        if (RbCodigo->isChecked()) {
            bool ok = false;
            const qlonglong codigo = TiraEspacos(texto).toLongLong(&ok);
            // The text is read as 64 bits and then held to the range of int, so that int(codigo)
            // never cuts it: "2147483648" converts but is refused, being one above the largest
            // int.
            if (!ok || codigo < INT_MIN || codigo > INT_MAX) {
                widgets::showMessage(QStringLiteral("Atenção"), widgets::MessageIcon::Warning,
                                     QStringLiteral("\"%1\" não é um código: informe um número inteiro.")
                                         .arg(texto));
                return;
            }
            condicao = m_def.campoCodigo + QStringLiteral(" = :") + kParametroCodigo;
            parametros.insert(kParametroCodigo, int(codigo));
        } else {
            // For a column NOME this gives "NOME COLLATE WIN_PTBR LIKE CAST(:DESCRICAO_PESQUISA AS
            // VARCHAR(102))": 100 characters of text plus the two percent signs around it.
            condicao = m_def.campoDescricao + kComparacaoPesquisa.arg(kParametroDescricao).arg(kTamanhoPesquisa + 2);
            parametros.insert(kParametroDescricao, QStringLiteral("%") + texto + QStringLiteral("%"));
        }
    }
    // abreLista() remembers this search, and later rereads of the list repeat it.
    abreLista(sqlLista(condicao), parametros);
}

void TFrmCadastro::ListaDblClick()
{
    if (m_editando || !cdsLista->isActive() || cdsLista->isEmpty())
        return;
    // Loads the row's record and shows its page while staying in browse mode. "&Alterar" pressed
    // there works on this loaded record.
    if (cdsCadastro != cdsLista && !carregaCadastro(chaveDaLista()))
        return;
    PageControl1->setCurrentWidget(TabCadastro);
}

void TFrmCadastro::AjudaClick()
{
    AbreAjuda(m_def.topicoAjuda);
}

} // namespace cadastros
