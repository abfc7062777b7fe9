// Loading a dataset from a Firebird query.

#include "dataset_p.h"

#include <firebird/Interface.h>

#include <QSet>

namespace ds {

namespace {

// Derives a field from the engine's description of a result column. It is used when the query, not
// a persistent field list, decides the fields.
FieldDef defFromColumn(const fb::Column &column)
{
    FieldDef def;
    def.name = column.name;
    // An expression in the select list has no relation, so its origin stays empty and
    // updateTable() passes over it.
    def.originRelation = column.relation.trimmed();
    def.originField = column.field.trimmed();
    def.required = !column.nullable;
    switch (column.sqlType) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // The engine gives decimals as a negative scale: a NUMERIC(9,2) held in SQL_LONG has scale
        // -2 and becomes scale 2, size 9. The sizes are the decimal digits that always fit the
        // integer: 4, 9 and 18 for 16, 32 and 64 bits.
        if (column.scale < 0) {
            def.type = FieldType::Numeric;
            def.scale = -column.scale;
            def.size = column.sqlType == SQL_SHORT ? 4 : column.sqlType == SQL_LONG ? 9 : 18;
        } else {
            def.type = column.sqlType == SQL_SHORT ? FieldType::SmallInt
                : column.sqlType == SQL_LONG       ? FieldType::Integer
                                                   : FieldType::LargeInt;
        }
        break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        def.type = FieldType::Float;
        break;
    case SQL_TEXT:
    case SQL_VARYING:
        if (column.charSet == 1) {   // OCTETS: bytes
            def.type = FieldType::Blob;
        } else {
            def.type = column.sqlType == SQL_TEXT ? FieldType::FixedChar : FieldType::String;
            def.size = column.charLength();
        }
        break;
    case SQL_BLOB:
        // Subtype 1 is the engine's text blob; other subtypes are kept as bytes.
        def.type = column.subType == 1 ? FieldType::Memo : FieldType::Blob;
        break;
    case SQL_TYPE_DATE:
        def.type = FieldType::Date;
        break;
    case SQL_TIMESTAMP:
        def.type = FieldType::DateTime;
        break;
    case SQL_TYPE_TIME:
        def.type = FieldType::Time;
        break;
    case SQL_BOOLEAN:
        def.type = FieldType::Boolean;
        break;
    default:
        // Fails the whole load before a row is fetched, rather than leaving the column out.
        throw Error(QStringLiteral("Column '%1' has a type this dataset does not keep (%2)")
                        .arg(column.name)
                        .arg(column.sqlType));
    }
    return def;
}

// The stored form of a value fetched for a field, without the general
// conversion when the engine already gives the stored type.
QVariant fetchedValue(const FieldDef &def, const QVariant &value, int storedType, int scale)
{
    if (!value.isValid())
        return {};
    // An exact value is stored as its bare mantissa at the field's scale. 1.5 arriving as mantissa
    // 15, scale 1, becomes 150 for a field of scale 2.
    if (def.isExact() && value.typeId() == qMetaTypeId<fb::Decimal>()) {
        const fb::Decimal dec = value.value<fb::Decimal>();
        return QVariant(dec.scale() == scale ? dec.mantissa() : dec.rescaled(scale).mantissa());
    }
    // Texts take the general conversion even when the type already fits, because that is where
    // they are cut to the field's width.
    if (value.typeId() == storedType && !def.isText())
        return value;
    return values::toStorage(def, value);
}

} // namespace

// ---------------------------------------------------------------------------
// Loading

static void bindParams(fb::Statement &st, const QVariantMap &params, const QVariantList &positional)
{
    // A statement with named parameters uses only the named values; the positional list counts
    // only when there are no names.
    const QStringList names = st.parameterNames();
    if (!names.isEmpty()) {
        QSet<QString> done;
        for (const QString &name : names) {
            // A name used several times in the statement is bound once.
            if (done.contains(name))
                continue;
            done.insert(name);
            QVariant value;
            // Compared without regard to case, as setParam() keeps names in upper case while the
            // statement may spell them otherwise. A name with no value set is bound as null.
            for (auto it = params.cbegin(); it != params.cend(); ++it)
                if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                    value = it.value();
            st.bind(name, value);
        }
        return;
    }
    // Missing values are bound as null and surplus ones ignored: three parameters with two values
    // leave the third null.
    for (int i = 0; i < st.parameterCount(); ++i)
        st.bind(i, i < positional.size() ? positional.at(i) : QVariant());
}

// Runs the command text in the transaction and reads every row.
static Content fetchContent(const Dataset::Private &d, fb::Transaction &transaction)
{
    // Everything is built in a separate Content, so an exception anywhere below leaves the
    // dataset's present rows and fields as they were.
    if (d.commandText.trimmed().isEmpty())
        throw Error(QStringLiteral("Missing data provider or data packet"));
    Content content;
    fb::Statement st(transaction, d.commandText);
    bindParams(st, d.params, d.positional);
    st.open();
    const QList<fb::Column> &columns = st.columns();
    // Maps field index to column index. Persistent fields A, B over a query returning B, A give
    // {1, 0}; columns with no persistent field are not read.
    std::vector<int> source;   // column per field
    if (d.persistentFields && !d.defs.isEmpty()) {
        content.defs = d.defs;
        for (FieldDef &def : content.defs) {
            const int column = st.columnIndex(def.name);
            if (column < 0)
                throw Error(QStringLiteral("Field '%1' not found").arg(def.name));
            // An origin that was already declared is kept; otherwise table and field are filled in
            // together from the column.
            if (def.originRelation.isEmpty()) {
                def.originRelation = columns.at(column).relation.trimmed();
                def.originField = columns.at(column).field.trimmed();
            }
            source.push_back(column);
        }
    } else {
        for (int i = 0; i < columns.size(); ++i) {
            FieldDef def = defFromColumn(columns.at(i));
            // Display properties set before stay with a field of the same name and type.
            const int old = d.names.value(def.name.toCaseFolded(), -1);
            if (old >= 0 && d.defs.at(old).type == def.type) {
                def.displayFormat = d.defs.at(old).displayFormat;
                def.displayLabel = d.defs.at(old).displayLabel;
            }
            content.defs << def;
            source.push_back(i);
        }
    }
    // Checked before the first fetch, so that wrong definitions do not cost a full read. The name
    // table it returns is not needed here.
    Dataset::Private::validateDefs(content.defs);
    const int n = int(content.defs.size());
    std::vector<int> types(static_cast<size_t>(n));
    std::vector<int> scales(static_cast<size_t>(n));
    // Worked out once per field, since the conversion needs them for every value it handles.
    for (int f = 0; f < n; ++f) {
        types[size_t(f)] = storageType(content.defs.at(f).type);
        scales[size_t(f)] = storageScale(content.defs.at(f));
    }
    // Each column is read straight into its field's stored form when the
    // engine's type gives it (no QVariant of the engine's value, no general
    // conversion); any other pairing goes through the general conversion.
    enum Read { General, Integer, LargeInt, Exact, Float, Text, Date, WallClock, Boolean };
    // General is the starting choice, so field types with no branch below, such as Time, Memo and
    // Blob, keep it.
    std::vector<Read> reads(static_cast<size_t>(n), General);
    for (int f = 0; f < n; ++f) {
        const FieldDef &def = content.defs.at(f);
        const fb::Column &column = columns.at(source[size_t(f)]);
        const int type = column.sqlType;
        const bool integer = type == SQL_SHORT || type == SQL_LONG || type == SQL_INT64;
        Read &read = reads[size_t(f)];
        // With equal scales the engine's integer already is the stored mantissa: 12.34 in a column
        // of scale -2 arrives as 1234. A field of scale 3 over that column needs rescaling and
        // stays General.
        if (def.isExact() && integer && -column.scale == scales[size_t(f)])
            read = Exact;
        else if (integer && column.scale == 0
                 && ((def.type == FieldType::SmallInt && type == SQL_SHORT)
                     || (def.type == FieldType::Integer && type != SQL_INT64)))
            read = Integer;
        else if (integer && column.scale == 0 && def.type == FieldType::LargeInt)
            read = LargeInt;
        else if (def.type == FieldType::Float && (type == SQL_FLOAT || type == SQL_DOUBLE || type == SQL_D_FLOAT))
            read = Float;
        else if ((def.type == FieldType::String || def.type == FieldType::FixedChar)
                 && (type == SQL_TEXT || type == SQL_VARYING) && column.charSet != 1)
            read = Text;
        else if (def.type == FieldType::Date && type == SQL_TYPE_DATE)
            read = Date;
        else if (def.type == FieldType::DateTime && (type == SQL_TIMESTAMP || type == SQL_TYPE_DATE))
            read = WallClock;
        else if (def.type == FieldType::Boolean && type == SQL_BOOLEAN)
            read = Boolean;
    }
    int row = 0;
    QString text;
    while (st.fetch()) {
        ++row;
        // The new record's values are all null, so a reader that returns false for a null column
        // can simply leave the value untouched.
        RecordPtr record = content.newRecord(n);
        QVariant *values = record->values.get();
        for (int f = 0; f < n; ++f) {
            const FieldDef &def = content.defs.at(f);
            const int column = source[size_t(f)];
            QVariant &value = values[f];
            // Collects the reason whether a check reports it or a conversion throws it, so that a
            // single place below can add the row and field to the message.
            QString misfit;
            try {
                switch (reads[size_t(f)]) {
                case Integer:
                case LargeInt:
                case Exact: {
                    qint64 number;
                    if (!st.integer(column, &number))
                        break;
                    // The cast to int cannot cut anything: Integer is chosen only for 16 and 32
                    // bit columns. The variant's type matters too, as it has to be the field's
                    // stored type.
                    value = reads[size_t(f)] == Integer ? QVariant(int(number)) : QVariant(number);
                    // The choice of Exact compared scales but not def.size, and a persistent field
                    // may declare fewer digits than the column has, so the value still has to be
                    // checked.
                    if (reads[size_t(f)] == Exact)
                        misfit = values::misfit(def, value);
                    break;
                }
                case Float: {
                    double number;
                    if (st.floating(column, &number))
                        value = QVariant(number);
                    break;
                }
                case Text:
                    if (st.text(column, &text)) {
                        // A persistent field may be narrower than its column: size 5 turns
                        // "ABCDEFG" into "ABCDE". A size of 0 means no cut.
                        if (def.size > 0 && text.size() > def.size)
                            text.truncate(def.size);   // as the general conversion cuts it
                        // The text is moved out to spare a copy; the variable is read again only
                        // after st.text() has filled it anew.
                        value = QVariant(std::move(text));
                    }
                    break;
                case Date:
                case WallClock: {
                    QDate date;
                    QTime time;
                    // WallClock also serves a DateTime field over a plain date column; a Date
                    // field takes just the date part.
                    if (st.dateParts(column, &date, &time))
                        value = reads[size_t(f)] == Date ? QVariant(date) : QVariant(values::wallClock(date, time));
                    break;
                }
                case Boolean: {
                    bool on;
                    if (st.boolean(column, &on))
                        value = QVariant(on);
                    break;
                }
                case General:
                    value = fetchedValue(def, st.value(column), types[size_t(f)], scales[size_t(f)]);
                    misfit = values::misfit(def, value);
                    break;
                }
            } catch (const fb::DecimalOverflow &e) {
                misfit = e.message();
            } catch (const Error &e) {
                misfit = e.message();
            }
            // One value that does not fit gives up the whole load. Rows are counted from 1 in the
            // message.
            if (!misfit.isEmpty())
                throw Error(QStringLiteral("Row %1, field '%2': %3").arg(row).arg(def.name, misfit));
        }
        content.rows.push_back(std::move(record));
    }
    return content;
}

void Dataset::open()
{
    if (!d->connection)
        throw Error(QStringLiteral("Missing data provider or data packet"));
    Content content;
    {
        // The query gets a read-only transaction of its own, committed before the dataset is
        // touched. If the fetch or the commit throws, the old content stays.
        fb::Transaction transaction(*d->connection, fb::Transaction::ReadOnly);
        content = fetchContent(*d, transaction);
        transaction.commit();
    }
    d->replaceContent(std::move(content));
}

void Dataset::open(fb::Transaction &transaction)
{
    // Reads within the caller's transaction, so it sees that transaction's uncommitted changes. It
    // neither commits nor rolls back, and does not use the dataset's own connection.
    d->replaceContent(fetchContent(*d, transaction));
}

// Kept as a plain pointer that open() dereferences, so the connection must still exist then.
void Dataset::setConnection(fb::Connection *connection) { d->connection = connection; }
fb::Connection *Dataset::connection() const { return d->connection; }
void Dataset::setCommandText(const QString &sql) { d->commandText = sql; }
QString Dataset::commandText() const { return d->commandText; }
// Upper-casing makes "id" and "ID" one parameter, the later value replacing the earlier.
void Dataset::setParam(const QString &name, const QVariant &value) { d->params.insert(name.toUpper(), value); }
void Dataset::setParams(const QVariantList &positional) { d->positional = positional; }
// Takes effect at the next open, and only if fields are defined by then; otherwise the query's
// columns decide.
void Dataset::setPersistentFields(bool persistent) { d->persistentFields = persistent; }
bool Dataset::persistentFields() const { return d->persistentFields; }

void Dataset::clearParams()
{
    d->params.clear();
    d->positional.clear();
}

// The first field with a known origin decides, so for a join this is the table of the earliest
// such field. It is empty when no field has an origin.
QString Dataset::updateTable() const
{
    for (const FieldDef &def : d->defs)
        if (!def.originRelation.isEmpty())
            return def.originRelation;
    return {};
}

} // namespace ds
