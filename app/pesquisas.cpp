/*
 * Provides the common search dialog, with its title band, filter area, read-only grid and two
 * buttons over a single dataset, and three dialogs built on it. A derived constructor declares the
 * fields and creates the grid; showing the window calls FormShow(), which passes its SQL to
 * consulta(), and that fills the dataset the grid displays. The grid's current row and the
 * dataset's position are tied together, so after Ok the caller reads the chosen record with
 * valor() or texto(). This has to happen while the dialog still exists, as its destructor closes
 * the dataset.
 */
#include "pesquisas.h"

#include "basedados.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "trataerros.h"
#include "velkdbgrid.h"
#include "windowkit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

using widgets::corWindows;

const QColor TFrmPesquisa::kCorFundo = QColor(corWindows(0xE6EFEF));
const QColor TFrmPesquisa::kCorPar = QColor(corWindows(0xEFF7F7));
const QColor TFrmPesquisa::kCorSelecao = QColor(corWindows(0x9CDEF7));

namespace {

const QColor kTeal = QColor(corWindows(0x808000));
const QColor kGradienteFim = QColor(corWindows(0xB3B364));
const QColor kCorFixa = QColor(corWindows(0x736233));

// Data cells of gridpesquisa: black text on alternating colours by record
// number (even records $EFF7F7, odd $E6EFEF), the selected or focused
// cell on $9CDEF7; then the value drawn the default way. Whole rows are
// selected, so every cell of the current record counts as selected.
class PinturaPesquisa : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opcao(option);
        initStyleOption(&opcao, index);
        const auto *grade = qobject_cast<const QAbstractItemView *>(option.widget);
        // The current row counts as highlighted even without the selection state. When the option
        // carries no view, `grade` is null and the state flags alone decide.
        const bool linhaAtual = grade && grade->currentIndex().row() == index.row();
        const bool destacada = linhaAtual || (opcao.state & (QStyle::State_Selected | QStyle::State_HasFocus));
        // Records count from 1: row 0 is record 1 and gets kCorFundo, row 1 is record 2 and gets
        // kCorPar.
        const int registro = index.row() + 1;
        const QColor fundo = destacada ? TFrmPesquisa::kCorSelecao
                                       : (registro % 2 == 0 ? TFrmPesquisa::kCorPar : TFrmPesquisa::kCorFundo);
        painter->fillRect(opcao.rect, fundo);
        // The highlight is already painted. With these flags left on, the default drawing would
        // lay the style's own selection colour and focus frame over it.
        opcao.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        opcao.backgroundBrush = Qt::NoBrush;
        // Black stays readable on these light fills whatever the desktop's palette, a dark one
        // included.
        opcao.palette.setColor(QPalette::Text, Qt::black);
        opcao.palette.setColor(QPalette::HighlightedText, Qt::black);
        QStyledItemDelegate::paint(painter, opcao, index);
    }
};

// The indicator column: a small arrow at the current record.
class Indicador : public QHeaderView
{
public:
    explicit Indicador(QTableView *grade)
        : QHeaderView(Qt::Vertical, grade)
        , m_grade(grade)
    {
        // Rows cannot be dragged taller, and the width does not grow with the number of records.
        setSectionResizeMode(QHeaderView::Fixed);
        setFixedWidth(14);
    }

protected:
    // Paints the whole section without calling the base class, so no row numbers appear.
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        painter->save();
        QLinearGradient g(rect.topLeft(), rect.topRight());
        g.setColorAt(0, kTeal);
        g.setColorAt(1, kGradienteFim);
        painter->fillRect(rect, g);
        painter->setPen(kCorFixa);
        // A one-pixel outline reaches one pixel beyond the width and height given to drawRect;
        // without the -1 the right and bottom edges would fall outside the section.
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        if (m_grade->currentIndex().isValid() && m_grade->currentIndex().row() == logicalIndex) {
            const QPoint c = rect.center();
            // A triangle pointing right, 4 wide and 8 high. In a section 14 wide starting at 0 the
            // centre is x = 6, so it spans x from 4 to 8.
            const QPolygon seta({QPoint(c.x() - 2, c.y() - 4), QPoint(c.x() + 2, c.y()), QPoint(c.x() - 2, c.y() + 4)});
            painter->setPen(Qt::NoPen);
            painter->setBrush(Qt::white);
            painter->drawPolygon(seta);
        }
        painter->restore();
    }

private:
    QTableView *m_grade;
};

// The platform grid of the search dialogs (gridpesquisa, tag 99): titles,
// indicator column, column resizing, column lines, tab navigation and
// whole-row selection; read-only.
class GradePesquisa : public QTableView
{
public:
    GradePesquisa(ds::Dataset *dataset, const QList<widgets::GridColumn> &colunas, QWidget *parent)
        : QTableView(parent)
    {
        setObjectName(QStringLiteral("gridpesquisa"));
        setProperty("tag", 99);
        m_modelo = new widgets::DatasetModel(this);
        m_modelo->setReadOnly(true);
        m_modelo->setDataset(dataset);
        m_modelo->setColumns(colunas);
        // setModel() creates the selection model that bindSelection() and the connection at the
        // end of this constructor use, so both must come after it. Setting a model again later
        // would replace that object and leave them tied to the old one.
        setModel(m_modelo);
        m_modelo->bindSelection(selectionModel());

        // Must precede the row height set below through verticalHeader(), which would otherwise go
        // to the header being replaced.
        setVerticalHeader(new Indicador(this));
        setItemDelegate(new PinturaPesquisa(this));
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setTabKeyNavigation(true);
        setShowGrid(true);
        setWordWrap(false);
        // The delegate paints the alternating colours itself, by record number.
        setAlternatingRowColors(false);
        horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        horizontalHeader()->setHighlightSections(false);
        horizontalHeader()->setStretchLastSection(true);
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
        setStyleSheet(QStringLiteral(
                          "QTableView { background-color: %1; gridline-color: #b8c4c4; }"
                          "QHeaderView::section:horizontal { color: white; font-weight: bold;"
                          " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:1 %3);"
                          " border: 1px solid %4; padding: 3px 4px; }"
                          "QTableCornerButton::section { background: %4; border: 1px solid %4; }")
                          .arg(TFrmPesquisa::kCorFundo.name(), kTeal.name(), kGradienteFim.name(), kCorFixa.name()));
        aplicaLarguras();
        // Runs the width calculation again when the column set changes, which also replaces widths
        // the person has dragged.
        connect(m_modelo, &widgets::DatasetModel::columnsChanged, this, [this] { aplicaLarguras(); });
        // A row change does not by itself repaint all that depends on it: the delegate colours by
        // current row and the header draws the arrow there. The header has a viewport of its own,
        // so both are refreshed; otherwise the old row could keep its colour or its arrow.
        connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] {
                    viewport()->update();
                    verticalHeader()->viewport()->update();
                });
    }

private:
    void aplicaLarguras()
    {
        for (int c = 0; c < m_modelo->columnCount(); ++c)
            setColumnWidth(c, m_modelo->preferredWidth(c, fontMetrics()));
    }

    widgets::DatasetModel *m_modelo = nullptr;
};

} // namespace

// ---------------------------------------------------------------------------
// TFrmPesquisa

TFrmPesquisa::TFrmPesquisa(const QString &legenda, const QString &cabecalho, const QList<ds::FieldDef> &campos,
                           QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(legenda);
    // CustomizeWindowHint switches off the default decorations, leaving the title and the close
    // button that are named here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // The fields are declared before any query runs, because derived constructors build the grid
    // on this dataset while it is still closed.
    m_resultado = new ds::Dataset(this);
    m_resultado->setFieldDefs(campos);
    m_resultado->setPersistentFields(true);
    m_resultado->setReadOnly(true);

    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 8);
    coluna->setSpacing(0);

    auto *titulo = new widgets::TitleBand(cabecalho, this, widgets::TitleBand::Banner);
    titulo->setObjectName(QStringLiteral("lblCabecalho"));
    coluna->addWidget(titulo);

    m_corpo = new QVBoxLayout;
    m_corpo->setContentsMargins(10, 10, 10, 8);
    m_corpo->setSpacing(8);
    // Comes first in the body, so filters stay above the grid, which usaGrade() appends later. It
    // stays empty in a dialog that adds none.
    m_filtros = new QVBoxLayout;
    m_filtros->setSpacing(6);
    m_corpo->addLayout(m_filtros);
    coluna->addLayout(m_corpo, 1);

    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(10, 0, 10, 0);
    botoes->addStretch(1);
    BtnOk = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&Ok"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnVoltar = new QPushButton(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("&Voltar"), this);
    BtnVoltar->setObjectName(QStringLiteral("BtnVoltar"));
    for (QPushButton *b : {BtnOk, BtnVoltar}) {
        b->setMinimumWidth(96);
        // With autoDefault on, a button becomes the default when it takes the focus. Off, Ok stays
        // the default button whichever of the two is focused.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    BtnOk->setDefault(true);
    coluna->addLayout(botoes);

    // Ok is not tied to a record being selected; with none, valor() and texto() answer with empty
    // values.
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

// Closes the dataset while the grid and its model still exist; child objects are destroyed later,
// by the base class destructors.
TFrmPesquisa::~TFrmPesquisa()
{
    m_resultado->close();
}

void TFrmPesquisa::criaGradePesquisa(const QList<widgets::GridColumn> &colunas)
{
    auto *grade = new GradePesquisa(m_resultado, colunas, this);
    usaGrade(grade);
    // A double click goes through the button and not straight to accept(), so it does nothing
    // while Ok is disabled.
    connect(grade, &QTableView::doubleClicked, this, [this] { BtnOk->click(); });
}

// Lets a derived dialog supply a table of its own. The grid takes all the spare height and becomes
// the one that consulta() focuses.
void TFrmPesquisa::usaGrade(QTableView *grade)
{
    m_grade = grade;
    m_corpo->addWidget(grade, 1);
}

bool TFrmPesquisa::temRegistro() const
{
    return m_resultado->isActive() && m_resultado->position() >= 0;
}

// Without a current record the result is an invalid QVariant, and an empty string from texto(). A
// caller that must tell this from an empty field asks temRegistro() first.
QVariant TFrmPesquisa::valor(const QString &campo) const
{
    if (!temRegistro())
        return {};
    return m_resultado->field(campo).value();
}

QString TFrmPesquisa::texto(const QString &campo) const
{
    if (!temRegistro())
        return {};
    return m_resultado->field(campo).asString();
}

// Replaces the previous result with that of a new query; false means it could not be opened.
bool TFrmPesquisa::consulta(const QString &sql, const QVariantMap &parametros)
{
    m_resultado->close();
    m_resultado->setCommandText(sql);
    // Values of the last search must not linger: a search by name sets a parameter that the next
    // one, with the name left blank, does not have in its SQL.
    m_resultado->clearParams();
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        m_resultado->setParam(it.key(), it.value());
    // After a failure the dataset is closed again, so no partly opened result is left for the grid
    // or for temRegistro().
    if (!executaProtegido(this, [this] { dm->Abre(m_resultado); })) {
        m_resultado->close();
        return false;
    }
    // With the focus on the grid, the arrow keys choose a record at once and Enter goes on to the
    // default button. The grid is null until usaGrade() has been called.
    if (m_grade)
        m_grade->setFocus();
    return true;
}

void TFrmPesquisa::pesquisaComEnter(const QList<QWidget *> &campos)
{
    for (QWidget *campo : campos) {
        campo->installEventFilter(this);
        m_camposEnter << campo;
    }
}

// Makes Enter in a registered field start the search. Without this the key would reach the
// dialog's default button, Ok, and close the window.
bool TFrmPesquisa::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && m_camposEnter.contains(qobject_cast<QWidget *>(watched))) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        // Key_Return is the main key, Key_Enter the one on the numeric keypad.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            pesquisar();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmPesquisa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored,
    // and must not repeat the query. A show made by the program does run it again. The call is
    // made here because a virtual call in the base constructor would not reach the derived
    // FormShow().
    if (!event->spontaneous())
        FormShow();
}

// ---------------------------------------------------------------------------
// The three dialogs without filters

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(QWidget *parent)
    : TFrmPesquisa(QStringLiteral("Pesquisa de Empresas"),
                   QStringLiteral("Pesquisa de Empresas"),
                   {ds::FieldDef::integer(QStringLiteral("EMPRESA")).setRequired(),
                    ds::FieldDef::text(QStringLiteral("NOME"), 80).setRequired(),
                    ds::FieldDef::integer(QStringLiteral("CODMUNTCE"))},
                   parent)
{
    // Called in the derived constructor because during the base one the object is not yet of the
    // derived type.
    widgets::nameAfterClass(this);
    cdsLocEmpresa = resultado();
    cdsLocEmpresa->setObjectName(QStringLiteral("cdsLocEmpresa"));
    criaGradePesquisa({{QStringLiteral("EMPRESA"), QStringLiteral("ENTIDADE"), 80},
                       {QStringLiteral("NOME"), std::nullopt, 343},
                       {QStringLiteral("CODMUNTCE"), QString::fromUtf8("COD. MUNICÍPIO"), 110}});
    resize(620, 400);
}

void TFrmPesquisaEmpresa::FormShow()
{
    consulta(QStringLiteral("SELECT EMPRESA, NOME, CODMUNTCE FROM TABEMPRESA ORDER BY EMPRESA"));
}

TFrmPesquisaUnidade::TFrmPesquisaUnidade(QWidget *parent)
    : TFrmPesquisa(QStringLiteral("Pesquisa"),
                   QStringLiteral("UNIDADES GESTORAS"),
                   {ds::FieldDef::text(QStringLiteral("PODER"), 2).setRequired(),
                    ds::FieldDef::text(QStringLiteral("ORGAO"), 3),
                    ds::FieldDef::text(QStringLiteral("UNIDADE"), 2).setRequired(),
                    ds::FieldDef::text(QStringLiteral("NOME"), 60),
                    ds::FieldDef::text(QStringLiteral("CODLO"), 8)},
                   parent)
{
    widgets::nameAfterClass(this);
    cdsLocUnidade = resultado();
    cdsLocUnidade->setObjectName(QStringLiteral("cdsLocUnidade"));
    const Qt::Alignment centro = Qt::AlignHCenter;
    criaGradePesquisa({{QStringLiteral("PODER"), QStringLiteral("OR"), 44, centro},
                       {QStringLiteral("ORGAO"), QStringLiteral("UO"), 44, centro},
                       {QStringLiteral("UNIDADE"), QStringLiteral("UG"), 44, centro},
                       {QStringLiteral("NOME"), std::nullopt, 360},
                       {QStringLiteral("CODLO"), std::nullopt, 80}});
    resize(680, 420);
}

void TFrmPesquisaUnidade::FormShow()
{
    // The join keeps units that have at least one DESDIS row with EXTRA = 'N'. It yields a unit
    // once per such row, so one with 12 rows would be listed 12 times without DISTINCT.
    consulta(QStringLiteral("SELECT DISTINCT U.PODER, U.ORGAO, U.UNIDADE, U.NOME, U.CODLO"
                            " FROM TABUNIDADE U"
                            " JOIN DESDIS D ON D.PODER = U.PODER AND D.ORGAO = U.ORGAO AND D.UNIDADE = U.UNIDADE"
                            " WHERE D.EXTRA = 'N'"
                            " ORDER BY U.PODER, U.ORGAO, U.UNIDADE, U.NOME"));
}

TFrmPesquisaUnidadeOrcamentaria::TFrmPesquisaUnidadeOrcamentaria(QWidget *parent)
    : TFrmPesquisa(QStringLiteral("Pesquisa"),
                   QString::fromUtf8("  SELECIONE UNIDADES ORÇAMENTÁRIAS"),
                   {ds::FieldDef::text(QStringLiteral("PODER"), 2).setRequired().setReadOnly(),
                    ds::FieldDef::text(QStringLiteral("ORGAO"), 3).setRequired().setReadOnly(),
                    ds::FieldDef::text(QStringLiteral("PODERTCE"), 20).setReadOnly(),
                    ds::FieldDef::text(QStringLiteral("CODTCE"), 20).setReadOnly(),
                    ds::FieldDef::text(QStringLiteral("NOME"), 60).setReadOnly()},
                   parent)
{
    widgets::nameAfterClass(this);
    cdsLocUnidade = resultado();
    cdsLocUnidade->setObjectName(QStringLiteral("cdsLocUnidade"));
    const Qt::Alignment centro = Qt::AlignHCenter;
    // PODER and ORGAO are left out of the grid but stay in the dataset, so valor() can still give
    // the key of the chosen record.
    criaGradePesquisa({{QStringLiteral("PODERTCE"), QStringLiteral("OR TCM"), 70, centro, centro},
                       {QStringLiteral("CODTCE"), QStringLiteral("UO TCM"), 70, centro, centro},
                       {QStringLiteral("NOME"), std::nullopt, 380}});
    resize(600, 400);
}

void TFrmPesquisaUnidadeOrcamentaria::FormShow()
{
    // TABPODER and TABORGAO both have a CODTCE, so the first is renamed to the PODERTCE declared
    // in the field list. DESDIS is matched without UNIDADE here, and DISTINCT merges the repeated
    // rows of one PODER and ORGAO.
    consulta(QStringLiteral("SELECT DISTINCT O.PODER, O.ORGAO, P.CODTCE AS PODERTCE, O.CODTCE, O.NOME"
                            " FROM TABORGAO O"
                            " JOIN TABPODER P ON P.PODER = O.PODER"
                            " JOIN DESDIS D ON D.PODER = O.PODER AND D.ORGAO = O.ORGAO"
                            " WHERE D.EXTRA = 'N'"
                            " ORDER BY O.PODER, O.ORGAO"));
}
