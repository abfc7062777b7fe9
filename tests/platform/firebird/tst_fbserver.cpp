// The Firebird layer over a loopback server started by scripts/fbserver (the
// CTest fixture "fbserver" starts it in FBSERVER_DIR and stops it afterwards).

#include "database.h"
#include "firebird.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using fb::Decimal;
using fb::Transaction;

// One connection, opened on a new database by initTestCase, serves the tests that read and write
// rows. The tests about attaching open a connection of their own to the same file. Qt Test runs
// initTestCase first and skips the test functions when it fails, so they may count on the port,
// the password and the table prova.
class TstFbServer : public QObject
{
    Q_OBJECT

private:
    const QString m_folder = QStringLiteral(FBSERVER_DIR);
    QString m_port;
    QString m_password;
    // Declared before m_db, so destroyed after it: the connection is gone by the time
    // QTemporaryDir removes the folder with the database in it.
    std::unique_ptr<QTemporaryDir> m_data;
    fb::Connection m_db;

    // A file that cannot be opened gives the same empty text as an empty one, so initTestCase
    // needs a single check for both. Trimming drops the line end, which would otherwise end up in
    // the port or the password.
    static QString firstLine(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readLine()).trimmed();
    }

    QString remote(const QString &path) const { return QStringLiteral("127.0.0.1/%1:%2").arg(m_port, path); }

    // Leaves the database name out: a caller that opens a connection itself sets it.
    fb::ConnectParams params(const QString &password) const
    {
        fb::ConnectParams p;
        p.user = QStringLiteral("SYSDBA");
        p.password = password;
        return p;
    }

private slots:
    void initTestCase()
    {
        m_port = firstLine(m_folder + "/port");
        m_password = firstLine(m_folder + "/SYSDBA.password");
        QVERIFY2(!m_port.isEmpty() && !m_password.isEmpty(),
                 qPrintable("no server in " + m_folder + " (scripts/fbserver start)"));
        // The server writes the database files: a folder of our own beside its files.
        m_data = std::make_unique<QTemporaryDir>(m_folder + "/data-XXXXXX");
        QVERIFY(m_data->isValid());

        const QString path = remote(m_data->filePath("VELK2013.FDB"));
        QVERIFY(fb::isRemotePath(path));
        db::createDatabase(m_db, path, params(m_password), true, false);
        m_db.executeImmediate("create table prova (id integer not null primary key, nome varchar(60),"
                              " valor numeric(15,2))");
    }

    // Closes the attachment while the folder still exists.
    void cleanupTestCase()
    {
        m_db.close();
    }

    void sampleDatabaseCreatedThroughTheServer()
    {
        // initTestCase itself creates only prova, so the rows read here come from createDatabase.
        Transaction tx(m_db, Transaction::ReadOnly);
        QCOMPARE(fb::queryValue(tx, "select cid from cadcli").toString(), QString::fromUtf8("São Bento do Jaguaribe"));
        QCOMPARE(fb::queryValue(tx, "select count(*) from tabempresa").toInt(), 4);
        // The file lives where the server was told, in the server's own folder.
        QCOMPARE(fb::queryValue(tx, "select mon$database_name from mon$database").toString(),
                 m_data->filePath("VELK2013.FDB"));
    }

    // Asking for a page cache is no obstacle through a server: the
    // attachment opens and reads whatever cache the server grants.
    void pageCacheAskedThroughTheServer()
    {
        fb::ConnectParams p = params(m_password);
        p.database = remote(m_data->filePath("VELK2013.FDB"));
        p.pageBuffers = 4096;
        fb::Connection c;
        c.open(p);
        Transaction tx(c, Transaction::ReadOnly);
        // Only a positive number is asked for, since the server may grant another size than the
        // 4096 requested.
        QVERIFY(fb::queryValue(tx, "select mon$page_buffers from mon$database").toInt() > 0);
    }

    void textAndNumericRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("amount");
        QTest::newRow("accents and cents") << QString::fromUtf8("Ação Social de Piquiá d'Água") << "3703.68";
        QTest::newRow("signs of WIN1252") << QString::fromUtf8("€ 12 – “Gonçalves” nº 5") << "-0.05";
        // Fifteen digits, two of them decimals: the most that numeric(15,2) declares.
        QTest::newRow("largest amount") << QString::fromUtf8("Reserva Orçamentária") << "9999999999999.99";
    }

    void textAndNumericRoundTrip()
    {
        QFETCH(QString, text);
        QFETCH(QString, amount);
        Decimal value;
        QVERIFY(Decimal::fromString(amount, 2, &value));
        {
            // The delete clears the row left by the previous data row, so that id 1 is free again.
            // The scope ends the writing transaction before the reading one begins.
            Transaction tx(m_db);
            fb::Statement del(tx, "delete from prova");
            del.execute();
            fb::Statement ins(tx, "insert into prova (id, nome, valor) values (1, :nome, :valor)");
            ins.bind("nome", text);
            ins.bind("valor", QVariant::fromValue(value));
            QCOMPARE(ins.execute(), 1);
            tx.commit();
        }
        Transaction tx(m_db, Transaction::ReadOnly);
        const QList<QVariantList> rows =
            fb::queryAll(tx, "select nome, valor, octet_length(nome) from prova where nome = ?", {text});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][0].toString(), text);
        QCOMPARE(rows[0][1].value<Decimal>().toString(), amount);
        // Stored as WIN1252 on the server: one byte per character.
        QCOMPARE(rows[0][2].toInt(), int(text.size()));
    }

    void wrongCredentialsAreRefused_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password") << "SYSDBA" << "not-the-password";
        QTest::newRow("empty password") << "SYSDBA" << "";
        // An unknown user must get the same message and code as a wrong password.
        QTest::newRow("unknown user") << "QRTVELK8" << "x";
    }

    void wrongCredentialsAreRefused()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        fb::ConnectParams p = params(password);
        p.user = user;
        p.database = remote(m_data->filePath("VELK2013.FDB"));
        fb::Connection c;
        try {
            c.open(p);
            QFAIL("the server let the connection in");
        } catch (const fb::Error &e) {
            QVERIFY2(e.message().contains("Your user name and password are not defined"), qPrintable(e.message()));
            QVERIFY(e.hasCode(335544472));   // isc_login
        }
        QVERIFY(!c.isOpen());
    }
};

QTEST_GUILESS_MAIN(TstFbServer)
#include "tst_fbserver.moc"
