#include "internal.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QRegularExpression>
#include <QTime>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <map>

using namespace Firebird;

namespace fb {

// ---------------------------------------------------------------------------
// Errors

Error::Error(const QString &message, int sqlCode, const QList<qint64> &codes, const QString &statement)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_sqlCode(sqlCode)
    , m_codes(codes)
    , m_statement(statement)
{
}

void Error::setSystemError(System kind, qint64 code)
{
    m_systemKind = kind;
    m_systemCode = code;
}

bool Error::isConnectionLost() const
{
    for (const qint64 code : {qint64(isc_network_error), qint64(isc_net_read_err), qint64(isc_net_write_err),
                              qint64(isc_lost_db_connection), qint64(isc_att_shutdown), qint64(isc_shutdown)}) {
        if (hasCode(code))
            return true;
    }
    return false;
}

bool Error::isMissingFile() const
{
    // ENOENT on Unix; ERROR_FILE_NOT_FOUND and ERROR_PATH_NOT_FOUND on Windows
    // (a server may run on either, whatever this workstation runs).
    if (!hasCode(isc_io_error))
        return false;
    return (m_systemKind == System::Unix && m_systemCode == ENOENT)
        || (m_systemKind == System::Windows && (m_systemCode == 2 || m_systemCode == 3));
}

bool Error::isHeldByAnotherProcess() const
{
    // The engine finds the file open by another engine instance ("Database
    // already opened with engine instance, incompatible with current", after
    // an I/O error of its "lock" operation), or, on Windows, that instance's
    // shared memory in another session; or the system refuses the file to a
    // second process (ERROR_SHARING_VIOLATION).
    return hasCode(isc_already_opened) || hasCode(isc_instance_conflict)
        || (hasCode(isc_io_error) && m_systemKind == System::Windows && m_systemCode == 32);
}

bool Error::isUniqueViolation() const
{
    return hasCode(isc_unique_key_violation) || hasCode(isc_no_dup);
}

// ---------------------------------------------------------------------------
// Client library and connection

// The client library: the one the program is linked with, or one loaded by name.
using MasterFn = IMaster *(*)();

IMaster *masterFor(const QString &library)
{
    QString name = library.trimmed();
#ifndef Q_OS_WIN
    // A Windows library name in a shared settings file means "the usual client".
    if (name.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive))
        name.clear();
#endif
    if (name.isEmpty())
        return fb_get_master_interface();

    static QMutex mutex;
    static std::map<QString, IMaster *> loaded;
    QMutexLocker lock(&mutex);
    auto it = loaded.find(name);
    if (it != loaded.end())
        return it->second;
    auto *lib = new QLibrary(name);   // kept loaded for the life of the program
    auto fn = reinterpret_cast<MasterFn>(lib->resolve("fb_get_master_interface"));
    if (!fn) {
        const QString why = lib->errorString();
        delete lib;
        throw Error(QStringLiteral("Não foi possível carregar a biblioteca cliente do Firebird \"%1\": %2")
                        .arg(name, why));
    }
    IMaster *master = fn();
    loaded.emplace(name, master);
    return master;
}

unsigned charsetId(const QString &name)
{
    const QString n = name.toUpper();
    if (n == QLatin1String("UTF8"))
        return 4;
    if (n == QLatin1String("NONE"))
        return 0;
    if (n == QLatin1String("ISO8859_1"))
        return 21;
    return 53;   // WIN1252
}


Connection::Connection() : m_d(std::make_unique<Private>()) {}

Connection::~Connection()
{
    try {
        close();
    } catch (...) {
    }
    if (m_d->provider)
        m_d->provider->release();
}

namespace {

#ifdef Q_OS_UNIX
// The engine takes SIGINT and SIGTERM for itself when it first attaches: its
// handler shuts every connection down and the program goes on running
// without them. The program's own choice for those signals (the default
// end, or a handler that ends it in order) is put back after each attach.
class ProgramSignals
{
public:
    ProgramSignals()
    {
        sigaction(SIGINT, nullptr, &m_int);
        sigaction(SIGTERM, nullptr, &m_term);
    }
    ~ProgramSignals()
    {
        sigaction(SIGINT, &m_int, nullptr);
        sigaction(SIGTERM, &m_term, nullptr);
    }
    ProgramSignals(const ProgramSignals &) = delete;
    ProgramSignals &operator=(const ProgramSignals &) = delete;

private:
    struct sigaction m_int {};
    struct sigaction m_term {};
};
#else
struct ProgramSignals
{
};
#endif

} // namespace

void Connection::open(const ConnectParams &params)
{
    if (isOpen())
        throw Error(QStringLiteral("A conexão já está aberta."));
    const ProgramSignals signalsOfTheProgram;
    m_d->init(params);
    Status status(m_d->master);
    IXpbBuilder *b = m_d->dpb(status, nullptr);
    const QByteArray path = params.database.toLocal8Bit();
    IAttachment *att = m_d->provider->attachDatabase(status.get(), path.constData(), b->getBufferLength(status.get()),
                                                     b->getBuffer(status.get()));
    b->dispose();
    m_d->check(status);
    m_d->attachment = att;
}

void Connection::create(const ConnectParams &params, const CreateParams &create)
{
    if (isOpen())
        throw Error(QStringLiteral("A conexão já está aberta."));
    const ProgramSignals signalsOfTheProgram;
    m_d->init(params);
    Status status(m_d->master);
    IXpbBuilder *b = m_d->dpb(status, &create);
    const QByteArray path = params.database.toLocal8Bit();
    IAttachment *att = m_d->provider->createDatabase(status.get(), path.constData(), b->getBufferLength(status.get()),
                                                     b->getBuffer(status.get()));
    b->dispose();
    m_d->check(status);
    m_d->attachment = att;
}

void Connection::close()
{
    if (!m_d->attachment)
        return;
    // What is still open is rolled back: the engine would refuse to detach,
    // and nothing half done may stay behind.
    for (Transaction::Private *t : std::as_const(m_d->active)) {
        Status rollbackStatus(m_d->master);
        ITransaction *tra = t->tra;
        t->tra = nullptr;
        t->owner = nullptr;
        tra->rollback(rollbackStatus.get());
        if (rollbackStatus.failed())
            tra->release();
    }
    m_d->active.clear();
    Status status(m_d->master);
    IAttachment *att = m_d->attachment;
    m_d->attachment = nullptr;
    att->detach(status.get());
    if (status.failed()) {
        att->release();
        m_d->raise(status);
    }
}

bool Connection::isOpen() const
{
    return m_d->attachment != nullptr;
}

const ConnectParams &Connection::params() const
{
    return m_d->params;
}

void Connection::executeImmediate(const QString &sql)
{
    Transaction tx(*this);
    Status status(m_d->master);
    const QByteArray text = m_d->encode(sql);
    m_d->attachment->execute(status.get(), tx.d()->tra, text.size(), text.constData(), 3, nullptr, nullptr,
                             nullptr, nullptr);
    m_d->check(status, sql);
    tx.commit();
}

QByteArray Connection::encode(const QString &text) const
{
    return m_d->encode(text);
}

QString Connection::decode(const char *data, int length) const
{
    return m_d->decode(data, length);
}

// ---------------------------------------------------------------------------
// Transaction

Transaction::Transaction(Connection &connection, Mode mode)
    : m_connection(connection)
    , m_d(std::make_unique<Private>())
{
    Connection::Private *c = connection.d();
    if (!c->attachment)
        throw Error(QStringLiteral("A conexão com o banco de dados não está aberta."));
    Status status(c->master);
    IXpbBuilder *tpb = c->util->getXpbBuilder(status.get(), IXpbBuilder::TPB, nullptr, 0);
    c->check(status);
    tpb->insertTag(status.get(), mode == ReadOnly ? isc_tpb_read : isc_tpb_write);
    tpb->insertTag(status.get(), isc_tpb_read_committed);
    tpb->insertTag(status.get(), isc_tpb_rec_version);
    if (mode == ReadOnly) {
        tpb->insertTag(status.get(), isc_tpb_nowait);
    } else {
        tpb->insertTag(status.get(), isc_tpb_wait);
        if (c->params.lockTimeoutSeconds > 0)
            tpb->insertInt(status.get(), isc_tpb_lock_timeout, c->params.lockTimeoutSeconds);
    }
    ITransaction *tra = nullptr;
    if (!status.failed())
        tra = c->attachment->startTransaction(status.get(), tpb->getBufferLength(status.get()),
                                              tpb->getBuffer(status.get()));
    tpb->dispose();
    c->check(status);
    m_d->tra = tra;
    m_d->owner = c;
    c->active.append(m_d.get());
}

Transaction::~Transaction()
{
    if (m_d->tra) {
        try {
            rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    if (!m_d->tra)
        throw Error(QStringLiteral("Nenhuma transação ativa para confirmar."));
    Connection::Private *c = m_connection.d();
    Status status(c->master);
    m_d->tra->commit(status.get());
    if (status.failed()) {
        // The transaction is still alive: the caller decides to roll back.
        c->raise(status);
    }
    m_d->tra = nullptr;
    forget();
}

void Transaction::forget()
{
    if (m_d->owner)
        m_d->owner->active.removeOne(m_d.get());
    m_d->owner = nullptr;
}

void Transaction::rollback()
{
    if (!m_d->tra)
        return;
    Connection::Private *c = m_connection.d();
    Status status(c->master);
    ITransaction *tra = m_d->tra;
    m_d->tra = nullptr;
    forget();
    tra->rollback(status.get());
    if (status.failed()) {
        tra->release();
        c->raise(status);
    }
}

bool Transaction::isActive() const
{
    return m_d->tra != nullptr;
}

// ---------------------------------------------------------------------------
// Columns

bool Column::isText() const
{
    return sqlType == SQL_TEXT || sqlType == SQL_VARYING || (sqlType == SQL_BLOB && subType == 1);
}

bool Column::isExact() const
{
    return (sqlType == SQL_SHORT || sqlType == SQL_LONG || sqlType == SQL_INT64) && scale < 0;
}

int Column::charLength() const
{
    if (sqlType != SQL_TEXT && sqlType != SQL_VARYING)
        return 0;
    return charSet == 4 ? length / 4 : length;
}

} // namespace fb
