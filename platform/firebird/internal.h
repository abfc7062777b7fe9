/*
 * Holds the state behind Connection and Transaction and turns the engine's status vectors into
 * Error exceptions. Connection::open() and create() first call init(), which fetches the client
 * interfaces and records the parameters, then dpb(), which packs those parameters for the attach
 * call. After that call check() throws through raise() if it failed. The character set recorded by
 * init() decides how encode() and decode() convert text, error messages included. A connection
 * lists its active transactions and each of them points back to its owner, so closing either side
 * can update the other.
 */
#pragma once

// Internals shared by the sources of the Firebird layer.

#include "firebird.h"
#include "win1252.h"

#include <firebird/Interface.h>

#include <cstring>

namespace fb {

Firebird::IMaster *masterFor(const QString &library);
// Compares without regard to case; a name it does not recognise yields 53, the WIN1252 id, rather
// than an error.
unsigned charsetId(const QString &name);

// One status object per call sequence, disposed at the end of the scope.
class Status
{
public:
    explicit Status(Firebird::IMaster *master) : m_wrapper(master->getStatus()) {}
    ~Status() { m_wrapper.dispose(); }
    // Tests the error bit alone, so a call that succeeded with warnings does not count as failed.
    bool failed() const { return (m_wrapper.getState() & Firebird::IStatus::STATE_ERRORS) != 0; }
    Firebird::CheckStatusWrapper *get() { return &m_wrapper; }

private:
    Firebird::CheckStatusWrapper m_wrapper;
};

struct Connection::Private
{
    Firebird::IMaster *master = nullptr;
    Firebird::IProvider *provider = nullptr;
    Firebird::IUtil *util = nullptr;
    // Null while detached, which is what isOpen() tests; open() and create() store it only after
    // check() has passed.
    Firebird::IAttachment *attachment = nullptr;
    // Transactions started and not yet ended: closing the connection rolls
    // them back first.
    QList<Transaction::Private *> active;
    ConnectParams params;
    bool utf8 = false;
    unsigned charset = 53;

    QByteArray encode(const QString &text) const
    {
        if (utf8)
            return text.toUtf8();
        bool ok = true;
        QByteArray bytes = win1252::encode(text, &ok);
        if (!ok)
            unencodable(text);
        return bytes;
    }

    // Writes the text in a one-byte character set (not UTF8), text.size()
    // bytes, straight into a message.
    void encodeInto(const QString &text, char *out) const
    {
        // No size is passed, so the caller must provide room for text.size() bytes at out.
        if (!win1252::encodeInto(text, out))
            unencodable(text);
    }

    [[noreturn]] void unencodable(const QString &text) const
    {
        throw Error(QStringLiteral("O texto contém caracteres que não existem no conjunto de caracteres %1: %2")
                        .arg(params.charset, text.left(200)));
    }

    QString decode(const char *data, int length) const
    {
        return utf8 ? QString::fromUtf8(data, length) : win1252::decode(data, length);
    }

    // Needs init() to have run: it supplies util and the character set that decodes the message.
    [[noreturn]] void raise(Status &status, const QString &sql = {}) const
    {
        char buffer[4096];
        util->formatStatus(buffer, sizeof(buffer), status.get());
        const ISC_STATUS *vector = status.get()->getErrors();
        const int sqlCode = int(isc_sqlcode(vector));
        QList<qint64> codes;
        Error::System system = Error::System::None;
        qint64 systemCode = 0;
        // Items are a tag and one value, except isc_arg_cstring, whose tag is followed by a length
        // and a pointer. For {isc_arg_gds, A, isc_arg_cstring, 5, p, isc_arg_gds, B, isc_arg_end}
        // the steps are 2, 3, 2 and the codes A, B; a step of 2 over the cstring would read p as a
        // tag.
        for (const ISC_STATUS *v = vector; v && *v != isc_arg_end;) {
            if (v[0] == isc_arg_gds) {
                codes << qint64(v[1]);
                v += 2;
            } else if (v[0] == isc_arg_cstring) {
                v += 3;
            } else {
                // The kind is kept beside the number because Error's tests read the same number
                // differently per system; if several occur, the last one stays.
                if (v[0] == isc_arg_unix || v[0] == isc_arg_win32) {
                    system = v[0] == isc_arg_unix ? Error::System::Unix : Error::System::Windows;
                    systemCode = qint64(v[1]);
                }
                v += 2;
            }
        }
        QString text = decode(buffer, int(std::strlen(buffer))).trimmed();
        Error error(text, sqlCode, codes, sql);
        error.setSystemError(system, systemCode);
        throw error;
    }

    void check(Status &status, const QString &sql = {}) const
    {
        if (status.failed())
            raise(status, sql);
    }

    void init(const ConnectParams &p)
    {
        // Done once per Connection, so reopening reuses the same provider, which ~Connection
        // releases. If masterFor() throws, master stays null and the next call tries again.
        if (!master) {
            master = masterFor(p.clientLibrary);
            util = master->getUtilInterface();
            provider = master->getDispatcher();
        }
        params = p;
        utf8 = p.charset.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0;
        charset = charsetId(p.charset);
    }

    Firebird::IXpbBuilder *dpb(Status &status, const CreateParams *create) const
    {
        Firebird::IXpbBuilder *b = util->getXpbBuilder(status.get(), Firebird::IXpbBuilder::DPB, nullptr, 0);
        check(status);
        if (!params.user.isEmpty())
            b->insertString(status.get(), isc_dpb_user_name, params.user.toUtf8().constData());
        if (!params.password.isEmpty())
            b->insertString(status.get(), isc_dpb_password, params.password.toUtf8().constData());
        if (!params.role.isEmpty())
            b->insertString(status.get(), isc_dpb_sql_role_name, params.role.toUtf8().constData());
        b->insertString(status.get(), isc_dpb_lc_ctype, params.charset.toUtf8().constData());
        if (params.pageBuffers > 0) {
            b->insertInt(status.get(), isc_dpb_num_buffers, params.pageBuffers);
            // The engine in Super mode (the embedded one) sizes a database's
            // cache from its configuration and passes isc_dpb_num_buffers
            // over; the first attachment's own configuration text sets it.
            b->insertString(status.get(), isc_dpb_config,
                            QByteArray("DefaultDbCachePages = " + QByteArray::number(params.pageBuffers)).constData());
        }
        if (create) {
            b->insertInt(status.get(), isc_dpb_page_size, create->pageSize);
            b->insertInt(status.get(), isc_dpb_sql_dialect, create->dialect);
            b->insertString(status.get(), isc_dpb_set_db_charset, create->defaultCharset.toUtf8().constData());
            b->insertInt(status.get(), isc_dpb_force_write, create->forcedWrites ? 1 : 0);
        }
        // raise() throws, so the builder has to be disposed first; on success the caller disposes
        // it after attaching.
        if (status.failed()) {
            b->dispose();
            raise(status);
        }
        return b;
    }
};

struct Transaction::Private
{
    // Null once committed, rolled back or ended by Connection::close(); the Transaction destructor
    // then has nothing to roll back.
    Firebird::ITransaction *tra = nullptr;
    Connection::Private *owner = nullptr;
};

} // namespace fb
