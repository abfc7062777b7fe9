#include "folderlock.h"
#include "plainfile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <utility>

#ifdef Q_OS_UNIX
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using files::FolderLock;
using files::LockHolder;
using files::LockStep;
using files::NotPlainFileError;

Q_DECLARE_METATYPE(NotPlainFileError::Kind)
Q_DECLARE_METATYPE(LockStep)

namespace {

// What the folder undergoes at a step of the next lock taken, once, as
// another program could do it at that moment.
LockStep changeStep = LockStep::Opened;
std::function<void()> change;

void changeAtTheStep(LockStep step)
{
    if (step == changeStep && change)
        std::exchange(change, nullptr)();
}

#ifdef Q_OS_UNIX
QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(not readable)");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

bool hardLink(const QString &from, const QString &to)
{
    return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool replaceName(const QString &from, const QString &to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

nlink_t linkCount(const QString &path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_nlink : 0;
}
#endif

} // namespace

class TstFolderLock : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString lockPath() const { return dir.filePath("X.LCK"); }

#ifdef FILES_HELPER
    // A second process holding the lock for a machine and a user of its own.
    bool startHolder(QProcess &holder, const QString &machine, const QString &user)
    {
        holder.start(FILES_HELPER, {"lock", lockPath(), machine, user});
        if (!holder.waitForReadyRead(10000)) {
            qWarning("the lock-holding process did not say within 10 s that it holds the lock");
            return false;
        }
        return holder.readLine() == "locked\n";
    }
#endif

private slots:
    void initTestCase()
    {
        files::setLockObserver(changeAtTheStep);
    }

    void init()
    {
        change = nullptr;
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
    }

    // The holder's names are in the file while it holds it; the file goes
    // when it is released.
    void theLockFileNamesItsHolderAndGoesAtTheEnd()
    {
        LockHolder seen;
        {
            const auto lock = FolderLock::tryLock(lockPath(), {"MAQUINA-1", "maria"}, &seen);
            QVERIFY(lock);
            QFile f(lockPath());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("MAQUINA-1\nmaria\n"));
        }
        QVERIFY(!QFile::exists(lockPath()));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

#ifdef Q_OS_LINUX
    // A second holder in this process is refused too: the lock belongs to
    // the holder, not to the process.
    void aSecondHolderInTheSameProcessIsRefused()
    {
        const auto first = FolderLock::tryLock(lockPath(), {"MAQUINA-1", "maria"}, nullptr);
        QVERIFY(first);
        LockHolder seen;
        QVERIFY(!FolderLock::tryLock(lockPath(), {"MAQUINA-2", "jose"}, &seen));
        QCOMPARE(seen.machine, QString("MAQUINA-1"));
        QCOMPARE(seen.user, QString("maria"));
    }
#endif

#ifdef FILES_HELPER
    // Another process holds the lock: the attempt is refused with its
    // machine and user, and leaves its file as it is; once that process is
    // killed its lock is taken over.
    void aLockOfAnotherProcessIsRefusedThenTakenOverWhenItDies()
    {
        QProcess holder;
        QVERIFY(startHolder(holder, "SERVIDOR-CONTAB", "joao.silva"));
        LockHolder seen;
        QVERIFY(!FolderLock::tryLock(lockPath(), {"MAQUINA-2", "jose"}, &seen));
        QCOMPARE(seen.machine, QString("SERVIDOR-CONTAB"));
        QCOMPARE(seen.user, QString("joao.silva"));
        QFile f(lockPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("SERVIDOR-CONTAB\njoao.silva\n"));
        f.close();

        ::kill(pid_t(holder.processId()), SIGKILL);
        QVERIFY2(holder.waitForFinished(10000), "the lock-holding process did not end within 10 s of SIGKILL");
        QVERIFY(QFile::exists(lockPath()));   // left behind by the killed process
        const auto lock = FolderLock::tryLock(lockPath(), {"MAQUINA-2", "jose"}, &seen);
        QVERIFY(lock);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("MAQUINA-2\njose\n"));
    }

    // The lock released by its holder is free for another process.
    void aReleasedLockIsFreeForAnotherProcess()
    {
        {
            const auto lock = FolderLock::tryLock(lockPath(), {"MAQUINA-1", "maria"}, nullptr);
            QVERIFY(lock);
        }
        QProcess holder;
        QVERIFY(startHolder(holder, "MAQUINA-3", "ana"));
        holder.kill();
        holder.waitForFinished(10000);
    }
#endif

#ifdef Q_OS_UNIX
    // The lock's name is a link (to a file outside the folder, to a folder,
    // to nothing), a folder, a pipe or a second name of a file outside the
    // folder: the lock is refused, saying what the name is, before anything
    // is written; what the name points to stays as it was, and a link to
    // nothing makes no file.
    void aLockNameThatIsNotAPlainFileIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<NotPlainFileError::Kind>("kind");
        QTest::newRow("a link to a file outside") << "link to file" << NotPlainFileError::Kind::Link;
        QTest::newRow("a link to a folder") << "link to folder" << NotPlainFileError::Kind::Link;
        QTest::newRow("a link to nothing") << "dangling link" << NotPlainFileError::Kind::Link;
        QTest::newRow("a folder") << "folder" << NotPlainFileError::Kind::Folder;
        QTest::newRow("a pipe") << "pipe" << NotPlainFileError::Kind::Other;
        QTest::newRow("a second name of a file outside") << "hard link" << NotPlainFileError::Kind::SeveralNames;
    }

    void aLockNameThatIsNotAPlainFileIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(NotPlainFileError::Kind, kind);
        const QString outside = dir.filePath("outside");
        QVERIFY(QDir().mkpath(outside + "/folder"));
        const QByteArray kept = "the outside file\n";
        {
            QFile f(outside + "/KEEP.TXT");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(kept);
        }
        QVERIFY(QDir().mkpath(dir.filePath("m")));
        const QString lock = dir.filePath("m/X.LCK");
        const QByteArray lockName = QFile::encodeName(lock);
        if (name == u"link to file")
            QVERIFY(QFile::link(outside + "/KEEP.TXT", lock));
        else if (name == u"link to folder")
            QVERIFY(QFile::link(outside + "/folder", lock));
        else if (name == u"dangling link")
            QVERIFY(QFile::link(outside + "/NEW.TXT", lock));
        else if (name == u"folder")
            QVERIFY(QDir().mkpath(lock));
        else if (name == u"pipe")
            QCOMPARE(::mkfifo(lockName.constData(), 0600), 0);
        else
            QCOMPARE(::link(QFile::encodeName(outside + "/KEEP.TXT").constData(), lockName.constData()), 0);

        try {
            FolderLock::tryLock(lock, {"MAQUINA-1", "maria"}, nullptr);
            QFAIL("the lock was taken");
        } catch (const NotPlainFileError &e) {
            QCOMPARE(e.kind(), kind);
            QCOMPARE(e.path(), lock);
        }
        QFile f(outside + "/KEEP.TXT");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), kept);
        QCOMPARE(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"folder", "KEEP.TXT"}));
        QCOMPARE(QDir(outside + "/folder").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QVERIFY(files::nameKind(lock) != files::NameKind::Missing);   // left as it was
    }
#endif

#ifdef Q_OS_UNIX
    // The name changes while the lock is taken, between the open (and its
    // check) and the lock, or just after the lock: a file that has a name
    // outside the folder when it would be written is never written (the
    // lock is refused, naming the file); a name that went to another file
    // is opened again, and a fresh plain file there is locked and written.
    void aNameChangedWhileTheLockIsTakenWritesNothingOutside_data()
    {
        QTest::addColumn<LockStep>("step");
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("taken");
        QTest::newRow("opened: the file moves out, the name comes back as its second name")
            << LockStep::Opened << "file moves out" << false;
        QTest::newRow("locked: the file moves out, the name comes back as its second name")
            << LockStep::Locked << "file moves out" << false;
        QTest::newRow("locked: the file gets a second name outside")
            << LockStep::Locked << "second name outside" << false;
        QTest::newRow("opened: the name becomes a second name of an outside file")
            << LockStep::Opened << "name to outside file" << false;
        QTest::newRow("opened: the name becomes a fresh plain file")
            << LockStep::Opened << "fresh file" << true;
    }

    void aNameChangedWhileTheLockIsTakenWritesNothingOutside()
    {
        QFETCH(LockStep, step);
        QFETCH(QString, what);
        QFETCH(bool, taken);
        const QString outside = dir.filePath("outside");
        QVERIFY(QDir().mkpath(outside));
        QVERIFY(QDir().mkpath(dir.filePath("m")));
        const QString lock = dir.filePath("m/X.LCK");
        const QString kept = outside + "/KEEP.TXT";
        // A lock file left by a holder that died, and a file outside.
        const QByteArray stale = "MAQUINA-VELHA\nantigo\n";
        writeFile(lock, stale);
        const QByteArray secret = "the outside file\n";
        writeFile(kept, secret);
        QByteArray keptAfter = secret;
        changeStep = step;
        if (what == u"file moves out") {
            QVERIFY(QFile::remove(kept));
            keptAfter = stale;
            change = [lock, kept] {
                QVERIFY(replaceName(lock, kept));
                QVERIFY(hardLink(kept, lock));
            };
        } else if (what == u"second name outside") {
            QVERIFY(QFile::remove(kept));
            keptAfter = stale;
            change = [lock, kept] { QVERIFY(hardLink(lock, kept)); };
        } else if (what == u"name to outside file") {
            change = [this, lock, kept] {
                QVERIFY(hardLink(kept, dir.filePath("m/swap")));
                QVERIFY(replaceName(dir.filePath("m/swap"), lock));
            };
        } else {
            change = [this, lock] {
                writeFile(dir.filePath("m/fresh"), QByteArray());
                QVERIFY(replaceName(dir.filePath("m/fresh"), lock));
            };
        }

        std::unique_ptr<FolderLock> held;
        try {
            held = FolderLock::tryLock(lock, {"MAQUINA-1", "maria"}, nullptr);
            QVERIFY2(taken, "the lock was taken");
            QVERIFY(held);
            QCOMPARE(contentOf(lock), QByteArray("MAQUINA-1\nmaria\n"));
            QCOMPARE(linkCount(lock), nlink_t(1));
        } catch (const NotPlainFileError &e) {
            QVERIFY2(!taken, "the lock was refused");
            QCOMPARE(e.kind(), NotPlainFileError::Kind::SeveralNames);
            QCOMPARE(e.path(), lock);
        }
        QVERIFY(!change);   // the folder did change at that step
        QCOMPARE(contentOf(kept), keptAfter);
        QCOMPARE(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"KEEP.TXT"}));
    }

    // The holder's names cannot be written (a file-size limit): the lock
    // is refused with the system's reason and its half-written file's name
    // goes, but only while the name is still that file's: a file that took
    // the name meanwhile stays as it is.
    void aFailedWriteRemovesTheNameOnlyWhileItIsTheLocksFile_data()
    {
        QTest::addColumn<bool>("nameTaken");
        QTest::newRow("the name is still the lock's file") << false;
        QTest::newRow("another file took the name") << true;
    }

    void aFailedWriteRemovesTheNameOnlyWhileItIsTheLocksFile()
    {
        QFETCH(bool, nameTaken);
        const QString lock = lockPath();
        const QString other = dir.filePath("OTHER");
        writeFile(other, "another file\n");
        if (nameTaken) {
            changeStep = LockStep::Checked;
            change = [other, lock] { QVERIFY(replaceName(other, lock)); };
        }
        // A process may write no file past 4 bytes: the names (16 bytes) fail.
        struct rlimit before = {};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
        struct rlimit small = before;
        small.rlim_cur = 4;
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        QString reason;
        bool refused = false;
        try {
            FolderLock::tryLock(lock, {"MAQUINA-1", "maria"}, nullptr);
        } catch (const files::WriteError &e) {
            refused = true;
            reason = e.reason();
        }
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldSignal);

        QVERIFY(refused);
        QCOMPARE(reason, files::errorText(EFBIG));
        if (nameTaken)
            QCOMPARE(contentOf(lock), QByteArray("another file\n"));
        else
            QVERIFY(!QFile::exists(lock));
    }

    // A lock whose name another file took while it was held leaves that
    // file when it is released.
    void aReleasedLockLeavesAFileThatTookItsName()
    {
        const QString other = dir.filePath("OTHER");
        writeFile(other, "another file\n");
        {
            const auto lock = FolderLock::tryLock(lockPath(), {"MAQUINA-1", "maria"}, nullptr);
            QVERIFY(lock);
            QVERIFY(replaceName(other, lockPath()));
        }
        QCOMPARE(contentOf(lockPath()), QByteArray("another file\n"));
    }
#endif

    void currentHolderNamesThisMachineAndUser()
    {
        const LockHolder me = files::currentHolder();
        QVERIFY(!me.machine.isEmpty());
        QVERIFY(!me.user.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstFolderLock)
#include "tst_folderlock.moc"
