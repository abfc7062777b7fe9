#include "stagedfile.h"

#include "plainfile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <atomic>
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

std::atomic<PublicationObserver> publicationObserver{nullptr};

// The recorder a test installed; without one a wait costs this one load.
std::atomic<testing::DiskWaitRecorder *> recorder{nullptr};

void record(testing::Wait kind, const QString &folder)
{
    if (testing::DiskWaitRecorder *const watching = recorder.load(std::memory_order_acquire))
        watching->add(kind, folder);
}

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
    record(testing::Wait::FileData, {});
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

// Renames a file over another in one step.
void renameOver(const QString &from, const QString &to)
{
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()),
                            error);
    if (error)
        throw WriteError(to, QString::fromLocal8Bit(error.message()));
}

#if defined(Q_OS_LINUX)
// Every file of a folder's file system on the disk in one call: the files of
// a set reach the disk together, one wait rather than one per file.
void syncFileSystemOf(const QString &folder)
{
    record(testing::Wait::FileSystem, folder);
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
    // A name of its own beside the target, never one that exists (a link
    // there included): the file is new, and no link is followed to make it.
    for (int attempt = 0; attempt < 100 && !m_file.isOpen(); ++attempt) {
        const QString name = base + QString::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, u'0');
        try {
            openPlainFile(m_file, name, PlainOpen::CreateNew);
            m_temporary = name;
        } catch (const WriteError &e) {
            if (nameKind(name) == NameKind::Missing)
                throw WriteError(m_path, e.reason());
        }
    }
    if (!m_file.isOpen())
        throw WriteError(m_path, QStringLiteral("no free temporary name"), WriteError::NoFreeTemporaryName);
    // The new file keeps the permissions of the one it replaces.
    if (target.exists())
        m_file.setPermissions(QFile::permissions(m_path));
    m_size = 0;
    m_buffer.clear();
    m_closed = false;
}

namespace {

// What a file keeps before it writes: a few system calls per document.
constexpr qsizetype kBufferSize = 64 * 1024;

} // namespace

void StagedFile::write(const QByteArray &bytes)
{
    if (!m_file.isOpen() || m_closed)
        throw WriteError(m_path, QStringLiteral("the file is not open for writing"), WriteError::NotOpen);
    m_buffer += bytes;
    m_size += bytes.size();
    if (m_buffer.size() >= kBufferSize)
        writeBuffer();
}

void StagedFile::close()
{
    if (!m_file.isOpen())
        throw WriteError(m_path, QStringLiteral("the file is not open for writing"), WriteError::NotOpen);
    // A failed write of the buffered data shows only here.
    writeBuffer();
    m_buffer.clear();   // a closed file waits for its publication without it
    startWriteBack(m_file.handle());
    m_closed = true;
}

void StagedFile::writeBuffer()
{
    // The system's own write calls, so that a failure keeps the system's
    // reason (a full disk) rather than a toolkit's "Unknown error".
    QString reason;
    const bool written = writeAll(m_file, m_buffer.constData(), m_buffer.size(), &reason);
    m_buffer.resize(0);   // kept for the next block
    if (!written)
        throw WriteError(m_path, reason);
}

void StagedFile::discard()
{
    m_buffer.clear();
    if (m_temporary.isEmpty())
        return;
    m_file.close();
    QFile::remove(std::exchange(m_temporary, QString()));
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
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        throw WriteError(m_path, m_file.errorString());
    renameOver(m_temporary, m_path);
    m_published = true;
    m_temporary.clear();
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

namespace {

// The journal's text: a first line, one line per file that takes its place
// ("R", its temporary name, its name), one per removal ("D", the name),
// and a last line with the number of those lines, so that a journal cut
// short is known. Names are file names of the journal's folder.
const QByteArray kJournalHeader = "STAGED FILES 1";

struct JournalEntry
{
    QString temporary;   // empty for a removal
    QString name;
};

// The entries of a whole journal that names only the set's own files of
// its folder (`owned`) and their temporary names; false for anything else.
bool parseJournal(const QByteArray &text, const std::function<bool(const QString &)> &owned,
                  QList<JournalEntry> *entries)
{
    QList<QByteArray> lines = text.split('\n');
    if (lines.size() < 3 || !lines.last().isEmpty() || lines.first() != kJournalHeader)
        return false;
    lines.removeLast();
    const QList<QByteArray> end = lines.last().split('\t');
    bool ok = false;
    if (end.size() != 2 || end.at(0) != "END" || end.at(1).toLongLong(&ok) != lines.size() - 2 || !ok)
        return false;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const QList<QByteArray> fields = lines.at(i).split('\t');
        JournalEntry entry;
        if (fields.size() == 3 && fields.at(0) == "R") {
            entry.temporary = QString::fromUtf8(fields.at(1));
            entry.name = QString::fromUtf8(fields.at(2));
            if (!isPlainFileName(entry.temporary) || !isStagedName(entry.temporary, entry.name))
                return false;
        } else if (fields.size() == 2 && fields.at(0) == "D") {
            entry.name = QString::fromUtf8(fields.at(1));
        } else {
            return false;
        }
        if (!isPlainFileName(entry.name) || !owned(entry.name))
            return false;
        entries->append(entry);
    }
    return true;
}

void step(PublicationStep which, int index)
{
    if (const PublicationObserver observer = publicationObserver.load())
        observer(which, index);
}

} // namespace

Published Publication::publish()
{
    Published published;
    std::deque<std::unique_ptr<StagedFile>> files;
    files.swap(m_files);
    const QStringList removals = std::exchange(m_removals, {});
    std::erase_if(files, [](const std::unique_ptr<StagedFile> &f) { return !f->isClosed(); });

    QSet<QString> folders;
    for (const auto &file : files)
        folders.insert(QDir::cleanPath(QFileInfo(file->path()).absolutePath()));

    // One file takes its place in one step; more need the journal.
    std::unique_ptr<StagedFile> journal;
    if (!m_journal.isEmpty() && files.size() + size_t(removals.size()) > 1) {
        const QString folder = QDir::cleanPath(QFileInfo(m_journal).absolutePath());
        // The journal names files of its own folder only.
        const auto nameIn = [&folder](const QString &path) {
            if (QDir::cleanPath(QFileInfo(path).absolutePath()) != folder)
                throw WriteError(path, QStringLiteral("the file is not in the folder of its set's journal"),
                                 WriteError::OutsideJournalFolder);
            return QFileInfo(path).fileName().toUtf8();
        };
        QByteArray text = kJournalHeader + '\n';
        for (const auto &file : files)
            text += "R\t" + QFileInfo(file->temporaryPath()).fileName().toUtf8() + '\t' + nameIn(file->path()) + '\n';
        for (const QString &path : removals)
            text += "D\t" + nameIn(path) + '\n';
        text += "END\t" + QByteArray::number(files.size() + size_t(removals.size())) + '\n';
        if (text.size() > kMaxJournalSize)
            throw WriteError(m_journal, QStringLiteral("the set has too many files for its journal"),
                             WriteError::SetTooLargeForJournal);
        journal = std::make_unique<StagedFile>(m_journal);
        journal->open();
        journal->write(text);
        journal->close();
        folders.insert(folder);
    }

    // Every new file (and the journal) on the disk before any takes its place.
#if defined(Q_OS_LINUX)
    for (const QString &folder : std::as_const(folders))
        syncFileSystemOf(folder);
#else
    for (const auto &file : files)
        file->sync();
    if (journal)
        journal->sync();
#endif

    try {
        if (journal) {
            step(PublicationStep::JournalTakesItsName, 0);
            journal->rename();
            syncFolder(QFileInfo(m_journal).absolutePath());
        }
        int n = 0;
        for (const auto &file : files) {
            if (journal)
                step(PublicationStep::FileTakesItsPlace, ++n);
            file->rename();
        }
        n = 0;
        for (const QString &path : removals) {
            if (journal)
                step(PublicationStep::FileGoes, ++n);
            removeName(path);
            folders.insert(QDir::cleanPath(QFileInfo(path).absolutePath()));
        }
        for (const QString &folder : std::as_const(folders))
            syncFolder(folder);
        if (journal) {
            step(PublicationStep::JournalGoes, 0);
            // Its removal needs no wait of its own: a journal found again
            // after a crash names files already in place, and following it
            // again changes nothing. For the same reason a journal that
            // cannot go now is left for the next completePublication().
            QFile left(m_journal);
            if (nameKind(m_journal) != NameKind::Missing && !left.remove()) {
                published.journalLeft = true;
                published.reason = left.errorString();
            }
        }
    } catch (const WriteError &) {
        // The set stops where it failed: the files before stay in place,
        // the others keep the old ones; no journal may finish it later.
        if (journal && !journal->temporaryPath().isEmpty())
            journal->discard();
        else if (journal)
            QFile::remove(m_journal);
        throw;
    }
    return published;
}

void Publication::discard()
{
    m_files.clear();
    m_removals.clear();
}

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

bool isStagedName(const QString &fileName, const QString &name)
{
    // NAME, ".~", eight lower-case hexadecimal digits.
    const qsizetype prefix = name.size() + 2;
    if (fileName.size() != prefix + 8 || !fileName.startsWith(name) || fileName.mid(name.size(), 2) != QLatin1String(".~"))
        return false;
    for (qsizetype i = prefix; i < fileName.size(); ++i) {
        const QChar c = fileName.at(i);
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    }
    return true;
}

bool completePublication(const QString &journalPath, const std::function<bool(const QString &)> &owned)
{
    QByteArray text;
    bool exists = false;
    const bool read = readPlainFile(journalPath, kMaxJournalSize, &text, &exists);
    if (!exists)
        return false;

    // A journal that is not a plain file, cannot be read whole, is larger
    // than any journal or names anything but the set's own files is
    // damaged: it is not followed, and goes.
    const QDir folder = QFileInfo(journalPath).absoluteDir();
    QList<JournalEntry> entries;
    if (read && parseJournal(text, owned, &entries)) {
        for (const JournalEntry &entry : std::as_const(entries)) {
            const QString target = folder.filePath(entry.name);
            if (entry.temporary.isEmpty())
                removeName(target);
            else if (nameKind(folder.filePath(entry.temporary)) == NameKind::PlainFile)
                renameOver(folder.filePath(entry.temporary), target);
        }
        syncFolder(folder.path());
    }
    removeName(journalPath);
    return true;
}

int removeStagedFiles(const QString &folder, const QStringList &names)
{
    const QSet<QString> known(names.cbegin(), names.cend());
    const QDir dir(folder);
    int removed = 0;
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        const qsizetype mark = entry.lastIndexOf(QLatin1String(".~"));
        if (mark <= 0 || !known.contains(entry.left(mark)) || !isStagedName(entry, entry.left(mark)))
            continue;
        removeName(dir.filePath(entry));
        ++removed;
    }
    return removed;
}

void removeName(const QString &path)
{
    // The toolkit's text for a removal that failed is the system's own, taken
    // at the failing call.
    QFile file(path);
    if (nameKind(path) != NameKind::Missing && !file.remove())
        throw WriteError(path, file.errorString());
}

void setPublicationObserver(PublicationObserver observer)
{
    publicationObserver = observer;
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
    record(testing::Wait::FolderEntries, folder);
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

namespace testing {

DiskWaitRecorder::DiskWaitRecorder()
{
    recorder.store(this, std::memory_order_release);
}

DiskWaitRecorder::~DiskWaitRecorder()
{
    DiskWaitRecorder *self = this;
    recorder.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

void DiskWaitRecorder::add(Wait kind, const QString &folder)
{
    const DiskWait wait{kind, folder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath())};
    const QMutexLocker lock(&m_mutex);
    m_waits.append(wait);
}

QList<DiskWait> DiskWaitRecorder::waits() const
{
    const QMutexLocker lock(&m_mutex);
    return m_waits;
}

} // namespace testing

} // namespace files
