/*
 * Holds typed rows in memory and shows them through a filtered, ordered view with one current row.
 * The records belong to rows in natural order, while view holds plain pointers to those the filter
 * accepts, so view must be cleared or rebuilt whenever rows is replaced. New content enters
 * through replaceContent, which sets definitions, sort keys, view and position in that order,
 * because each step uses the one before. Field reads go through shownValues, which puts the edit
 * buffer in place of the current row during an edit. Moves settle a pending edit first and then
 * end in setCurrent.
 */
#include "dataset_p.h"

#include <algorithm>
#include <limits>

namespace ds {

// ---------------------------------------------------------------------------
// Private: structure and state

static QString nameKey(const QString &name)
{
    // Case folding makes "Codigo" and "CODIGO" the same key. Spaces are kept, so a caller that
    // splits a list of names has to trim them first, as computeSortKeys does.
    return name.toCaseFolded();
}

// Builds the map from folded name to position and throws at the first bad definition. It touches
// no member, so callers can use it to test definitions before changing anything.
QHash<QString, int> Dataset::Private::validateDefs(const QList<FieldDef> &newDefs)
{
    QHash<QString, int> newNames;
    for (int i = 0; i < newDefs.size(); ++i) {
        const FieldDef &def = newDefs.at(i);
        if (def.name.trimmed().isEmpty())
            throw Error(QStringLiteral("Field %1 has no name").arg(i + 1));
        // Scales 0 to 18 are accepted, both ends included; other field types may carry any scale.
        if (def.type == FieldType::Numeric && (def.scale < 0 || def.scale > 18))
            throw Error(QStringLiteral("Field '%1' has an invalid scale %2").arg(def.name).arg(def.scale));
        const QString key = nameKey(def.name);
        if (newNames.contains(key))
            throw Error(QStringLiteral("Duplicate field name '%1'").arg(def.name));
        newNames.insert(key, i);
    }
    return newNames;
}

void Dataset::Private::setDefs(const QList<FieldDef> &newDefs)
{
    // A throw from validateDefs leaves names, defs and declaredNames as they were, since the
    // assignment happens only after it returns.
    names = validateDefs(newDefs);
    defs = newDefs;
    // declaredNames keeps the names exactly as written, which lets requireField skip the case
    // folding when the caller uses the same spelling.
    declaredNames.clear();
    for (int i = 0; i < defs.size(); ++i)
        declaredNames.insert(defs.at(i).name, i);
    // The cached lookups hold positions in the former definitions and would point at the wrong
    // field if they survived.
    foundNames.fill({});
}

// Looks a name up in three steps, cheapest first: the cached string address, the exact spelling,
// then the folded name. Even this const lookup writes to foundNames, so reads of one dataset must
// not run in several threads at once.
int Dataset::Private::requireField(const QString &name) const
{
    // The slot comes from the address of the characters, not from the text. The low four bits are
    // dropped because allocated blocks are usually aligned and would otherwise crowd into few
    // slots.
    FoundName &found = foundNames[(quintptr(name.constData()) >> 4) % foundNames.size()];
    // Equal address and length mean equal text here: the cached QString shares the characters, so
    // that memory is not reused while the entry lives, and a caller changing its own string
    // detaches to another address.
    if (found.index >= 0 && found.name.constData() == name.constData() && found.name.size() == name.size())
        return found.index;
    int index;
    const auto declared = declaredNames.constFind(name);
    if (declared != declaredNames.constEnd()) {
        index = declared.value();
    } else {
        const auto it = names.constFind(nameKey(name));
        if (it == names.constEnd())
            throw Error(QStringLiteral("Field '%1' not found").arg(name));
        index = it.value();
    }
    found = {name, index};
    return index;
}

// The values start as default QVariants, which are invalid and therefore null. The array has a
// fixed length, so a record fits only the definitions it was made for.
RecordPtr Dataset::Private::makeRecord(int fieldCount, quint64 id)
{
    RecordPtr record(new Record);
    record->id = id;
    record->values.reset(new QVariant[size_t(fieldCount)]);
    return record;
}

// Takes a record from the last block and adds a block when that one is full. The record's storage
// belongs to the block, so the blocks must outlive the records.
RecordPtr Content::newRecord(int fieldCount)
{
    if (blocks.empty() || blocks.back()->full()) {
        // Capacities run 16, 32, 64 and so on up to 4096, so small contents stay small and large
        // ones need few allocations.
        const int rows = blocks.empty() ? 16 : std::min(blocks.back()->capacity() * 2, 4096);
        blocks.push_back(std::make_unique<RecordBlock>(rows, fieldCount));
    }
    return RecordPtr(blocks.back()->take(), RecordDeleter{false});
}

// Each call uses up an id, so a row made later gets a different one even if this row is dropped.
RecordPtr Dataset::Private::makeRecord()
{
    return makeRecord(int(defs.size()), nextId++);
}

// Swaps in a whole new content and opens the dataset on its first row. An edit in progress and the
// change log are discarded without a post.
void Dataset::Private::replaceContent(Content &&content)
{
    // Checked before the first signal, although setDefs checks again: a bad definition must throw
    // while the dataset is untouched and no view has been told of a reset.
    validateDefs(content.defs);
    emit q->aboutToReset();
    const int previous = pos;
    const State previousState = state;
    eofFlag = false;
    bofFlag = true;
    setDefs(content.defs);
    // From here until rebuildView the pointers in view refer to records that are gone, so nothing
    // in between may read view.
    rows = std::move(content.rows);
    // Ids continue from nextId instead of restarting, so an id remembered from the former content
    // does not match a new row by accident.
    for (RecordPtr &record : rows)
        record->id = nextId++;
    deleted.clear();
    blocks = std::move(content.blocks);   // after the rows that lived in the former ones
    buffer.clear();
    bufferModified = false;
    active = true;
    state = Browse;
    // Sort keys hold field positions, so they are worked out after setDefs and before the view is
    // ordered by them.
    computeSortKeys();
    rebuildView();
    pos = view.empty() ? -1 : 0;
    emit q->reset();
    if (previousState != Browse)
        emit q->stateChanged(Browse);
    // Sent even when the position is the same number as before, because another row now stands
    // there.
    emit q->currentRowChanged(pos, previous);
}

void Dataset::Private::requireActive() const
{
    if (!active)
        throw Error(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void Dataset::Private::requireEditing() const
{
    if (state != Edit && state != Insert)
        throw Error(QStringLiteral("Dataset not in edit or insert mode"));
}

void Dataset::Private::requireWritable() const
{
    requireActive();
    if (readOnly)
        throw Error(QStringLiteral("Cannot modify a read-only dataset"));
}

// Brings the dataset out of an edit before a move. If post throws, the exception passes to the
// caller, and setPosition then stops before changing the position.
void Dataset::Private::checkBrowseMode()
{
    requireActive();
    // A row left without a change is dropped, as a new row holding only
    // the defaults of newRecord is.
    if (state == Edit || state == Insert) {
        if (bufferModified)
            q->post();
        else
            q->cancel();
    }
}

void Dataset::Private::setState(State s)
{
    if (state == s)
        return;
    state = s;
    emit q->stateChanged(s);
}

// ---------------------------------------------------------------------------
// Private: visible order

bool Dataset::Private::accepts(const Record *record) const
{
    return !filter || filter(RowRef(q, record->values.get()));
}

// Compares key by key until one differs, and a descending key flips the sign. Rows equal in every
// key give false both ways, the strict ordering that std::upper_bound needs.
bool Dataset::Private::lessThan(const Record *a, const Record *b) const
{
    for (const SortKey &key : sortKeys) {
        const FieldDef &def = defs.at(key.field);
        int c = values::compare(def, a->values[key.field], b->values[key.field], key.caseInsensitive);
        if (key.descending)
            c = -c;
        if (c != 0)
            return c < 0;
    }
    return false;
}

// Turns the chosen index, or else the list in indexFieldNames, into field positions. A set
// indexName takes precedence, and if it matches no index there are no keys and the natural order
// applies.
void Dataset::Private::computeSortKeys()
{
    sortKeys.clear();
    QStringList fields;
    QStringList descFields;
    bool descending = false;
    bool caseInsensitive = false;
    if (!indexName.isEmpty()) {
        for (const IndexDef &index : std::as_const(indexes)) {
            // The loop runs on after a match, so with two indexes of the same name the later one
            // counts.
            if (index.name.compare(indexName, Qt::CaseInsensitive) == 0) {
                fields = index.fields;
                descFields = index.descFields;
                descending = index.options.testFlag(IndexDef::Descending);
                caseInsensitive = index.options.testFlag(IndexDef::CaseInsensitive);
            }
        }
    } else if (!indexFieldNames.isEmpty()) {
        fields = indexFieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }
    for (const QString &name : std::as_const(fields)) {
        const auto it = names.constFind(nameKey(name.trimmed()));
        if (it == names.constEnd())
            continue;   // a field that the current definitions lack orders nothing
        // descFields can only add descending keys. Fields A and B with descFields B give A
        // ascending and B descending; with the Descending option both are descending.
        bool desc = descending;
        for (const QString &d : descFields)
            if (d.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
                desc = true;
        sortKeys.push_back({it.value(), desc, caseInsensitive});
    }
}

void Dataset::Private::rebuildView()
{
    view.clear();
    view.reserve(rows.size());
    for (const RecordPtr &record : rows)
        if (accepts(record.get()))
            view.push_back(record.get());
    if (sortKeys.empty())
        return;
    // The whole view is ordered by the ranks of its keys' values (the same
    // order as lessThan, equal rows keeping their place), so that comparing
    // two rows compares integers rather than texts under the collation.
    const size_t n = view.size();
    const size_t keys = sortKeys.size();
    // One row after another, with its keys side by side: with 2 keys, the row at index 3 uses
    // rank[6] and rank[7].
    std::vector<int> rank(n * keys);
    std::vector<const QVariant *> column(n);
    for (size_t k = 0; k < keys; ++k) {
        const SortKey &key = sortKeys[k];
        for (size_t i = 0; i < n; ++i)
            column[i] = &view[i]->values[key.field];
        const std::vector<int> ranks = values::ranks(defs.at(key.field), column, key.caseInsensitive);
        // Negating turns the order round while equal ranks stay equal: 0, 1, 2 become 0, -1, -2.
        for (size_t i = 0; i < n; ++i)
            rank[i * keys + k] = key.descending ? -ranks[i] : ranks[i];
    }
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = i;
    // Sorts positions instead of records, because the ranks are addressed by a row's place before
    // the sort. Stability keeps rows with equal keys in natural order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return std::lexicographical_compare(rank.begin() + std::ptrdiff_t(a * keys),
                                            rank.begin() + std::ptrdiff_t((a + 1) * keys),
                                            rank.begin() + std::ptrdiff_t(b * keys),
                                            rank.begin() + std::ptrdiff_t((b + 1) * keys));
    });
    std::vector<Record *> sorted(n);
    for (size_t i = 0; i < n; ++i)
        sorted[i] = view[order[i]];
    view.swap(sorted);
}

// Rebuilds the view and finds the current record again by its pointer, which stays valid because
// rows still owns it. If the filter now hides it, the first row becomes current, or -1 when the
// view is empty. asReset chooses which pair of signals surrounds the change.
void Dataset::Private::rebuildKeepingCurrent(bool asReset)
{
    Record *current = pos >= 0 && pos < int(view.size()) ? view[size_t(pos)] : nullptr;
    const int previous = pos;
    if (asReset)
        emit q->aboutToReset();
    else
        emit q->layoutAboutToChange();
    rebuildView();
    pos = -1;
    if (current) {
        const auto it = std::find(view.begin(), view.end(), current);
        if (it != view.end())
            pos = int(it - view.begin());
    }
    if (pos < 0 && !view.empty())
        pos = 0;
    if (asReset)
        emit q->reset();
    else
        emit q->layoutChanged();
    if (pos != previous || asReset)
        emit q->currentRowChanged(pos, previous);
}

// Clears both end flags even when the position stays the same, so first and last must set theirs
// after the move.
void Dataset::Private::setCurrent(int newPos)
{
    eofFlag = bofFlag = false;
    if (newPos == pos)
        return;
    const int previous = pos;
    pos = newPos;
    emit q->currentRowChanged(pos, previous);
}

// Leaves pos alone: a caller inserting at or before the current row has to adjust it. The same
// holds for removeFromView.
void Dataset::Private::insertIntoView(int at, Record *record)
{
    emit q->rowsAboutToBeInserted(at, at);
    view.insert(view.begin() + at, record);
    emit q->rowsInserted(at, at);
}

void Dataset::Private::removeFromView(int at)
{
    emit q->rowsAboutToBeRemoved(at, at);
    view.erase(view.begin() + at);
    emit q->rowsRemoved(at, at);
}

int Dataset::Private::naturalIndex(const Record *record) const
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].get() == record)
            return int(i);
    return -1;
}

// After a row's values changed (post, revert): it leaves the view when the
// filter no longer takes it and moves to its place in the order.
void Dataset::Private::placeAfterChange(Record *record)
{
    // The changed record is nearly always the current one (a post); only
    // otherwise is it looked for.
    int at = pos;
    if (at < 0 || at >= int(view.size()) || view[size_t(at)] != record) {
        const auto it = std::find(view.begin(), view.end(), record);
        if (it == view.end())
            return;
        at = int(it - view.begin());
    }
    if (!accepts(record)) {
        const int previous = pos;
        removeFromView(at);
        // When the last row goes, the position steps back: of 5 rows with pos 4, 4 remain and pos
        // becomes 3. Removing the only row gives -1.
        if (pos >= int(view.size()))
            pos = int(view.size()) - 1;
        // If the current row itself left, the next one slides into its position, so listeners are
        // told even though the number is unchanged.
        if (pos != previous || at == previous)
            emit q->currentRowChanged(pos, previous);
        return;
    }
    // Sent while the row is still at its old position, before any move, so that listeners find it
    // there.
    emit q->rowChanged(at);
    if (sortKeys.empty())
        return;
    // The changed record may be out of order, and upper_bound needs a sorted range, so it is taken
    // out for the search. It goes back at once because listeners must still see the old order when
    // layoutAboutToChange arrives.
    view.erase(view.begin() + at);
    const auto place = std::upper_bound(view.begin(), view.end(), record,
                                        [this](const Record *a, const Record *b) { return lessThan(a, b); });
    // Counted without the record, this is also its final index. If the first of A, C, D becomes E,
    // the search runs over C, D and gives 2, its place in C, D, E.
    const int target = int(place - view.begin());
    view.insert(view.begin() + at, record);
    if (target == at)
        return;
    emit q->layoutAboutToChange();
    view.erase(view.begin() + at);
    view.insert(view.begin() + target, record);
    const int previous = pos;
    // Keeps pos on the same record. Moving row 1 to 3 shifts a current row 2 down to 1; moving row
    // 3 to 1 shifts a current row 1 up to 2.
    if (pos == at)
        pos = target;
    else if (at < pos && target >= pos)
        --pos;
    else if (at > pos && target <= pos)
        ++pos;
    emit q->layoutChanged();
    if (pos != previous)
        emit q->currentRowChanged(pos, previous);
}

// Gives the edit buffer for the current row during an edit or insert and the stored values
// otherwise. The pointer is borrowed, so it must not be kept across a change to the row. On a
// closed dataset the view is empty and any position throws.
const QVariant *Dataset::Private::shownValues(int position) const
{
    if (position < 0 || position >= int(view.size()))
        throw Error(QStringLiteral("Row %1 out of range").arg(position));
    if (position == pos && (state == Edit || state == Insert))
        return buffer.data();
    return view[size_t(position)]->values.get();
}

// ---------------------------------------------------------------------------
// ConstField, Field and RowRef

const FieldDef &ConstField::def() const
{
    return m_dataset->d->defs.at(m_index);
}

// Common path of the ConstField readers. It throws on a closed or empty dataset instead of giving
// a null, so a missing row is not mistaken for an empty field.
static const QVariant &currentStored(const Dataset::Private *d, int field)
{
    d->requireActive();
    if (d->pos < 0)
        throw Error(QStringLiteral("Cannot read field '%1': the dataset is empty").arg(d->defs.at(field).name));
    return d->shownValues(d->pos)[field];
}

bool ConstField::isNull() const { return !currentStored(m_dataset->d.get(), m_index).isValid(); }
QVariant ConstField::value() const { return values::toPublic(def(), currentStored(m_dataset->d.get(), m_index)); }
QString ConstField::asString() const { return values::asString(def(), currentStored(m_dataset->d.get(), m_index)); }
qint64 ConstField::asLargeInt() const { return values::asLargeInt(def(), currentStored(m_dataset->d.get(), m_index)); }
double ConstField::asFloat() const { return values::asFloat(def(), currentStored(m_dataset->d.get(), m_index)); }
fb::Decimal ConstField::asDecimal() const { return values::asDecimal(def(), currentStored(m_dataset->d.get(), m_index)); }
QDate ConstField::asDate() const { return values::asDate(def(), currentStored(m_dataset->d.get(), m_index)); }
QDateTime ConstField::asDateTime() const { return values::asDateTime(def(), currentStored(m_dataset->d.get(), m_index)); }
QTime ConstField::asTime() const { return values::asTime(def(), currentStored(m_dataset->d.get(), m_index)); }
bool ConstField::asBoolean() const { return values::asBoolean(def(), currentStored(m_dataset->d.get(), m_index)); }
QString ConstField::displayText() const { return values::displayText(def(), currentStored(m_dataset->d.get(), m_index)); }

// A value such as 3000000000 throws here, where a plain cast would turn it into another number.
int ConstField::asInteger() const
{
    const qint64 v = asLargeInt();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw Error(QStringLiteral("Value %1 of field '%2' does not fit an integer").arg(v).arg(name()));
    return int(v);
}

// Reads the record directly, not through shownValues, so unposted typing does not show. A row with
// a saved original gives that, an unchanged row its stored values, and an inserted row an invalid
// value.
QVariant ConstField::oldValue() const
{
    const Dataset::Private *d = m_dataset->d.get();
    d->requireActive();
    if (d->pos < 0)
        return {};
    const Record *record = d->view[size_t(d->pos)];
    if (record->status == Dataset::Inserted)
        return {};
    const QVariant *source = record->original ? record->original.get() : record->values.get();
    return values::toPublic(def(), source[m_index]);
}

// The typed setters and clear all end here, so rules for writing a field belong in setFieldValue.
void Field::setValue(const QVariant &value) { m_writable->d->setFieldValue(index(), value); }
void Field::setAsString(const QString &value) { setValue(value); }
void Field::setAsInteger(qint64 value) { setValue(QVariant(value)); }
void Field::setAsFloat(double value) { setValue(QVariant(value)); }
void Field::setAsDecimal(const fb::Decimal &value) { setValue(QVariant::fromValue(value)); }
// An invalid date is stored as null; the date-time and time setters do the same.
void Field::setAsDate(const QDate &value) { setValue(value.isValid() ? QVariant(value) : QVariant()); }
void Field::setAsDateTime(const QDateTime &value) { setValue(value.isValid() ? QVariant(value) : QVariant()); }
void Field::setAsTime(const QTime &value) { setValue(value.isValid() ? QVariant(value) : QVariant()); }
void Field::setAsBoolean(bool value) { setValue(QVariant(value)); }
void Field::clear() { setValue(QVariant()); }

QVariant RowRef::value(int field) const
{
    return values::toPublic(m_dataset->fieldDef(field), m_values[field]);
}

// A filter usually passes the same names for row after row, which is where the address cache in
// requireField saves the repeated hashing.
QVariant RowRef::value(const QString &field) const
{
    return value(m_dataset->d_func()->requireField(field));
}

bool RowRef::isNull(const QString &field) const
{
    return !m_values[m_dataset->d_func()->requireField(field)].isValid();
}

QString RowRef::asString(const QString &field) const
{
    const int i = m_dataset->d_func()->requireField(field);
    return values::asString(m_dataset->fieldDef(i), m_values[i]);
}

fb::Decimal RowRef::asDecimal(const QString &field) const
{
    const int i = m_dataset->d_func()->requireField(field);
    return values::asDecimal(m_dataset->fieldDef(i), m_values[i]);
}

// ---------------------------------------------------------------------------
// Dataset: structure

Dataset::Dataset(QObject *parent) : QObject(parent), d(std::make_unique<Private>(this)) {}

// Defined here because unique_ptr needs the complete Private to delete it, and the public header
// only declares that type.
Dataset::~Dataset() = default;

// Closing comes first because existing rows have value arrays sized for the former fields. If the
// new definitions are refused, the dataset is closed but still has the old ones.
void Dataset::setFieldDefs(const QList<FieldDef> &defs)
{
    close();
    d->setDefs(defs);
}

const QList<FieldDef> &Dataset::fieldDefs() const { return d->defs; }

// Goes through replaceContent with no rows, so calling it on an open dataset empties it.
void Dataset::createDataSet()
{
    if (d->defs.isEmpty())
        throw Error(QStringLiteral("Field definitions missing"));
    Content content;
    content.defs = d->defs;
    d->replaceContent(std::move(content));
}

// Drops rows, pending changes and an unfinished edit without posting, but keeps the field
// definitions so that createDataSet can follow. On a closed dataset it does nothing and sends no
// signals.
void Dataset::close()
{
    if (!d->active)
        return;
    emit aboutToReset();
    const int previous = d->pos;
    // Records are released before the blocks that hold their storage.
    d->rows.clear();
    d->deleted.clear();
    d->blocks.clear();
    d->view.clear();
    d->buffer.clear();
    d->bufferModified = false;
    d->pos = -1;
    d->active = false;
    d->state = Inactive;
    emit reset();
    emit stateChanged(Inactive);
    if (previous != -1)
        emit currentRowChanged(-1, previous);
}

bool Dataset::isActive() const { return d->active; }
Dataset::State Dataset::state() const { return d->state; }
int Dataset::fieldCount() const { return int(d->defs.size()); }

// Gives -1 for an unknown name, where requireField throws.
int Dataset::fieldIndex(const QString &name) const
{
    return d->names.value(nameKey(name), -1);
}

const FieldDef &Dataset::fieldDef(int index) const
{
    if (index < 0 || index >= d->defs.size())
        throw Error(QStringLiteral("Field index %1 out of range").arg(index));
    return d->defs.at(index);
}

// The Field holds only the dataset and an index, so it follows the current row as that moves. It
// should not be kept across new definitions, where the index may mean another field.
Field Dataset::field(const QString &name) { return Field(this, d->requireField(name)); }

Field Dataset::field(int index)
{
    // Called only for its range check, so a bad index throws here and not at the first use of the
    // Field.
    fieldDef(index);
    return Field(this, index);
}

ConstField Dataset::field(const QString &name) const { return ConstField(this, d->requireField(name)); }

ConstField Dataset::field(int index) const
{
    fieldDef(index);
    return ConstField(this, index);
}

void Dataset::setRequired(const QString &field, bool required) { d->defs[d->requireField(field)].required = required; }
void Dataset::setFieldReadOnly(const QString &field, bool readOnly) { d->defs[d->requireField(field)].readOnly = readOnly; }

void Dataset::setDisplayFormat(const QString &field, const QString &format)
{
    d->defs[d->requireField(field)].displayFormat = format;
    // No row has moved; the layout pair makes attached views fetch their texts again in the new
    // format.
    if (!d->view.empty()) {
        emit layoutAboutToChange();
        emit layoutChanged();
    }
}

void Dataset::setReadOnly(bool readOnly) { d->readOnly = readOnly; }
bool Dataset::isReadOnly() const { return d->readOnly; }
void Dataset::setInsertsAllowed(bool allowed) { d->insertsAllowed = allowed; }
bool Dataset::insertsAllowed() const { return d->insertsAllowed; }

// ---------------------------------------------------------------------------
// Dataset: navigation

int Dataset::recordCount() const { return int(d->view.size()); }
int Dataset::position() const { return d->pos; }

// Out of range positions are clamped: with 5 rows, 99 goes to row 4 and -3 to row 0. The empty
// view is handled apart, since std::clamp needs a lower bound not above the upper one.
void Dataset::setPosition(int position)
{
    d->requireActive();
    if (d->view.empty()) {
        d->checkBrowseMode();
        d->eofFlag = d->bofFlag = false;
        return;
    }
    const int target = std::clamp(position, 0, int(d->view.size()) - 1);
    // Noted before the pending edit is settled, as posting can reorder or hide rows and the number
    // alone could then mean another row.
    const quint64 targetId = d->view[size_t(target)]->id;
    d->checkBrowseMode();
    d->eofFlag = d->bofFlag = false;
    // Posting may have moved rows; go to the row that was asked for. It is
    // mostly still where it was, which spares walking the view on every move.
    if (target < int(d->view.size()) && d->view[size_t(target)]->id == targetId) {
        d->setCurrent(target);
        return;
    }
    const int now = positionOf(targetId);
    // If the wanted row is no longer visible, the row now at that position is taken, or the last
    // one; an emptied view gives -1.
    d->setCurrent(now >= 0 ? now : std::min(target, int(d->view.size()) - 1));
}

void Dataset::first()
{
    setPosition(0);
    d->bofFlag = true;
}

void Dataset::last()
{
    setPosition(recordCount() - 1);
    d->eofFlag = true;
}

// eof() and bof() follow the navigation of the platform's datasets:
// first() sets bof, last() sets eof, next() on the last row sets eof and
// prior() on the first row sets bof; any other move clears both.
void Dataset::next()
{
    d->requireActive();
    if (d->pos + 1 < int(d->view.size())) {
        setPosition(d->pos + 1);
    } else {
        // Staying on the last row still settles a pending edit, so a loop that ends here has
        // posted its last change.
        d->checkBrowseMode();
        d->eofFlag = true;
    }
}

void Dataset::prior()
{
    d->requireActive();
    if (d->pos > 0) {
        setPosition(d->pos - 1);
    } else {
        d->checkBrowseMode();
        d->bofFlag = true;
    }
}

// Arriving on the last row through next() is not yet the end. With 3 rows, after first() two calls
// reach position 2 and the third sets the flag, so a loop testing eof() handles the last row too.
bool Dataset::eof() const { return d->view.empty() || d->eofFlag; }
bool Dataset::bof() const { return d->view.empty() || d->bofFlag; }

quint64 Dataset::rowId(int position) const
{
    if (position < 0 || position >= int(d->view.size()))
        return 0;
    return d->view[size_t(position)]->id;
}

// Walks the view from the start, so the cost grows with the number of visible rows.
int Dataset::positionOf(quint64 rowId) const
{
    for (size_t i = 0; i < d->view.size(); ++i)
        if (d->view[i]->id == rowId)
            return int(i);
    return -1;
}

QVariant Dataset::value(int position, int field) const
{
    return values::toPublic(fieldDef(field), d->shownValues(position)[field]);
}

QString Dataset::displayText(int position, int field) const
{
    return values::displayText(fieldDef(field), d->shownValues(position)[field]);
}

// A position outside the view, including -1 on an empty dataset, counts as Unmodified instead of
// throwing.
Dataset::UpdateStatus Dataset::updateStatus(int position) const
{
    if (position < 0 || position >= int(d->view.size()))
        return Unmodified;
    const Record *record = d->view[size_t(position)];
    // A changeSeq of 0 marks a row without a logged change, and status is consulted only when
    // there is one.
    return record->changeSeq == 0 ? Unmodified : record->status;
}

Dataset::UpdateStatus Dataset::updateStatus() const { return updateStatus(d->pos); }

} // namespace ds
