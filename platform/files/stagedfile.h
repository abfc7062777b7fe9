#pragma once

// Files written under temporary names beside their places and put in place
// together, so that a set of files (a month's delivery) is replaced at one
// moment rather than file by file.
//
//     files::Publication month;
//     files::StagedFile &a = month.stage(folder + "/GE201303.BAS");
//     a.write(lines);
//     a.close();
//     month.remove(folder + "/OR201303.BAS");   // no longer part of the set
//     month.publish();
//
// publish() first brings every temporary file to the disk (on Linux with
// one sync of the folder's file system, elsewhere file by file), then
// renames each over its place, removes the files named by remove(), and brings the
// folders' new entries to the disk. Until it begins, the old files are
// untouched; a failure is reported with the file it concerns. Whatever was
// not published when the Publication goes is removed (its temporary files),
// and the old files stay. A temporary file is a new plain file, made
// without following a link; a place or a removed name that is a link is
// replaced or removed itself, never what it points to.
//
// A set with a journal (setJournal) survives a crash while its files take
// their places: before the first rename the journal (each temporary name
// with its final name, and the removals) is on the disk, under its own name
// only once whole; it goes when the set is in place. After a crash,
// completePublication() finishes the set from it. A crash before the journal
// leaves only temporary files ("NAME.~" and eight hexadecimal digits),
// which removeStagedFiles() clears; the old files are then as they were.

#include "safewrite.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>

namespace files {

class StagedFile
{
public:
    // The file that will take the place of `path` (a native path); nothing
    // is created until open().
    explicit StagedFile(const QString &path);
    // Removes the temporary file unless it was put in place.
    ~StagedFile();
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;

    // Creates the temporary file in the folder of the path, a new plain
    // file (no link is followed to make it). Throws WriteError.
    void open();
    // Appends bytes. Throws WriteError.
    void write(const QByteArray &bytes);
    // Flushes what is buffered and checks every write: the file is complete
    // (not yet on the disk). Throws WriteError.
    void close();
    // Removes the temporary file; the old file stays.
    void discard();

    const QString &path() const { return m_path; }
    QString temporaryPath() const { return m_temporary; }
    // Bytes written so far.
    qint64 size() const { return m_size; }
    bool isClosed() const { return m_closed; }

private:
    friend class Publication;
    // The temporary file's data on the disk (the file stays open for it).
    void sync();
    // Renames the temporary file over the path.
    void rename();
    // Writes what write() keeps (see writeAll()). Throws WriteError.
    void writeBuffer();

    QString m_path;
    QString m_temporary;   // the temporary file's path while it is there
    QFile m_file;
    QByteArray m_buffer;
    qint64 m_size = 0;
    bool m_closed = false;
    bool m_published = false;
};

// How a publication ended once every file of it was in place.
struct Published
{
    // The journal could not be removed (`reason`, the system's): the set is
    // whole and in place all the same, and the journal goes when
    // completePublication() next runs in the folder, which finds nothing
    // left to do.
    bool journalLeft = false;
    QString reason;
};

class Publication
{
public:
    Publication() = default;
    ~Publication() = default;
    Publication(const Publication &) = delete;
    Publication &operator=(const Publication &) = delete;

    // The journal of the set (a native path in the folder of every staged
    // and removed path); without one a crash while the files take their
    // places may leave some in place and others not.
    void setJournal(const QString &path) { m_journal = path; }
    // A new file for `path`, open for writing. Throws WriteError.
    StagedFile &stage(const QString &path);
    // `path` is removed when the files are published (a file no longer part
    // of the set); a later stage() of the same path takes its place instead.
    void remove(const QString &path);
    // Drops a staged file (written or not): its temporary file goes.
    void drop(StagedFile &file);
    // Puts every closed staged file in place (see above) and forgets them.
    // A file not closed is dropped. Throws WriteError for the first file
    // that cannot reach the disk or its place: no file is renamed when one
    // cannot be synced; when a rename fails, the files before it are in
    // place and the others stay as they were. A journal that cannot be
    // removed once the set is in place is no failure (see Published).
    Published publish();
    // Forgets everything without publishing: the temporary files go.
    void discard();
    bool isEmpty() const { return m_files.empty() && m_removals.isEmpty(); }

private:
    std::deque<std::unique_ptr<StagedFile>> m_files;
    QStringList m_removals;
    QString m_journal;
};

// The largest journal: a set whose journal would be longer is refused by
// publish(), and a longer file is not a journal.
inline constexpr qint64 kMaxJournalSize = 64 * 1024;

// Finishes the set of the journal at `journalPath` (a native path) that a
// crash interrupted: each temporary file it lists that is still there takes
// its place, the files it lists for removal go, then the journal. Only the
// set's own names are touched: `owned` says which names of the folder the
// set may put in place or remove (the caller's rule; the temporary name of
// a file is its name, ".~" and eight lower-case hexadecimal digits). A
// journal that is not a plain file (a link is not followed), cannot be read
// whole, is longer than kMaxJournalSize, or names anything else is damaged:
// it is removed without being followed. Returns whether a journal was there.
// Throws WriteError.
bool completePublication(const QString &journalPath, const std::function<bool(const QString &name)> &owned);

// Removes from `folder` the temporary files of a set that never reached
// its journal: exactly the names "NAME.~xxxx" that StagedFile gives, for
// each NAME of `names`; no other file. Returns how many went. Throws
// WriteError for one that cannot be removed.
int removeStagedFiles(const QString &folder, const QStringList &names);

// Removes the name `path` (a native path): a link goes itself, whatever it
// points to; a name that is not there is no failure. Throws WriteError with
// the system's reason (a folder at the name, a folder without write access).
void removeName(const QString &path);

// Whether `name` names a file of a folder on every system: not empty, "."
// or "..", without a separator ('/' or '\\'), a colon (a drive or a stream
// of a file on Windows) or a control character.
bool isPlainFileName(const QString &name);

// Whether `fileName` is a temporary name that StagedFile gives for `name`.
bool isStagedName(const QString &fileName, const QString &name);

// Brings files written earlier without waiting for the disk (Sync::Later)
// to the disk, with their folders' entries: on Linux with one sync of each
// file system, elsewhere file by file. A path that does not exist is passed
// over. Throws WriteError naming the file or folder that failed.
void syncFiles(const QStringList &paths);

// Brings the entries of a folder (new names, renames, removals) to the
// disk, where the system allows it. Throws WriteError.
void syncFolder(const QString &folder);

// The steps of a publication with a journal, in their order; each is
// heard just before it is taken. A test program kills itself at one, as a
// crash there would.
enum class PublicationStep {
    JournalTakesItsName,   // the set and its journal are on the disk under temporary names
    FileTakesItsPlace,     // the index-th file (from 1) takes its place
    FileGoes,              // the index-th removal (from 1)
    JournalGoes,           // every file is in place
};
using PublicationObserver = void (*)(PublicationStep step, int index);
// Sets the observer of every publication's steps (none by default). Set it
// once, before any thread that publishes starts.
void setPublicationObserver(PublicationObserver observer);

namespace testing {

// The waits for the disk so far, in order: for the data of one file, for a
// whole file system (named by the folder asked for), for a folder's entries.
enum class Wait { FileData, FileSystem, FolderEntries };
struct DiskWait
{
    Wait kind;
    QString folder;   // cleaned absolute path; empty for FileData
};

// Records the waits of the process while it lives (one at a time). Make it
// before the threads whose waits it records start, and let it go after
// they end; without one a wait pays a single check.
class DiskWaitRecorder
{
public:
    DiskWaitRecorder();
    ~DiskWaitRecorder();
    DiskWaitRecorder(const DiskWaitRecorder &) = delete;
    DiskWaitRecorder &operator=(const DiskWaitRecorder &) = delete;
    QList<DiskWait> waits() const;
    // A wait, as the file layer reports it.
    void add(Wait kind, const QString &folder);

private:
    mutable QMutex m_mutex;
    QList<DiskWait> m_waits;
};

} // namespace testing

} // namespace files
