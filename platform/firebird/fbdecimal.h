#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

namespace fb {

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
    // The same number with another scale; rounds half away from zero when decimals are dropped.
    Decimal rescaled(int scale) const;

    // Parses "123", "-4.5", "0.125" (a point or a comma as decimal separator).
    // Returns false and leaves result untouched on anything else.
    static bool fromString(const QString &text, int scale, Decimal *result);
    // The nearest decimal with the given scale, halves away from zero.
    static Decimal fromDouble(double value, int scale);

    Decimal operator+(const Decimal &other) const;
    Decimal operator-(const Decimal &other) const;
    Decimal operator-() const { return Decimal(-m_value, m_scale); }
    bool operator==(const Decimal &other) const;
    bool operator!=(const Decimal &other) const { return !(*this == other); }
    bool operator<(const Decimal &other) const;

private:
    qint64 m_value = 0;
    int m_scale = 0;
};

} // namespace fb

Q_DECLARE_METATYPE(fb::Decimal)
