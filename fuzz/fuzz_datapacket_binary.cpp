// The binary data-packet reader. The input is a packet without its
// checksum (and with or without its mark): the target completes it, so that
// the reader's parsing is reached rather than its checksum test. A packet is
// loaded or refused with ds::Error, never crashes, and what loads saves and
// loads again.

#include "packet.h"

#include <QCryptographicHash>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray mark("VRDSPKT\x1a", 8);
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!bytes.startsWith(mark))
        bytes.prepend(mark);
    bytes += QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    fuzz::loadsOrRefuses(bytes, QStringLiteral("fuzz.bin"));
    return 0;
}
