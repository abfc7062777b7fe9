// The generation window: layout, settings (TCMCEPARAM.ini) and the handlers
// of its controls. The run itself is in gerararquivotxt_execucao.cpp.

#include "gerararquivotxt.h"

#include "basedados.h"
#include "listamarcacao.h"
#include "documentos.h"
#include "encerramento.h"
#include "execucao.h"
#include "funcoes.h"
#include "funcoes_tce.h"
#include "gerador.h"
#include "gradelog.h"
#include "imgstatus.h"
#include "inifile.h"
#include "fundo.h"
#include "messageservice.h"
#include "opendiretorio.h"
#include "painel_janela.h"
#include "pastas.h"
#include "pesquisas.h"
#include "programlaunch.h"
#include "relatorios.h"
#include "trataerros.h"
#include "windowkit.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// The position in this list is what the settings keep: FormShow() restores TIPOENVIO as an index
// into it, 0 being the default. Inserting or reordering entries would make a saved number select
// another type, so a new one belongs at the end.
const QStringList kTiposEnvio = {
    QStringLiteral("X - Padrão"),
    QStringLiteral("O - Envio por Alterações Estruturais do Orçamento"),
    QStringLiteral("M - Mensal"),
    QStringLiteral("E - Motivos Especificos"),
    QStringLiteral("A - Reenvios Devido a Atualizações de Dados"),
};

// Hints, as the user reads them (line breaks written CR).
const QString kDicaMes = QStringLiteral(
    "Referência \"00\" somente irá gerar Arquivos de Orçamento.\rArquivos Mensais serão gerados nos demais.");
const QString kDicaResponsavel = QStringLiteral(
    "PR - Gera todos os arquivos da Prefeitura de acordo com a referência escolhida. \r"
    "CA - Gera somente arquivos referentes a Camara.\r"
    "UG - Gera somente arquivos referentes as Unidades Gestoras.\r\r"
    "Obs.: Caso escolha a referência \"00 - Orçamento\", somente ira gerar arquivos de Orçamento e somente para "
    "Tipo \"PR\".");
const QString kDicaTipoEnvio = QStringLiteral(
    "Determina que quais arquivos serão gerados\r"
    "X - Padrão (Envia sem filtro, respeitando o Tipo de Responsábilidade)\r"
    "O - Envio por Alterações Estruturais do Orçamento (Para Referencia \"Mensais\" não deverá ser escolhido)\r"
    "M - Mensal (Para Referencia \"Orçamento\" não deverá ser escolhido)\r"
    "E - Motivos Especificos\r"
    "A - Reenvios Devido a Atualizações de Dados\r\r"
    "Obs.: Escolha Não Obrigatória.");
const QString kDicaGrupos = QStringLiteral(
    "Estes controles de documentos funcionam de acordo com as\r"
    "opções \"Referência\", \"Responsábilidade pelo Envio\" e \"Tipo de Envio\".  \r"
    "(Escolha caso necessite gerar somente alguns dos grupos)");

// Shown by abreArquivoDoStatus() when BlocoNotas is blank, that is, when the settings name no
// editor.
const QString kSemEditor = QStringLiteral(
    "Aplicativo para abrir o Arquivo ainda não foi definido.\r\r"
    "Obs.: Para Defini-lo entre no menu \"Utilitários\" e escolha a opção \r\"Caminho do Editor de Textos\".");

// The row colours of the status list: odd rows green, even rows cream.
const QColor kLinhaImpar(210, 230, 210);
// Model rows count from zero, so the first row on screen is an even one and takes this cream
// colour; the second takes the green.
const QColor kLinhaPar(255, 255, 236);

// The fixed columns of the status list ("Arquivo Gerado", "Linhas", "Data", "Tamanho").
constexpr int kColunasFixas = 120 + 70 + 85 + 85;

// The window's own background goes first, under its object name.
const char *const kEstiloJanela = "QWidget#%1 { background: #e9f0f0; }";
// Rules with a dot, such as QFrame.Painel, match the dynamic property "class" that the widgets set
// on themselves; rules with # match the object name. Renaming either in the code without changing
// the rule here drops the style without any error.
const char *const kEstilo = R"(
QLabel#LblVersaoLayout { color: white; font-weight: bold; background: transparent; }
QFrame.Painel { background: #f7fbfb; border: 1px solid #9fbcbc; border-radius: 3px; }
QLabel.TituloPainel { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5a9a9a, stop:1 #3b7575);
                      color: white; font-weight: bold; padding: 3px 6px; border-top-left-radius: 3px;
                      border-top-right-radius: 3px; }
QLabel.Rotulo { color: #264848; }
QLabel#LblNome { color: #10306a; font-weight: bold; }
QLabel#Status, QLabel#LabContaErros { color: #8b1a1a; font-weight: bold; }
QLabel#TituloArquivos { color: #1f4f4f; font-size: 14px; font-weight: bold; padding: 6px 2px; }
QLabel#Legenda { color: #264848; }
QWidget#Rodape { background: #d5e3e3; border-top: 1px solid #9fbcbc; }
QPushButton { padding: 5px 14px; }
QPushButton#BtnGeraArq { font-weight: bold; }
QProgressBar { border: 1px solid #8fb0b0; border-radius: 2px; background: white; height: 14px;
               text-align: center; font-size: 10px; }
QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #6cc4a0, stop:1 #2e8b6a); }
)";

// A titled panel: a caption bar over a body that holds the controls.
class Painel : public QFrame
{
public:
    // Builds the caption bar and an empty body under it. The one-pixel margins keep the children
    // off the border that the style sheet draws around the frame.
    Painel(const QString &titulo, QWidget *parent)
        : QFrame(parent)
    {
        // The class has no Q_OBJECT, so to the style sheet it is a plain QFrame. This property is
        // what makes the QFrame.Painel rule match it, and it has to be set before the style is
        // first applied.
        setProperty("class", QStringLiteral("Painel"));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(1, 1, 1, 1);
        v->setSpacing(0);
        auto *cabecalho = new QLabel(titulo, this);
        cabecalho->setProperty("class", QStringLiteral("TituloPainel"));
        // Long captions wrap on a narrow screen instead of widening the window.
        cabecalho->setWordWrap(true);
        v->addWidget(cabecalho);
        auto *corpo = new QWidget(this);
        m_corpo = new QVBoxLayout(corpo);
        m_corpo->setContentsMargins(8, 4, 8, 5);
        m_corpo->setSpacing(4);
        // The body takes the spare height. Panels that share a grid row are stretched to the
        // tallest of them, and the stretch goes here instead of into the caption bar.
        v->addWidget(corpo, 1);
    }
    // Callers create their controls with the panel itself as parent; adding them to this layout
    // moves them to the body widget. A control that is created but not added would lie loose over
    // the caption.
    QVBoxLayout *corpo() const { return m_corpo; }

private:
    QVBoxLayout *m_corpo;
};

// A small caption in the panels' text colour, which comes from the "class" property. It wraps, so
// a long sentence grows in height and does not force its panel wider.
QLabel *rotulo(const QString &texto, QWidget *parent)
{
    auto *l = new QLabel(texto, parent);
    l->setProperty("class", QStringLiteral("Rotulo"));
    l->setWordWrap(true);
    return l;
}

// Makes a combo box that starts with nothing chosen. Its width is asked for by a minimum of eight
// characters and not by the longest entry, so the long send-type texts do not widen the window.
QComboBox *lista(const QStringList &itens, const QString &aviso, const QString &dica, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->addItems(itens);
    c->setPlaceholderText(aviso);
    // Adding entries to an empty combo box selects the first one. The placeholder text shows only
    // at index -1, so the selection has to be removed after addItems().
    c->setCurrentIndex(-1);
    c->setToolTip(widgets::displayText(dica));
    c->setMinimumContentsLength(8);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

// The group boxes in as many columns of one width as the panel holds, row
// by row (five on a screen 1280 pixels wide, four on one of 1024), one at
// the least. The panel's height follows the rows (height for width).
class GradeDeColunas : public QLayout
{
public:
    // Takes no parent: the layout is handed to a panel's body with addLayout(), which takes
    // ownership of it. The two gaps are in pixels, across and down.
    GradeDeColunas(int espacoH, int espacoV) : m_espacoH(espacoH), m_espacoV(espacoV) {}
    // A QLayout subclass owns its layout items and has to delete them itself. takeAt(0) returns
    // null once the list is empty, which ends the loop. The check boxes belong to their parent
    // widget and are not deleted here.
    ~GradeDeColunas() override
    {
        while (QLayoutItem *item = takeAt(0))
            delete item;
    }

    void addItem(QLayoutItem *item) override { m_itens.append(item); }
    int count() const override { return int(m_itens.size()); }
    // Qt walks a layout by raising the index until it gets a null item. QList::value() gives null
    // outside the range, where at() would be an error.
    QLayoutItem *itemAt(int i) const override { return m_itens.value(i); }
    QLayoutItem *takeAt(int i) override { return i >= 0 && i < m_itens.size() ? m_itens.takeAt(i) : nullptr; }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    // Runs the same arithmetic as the real placement with `coloca` false, so the height promised
    // to the parent layout and the height later used cannot differ. Nothing is moved while
    // measuring.
    int heightForWidth(int largura) const override { return arranja(QRect(0, 0, largura, 0), false); }
    // Four columns are only the preferred size. The number really used follows from the width
    // received in setGeometry().
    QSize sizeHint() const override { return tamanho(4); }
    // One cell: the height the rows take comes from heightForWidth().
    QSize minimumSize() const override { return celula(); }
    void setGeometry(const QRect &r) override
    {
        QLayout::setGeometry(r);
        arranja(r, true);
    }

private:
    // The common cell is the widest width and the tallest height among the items' hints, taken
    // separately. With no items the result is QSize's invalid -1 by -1, which colunas() and
    // linhas() have to cope with.
    QSize celula() const
    {
        QSize c;
        for (const QLayoutItem *item : m_itens)
            c = c.expandedTo(item->sizeHint());
        return c;
    }
    // Adding one gap to the width makes up for the last column having no gap after it. With cells
    // of 180, gaps of 12 and a width of 800, 812 / 192 gives 4 columns, which need 756 pixels; a
    // fifth would need 948. A width below one cell still gives 1, and the first test avoids
    // dividing by a meaningless cell width.
    int colunas(int largura) const
    {
        const int w = celula().width();
        return w <= 0 ? 1 : std::max(1, (largura + m_espacoH) / (w + m_espacoH));
    }
    // Division rounded up: 13 items in 5 columns give 17 / 5 = 3 rows. No items give 0 rows, which
    // is why the height formulas guard the number of gaps with max(0, rows - 1).
    int linhas(int colunas) const { return (count() + colunas - 1) / colunas; }
    // The size for a fixed number of columns, with gaps only between cells. It serves the size
    // hint; the real height for a given width comes from arranja().
    QSize tamanho(int colunas) const
    {
        const QSize c = celula();
        const int n = linhas(colunas);
        return QSize(colunas * c.width() + (colunas - 1) * m_espacoH, n * c.height() + std::max(0, n - 1) * m_espacoV);
    }
    // Places the items in `r` (when asked) and returns the height they take.
    int arranja(const QRect &r, bool coloca) const
    {
        // Cell size and column count are worked out afresh on each call, so a changed caption or
        // font is taken into account without any cached state to reset.
        const QSize c = celula();
        const int n = colunas(r.width());
        // The columns share the width the cells leave.
        const int largura = n > 1 ? (r.width() - (n - 1) * m_espacoH) / n : r.width();
        // `coloca` is part of the loop condition, so a measuring call skips the placement
        // completely and goes straight to the height.
        for (int i = 0; coloca && i < count(); ++i) {
            // Fills row by row. With 4 columns, a width of 800 and gaps of 12 and 2, the column
            // width is (800 - 36) / 4 = 191. Item 6 falls in column 2 of row 1, so it starts 2 *
            // 203 = 406 pixels from the left and, with cells 24 high, 26 from the top.
            const int x = r.x() + (i % n) * (largura + m_espacoH);
            const int y = r.y() + (i / n) * (c.height() + m_espacoV);
            m_itens.at(i)->setGeometry(QRect(x, y, largura, c.height()));
        }
        const int k = linhas(n);
        return k * c.height() + std::max(0, k - 1) * m_espacoV;
    }

    QList<QLayoutItem *> m_itens;
    int m_espacoH;
    int m_espacoV;
};

// The status list asks for a few rows only: it takes the height the window
// has left, and the choices and the progress above and below it stay in view.
class ListaDeStatus : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;
    // Keeps the base class's width and replaces the height with the header, four text lines and
    // the frame. The list grows beyond this through its stretch factor in the page layout.
    QSize sizeHint() const override
    {
        const int linhas = header()->sizeHint().height() + 4 * fontMetrics().height() + 2 * frameWidth();
        return {QTreeWidget::sizeHint().width(), linhas};
    }
};

// Paints the status list's rows in their alternating colours.
class DelegadoStatus : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base call has to come first: it fills the option from the model, and would otherwise
    // undo the brush set here.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->backgroundBrush = (index.row() % 2) ? kLinhaImpar : kLinhaPar;
    }
};

// The entity's label: its text is the whole label (what the settings and
// the run read), shown with an ellipsis where the panel is narrower than
// the text, the whole text then in its tooltip.
class RotuloEntidade : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    // Draws the text itself in place of QLabel's own painting, so that text() can keep the full
    // entity label while only the shortened form appears on screen. Code that reads the label
    // therefore does not depend on the window's width.
    void paintEvent(QPaintEvent *) override
    {
        const QRect area = contentsRect();
        const QString mostrado = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
        // The tooltip exists only while something is cut off; when the whole text fits, it is
        // emptied again.
        const QString dica = mostrado == text() ? QString() : text();
        // Compared first because painting happens often and setToolTip() sends a change event to
        // the widget on each call.
        if (toolTip() != dica)
            setToolTip(dica);
        QPainter pintor(this);
        style()->drawItemText(&pintor, area, int(alignment()), palette(), isEnabled(), mostrado, foregroundRole());
    }
};

// One entry of the legend under the status list.
QWidget *itemLegenda(int imagem, const QString &texto, QWidget *parent)
{
    // The entries share one object name on purpose: the style sheet has a single #Legenda rule for
    // their text. They cannot be told apart with findChild() by name.
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 10, 0);
    h->setSpacing(4);
    auto *figura = new QLabel(w);
    figura->setPixmap(imgStatus::imagem(imagem, 16));
    h->addWidget(figura);
    auto *l = new QLabel(texto, w);
    l->setObjectName(QStringLiteral("Legenda"));
    h->addWidget(l, 1);
    return w;
}

} // namespace

// Builds the window in an order that matters: the panel before the engine, which receives a
// pointer to it, and the engine before the pages, because montaPaginaErros() binds its grid to the
// engine's CdsLOG. No settings or database are read here; that waits for FormShow() on the first
// showing.
TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(QWidget *parent)
    : QWidget(parent)
{
    widgets::nameAfterClass(this);
    setWindowTitle(QStringLiteral("Gera Arquivo TXT"));
    // A QWidget subclass does not paint a style-sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    // Only the first sheet goes through arg(), which puts the object name in its # selector, so
    // the name must already have been set by nameAfterClass(). The long sheet is appended
    // afterwards and its text is left as written.
    setStyleSheet(QString::fromLatin1(kEstiloJanela).arg(objectName()) + QString::fromUtf8(kEstilo));
    m_painel = std::make_unique<PainelJanela>(*this);
    m_gerador = std::make_unique<geracao::Gerador>(*dm, m_estado, m_painel.get());

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    montaTitulo(v);

    PageGeral = new QTabWidget(this);
    PageGeral->setObjectName(QStringLiteral("PageGeral"));
    PageGeral->setDocumentMode(false);
    TabGeracao = montaPaginaGeracao();
    TabArquivos = montaPaginaArquivos();
    TabErros = montaPaginaErros();
    TabSQL = montaPaginaSQL();
    // The order of the addTab() calls fixes the page indexes. It has to agree with PaginaGeracao,
    // PaginaErros and PaginaSQL, which the other methods use to show, hide and select pages.
    PageGeral->addTab(TabGeracao, QStringLiteral("Geração de Arquivos"));
    PageGeral->addTab(TabArquivos, QStringLiteral("Escolha os Arquivos"));
    PageGeral->addTab(TabErros, imgStatus::icone(imgStatus::Erros), QStringLiteral("Log de Erros"));
    PageGeral->addTab(TabSQL, QStringLiteral("SQL do Arquivo"));
    auto *paginas = new QWidget(this);
    auto *pv = new QVBoxLayout(paginas);
    pv->setContentsMargins(6, 6, 6, 4);
    pv->addWidget(PageGeral);
    // On a small screen the pages scroll; the title band and the buttons
    // below stay in view.
    auto *rolagem = new QScrollArea(this);
    rolagem->setObjectName(QStringLiteral("rolagemPaginas"));
    rolagem->setWidget(paginas);
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget() switches this on for the widget it receives, so it can only be
    // turned off after that call. Left on, the page would paint its own colour over the window's
    // background.
    paginas->setAutoFillBackground(false);
    v->addWidget(rolagem, 1);

    montaRodape(v);

    // Key preview: Ctrl+F10 reaches the window from any of its controls.
    auto *sql = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F10), this);
    // With the default window-wide context the key would also fire from controls outside this
    // widget when it is embedded in a larger window.
    sql->setContext(Qt::WidgetWithChildrenShortcut);
    connect(sql, &QShortcut::activated, this, &TfrmGeraArquivoTXT::alternaPaginaSQL);
}

// Defaulted here and not in the class, where PainelJanela and Gerador are complete types; deleting
// them through their smart pointers needs that.
TfrmGeraArquivoTXT::~TfrmGeraArquivoTXT() = default;

void TfrmGeraArquivoTXT::montaTitulo(QVBoxLayout *layout)
{
    // This text is provisional. FormShow() rewrites it with the exercise year between the dash and
    // the bracket, so the two strings should be kept alike.
    PnlTitulo = new widgets::TitleBand(QStringLiteral("VAR - UR  [ S I M  -  ]"), this, widgets::TitleBand::Banner);
    PnlTitulo->setObjectName(QStringLiteral("PnlTitulo"));
    auto *h = new QHBoxLayout(PnlTitulo);
    h->setContentsMargins(0, 0, 12, 0);
    h->addStretch(1);
    LblVersaoLayout = new QLabel(QStringLiteral("SIM-Versao_2013_IN_n_02-2012"), PnlTitulo);
    LblVersaoLayout->setObjectName(QStringLiteral("LblVersaoLayout"));
    LblVersaoLayout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    h->addWidget(LblVersaoLayout);
    layout->addWidget(PnlTitulo);
}

// Builds the main page. The choice panels sit together in m_escolhas so that bloqueiaEscolhas()
// can disable them with one call; the progress panel, the status list and the bars are children of
// the page itself and stay active during a run.
QWidget *TfrmGeraArquivoTXT::montaPaginaGeracao()
{
    auto *pagina = new QWidget(this);
    auto *v = new QVBoxLayout(pagina);
    v->setContentsMargins(6, 6, 6, 6);
    v->setSpacing(5);

    // --- the choices ----------------------------------------------------
    m_escolhas = new QWidget(pagina);
    m_escolhas->setObjectName(QStringLiteral("PnlEscolhas"));
    auto *grade = new QGridLayout(m_escolhas);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setSpacing(5);

    auto *pMes = new Painel(QStringLiteral("Selecione a Referência"), m_escolhas);
    // The first two characters of each entry are the month code: CboMesSIMChange() and
    // CheckTODClick() cut them off with left(2), and "00" switches the window to the budget rules.
    CboMesSIM = lista(geracao::itensMes(), QStringLiteral("< Selecione o Periodo >"), kDicaMes, pMes);
    CboMesSIM->setObjectName(QStringLiteral("CboMesSIM"));
    CboMesSIM->setMaxVisibleItems(13);
    pMes->corpo()->addWidget(CboMesSIM);
    pMes->corpo()->addStretch(1);
    grade->addWidget(pMes, 0, 0);

    auto *pResp = new Painel(QStringLiteral("Responsabilidade pelo Envio"), m_escolhas);
    ComboResponsavel = lista(geracao::itensResponsavel(), QStringLiteral("< Selecione o Responsavel >"), kDicaResponsavel, pResp);
    ComboResponsavel->setObjectName(QStringLiteral("ComboResponsavel"));
    pResp->corpo()->addWidget(ComboResponsavel);
    pResp->corpo()->addStretch(1);
    grade->addWidget(pResp, 0, 1);

    auto *pCons = new Painel(QStringLiteral("Consolidar Informações?"), m_escolhas);
    CheckConsolidar = new QCheckBox(QStringLiteral("Fazer Dados Consolidados"), pCons);
    CheckConsolidar->setObjectName(QStringLiteral("CheckConsolidar"));
    CheckConsolidar->setChecked(true);
    pCons->corpo()->addWidget(CheckConsolidar);
    pCons->corpo()->addStretch(1);
    grade->addWidget(pCons, 1, 2);

    auto *pTipo = new Painel(QStringLiteral("Tipo de Envio"), m_escolhas);
    ComboTipoEnvio = lista(kTiposEnvio, QStringLiteral("< Selecione o Tipo de Envio >"), kDicaTipoEnvio, pTipo);
    ComboTipoEnvio->setObjectName(QStringLiteral("ComboTipoEnvio"));
    // Unlike the month and the responsibility, the send type starts with a choice, its first
    // entry. lista() leaves the box empty, so it is set here.
    ComboTipoEnvio->setCurrentIndex(0);
    pTipo->corpo()->addWidget(ComboTipoEnvio);
    pTipo->corpo()->addStretch(1);
    grade->addWidget(pTipo, 0, 2);

    auto *pPasta = new Painel(QStringLiteral("Informe o Diretório onde será gravado os arquivos"), m_escolhas);
    auto *hPasta = new QHBoxLayout;
    hPasta->setSpacing(4);
    EdCaminho = new QLineEdit(pPasta);
    EdCaminho->setObjectName(QStringLiteral("EdCaminho"));
    hPasta->addWidget(EdCaminho, 1);
    BtnAbrir = new QPushButton(pPasta);
    BtnAbrir->setObjectName(QStringLiteral("BtnAbrir"));
    BtnAbrir->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    BtnAbrir->setToolTip(QStringLiteral("Selecionar o diretório"));
    hPasta->addWidget(BtnAbrir);
    pPasta->corpo()->addLayout(hPasta);
    pPasta->corpo()->addWidget(rotulo(QStringLiteral("Exemplo: 00 - Orçamento, 01 - Janeiro, 02 - Fevereiro, etc."), pPasta));
    pPasta->corpo()->addStretch(1);
    grade->addWidget(pPasta, 1, 0);

    auto *pEnt = new Painel(QStringLiteral("Dados da Entidade"), m_escolhas);
    auto *gEnt = new QGridLayout;
    gEnt->setHorizontalSpacing(6);
    gEnt->setVerticalSpacing(2);
    gEnt->addWidget(rotulo(QStringLiteral("Cód. Município"), pEnt), 0, 0);
    gEnt->addWidget(rotulo(QStringLiteral("Entidade Contábil"), pEnt), 0, 2);
    gEnt->addWidget(rotulo(QStringLiteral("Cód. Entidade"), pEnt), 0, 3);
    EdMunicipio = new QLineEdit(pEnt);
    EdMunicipio->setObjectName(QStringLiteral("EdMunicipio"));
    EdMunicipio->setMaximumWidth(80);
    // The other windows (the payroll comparison) read the municipality from
    // the settings: it is saved as soon as it is typed, not only on closing.
    connect(EdMunicipio, &QLineEdit::editingFinished, this, &TfrmGeraArquivoTXT::gravaMunicipio);
    gEnt->addWidget(EdMunicipio, 1, 0);
    BtnEntidade = new QPushButton(pEnt);
    BtnEntidade->setObjectName(QStringLiteral("BtnEntidade"));
    BtnEntidade->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    BtnEntidade->setToolTip(QStringLiteral("Pesquisar a entidade"));
    gEnt->addWidget(BtnEntidade, 1, 1);
    LblNome = new RotuloEntidade(pEnt);
    LblNome->setObjectName(QStringLiteral("LblNome"));
    LblNome->setMinimumWidth(160);
    // Ignoring the width hint lets the column shrink below the length of the name; RotuloEntidade
    // then shortens what it draws. With a normal policy a long name would widen the window.
    LblNome->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    gEnt->addWidget(LblNome, 1, 2);
    EdEmpresa = new QLineEdit(pEnt);
    EdEmpresa->setObjectName(QStringLiteral("EdEmpresa"));
    EdEmpresa->setMaximumWidth(80);
    gEnt->addWidget(EdEmpresa, 1, 3);
    gEnt->setColumnStretch(2, 1);
    pEnt->corpo()->addLayout(gEnt);
    pEnt->corpo()->addStretch(1);
    grade->addWidget(pEnt, 1, 1);

    auto *pGrupos = new Painel(QStringLiteral("Grupo de Documentos"), m_escolhas);
    auto *gGrupos = new GradeDeColunas(12, 2);
    // Creates one group box and stores it in the member passed by reference. The object name is
    // more than a label: FormShow() uses it as the key of the box in the settings, so renaming a
    // box loses its saved state.
    auto caixa = [&](QCheckBox *&c, const char *nome, const QString &legenda) {
        c = new QCheckBox(legenda, pGrupos);
        c->setObjectName(QLatin1String(nome));
        c->setChecked(true);
        c->setToolTip(widgets::displayText(kDicaGrupos));
        gGrupos->addWidget(c);
    };
    caixa(CheckBAS, "CheckBAS", QStringLiteral("Inf. Básicas (.BAS)"));
    caixa(CheckORC, "CheckORC", QStringLiteral("Orçamento (.ORC)"));
    caixa(CheckBAL, "CheckBAL", QStringLiteral("Balancetes (.BAL)"));
    caixa(CheckDCR, "CheckDCR", QStringLiteral("Compr. Receita (.DCR)"));
    caixa(CheckLCO, "CheckLCO", QStringLiteral("Proc. Aquis. Contr. (.LCO)"));
    caixa(CheckDCD, "CheckDCD", QStringLiteral("Compr. Despesa (.DCD)"));
    caixa(CheckCRD, "CheckCRD", QStringLiteral("Abert. Cred. Adic. (.CRD)"));
    caixa(CheckOUT, "CheckOUT", QStringLiteral("Outros Tipos Docs. (.OUT)"));
    caixa(CheckOSE, "CheckOSE", QStringLiteral("Obras Serv. Engenh. (.OSE)"));
    caixa(CheckCPF, "CheckCPF", QStringLiteral("Cad. Pessoal Folha (.CPF)"));
    caixa(CheckPAT, "CheckPAT", QStringLiteral("Contr. Patrimonio (.PAT)"));
    caixa(CheckCTR, "CheckCTR", QStringLiteral("Controle (.CTR)"));
    // Stands in the same grid as the groups but is not in caixasGrupos(), so the loops over the
    // groups leave it alone and it can act as their master switch.
    caixa(CheckTOD, "CheckTOD", QStringLiteral("Marcar Todos"));
    QFont negrito = CheckTOD->font();
    negrito.setBold(true);
    CheckTOD->setFont(negrito);
    pGrupos->corpo()->addLayout(gGrupos);
    grade->addWidget(pGrupos, 2, 0, 1, 3);

    auto *pProg = new Painel(QStringLiteral("Informações de Progresso de Criação dos Arquivos"), pagina);
    auto *gProg = new QGridLayout;
    gProg->setHorizontalSpacing(8);
    gProg->addWidget(rotulo(QStringLiteral("Gerando Arquivo: "), pProg), 0, 0);
    Status = new QLabel(QStringLiteral("..."), pProg);
    Status->setObjectName(QStringLiteral("Status"));
    // The text changes with each document; ignoring its width hint keeps the window from resizing
    // while a run goes on.
    Status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    gProg->addWidget(Status, 0, 1);
    gProg->addWidget(rotulo(QStringLiteral("Quant. de Erros:"), pProg), 0, 2);
    LabContaErros = new QLabel(QStringLiteral("..."), pProg);
    LabContaErros->setObjectName(QStringLiteral("LabContaErros"));
    LabContaErros->setMinimumWidth(150);
    gProg->addWidget(LabContaErros, 0, 3);
    gProg->setColumnStretch(1, 1);
    pProg->corpo()->addLayout(gProg);

    for (int coluna = 0; coluna < 3; ++coluna)
        grade->setColumnStretch(coluna, 1);
    v->addWidget(m_escolhas);
    v->addWidget(pProg);

    // --- the status list ------------------------------------------------
    LstStatus = new ListaDeStatus(pagina);
    LstStatus->setObjectName(QStringLiteral("LstStatus"));
    LstStatus->setHeaderLabels({QStringLiteral("Arquivo Gerado"), QStringLiteral("Descrição do Arquivo"),
                                QStringLiteral("Linhas"), QStringLiteral("Data"), QStringLiteral("Tamanho"),
                                QStringLiteral("Arquivo Salvo em...")});
    LstStatus->setRootIsDecorated(false);
    LstStatus->setUniformRowHeights(true);
    LstStatus->setSelectionBehavior(QAbstractItemView::SelectRows);
    LstStatus->setSelectionMode(QAbstractItemView::SingleSelection);
    LstStatus->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // setItemDelegate() does not take ownership. Making the list the delegate's parent is what
    // gets it deleted.
    LstStatus->setItemDelegate(new DelegadoStatus(LstStatus));
    LstStatus->setIconSize(QSize(16, 16));
    QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // pointSize() is -1 for a font whose size was given in pixels; 9 points are used then.
    fixa.setPointSize(font().pointSize() > 0 ? font().pointSize() : 9);
    LstStatus->setFont(fixa);
    // Set after the list's own font, because the header would otherwise inherit the fixed-width
    // one.
    LstStatus->header()->setFont(font());
    // LstStatusResize() shares the free width between the description and the path columns; a
    // stretching last section would take the path's part out of its control.
    LstStatus->header()->setStretchLastSection(false);
    LstStatus->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The widths 120, 70, 85 and 85 are the ones added up in kColunasFixas, so change both
    // together. The 300 and 200 only hold until the first resize that leaves room for a calculated
    // width.
    const int larguras[6] = {120, 300, 70, 85, 85, 200};
    for (int i = 0; i < 6; ++i)
        LstStatus->setColumnWidth(i, larguras[i]);
    // The handler works on the list's current item and takes nothing from the signal, so the
    // lambda drops its arguments.
    connect(LstStatus, &QTreeWidget::itemDoubleClicked, this, [this] { LstStatusDblClick(); });
    // The columns must follow the viewport and not the list, because a vertical scroll bar changes
    // the viewport's width while the list keeps its size. eventFilter() picks up the resize.
    LstStatus->viewport()->installEventFilter(this);
    v->addWidget(LstStatus, 1);

    // --- legend and progress bars --------------------------------------
    auto *rodape = new QWidget(pagina);
    auto *h = new QHBoxLayout(rodape);
    h->setContentsMargins(2, 0, 2, 0);
    h->setSpacing(6);
    // The legend in two lines, beside the two bars.
    auto *legenda = new QGridLayout;
    legenda->setHorizontalSpacing(4);
    legenda->setVerticalSpacing(2);
    legenda->addWidget(itemLegenda(imgStatus::Gravado, QStringLiteral("Com Sucesso"), rodape), 0, 0);
    legenda->addWidget(itemLegenda(imgStatus::Erros, QStringLiteral("Dados incorretos"), rodape), 0, 1);
    legenda->addWidget(itemLegenda(imgStatus::Gravando, QStringLiteral("Sendo Preenchido"), rodape), 0, 2);
    legenda->addWidget(itemLegenda(imgStatus::SemRegistros, QStringLiteral("Nenhuma Informação"), rodape), 1, 0);
    legenda->addWidget(
        itemLegenda(imgStatus::Advertencia, QStringLiteral("Advertência ou Não Gerado por este Módulo"), rodape), 1, 1,
        1, 2);
    h->addLayout(legenda);
    h->addStretch(1);
    auto *barras = new QWidget(rodape);
    auto *vb = new QVBoxLayout(barras);
    vb->setContentsMargins(0, 0, 0, 0);
    vb->setSpacing(2);
    GParte = new QProgressBar(barras);
    GParte->setObjectName(QStringLiteral("GParte"));
    GParte->setToolTip(QStringLiteral("Registros do arquivo atual"));
    GTodos = new QProgressBar(barras);
    GTodos->setObjectName(QStringLiteral("GTodos"));
    GTodos->setToolTip(QStringLiteral("Arquivos da geração"));
    for (QProgressBar *b : {GParte, GTodos}) {
        b->setRange(0, 100);
        b->setValue(0);
        b->setMinimumWidth(200);
        b->setMaximumWidth(360);
        b->setFixedHeight(14);
        vb->addWidget(b);
    }
    h->addWidget(barras);
    v->addWidget(rodape);

    // activated() and clicked() fire on the user's action only, not when the code sets a value.
    // FormShow() can thus load the settings without starting the handlers halfway through, and it
    // calls CboMesSIMChange() itself once the year is known.
    connect(CboMesSIM, &QComboBox::activated, this, [this] { CboMesSIMChange(); });
    connect(CheckTOD, &QCheckBox::clicked, this, [this] { CheckTODClick(); });
    connect(BtnAbrir, &QPushButton::clicked, this, [this] { BtnAbrirClick(); });
    connect(BtnEntidade, &QPushButton::clicked, this, [this] { BtnEntidadeClick(); });
    return pagina;
}

// The list and its master check box sit in m_escolhasArquivos, a counterpart of m_escolhas on this
// page, so a run can lock them while the page itself stays readable.
QWidget *TfrmGeraArquivoTXT::montaPaginaArquivos()
{
    auto *pagina = new QWidget(this);
    auto *v = new QVBoxLayout(pagina);
    v->setContentsMargins(8, 6, 8, 8);
    v->setSpacing(4);
    auto *titulo = new QLabel(QStringLiteral("Escolha os Arquivos a serem gerados. (Opcional)"), pagina);
    titulo->setObjectName(QStringLiteral("TituloArquivos"));
    v->addWidget(titulo);

    m_escolhasArquivos = new QWidget(pagina);
    auto *ve = new QVBoxLayout(m_escolhasArquivos);
    ve->setContentsMargins(0, 0, 0, 0);
    CheckXML = new ListaMarcacao(2, m_escolhasArquivos);
    CheckXML->setObjectName(QStringLiteral("CheckXML"));
    CheckXML->setItems(geracao::itensCheckXML());
    ve->addWidget(CheckXML, 1);

    auto *rodape = new QWidget(m_escolhasArquivos);
    auto *h = new QHBoxLayout(rodape);
    h->setContentsMargins(0, 4, 0, 0);
    h->addWidget(rotulo(QStringLiteral("  Mesmo marcando todos os Arquivos o sistema só irá gerar os que forem "
                                       "referentes ao Tipo escolhido."),
                        rodape),
                 1);
    CheckBoxXML = new QCheckBox(QStringLiteral("Marcar/Desmarcar Todos."), rodape);
    CheckBoxXML->setObjectName(QStringLiteral("CheckBoxXML"));
    CheckBoxXML->setChecked(true);
    h->addWidget(CheckBoxXML);
    ve->addWidget(rodape);
    v->addWidget(m_escolhasArquivos, 1);

    connect(CheckBoxXML, &QCheckBox::clicked, this, [this] { CheckBoxXMLClick(); });
    return pagina;
}

// The grid shows the engine's live error-log dataset, not a copy. The engine must exist before
// this method runs, and the dataset lives as long as the engine.
QWidget *TfrmGeraArquivoTXT::montaPaginaErros()
{
    auto *pagina = new QWidget(this);
    auto *v = new QVBoxLayout(pagina);
    v->setContentsMargins(6, 6, 6, 6);
    v->setSpacing(6);
    DBGrid1 = new GradeLog(pagina);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setLog(m_gerador->CdsLOG);
    v->addWidget(DBGrid1, 1);
    auto *h = new QHBoxLayout;
    h->addStretch(1);
    BtnVisualizar = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                    QStringLiteral("Imprimir Erros"), pagina);
    BtnVisualizar->setObjectName(QStringLiteral("BtnVisualizar"));
    BtnVisualizar->hide();
    connect(BtnVisualizar, &QPushButton::clicked, this, [this] { BtnVisualizarClick(); });
    h->addWidget(BtnVisualizar);
    v->addLayout(h);
    return pagina;
}

QWidget *TfrmGeraArquivoTXT::montaPaginaSQL()
{
    auto *pagina = new QWidget(this);
    auto *v = new QVBoxLayout(pagina);
    v->setContentsMargins(6, 6, 6, 6);
    Memo1 = new QPlainTextEdit(pagina);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // Set after setReadOnly(), which chooses its own interaction flags. Adding keyboard selection
    // lets the SQL be marked and copied without a mouse.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    v->addWidget(Memo1);
    return pagina;
}

// The button row lies outside the scroll area and outside the blocks that bloqueiaEscolhas()
// disables as a whole, so "Cancelar" stays within reach during a run. CkZipar is a choice as well,
// and for that reason is locked by name there.
void TfrmGeraArquivoTXT::montaRodape(QVBoxLayout *layout)
{
    auto *rodape = new QWidget(this);
    rodape->setObjectName(QStringLiteral("Rodape"));
    rodape->setAttribute(Qt::WA_StyledBackground);
    auto *h = new QHBoxLayout(rodape);
    h->setContentsMargins(8, 6, 8, 6);
    h->setSpacing(8);

    BtnEtiqueta = new QPushButton(style()->standardIcon(QStyle::SP_FileIcon), QStringLiteral("Imp. Etiqueta"), rodape);
    BtnEtiqueta->setObjectName(QStringLiteral("BtnEtiqueta"));
    BtnOficio = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                QStringLiteral("Imprimir Oficio"), rodape);
    BtnOficio->setObjectName(QStringLiteral("BtnOficio"));
    h->addWidget(BtnEtiqueta);
    h->addWidget(BtnOficio);
    h->addStretch(1);

    CkZipar = new QCheckBox(QStringLiteral("Zipar Arquivos Gerados?"), rodape);
    CkZipar->setObjectName(QStringLiteral("CkZipar"));
    h->addWidget(CkZipar);
    h->addSpacing(12);
    BtnGeraArq = new QPushButton(style()->standardIcon(QStyle::SP_MediaPlay), QStringLiteral("Gerar Arquivos"), rodape);
    BtnGeraArq->setObjectName(QStringLiteral("BtnGeraArq"));
    BitParar = new QPushButton(style()->standardIcon(QStyle::SP_BrowserStop), QStringLiteral("Cancelar"), rodape);
    BitParar->setObjectName(QStringLiteral("BitParar"));
    h->addWidget(BtnGeraArq);
    h->addWidget(BitParar);
    layout->addWidget(rodape);

    connect(BtnEtiqueta, &QPushButton::clicked, this, [this] { BtnEtiquetaClick(); });
    connect(BtnOficio, &QPushButton::clicked, this, [this] { BtnOficioClick(); });
    connect(BtnGeraArq, &QPushButton::clicked, this, [this] { BtnGeraArqClick(); });
    connect(BitParar, &QPushButton::clicked, this, [this] { BitPararClick(); });
}

// The document groups, without CheckTOD. FormShow(), CboMesSIMChange() and CheckTODClick() all
// loop over this list, so a new group box has to be added here to be loaded and to follow the
// month rule. The pointers are set once montaPaginaGeracao() has run.
QList<QCheckBox *> TfrmGeraArquivoTXT::caixasGrupos() const
{
    return {CheckBAS, CheckORC, CheckBAL, CheckDCR, CheckLCO, CheckDCD,
            CheckCRD, CheckOUT, CheckOSE, CheckCPF, CheckPAT, CheckCTR};
}

QString TfrmGeraArquivoTXT::arquivoParametros()
{
    return geracao::arquivoParametros();
}

// ---------------------------------------------------------------------------
// Showing and closing

void TfrmGeraArquivoTXT::showEvent(QShowEvent *event)
{
    // Qt sends a show event again whenever the window is hidden and shown. Only the first one
    // loads the settings; later ones keep what the user has chosen meanwhile.
    QWidget::showEvent(event);
    if (m_mostrado)
        return;
    // Set before FormShow() runs, because message boxes inside it process events and could bring
    // another show event. It also means that a failed first loading is not tried again.
    m_mostrado = true;
    // Nothing may leave an event handler: a settings file that cannot be
    // read or a database error is shown, and the window stays usable.
    executaProtegido(this, [this] { FormShow(); });
}

// Brings the window to its starting state: pages, saved choices, exercise year, title, work files,
// then the month rule and the document list. A database error while reading the year leaves by
// exception, so the steps after it do not run, while the choices already loaded stay on screen.
void TfrmGeraArquivoTXT::FormShow()
{
    // Pages and print buttons.
    PageGeral->setTabVisible(PaginaErros, false);
    PageGeral->setTabVisible(PaginaSQL, false);
    BtnEtiqueta->setEnabled(false);
    BtnOficio->setEnabled(false);
    PageGeral->setCurrentIndex(PaginaGeracao);

    // The last choices.
    const profile::IniFile ini(arquivoParametros());
    // Emptied before the edits are filled, since mostraParametro() adds to it the keys whose
    // values did not fit.
    m_parametrosLongos.clear();
    mostraParametro(ini, QStringLiteral("CAMINHO"), EdCaminho);
    mostraParametro(ini, QStringLiteral("UNIDADE"), EdMunicipio);
    mostraParametro(ini, QStringLiteral("EMPRESA"), EdEmpresa);
    LblNome->setText(ini.readString(kSecaoVarur, QStringLiteral("NEMPRESA")));
    BlocoNotas = ini.readString(kSecaoVarur, QStringLiteral("BLOCO_NOTAS"));
    // Restores a combo box from a saved index. A number outside the list, such as 7 for the five
    // send types, selects nothing and shows the placeholder; a missing key gives `padrao`, which
    // is -1 for the month and the responsibility and 0 for the send type.
    const auto indice = [&](QComboBox *c, const char *chave, int padrao) {
        const int i = ini.readInteger(kSecaoVarur, QLatin1String(chave), padrao);
        c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1);
    };
    indice(CboMesSIM, "REFERENCIA", -1);
    indice(ComboResponsavel, "RESPONSAVELENVIO", -1);
    indice(ComboTipoEnvio, "TIPOENVIO", 0);
    CheckConsolidar->setChecked(ini.readBool(kSecaoVarur, QStringLiteral("CheckConsolidar"), true));
    // The key of each group is the box's object name as given in montaPaginaGeracao(); a key that
    // is missing counts as ticked.
    for (QCheckBox *c : caixasGrupos())
        c->setChecked(ini.readBool(kSecaoVarur, c->objectName(), true));
    CheckTOD->setChecked(ini.readBool(kSecaoVarur, QStringLiteral("CheckTOD"), true));

    // The exercise year of the client record.
    dm->cdsCadCli->close();
    dm->Abre(dm->cdsCadCli);
    // Has to be known before CboMesSIMChange() is called further down, because that passes the
    // year to definePeriodo() for the run state. The dataset is closed again as soon as the text
    // is copied.
    Exercicio = dm->cdsCadCli->field(QStringLiteral("MEXER")).asString();
    dm->cdsCadCli->close();

    // The title.
    PnlTitulo->setText(QStringLiteral("VAR - UR  [ S I M  -  ") + Exercicio + QStringLiteral(" ]"));

    // The work files of an earlier showing.
    apagaArquivosTrabalho();

    // The month rule for the group boxes.
    if (CboMesSIM->currentIndex() >= 0)
        CboMesSIMChange();

    // Every document of the check list.
    CheckBoxXMLClick();
}

void TfrmGeraArquivoTXT::closeEvent(QCloseEvent *event)
{
    if (m_emExecucao) {
        // The run is on the stack below this close request: the window stays
        // until the run has ended. When the program is ending no answer can
        // come (the run is stopping already, BtnGeraArqClick); once the user
        // chose to stop, the window closes when the run has ended, and is
        // not asked again.
        event->ignore();
        // The event is already ignored at this point, so returning simply leaves the window open.
        // This also keeps repeated clicks on the close button from stacking up questions.
        if (encerramentoPedido() || m_fechaAoParar)
            return;
        // The run's boxes wait while the question is up: its end does not
        // land on top of the question.
        m_painel->retem();
        // showMessage() waits in its own event loop, so the run's state can change before the
        // answer arrives. "No" is the default button: pressing Enter by mistake does not stop a
        // run.
        const widgets::MessageButton resposta = widgets::showMessage(
            QStringLiteral("Confirmação"), widgets::MessageIcon::Question,
            QStringLiteral("A geração dos arquivos está em andamento.\r"
                           "Deseja interrompê-la?\r\r"
                           "Obs.: O arquivo que está sendo gerado será concluído e a janela será fechada em seguida."),
            widgets::Buttons::YesNo, widgets::MessageButton::No);
        // The conditions are read again after the question: if the run ended or the program began
        // to end while the box was open, there is nothing left to stop here.
        if (resposta == widgets::MessageButton::Yes && m_emExecucao && !encerramentoPedido()) {
            // Remembers that the window is to close when the run has ended, and makes further
            // close requests return without a question.
            m_fechaAoParar = true;
            BitPararClick();
            // The user is leaving: what a stopping run still says (its
            // cancel notice) is not needed. A run whose writers had ended
            // cannot stop; what it shows is its end (the files it placed,
            // the archive), which the user sees before the window closes.
            m_painel->dispensaMensagens();
        }
        // The counterpart of retem(). It is needed after either answer, or the run's boxes would
        // stay held back.
        m_painel->solta();
        return;
    }
    // Saving goes through executaProtegido(), so a settings file that cannot be written is
    // reported there and the event is still accepted: a failed save does not trap the user in the
    // window.
    executaProtegido(this, [this] { GRAVA_PARAMETROS(); });
    event->accept();
}

// Clears the work files left in the program folder by an earlier showing. The names have to match
// those of Gerador::nomeArquivoTrabalho(). The result of the removal is not used, so a file that
// cannot be deleted does not stop the window from opening.
void TfrmGeraArquivoTXT::apagaArquivosTrabalho()
{
    const QDir pasta(pastaPrograma());
    for (const char *nome : {"DOC_ENTIDADE.XML", "DOC_OFICIO.XML", "LOG_ERROS.XML", "DOC_ETIQUETA.XML"}) {
        const QString arquivo = pasta.filePath(QLatin1String(nome));
        if (QFile::exists(arquivo))
            QFile::remove(arquivo);
    }
}

// QLineEdit::setText() silently cuts a text at maxLength(), and the shortened value could later be
// saved over the full one. The length is therefore compared first; with Qt's default limit of
// 32767 characters, a value of 32768 is refused and one of 32767 is still shown.
void TfrmGeraArquivoTXT::mostraParametro(const profile::IniFile &ini, const QString &chave, QLineEdit *edit)
{
    const QString valor = ini.readString(kSecaoVarur, chave);
    if (valor.size() <= edit->maxLength()) {
        edit->setText(valor);
        return;
    }
    edit->clear();
    // The remembered key lets gravaMunicipio() tell a field left empty because its value did not
    // fit from one the user emptied.
    m_parametrosLongos << chave;
    widgets::showMessage(QStringLiteral("Atenção"), widgets::MessageIcon::Warning,
                         QStringLiteral("O valor de %1 no arquivo %2 tem %3 caracteres, mais do que o campo aceita "
                                        "(%4).\rEle não foi usado e fica no arquivo como está; informe o valor "
                                        "correto nesta janela.")
                             .arg(chave, QDir::toNativeSeparators(ini.path()))
                             .arg(valor.size())
                             .arg(edit->maxLength()));
}

void TfrmGeraArquivoTXT::GRAVA_PARAMETROS()
{
    // Saves what escolhas() collects from the window. It is called on closing; between times only
    // the municipality is written, by gravaMunicipio().
    geracao::gravaParametros(escolhas());
}

// ---------------------------------------------------------------------------
// Choices

void TfrmGeraArquivoTXT::CboMesSIMChange()
{
    // Applies the chosen month to the run state and to the group boxes. "00 - Orçamento" gives
    // "00" and leaves only the .ORC, .CPF and .BAS groups ticked and enabled; "01 - Janeiro" gives
    // "01" and allows the groups other than .ORC.
    const QString texto = CboMesSIM->currentText();
    geracao::definePeriodo(m_estado, Exercicio, texto.left(2));

    const bool orcamento = texto.startsWith(QStringLiteral("00"));
    for (QCheckBox *c : caixasGrupos()) {
        const bool doOrcamento = c == CheckORC || c == CheckCPF || c == CheckBAS;
        const bool ativa = orcamento ? doOrcamento : c != CheckORC;
        // Tick and availability are set together: a group that the month does not allow is neither
        // ticked nor clickable. Choosing a month therefore also replaces ticks the user had set by
        // hand.
        c->setChecked(ativa);
        c->setEnabled(ativa);
    }
}

// Ticks or clears the groups that the month allows, without changing which are enabled. The month
// rule is the same as in CboMesSIMChange() and has to be changed in both, or a disabled box could
// end up ticked. With no month chosen the text is empty and the monthly rule applies.
void TfrmGeraArquivoTXT::CheckTODClick()
{
    const bool marcar = CheckTOD->isChecked();
    const bool orcamento = CboMesSIM->currentText().left(2) == u"00";
    for (QCheckBox *c : caixasGrupos()) {
        const bool doOrcamento = c == CheckORC || c == CheckCPF || c == CheckBAS;
        if (orcamento)
            c->setChecked(doOrcamento && marcar);
        else
            c->setChecked(c != CheckORC && marcar);
    }
}

void TfrmGeraArquivoTXT::CheckBoxXMLClick()
{
    // Also called at the end of FormShow() to bring the document list in line with its master box,
    // which starts ticked.
    CheckXML->setAllChecked(CheckBoxXML->isChecked());
}

void TfrmGeraArquivoTXT::alternaPaginaSQL()
{
    // The test is on visibility, not on which page is in front: if the SQL page is visible but
    // another one is open, the shortcut hides it and returns to the generation page. When showing
    // it, the tab has to be visible before it is selected.
    if (!PageGeral->isTabVisible(PaginaSQL)) {
        PageGeral->setTabVisible(PaginaSQL, true);
        PageGeral->setCurrentIndex(PaginaSQL);
    } else {
        PageGeral->setTabVisible(PaginaSQL, false);
        PageGeral->setCurrentIndex(PaginaGeracao);
    }
}

// Locks what a run has taken as its choices, and unlocks it with false. Disabling the two
// containers disables their child controls without touching each box's own enabled flag, so the
// month rule still holds after unlocking.
void TfrmGeraArquivoTXT::bloqueiaEscolhas(bool bloquear)
{
    m_escolhas->setEnabled(!bloquear);
    m_escolhasArquivos->setEnabled(!bloquear);
    CkZipar->setEnabled(!bloquear);
}

// ---------------------------------------------------------------------------
// The status list

bool TfrmGeraArquivoTXT::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport's own resize: its new width is known by then.
    if (watched == LstStatus->viewport() && event->type() == QEvent::Resize)
        LstStatusResize();
    // The event is passed on after the columns are adjusted; returning true here would keep the
    // resize from the viewport itself.
    return QWidget::eventFilter(watched, event);
}

void TfrmGeraArquivoTXT::LstStatusResize()
{
    // Halves the width left by the fixed columns, less 10 pixels each. A viewport of 1000 gives
    // (1000 - 360) / 2 - 10 = 310 per column, and the total of 980 stays below the width, so no
    // horizontal scroll bar is called for. At 381 or less the result is not positive and the
    // columns keep their widths.
    const int w = (LstStatus->viewport()->width() - kColunasFixas) / 2 - 10;
    if (w <= 0)
        return;
    LstStatus->setColumnWidth(1, w);
    LstStatus->setColumnWidth(5, w);
    LstStatus->viewport()->update();
}

void TfrmGeraArquivoTXT::LstStatusDblClick()
{
    // Called from a Qt signal, where an exception must not escape into the event loop. The steps
    // are kept in abreArquivoDoStatus() so that a standard exception from any of them ends here.
    try {
        abreArquivoDoStatus();
    } catch (const std::exception &) {
        // nothing to tell: the file simply does not open
    }
}

void TfrmGeraArquivoTXT::abreArquivoDoStatus()
{
    // There may be no current item, and a row marked as without records has no file to open. The
    // image number in column 0's user data is the status that is compared.
    const QTreeWidgetItem *linha = LstStatus->currentItem();
    if (!linha || linha->data(0, Qt::UserRole).toInt() == imgStatus::SemRegistros)
        return;
    const QString arquivo = linha->text(5);
    // Covers rows whose path column is empty and files not on the disk. During a whole run the
    // finished documents are put in place together at its end, so a row may name a file that is
    // not there yet; the double click then does nothing.
    if (arquivo.isEmpty() || !QFileInfo(caminhoNativo(arquivo)).isFile())
        return;
    if (EstaEmBranco(BlocoNotas)) {
        widgets::showMessage(kAtencao, widgets::MessageIcon::Information, kSemEditor);
        return;
    }
    // The editor gets the file as its one argument; nothing is run through a shell.
    const QString editor = caminhoNativo(BlocoNotas);
    // An editor path that no longer points to a file is passed over without a message, unlike an
    // editor that was not configured.
    if (QFileInfo(editor).isFile())
        widgets::launchProgram(editor, {caminhoNativo(arquivo)});
}

// ---------------------------------------------------------------------------
// Period, folder and entity

void TfrmGeraArquivoTXT::BtnAbrirClick()
{
    // The dialog is a local object: its chosen folder is read after it has been shown and before
    // it goes out of scope. An empty or missing folder leaves EdCaminho as it was. The native form
    // serves only the check; the field receives the path as the dialog gave it.
    TfrmOpenDiretorio escolha(this);
    MostraFormFundo(&escolha);
    const QString pasta = escolha.DiretorioSelecionado;
    if (!pasta.isEmpty() && QDir(caminhoNativo(pasta)).exists())
        EdCaminho->setText(pasta);
}

void TfrmGeraArquivoTXT::gravaMunicipio()
{
    // Before the first showing the field does not yet hold the saved value, and writing it would
    // wipe the setting. During a run the choices are fixed, so nothing is saved then either.
    if (!m_mostrado || m_emExecucao)
        return;
    executaProtegido(this, [this] {
        // An empty field is normally saved as empty. The exception is a stored value that was too
        // long to be shown: the field is then empty although the user cleared nothing, and the
        // file keeps its value until something is typed.
        if (!EdMunicipio->text().isEmpty() || !m_parametrosLongos.contains(QStringLiteral("UNIDADE")))
            profile::IniFile(arquivoParametros()).writeString(kSecaoVarur, QStringLiteral("UNIDADE"), EdMunicipio->text());
    });
}

// Fills the municipality, the label and the entity code from the record picked in the search. A
// cancelled search, or one without a record, leaves the fields alone.
void TfrmGeraArquivoTXT::BtnEntidadeClick()
{
    TFrmPesquisaEmpresa pesquisa(this);
    if (pesquisa.exec() == QDialog::Accepted && pesquisa.temRegistro()) {
        EdMunicipio->setText(ZerosEsquerda(3, pesquisa.texto(QStringLiteral("CODMUNTCE"))));
        // The label holds the entity code, " - " and the name. FormShow() reads a whole label of
        // this kind back from NEMPRESA.
        LblNome->setText(pesquisa.texto(QStringLiteral("EMPRESA")) + QStringLiteral(" - ")
                         + pesquisa.texto(QStringLiteral("NOME")));
        EdEmpresa->setText(pesquisa.texto(QStringLiteral("EMPRESA")));
    }
    // setText() does not raise editingFinished(), so a municipality filled in from the search has
    // to be saved explicitly.
    gravaMunicipio();
    EdMunicipio->setFocus();
}

// ---------------------------------------------------------------------------
// Printed documents (relatorios.h: the cover letter, the disk labels and
// the error list over this window's work datasets).

void TfrmGeraArquivoTXT::BtnEtiquetaClick()
{
    // The qualifier is required: without it the name would resolve to this class's own method. The
    // report works on the engine's datasets, so it prints what the last run left there; the window
    // is passed along as the second argument. The two handlers below follow the same pattern.
    relatorios::BtnEtiquetaClick(*m_gerador, this);
}

void TfrmGeraArquivoTXT::BtnOficioClick()
{
    relatorios::BtnOficioClick(*m_gerador, this);
}

void TfrmGeraArquivoTXT::BtnVisualizarClick()
{
    relatorios::BtnVisualizarClick(*m_gerador, this);
}
