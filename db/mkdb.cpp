// varur-mkdb: creates a stand-in product database for tests and demonstrations.
//
//   varur-mkdb <path> [--sample] [--forced-writes] [--user <name>] [--password-file <file>]
//
// <path> is a local file (embedded engine) or "host/port:path" (a server).
// The password is read from a file, never from the command line, where other
// users of the machine could see it.

#include "database.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

// Returns 0 when the database is made, 1 when the password file cannot be opened or creation
// raises fb::Error, and 2 when the number of paths is wrong.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("varur-mkdb"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Cria o banco de dados de exemplo do módulo (estrutura e, se pedido, dados de exemplo)."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("path"),
                                 QStringLiteral("arquivo do banco a criar: caminho local ou servidor/porta:caminho"));
    const QCommandLineOption sample(QStringLiteral("sample"), QStringLiteral("inclui os dados do município de exemplo"));
    const QCommandLineOption forcedWrites(QStringLiteral("forced-writes"),
                                          QStringLiteral("grava com forced writes (mais seguro, mais lento)"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("usuário do banco"), QStringLiteral("name"));
    const QCommandLineOption passwordFile(QStringLiteral("password-file"),
                                          QStringLiteral("arquivo com a senha do usuário (primeira linha)"),
                                          QStringLiteral("file"));
    parser.addOptions({sample, forcedWrites, user, passwordFile});
    // Takes the arguments from the application object, and ends the program itself for --help or
    // an unknown option, so the lines below see only options that parsed.
    parser.process(app);

    QTextStream err(stderr);
    const QStringList args = parser.positionalArguments();
    // Neither a missing path nor a second one is accepted: the help goes to stderr and nothing is
    // created.
    if (args.size() != 1) {
        err << parser.helpText();
        return 2;
    }

    fb::ConnectParams params;
    params.user = parser.isSet(user) ? parser.value(user) : QStringLiteral("SYSDBA");
    // Without this option the password keeps the value that ConnectParams starts with.
    if (parser.isSet(passwordFile)) {
        QFile file(parser.value(passwordFile));
        if (!file.open(QIODevice::ReadOnly)) {
            err << "varur-mkdb: " << file.fileName() << ": " << file.errorString() << Qt::endl;
            return 1;
        }
        // Only the first line counts. Trimming drops its line ending and also blanks at both ends,
        // so "  abc " gives "abc".
        params.password = QString::fromUtf8(file.readLine()).trimmed();
    }

    QElapsedTimer timer;
    timer.start();
    try {
        // This overload closes its own connection before it returns, so the success line is
        // printed after the detach and the time covers creation, the scripts and closing.
        db::createDatabase(args[0], params, parser.isSet(sample), parser.isSet(forcedWrites));
    } catch (const fb::Error &e) {
        err << "varur-mkdb: " << e.message() << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << "Banco de dados criado: " << args[0] << " (" << timer.elapsed() << " ms)" << Qt::endl;
    return 0;
}
