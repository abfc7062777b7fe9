#include "fbdecimal.h"

#include <QRegularExpression>
#include <QtNumeric>

#include <algorithm>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace fb {

namespace {

// 10^n, or false when it does not fit 64 bits (n > 18).
bool power10(int n, qint64 *result)
{
    qint64 r = 1;
    for (int i = 0; i < n; ++i)
        if (qMulOverflow(r, qint64(10), &r))
            return false;
    *result = r;
    return true;
}

qint64 pow10(int n)
{
    qint64 r = 1;
    power10(n, &r);
    return r;
}

// value * 10^n, or false when it does not fit 64 bits.
bool scaleUp(qint64 value, int n, qint64 *result)
{
    if (value == 0 || n == 0) {
        *result = value;
        return true;
    }
    qint64 p = 0;
    return power10(n, &p) && !qMulOverflow(value, p, result);
}

[[noreturn]] void overflow(const Decimal &value, int scale)
{
    throw DecimalOverflow(QStringLiteral("The number %1 does not fit with %2 decimals").arg(value.toString()).arg(scale));
}

// Both mantissas at the larger scale, for sums.
void align(const Decimal &a, const Decimal &b, qint64 *ma, qint64 *mb, int *scale)
{
    *scale = std::max(a.scale(), b.scale());
    if (!scaleUp(a.mantissa(), *scale - a.scale(), ma))
        overflow(a, *scale);
    if (!scaleUp(b.mantissa(), *scale - b.scale(), mb))
        overflow(b, *scale);
}

int sign(qint64 v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// -1, 0 or 1 as a is less than, equal to or greater than b, exactly: a
// mantissa that cannot be brought to the other's scale is larger in
// magnitude than any mantissa at that scale.
int compare(const Decimal &a, const Decimal &b)
{
    if (a.scale() == b.scale())
        return a.mantissa() < b.mantissa() ? -1 : (a.mantissa() > b.mantissa() ? 1 : 0);
    const bool aFiner = a.scale() > b.scale();
    const Decimal &coarse = aFiner ? b : a;
    const Decimal &fine = aFiner ? a : b;
    qint64 lifted = 0;
    int c = 0;   // coarse against fine
    if (!scaleUp(coarse.mantissa(), fine.scale() - coarse.scale(), &lifted))
        c = sign(coarse.mantissa());
    else
        c = lifted < fine.mantissa() ? -1 : (lifted > fine.mantissa() ? 1 : 0);
    return aFiner ? -c : c;
}

} // namespace

DecimalOverflow::DecimalOverflow(const QString &message)
    : std::range_error(message.toStdString())
    , m_message(message)
{
}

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
    if (scale > m_scale) {
        qint64 m = 0;
        if (!scaleUp(m_value, scale - m_scale, &m))
            overflow(*this, scale);
        return Decimal(m, scale);
    }
    qint64 divisor = 0;
    if (!power10(m_scale - scale, &divisor))
        return Decimal(0, scale);   // more than 18 decimals dropped: |value| < 0.5 at the new scale
    qint64 q = m_value / divisor;
    const qint64 r = m_value % divisor;
    // |r| < divisor <= 10^18, so 2|r| stays below 2^63.
    if (std::llabs(r) >= divisor - std::llabs(r))
        q += (m_value < 0) ? -1 : 1;
    return Decimal(q, scale);
}

bool Decimal::fromString(const QString &text, int scale, Decimal *result, bool *tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    const QString t = text.trimmed();
    if (t.isEmpty() || scale < 0)
        return false;
    qsizetype pos = 0;
    bool negative = false;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
        negative = t[0] == QLatin1Char('-');
        pos = 1;
    }
    // The mantissa is built digit by digit: the integer digits and `scale`
    // decimals; the next decimal decides the rounding.
    qint64 m = 0;
    bool fits = true;
    bool seenPoint = false;
    bool anyDigit = false;
    int decimals = 0;
    int roundingDigit = -1;
    for (; pos < t.size(); ++pos) {
        const QChar c = t[pos];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            anyDigit = true;
            const int digit = c.unicode() - '0';
            if (seenPoint && decimals == scale) {
                if (roundingDigit < 0)
                    roundingDigit = digit;
                continue;
            }
            if (seenPoint)
                ++decimals;
            fits = fits && !qMulOverflow(m, qint64(10), &m) && !qAddOverflow(m, qint64(digit), &m);
        } else if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
        } else {
            return false;
        }
    }
    if (!anyDigit)
        return false;
    if (fits && roundingDigit >= 5)
        fits = !qAddOverflow(m, qint64(1), &m);
    if (fits)
        fits = scaleUp(m, scale - decimals, &m);
    if (!fits) {
        if (tooLarge)
            *tooLarge = true;
        return false;
    }
    *result = Decimal(negative ? -m : m, scale);
    return true;
}

bool Decimal::parseExact(const QString &text, Decimal *result, bool *tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    static const QRegularExpression form(
        QStringLiteral("^([-+]?)([0-9]*)(?:\\.([0-9]*))?(?:[eE]([-+]?[0-9]{1,4}))?$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0))
        return false;
    // The significant digits, and how many of them stand after the point.
    QString digits = m.captured(2) + m.captured(3);
    qint64 scale = m.capturedLength(3) - m.captured(4).toLongLong();
    qsizetype first = 0;
    while (first < digits.size() && digits.at(first) == QLatin1Char('0'))
        ++first;
    digits = digits.mid(first);
    if (digits.isEmpty()) {
        *result = Decimal(0, 0);
        return true;
    }
    while (scale > 0 && digits.endsWith(QLatin1Char('0'))) {
        digits.chop(1);
        --scale;
    }
    if (scale < 0 && digits.size() - scale <= 19) {
        digits.append(QString(qsizetype(-scale), QLatin1Char('0')));
        scale = 0;
    }
    bool fits = scale >= 0 && scale <= 18 && digits.size() <= 19;
    qint64 magnitude = 0;
    if (fits)
        magnitude = digits.toLongLong(&fits);
    if (!fits) {
        if (tooLarge)
            *tooLarge = true;
        return false;
    }
    *result = Decimal(m.captured(1) == QLatin1String("-") ? -magnitude : magnitude, int(scale));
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
        throw DecimalOverflow(
            QStringLiteral("The number %1 does not fit with %2 decimals").arg(QString::number(value, 'g', 17)).arg(scale));
    return d;
}

Decimal Decimal::operator+(const Decimal &other) const
{
    qint64 a, b, sum;
    int s;
    align(*this, other, &a, &b, &s);
    if (qAddOverflow(a, b, &sum))
        throw DecimalOverflow(
            QStringLiteral("The sum of %1 and %2 does not fit with %3 decimals").arg(toString(), other.toString()).arg(s));
    return Decimal(sum, s);
}

Decimal Decimal::operator-(const Decimal &other) const
{
    return *this + (-other);
}

Decimal Decimal::operator-() const
{
    if (m_value == std::numeric_limits<qint64>::min())
        throw DecimalOverflow(QStringLiteral("The number %1 cannot be negated").arg(toString()));
    return Decimal(-m_value, m_scale);
}

bool Decimal::operator==(const Decimal &other) const
{
    return compare(*this, other) == 0;
}

bool Decimal::operator<(const Decimal &other) const
{
    return compare(*this, other) < 0;
}

} // namespace fb
