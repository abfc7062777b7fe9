/*
 * Draws a dataset as a table with striped rows, gradient titles and a record indicator, and turns
 * clicks and keys into sorts and mark changes. The model supplies texts, fields and widths; the
 * delegate hands cell painting back to the grid, and the headers ask the grid for its state while
 * they paint. Sort order and current record are read from the dataset at each paint, so the
 * dataset's signals mostly need only cause a repaint. Marks are written through the dataset's edit
 * and post, and exceptions from sorts, marks and click handlers end in reportDatasetError.
 */
#include "velkdbgrid.h"

#include "gridimages.h"
#include "gridcolumns.h"

#include "dataset.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

#include <cmath>

namespace widgets {

namespace {

const QLatin1String kSim("S");
const QLatin1String kNao("N");

const QColor kRealce(0xFF, 0xFF, 0xFF);    // light side of a 3D edge
const QColor kSombra(0xA0, 0xA0, 0xA0);    // shadow side of a 3D edge
const QColor kSombraTitulo(0x2E, 0x5C, 0x5C);

constexpr int kIndicatorWidth = 12;

// Fixed cells (titles, the indicator column, the corner): the teal gradient
// and a one-pixel 3D frame. Returns the rectangle inside the frame.
QRect paintFixedCell(QPainter *painter, const QRect &rect, const QColor *flat = nullptr)
{
    if (flat) {
        painter->fillRect(rect, *flat);
    } else {
        // Both ends of the gradient share the left edge, so the colour changes from top to bottom
        // only.
        QLinearGradient g(rect.topLeft(), rect.bottomLeft());
        g.setColorAt(0, QColor(TVELKDBGrid::kGradienteInicio));
        g.setColorAt(1, QColor(TVELKDBGrid::kGradienteFim));
        painter->fillRect(rect, g);
    }
    // The light lines are drawn first: the dark ones then cover the top-right and bottom-left
    // corner pixels that both pairs share.
    painter->setPen(kRealce);
    painter->drawLine(rect.topLeft(), rect.topRight());
    painter->drawLine(rect.topLeft(), rect.bottomLeft());
    painter->setPen(kSombraTitulo);
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->drawLine(rect.topRight(), rect.bottomRight());
    return rect.adjusted(1, 1, -1, -1);
}

// The record indicator: an arrow on the current record, an I-beam while it
// is edited, an asterisk while it is being inserted.
void paintIndicator(QPainter *painter, const QRect &r, ds::Dataset::State state)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(r).center();
    painter->setPen(QPen(Qt::black, 1.2));
    if (state == ds::Dataset::Edit) {
        painter->drawLine(QPointF(c.x(), c.y() - 4.5), QPointF(c.x(), c.y() + 4.5));
        painter->drawLine(QPointF(c.x() - 2, c.y() - 4.5), QPointF(c.x() + 2, c.y() - 4.5));
        painter->drawLine(QPointF(c.x() - 2, c.y() + 4.5), QPointF(c.x() + 2, c.y() + 4.5));
    } else if (state == ds::Dataset::Insert) {
        // Three strokes through the centre, 60 degrees apart, make six arms: i = 0 gives d = (0,
        // 3.5), a vertical stroke, and i = 1 gives about (3.03, 1.75).
        for (int i = 0; i < 3; ++i) {
            const double a = M_PI / 3 * i;
            const QPointF d(3.5 * std::sin(a), 3.5 * std::cos(a));
            painter->drawLine(c - d, c + d);
        }
    } else {
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::black);
        painter->drawPolygon(QPolygonF{QPointF(c.x() - 2, c.y() - 4), QPointF(c.x() - 2, c.y() + 4),
                                       QPointF(c.x() + 2.5, c.y())});
    }
    painter->restore();
}

// Rows in radio mode: is the only pending difference of the current row its
// mark, set over a stored value other than "S"? Then putting the row back
// is exactly unmarking it.
bool onlyMarkChanged(ds::Dataset &d, int markField)
{
    // Any other status answers false, and markOnly then writes "N" instead of reverting the row.
    if (d.updateStatus() != ds::Dataset::Modified)
        return false;
    // With a stored "S", reverting would bring the mark back instead of removing it.
    if (d.field(markField).oldValue().toString() == kSim)
        return false;
    // One other field that differs from its stored value is enough to refuse: a revert would throw
    // that change away too.
    for (int i = 0; i < d.fieldCount(); ++i)
        if (i != markField && d.field(i).value() != d.field(i).oldValue())
            return false;
    return true;
}

// Works on the current record, so the caller moves the dataset there first. Errors of edit or post
// pass through to the caller.
void setMark(ds::Dataset &d, int markField, const QString &value)
{
    d.edit();
    d.field(markField).setAsString(value);
    d.post();
}

// Radio mode: the current row becomes the one row marked "S". Every other
// row marked "S" is unmarked on its own: a mark that was only a pending
// change is put back to its stored value, any other goes to "N". Pending
// changes of the rows are kept as they are.
void markOnly(ds::Dataset &d, int markField)
{
    // Rows are remembered by id and looked up again before each step, so nothing here depends on
    // positions staying the same while rows are posted or reverted.
    const quint64 chosen = d.rowId(d.position());
    QList<quint64> marked;
    // The marked rows are collected before any is changed, so the scan never runs over rows that
    // are being altered. With A "S", B "N", C "S" and B chosen, the list holds A and C.
    for (int r = 0; r < d.recordCount(); ++r)
        if (d.rowId(r) != chosen && d.value(r, markField).toString() == kSim)
            marked << d.rowId(r);
    for (const quint64 id : std::as_const(marked)) {
        const int at = d.positionOf(id);
        if (at < 0)
            continue;
        // Edit, revert and post act on the current record, so each row to unmark has to become
        // current first.
        d.setPosition(at);
        if (onlyMarkChanged(d, markField)) {
            d.revertRecord();
        } else {
            try {
                setMark(d, markField, kNao);
            } catch (...) {
                // The open edit of this row is given up before the error goes on to toggleCheck;
                // the chosen row has not been marked at this point.
                d.cancel();
                throw;
            }
        }
    }
    // The chosen row comes last, once the others are unmarked, and becomes the current record
    // again. If it was already "S" it is written "S" again: in radio mode a click never clears a
    // mark.
    const int at = d.positionOf(chosen);
    if (at < 0)
        return;
    d.setPosition(at);
    setMark(d, markField, kSim);
}

} // namespace

// ---------------------------------------------------------------------------
// Cell painting and editors

class GridDelegate : public QStyledItemDelegate
{
public:
    // The grid is also the delegate's parent, so it deletes the delegate and m_grid stays valid as
    // long as the delegate is in use.
    explicit GridDelegate(TVELKDBGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    // The base class's painting is not called, so the style's own selection and focus marks do not
    // appear; the row and cell colours stand in for them.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        m_grid->paintDataCell(painter, option, index);
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        // The check column changes by clicks, never through an editor.
        if (m_grid->isCheckColumn(index.column()))
            return nullptr;
        // The base class picks the editor from the value's type and may return none. The grid's
        // font keeps the edited text the same size as the painted text.
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor)
            editor->setFont(m_grid->font());
        return editor;
    }

private:
    TVELKDBGrid *m_grid;
};

// ---------------------------------------------------------------------------
// Titles and the indicator column

class GridHeader : public QHeaderView
{
public:
    // One class serves both headers: the orientation decides between titles and record indicators,
    // in the size as well as in the painting.
    GridHeader(Qt::Orientation orientation, TVELKDBGrid *grid) : QHeaderView(orientation, grid), m_grid(grid) {}

    // Only the fixed dimension is replaced: the width of the indicator column, or the height of
    // the titles, which is at least 18 pixels. A font 14 pixels high gives 20.
    QSize sizeHint() const override
    {
        QSize s = QHeaderView::sizeHint();
        if (orientation() == Qt::Vertical)
            s.setWidth(kIndicatorWidth);
        else
            s.setHeight(std::max(18, m_grid->fontMetrics().height() + 6));
        return s;
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        // Titles have a minimum size of 0, so a column can be shrunk until nothing is left to
        // paint.
        if (!rect.isValid())
            return;
        painter->save();
        if (orientation() == Qt::Vertical)
            paintIndicatorSection(painter, rect, logicalIndex);
        else
            paintTitle(painter, rect, logicalIndex);
        painter->restore();
    }

private:
    void paintIndicatorSection(QPainter *painter, const QRect &rect, int row) const
    {
        const QRect inner = paintFixedCell(painter, rect);
        const ds::Dataset *d = m_grid->dataset();
        // View rows and record positions share one numbering from 0, so the section whose number
        // equals the position carries the indicator.
        if (d && d->isActive() && d->position() == row)
            paintIndicator(painter, inner, d->state());
    }

    void paintTitle(QPainter *painter, const QRect &rect, int column) const
    {
        const TVELKDBGrid::Ordem ordem = m_grid->ordemDaColuna(column);
        const bool destacado = m_grid->tituloDestacado(column);
        const QColor fundoOrdenado(TVELKDBGrid::kCorTituloOrdenado);
        const QRect r = paintFixedCell(painter, rect, destacado ? &fundoOrdenado : nullptr);

        const QString caption = m_grid->dataSource()->title(column);
        const Qt::Alignment align = m_grid->dataSource()->column(column).titleAlignment & Qt::AlignHorizontal_Mask;
        painter->setFont(m_grid->font());
        painter->setPen(destacado ? QColor(Qt::black) : QColor(Qt::white));
        painter->drawText(r.adjusted(2, 0, -2, 0), int(align | Qt::AlignVCenter | Qt::TextSingleLine), caption);

        // A centred title shows no arrow and is never widened for one, even when its column is the
        // sorted one.
        if (ordem == TVELKDBGrid::Ordem::Nenhuma || (align & Qt::AlignHCenter))
            return;
        // The arrow needs more than 16 pixels beside the caption. A caption of 60 pixels asks for
        // more room in a column of 76 and has enough at 77. The arrow is still drawn in this
        // paint, clipped to the title.
        const int textWidth = m_grid->fontMetrics().horizontalAdvance(caption);
        const int width = sectionSize(column);
        if (textWidth >= width - 16)
            m_grid->widenForArrow(column);
        // The arrow stands after a left-aligned caption and before a right-aligned one. A caption
        // of 60 pixels in a column of 100 puts it 65 pixels from the inner left edge in the first
        // case and 24 in the second.
        const int x = (align & Qt::AlignRight) ? r.left() + width - textWidth - 16 : r.left() + textWidth + 5;
        painter->setClipRect(r);
        painter->drawImage(QPoint(x, r.top()),
                           ImageListBPL().at(ordem == TVELKDBGrid::Ordem::Descendente ? ImgSetaDescendente
                                                                                       : ImgSetaAscendente));
    }

    TVELKDBGrid *m_grid;
};

// ---------------------------------------------------------------------------
// TVELKDBGrid

TVELKDBGrid::TVELKDBGrid(QWidget *parent)
    : QTableView(parent),
      m_corImpar(kCorImpar),
      m_corPar(kCorPar),
      m_corFoco(kCorFoco),
      m_corLinha(kCorLinha)
{
    QFont f = font();
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    f.setPointSize(8);
    setFont(f);
    setFrameShape(QFrame::NoFrame);
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Matches the initial m_readOnly of true; setReadOnly changes the triggers, the flag and the
    // model together.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setProperty("tag", 99);

    m_model = new DatasetModel(this);
    m_model->setReadOnly(true);
    auto *titles = new GridHeader(Qt::Horizontal, this);
    auto *indicator = new GridHeader(Qt::Vertical, this);
    setHorizontalHeader(titles);
    setVerticalHeader(indicator);
    setItemDelegate(new GridDelegate(this));
    // The selection model exists only once the view has a model, so bindSelection has to follow
    // setModel.
    setModel(m_model);
    m_model->bindSelection(selectionModel());

    // A header made by hand is not clickable by default, and without this sectionClicked would
    // never be emitted.
    titles->setSectionsClickable(true);
    titles->setHighlightSections(false);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setMinimumSectionSize(0);
    indicator->setSectionResizeMode(QHeaderView::Fixed);
    indicator->setMinimumSectionSize(1);
    indicator->setDefaultSectionSize(std::max(18, fontMetrics().height() + 5));

    // The title sort is an ordinary handler in the same slot a window can replace, so
    // setOnTitleClick needs no special case for the default.
    m_onTitleClick = [this](int column) { titleSort(column); };
    connect(titles, &QHeaderView::sectionClicked, this, [this](int column) {
        // A window's handler may let a dataset error through (a sort that
        // cannot be built): it ends in the error box, not in the event loop.
        try {
            if (m_onTitleClick)
                m_onTitleClick(column);
        } catch (const std::exception &e) {
            reportDatasetError(e);
        }
    });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        // A click whose move was refused (the row being edited could not be
        // posted) is not a click on that row.
        const ds::Dataset *d = dataset();
        if (d && d->isActive() && d->position() != index.row())
            return;
        handleCellClick(index.column());
    });
    // Each change of the model's columns sets all widths afresh, which also replaces widths
    // dragged by the user or grown for an arrow.
    connect(m_model, &DatasetModel::columnsChanged, this, &TVELKDBGrid::applyColumnWidths);

    // The corner above the indicator column looks like the titles.
    for (QAbstractButton *corner : findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
        corner->installEventFilter(this);
}

TVELKDBGrid::~TVELKDBGrid() = default;

void TVELKDBGrid::setDataset(ds::Dataset *dataset)
{
    // Cuts only the old dataset's connections to the grid. It also keeps the connections below
    // from doubling when the same dataset is set again.
    if (ds::Dataset *old = this->dataset())
        old->disconnect(this);
    m_model->setDataset(dataset);
    if (!dataset)
        return;
    // The whole viewport is repainted because two rows change colour: the one left and the one
    // entered.
    connect(dataset, &ds::Dataset::currentRowChanged, this, [this] { viewport()->update(); });
    connect(dataset, &ds::Dataset::reset, this, &TVELKDBGrid::datasetReset);
    connect(dataset, &ds::Dataset::layoutChanged, this, [this] { horizontalHeader()->viewport()->update(); });
    // The dataset is already being destroyed when this arrives, so the handler touches nothing but
    // the grid's own field name.
    connect(dataset, &QObject::destroyed, this, [this] { m_campoCK.clear(); });
}

ds::Dataset *TVELKDBGrid::dataset() const { return m_model->dataset(); }

void TVELKDBGrid::setColumns(const QList<GridColumn> &columns) { m_model->setColumns(columns); }

void TVELKDBGrid::applyColumnWidths()
{
    for (int c = 0; c < m_model->columnCount(); ++c)
        setColumnWidth(c, m_model->preferredWidth(c, fontMetrics()));
}

void TVELKDBGrid::datasetReset()
{
    // Only an active dataset can disprove the field. While it is closed the name is kept, so the
    // check column returns when it opens again with that field.
    const ds::Dataset *d = dataset();
    if (d && d->isActive() && !m_campoCK.isEmpty() && !d->hasField(m_campoCK))
        m_campoCK.clear();
    horizontalHeader()->viewport()->update();
}

void TVELKDBGrid::setCampoCK(const QString &field)
{
    m_campoCK = field;
    viewport()->update();
}

// Each setter also sets the opposite mode, so switching one off switches the other on. Until
// either is called both flags are false, and since painting and toggling test m_checkBox alone,
// the grid then acts as in radio mode.
void TVELKDBGrid::setRadioButton(bool on)
{
    m_radioButton = on;
    m_checkBox = !on;
    viewport()->update();
}

void TVELKDBGrid::setCheckBox(bool on)
{
    m_checkBox = on;
    m_radioButton = !on;
    viewport()->update();
}

void TVELKDBGrid::setCorImpar(const QColor &c) { m_corImpar = c; viewport()->update(); }
void TVELKDBGrid::setCorPar(const QColor &c) { m_corPar = c; viewport()->update(); }
void TVELKDBGrid::setCorFoco(const QColor &c) { m_corFoco = c; viewport()->update(); }
void TVELKDBGrid::setCorLinha(const QColor &c) { m_corLinha = c; viewport()->update(); }

void TVELKDBGrid::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    m_model->setReadOnly(readOnly);
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                 | QAbstractItemView::AnyKeyPressed);
}

// An empty function is accepted; the sectionClicked handler tests for it before calling.
void TVELKDBGrid::setOnTitleClick(std::function<void(int)> handler) { m_onTitleClick = std::move(handler); }

// ---------------------------------------------------------------------------
// Sorting

void TVELKDBGrid::titleSort(int column)
{
    ds::Dataset *d = dataset();
    const QString field = m_model->fieldName(column);
    // A column that matches no field of the dataset cannot be sorted, and the click is ignored.
    if (!d || !d->isActive() || m_model->fieldIndex(column) < 0)
        return;
    try {
        toggleSortOrder(*d, field);
    } catch (const std::exception &e) {
        reportDatasetError(e);
    }
    // Sorting can carry the current record far from where it was shown, so the view follows it.
    if (currentIndex().isValid())
        scrollTo(currentIndex());
    horizontalHeader()->viewport()->update();
}

TVELKDBGrid::Ordem TVELKDBGrid::ordemDaColuna(int column) const
{
    const ds::Dataset *d = dataset();
    const QString field = m_model->fieldName(column);
    if (!d || !d->isActive() || field.isEmpty())
        return Ordem::Nenhuma;
    const QList<ds::IndexDef> defs = d->indexDefs();
    const QString name = d->indexName();
    // When the dataset has index definitions and a current index name, that definition alone
    // decides; indexFieldNames is read only otherwise.
    if (!defs.isEmpty() && !name.isEmpty()) {
        for (const ds::IndexDef &def : defs) {
            if (def.name.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            // The whole field list has to equal the column's field: an index on A and B joins to
            // "A;B", so neither the title of A nor that of B shows an arrow.
            if (def.fields.join(QLatin1Char(';')) != field)
                return Ordem::Nenhuma;
            // The direction comes from the index's name, not from its definition: a name
            // containing "Dec" in exactly this case is descending, any other ascending. Renaming
            // an index can therefore turn its arrow.
            return name.contains(QLatin1String("Dec"), Qt::CaseSensitive) ? Ordem::Descendente : Ordem::Ascendente;
        }
        return Ordem::Nenhuma;
    }
    // Without a named index the only order recognised is ascending by this single field, compared
    // with case.
    return d->indexFieldNames() == field ? Ordem::Ascendente : Ordem::Nenhuma;
}

bool TVELKDBGrid::tituloDestacado(int column) const
{
    const ds::Dataset *d = dataset();
    // The order is tested first because any value but Nenhuma proves there is an active dataset,
    // which makes the uses of d after it valid. A sort by field names alone shows an arrow but no
    // highlight.
    return ordemDaColuna(column) != Ordem::Nenhuma && !d->indexDefs().isEmpty() && !d->indexName().isEmpty();
}

void TVELKDBGrid::widenForArrow(int column)
{
    // Called while the title paints: grow the column once the paint is over,
    // and again on the next paint until the caption leaves room for the arrow.
    if (m_widening.contains(column))
        return;
    // One entry per column, so several paints before the timer fires ask for a single growth.
    m_widening << column;
    // With the grid as context the timer's call is dropped if the grid is destroyed first.
    QTimer::singleShot(0, this, [this, column] {
        // The entry goes before the width changes, so the next paint can ask again. A caption of
        // 60 pixels in a column of 50 grows to 66, then to 82, and stops there. The columns may
        // have been replaced meanwhile, hence the range test.
        m_widening.removeAll(column);
        if (column < m_model->columnCount())
            setColumnWidth(column, columnWidth(column) + 16);
    });
}

// ---------------------------------------------------------------------------
// Clicks and keys

bool TVELKDBGrid::isCheckColumn(int column) const
{
    return !m_campoCK.isEmpty() && m_model->fieldIndex(column) >= 0
        && m_model->fieldName(column).compare(m_campoCK, Qt::CaseInsensitive) == 0;
}

bool TVELKDBGrid::checkApplies(int column) const
{
    // These tests are what toggleCheck relies on: a dataset that is active, has rows and has the
    // mark field. With AutoCheck the mark field need not be among the columns shown.
    const ds::Dataset *d = dataset();
    return !m_campoCK.isEmpty() && m_campoCKEditar && d && d->isActive() && d->recordCount() > 0
        && d->hasField(m_campoCK) && (m_autoCheck || isCheckColumn(column));
}

// Call only after checkApplies has returned true, since the dataset pointer is used without a
// test.
void TVELKDBGrid::toggleCheck()
{
    ds::Dataset &d = *dataset();
    const int markField = d.fieldIndex(m_campoCK);
    try {
        if (m_checkBox) {
            d.edit();
            ds::Field mark = d.field(markField);
            // Whatever is not exactly "S", an empty value included, counts as unmarked and becomes
            // "S".
            mark.setAsString(mark.asString() == kSim ? kNao : kSim);
            d.post();
        } else {
            markOnly(d, markField);
        }
    } catch (const std::exception &e) {
        reportDatasetError(e);
    }
}

void TVELKDBGrid::handleCellClick(int column)
{
    // The signal goes out before the check is considered, and checkApplies runs after it, so it
    // judges the dataset as the handler left it. An error in the handler is shown and does not
    // stop the mark from changing.
    try {
        emit cellClick(column);
    } catch (const std::exception &e) {
        reportDatasetError(e);
    }
    if (checkApplies(column))
        toggleCheck();
}

void TVELKDBGrid::keyPressEvent(QKeyEvent *event)
{
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    // The space bar is taken before the base class sees it, so it does not select or start an
    // editor. Where the check does not apply it goes on to the base class.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && currentIndex().isValid()
        && checkApplies(column)) {
        toggleCheck();
        event->accept();
        return;
    }
    // The base class moves the current cell first, so the handlers below see the row and column
    // arrived at. Moving onto the check column with these keys changes its mark when CampoCKEditar
    // is on.
    QTableView::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (m_model->columnCount() > 0)
            handleCellClick(currentIndex().isValid() ? currentIndex().column() : column);
        break;
    default:
        break;
    }
}

void TVELKDBGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    emit dblClick();
}

bool TVELKDBGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Only the corner's paint event is replaced; returning true keeps the button from drawing over
    // it. Its other events go on as usual.
    if (event->type() == QEvent::Paint && qobject_cast<QAbstractButton *>(watched)) {
        auto *corner = static_cast<QWidget *>(watched);
        QPainter painter(corner);
        paintFixedCell(&painter, corner->rect());
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void TVELKDBGrid::paintDataCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const ds::Dataset *d = dataset();
    const int row = index.row();
    const int column = index.column();
    const bool focused = index == currentIndex();
    // Record numbers count from 1, so row 0 is record 1 and takes the odd colour. The current
    // record's colour overrides the stripe, and the focused cell's overrides both.
    QColor background = (row + 1) % 2 == 1 ? m_corImpar : m_corPar;
    if (d && d->isActive() && d->position() == row)
        background = m_corLinha;
    if (focused)
        background = m_corFoco;

    const QRect r = option.rect;
    painter->save();
    painter->fillRect(r, background);
    const bool check = isCheckColumn(column);
    if (!check) {
        const auto align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
        painter->setFont(font());
        painter->setPen(Qt::black);
        painter->drawText(r.adjusted(2, 0, -2, 0), int(align | Qt::TextSingleLine),
                          index.data(Qt::DisplayRole).toString());
    }
    // Undoes the font and pen set here, so that handlers of drawColumnCell receive the painter as
    // it came in.
    painter->restore();

    emit drawColumnCell(painter, r, row, column, focused);

    painter->save();
    if (check) {
        // Filling again covers whatever a drawColumnCell handler drew in the check column; in the
        // other columns its drawing stays.
        painter->fillRect(r, background);
        const bool marked = index.data(Qt::DisplayRole).toString() == kSim;
        const int image = m_checkBox ? (marked ? ImgCaixaMarcada : ImgCaixaVazia)
                                     : (marked ? ImgRadioMarcado : ImgRadioVazio);
        // Halves go to the even neighbour, as the current rounding mode does.
        const int x = r.left() + int(std::nearbyint(columnWidth(column) / 2.0 - 8));
        // In a column narrower than the image x falls left of the cell: a width of 10 gives an
        // offset of -3. The clip keeps the image off the neighbouring cells.
        painter->setClipRect(r);
        painter->drawImage(QPoint(x, r.top() + 1), ImageListBPL().at(image));
    }
    // A raised inner edge on the right and bottom sides.
    painter->setClipping(false);
    // The edge is drawn last, over the check image and over anything a handler painted there.
    painter->setPen(kSombra);
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->restore();
}

} // namespace widgets
