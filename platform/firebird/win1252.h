#pragma once

#include <QByteArray>
#include <QString>

namespace fb::win1252 {

// Windows-1252 text, byte for byte. The five bytes that the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same
// value, as Windows does, so every byte string survives a round trip.
QString decode(const char *data, qsizetype length);
inline QString decode(const QByteArray &bytes) { return decode(bytes.constData(), bytes.size()); }

// Encodes text; a character outside the code page makes *ok false and is
// written as '?'. ok may be null.
QByteArray encode(const QString &text, bool *ok = nullptr);
// The same into out, which has room for text.size() bytes; false when a
// character is outside the code page.
bool encodeInto(QStringView text, char *out);

} // namespace fb::win1252
