#pragma once

// Internals of ds::Dataset shared by its source files (core, files, SQL).

#include "dataset.h"
#include "values.h"

#include <QHash>
#include <QIODevice>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace ds {

// The values of one row: a slice of the values of a RecordBlock (rows that
// a load made together; freed with the block) or an array of their own.
class RowValues
{
public:
    RowValues() = default;
    explicit RowValues(QVariant *slice) : m_values(slice) {}
    RowValues(RowValues &&other) noexcept
        : m_values(std::exchange(other.m_values, nullptr)), m_owned(std::exchange(other.m_owned, false))
    {
    }
    RowValues &operator=(RowValues &&other) noexcept
    {
        if (this != &other) {
            release();
            m_values = std::exchange(other.m_values, nullptr);
            m_owned = std::exchange(other.m_owned, false);
        }
        return *this;
    }
    RowValues(const RowValues &) = delete;
    RowValues &operator=(const RowValues &) = delete;
    ~RowValues() { release(); }

    // Takes an array of its own (new QVariant[n]), or none.
    void reset(QVariant *owned = nullptr)
    {
        release();
        m_values = owned;
        m_owned = owned != nullptr;
    }
    QVariant *get() const { return m_values; }
    QVariant &operator[](qsizetype field) const { return m_values[field]; }
    explicit operator bool() const { return m_values != nullptr; }

private:
    void release()
    {
        if (m_owned)
            delete[] m_values;
        m_values = nullptr;
        m_owned = false;
    }

    QVariant *m_values = nullptr;
    bool m_owned = false;
};

// One stored row. values holds one QVariant per field in the stored form of
// field.h; original holds the values before the first pending change of a
// row that was stored before (modified or deleted rows).
struct Record
{
    quint64 id = 0;
    quint64 changeSeq = 0;   // order of the first pending change; 0 when none
    Dataset::UpdateStatus status = Dataset::Unmodified;
    int deletedAt = -1;      // natural position of a deleted row, to put it back
    RowValues values;
    RowValues original;
};

// A record of a RecordBlock is destroyed with its block, not by its pointer.
struct RecordDeleter
{
    bool owned = true;
    void operator()(Record *record) const
    {
        if (owned)
            delete record;
    }
};
using RecordPtr = std::unique_ptr<Record, RecordDeleter>;

// The records and values of a run of rows that a load makes, in one
// allocation instead of two per row. The memory comes from a pool that
// keeps what recent loads freed, up to a limit (recordblock.cpp): a dataset
// loaded again, or the next query's, reuses it instead of the system
// handing out (and clearing) fresh pages for every load.
class RecordBlock
{
public:
    RecordBlock(int rowCount, int fieldCount);
    ~RecordBlock();
    RecordBlock(const RecordBlock &) = delete;
    RecordBlock &operator=(const RecordBlock &) = delete;

    int capacity() const { return m_capacity; }
    bool full() const { return m_used == m_capacity; }
    // The next record of the block, its values (null) in the block too.
    Record *take();

private:
    void *m_memory;
    size_t m_bytes;
    Record *m_records;
    QVariant *m_values;
    int m_capacity;
    int m_fields;
    int m_used = 0;
};
using RecordBlocks = std::vector<std::unique_ptr<RecordBlock>>;

struct SortKey
{
    int field;
    bool descending;
    bool caseInsensitive;
};

// The content a file or a query produced, swapped in as a whole.
struct Content
{
    QList<FieldDef> defs;
    RecordBlocks blocks;
    std::vector<RecordPtr> rows;

    // A new record of fieldCount null values, taken from the last block
    // (a new block when it is full: blocks grow with the rows loaded).
    RecordPtr newRecord(int fieldCount);
};

struct Dataset::Private
{
    explicit Private(Dataset *owner) : q(owner) {}

    Dataset *q;
    QList<FieldDef> defs;
    QHash<QString, int> names;   // case-folded name -> index
    // The names as declared -> index: most callers spell a field as it was
    // declared, and finding it so spares case-folding the name per value.
    QHash<QString, int> declaredNames;
    // The names last found, by where their text is stored: a caller that
    // asks by the same text on every row (a writer's table of fields) finds
    // its field without hashing the name. An entry holds its text, so the
    // storage cannot be freed and reused for another name while it is here
    // (a name made with QString::fromRawData would not be held: none is).
    struct FoundName
    {
        QString name;
        int index = -1;
    };
    mutable std::array<FoundName, 64> foundNames;
    bool active = false;
    State state = Inactive;
    bool readOnly = false;
    bool insertsAllowed = true;

    RecordBlocks blocks;              // where loaded rows live (see RecordBlock)
    std::vector<RecordPtr> rows;      // live rows in natural order
    std::vector<RecordPtr> deleted;   // rows deleted since the last merge
    std::vector<Record *> view;       // visible rows in the visible order
    int pos = -1;
    bool eofFlag = false;
    bool bofFlag = true;
    std::vector<QVariant> buffer;     // values being edited or inserted
    bool bufferModified = false;
    quint64 nextId = 1;
    quint64 nextSeq = 1;

    QString indexFieldNames;
    QString indexName;
    QList<IndexDef> indexes;
    std::vector<SortKey> sortKeys;
    Predicate filter;

    fb::Connection *connection = nullptr;
    QString commandText;
    QVariantMap params;
    QVariantList positional;
    bool persistentFields = false;

    // Structure
    static QHash<QString, int> validateDefs(const QList<FieldDef> &newDefs);
    void setDefs(const QList<FieldDef> &newDefs);
    int requireField(const QString &name) const;
    RecordPtr makeRecord();
    static RecordPtr makeRecord(int fieldCount, quint64 id);
    void replaceContent(Content &&content);
    void takeLoaded(Content &&content, const QString &sourceName);   // a data packet's

    // State checks
    void requireActive() const;
    void requireEditing() const;
    void requireWritable() const;
    void checkBrowseMode();   // posts a pending edit
    void setState(State s);

    // View
    bool accepts(const Record *record) const;
    bool lessThan(const Record *a, const Record *b) const;
    void computeSortKeys();
    void rebuildView();
    void rebuildKeepingCurrent(bool asReset);
    void setCurrent(int newPos);
    void insertIntoView(int at, Record *record);
    void removeFromView(int at);
    void placeAfterChange(Record *record);
    int naturalIndex(const Record *record) const;
    const QVariant *shownValues(int position) const;

    // Editing
    void setFieldValue(int field, const QVariant &value);
    void startNewRecord(bool atEnd);
    void removeLiveRecord(Record *record);
    bool revert(Record *record);
    int changeCountNow() const;
    std::vector<Record *> pendingChanges() const;

    // Matching
    bool matches(const QVariant *values, const std::vector<int> &fields, const QVariantList &keys,
                 LocateOptions options) const;
    std::vector<int> fieldList(const QString &fields) const;
    QVariantList storedKeys(const std::vector<int> &fields, const QVariantList &values) const;
};

// File formats (datapacket_xml.cpp, datapacket_binary.cpp).
QByteArray writeXmlPacket(const QList<FieldDef> &defs, const std::vector<RecordPtr> &rows);
// Throws Error when the device refuses a write (a full disk).
void writeXmlPacket(const QList<FieldDef> &defs, const std::vector<RecordPtr> &rows, QIODevice *device);
Content readXmlPacket(const QByteArray &data, const QString &sourceName);
Content readXmlPacket(QIODevice *device, const QString &sourceName);
QByteArray writeBinaryPacket(const QList<FieldDef> &defs, const std::vector<RecordPtr> &rows);
Content readBinaryPacket(const QByteArray &data, const QString &sourceName);
bool isBinaryPacket(const QByteArray &data);

} // namespace ds
