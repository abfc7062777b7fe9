#include "safewrite.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#if defined(Q_OS_WIN)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace files {

WriteError::WriteError(const QString &path, const QString &reason, Kind kind)
    : std::runtime_error(QStringLiteral("Cannot write '%1': %2").arg(path, reason).toStdString())
    , m_path(path)
    , m_reason(reason)
    , m_kind(kind)
{
}

QString errorText(int code)
{
#if defined(Q_OS_WIN)
    // The toolkit reads a number there as the system's own error code, not errno.
    return QString::fromStdString(std::error_code(code, std::generic_category()).message());
#else
    return qt_error_string(code);
#endif
}

bool writeAll(QFileDevice &file, const char *data, qint64 size, QString *reason)
{
    const int handle = file.handle();
    if (handle < 0) {
        if (reason)
            *reason = errorText(EBADF);
        return false;
    }
    qint64 done = 0;
    while (done < size) {
        // Blocks every system takes in one call.
        const qint64 block = std::min<qint64>(size - done, qint64(1) << 30);
#if defined(Q_OS_WIN)
        const qint64 written = ::_write(handle, data + done, unsigned(block));
#else
        const qint64 written = ::write(handle, data + done, size_t(block));
#endif
        if (written < 0) {
            const int code = errno;   // before anything else can change it
            if (code == EINTR)
                continue;
            if (reason)
                *reason = errorText(code);
            return false;
        }
        // A write of nothing without an error: the device takes no more.
        if (written == 0) {
            if (reason)
                *reason = errorText(ENOSPC);
            return false;
        }
        done += written;
    }
    return true;
}

// ---------------------------------------------------------------------------
// FileWriter

namespace {

constexpr qint64 kWriterBlock = 64 * 1024;

} // namespace

FileWriter::FileWriter(QFileDevice &file) : m_file(file)
{
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

FileWriter::~FileWriter() = default;

bool FileWriter::finish()
{
    if (m_failure.isEmpty() && !m_buffer.isEmpty()) {
        QString reason;
        if (!writeAll(m_file, m_buffer.constData(), m_buffer.size(), &reason))
            m_failure = reason;
    }
    m_buffer.clear();
    return m_failure.isEmpty();
}

qint64 FileWriter::readData(char *, qint64)
{
    return -1;
}

qint64 FileWriter::writeData(const char *data, qint64 size)
{
    if (!m_failure.isEmpty())
        return -1;
    m_buffer.append(data, size);
    if (m_buffer.size() >= kWriterBlock && !finish())
        return -1;
    return size;
}

bool commit(QSaveFile &file, QString *reason)
{
    // Nothing waits in the file's own buffer (its data went through
    // writeAll()): what fails here is the sync, the close or the rename,
    // whose reasons the toolkit takes at the call.
    if (!file.flush()) {
        if (reason)
            *reason = file.errorString();
        file.cancelWriting();
        file.commit();
        return false;
    }
    if (!file.commit()) {
        if (reason)
            *reason = file.errorString();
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
    QString reason;
    if (!writeAll(file, bytes.constData(), bytes.size(), &reason))
        throw WriteError(path, reason);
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
    QString reason;
    if (!writeAll(file, bytes.constData(), bytes.size(), &reason)) {
        file.cancelWriting();
        file.commit();
        throw WriteError(path, reason);
    }
    if (!commit(file, &reason))
        throw WriteError(path, reason);
}

} // namespace files
