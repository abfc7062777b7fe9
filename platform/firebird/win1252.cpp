/*
 * Converts between Windows-1252 bytes and UTF-16 text through one table, which decoding indexes
 * and encoding searches. One byte pairs with one UTF-16 unit, so both directions size their output
 * up front.
 */
#include "win1252.h"

namespace fb::win1252 {

namespace {

// Code points of the bytes 0x80..0x9F; the rest of the code page equals Latin-1.
const char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int byteOf(char16_t c)
{
    // U+0080 to U+009F must go through the table: U+0081 sits at index 1 and gives 0x81, while
    // U+0080 is absent and gives -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == c)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

QString decode(const char *data, qsizetype length)
{
    QString out(length, Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < length; ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and miss the table range.
        const unsigned char b = static_cast<unsigned char>(data[i]);
        dst[i] = QChar((b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : char16_t(b));
    }
    return out;
}

QByteArray encode(const QString &text, bool *ok)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    const bool good = encodeInto(text, out.data());
    if (ok)
        *ok = good;
    return out;
}

bool encodeInto(QStringView text, char *out)
{
    bool good = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = byteOf(text[i].unicode());
        if (b < 0) {
            good = false;
            // The loop goes on, so out is always filled; a surrogate pair leaves two '?'.
            out[i] = '?';
        } else {
            out[i] = static_cast<char>(b);
        }
    }
    return good;
}

} // namespace fb::win1252
