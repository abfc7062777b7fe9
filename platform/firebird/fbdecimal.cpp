#include "fbdecimal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace fb {

namespace {

qint64 pow10(int n)
{
    qint64 r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

// Brings two decimals to the larger scale so their mantissas can be compared or added.
void align(const Decimal &a, const Decimal &b, qint64 *ma, qint64 *mb, int *scale)
{
    *scale = std::max(a.scale(), b.scale());
    *ma = a.mantissa() * pow10(*scale - a.scale());
    *mb = b.mantissa() * pow10(*scale - b.scale());
}

} // namespace

double Decimal::toDouble() const
{
    // Dividing by an exact power of ten gives the nearest double to the decimal value.
    return static_cast<double>(m_value) / static_cast<double>(pow10(m_scale));
}

QString Decimal::toString() const
{
    const bool negative = m_value < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(m_value) : quint64(m_value);
    QString digits = QString::number(magnitude);
    if (m_scale > 0) {
        if (digits.size() <= m_scale)
            digits = QString(m_scale - digits.size() + 1, QLatin1Char('0')) + digits;
        digits.insert(digits.size() - m_scale, QLatin1Char('.'));
    }
    return negative ? QLatin1Char('-') + digits : digits;
}

Decimal Decimal::rescaled(int scale) const
{
    if (scale == m_scale)
        return *this;
    if (scale > m_scale)
        return Decimal(m_value * pow10(scale - m_scale), scale);
    const qint64 divisor = pow10(m_scale - scale);
    qint64 q = m_value / divisor;
    const qint64 r = m_value % divisor;
    if (std::llabs(r) * 2 >= divisor)
        q += (m_value < 0) ? -1 : 1;
    return Decimal(q, scale);
}

bool Decimal::fromString(const QString &text, int scale, Decimal *result)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    int pos = 0;
    bool negative = false;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
        negative = t[0] == QLatin1Char('-');
        pos = 1;
    }
    QString intPart, fracPart;
    bool seenPoint = false;
    for (; pos < t.size(); ++pos) {
        const QChar c = t[pos];
        if (c.isDigit() && c.unicode() < 128) {
            (seenPoint ? fracPart : intPart).append(c);
        } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && !seenPoint) {
            seenPoint = true;
        } else {
            return false;
        }
    }
    if (intPart.isEmpty() && fracPart.isEmpty())
        return false;
    if (intPart.size() > 17)
        return false;
    // Keep one digit beyond the scale to round half away from zero.
    const int keep = scale + 1;
    QString frac = fracPart.left(keep);
    while (frac.size() < keep)
        frac.append(QLatin1Char('0'));
    bool ok = false;
    const qint64 m = (intPart.isEmpty() ? QStringLiteral("0") : intPart).append(frac).toLongLong(&ok);
    if (!ok)
        return false;
    Decimal d(negative ? -m : m, keep);
    *result = d.rescaled(scale);
    return true;
}

Decimal Decimal::fromDouble(double value, int scale)
{
    // 15 significant digits give back the decimal that a double was typed or read as;
    // that decimal text is then rounded exactly, halves away from zero.
    if (!std::isfinite(value))
        return Decimal(0, scale);
    const double magnitude = std::fabs(value);
    const int intDigits = magnitude >= 1.0 ? int(std::floor(std::log10(magnitude))) + 1 : 0;
    const int decimals = std::clamp(15 - intDigits, 0, 18);
    Decimal d;
    if (!fromString(QString::number(value, 'f', decimals), scale, &d))
        return Decimal(static_cast<qint64>(std::llround(value * static_cast<double>(pow10(scale)))), scale);
    return d;
}

Decimal Decimal::operator+(const Decimal &other) const
{
    qint64 a, b;
    int s;
    align(*this, other, &a, &b, &s);
    return Decimal(a + b, s);
}

Decimal Decimal::operator-(const Decimal &other) const
{
    return *this + (-other);
}

bool Decimal::operator==(const Decimal &other) const
{
    qint64 a, b;
    int s;
    align(*this, other, &a, &b, &s);
    return a == b;
}

bool Decimal::operator<(const Decimal &other) const
{
    qint64 a, b;
    int s;
    align(*this, other, &a, &b, &s);
    return a < b;
}

} // namespace fb
