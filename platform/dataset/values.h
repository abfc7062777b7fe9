#pragma once

// Conversions between the values callers hand in and the stored form of each
// field type (see field.h), and the texts a stored value shows.

#include "field.h"

#include "fbdecimal.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <vector>

namespace ds::values {

// A date-time is stored as wall-clock milliseconds, Julian day * 86,400,000
// + milliseconds of the day: free of time zones, as the database's TIMESTAMP
// is, compact and quick to compare.
constexpr qint64 kMsPerDay = 86400000;
// Whether a date lies in the years 1 to 9999: the dates that the database
// and the packet files hold, and the only ones a field stores.
bool inCalendar(const QDate &date);
// date must lie in the calendar (inCalendar()).
qint64 wallClock(const QDate &date, const QTime &time);
QDate wallDate(qint64 wall);
QTime wallTime(qint64 wall);

// The stored form of value for a field of def's type. A null (invalid)
// QVariant stays null; an empty text for a non-text field becomes null.
// Text longer than a String/FixedChar width is cut to the width. Throws
// ds::Error when the value cannot be converted ("\"abc\" is not a valid
// integer value") or does not fit (out of range: beyond the type's range, an
// exact number beyond 64 bits at the field's scale or beyond its precision).
QVariant toStorage(const FieldDef &def, const QVariant &value);

// Why a value in its stored form does not fit the field's definition, as a
// data file may carry it: a small integer beyond 16 bits, an exact number
// with more digits than the field's precision, a text longer than the
// field's width. Empty when it fits.
QString misfit(const FieldDef &def, const QVariant &stored);
// Where and why a value read from a packet's row `row` (from 1) does not
// fit its field, as misfit() found it, for FileError.
FileError::MisfitValue misfitValue(const FieldDef &def, int row, const QVariant &stored);

// The stored value as the type a caller asks for. Null gives 0, an empty
// text, false, or an invalid date. Exact values are converted without
// passing through double except by asFloat.
QString asString(const FieldDef &def, const QVariant &stored);
qint64 asLargeInt(const FieldDef &def, const QVariant &stored);
double asFloat(const FieldDef &def, const QVariant &stored);
fb::Decimal asDecimal(const FieldDef &def, const QVariant &stored);
QDate asDate(const FieldDef &def, const QVariant &stored);
QDateTime asDateTime(const FieldDef &def, const QVariant &stored);
QTime asTime(const FieldDef &def, const QVariant &stored);
bool asBoolean(const FieldDef &def, const QVariant &stored);

// The value as the Firebird layer binds it (fb::Decimal for exact fields).
QVariant toParameter(const FieldDef &def, const QVariant &stored);
// The value as the natural public type: fb::Decimal for exact fields,
// the stored value otherwise.
QVariant toPublic(const FieldDef &def, const QVariant &stored);

// The text shown in grids and reports: the field's display format when it
// has one, Brazilian notation otherwise; empty when null.
QString displayText(const FieldDef &def, const QVariant &stored);

// Orders two stored values of one field; null comes first.
int compare(const FieldDef &def, const QVariant &a, const QVariant &b, bool caseInsensitive = false);

// The rank of each value in the order of compare(): a lower rank comes
// first and equal ranks compare equal (null has rank 0). Sorting many rows
// by ranks asks compare() only once per pair of distinct values met.
std::vector<int> ranks(const FieldDef &def, const std::vector<const QVariant *> &values, bool caseInsensitive = false);

// Formats a number after a picture such as "###,##0.00" ("," groups
// thousands, "." marks the decimals, "0" a digit always shown, "#" a digit
// shown when significant; other characters and quoted text are copied).
// The result is in Brazilian notation: 1234.5 -> "1.234,50". A second
// section after ";" is used for negative numbers, a third for zero.
// Rounds half away from zero, exactly.
QString formatNumber(const fb::Decimal &number, const QString &picture);

// Formats a date and time after a picture of the tokens d dd m mm mmm mmmm
// yy yyyy h hh n nn s ss z zzz (m after h is the minute); other characters
// and quoted text are copied: "dd/mm/yyyy" -> "05/03/2013".
QString formatDateTime(const QDate &date, const QTime &time, const QString &picture);

} // namespace ds::values
