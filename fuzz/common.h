#pragma once

// What every fuzz target shares: a Qt application object made once, a
// private folder for the files a reader opens, and a way to stop with a
// message when a reader breaks a promise (libFuzzer keeps the input).

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace fuzz {

// The application and the folder, made on the first call.
inline const QTemporaryDir &folder()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder: %s\n", qPrintable(dir.errorString()));
        std::abort();
    }
    return dir;
}

// Writes the input to a file of the folder and returns its path.
inline QString put(const QString &name, const QByteArray &bytes)
{
    const QString path = folder().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

// Stops the run: a promise of the reader does not hold for this input.
[[noreturn]] inline void broken(const QString &what)
{
    std::fprintf(stderr, "broken promise: %s\n", qPrintable(what));
    std::abort();
}

} // namespace fuzz
