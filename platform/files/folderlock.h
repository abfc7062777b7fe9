#pragma once

// A lock on a folder shared by processes and machines: a lock file in the
// folder, held through the system's own lock on it (released by the system
// when the process ends, however it ends, and kept across a network share),
// and holding the machine and the user of its holder so that a refused
// process can name them.
//
//     files::LockHolder holder;
//     auto lock = files::FolderLock::tryLock(folder + "/X.LCK", files::currentHolder(), &holder);
//     if (!lock)
//         refuse(holder.machine, holder.user);
//
// A lock file left by a process that died is taken over. The file goes
// when its holder releases it.

#include <QString>

#include <memory>

namespace files {

struct LockHolder
{
    QString machine;
    QString user;
};

// This machine's name and the system user running the process.
LockHolder currentHolder();

class FolderLock
{
public:
    // Takes the lock file at `path` (a native path) for `me`; nullptr when
    // another holder has it, with its names in `holder` (empty names when
    // it has not written them yet). Throws WriteError when the file cannot
    // be created or locked, and NotPlainFileError (plainfile.h), before
    // anything is written, when the name is a link, a folder or anything
    // but a plain file with that one name. The file is written only once it
    // is locked and seen, after the lock, to be a plain file whose only name
    // is `path`; a file that lost the name meanwhile is let go and the name
    // opened again.
    static std::unique_ptr<FolderLock> tryLock(const QString &path, const LockHolder &me, LockHolder *holder);
    // Removes the lock file and releases it.
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    const QString &path() const { return m_path; }

private:
    FolderLock(const QString &path, qintptr handle) : m_path(path), m_handle(handle) {}

    QString m_path;
    qintptr m_handle;
};

// The steps of taking a lock, each heard as it is reached, at every
// attempt: the name is open and checked, the lock not yet asked for; the
// lock is taken, nothing checked since the open; the file is seen to be
// the name's alone and is about to be written. A test changes the folder
// at one, as another program could at that moment.
enum class LockStep { Opened, Locked, Checked };
using LockObserver = void (*)(LockStep step);
// Sets the observer of every lock's steps (none by default). Set it once,
// before any thread that takes a lock starts.
void setLockObserver(LockObserver observer);

} // namespace files
