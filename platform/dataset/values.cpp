/*
 * Converts field values between what callers hand in, the stored form and the text people read,
 * and puts stored values in order. toStorage() is the way in: it turns a QVariant into the one
 * representation of the field's type or throws an Error. The as...() readers, toPublic() and
 * displayText() are the way out and expect that representation. compare() and ranks() work on the
 * stored form directly. Every one of these needs the definition the value was stored under,
 * because a stored mantissa does not carry its scale.
 */
#include "values.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace ds::values {

namespace {

const QLocale &brazil()
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

// The id of fb::Decimal is given out at run time, so it cannot be a case label. That is why the
// conversions test for it with if.
int decimalTypeId()
{
    static const int id = qMetaTypeId<fb::Decimal>();
    return id;
}

// Bool is left out on purpose of the callers: toWholeNumber() turns it into 1 or 0 by itself,
// while a Float field refuses it.
bool isIntegral(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isFloating(int typeId)
{
    return typeId == QMetaType::Double || typeId == QMetaType::Float;
}

// The text of a value handed in, for messages.
QString textOf(const QVariant &value)
{
    if (value.typeId() == decimalTypeId())
        return value.value<fb::Decimal>().toString();
    return value.toString();
}

// Never returns, so a caller may end a branch or a whole function with it and needs no return
// value. The same holds for outOfRange() and cannotRead().
[[noreturn]] void invalidValue(const FieldDef &def, const QVariant &value)
{
    throw Error(QStringLiteral("%1 is not a valid %2 value for field '%3'")
                    .arg(quoteValue(textOf(value)), typeName(def.type), def.name));
}

[[noreturn]] void outOfRange(const FieldDef &def, const QVariant &value)
{
    throw Error(QStringLiteral("Value %1 is out of range for field '%2'").arg(quoteValue(textOf(value)), def.name));
}

[[noreturn]] void cannotRead(const FieldDef &def, const char *as)
{
    throw Error(QStringLiteral("Field '%1' of type %2 cannot be read as %3")
                    .arg(def.name, typeName(def.type), QLatin1String(as)));
}

// Number text as typed in Brazil ("1.234,56") or with a point ("1234.56"):
// the form fb::Decimal::fromString and toDouble read.
QString normalizedNumberText(const QString &text)
{
    // A comma decides the reading: "1.234,56" loses its points and becomes "1234.56". Without a
    // comma the point is the decimal point, so "1.234" is a little over one and not a thousand.
    QString t = text.trimmed();
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    return t;
}

// Reads with the C locale, so the result does not depend on the system's settings. "inf" and "nan"
// count as failures, and *result is left untouched whenever the answer is false.
bool parseDouble(const QString &text, double *result)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(normalizedNumberText(text), &ok);
    if (ok && std::isfinite(v))
        *result = v;
    return ok && std::isfinite(v);
}

// The decimal a text writes, at the scale of its own decimals.
bool parseDecimal(const QString &text, fb::Decimal *result, bool *tooLarge = nullptr)
{
    // Taking the scale from the text itself ("12.345" gives 3) keeps all its digits. Reduction to
    // the field's scale is left to the caller.
    const QString t = normalizedNumberText(text);
    const int point = t.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : int(t.size() - point - 1);
    return fb::Decimal::fromString(t, decimals, result, tooLarge);
}

// Whether a mantissa has no more digits than the field's precision. A
// precision beyond 18 digits (or none) leaves the whole 64-bit range.
bool fitsPrecision(const FieldDef &def, qint64 mantissa)
{
    // Ten to the 18th still fits in a qint64, ten to the 19th does not, hence the bound. With a
    // size of 5 the limit is 100000, so mantissas from -99999 to 99999 pass. Currency is not
    // limited here, whatever its size.
    if (def.type != FieldType::Numeric || def.size <= 0 || def.size > 18)
        return true;
    qint64 limit = 1;
    for (int i = 0; i < def.size; ++i)
        limit *= 10;
    return mantissa < limit && mantissa > -limit;
}

// The first format that matches wins, and the day comes first: "01/02/2024" is 1 February. A text
// in none of the forms gives an invalid date and no error; the caller decides.
QDate parseDate(const QString &text)
{
    const QString t = text.trimmed();
    for (const char *format : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "yyyyMMdd"}) {
        const QDate d = QDate::fromString(t, QLatin1String(format));
        if (d.isValid())
            return d;
    }
    return {};
}

QTime parseTime(const QString &text)
{
    const QString t = text.trimmed();
    for (const char *format : {"hh:mm:ss", "h:mm:ss", "hh:mm", "h:mm", "hh:mm:ss.zzz"}) {
        const QTime time = QTime::fromString(t, QLatin1String(format));
        if (time.isValid())
            return time;
    }
    return {};
}

// A text with a blank must hold a good date and a good time; if either half fails, the whole is
// invalid. Without a blank, a bare date means midnight, and what is left is tried as ISO text such
// as "2024-05-01T10:30:00".
QDateTime parseDateTime(const QString &text)
{
    const QString t = text.trimmed();
    const int blank = t.indexOf(QLatin1Char(' '));
    if (blank < 0) {
        const QDate d = parseDate(t);
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
        return QDateTime::fromString(t, Qt::ISODateWithMs);
    }
    const QDate d = parseDate(t.left(blank));
    const QTime time = parseTime(t.mid(blank + 1));
    if (d.isValid() && time.isValid())
        return QDateTime(d, time);
    return {};
}

// Takes English and Portuguese words in either case. False means the text is not understood, and
// *result is then unchanged; it does not mean that the value is false.
bool parseBoolean(const QString &text, bool *result)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("t") || t == QLatin1String("1")
        || t == QLatin1String("s") || t == QLatin1String("sim")) {
        *result = true;
        return true;
    }
    if (t == QLatin1String("false") || t == QLatin1String("f") || t == QLatin1String("0")
        || t == QLatin1String("n") || t == QString::fromUtf8("não") || t == QLatin1String("nao")) {
        *result = false;
        return true;
    }
    return false;
}

// Gives a 64-bit integer or throws. Narrower fields check their own range on the result, so the
// value is not cut to a smaller type before that check.
qint64 toWholeNumber(const FieldDef &def, const QVariant &value)
{
    const int t = value.typeId();
    if (isIntegral(t)) {
        // An unsigned value above the signed maximum would turn negative in toLongLong(), so it is
        // refused first.
        if (t == QMetaType::ULongLong && value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            outOfRange(def, value);
        return value.toLongLong();
    }
    if (isFloating(t)) {
        const double d = value.toDouble();
        // The bound lies a little under two to the 63rd, about 9.223e18, so llround() cannot
        // overflow. Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
        if (!std::isfinite(d) || std::fabs(d) >= 9.2e18)
            outOfRange(def, value);
        return std::llround(d);
    }
    if (t == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    if (t == decimalTypeId())
        return value.value<fb::Decimal>().rescaled(0).mantissa();
    if (t == QMetaType::QString) {
        bool ok = false;
        // Text is held to a stricter rule than a double: "12,5" and "12.0" are refused and not
        // rounded.
        const qint64 n = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            invalidValue(def, value);
        return n;
    }
    invalidValue(def, value);
}

// The mantissa at the field's scale, refused when it does not fit 64 bits
// or the field's precision (digits in all, when it has one).
qint64 toMantissa(const FieldDef &def, const QVariant &value)
{
    // At scale 2 the text "1.234,5" is read as 1234.5 and stored as the mantissa 123450.
    const int scale = storageScale(def);
    const int t = value.typeId();
    qint64 m = 0;
    // Rescaling can overflow in any of the branches, so one handler turns that into the Error that
    // names the field. The errors thrown inside the block are of another type and pass through it.
    try {
        if (t == decimalTypeId()) {
            m = value.value<fb::Decimal>().rescaled(scale).mantissa();
        } else if (isFloating(t)) {
            const double d = value.toDouble();
            if (!std::isfinite(d))
                outOfRange(def, value);
            m = fb::Decimal::fromDouble(d, scale).mantissa();
        } else if (t == QMetaType::QString) {
            fb::Decimal d;
            bool tooLarge = false;
            if (!parseDecimal(value.toString(), &d, &tooLarge)) {
                // A number that is well written but too big is reported as out of range, and other
                // unreadable text as invalid.
                if (tooLarge)
                    outOfRange(def, value);
                invalidValue(def, value);
            }
            m = d.rescaled(scale).mantissa();
        } else {
            // Integers and booleans come this way; toWholeNumber() throws for a type it does not
            // know, such as a date.
            m = fb::Decimal(toWholeNumber(def, value), 0).rescaled(scale).mantissa();
        }
    } catch (const fb::DecimalOverflow &) {
        outOfRange(def, value);
    }
    // Precision counts all digits at the field's scale, so the check has to wait for the rescaled
    // mantissa: a size of 5 with scale 2 allows 99999, which is 999.99.
    if (!fitsPrecision(def, m))
        outOfRange(def, value);
    return m;
}

// Text too long for a String or FixedChar field is shortened without an error. A Memo, or a size
// of 0, has no limit.
QString cutToWidth(const FieldDef &def, QString text)
{
    if ((def.type == FieldType::String || def.type == FieldType::FixedChar) && def.size > 0
        && text.size() > def.size)
        text.truncate(def.size);
    return text;
}

// The shortest exact text of a decimal, with a comma: 1234.50 -> "1234,5".
QString shortDecimalText(const fb::Decimal &d)
{
    QString s = d.toString();
    // Zeros are dropped only behind a point: "100.00" becomes "100", while a plain "100" keeps its
    // zeros.
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// Fifteen significant digits, as a double is shown to people: 0.1 + 0.2 -> "0,3".
QString shortDoubleText(double d)
{
    QString s = QString::number(d, 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// The mantissa 12345 at scale 2 is 123.45. Callers sort out null first, as an invalid QVariant
// would read as zero.
fb::Decimal exact(const FieldDef &def, const QVariant &stored)
{
    return fb::Decimal(stored.toLongLong(), storageScale(def));
}

// The text a value holds, read in place when it is stored as one; another
// stored type is converted into `held`.
const QString &textIn(const QVariant &value, QString &held)
{
    // The reference points into the variant or into `held`, so both must outlive its use. A second
    // call with the same `held` may overwrite the text the first one returned.
    if (value.metaType().id() == QMetaType::QString)
        return *static_cast<const QString *>(value.constData());
    held = value.toString();
    return held;
}

} // namespace

bool inCalendar(const QDate &date)
{
    return date.isValid() && date.year() >= 1 && date.year() <= 9999;
}

// Counts from the Julian day with no time zone involved, so a change to daylight saving time
// neither shifts nor repeats a stored value. An invalid time counts as midnight.
qint64 wallClock(const QDate &date, const QTime &time)
{
    return date.toJulianDay() * kMsPerDay + (time.isValid() ? time.msecsSinceStartOfDay() : 0);
}

QDate wallDate(qint64 wall)
{
    // Division in C++ rounds toward zero, but a moment before day 0 belongs to the day below: -1
    // divides to 0 and is corrected to day -1.
    qint64 day = wall / kMsPerDay;
    if (wall % kMsPerDay < 0)
        --day;
    return QDate::fromJulianDay(day);
}

QTime wallTime(qint64 wall)
{
    // The counterpart of the correction in wallDate(): -1 gives the last millisecond of the day
    // before. The two must change together, or date and time would no longer name the same moment.
    qint64 ms = wall % kMsPerDay;
    if (ms < 0)
        ms += kMsPerDay;
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

QVariant toStorage(const FieldDef &def, const QVariant &value)
{
    if (!value.isValid())
        return {};
    const int t = value.typeId();
    if (t == QMetaType::Nullptr)
        return {};
    // Blank text empties a number, date, time or boolean field. Text and blob fields keep it,
    // because there an empty value is not the same as null.
    if (!def.isText() && def.type != FieldType::Blob && t == QMetaType::QString && value.toString().trimmed().isEmpty())
        return {};

    switch (def.type) {
    case FieldType::SmallInt:
    case FieldType::Integer: {
        const qint64 n = toWholeNumber(def, value);
        const qint64 low = def.type == FieldType::SmallInt ? -32768 : std::numeric_limits<int>::min();
        const qint64 high = def.type == FieldType::SmallInt ? 32767 : std::numeric_limits<int>::max();
        // The check runs on the 64-bit number, ahead of the narrowing to int, which would
        // otherwise wrap a large value into a wrong one.
        if (n < low || n > high)
            outOfRange(def, value);
        return QVariant(int(n));
    }
    case FieldType::LargeInt:
        return QVariant(qint64(toWholeNumber(def, value)));
    case FieldType::Float: {
        if (isIntegral(t) || isFloating(t))
            return QVariant(value.toDouble());
        if (t == decimalTypeId())
            return QVariant(value.value<fb::Decimal>().toDouble());
        if (t == QMetaType::QString) {
            double d = 0;
            if (!parseDouble(value.toString(), &d))
                invalidValue(def, value);
            return QVariant(d);
        }
        invalidValue(def, value);
    }
    case FieldType::Currency:
    case FieldType::Numeric:
        return QVariant(qint64(toMantissa(def, value)));
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
        if (t == QMetaType::QString)
            return QVariant(cutToWidth(def, value.toString()));
        // Bytes are taken as UTF-8, and text put into a Blob field is written as UTF-8 as well.
        if (t == QMetaType::QByteArray)
            return QVariant(cutToWidth(def, QString::fromUtf8(value.toByteArray())));
        if (t == decimalTypeId())
            return QVariant(cutToWidth(def, value.value<fb::Decimal>().toString()));
        if (!value.canConvert<QString>())
            invalidValue(def, value);
        return QVariant(cutToWidth(def, value.toString()));
    case FieldType::Blob:
        if (t == QMetaType::QByteArray)
            return value;
        if (t == QMetaType::QString)
            return QVariant(value.toString().toUtf8());
        invalidValue(def, value);
    case FieldType::Date: {
        QDate d;
        if (t == QMetaType::QDate)
            d = value.toDate();
        else if (t == QMetaType::QDateTime)
            d = value.toDateTime().date();
        else if (t == QMetaType::QString)
            d = parseDate(value.toString());
        // A source type that none of the branches takes leaves the date invalid, so this one test
        // refuses both unreadable text and values of an unsuitable type. DateTime and Time work
        // the same way.
        if (!d.isValid())
            invalidValue(def, value);
        if (!inCalendar(d))
            outOfRange(def, value);
        return QVariant(d);
    }
    case FieldType::DateTime: {
        QDateTime dt;
        if (t == QMetaType::QDateTime)
            dt = value.toDateTime();
        else if (t == QMetaType::QDate)
            dt = QDateTime(value.toDate(), QTime(0, 0));
        else if (t == QMetaType::QString)
            dt = parseDateTime(value.toString());
        if (!dt.isValid())
            invalidValue(def, value);
        if (!inCalendar(dt.date()))
            outOfRange(def, value);
        // Stores the date and time the QDateTime itself shows, without converting to local time
        // first: a value in UTC keeps its UTC figures.
        return QVariant(wallClock(dt.date(), dt.time()));
    }
    case FieldType::Time: {
        QTime time;
        if (t == QMetaType::QTime)
            time = value.toTime();
        else if (t == QMetaType::QDateTime)
            time = value.toDateTime().time();
        else if (t == QMetaType::QString)
            time = parseTime(value.toString());
        if (!time.isValid())
            invalidValue(def, value);
        return QVariant(time);
    }
    case FieldType::Boolean: {
        if (t == QMetaType::Bool)
            return value;
        if (isIntegral(t))
            return QVariant(value.toLongLong() != 0);
        // Of the remaining types only text is tried. A double or an fb::Decimal is refused,
        // although an integer is accepted as zero or not zero.
        bool b = false;
        if (t == QMetaType::QString && parseBoolean(value.toString(), &b))
            return QVariant(b);
        invalidValue(def, value);
    }
    }
    // Each case above returns or throws, so this is reached only by a type outside the
    // enumeration.
    invalidValue(def, value);
}

// Tells why a value already in stored form does not fit its field; an empty result means that no
// misfit was found. Unlike toStorage(), it changes nothing: a text that is too long is reported
// and not cut.
QString misfit(const FieldDef &def, const QVariant &stored)
{
    if (!stored.isValid())
        return {};
    switch (def.type) {
    case FieldType::SmallInt:
        if (stored.toLongLong() < -32768 || stored.toLongLong() > 32767)
            return QStringLiteral("%1 is out of range for the field (small integer)").arg(stored.toLongLong());
        return {};
    case FieldType::Currency:
    case FieldType::Numeric:
        // The one mantissa whose opposite 64 bits cannot hold: no packet
        // text reads back as it.
        if (stored.toLongLong() == std::numeric_limits<qint64>::min())
            return QStringLiteral("%1 is out of range for the field (%2)")
                .arg(exact(def, stored).toString(), typeName(def.type));
        // With a size of 5 and scale 2 the mantissa 123456 fails, and the message shows it as
        // 1234.56.
        if (!fitsPrecision(def, stored.toLongLong()))
            return QStringLiteral("%1 has more digits than the field's precision (%2)")
                .arg(exact(def, stored).toString())
                .arg(def.size);
        return {};
    case FieldType::String:
    case FieldType::FixedChar:
        if (def.size > 0 && stored.toString().size() > def.size)
            return QStringLiteral("a text of %1 characters, %2, is longer than the field's width (%3)")
                .arg(stored.toString().size())
                .arg(quoteValue(stored.toString()))
                .arg(def.size);
        return {};
    default:
        return {};
    }
}

// Meant for a value that misfit() has refused: it describes the fault by field type and does not
// test again whether there is one. A SmallInt of 5 would also come out as OutOfRange.
FileError::MisfitValue misfitValue(const FieldDef &def, int row, const QVariant &stored)
{
    FileError::MisfitValue where{row, def.name};
    where.type = def.type;
    switch (def.type) {
    case FieldType::SmallInt:
        where.why = MisfitValue::OutOfRange;
        where.value = quoteValue(QString::number(stored.toLongLong()));
        break;
    case FieldType::Currency:
    case FieldType::Numeric:
        where.value = quoteValue(exact(def, stored).toString());
        // Tested ahead of the digits, in the same order as in misfit(), so that the message and
        // this record give the same reason.
        if (stored.toLongLong() == std::numeric_limits<qint64>::min()) {
            where.why = MisfitValue::OutOfRange;
        } else {
            where.why = MisfitValue::TooManyDigits;
            where.limit = def.size;
        }
        break;
    case FieldType::String:
    case FieldType::FixedChar:
        where.why = MisfitValue::TooLong;
        where.value = quoteValue(stored.toString());
        where.length = int(stored.toString().size());
        where.width = def.size;
        break;
    default:
        break;
    }
    return where;
}

// Plain text of a value, with a comma for decimals and no regard for the display format. Null
// gives an empty text, which for a text field looks the same as an empty value.
QString asString(const FieldDef &def, const QVariant &stored)
{
    if (!stored.isValid())
        return {};
    switch (def.type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
        return QString::number(stored.toLongLong());
    case FieldType::Float:
        return shortDoubleText(stored.toDouble());
    case FieldType::Currency:
    case FieldType::Numeric:
        return shortDecimalText(exact(def, stored));
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo: {
        QString held;
        return textIn(stored, held);
    }
    case FieldType::Blob:
        // Latin-1 gives one character for each byte, so the length equals the byte count and
        // binary content does not fail to decode.
        return QString::fromLatin1(stored.toByteArray());
    case FieldType::Date:
        return stored.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::DateTime: {
        const qint64 wall = stored.toLongLong();
        const QString date = wallDate(wall).toString(QStringLiteral("dd/MM/yyyy"));
        const QTime time = wallTime(wall);
        // Midnight is shown as a date alone. parseDateTime() reads such a text back as midnight,
        // so the value survives the trip.
        if (time == QTime(0, 0))
            return date;
        return date + QLatin1Char(' ') + time.toString(QStringLiteral("hh:mm:ss"));
    }
    case FieldType::Time:
        return stored.toTime().toString(QStringLiteral("hh:mm:ss"));
    case FieldType::Boolean:
        return stored.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    }
    return {};
}

// Null reads as 0, so a caller that must tell null from zero has to test the value itself. Doubles
// are rounded, text must be a whole number, and dates, times and blobs throw.
qint64 asLargeInt(const FieldDef &def, const QVariant &stored)
{
    if (!stored.isValid())
        return 0;
    switch (def.type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
        return stored.toLongLong();
    case FieldType::Boolean:
        return stored.toBool() ? 1 : 0;
    case FieldType::Float:
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
        return toWholeNumber(def, stored);
    case FieldType::Currency:
    case FieldType::Numeric:
        return exact(def, stored).rescaled(0).mantissa();
    default:
        cannotRead(def, "an integer");
    }
}

double asFloat(const FieldDef &def, const QVariant &stored)
{
    if (!stored.isValid())
        return 0.0;
    switch (def.type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Float:
        return stored.toDouble();
    case FieldType::Currency:
    case FieldType::Numeric:
        return exact(def, stored).toDouble();
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo: {
        double d = 0;
        // The message is built with a floating definition under the same name, so it says that the
        // text is no valid float and not that it is no valid string. The other readers of text do
        // likewise.
        if (!parseDouble(stored.toString(), &d))
            invalidValue(FieldDef::floating(def.name), stored);
        return d;
    }
    default:
        cannotRead(def, "a number");
    }
}

// The type is looked at before null here, unlike in the other readers: a null Date field throws,
// while a null number gives zero, for exact fields at the field's own scale.
fb::Decimal asDecimal(const FieldDef &def, const QVariant &stored)
{
    switch (def.type) {
    case FieldType::Currency:
    case FieldType::Numeric:
        return stored.isValid() ? exact(def, stored) : fb::Decimal(0, storageScale(def));
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
        return fb::Decimal(stored.toLongLong(), 0);
    case FieldType::Float:
        // Only four decimals of a double are kept: a third becomes 0.3333. displayText() uses nine
        // and does not go through this function.
        return fb::Decimal::fromDouble(stored.toDouble(), 4);
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo: {
        fb::Decimal d;
        if (stored.isValid() && !parseDecimal(stored.toString(), &d))
            invalidValue(FieldDef::numeric(def.name, 18, 4), stored);
        return d;
    }
    default:
        cannotRead(def, "a number");
    }
}

QDate asDate(const FieldDef &def, const QVariant &stored)
{
    if (!stored.isValid())
        return {};
    if (def.type == FieldType::Date)
        return stored.toDate();
    if (def.type == FieldType::DateTime)
        return wallDate(stored.toLongLong());
    // Text fields are parsed on each read, so a value that was stored without complaint can still
    // throw here when it holds no date.
    if (def.isText()) {
        const QDate d = parseDate(stored.toString());
        if (!d.isValid())
            invalidValue(FieldDef::date(def.name), stored);
        return d;
    }
    cannotRead(def, "a date");
}

QDateTime asDateTime(const FieldDef &def, const QVariant &stored)
{
    if (!stored.isValid())
        return {};
    if (def.type == FieldType::DateTime)
        return QDateTime(wallDate(stored.toLongLong()), wallTime(stored.toLongLong()));
    if (def.type == FieldType::Date)
        return QDateTime(stored.toDate(), QTime(0, 0));
    // A time alone needs some date to be a valid QDateTime; 30 December 1899 is the day zero of
    // OLE Automation dates.
    if (def.type == FieldType::Time)
        return QDateTime(QDate(1899, 12, 30), stored.toTime());
    if (def.isText()) {
        const QDateTime dt = parseDateTime(stored.toString());
        if (!dt.isValid())
            invalidValue(FieldDef::dateTime(def.name), stored);
        return dt;
    }
    cannotRead(def, "a date-time");
}

// A Date field is refused and not read as midnight, although asDateTime() does give it midnight.
QTime asTime(const FieldDef &def, const QVariant &stored)
{
    if (!stored.isValid())
        return {};
    if (def.type == FieldType::Time)
        return stored.toTime();
    if (def.type == FieldType::DateTime)
        return wallTime(stored.toLongLong());
    if (def.isText()) {
        const QTime t = parseTime(stored.toString());
        if (!t.isValid())
            invalidValue(FieldDef::time(def.name), stored);
        return t;
    }
    cannotRead(def, "a time");
}

bool asBoolean(const FieldDef &def, const QVariant &stored)
{
    if (!stored.isValid())
        return false;
    if (def.type == FieldType::Boolean)
        return stored.toBool();
    if (def.type == FieldType::SmallInt || def.type == FieldType::Integer || def.type == FieldType::LargeInt)
        return stored.toLongLong() != 0;
    bool b = false;
    // Text that parseBoolean() does not know falls through to the same error as a type that has no
    // boolean reading. Null has already been answered with false.
    if (def.isText() && parseBoolean(stored.toString(), &b))
        return b;
    cannotRead(def, "a boolean");
}

// Converts the two stored forms that make no sense without the definition: a mantissa becomes an
// fb::Decimal and wall-clock milliseconds a QDateTime in local time. The other types, and null, go
// out as they are stored.
QVariant toPublic(const FieldDef &def, const QVariant &stored)
{
    if (stored.isValid() && def.isExact())
        return QVariant::fromValue(exact(def, stored));
    if (stored.isValid() && def.type == FieldType::DateTime)
        return QVariant(asDateTime(def, stored));
    return stored;
}

// A parameter must carry its scale: the mantissa 12345 of a field with scale 2 has to arrive as
// 123.45 and not as 12345.
QVariant toParameter(const FieldDef &def, const QVariant &stored)
{
    return toPublic(def, stored);
}

// The text for windows and reports. Without a display format most types fall back to a default
// picture or to the plain text asString() gives; null is empty, not zero.
QString displayText(const FieldDef &def, const QVariant &stored)
{
    if (!stored.isValid())
        return {};
    switch (def.type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
        if (def.displayFormat.isEmpty())
            return QString::number(stored.toLongLong());
        return formatNumber(fb::Decimal(stored.toLongLong(), 0), def.displayFormat);
    case FieldType::Float: {
        if (def.displayFormat.isEmpty())
            return shortDoubleText(stored.toDouble());
        // Enough decimals to round exactly as the picture asks.
        return formatNumber(fb::Decimal::fromDouble(stored.toDouble(), 9), def.displayFormat);
    }
    case FieldType::Currency:
        // Four decimals are stored but the default picture shows two, with grouping: 1234.5 reads
        // "1.234,50".
        return formatNumber(exact(def, stored),
                            def.displayFormat.isEmpty() ? QStringLiteral("#,##0.00") : def.displayFormat);
    case FieldType::Numeric:
        if (def.displayFormat.isEmpty())
            return shortDecimalText(exact(def, stored));
        return formatNumber(exact(def, stored), def.displayFormat);
    case FieldType::Date:
        return formatDateTime(stored.toDate(), QTime(),
                              def.displayFormat.isEmpty() ? QStringLiteral("dd/mm/yyyy") : def.displayFormat);
    case FieldType::DateTime:
        if (!def.displayFormat.isEmpty())
            return formatDateTime(wallDate(stored.toLongLong()), wallTime(stored.toLongLong()), def.displayFormat);
        return asString(def, stored);
    case FieldType::Time:
        // The picture uses "nn", which means minutes wherever it stands, while "mm" depends on an
        // hour before it.
        return formatDateTime(QDate(), stored.toTime(),
                              def.displayFormat.isEmpty() ? QStringLiteral("hh:nn:ss") : def.displayFormat);
    case FieldType::Blob:
        return QStringLiteral("(BLOB)");
    default:
        return asString(def, stored);
    }
}

namespace {

// Reads the two usual stored integer types in place, without QVariant's general conversion, since
// sorting calls this for each comparison. Other types still convert.
qint64 integerIn(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
        return *static_cast<const int *>(value.constData());
    case QMetaType::LongLong:
        return *static_cast<const qlonglong *>(value.constData());
    default:
        return value.toLongLong();
    }
}

// The order of two texts when it needs no collation, kNotCodes otherwise:
// equal texts, and texts of digits alone (codes, mostly), which order the
// same under the collation as character by character.
constexpr int kNotCodes = 2;

int orderOfCodes(const QString &x, const QString &y)
{
    const auto *p = reinterpret_cast<const char16_t *>(x.constData());
    const auto *q = reinterpret_cast<const char16_t *>(y.constData());
    const qsizetype n = std::min(x.size(), y.size());
    qsizetype i = 0;
    while (i < n && p[i] == q[i])
        ++i;
    if (i == x.size() && i == y.size())
        return 0;
    const auto digits = [](const char16_t *from, const char16_t *to) {
        return std::all_of(from, to, [](char16_t c) { return c >= u'0' && c <= u'9'; });
    };
    // The part before i is the same in both texts, so checking all of x covers it for y too, and y
    // is checked only from i on.
    if (!digits(p, p + x.size()) || !digits(q + i, q + y.size()))
        return kNotCodes;
    if (i == x.size())
        return -1;
    if (i == y.size())
        return 1;
    // Codes order as text and not by value: "120" comes before "13", because "2" is less than "3"
    // at the first difference, and "10" comes before "9".
    return p[i] < q[i] ? -1 : 1;
}

} // namespace

// Answers -1, 0 or 1. Null comes before any value and equals another null.
int compare(const FieldDef &def, const QVariant &a, const QVariant &b, bool caseInsensitive)
{
    const bool nullA = !a.isValid();
    const bool nullB = !b.isValid();
    if (nullA || nullB)
        return nullA == nullB ? 0 : (nullA ? -1 : 1);
    auto order = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (def.type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Currency:
    case FieldType::Numeric:
    case FieldType::DateTime:
        return order(integerIn(a), integerIn(b));
    case FieldType::Float:
        return order(a.toDouble(), b.toDouble());
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo: {
        // Texts are read in place; only another stored type is converted.
        QString heldX, heldY;
        const QString &x = textIn(a, heldX);
        const QString &y = textIn(b, heldY);
        if (const int o = orderOfCodes(x, y); o != kNotCodes)
            return o;
        // Names sort as a Brazilian reader expects (accented letters beside
        // their base letter); equal texts under the collation fall back to
        // an ordinal comparison so the order is total.
        thread_local QCollator sensitive = [] {
            QCollator c(brazil());
            c.setCaseSensitivity(Qt::CaseSensitive);
            return c;
        }();
        // Each thread builds its two collators once and keeps them: building one for each
        // comparison would be slow, and sharing them would need a lock.
        thread_local QCollator insensitive = [] {
            QCollator c(brazil());
            c.setCaseSensitivity(Qt::CaseInsensitive);
            return c;
        }();
        const int c = (caseInsensitive ? insensitive : sensitive).compare(x, y);
        // When case is ignored, "ana" and "ANA" stay equal, so the ordinal fallback must not run;
        // it would separate them again.
        if (c != 0 || caseInsensitive)
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        const int o = x.compare(y);
        return o < 0 ? -1 : (o > 0 ? 1 : 0);
    }
    case FieldType::Blob:
        return order(a.toByteArray(), b.toByteArray());
    case FieldType::Date:
        return order(a.toDate(), b.toDate());
    case FieldType::Time:
        return order(a.toTime(), b.toTime());
    case FieldType::Boolean:
        return order(int(a.toBool()), int(b.toBool()));
    }
    return 0;
}

// Gives each value a number that orders as compare() does, so that a sort can compare integers in
// place of texts. The result runs parallel to the input: "B", null, "A", "B" gives 2, 0, 1, 2.
std::vector<int> ranks(const FieldDef &def, const std::vector<const QVariant *> &values, bool caseInsensitive)
{
    // Each value gets the number of its distinct value (-1 for null): texts
    // are told apart by their characters, the integer types by their number;
    // other types count every value as distinct. The distinct values are then
    // ordered by compare() and ranked, equal neighbours sharing a rank.
    std::vector<int> distinctOf(values.size(), -1);
    std::vector<const QVariant *> distinct;
    switch (def.type) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo: {
        QHash<QString, int> seen;
        QString held;
        for (size_t i = 0; i < values.size(); ++i) {
            if (!values[i]->isValid())
                continue;
            // Repeated texts cost one hash lookup each and take no part in the sort, so the
            // expensive collation runs over distinct texts only.
            auto found = seen.constFind(textIn(*values[i], held));
            if (found == seen.constEnd()) {
                found = seen.insert(textIn(*values[i], held), int(distinct.size()));
                distinct.push_back(values[i]);
            }
            distinctOf[i] = found.value();
        }
        break;
    }
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Currency:
    case FieldType::Numeric:
    case FieldType::DateTime: {
        QHash<qint64, int> seen;
        for (size_t i = 0; i < values.size(); ++i) {
            if (!values[i]->isValid())
                continue;
            auto found = seen.constFind(integerIn(*values[i]));
            if (found == seen.constEnd()) {
                found = seen.insert(integerIn(*values[i]), int(distinct.size()));
                distinct.push_back(values[i]);
            }
            distinctOf[i] = found.value();
        }
        break;
    }
    // Equal values get separate numbers here and are brought together later, when neighbours that
    // compare equal receive the same rank.
    default:
        for (size_t i = 0; i < values.size(); ++i) {
            if (!values[i]->isValid())
                continue;
            distinctOf[i] = int(distinct.size());
            distinct.push_back(values[i]);
        }
        break;
    }
    std::vector<int> order(distinct.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts positions in `distinct` and leaves that vector as it is, since distinctOf refers to
    // its entries by position.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return compare(def, *distinct[size_t(a)], *distinct[size_t(b)], caseInsensitive) < 0;
    });
    std::vector<int> rankOf(distinct.size());
    int rank = 0;
    for (size_t j = 0; j < order.size(); ++j) {
        // The first entry raises the rank to 1, which leaves 0 free for null. Later ones raise it
        // only on a real difference, so "a" and "A", distinct as texts, share a rank when case is
        // ignored.
        if (j == 0
            || compare(def, *distinct[size_t(order[j - 1])], *distinct[size_t(order[j])], caseInsensitive) != 0)
            ++rank;
        rankOf[size_t(order[j])] = rank;
    }
    // Nulls were never numbered and keep the initial 0, below every other rank, which matches
    // their place in compare().
    std::vector<int> result(values.size(), 0);
    for (size_t i = 0; i < values.size(); ++i)
        if (distinctOf[i] >= 0)
            result[i] = rankOf[size_t(distinctOf[i])];
    return result;
}

} // namespace ds::values
