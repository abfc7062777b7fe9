// Writing the pending changes of a dataset back to a table: one INSERT,
// UPDATE or DELETE per changed row, in the order the changes were made, all
// in one transaction. Each UPDATE and DELETE must reach exactly one row;
// reaching none means someone else changed or deleted the row meanwhile.

#include "dataset_p.h"

#include <QRegularExpression>

#include <unordered_map>

namespace ds {

namespace {

const char *const kReserved[] = {
    "ADD", "ALL", "ALTER", "AND", "ANY", "AS", "AVG", "BEGIN", "BETWEEN", "BY", "CASE", "CAST", "CHAR",
    "CHARACTER", "CHECK", "COLUMN", "COUNT", "CREATE", "CROSS", "CURRENT", "DATE", "DAY", "DECIMAL", "DEFAULT",
    "DELETE", "DISTINCT", "DOUBLE", "DROP", "ELSE", "END", "ESCAPE", "EXISTS", "FILTER", "FLOAT", "FOR",
    "FROM", "FULL", "FUNCTION", "GROUP", "HAVING", "HOUR", "IN", "INDEX", "INNER", "INSERT", "INTEGER",
    "INTO", "IS", "JOIN", "KEY", "LEFT", "LIKE", "MAX", "MIN", "MINUTE", "MONTH", "NATURAL", "NOT", "NULL",
    "NUMERIC", "OF", "ON", "OR", "ORDER", "OUTER", "POSITION", "PRIMARY", "REFERENCES", "RIGHT", "ROWS",
    "SECOND", "SELECT", "SET", "SOME", "SUM", "TABLE", "THEN", "TIME", "TIMESTAMP", "TO", "TRIGGER", "UNION",
    "UNIQUE", "UPDATE", "USER", "VALUE", "VALUES", "VARCHAR", "WHEN", "WHERE", "WITH", "YEAR",
};

// The match is case-sensitive and the list is all upper case. That is enough because identifier()
// asks only after its pattern has matched, so a name such as "order" goes to quoting without
// getting here.
bool isReserved(const QString &name)
{
    for (const char *word : kReserved)
        if (name == QLatin1String(word))
            return true;
    return false;
}

// An identifier as SQL text: quoted when asked, or when it is not a plain
// upper-case name or is a reserved word ("OR").
QString identifier(const QString &name, bool quote)
{
    // Built once and shared by later calls. ORDERS and LINE_2 match; Orders and 2ND do not, since
    // an unquoted name is folded to upper case and cannot begin with a digit.
    static const QRegularExpression plain(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    // A leading quote marks the name as finished SQL text, so the caller must already have closed
    // it and doubled any quotes inside.
    if (name.startsWith(QLatin1Char('"')))
        return name;
    if (!quote && plain.match(name).hasMatch() && !isReserved(name))
        return name;
    // Quotes inside the name are doubled so that they do not end it early: A"B becomes "A""B".
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The table's name as the catalogue keeps it.
QString catalogueName(const QString &table)
{
    // A quoted name keeps its case and loses the quoting: "Order ""X""" becomes Order "X". The
    // size test keeps out a lone quote character, which both starts and ends with a quote.
    if (table.startsWith(QLatin1Char('"')) && table.endsWith(QLatin1Char('"')) && table.size() > 1)
        return table.mid(1, table.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    // Only a to z are shifted, by 32 ('a' 97 to 'A' 65). Other letters stay as they are, which
    // QString::toUpper() would not guarantee.
    QString upper = table;
    for (QChar &c : upper)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return upper;
}

// Worked out once per run and then only read. The vectors written, keys and whereAll hold field
// indexes, while columns and belongs have one entry for each field and are looked up by that
// index.
struct Target
{
    QString table;          // as SQL text
    QString catalogue;      // as the catalogue keeps it
    std::vector<int> written;   // fields INSERT and UPDATE write
    std::vector<int> keys;
    std::vector<int> whereAll;  // fields compared in WhereAll mode
    QStringList columns;        // SQL column per field index
    std::vector<bool> belongs;  // field read from this table
};

// What RETURNING gave for one inserted row: values[i] belongs to field fields[i]. The row is named
// by id, not by pointer, and is looked up again when the values are stored.
struct Returned
{
    quint64 rowId;
    QVariantList values;
    std::vector<int> fields;
};

// Memo and Blob fields are kept out of WHERE comparisons and out of the RETURNING list. They are
// still written by INSERT and UPDATE.
bool comparable(const FieldDef &def)
{
    return def.type != FieldType::Memo && def.type != FieldType::Blob;
}

} // namespace

// The table, its columns and the key, from the fields and the catalogue.
static Target resolveTarget(const Dataset::Private &d, fb::Transaction &transaction, const QString &tableName,
                            const ApplyOptions &options, bool needKey)
{
    Target t;
    if (tableName.trimmed().isEmpty())
        throw Error(QStringLiteral("No table to write the changes to"));
    t.table = identifier(tableName.trimmed(), options.quoteIdentifiers);
    t.catalogue = catalogueName(tableName.trimmed());
    // Tells two cases of an empty originRelation apart. If no field has an origin, all of them are
    // taken to belong to the table; if at least one has, a field without an origin counts as
    // computed and is left out.
    const bool anyOrigin = std::any_of(d.defs.cbegin(), d.defs.cend(),
                                       [](const FieldDef &def) { return !def.originRelation.isEmpty(); });
    const int n = int(d.defs.size());
    for (int f = 0; f < n; ++f) {
        const FieldDef &def = d.defs.at(f);
        // A field read from another table (a join) or computed by the query
        // is not written back.
        const bool belongs = def.originRelation.isEmpty()
            ? !anyOrigin
            : def.originRelation.compare(t.catalogue, Qt::CaseInsensitive) == 0;
        // An aliased field must be written under its real column: for SELECT NAME AS N the field
        // is called N but the SQL needs NAME.
        const QString column = belongs && !def.originField.isEmpty() ? def.originField : def.name;
        // Fields that do not belong get an entry too, otherwise columns and belongs would no
        // longer line up with the field indexes.
        t.columns << identifier(column, options.quoteIdentifiers);
        t.belongs.push_back(belongs);
        if (!belongs)
            continue;
        t.written.push_back(f);
        if (comparable(def))
            t.whereAll.push_back(f);
    }
    // Keys named by the caller come first and switch off the catalogue lookup below. Their order
    // is kept in the WHERE clause.
    for (const QString &name : options.keyFields)
        t.keys.push_back(d.requireField(name));
    // The lookup also runs in WhereAll mode. The key is not needed for the WHERE clause there, but
    // runApply() uses it to say which row was refused.
    if (t.keys.empty() && needKey) {
        // The table's primary key, when the dataset holds all of its columns.
        const QList<QVariantList> rows = fb::queryAll(
            transaction,
            QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
                           "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                           "WHERE RC.RDB$RELATION_NAME = ? AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                           "ORDER BY S.RDB$FIELD_POSITION"),
            {t.catalogue});
        for (const QVariantList &row : rows) {
            const QString column = row.value(0).toString();
            int found = -1;
            for (int f = 0; f < n && found < 0; ++f) {
                const FieldDef &def = d.defs.at(f);
                const QString name = def.originField.isEmpty() ? def.name : def.originField;
                if (t.belongs[size_t(f)] && name.compare(column, Qt::CaseInsensitive) == 0)
                    found = f;
            }
            // Part of a key is worse than none: with only ORDER_ID out of (ORDER_ID, LINE_NO), one
            // change could match every line of the order. So the columns found so far are dropped
            // as well.
            if (found < 0) {
                t.keys.clear();
                break;
            }
            t.keys.push_back(found);
        }
    }
    // WhereAll can do without a key because it compares the row's other fields. A run of inserts
    // alone needs no key either, since it has no row to find.
    if (t.keys.empty() && needKey && options.where != ApplyOptions::WhereAll)
        throw Error(QStringLiteral("Unable to find record. No key specified for table %1").arg(t.table));
    return t;
}

namespace {

// Builds and runs the statement for one record at a time. It holds references only, so the
// dataset, transaction, target and options must outlive it.
class Writer
{
public:
    Writer(const Dataset::Private &d, fb::Transaction &transaction, const Target &target,
           const ApplyOptions &options)
        : m_d(d), m_transaction(transaction), m_t(target), m_options(options)
    {
    }

    // Collected here instead of being put into the rows at once, because a later refusal may still
    // undo the inserts. The rows must not show values from a transaction that was rolled back.
    std::vector<Returned> returned;

    // Runs the statement of one change; returns an empty text when it went
    // through, otherwise why this layer refuses it (fb::Error escapes).
    QString write(const Record &record, QString *statement)
    {
        switch (record.status) {
        case Dataset::Inserted:
            return insert(record, statement);
        case Dataset::Modified:
            return update(record, statement);
        case Dataset::Deleted:
            return remove(record, statement);
        case Dataset::Unmodified:
            break;
        }
        return {};
    }

private:
    const Dataset::Private &m_d;
    fb::Transaction &m_transaction;
    const Target &m_t;
    const ApplyOptions &m_options;

    QVariant parameter(int f, const QVariant &stored) const
    {
        return values::toParameter(m_d.defs.at(f), stored);
    }

    QString insert(const Record &record, QString *statement)
    {
        // Three lists grow in step, so the n-th mark, column and argument belong together. With
        // only NAME set, the result is INSERT INTO T (NAME) VALUES (?).
        QStringList columns;
        QStringList marks;
        QVariantList args;
        for (int f : m_t.written) {
            if (!record.values[f].isValid())
                continue;   // the column's default or a trigger fills it
            columns << m_t.columns.at(f);
            marks << QStringLiteral("?");
            args << parameter(f, record.values[f]);
        }
        QString sql = columns.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_t.table)
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(m_t.table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        // Values the database assigns (generators, triggers, defaults) come back.
        std::vector<int> back;
        QStringList backColumns;
        for (int f = 0; f < int(m_d.defs.size()); ++f) {
            if (m_t.belongs[size_t(f)] && comparable(m_d.defs.at(f))) {
                // Fields left out of the INSERT are asked for too, as those are the ones the
                // database fills. The order of back is also the order in which the result columns
                // are read below.
                back.push_back(f);
                backColumns << m_t.columns.at(f);
            }
        }
        if (!back.empty())
            sql += QStringLiteral(" RETURNING ") + backColumns.join(QStringLiteral(", "));
        *statement = sql;
        fb::Statement st(m_transaction, sql);
        for (int i = 0; i < args.size(); ++i)
            st.bind(i, args.at(i));
        st.execute();
        if (!back.empty()) {
            Returned r{record.id, {}, {}};
            r.fields = back;
            for (int i = 0; i < int(back.size()); ++i)
                r.values << st.value(i);
            returned.push_back(std::move(r));
        }
        return {};
    }

    // WHERE clause matching the row by its original values of the fields.
    QString where(const Record &record, const std::vector<int> &fields, QVariantList *args) const
    {
        QStringList terms;
        // The row must be found by what the database still holds, not by the edited values. If ID
        // went from 5 to 7, the clause has to say ID = 5.
        const QVariant *original = record.original ? record.original.get() : record.values.get();
        for (int f : fields) {
            // In SQL, "= NULL" is never true, so a null is tested with IS NULL. That term has no
            // mark, and so no argument is added for it.
            if (!original[f].isValid()) {
                terms << m_t.columns.at(f) + QStringLiteral(" IS NULL");
            } else {
                terms << m_t.columns.at(f) + QStringLiteral(" = ?");
                *args << parameter(f, original[f]);
            }
        }
        return terms.join(QStringLiteral(" AND "));
    }

    std::vector<int> whereFields(const std::vector<int> &changed) const
    {
        if (m_options.where == ApplyOptions::WhereAll)
            return m_t.whereAll;
        // Starts from the key. WhereChanged adds the edited fields with their original values, so
        // a change by someone else to one of those fields makes the row unfindable; the find()
        // keeps a key field from being listed twice.
        std::vector<int> fields = m_t.keys;
        if (m_options.where == ApplyOptions::WhereChanged)
            for (int f : changed)
                if (comparable(m_d.defs.at(f)) && std::find(fields.begin(), fields.end(), f) == fields.end())
                    fields.push_back(f);
        return fields;
    }

    QString checkedRun(const QString &sql, const QVariantList &args)
    {
        fb::Statement st(m_transaction, sql);
        for (int i = 0; i < args.size(); ++i)
            st.bind(i, args.at(i));
        const int affected = st.execute();
        // The statement ran without a database error but matched nothing, so only the row count
        // reveals the conflict.
        if (affected == 0)
            return QStringLiteral("Record not found or changed by another user");
        // The rows have already been changed inside the transaction at this point. Reporting a
        // refusal does not undo that; a rollback does.
        if (affected > 1)
            return QStringLiteral("More than one record would change (%1): the key does not identify one row")
                .arg(affected);
        return {};
    }

    QString update(const Record &record, QString *statement)
    {
        // Compares with the stored original and not with the last edit, so several edits of one
        // row end up as a single UPDATE of the columns that really differ.
        std::vector<int> changed;
        for (int f : m_t.written)
            if (values::compare(m_d.defs.at(f), record.original[f], record.values[f]) != 0)
                changed.push_back(f);
        // The row was edited and then edited back. No statement is sent, and runApply() counts the
        // change as applied.
        if (changed.empty())
            return {};
        QStringList sets;
        QVariantList args;
        for (int f : changed) {
            sets << m_t.columns.at(f) + QStringLiteral(" = ?");
            args << parameter(f, record.values[f]);
        }
        // The SET arguments are already in args when where() appends its own, which matches the
        // order of the marks: UPDATE T SET NAME = ? WHERE ID = ? takes the new name, then the old
        // ID.
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                .arg(m_t.table, sets.join(QStringLiteral(", ")), where(record, whereFields(changed), &args));
        *statement = sql;
        return checkedRun(sql, args);
    }

    QString remove(const Record &record, QString *statement)
    {
        QVariantList args;
        // No changed fields are passed, so WhereChanged comes down to the key alone for a DELETE.
        const QString sql =
            QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_t.table, where(record, whereFields({}), &args));
        *statement = sql;
        return checkedRun(sql, args);
    }
};

} // namespace

// Runs every pending change in the transaction; the caller commits or rolls back.
static ApplyResult runApply(Dataset::Private &d, fb::Transaction &transaction, const QString &table,
                            const ApplyOptions &options, std::vector<Returned> *returned)
{
    ApplyResult result;
    const std::vector<Record *> changes = d.pendingChanges();
    // Leaves before the table is resolved, so a dataset without changes does not fail for want of
    // a table name.
    if (changes.empty())
        return result;
    const bool needKey = std::any_of(changes.begin(), changes.end(),
                                     [](const Record *r) { return r->status != Dataset::Inserted; });
    // Done outside the try block below: an unknown key field or a missing key concerns the whole
    // run and is thrown, not recorded as one refused row.
    const Target target =
        resolveTarget(d, transaction, table.isEmpty() ? d.q->updateTable() : table, options, needKey);
    Writer writer(d, transaction, target, options);
    for (const Record *record : changes) {
        RefusedChange refused;
        QString statement;
        try {
            // The statement text is handed out through the pointer before it runs, so it is
            // available for the report even when fb::Error is thrown.
            const QString why = writer.write(*record, &statement);
            if (why.isEmpty()) {
                ++result.applied;
                continue;
            }
            refused.message = why;
        } catch (const fb::Error &e) {
            refused.message = e.message();
            refused.sqlCode = e.sqlCode();
            refused.codes = e.codes();
        }
        refused.rowId = record->id;
        refused.status = record->status;
        refused.statement = statement;
        // Original values again, so that the reported key names the row as it stands in the table
        // even if the key itself was edited.
        const QVariant *original = record->original ? record->original.get() : record->values.get();
        for (int f : target.keys)
            refused.key.insert(d.defs.at(f).name, values::toPublic(d.defs.at(f), original[f]));
        result.refused << refused;
        // maxErrors is the number of refusals tolerated: 0 stops at the first, 2 at the third, and
        // a negative value tries every change.
        if (options.maxErrors >= 0 && result.refused.size() > options.maxErrors)
            break;
    }
    *returned = std::move(writer.returned);
    return result;
}

// Stores the values the database assigned into the inserted rows.
static void storeReturned(Dataset::Private &d, const std::vector<Returned> &returned)
{
    if (returned.empty())
        return;
    // One pass over the rows builds the index, so each returned row is found without searching the
    // list again.
    std::unordered_map<quint64, Record *> byId;
    for (const RecordPtr &record : d.rows)
        byId.emplace(record->id, record.get());
    for (const Returned &r : returned) {
        const auto it = byId.find(r.rowId);
        if (it == byId.end())
            continue;
        for (int i = 0; i < int(r.fields.size()); ++i) {
            const int f = r.fields[size_t(i)];
            it->second->values[f] = values::toStorage(d.defs.at(f), r.values.at(i));
        }
    }
    // Signals go out only after all values are stored. Rows that the view does not show get none.
    for (int p = 0; p < int(d.view.size()); ++p)
        for (const Returned &r : returned)
            if (d.view[size_t(p)]->id == r.rowId)
                emit d.q->rowChanged(p);
}

// Expects at least one refusal in the result, as first() is not valid on an empty list. The
// exception carries the whole result as well as the first refusal.
static ApplyResult refusedOutcome(const ApplyResult &result, const ApplyOptions &options)
{
    if (options.throwOnError)
        throw ApplyError(result.refused.first(), result);
    return result;
}

// Owns its transaction: either all changes are committed or none. The rows and the change log are
// touched only after the commit, so after a refusal everything is still pending and can be tried
// again.
ApplyResult Dataset::applyUpdates(fb::Connection &connection, const QString &table, const ApplyOptions &options)
{
    d->checkBrowseMode();
    std::vector<Returned> returned;
    ApplyResult result;
    {
        fb::Transaction transaction(connection);
        result = runApply(*d, transaction, table, options, &returned);
        if (!result.ok()) {
            // Also undoes the changes that went through, so the applied count in a refused result
            // does not mean that those rows were saved.
            transaction.rollback();
            return refusedOutcome(result, options);
        }
        transaction.commit();
    }
    storeReturned(*d, returned);
    mergeChangeLog();
    return result;
}

// Works inside the caller's transaction and neither commits nor rolls back. The change log is
// kept, because the outcome is not known yet; the caller runs mergeChangeLog() once its commit has
// succeeded.
ApplyResult Dataset::applyUpdates(fb::Transaction &transaction, const QString &table, const ApplyOptions &options)
{
    d->checkBrowseMode();
    std::vector<Returned> returned;
    const ApplyResult result = runApply(*d, transaction, table, options, &returned);
    if (!result.ok())
        return refusedOutcome(result, options);
    storeReturned(*d, returned);
    return result;
}

} // namespace ds
