// Saving and loading data packets (formats in datapacket_xml.cpp and
// datapacket_binary.cpp).

#include "dataset_p.h"

#include "safewrite.h"

#include <QFile>
#include <QSaveFile>

namespace ds {

namespace {

// Files up to this size are read whole.
constexpr qint64 kWholeReadLimit = 1 << 20;

} // namespace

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

void Dataset::savePacket(const QString &path, const QByteArray &packet, files::Sync sync)
{
    try {
        files::writeWhole(path, packet, sync);
    } catch (const files::WriteError &e) {
        throw FileError(FileError::Save, path, e.reason());
    }
}

void Dataset::saveToFile(const QString &path, FileFormat format, files::Sync sync) const
{
    if (format == Binary || sync == files::Sync::Later) {
        savePacket(path, format == Binary ? toBinary() : toXml(), sync);
        return;
    }
    // The XML text goes to the file as it is made, never whole in memory.
    d->requireActive();
    QSaveFile file(path);
    QString reason;
    if (!file.open(QIODevice::WriteOnly))
        reason = file.errorString();
    else {
        // Through a writer that keeps the system's reason for a write it
        // refused (a full disk): such a write is no packet, the old file stays.
        files::FileWriter writer(file);
        try {
            writeXmlPacket(d->defs, d->rows, &writer);
        } catch (const Error &) {
            if (writer.failure().isEmpty())
                throw;   // the packet's own fault, not the file's
        }
        if (!writer.finish()) {
            reason = writer.failure();
            file.cancelWriting();
        } else {
            files::commit(file, &reason);
        }
    }
    if (!reason.isEmpty())
        throw FileError(FileError::Save, path, reason);
}

void Dataset::loadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(FileError::Load, path, file.errorString());
    // A binary packet, or a small file, is read whole; a large XML packet
    // is read a piece at a time.
    const QByteArray head = file.peek(kWholeReadLimit);
    if (file.size() <= kWholeReadLimit || isBinaryPacket(head)) {
        const QByteArray data = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw FileError(FileError::Load, path, file.errorString());
        loadFromData(data, path);
        return;
    }
    Content content = readXmlPacket(&file, path);
    if (file.error() != QFileDevice::NoError)
        throw FileError(FileError::Load, path, file.errorString());
    d->takeLoaded(std::move(content), path);
}

void Dataset::loadFromData(const QByteArray &data, const QString &sourceName)
{
    if (data.trimmed().isEmpty())
        throw FileError(FileError::Load, sourceName, QStringLiteral("the file is empty"), FileError::Damaged);
    d->takeLoaded(isBinaryPacket(data) ? readBinaryPacket(data, sourceName) : readXmlPacket(data, sourceName),
                  sourceName);
}

// Puts a packet's content in place of the dataset's.
void Dataset::Private::takeLoaded(Content &&content, const QString &sourceName)
{
    try {
        validateDefs(content.defs);
    } catch (const Error &e) {
        throw FileError(FileError::Load, sourceName, e.message(), FileError::Damaged);
    }
    // Display properties set on the fields before loading stay with them.
    for (FieldDef &def : content.defs) {
        const int old = q->fieldIndex(def.name);
        if (old >= 0 && defs.at(old).type == def.type) {
            def.displayFormat = defs.at(old).displayFormat;
            def.displayLabel = defs.at(old).displayLabel;
        }
    }
    replaceContent(std::move(content));
}

} // namespace ds
