#pragma once

// Field definitions of the in-memory dataset.
//
// A field has a type, a width for text, a precision and scale for exact
// numbers, flags that say how the value may be edited and written back, and
// an optional display format. Values are kept as QVariant in a form fixed per
// type (see storageType()), so comparisons, files and SQL parameters all see
// the same representation:
//
//   SmallInt, Integer      int
//   LargeInt               qint64
//   Float                  double
//   Currency, Numeric      qint64 mantissa at the field's scale (Currency: 4)
//   String, FixedChar,
//   Memo                   QString
//   Blob                   QByteArray
//   Date                   QDate
//   DateTime               qint64 wall-clock milliseconds (values::wallClock);
//                          read and written as QDateTime in local time
//   Time                   QTime
//   Boolean                bool
//
// A null value is an invalid QVariant.

#include <QString>
#include <QVariant>

#include <stdexcept>

namespace ds {

// A failed dataset operation: an unknown field, a value that does not fit its
// field, a required field left empty ("Field 'NOME' must have a value"), an
// operation in the wrong state, a damaged data file.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message);
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

enum class FieldType {
    SmallInt,
    Integer,
    LargeInt,
    Float,
    Currency,   // exact, four decimals
    Numeric,    // exact, scale per field
    String,     // variable text up to size characters
    FixedChar,  // fixed-width text of size characters
    Memo,       // text of any length
    Blob,       // bytes
    Date,
    DateTime,
    Time,
    Boolean,
};

// Where a value read from a data packet does not fit its field: the row
// (from 1) and the field; for a text longer than its field, its length and
// the field's width (else -1); what the value is and why it does not fit,
// so that a caller can say it in its own words.
struct MisfitValue
{
    enum Why {
        Unknown,
        TooLong,          // a text longer than the field's width (length, width)
        NotOfType,        // no value of the field's type: letters in a number, an impossible date
        DecimalComma,     // a number written with a decimal comma, which a packet does not take for a point
        TooManyDecimals,  // more decimals than the field keeps (limit: the field's decimals)
        TooManyDigits,    // more digits than the field's precision (limit: the precision)
        OutOfRange,       // beyond the range of the field's type
        OutsideCalendar,  // a date before the year 1 or after 9999 (value: its Julian day, unquoted)
    };

    int row = 0;
    QString field;
    int length = -1;
    int width = -1;
    Why why = Unknown;
    FieldType type = FieldType::String;
    QString value = {};   // as the file writes it, quoted and cut as quoteValue() does
    int limit = -1;
};

// A data-packet file that could not be saved or loaded: the file, the
// kind of fault, and why (the system's reason, as "No space left on
// device", or what is wrong with the packet). A caller that speaks to the
// user words the fault itself from fault() and misfit().
class FileError : public Error
{
public:
    enum Operation { Save, Load };
    enum Fault {
        System,    // the system refused the read or the write: reason() is its text
        Damaged,   // the content is no readable packet (cut short, malformed, empty)
        Misfit     // a row holds a value its field cannot hold: misfit() says where
    };
    using MisfitValue = ds::MisfitValue;

    FileError(Operation operation, const QString &path, const QString &reason, Fault fault = System,
              MisfitValue misfit = {});
    Operation operation() const { return m_operation; }
    const QString &path() const { return m_path; }
    const QString &reason() const { return m_reason; }
    Fault fault() const { return m_fault; }
    const MisfitValue &misfit() const { return m_misfit; }

private:
    Operation m_operation;
    QString m_path;
    QString m_reason;
    Fault m_fault;
    MisfitValue m_misfit;
};

struct FieldDef
{
    QString name;
    FieldType type = FieldType::String;
    int size = 0;        // String/FixedChar: characters; Numeric: total digits (precision)
    int scale = 0;       // Numeric: digits after the point; Currency: 4
    bool required = false;
    bool readOnly = false;
    QString displayFormat;   // "###,##0.00" for numbers, "dd/mm/yyyy" for dates
    QString displayLabel;    // column title; the name when empty
    QString originRelation;  // table the value was read from (queries); empty otherwise
    QString originField;     // column of that table

    bool isText() const;
    bool isExact() const { return type == FieldType::Currency || type == FieldType::Numeric; }
    bool isNumeric() const;
    QString label() const { return displayLabel.isEmpty() ? name : displayLabel; }

    // Builders for the common cases: FieldDef::text("NOME", 40).required()...
    static FieldDef smallInt(const QString &name);
    static FieldDef integer(const QString &name);
    static FieldDef largeInt(const QString &name);
    static FieldDef floating(const QString &name);
    static FieldDef currency(const QString &name);
    static FieldDef numeric(const QString &name, int precision, int scale);
    static FieldDef text(const QString &name, int width);
    static FieldDef fixedText(const QString &name, int width);
    static FieldDef memo(const QString &name);
    static FieldDef blob(const QString &name);
    static FieldDef date(const QString &name);
    static FieldDef dateTime(const QString &name);
    static FieldDef time(const QString &name);
    static FieldDef boolean(const QString &name);

    FieldDef &setRequired(bool on = true) { required = on; return *this; }
    FieldDef &setReadOnly(bool on = true) { readOnly = on; return *this; }
    FieldDef &setFormat(const QString &format) { displayFormat = format; return *this; }
    FieldDef &setLabel(const QString &label) { displayLabel = label; return *this; }
};

bool operator==(const FieldDef &a, const FieldDef &b);
inline bool operator!=(const FieldDef &a, const FieldDef &b) { return !(a == b); }

// The QMetaType id a stored value of this type has.
int storageType(FieldType type);
// The scale at which an exact field keeps its mantissa (0 for other types).
int storageScale(const FieldDef &def);
// A readable name of the type, for messages.
QString typeName(FieldType type);

// A value as a message quotes it: between double quotes, and only its first
// `limit` characters followed by "..." when it is longer, so that a huge bad
// value never makes a huge message.
QString quoteValue(const QString &text, int limit = 40);

} // namespace ds
