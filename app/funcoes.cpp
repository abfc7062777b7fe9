#include "funcoes.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

const QChar kSpace(u' ');

// The first 15 significant digits of a positive magnitude, correctly rounded
// with an exact half rounded up, into `out`; returns how many digits stand
// before the decimal point (the value is 0.ddd... x 10^returned).
int fifteenDigits(double magnitude, char out[15])
{
    // 25 digits decide the rounding at the 16th unless they sit on a half,
    // where only the exact expansion (at most 767 digits) tells.
    char buffer[800];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 24);
    const char *tail = buffer + 2 + 14;   // the 16th digit onwards
    if (std::memcmp(tail, "5000000000", 10) == 0 || std::memcmp(tail, "4999999999", 10) == 0)
        r = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 770);
    const char *e = std::find(buffer, r.ptr, 'e');
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, exponent);
    out[0] = buffer[0];
    std::memcpy(out + 1, buffer + 2, 14);
    if (buffer[2 + 14] >= '5') {
        int i = 14;
        while (i >= 0 && out[i] == '9')
            out[i--] = '0';
        if (i >= 0) {
            ++out[i];
        } else {
            out[0] = '1';
            ++exponent;
        }
    }
    return exponent + 1;
}

// * and ? of a Windows file mask; "*.*" and a final ".*" also match names
// without an extension, as on Windows.
QRegularExpression maskExpression(const QString &pattern)
{
    QString mask = pattern;
    bool optionalExtension = false;
    if (mask.endsWith(QStringLiteral(".*"))) {
        mask.chop(2);
        optionalExtension = true;
    }
    QString expression;
    for (const QChar c : mask) {
        if (c == u'*')
            expression += QStringLiteral(".*");
        else if (c == u'?')
            expression += u'.';
        else
            expression += QRegularExpression::escape(QString(c));
    }
    if (optionalExtension)
        expression += QStringLiteral("(\\..*)?");
    return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                              QRegularExpression::CaseInsensitiveOption
                                  | QRegularExpression::DotMatchesEverythingOption);
}

} // namespace

bool EstaEmBranco(const QString &texto)
{
    return std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c == kSpace; });
}

QString TiraEspacos(const QString &texto)
{
    QString result = texto;
    result.remove(kSpace);
    return result;
}

QString SoDigitos(const QString &texto)
{
    QString result;
    for (const QChar c : texto) {
        if (EhDigito(c))
            result += c;
    }
    return result;
}

bool EhDigito(const QString &caractere)
{
    return !caractere.isEmpty() && QStringLiteral("0123456789").contains(caractere);
}

bool temSoDigitos(QStringView texto)
{
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto) {
        if (!EhDigito(c))
            return false;
    }
    return true;
}

bool EhDigito(QChar caractere)
{
    return caractere >= u'0' && caractere <= u'9';
}

QString Espacos(int n)
{
    return n < 1 ? QString() : QString(n, kSpace);
}

QString Maiusculas(const QString &texto)
{
    QString result = texto;
    for (QChar &c : result) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return result;
}

QString TrimEsquerda(const QString &texto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto[i] == kSpace)
        ++i;
    return texto.mid(i);
}

QString TrimDireita(const QString &texto)
{
    qsizetype n = texto.size();
    while (n > 1 && texto[n - 1] == kSpace)
        --n;
    return texto.left(n);
}

QString Direita(const QString &texto, int n)
{
    if (n <= 0)
        return QString();
    return texto.size() <= n ? texto : texto.right(n);
}

QString CompletaEspacos(const QString &texto, int n)
{
    if (n <= 0)
        return QString();
    return texto.size() >= n ? texto.left(n) : texto + Espacos(n - int(texto.size()));
}

QString Escolhe(bool condicao, const QString &primeiro, const QString &segundo)
{
    return condicao ? primeiro : segundo;
}

QString SubstituiCaracteres(const QString &texto, const QString &conjunto,
                            const QString &substituto)
{
    QString result = texto;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n && i < result.size(); ++i) {
        if (conjunto.contains(result[i])) {
            result.remove(i, 1);
            result.insert(i, substituto);
        }
    }
    return result;
}

QString textoPontoFixo(double value, int decimals)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    decimals = std::clamp(decimals, 0, 18);

    // The digits with the decimal point after `point` of them: the 15
    // significant digits of the value (what a person typed), then rounded
    // half up to `decimals` places. Room for 309 integer digits, 18 decimals
    // and a carry.
    char digits[400];
    int count = 1;
    int point = 1;
    if (value == 0) {
        digits[0] = '0';
    } else {
        point = fifteenDigits(std::fabs(value), digits);
        count = 15;
    }
    if (point < 1) {
        // Zeros between the point and the first digit; past the 19 places
        // that can be kept, more of them change nothing.
        const int zeros = std::min(1 - point, 40);
        std::memmove(digits + zeros, digits, size_t(count));
        std::memset(digits, '0', size_t(zeros));
        count += zeros;
        point = 1;
    }
    const int keep = point + decimals;
    if (count <= keep) {
        std::memset(digits + count, '0', size_t(keep - count));
    } else if (digits[keep] >= '5') {
        int i = keep - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            std::memmove(digits + 1, digits, size_t(keep));
            digits[0] = '1';
            ++point;
        }
    }
    count = point + decimals;

    const bool zero = std::all_of(digits, digits + count, [](char c) { return c == '0'; });
    char text[420];
    int n = 0;
    if (value < 0 && !zero)
        text[n++] = '-';
    int first = 0;
    while (first < point - 1 && digits[first] == '0')
        ++first;
    for (int i = first; i < point; ++i)
        text[n++] = digits[i];
    if (decimals > 0) {
        text[n++] = '.';
        std::memcpy(text + n, digits + point, size_t(decimals));
        n += decimals;
    }
    return QString::fromLatin1(text, n);
}

QString FormataNumero(const QString &mascara, double numero)
{
    const qsizetype comma = mascara.indexOf(u',');
    const int decimals = comma < 0 ? 0 : int(mascara.size() - comma - 1);

    // The Brazilian rendering keeps digits, the sign and the decimal comma.
    QString s = textoPontoFixo(numero, decimals);
    s.replace(u'.', u',');
    if (!s.contains(u','))
        s += u',';
    s += QStringLiteral("00000000000");
    s.truncate(s.indexOf(u',') + 1 + decimals);

    // Thousands points where the mask has them, walking both from the right.
    qsizetype k = s.size();
    for (qsizetype m = mascara.size() - 1; m >= 0 && k > 0; --m) {
        if (mascara[m] == u'.')
            s.insert(k, u'.');
        else
            --k;
    }

    if (s.size() < mascara.size())
        s.prepend(Espacos(int(mascara.size() - s.size())));

    // A point right after the sign ("-.123,45") gives way to the sign.
    qsizetype first = 0;
    while (first < s.size() && s[first] == kSpace)
        ++first;
    if (first + 1 < s.size() && s[first] == u'-' && s[first + 1] == u'.') {
        s[first] = kSpace;
        s[first + 1] = u'-';
    }
    return s;
}

double Arredonda(double numero, int decimais)
{
    if (!std::isfinite(numero))
        return numero;
    return textoPontoFixo(numero, decimais).toDouble();
}

QString DigitoModulo11(const QString &texto)
{
    const QString digitos = SoDigitos(texto);
    const qsizetype l = digitos.size();
    qint64 soma = 0;
    for (qsizetype i = 0; i < l; ++i)
        soma += (digitos[i].unicode() - '0') * (l + 1 - i);
    return QString::number((soma * 10) % 11 % 10);
}

QString caminhoNativo(const QString &caminho)
{
    if (QDir::separator() != u'/')
        return caminho;
    QString native = caminho;
    native.replace(u'\\', u'/');
    return native;
}

int ContaLinhas(const QString &arquivo)
{
    QFile file(caminhoNativo(arquivo));
    if (!file.open(QIODevice::ReadOnly))
        throw ErroArquivo(QStringLiteral("Não foi possível abrir o arquivo %1 (%2)")
                            .arg(arquivo, file.errorString()));
    // A line ends at CR LF, LF or a lone CR.
    int lines = 0;
    bool open = false;     // characters seen since the last line end
    bool afterCr = false;  // the last byte was a CR, so a LF belongs to it
    char buffer[65536];
    for (;;) {
        const qint64 n = file.read(buffer, sizeof buffer);
        if (n < 0)
            throw ErroArquivo(QStringLiteral("Não foi possível ler o arquivo %1 (%2)")
                                .arg(arquivo, file.errorString()));
        if (n == 0)
            break;
        for (qint64 i = 0; i < n; ++i) {
            const char c = buffer[i];
            if (c == '\n' && afterCr) {
                afterCr = false;
                continue;
            }
            afterCr = c == '\r';
            if (c == '\r' || c == '\n') {
                ++lines;
                open = false;
            } else {
                open = true;
            }
        }
    }
    return open ? lines + 1 : lines;
}

QStringList arquivosDaMascara(const QString &folder, const QString &pattern)
{
    const QRegularExpression expression = maskExpression(pattern);
    QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    names.removeIf([&](const QString &name) { return !expression.match(name).hasMatch(); });
    return names;
}

void ApagaArquivos(const QString &mascara)
{
    const QString native = caminhoNativo(mascara);
    const qsizetype slash = std::max(native.lastIndexOf(u'/'), native.lastIndexOf(u'\\'));
    const QString folder = native.left(slash + 1);
    const QString pattern = native.mid(slash + 1);
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    for (const QString &name : arquivosDaMascara(dir.path(), pattern))
        QFile::remove(dir.filePath(name));
}
