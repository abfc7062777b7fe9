// The binary data packet: a compact form of our own (not the platform's
// binary packet layout) for work files that are rewritten often.
//
// All numbers little-endian.
//
//   magic        8 bytes  "VRDSPKT" 0x1A
//   version      u16      1
//   field count  u32
//   per field    name (u32 byte length + UTF-8), type code u8 (below),
//                size i32, scale i32, flags u8 (1 required, 2 read-only)
//   row count    u32
//   per row      null bitmap, (field count + 7) / 8 bytes, bit f set when
//                field f is null; then each non-null value:
//                  small integer, integer     i32
//                  large integer              i64
//                  currency, numeric          i64 mantissa at the field's scale
//                  float                      f64 (IEEE 754)
//                  string, fixed, memo        u32 byte length + UTF-8
//                  blob                       u32 byte length + bytes
//                  date                       i64 Julian day
//                  date-time                  i64 Julian day + i32 ms of the day
//                  time                       i32 ms of the day
//                  boolean                    u8 0 / 1
//   checksum     32 bytes SHA-256 of everything before it
//
// Type codes: 1 small integer, 2 integer, 3 large integer, 4 float,
// 5 currency, 6 numeric, 7 string, 8 fixed text, 9 memo, 10 blob, 11 date,
// 12 date-time, 13 time, 14 boolean.

#include "dataset_p.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>

namespace ds {

namespace {

const QByteArray kMagic("VRDSPKT\x1a", 8);
const quint16 kVersion = 1;
// The length of a SHA-256 digest. The reader cuts this many bytes off the end, so it must change
// together with the hash algorithm.
const int kChecksumSize = 32;

struct TypeCode
{
    FieldType type;
    quint8 code;
};

// Used in both directions, by codeOf() when writing and by typeOf() when reading. The codes are
// stored in files, so an existing one must keep its meaning; the order of FieldType itself does
// not matter here.
const TypeCode kTypeCodes[] = {
    {FieldType::SmallInt, 1}, {FieldType::Integer, 2},   {FieldType::LargeInt, 3},  {FieldType::Float, 4},
    {FieldType::Currency, 5}, {FieldType::Numeric, 6},   {FieldType::String, 7},    {FieldType::FixedChar, 8},
    {FieldType::Memo, 9},     {FieldType::Blob, 10},     {FieldType::Date, 11},     {FieldType::DateTime, 12},
    {FieldType::Time, 13},    {FieldType::Boolean, 14},
};

// Returns 0 for a type without a table row. No row has the code 0, so typeOf() refuses it on
// reading: a new field type needs its row here before it can be stored.
quint8 codeOf(FieldType type)
{
    for (const TypeCode &t : kTypeCodes)
        if (t.type == type)
            return t.code;
    return 0;
}

// Leaves the target untouched when the code is unknown, so the caller must test the result.
bool typeOf(quint8 code, FieldType *type)
{
    for (const TypeCode &t : kTypeCodes)
        if (t.code == code) {
            *type = t.type;
            return true;
        }
    return false;
}

// Writes the length and the raw bytes separately instead of streaming the QByteArray, because
// QDataStream marks a null array with a special length. Here null and empty both become length 0.
void writeBytes(QDataStream &out, const QByteArray &bytes)
{
    out << quint32(bytes.size());
    out.writeRawData(bytes.constData(), int(bytes.size()));
}

// Thrown by the reading helpers, which do not know the file's name. readBinaryPacket() catches it
// and rethrows it as a FileError with the name added.
struct Damaged
{
    explicit Damaged(QString what, FileError::MisfitValue misfit = {})
        : what(std::move(what)), misfit(std::move(misfit))
    {
    }
    QString what;
    FileError::MisfitValue misfit = {};   // row 0: the packet itself is damaged
};

// Reads the payload in sequence and turns a short read into Damaged, so the callers need no checks
// of their own. It keeps a reference to the payload, which must therefore outlive it.
class Input
{
public:
    explicit Input(const QByteArray &payload) : m_payload(payload), m_in(payload)
    {
        // Both settings must match those in writeBinaryPacket(). QDataStream is big-endian by
        // default and would read the bytes of each number in reverse.
        m_in.setByteOrder(QDataStream::LittleEndian);
        m_in.setFloatingPointPrecision(QDataStream::DoublePrecision);
    }

    template<typename T>
    T read()
    {
        // Reading past the end makes QDataStream set its status rather than throw, so the status
        // is checked before the value is handed on.
        T value{};
        m_in >> value;
        check();
        return value;
    }

    QByteArray bytes()
    {
        const quint32 length = read<quint32>();
        // Checked before the buffer is allocated, so a damaged length cannot ask for a huge block.
        // In a payload of 100 bytes with the position at 60 after the length, 40 is accepted and
        // 41 refused.
        if (length > quint32(m_payload.size()) - quint32(m_in.device()->pos()))
            throw Damaged{QStringLiteral("a length runs past the end of the file")};
        QByteArray result(int(length), Qt::Uninitialized);
        if (m_in.readRawData(result.data(), int(length)) != int(length))
            throw Damaged{QStringLiteral("the file ends too early")};
        return result;
    }

    void check()
    {
        if (m_in.status() != QDataStream::Ok)
            throw Damaged{QStringLiteral("the file ends too early")};
    }

    void raw(char *target, int length)
    {
        if (m_in.readRawData(target, length) != length)
            throw Damaged{QStringLiteral("the file ends too early")};
    }

    void skip(int length)
    {
        if (m_in.skipRawData(length) != length)
            throw Damaged{QStringLiteral("the file ends too early")};
    }

    bool atEnd() const { return m_in.atEnd(); }

private:
    const QByteArray &m_payload;
    QDataStream m_in;
};

// A date of the calendar (years 1 to 9999, as the XML packet and the
// database hold them); another is refused with its row and field.
QDate validDate(qint64 julianDay, quint32 row, const FieldDef &def)
{
    const QDate d = QDate::fromJulianDay(julianDay);
    // A day number outside what QDate can hold is reported without row or field, so it ends as
    // plain damage. A valid date outside the calendar years carries its place along and ends as a
    // misfit.
    if (!d.isValid())
        throw Damaged{QStringLiteral("invalid date")};
    if (!values::inCalendar(d)) {
        MisfitValue where{int(row), def.name};
        where.why = MisfitValue::OutsideCalendar;
        where.type = def.type;
        where.value = QString::number(julianDay);
        throw Damaged{QStringLiteral("row %1, field '%2': the Julian day %3 is outside the years 1 to 9999")
                          .arg(row)
                          .arg(def.name)
                          .arg(julianDay),
                      where};
    }
    return d;
}

// Accepts 0 to 86399999, the milliseconds of one day; 86400000 would be the next midnight and is
// refused.
QTime validTime(qint32 msecs)
{
    const QTime t = QTime::fromMSecsSinceStartOfDay(msecs);
    if (msecs < 0 || !t.isValid())
        throw Damaged{QStringLiteral("invalid time")};
    return t;
}

} // namespace

// Looks at the leading magic only. A truncated or altered packet still counts as binary here and
// is refused later by readBinaryPacket().
bool isBinaryPacket(const QByteArray &data)
{
    return data.startsWith(kMagic);
}

QByteArray writeBinaryPacket(const QList<FieldDef> &defs, const std::vector<RecordPtr> &rows)
{
    QByteArray payload;
    {
        // The stream lives in its own block, so it is finished with the payload before the
        // checksum is appended to it.
        QDataStream out(&payload, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        out.setFloatingPointPrecision(QDataStream::DoublePrecision);
        // Written raw, without a length, because isBinaryPacket() compares the very first bytes of
        // the file.
        out.writeRawData(kMagic.constData(), int(kMagic.size()));
        out << kVersion << quint32(defs.size());
        for (const FieldDef &def : defs) {
            writeBytes(out, def.name.toUtf8());
            // The flags add up: a field both required and read-only gets 3.
            out << codeOf(def.type) << qint32(def.size) << qint32(def.scale)
                << quint8((def.required ? 1 : 0) | (def.readOnly ? 2 : 0));
        }
        out << quint32(rows.size());
        const int n = int(defs.size());
        // One bit per field, rounded up to whole bytes: 10 fields take 2 bytes, and a null in
        // field 9 (counted from 0) sets bit 1 of the second byte.
        QByteArray nulls((n + 7) / 8, '\0');
        for (const RecordPtr &record : rows) {
            // The buffer is shared by the rows, so without this the nulls of one row would carry
            // over into the next.
            nulls.fill('\0');
            for (int f = 0; f < n; ++f)
                if (!record->values[f].isValid())
                    nulls[f / 8] = char(quint8(nulls[f / 8]) | (1u << (f % 8)));
            out.writeRawData(nulls.constData(), int(nulls.size()));
            for (int f = 0; f < n; ++f) {
                const QVariant &v = record->values[f];
                // A null takes no bytes among the values. This must stay the same test as in the
                // bitmap loop, or the reader would take the following bytes for the wrong field.
                if (!v.isValid())
                    continue;
                switch (defs.at(f).type) {
                case FieldType::SmallInt:
                case FieldType::Integer:
                    out << qint32(v.toInt());
                    break;
                case FieldType::LargeInt:
                case FieldType::Currency:
                case FieldType::Numeric:
                    // Currency and numeric values are held as whole mantissas, so they are stored
                    // without rounding: 12.34 in a numeric field of scale 2 is 1234, and the scale
                    // stands in the field's header.
                    out << qint64(v.toLongLong());
                    break;
                case FieldType::Float:
                    out << v.toDouble();
                    break;
                case FieldType::String:
                case FieldType::FixedChar:
                case FieldType::Memo:
                    writeBytes(out, v.toString().toUtf8());
                    break;
                case FieldType::Blob:
                    writeBytes(out, v.toByteArray());
                    break;
                case FieldType::Date:
                    out << qint64(v.toDate().toJulianDay());
                    break;
                case FieldType::DateTime: {
                    // The record holds a date-time as one 64-bit number. It is split into day and
                    // time here, and values::wallClock() joins the two again on reading.
                    const qint64 wall = v.toLongLong();
                    out << qint64(values::wallDate(wall).toJulianDay())
                        << qint32(values::wallTime(wall).msecsSinceStartOfDay());
                    break;
                }
                case FieldType::Time:
                    out << qint32(v.toTime().msecsSinceStartOfDay());
                    break;
                case FieldType::Boolean:
                    out << quint8(v.toBool() ? 1 : 0);
                    break;
                }
            }
        }
    }
    // The hash is computed over the payload before it is appended, so it does not cover itself.
    payload += QCryptographicHash::hash(payload, QCryptographicHash::Sha256);
    return payload;
}

// Checks the envelope first (magic, length, checksum), then reads the fields and rows in the order
// writeBinaryPacket() wrote them. The content is returned only after the last check, so the caller
// gets the whole packet or a FileError, not a partial table.
Content readBinaryPacket(const QByteArray &data, const QString &sourceName)
{
    try {
        if (!isBinaryPacket(data))
            throw Damaged{QStringLiteral("not a binary data packet")};
        // The smallest length that gets past this is 40 bytes, 8 of magic and 32 of checksum.
        // Without it, the payload length computed next could be negative.
        if (data.size() < kMagic.size() + kChecksumSize)
            throw Damaged{QStringLiteral("the file ends too early")};
        // The packet without its checksum, read in place (no copy of a large file).
        const QByteArray payload = QByteArray::fromRawData(data.constData(), data.size() - kChecksumSize);
        // Verified before the contents are interpreted. The later checks still matter, because a
        // packet can have a matching checksum and yet hold values that do not fit.
        if (QCryptographicHash::hash(payload, QCryptographicHash::Sha256) != data.right(kChecksumSize))
            throw Damaged{QStringLiteral("the file is damaged (checksum mismatch)")};

        Input in(payload);
        in.skip(int(kMagic.size()));
        const quint16 version = in.read<quint16>();
        if (version != kVersion)
            throw Damaged{QStringLiteral("unknown binary packet version %1").arg(version)};
        const quint32 fieldCount = in.read<quint32>();
        // Refusing zero fields also protects the row count check below: with an empty bitmap, a
        // row would take no bytes and no row count would look too large.
        if (fieldCount == 0 || fieldCount > 4096)
            throw Damaged{QStringLiteral("implausible field count %1").arg(fieldCount)};
        Content content;
        for (quint32 f = 0; f < fieldCount; ++f) {
            FieldDef def;
            def.name = QString::fromUtf8(in.bytes());
            const quint8 code = in.read<quint8>();
            if (!typeOf(code, &def.type))
                throw Damaged{QStringLiteral("field '%1' has the unknown type code %2").arg(def.name).arg(code)};
            def.size = in.read<qint32>();
            def.scale = in.read<qint32>();
            const quint8 flags = in.read<quint8>();
            def.required = flags & 1;
            def.readOnly = flags & 2;
            // A signed 64-bit mantissa holds 18 full decimal digits, so a larger scale could not
            // be represented for all fractions.
            if (def.type == FieldType::Numeric && (def.scale < 0 || def.scale > 18))
                throw Damaged{QStringLiteral("field '%1' has the scale %2").arg(def.name).arg(def.scale)};
            content.defs << def;
        }
        const int n = int(fieldCount);
        const quint32 rowCount = in.read<quint32>();
        // Each row takes at least its null bitmap: a larger count is damage.
        if (quint64(rowCount) * quint64((n + 7) / 8) > quint64(payload.size()))
            throw Damaged{QStringLiteral("implausible row count %1").arg(rowCount)};
        // The count was checked just above, so this reservation is bounded by the file's size: 10
        // fields in a payload of 1000 bytes allow at most 500 rows.
        content.rows.reserve(rowCount);
        QByteArray nulls((n + 7) / 8, '\0');
        for (quint32 r = 0; r < rowCount; ++r) {
            RecordPtr record = Dataset::Private::makeRecord(n, 0);
            in.raw(nulls.data(), int(nulls.size()));
            for (int f = 0; f < n; ++f) {
                if (quint8(nulls[f / 8]) & (1u << (f % 8)))
                    continue;
                QVariant &v = record->values[f];
                switch (content.defs.at(f).type) {
                case FieldType::SmallInt:
                case FieldType::Integer:
                    v = int(in.read<qint32>());
                    break;
                case FieldType::LargeInt:
                case FieldType::Currency:
                case FieldType::Numeric:
                    v = qint64(in.read<qint64>());
                    break;
                case FieldType::Float:
                    v = in.read<double>();
                    break;
                case FieldType::String:
                case FieldType::FixedChar:
                case FieldType::Memo:
                    v = QString::fromUtf8(in.bytes());
                    break;
                case FieldType::Blob:
                    v = in.bytes();
                    break;
                case FieldType::Date:
                    // Rows are numbered from 1 in messages, because row 0 in a misfit means that
                    // the packet itself is damaged.
                    v = validDate(in.read<qint64>(), r + 1, content.defs.at(f));
                    break;
                case FieldType::DateTime: {
                    // The date is read in a statement of its own. As two arguments of one call,
                    // the reads could run in either order, and the time could be taken from the
                    // date's bytes.
                    const QDate date = validDate(in.read<qint64>(), r + 1, content.defs.at(f));
                    v = values::wallClock(date, validTime(in.read<qint32>()));
                    break;
                }
                case FieldType::Time:
                    v = validTime(in.read<qint32>());
                    break;
                case FieldType::Boolean:
                    v = in.read<quint8>() != 0;
                    break;
                }
                // The value must also fit its field's definition. The first one that does not
                // stops the load, and its row, field and value go along with the error.
                const QString misfit = values::misfit(content.defs.at(f), v);
                if (!misfit.isEmpty())
                    throw Damaged{QStringLiteral("row %1, field '%2': %3").arg(r + 1).arg(content.defs.at(f).name, misfit),
                                  values::misfitValue(content.defs.at(f), r + 1, v)};
            }
            content.rows.push_back(std::move(record));
        }
        // Bytes left over mean that the counts and the data disagree, so the packet is refused
        // although its rows could be read.
        if (!in.atEnd())
            throw Damaged{QStringLiteral("unexpected data after the last row")};
        return content;
    } catch (const Damaged &e) {
        // A row above 0 means that one value is at fault, so the caller can tell a misfit in a
        // known place from a damaged file.
        throw FileError(FileError::Load, sourceName, e.what, e.misfit.row > 0 ? FileError::Misfit : FileError::Damaged,
                        e.misfit);
    }
}

} // namespace ds
