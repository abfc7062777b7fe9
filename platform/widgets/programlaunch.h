#pragma once

// Starting another program (a separate tool, the text editor that shows a
// generated file) without waiting for it.

#include <QString>
#include <QStringList>

namespace widgets {

// Starts `program` as a process of its own, in the current folder with the
// current environment, and returns at once; the module does not wait for
// the process. Where the system hands an ended program back to this process
// (Unix, when the module is a subreaper or the first process of a
// container), it is reaped, so that it never stays a zombie.
//
// `program` is the path of an executable file, or a bare name looked up on
// the PATH. The arguments reach the program
// exactly as given: no shell and no command line are built from them, so
// spaces, quotes and shell signs in a file name need no escaping.
//
// Returns whether the process was created. Shows nothing: on failure the
// optional `error` receives the reason (Portuguese, for the caller's box).
bool launchProgram(const QString &program, const QStringList &arguments = {},
                     QString *error = nullptr);

// The file-dialog filter that offers this system's programs under `label`,
// followed by "all files" under `allLabel`: "*.exe" on Windows; every file
// elsewhere, where programs carry no extension.
QString programFilter(const QString &label, const QString &allLabel);

// The full path of a text editor as a person would type it on this system
// (an example for a hint).
QString exampleEditorPath();

} // namespace widgets
