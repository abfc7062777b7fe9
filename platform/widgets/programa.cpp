/*
 * Starts another program detached from this one, and supplies texts for choosing one in a dialog.
 * ExecutaPrograma resolves the name to a full path before starting anything; each failure returns
 * false with a reason in the optional error string, and success clears that string.
 */
#include "programa.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace widgets {

namespace {

bool hasFolderPart(const QString &program)
{
    // A backslash counts on every system, so such a name is never searched for on the PATH.
    return program.contains(u'/') || program.contains(u'\\');
}

} // namespace

bool ExecutaPrograma(const QString &program, const QStringList &arguments, QString *error)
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
        // Checked before the permission, because a folder can also be marked executable on Unix.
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

    // True means only that the process was created; how it ends is not observed here.
    if (!QProcess::startDetached(executable, arguments, QDir::currentPath()))
        return fail(QStringLiteral("Não foi possível iniciar o programa \"%1\".").arg(program));
    if (error)
        error->clear();
    return true;
}

QString programFilter(const QString &label, const QString &allLabel)
{
#ifdef Q_OS_WIN
    // Qt separates the filters of a file dialog with two semicolons.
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
