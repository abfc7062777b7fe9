#include "programlaunch.h"
#include "recordingmessageservice.h"
#include "termination.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using widgets::launchProgram;

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// The children of this process that have ended and were not reaped.
QStringList zombieChildren()
{
    QStringList zombies;
    const QString self = QString::number(::getpid());
    for (const QString &pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat("/proc/" + pid + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid ...: the name may hold blanks, so read after its ')'.
        const QString line = QString::fromLocal8Bit(stat.readAll());
        const QStringList fields = line.mid(line.lastIndexOf(u')') + 2).split(u' ');
        if (fields.size() > 1 && fields.at(0) == "Z" && fields.at(1) == self)
            zombies << pid;
    }
    return zombies;
}

} // namespace
#endif

class TstProgramLaunch : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QFile text(m_dir.filePath("leia-me.txt"));
        QVERIFY(text.open(QIODevice::WriteOnly));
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
        QVERIFY(launchProgram(ARGUMENT_WRITER, QStringList{target} + arguments, &error));
        QVERIFY(error.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(target), 20000);

        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        QCOMPARE(lines.takeLast(), QString());   // after the last line end
        QCOMPARE(lines, arguments);
        QCOMPARE(boxes.count(), 0);
    }

    // A program that ends is reaped even when the system hands it back to
    // this process (here made a subreaper, as the first process of a
    // container is): no zombie stays behind.
    void anEndedProgramLeavesNoZombie()
    {
#ifdef Q_OS_LINUX
        QCOMPARE(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
        const QString target = m_dir.filePath("zumbi.txt");
        QVERIFY(launchProgram(ARGUMENT_WRITER, {target, "fim"}));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(target), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(zombieChildren(), QStringList(), 10000);
        ::prctl(PR_SET_CHILD_SUBREAPER, 0);
#endif
    }

    // The module holds its termination signals for its own watcher; a
    // program it starts does not inherit that and can be ended as usual.
    void aStartedProgramDoesNotHoldTheSignals()
    {
#ifdef Q_OS_LINUX
        widgets::TerminationWatcher::holdSignals();
        const QString target = m_dir.filePath("status.txt");
        // cp reads /proc/self/status as itself: its own signal mask.
        const bool started = launchProgram("cp", {"/proc/self/status", target});
        sigset_t held;
        sigemptyset(&held);
        for (int number : {SIGTERM, SIGHUP, SIGINT})
            sigaddset(&held, number);
        pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
        QVERIFY(started);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(target).size() > 0, 20000);
        QFile status(target);
        QVERIFY(status.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(status.readAll());
        const qsizetype at = text.indexOf("SigBlk:");
        QVERIFY(at >= 0);
        bool ok = false;
        const qulonglong blocked = text.mid(at + 7).section(u'\n', 0, 0).trimmed().toULongLong(&ok, 16);
        QVERIFY(ok);
        for (int number : {SIGTERM, SIGHUP, SIGINT})
            QVERIFY2(!(blocked & (1ULL << (number - 1))), qPrintable(QString::number(number)));
#endif
    }

    void failsWithoutShowingAnything_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("empty") << QString();
        QTest::newRow("missing file") << m_dir.filePath("Dedrix.exe");
        QTest::newRow("missing folder") << m_dir.filePath("nada/Dedrix.exe");
        QTest::newRow("not a program") << m_dir.filePath("leia-me.txt");
        QTest::newRow("name not on the path") << "varur-no-such-program-here";
    }

    void failsWithoutShowingAnything()
    {
        QFETCH(QString, program);
        widgets::RecordingMessageService boxes;
        QString error;
        QVERIFY(!launchProgram(program, {"x"}, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(boxes.count(), 0);
        QVERIFY(!launchProgram(program));
    }

    // The browse filter's first entry offers this system's programs: the
    // program running this test and the launch test's helper program pass
    // it, a text file does not on a system whose programs carry an extension.
    void programFilterOffersThisSystemsPrograms()
    {
        const QString filter = widgets::programFilter("Aplicativos", "Todos os Arquivos");
        const QStringList entries = filter.split(";;");
        QVERIFY(entries.first().startsWith("Aplicativos ("));
        const QString patterns = entries.first().section(u'(', 1).chopped(1);
        auto offered = [&patterns](const QString &path) {
            for (const QString &pattern : patterns.split(u' ', Qt::SkipEmptyParts)) {
                const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern));
                if (re.match(QFileInfo(path).fileName()).hasMatch())
                    return true;
            }
            return false;
        };
        QVERIFY2(offered(QCoreApplication::applicationFilePath()), qPrintable(filter));
        QVERIFY2(offered(ARGUMENT_WRITER), qPrintable(filter));
        if (!QFileInfo(QCoreApplication::applicationFilePath()).suffix().isEmpty()) {
            QVERIFY(!offered(m_dir.filePath("leia-me.txt")));
            QCOMPARE(entries.value(1), "Todos os Arquivos (*)");
        }
        // The example names a path in this system's form.
        const QString example = widgets::exampleEditorPath();
        QVERIFY(QDir::isAbsolutePath(example));
        QCOMPARE(QDir::toNativeSeparators(QDir::fromNativeSeparators(example)), example);
    }
};

QTEST_MAIN(TstProgramLaunch)
#include "tst_programlaunch.moc"
