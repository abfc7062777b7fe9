/*
 * Sorts a dataset through index definitions and sizes grid columns by counting characters. A title
 * click enters at sortByColumn, which turns the column into a field name; toggleSortOrder then
 * flips between the field's two indexes or has createSortIndexes build a new pair. No sort state
 * is kept here: the direction is read back from the dataset's selected index on each click.
 */
#include "gridcolumns.h"

#include "datasetmodel.h"

#include "dataset.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <array>

namespace widgets {

namespace {

QString ascName(const QString &field) { return QStringLiteral("idx") + field + QStringLiteral("Asc"); }
QString decName(const QString &field) { return QStringLiteral("idx") + field + QStringLiteral("Dec"); }

constexpr int kMeasured = 201;        // field positions 0 to 200
constexpr int kPixelsPerValueChar = 8;   // per character of a value
constexpr int kPixelsPerTitleChar = 10;    // per character of a title

} // namespace

void createSortIndexes(ds::Dataset &dataset, const QString &field)
{
    dataset.clearIndexes();
    // The selection is emptied before the new pair is defined, so no name of a dropped definition
    // stays selected; the ascending name is selected last, once its definition is there.
    dataset.setIndexName(QString());
    dataset.addIndex({ascName(field), {field}, {}, {}});
    dataset.addIndex({decName(field), {field}, ds::IndexDef::Descending, {}});
    dataset.setIndexName(ascName(field));
}

void toggleSortOrder(ds::Dataset &dataset, const QString &field)
{
    const QList<ds::IndexDef> defs = dataset.indexDefs();
    if (defs.isEmpty()) {
        // Already in ascending order of the field by its field list: the
        // click asks for the other direction.
        const QString fieldList = dataset.indexFieldNames();
        // This changes the index selection, so the field list had to be read before it.
        createSortIndexes(dataset, field);
        if (!fieldList.isEmpty() && fieldList == field)
            dataset.setIndexName(decName(field));
        return;
    }
    const QString current = dataset.indexName();
    const auto it = std::find_if(defs.cbegin(), defs.cend(), [&](const ds::IndexDef &def) {
        return !current.isEmpty() && def.name.compare(current, Qt::CaseInsensitive) == 0;
    });
    // An index on another field, or on several ("A;B"), does not equal the field name and leads to
    // a new ascending pair. Nonzero options count as descending, so the click then returns to
    // ascending.
    if (it != defs.cend() && it->fields.join(QLatin1Char(';')) == field)
        dataset.setIndexName(it->options.toInt() != 0 ? ascName(field) : decName(field));
    else
        createSortIndexes(dataset, field);
}

void sortByColumn(ds::Dataset * /*clientDataset*/, DatasetModel *dataSource, int column)
{
    if (!dataSource)
        return;
    ds::Dataset *dataset = dataSource->dataset();
    if (!dataset || !dataset->isActive() || column < 0 || column >= dataSource->columnCount())
        return;
    toggleSortOrder(*dataset, dataSource->fieldName(column));
    dataset->first();
}

void fitColumnsToContent(QTableView *grid, ds::Dataset *dataset)
{
    if (!grid || !grid->model() || !dataset)
        return;
    // Zeros to start with: for a closed dataset, or a column beyond its fields, the title alone
    // sets the width.
    std::array<int, kMeasured> longest{};
    if (dataset->isActive()) {
        const int fields = std::min(dataset->fieldCount(), kMeasured);
        while (!dataset->eof()) {
            for (int i = 0; i < fields; ++i)
                longest[size_t(i)] = std::max(longest[size_t(i)], int(dataset->field(i).asString().size()));
            dataset->next();
        }
        dataset->first();
    }
    // The widths are set exactly, also those below a view's usual minimum.
    grid->horizontalHeader()->setMinimumSectionSize(0);
    const QAbstractItemModel *model = grid->model();
    const int columns = std::min(model->columnCount(), kMeasured);
    for (int j = 0; j < columns; ++j) {
        const int title = int(model->headerData(j, Qt::Horizontal, Qt::DisplayRole).toString().size());
        const int content = longest[size_t(j)];
        // With values of up to 6 characters, a title of 6 gives 48 pixels and a title of 7 gives
        // 70.
        grid->setColumnWidth(j, title <= content ? content * kPixelsPerValueChar : title * kPixelsPerTitleChar);
    }
}

} // namespace widgets
