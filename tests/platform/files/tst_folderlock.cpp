#include "folderlock.h"
#include "plainfile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#endif

using files::FolderLock;
using files::LockHolder;
using files::NotPlainFileError;

Q_DECLARE_METATYPE(NotPlainFileError::Kind)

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
    void init()
    {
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

    void currentHolderNamesThisMachineAndUser()
    {
        const LockHolder me = files::currentHolder();
        QVERIFY(!me.machine.isEmpty());
        QVERIFY(!me.user.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstFolderLock)
#include "tst_folderlock.moc"
