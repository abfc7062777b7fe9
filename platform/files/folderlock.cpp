#include "folderlock.h"

#include "plainfile.h"
#include "safewrite.h"

#include <QFile>
#include <QSysInfo>
#include <QThread>

#include <utility>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <cerrno>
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

LockObserver lockObserver = nullptr;

void reach(LockStep step)
{
    if (lockObserver)
        lockObserver(step);
}

#if defined(Q_OS_WIN)

void closeHandle(qintptr handle)
{
    CloseHandle(reinterpret_cast<HANDLE>(handle));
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

// Whether the name at `path` (itself, not what a link there points to) is
// the open file.
bool bearsTheName(qintptr handle, const QString &path)
{
    BY_HANDLE_FILE_INFORMATION opened{};
    if (!GetFileInformationByHandle(reinterpret_cast<HANDLE>(handle), &opened))
        return false;
    const std::wstring name = path.toStdWString();
    const HANDLE named = CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (named == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(named, &info) != FALSE;
    CloseHandle(named);
    return known && info.dwVolumeSerialNumber == opened.dwVolumeSerialNumber
        && info.nFileIndexHigh == opened.nFileIndexHigh && info.nFileIndexLow == opened.nFileIndexLow;
}

#else

void closeHandle(qintptr handle)
{
    ::close(int(handle));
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

// Whether the name at `path` (itself, not what a link there points to) is
// the open file.
bool bearsTheName(qintptr handle, const QString &path)
{
    struct stat opened = {};
    struct stat named = {};
    return ::fstat(int(handle), &opened) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0
        && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Writes the whole of `text` as the file's content. False with the
// system's error code in `code`.
bool writeHolderText(int handle, const QByteArray &text, int *code)
{
    if (::ftruncate(handle, 0) != 0) {
        *code = errno;
        return false;
    }
    qint64 done = 0;
    while (done < text.size()) {
        const ssize_t written = ::pwrite(handle, text.constData() + done, size_t(text.size() - done), off_t(done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write of nothing without an error: the device takes no more.
            *code = written < 0 ? errno : ENOSPC;
            return false;
        }
        done += written;
    }
    return true;
}

#endif

// An open handle that is closed when it goes, unless it was let go.
class OpenHandle
{
public:
    explicit OpenHandle(qintptr handle) : m_handle(handle) {}
    ~OpenHandle()
    {
        if (m_handle != -1)
            closeHandle(m_handle);
    }
    OpenHandle(const OpenHandle &) = delete;
    OpenHandle &operator=(const OpenHandle &) = delete;
    qintptr release() { return std::exchange(m_handle, -1); }

private:
    qintptr m_handle;
};

// After the lock: whether the file may be written, being a plain file whose
// only name is `path`. False when the name is now another file's or none
// (the file its last holder removed, or a name changed meanwhile): the
// name is to be opened again. Throws NotPlainFileError when the name is the
// file but it has other names too. The link count is read before and after
// the look at the name: a file seen at the name while it had a name
// elsewhere too would need a name given after the first read and one taken
// away before the second, within three calls in a row.
bool aloneAtTheName(qintptr handle, const QString &path)
{
    checkPlainFile(handle, path);
    if (!bearsTheName(handle, path))
        return false;
    checkPlainFile(handle, path);
    return true;
}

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

void setLockObserver(LockObserver observer)
{
    lockObserver = observer;
}

#if defined(Q_OS_WIN)

std::unique_ptr<FolderLock> FolderLock::tryLock(const QString &path, const LockHolder &me, LockHolder *holder)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        // DELETE: the holder marks the file for removal through this handle
        // at its end. A link at the name is opened itself, never followed,
        // and refused with anything but a plain file with this one name.
        int code = 0;
        const qintptr opened = openPlainHandle(path, PlainOpen::Shared, &code);
        if (opened == -1) {
            // A file its holder is removing cannot be opened for a moment.
            if (code == ERROR_ACCESS_DENIED && attempt + 1 < 50) {
                QThread::msleep(10);
                continue;
            }
            throw WriteError(path, qt_error_string(code));
        }
        OpenHandle file(opened);
        const HANDLE handle = reinterpret_cast<HANDLE>(opened);
        reach(LockStep::Opened);
        OVERLAPPED range = lockRange();
        if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &range)) {
            const DWORD failure = GetLastError();
            if (failure == ERROR_LOCK_VIOLATION || failure == ERROR_IO_PENDING) {
                if (holder)
                    *holder = readHolder([handle] { return readAllOf(handle); });
                return nullptr;
            }
            throw WriteError(path, qt_error_string(int(failure)));
        }
        reach(LockStep::Locked);
        // A file its last holder marked for removal: the next open makes a new one.
        FILE_STANDARD_INFO info{};
        if (GetFileInformationByHandleEx(handle, FileStandardInfo, &info, sizeof info) && info.DeletePending) {
            QThread::msleep(10);
            continue;
        }
        if (!aloneAtTheName(opened, path))
            continue;
        reach(LockStep::Checked);
        const QByteArray text = holderText(me);
        DWORD written = 0;
        OVERLAPPED at{};
        if (!SetEndOfFile(handle) || !WriteFile(handle, text.constData(), DWORD(text.size()), &written, &at)
            || written != DWORD(text.size())) {
            throw WriteError(path, qt_error_string(int(GetLastError())));
        }
        return std::unique_ptr<FolderLock>(new FolderLock(path, file.release()));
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
    for (int attempt = 0; attempt < 50; ++attempt) {
        // Never through a link at the name, nor into anything but a plain
        // file with this one name; a pipe does not hold the open.
        int code = 0;
        const qintptr opened = openPlainHandle(path, PlainOpen::Shared, &code);
        if (opened == -1)
            throw WriteError(path, errorText(code));
        OpenHandle file(opened);
        const int handle = int(opened);
        reach(LockStep::Opened);
        struct flock range = {};
        range.l_type = F_WRLCK;
        range.l_whence = SEEK_SET;
        range.l_start = 0;
        range.l_len = 0;
        if (::fcntl(handle, kSetLock, &range) != 0) {
            const int failure = errno;
            if (failure == EAGAIN || failure == EACCES) {
                if (holder)
                    *holder = readHolder([handle] { return readAllOf(handle); });
                return nullptr;
            }
            throw WriteError(path, errorText(failure));
        }
        reach(LockStep::Locked);
        if (!aloneAtTheName(opened, path))
            continue;
        reach(LockStep::Checked);
        if (!writeHolderText(handle, holderText(me), &code)) {
            // The name goes with the half-written file, but only while it
            // is still this file's: whatever took the name meanwhile stays.
            if (bearsTheName(opened, path))
                ::unlink(QFile::encodeName(path).constData());
            throw WriteError(path, errorText(code));
        }
        return std::unique_ptr<FolderLock>(new FolderLock(path, file.release()));
    }
    throw WriteError(path, QStringLiteral("the lock file keeps changing"), WriteError::LockKeepsChanging);
}

FolderLock::~FolderLock()
{
    // Removed while still held, so that no other process takes a file
    // that is going; a name that is no longer this file stays.
    if (bearsTheName(m_handle, m_path))
        ::unlink(QFile::encodeName(m_path).constData());
    ::close(int(m_handle));
}

#endif

} // namespace files
