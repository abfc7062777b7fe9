#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

#include <stdexcept>

namespace fb {

// A decimal that does not fit the 64-bit mantissa: a rescale to more
// decimals, a sum or a negation whose result would wrap around. The value is
// refused rather than stored wrong.
class DecimalOverflow : public std::range_error
{
public:
    explicit DecimalOverflow(const QString &message);
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// An exact fixed-point number as Firebird keeps NUMERIC/DECIMAL: an integer
// mantissa and a decimal scale (digits after the point). 3703.68 is {370368, 2}.
class Decimal
{
public:
    Decimal() = default;
    Decimal(qint64 mantissa, int scale) : m_value(mantissa), m_scale(scale) {}

    qint64 mantissa() const { return m_value; }
    int scale() const { return m_scale; }

    double toDouble() const;
    // "3703.68", "-0.05", "12": always a point, no grouping, exactly scale decimals.
    QString toString() const;
    // The same number with another scale (0..18); rounds half away from zero
    // when decimals are dropped. Throws DecimalOverflow when the number has
    // too many digits for the decimals added (10 with 18 decimals).
    Decimal rescaled(int scale) const;

    // Parses "123", "-4.5", "0.125" (a point as decimal separator, as
    // toString writes) at the given scale (0..18), rounding half away from
    // zero. Returns false and leaves result untouched on anything else (a
    // comma included: "1,500" may be one and a half or fifteen hundred), and
    // when the number does not fit the scale (`tooLarge` is then set).
    static bool fromString(const QString &text, int scale, Decimal *result, bool *tooLarge = nullptr);
    // The number a text writes, exactly: "-12.50", "+3", ".5", or with an
    // exponent ("1.5E3", "25E-3") as some writers put numbers. The result's
    // scale is the number's own decimals, trailing zeros dropped ("12.50" is
    // {125, 1}, "1.5E3" {1500, 0}), so a caller sees what a field must hold.
    // Nothing is rounded. Returns false and leaves result untouched on any
    // other text (a comma included) and when the number needs more than 18
    // decimals or 64 bits (`tooLarge` is then set).
    static bool parseExact(const QString &text, Decimal *result, bool *tooLarge = nullptr);
    // The nearest decimal with the given scale, halves away from zero.
    // Throws DecimalOverflow when the value does not fit the scale.
    static Decimal fromDouble(double value, int scale);

    // Arithmetic and comparisons at the larger of the two scales. The sums
    // and the negation throw DecimalOverflow rather than wrap around; the
    // comparisons are exact for any two decimals.
    Decimal operator+(const Decimal &other) const;
    Decimal operator-(const Decimal &other) const;
    Decimal operator-() const;
    bool operator==(const Decimal &other) const;
    bool operator!=(const Decimal &other) const { return !(*this == other); }
    bool operator<(const Decimal &other) const;

private:
    qint64 m_value = 0;
    int m_scale = 0;
};

} // namespace fb

Q_DECLARE_METATYPE(fb::Decimal)
