#include "limitearquivo.h"
#include "safewrite.h"

#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

class TstSafeWrite : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString path(const QString &name) const { return dir.filePath(name); }

    static QByteArray content(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    void writeOld(const QString &p)
    {
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old content\r\n");
    }

    // Nothing but the files the test made: no temporary file left behind.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

private slots:
    void init() { QDir(dir.path()).removeRecursively(); QDir().mkpath(dir.path()); }

    // Waiting for the disk or not, a write replaces the file whole.
    void replacesTheWholeFile_data()
    {
        QTest::addColumn<files::Sync>("sync");
        QTest::newRow("waiting for the disk") << files::Sync::Now;
        QTest::newRow("not waiting") << files::Sync::Later;
    }

    void replacesTheWholeFile()
    {
        QFETCH(files::Sync, sync);
        writeOld(path("a.ini"));
        files::writeWhole(path("a.ini"), QByteArray("new\r\n"), sync);
        QCOMPARE(content(path("a.ini")), QByteArray("new\r\n"));
        files::writeWhole(path("b.ini"), QByteArray("first\r\n"), sync);
        QCOMPARE(content(path("b.ini")), QByteArray("first\r\n"));
        QCOMPARE(entries(), QStringList({"a.ini", "b.ini"}));
        // Readable by others as a file the module makes, not the owner's alone.
        QVERIFY(QFile::permissions(path("b.ini")).testFlag(QFileDevice::ReadOther));
    }

    void missingFolderIsAnError_data() { replacesTheWholeFile_data(); }

    void missingFolderIsAnError()
    {
        QFETCH(files::Sync, sync);
        QVERIFY_THROWS_EXCEPTION(files::WriteError, files::writeWhole(path("no/such/folder.ini"), "x", sync));
    }

#ifdef Q_OS_UNIX
    // A disk that fills up in the middle of the data, at the end of the
    // buffered data, or at once: the old file stays whole, the error is told
    // with the system's own reason.
    void fullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("size");
        QTest::addColumn<files::Sync>("sync");
        QTest::newRow("nothing fits") << 0 << 10 << files::Sync::Now;
        QTest::newRow("part fits") << 4096 << 100000 << files::Sync::Now;
        QTest::newRow("the buffer's tail does not fit") << 16000 << 16385 << files::Sync::Now;
        QTest::newRow("nothing fits, not waiting") << 0 << 10 << files::Sync::Later;
        QTest::newRow("part fits, not waiting") << 4096 << 100000 << files::Sync::Later;
    }

    void fullDiskKeepsTheOldFile()
    {
        QFETCH(int, limit);
        QFETCH(int, size);
        QFETCH(files::Sync, sync);
        writeOld(path("a.ini"));
        {
            FileSizeLimit full(rlim_t(limit) + 0);
            QVERIFY(full.ok());
            bool failed = false;
            try {
                files::writeWhole(path("a.ini"), QByteArray(size, 'x'), sync);
            } catch (const files::WriteError &e) {
                failed = true;
                QCOMPARE(e.reason(), qt_error_string(EFBIG));
                QCOMPARE(e.path(), path("a.ini"));
            }
            QVERIFY(failed);
        }
        QCOMPARE(content(path("a.ini")), QByteArray("old content\r\n"));
        QCOMPARE(entries(), QStringList{"a.ini"});
    }

    // Written line by line through a FileWriter, as the data packets are:
    // the failure shows before the commit, never as a saved file, with the
    // system's reason. A file that fits the writer's buffer fails only when
    // it is finished.
    void streamedWriteFailsBeforeTheCommit_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("lines");
        QTest::newRow("larger than the buffer") << 8192 << 3000;
        QTest::newRow("within the buffer, only its last write fails") << 100 << 10;
    }

    void streamedWriteFailsBeforeTheCommit()
    {
        QFETCH(int, limit);
        QFETCH(int, lines);
        writeOld(path("GE201303.BAS"));
        QString reason;
        bool committed = true;
        {
            FileSizeLimit full(rlim_t(limit) + 0);
            QVERIFY(full.ok());
            QSaveFile f(path("GE201303.BAS"));
            f.setDirectWriteFallback(false);
            QVERIFY(f.open(QIODevice::WriteOnly));
            files::FileWriter writer(f);
            for (int i = 0; i < lines; ++i)
                writer.write("\"101\",\"063\",201300,\"01\",\"02\"\r\n");
            if (writer.finish()) {
                committed = files::commit(f, &reason);
            } else {
                committed = false;
                reason = writer.failure();
            }
        }
        QVERIFY(!committed);
        QCOMPARE(reason, qt_error_string(EFBIG));
        QCOMPARE(content(path("GE201303.BAS")), QByteArray("old content\r\n"));
        QCOMPARE(entries(), QStringList{"GE201303.BAS"});
    }
#endif
};

QTEST_GUILESS_MAIN(TstSafeWrite)
#include "tst_safewrite.moc"
