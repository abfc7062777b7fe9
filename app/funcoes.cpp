#include "funcoes.h"

#include "pastas.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

const QChar kSpace(u' ');

// Decimal digits of a magnitude: the value is 0.digits x 10^point, i.e.
// `point` digits stand before the decimal point.
struct DecimalDigits
{
    QString digits;
    int point = 0;
};

// Rounds the digits to `decimals` places after the point, halves up (away
// from zero, since only the magnitude is rounded). At least one digit
// stands before the point afterwards.
void roundDigits(DecimalDigits &d, int decimals)
{
    if (d.point < 1) {
        d.digits.prepend(QString(1 - d.point, u'0'));
        d.point = 1;
    }
    const qsizetype keep = d.point + decimals;
    if (d.digits.size() <= keep) {
        d.digits += QString(keep - d.digits.size(), u'0');
        return;
    }
    const bool up = d.digits[keep] >= u'5';
    d.digits.truncate(keep);
    if (!up)
        return;
    qsizetype i = keep - 1;
    while (i >= 0 && d.digits[i] == u'9') {
        d.digits[i] = u'0';
        --i;
    }
    if (i >= 0) {
        d.digits[i] = QChar(d.digits[i].unicode() + 1);
    } else {
        d.digits.prepend(u'1');
        ++d.point;
    }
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

QString fixedPointText(double value, int decimals)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    decimals = std::clamp(decimals, 0, 18);

    DecimalDigits d;
    if (value == 0) {
        d.digits = QStringLiteral("0");
        d.point = 1;
    } else {
        // d.dddddddddddddde[+-]x: 15 significant digits, correctly rounded.
        const QString e = QString::number(std::fabs(value), 'e', 14);
        const qsizetype ePos = e.indexOf(u'e');
        d.digits = e.left(1) + e.mid(2, ePos - 2);
        d.point = e.mid(ePos + 1).toInt() + 1;
    }
    roundDigits(d, decimals);

    QString integer = d.digits.left(d.point);
    while (integer.size() > 1 && integer[0] == u'0')
        integer.remove(0, 1);
    const QString fraction = d.digits.mid(d.point);
    const bool zero = std::all_of(d.digits.cbegin(), d.digits.cend(),
                                  [](QChar c) { return c == u'0'; });

    QString result = (value < 0 && !zero) ? QStringLiteral("-") : QString();
    result += integer;
    if (decimals > 0)
        result += u'.' + fraction;
    return result;
}

QString FormataNumero(const QString &mascara, double numero)
{
    const qsizetype comma = mascara.indexOf(u',');
    const int decimals = comma < 0 ? 0 : int(mascara.size() - comma - 1);

    // The Brazilian rendering keeps digits, the sign and the decimal comma.
    QString s = fixedPointText(numero, decimals);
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
    return fixedPointText(numero, decimais).toDouble();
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

int ContaLinhas(const QString &arquivo)
{
    QFile file(caminhoNativo(arquivo));
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Não foi possível abrir o arquivo %1 (%2)")
                            .arg(arquivo, file.errorString()));
    // A line ends at CR LF, LF or a lone CR.
    int lines = 0;
    bool open = false;     // characters seen since the last line end
    bool afterCr = false;  // the last byte was a CR, so a LF belongs to it
    char buffer[65536];
    for (;;) {
        const qint64 n = file.read(buffer, sizeof buffer);
        if (n < 0)
            throw FileError(QStringLiteral("Não foi possível ler o arquivo %1 (%2)")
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

QStringList matchingFiles(const QString &folder, const QString &pattern)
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
    for (const QString &name : matchingFiles(dir.path(), pattern))
        QFile::remove(dir.filePath(name));
}
