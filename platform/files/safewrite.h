#pragma once

// Writing a file whole or not at all, with every failure reported.
//
// A file is written under a temporary name in its folder, flushed and
// synced, and only then put in the place of the old one, so that a failed
// write (a full disk, a file-size limit, a folder without write access)
// leaves the old file as it was. Every step is checked: the buffered data
// is flushed explicitly before the temporary file is committed, because a
// commit alone may report success for data that never reached the disk.

#include <QByteArray>
#include <QString>

#include <stdexcept>

class QFileDevice;
class QSaveFile;

namespace files {

// A write that did not reach the disk: the file, and the system's reason.
class WriteError : public std::runtime_error
{
public:
    WriteError(const QString &path, const QString &reason);
    const QString &path() const { return m_path; }
    const QString &reason() const { return m_reason; }

private:
    QString m_path;
    QString m_reason;
};

// When a write counts as done: once its data reached the disk, or once the
// system holds it (it reaches the disk later, survives the program but not a
// crash of the system). Either way a reader finds the old file or the new
// one, whole.
enum class Sync { Now, Later };

// Writes `bytes` as the whole content of the file at `path` (a native path).
// Throws WriteError; the old file is untouched then.
void writeWhole(const QString &path, const QByteArray &bytes, Sync sync = Sync::Now);

// Why the last operation on the file failed, as the system said it ("No
// space left on device"): the device's own text, or, where the toolkit
// lost the system's reason ("Unknown error"), the text of errno. Call it
// right after the failure.
QString systemReason(const QFileDevice &file);

// Finishes a QSaveFile opened for writing: flushes it, checks every error
// of its writes, and commits it. On failure the temporary file is removed,
// the old file stays, and the reason is returned in `reason`.
bool commit(QSaveFile &file, QString *reason);

} // namespace files
