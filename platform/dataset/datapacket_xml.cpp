// The XML data packet: the file format of the local data files and work
// files.
//
//   <?xml version="1.0" encoding="UTF-8" standalone="yes"?>
//   <DATAPACKET Version="2.0">
//     <METADATA>
//       <FIELDS>
//         <FIELD attrname="CODIGO" fieldtype="i4" required="true"/>
//         <FIELD attrname="NOME" fieldtype="string" WIDTH="40"/>
//       </FIELDS>
//       <PARAMS/>
//     </METADATA>
//     <ROWDATA><ROW CODIGO="1" NOME="..."/></ROWDATA>
//   </DATAPACKET>
//
// Field types: i2, i4, i8, r8 (SUBTYPE="Money": currency), string (+WIDTH;
// SUBTYPE="FixedChar": fixed text), string.uni (WIDTH in bytes, two per
// character), fixed (+WIDTH: fixed text; with DECIMALS: exact number),
// fixedFMT and bcd (+WIDTH digits, +DECIMALS), date (yyyymmdd), dateTime
// (yyyymmddThh:nn:ssmmm), time (hh:nn:ssmmm), boolean (TRUE/FALSE),
// bin.hex (SUBTYPE="Text": memo, the text itself; otherwise bytes in hex).
// A null value is an omitted attribute.
//
// Files written by other programs may carry a change log: a RowState on ROW
// (2 deleted, 4 inserted, 8 modified) and CHANGE_LOG="row original state
// ..." on PARAMS. Loading keeps the newest version of every row that was not
// deleted: a modified version takes the values of the row it modifies (named
// by the change log, or the row before it) and overrides those it carries.
//
// Loading never resolves a DTD or an external entity: a document type
// declaration or an entity reference is refused.

#include "dataset_p.h"

#include <QBuffer>

#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <limits>
#include <map>

namespace ds {

namespace {

// Shared by the writer and parseValue, for dates and for the date part of a dateTime. It yields
// exactly eight characters, which parseValue relies on when it cuts a dateTime at position 8.
const char *const kDateFormat = "yyyyMMdd";

// A field name becomes an attribute name on ROW, so a name such as "1A" or "A B" cannot be
// written. Letters and digits of any script pass; a colon is refused, since in XML it separates a
// namespace prefix.
bool isXmlName(const QString &name)
{
    if (name.isEmpty())
        return false;
    const QChar first = name.at(0);
    if (!first.isLetter() && first != QLatin1Char('_'))
        return false;
    for (QChar c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('-') && c != QLatin1Char('.'))
            return false;
    return true;
}

// Walks the UTF-16 units and refuses what XML 1.0 cannot carry even as a character reference.
// Empty text passes.
bool isXmlText(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x20 && c != 0x9 && c != 0xA && c != 0xD)
            return false;
        if (c == 0xFFFE || c == 0xFFFF)
            return false;
        // A high surrogate must be followed by its low half. The extra step consumes the pair, so
        // a low surrogate met by the loop itself has no partner and is refused.
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !QChar::isLowSurrogate(text.at(i + 1).unicode()))
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

// The milliseconds follow the seconds without a separator, padded to three digits: 09:05:07 and 4
// ms gives "09:05:07004". The padding matters because parseTimeText reads a short fraction as
// decimal places, so a bare "4" would come back as 400 ms.
QString timeText(const QTime &t)
{
    return t.toString(QStringLiteral("hh:mm:ss")) + QString::number(t.msec()).rightJustified(3, QLatin1Char('0'));
}

// The inverse of parseValue for one stored value. The caller passes only valid variants, as null
// is expressed by leaving the attribute out.
QString valueText(const FieldDef &def, const QVariant &v)
{
    switch (def.type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
        return QString::number(v.toLongLong());
    case FieldType::Float:
        // Writes the fewest digits that still read back as the same double, possibly with an
        // exponent.
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case FieldType::Currency:
    case FieldType::Numeric:
        // Both types are held as a whole number whose decimals storageScale gives: 1250 at scale 2
        // stands for 12.50.
        return fb::Decimal(v.toLongLong(), storageScale(def)).toString();
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo: {
        const QString text = v.toString();
        // Values are checked while the rows are being written, so when this throws, the header and
        // earlier rows may already have gone to the device.
        if (!isXmlText(text))
            throw Error(QStringLiteral("Field '%1' holds a control character that an XML file cannot carry")
                            .arg(def.name));
        return text;
    }
    case FieldType::Blob:
        // Two digits per byte. An empty byte array gives an empty attribute, which reads back as
        // empty bytes and not as null.
        return QString::fromLatin1(v.toByteArray().toHex().toUpper());
    case FieldType::Date:
        return v.toDate().toString(QLatin1String(kDateFormat));
    case FieldType::DateTime:
        // The value is one 64-bit integer that wallDate and wallTime split, giving text such as
        // "20240131T09:05:07004".
        return values::wallDate(v.toLongLong()).toString(QLatin1String(kDateFormat)) + QLatin1Char('T')
            + timeText(values::wallTime(v.toLongLong()));
    case FieldType::Time:
        return timeText(v.toTime());
    case FieldType::Boolean:
        return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    }
    return {};
}

// Adds to the FIELD element just started, so it must run before the writer starts another element.
// The type names and subtypes chosen here have to stay in step with fieldFromAttributes, or a
// field would change type on a round trip.
void writeFieldAttributes(QXmlStreamWriter &w, const FieldDef &def)
{
    w.writeAttribute(QStringLiteral("attrname"), def.name);
    switch (def.type) {
    case FieldType::SmallInt: w.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("i2")); break;
    case FieldType::Integer: w.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("i4")); break;
    case FieldType::LargeInt: w.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("i8")); break;
    case FieldType::Float: w.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("r8")); break;
    case FieldType::Currency:
        // Only the subtype tells a currency from a float on reading. Its size and scale are not
        // written, because the reader sets them itself.
        w.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("r8"));
        w.writeAttribute(QStringLiteral("SUBTYPE"), QStringLiteral("Money"));
        break;
    case FieldType::Numeric:
        w.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("fixedFMT"));
        w.writeAttribute(QStringLiteral("DECIMALS"), QString::number(def.scale));
        // A field without a precision holds any 64-bit mantissa: it is
        // written with the 19 digits of the largest, so that every value it
        // holds reads back (a reader takes a missing WIDTH for 18).
        w.writeAttribute(QStringLiteral("WIDTH"), QString::number(def.size > 0 ? def.size : 19));
        break;
    case FieldType::String:
        w.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("string"));
        // A size of 0 is left out, and the reader's fallback for a missing WIDTH gives 0 again.
        if (def.size > 0)
            w.writeAttribute(QStringLiteral("WIDTH"), QString::number(def.size));
        break;
    case FieldType::FixedChar:
        w.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("fixed"));
        if (def.size > 0)
            w.writeAttribute(QStringLiteral("WIDTH"), QString::number(def.size));
        break;
    case FieldType::Memo:
        w.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("bin.hex"));
        w.writeAttribute(QStringLiteral("SUBTYPE"), QStringLiteral("Text"));
        break;
    case FieldType::Blob:
        w.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("bin.hex"));
        w.writeAttribute(QStringLiteral("SUBTYPE"), QStringLiteral("Binary"));
        break;
    case FieldType::Date: w.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("date")); break;
    case FieldType::DateTime: w.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("dateTime")); break;
    case FieldType::Time: w.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("time")); break;
    case FieldType::Boolean: w.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("boolean")); break;
    }
    // Only flags that are set are written; isTrue takes a missing attribute for false.
    if (def.required)
        w.writeAttribute(QStringLiteral("required"), QStringLiteral("true"));
    if (def.readOnly)
        w.writeAttribute(QStringLiteral("readonly"), QStringLiteral("true"));
}

// --- reading ---------------------------------------------------------------

struct PacketError
{
    // Carries a failure from the parsing code to readPacket, which adds the source name and turns
    // it into a FileError. The one-argument form, used by fail, leaves the misfit at its default.
    explicit PacketError(QString what, FileError::MisfitValue misfit = {})
        : what(std::move(what)), misfit(std::move(misfit))
    {
    }
    QString what;
    FileError::MisfitValue misfit = {};   // row 0: the packet itself is damaged
};

// For damage to the packet as a whole, with no misfit value attached. As it never returns, callers
// need no return statement or fallback value after it.
[[noreturn]] void fail(const QString &what)
{
    throw PacketError{what};
}

// A missing and an empty attribute both give the fallback. Text that is no number, is negative or
// does not fit an int fails, so callers never get a negative width or scale from the file.
int intAttribute(const QXmlStreamAttributes &attrs, const char *name, int fallback)
{
    const QStringView text = attrs.value(QLatin1String(name));
    if (text.isEmpty())
        return fallback;
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < 0)
        fail(QStringLiteral("attribute %1=\"%2\" is not a valid number").arg(QLatin1String(name), text));
    return v;
}

// Every text but "true", in whatever letter case, counts as false, including "1" and an absent
// attribute.
bool isTrue(QStringView text)
{
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// Accepts more than writeFieldAttributes produces, so that files of other writers load. The type
// names are matched in their exact case, the subtypes in any case.
FieldDef fieldFromAttributes(const QXmlStreamAttributes &attrs)
{
    FieldDef def;
    def.name = attrs.value(QLatin1String("attrname")).toString();
    if (def.name.isEmpty())
        fail(QStringLiteral("a FIELD has no attrname"));
    const QString type = attrs.value(QLatin1String("fieldtype")).toString();
    const QString subtype = attrs.value(QLatin1String("SUBTYPE")).toString();
    const int width = intAttribute(attrs, "WIDTH", 0);
    // The presence of DECIMALS decides, not its value: "fixed" with DECIMALS="0" is a number,
    // while "fixed" without the attribute is text.
    const bool hasDecimals = attrs.hasAttribute(QLatin1String("DECIMALS"));
    const int decimals = intAttribute(attrs, "DECIMALS", 0);
    // Unsigned types share the signed type of the same width, so an ui4 value of 3000000000 is
    // later refused by parseValue as out of range for an int.
    if (type == QLatin1String("i1") || type == QLatin1String("ui1") || type == QLatin1String("i2")
        || type == QLatin1String("ui2")) {
        def.type = FieldType::SmallInt;
    } else if (type == QLatin1String("i4") || type == QLatin1String("ui4")) {
        def.type = FieldType::Integer;
    } else if (type == QLatin1String("i8") || type == QLatin1String("ui8")) {
        def.type = FieldType::LargeInt;
    } else if (type == QLatin1String("r8") || type == QLatin1String("r4")) {
        def.type = subtype.compare(QLatin1String("Money"), Qt::CaseInsensitive) == 0 ? FieldType::Currency
                                                                                      : FieldType::Float;
        if (def.type == FieldType::Currency) {
            // A currency has this fixed format whatever WIDTH or DECIMALS the file gives.
            def.size = 19;
            def.scale = 4;
        }
    } else if (type == QLatin1String("fixedFMT") || type == QLatin1String("bcd")
               || (type == QLatin1String("fixed") && hasDecimals)) {
        // 10 to the power of 18 is the largest power of ten that a signed 64-bit integer holds;
        // with more decimals not even the value 1 could be stored.
        if (decimals > 18)
            fail(QStringLiteral("field '%1' has %2 decimals").arg(def.name).arg(decimals));
        def.type = FieldType::Numeric;
        def.size = width > 0 ? width : 18;
        def.scale = decimals;
    } else if (type == QLatin1String("fixed")) {
        def.type = FieldType::FixedChar;
        def.size = width;
    } else if (type == QLatin1String("string")) {
        def.type = subtype.compare(QLatin1String("FixedChar"), Qt::CaseInsensitive) == 0 ? FieldType::FixedChar
                                                                                          : FieldType::String;
        def.size = width;
    } else if (type == QLatin1String("string.uni")) {
        def.type = subtype.compare(QLatin1String("FixedChar"), Qt::CaseInsensitive) == 0 ? FieldType::FixedChar
                                                                                          : FieldType::String;
        // Bytes become characters: WIDTH="80" gives a size of 40.
        def.size = width / 2;
    } else if (type == QLatin1String("bin.hex")) {
        // This choice also decides how the values are read: a memo takes the attribute's text as
        // it stands, while a blob, including a bin.hex field with no SUBTYPE, must be hex digits.
        def.type = subtype.startsWith(QLatin1String("Text"), Qt::CaseInsensitive)
                || subtype.compare(QLatin1String("WideText"), Qt::CaseInsensitive) == 0
            ? FieldType::Memo
            : FieldType::Blob;
    } else if (type == QLatin1String("date")) {
        def.type = FieldType::Date;
    } else if (type == QLatin1String("dateTime")) {
        def.type = FieldType::DateTime;
    } else if (type == QLatin1String("time")) {
        def.type = FieldType::Time;
    } else if (type == QLatin1String("boolean")) {
        def.type = FieldType::Boolean;
    } else {
        fail(QStringLiteral("field '%1' has the unknown type \"%2\"").arg(def.name, type));
    }
    def.required = isTrue(attrs.value(QLatin1String("required")));
    def.readOnly = isTrue(attrs.value(QLatin1String("readonly")));
    return def;
}

// Gives an invalid QTime both for text of another shape and for parts out of range such as hour
// 25, so callers need only test isValid. The separators are optional: "090507", "09:05:07004" and
// "09:05:07.4" all match.
QTime parseTimeText(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d\\d):?(\\d\\d):?(\\d\\d)(?:[.,]?(\\d{1,3}))?$"));
    const auto m = pattern.match(text);
    if (!m.hasMatch())
        return {};
    // The digits are a decimal fraction of a second and are filled up on the right: "4" is 400 ms
    // and "45" is 450 ms.
    const int ms = m.captured(4).isEmpty() ? 0 : m.captured(4).leftJustified(3, QLatin1Char('0')).toInt();
    return QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), ms);
}

// The field's type as a message names it: "numeric(18,4)", "string(40)".
QString described(const FieldDef &def)
{
    if (def.type == FieldType::Numeric)
        return QStringLiteral("numeric(%1,%2)").arg(def.size).arg(def.scale);
    if ((def.type == FieldType::String || def.type == FieldType::FixedChar) && def.size > 0)
        return QStringLiteral("%1(%2)").arg(typeName(def.type)).arg(def.size);
    return typeName(def.type);
}

// A number written with a decimal comma ("1,5", "1.234,56"), which a
// packet does not take for a point.
bool hasDecimalComma(const FieldDef &def, const QString &text)
{
    // The lookahead asks for at least one digit, so a lone "," is no number. Only digits may
    // follow the comma: "1.234,56" matches, but "1,234.56" and "1,234,567" do not and are reported
    // as plain invalid values.
    static const QRegularExpression number(QStringLiteral("^[-+]?(?=[\\d.,]*\\d)[\\d.]*,\\d*$"));
    return def.isNumeric() && number.match(text).hasMatch();
}

// The stored form of an attribute's text. When the text is not a value of
// the field's type, or the value does not fit the field, `reason` says why
// (without the row), `misfit` what and why for FileError (without the row),
// and the result is null.
QVariant parseValue(const FieldDef &def, const QString &text, QString *reason, MisfitValue *misfit)
{
    // Every refusal made in this function goes through here, so the message and the misfit are
    // always filled together. The row stays unset because only readRow knows it.
    auto refuse = [&](const QString &why, MisfitValue::Why kind, int limit = -1) {
        *reason = why;
        misfit->field = def.name;
        misfit->type = def.type;
        misfit->why = kind;
        misfit->value = quoteValue(text);
        misfit->limit = limit;
        return QVariant();
    };
    // For text that cannot be read as the type at all. A decimal comma gets a kind of its own, so
    // that FileError can tell it from other bad text.
    auto invalid = [&] {
        return refuse(QStringLiteral("%1 is not a valid %2 value").arg(quoteValue(text), typeName(def.type)),
                      hasDecimalComma(def, text) ? MisfitValue::DecimalComma : MisfitValue::NotOfType);
    };
    auto outOfRange = [&] {
        return refuse(QStringLiteral("%1 is out of range for the field (%2)").arg(quoteValue(text), described(def)),
                      MisfitValue::OutOfRange);
    };
    // Cases whose conversion settles everything return at once. Those that break out of the
    // switch, namely the smaller integers, the exact numbers and the texts, still go through the
    // check against the field's own limits below.
    QVariant value;
    switch (def.type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt: {
        bool ok = false;
        const qint64 n = text.toLongLong(&ok);
        if (!ok) {
            // Digits only, too many for 64 bits: out of range rather than invalid.
            static const QRegularExpression digits(QStringLiteral("^[-+]?\\d+$"));
            return digits.match(text).hasMatch() ? outOfRange() : invalid();
        }
        // Whatever toLongLong accepts fits this type, so no further check is needed.
        if (def.type == FieldType::LargeInt)
            return QVariant(n);
        // Must come before the cast: 4294967296 would otherwise turn into 0 and pass the later
        // check as a valid value.
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            return outOfRange();
        value = QVariant(int(n));
        break;
    }
    case FieldType::Float: {
        bool ok = false;
        // The C locale keeps the decimal point independent of the user's regional settings.
        const double v = QLocale::c().toDouble(text, &ok);
        return ok ? QVariant(v) : invalid();
    }
    case FieldType::Currency:
    case FieldType::Numeric: {
        // The number exactly as written, with a point ("-12.50", or "1.5E3"
        // from other writers). A comma is refused, not taken for a point: in
        // "1,000" it may separate thousands. A number with more decimals than
        // the field keeps is refused rather than rounded to another number.
        fb::Decimal d;
        bool tooLarge = false;
        if (!fb::Decimal::parseExact(text, &d, &tooLarge))
            return tooLarge ? outOfRange() : invalid();
        const int scale = storageScale(def);
        // With a scale of 2, "12.345" is refused here, while "12.5" goes on and is stored as 1250.
        if (d.scale() > scale)
            return refuse(QStringLiteral("%1 has more decimals than the field keeps (%2)")
                              .arg(quoteValue(text), def.type == FieldType::Currency
                                                         ? QStringLiteral("currency, 4 decimals")
                                                         : described(def)),
                          MisfitValue::TooManyDecimals, scale);
        // Adding decimals multiplies the mantissa and can leave the 64-bit range: 1000000000000000
        // as a currency would need 10 to the power of 19.
        try {
            value = QVariant(d.rescaled(scale).mantissa());
        } catch (const fb::DecimalOverflow &) {
            return outOfRange();
        }
        break;
    }
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
        value = QVariant(text);
        break;
    case FieldType::Blob: {
        // The check is needed because QByteArray::fromHex skips characters that are not hex digits
        // instead of reporting them. An empty text matches and gives empty bytes.
        static const QRegularExpression hex(QStringLiteral("^(?:[0-9A-Fa-f]{2})*$"));
        if (!hex.match(text).hasMatch())
            return invalid();
        return QVariant(QByteArray::fromHex(text.toLatin1()));
    }
    case FieldType::Date: {
        const QDate d = QDate::fromString(text, QLatin1String(kDateFormat));
        return d.isValid() ? QVariant(d) : invalid();
    }
    case FieldType::DateTime: {
        const QDate d = QDate::fromString(text.left(8), QLatin1String(kDateFormat));
        // A text of just the eight date characters means midnight. Once a ninth character is there
        // it must be a T followed by a full time, so "20240131T" is refused.
        QTime t(0, 0);
        if (text.size() > 8) {
            if (text.at(8) != QLatin1Char('T'))
                return invalid();
            t = parseTimeText(text.mid(9));
        }
        return d.isValid() && t.isValid() ? QVariant(values::wallClock(d, t)) : invalid();
    }
    case FieldType::Time: {
        const QTime t = parseTimeText(text);
        return t.isValid() ? QVariant(t) : invalid();
    }
    case FieldType::Boolean:
        if (text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
            return QVariant(true);
        if (text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
            return QVariant(false);
        return invalid();
    }
    *reason = values::misfit(def, value);
    // An empty reason means success, here and in readRow. The cases that return early on success
    // leave the reason as it was, so the caller has to pass in an empty string.
    if (reason->isEmpty())
        return value;
    *misfit = values::misfitValue(def, 0, value);
    return QVariant();
}

// Bytes that are valid UTF-8 (checked without building the text).
bool isUtf8(const QByteArray &data)
{
    // Unsigned bytes keep the comparisons and masks below right where plain char is signed.
    const auto *p = reinterpret_cast<const unsigned char *>(data.constData());
    const auto *end = p + data.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        // The lead byte tells how many continuation bytes follow and holds the top bits of the
        // code point. A stray continuation byte, or a lead byte of 0xF8 and above, matches none of
        // the patterns.
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The distance to the end includes the lead byte, so a sequence needs extra + 1 bytes.
        // This keeps the loop below from reading past the data when the last character is cut off.
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 over 0x82 to 0x20AC.
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // The smallest code point that needs each number of continuation bytes. A longer form than
        // necessary is not valid UTF-8: C0 80 decodes to 0, which is below 0x80. Surrogates and
        // values above 0x10FFFF are refused as well.
        static const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += extra + 1;
    }
    return true;
}

// The text of the document, decoded when it is not in an encoding the
// reader handles itself: a declared single-byte encoding, or no
// declaration and bytes that are not UTF-8 (files written by ANSI programs).
const QRegularExpression &encodingDeclaration()
{
    // Runs on the first bytes taken as Latin-1, which works for encodings that keep ASCII as it
    // is. It does not match UTF-16 text or a document that starts with a byte order mark; callers
    // test for the mark separately.
    static const QRegularExpression declaration(
        QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([^\"']+)[\"']"));
    return declaration;
}

// Whether the document's first bytes declare a UTF encoding.
bool declaresUnicode(const QByteArray &head)
{
    // Has to look at the same 200 bytes as decodedText. A declaration that does not end within
    // them goes unseen.
    const auto m = encodingDeclaration().match(QString::fromLatin1(head.left(200)));
    return m.hasMatch() && m.captured(1).toLower().startsWith(QLatin1String("utf"));
}

// False means that the raw bytes go to the XML reader and the text is untouched; true means that
// the text holds the whole decoded document. The order counts: a declared encoding comes first,
// then a byte order mark, then a test for valid UTF-8, and only then the ANSI guess.
bool decodedText(const QByteArray &data, QString *text)
{
    const QString head = QString::fromLatin1(data.left(200));
    const auto m = encodingDeclaration().match(head);
    if (m.hasMatch()) {
        const QString name = m.captured(1).toLower();
        if (name.startsWith(QLatin1String("utf")))
            return false;
        QStringDecoder decoder(name.toLatin1().constData());
        // Which encodings are known depends on how Qt was built, so a declared name may be correct
        // and still fail here.
        if (!decoder.isValid())
            fail(QStringLiteral("the encoding \"%1\" is not supported").arg(m.captured(1)));
        *text = decoder(data);
        // The error state is set by the decoding itself, which the assignment above carries out,
        // so it can only be asked for afterwards.
        if (decoder.hasError())
            fail(QStringLiteral("the text is not valid %1").arg(m.captured(1)));
        return true;
    }
    if (data.startsWith("\xEF\xBB\xBF") || data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF"))
        return false;
    // UTF-8 is the XML default when nothing is declared, and plain ASCII passes this test too. An
    // accented letter in an ANSI file is a single byte above 0x7F, which followed by an ASCII
    // character is not valid UTF-8.
    if (isUtf8(data))
        return false;
    QStringDecoder ansi("windows-1252");
    // Latin-1 is built into Qt and differs from windows-1252 only in the bytes 0x80 to 0x9F.
    if (!ansi.isValid())
        ansi = QStringDecoder(QStringDecoder::Latin1);
    *text = ansi(data);
    return true;
}

class PacketReader
{
public:
    // May throw a PacketError while decoding, so even the construction has to stand inside the try
    // block of readPacket.
    explicit PacketReader(const QByteArray &data)
    {
        QString text;
        if (decodedText(data, &text))
            m_xml.addData(text);
        else
            m_xml.addData(data);
    }

    // Reads a UTF-8 or UTF-16 document from the device a piece at a time
    // (a large file is never held whole, as bytes or as text); any other
    // is read whole and decoded first.
    explicit PacketReader(QIODevice *device)
    {
        // Peeking leaves the position alone, so whichever way is taken below starts at the
        // beginning of the document.
        const QByteArray head = device->peek(200);
        QString text;
        if (head.startsWith("\xEF\xBB\xBF") || head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF")
            || declaresUnicode(head)) {
            // The reader now pulls from the device during read(), so the device must stay open
            // until that call has returned.
            m_xml.setDevice(device);
            return;
        }
        // Without a mark or a UTF declaration, only the whole content can tell UTF-8 from an ANSI
        // encoding.
        const QByteArray data = device->readAll();
        if (decodedText(data, &text))
            m_xml.addData(text);
        else
            m_xml.addData(data);
    }

    // Runs once per object, as it uses up the XML stream and moves the rows out. Elements it does
    // not know are skipped at this level, but METADATA has to precede ROWDATA, because rows are
    // parsed against the field definitions and the change log.
    Content read()
    {
        startRoot();
        while (nextChild()) {
            if (m_xml.name() == QLatin1String("METADATA"))
                readMetadata();
            else if (m_xml.name() == QLatin1String("ROWDATA"))
                readRowData();
            else
                skip();
        }
        // Reads on behind the closing root tag, so that damage there fails the load as well.
        while (!m_xml.atEnd())
            step();
        checkError();
        if (!m_sawFields)
            fail(QStringLiteral("the packet has no field definitions (METADATA/FIELDS)"));
        Content content;
        content.defs = m_defs;
        // Slots are visited in the order in which their rows first appeared. A slot emptied by a
        // deletion is left out.
        for (int slot : m_order)
            if (m_versions[size_t(slot)])
                content.rows.push_back(std::move(m_versions[size_t(slot)]));
        return content;
    }

private:
    QXmlStreamReader m_xml;
    QList<FieldDef> m_defs;
    // Maps a name to its index in m_defs, which is also the index of its value in each record. The
    // lookup is case-sensitive.
    QHash<QString, int> m_names;
    std::map<int, int> m_originalOf;   // 1-based row -> 1-based row it changes (CHANGE_LOG)
    // Tells a packet with an empty field list, which is accepted, from one that has none at all.
    bool m_sawFields = false;
    // Every row of the file lives in a slot: its own, or the slot of the row
    // it modifies, so the newest version stands where the row first stood.
    std::vector<RecordPtr> m_versions;
    // For each row, counted from 0, the slot that holds its content, or -1 for a deletion. If row
    // 2 modifies row 1 and row 3 modifies row 2, all three entries are 0, so a chain of changes
    // resolves in a single lookup.
    std::vector<int> m_home;
    std::vector<int> m_order;   // slots in file order

    void checkError()
    {
        if (m_xml.hasError())
            fail(QStringLiteral("line %1, column %2: %3")
                     .arg(m_xml.lineNumber())
                     .arg(m_xml.columnNumber())
                     .arg(m_xml.errorString()));
    }

    // All reading goes through here, so document type declarations and entity references are
    // refused wherever they turn up, even inside skipped elements. A malformed document leaves as
    // a PacketError with its position.
    QXmlStreamReader::TokenType step()
    {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        if (token == QXmlStreamReader::DTD)
            fail(QStringLiteral("line %1: a document type declaration (DTD) is not accepted")
                     .arg(m_xml.lineNumber()));
        if (token == QXmlStreamReader::EntityReference)
            fail(QStringLiteral("line %1: the entity reference &%2; is not accepted")
                     .arg(m_xml.lineNumber())
                     .arg(m_xml.name()));
        if (token == QXmlStreamReader::Invalid)
            checkError();
        return token;
    }

    // Passes over the XML declaration, comments and the like, and leaves the stream on the
    // DATAPACKET start tag, where nextChild expects to begin.
    void startRoot()
    {
        for (;;) {
            const auto token = step();
            if (token == QXmlStreamReader::StartElement)
                break;
            if (token == QXmlStreamReader::EndDocument || m_xml.atEnd())
                fail(QStringLiteral("the file holds no XML element"));
        }
        if (m_xml.name() != QLatin1String("DATAPACKET"))
            fail(QStringLiteral("not a data packet: the root element is <%1>").arg(m_xml.name()));
    }

    // Next child element of the current element; false at its end.
    bool nextChild()
    {
        // The previous child must have been read through its end tag before the next call;
        // otherwise its end would be taken for the end of the parent. Whitespace and comments
        // between children are passed over.
        for (;;) {
            const auto token = step();
            if (token == QXmlStreamReader::StartElement)
                return true;
            if (token == QXmlStreamReader::EndElement)
                return false;
            if (token == QXmlStreamReader::Characters && !m_xml.isWhitespace())
                fail(QStringLiteral("line %1: unexpected text").arg(m_xml.lineNumber()));
            if (m_xml.atEnd())
                fail(QStringLiteral("the file ends before the packet does"));
        }
    }

    // Consumes the rest of the current element including its end tag. The depth starts at 1 for
    // the start tag that has already been read.
    void skip()
    {
        int depth = 1;
        while (depth > 0) {
            const auto token = step();
            if (token == QXmlStreamReader::StartElement)
                ++depth;
            else if (token == QXmlStreamReader::EndElement)
                --depth;
            else if (m_xml.atEnd())
                fail(QStringLiteral("the file ends before the packet does"));
        }
    }

    void readMetadata()
    {
        while (nextChild()) {
            if (m_xml.name() == QLatin1String("FIELDS")) {
                m_sawFields = true;
                while (nextChild()) {
                    if (m_xml.name() != QLatin1String("FIELD"))
                        fail(QStringLiteral("line %1: unexpected <%2> in FIELDS").arg(m_xml.lineNumber()).arg(m_xml.name()));
                    // The attributes belong to the current token, so they have to be taken before
                    // nextChild moves the stream on.
                    const FieldDef def = fieldFromAttributes(m_xml.attributes());
                    if (m_names.contains(def.name))
                        fail(QStringLiteral("the field '%1' is defined twice").arg(def.name));
                    // Inserted before the definition is appended, so the current size is the index
                    // the field is about to get.
                    m_names.insert(def.name, int(m_defs.size()));
                    m_defs << def;
                    // Finding no child also consumes the end tag of the FIELD, which the enclosing
                    // loop needs before it can go on.
                    if (nextChild())
                        fail(QStringLiteral("field '%1' has nested fields, which are not supported").arg(def.name));
                }
            } else if (m_xml.name() == QLatin1String("PARAMS")) {
                readChangeLog(m_xml.attributes().value(QLatin1String("CHANGE_LOG")).toString());
                skip();
            } else {
                skip();
            }
        }
    }

    // The triple "3 1 8" records that row 3 changes row 1. A missing attribute arrives as empty
    // text and gives no triples, which is fine. The state is only required to be a number, since
    // readRow goes by the RowState of the row itself.
    void readChangeLog(const QString &text)
    {
        const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() % 3 != 0)
            fail(QStringLiteral("the CHANGE_LOG does not hold triples"));
        QList<int> numbers;
        for (const QString &p : parts) {
            bool ok = false;
            numbers << p.toInt(&ok);
            if (!ok)
                fail(QStringLiteral("the CHANGE_LOG holds \"%1\"").arg(p));
        }
        for (int i = 0; i + 2 < numbers.size(); i += 3)
            m_originalOf[numbers.at(i)] = numbers.at(i + 1);
    }

    void readRowData()
    {
        if (!m_sawFields)
            fail(QStringLiteral("the packet has no field definitions (METADATA/FIELDS) before its rows"));
        while (nextChild()) {
            if (m_xml.name() != QLatin1String("ROW"))
                fail(QStringLiteral("line %1: unexpected <%2> in ROWDATA").arg(m_xml.lineNumber()).arg(m_xml.name()));
            // readRow looks only at the attributes and does not move the stream; skip then reads
            // to the end of the ROW.
            readRow();
            skip();
        }
    }

    // Turns one ROW into a record in three steps: find the slot of the row it changes, if there is
    // one, build the record from the earlier values and its own attributes, and store it in that
    // slot or in a new one.
    void readRow()
    {
        const size_t r = m_versions.size();
        const int number = int(r) + 1;
        // Every row gets an entry in both vectors, even a deletion, so that row number n is always
        // found at index n - 1.
        m_versions.emplace_back();
        m_home.push_back(-1);
        const QXmlStreamAttributes attrs = m_xml.attributes();
        int rowState = 0;
        const QStringView state = attrs.value(QLatin1String("RowState"));
        if (!state.isEmpty()) {
            bool ok = false;
            rowState = state.toInt(&ok);
            if (!ok)
                fail(QStringLiteral("row %1 has RowState=\"%2\"").arg(number).arg(state));
        }
        const auto link = m_originalOf.find(number);
        const int linked = link != m_originalOf.end() ? link->second : 0;
        // Only rows already read can be a base. For row 3, r is 2, so a link to row 1 or 2 is
        // followed, while a link to row 3 itself or to a later row gives no base.
        int base = linked > 0 && size_t(linked) <= r ? m_home[size_t(linked - 1)] : -1;
        // The base slot is emptied but stays in m_order, where read() passes over it. The deleting
        // row keeps a home of -1, so a later row that names it finds no base.
        if (rowState & 2) {   // a deleted version: the row it deletes goes too
            if (base >= 0)
                m_versions[size_t(base)].reset();
            return;
        }
        const bool modifies = (rowState & 8) != 0;
        // Without a change log entry, the modified version belongs to the row before it, which is
        // the slot added last. An entry that leads to no base does not fall back to this; such a
        // row then stands on its own.
        if (modifies && link == m_originalOf.end() && !m_order.empty())
            base = m_order.back();
        // If the base has been deleted meanwhile, the version becomes a row of its own with only
        // the values it carries.
        const bool merge = modifies && base >= 0 && m_versions[size_t(base)];
        const int n = int(m_defs.size());
        RecordPtr record = Dataset::Private::makeRecord(n, 0);
        if (merge) {
            const Record *previous = m_versions[size_t(base)].get();
            // Fields that the modified version does not mention keep their earlier values:
            // CODIGO="1" NOME="A" followed by a modification with NOME="B" gives CODIGO 1 and NOME
            // B.
            for (int f = 0; f < n; ++f)
                record->values[f] = previous->values[f];
        }
        for (const QXmlStreamAttribute &attr : attrs) {
            const QStringView name = attr.name();
            // The state shares the attribute list with the field values, which is why
            // writeXmlPacket refuses a field of this name.
            if (name == QLatin1String("RowState"))
                continue;
            const auto it = m_names.constFind(name.toString());
            if (it == m_names.constEnd())
                fail(QStringLiteral("row %1 has a value for the unknown field '%2'").arg(number).arg(name));
            const FieldDef &def = m_defs.at(it.value());
            const QString text = attr.value().toString();
            QString reason;
            MisfitValue misfit;
            const QVariant value = parseValue(def, text, &reason, &misfit);
            if (!reason.isEmpty()) {
                // A row number above 0 is also what makes readPacket report a misfit value instead
                // of a damaged file.
                misfit.row = number;
                throw PacketError{QStringLiteral("row %1, field '%2': %3").arg(number).arg(def.name, reason), misfit};
            }
            record->values[it.value()] = value;
        }
        // A merged record replaces the older version in its slot and adds nothing to m_order, so
        // the row keeps its place. With row 2 modifying row 1 and a plain row 3, m_order holds
        // slots 0 and 2.
        if (merge) {
            m_versions[size_t(base)] = std::move(record);
            m_home[r] = base;
        } else {
            m_versions[r] = std::move(record);
            m_home[r] = int(r);
            m_order.push_back(int(r));
        }
    }
};

} // namespace

// Writes through the device overload into memory. If that throws, no partial packet is returned.
QByteArray writeXmlPacket(const QList<FieldDef> &defs, const std::vector<RecordPtr> &rows)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    writeXmlPacket(defs, rows, &buffer);
    return out;
}

// Expects a device open for writing. All names are checked before the first byte goes out, so a
// bad field name leaves the device untouched.
void writeXmlPacket(const QList<FieldDef> &defs, const std::vector<RecordPtr> &rows, QIODevice *device)
{
    for (const FieldDef &def : defs)
        if (!isXmlName(def.name) || def.name == QLatin1String("RowState"))
            throw Error(QStringLiteral("The field name '%1' cannot be written to an XML data packet").arg(def.name));
    QXmlStreamWriter w(device);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(QStringLiteral("DATAPACKET"));
    w.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    w.writeStartElement(QStringLiteral("METADATA"));
    w.writeStartElement(QStringLiteral("FIELDS"));
    for (const FieldDef &def : defs) {
        // Attributes go to the element started last, until another one is started.
        w.writeEmptyElement(QStringLiteral("FIELD"));
        writeFieldAttributes(w, def);
    }
    w.writeEndElement();   // FIELDS
    w.writeEmptyElement(QStringLiteral("PARAMS"));
    w.writeEndElement();   // METADATA
    w.writeStartElement(QStringLiteral("ROWDATA"));
    // Each record must hold at least as many values as there are definitions, in the same order.
    // The rows are written as they stand, with no RowState and an empty PARAMS, so no change log
    // is passed on.
    for (const RecordPtr &record : rows) {
        w.writeEmptyElement(QStringLiteral("ROW"));
        for (int f = 0; f < defs.size(); ++f) {
            const QVariant &v = record->values[f];
            // Null is left out, while an empty text is a valid value and is written as an empty
            // attribute, so the two stay distinct when read back.
            if (v.isValid())
                w.writeAttribute(defs.at(f).name, valueText(defs.at(f), v));
        }
    }
    w.writeEndElement();   // ROWDATA
    w.writeEndElement();   // DATAPACKET
    w.writeEndDocument();
    // A write the device refused (a full disk) is no packet.
    if (w.hasError())
        throw Error(QStringLiteral("The data packet could not be written"));
}

// Common to both sources: the type of the argument picks the PacketReader constructor. A
// PacketError is turned into a FileError carrying the source name; other exceptions pass through
// unchanged.
template <typename Source>
static Content readPacket(Source source, const QString &sourceName)
{
    try {
        PacketReader reader(source);
        return reader.read();
    } catch (const PacketError &e) {
        throw FileError(FileError::Load, sourceName, e.what, e.misfit.row > 0 ? FileError::Misfit : FileError::Damaged,
                        e.misfit);
    }
}

Content readXmlPacket(const QByteArray &data, const QString &sourceName)
{
    // The reference type is given explicitly, because deduction would choose a plain QByteArray
    // passed by value.
    return readPacket<const QByteArray &>(data, sourceName);
}

Content readXmlPacket(QIODevice *device, const QString &sourceName)
{
    // Reading starts at the device's current position, and the device has to be open for reading.
    return readPacket<QIODevice *>(device, sourceName);
}

} // namespace ds
