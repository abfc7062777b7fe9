/*
 * Starts real programs through ExecutaPrograma and checks that arguments arrive unchanged and that
 * failures come back as false with an error text, not as a message box. The helper program
 * ARGUMENT_WRITER writes the arguments it got to a file in a temporary folder, which the test
 * waits for and reads back. The same folder holds a text file that must be refused as a program.
 * The last test matches programs against the patterns of the browse filter.
 */
#include "programa.h"
#include "recordingmessageservice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using widgets::ExecutaPrograma;

class TstPrograma : public QObject
{
    Q_OBJECT

private:
    // Shared by the tests and removed with its contents when the test object goes.
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QFile text(m_dir.filePath("leia-me.txt"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        // An existing file that cannot be run, for the "not a program" row and for the filter
        // test.
        text.write("not a program\n");
    }

    void argumentsReachTheProgramUntouched()
    {
        const QString target = m_dir.filePath("argumentos.txt");
        // File names with spaces, quotes and shell signs: no shell sees them.
        const QStringList arguments{"C:\\Dados VELK\\ARQ2013\\BA2013 01.BAS", "\"aspas\"", "a; rm -rf b",
                                    "$HOME", "x & y | z", QString()};
        widgets::RecordingMessageService boxes;
        QString error;
        // The first argument tells the helper where to write; the ones after it are what it
        // writes.
        QVERIFY(ExecutaPrograma(ARGUMENT_WRITER, QStringList{target} + arguments, &error));
        QVERIFY(error.isEmpty());
        // The call returns without waiting for the program to finish, so the file is polled for,
        // up to twenty seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(target), 20000);

        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        // One argument per line: the last line end leaves an extra empty piece, taken off here.
        // The empty argument at the end of the list has a line of its own and must still be there.
        QCOMPARE(lines.takeLast(), QString());   // after the last line end
        QCOMPARE(lines, arguments);
        // The recorder would have caught a box shown during the launch.
        QCOMPARE(boxes.count(), 0);
    }

    void failsWithoutShowingAnything_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("empty") << QString();
        QTest::newRow("missing file") << m_dir.filePath("Dedrix.exe");
        QTest::newRow("missing folder") << m_dir.filePath("nada/Dedrix.exe");
        QTest::newRow("not a program") << m_dir.filePath("leia-me.txt");
        // A bare name is looked up on the path, unlike the rows above that give a full path.
        QTest::newRow("name not on the path") << "varur-no-such-program-here";
    }

    void failsWithoutShowingAnything()
    {
        QFETCH(QString, program);
        widgets::RecordingMessageService boxes;
        QString error;
        QVERIFY(!ExecutaPrograma(program, {"x"}, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(boxes.count(), 0);
        // The error text is optional: without a place for it the call still just returns false.
        QVERIFY(!ExecutaPrograma(program));
    }

    // The browse filter's first entry offers this system's programs: the
    // program running this test and the launch test's helper program pass
    // it, a text file does not on a system whose programs carry an extension.
    void programFilterOffersThisSystemsPrograms()
    {
        const QString filter = widgets::programFilter("Aplicativos", "Todos os Arquivos");
        const QStringList entries = filter.split(";;");
        QVERIFY(entries.first().startsWith("Aplicativos ("));
        // Keeps what stands between the brackets: "Name (*.a *.b)" gives "*.a *.b", split at the
        // blanks below.
        const QString patterns = entries.first().section(u'(', 1).chopped(1);
        auto offered = [&patterns](const QString &path) {
            for (const QString &pattern : patterns.split(u' ', Qt::SkipEmptyParts)) {
                const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern));
                // The converted wildcard is anchored, so a pattern has to match the whole file
                // name and not a part of it.
                if (re.match(QFileInfo(path).fileName()).hasMatch())
                    return true;
            }
            return false;
        };
        QVERIFY2(offered(QCoreApplication::applicationFilePath()), qPrintable(filter));
        QVERIFY2(offered(ARGUMENT_WRITER), qPrintable(filter));
        // Where programs have no extension a pattern cannot tell them from other files by name, so
        // the refusal is only checked when this test program has one.
        if (!QFileInfo(QCoreApplication::applicationFilePath()).suffix().isEmpty()) {
            QVERIFY(!offered(m_dir.filePath("leia-me.txt")));
            QCOMPARE(entries.value(1), "Todos os Arquivos (*)");
        }
        // The example names a path in this system's form.
        const QString example = widgets::exampleEditorPath();
        QVERIFY(QDir::isAbsolutePath(example));
        // Going to forward slashes and back changes nothing only if the path already uses this
        // system's separators throughout.
        QCOMPARE(QDir::toNativeSeparators(QDir::fromNativeSeparators(example)), example);
    }
};

// As the class is defined in this source, its moc output has to be included below.
QTEST_MAIN(TstPrograma)
#include "tst_programa.moc"
