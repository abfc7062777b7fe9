#include "limitearquivo.h"
#include "stagedfile.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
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

    // Files of the folder that are not the module's work names, though
    // their names look alike: no recovery may touch them.
    void writeForeignFiles()
    {
        for (const char *name : {"F1.BAS.~backup00", "F1.BAS.~0a1b2c3D", "F1.BAS.~0a1b2c3", "F1.BAS.~0a1b2c3d4",
                                 "OTHER.BAS.~0a1b2c3d", "J.JNL.txt"})
            writeOld(name, "foreign\r\n");
    }
    static QStringList foreignFiles()
    {
        return {"F1.BAS.~0a1b2c3D", "F1.BAS.~0a1b2c3", "F1.BAS.~0a1b2c3d4", "F1.BAS.~backup00", "J.JNL.txt",
                "OTHER.BAS.~0a1b2c3d"};
    }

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

    // A file that cannot be created (no folder) is refused when it
    // happens, with its path.
    void failedWritesAreReportedAtOnce()
    {
        Publication p;
        QVERIFY_THROWS_EXCEPTION(files::WriteError, p.stage(dir.filePath("missing/A.BAS")));
    }

#ifdef Q_OS_UNIX
    // A disk that fills up while a file is written (at once, in the middle
    // of what the file keeps before it writes, or past it): the write or
    // the close is refused with the file's path and the system's own
    // reason, never a toolkit's "Unknown error" (a write the system takes
    // in part, then refuses, carries no reason of its own); nothing of the
    // file is left.
    void aFullDiskIsReportedWithTheSystemsReason_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("lines");
        QTest::newRow("nothing fits") << 0 << 10;
        QTest::newRow("part of the file fits") << 1024 << 100;
        QTest::newRow("part of a large file fits") << 100000 << 2000;
    }

    void aFullDiskIsReportedWithTheSystemsReason()
    {
        QFETCH(int, limit);
        QFETCH(int, lines);
        Publication p;
        StagedFile &f = p.stage(path("B.BAS"));
        QString reason;
        {
            FileSizeLimit full(rlim_t(limit) + 0);
            QVERIFY(full.ok());
            const QByteArray line(200, 'x');
            try {
                for (int i = 0; i < lines; ++i)
                    f.write(line);
                f.close();
                QFAIL("a write past the limit did not fail");
            } catch (const files::WriteError &e) {
                QCOMPARE(e.path(), path("B.BAS"));
                QCOMPARE(e.kind(), files::WriteError::System);
                reason = e.reason();
            }
        }
        QCOMPARE(reason, qt_error_string(EFBIG));
        p.publish();
        QCOMPARE(entries(), QStringList());
    }
#endif
#ifdef FILES_HELPER
    // A process killed at each step of a publication with a journal (three
    // files, one removal): the folder holds a mix of old and new files and
    // temporary files; completing the journal and removing the temporary
    // files leaves the whole old set (killed before the journal took its
    // name) or the whole new one, and nothing else of the module's.
    void aCrashAtAnyStepEndsWithTheOldSetOrTheNew_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("newSet");
        QTest::newRow("before the journal") << 0 << false;
        QTest::newRow("before the first file") << 1 << true;
        QTest::newRow("between two files") << 2 << true;
        QTest::newRow("before the removal") << 4 << true;
        QTest::newRow("before the journal goes") << 5 << true;
        QTest::newRow("no crash") << 99 << true;
    }

    void aCrashAtAnyStepEndsWithTheOldSetOrTheNew()
    {
        QFETCH(int, step);
        QFETCH(bool, newSet);
        writeOld("F1.BAS", "old 1\r\n");
        writeOld("F2.BAS", "old 2\r\n");
        writeOld("R.BAS", "old r\r\n");
        writeForeignFiles();

        QProcess helper;
        helper.start(FILES_HELPER, {"publish", dir.path(), "3", QString::number(step)});
        QVERIFY2(helper.waitForFinished(10000), "the publishing process did not end within 10 s");
        QCOMPARE(helper.exitStatus(), step == 99 ? QProcess::NormalExit : QProcess::CrashExit);
        if (step == 2) {
            // Killed half-way: one file new, the next still old.
            QCOMPARE(content(path("F1.BAS")), QByteArray("new 1\r\n"));
            QCOMPARE(content(path("F2.BAS")), QByteArray("old 2\r\n"));
        }

        QCOMPARE(files::completePublication(path("J.JNL")), step > 0 && step < 99);
        const int staged = files::removeStagedFiles(dir.path(), {"F1.BAS", "F2.BAS", "F3.BAS", "R.BAS", "J.JNL"});
        QCOMPARE(staged, step == 0 ? 4 : 0);   // three files and the journal's own

        QStringList expected = foreignFiles();
        if (newSet) {
            expected << "F1.BAS" << "F2.BAS" << "F3.BAS";
            QCOMPARE(content(path("F1.BAS")), QByteArray("new 1\r\n"));
            QCOMPARE(content(path("F2.BAS")), QByteArray("new 2\r\n"));
            QCOMPARE(content(path("F3.BAS")), QByteArray("new 3\r\n"));
        } else {
            expected << "F1.BAS" << "F2.BAS" << "R.BAS";
            QCOMPARE(content(path("F1.BAS")), QByteArray("old 1\r\n"));
            QCOMPARE(content(path("F2.BAS")), QByteArray("old 2\r\n"));
            QCOMPARE(content(path("R.BAS")), QByteArray("old r\r\n"));
        }
        expected.sort();
        QCOMPARE(entries(), expected);
        for (const QString &name : foreignFiles())
            QCOMPARE(content(path(name)), QByteArray("foreign\r\n"));
    }
#endif

    // A journal that is not whole, or that names anything but files of its
    // folder and their temporary names, is not followed: nothing is renamed
    // or removed, and it goes.
    void aDamagedJournalIsNotFollowed_data()
    {
        QTest::addColumn<QByteArray>("journal");
        const QByteArray header = "STAGED FILES 1\n";
        QTest::newRow("cut short") << header + "R\tF1.BAS.~0123abcd\tF1.BAS\nD\tR.BAS\n";
        QTest::newRow("cut in a line") << header + "R\tF1.BAS.~0123abcd\tF1.BAS\nD\tR.B";
        QTest::newRow("wrong count") << header + "R\tF1.BAS.~0123abcd\tF1.BAS\nEND\t2\n";
        QTest::newRow("a foreign temporary name") << header + "R\tNOTES.TXT\tF1.BAS\nEND\t1\n";
        QTest::newRow("a removal outside the folder") << header + "D\t../OUTSIDE.BAS\nD\tR.BAS\nEND\t2\n";
        QTest::newRow("a removal of the parent") << header + "D\t..\nEND\t1\n";
        // On Windows "C:R.BAS" is R.BAS of the current folder of drive C.
        QTest::newRow("a removal on a drive") << header + "R\tF1.BAS.~0123abcd\tF1.BAS\nD\tC:R.BAS\nEND\t2\n";
        QTest::newRow("a file on a drive") << header + "R\tF1.BAS.~0123abcd\tF1.BAS\nR\tC:F1.BAS.~0123abcd\tC:F1.BAS\nEND\t2\n";
        QTest::newRow("not a journal") << QByteArray("\x00\x01garbage\n");
        QTest::newRow("empty") << QByteArray();
    }

    void aDamagedJournalIsNotFollowed()
    {
        QFETCH(QByteArray, journal);
        QDir().mkpath(path("m"));
        writeOld("OUTSIDE.BAS", "outside\r\n");
        writeOld("m/F1.BAS", "old 1\r\n");
        writeOld("m/F1.BAS.~0123abcd", "new 1\r\n");
        writeOld("m/R.BAS", "old r\r\n");
        writeOld("m/NOTES.TXT", "notes\r\n");
        writeOld("m/J.JNL", journal);
        QVERIFY(files::completePublication(path("m/J.JNL")));
        QCOMPARE(content(path("m/F1.BAS")), QByteArray("old 1\r\n"));
        QCOMPARE(content(path("m/R.BAS")), QByteArray("old r\r\n"));
        QCOMPARE(content(path("m/NOTES.TXT")), QByteArray("notes\r\n"));
        QCOMPARE(content(path("OUTSIDE.BAS")), QByteArray("outside\r\n"));
        QCOMPARE(QDir(path("m")).entryList(QDir::Files), QStringList({"F1.BAS", "F1.BAS.~0123abcd", "NOTES.TXT", "R.BAS"}));
    }

    // A publication that fails half-way keeps its rule (the files before
    // the failure in place, the others old) and leaves no journal that a
    // later recovery would follow.
    void aFailedPublicationLeavesNoJournal()
    {
        writeOld("A.BAS");
        writeOld("C.BAS");
        QVERIFY(QDir().mkpath(path("B.BAS/x")));
        Publication p;
        p.setJournal(path("J.JNL"));
        stage(p, "A.BAS", "new a\r\n");
        stage(p, "B.BAS", "new b\r\n");
        stage(p, "C.BAS", "new c\r\n");
        QVERIFY_THROWS_EXCEPTION(files::WriteError, p.publish());
        QCOMPARE(content(path("A.BAS")), QByteArray("new a\r\n"));
        QCOMPARE(content(path("C.BAS")), QByteArray("old\r\n"));
        QCOMPARE(entries(), QStringList({"A.BAS", "B.BAS", "C.BAS"}));
    }

    // Once every file is in place, a journal that cannot be removed (here a
    // folder has taken its name) fails nothing: the set is whole, publish()
    // says that the journal stays and why, and the next recovery finds
    // nothing left to do and removes it.
    void aJournalThatCannotGoLeavesTheSetInPlace()
    {
        writeOld("A.BAS");
        writeOld("C.BAS");
        Publication p;
        p.setJournal(path("J.JNL"));
        stage(p, "A.BAS", "new a\r\n");
        stage(p, "B.BAS", "new b\r\n");
        p.remove(path("C.BAS"));
        // Steps: the journal, two files, one removal, then the journal goes.
        files::testing::setPublicationHook([this](int step) {
            if (step == 4) {
                QVERIFY(QFile::rename(path("J.JNL"), path("J.JNL.kept")));
                QVERIFY(QDir().mkpath(path("J.JNL/x")));
            }
        });
        const auto noHook = qScopeGuard([] { files::testing::setPublicationHook({}); });
        const files::Published published = p.publish();
        QVERIFY(published.journalLeft);
        QVERIFY2(!published.reason.isEmpty() && published.reason != QLatin1String("Unknown error"),
                 qPrintable(published.reason));
        QCOMPARE(content(path("A.BAS")), QByteArray("new a\r\n"));
        QCOMPARE(content(path("B.BAS")), QByteArray("new b\r\n"));
        QCOMPARE(entries(), QStringList({"A.BAS", "B.BAS", "J.JNL", "J.JNL.kept"}));

        // The journal as it was left, found by the next run.
        QVERIFY(QDir(path("J.JNL")).removeRecursively());
        QVERIFY(QFile::rename(path("J.JNL.kept"), path("J.JNL")));
        QVERIFY(files::completePublication(path("J.JNL")));
        QCOMPARE(content(path("A.BAS")), QByteArray("new a\r\n"));
        QCOMPARE(content(path("B.BAS")), QByteArray("new b\r\n"));
        QCOMPARE(entries(), QStringList({"A.BAS", "B.BAS"}));
    }

    // A journal removed as it should be says nothing.
    void aPublicationThatEndsWholeLeavesNoJournal()
    {
        Publication p;
        p.setJournal(path("J.JNL"));
        stage(p, "A.BAS", "new a\r\n");
        stage(p, "B.BAS", "new b\r\n");
        const files::Published published = p.publish();
        QVERIFY(!published.journalLeft);
        QCOMPARE(entries(), QStringList({"A.BAS", "B.BAS"}));
    }

#ifdef Q_OS_LINUX
    // The waits for the disk of a publication do not grow with its files:
    // the data of the whole set (with its journal) in at most one wait of
    // the folder's file system, no file waited for alone, and the same
    // waits for 2 files as for 20.
    void syncsDoNotGrowWithTheFiles()
    {
        const auto waitsFor = [this](int count) {
            init();
            Publication p;
            p.setJournal(path("J.JNL"));
            for (int i = 0; i < count; ++i)
                stage(p, QStringLiteral("F%1.BAS").arg(i), "x\r\n");
            const files::testing::DiskWaitRecorder recorder;
            p.publish();
            QStringList waits;
            for (const files::testing::DiskWait &w : recorder.waits())
                waits << QStringLiteral("%1 %2").arg(int(w.kind)).arg(w.folder);
            return waits;
        };
        const QStringList few = waitsFor(2);
        const QStringList many = waitsFor(20);
        QCOMPARE(entries().size(), 20);
        QCOMPARE(many, few);
        const QString folder = QDir::cleanPath(QFileInfo(dir.path()).absoluteFilePath());
        QCOMPARE(many.count(QStringLiteral("%1 ").arg(int(files::testing::Wait::FileData))), 0);
        QVERIFY(many.count(QStringLiteral("%1 %2").arg(int(files::testing::Wait::FileSystem)).arg(folder)) <= 1);
        // The new names are on the disk before publish() returns.
        QVERIFY(!many.isEmpty());
        QCOMPARE(many.last(), QStringLiteral("%1 %2").arg(int(files::testing::Wait::FolderEntries)).arg(folder));
    }
#endif
};

QTEST_GUILESS_MAIN(TstStagedFile)
#include "tst_stagedfile.moc"
