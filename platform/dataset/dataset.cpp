#include "dataset_p.h"

#include <algorithm>
#include <limits>

namespace ds {

// ---------------------------------------------------------------------------
// Private: structure and state

static QString nameKey(const QString &name)
{
    return name.toCaseFolded();
}

QHash<QString, int> Dataset::Private::validateDefs(const QList<FieldDef> &newDefs)
{
    QHash<QString, int> newNames;
    for (int i = 0; i < newDefs.size(); ++i) {
        const FieldDef &def = newDefs.at(i);
        if (def.name.trimmed().isEmpty())
            throw Error(QStringLiteral("Field %1 has no name").arg(i + 1));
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
    names = validateDefs(newDefs);
    defs = newDefs;
}

int Dataset::Private::requireField(const QString &name) const
{
    const auto it = names.constFind(nameKey(name));
    if (it == names.constEnd())
        throw Error(QStringLiteral("Field '%1' not found").arg(name));
    return it.value();
}

RecordPtr Dataset::Private::makeRecord(int fieldCount, quint64 id)
{
    auto record = std::make_unique<Record>();
    record->id = id;
    record->values.reset(new QVariant[size_t(fieldCount)]);
    return record;
}

RecordPtr Dataset::Private::makeRecord()
{
    return makeRecord(int(defs.size()), nextId++);
}

void Dataset::Private::replaceContent(Content &&content)
{
    validateDefs(content.defs);
    emit q->aboutToReset();
    const int previous = pos;
    const State previousState = state;
    eofFlag = false;
    bofFlag = true;
    setDefs(content.defs);
    rows = std::move(content.rows);
    for (RecordPtr &record : rows)
        record->id = nextId++;
    deleted.clear();
    buffer.clear();
    bufferModified = false;
    active = true;
    state = Browse;
    computeSortKeys();
    rebuildView();
    pos = view.empty() ? -1 : 0;
    emit q->reset();
    if (previousState != Browse)
        emit q->stateChanged(Browse);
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

void Dataset::Private::checkBrowseMode()
{
    requireActive();
    if (state == Edit || state == Insert) {
        if (bufferModified || state == Insert)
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

void Dataset::Private::computeSortKeys()
{
    sortKeys.clear();
    QStringList fields;
    QStringList descFields;
    bool descending = false;
    bool caseInsensitive = false;
    if (!indexName.isEmpty()) {
        for (const IndexDef &index : std::as_const(indexes)) {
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
    if (!sortKeys.empty())
        std::stable_sort(view.begin(), view.end(),
                         [this](const Record *a, const Record *b) { return lessThan(a, b); });
}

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

void Dataset::Private::setCurrent(int newPos)
{
    eofFlag = bofFlag = false;
    if (newPos == pos)
        return;
    const int previous = pos;
    pos = newPos;
    emit q->currentRowChanged(pos, previous);
}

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
    const auto it = std::find(view.begin(), view.end(), record);
    if (it == view.end())
        return;
    const int at = int(it - view.begin());
    if (!accepts(record)) {
        const int previous = pos;
        removeFromView(at);
        if (pos >= int(view.size()))
            pos = int(view.size()) - 1;
        if (pos != previous || at == previous)
            emit q->currentRowChanged(pos, previous);
        return;
    }
    emit q->rowChanged(at);
    if (sortKeys.empty())
        return;
    view.erase(view.begin() + at);
    const auto place = std::upper_bound(view.begin(), view.end(), record,
                                        [this](const Record *a, const Record *b) { return lessThan(a, b); });
    const int target = int(place - view.begin());
    view.insert(view.begin() + at, record);
    if (target == at)
        return;
    emit q->layoutAboutToChange();
    view.erase(view.begin() + at);
    view.insert(view.begin() + target, record);
    const int previous = pos;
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

const QVariant *Dataset::Private::shownValues(int position) const
{
    if (position < 0 || position >= int(view.size()))
        throw Error(QStringLiteral("Row %1 out of range").arg(position));
    if (position == pos && (state == Edit || state == Insert))
        return buffer.data();
    return view[size_t(position)]->values.get();
}

// ---------------------------------------------------------------------------
// Private: editing and the change log

void Dataset::Private::setFieldValue(int field, const QVariant &value)
{
    requireEditing();
    const FieldDef &def = defs.at(field);
    if (def.readOnly)
        throw Error(QStringLiteral("Field '%1' cannot be modified").arg(def.name));
    buffer[size_t(field)] = values::toStorage(def, value);
    bufferModified = true;
    emit q->rowChanged(pos);
}

void Dataset::Private::startNewRecord(bool atEnd)
{
    RecordPtr record = makeRecord();
    Record *raw = record.get();
    int naturalAt = int(rows.size());
    int viewAt = int(view.size());
    if (!atEnd && pos >= 0) {
        naturalAt = naturalIndex(view[size_t(pos)]);
        viewAt = pos;
    }
    rows.insert(rows.begin() + naturalAt, std::move(record));
    raw->status = Inserted;
    const int previous = pos;
    insertIntoView(viewAt, raw);
    // The edit buffer belongs to the new row only once the view shows it.
    buffer.assign(size_t(defs.size()), QVariant());
    bufferModified = false;
    state = Insert;
    pos = viewAt;
    emit q->currentRowChanged(pos, previous);
    emit q->stateChanged(Insert);
    emit q->newRecord();
}

void Dataset::Private::removeLiveRecord(Record *record)
{
    const auto inView = std::find(view.begin(), view.end(), record);
    if (inView != view.end()) {
        const int at = int(inView - view.begin());
        const int previous = pos;
        removeFromView(at);
        if (pos > at || pos >= int(view.size()))
            --pos;
        if (pos < 0 && !view.empty())
            pos = 0;
        if (pos != previous || at == previous)
            emit q->currentRowChanged(pos, previous);
    }
    const int natural = naturalIndex(record);
    if (natural >= 0)
        rows.erase(rows.begin() + natural);
}

// Puts one row back to its stored state. Returns false when it had no change.
bool Dataset::Private::revert(Record *record)
{
    switch (record->status) {
    case Unmodified:
        return false;
    case Inserted:
        removeLiveRecord(record);
        return true;
    case Modified:
        record->values = std::move(record->original);
        record->status = Unmodified;
        record->changeSeq = 0;
        placeAfterChange(record);
        return true;
    case Deleted: {
        const auto it = std::find_if(deleted.begin(), deleted.end(),
                                     [record](const RecordPtr &r) { return r.get() == record; });
        RecordPtr owned = std::move(*it);
        deleted.erase(it);
        owned->values = std::move(owned->original);
        owned->status = Unmodified;
        owned->changeSeq = 0;
        const int natural = std::clamp(owned->deletedAt, 0, int(rows.size()));
        owned->deletedAt = -1;
        rows.insert(rows.begin() + natural, std::move(owned));
        if (accepts(record)) {
            int at = int(view.size());
            if (!sortKeys.empty()) {
                at = int(std::upper_bound(view.begin(), view.end(), record,
                                          [this](const Record *a, const Record *b) { return lessThan(a, b); })
                         - view.begin());
            } else {
                // Before the first visible row that follows it in natural order.
                for (size_t i = size_t(natural) + 1; i < rows.size(); ++i) {
                    const auto found = std::find(view.begin(), view.end(), rows[i].get());
                    if (found != view.end()) {
                        at = int(found - view.begin());
                        break;
                    }
                }
            }
            const int previous = pos;
            insertIntoView(at, record);
            if (pos >= at || pos < 0)
                ++pos;
            if (pos != previous)
                emit q->currentRowChanged(pos, previous);
        }
        return true;
    }
    }
    return false;
}

int Dataset::Private::changeCountNow() const
{
    int count = int(deleted.size());
    for (const RecordPtr &record : rows)
        if (record->status != Unmodified && record->changeSeq != 0)
            ++count;
    return count;
}

std::vector<Record *> Dataset::Private::pendingChanges() const
{
    std::vector<Record *> result;
    for (const RecordPtr &record : rows)
        if (record->status != Unmodified && record->changeSeq != 0)
            result.push_back(record.get());
    for (const RecordPtr &record : deleted)
        result.push_back(record.get());
    std::sort(result.begin(), result.end(),
              [](const Record *a, const Record *b) { return a->changeSeq < b->changeSeq; });
    return result;
}

// ---------------------------------------------------------------------------
// Private: matching

std::vector<int> Dataset::Private::fieldList(const QString &fields) const
{
    std::vector<int> result;
    const QStringList parts = fields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &part : parts)
        result.push_back(requireField(part.trimmed()));
    if (result.empty())
        throw Error(QStringLiteral("No field given"));
    return result;
}

QVariantList Dataset::Private::storedKeys(const std::vector<int> &fields, const QVariantList &keyValues) const
{
    if (int(fields.size()) != keyValues.size())
        throw Error(QStringLiteral("%1 fields but %2 values given").arg(fields.size()).arg(keyValues.size()));
    QVariantList keys;
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldDef &def = defs.at(fields[i]);
        // Texts are compared as given: no cut to the width, which would
        // make a longer key match a row.
        if (def.isText() && keyValues.at(int(i)).typeId() == QMetaType::QString)
            keys << keyValues.at(int(i));
        else
            keys << values::toStorage(def, keyValues.at(int(i)));
    }
    return keys;
}

bool Dataset::Private::matches(const QVariant *rowValues, const std::vector<int> &fields, const QVariantList &keys,
                               LocateOptions options) const
{
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldDef &def = defs.at(fields[i]);
        const QVariant &value = rowValues[fields[i]];
        const QVariant &key = keys.at(int(i));
        if (!value.isValid() || !key.isValid()) {
            if (value.isValid() != key.isValid())
                return false;
            continue;
        }
        if (def.isText()) {
            const Qt::CaseSensitivity cs =
                options.testFlag(CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
            const QString text = value.toString();
            const QString wanted = key.toString();
            const bool ok = options.testFlag(PartialKey) ? text.startsWith(wanted, cs)
                                                          : text.compare(wanted, cs) == 0;
            if (!ok)
                return false;
        } else if (values::compare(def, value, key) != 0) {
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Field and RowRef

const FieldDef &Field::def() const
{
    return m_dataset->d->defs.at(m_index);
}

static const QVariant &currentStored(const Dataset::Private *d, int field)
{
    d->requireActive();
    if (d->pos < 0)
        throw Error(QStringLiteral("Cannot read field '%1': the dataset is empty").arg(d->defs.at(field).name));
    return d->shownValues(d->pos)[field];
}

bool Field::isNull() const { return !currentStored(m_dataset->d.get(), m_index).isValid(); }
QVariant Field::value() const { return values::toPublic(def(), currentStored(m_dataset->d.get(), m_index)); }
QString Field::asString() const { return values::asString(def(), currentStored(m_dataset->d.get(), m_index)); }
qint64 Field::asLargeInt() const { return values::asLargeInt(def(), currentStored(m_dataset->d.get(), m_index)); }
double Field::asFloat() const { return values::asFloat(def(), currentStored(m_dataset->d.get(), m_index)); }
fb::Decimal Field::asDecimal() const { return values::asDecimal(def(), currentStored(m_dataset->d.get(), m_index)); }
QDate Field::asDate() const { return values::asDate(def(), currentStored(m_dataset->d.get(), m_index)); }
QDateTime Field::asDateTime() const { return values::asDateTime(def(), currentStored(m_dataset->d.get(), m_index)); }
QTime Field::asTime() const { return values::asTime(def(), currentStored(m_dataset->d.get(), m_index)); }
bool Field::asBoolean() const { return values::asBoolean(def(), currentStored(m_dataset->d.get(), m_index)); }
QString Field::displayText() const { return values::displayText(def(), currentStored(m_dataset->d.get(), m_index)); }

int Field::asInteger() const
{
    const qint64 v = asLargeInt();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw Error(QStringLiteral("Value %1 of field '%2' does not fit an integer").arg(v).arg(name()));
    return int(v);
}

QVariant Field::oldValue() const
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

void Field::setValue(const QVariant &value) { m_dataset->d->setFieldValue(m_index, value); }
void Field::setAsString(const QString &value) { setValue(value); }
void Field::setAsInteger(qint64 value) { setValue(QVariant(value)); }
void Field::setAsFloat(double value) { setValue(QVariant(value)); }
void Field::setAsDecimal(const fb::Decimal &value) { setValue(QVariant::fromValue(value)); }
void Field::setAsDate(const QDate &value) { setValue(value.isValid() ? QVariant(value) : QVariant()); }
void Field::setAsDateTime(const QDateTime &value) { setValue(value.isValid() ? QVariant(value) : QVariant()); }
void Field::setAsTime(const QTime &value) { setValue(value.isValid() ? QVariant(value) : QVariant()); }
void Field::setAsBoolean(bool value) { setValue(QVariant(value)); }
void Field::clear() { setValue(QVariant()); }

QVariant RowRef::value(int field) const
{
    return values::toPublic(m_dataset->fieldDef(field), m_values[field]);
}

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

Dataset::~Dataset() = default;

void Dataset::setFieldDefs(const QList<FieldDef> &defs)
{
    close();
    d->setDefs(defs);
}

const QList<FieldDef> &Dataset::fieldDefs() const { return d->defs; }

void Dataset::createDataSet()
{
    if (d->defs.isEmpty())
        throw Error(QStringLiteral("Field definitions missing"));
    Content content;
    content.defs = d->defs;
    d->replaceContent(std::move(content));
}

void Dataset::close()
{
    if (!d->active)
        return;
    emit aboutToReset();
    const int previous = d->pos;
    d->rows.clear();
    d->deleted.clear();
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

Field Dataset::field(const QString &name) { return Field(this, d->requireField(name)); }

Field Dataset::field(int index)
{
    fieldDef(index);
    return Field(this, index);
}

void Dataset::setRequired(const QString &field, bool required) { d->defs[d->requireField(field)].required = required; }
void Dataset::setFieldReadOnly(const QString &field, bool readOnly) { d->defs[d->requireField(field)].readOnly = readOnly; }
void Dataset::setProviderFlags(const QString &field, ProviderFlags flags) { d->defs[d->requireField(field)].providerFlags = flags; }
void Dataset::setDisplayLabel(const QString &field, const QString &label) { d->defs[d->requireField(field)].displayLabel = label; }

void Dataset::setDisplayFormat(const QString &field, const QString &format)
{
    d->defs[d->requireField(field)].displayFormat = format;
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

void Dataset::setPosition(int position)
{
    d->requireActive();
    if (d->view.empty()) {
        d->checkBrowseMode();
        d->eofFlag = d->bofFlag = false;
        return;
    }
    const int target = std::clamp(position, 0, int(d->view.size()) - 1);
    const quint64 targetId = d->view[size_t(target)]->id;
    d->checkBrowseMode();
    d->eofFlag = d->bofFlag = false;
    // Posting may have moved rows; go to the row that was asked for.
    const int now = positionOf(targetId);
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

bool Dataset::eof() const { return d->view.empty() || d->eofFlag; }
bool Dataset::bof() const { return d->view.empty() || d->bofFlag; }

quint64 Dataset::rowId(int position) const
{
    if (position < 0 || position >= int(d->view.size()))
        return 0;
    return d->view[size_t(position)]->id;
}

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

Dataset::UpdateStatus Dataset::updateStatus(int position) const
{
    if (position < 0 || position >= int(d->view.size()))
        return Unmodified;
    const Record *record = d->view[size_t(position)];
    return record->changeSeq == 0 ? Unmodified : record->status;
}

Dataset::UpdateStatus Dataset::updateStatus() const { return updateStatus(d->pos); }

// ---------------------------------------------------------------------------
// Dataset: editing

bool Dataset::append()
{
    d->requireWritable();
    if (!d->insertsAllowed)
        return false;
    d->checkBrowseMode();
    d->startNewRecord(true);
    return true;
}

bool Dataset::insert()
{
    d->requireWritable();
    if (!d->insertsAllowed)
        return false;
    d->checkBrowseMode();
    d->startNewRecord(false);
    return true;
}

void Dataset::edit()
{
    d->requireWritable();
    if (d->state == Edit || d->state == Insert)
        return;
    if (d->view.empty()) {
        append();
        return;
    }
    const Record *record = d->view[size_t(d->pos)];
    d->buffer.assign(record->values.get(), record->values.get() + d->defs.size());
    d->bufferModified = false;
    d->setState(Edit);
}

void Dataset::post()
{
    d->requireActive();
    if (d->state != Edit && d->state != Insert)
        return;
    for (int i = 0; i < d->defs.size(); ++i) {
        const FieldDef &def = d->defs.at(i);
        const QVariant &v = d->buffer[size_t(i)];
        if (def.required && (!v.isValid() || (def.isText() && v.toString().isEmpty())))
            throw Error(QStringLiteral("Field '%1' must have a value").arg(def.name));
    }
    Record *record = d->view[size_t(d->pos)];
    if (d->state == Insert) {
        std::move(d->buffer.begin(), d->buffer.end(), record->values.get());
        record->status = Inserted;
        record->changeSeq = d->nextSeq++;
    } else {
        bool changed = false;
        for (int i = 0; i < d->defs.size() && !changed; ++i)
            changed = values::compare(d->defs.at(i), record->values[i], d->buffer[size_t(i)]) != 0;
        if (changed) {
            if (record->status == Unmodified) {
                record->original = std::move(record->values);
                record->values.reset(new QVariant[size_t(d->defs.size())]);
                record->status = Modified;
                record->changeSeq = d->nextSeq++;
            }
            std::move(d->buffer.begin(), d->buffer.end(), record->values.get());
        }
    }
    d->buffer.clear();
    d->bufferModified = false;
    d->setState(Browse);
    d->placeAfterChange(record);
}

void Dataset::cancel()
{
    d->requireActive();
    if (d->state == Edit) {
        d->buffer.clear();
        d->bufferModified = false;
        d->setState(Browse);
        emit rowChanged(d->pos);
    } else if (d->state == Insert) {
        Record *record = d->view[size_t(d->pos)];
        d->buffer.clear();
        d->bufferModified = false;
        d->state = Browse;
        d->removeLiveRecord(record);
        emit stateChanged(Browse);
    }
}

void Dataset::deleteRecord()
{
    d->requireWritable();
    if (d->state == Insert) {
        cancel();
        return;
    }
    if (d->state == Edit)
        cancel();
    if (d->view.empty())
        throw Error(QStringLiteral("Cannot perform this operation on an empty dataset"));
    Record *record = d->view[size_t(d->pos)];
    if (record->status == Inserted) {
        d->removeLiveRecord(record);
        return;
    }
    const int natural = d->naturalIndex(record);
    RecordPtr owned = std::move(d->rows[size_t(natural)]);
    d->rows.erase(d->rows.begin() + natural);
    if (owned->status == Unmodified) {
        owned->original = std::move(owned->values);
        owned->values.reset(new QVariant[size_t(d->defs.size())]);
        for (int i = 0; i < d->defs.size(); ++i)
            owned->values[i] = owned->original[i];
        owned->changeSeq = d->nextSeq++;
    }
    owned->status = Deleted;
    owned->deletedAt = natural;
    d->deleted.push_back(std::move(owned));
    const int at = d->pos;
    const int previous = d->pos;
    d->removeFromView(at);
    d->bofFlag = false;
    d->eofFlag = at >= int(d->view.size());   // the last row went: at the end
    if (d->pos >= int(d->view.size()))
        d->pos = int(d->view.size()) - 1;
    emit currentRowChanged(d->pos, previous);
}

bool Dataset::isModified() const { return d->bufferModified; }

// ---------------------------------------------------------------------------
// Dataset: change log

int Dataset::changeCount() const { return d->changeCountNow(); }

void Dataset::cancelUpdates()
{
    d->requireActive();
    if (d->state == Edit || d->state == Insert)
        cancel();
    if (d->changeCountNow() == 0)
        return;
    emit aboutToReset();
    const int previous = d->pos;
    Record *current = d->pos >= 0 ? d->view[size_t(d->pos)] : nullptr;
    std::vector<RecordPtr> kept;
    kept.reserve(d->rows.size() + d->deleted.size());
    for (RecordPtr &record : d->rows) {
        if (record->status == Inserted) {
            if (record.get() == current)
                current = nullptr;
            continue;
        }
        if (record->status == Modified)
            record->values = std::move(record->original);
        record->status = Unmodified;
        record->changeSeq = 0;
        kept.push_back(std::move(record));
    }
    std::sort(d->deleted.begin(), d->deleted.end(),
              [](const RecordPtr &a, const RecordPtr &b) { return a->deletedAt < b->deletedAt; });
    for (RecordPtr &record : d->deleted) {
        record->values = std::move(record->original);
        record->status = Unmodified;
        record->changeSeq = 0;
        const int at = std::clamp(record->deletedAt, 0, int(kept.size()));
        record->deletedAt = -1;
        kept.insert(kept.begin() + at, std::move(record));
    }
    d->deleted.clear();
    d->rows = std::move(kept);
    d->rebuildView();
    d->pos = -1;
    if (current) {
        const auto it = std::find(d->view.begin(), d->view.end(), current);
        if (it != d->view.end())
            d->pos = int(it - d->view.begin());
    }
    if (d->pos < 0 && !d->view.empty())
        d->pos = std::clamp(previous, 0, int(d->view.size()) - 1);
    emit reset();
    emit currentRowChanged(d->pos, previous);
}

void Dataset::revertRecord()
{
    d->requireActive();
    if (d->state == Edit || d->state == Insert)
        cancel();
    if (d->pos >= 0)
        d->revert(d->view[size_t(d->pos)]);
}

bool Dataset::revertChange(quint64 rowId)
{
    d->requireActive();
    if (d->state == Edit || d->state == Insert)
        cancel();
    for (const RecordPtr &record : d->rows)
        if (record->id == rowId)
            return d->revert(record.get());
    for (const RecordPtr &record : d->deleted)
        if (record->id == rowId)
            return d->revert(record.get());
    return false;
}

void Dataset::mergeChangeLog()
{
    for (RecordPtr &record : d->rows) {
        record->status = Unmodified;
        record->changeSeq = 0;
        record->original.reset();
    }
    d->deleted.clear();
}

// ---------------------------------------------------------------------------
// Dataset: order and filter

void Dataset::setIndexFieldNames(const QString &fields)
{
    if (d->active) {
        for (const QString &name : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            d->requireField(name.trimmed());
        d->checkBrowseMode();
    }
    d->indexFieldNames = fields;
    d->indexName.clear();
    d->computeSortKeys();
    if (d->active)
        d->rebuildKeepingCurrent(false);
}

QString Dataset::indexFieldNames() const { return d->indexFieldNames; }

void Dataset::addIndex(const IndexDef &index)
{
    if (index.name.isEmpty())
        throw Error(QStringLiteral("An index needs a name"));
    for (const IndexDef &existing : std::as_const(d->indexes))
        if (existing.name.compare(index.name, Qt::CaseInsensitive) == 0)
            throw Error(QStringLiteral("Duplicate index name '%1'").arg(index.name));
    if (d->active)
        for (const QString &name : index.fields)
            d->requireField(name.trimmed());
    d->indexes << index;
}

void Dataset::clearIndexes()
{
    d->indexes.clear();
    if (!d->indexName.isEmpty())
        setIndexName(QString());
}

QList<IndexDef> Dataset::indexDefs() const { return d->indexes; }

void Dataset::setIndexName(const QString &name)
{
    if (!name.isEmpty()) {
        const bool known = std::any_of(d->indexes.cbegin(), d->indexes.cend(), [&](const IndexDef &i) {
            return i.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!known)
            throw Error(QStringLiteral("Index '%1' not found").arg(name));
    }
    if (d->active)
        d->checkBrowseMode();
    d->indexName = name;
    d->indexFieldNames.clear();
    d->computeSortKeys();
    if (d->active)
        d->rebuildKeepingCurrent(false);
}

QString Dataset::indexName() const { return d->indexName; }

void Dataset::setFilter(const Predicate &predicate)
{
    if (d->active)
        d->checkBrowseMode();
    d->filter = predicate;
    if (d->active)
        d->rebuildKeepingCurrent(true);
}

void Dataset::setFilter(const QString &field, const QVariant &value, bool caseInsensitive)
{
    const int index = d->requireField(field);
    const std::vector<int> fields{index};
    const QVariantList keys = d->storedKeys(fields, {value});
    const LocateOptions options = caseInsensitive ? LocateOptions(CaseInsensitive) : LocateOptions();
    Private *p = d.get();
    setFilter([p, fields, keys, options](const RowRef &row) {
        return p->matches(&row.stored(0), fields, keys, options);
    });
}

void Dataset::clearFilter() { setFilter(Predicate()); }
bool Dataset::isFiltered() const { return bool(d->filter); }

// ---------------------------------------------------------------------------
// Dataset: search and totals

bool Dataset::locate(const QString &fields, const QVariantList &values, LocateOptions options)
{
    d->checkBrowseMode();
    const std::vector<int> list = d->fieldList(fields);
    const QVariantList keys = d->storedKeys(list, values);
    for (size_t i = 0; i < d->view.size(); ++i) {
        if (d->matches(d->view[i]->values.get(), list, keys, options)) {
            d->setCurrent(int(i));
            return true;
        }
    }
    return false;
}

bool Dataset::locate(const QString &field, const QVariant &value, LocateOptions options)
{
    return locate(field, QVariantList{value}, options);
}

QVariant Dataset::lookup(const QString &fields, const QVariantList &values, const QString &resultField) const
{
    d->requireActive();
    const std::vector<int> list = d->fieldList(fields);
    const QVariantList keys = d->storedKeys(list, values);
    const int result = d->requireField(resultField);
    for (const Record *record : d->view)
        if (d->matches(record->values.get(), list, keys, {}))
            return values::toPublic(d->defs.at(result), record->values[result]);
    return {};
}

QVariant Dataset::sum(const QString &field) const
{
    d->requireActive();
    const int index = d->requireField(field);
    const FieldDef &def = d->defs.at(index);
    if (!def.isNumeric())
        throw Error(QStringLiteral("Field '%1' is not numeric").arg(def.name));
    bool any = false;
    qint64 whole = 0;
    double real = 0.0;
    for (size_t i = 0; i < d->view.size(); ++i) {
        const QVariant &v = d->shownValues(int(i))[index];
        if (!v.isValid())
            continue;
        any = true;
        if (def.type == FieldType::Float) {
            real += v.toDouble();
        } else {
            const qint64 add = v.toLongLong();
            if ((add > 0 && whole > std::numeric_limits<qint64>::max() - add)
                || (add < 0 && whole < std::numeric_limits<qint64>::min() - add))
                throw Error(QStringLiteral("Sum of field '%1' out of range").arg(def.name));
            whole += add;
        }
    }
    if (!any)
        return {};
    if (def.type == FieldType::Float)
        return real;
    if (def.isExact())
        return QVariant::fromValue(fb::Decimal(whole, storageScale(def)));
    return QVariant(whole);
}

} // namespace ds
