#pragma once

// Internals of ds::Dataset shared by its source files (core, files, SQL).

#include "dataset.h"
#include "values.h"

#include <QHash>

#include <memory>
#include <vector>

namespace ds {

// One stored row. values holds one QVariant per field in the stored form of
// field.h; original holds the values before the first pending change of a
// row that was stored before (modified or deleted rows).
struct Record
{
    quint64 id = 0;
    quint64 changeSeq = 0;   // order of the first pending change; 0 when none
    Dataset::UpdateStatus status = Dataset::Unmodified;
    int deletedAt = -1;      // natural position of a deleted row, to put it back
    std::unique_ptr<QVariant[]> values;
    std::unique_ptr<QVariant[]> original;
};
using RecordPtr = std::unique_ptr<Record>;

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
    std::vector<RecordPtr> rows;
};

struct Dataset::Private
{
    explicit Private(Dataset *owner) : q(owner) {}

    Dataset *q;
    QList<FieldDef> defs;
    QHash<QString, int> names;   // case-folded name -> index
    bool active = false;
    State state = Inactive;
    bool readOnly = false;
    bool insertsAllowed = true;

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
    QString updateTable;

    // Structure
    static QHash<QString, int> validateDefs(const QList<FieldDef> &newDefs);
    void setDefs(const QList<FieldDef> &newDefs);
    int requireField(const QString &name) const;
    RecordPtr makeRecord();
    static RecordPtr makeRecord(int fieldCount, quint64 id);
    void replaceContent(Content &&content);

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
Content readXmlPacket(const QByteArray &data, const QString &sourceName);
QByteArray writeBinaryPacket(const QList<FieldDef> &defs, const std::vector<RecordPtr> &rows);
Content readBinaryPacket(const QByteArray &data, const QString &sourceName);
bool isBinaryPacket(const QByteArray &data);

} // namespace ds
