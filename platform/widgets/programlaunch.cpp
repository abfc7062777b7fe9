#include "programlaunch.h"

#include "termination.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/types.h>
#include <sys/wait.h>
#endif

namespace widgets {

namespace {

bool hasFolderPart(const QString &program)
{
    return program.contains(u'/') || program.contains(u'\\');
}

#ifdef Q_OS_UNIX
// A program started here runs on its own: its first parent ends at once and
// the system adopts it. When the one who adopts it is this process (it is a
// subreaper, or the first process of a container), an ended program would
// stay a zombie for as long as the module runs; the programs started here
// are therefore looked at now and then and reaped once they end. A program
// that another process adopted is not this process's child and is dropped.
class Reaper : public QObject
{
public:
    static void watch(qint64 pid)
    {
        static QPointer<Reaper> reaper;
        if (!reaper) {
            reaper = new Reaper;
            if (QCoreApplication::instance())
                reaper->setParent(QCoreApplication::instance());
        }
        reaper->m_pids.append(pid_t(pid));
        reaper->reap();
        if (!reaper->m_pids.isEmpty() && !reaper->m_timer.isActive())
            reaper->m_timer.start();
    }

private:
    Reaper()
    {
        m_timer.setInterval(1000);
        connect(&m_timer, &QTimer::timeout, this, &Reaper::reap);
    }

    void reap()
    {
        for (qsizetype i = m_pids.size() - 1; i >= 0; --i) {
            const pid_t result = ::waitpid(m_pids.at(i), nullptr, WNOHANG);
            if (result == m_pids.at(i) || (result < 0 && errno == ECHILD))
                m_pids.removeAt(i);
        }
        if (m_pids.isEmpty())
            m_timer.stop();
    }

    QList<pid_t> m_pids;
    QTimer m_timer;
};
#endif

} // namespace

bool launchProgram(const QString &program, const QStringList &arguments, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };

    if (program.trimmed().isEmpty())
        return fail(QStringLiteral("Nenhum programa foi informado."));

    QString executable;
    if (hasFolderPart(program)) {
        const QFileInfo info(QDir::fromNativeSeparators(program));
        if (!info.isFile())
            return fail(QStringLiteral("O programa \"%1\" não foi encontrado.").arg(program));
        if (!info.isExecutable())
            return fail(QStringLiteral("O arquivo \"%1\" não é um programa.").arg(program));
        executable = info.absoluteFilePath();
    } else {
        executable = QStandardPaths::findExecutable(program);
        if (executable.isEmpty())
            return fail(QStringLiteral("O programa \"%1\" não foi encontrado.").arg(program));
    }

    qint64 pid = 0;
    bool started = false;
    {
        // The program inherits this thread's signal mask: the signals the
        // module holds for its own end must reach the program as usual.
        const SignalsReleased released;
        started = QProcess::startDetached(executable, arguments, QDir::currentPath(), &pid);
    }
    if (!started)
        return fail(QStringLiteral("Não foi possível iniciar o programa \"%1\".").arg(program));
#ifdef Q_OS_UNIX
    Reaper::watch(pid);
#endif
    if (error)
        error->clear();
    return true;
}

QString programFilter(const QString &label, const QString &allLabel)
{
#ifdef Q_OS_WIN
    return label + QStringLiteral(" (*.exe);;") + allLabel + QStringLiteral(" (*)");
#else
    Q_UNUSED(allLabel)
    return label + QStringLiteral(" (*)");
#endif
}

QString exampleEditorPath()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\windows\\notepad.exe");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("/Applications/TextEdit.app");
#else
    return QStringLiteral("/usr/bin/gedit");
#endif
}

} // namespace widgets
