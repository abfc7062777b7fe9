#include "safewrite.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace files {

WriteError::WriteError(const QString &path, const QString &reason)
    : std::runtime_error(QStringLiteral("Cannot write '%1': %2").arg(path, reason).toStdString())
    , m_path(path)
    , m_reason(reason)
{
}

QString systemReason(const QFileDevice &file)
{
    const int code = errno;
    const QString text = file.errorString();
    if (code != 0 && (text.isEmpty() || text == QLatin1String("Unknown error")))
        return qt_error_string(code);
    return text;
}

bool commit(QSaveFile &file, QString *reason)
{
    // flush() reports a failed write of the buffered data; commit() alone
    // would not see it and would put an incomplete file in place.
    errno = 0;
    const bool flushed = file.flush();
    const bool clean = flushed && file.error() == QFileDevice::NoError;
    if (!clean) {
        if (reason)
            *reason = systemReason(file);
        file.cancelWriting();
        file.commit();
        return false;
    }
    if (!file.commit()) {
        if (reason)
            *reason = systemReason(file);
        return false;
    }
    return true;
}

namespace {

// The new content under a temporary name in the file's folder, then renamed
// over the old file (a replacement in one step on every system).
void replaceWithoutSync(const QString &path, const QByteArray &bytes)
{
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open())
        throw WriteError(path, file.errorString());
    // A temporary file is the owner's alone; the file keeps the permissions
    // it had, or gets those of a new file.
    const QFileDevice::Permissions permissions = QFileInfo::exists(path)
        ? QFile::permissions(path)
        : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser
            | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    file.setPermissions(permissions);
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw WriteError(path, systemReason(file));
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw WriteError(path, file.errorString());
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(file.fileName().toStdU16String()),
                            std::filesystem::path(path.toStdU16String()), error);
    if (error)
        throw WriteError(path, QString::fromLocal8Bit(error.message()));
    file.setAutoRemove(false);   // its name is gone: it is the file now
}

} // namespace

void writeWhole(const QString &path, const QByteArray &bytes, Sync sync)
{
    if (sync == Sync::Later) {
        replaceWithoutSync(path, bytes);
        return;
    }
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        throw WriteError(path, file.errorString());
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        const QString reason = systemReason(file);
        file.cancelWriting();
        file.commit();
        throw WriteError(path, reason);
    }
    QString reason;
    if (!commit(file, &reason))
        throw WriteError(path, reason);
}

} // namespace files
