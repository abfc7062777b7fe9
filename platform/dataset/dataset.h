#pragma once

// The in-memory dataset: typed fields, a current row, editing with a change
// log, orders, filters, searches, XML and binary data files, loading from a
// Firebird query and writing the pending changes back in one transaction.
//
// Typical use:
//
//   ds::Dataset log;
//   log.setFieldDefs({ds::FieldDef::integer("SEQ"), ds::FieldDef::fixedText("STATUS", 11)});
//   log.createDataSet();
//   log.append();
//   log.field("SEQ").setAsInteger(1);
//   log.post();
//   log.saveToFile(path, ds::Dataset::Xml);
//
//   ds::Dataset gestor;
//   gestor.setConnection(&connection);
//   gestor.setCommandText("SELECT * FROM VARUR_GEST WHERE CODLO = :TIPO");
//   gestor.setParam("TIPO", "01");
//   gestor.open();               // every row fetched, read transaction ended
//   gestor.edit(); gestor.field("NOME").setAsString("..."); gestor.post();
//   gestor.applyUpdates(connection, "VARUR_GEST");   // one transaction
//
// Rows are addressed by their position in the visible order (0-based, after
// the filter and the order); the current row is position(). Every row also
// has a rowId that stays the same while the row lives, for views that must
// find a row again after the order changed.
//
// Views follow the dataset through its signals, which come in pairs like
// those of Qt's item models (aboutTo.../done), so a table model can forward
// them one to one; rowChanged tells that a row shows other values (also while
// the current row is edited: the values shown are those of the edit buffer).

#include "field.h"
#include "firebird.h"
#include "safewrite.h"

#include <QObject>
#include <QVariant>

#include <functional>
#include <memory>

namespace ds {

class Dataset;

// One field of a dataset's current row, read only: what a const dataset
// gives (a reader of a query that must not move it or change it).
class ConstField
{
public:
    ConstField(const Dataset *dataset, int index) : m_dataset(dataset), m_index(index) {}

    int index() const { return m_index; }
    const FieldDef &def() const;
    const QString &name() const { return def().name; }
    FieldType type() const { return def().type; }

    bool isNull() const;
    QVariant value() const;       // fb::Decimal for exact fields; invalid when null
    QVariant oldValue() const;    // before the pending change of the row
    QString asString() const;     // numbers with a decimal comma, dates dd/mm/yyyy
    int asInteger() const;
    qint64 asLargeInt() const;
    double asFloat() const;
    fb::Decimal asDecimal() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    QTime asTime() const;
    bool asBoolean() const;
    QString displayText() const;  // after the display format; empty when null

private:
    const Dataset *m_dataset;
    int m_index;
};

// One field of a dataset's current row: read with the as... accessors, write
// with the setters (the dataset must be in edit or insert state).
class Field : public ConstField
{
public:
    Field(Dataset *dataset, int index) : ConstField(dataset, index), m_writable(dataset) {}

    void setValue(const QVariant &value);
    void setAsString(const QString &value);
    void setAsInteger(qint64 value);
    void setAsFloat(double value);
    void setAsDecimal(const fb::Decimal &value);
    void setAsDate(const QDate &value);
    void setAsDateTime(const QDateTime &value);
    void setAsTime(const QTime &value);
    void setAsBoolean(bool value);
    void clear();

private:
    Dataset *m_writable;
};

// Read access to one stored row, for filters.
class RowRef
{
public:
    RowRef(const Dataset *dataset, const QVariant *values) : m_dataset(dataset), m_values(values) {}
    QVariant value(int field) const;
    QVariant value(const QString &field) const;
    bool isNull(const QString &field) const;
    QString asString(const QString &field) const;
    fb::Decimal asDecimal(const QString &field) const;
    const QVariant &stored(int field) const { return m_values[field]; }

private:
    const Dataset *m_dataset;
    const QVariant *m_values;
};

struct IndexDef
{
    enum Option { Descending = 0x1, CaseInsensitive = 0x2 };
    Q_DECLARE_FLAGS(Options, Option)

    QString name;
    QStringList fields;
    Options options;
    QStringList descFields;   // fields sorted descending when the index is not Descending as a whole
};

// How pending changes are written back by applyUpdates.
struct ApplyOptions
{
    enum WhereMode {
        WhereKey,      // rows are found by their key fields
        WhereChanged,  // by the key and the original values of the changed fields
        WhereAll,      // by the original values of every InWhere field
    };
    WhereMode where = WhereKey;
    // 0: stop at the first refused change. -1: try every change and list
    // every refused one. Either way nothing is kept when a change is refused.
    int maxErrors = 0;
    // Throw ApplyError when a change is refused; otherwise return the result.
    bool throwOnError = true;
    bool quoteIdentifiers = false;
    // Key fields; empty: the table's primary key.
    QStringList keyFields;
};

struct RefusedChange
{
    quint64 rowId = 0;
    int status = 0;            // Dataset::UpdateStatus of the change
    QString message;           // the engine's text, or why this layer refused it
    int sqlCode = 0;
    QList<qint64> codes;
    QString statement;
    QVariantMap key;           // original key values of the row
};

struct ApplyResult
{
    int applied = 0;
    QList<RefusedChange> refused;
    bool ok() const { return refused.isEmpty(); }
    int failedCount() const { return int(refused.size()); }
};

// A refused change: the engine's message and codes of the first refusal
// (catch it as fb::Error), and the whole result.
class ApplyError : public fb::Error
{
public:
    ApplyError(const RefusedChange &first, const ApplyResult &result)
        : fb::Error(first.message, first.sqlCode, first.codes, first.statement), m_result(result) {}
    const ApplyResult &result() const { return m_result; }

private:
    ApplyResult m_result;
};

class Dataset : public QObject
{
    Q_OBJECT

public:
    enum State { Inactive, Browse, Edit, Insert };
    Q_ENUM(State)
    enum UpdateStatus { Unmodified, Modified, Inserted, Deleted };
    Q_ENUM(UpdateStatus)
    enum LocateOption { CaseInsensitive = 0x1, PartialKey = 0x2 };
    Q_DECLARE_FLAGS(LocateOptions, LocateOption)
    enum FileFormat { Xml, Binary };

    using Predicate = std::function<bool(const RowRef &row)>;

    explicit Dataset(QObject *parent = nullptr);
    ~Dataset() override;

    // --- structure -------------------------------------------------------
    // Replacing the field definitions closes the dataset.
    void setFieldDefs(const QList<FieldDef> &defs);
    const QList<FieldDef> &fieldDefs() const;
    // Opens the dataset empty with the current field definitions.
    void createDataSet();
    void close();
    bool isActive() const;
    State state() const;

    int fieldCount() const;
    int fieldIndex(const QString &name) const;   // case-insensitive; -1 when absent
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    const FieldDef &fieldDef(int index) const;
    Field field(const QString &name);            // throws ds::Error when absent
    Field field(int index);
    ConstField field(const QString &name) const;
    ConstField field(int index) const;
    // Properties that may change while the dataset is open.
    void setRequired(const QString &field, bool required);
    void setFieldReadOnly(const QString &field, bool readOnly);
    void setDisplayFormat(const QString &field, const QString &format);

    // A read-only dataset refuses edit, append, insert and delete with an
    // error. A dataset without inserts ignores append and insert (they
    // return false) but may still be edited.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;
    void setInsertsAllowed(bool allowed);
    bool insertsAllowed() const;

    // --- rows and navigation ---------------------------------------------
    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    int position() const;                 // -1 when empty
    int recNo() const { return position() + 1; }
    // Moving posts a pending edit first (an invalid edit stops the move).
    void setPosition(int position);
    void first();
    void last();
    void next();
    void prior();
    bool eof() const;
    bool bof() const;
    quint64 rowId(int position) const;
    int positionOf(quint64 rowId) const;  // -1 when not visible

    // Values of any visible row (the edit buffer for the current row while
    // editing): the public form (fb::Decimal for exact fields).
    QVariant value(int position, int field) const;
    QString displayText(int position, int field) const;
    UpdateStatus updateStatus(int position) const;

    // --- editing ------------------------------------------------------------
    bool append();        // a new row at the end; false when inserts are refused
    bool insert();        // a new row before the current one
    void edit();          // on an empty dataset: append
    void post();          // checks required fields; throws ds::Error
    void cancel();
    void deleteRecord();
    bool isModified() const;   // the edit buffer differs from the row
    UpdateStatus updateStatus() const;

    // --- change log -----------------------------------------------------
    int changeCount() const;
    bool hasPendingChanges() const { return changeCount() > 0; }
    void cancelUpdates();           // every pending change reverted
    void revertRecord();            // the current row's pending change reverted
    bool revertChange(quint64 rowId);   // also a deleted row; false when none
    void mergeChangeLog();          // pending changes become the stored state

    // --- order --------------------------------------------------------------
    // "CODIGO;ORDEM": ascending by those fields. Clears the index name.
    void setIndexFieldNames(const QString &fields);
    QString indexFieldNames() const;
    void addIndex(const IndexDef &index);
    void clearIndexes();
    QList<IndexDef> indexDefs() const;
    // Selects a defined index ("" for the natural order). Clears the index field names.
    void setIndexName(const QString &name);
    QString indexName() const;

    // --- filter -------------------------------------------------------------
    void setFilter(const Predicate &predicate);
    void setFilter(const QString &field, const QVariant &value, bool caseInsensitive = false);
    void clearFilter();

    // --- search and totals ---------------------------------------------------
    // fields "A;B" with one value per field; moves to the first matching row.
    bool locate(const QString &fields, const QVariantList &values, LocateOptions options = {});
    bool locate(const QString &field, const QVariant &value, LocateOptions options = {});
    // The result field of the first row matching; invalid when none. Does not move.
    QVariant lookup(const QString &fields, const QVariantList &values, const QString &resultField) const;
    // Sum of the visible rows: fb::Decimal (exact), qint64 (integer) or double;
    // invalid when every value is null or there are no rows.
    QVariant sum(const QString &field) const;

    // --- database -----------------------------------------------------------
    void setConnection(fb::Connection *connection);
    fb::Connection *connection() const;
    void setCommandText(const QString &sql);
    QString commandText() const;
    void setParam(const QString &name, const QVariant &value);
    void setParams(const QVariantList &positional);   // for "?" parameters
    void clearParams();
    // Keeps the field definitions when opening a query: columns are matched
    // by name and converted to the defined types; a missing column is an error.
    void setPersistentFields(bool persistent);
    bool persistentFields() const;
    // Runs the command text in a read transaction of its own on the
    // connection, fetches every row and ends the transaction.
    void open();
    // The same inside a transaction the caller holds.
    void open(fb::Transaction &transaction);
    // Table that applyUpdates writes when the caller names none: the table of
    // the first field read from a table.
    QString updateTable() const;

    // Writes the pending changes in one transaction of its own: committed and
    // merged when every change went through; otherwise rolled back with every
    // pending change kept, and ApplyError thrown (or the result returned,
    // see ApplyOptions). Values the database assigned to inserted rows
    // (INSERT ... RETURNING) are stored into the rows. A NOT NULL key that a
    // trigger fills loads as required: setRequired(key, false) lets a new
    // row be posted without it.
    ApplyResult applyUpdates(fb::Connection &connection, const QString &table = {},
                             const ApplyOptions &options = {});
    // The same in the caller's transaction, which is neither committed nor
    // rolled back here: after committing it, call mergeChangeLog().
    ApplyResult applyUpdates(fb::Transaction &transaction, const QString &table = {},
                             const ApplyOptions &options = {});

    // --- files --------------------------------------------------------------
    // The whole file is written or nothing is; `sync` says whether the save
    // waits for the disk (files::Sync). All stored rows are written in their
    // natural order, without the change log.
    void saveToFile(const QString &path, FileFormat format = Xml, files::Sync sync = files::Sync::Now) const;
    // Reads an XML or binary data packet, whatever the file's name; a damaged
    // or foreign file throws ds::Error naming the file and leaves the dataset
    // as it was.
    void loadFromFile(const QString &path);
    QByteArray toXml() const;
    QByteArray toBinary() const;
    // Writes a data packet made by toXml() or toBinary() as the whole file
    // at `path`, with saveToFile's errors.
    static void savePacket(const QString &path, const QByteArray &packet, files::Sync sync = files::Sync::Now);
    void loadFromData(const QByteArray &data, const QString &sourceName = QStringLiteral("(data)"));

    struct Private;
    Private *d_func() const { return d.get(); }

signals:
    void aboutToReset();
    void reset();
    void rowsAboutToBeInserted(int first, int last);
    void rowsInserted(int first, int last);
    void rowsAboutToBeRemoved(int first, int last);
    void rowsRemoved(int first, int last);
    void layoutAboutToChange();
    void layoutChanged();
    void rowChanged(int position);
    void currentRowChanged(int current, int previous);
    void stateChanged(ds::Dataset::State state);
    // A new row was started; a slot may set default values.
    void newRecord();

private:
    friend class ConstField;
    friend class Field;
    std::unique_ptr<Private> d;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Dataset::LocateOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(IndexDef::Options)

} // namespace ds
