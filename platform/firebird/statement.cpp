/*
 * Prepares one SQL statement against the engine, carries bound values into its input message and
 * decodes the rows it sends back. The constructor rewrites named parameters, prepares the text and
 * records the layout of parameters and columns. Values bound afterwards are turned into message
 * bytes by buildInput when run or open is called, and the input layout is kept between executions
 * while the values still fit it. Output lands in one row buffer that fetch overwrites and the
 * value readers decode on demand. The free functions at the end wrap the sequence of bind, open,
 * fetch and read.
 */
#include "internal.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QTime>

#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>

using namespace Firebird;

namespace fb {

// Each :name becomes a question mark and its upper-cased name is appended to the list, so names[i]
// belongs to the i-th marker. For "a = :id OR b = :id" the result is "a = ? OR b = ?" with ID
// listed twice. On the early returns the list is left as it was.
QString rewriteNamedParameters(const QString &sql, QStringList *names)
{
    // A text without a colon has no named parameter: it is returned shared.
    if (!sql.contains(QLatin1Char(':')))
        return sql;
    // In these statements a colon refers to variables inside the body, so replacing it would break
    // them. They go to the engine unchanged and yield no names, which leaves binding by position.
    static const QRegularExpression psql(
        QStringLiteral("^\\s*(CREATE|ALTER|RECREATE|EXECUTE\\s+BLOCK|CREATE\\s+OR\\s+ALTER)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    if (psql.match(sql).hasMatch())
        return sql;
    // The text is copied in spans between the parameters; literals, quoted
    // names and comments are stepped over whole.
    const QChar *s = sql.constData();
    const qsizetype n = sql.size();
    QString out;
    out.reserve(n);
    qsizetype copied = 0;
    for (qsizetype i = 0; i < n;) {
        const char16_t c = s[i].unicode();
        const char16_t next = i + 1 < n ? s[i + 1].unicode() : u'\0';
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < n) {
                if (s[j] == c) {
                    // A doubled quote is an escaped quote inside the literal, not its end: in
                    // 'it''s :x' the scan steps over both quotes and :x stays text.
                    if (j + 1 < n && s[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // For an unterminated literal j equals n, so i becomes n + 1 and the loop ends. The
            // text is still kept whole, because the final append counts from copied and not from
            // i.
            i = j + 1;
        } else if (c == u'-' && next == u'-') {
            const qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            i = j < 0 ? n : j;
        } else if (c == u'/' && next == u'*') {
            const qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
            i = j < 0 ? n : j + 2;
        } else if (c == u':' && (QChar(next).isLetter() || next == u'_')) {
            // Requiring a letter or underscore after the colon leaves forms such as ":1"
            // untouched. Digits and the dollar sign are accepted from the second character on.
            qsizetype j = i + 1;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_') || s[j] == QLatin1Char('$')))
                ++j;
            out.append(s + copied, i - copied);
            out += QLatin1Char('?');
            names->append(sql.mid(i + 1, j - i - 1).toUpper());
            i = j;
            copied = j;
        } else {
            ++i;
        }
    }
    // Adds what follows the last parameter; when no parameter was found copied is still 0 and this
    // is the entire text.
    out.append(s + copied, n - copied);
    return out;
}

namespace {

// Message fields sit at byte offsets in a character buffer. Copying the bytes avoids the alignment
// and aliasing rules that a cast pointer would have to meet.
template <typename T>
T readAt(const unsigned char *p)
{
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

template <typename T>
void writeAt(unsigned char *p, T v)
{
    std::memcpy(p, &v, sizeof(T));
}

// One parameter of an input message as this layer lays it out.
struct Slot
{
    // The engine's type code with its lowest bit, the nullable flag, cleared, so it compares
    // directly with the SQL_ constants.
    unsigned type = 0;
    int scale = 0;
    // In bytes. For SQL_VARYING it leaves out the two-byte count that precedes the text in the
    // message.
    unsigned length = 0;
    unsigned charset = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

// The engine counts days from 1858-11-17 (the modified Julian day) and the
// time of day in units of 100 microseconds.
constexpr qint64 kEngineDayZero = 2400001;
constexpr unsigned kTimeUnitsPerMs = 10;

ISC_DATE encodeDate(const QDate &date)
{
    // QDate's Julian day for 1858-11-17 is 2400001, which gives 0; 1970-01-01 is 2440588 and gives
    // 40587.
    return ISC_DATE(date.toJulianDay() - kEngineDayZero);
}

ISC_TIME encodeTime(const QTime &time)
{
    // One o'clock is 3600000 ms and becomes 36000000 units. The last millisecond of a day gives
    // 863999990, well inside 32 bits.
    return ISC_TIME(unsigned(time.msecsSinceStartOfDay()) * kTimeUnitsPerMs);
}

QDate decodeDate(ISC_DATE date)
{
    return QDate::fromJulianDay(qint64(date) + kEngineDayZero);
}

QTime decodeTime(ISC_TIME time)
{
    // The division drops what is finer than a millisecond: 12345 units become 1234 ms.
    return QTime::fromMSecsSinceStartOfDay(int(time / kTimeUnitsPerMs));
}

} // namespace

struct Statement::Private
{
    // Held by reference, as c is by plain pointer, and neither is owned. Both are used up to
    // releaseAll, so the transaction and its connection data must outlive the statement.
    Transaction &tx;
    Connection::Private *c;
    QString sql;
    IStatement *stmt = nullptr;
    IMessageMetadata *inMeta = nullptr;    // as the engine describes the parameters
    IMessageMetadata *inMsg = nullptr;     // as the last execution laid them out
    unsigned type = 0;                     // isc_info_sql_stmt_*
    IMessageMetadata *outMeta = nullptr;
    IResultSet *cursor = nullptr;
    // Holds a single row. Each fetch, and a run with output columns, writes over it, so pointers
    // obtained from field() do not outlast the row.
    QByteArray outBuffer;
    QList<Column> columns;
    QHash<QString, int> columnByName;
    QList<unsigned> outOffsets, outNullOffsets;
    QStringList parameterNames;
    QVariantList params;
    bool hasRow = false;

    // The local zone's offset from UTC per engine day, for the days seen:
    // a TIMESTAMP becomes a QDateTime at that offset without asking the
    // system's time zone per value (each local QDateTime does, and on some
    // systems that reads the zone file's status every time). A day in which
    // the zone changes its offset keeps kShifting.
    static constexpr int kShifting = std::numeric_limits<int>::min();
    // Mutable because the const value readers fill it. It grows by one entry for each distinct day
    // decoded and lives as long as the statement.
    mutable std::unordered_map<ISC_DATE, int> dayOffsets;

    static constexpr qsizetype kMaxText = 32765;
    std::vector<Slot> described_;   // the parameters as the engine describes them
    // inMsg, inSlots and inBuffer describe one message and are replaced together in layout.
    // Changing one alone would make buildInput write at wrong offsets.
    std::vector<Slot> inSlots;        // the layout of inMsg
    // This and the three vectors below are sized once to the parameter count and refilled by each
    // buildInput, so repeated executions do not allocate the vectors again.
    std::vector<QByteArray> texts;         // encoded text values of the execution being built
    std::vector<bool> encodeDirect;        // texts encoded straight into the message instead
    std::vector<Slot> want;                // how each bound value would travel (buildInput)
    std::vector<bool> given;               // which bound values are not null
    QByteArray inBuffer;

    // Per column, the engine's bytes of the last text read and the text made
    // of them: a value repeated from one row to the next (a code, a month, a
    // unit's name) is shared instead of decoded and allocated again. A column
    // whose values have not repeated for kGiveUp rows in a row (names,
    // descriptions) is no longer compared.
    static constexpr int kGiveUp = 64;
    struct LastText
    {
        std::string bytes;
        QString text;
        bool known = false;
        int misses = 0;
    };
    mutable std::vector<LastText> lastTexts;

    // The status of the calls made per row (execute, fetch), reused: a new
    // one per call costs an allocation.
    std::unique_ptr<Status> rowStatus;

    // The status is reset before it is handed out, so the previous call's error cannot show up
    // again. The next call to this method clears the same object, so its result must be checked
    // before then.
    Status &rowCallStatus()
    {
        if (!rowStatus)
            rowStatus = std::make_unique<Status>(c->master);
        rowStatus->get()->init();
        return *rowStatus;
    }

    Private(Transaction &t) : tx(t), c(t.connection().d()) {}

    ITransaction *tra() const
    {
        // Looked up at each use and not kept, since the transaction may end between two calls on
        // the same statement.
        ITransaction *t = tx.d()->tra;
        if (!t)
            throw Error(QStringLiteral("A transação não está ativa."), 0, {}, sql);
        return t;
    }

    void releaseAll()
    {
        // Goes from the cursor to the metadata to the statement they came from. A successful close
        // or free gives up the interface itself, so release is called only after a failure. The
        // pointers are cleared, which makes a second call harmless.
        Status status(c->master);
        if (cursor) {
            cursor->close(status.get());
            if (status.failed())
                cursor->release();
            cursor = nullptr;
        }
        if (inMeta)
            inMeta->release();
        if (inMsg)
            inMsg->release();
        inMsg = nullptr;
        if (outMeta)
            outMeta->release();
        inMeta = outMeta = nullptr;
        if (stmt) {
            Status s2(c->master);
            stmt->free(s2.get());
            if (s2.failed())
                stmt->release();
            stmt = nullptr;
        }
    }

    // The message type a bound value travels as; the engine converts it to
    // the parameter's own type. False for a null, which any type carries.
    bool wanted(unsigned i, const QVariant &v, Slot *s)
    {
        // Besides filling the slot, this leaves texts[i] or encodeDirect[i] set for the fill loop
        // in buildInput. It must therefore run for each value on each execution, even when the
        // layout will be reused.
        const int type = v.typeId();
        const unsigned described = described_[i].type;
        // The common case first: a text in a one-byte character set, encoded
        // straight into the message when it is filled.
        if (type == QMetaType::QString && !c->utf8 && described != SQL_BLOB) {
            const QString &text = *static_cast<const QString *>(v.constData());
            if (text.isNull())
                return false;
            // Here the number of UTF-16 units is taken as the number of bytes, which holds because
            // the character set uses one byte per character. The length is thus known before
            // anything is encoded.
            if (text.size() > kMaxText)
                throw Error(QStringLiteral("Valor de parâmetro longo demais (%1 bytes).").arg(text.size()), 0, {},
                            sql);
            *s = {SQL_VARYING, 0, unsigned(std::max<qsizetype>(1, text.size())), c->charset};
            encodeDirect[i] = true;
            return true;
        }
        // An unbound parameter is an invalid QVariant and is treated like a typed null.
        if (type == QMetaType::UnknownType || v.isNull())
            return false;
        *s = Slot();
        if (described == SQL_BLOB) {   // written as a blob when the message is filled
            *s = described_[i];
            return true;
        }
        switch (type) {
        case QMetaType::Bool:
            // A boolean is sent as such only to a boolean parameter. For another non-blob type it
            // falls through and travels as the integer 0 or 1.
            if (described == SQL_BOOLEAN) {
                *s = described_[i];
                return true;
            }
            [[fallthrough]];
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            *s = {SQL_INT64, 0, sizeof(ISC_INT64)};
            return true;
        case QMetaType::Double:
        case QMetaType::Float:
            *s = {SQL_DOUBLE, 0, sizeof(double)};
            return true;
        case QMetaType::QDate:
            *s = {SQL_TYPE_DATE, 0, sizeof(ISC_DATE)};
            return true;
        case QMetaType::QDateTime:
            *s = {SQL_TIMESTAMP, 0, sizeof(ISC_TIMESTAMP)};
            return true;
        case QMetaType::QTime:
            *s = {SQL_TYPE_TIME, 0, sizeof(ISC_TIME)};
            return true;
        default:
            break;
        }
        // The mantissa travels as an integer and the scale changes sign: 123.45, held as 12345
        // with scale 2, gets a slot scale of -2.
        if (type == qMetaTypeId<Decimal>()) {
            *s = {SQL_INT64, -v.value<Decimal>().scale(), sizeof(ISC_INT64)};
            return true;
        }
        // Any other value travels as its encoded text.
        texts[i] = type == QMetaType::QByteArray ? v.toByteArray() : c->encode(v.toString());
        // The limit applies to the encoded bytes, not the characters: "ção" has 3 characters but 5
        // bytes in UTF-8. An empty text still asks for a slot length of 1, while its stored count
        // is 0.
        if (texts[i].size() > kMaxText)
            throw Error(QStringLiteral("Valor de parâmetro longo demais (%1 bytes).").arg(texts[i].size()), 0, {}, sql);
        *s = {SQL_VARYING, 0, unsigned(std::max<qsizetype>(1, texts[i].size())),
              type == QMetaType::QByteArray ? 1u : c->charset};
        encodeDirect[i] = false;
        return true;
    }

    static bool fits(const Slot &have, const Slot &want)
    {
        // A text slot may be longer than needed, since the text carries its own count: a slot of
        // 20 takes 5 bytes, but 21 bytes force a new layout. A change of type, scale or character
        // set does so too, for instance a decimal with 3 places after one with 2.
        return have.type == want.type && have.scale == want.scale && have.charset == want.charset
            && (have.type == SQL_VARYING ? have.length >= want.length : have.length == want.length);
    }

    // Lays out a new input message for the bound values. A text gets room for
    // the parameter's declared size, so that the next rows fit the same message.
    void layout(Status &status, const std::vector<Slot> &want, const std::vector<bool> &given)
    {
        const unsigned count = unsigned(params.size());
        IMetadataBuilder *builder = inMeta->getBuilder(status.get());
        c->check(status, sql);
        std::vector<Slot> chosen(count);
        for (unsigned i = 0; i < count && !status.failed(); ++i) {
            // A null keeps the slot of the previous message, or the engine's own type the first
            // time, so it never forces a layout by itself. If that type differs from what a later
            // value travels as, fits() fails then and the message is laid out anew.
            Slot s = given[i] ? want[i] : (inMsg ? inSlots[i] : described_[i]);
            if (s.type == SQL_VARYING) {
                // With a declared length of 40, a text of 5 gets 40. If the previous message had
                // 60 for this parameter it stays 60, so the room for a text does not shrink from
                // one layout to the next and alternating lengths do not cause repeated rebuilds.
                const Slot &d = described_[i];
                if ((d.type == SQL_VARYING || d.type == SQL_TEXT) && d.length > s.length)
                    s.length = std::min<unsigned>(d.length, kMaxText);
                if (inMsg && inSlots[i].type == SQL_VARYING && inSlots[i].length > s.length)
                    s.length = inSlots[i].length;
            }
            chosen[i] = s;
            builder->setType(status.get(), i, s.type);
            builder->setLength(status.get(), i, s.length);
            if (s.type == SQL_INT64 || s.type == SQL_DOUBLE)
                builder->setScale(status.get(), i, s.scale);
            if (s.type == SQL_VARYING)
                builder->setCharSet(status.get(), i, s.charset);
        }
        IMessageMetadata *meta = status.failed() ? nullptr : builder->getMetadata(status.get());
        // Released before the check, because the check throws on failure and nothing else would
        // free the builder.
        builder->release();
        c->check(status, sql);
        // Offsets depend on the types and lengths of the fields before them, so they can be read
        // only from the finished metadata.
        for (unsigned i = 0; i < count; ++i) {
            chosen[i].offset = meta->getOffset(status.get(), i);
            chosen[i].nullOffset = meta->getNullOffset(status.get(), i);
        }
        const unsigned length = meta->getMessageLength(status.get());
        if (status.failed()) {
            meta->release();
            c->raise(status, sql);
        }
        // The old message is given up only after the last call that can fail here. An error thrown
        // earlier leaves the previous message, slots and buffer matching one another.
        if (inMsg)
            inMsg->release();
        inMsg = meta;
        inSlots = std::move(chosen);
        // Resizes the buffer to the message length and zeroes it, including the gaps between
        // fields.
        inBuffer.fill('\0', int(length));
    }

    // The input message for the bound values: the one of the last execution
    // while every value fits its layout, else a new one.
    IMessageMetadata *buildInput()
    {
        const unsigned count = unsigned(params.size());
        // Without parameters there is no message; run and open then pass a null buffer too.
        if (count == 0)
            return nullptr;
        bool reuse = inMsg != nullptr;
        // The loop does not stop at the first value that fails to fit: a new layout needs the
        // wanted slot of every value, and the fill below needs its prepared text.
        for (unsigned i = 0; i < count; ++i) {
            given[i] = wanted(i, params[i], &want[i]);
            if (given[i] && reuse && !fits(inSlots[i], want[i]))
                reuse = false;
        }
        if (!reuse) {
            Status status(c->master);
            layout(status, want, given);
        }

        // Taken after layout, which may have moved the buffer to a new allocation.
        auto *buf = reinterpret_cast<unsigned char *>(inBuffer.data());
        for (unsigned i = 0; i < count; ++i) {
            const Slot &s = inSlots[i];
            unsigned char *field = buf + s.offset;
            if (!given[i]) {
                // Only the null marker is written. The field may still hold bytes of an earlier
                // execution, which the engine ignores for a null.
                writeAt<short>(buf + s.nullOffset, -1);
                continue;
            }
            writeAt<short>(buf + s.nullOffset, 0);
            const QVariant &v = params[i];
            switch (s.type) {
            case SQL_BOOLEAN:
                *field = v.toBool() ? 1 : 0;
                break;
            case SQL_INT64:
                if (v.typeId() == qMetaTypeId<Decimal>())
                    writeAt<ISC_INT64>(field, v.value<Decimal>().mantissa());
                else
                    writeAt<ISC_INT64>(field, v.toLongLong());
                break;
            case SQL_DOUBLE:
                writeAt<double>(field, v.toDouble());
                break;
            case SQL_TYPE_DATE:
                writeAt<ISC_DATE>(field, encodeDate(v.toDate()));
                break;
            case SQL_TIMESTAMP: {
                // Date and clock time are written as the value shows them, with no conversion
                // between zones, because a TIMESTAMP carries no zone.
                const QDateTime dt = v.toDateTime();
                writeAt<ISC_TIMESTAMP>(field, ISC_TIMESTAMP{encodeDate(dt.date()), encodeTime(dt.time())});
                break;
            }
            case SQL_TYPE_TIME:
                writeAt<ISC_TIME>(field, encodeTime(v.toTime()));
                break;
            case SQL_VARYING:
                if (encodeDirect[i]) {
                    const QString &text = *static_cast<const QString *>(v.constData());
                    // The two-byte count comes first and the text follows at field + 2. kMaxText
                    // keeps the count within an unsigned short.
                    writeAt<unsigned short>(field, static_cast<unsigned short>(text.size()));
                    // This relies on encodeInto writing exactly text.size() bytes, the count
                    // stored just above and the room checked by fits().
                    c->encodeInto(text, reinterpret_cast<char *>(field + 2));
                } else {
                    writeAt<unsigned short>(field, static_cast<unsigned short>(texts[i].size()));
                    std::memcpy(field + 2, texts[i].constData(), size_t(texts[i].size()));
                }
                break;
            case SQL_BLOB:
                // The message holds only the blob's id. A new blob is created for each execution,
                // even when the message layout is reused.
                writeAt<ISC_QUAD>(field, writeBlob(v));
                break;
            default:
                throw Error(QStringLiteral("Tipo de parâmetro não suportado (%1).").arg(s.type), 0, {}, sql);
            }
        }
        // Still owned by this object; callers pass it on and must not release it.
        return inMsg;
    }

    ISC_QUAD writeBlob(const QVariant &v)
    {
        Status status(c->master);
        const QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : c->encode(v.toString());
        ISC_QUAD id;
        IBlob *blob = c->attachment->createBlob(status.get(), tra(), &id, 0, nullptr);
        c->check(status, sql);
        // The bytes go out in segments of at most 32000: 70000 bytes are sent as 32000, 32000 and
        // 6000. Empty data puts no segment and closes an empty blob.
        for (qsizetype pos = 0; pos < bytes.size() && !status.failed(); pos += 32000) {
            const qsizetype len = std::min<qsizetype>(32000, bytes.size() - pos);
            blob->putSegment(status.get(), unsigned(len), bytes.constData() + pos);
        }
        if (!status.failed())
            blob->close(status.get());
        // Covers a failed segment as well as a failed close; in both cases the blob interface is
        // still ours to release.
        if (status.failed()) {
            blob->release();
            c->raise(status, sql);
        }
        return id;
    }

    // A typed read of a column of another type.
    [[noreturn]] void wrongType(int index, const char *what) const
    {
        throw Error(QStringLiteral("A coluna %1 não é %2.").arg(columns[index].name, QString::fromUtf8(what)), 0, {},
                    sql);
    }

    // The value of a column of the current row in the message; null for a null.
    const unsigned char *field(int index) const
    {
        // Neither the index nor hasRow is checked here, so callers of the typed readers must have
        // a current row and a valid column.
        const auto *buf = reinterpret_cast<const unsigned char *>(outBuffer.constData());
        if (readAt<short>(buf + outNullOffsets[index]) != 0)
            return nullptr;
        return buf + outOffsets[index];
    }

    QVariant decodeValue(int index) const
    {
        const auto *buf = reinterpret_cast<const unsigned char *>(outBuffer.constData());
        if (readAt<short>(buf + outNullOffsets[index]) != 0)
            return {};
        const Column &col = columns[index];
        const unsigned char *p = buf + outOffsets[index];
        switch (col.sqlType) {
        case SQL_TEXT:
            // Character set 1 is handed back as raw bytes, since decoding it as text would alter
            // the data.
            if (col.charSet == 1)
                return QByteArray(reinterpret_cast<const char *>(p), col.length);
            return c->decode(reinterpret_cast<const char *>(p), col.length);
        case SQL_VARYING: {
            const int len = readAt<unsigned short>(p);
            if (col.charSet == 1)
                return QByteArray(reinterpret_cast<const char *>(p + 2), len);
            return c->decode(reinterpret_cast<const char *>(p + 2), len);
        }
        case SQL_SHORT:
            // The stored integer is the mantissa and the engine's scale is negative: 12.34 arrives
            // as 1234 with scale -2 and becomes Decimal(1234, 2). A scale of 0 gives a plain
            // integer.
            if (col.scale < 0)
                return QVariant::fromValue(Decimal(readAt<ISC_SHORT>(p), -col.scale));
            return int(readAt<ISC_SHORT>(p));
        case SQL_LONG:
            if (col.scale < 0)
                return QVariant::fromValue(Decimal(readAt<ISC_LONG>(p), -col.scale));
            return int(readAt<ISC_LONG>(p));
        case SQL_INT64:
            if (col.scale < 0)
                return QVariant::fromValue(Decimal(readAt<ISC_INT64>(p), -col.scale));
            return qint64(readAt<ISC_INT64>(p));
        case SQL_FLOAT:
            return double(readAt<float>(p));
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return readAt<double>(p);
        case SQL_BOOLEAN:
            return *p != 0;
        case SQL_TYPE_DATE:
            return decodeDate(readAt<ISC_DATE>(p));
        case SQL_TYPE_TIME:
            return decodeTime(readAt<ISC_TIME>(p));
        case SQL_TIMESTAMP:
            return localDateTime(readAt<ISC_TIMESTAMP>(p));
        case SQL_BLOB:
            // The whole blob is read at this point, so the transaction must still be active. Only
            // subtype 1 with a character set other than 1 is decoded as text.
            return readBlob(readAt<ISC_QUAD>(p), col.subType == 1 && col.charSet != 1);
        case SQL_NULL:
            return {};
        default:
            throw Error(QStringLiteral("Tipo de coluna não suportado (%1) em %2.").arg(col.sqlType).arg(col.name), 0,
                        {}, sql);
        }
    }

    // The wall-clock time of a TIMESTAMP as a QDateTime that stands for the
    // same instant as the local time would: at the local zone's offset of
    // its day, or a local QDateTime on a day the zone changes its offset.
    QDateTime localDateTime(const ISC_TIMESTAMP &ts) const
    {
        const QDate date = decodeDate(ts.timestamp_date);
        const QTime time = decodeTime(ts.timestamp_time);
        auto it = dayOffsets.find(ts.timestamp_date);
        if (it == dayOffsets.end()) {
            // The offset is sampled at both ends of the day. If both are -10800, that number
            // serves for the whole day; if they differ, the day is stored as kShifting and each of
            // its values asks the time zone.
            const int start = QDateTime(date, QTime(0, 0)).offsetFromUtc();
            const int end = QDateTime(date, QTime(23, 59, 59, 999)).offsetFromUtc();
            it = dayOffsets.emplace(ts.timestamp_date, start == end ? start : kShifting).first;
        }
        if (it->second == kShifting)
            return QDateTime(date, time);
        return QDateTime(date, time, Qt::OffsetFromUTC, it->second);
    }

    QVariant readBlob(ISC_QUAD id, bool text) const
    {
        Status status(c->master);
        IBlob *blob = c->attachment->openBlob(status.get(), tra(), &id, 0, nullptr);
        c->check(status, sql);
        QByteArray bytes;
        char chunk[32768];
        for (;;) {
            unsigned got = 0;
            const int rc = blob->getSegment(status.get(), sizeof(chunk), chunk, &got);
            // RESULT_SEGMENT means the segment is longer than the chunk and the rest comes with
            // the next call. Treating it as an end or an error would cut the blob short.
            if (rc == IStatus::RESULT_OK || rc == IStatus::RESULT_SEGMENT) {
                bytes.append(chunk, got);
                continue;
            }
            break;
        }
        // The loop ends both at the end of the data and on an error; only the status tells them
        // apart.
        if (status.failed()) {
            blob->release();
            c->raise(status, sql);
        }
        blob->close(status.get());
        if (status.failed())
            blob->release();
        if (text)
            return c->decode(bytes.constData(), int(bytes.size()));
        return bytes;
    }
};

Statement::Statement(Transaction &transaction, const QString &sql)
    : m_d(std::make_unique<Private>(transaction))
{
    Private &d = *m_d;
    d.sql = sql;
    const QString text = rewriteNamedParameters(sql, &d.parameterNames);
    const QByteArray bytes = d.c->encode(text);
    ITransaction *tra = d.tra();   // throws first when the transaction (or its connection) has ended
    Status status(d.c->master);
    d.stmt = d.c->attachment->prepare(status.get(), tra, bytes.size(), bytes.constData(), 3,
                                      IStatement::PREPARE_PREFETCH_METADATA);
    d.c->check(status, sql);
    d.inMeta = d.stmt->getInputMetadata(status.get());
    if (!status.failed())
        d.outMeta = d.stmt->getOutputMetadata(status.get());
    if (status.failed()) {
        // The destructor does not run for an object whose constructor throws, so the interfaces
        // obtained so far must be released here.
        d.releaseAll();
        d.c->raise(status, sql);
    }
    d.type = d.stmt->getType(status.get());
    const unsigned inCount = d.inMeta->getCount(status.get());
    // The entries start as invalid variants, so a parameter that is never bound is sent as null.
    d.params = QVariantList(int(inCount));
    d.texts.resize(inCount);
    d.encodeDirect.resize(inCount);
    d.want.resize(inCount);
    d.given.resize(inCount);
    d.described_.resize(inCount);
    for (unsigned i = 0; i < inCount; ++i) {
        Slot &s = d.described_[i];
        // The lowest bit of the type code says whether the value may be null. It is cleared so the
        // type can be compared and switched on; columns are treated the same way below.
        s.type = d.inMeta->getType(status.get(), i) & ~1u;
        s.scale = d.inMeta->getScale(status.get(), i);
        s.length = d.inMeta->getLength(status.get(), i);
        s.charset = d.inMeta->getCharSet(status.get(), i);
    }
    if (!d.parameterNames.isEmpty() && d.parameterNames.size() != int(inCount))
        d.parameterNames.clear();   // named and positional mixed: bind by position only

    const unsigned outCount = d.outMeta->getCount(status.get());
    d.outBuffer.fill('\0', int(d.outMeta->getMessageLength(status.get())));
    for (unsigned i = 0; i < outCount; ++i) {
        Column col;
        col.field = QString::fromUtf8(d.outMeta->getField(status.get(), i));
        col.relation = QString::fromUtf8(d.outMeta->getRelation(status.get(), i));
        col.name = QString::fromUtf8(d.outMeta->getAlias(status.get(), i));
        if (col.name.isEmpty())
            col.name = col.field;
        col.sqlType = int(d.outMeta->getType(status.get(), i) & ~1u);
        col.subType = d.outMeta->getSubType(status.get(), i);
        col.length = int(d.outMeta->getLength(status.get(), i));
        col.scale = d.outMeta->getScale(status.get(), i);
        col.charSet = int(d.outMeta->getCharSet(status.get(), i));
        col.nullable = d.outMeta->isNullable(status.get(), i);
        d.columns.append(col);
        d.outOffsets.append(d.outMeta->getOffset(status.get(), i));
        d.outNullOffsets.append(d.outMeta->getNullOffset(status.get(), i));
        const QString key = col.name.toUpper();
        // When two columns share a name, the first keeps it: in "SELECT a.ID, b.ID" the name ID
        // finds column 0, and the second is reached by its index.
        if (!d.columnByName.contains(key))
            d.columnByName.insert(key, int(i));
    }
    d.lastTexts.assign(outCount, {});
    if (status.failed()) {
        d.releaseAll();
        d.c->raise(status, sql);
    }
}

Statement::~Statement()
{
    m_d->releaseAll();
}

int Statement::parameterCount() const
{
    return int(m_d->params.size());
}

QStringList Statement::parameterNames() const
{
    return m_d->parameterNames;
}

void Statement::bind(int index, const QVariant &value)
{
    bind(index, QVariant(value));
}

void Statement::bind(int index, QVariant &&value)
{
    // The index counts from 0 while the message counts from 1: index 2 on a statement with two
    // parameters is reported as parameter 3.
    if (index < 0 || index >= m_d->params.size())
        throw Error(QStringLiteral("Parâmetro %1 inexistente.").arg(index + 1), 0, {}, m_d->sql);
    // The value stays bound after an execution, so a repeated run needs to bind only what changes.
    m_d->params[index] = std::move(value);
}

void Statement::bind(const QString &name, const QVariant &value)
{
    const QString key = name.toUpper();
    bool found = false;
    // The search goes through the whole list, because a name used several times in the text has
    // one position per use and each must receive the value.
    for (int i = 0; i < m_d->parameterNames.size(); ++i) {
        if (m_d->parameterNames[i] == key) {
            m_d->params[i] = value;
            found = true;
        }
    }
    if (!found)
        throw Error(QStringLiteral("Parâmetro :%1 inexistente.").arg(name), 0, {}, m_d->sql);
}

void Statement::run()
{
    Private &d = *m_d;
    // An open cursor would still be reading into the row buffer that this execution may fill, so
    // it is closed first.
    closeCursor();
    if (d.type == isc_info_sql_stmt_select || d.type == isc_info_sql_stmt_select_for_upd)
        throw Error(QStringLiteral("Uma consulta deve ser aberta como cursor."), 0, {}, d.sql);
    IMessageMetadata *in = d.buildInput();
    Status &status = d.rowCallStatus();
    // A statement that returns columns without being a query delivers its single row straight into
    // the row buffer, where value() reads it without a fetch.
    const bool hasOutput = !d.columns.isEmpty();
    d.stmt->execute(status.get(), d.tra(), in, in ? d.inBuffer.data() : nullptr, hasOutput ? d.outMeta : nullptr,
                    hasOutput ? d.outBuffer.data() : nullptr);
    d.c->check(status, d.sql);
    d.hasRow = hasOutput;
}

int Statement::execute()
{
    run();
    Private &d = *m_d;
    Status status(d.c->master);
    // The count takes a further call on the statement after the execution; callers that do not
    // need it can use run().
    const ISC_UINT64 affected = d.stmt->getAffectedRecords(status.get());
    d.c->check(status, d.sql);
    return int(affected);
}

void Statement::open()
{
    Private &d = *m_d;
    closeCursor();
    IMessageMetadata *in = d.buildInput();
    Status status(d.c->master);
    d.cursor = d.stmt->openCursor(status.get(), d.tra(), in, in ? d.inBuffer.data() : nullptr, d.outMeta, 0);
    d.c->check(status, d.sql);
    // No row is current until the first successful fetch, so value() throws if it is called right
    // after open.
    d.hasRow = false;
}

bool Statement::fetch()
{
    Private &d = *m_d;
    if (!d.cursor)
        return false;
    Status &status = d.rowCallStatus();
    const int rc = d.cursor->fetchNext(status.get(), d.outBuffer.data());
    d.c->check(status, d.sql);
    if (rc == IStatus::RESULT_OK) {
        d.hasRow = true;
        return true;
    }
    // At the end of the rows the cursor is closed at once. Further calls then return false without
    // reaching the engine, until open is called again.
    d.hasRow = false;
    closeCursor();
    return false;
}

void Statement::closeCursor()
{
    Private &d = *m_d;
    if (!d.cursor)
        return;
    Status status(d.c->master);
    IResultSet *cursor = d.cursor;
    // The member is cleared before the close, so that releaseAll cannot close the same cursor
    // again. A failure to close is not reported; the interface is just released. The row buffer is
    // untouched and a fetched row stays readable.
    d.cursor = nullptr;
    cursor->close(status.get());
    if (status.failed())
        cursor->release();
}

const QList<Column> &Statement::columns() const
{
    return m_d->columns;
}

int Statement::columnIndex(const QString &name) const
{
    // The map's keys are upper-cased too, so the lookup ignores case; an unknown name gives -1.
    return m_d->columnByName.value(name.toUpper(), -1);
}

QVariant Statement::value(int index) const
{
    if (index < 0 || index >= m_d->columns.size())
        throw Error(QStringLiteral("Coluna %1 inexistente.").arg(index), 0, {}, m_d->sql);
    if (!m_d->hasRow)
        throw Error(QStringLiteral("Nenhuma linha corrente."), 0, {}, m_d->sql);
    return m_d->decodeValue(index);
}

QVariant Statement::value(const QString &name) const
{
    const int index = columnIndex(name);
    if (index < 0)
        throw Error(QStringLiteral("Coluna %1 inexistente.").arg(name), 0, {}, m_d->sql);
    return value(index);
}

bool Statement::isNull(int index) const
{
    const auto *buf = reinterpret_cast<const unsigned char *>(m_d->outBuffer.constData());
    return readAt<short>(buf + m_d->outNullOffsets[index]) != 0;
}

// Gives date and time separately, without building a QDateTime or asking for a zone offset. A
// plain DATE yields midnight. For a null it returns false and leaves both outputs as they were.
bool Statement::dateParts(int index, QDate *date, QTime *time) const
{
    const Private &d = *m_d;
    const unsigned char *p = d.field(index);
    if (!p)
        return false;
    switch (d.columns[index].sqlType) {
    case SQL_TYPE_DATE:
        *date = decodeDate(readAt<ISC_DATE>(p));
        *time = QTime(0, 0);
        return true;
    case SQL_TIMESTAMP: {
        const auto ts = readAt<ISC_TIMESTAMP>(p);
        *date = decodeDate(ts.timestamp_date);
        *time = decodeTime(ts.timestamp_time);
        return true;
    }
    default:
        d.wrongType(index, "uma data");
    }
}

// The three integer widths are widened to 64 bits; another column type throws. A null returns
// false and does not touch the output.
bool Statement::integer(int index, qint64 *value) const
{
    const Private &d = *m_d;
    const unsigned char *p = d.field(index);
    if (!p)
        return false;
    switch (d.columns[index].sqlType) {
    case SQL_SHORT:
        *value = readAt<ISC_SHORT>(p);
        return true;
    case SQL_LONG:
        *value = readAt<ISC_LONG>(p);
        return true;
    case SQL_INT64:
        *value = readAt<ISC_INT64>(p);
        return true;
    default:
        d.wrongType(index, "inteira");
    }
}

bool Statement::text(int index, QString *value) const
{
    const Private &d = *m_d;
    const unsigned char *p = d.field(index);
    if (!p)
        return false;
    const Column &col = d.columns[index];
    // Raw bytes are refused along with the non-text types, as they have no character set to decode
    // from.
    if (col.charSet == 1 || (col.sqlType != SQL_TEXT && col.sqlType != SQL_VARYING))
        d.wrongType(index, "um texto");
    const char *bytes = reinterpret_cast<const char *>(p);
    size_t length = size_t(col.length);
    if (col.sqlType == SQL_VARYING) {
        length = readAt<unsigned short>(p);
        bytes += 2;
    }
    Private::LastText &last = d.lastTexts[size_t(index)];
    // Once a column reaches the limit its misses no longer change, so from then on its values are
    // decoded without comparison for the life of the statement.
    if (last.misses >= Private::kGiveUp) {
        *value = d.c->decode(bytes, int(length));
        return true;
    }
    // Comparing the engine's bytes avoids decoding, and a match shares the QString already made.
    // The count starts again, so only an unbroken run of differing values leads to giving up.
    if (last.known && last.bytes.size() == length && std::memcmp(last.bytes.data(), bytes, length) == 0) {
        last.misses = 0;
        *value = last.text;
        return true;
    }
    *value = d.c->decode(bytes, int(length));
    // The first value is only stored and counts as no miss. If each later one differs from its
    // predecessor, the 64th miss comes at the 65th value read; the copies are then freed and no
    // longer kept.
    if (last.known && ++last.misses >= Private::kGiveUp) {
        last.bytes = std::string();
        last.text = QString();
        return true;
    }
    last.bytes.assign(bytes, length);
    last.text = *value;
    last.known = true;
    return true;
}

// Accepts only floating-point columns; an integer or decimal column throws instead of being
// converted. A null returns false.
bool Statement::floating(int index, double *value) const
{
    const Private &d = *m_d;
    const unsigned char *p = d.field(index);
    if (!p)
        return false;
    switch (d.columns[index].sqlType) {
    case SQL_FLOAT:
        *value = double(readAt<float>(p));
        return true;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        *value = readAt<double>(p);
        return true;
    default:
        d.wrongType(index, "de ponto flutuante");
    }
}

bool Statement::boolean(int index, bool *value) const
{
    const Private &d = *m_d;
    const unsigned char *p = d.field(index);
    if (!p)
        return false;
    if (d.columns[index].sqlType != SQL_BOOLEAN)
        d.wrongType(index, "lógica");
    *value = *p != 0;
    return true;
}

const QString &Statement::sql() const
{
    return m_d->sql;
}

// Values are bound by position: one too many throws in bind, and any left out are sent as null.
// The rows are gathered in memory, so this suits results of modest size.
QList<QVariantList> queryAll(Transaction &transaction, const QString &sql, const QVariantList &params)
{
    Statement st(transaction, sql);
    for (int i = 0; i < params.size(); ++i)
        st.bind(i, params[i]);
    st.open();
    QList<QVariantList> rows;
    const int n = int(st.columns().size());
    while (st.fetch()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row.append(st.value(i));
        rows.append(row);
    }
    return rows;
}

QVariant queryValue(Transaction &transaction, const QString &sql, const QVariantList &params)
{
    Statement st(transaction, sql);
    for (int i = 0; i < params.size(); ++i)
        st.bind(i, params[i]);
    st.open();
    // Having no row gives an invalid QVariant, the same result as a null in the first column, so a
    // caller cannot tell the two apart.
    if (!st.fetch())
        return {};
    const QVariant v = st.value(0);
    st.closeCursor();
    return v;
}

bool isRemotePath(const QString &database)
{
    // Either a protocol prefix, or a host of at least two characters with an optional "/port"
    // before a colon. "server:/data/a.fdb" and "server/3050:/data/a.fdb" match, while
    // "C:\data\a.fdb" does not, because a single letter before the colon is a drive.
    static const QRegularExpression remote(QStringLiteral("^(inet[46]?|xnet|wnet)://|^[^:/\\\\]{2,}(/[^:/\\\\]+)?:"),
                                           QRegularExpression::CaseInsensitiveOption);
    return remote.match(database).hasMatch();
}

} // namespace fb
