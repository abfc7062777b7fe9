#include "limitearquivo.h"
#include "stagedfile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using files::Publication;
using files::StagedFile;

class TstStagedFile : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString path(const QString &name) const { return dir.filePath(name); }

    static QByteArray content(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    void writeOld(const QString &name, const QByteArray &bytes = "old\r\n")
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Every entry of the folder: no temporary file may be left behind.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden); }

    void stage(Publication &p, const QString &name, const QByteArray &bytes)
    {
        StagedFile &f = p.stage(path(name));
        f.write(bytes);
        f.close();
    }

private slots:
    void init()
    {
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
    }

    // Until publish() the old files stay as they are; then every new file
    // takes its place and the removed ones go, leaving nothing else.
    void aSetReplacesTheOldFilesAtOnce()
    {
        writeOld("A.BAS");
        writeOld("B.BAS");
        writeOld("C.BAS");
        Publication p;
        stage(p, "A.BAS", "new a\r\n");
        stage(p, "D.BAS", "new d\r\n");
        p.remove(path("C.BAS"));
        QCOMPARE(content(path("A.BAS")), QByteArray("old\r\n"));
        QVERIFY(!QFile::exists(path("D.BAS")));
        QVERIFY(QFile::exists(path("C.BAS")));
        p.publish();
        QCOMPARE(content(path("A.BAS")), QByteArray("new a\r\n"));
        QCOMPARE(content(path("B.BAS")), QByteArray("old\r\n"));
        QCOMPARE(content(path("D.BAS")), QByteArray("new d\r\n"));
        QCOMPARE(entries(), QStringList({"A.BAS", "B.BAS", "D.BAS"}));
        QVERIFY(p.isEmpty());
    }

    // A file staged again after its removal was asked for is written, not
    // removed; one removed after it was staged goes.
    void theLastWordOnAPathCounts()
    {
        writeOld("A.BAS");
        writeOld("B.BAS");
        Publication p;
        p.remove(path("A.BAS"));
        stage(p, "A.BAS", "again\r\n");
        stage(p, "B.BAS", "dropped\r\n");
        p.remove(path("B.BAS"));
        p.publish();
        QCOMPARE(content(path("A.BAS")), QByteArray("again\r\n"));
        QCOMPARE(entries(), QStringList({"A.BAS"}));
    }

    // A file not closed (a document that stopped half-way) and a dropped
    // one never take a place; nothing is left of them.
    void unfinishedAndDroppedFilesNeverTakeAPlace()
    {
        writeOld("A.BAS");
        Publication p;
        StagedFile &half = p.stage(path("A.BAS"));
        half.write("half a line");
        StagedFile &dropped = p.stage(path("B.BAS"));
        dropped.write("b\r\n");
        dropped.close();
        p.drop(dropped);
        stage(p, "C.BAS", "c\r\n");
        p.publish();
        QCOMPARE(content(path("A.BAS")), QByteArray("old\r\n"));
        QCOMPARE(entries(), QStringList({"A.BAS", "C.BAS"}));
    }

    // Given up without publishing (a run that failed before its end), the
    // set leaves the folder as it was.
    void discardedSetLeavesTheFolderAsItWas()
    {
        writeOld("A.BAS");
        {
            Publication p;
            stage(p, "A.BAS", "new\r\n");
            stage(p, "B.BAS", "new\r\n");
            p.remove(path("B.BAS"));
            stage(p, "B.BAS", "again\r\n");
            QCOMPARE(entries().size(), 3);   // the old file and two temporary ones
        }
        QCOMPARE(entries(), QStringList({"A.BAS"}));
        QCOMPARE(content(path("A.BAS")), QByteArray("old\r\n"));
    }

    // A file that cannot take its place (a folder has its name) is reported
    // with its path; the files before it are in place, it and the later
    // ones stay old and no temporary file remains.
    void aFileThatCannotTakeItsPlaceIsReportedWithItsPath()
    {
        writeOld("A.BAS");
        writeOld("C.BAS");
        QVERIFY(QDir().mkpath(path("B.BAS/x")));
        Publication p;
        stage(p, "A.BAS", "new a\r\n");
        stage(p, "B.BAS", "new b\r\n");
        stage(p, "C.BAS", "new c\r\n");
        try {
            p.publish();
            QFAIL("the publication did not fail");
        } catch (const files::WriteError &e) {
            QCOMPARE(e.path(), path("B.BAS"));
            QVERIFY(!e.reason().isEmpty());
        }
        QCOMPARE(content(path("A.BAS")), QByteArray("new a\r\n"));
        QCOMPARE(content(path("C.BAS")), QByteArray("old\r\n"));
        QCOMPARE(entries(), QStringList({"A.BAS", "B.BAS", "C.BAS"}));
    }

    // A file that cannot be created (no folder) or written whole (a full
    // disk) is refused when it happens, with its path.
    void failedWritesAreReportedAtOnce()
    {
        Publication p;
        QVERIFY_THROWS_EXCEPTION(files::WriteError, p.stage(dir.filePath("missing/A.BAS")));
#ifdef Q_OS_UNIX
        StagedFile &f = p.stage(path("B.BAS"));
        {
            FileSizeLimit limit(1024);
            QVERIFY(limit.ok());
            const QByteArray line(200, 'x');
            try {
                for (int i = 0; i < 100; ++i)
                    f.write(line);
                f.close();
                QFAIL("a write past the limit did not fail");
            } catch (const files::WriteError &e) {
                QCOMPARE(e.path(), path("B.BAS"));
            }
        }
        p.publish();
        QCOMPARE(entries(), QStringList());
#endif
    }
};

QTEST_GUILESS_MAIN(TstStagedFile)
#include "tst_stagedfile.moc"
