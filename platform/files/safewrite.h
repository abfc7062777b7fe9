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
#include <QIODevice>
#include <QString>

#include <stdexcept>

class QFileDevice;
class QSaveFile;

namespace files {

// A write that did not reach the disk: the file, and why. The reason is
// the system's own text ("No space left on device") for a failure of the
// system; for the failures that this layer finds itself it is a short
// English text, and kind() says which it was, so that the program can say
// it in its own words.
class WriteError : public std::runtime_error
{
public:
    enum Kind {
        System,                // the system refused a call: reason() is its text
        LockKeepsChanging,     // a lock file was replaced again and again while it was taken
        OutsideJournalFolder,  // a file of a set is not in the folder of the set's journal
        NoFreeTemporaryName,   // every temporary name tried beside the file exists
        NotOpen,               // a write to a file that is not open for writing
        SetTooLargeForJournal, // a set of files whose journal would pass the journal's bound
    };

    WriteError(const QString &path, const QString &reason, Kind kind = System);
    const QString &path() const { return m_path; }
    const QString &reason() const { return m_reason; }
    Kind kind() const { return m_kind; }

private:
    QString m_path;
    QString m_reason;
    Kind m_kind;
};

// The system's text for an error number (errno): "No space left on device".
QString errorText(int code);

// Writes `size` bytes at the position of the open file with the system's
// own write calls on its handle, until all are written. On failure returns
// false with the system's reason, taken from the call that failed, in
// `reason` (a toolkit's buffered write loses it when part of the data was
// written). Nothing may wait in the file's own buffer: write only through
// this function, or open the file Unbuffered.
bool writeAll(QFileDevice &file, const char *data, qint64 size, QString *reason);

// When a write counts as done: once its data reached the disk, or once the
// system holds it (it reaches the disk later, survives the program but not a
// crash of the system). Either way a reader finds the old file or the new
// one, whole.
enum class Sync { Now, Later };

// Writes `bytes` as the whole content of the file at `path` (a native path).
// Throws WriteError; the old file is untouched then.
void writeWhole(const QString &path, const QByteArray &bytes, Sync sync = Sync::Now);

// Finishes a QSaveFile whose data was written through writeAll() or a
// FileWriter: brings it to the disk and puts it in place. On failure the
// temporary file is removed, the old file stays, and the system's reason
// is returned in `reason`.
bool commit(QSaveFile &file, QString *reason);

// A device that writes into an open file through writeAll(): what is
// written is kept in a buffer of its own and goes to the file in large
// blocks, and a write that fails keeps the system's reason (failure()).
// For writers that need a QIODevice (a stream writer); nothing may be
// written through the file itself meanwhile.
class FileWriter : public QIODevice
{
public:
    explicit FileWriter(QFileDevice &file);
    ~FileWriter() override;
    // Writes out what is buffered. False when a write failed, now or before.
    bool finish();
    // The system's reason for the first write that failed; empty while none did.
    const QString &failure() const { return m_failure; }

protected:
    qint64 readData(char *data, qint64 size) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    QFileDevice &m_file;
    QByteArray m_buffer;
    QString m_failure;
};

} // namespace files
