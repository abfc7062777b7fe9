#include "stagedfile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <filesystem>
#include <system_error>

#if defined(Q_OS_WIN)
#include <io.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace files {

namespace {

QString systemReason(int code)
{
#if defined(Q_OS_WIN)
    return QString::fromStdString(std::error_code(code, std::generic_category()).message());
#else
    return QString::fromLocal8Bit(std::strerror(code));
#endif
}

// The data of an open file on the disk (its size with it; other metadata
// may follow later).
bool syncHandle(int handle, int *code)
{
#if defined(Q_OS_WIN)
    if (::_commit(handle) == 0)
        return true;
#elif defined(Q_OS_LINUX)
    if (::fdatasync(handle) == 0)
        return true;
#else
    if (::fsync(handle) == 0)
        return true;
#endif
    *code = errno;
    return false;
}

// Asks the system to start writing a finished file's data now, without
// waiting: by the time the set is published most of it is on the disk, so
// the one wait at the end is short.
void startWriteBack(int handle)
{
#if defined(Q_OS_LINUX)
    ::sync_file_range(handle, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(handle);
#endif
}

#if defined(Q_OS_LINUX)
// Every file of a folder's file system on the disk in one call: the files of
// a set reach the disk together, one wait rather than one per file.
void syncFileSystemOf(const QString &folder)
{
    const QByteArray name = QFile::encodeName(folder);
    const int handle = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        throw WriteError(folder, systemReason(errno));
    const bool synced = ::syncfs(handle) == 0;
    const int code = errno;
    ::close(handle);
    if (!synced)
        throw WriteError(folder, systemReason(code));
}
#endif

} // namespace

// ---------------------------------------------------------------------------
// StagedFile

StagedFile::StagedFile(const QString &path) : m_path(path) {}

StagedFile::~StagedFile()
{
    if (!m_published)
        discard();
}

void StagedFile::open()
{
    const QFileInfo target(m_path);
    const QString base = target.absolutePath() + u'/' + target.fileName() + QStringLiteral(".~");
    // A name of its own beside the target: never one that exists.
    for (int attempt = 0; attempt < 100; ++attempt) {
        m_file.setFileName(base + QString::number(QRandomGenerator::global()->generate(), 36));
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        if (QFileInfo::exists(m_file.fileName()))
            continue;
        throw WriteError(m_path, m_file.errorString());
    }
    if (!m_file.isOpen())
        throw WriteError(m_path, QStringLiteral("no free temporary name"));
    // The new file keeps the permissions of the one it replaces.
    if (target.exists())
        m_file.setPermissions(QFile::permissions(m_path));
    m_size = 0;
    m_closed = false;
}

void StagedFile::write(const QByteArray &bytes)
{
    if (!m_file.isOpen() || m_closed)
        throw WriteError(m_path, QStringLiteral("the file is not open for writing"));
    if (m_file.write(bytes) != bytes.size())
        throw WriteError(m_path, m_file.errorString());
    m_size += bytes.size();
}

void StagedFile::close()
{
    if (!m_file.isOpen())
        throw WriteError(m_path, QStringLiteral("the file is not open for writing"));
    // A failed write of the buffered data shows only here.
    if (!m_file.flush() || m_file.error() != QFileDevice::NoError)
        throw WriteError(m_path, m_file.errorString());
    startWriteBack(m_file.handle());
    m_closed = true;
}

void StagedFile::discard()
{
    if (m_file.fileName().isEmpty())
        return;
    m_file.close();
    QFile::remove(m_file.fileName());
    m_file.setFileName(QString());
    m_closed = false;
}

void StagedFile::sync()
{
    int code = 0;
    if (!syncHandle(m_file.handle(), &code))
        throw WriteError(m_path, systemReason(code));
}

void StagedFile::rename()
{
    const QString temporary = m_file.fileName();
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        throw WriteError(m_path, m_file.errorString());
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(temporary.toStdU16String()),
                            std::filesystem::path(m_path.toStdU16String()), error);
    if (error)
        throw WriteError(m_path, QString::fromLocal8Bit(error.message()));
    m_published = true;
    m_file.setFileName(QString());
}

// ---------------------------------------------------------------------------
// Publication

StagedFile &Publication::stage(const QString &path)
{
    m_removals.removeAll(path);
    auto file = std::make_unique<StagedFile>(path);
    file->open();
    m_files.push_back(std::move(file));
    return *m_files.back();
}

void Publication::remove(const QString &path)
{
    for (auto it = m_files.begin(); it != m_files.end();) {
        if ((*it)->path() == path)
            it = m_files.erase(it);
        else
            ++it;
    }
    if (!m_removals.contains(path))
        m_removals.append(path);
}

void Publication::drop(StagedFile &file)
{
    for (auto it = m_files.begin(); it != m_files.end(); ++it) {
        if (it->get() == &file) {
            m_files.erase(it);
            return;
        }
    }
}

void Publication::publish()
{
    std::deque<std::unique_ptr<StagedFile>> files;
    files.swap(m_files);
    const QStringList removals = std::exchange(m_removals, {});
    std::erase_if(files, [](const std::unique_ptr<StagedFile> &f) { return !f->isClosed(); });

    // Every new file on the disk before any takes its place.
    QSet<QString> folders;
    for (const auto &file : files)
        folders.insert(QFileInfo(file->path()).absolutePath());
#if defined(Q_OS_LINUX)
    for (const QString &folder : std::as_const(folders))
        syncFileSystemOf(folder);
#else
    for (const auto &file : files)
        file->sync();
#endif

    for (const auto &file : files)
        file->rename();
    for (const QString &path : removals) {
        if (QFileInfo::exists(path) && !QFile::remove(path))
            throw WriteError(path, QStringLiteral("the old file cannot be removed"));
        folders.insert(QFileInfo(path).absolutePath());
    }
    for (const QString &folder : std::as_const(folders))
        syncFolder(folder);
}

void Publication::discard()
{
    m_files.clear();
    m_removals.clear();
}

void syncFiles(const QStringList &paths)
{
    QSet<QString> folders;
    for (const QString &path : paths) {
        if (!QFileInfo::exists(path))
            continue;
        folders.insert(QFileInfo(path).absolutePath());
#if !defined(Q_OS_LINUX)
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
            throw WriteError(path, file.errorString());
        int code = 0;
        if (!syncHandle(file.handle(), &code))
            throw WriteError(path, systemReason(code));
#endif
    }
    for (const QString &folder : std::as_const(folders)) {
#if defined(Q_OS_LINUX)
        syncFileSystemOf(folder);
#endif
        syncFolder(folder);
    }
}

void syncFolder(const QString &folder)
{
#if defined(Q_OS_WIN)
    Q_UNUSED(folder);   // the system keeps a folder's entries with the files
#else
    const QByteArray name = QFile::encodeName(folder);
    const int handle = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        throw WriteError(folder, systemReason(errno));
    const bool synced = ::fsync(handle) == 0;
    const int code = errno;
    ::close(handle);
    if (!synced)
        throw WriteError(folder, systemReason(code));
#endif
}

} // namespace files
