#pragma once

// The stand-in product database: the tables, generators, triggers, views and
// procedures that the module relies on, and a small sample municipality.
//
// The SQL scripts live in db/schema and db/sample and are compiled into the
// library, so a program can create a database without the source tree. The
// order in which they are applied is listed once, in db/scripts.txt.

#include "script.h"

#include "firebird.h"

#include <QString>
#include <QStringList>

namespace db {

// The names of the compiled-in scripts, in the order in which they are applied
// ("schema/cliente.sql", ...). The sample scripts fill the schema's tables.
QStringList schemaScripts();
QStringList sampleScripts();

// The text of one compiled-in script. Throws fb::Error for an unknown name.
QString scriptText(const QString &name);

// Creates a new database file at `path` (a local path opens the embedded
// engine; "host/port:path" creates it through a server) with the user,
// password and character set of `params`, applies the schema and, when asked,
// the sample data, and leaves `connection` attached to it.
//
// A local file that already exists is left untouched: fb::Error, nothing made.
// When a script fails, the error names the script, the line and the statement;
// a local file made so far is removed (a server-side file stays).
void createDatabase(fb::Connection &connection, const QString &path, const fb::ConnectParams &params,
                    bool withSampleData, bool forcedWrites);

// The same, detaching at the end.
void createDatabase(const QString &path, const fb::ConnectParams &params, bool withSampleData, bool forcedWrites);

} // namespace db
