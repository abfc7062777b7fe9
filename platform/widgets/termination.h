#pragma once

// The system asking the program to end: SIGTERM, SIGHUP and SIGINT on Unix
// (`kill PID`, the terminal closing, Ctrl+C), and the end of the desktop
// session on every system (the session manager's request to save, sent
// when the user logs out or the machine shuts down).
//
// On Unix the signals are held (blocked) in every thread and taken by a
// thread of the watcher that waits for them, so that none of them ever
// interrupts the program or the database engine: a signal handler that
// runs in the middle of the engine's work can leave it unable to detach.
// The request reaches the user-interface thread as `requested`, once, where
// the program can close its windows and roll back what is open in order.
//
//     int main(int argc, char **argv)
//     {
//         widgets::TerminationWatcher::holdSignals();   // before any thread starts
//         QApplication app(argc, argv);
//         widgets::TerminationWatcher vigia;
//         QObject::connect(&vigia, &widgets::TerminationWatcher::requested, ...);
//
// One watcher at a time. Threads inherit the signals held by the thread that
// starts them, and so do programs: launchProgram starts its programs with
// the signals released (SignalsReleased).

#include <QObject>
#include <QString>

#include <memory>

namespace widgets {

class TerminationWatcher : public QObject
{
    Q_OBJECT

public:
    explicit TerminationWatcher(QObject *parent = nullptr);
    ~TerminationWatcher() override;

    // Holds the signals in the calling thread and in every thread it starts
    // from now on. Called first in main(); the watcher calls it too.
    static void holdSignals();

    // Whether the watcher takes the signals (it always hears the end of the
    // desktop session).
    bool isWatchingSignals() const { return m_watchingSignals; }

    // The end of the desktop session: the application's commitDataRequest
    // calls it (a session manager cannot be made outside the toolkit, so
    // tests call it directly). It becomes the one request "end of session".
    void sessionEnding();

signals:
    // Emitted once, in the user-interface thread; `reason` names what asked
    // ("SIGTERM", "SIGHUP", "SIGINT", "end of session").
    void requested(const QString &reason);

private:
    void request(const QString &reason);

    struct Waiter;
    std::unique_ptr<Waiter> m_waiter;
    bool m_watchingSignals = false;
    bool m_requested = false;
};

// While it lives, the calling thread does not hold the signals, so that a
// program started now (which inherits the thread's signal mask) can be
// ended as any other. A signal that arrives meanwhile still reaches the
// watcher.
class SignalsReleased
{
public:
    SignalsReleased();
    ~SignalsReleased();
    SignalsReleased(const SignalsReleased &) = delete;
    SignalsReleased &operator=(const SignalsReleased &) = delete;

private:
    struct Mask;
    std::unique_ptr<Mask> m_previous;
};

} // namespace widgets
