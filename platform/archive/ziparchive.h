#pragma once

#include <QList>
#include <QString>

#include <stdexcept>

namespace archive {

class ZipError : public std::runtime_error
{
public:
    explicit ZipError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

struct ZipMember
{
    QString sourcePath;   // native path of the file to pack
    QString name;         // name inside the archive ("03/PR201303.BAS"), '/' separated
};

struct ZipEntry
{
    QString name;
    qint64 size = 0;
    quint32 crc = 0;
};

// Whether a member name stays inside the folder it is extracted to on every
// system: relative, '/' separated, without an empty, "." or ".." component,
// a backslash, a colon or a control character.
bool isSafeMemberName(const QString &name);
// Throws ZipError naming the first member whose name is not safe.
void checkMemberNames(const QList<ZipMember> &members);

// Writes a standard zip archive (deflate) holding the members. The archive is
// written under a temporary name beside the target and renamed at the end, so
// an existing archive is replaced only by a complete one (an empty one too).
// A member whose name is not safe is refused before anything is written.
// Throws ZipError.
void writeZip(const QString &archivePath, const QList<ZipMember> &members);

// Whether `fileName` is one of the temporary names writeZip() uses beside
// the target (".zip-" and six letters or digits, and the name the zip
// library writes under before it takes that one: a dot and six more); a
// process killed while it wrote the archive leaves them behind.
bool isTemporaryName(const QString &fileName);

// Lists the entries of an archive. Throws ZipError when it is not a readable zip.
QList<ZipEntry> readZip(const QString &archivePath);

// True when the archive holds every member with the size and checksum of its
// source file, each entry reading back without error.
bool verifyZip(const QString &archivePath, const QList<ZipMember> &members, QString *why = nullptr);

} // namespace archive
