// Display pictures for numbers and dates, as the windows and reports give
// them ("###,##0.00", "dd/mm/yyyy"), rendered in Brazilian notation.

#include "values.h"

#include <QLocale>

namespace ds::values {

namespace {

// Splits a picture at ";" outside quoted text.
QStringList sections(const QString &picture)
{
    // Quotes stay in the sections, because parseNumberPicture() needs them to tell literal text
    // from placeholders. The last section is added even when empty, so the result has at least one
    // entry and parts.at(0) in formatNumber() is valid for an empty picture.
    QStringList result;
    QString current;
    QChar quote;
    for (QChar c : picture) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            current += c;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            current += c;
        } else if (c == QLatin1Char(';')) {
            result << current;
            current.clear();
        } else {
            current += c;
        }
    }
    result << current;
    return result;
}

// What one section of a picture asks for. "R$ #,##0.00" gives the prefix "R$ ", grouping, at least
// one integer digit and exactly two decimals.
struct NumberPicture
{
    QString prefix;
    QString suffix;
    int minInteger = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
};

bool isPlaceholder(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') || c == QLatin1Char('.');
}

// Reads the section in three stages: prefix, digits, suffix. The stages only move forward, so the
// first literal after the digits closes them, and any later "0" or "#" is plain suffix text.
NumberPicture parseNumberPicture(const QString &section)
{
    NumberPicture p;
    bool inDigits = false;
    bool afterDigits = false;
    bool afterPoint = false;
    QChar quote;
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (inDigits || afterDigits ? p.suffix : p.prefix) += c;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            // A quoted text after the digits ends them just as an unquoted letter does. One before
            // the digits leaves the stage alone and joins the prefix.
            if (inDigits)
                afterDigits = true;
            continue;
        }
        if (isPlaceholder(c) && !afterDigits) {
            inDigits = true;
            if (c == QLatin1Char('.')) {
                afterPoint = true;
            } else if (c == QLatin1Char(',')) {
                if (!afterPoint)
                    p.grouping = true;
            } else if (afterPoint) {
                ++p.maxDecimals;
                // A "0" makes its own position and those before it obligatory: "0.0#" gives one to
                // two decimals, "0.#0" exactly two.
                if (c == QLatin1Char('0'))
                    p.minDecimals = p.maxDecimals;
            } else if (c == QLatin1Char('0')) {
                ++p.minInteger;
            }
            continue;
        }
        if (inDigits)
            afterDigits = true;
        (afterDigits ? p.suffix : p.prefix) += c;
    }
    return p;
}

// A point goes in wherever the digits still to come are a multiple of three: "1234567" has six
// left after the "1" and three after the "4", hence "1.234.567".
QString groupThousands(const QString &digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char('.');
        out += digits.at(i);
    }
    return out;
}

} // namespace

// The sections stand for positive, negative and zero values. The number is first brought to the
// decimals of the first section and only then sorted into one, so -0.004 under "0.00;(0.00);zero"
// counts as zero and not as negative. A missing or empty section falls back to the first.
QString formatNumber(const fb::Decimal &number, const QString &picture)
{
    const QStringList parts = sections(picture);
    const NumberPicture first = parseNumberPicture(parts.at(0));
    fb::Decimal value = number.scale() > first.maxDecimals ? number.rescaled(first.maxDecimals) : number;

    bool negative = value.mantissa() < 0;
    QString section = parts.at(0);
    bool signInSection = false;
    if (value.mantissa() == 0 && parts.size() >= 3 && !parts.at(2).isEmpty()) {
        section = parts.at(2);
    } else if (negative && parts.size() >= 2 && !parts.at(1).isEmpty()) {
        section = parts.at(1);
        signInSection = true;
    }
    const NumberPicture p = section == parts.at(0) ? first : parseNumberPicture(section);
    // The chosen section may show fewer decimals than the first one. That second rescaling can
    // bring the value to zero, so the sign is read again after it.
    if (p.maxDecimals != first.maxDecimals && value.scale() > p.maxDecimals)
        value = value.rescaled(p.maxDecimals);
    negative = value.mantissa() < 0;

    // Negating in unsigned arithmetic also works for the lowest 64-bit mantissa, whose positive
    // counterpart does not fit in a qint64.
    const quint64 magnitude = negative ? quint64(0) - quint64(value.mantissa()) : quint64(value.mantissa());
    QString digits = QString::number(magnitude);
    const int scale = value.scale();
    // Pads so that at least one digit stays before the point: mantissa 5 at scale 2 becomes "005",
    // which splits into "0" and "05".
    if (digits.size() <= scale)
        digits = QString(scale + 1 - digits.size(), QLatin1Char('0')) + digits;
    QString integer = digits.left(digits.size() - scale);
    QString fraction = digits.right(scale);

    while (fraction.size() > p.minDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (fraction.size() < p.minDecimals)
        fraction += QString(p.minDecimals - fraction.size(), QLatin1Char('0'));

    while (integer.size() > 1 && integer.startsWith(QLatin1Char('0')))
        integer.remove(0, 1);
    // Without a "0" before the point a lone zero is not shown: 0.5 under "#.##" reads ",5", and
    // zero itself gives an empty text.
    if (integer == QLatin1String("0") && p.minInteger == 0)
        integer.clear();
    // Padding comes before grouping so that added zeros are grouped too: 12 under "0,000" reads
    // "0.012".
    if (integer.size() < p.minInteger)
        integer = QString(p.minInteger - integer.size(), QLatin1Char('0')) + integer;
    if (p.grouping)
        integer = groupThousands(integer);

    QString result;
    // The minus goes ahead of the prefix, as in "-R$ 5,00". A negative section shows the sign in
    // its own way, for instance with parentheses, and gets none here.
    if (negative && !signInSection)
        result += QLatin1Char('-');
    result += p.prefix + integer;
    if (!fraction.isEmpty())
        result += QLatin1Char(',') + fraction;
    result += p.suffix;
    return result;
}

QString formatDateTime(const QDate &date, const QTime &time, const QString &picture)
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    QString out;
    bool minuteContext = false;   // "m" right after an hour means minutes
    const int n = int(picture.size());
    for (int i = 0; i < n;) {
        const QChar c = picture.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = picture.indexOf(c, i + 1);
            // A quote that is never closed makes the rest of the picture literal text.
            const int stop = end < 0 ? n : end;
            out += picture.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const QChar lower = c.toLower();
        int run = 1;
        while (i + run < n && picture.at(i + run).toLower() == lower)
            ++run;
        auto two = [](int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
        if (lower == QLatin1Char('d')) {
            if (run == 1)
                out += QString::number(date.day());
            else if (run == 2)
                out += two(date.day());
            else if (run == 3)
                out += locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else
                out += locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
            minuteContext = false;
        } else if (lower == QLatin1Char('m')) {
            // The separator in "hh:mm" leaves minuteContext set, so this "mm" is minutes, and it
            // clears the flag: in "hh:mm dd/mm" the second "mm" is the month. Three or more
            // letters are a month name even after an hour.
            if (minuteContext && run <= 2) {
                out += run == 1 ? QString::number(time.minute()) : two(time.minute());
            } else if (run == 1) {
                out += QString::number(date.month());
            } else if (run == 2) {
                out += two(date.month());
            } else if (run == 3) {
                out += locale.monthName(date.month(), QLocale::ShortFormat);
            } else {
                out += locale.monthName(date.month(), QLocale::LongFormat);
            }
            minuteContext = false;
        } else if (lower == QLatin1Char('y')) {
            out += run <= 2 ? two(date.year() % 100) : QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
            minuteContext = false;
        } else if (lower == QLatin1Char('h')) {
            out += run == 1 ? QString::number(time.hour()) : two(time.hour());
            minuteContext = true;
        } else if (lower == QLatin1Char('n')) {
            out += run == 1 ? QString::number(time.minute()) : two(time.minute());
            minuteContext = false;
        } else if (lower == QLatin1Char('s')) {
            out += run == 1 ? QString::number(time.second()) : two(time.second());
            minuteContext = false;
        } else if (lower == QLatin1Char('z')) {
            out += run >= 3 ? QString::number(time.msec()).rightJustified(3, QLatin1Char('0'))
                            : QString::number(time.msec());
        } else {
            // Copied from the picture and not from the lowered character, so the case of literal
            // letters is kept.
            out += picture.mid(i, run);
        }
        i += run;
    }
    return out;
}

} // namespace ds::values
