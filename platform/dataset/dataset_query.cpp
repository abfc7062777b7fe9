// Orders, filters, searches and totals.

#include "dataset_p.h"

#include <algorithm>
#include <limits>

namespace ds {

// ---------------------------------------------------------------------------
// Private: matching

std::vector<int> Dataset::Private::fieldList(const QString &fields) const
{
    // Splits at semicolons and resolves each name to its index, in the order given: "ID;;NAME"
    // gives two indexes, as empty parts are skipped. A list that yields no field throws, because
    // matches() with no fields would accept the first row it is shown.
    std::vector<int> result;
    const QStringList parts = fields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &part : parts)
        result.push_back(requireField(part.trimmed()));
    if (result.empty())
        throw Error(QStringLiteral("No field given"));
    return result;
}

// Gives keys parallel to fields: keys.at(i) belongs to the field fields[i]. The counts must agree,
// since matches() reads one key for each field. Values other than texts are brought to the stored
// form, so that they compare like for like with the rows.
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

// True when every listed field matches; the first mismatch ends the check. The row is indexed by
// field number, the keys by place in the list: with fields {4, 1}, keys.at(0) is compared with
// rowValues[4].
bool Dataset::Private::matches(const QVariant *rowValues, const std::vector<int> &fields, const QVariantList &keys,
                               LocateOptions options) const
{
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldDef &def = defs.at(fields[i]);
        const QVariant &value = rowValues[fields[i]];
        const QVariant &key = keys.at(int(i));
        // An invalid QVariant is a null. Null matches only null, even with PartialKey, while a
        // valid but empty text key with PartialKey matches any text that is not null.
        if (!value.isValid() || !key.isValid()) {
            if (value.isValid() != key.isValid())
                return false;
            continue;
        }
        // The options affect texts only; a field of another type must equal its key even when
        // PartialKey is set.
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
// Dataset: order and filter

void Dataset::setIndexFieldNames(const QString &fields)
{
    // Names are checked before anything is changed, so an unknown one leaves the old order in
    // force. While the dataset is inactive there is no such check here.
    if (d->active) {
        for (const QString &name : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            d->requireField(name.trimmed());
        // A pending edit is posted before the rows are put in a new order.
        d->checkBrowseMode();
    }
    d->indexFieldNames = fields;
    // The field list and the index name exclude each other: setting one clears the other. This has
    // to happen before the sort keys are computed.
    d->indexName.clear();
    d->computeSortKeys();
    if (d->active)
        d->rebuildKeepingCurrent(false);
}

QString Dataset::indexFieldNames() const { return d->indexFieldNames; }

// Only registers the index; the order changes when setIndexName() picks it. Names that differ just
// in case count as duplicates, because setIndexName() finds them without regard to case.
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
    // Done only when a named index is in use, since setIndexName() also clears indexFieldNames and
    // would drop an order set by field names.
    if (!d->indexName.isEmpty())
        setIndexName(QString());
}

QList<IndexDef> Dataset::indexDefs() const { return d->indexes; }

void Dataset::setIndexName(const QString &name)
{
    // An empty name skips the search and takes away both kinds of order. An unknown name throws
    // before the pending edit is posted or any setting changes.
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
    // Rows can appear or vanish here, so the rebuild is asked for as a reset; the order setters,
    // which keep the same rows, pass false.
    if (d->active)
        d->rebuildKeepingCurrent(true);
}

void Dataset::setFilter(const QString &field, const QVariant &value, bool caseInsensitive)
{
    const int index = d->requireField(field);
    const std::vector<int> fields{index};
    // The index and the stored key are worked out once, not for each row the filter tests.
    const QVariantList keys = d->storedKeys(fields, {value});
    const LocateOptions options = caseInsensitive ? LocateOptions(CaseInsensitive) : LocateOptions();
    Private *p = d.get();
    setFilter([p, fields, keys, options](const RowRef &row) {
        // The address of the first stored value serves as the start of the row's array, which
        // matches() then indexes by field number.
        return p->matches(&row.stored(0), fields, keys, options);
    });
}

void Dataset::clearFilter() { setFilter(Predicate()); }

// ---------------------------------------------------------------------------
// Dataset: search and totals

bool Dataset::locate(const QString &fields, const QVariantList &values, LocateOptions options)
{
    // Posting comes first, so the search sees the edited values. It happens even if no row is
    // found or a field name turns out to be wrong.
    d->checkBrowseMode();
    const std::vector<int> list = d->fieldList(fields);
    const QVariantList keys = d->storedKeys(list, values);
    // Searches from the first visible row, not from the current one, and leaves the position alone
    // when nothing matches. For "ID;NAME" with 7 and "ab" and PartialKey, ID must be exactly 7 and
    // NAME must begin with "ab".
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
    // Unlike locate(), this neither posts an edit nor moves the current row, and it compares texts
    // whole and with case.
    d->requireActive();
    const std::vector<int> list = d->fieldList(fields);
    const QVariantList keys = d->storedKeys(list, values);
    // Resolved before the search, so a wrong result field throws even when no row matches.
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
    // Goes through the view, so rows hidden by the filter do not count. Nulls are skipped, and if
    // no value is left the result is null, not zero.
    for (size_t i = 0; i < d->view.size(); ++i) {
        const QVariant &v = d->shownValues(int(i))[index];
        if (!v.isValid())
            continue;
        any = true;
        if (def.type == FieldType::Float) {
            real += v.toDouble();
        } else {
            // The limit is tested before adding, because signed overflow is undefined. With whole
            // at the maximum less 5 and add at 6, whole is greater than the maximum less 6, so it
            // throws.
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
    // Exact values are stored as integers at the field's scale, so their sum needs only the scale
    // put back: 1.25 and 2.50 at scale 2 add up as 125 + 250 = 375, which is 3.75.
    if (def.isExact())
        return QVariant::fromValue(fb::Decimal(whole, storageScale(def)));
    return QVariant(whole);
}

} // namespace ds
