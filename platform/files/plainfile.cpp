/*
 * Opens a file by name and then judges what was really opened, so that the answer does not rest on
 * an earlier look at the name. openPlainFile() goes through openDescriptor() to openPlainHandle(),
 * which makes the system call and passes the new handle to checkPlainFile(). When the open itself
 * fails, checkPlainName() looks at the name through nameKind() to turn a bare system code into a
 * more exact NotPlainFileError. Those lower steps exist once for Windows and once for the other
 * systems and must keep the same contract, since openPlainFile() and readPlainFile() are shared.
 * No state is kept between calls.
 */
#include "plainfile.h"

#include <QFile>

#include <cerrno>

#if defined(Q_OS_WIN)
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace files {

namespace {

QString kindText(NotPlainFileError::Kind kind)
{
    switch (kind) {
    case NotPlainFileError::Kind::Link:
        return QStringLiteral("the name is a symbolic link");
    case NotPlainFileError::Kind::Folder:
        return QStringLiteral("the name is a folder");
    case NotPlainFileError::Kind::Other:
        return QStringLiteral("the name is not a plain file");
    case NotPlainFileError::Kind::SeveralNames:
        return QStringLiteral("the file has other names (hard links)");
    }
    return {};
}

} // namespace

NotPlainFileError::NotPlainFileError(const QString &path, Kind kind) : WriteError(path, kindText(kind)), m_kind(kind) {}

// A missing name passes as well as a plain file, so after a failed open the caller goes on to
// report the system's own code.
void checkPlainName(const QString &path)
{
    switch (nameKind(path)) {
    case NameKind::Link:
        throw NotPlainFileError(path, NotPlainFileError::Kind::Link);
    case NameKind::Folder:
        throw NotPlainFileError(path, NotPlainFileError::Kind::Folder);
    case NameKind::Other:
        throw NotPlainFileError(path, NotPlainFileError::Kind::Other);
    case NameKind::Missing:
    case NameKind::PlainFile:
        break;
    }
}

#if defined(Q_OS_WIN)

NameKind nameKind(const QString &path)
{
    const std::wstring name = path.toStdWString();
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return NameKind::Missing;
    // Tested before the folder attribute: a junction carries both, and must count as a link.
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return NameKind::Link;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return NameKind::Folder;
    if (attributes & FILE_ATTRIBUTE_DEVICE)
        return NameKind::Other;
    return NameKind::PlainFile;
}

void checkPlainFile(qintptr handle, const QString &path)
{
    const HANDLE file = reinterpret_cast<HANDLE>(handle);
    // Asked first because a pipe or a console has no file information to query; it is refused as
    // Other rather than as a failed call.
    if (GetFileType(file) != FILE_TYPE_DISK)
        throw NotPlainFileError(path, NotPlainFileError::Kind::Other);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info)) {
        const DWORD code = GetLastError();
        throw WriteError(path, qt_error_string(int(code)));
    }
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        throw NotPlainFileError(path, NotPlainFileError::Kind::Link);
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        throw NotPlainFileError(path, NotPlainFileError::Kind::Folder);
    // An ordinary file counts 1; one further hard link makes it 2 and the file is refused.
    if (info.nNumberOfLinks > 1)
        throw NotPlainFileError(path, NotPlainFileError::Kind::SeveralNames);
}

qintptr openPlainHandle(const QString &path, PlainOpen how, int *error)
{
    const std::wstring name = path.toStdWString();
    DWORD access = GENERIC_READ;
    DWORD disposition = OPEN_EXISTING;
    // ReadExisting keeps the two defaults above.
    if (how == PlainOpen::CreateNew) {
        access = GENERIC_WRITE;
        disposition = CREATE_NEW;
    } else if (how == PlainOpen::Shared) {
        access = GENERIC_READ | GENERIC_WRITE | DELETE;
        disposition = OPEN_ALWAYS;
    }
    // A reparse point at the name is opened itself, never followed.
    const HANDLE handle = CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, disposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                                      nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        *error = int(GetLastError());
        // Runs after the code is stored, because its own system calls can replace the last error.
        // If it throws, the caller gets the kind of the name instead of -1.
        checkPlainName(path);
        return -1;
    }
    // The caller never receives the handle when the check throws, so it has to be closed here.
    try {
        checkPlainFile(reinterpret_cast<qintptr>(handle), path);
    } catch (...) {
        CloseHandle(handle);
        throw;
    }
    return reinterpret_cast<qintptr>(handle);
}

namespace {

// The descriptor of the C runtime for the file (see openPlainFile()).
int openDescriptor(const QString &path, PlainOpen how)
{
    int code = 0;
    const qintptr opened = openPlainHandle(path, how, &code);
    if (opened == -1)
        throw WriteError(path, qt_error_string(code));   // a code of the system, not errno
    const HANDLE handle = reinterpret_cast<HANDLE>(opened);
    const int access = how == PlainOpen::CreateNew ? _O_WRONLY : how == PlainOpen::ReadExisting ? _O_RDONLY : _O_RDWR;
    // On success the descriptor owns the handle, and closing the descriptor closes both; on
    // failure the handle is still ours to close. _O_BINARY keeps the runtime from translating line
    // ends.
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), access | _O_BINARY);
    if (fd < 0) {
        // Saved before CloseHandle(), which may disturb it.
        const int code = errno;
        CloseHandle(handle);
        throw WriteError(path, errorText(code));
    }
    return fd;
}

} // namespace

#else

NameKind nameKind(const QString &path)
{
    struct stat info = {};
    // lstat() describes a link itself; stat() would report its target and the Link case could
    // never be met.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return NameKind::Missing;
    if (S_ISLNK(info.st_mode))
        return NameKind::Link;
    if (S_ISDIR(info.st_mode))
        return NameKind::Folder;
    if (!S_ISREG(info.st_mode))
        return NameKind::Other;
    return NameKind::PlainFile;
}

// Has no Link case: openPlainHandle() opens with O_NOFOLLOW, so a descriptor from there is never a
// link.
void checkPlainFile(qintptr handle, const QString &path)
{
    struct stat info = {};
    if (::fstat(int(handle), &info) != 0) {
        const int code = errno;
        throw WriteError(path, errorText(code));
    }
    if (S_ISDIR(info.st_mode))
        throw NotPlainFileError(path, NotPlainFileError::Kind::Folder);
    if (!S_ISREG(info.st_mode))
        throw NotPlainFileError(path, NotPlainFileError::Kind::Other);
    // Only a count above 1 is refused. A file whose name was removed after the open counts 0 and
    // passes, so passing does not prove that the name still leads to this file.
    if (info.st_nlink > 1)
        throw NotPlainFileError(path, NotPlainFileError::Kind::SeveralNames);
}

qintptr openPlainHandle(const QString &path, PlainOpen how, int *error)
{
    // O_NOFOLLOW refuses a link at the name (O_EXCL alone would too for a
    // new file); O_NONBLOCK keeps a pipe from holding the open.
    int flags = O_RDONLY | O_NONBLOCK;
    // O_NONBLOCK is not needed here, as O_EXCL never opens a pipe that already exists.
    if (how == PlainOpen::CreateNew)
        flags = O_WRONLY | O_CREAT | O_EXCL;
    else if (how == PlainOpen::Shared)
        flags = O_RDWR | O_CREAT | O_NONBLOCK;
    // The process's umask takes its bits from 0666: with 022 a new file gets 0644. O_CLOEXEC keeps
    // the descriptor out of programs started later.
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        *error = errno;
        // For example, a link at the name fails the open and leaves here as NotPlainFileError of
        // kind Link, while a missing file under ReadExisting returns -1 with ENOENT.
        checkPlainName(path);
        return -1;
    }
    try {
        checkPlainFile(fd, path);
    } catch (...) {
        ::close(fd);
        throw;
    }
    return fd;
}

namespace {

// The descriptor of the C runtime for the file (see openPlainFile()).
int openDescriptor(const QString &path, PlainOpen how)
{
    int code = 0;
    const qintptr fd = openPlainHandle(path, how, &code);
    if (fd == -1)
        throw WriteError(path, errorText(code));
    return int(fd);
}

} // namespace

#endif

void openPlainFile(QFile &file, const QString &path, PlainOpen how)
{
    const int fd = openDescriptor(path, how);
    const QIODevice::OpenMode mode = how == PlainOpen::CreateNew    ? QIODevice::WriteOnly
                                     : how == PlainOpen::ReadExisting ? QIODevice::ReadOnly
                                                                      : QIODevice::ReadWrite;
    // AutoCloseHandle gives the descriptor to the QFile, which closes it from then on. When this
    // open fails it is closed by hand below.
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        const QString reason = file.errorString();
#if defined(Q_OS_WIN)
        ::_close(fd);
#else
        ::close(fd);
#endif
        throw WriteError(path, reason);
    }
}

bool readPlainFile(const QString &path, qint64 maxSize, QByteArray *text, bool *exists)
{
    text->clear();
    // This look tells a missing name from an unsuitable one. The open below checks again, because
    // the name can change in between; `exists` keeps the answer of this first look.
    const NameKind kind = nameKind(path);
    if (exists)
        *exists = kind != NameKind::Missing;
    if (kind != NameKind::PlainFile)
        return false;
    QFile file;
    try {
        // NotPlainFileError derives from WriteError, so the one handler covers a refused kind as
        // well as a failed open.
        openPlainFile(file, path, PlainOpen::ReadExisting);
    } catch (const WriteError &) {
        return false;
    }
    // One byte past the bound tells a file that holds more.
    const QByteArray bytes = file.read(maxSize + 1);
    // With maxSize 10, up to 11 bytes are asked for: a file of 10 is accepted, while one of 11 or
    // more yields 11 and is refused, leaving `text` empty.
    if (file.error() != QFileDevice::NoError || bytes.size() > maxSize)
        return false;
    *text = bytes;
    return true;
}

} // namespace files
