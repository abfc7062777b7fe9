#pragma once

// SQL scripts of the stand-in product database.
//
// A script is a sequence of statements, each ended by the current terminator,
// which is ";" at the start. As in Firebird's isql, "SET TERM <new> <current>"
// changes the terminator, so that the bodies of triggers and procedures (which
// hold ";" themselves) can be written whole:
//
//     SET TERM ^ ;
//     CREATE TRIGGER ... AS BEGIN ...; END^
//     SET TERM ; ^
//
// A terminator inside a string literal ('...'), a quoted identifier ("...") or a
// comment (-- to the end of the line, /* ... */) does not end a statement.
// "COMMIT" and "COMMIT WORK" are accepted and do nothing more: every statement
// is committed when it completes.

#include <QList>
#include <QString>
#include <QStringList>

namespace fb {
class Connection;
}

namespace db {

struct ScriptStatement
{
    QString sql;   // the statement without its terminator and leading comments
    int line = 0;  // line of the script where the statement starts (from 1)
};

// Splits a script into statements. SET TERM lines are consumed here and not
// returned. Throws fb::Error when the script ends inside a literal, a comment or
// a statement that has no terminator.
QList<ScriptStatement> splitScript(const QString &text, const QString &scriptName = {});

// Runs every statement of a script in order, each in its own transaction that
// is committed when the statement completes. A failing statement stops the
// script and raises fb::Error whose message names the script, the line and the
// statement, and whose statement() is the failing statement's text.
void applyScript(fb::Connection &connection, const QString &scriptText, const QString &scriptName = {});

} // namespace db
