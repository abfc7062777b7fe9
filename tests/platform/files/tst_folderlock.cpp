#include "folderlock.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

using files::FolderLock;
using files::LockHolder;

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

    void currentHolderNamesThisMachineAndUser()
    {
        const LockHolder me = files::currentHolder();
        QVERIFY(!me.machine.isEmpty());
        QVERIFY(!me.user.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstFolderLock)
#include "tst_folderlock.moc"
