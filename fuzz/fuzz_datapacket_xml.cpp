// The XML data-packet reader, on any bytes a file can hold: a packet is
// loaded or refused with ds::Error, never crashes, and what loads saves and
// loads again.

#include "packet.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // The binary packets have their own target.
    if (bytes.startsWith(QByteArray("VRDSPKT\x1a", 8)))
        return 0;
    fuzz::loadsOrRefuses(bytes, QStringLiteral("fuzz.xml"));
    return 0;
}
