// Saving and loading data packets (formats in datapacket_xml.cpp and
// datapacket_binary.cpp).

#include "dataset_p.h"

#include <QFile>
#include "safewrite.h"


namespace ds {

QByteArray Dataset::toXml() const
{
    d->requireActive();
    return writeXmlPacket(d->defs, d->rows);
}

QByteArray Dataset::toBinary() const
{
    d->requireActive();
    return writeBinaryPacket(d->defs, d->rows);
}

void Dataset::saveToFile(const QString &path, FileFormat format) const
{
    const QByteArray data = format == Binary ? toBinary() : toXml();
    try {
        files::writeWhole(path, data);
    } catch (const files::WriteError &e) {
        throw Error(QStringLiteral("Cannot save '%1': %2").arg(path, e.reason()));
    }
}

void Dataset::loadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot load '%1': %2").arg(path, file.errorString()));
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("Cannot load '%1': %2").arg(path, file.errorString()));
    loadFromData(data, path);
}

void Dataset::loadFromData(const QByteArray &data, const QString &sourceName)
{
    if (data.trimmed().isEmpty())
        throw Error(QStringLiteral("Cannot load '%1': the file is empty").arg(sourceName));
    Content content = isBinaryPacket(data) ? readBinaryPacket(data, sourceName) : readXmlPacket(data, sourceName);
    try {
        Private::validateDefs(content.defs);
    } catch (const Error &e) {
        throw Error(QStringLiteral("Cannot load '%1': %2").arg(sourceName, e.message()));
    }
    // Display properties set on the fields before loading stay with them.
    for (FieldDef &def : content.defs) {
        const int old = fieldIndex(def.name);
        if (old >= 0 && d->defs.at(old).type == def.type) {
            def.displayFormat = d->defs.at(old).displayFormat;
            def.displayLabel = d->defs.at(old).displayLabel;
            def.providerFlags = d->defs.at(old).providerFlags;
        }
    }
    d->replaceContent(std::move(content));
}

} // namespace ds
