/*
 * Builds field definitions and the errors a dataset throws, and fixes the form in which the values
 * of each field type are stored. The builders go through makeDef(), which sets name, type, size
 * and scale and leaves flags, formats and origin at their defaults for the chained setters to
 * fill. storageType() and storageScale() tell how a stored QVariant is to be read: an exact number
 * is a bare mantissa, so it means nothing without the scale of its definition. typeName() and
 * quoteValue() supply the wording for error messages.
 */
#include "field.h"

#include <QMetaType>

namespace ds {

// The text is kept twice: as UTF-8 for what(), so that a plain std::exception handler can print
// it, and as the QString for message(), which needs no conversion back.
Error::Error(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

// Both texts go into one arg() call, which replaces the two markers in a single pass. With chained
// calls a path that itself contains "%2" would swallow the reason.
FileError::FileError(Operation operation, const QString &path, const QString &reason, Fault fault,
                     MisfitValue misfit)
    : Error((operation == Save ? QStringLiteral("Cannot save '%1': %2") : QStringLiteral("Cannot load '%1': %2"))
                .arg(path, reason))
    , m_operation(operation)
    , m_path(path)
    , m_reason(reason)
    , m_fault(fault)
    , m_misfit(std::move(misfit))
{
}

bool FieldDef::isText() const
{
    return type == FieldType::String || type == FieldType::FixedChar || type == FieldType::Memo;
}

// Follows the meaning of the type and not its storage: DateTime is kept as a 64-bit integer and
// still does not count as a number.
bool FieldDef::isNumeric() const
{
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Numeric:
        return true;
    default:
        return false;
    }
}

static FieldDef makeDef(const QString &name, FieldType type, int size = 0, int scale = 0)
{
    FieldDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    def.scale = scale;
    return def;
}

FieldDef FieldDef::smallInt(const QString &name) { return makeDef(name, FieldType::SmallInt); }
FieldDef FieldDef::integer(const QString &name) { return makeDef(name, FieldType::Integer); }
FieldDef FieldDef::largeInt(const QString &name) { return makeDef(name, FieldType::LargeInt); }
FieldDef FieldDef::floating(const QString &name) { return makeDef(name, FieldType::Float); }
// The scale of 4 must agree with storageScale(), which answers 4 for Currency whatever the
// definition says.
FieldDef FieldDef::currency(const QString &name) { return makeDef(name, FieldType::Currency, 19, 4); }
FieldDef FieldDef::numeric(const QString &name, int precision, int scale)
{
    return makeDef(name, FieldType::Numeric, precision, scale);
}
FieldDef FieldDef::text(const QString &name, int width) { return makeDef(name, FieldType::String, width); }
FieldDef FieldDef::fixedText(const QString &name, int width) { return makeDef(name, FieldType::FixedChar, width); }
FieldDef FieldDef::memo(const QString &name) { return makeDef(name, FieldType::Memo); }
FieldDef FieldDef::blob(const QString &name) { return makeDef(name, FieldType::Blob); }
FieldDef FieldDef::date(const QString &name) { return makeDef(name, FieldType::Date); }
FieldDef FieldDef::dateTime(const QString &name) { return makeDef(name, FieldType::DateTime); }
FieldDef FieldDef::time(const QString &name) { return makeDef(name, FieldType::Time); }
FieldDef FieldDef::boolean(const QString &name) { return makeDef(name, FieldType::Boolean); }

// Compares every member, labels and origin included, so two definitions that store values alike
// can still differ. A member added to FieldDef has to be added here too.
bool operator==(const FieldDef &a, const FieldDef &b)
{
    return a.name == b.name && a.type == b.type && a.size == b.size && a.scale == b.scale
        && a.required == b.required && a.readOnly == b.readOnly
        && a.displayFormat == b.displayFormat && a.displayLabel == b.displayLabel
        && a.originRelation == b.originRelation && a.originField == b.originField;
}

// Several types share one id: a LongLong may be a plain integer, a mantissa or wall-clock
// milliseconds. The id alone never tells which; the field's type does.
int storageType(FieldType type)
{
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
        return QMetaType::Int;
    case FieldType::LargeInt:
    case FieldType::Currency:
    case FieldType::Numeric:
    case FieldType::DateTime:
        return QMetaType::LongLong;
    case FieldType::Float:
        return QMetaType::Double;
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
        return QMetaType::QString;
    case FieldType::Blob:
        return QMetaType::QByteArray;
    case FieldType::Date:
        return QMetaType::QDate;
    case FieldType::Time:
        return QMetaType::QTime;
    case FieldType::Boolean:
        return QMetaType::Bool;
    }
    return QMetaType::UnknownType;
}

int storageScale(const FieldDef &def)
{
    if (def.type == FieldType::Currency)
        return 4;
    if (def.type == FieldType::Numeric)
        return def.scale;
    return 0;
}

QString typeName(FieldType type)
{
    switch (type) {
    case FieldType::SmallInt: return QStringLiteral("small integer");
    case FieldType::Integer: return QStringLiteral("integer");
    case FieldType::LargeInt: return QStringLiteral("large integer");
    case FieldType::Float: return QStringLiteral("float");
    case FieldType::Currency: return QStringLiteral("currency");
    case FieldType::Numeric: return QStringLiteral("numeric");
    case FieldType::String: return QStringLiteral("string");
    case FieldType::FixedChar: return QStringLiteral("fixed string");
    case FieldType::Memo: return QStringLiteral("memo");
    case FieldType::Blob: return QStringLiteral("blob");
    case FieldType::Date: return QStringLiteral("date");
    case FieldType::DateTime: return QStringLiteral("date-time");
    case FieldType::Time: return QStringLiteral("time");
    case FieldType::Boolean: return QStringLiteral("boolean");
    }
    return QStringLiteral("unknown");
}

// The limit counts the characters kept, without quotes and dots: with a limit of 40, a text of 41
// characters comes out as 40 characters, three dots and two quotes.
QString quoteValue(const QString &text, int limit)
{
    if (text.size() <= limit)
        return u'"' + text + u'"';
    // Never cut a character made of two UTF-16 units in half.
    qsizetype cut = limit;
    // If the last unit kept is the first half of a pair, it is dropped as well, so a cut at 40
    // then keeps 39 units.
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    return u'"' + text.left(cut) + QStringLiteral("...\"");
}

} // namespace ds
