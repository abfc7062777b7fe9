/*
 * Writes, lists and verifies zip archives through libzip, reporting failures as ZipError with a
 * message for the user. Writing checks the member names first, then builds the archive under a
 * temporary name beside the target and renames it into place once libzip has closed it. Reading
 * goes through the data of the entries it lists, so damage shows up there. Verification builds on
 * reading and compares the sizes and checksums found with those of the source files on disk.
 */
#include "ziparchive.h"

#include "safewrite.h"
#include "stagedfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

#include <zip.h>
#include <zlib.h>

namespace archive {

namespace {

QString zipErrorText(zip_error_t *error)
{
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

// Computes the CRC-32 that zip uses, in blocks of 64 KiB so that a large file is not held in
// memory. When the file cannot be opened, the size is left untouched, so the caller must look at
// ok first.
quint32 fileCrc(const QString &path, qint64 *size, bool *ok)
{
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    if (!*ok)
        return 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    *size = 0;
    while (!f.atEnd()) {
        const QByteArray chunk = f.read(1 << 16);
        if (chunk.isEmpty() && f.error() != QFile::NoError) {
            *ok = false;
            return 0;
        }
        crc = crc32(crc, reinterpret_cast<const Bytef *>(chunk.constData()), uInt(chunk.size()));
        *size += chunk.size();
    }
    return quint32(crc);
}

} // namespace

bool isSafeMemberName(const QString &name)
{
    // The split keeps empty parts, so a leading, doubled or final slash is tested as an empty
    // component: "03//A.BAS" gives "03", "" and "A.BAS".
    for (const QString &part : name.split(u'/')) {
        if (!files::isPlainFileName(part))
            return false;
    }
    return true;
}

void checkMemberNames(const QList<ZipMember> &members)
{
    for (const ZipMember &m : members) {
        if (!isSafeMemberName(m.name))
            throw ZipError(QStringLiteral("O arquivo %1 não pode entrar no arquivo zip: seu nome tem barra invertida, "
                                          "\"..\", dois-pontos ou caractere de controle.")
                               .arg(QDir::toNativeSeparators(m.sourcePath)));
    }
}

void writeZip(const QString &archivePath, const QList<ZipMember> &members)
{
    checkMemberNames(members);
    const QFileInfo target(archivePath);
    // A temporary name in the same folder, so the final rename stays on one file system.
    // A name isTemporaryName() knows, so that one a crash leaves can be cleared.
    QTemporaryFile placeholder(target.absolutePath() + QStringLiteral("/.zip-XXXXXX"));
    // Opening the placeholder picks a free name in the target's folder and shows early whether
    // that folder can be written to.
    if (!placeholder.open())
        throw ZipError(QStringLiteral("Não foi possível criar o arquivo temporário em %1: %2")
                           .arg(QDir::toNativeSeparators(target.absolutePath()), placeholder.errorString()));
    const QString tempPath = placeholder.fileName();
    placeholder.close();
    QFile::remove(tempPath);   // libzip creates it anew

    int code = 0;
    const QByteArray encodedTemp = QFile::encodeName(tempPath);
    // ZIP_EXCL refuses a file that already exists, which is why the placeholder had to be removed
    // first.
    zip_t *zip = zip_open(encodedTemp.constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString why = zipErrorText(&error);
        zip_error_fini(&error);
        throw ZipError(QStringLiteral("Não foi possível criar o arquivo zip %1: %2")
                           .arg(QDir::toNativeSeparators(archivePath), why));
    }
    // Gives up the archive without writing it and throws, so code after a call to it is not
    // reached. The message is built before the call, while the zip handle whose error it quotes is
    // still open.
    auto fail = [&](const QString &why) {
        zip_discard(zip);
        QFile::remove(tempPath);
        throw ZipError(why);
    };
    for (const ZipMember &m : members) {
        const QByteArray source = QFile::encodeName(m.sourcePath);
        // Offset 0 and length -1 take the whole file. libzip reads the data only in zip_close(),
        // so the source files must stay in place until then.
        zip_source_t *src = zip_source_file(zip, source.constData(), 0, -1);
        if (!src)
            fail(QStringLiteral("Não foi possível ler %1: %2")
                     .arg(QDir::toNativeSeparators(m.sourcePath), zipErrorText(zip_get_error(zip))));
        const QByteArray name = m.name.toUtf8();
        // With ZIP_FL_OVERWRITE, a second member of the same name replaces the first instead of
        // failing. On success the archive owns the source; only after a failure must it be freed
        // here.
        const zip_int64_t index = zip_file_add(zip, name.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(src);
            fail(QStringLiteral("Não foi possível incluir %1 no arquivo zip: %2")
                     .arg(m.name, zipErrorText(zip_get_error(zip))));
        }
        zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
        const QFileInfo info(m.sourcePath);
        zip_file_set_mtime(zip, zip_uint64_t(index), time_t(info.lastModified().toSecsSinceEpoch()), 0);
    }
    if (members.isEmpty()) {
        // libzip writes nothing for an empty archive; write the end record by
        // hand, in the archive's place in one step.
        zip_discard(zip);
        // Only the signature is spelled out; the language fills the other 18 of the 22 bytes with
        // zeros, so the record counts no entries.
        static const char empty[22] = {'P', 'K', 5, 6};
        try {
            files::writeWhole(archivePath, QByteArray(empty, sizeof(empty)));
        } catch (const files::WriteError &e) {
            throw ZipError(QStringLiteral("Não foi possível gravar o arquivo zip %1: %2")
                               .arg(QDir::toNativeSeparators(archivePath), e.reason()));
        }
        // There is no temporary file to remove here: the placeholder is already gone, and libzip
        // would have created its own only in zip_close().
        return;
    }
    // The sources are read, compressed and written here, so an unreadable file may surface only
    // now. A failed zip_close() leaves the handle open, so fail() can still discard it; a
    // successful one frees it, so fail() must not be called afterwards.
    if (zip_close(zip) != 0)
        fail(QStringLiteral("Não foi possível gravar o arquivo zip %1: %2")
                 .arg(QDir::toNativeSeparators(archivePath), zipErrorText(zip_get_error(zip))));
    // The complete archive replaces the old one in one step: a rename that
    // fails leaves the old archive whole.
    std::error_code error;
    // std::filesystem::rename replaces an existing target, whereas QFile::rename would refuse to.
    std::filesystem::rename(std::filesystem::path(tempPath.toStdU16String()),
                            std::filesystem::path(archivePath.toStdU16String()), error);
    if (error) {
        QFile::remove(tempPath);
        throw ZipError(QStringLiteral("Não foi possível gravar o arquivo zip %1: %2")
                           .arg(QDir::toNativeSeparators(archivePath), QString::fromLocal8Bit(error.message())));
    }
}

bool isTemporaryName(const QString &fileName)
{
    // Matches ".zip-aB3xY9" and ".zip-aB3xY9.k2Lm0Q", but not ".zip-abc". The anchors keep longer
    // names that merely contain the pattern from matching.
    static const QRegularExpression name(QStringLiteral("^\\.zip-[A-Za-z0-9]{6}(\\.[A-Za-z0-9]{6})?$"));
    return name.match(fileName).hasMatch();
}

QList<ZipEntry> readZip(const QString &archivePath)
{
    int code = 0;
    const QByteArray path = QFile::encodeName(archivePath);
    // ZIP_CHECKCONS adds libzip's stricter consistency checks, so an archive whose headers
    // disagree is refused at opening.
    zip_t *zip = zip_open(path.constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString why = zipErrorText(&error);
        zip_error_fini(&error);
        throw ZipError(QStringLiteral("Arquivo zip ilegível %1: %2").arg(QDir::toNativeSeparators(archivePath), why));
    }
    QList<ZipEntry> entries;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip, zip_uint64_t(i), 0, &st) != 0)
            continue;
        ZipEntry e;
        e.name = QString::fromUtf8(st.name);
        // Reading the whole entry makes libzip check its checksum.
        zip_file_t *file = zip_fopen_index(zip, zip_uint64_t(i), 0);
        qint64 total = 0;
        bool good = file != nullptr;
        while (good) {
            // A negative count is a read or checksum error, and zero is the end of the entry. An
            // empty entry ends at the first read with size 0 and is good.
            const zip_int64_t n = zip_fread(file, buffer.data(), zip_uint64_t(buffer.size()));
            if (n < 0)
                good = false;
            else if (n == 0)
                break;
            else
                total += n;
        }
        if (file)
            zip_fclose(file);
        if (!good) {
            zip_discard(zip);
            throw ZipError(QStringLiteral("Entrada danificada %1 no arquivo zip %2")
                               .arg(e.name, QDir::toNativeSeparators(archivePath)));
        }
        e.size = total;
        e.crc = st.crc;
        entries.append(e);
    }
    zip_discard(zip);
    return entries;
}

bool verifyZip(const QString &archivePath, const QList<ZipMember> &members, QString *why)
{
    QList<ZipEntry> entries;
    try {
        entries = readZip(archivePath);
    } catch (const ZipError &e) {
        if (why)
            *why = e.message();
        return false;
    }
    // Looked up by exact name; if the archive held a name twice, the later entry would stand for
    // it.
    QHash<QString, ZipEntry> byName;
    for (const ZipEntry &e : entries)
        byName.insert(e.name, e);
    for (const ZipMember &m : members) {
        bool ok = false;
        qint64 size = 0;
        // The source is read again now, so a file changed since it was packed fails the
        // verification.
        const quint32 crc = fileCrc(m.sourcePath, &size, &ok);
        const auto it = byName.constFind(m.name);
        // The order matters: the iterator may be dereferenced only once it is known not to be the
        // end. Entries that match no member are not looked at, so extra ones do not fail the
        // check.
        if (!ok || it == byName.constEnd() || it->size != size || it->crc != crc) {
            if (why)
                *why = QStringLiteral("O arquivo zip não contém %1 completo").arg(m.name);
            return false;
        }
    }
    return true;
}

} // namespace archive
