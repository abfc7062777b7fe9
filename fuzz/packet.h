#pragma once

// What the data-packet targets check on a packet that loaded: saved as XML
// and as binary, it loads again to the same rows, and saving it again gives
// the same file.

#include "common.h"
#include "dataset.h"

namespace fuzz {

// A packet that the module saved, in `format`: it loads, and saved again
// it gives the same bytes.
inline void loadsAgain(const QByteArray &saved, ds::Dataset::FileFormat format)
{
    const QString name = format == ds::Dataset::Xml ? QStringLiteral("XML") : QStringLiteral("binary");
    ds::Dataset again;
    try {
        again.loadFromData(saved, QStringLiteral("again"));
    } catch (const ds::Error &e) {
        broken(QStringLiteral("a loaded packet saved as %1 does not load: %2").arg(name, e.message()));
    }
    if ((format == ds::Dataset::Xml ? again.toXml() : again.toBinary()) != saved)
        broken(QStringLiteral("a loaded packet saved as %1 loads to other rows").arg(name));
}

inline void reloads(ds::Dataset &loaded)
{
    loadsAgain(loaded.toBinary(), ds::Dataset::Binary);
    QByteArray xml;
    try {
        xml = loaded.toXml();
    } catch (const ds::Error &) {
        // A field name or a text that an XML file cannot carry: refused
        // when saved, as documented.
        return;
    }
    loadsAgain(xml, ds::Dataset::Xml);
}

// Loads the bytes: a packet refused with ds::Error is fine, one that loads
// must save and load again.
inline void loadsOrRefuses(const QByteArray &bytes, const QString &name)
{
    folder();
    ds::Dataset loaded;
    try {
        loaded.loadFromData(bytes, name);
    } catch (const ds::Error &) {
        return;
    }
    reloads(loaded);
}

} // namespace fuzz
