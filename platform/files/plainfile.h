#pragma once

// Plain files of a folder that other people can write (a network share).
// There a name may be a symbolic link to a file elsewhere, a folder, a
// device or pipe, or a second name of a file that lives elsewhere: writing
// through such a name would change a file outside the folder, and reading
// one (a pipe) could wait forever. The files of a shared folder are opened
// here without following a link at their name (O_NOFOLLOW or O_EXCL; on
// Windows FILE_FLAG_OPEN_REPARSE_POINT), and what was opened must be a
// plain file with that one name; anything else is refused, saying what the
// name is.
//
//     QFile file;
//     files::openPlainFile(file, path, files::PlainOpen::CreateNew);
//     file.write(bytes);
//
// Removing or renaming over such a name needs no care: both act on the
// name itself (the link), never on what it points to.

#include "safewrite.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace files {

// What a name of a folder is, the link itself rather than what it points
// to (a Windows junction or other reparse point counts as a link).
enum class NameKind { Missing, PlainFile, Link, Folder, Other };
NameKind nameKind(const QString &path);

// A name that had to be a plain file of its folder and is not.
class NotPlainFileError : public WriteError
{
public:
    enum class Kind {
        Link,           // a symbolic link (or a reparse point), followed by no one
        Folder,         // a folder
        Other,          // a device, a pipe, a socket
        SeveralNames,   // a plain file that has other names too (hard links)
    };
    NotPlainFileError(const QString &path, Kind kind);
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

enum class PlainOpen {
    CreateNew,      // a new file for writing; fails when the name exists, whatever it is
    ReadExisting,   // an existing file for reading (never waits for a pipe's writer)
    Shared,         // an existing file or a new one, for reading and writing, that other
                    // processes open too (a lock file); on Windows also with the right to
                    // delete it; never waits for a pipe
};

// Opens `file` (a QFile not yet open) on the file at `path` (a native
// path) without following a link at its name, and checks that it is a
// plain file with one name. The QFile has no file name then: keep the path.
// Throws NotPlainFileError, or WriteError with the system's reason (taken
// at the failing call).
void openPlainFile(QFile &file, const QString &path, PlainOpen how);

// The same open, for a caller that needs the system's own handle (a
// descriptor; on Windows a HANDLE), which it closes. Throws
// NotPlainFileError (nothing left open). When the system refuses the open
// for any other reason, returns -1 with the system's error code in `error`
// (errno; on Windows GetLastError()).
qintptr openPlainHandle(const QString &path, PlainOpen how, int *error);

// Throws NotPlainFileError when the name is there and is not a plain file
// (what an open that failed at it may mean); returns otherwise.
void checkPlainName(const QString &path);

// Throws NotPlainFileError (and leaves the handle open) unless the open
// handle (a descriptor; on Windows a HANDLE) is a plain file with one name.
void checkPlainFile(qintptr handle, const QString &path);

// The content of the plain file at `path`, read without following a link
// and without reading more than `maxSize` bytes. Returns false when the
// name is not a plain file, cannot be read, or holds more than `maxSize`
// bytes (`text` then holds nothing); `exists` (optional) says whether the
// name was there at all.
bool readPlainFile(const QString &path, qint64 maxSize, QByteArray *text, bool *exists = nullptr);

} // namespace files
