#pragma once

// A thin RAII layer over Firebird's own C++ client API.
//
// - Connection: one attachment, made by a plain local path (embedded engine)
//   or by "host[/port]:path" (server), character set WIN1252 by default.
// - Transaction: read committed + record version + wait (with a lock timeout),
//   or read only; rolled back by its destructor when still active.
// - Statement: prepared SQL with positional "?" or named ":name" parameters,
//   a forward cursor, values read by column name or index.
// - The engine installs handlers of its own for SIGINT and SIGTERM when it
//   first attaches (they shut its connections down and let the program run
//   on without them); opening a connection keeps the handlers the program
//   had, so that such a signal ends the program as the program decides.
//
// Values travel as QVariant: null -> invalid QVariant, SMALLINT/INTEGER/BIGINT
// with scale 0 -> int / qint64, NUMERIC/DECIMAL -> fb::Decimal (exact),
// FLOAT/DOUBLE -> double, CHAR/VARCHAR/BLOB SUB_TYPE TEXT -> QString
// (CHAR keeps its padding), DATE -> QDate, TIMESTAMP -> QDateTime,
// TIME -> QTime, BOOLEAN -> bool, other BLOBs and OCTETS text -> QByteArray.
// A TIMESTAMP has no time zone: its QDateTime has the stored date() and
// time() and the instant of that local time, at the local zone's offset of
// the day (the zone is asked once per day a statement reads, not per value).

#include "fbdecimal.h"

#include <QByteArray>
#include <QDate>
#include <QTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <stdexcept>

namespace fb {

// A failed call of the engine or of this layer. Carries the engine's whole
// message text, the SQL code, the engine's error codes and the statement.
class Error : public std::runtime_error
{
public:
    Error(const QString &message, int sqlCode = 0, const QList<qint64> &codes = {},
          const QString &statement = {});

    const QString &message() const { return m_message; }
    int sqlCode() const { return m_sqlCode; }
    const QList<qint64> &codes() const { return m_codes; }
    const QString &statement() const { return m_statement; }
    bool hasCode(qint64 code) const { return m_codes.contains(code); }

    // The operating system's error behind an I/O error of the engine (errno
    // on Unix, the system error code on Windows); 0 when the engine gave none.
    enum class System { None, Unix, Windows };
    System systemKind() const { return m_systemKind; }
    qint64 systemCode() const { return m_systemCode; }
    void setSystemError(System kind, qint64 code);

    // Typical conditions that callers test.
    bool isUniqueViolation() const;   // PRIMARY or UNIQUE KEY violation
    // The database file (or its folder) does not exist; not a file that is
    // there but cannot be opened (locked, damaged, empty, a folder).
    bool isMissingFile() const;
    // The connection to the database is gone (the server stopped or the
    // network failed): the attachment is of no more use.
    bool isConnectionLost() const;
    // The database file is open in another process that reaches it without
    // a server (its embedded engine lets one process open a file).
    bool isHeldByAnotherProcess() const;

private:
    QString m_message;
    int m_sqlCode;
    QList<qint64> m_codes;
    QString m_statement;
    System m_systemKind = System::None;
    qint64 m_systemCode = 0;
};

struct ConnectParams
{
    QString database;        // a local path, or host[/port]:path
    QString user;            // empty: the engine's default (embedded needs none)
    QString password;        // never logged
    QString role;
    QString charset = QStringLiteral("WIN1252");
    QString clientLibrary;   // empty: the client library the program is linked with
    int lockTimeoutSeconds = 30;
    // Pages of cache the attachment asks for; 0 keeps the database's own
    // setting. The engine grants it to the first attachment of a database
    // (a server in Super mode keeps its own configuration).
    int pageBuffers = 0;
};

struct CreateParams
{
    int pageSize = 8192;
    int dialect = 3;
    QString defaultCharset = QStringLiteral("WIN1252");
    bool forcedWrites = true;   // off only for scratch databases (tests, demo)
};

class Transaction;
class Statement;

// The SQL with its ":name" parameters turned into "?" outside string
// literals, quoted identifiers and comments, and their names (upper case) in
// order of appearance. Statements that define PSQL code keep their text:
// ":var" there is a variable of the procedure, not a parameter.
QString rewriteNamedParameters(const QString &sql, QStringList *names);

class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Attaches to an existing database. Throws Error when it cannot.
    void open(const ConnectParams &params);
    // Creates a new database file and stays attached to it.
    void create(const ConnectParams &params, const CreateParams &create = {});
    // Rolls back every transaction of the connection still open (their
    // objects then hold none), then detaches.
    void close();
    bool isOpen() const;
    const ConnectParams &params() const;

    // Runs one statement (DDL or DML) in its own transaction and commits it.
    void executeImmediate(const QString &sql);

    // The text of a statement in the connection character set.
    QByteArray encode(const QString &text) const;
    QString decode(const char *data, int length) const;

    struct Private;
    Private *d() const { return m_d.get(); }

private:
    std::unique_ptr<Private> m_d;
};

class Transaction
{
public:
    enum Mode { ReadWrite, ReadOnly };

    explicit Transaction(Connection &connection, Mode mode = ReadWrite);
    ~Transaction();   // rolls back when still active; never throws
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();
    bool isActive() const;
    Connection &connection() const { return m_connection; }

    struct Private;
    Private *d() const { return m_d.get(); }

private:
    void forget();   // no longer one of the connection's open transactions

    Connection &m_connection;
    std::unique_ptr<Private> m_d;
};

struct Column
{
    QString name;        // the alias, as the engine gives it (upper case unless quoted)
    QString field;       // the underlying column
    QString relation;    // the table, when the column comes from one
    int sqlType = 0;     // SQL_* of the engine, without the null flag
    int subType = 0;
    int length = 0;      // bytes of the message buffer (CHAR/VARCHAR: bytes of the charset)
    int scale = 0;       // negative for NUMERIC/DECIMAL
    int charSet = 0;
    bool nullable = true;

    bool isText() const;     // CHAR, VARCHAR or a text BLOB
    bool isExact() const;    // NUMERIC/DECIMAL (scaled integer)
    int charLength() const;  // characters for CHAR/VARCHAR in a one-byte charset
};

class Statement
{
public:
    // Prepares the SQL. Named parameters (:name) are rewritten to "?" outside
    // string literals, quoted identifiers and comments.
    Statement(Transaction &transaction, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    int parameterCount() const;
    QStringList parameterNames() const;   // in order of appearance; empty for "?"

    void bind(int index, const QVariant &value);           // 0-based
    void bind(int index, QVariant &&value);
    void bind(const QString &name, const QVariant &value); // every occurrence of :name

    // Runs a statement without a result set (or a single-row EXECUTE PROCEDURE /
    // RETURNING, whose row is then read with value()). Returns affected rows.
    int execute();
    // Runs it as execute() does without asking the engine for the count of
    // affected rows (a loop of inserts).
    void run();
    // Opens the cursor of a SELECT or selectable procedure.
    void open();
    // Next row; false at the end (the cursor is then closed).
    bool fetch();
    void closeCursor();

    const QList<Column> &columns() const;
    int columnIndex(const QString &name) const;   // case-insensitive; -1 when absent
    QVariant value(int index) const;
    QVariant value(const QString &name) const;    // throws Error when no such column
    bool isNull(int index) const;

    // Reads of the current row that make no QVariant, for loops over many
    // rows; each returns false for a null.
    // A DATE or TIMESTAMP column as its date and time of day (00:00 for a
    // DATE), without the time-zone lookup a local QDateTime makes per value.
    bool dateParts(int index, QDate *date, QTime *time) const;
    // A SMALLINT, INTEGER or BIGINT column (NUMERIC/DECIMAL too) as its stored
    // integer; Column::scale places the decimal point.
    bool integer(int index, qint64 *value) const;
    // A CHAR (with its padding) or VARCHAR column in the connection's
    // character set as its text.
    bool text(int index, QString *value) const;
    // A FLOAT or DOUBLE PRECISION column.
    bool floating(int index, double *value) const;
    // A BOOLEAN column.
    bool boolean(int index, bool *value) const;

    const QString &sql() const;

    struct Private;

private:
    std::unique_ptr<Private> m_d;
};

// Runs a query and returns every row as a list of values in column order.
QList<QVariantList> queryAll(Transaction &transaction, const QString &sql,
                             const QVariantList &params = {});
// The first column of the first row, or an invalid QVariant when there is none.
QVariant queryValue(Transaction &transaction, const QString &sql, const QVariantList &params = {});

// A database path that names a server ("host:path", "host/port:path") rather than
// a local file. On Windows, a drive letter ("C:\...") is a local path.
bool isRemotePath(const QString &database);

} // namespace fb
