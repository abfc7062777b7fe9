#include "limitearquivo.h"
#include "plainfile.h"
#include "stagedfile.h"

#include <QDir>
#include <QMap>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using files::Publication;
using files::PublicationStep;
using files::StagedFile;

namespace {

// The names the sets of these tests own: the files F1.BAS .. F3.BAS and R.BAS.
bool ownName(const QString &name)
{
    return QStringList{"F1.BAS", "F2.BAS", "F3.BAS", "R.BAS"}.contains(name);
}

} // namespace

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

    // A whole journal of exactly `size` bytes that puts F1.BAS in place and
    // removes R.BAS and F2.BAS again and again.
    static QByteArray journalOfSize(qsizetype size)
    {
        const QByteArray start = "STAGED FILES 1\nR\tF1.BAS.~0123abcd\tF1.BAS\n";
        const auto end = [](qsizetype lines) { return "END\t" + QByteArray::number(lines) + '\n'; };
        qsizetype removals = 0;
        while (start.size() + 8 * (removals + 1) + end(removals + 2).size() <= size)
            ++removals;
        // A removal of F2.BAS is a byte longer than one of R.BAS.
        const qsizetype longer = size - (start.size() + 8 * removals + end(removals + 1).size());
        QByteArray text = start;
        for (qsizetype i = 0; i < removals; ++i)
            text += i < longer ? "D\tF2.BAS\n" : "D\tR.BAS\n";
        return text + end(removals + 1);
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

    // The new file takes the permissions of the one it replaces (a file
    // others may only read stays so); a new name gets the usual ones.
    void aNewFileKeepsTheOldPermissions()
    {
        writeOld("A.BAS");
        const QFile::Permissions readOnlyForOthers =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(path("A.BAS"), readOnlyForOthers));
        Publication p;
        stage(p, "A.BAS", "new a\r\n");
        stage(p, "B.BAS", "new b\r\n");
        p.publish();
        QCOMPARE(content(path("A.BAS")), QByteArray("new a\r\n"));
        QCOMPARE(QFile::permissions(path("A.BAS")), readOnlyForOthers);
        QVERIFY(QFile::permissions(path("B.BAS")) & QFile::WriteOwner);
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

    // What is written reaches the disk byte for byte, however it is cut
    // into writes and whatever its size beside the block the file keeps
    // before it writes (64 KiB).
    void aFileReachesItsPlaceAsWritten_data()
    {
        QTest::addColumn<int>("writes");
        QTest::addColumn<int>("bytesEach");
        QTest::newRow("a few lines") << 10 << 100;
        QTest::newRow("exactly one block") << 1 << 64 * 1024;
        QTest::newRow("200,000 bytes in lines") << 2000 << 100;
        QTest::newRow("one write of three blocks") << 1 << 3 * 64 * 1024 + 7;
        QTest::newRow("blocks and a tail in uneven writes") << 50 << 4099;
    }

    void aFileReachesItsPlaceAsWritten()
    {
        QFETCH(int, writes);
        QFETCH(int, bytesEach);
        writeOld("A.BAS");
        QByteArray expected;
        Publication p;
        StagedFile &f = p.stage(path("A.BAS"));
        for (int i = 0; i < writes; ++i) {
            // Each write its own bytes, so that a block written twice or out
            // of place shows.
            const QByteArray bytes = QByteArray::number(i).rightJustified(8, '0') + QByteArray(bytesEach - 8, char('a' + i % 26));
            f.write(bytes);
            expected += bytes;
        }
        f.close();
        QCOMPARE(f.size(), qint64(expected.size()));
        p.publish();
        const QByteArray written = content(path("A.BAS"));
        QCOMPARE(written.size(), expected.size());
        QVERIFY(written == expected);
        QCOMPARE(entries(), QStringList({"A.BAS"}));
    }

    // A file that cannot be created is refused when it happens, with its
    // path and the system's reason: the folder is missing or is a file,
    // which no other temporary name could mend.
    void failedWritesAreReportedAtOnce_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        QTest::newRow("no folder") << "missing/A.BAS" << ENOENT;
#ifdef Q_OS_UNIX
        QTest::newRow("a file at the folder's name") << "FILE/A.BAS" << ENOTDIR;
#endif
    }

    void failedWritesAreReportedAtOnce()
    {
        QFETCH(QString, name);
        QFETCH(int, code);
        writeOld("FILE");
        Publication p;
        try {
            p.stage(path(name));
            QFAIL("a file was staged where none can be made");
        } catch (const files::WriteError &e) {
            QCOMPARE(e.path(), path(name));
            QCOMPARE(e.kind(), files::WriteError::System);
            QCOMPARE(e.reason(), files::errorText(code));
        }
        QCOMPARE(entries(), QStringList({"FILE"}));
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
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("newSet");
        QTest::newRow("before the journal") << int(PublicationStep::JournalTakesItsName) << 0 << false;
        QTest::newRow("before the first file") << int(PublicationStep::FileTakesItsPlace) << 1 << true;
        QTest::newRow("between two files") << int(PublicationStep::FileTakesItsPlace) << 2 << true;
        QTest::newRow("before the removal") << int(PublicationStep::FileGoes) << 1 << true;
        QTest::newRow("before the journal goes") << int(PublicationStep::JournalGoes) << 0 << true;
        QTest::newRow("no crash") << -1 << 0 << true;
    }

    void aCrashAtAnyStepEndsWithTheOldSetOrTheNew()
    {
        QFETCH(int, step);
        QFETCH(int, index);
        QFETCH(bool, newSet);
        writeOld("F1.BAS", "old 1\r\n");
        writeOld("F2.BAS", "old 2\r\n");
        writeOld("R.BAS", "old r\r\n");
        writeForeignFiles();

        QProcess helper;
        helper.start(FILES_HELPER, {"publish", dir.path(), "3", QString::number(step), QString::number(index)});
        QVERIFY2(helper.waitForFinished(10000), "the publishing process did not end within 10 s");
        QCOMPARE(helper.exitStatus(), step < 0 ? QProcess::NormalExit : QProcess::CrashExit);
        const bool journal = step >= 0 && step != int(PublicationStep::JournalTakesItsName);
        if (step == int(PublicationStep::FileTakesItsPlace) && index == 2) {
            // Killed half-way: one file new, the next still old.
            QCOMPARE(content(path("F1.BAS")), QByteArray("new 1\r\n"));
            QCOMPARE(content(path("F2.BAS")), QByteArray("old 2\r\n"));
        }

        QCOMPARE(files::completePublication(path("J.JNL"), ownName), journal);
        const int staged = files::removeStagedFiles(dir.path(), {"F1.BAS", "F2.BAS", "F3.BAS", "R.BAS", "J.JNL"});
        QCOMPARE(staged, newSet ? 0 : 4);   // three files and the journal's own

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

    // A journal that is not whole, or that names anything but the set's own
    // files of its folder and their temporary names, is not followed:
    // nothing is renamed or removed, and it goes.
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
        // Files of the folder that are not the set's: the rule says no.
        QTest::newRow("a removal of another file") << header + "R\tF1.BAS.~0123abcd\tF1.BAS\nD\tNOTES.TXT\nEND\t2\n";
        QTest::newRow("another file from its temporary name")
            << header + "R\tF1.BAS.~0123abcd\tF1.BAS\nR\tNOTES.TXT.~0123abcd\tNOTES.TXT\nEND\t2\n";
        QTest::newRow("a removal of the journal") << header + "R\tF1.BAS.~0123abcd\tF1.BAS\nD\tJ.JNL\nEND\t2\n";
        // Of the set's names, but longer than any journal: whole, and whole
        // in its first bytes up to one past the bound, with more after.
        QTest::newRow("longer than any journal") << journalOfSize(files::kMaxJournalSize + 100);
        QTest::newRow("whole one byte past the bound, more after")
            << journalOfSize(files::kMaxJournalSize + 1) + "D\tR.BAS\nEND\t1\n";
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
        writeOld("m/NOTES.TXT.~0123abcd", "new notes\r\n");
        writeOld("m/J.JNL", journal);
        QVERIFY(files::completePublication(path("m/J.JNL"), ownName));
        QCOMPARE(content(path("m/F1.BAS")), QByteArray("old 1\r\n"));
        QCOMPARE(content(path("m/R.BAS")), QByteArray("old r\r\n"));
        QCOMPARE(content(path("m/NOTES.TXT")), QByteArray("notes\r\n"));
        QCOMPARE(content(path("OUTSIDE.BAS")), QByteArray("outside\r\n"));
        QCOMPARE(QDir(path("m")).entryList(QDir::Files),
                 QStringList({"F1.BAS", "F1.BAS.~0123abcd", "NOTES.TXT", "NOTES.TXT.~0123abcd", "R.BAS"}));
    }

#ifdef Q_OS_UNIX
    // A journal's name that is not a small plain file: a link (to a whole
    // journal outside the folder, or to nothing), a pipe (no writer will
    // ever come), a file of 100 GB (a damaged disk; it starts as a whole
    // journal would). None is followed or read whole, nothing outside the
    // folder changes, and the name goes.
    void aJournalThatIsNotASmallPlainFileIsNotFollowed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a link to a journal outside") << "link";
        QTest::newRow("a link to nothing") << "dangling";
        QTest::newRow("a pipe") << "pipe";
        QTest::newRow("100 GB") << "huge";
    }

    void aJournalThatIsNotASmallPlainFileIsNotFollowed()
    {
        QFETCH(QString, kind);
        const QByteArray whole = "STAGED FILES 1\nR\tF1.BAS.~0123abcd\tF1.BAS\nD\tR.BAS\nEND\t2\n";
        QDir().mkpath(path("m"));
        writeOld("OUTSIDE.JNL", whole);
        writeOld("m/F1.BAS", "old 1\r\n");
        writeOld("m/F1.BAS.~0123abcd", "new 1\r\n");
        writeOld("m/R.BAS", "old r\r\n");
        const QString journal = path("m/J.JNL");
        if (kind == u"link") {
            QVERIFY(QFile::link(path("OUTSIDE.JNL"), journal));
        } else if (kind == u"dangling") {
            QVERIFY(QFile::link(path("NOWHERE.JNL"), journal));
        } else if (kind == u"pipe") {
            QCOMPARE(::mkfifo(QFile::encodeName(journal).constData(), 0600), 0);
        } else {
            writeOld("m/J.JNL", whole);
            QFile huge(journal);
            QVERIFY(huge.resize(Q_INT64_C(100) << 30));
        }
        QVERIFY(files::completePublication(journal, ownName));
        QCOMPARE(files::nameKind(journal), files::NameKind::Missing);
        QCOMPARE(content(path("m/F1.BAS")), QByteArray("old 1\r\n"));
        QCOMPARE(content(path("m/R.BAS")), QByteArray("old r\r\n"));
        QCOMPARE(content(path("OUTSIDE.JNL")), whole);
        QVERIFY(!QFile::exists(path("NOWHERE.JNL")));
        QCOMPARE(QDir(path("m")).entryList(QDir::Files | QDir::System), QStringList({"F1.BAS", "F1.BAS.~0123abcd", "R.BAS"}));
    }

    // A folder at the journal's name is not followed, nor removed with what
    // it holds: the recovery says so, and the set's files stay as they are.
    void aFolderAtTheJournalsNameIsLeftAndReported()
    {
        QDir().mkpath(path("m/J.JNL"));
        writeOld("m/J.JNL/KEEP.TXT", "kept\r\n");
        writeOld("m/F1.BAS", "old 1\r\n");
        writeOld("m/F1.BAS.~0123abcd", "new 1\r\n");
        try {
            files::completePublication(path("m/J.JNL"), ownName);
            QFAIL("a folder at the journal's name was passed over in silence");
        } catch (const files::WriteError &e) {
            QCOMPARE(e.path(), path("m/J.JNL"));
            QVERIFY(!e.reason().isEmpty());
        }
        QCOMPARE(content(path("m/J.JNL/KEEP.TXT")), QByteArray("kept\r\n"));
        QCOMPARE(content(path("m/F1.BAS")), QByteArray("old 1\r\n"));
        QCOMPARE(content(path("m/F1.BAS.~0123abcd")), QByteArray("new 1\r\n"));
    }

    // A place that is a link to a file outside the folder takes the new
    // file itself, and a removed name that is a link goes itself: what
    // they point to stays as it was.
    void aLinkAtAPlaceIsReplacedNotFollowed()
    {
        writeOld("OUTSIDE.A", "outside a\r\n");
        writeOld("OUTSIDE.B", "outside b\r\n");
        QDir().mkpath(path("m"));
        QVERIFY(QFile::link(path("OUTSIDE.A"), path("m/A.BAS")));
        QVERIFY(QFile::link(path("OUTSIDE.B"), path("m/B.BAS")));
        Publication p;
        p.setJournal(path("m/J.JNL"));
        stage(p, "m/A.BAS", "new a\r\n");
        p.remove(path("m/B.BAS"));
        p.publish();
        QCOMPARE(files::nameKind(path("m/A.BAS")), files::NameKind::PlainFile);
        QCOMPARE(content(path("m/A.BAS")), QByteArray("new a\r\n"));
        QCOMPARE(files::nameKind(path("m/B.BAS")), files::NameKind::Missing);
        QCOMPARE(content(path("OUTSIDE.A")), QByteArray("outside a\r\n"));
        QCOMPARE(content(path("OUTSIDE.B")), QByteArray("outside b\r\n"));
    }
#endif

    // A set whose journal would be longer than any journal a recovery
    // follows is refused before any file takes its place.
    void aSetTooLargeForItsJournalIsRefused()
    {
        writeOld("A.BAS");
        Publication p;
        p.setJournal(path("J.JNL"));
        stage(p, "A.BAS", "new a\r\n");
        // Long names: a few hundred lines pass the journal's bound.
        const QString longName = QString(200, u'X');
        for (int i = 0; i < 200; ++i)
            stage(p, longName + QString::number(i), "x\r\n");
        try {
            p.publish();
            QFAIL("the set was published");
        } catch (const files::WriteError &e) {
            QCOMPARE(e.path(), path("J.JNL"));
            QCOMPARE(e.kind(), files::WriteError::SetTooLargeForJournal);
        }
        QCOMPARE(entries(), QStringList({"A.BAS"}));
        QCOMPARE(content(path("A.BAS")), QByteArray("old\r\n"));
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
        // Just before the journal goes, a folder takes its name.
        static QString journal;
        journal = path("J.JNL");
        files::setPublicationObserver([](files::PublicationStep step, int) {
            if (step == files::PublicationStep::JournalGoes) {
                QVERIFY(QFile::rename(journal, journal + QStringLiteral(".kept")));
                QVERIFY(QDir().mkpath(journal + QStringLiteral("/x")));
            }
        });
        const auto noObserver = qScopeGuard([] { files::setPublicationObserver(nullptr); });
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
        QVERIFY(files::completePublication(path("J.JNL"), ownName));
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

    // Before the first file takes its place the set is on the disk: the
    // data of its files and of its journal, then the journal's name. A
    // crash in the renames then finds a whole journal naming whole files.
    void theSetIsOnTheDiskBeforeAnyFileTakesItsPlace()
    {
        using files::testing::Wait;
        writeOld("F1.BAS", "old 1\r\n");
        writeOld("R.BAS", "old r\r\n");
        Publication p;
        p.setJournal(path("J.JNL"));
        stage(p, "F1.BAS", "new 1\r\n");
        stage(p, "F2.BAS", "new 2\r\n");
        p.remove(path("R.BAS"));

        // The waits heard before each step, the first time it comes.
        static const files::testing::DiskWaitRecorder *recorder = nullptr;
        static QMap<int, qsizetype> before;
        const files::testing::DiskWaitRecorder waits;
        recorder = &waits;
        before.clear();
        files::setPublicationObserver([](PublicationStep step, int) {
            if (!before.contains(int(step)))
                before.insert(int(step), recorder->waits().size());
        });
        const auto noObserver = qScopeGuard([] { files::setPublicationObserver(nullptr); });
        p.publish();
        QCOMPARE(content(path("F2.BAS")), QByteArray("new 2\r\n"));

        const QList<files::testing::DiskWait> all = waits.waits();
        const qsizetype journalNamed = before.value(int(PublicationStep::JournalTakesItsName), -1);
        const qsizetype firstRename = before.value(int(PublicationStep::FileTakesItsPlace), -1);
        QVERIFY(journalNamed >= 0 && firstRename >= journalNamed);
        const QString folder = QDir::cleanPath(QFileInfo(dir.path()).absoluteFilePath());
        const auto count = [&all](qsizetype from, qsizetype to, Wait kind, const QString &where) {
            return std::count_if(all.begin() + from, all.begin() + to, [&](const files::testing::DiskWait &w) {
                return w.kind == kind && w.folder == where;
            });
        };
#ifdef Q_OS_LINUX
        // One wait for the folder's file system holds every file and the journal.
        QCOMPARE(count(0, journalNamed, Wait::FileSystem, folder), 1);
#else
        QCOMPARE(count(0, journalNamed, Wait::FileData, QString()), 3);   // two files and the journal
#endif
#ifndef Q_OS_WIN
        // Windows keeps a folder's entries with the files themselves.
        QCOMPARE(count(journalNamed, firstRename, Wait::FolderEntries, folder), 1);
#endif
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
