/*
 * Cuts an SQL script into statements in one forward pass and runs them one after another. Comments
 * and quoted texts are stepped over whole, so a terminator counts only in plain SQL, and the line
 * is tracked for error messages. The split finishes before the first statement runs, so a script
 * that cannot be split changes nothing in the database.
 */
#include "script.h"

#include "firebird.h"

#include <QRegularExpression>
#include <QStringView>

namespace db {

namespace {

QString location(const QString &scriptName, int line)
{
    if (scriptName.isEmpty())
        return QStringLiteral("linha %1").arg(line);
    return QStringLiteral("%1, linha %2").arg(scriptName).arg(line);
}

// The statement as it is shown in an error message: long bodies are cut.
QString excerpt(const QString &sql)
{
    constexpr int limit = 400;
    return sql.size() <= limit ? sql : sql.left(limit) + QStringLiteral(" ...");
}

} // namespace

QList<ScriptStatement> splitScript(const QString &text, const QString &scriptName)
{
    // Matched after the current terminator is cut off: "SET TERM ^ ;" arrives as "SET TERM ^" and
    // captures "^". The new terminator may have several characters.
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QList<ScriptStatement> statements;
    QString terminator = QStringLiteral(";");
    const QStringView all(text);
    const qsizetype n = text.size();
    qsizetype i = 0;
    int line = 1;
    qsizetype start = -1;   // first character of the statement being read
    int startLine = 0;

    // Moves i to `to`, counting the line feeds passed over.
    auto advanceTo = [&](qsizetype to) {
        // The count needs the old i, so it comes first; each move of i goes through here, which
        // keeps line true.
        line += int(all.mid(i, to - i).count(QLatin1Char('\n')));
        i = to;
    };

    while (i < n) {
        const QChar c = text.at(i);
        // Comments are tested before start is set, so leading ones stay out of the statement,
        // while one inside it is kept in the text.
        if (c == QLatin1Char('-') && i + 1 < n && text.at(i + 1) == QLatin1Char('-')) {
            const qsizetype end = text.indexOf(QLatin1Char('\n'), i);
            advanceTo(end < 0 ? n : end);
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && text.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                throw fb::Error(QStringLiteral("%1: comentário sem o fechamento \"*/\".").arg(location(scriptName, line)));
            advanceTo(end + 2);
            continue;
        }
        if (c.isSpace()) {
            advanceTo(i + 1);
            continue;
        }
        if (all.mid(i).startsWith(terminator)) {
            // Measured before SET TERM can replace the terminator, since the old one is what must
            // be stepped over.
            const qsizetype end = i + terminator.size();
            if (start >= 0) {
                const QString sql = text.mid(start, i - start).trimmed();
                const QRegularExpressionMatch m = setTerm.match(sql);
                if (m.hasMatch())
                    terminator = m.captured(1);
                else
                    statements.append({sql, startLine});
            }
            start = -1;
            advanceTo(end);
            continue;
        }
        if (start < 0) {
            start = i;
            startLine = line;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A literal or a quoted identifier; a doubled quote stands for one.
            qsizetype j = i + 1;
            // In 'a'';b' the quote after a is followed by another, so the search goes on past the
            // semicolon and stops at the quote after b.
            for (;;) {
                j = text.indexOf(c, j);
                if (j < 0)
                    throw fb::Error(QStringLiteral("%1: %2 sem o fechamento %3.")
                                        .arg(location(scriptName, line),
                                             c == QLatin1Char('\'') ? QStringLiteral("texto")
                                                                    : QStringLiteral("identificador"),
                                             QString(c)));
                if (j + 1 < n && text.at(j + 1) == c) {
                    j += 2;
                    continue;
                }
                break;
            }
            advanceTo(j + 1);
            continue;
        }
        advanceTo(i + 1);
    }
    // Blanks and comments after the last terminator leave start at -1 and are no error.
    if (start >= 0)
        throw fb::Error(QStringLiteral("%1: a instrução não termina com \"%2\".\nInstrução: %3")
                            .arg(location(scriptName, startLine), terminator, excerpt(text.mid(start).trimmed())));
    return statements;
}

void applyScript(fb::Connection &connection, const QString &scriptText, const QString &scriptName)
{
    static const QRegularExpression commit(QStringLiteral("^COMMIT(\\s+WORK)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QList<ScriptStatement> statements = splitScript(scriptText, scriptName);
    for (const ScriptStatement &s : statements) {
        if (commit.match(s.sql).hasMatch())
            continue;
        try {
            connection.executeImmediate(s.sql);
        } catch (const fb::Error &e) {
            // The message shows the cut statement, but the error carries the full text and the
            // original codes.
            throw fb::Error(QStringLiteral("%1: %2\nInstrução: %3")
                                .arg(location(scriptName, s.line), e.message(), excerpt(s.sql)),
                            e.sqlCode(), e.codes(), s.sql);
        }
    }
}

} // namespace db
