/*
 * Checks the writing, reading and verifying of zip archives against real files in a temporary
 * folder. writeFile puts the sources on disk, writeZip packs them under member names given
 * separately from their paths, readZip lists what the archive holds, and verifyZip compares it
 * with the sources as they are now. A failed write or an unreadable archive raises ZipError,
 * whereas a failed verification returns false. The temporary folder is shared by the whole class,
 * so each test keeps to sub-folders of its own; several of them list theirs, hidden files
 * included, to show that nothing was left behind.
 */
#include "limitearquivo.h"
#include "ziparchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <unistd.h>
#endif

using archive::ZipMember;

class TstArchive : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Missing folders are made and an existing file is overwritten, which some tests use to change
    // a source after packing it. A failure ends the program through qFatal, because QVERIFY
    // returns without a value and cannot stand in a function that returns one.
    QString writeFile(const QString &name, const QByteArray &content)
    {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
            qFatal("cannot write fixture %s", qPrintable(path));
        return path;
    }

private slots:
    void writesAndReadsBack()
    {
        // Each line has 17 bytes, so the content is 85,000 bytes and the archive must stay below
        // 8,500. Repeated text shrinks far more than that, while members stored without
        // compression would not fit.
        const QByteArray big = QByteArray("\"A\",\"B\",1234.50\r\n").repeated(5000);
        // The member name is independent of the path on disk: 03/sub/OR201303.ORC is stored as
        // sub/OR201303.ORC. The last source is empty and must still get its entry.
        const QList<ZipMember> members{
            {writeFile("03/PR201303.BAS", big), "PR201303.BAS"},
            {writeFile("03/sub/OR201303.ORC", "x\r\n"), "sub/OR201303.ORC"},
            {writeFile("03/VAZIO.CTR", QByteArray()), "VAZIO.CTR"},
        };
        const QString zip = m_dir.filePath("03/063201303P000001.zip");
        archive::writeZip(zip, members);
        const auto entries = archive::readZip(zip);
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries[0].name, QString("PR201303.BAS"));
        QCOMPARE(entries[0].size, qint64(big.size()));
        QVERIFY(QFileInfo(zip).size() < big.size() / 10);   // really compressed
        QString why;
        QVERIFY2(archive::verifyZip(zip, members, &why), qPrintable(why));
        // No temporary file is left beside the archive.
        const QStringList hidden = QDir(m_dir.filePath("03")).entryList({".zip-*"}, QDir::Files | QDir::Hidden);
        QVERIFY(hidden.isEmpty());
    }

    void verifyNoticesAChangedOrMissingFile()
    {
        const QString a = writeFile("v/A.BAS", "one\r\n");
        const QString zip = m_dir.filePath("v/a.zip");
        archive::writeZip(zip, {{a, "A.BAS"}});
        QVERIFY(archive::verifyZip(zip, {{a, "A.BAS"}}));
        // The new text has the same five bytes in length as the old one, so only a comparison of
        // contents can notice the change.
        writeFile("v/A.BAS", "two\r\n");
        QVERIFY(!archive::verifyZip(zip, {{a, "A.BAS"}}));
        // This file exists on disk but was never packed, so the archive lacks a member that the
        // list asks for.
        QVERIFY(!archive::verifyZip(zip, {{writeFile("v/B.BAS", "b"), "B.BAS"}}));
    }

    void replacesAnExistingArchiveOnlyWhenComplete()
    {
        const QString a = writeFile("r/A.BAS", "first\r\n");
        const QString zip = m_dir.filePath("r/r.zip");
        archive::writeZip(zip, {{a, "A.BAS"}});
        // A member that cannot be read fails the write and keeps the old archive intact.
        QVERIFY_THROWS_EXCEPTION(archive::ZipError,
                                 archive::writeZip(zip, {{a, "A.BAS"}, {m_dir.filePath("r/missing.BAS"), "M.BAS"}}));
        // The first member of the failed list was readable, so the failure comes in a list that
        // could have been partly packed. The old archive still has its single entry.
        const auto entries = archive::readZip(zip);
        QCOMPARE(entries.size(), 1);
        QVERIFY(archive::verifyZip(zip, {{a, "A.BAS"}}));
    }

#ifdef Q_OS_LINUX
    // The new archive takes the old one's place in one step: the archive's
    // name never leaves the folder (a rename that failed after a removal
    // would lose the old archive).
    void replacesTheOldArchiveInOneStep()
    {
        const QString a = writeFile("s/A.BAS", "first\r\n");
        const QString zip = m_dir.filePath("s/s.zip");
        archive::writeZip(zip, {{a, "A.BAS"}});
        // The watch starts after the first archive is written, so it records the replacement
        // alone. Without IN_NONBLOCK the read below would wait forever once the events ran out.
        const int watch = inotify_init1(IN_NONBLOCK);
        QVERIFY(watch >= 0);
        // These two events cover both ways in which a name can leave a folder: deletion and being
        // renamed away. A temporary name may well appear among them, so the check looks for s.zip
        // only.
        QVERIFY(inotify_add_watch(watch, QFile::encodeName(m_dir.filePath("s")).constData(),
                                  IN_DELETE | IN_MOVED_FROM)
                >= 0);
        writeFile("s/A.BAS", "second\r\n");
        archive::writeZip(zip, {{a, "A.BAS"}});
        QStringList gone;
        // The buffer is read as inotify_event structures and needs their alignment.
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;) {
            for (char *p = buffer; p < buffer + n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(p);
                if (event->len > 0)
                    gone << QFile::decodeName(event->name);
                // Events vary in length: a fixed header is followed by len bytes of name, so the
                // next event starts after both.
                p += sizeof(inotify_event) + event->len;
            }
        }
        close(watch);
        QVERIFY2(!gone.contains("s.zip"), qPrintable(gone.join(", ")));
        QVERIFY(archive::verifyZip(zip, {{a, "A.BAS"}}));
    }
#endif

#ifdef Q_OS_UNIX
    // An empty archive that cannot be written (the disk holds less than its
    // end record) is reported with the system's reason; the old one stays.
    void emptyArchiveThatCannotBeWritten()
    {
        const QString a = writeFile("e/A.BAS", "kept\r\n");
        const QString zip = m_dir.filePath("e/e.zip");
        archive::writeZip(zip, {{a, "A.BAS"}});
        const QByteArray before = [&] {
            QFile f(zip);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // The text is declared outside the block so that it can be checked once the limit object
        // is gone. If writeZip raised nothing it would stay empty, and the first check would fail.
        QString message;
        {
            // The end record of a zip file takes at least 22 bytes, so 10 are too few even for an
            // archive without members.
            FileSizeLimit disk(10);
            QVERIFY(disk.ok());
            try {
                archive::writeZip(zip, {});
            } catch (const archive::ZipError &e) {
                message = e.message();
            }
        }
        QVERIFY2(message.startsWith(QStringLiteral("Não foi possível gravar o arquivo zip")), qPrintable(message));
        // The reason comes from the system in its own language, so an English and a Portuguese
        // wording are both accepted.
        QVERIFY2(message.contains(QStringLiteral("File too large")) || message.contains(QStringLiteral("grande")),
                 qPrintable(message));
        QFile f(zip);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        // The two files are A.BAS and e.zip; a temporary file left by the failed write would be a
        // third.
        QCOMPARE(QDir(m_dir.filePath("e")).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
#endif

    void damagedArchivesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text") << QByteArray("not a zip at all\r\n");
        QTest::newRow("empty") << QByteArray();
    }

    void damagedArchivesAreRefused()
    {
        QFETCH(QByteArray, content);
        // The row's name becomes the file name, so each row has its own file, such as d/text.zip.
        const QString path = writeFile(QString("d/%1.zip").arg(QTest::currentDataTag()), content);
        QVERIFY_THROWS_EXCEPTION(archive::ZipError, archive::readZip(path));
    }

    void truncatedArchiveFailsVerification()
    {
        const QString a = writeFile("t/A.BAS", QByteArray("data line\r\n").repeated(2000));
        const QString zip = m_dir.filePath("t/t.zip");
        archive::writeZip(zip, {{a, "A.BAS"}});
        QFile f(zip);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // A zip file keeps its directory of members at the end, so cutting off the second half
        // removes it. verifyZip must answer false here and not let an exception out.
        QVERIFY(f.resize(f.size() / 2));
        f.close();
        QVERIFY(!archive::verifyZip(zip, {{a, "A.BAS"}}));
    }

    void unwritableFolderRaises()
    {
        // writeZip does not create the folder of its target; a missing one is an error.
        QVERIFY_THROWS_EXCEPTION(archive::ZipError,
                                 archive::writeZip(m_dir.filePath("no/such/folder/x.zip"),
                                                   {{writeFile("u/A.BAS", "a"), "A.BAS"}}));
    }
    // A member name that would leave the folder it is extracted to (a
    // backslash, a ".." or empty component, an absolute path, a colon, a
    // control character) is refused, naming its file, before anything is
    // written.
    void unsafeMemberNamesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("backslashes") << "X\\..\\..\\..\\Windows\\evil.BAS";
        QTest::newRow("parent component") << "../evil.BAS";
        QTest::newRow("inner parent component") << "sub/../../evil.BAS";
        QTest::newRow("current component") << "./evil.BAS";
        QTest::newRow("absolute") << "/etc/evil.BAS";
        QTest::newRow("empty component") << "sub//evil.BAS";
        QTest::newRow("drive") << "C:evil.BAS";
        QTest::newRow("control character") << "evil\x01.BAS";
        QTest::newRow("line end") << "evil\n.BAS";
        QTest::newRow("empty") << "";
    }

    void unsafeMemberNamesAreRefused()
    {
        QFETCH(QString, name);
        // The rule is checked twice, in the function that judges a name and then through writeZip,
        // which has to apply it.
        QVERIFY(!archive::isSafeMemberName(name));
        const QString source = writeFile("n/EVIL.BAS", "x\r\n");
        const QString zip = m_dir.filePath("n/n.zip");
        try {
            // The bad name stands second, after a good member. The listing at the end shows that
            // no archive was started for the first one either.
            archive::writeZip(zip, {{writeFile("n/A.BAS", "a\r\n"), "A.BAS"}, {source, name}});
            QFAIL("an unsafe member name was written");
        } catch (const archive::ZipError &e) {
            QVERIFY2(e.message().contains(QDir::toNativeSeparators(source)), qPrintable(e.message()));
        }
        QCOMPARE(QDir(m_dir.filePath("n")).entryList(QDir::Files | QDir::Hidden), QStringList({"A.BAS", "EVIL.BAS"}));
    }

    void safeMemberNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "PR201303.BAS";
        QTest::newRow("sub-folder") << "folha/AP201303.CPF";
        // Dots are refused only when they make up a whole component. Here they are part of longer
        // names, so a plain search for two dots would be too strict.
        QTest::newRow("dots in a name") << "a..b/..x.BAS";
        QTest::newRow("accents") << "Ofício/GE201303.BAS";
    }

    void safeMemberNames()
    {
        QFETCH(QString, name);
        QVERIFY(archive::isSafeMemberName(name));
    }

    // An archive without members takes its place like any other, replacing
    // the old one; nothing is left under a temporary name.
    void anEmptyArchiveTakesItsPlace()
    {
        const QString zip = m_dir.filePath("z/z.zip");
        // No source file is written before the first archive, so the folder has to be made here.
        QDir().mkpath(m_dir.filePath("z"));
        archive::writeZip(zip, {});
        QCOMPARE(archive::readZip(zip).size(), 0);
        QCOMPARE(QDir(m_dir.filePath("z")).entryList(QDir::Files | QDir::Hidden), QStringList{"z.zip"});
        const QString a = writeFile("z/A.BAS", "a\r\n");
        archive::writeZip(zip, {{a, "A.BAS"}});
        // Writing an empty list over an archive with one member must leave none, which shows that
        // the old content is replaced and not kept or added to.
        archive::writeZip(zip, {});
        QCOMPARE(archive::readZip(zip).size(), 0);
        QCOMPARE(QDir(m_dir.filePath("z")).entryList(QDir::Files | QDir::Hidden), QStringList({"A.BAS", "z.zip"}));
    }
};

QTEST_GUILESS_MAIN(TstArchive)
#include "tst_archive.moc"
