/*
 * Turns a termination signal or the end of the desktop session into a single requested() signal.
 * On Unix the signals are normally blocked and a waiting thread collects them; one that arrives
 * where they are unblocked goes through a handler and a pipe instead. Both ways, and the session's
 * end, meet in request(), which lets only the first through. SignalsReleased lifts the block for a
 * short scope.
 */
#include "termination.h"

#include <QGuiApplication>
#include <QPointer>
#include <QSessionManager>
#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <thread>
#include <unistd.h>
#endif

namespace widgets {

namespace {

#ifdef Q_OS_UNIX
const int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Holding, waiting and releasing all use this set, so they cannot disagree on the signals.
sigset_t terminationSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (int number : kSignals)
        sigaddset(&set, number);
    return set;
}

// A signal can still be delivered to a thread that does not hold it (one
// inside SignalsReleased). The handler then only writes the signal's number
// to this pipe, which the watcher reads; the pipe is kept for the life of
// the process.
int g_pipe[2] = {-1, -1};

extern "C" void onTerminationSignal(int number)
{
    // Only async-signal-safe calls are allowed here, and write() is one. errno is restored because
    // the interrupted code may be about to read it. If the pipe is full the byte is lost, but
    // others are already waiting to be read.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

bool makePipe()
{
    if (g_pipe[0] >= 0)
        return true;
    if (::pipe(g_pipe) != 0)
        return false;
    // Close-on-exec keeps the pipe out of programs started from here. Non-blocking mode lets the
    // read loops end on an empty pipe instead of hanging.
    for (int fd : g_pipe) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    return true;
}

QString signalName(int number)
{
    switch (number) {
    case SIGTERM: return QStringLiteral("SIGTERM");
    case SIGHUP: return QStringLiteral("SIGHUP");
    case SIGINT: return QStringLiteral("SIGINT");
    default: return QStringLiteral("signal %1").arg(number);
    }
}
#endif

} // namespace

#ifdef Q_OS_UNIX
// The thread that waits for the held signals and hands each to the watcher.
struct TerminationWatcher::Waiter
{
    std::atomic<bool> stopping{false};
    std::thread thread;
};

struct SignalsReleased::Mask
{
    sigset_t set;
};
#else
struct TerminationWatcher::Waiter
{
};
struct SignalsReleased::Mask
{
};
#endif

void TerminationWatcher::holdSignals()
{
#ifdef Q_OS_UNIX
    const sigset_t set = terminationSignals();
    // Affects the calling thread and threads it creates later; threads already running keep their
    // own mask.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
#endif
}

TerminationWatcher::TerminationWatcher(QObject *parent)
    : QObject(parent)
{
    // The application object must already exist, and be a GUI one, for the session's end to be
    // noticed.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &) { sessionEnding(); });
#ifdef Q_OS_UNIX
    holdSignals();
    if (makePipe()) {
        unsigned char stale = 0;
        while (::read(g_pipe[0], &stale, 1) == 1) {
            // a signal meant for an earlier watcher
        }
        auto *notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] {
            unsigned char number = 0;
            while (::read(g_pipe[0], &number, 1) == 1)
                request(signalName(number));
        });
        // Installed only once the pipe exists, since the handler writes to it. SA_RESTART resumes
        // many interrupted system calls instead of failing them with EINTR.
        struct sigaction action {};
        action.sa_handler = onTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int number : kSignals)
            sigaction(number, &action, nullptr);
    }

    m_waiter = std::make_unique<Waiter>();
    Waiter *waiter = m_waiter.get();
    const QPointer<TerminationWatcher> self(this);
    // The thread inherits the blocked signals from this one, which sigwait() needs to receive
    // them. It never calls request() itself, but queues the call to the watcher's thread.
    m_waiter->thread = std::thread([waiter, self] {
        const sigset_t set = terminationSignals();
        for (;;) {
            int number = 0;
            if (sigwait(&set, &number) != 0)
                continue;
            if (waiter->stopping)
                return;
            QMetaObject::invokeMethod(
                self.data(), [self, number] {
                    if (self)
                        self->request(signalName(number));
                },
                Qt::QueuedConnection);
        }
    });
    m_watchingSignals = true;
#endif
}

TerminationWatcher::~TerminationWatcher()
{
#ifdef Q_OS_UNIX
    if (m_waiter && m_waiter->thread.joinable()) {
        // Set before the SIGHUP that wakes sigwait(); otherwise the thread could take it for a
        // real request, wait again and leave join() hanging. Joining here also ensures the thread
        // no longer uses the watcher when it is destroyed.
        m_waiter->stopping = true;
        pthread_kill(m_waiter->thread.native_handle(), SIGHUP);
        m_waiter->thread.join();
    }
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int number : kSignals)
        sigaction(number, &action, nullptr);
#endif
}

void TerminationWatcher::sessionEnding()
{
    request(QStringLiteral("end of session"));
}

void TerminationWatcher::request(const QString &reason)
{
    if (m_requested)
        return;
    // Set before emitting, so a request that arrives while a slot is still running is ignored.
    m_requested = true;
    emit requested(reason);
}

SignalsReleased::SignalsReleased()
    : m_previous(std::make_unique<Mask>())
{
#ifdef Q_OS_UNIX
    const sigset_t set = terminationSignals();
    // A signal already pending for this thread is delivered at once and reaches the handler. The
    // old mask is saved, so nested scopes unwind correctly; both ends must run on the same thread,
    // as the mask belongs to it.
    pthread_sigmask(SIG_UNBLOCK, &set, &m_previous->set);
#endif
}

SignalsReleased::~SignalsReleased()
{
#ifdef Q_OS_UNIX
    pthread_sigmask(SIG_SETMASK, &m_previous->set, nullptr);
#endif
}

} // namespace widgets
