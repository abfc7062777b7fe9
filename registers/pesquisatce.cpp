/*
 * Shows a table of codes held in a data file and lets the user search it, pick a row, edit it in
 * the grid, refill it from a text file or export it. The caller sets VarLISTA first; the first
 * show derives both file paths from it and loads the rows into cdsTabela, which the grid, the
 * search and the save all share. Edits stay in that dataset's change log until SalvarClick writes
 * the file and merges the log. Both accept() and reject() end in done(), which runs SalvarClick
 * before it lets the dialog close.
 */
#include "pesquisatce.h"

#include "basedados.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "field.h"
#include "ajuda.h"
#include "campos.h"
#include "edicao.h"
#include "trataerros.h"
#include "windowkit.h"
#include "fundo.h"
#include "funcoes.h"
#include "importaxml.h"
#include "mensagem.h"
#include "messageservice.h"
#include "relacionamento.h"
#include "tabelastce.h"
#include "velkdbgrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace cadastros {

using widgets::GridColumn;

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kDescricao = QStringLiteral("DESCRICAO");

// A text as the search compares it: in upper case and without accents, as
// the register windows' searches compare theirs ("Pensão" and "PENSAO" meet).
QString comoPesquisado(const QString &texto)
{
    // Canonical decomposition splits an accented letter into its base letter and a combining mark,
    // so dropping the marks leaves the plain letter. "Ação" becomes A, c + cedilla, a + tilde, o,
    // and comes out as "ACAO". Both sides of a comparison have to pass through here, or an accent
    // on one side would prevent the match.
    QString semAcentos;
    const QString decomposto = texto.normalized(QString::NormalizationForm_D);
    semAcentos.reserve(decomposto.size());
    for (const QChar c : decomposto) {
        if (c.category() != QChar::Mark_NonSpacing)
            semAcentos += c;
    }
    return semAcentos.toUpper();
}

} // namespace

// The window flags ask for a title and nothing else in the title bar, so there is no close button
// there: the user leaves by the dialog's own buttons, a double click in the list or Escape.
TFrmPesquisaTCE::TFrmPesquisaTCE(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    widgets::nameAfterClass(this);
    setWindowTitle(QStringLiteral("Pesquisa"));
    setSizeGripEnabled(true);

    cdsTabela = new ds::Dataset(this);
    cdsTabela->setObjectName(QStringLiteral("cdsTabela"));

    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(6, 6, 6, 6);
    principal->setSpacing(6);
    PnTitulo = new widgets::TitleBand(QString(), this);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    principal->addWidget(PnTitulo);

    auto *busca = new QHBoxLayout;
    busca->addWidget(widgets::makeLabel(QStringLiteral("Descrição:"), this));
    EdPesquisa = new QLineEdit(this);
    EdPesquisa->setObjectName(QStringLiteral("EdPesquisa"));
    EdPesquisa->setToolTip(QStringLiteral("Digite para fazer a pesquisa por descrição"));
    // The filter lets eventFilter() see the key presses of the search box before the box handles
    // them.
    EdPesquisa->installEventFilter(this);
    busca->addWidget(EdPesquisa, 1);
    BtnPesquisa = widgets::makeButton(QStringLiteral("Pesquisa"), QStringLiteral("BtnPesquisa"),
                        style()->standardIcon(QStyle::SP_FileDialogContentsView), this);
    busca->addWidget(BtnPesquisa);
    principal->addLayout(busca);

    auto *meio = new QHBoxLayout;
    meio->setSpacing(8);
    auto *lista = new QVBoxLayout;
    DBGrid1 = new widgets::TVELKDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(cdsTabela);
    DBGrid1->setColumns({GridColumn(kCodigo, QStringLiteral(" Código"), larguraColuna(12)),
                         GridColumn(kDescricao, QStringLiteral(" Descrição"), larguraColuna(50))});
    DBGrid1->setReadOnly(false);   // codes are typed in the list
    // A double click picks the code; typing or F2 edits the cell.
    DBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // A text longer than its column is refused, not cut.
    DBGrid1->dataSource()->setEditCheck([this](int, int coluna, const QVariant &valor) {
        // The grid column is first mapped to a dataset field. A column without a field, or a field
        // with no declared size, is accepted unchecked. Otherwise the length may equal the size
        // but not pass it: with a size of 9, a text of 9 characters is stored and one of 10 is
        // refused. Returning false is what keeps the old value in the cell.
        const int f = DBGrid1->dataSource()->fieldIndex(coluna);
        const QString texto = valor.toString();
        if (f < 0 || cdsTabela->fieldDef(f).size <= 0 || texto.size() <= cdsTabela->fieldDef(f).size)
            return true;
        widgets::showMessage(QStringLiteral("Atenção"), widgets::MessageIcon::Warning,
                             QStringLiteral("%1 %2 tem %3 caracteres, mas a tabela aceita no máximo %4.\r"
                                            "O texto não foi gravado. Verifique!")
                                 .arg(f == cdsTabela->fieldIndex(kCodigo) ? QStringLiteral("O código")
                                                                          : QStringLiteral("A descrição"),
                                      ds::quoteValue(texto))
                                 .arg(texto.size())
                                 .arg(cdsTabela->fieldDef(f).size));
        return false;
    });
    lista->addWidget(DBGrid1, 1);
    LbStatus = new QLabel(this);
    LbStatus->setObjectName(QStringLiteral("LbStatus"));
    LbStatus->setStyleSheet(QStringLiteral("QLabel#LbStatus { background: #008080; color: white; padding: 3px;"
                                           " font-weight: bold; }"));
    lista->addWidget(LbStatus);
    meio->addLayout(lista, 1);

    const QStyle *s = style();
    auto *botoes = new QVBoxLayout;
    botoes->setSpacing(6);
    BtnSelecionar = widgets::makeButton(QStringLiteral("Selecionar"), QStringLiteral("BtnSelecionar"),
                          s->standardIcon(QStyle::SP_DialogOkButton), this);
    BtnSelecionar->setToolTip(QStringLiteral("Selecionar o registro e voltar a tela anterior."));
    BtnInserir = widgets::makeButton(QStringLiteral("Inserir"), QStringLiteral("BtnInserir"), s->standardIcon(QStyle::SP_FileIcon),
                       this);
    BtnInserir->setToolTip(QStringLiteral("Insere um novo registro na Tabela"));
    // The blanks that line the second code up under the first in a fixed
    // box go: the note wraps in the buttons' column, a paragraph a code.
    LbNota = new QLabel(QStringLiteral("Informar: 100000101, iniciar com 1 para o Executivo\r"
                                       "                   200000101, iniciar com 2 para o Legislativo")
                            .replace(QRegularExpression(QStringLiteral("\r *")), QStringLiteral("\n\n")),
                        this);
    LbNota->setObjectName(QStringLiteral("LbNota"));
    // The note wraps within the buttons' column (below), so the list keeps its width.
    LbNota->setWordWrap(true);
    LbNota->setStyleSheet(QStringLiteral("QLabel#LbNota { color: #7a1f1f; background: #fbf6e9;"
                                         " border: 1px solid #d8c9a0; padding: 4px; }"));
    // InserirClick decides whether the note appears, because it concerns just one of the tables.
    LbNota->hide();
    BtnSalvar = widgets::makeButton(QStringLiteral("Salvar"), QStringLiteral("BtnSalvar"),
                      s->standardIcon(QStyle::SP_DialogSaveButton), this);
    BtnSalvar->setToolTip(QStringLiteral("Salva os dados do registro criado"));
    // InserirClick enables the button. Editing an existing row does not, but such a change is
    // still written, since done() calls SalvarClick whatever the button's state.
    BtnSalvar->setEnabled(false);
    BtnImportar = widgets::makeButton(QStringLiteral("Importar"), QStringLiteral("BtnImportar"),
                        s->standardIcon(QStyle::SP_DialogOpenButton), this);
    BtnImportar->setToolTip(QStringLiteral("Importar novos registro a partir de um arquivo TXT\r"
                                           "Veja detalhes na própria rotina.")
                                .replace(QLatin1Char('\r'), QLatin1Char('\n')));
    BtnGerarTxt = widgets::makeButton(QStringLiteral("Gerar TXT"), QStringLiteral("BtnGerarTxt"),
                        s->standardIcon(QStyle::SP_FileDialogListView), this);
    BtnGerarTxt->setToolTip(QStringLiteral("Criar um TXT a dos dados acima listados.\r"
                                           "Obs.: Este arquivo tem a estrutura do arquivo TXT da Importação. ")
                                .replace(QLatin1Char('\r'), QLatin1Char('\n')));
    // The button starts hidden and is toggled by AlternaGerarTxt(). It is still measured for the
    // column width below, so the layout does not shift when it appears.
    BtnGerarTxt->hide();
    BtnVoltar = widgets::makeButton(QStringLiteral("&Voltar"), QStringLiteral("BtnVoltar"),
                      s->standardIcon(QStyle::SP_DialogCloseButton), this);
    botoes->addWidget(BtnSelecionar);
    botoes->addSpacing(10);
    botoes->addWidget(BtnInserir);
    botoes->addWidget(LbNota);
    botoes->addWidget(BtnSalvar);
    botoes->addSpacing(10);
    botoes->addWidget(BtnImportar);
    botoes->addWidget(BtnGerarTxt);
    botoes->addStretch(1);
    BtnAjuda = botaoAjuda(this);
    botoes->addWidget(BtnAjuda, 0, Qt::AlignHCenter);
    botoes->addWidget(BtnVoltar);
    // The column is as wide as its widest button, whatever is shown in it.
    int largura = 0;
    // A new button for this column belongs in this list too, otherwise a longer caption could make
    // the column wider than the note's fixed width.
    for (const QPushButton *b : {BtnSelecionar, BtnInserir, BtnSalvar, BtnImportar, BtnGerarTxt, BtnVoltar})
        largura = std::max(largura, b->sizeHint().width());
    LbNota->setFixedWidth(largura);
    meio->addLayout(botoes);
    principal->addLayout(meio, 1);

    // The list is filtered again at each change of the text; Enter and the button run the same
    // search once more.
    connect(EdPesquisa, &QLineEdit::textChanged, this, &TFrmPesquisaTCE::filtra);
    connect(EdPesquisa, &QLineEdit::returnPressed, this, &TFrmPesquisaTCE::PesquisaClick);
    connect(BtnPesquisa, &QPushButton::clicked, this, &TFrmPesquisaTCE::PesquisaClick);
    connect(DBGrid1, &widgets::TVELKDBGrid::dblClick, this, &TFrmPesquisaTCE::ListaDblClick);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmPesquisaTCE::SelecionarClick);
    connect(BtnInserir, &QPushButton::clicked, this, &TFrmPesquisaTCE::InserirClick);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmPesquisaTCE::SalvarClick);
    connect(BtnImportar, &QPushButton::clicked, this, &TFrmPesquisaTCE::ImportarClick);
    connect(BtnGerarTxt, &QPushButton::clicked, this, &TFrmPesquisaTCE::GerarTxtClick);
    connect(BtnAjuda, &QToolButton::clicked, this, &TFrmPesquisaTCE::AjudaClick);
    connect(BtnVoltar, &QPushButton::clicked, this, &QDialog::reject);
    // A QShortcut works by default for the whole window, so the keys are caught whichever control
    // of the dialog has the focus.
    auto *atalho = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F10), this);
    connect(atalho, &QShortcut::activated, this, &TFrmPesquisaTCE::AlternaGerarTxt);

    resize(760, 520);
}

TFrmPesquisaTCE::~TFrmPesquisaTCE() = default;

// A show event can arrive more than once in a dialog's life, for example when it is hidden and
// shown again. The flag keeps FormShow from running a second time, which would open the table anew
// over the rows being worked on. It is set before the call, so a show event delivered while
// FormShow runs does not repeat it.
void TFrmPesquisaTCE::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

bool TFrmPesquisaTCE::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == EdPesquisa && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Down) {
        // Down moves from the search box into the list, so a row can be chosen without the mouse.
        // Returning true consumes the key, and the line edit does not receive it.
        DBGrid1->setFocus();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFrmPesquisaTCE::FormShow()
{
    // The order matters: the text file's path is derived from the data file's path, which in turn
    // depends on VarLISTA. The result of the open is not examined here; the methods that use the
    // rows test isActive() themselves.
    PathXML = arquivoDaTabela(VarLISTA);
    PathTXT = arquivoTextoDe(PathXML);
    executaProtegido(this, [this] { abreTabelaCodigos(*cdsTabela, PathXML); });
}

// Reads the row the dataset is positioned on, so it follows the cursor of the list. A search that
// matches nothing leaves the list empty and the result is an empty string, which the caller must
// expect even after the dialog was accepted.
QString TFrmPesquisaTCE::CodigoAtual() const
{
    if (!cdsTabela->isActive() || cdsTabela->isEmpty())
        return {};
    return cdsTabela->value(cdsTabela->position(), cdsTabela->fieldIndex(kCodigo)).toString();
}

// Covers both a new row and an existing one that is being changed, as long as it is not posted.
bool TFrmPesquisaTCE::emEdicao() const
{
    return cdsTabela->state() == ds::Dataset::Edit || cdsTabela->state() == ds::Dataset::Insert;
}

// Rebuilds the filter from the search box's current text; a blank text removes it. ImportarClick
// also calls this, to apply the search to freshly loaded rows.
void TFrmPesquisaTCE::filtra()
{
    if (!cdsTabela->isActive())
        return;
    const QString texto = EdPesquisa->text();
    if (EstaEmBranco(texto)) {
        cdsTabela->clearFilter();
    } else {
        // The search text is converted once, and the lambda holds its own copy because the filter
        // stays in use after this method returns. The match may be anywhere in the description:
        // "alim" becomes "ALIM" and finds "Pensão Alimentícia".
        const QString procurado = comoPesquisado(texto);
        cdsTabela->setFilter([procurado](const ds::RowRef &linha) {
            return comoPesquisado(linha.asString(kDescricao)).contains(procurado);
        });
    }
    // Makes the first match the current row, so "Selecionar" right after a search takes that one.
    cdsTabela->first();
}

void TFrmPesquisaTCE::PesquisaClick()
{
    filtra();
}

void TFrmPesquisaTCE::InserirClick()
{
    if (!cdsTabela->isActive())
        return;
    // Text still in an open cell editor must reach its own row before append() moves the dataset
    // to a new one.
    confirmaEdicao(DBGrid1);
    if (!executaProtegido(this, [this] { cdsTabela->append(); }))
        return;
    LbNota->setVisible(VarLISTA == kListaExtraOrc);
    BtnSalvar->setEnabled(true);
    DBGrid1->setFocus();
    // Column 0 is the code. With the focus there and typing enabled as an edit trigger, the user
    // can enter the new code at once.
    DBGrid1->setCurrentIndex(DBGrid1->model()->index(cdsTabela->position(), 0));
}

// Works in fixed steps: the open editor goes to the row, the row is posted, the changed rows are
// checked, the file is written and the change log is merged. A false result at any step tells
// done() that the table was not saved. A table that is not open has nothing to save and counts as
// success, so the dialog can still close.
bool TFrmPesquisaTCE::SalvarClick()
{
    BtnSalvar->setEnabled(false);
    if (!cdsTabela->isActive())
        return true;
    confirmaEdicao(DBGrid1);
    if (emEdicao() && !executaProtegido(this, [this] { cdsTabela->post(); }))
        return false;
    // A row added or changed without a code is no entry of the table.
    const int fCodigo = cdsTabela->fieldIndex(kCodigo);
    // Looks just at rows added or changed since the last merge, so a blank code that was already
    // in the file does not block the save. At the first offending row the cursor moves to its code
    // cell, and the message names it by its description.
    for (int r = 0; r < cdsTabela->recordCount(); ++r) {
        const auto status = cdsTabela->updateStatus(r);
        if ((status == ds::Dataset::Inserted || status == ds::Dataset::Modified)
            && EstaEmBranco(cdsTabela->value(r, fCodigo).toString())) {
            cdsTabela->setPosition(r);
            DBGrid1->setFocus();
            DBGrid1->setCurrentIndex(DBGrid1->model()->index(r, 0));
            widgets::showMessage(QStringLiteral("Atenção"), widgets::MessageIcon::Warning,
                                 QStringLiteral("O código não pode ficar em branco: informe o código do registro "
                                                "\"%1\" antes de salvar.")
                                     .arg(cdsTabela->value(r, cdsTabela->fieldIndex(kDescricao)).toString().trimmed()));
            // Nothing was written, so the button disabled at the start is made available again for
            // another try.
            BtnSalvar->setEnabled(true);
            return false;
        }
    }
    // Rows typed in the list and left are in the change log too.
    if (!cdsTabela->hasPendingChanges())
        return true;
    if (!executaProtegido(this, [this] { gravaTabelaCodigos(*cdsTabela, PathXML); }))
        return false;
    // The log is merged after the write has succeeded, not before. If the write fails,
    // hasPendingChanges() stays true, and done() depends on that to ask before discarding
    // anything.
    cdsTabela->mergeChangeLog();
    MensagemSimples(this, QStringLiteral("Dados Gravados com Sucesso!"));
    return true;
}

// accept() leads to done(), which posts and saves a row still being edited. A double click is
// stricter and refuses while a row is in edit.
void TFrmPesquisaTCE::SelecionarClick()
{
    accept();
}

void TFrmPesquisaTCE::ListaDblClick()
{
    // The dialog stays open while a row is unposted, so a double click cannot choose a half-typed
    // entry.
    if (emEdicao()) {
        MensagemSimples(this, QStringLiteral("Existe um registro sendo inserido. Verifique!"));
        return;
    }
    accept();
}

// Intercepts the closing of the dialog. Until QDialog::done() is reached the window stays open and
// a running exec() does not return, so an early return here cancels the closing.
void TFrmPesquisaTCE::done(int resultado)
{
    // On leaving without a choice, the open editor is closed first so that its text belongs to the
    // row that cancel() then drops. Rows posted earlier are not affected and go on to the save
    // below.
    if (resultado != QDialog::Accepted && cdsTabela->isActive()) {
        confirmaEdicao(DBGrid1);
        cdsTabela->cancel();   // "&Voltar" drops the row being edited
    }
    // Reached when a code is blank or the file could not be written. "Não" is the default, and any
    // answer but Yes keeps the dialog open with the changes in the list.
    if (!SalvarClick() && cdsTabela->isActive() && cdsTabela->hasPendingChanges()) {
        // What was typed is neither saved nor dropped without the user's word.
        const int resposta =
            Mensagem(QStringLiteral("As alterações da tabela não foram gravadas.\rDeseja descartá-las e sair?"),
                     TipoMensagem::Confirmacao, widgets::Buttons::YesNo, widgets::MessageButton::No, 0,
                     {QStringLiteral("&Sim"), QStringLiteral("&Não")}, QStringLiteral("Atenção"));
        if (resposta != int(widgets::MessageButton::Yes))
            return;
        // The unposted row is abandoned first, then the logged changes of the posted rows.
        cdsTabela->cancel();
        cdsTabela->cancelUpdates();
    }
    QDialog::done(resultado);
}

void TFrmPesquisaTCE::ImportarClick()
{
    const int resposta = Mensagem(QStringLiteral("Deseja realmente importa os dados novamente deste XML?"),
                                  TipoMensagem::Confirmacao, widgets::Buttons::YesNo, widgets::MessageButton::No, 0,
                                  {QStringLiteral("&Sim"), QStringLiteral("&Não")}, QStringLiteral("Atenção"));
    if (resposta != int(widgets::MessageButton::Yes))
        return;
    TFrmImportaXML importa;
    // The import dialog works on the same two files as this one, so both paths are handed over
    // before it is shown.
    importa.PathXML = PathXML;
    importa.PathTXT = PathTXT;
    MostraFormFundo(&importa);
    // The rows are read again from the data file however the import dialog was closed, since its
    // result is not consulted. The text in the search box is then applied to the new rows.
    if (executaProtegido(this, [this] { abreTabelaCodigos(*cdsTabela, PathXML); }))
        filtra();
}

void TFrmPesquisaTCE::GerarTxtClick()
{
    if (!cdsTabela->isActive())
        return;
    QList<CodigoTCE> listados;
    const int fCodigo = cdsTabela->fieldIndex(kCodigo);
    const int fDescricao = cdsTabela->fieldIndex(kDescricao);
    for (int r = 0; r < cdsTabela->recordCount(); ++r)
        listados << CodigoTCE{cdsTabela->value(r, fCodigo).toString(), cdsTabela->value(r, fDescricao).toString()};
    // The query for the product's codes and the writing of the file share one guarded call, so a
    // failure in either leaves gravado false and skips the success message. The query runs for the
    // extra-budget table alone; for another table doProduto is passed on empty.
    const bool gravado = executaProtegido(this, [&] {
        QList<CodigoTCE> doProduto;
        if (VarLISTA == kListaExtraOrc)
            doProduto = codigosExtraDoProduto(dm->Conexao());
        gravaArquivoTexto(PathTXT, linhasExportacao(listados, doProduto));
    });
    if (!gravado)
        return;
    MensagemSimples(this, QStringLiteral("Arquivo TXT criado com Sucesso!\rGravado na Pasta: ") + PathTXT);
}

void TFrmPesquisaTCE::AjudaClick()
{
    widgets::MessageRequest r;
    r.caption = QStringLiteral("ATENÇÃO");
    r.icon = widgets::MessageIcon::Information;
    r.text = QStringLiteral("Atulize o Arquivo XML, faça o Download do Módulo:\r\rArquivos Auxiliares (Tabdef)\r\r"
                            "Instale o Aplicativo ");
    r.parent = this;
    widgets::showMessage(r);
}

void TFrmPesquisaTCE::AlternaGerarTxt()
{
    // isVisible() is true only when the dialog itself is on screen too, which holds whenever the
    // shortcut fires.
    BtnGerarTxt->setVisible(!BtnGerarTxt->isVisible());
}

} // namespace cadastros
