// The system's requests to end: each signal, and the end of the desktop
// session, reaches the watcher as one request in the user-interface thread,
// a second one adds nothing, and the signals get their default action back
// when the watcher goes.

#include "termination.h"

#include <QSignalSpy>
#include <QApplication>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif

using widgets::TerminationWatcher;

class TstTermination : public QObject
{
    Q_OBJECT

private slots:
    void signalsBecomeOneRequest_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
#ifdef Q_OS_UNIX
        QTest::newRow("kill PID") << int(SIGTERM) << "SIGTERM";
        QTest::newRow("terminal closed") << int(SIGHUP) << "SIGHUP";
        QTest::newRow("Ctrl+C") << int(SIGINT) << "SIGINT";
#endif
    }

    void signalsBecomeOneRequest()
    {
#ifdef Q_OS_UNIX
        QFETCH(int, number);
        QFETCH(QString, name);
        {
            TerminationWatcher watcher;
            QVERIFY(watcher.isWatchingSignals());
            QSignalSpy spy(&watcher, &TerminationWatcher::requested);
            // Without the watcher the signal would end the test program.
            QCOMPARE(::kill(::getpid(), number), 0);
            QTRY_COMPARE(spy.count(), 1);
            QCOMPARE(spy.at(0).at(0).toString(), name);
            QCOMPARE(::kill(::getpid(), SIGTERM), 0);
            QTest::qWait(100);
            QCOMPARE(spy.count(), 1);
        }
        struct sigaction now {};
        sigaction(number, nullptr, &now);
        QVERIFY(now.sa_handler == SIG_DFL);
#endif
    }

    // The end of the desktop session: the watcher listens to the
    // application's commitDataRequest, and the session's end, asked twice
    // or followed by a signal, is one request.
    void endOfSessionIsOneRequest()
    {
        TerminationWatcher watcher;
        QSignalSpy spy(&watcher, &TerminationWatcher::requested);
        watcher.sessionEnding();
        watcher.sessionEnding();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("end of session"));
#ifdef Q_OS_UNIX
        QCOMPARE(::kill(::getpid(), SIGTERM), 0);
        QTest::qWait(100);
        QCOMPARE(spy.count(), 1);
#endif
        // The watcher is the one the application's session signal reaches.
        QVERIFY(QObject::disconnect(qGuiApp, &QGuiApplication::commitDataRequest, &watcher, nullptr));
    }
};

// The signals are held before the test's threads start, as main() does.
int main(int argc, char *argv[])
{
    widgets::TerminationWatcher::holdSignals();
    QApplication app(argc, argv);
    TstTermination test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_termination.moc"
