#include "folderlock.h"

#include "plainfile.h"
#include "safewrite.h"

#include <QFile>
#include <QSysInfo>
#include <QThread>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace files {

namespace {

QByteArray holderText(const LockHolder &holder)
{
    return holder.machine.toUtf8() + '\n' + holder.user.toUtf8() + '\n';
}

LockHolder parseHolder(const QByteArray &text)
{
    const QList<QByteArray> lines = text.split('\n');
    LockHolder holder;
    holder.machine = QString::fromUtf8(lines.value(0)).trimmed();
    holder.user = QString::fromUtf8(lines.value(1)).trimmed();
    return holder;
}

// The holder's names as its file holds them. A holder writes them just
// after it takes the lock: an empty file is read again for a moment.
template <typename ReadAll>
LockHolder readHolder(ReadAll readAll)
{
    QByteArray text;
    for (int attempt = 0; attempt < 25; ++attempt) {
        text = readAll();
        if (text.endsWith('\n') && text.count('\n') >= 2)
            break;
        QThread::msleep(10);
    }
    return parseHolder(text);
}

#if defined(Q_OS_WIN)

QString windowsReason(DWORD code)
{
    wchar_t *buffer = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    const QString text = buffer ? QString::fromWCharArray(buffer).trimmed() : QString::number(code);
    LocalFree(buffer);
    return text;
}

// The lock covers one byte far past the names, so that the names stay
// readable by the others while it is held.
OVERLAPPED lockRange()
{
    OVERLAPPED range{};
    range.Offset = 0;
    range.OffsetHigh = 1;
    return range;
}

QByteArray readAllOf(HANDLE handle)
{
    char buffer[4096];
    OVERLAPPED from{};
    DWORD read = 0;
    if (!ReadFile(handle, buffer, sizeof buffer, &read, &from))
        return {};
    return QByteArray(buffer, int(read));
}

#else

QString posixReason(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// An open file description's own lock where the system has it (also
// between two opens in one process), the process's lock elsewhere.
#if defined(F_OFD_SETLK)
constexpr int kSetLock = F_OFD_SETLK;
#else
constexpr int kSetLock = F_SETLK;
#endif

QByteArray readAllOf(int handle)
{
    char buffer[4096];
    const ssize_t read = ::pread(handle, buffer, sizeof buffer, 0);
    return read > 0 ? QByteArray(buffer, int(read)) : QByteArray();
}

#endif

} // namespace

LockHolder currentHolder()
{
    LockHolder me;
    me.machine = QSysInfo::machineHostName();
#if defined(Q_OS_WIN)
    wchar_t name[256];
    DWORD size = 256;
    me.user = GetUserNameW(name, &size) ? QString::fromWCharArray(name) : qEnvironmentVariable("USERNAME");
#else
    if (const passwd *entry = ::getpwuid(::geteuid()))
        me.user = QString::fromLocal8Bit(entry->pw_name);
    else
        me.user = qEnvironmentVariable("USER");
#endif
    return me;
}

#if defined(Q_OS_WIN)

std::unique_ptr<FolderLock> FolderLock::tryLock(const QString &path, const LockHolder &me, LockHolder *holder)
{
    const std::wstring name = path.toStdWString();
    for (int attempt = 0; attempt < 50; ++attempt) {
        // DELETE: the holder marks the file for removal through this handle at its end.
        // A reparse point (a link) at the name is opened itself, never followed.
        HANDLE handle = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD code = GetLastError();
            // A folder or a link at the name is refused, not waited for.
            checkPlainName(path);
            // A file its holder is removing cannot be opened for a moment.
            if (code == ERROR_ACCESS_DENIED && attempt + 1 < 50) {
                QThread::msleep(10);
                continue;
            }
            throw WriteError(path, windowsReason(code));
        }
        // Written only if it is a plain file with this one name.
        try {
            checkPlainFile(reinterpret_cast<qintptr>(handle), path);
        } catch (...) {
            CloseHandle(handle);
            throw;
        }
        OVERLAPPED range = lockRange();
        if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &range)) {
            const DWORD code = GetLastError();
            if (code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING) {
                if (holder)
                    *holder = readHolder([handle] { return readAllOf(handle); });
                CloseHandle(handle);
                return nullptr;
            }
            CloseHandle(handle);
            throw WriteError(path, windowsReason(code));
        }
        // A file its last holder marked for removal: the next open makes a new one.
        FILE_STANDARD_INFO info{};
        if (GetFileInformationByHandleEx(handle, FileStandardInfo, &info, sizeof info) && info.DeletePending) {
            CloseHandle(handle);
            QThread::msleep(10);
            continue;
        }
        const QByteArray text = holderText(me);
        DWORD written = 0;
        OVERLAPPED at{};
        if (!SetEndOfFile(handle) || !WriteFile(handle, text.constData(), DWORD(text.size()), &written, &at)
            || written != DWORD(text.size())) {
            const DWORD code = GetLastError();
            CloseHandle(handle);
            throw WriteError(path, windowsReason(code));
        }
        return std::unique_ptr<FolderLock>(new FolderLock(path, reinterpret_cast<qintptr>(handle)));
    }
    throw WriteError(path, QStringLiteral("the lock file keeps changing"), WriteError::LockKeepsChanging);
}

FolderLock::~FolderLock()
{
    HANDLE handle = reinterpret_cast<HANDLE>(m_handle);
    FILE_DISPOSITION_INFO removal{};
    removal.DeleteFile = TRUE;
    SetFileInformationByHandle(handle, FileDispositionInfo, &removal, sizeof removal);
    CloseHandle(handle);   // releases the lock
}

#else

std::unique_ptr<FolderLock> FolderLock::tryLock(const QString &path, const LockHolder &me, LockHolder *holder)
{
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < 50; ++attempt) {
        // Never through a link at the name (O_NOFOLLOW), nor into anything
        // but a plain file with this one name; a pipe does not hold the open.
        const int handle = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
        if (handle < 0) {
            const int code = errno;
            checkPlainName(path);
            throw WriteError(path, posixReason(code));
        }
        try {
            checkPlainFile(handle, path);
        } catch (...) {
            ::close(handle);
            throw;
        }
        struct flock range = {};
        range.l_type = F_WRLCK;
        range.l_whence = SEEK_SET;
        range.l_start = 0;
        range.l_len = 0;
        if (::fcntl(handle, kSetLock, &range) != 0) {
            const int code = errno;
            if (code == EAGAIN || code == EACCES) {
                if (holder)
                    *holder = readHolder([handle] { return readAllOf(handle); });
                ::close(handle);
                return nullptr;
            }
            ::close(handle);
            throw WriteError(path, posixReason(code));
        }
        // The file its last holder removed while this one opened it: the
        // lock must be on the file that bears the name (itself, not a link).
        struct stat locked = {};
        struct stat named = {};
        if (::fstat(handle, &locked) != 0 || ::lstat(name.constData(), &named) != 0 || locked.st_dev != named.st_dev
            || locked.st_ino != named.st_ino) {
            ::close(handle);
            continue;
        }
        const QByteArray text = holderText(me);
        if (::ftruncate(handle, 0) != 0 || ::pwrite(handle, text.constData(), size_t(text.size()), 0) != text.size()) {
            const int code = errno;
            ::unlink(name.constData());
            ::close(handle);
            throw WriteError(path, posixReason(code));
        }
        return std::unique_ptr<FolderLock>(new FolderLock(path, handle));
    }
    throw WriteError(path, QStringLiteral("the lock file keeps changing"), WriteError::LockKeepsChanging);
}

FolderLock::~FolderLock()
{
    // Removed while still held, so that no other process takes a file
    // that is going.
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(int(m_handle));
}

#endif

} // namespace files
