/*
 * Builds a database by running SQL scripts held in the Qt resources. A manifest beside them gives
 * two ordered lists of names, parsed on first use and then kept for the life of the process.
 * Creation loads every listed text, makes the database and runs the texts in order; an error in a
 * script closes the connection, deletes a local file and reaches the caller unchanged.
 */
#include "database.h"

#include <QFile>
#include <QFileInfo>

namespace db {

namespace {

const QString resourceRoot = QStringLiteral(":/varur/db/");

struct Manifest
{
    QStringList schema;
    QStringList sample;
};

// db/scripts.txt: one script a line, "schema <file>" or "sample <file>";
// blank lines and lines starting with # are ignored.
Manifest readManifest()
{
    QFile file(resourceRoot + QStringLiteral("scripts.txt"));
    if (!file.open(QIODevice::ReadOnly))
        throw fb::Error(QStringLiteral("A lista de scripts do banco de dados não foi encontrada nos recursos do programa."));
    Manifest manifest;
    int number = 0;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        // Counted before blank and comment lines are skipped, so the number in the error matches
        // the line in the file.
        ++number;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() == 2 && parts[0] == QLatin1String("schema"))
            manifest.schema << parts[1];
        else if (parts.size() == 2 && parts[0] == QLatin1String("sample"))
            manifest.sample << parts[1];
        else
            throw fb::Error(QStringLiteral("scripts.txt, linha %1: esperado \"schema <arquivo>\" ou \"sample <arquivo>\".")
                                .arg(number));
    }
    return manifest;
}

const Manifest &manifest()
{
    // Initialised once, even with several threads; when reading throws, nothing is kept and the
    // next call reads again.
    static const Manifest m = readManifest();
    return m;
}

} // namespace

QStringList schemaScripts()
{
    return manifest().schema;
}

QStringList sampleScripts()
{
    return manifest().sample;
}

QString scriptText(const QString &name)
{
    QFile file(resourceRoot + name);
    if (!file.open(QIODevice::ReadOnly))
        throw fb::Error(QStringLiteral("O script \"%1\" não existe nos recursos do programa.").arg(name));
    return QString::fromUtf8(file.readAll());
}

void createDatabase(fb::Connection &connection, const QString &path, const fb::ConnectParams &params,
                    bool withSampleData, bool forcedWrites)
{
    fb::ConnectParams p = params;
    p.database = path;
    const bool local = !fb::isRemotePath(path);
    if (local) {
        // exists() follows links and is false for one whose target is missing, so isSymLink() is
        // needed to refuse that path too.
        const QFileInfo info(path);
        if (info.exists() || info.isSymLink())
            throw fb::Error(QStringLiteral("O arquivo \"%1\" já existe; o banco de dados não foi criado.").arg(path));
    }

    QStringList scripts = schemaScripts();
    if (withSampleData)
        scripts += sampleScripts();
    // Read every script before the file is made, so a missing one costs nothing.
    QList<QString> texts;
    for (const QString &name : scripts)
        texts << scriptText(name);

    fb::CreateParams create;
    create.forcedWrites = forcedWrites;
    // Outside the try block: when creation itself fails, no file is deleted here.
    connection.create(p, create);
    try {
        for (qsizetype k = 0; k < scripts.size(); ++k)
            applyScript(connection, texts[k], scripts[k]);
    } catch (...) {
        // The connection is closed before the file is removed, and an error from closing is
        // dropped so that the throw below still carries the script's error.
        try {
            connection.close();
        } catch (...) {
        }
        if (local)
            QFile::remove(path);
        throw;
    }
}

void createDatabase(const QString &path, const fb::ConnectParams &params, bool withSampleData, bool forcedWrites)
{
    fb::Connection connection;
    createDatabase(connection, path, params, withSampleData, forcedWrites);
    connection.close();
}

} // namespace db
