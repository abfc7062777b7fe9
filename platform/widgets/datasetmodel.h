#pragma once

// A table model over an in-memory dataset: the link between a ds::Dataset
// and the grids that show it.
//
// Columns are a chosen list of fields, each with a title, a width and the
// alignment of its title; with no list given the model shows every field
// of the dataset with its display label. Rows are the dataset's visible rows
// in its visible order; the model follows the dataset's signals (rows
// inserted and removed, a new order, a filter, a reopened dataset, values
// edited), so the views stay in step with whatever changes the dataset.
// Cells show the dataset's display text (after the fields' display
// formats). An editable column writes through the dataset: the row becomes
// current, the dataset goes into edit state and the value goes to the edit
// buffer; the dataset posts it when the current row moves on.
//
// bindSelection() keeps a view's current index and the dataset's current row
// in step both ways: moving in the view moves the dataset, moving the
// dataset (first, locate, a new order) moves the view.
//
//     widgets::DatasetModel model;
//     model.setDataset(&cds);
//     model.setColumns({{"EMPRESA", "ENTIDADE"}, {"NOME", std::nullopt, 343}});
//     view->setModel(&model);
//     model.bindSelection(view->selectionModel());

#include <QAbstractTableModel>
#include <QPointer>

#include <functional>

#include <exception>
#include <optional>

class QFontMetrics;
class QItemSelectionModel;

namespace ds {
class Dataset;
}

namespace widgets {

struct GridColumn
{
    GridColumn() = default;
    GridColumn(const QString &field, const std::optional<QString> &title = std::nullopt, int width = 0,
               Qt::Alignment titleAlignment = Qt::AlignLeft, Qt::Alignment alignment = {}, bool readOnly = false)
        : field(field), title(title), width(width), titleAlignment(titleAlignment), alignment(alignment),
          readOnly(readOnly)
    {
    }

    QString field;
    // The title; none: the field's display label. An empty text is an empty title.
    std::optional<QString> title;
    int width = 0;   // pixels; 0: a width from the field's type and size
    Qt::Alignment titleAlignment = Qt::AlignLeft;
    Qt::Alignment alignment = {};   // of the values; none: numbers right, the rest left
    bool readOnly = false;
};

class DatasetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The dataset's value of a cell, in its public form (invalid when null).
    static constexpr int ValueRole = Qt::UserRole + 1;

    explicit DatasetModel(QObject *parent = nullptr);
    ~DatasetModel() override;

    void setDataset(ds::Dataset *dataset);
    ds::Dataset *dataset() const;

    // An empty list: every field of the dataset, in its order.
    void setColumns(const QList<GridColumn> &columns);
    bool hasDefaultColumns() const { return m_explicit.isEmpty(); }
    const GridColumn &column(int column) const;
    // The dataset's own name of the column's field; the column's text when
    // the dataset lacks that field; empty when the column is out of range.
    QString fieldName(int column) const;
    int fieldIndex(int column) const;        // in the dataset; -1 when absent
    int columnOf(const QString &field) const;   // case-insensitive; -1 when none
    QString title(int column) const;
    // The width a column asks for: its own, else one from its field.
    int preferredWidth(int column, const QFontMetrics &metrics) const;

    // No cell can be edited through a read-only model.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

    // A check of what the user typed into a cell, before it reaches the
    // dataset (which would cut a text longer than its field): false refuses
    // the value, leaving the field as it was; the check tells the user why.
    using EditCheck = std::function<bool(int row, int column, const QVariant &value)>;
    void setEditCheck(EditCheck check) { m_editCheck = std::move(check); }

    void bindSelection(QItemSelectionModel *selection);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The list of columns changed (new list, or new fields of a reopened dataset).
    void columnsChanged();

private:
    void connectDataset();
    void resolveColumns();
    void beginStructural();
    void endStructural();
    void layoutAboutToChange();
    void layoutDone();
    void datasetRowChanged(int row);
    void datasetCurrentChanged(int current, int previous);
    void viewCurrentChanged(const QModelIndex &current);
    void syncViewToDataset();
    void touchIndicator(int row);

    QPointer<ds::Dataset> m_ds;
    QList<GridColumn> m_explicit;
    QList<GridColumn> m_columns;      // as shown
    // What each column shows, resolved against the dataset's fields when the
    // columns or the dataset's fields were last set (the dataset may drop its
    // fields without a signal while it is closed).
    struct Resolved
    {
        int fieldIndex = -1;
        QString fieldName;
        QString title;
        int chars = 10;
    };
    QList<Resolved> m_resolved;
    bool m_readOnly = false;
    EditCheck m_editCheck;
    QPointer<QItemSelectionModel> m_selection;
    int m_structural = 0;             // inside a change of the dataset's rows
    bool m_syncing = false;           // the model moves the view
    bool m_inViewChange = false;      // the view moves the dataset
    int m_lastColumn = 0;             // the view's column when it last had a current index
    QList<QPair<QPersistentModelIndex, quint64>> m_persistentIds;
};

// Shows a failed dataset operation started from the user interface (an edit
// refused, a required field left empty) in the application's error box.
void reportDatasetError(const std::exception &error);

} // namespace widgets
