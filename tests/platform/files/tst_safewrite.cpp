#include "limitearquivo.h"
#include "safewrite.h"

#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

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

    void replacesTheWholeFile()
    {
        writeOld(path("a.ini"));
        files::writeWhole(path("a.ini"), QByteArray("new\r\n"));
        QCOMPARE(content(path("a.ini")), QByteArray("new\r\n"));
        QCOMPARE(entries(), QStringList{"a.ini"});
    }

    void missingFolderIsAnError()
    {
        QVERIFY_THROWS_EXCEPTION(files::WriteError, files::writeWhole(path("no/such/folder.ini"), "x"));
    }

#ifdef Q_OS_UNIX
    // A disk that fills up in the middle of the data, at the end of the
    // buffered data, or at once: the old file stays whole, the error is told.
    void fullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("size");
        QTest::newRow("nothing fits") << 0 << 10;
        QTest::newRow("part fits") << 4096 << 100000;
        QTest::newRow("the buffer's tail does not fit") << 16000 << 16385;
    }

    void fullDiskKeepsTheOldFile()
    {
        QFETCH(int, limit);
        QFETCH(int, size);
        writeOld(path("a.ini"));
        {
            FileSizeLimit full(rlim_t(limit) + 0);
            QVERIFY(full.ok());
            bool failed = false;
            try {
                files::writeWhole(path("a.ini"), QByteArray(size, 'x'));
            } catch (const files::WriteError &e) {
                failed = true;
                QVERIFY(!e.reason().isEmpty());
                QCOMPARE(e.path(), path("a.ini"));
            }
            QVERIFY(failed);
        }
        QCOMPARE(content(path("a.ini")), QByteArray("old content\r\n"));
        QCOMPARE(entries(), QStringList{"a.ini"});
    }

    // Written line by line through the buffer, as the documents are: the
    // failure shows at the commit, never as a saved file.
    void streamedWriteFailsAtCommit()
    {
        writeOld(path("GE201303.BAS"));
        QString reason;
        bool committed = true;
        {
            FileSizeLimit full(8192);
            QVERIFY(full.ok());
            QSaveFile f(path("GE201303.BAS"));
            f.setDirectWriteFallback(false);
            QVERIFY(f.open(QIODevice::WriteOnly));
            for (int i = 0; i < 1000; ++i)
                f.write("\"101\",\"063\",201300,\"01\",\"02\"\r\n");
            committed = files::commit(f, &reason);
        }
        QVERIFY(!committed);
        QVERIFY(!reason.isEmpty());
        QCOMPARE(content(path("GE201303.BAS")), QByteArray("old content\r\n"));
        QCOMPARE(entries(), QStringList{"GE201303.BAS"});
    }
#endif
};

QTEST_GUILESS_MAIN(TstSafeWrite)
#include "tst_safewrite.moc"
