// Editing rows and the change log.

#include "dataset_p.h"

#include <algorithm>

namespace ds {

// ---------------------------------------------------------------------------
// Private: editing and the change log

void Dataset::Private::setFieldValue(int field, const QVariant &value)
{
    requireEditing();
    const FieldDef &def = defs.at(field);
    if (def.readOnly)
        throw Error(QStringLiteral("Field '%1' cannot be modified").arg(def.name));
    // Only the buffer changes. The record keeps its values until post(), which is why cancel() has
    // nothing to restore.
    buffer[size_t(field)] = values::toStorage(def, value);
    bufferModified = true;
    emit q->rowChanged(pos);
}

// Puts an empty row into both lists. rows keeps the natural order and view the visible one, so the
// two positions can differ: if the current row is first in a sorted view but fifth in rows, the
// new row goes to view index 0 and rows index 4.
void Dataset::Private::startNewRecord(bool atEnd)
{
    RecordPtr record = makeRecord();
    // The plain pointer is taken before the owner moves into rows; it stays valid because the
    // record itself does not move.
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
    // Buffer, state and pos are all set before the first signal, so a slot that reads the current
    // row already finds the new one.
    state = Insert;
    pos = viewAt;
    emit q->currentRowChanged(pos, previous);
    emit q->stateChanged(Insert);
    emit q->newRecord();
    bufferModified = false;   // defaults alone do not make a row worth keeping
}

// Takes a row out of the view and then out of rows, without logging a deletion. The pointer must
// not be used after the call.
void Dataset::Private::removeLiveRecord(Record *record)
{
    const auto inView = std::find(view.begin(), view.end(), record);
    if (inView != view.end()) {
        const int at = int(inView - view.begin());
        const int previous = pos;
        removeFromView(at);
        // Keeps pos on the same row where possible: with pos 2, removing index 0 gives 1. If the
        // current row was the last one, pos moves back to the new last row.
        if (pos > at || pos >= int(view.size()))
            --pos;
        if (pos < 0 && !view.empty())
            pos = 0;
        // When the current row itself goes, pos can keep its number and yet mean the next row, so
        // the signal is sent in that case too.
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
        // Moving also leaves original null, the state of a row without pending changes.
        record->values = std::move(record->original);
        record->status = Unmodified;
        record->changeSeq = 0;
        // The view has to settle the row's place again, just as after post(), because its values
        // have changed.
        placeAfterChange(record);
        return true;
    case Deleted: {
        const auto it = std::find_if(deleted.begin(), deleted.end(),
                                     [record](const RecordPtr &r) { return r.get() == record; });
        // Ownership is taken out first; erasing the list entry while it still held the record
        // would destroy it.
        RecordPtr owned = std::move(*it);
        deleted.erase(it);
        owned->values = std::move(owned->original);
        owned->status = Unmodified;
        owned->changeSeq = 0;
        // The index dates from the time of deletion and rows may have shrunk since: 5 with three
        // rows left becomes 3.
        const int natural = std::clamp(owned->deletedAt, 0, int(rows.size()));
        owned->deletedAt = -1;
        rows.insert(rows.begin() + natural, std::move(owned));
        // A row that is not accepted goes back into rows only and stays out of the view.
        if (accepts(record)) {
            int at = int(view.size());
            if (!sortKeys.empty()) {
                // upper_bound puts the row behind others with equal sort keys.
                at = int(std::upper_bound(view.begin(), view.end(), record,
                                          [this](const Record *a, const Record *b) { return lessThan(a, b); })
                         - view.begin());
            } else {
                // Before the first visible row that follows it in natural order.
                for (size_t i = size_t(natural) + 1; i < rows.size(); ++i) {
                    // With rows A B C D and a view of A D, restoring B skips the hidden C, finds D
                    // at view index 1 and inserts there. If no later row is visible, the end of
                    // the view is kept.
                    const auto found = std::find(view.begin(), view.end(), rows[i].get());
                    if (found != view.end()) {
                        at = int(found - view.begin());
                        break;
                    }
                }
            }
            const int previous = pos;
            insertIntoView(at, record);
            // Keeps the same row current when the new one lands at or before it: pos 2 with an
            // insert at 1 becomes 3. In an empty view pos goes from -1 to 0.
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

// An inserted row has no changeSeq until post() gives it one, so a row still being typed in is not
// counted. Everything in deleted counts, since deleteRecord() does not put inserted rows there.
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
    // Rows and deletions come from two lists, and the sequence number merges them. A row keeps the
    // number of its first change: if A is edited (1), B inserted (2) and A edited again, A still
    // comes before B.
    std::sort(result.begin(), result.end(),
              [](const Record *a, const Record *b) { return a->changeSeq < b->changeSeq; });
    return result;
}

// ---------------------------------------------------------------------------
// Dataset: editing

bool Dataset::append()
{
    d->requireWritable();
    // Tested before checkBrowseMode(), so a refused append leaves a running edit alone.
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
    // The new row goes in front of the current one, or at the end when there is no current row.
    d->startNewRecord(false);
    return true;
}

void Dataset::edit()
{
    d->requireWritable();
    // Calling edit() twice must not fill the buffer again, as that would lose what has been
    // entered.
    if (d->state == Edit || d->state == Insert)
        return;
    if (d->view.empty()) {
        append();
        return;
    }
    const Record *record = d->view[size_t(d->pos)];
    // Edits are made on a copy, and the row keeps its own values for post() to compare with.
    d->buffer.assign(record->values.get(), record->values.get() + d->defs.size());
    d->bufferModified = false;
    d->setState(Edit);
}

void Dataset::post()
{
    d->requireActive();
    if (d->state != Edit && d->state != Insert)
        return;
    // All fields are checked before anything is stored, so a throw leaves the state and the buffer
    // as they were and the user can correct the entry. For text fields an empty string counts as
    // missing.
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
        // Posting without a real difference must not mark the row as changed, or it would show up
        // as a pending change.
        bool changed = false;
        for (int i = 0; i < d->defs.size() && !changed; ++i)
            changed = values::compare(d->defs.at(i), record->values[i], d->buffer[size_t(i)]) != 0;
        if (changed) {
            // Only the first change of a stored row saves the original and takes a number. Later
            // edits must not overwrite the original, which still has to match the database row; an
            // inserted row has none to save.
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
        // The state is set directly and its signal held back until the row is gone, because
        // removeLiveRecord() sends signals of its own and the dataset must already be out of
        // Insert by then.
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
    // The row is not in the table yet, so there is nothing to delete there and no entry for the
    // log.
    if (record->status == Inserted) {
        d->removeLiveRecord(record);
        return;
    }
    const int natural = d->naturalIndex(record);
    RecordPtr owned = std::move(d->rows[size_t(natural)]);
    d->rows.erase(d->rows.begin() + natural);
    // A modified row already has its original and its number and keeps both. For an unmodified one
    // the values are saved as the original and copied back, so both arrays stay filled.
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
    // In a view of three, deleting index 2 leaves two rows, so eof is set and pos becomes 1.
    // Deleting index 0 leaves pos at 0, now on the next row. With no rows left pos becomes -1.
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
    // Without pending changes the reset signals are spared.
    if (d->changeCountNow() == 0)
        return;
    emit aboutToReset();
    const int previous = d->pos;
    // The record is remembered by address, which survives the moves between the lists, while its
    // index may not.
    Record *current = d->pos >= 0 ? d->view[size_t(d->pos)] : nullptr;
    std::vector<RecordPtr> kept;
    kept.reserve(d->rows.size() + d->deleted.size());
    for (RecordPtr &record : d->rows) {
        if (record->status == Inserted) {
            // An inserted row is destroyed when rows is replaced below, so the pointer must be
            // dropped here.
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
        // Dropping inserted rows can leave kept shorter than the stored index, so the index is
        // limited to its size.
        const int at = std::clamp(record->deletedAt, 0, int(kept.size()));
        record->deletedAt = -1;
        kept.insert(kept.begin() + at, std::move(record));
    }
    d->deleted.clear();
    d->rows = std::move(kept);
    // The view holds plain pointers, some of them to rows that no longer exist, so it is rebuilt
    // before being searched.
    d->rebuildView();
    d->pos = -1;
    if (current) {
        const auto it = std::find(d->view.begin(), d->view.end(), current);
        if (it != d->view.end())
            d->pos = int(it - d->view.begin());
    }
    // If the former row is gone or hidden, the old position is used as far as it fits: 5 in a view
    // of three becomes 2.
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
    // Returns straight after revert(), which may change the very list being walked and so
    // invalidate the loop.
    for (const RecordPtr &record : d->rows)
        if (record->id == rowId)
            return d->revert(record.get());
    for (const RecordPtr &record : d->deleted)
        if (record->id == rowId)
            return d->revert(record.get());
    return false;
}

// Makes the current values the new stored state. Originals and deleted rows are dropped, so
// nothing can be reverted afterwards; call it only once the changes are committed.
void Dataset::mergeChangeLog()
{
    for (RecordPtr &record : d->rows) {
        record->status = Unmodified;
        record->changeSeq = 0;
        record->original.reset();
    }
    d->deleted.clear();
}

} // namespace ds
