#pragma once

// Sorting a grid's dataset by a clicked column and sizing a grid's columns
// to their content.
//
// A sorted field has two index definitions in its dataset, "idx" + field +
// "Asc" (no options) and "idx" + field + "Dec" (descending); only one
// field's pair exists at a time. Repeated clicks on one title alternate
// between the two.
//
//     grid->setOnTitleClick([&](int column) {
//         widgets::sortByColumn(&cdsLog, grid->dataSource(), column);
//     });
//     widgets::fitColumnsToContent(grid, &cdsLog1);

#include <QString>

class QTableView;

namespace ds {
class Dataset;
}

namespace widgets {

class DatasetModel;

// Drops every index definition of the dataset, defines the pair for the
// field and selects the ascending one.
void createSortIndexes(ds::Dataset &dataset, const QString &field);

// Sorts the data source's dataset by the field of its column `column`:
// ascending on the first click, then alternating; then moves to the first
// record. The first argument is not used (the data source's dataset is the
// one sorted). Nothing happens without an open dataset behind the data
// source. A dataset error (an index that cannot be built) is thrown.
void sortByColumn(ds::Dataset *clientDataset, DatasetModel *dataSource, int column);

// The order change of sortByColumn without moving to the first record
// (a grid's own title click keeps the current record in view).
void toggleSortOrder(ds::Dataset &dataset, const QString &field);

// Sets every column of the grid to the width of the longest text of its
// field: from the dataset's current record to its end, the longest value
// (as text) of the field at each position is measured; then the dataset
// goes back to its first record and column j gets 8 pixels per character
// of field j's longest value, or 10 pixels per character of its title when
// the title is longer. Columns are matched to fields by position; at most
// 201 fields are measured, and columns past that keep their width.
void fitColumnsToContent(QTableView *grid, ds::Dataset *dataset);

} // namespace widgets
