#include "funcoes_tce.h"

#include "funcoes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

const QDate kDayZero(1899, 12, 30);

// The signs a SIM text keeps besides digits and upper-case letters.
constexpr QStringView kSinaisValidos = u" /\\-_()$@%&.";

// The plain letter of an accented letter of Portuguese (and a few more);
// any other character as it is.
QChar semAcento(QChar c)
{
    if (c.unicode() < 0xC0)
        return c;
    struct Row
    {
        const char16_t *from;
        char16_t to;
    };
    static const Row rows[] = {
        {u"áâãàäå", u'a'}, {u"ÁÂÃÀÄÅ", u'A'}, {u"éêèë", u'e'}, {u"ÉÊÈË", u'E'},
        {u"íîìï", u'i'},   {u"ÍÎÌÏ", u'I'},   {u"óôõòö", u'o'}, {u"ÓÔÕÒÖ", u'O'},
        {u"úûùü", u'u'},   {u"ÚÛÙÜ", u'U'},   {u"ç", u'c'},     {u"Ç", u'C'},
        {u"ñ", u'n'},      {u"Ñ", u'N'},      {u"ýÿ", u'y'},    {u"Ý", u'Y'},
    };
    for (const Row &row : rows) {
        if (QStringView(row.from).contains(c))
            return QChar(row.to);
    }
    return c;
}

// The accented letters become their plain letter, in place.
void semAcentos(QString &text)
{
    for (QChar &c : text)
        c = semAcento(c);
}

// Each character of `from` becomes a space, each hyphen goes, then the
// accents go, ASCII upper case and the ends are trimmed of every character
// up to U+0020.
QString clean(const QString &text, const QString &toSpace)
{
    // The text is built once and changed in place (no copy per step).
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (toSpace.contains(c))
            result += u' ';
        else if (c != u'-')
            result += c;
    }
    semAcentos(result);
    for (QChar &c : result) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    qsizetype begin = 0;
    qsizetype end = result.size();
    while (begin < end && result[begin].unicode() <= 32)
        ++begin;
    while (end > begin && result[end - 1].unicode() <= 32)
        --end;
    if (begin == 0 && end == result.size())
        return result;
    return result.mid(begin, end - begin);
}

QString zerosInFront(const QString &text, int width)
{
    return text.size() < width ? QString(width - text.size(), u'0') + text : text;
}

QString yyyymmdd(const QDate &date)
{
    // Written digit by digit: a document writes dates on every line.
    int year = date.year();
    if (year < 0 || year > 9999) {
        return QStringLiteral("%1%2%3")
            .arg(year, 4, 10, QChar(u'0'))
            .arg(date.month(), 2, 10, QChar(u'0'))
            .arg(date.day(), 2, 10, QChar(u'0'));
    }
    char16_t digits[8];
    for (int i = 3; i >= 0; --i, year /= 10)
        digits[i] = char16_t(u'0' + year % 10);
    digits[4] = char16_t(u'0' + date.month() / 10);
    digits[5] = char16_t(u'0' + date.month() % 10);
    digits[6] = char16_t(u'0' + date.day() / 10);
    digits[7] = char16_t(u'0' + date.day() % 10);
    return QString(reinterpret_cast<const QChar *>(digits), 8);
}

QString yy(const QDate &date)
{
    return QStringLiteral("%1").arg(std::abs(date.year()) % 100, 2, 10, QChar(u'0'));
}

// "0" for no date (0.0, a null or invalid date, or day zero itself),
// else the formatted date.
using DateFormat = QString (*)(const QDate &);

QString dateField(double value, DateFormat format)
{
    return value == 0.0 ? QStringLiteral("0") : format(dataDoValor(value));
}

QString dateField(const QDate &date, DateFormat format)
{
    return !date.isValid() || date == kDayZero ? QStringLiteral("0") : format(date);
}

} // namespace

QDate dataDoValor(double value)
{
    return kDayZero.addDays(qint64(std::trunc(value)));
}

double valorDataHora(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return 0.0;
    const double days = double(kDayZero.daysTo(dateTime.date()));
    const double time = dateTime.time().msecsSinceStartOfDay() / 86400000.0;
    // Before day zero the fraction still counts forward from the day's start.
    return days < 0 ? days - time : days + time;
}

QString RemoveAcentos(const QString &texto)
{
    QString result = texto;
    semAcentos(result);
    return result;
}

QString CaracteresValidos(const QString &texto)
{
    QString result;
    result.reserve(texto.size());
    for (const QChar c : texto) {
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || kSinaisValidos.contains(c))
            result += c;
    }
    return result;
}

QString RemoveCaracteres(const QString &texto)
{
    return clean(texto, QStringLiteral("'\"\\/\r"));
}

QString TextoSIM(const QString &texto, int largura)
{
    // The cleaning of RemoveCaracteres (but a slash stays: only quotes,
    // backslash and CR become spaces), then CaracteresValidos and the width,
    // in two passes over the text: the first finds where the cleaned text
    // starts and ends (its ends are trimmed before the invalid characters
    // go), the second writes it.
    const auto limpo = [](QChar c) -> QChar {
        if (c == u'\'' || c == u'"' || c == u'\\' || c == u'\r')
            return u' ';
        c = semAcento(c);
        return c >= u'a' && c <= u'z' ? QChar(c.unicode() - (u'a' - u'A')) : c;
    };
    const QChar *inicio = texto.cbegin();
    const QChar *fim = texto.cend();
    while (inicio < fim && (*inicio == u'-' || limpo(*inicio).unicode() <= 32))
        ++inicio;
    while (fim > inicio && (fim[-1] == u'-' || limpo(fim[-1]).unicode() <= 32))
        --fim;
    // Which characters a SIM text keeps, by code (all of them ASCII).
    static const std::array<bool, 128> valido = [] {
        std::array<bool, 128> t{};
        for (char16_t c = u'0'; c <= u'9'; ++c)
            t[c] = true;
        for (char16_t c = u'A'; c <= u'Z'; ++c)
            t[c] = true;
        for (const QChar c : kSinaisValidos)
            t[c.unicode()] = true;
        return t;
    }();
    const qsizetype largo = std::clamp<qsizetype>(fim - inicio, 0, std::max(0, largura));
    QString result(largo + 2, Qt::Uninitialized);
    QChar *saida = result.data();
    *saida++ = u'"';
    QChar *const limite = saida + largo;
    for (const QChar *p = inicio; p < fim && saida < limite; ++p) {
        if (*p == u'-')
            continue;
        const QChar c = limpo(*p);
        if (c.unicode() < 128 && valido[c.unicode()])
            *saida++ = c;
    }
    *saida++ = u'"';
    result.truncate(saida - result.constData());
    return result;
}

QString ZerosEsquerda(int largura, const QString &texto)
{
    if (largura <= 0)
        return QString();
    // Codes of digits and capitals are already clean.
    const bool limpo = std::all_of(texto.cbegin(), texto.cend(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z');
    });
    return zerosInFront(limpo ? texto : RemoveCaracteres(texto), largura).left(largura);
}

QString ValorComPonto(double valor, int decimais)
{
    return textoPontoFixo(valor, decimais);
}

QString DataAAAAMMDD(double data)
{
    return dateField(data, yyyymmdd);
}

QString DataAAAAMMDD(const QDate &data)
{
    return dateField(data, yyyymmdd);
}

QString DataAAAAMMDD(const QDateTime &data)
{
    return dateField(valorDataHora(data), yyyymmdd);
}

QString AnoAA(double data)
{
    return dateField(data, yy);
}

QString AnoAA(const QDate &data)
{
    return dateField(data, yy);
}

QString AnoAA(const QDateTime &data)
{
    return dateField(valorDataHora(data), yy);
}

QString SoNumeros(const QString &texto)
{
    return SoDigitos(texto);
}

QString ZerosAntes(const QString &texto, int largura)
{
    return zerosInFront(texto, largura);
}

QString CodigoMunicipioSIM(const QString &digitado)
{
    const QString codigo = digitado.trimmed();
    if (codigo.size() > 3 || !temSoDigitos(codigo))
        return {};
    return ZerosAntes(codigo, 3);
}

int UltimoDiaMes(int mes, int ano)
{
    if (mes < 1 || mes > 12 || ano < 1 || ano > 9999)
        throw ErroConversao(QStringLiteral("Data inválida: mês %1 do ano %2").arg(mes).arg(ano));
    // The day before the first day of the following month.
    const QDate next = mes == 12 ? QDate(ano + 1, 1, 1) : QDate(ano, mes + 1, 1);
    return next.addDays(-1).day();
}
