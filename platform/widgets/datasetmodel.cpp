/*
 * Presents a dataset's visible rows as a Qt table and keeps a view's current cell and the
 * dataset's current row in step. Column lists pass through resolveColumns(), which builds the
 * resolved list that the cell, title and width lookups read. Dataset signals become model
 * notifications, with a counter marking the time in which rows are being moved. Current-row
 * changes run both ways, and two flags stop one side's move from echoing back as a new request.
 * Edits go to the dataset's current row, and failures end in one error box.
 */
#include "datasetmodel.h"

#include "dataset.h"
#include "messageservice.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QItemSelectionModel>

#include <algorithm>

namespace widgets {

namespace {

// Characters a field shows by default, after its type and size. Long texts
// are held to a width that still fits a window.
int displayChars(const ds::FieldDef &def)
{
    using ds::FieldType;
    switch (def.type) {
    case FieldType::SmallInt:
        return 6;
    case FieldType::Integer:
        return 11;
    case FieldType::LargeInt:
        return 15;
    case FieldType::Float:
        return 10;
    case FieldType::Currency:
    case FieldType::Numeric:
        // The size plus two, but at least 10: size 4 gives 10, size 15 gives 17.
        return std::max(10, def.size + 2);
    case FieldType::String:
    case FieldType::FixedChar:
        // A text without a known size gets 20 characters; size 30 gives 30 and size 200 is held to
        // 60.
        return def.size > 0 ? std::min(def.size, 60) : 20;
    case FieldType::Memo:
    case FieldType::Blob:
        return 10;
    case FieldType::Date:
        return 10;
    case FieldType::DateTime:
        return 19;
    case FieldType::Time:
        return 8;
    case FieldType::Boolean:
        return 5;
    }
    return 10;
}

} // namespace

void reportDatasetError(const std::exception &error)
{
    QString text;
    // The two library error types carry a QString message, so they are tried first. Other
    // exceptions offer only the bytes of what(), read here in the local 8-bit encoding.
    if (const auto *e = dynamic_cast<const ds::Error *>(&error))
        text = e->message();
    else if (const auto *e = dynamic_cast<const fb::Error *>(&error))
        text = e->message();
    else
        text = QString::fromLocal8Bit(error.what());
    showMessage(QGuiApplication::applicationDisplayName(), MessageIcon::Error, text);
}

DatasetModel::DatasetModel(QObject *parent) : QAbstractTableModel(parent) {}

DatasetModel::~DatasetModel() = default;

void DatasetModel::setDataset(ds::Dataset *dataset)
{
    if (dataset == m_ds)
        return;
    // The row and column counts depend on m_ds, so the pointer and the columns must both change
    // inside the reset bracket.
    beginResetModel();
    if (m_ds)
        m_ds->disconnect(this);
    m_ds = dataset;
    connectDataset();
    resolveColumns();
    endResetModel();
    emit columnsChanged();
    // Comes last because a reset leaves the selection model without a current index; this puts it
    // back on the dataset's row.
    syncViewToDataset();
}

ds::Dataset *DatasetModel::dataset() const { return m_ds; }

void DatasetModel::connectDataset()
{
    if (!m_ds)
        return;
    ds::Dataset *d = m_ds;
    connect(d, &ds::Dataset::aboutToReset, this, [this] {
        // Counted before the reset opens, so that a current index the view moves meanwhile is not
        // sent to the dataset as a request.
        beginStructural();
        beginResetModel();
    });
    connect(d, &ds::Dataset::reset, this, [this] {
        // Kept for the comparison below: a reopened dataset with the same columns should not make
        // listeners of columnsChanged start over.
        const QList<Resolved> before = m_resolved;
        resolveColumns();
        endResetModel();
        endStructural();
        // The four-iterator form also reports lists of different length as unequal. Only names and
        // titles count; a field that merely moved to another index raises no signal.
        const bool same = std::equal(before.cbegin(), before.cend(), m_resolved.cbegin(), m_resolved.cend(),
                                     [](const Resolved &a, const Resolved &b) {
                                         return a.fieldName == b.fieldName && a.title == b.title;
                                     });
        if (!same)
            emit columnsChanged();
    });
    connect(d, &ds::Dataset::rowsAboutToBeInserted, this, [this](int first, int last) {
        beginStructural();
        beginInsertRows({}, first, last);
    });
    connect(d, &ds::Dataset::rowsInserted, this, [this] {
        endInsertRows();
        endStructural();
    });
    connect(d, &ds::Dataset::rowsAboutToBeRemoved, this, [this](int first, int last) {
        beginStructural();
        beginRemoveRows({}, first, last);
    });
    connect(d, &ds::Dataset::rowsRemoved, this, [this] {
        endRemoveRows();
        endStructural();
    });
    connect(d, &ds::Dataset::layoutAboutToChange, this, &DatasetModel::layoutAboutToChange);
    connect(d, &ds::Dataset::layoutChanged, this, &DatasetModel::layoutDone);
    connect(d, &ds::Dataset::rowChanged, this, &DatasetModel::datasetRowChanged);
    connect(d, &ds::Dataset::currentRowChanged, this, &DatasetModel::datasetCurrentChanged);
    connect(d, &ds::Dataset::stateChanged, this, [this] {
        // A change of state moves no row, so only the current row's vertical header is announced
        // as changed.
        if (m_ds)
            touchIndicator(m_ds->position());
    });
    // QPointer is already null when destroyed is emitted, so resolveColumns() sees no dataset:
    // default columns vanish, while explicit ones stay with field index -1 and the row count falls
    // to 0.
    connect(d, &QObject::destroyed, this, [this] {
        beginResetModel();
        resolveColumns();
        endResetModel();
        emit columnsChanged();
    });
}

void DatasetModel::setColumns(const QList<GridColumn> &columns)
{
    beginResetModel();
    m_explicit = columns;
    resolveColumns();
    endResetModel();
    emit columnsChanged();
    syncViewToDataset();
}

// Rebuilds m_columns and m_resolved together. They must keep the same length and order, because
// other methods use one column number for both. Callers wrap this in a model reset, since the
// column count can change.
void DatasetModel::resolveColumns()
{
    m_columns = m_explicit;
    if (m_columns.isEmpty() && m_ds) {
        for (const ds::FieldDef &def : m_ds->fieldDefs())
            m_columns << GridColumn{def.name, def.label()};
    }
    m_resolved.clear();
    for (const GridColumn &c : std::as_const(m_columns)) {
        Resolved r;
        // With -1 the column stays in the list under its own text and the default of 10
        // characters, so a missing field does not shift the columns after it.
        r.fieldIndex = m_ds ? m_ds->fieldIndex(c.field) : -1;
        r.fieldName = c.field;
        r.title = c.title.value_or(c.field);
        if (r.fieldIndex >= 0) {
            const ds::FieldDef &def = m_ds->fieldDef(r.fieldIndex);
            r.fieldName = def.name;
            // value_or falls back only when no title was given; an empty title stays empty.
            r.title = c.title.value_or(def.label());
            r.chars = displayChars(def);
        }
        m_resolved << r;
    }
}

const GridColumn &DatasetModel::column(int column) const
{
    // Gives out-of-range callers something to refer to. A reference to a real column lasts only
    // until resolveColumns() next replaces the list.
    static const GridColumn none;
    return column >= 0 && column < m_columns.size() ? m_columns.at(column) : none;
}

QString DatasetModel::fieldName(int column) const
{
    return column >= 0 && column < m_resolved.size() ? m_resolved.at(column).fieldName : QString();
}

int DatasetModel::fieldIndex(int column) const
{
    return column >= 0 && column < m_resolved.size() ? m_resolved.at(column).fieldIndex : -1;
}

int DatasetModel::columnOf(const QString &field) const
{
    // When two columns show the same field, the leftmost one is returned.
    for (int c = 0; c < m_resolved.size(); ++c)
        if (m_resolved.at(c).fieldName.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QString DatasetModel::title(int column) const
{
    return column >= 0 && column < m_resolved.size() ? m_resolved.at(column).title : QString();
}

int DatasetModel::preferredWidth(int column, const QFontMetrics &metrics) const
{
    if (column < 0 || column >= m_resolved.size())
        return 0;
    // An explicit width is returned as it is, without the margin added below.
    if (m_columns.at(column).width > 0)
        return m_columns.at(column).width;
    // The wider of contents and title, plus 4 pixels. With digits 8 pixels wide, a field of 6
    // characters needs 48; under a title of 60 pixels the result is 64.
    return std::max(m_resolved.at(column).chars * metrics.horizontalAdvance(QLatin1Char('0')),
                    metrics.horizontalAdvance(title(column)))
        + 4;
}

void DatasetModel::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
}

// ---------------------------------------------------------------------------
// Following the dataset

void DatasetModel::beginStructural() { ++m_structural; }
// A counter rather than a flag, so brackets can nest. An unmatched begin would leave the view and
// the dataset permanently out of step.
void DatasetModel::endStructural() { --m_structural; }

void DatasetModel::layoutAboutToChange()
{
    beginStructural();
    // Emitted before the list is read, because views and selection models may create persistent
    // indexes in answer to it, and those must be recorded too.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Rows keep their identity through a new order: remember which dataset
    // row every persistent index (the views' current index, selections)
    // stands on, and put it back on that row afterwards.
    m_persistentIds.clear();
    const QModelIndexList indexes = persistentIndexList();
    for (const QModelIndex &i : indexes)
        m_persistentIds << qMakePair(QPersistentModelIndex(i), m_ds ? m_ds->rowId(i.row()) : quint64(0));
}

void DatasetModel::layoutDone()
{
    for (const auto &p : std::as_const(m_persistentIds)) {
        // A row identified by 17 that stood at position 2 and now stands at 5 has its indexes
        // moved to row 5 in the same column. A row no longer visible gives a negative position,
        // and its indexes become invalid.
        const int row = m_ds ? m_ds->positionOf(p.second) : -1;
        changePersistentIndex(p.first, row < 0 ? QModelIndex() : index(row, p.first.column()));
    }
    m_persistentIds.clear();
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    endStructural();
}

void DatasetModel::datasetRowChanged(int row)
{
    // The signal names only a row, so all its columns are reported. The column check avoids
    // building an index for column -1.
    if (row >= 0 && row < rowCount() && columnCount() > 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void DatasetModel::datasetCurrentChanged(int current, int previous)
{
    // Both rows are refreshed, the one left and the one entered; touchIndicator() ignores a row
    // that is out of range.
    touchIndicator(previous);
    touchIndicator(current);
    syncViewToDataset();
}

void DatasetModel::touchIndicator(int row)
{
    if (row >= 0 && row < rowCount())
        emit headerDataChanged(Qt::Vertical, row, row);
}

// ---------------------------------------------------------------------------
// Current row and the view's current index

void DatasetModel::bindSelection(QItemSelectionModel *selection)
{
    // Without this, a view bound earlier would go on moving the dataset.
    if (m_selection)
        m_selection->disconnect(this);
    m_selection = selection;
    if (!selection)
        return;
    connect(selection, &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        // Only valid indexes are remembered, so clearing the current index keeps the column for
        // syncViewToDataset() to return to.
        if (current.isValid())
            m_lastColumn = current.column();
        viewCurrentChanged(current);
    });
    syncViewToDataset();
}

void DatasetModel::viewCurrentChanged(const QModelIndex &current)
{
    // While the dataset changes its rows the selection model moves its
    // current index by itself; the dataset's own current row wins.
    if (m_syncing || m_structural > 0 || !m_ds || !m_ds->isActive() || !current.isValid()
        || current.model() != this || current.row() == m_ds->position())
        return;
    // setPosition() can signal the new row before it returns, which leads back into
    // syncViewToDataset(). The flag makes that call queue itself instead of moving the view in the
    // middle of its own change.
    m_inViewChange = true;
    try {
        m_ds->setPosition(current.row());
    } catch (const std::exception &e) {
        // A pending edit that cannot be posted keeps the dataset on its row.
        m_inViewChange = false;
        reportDatasetError(e);
        // Queued so that the view finishes its move first and is then brought back to the row the
        // dataset kept.
        QMetaObject::invokeMethod(this, &DatasetModel::syncViewToDataset, Qt::QueuedConnection);
        return;
    }
    m_inViewChange = false;
    // The dataset may end on another row than the one asked for without throwing; the view then
    // follows it.
    if (m_ds->position() != current.row())
        QMetaObject::invokeMethod(this, &DatasetModel::syncViewToDataset, Qt::QueuedConnection);
}

void DatasetModel::syncViewToDataset()
{
    if (!m_selection || m_selection->model() != this || m_structural > 0)
        return;
    const int row = m_ds && m_ds->isActive() ? m_ds->position() : -1;
    const QModelIndex current = m_selection->currentIndex();
    // No row to stand on: the view's current index is cleared, under m_syncing so that the change
    // is not taken for a user's move.
    if (row < 0 || row >= rowCount() || columnCount() == 0) {
        if (current.isValid()) {
            m_syncing = true;
            m_selection->clearCurrentIndex();
            m_syncing = false;
        }
        return;
    }
    // Only the row matters here; the column the user chose is left alone.
    if (current.isValid() && current.row() == row)
        return;
    if (m_inViewChange) {
        // Not from inside the view's own change of its current index.
        QMetaObject::invokeMethod(this, &DatasetModel::syncViewToDataset, Qt::QueuedConnection);
        return;
    }
    // A view that lost its current index (the dataset was reopened) comes
    // back to the column it was on.
    const int column = current.isValid() ? current.column() : m_lastColumn;
    m_syncing = true;
    // The remembered column may exceed a shorter list: column 7 with five columns left becomes
    // column 4.
    m_selection->setCurrentIndex(index(row, std::min(column, columnCount() - 1)),
                                 QItemSelectionModel::ClearAndSelect);
    m_syncing = false;
}

// ---------------------------------------------------------------------------
// QAbstractTableModel

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_ds || !m_ds->isActive() ? 0 : m_ds->recordCount();
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    // Does not ask for a dataset, so explicit columns keep their headers while it is closed or
    // absent.
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    // Without an active dataset rowCount() is 0, so this test also guarantees that m_ds can be
    // used below.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const int fi = fieldIndex(index.column());
    // Answered before the missing-field test, so a column whose field is absent still has an
    // alignment.
    if (role == Qt::TextAlignmentRole) {
        Qt::Alignment a = column(index.column()).alignment;
        if (!a)
            a = fi >= 0 && m_ds->fieldDef(fi).isNumeric() ? Qt::AlignRight : Qt::AlignLeft;
        return (a | Qt::AlignVCenter).toInt();
    }
    if (fi < 0)
        return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(QString()) : QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return m_ds->displayText(index.row(), fi);
    case Qt::EditRole:
        // Editing happens on the current row, whose value reads back as typed.
        if (index.row() == m_ds->position())
            return m_ds->field(fi).asString();
        return m_ds->displayText(index.row(), fi);
    case ValueRole:
        return m_ds->value(index.row(), fi);
    default:
        return {};
    }
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    const int fi = fieldIndex(index.column());
    // Each level can refuse editing: the model, the dataset, the field and the column. A column
    // without a field is never editable.
    if (!m_readOnly && m_ds && m_ds->isActive() && !m_ds->isReadOnly() && fi >= 0
        && !m_ds->fieldDef(fi).readOnly && !column(index.column()).readOnly)
        f |= Qt::ItemIsEditable;
    return f;
}

bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || index.row() >= rowCount())
        return false;
    const int fi = fieldIndex(index.column());
    // Asked before the dataset is touched, so a refused value neither moves the current row nor
    // starts an edit.
    if (m_editCheck && !m_editCheck(index.row(), index.column(), value))
        return false;
    try {
        // Edits apply to the current row only, so the dataset must stand on this row before
        // edit(). Leaving the former row may post its pending edit, which can throw.
        if (index.row() != m_ds->position())
            m_ds->setPosition(index.row());
        m_ds->edit();
        ds::Field field = m_ds->field(fi);
        // Text typed by the user takes the field's string route; values of other types are handed
        // over as they are.
        if (value.typeId() == QMetaType::QString)
            field.setAsString(value.toString());
        else
            field.setValue(value);
    } catch (const std::exception &e) {
        reportDatasetError(e);
        return false;
    }
    return true;
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers get no data from here, although touchIndicator() announces changes to them.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return title(section);
    case Qt::TextAlignmentRole:
        return (column(section).titleAlignment | Qt::AlignVCenter).toInt();
    default:
        return {};
    }
}

} // namespace widgets
