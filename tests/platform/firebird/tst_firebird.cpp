/*
 * Checks the Firebird layer against a scratch database: how values travel through bound parameters
 * and fetched columns, how transactions and connections end, and what the errors carry.
 * initTestCase makes the database and its tables once, and init empties pessoa before each test
 * function and data row. The database tests mostly commit their rows in one transaction and read
 * them back in another, so that what is compared has been through the engine. The table item is
 * not emptied, so its test compares generated keys only with each other. The tests of decimals,
 * remote paths and the WIN1252 codec use no table, but run after the same setup.
 */
#include "firebird.h"
#include "scratch_database.h"
#include "win1252.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <optional>

using fb::Connection;
using fb::Decimal;
using fb::Statement;
using fb::Transaction;

#ifdef Q_OS_UNIX
#include <csignal>

// Only its address matters: initTestCase installs it and later asks whether it is still the
// handler in place. It has C linkage because sigaction expects a C function.
extern "C" void ignoreSignal(int) {}
#endif

class TstFirebird : public QObject
{
    Q_OBJECT

private:
    // Made in initTestCase, after the program's own signal handlers are set.
    std::optional<ScratchDatabase> m_scratch;
    // Points into m_scratch and owns nothing. It is null until initTestCase has made the database.
    Connection *m_conexao = nullptr;
    // A function in spite of its prefix. It must not be called before initTestCase has set the
    // pointer.
    Connection &m_db() { return *m_conexao; }

    QString path(const QString &name) const { return m_scratch->path(name); }

private slots:
    void initTestCase()
    {
#ifdef Q_OS_UNIX
        // The engine's first attachment in the process leaves the program's
        // own handlers of SIGINT and SIGTERM in place.
        struct sigaction mine {};
        struct sigaction before[2] {};
        mine.sa_handler = ignoreSignal;
        sigemptyset(&mine.sa_mask);
        // The handlers found here are kept in before, so that they can be put back once the check
        // is done.
        sigaction(SIGTERM, &mine, &before[0]);
        sigaction(SIGINT, &mine, &before[1]);
#endif
        // The handlers above must be installed before this line, because making the scratch
        // database is what attaches to the engine.
        m_scratch.emplace("layer.fdb");
        m_conexao = &m_scratch->connection();
#ifdef Q_OS_UNIX
        struct sigaction now {};
        // One call does both jobs: it puts the former handler back and hands out the one that was
        // in place until now.
        sigaction(SIGTERM, &before[0], &now);
        QVERIFY(now.sa_handler == ignoreSignal);
        sigaction(SIGINT, &before[1], &now);
        QVERIFY(now.sa_handler == ignoreSignal);
#endif
        m_db().executeImmediate("create table pessoa (id integer not null primary key, nome varchar(40),"
                              " sigla char(4), valor numeric(15,2), nascido date, visto timestamp, obs blob sub_type text,"
                              " ativo boolean)");
        // Each suspend hands one row to the caller, so the procedure can be read like a table.
        // From 3 to 5 it gives (3, 6), (4, 8) and (5, 10).
        m_db().executeImmediate("create procedure dobro (de integer, ate integer) returns (n integer, d integer) as"
                              " begin n = :de; while (n <= :ate) do begin d = n * 2; suspend; n = n + 1; end end");
        m_db().executeImmediate("create generator gen_item");
        m_db().executeImmediate("create table item (id integer not null primary key, nome varchar(10))");
        // The generator is used only when the insert brings no id; a given id is kept.
        m_db().executeImmediate("create trigger item_bi for item before insert as begin"
                              " if (new.id is null) then new.id = gen_id(gen_item, 1); end");
    }

    // Qt Test calls this before every test function and again before every data row, so tests can
    // reuse id 1 without a key violation.
    void init()
    {
        m_db().executeImmediate("delete from pessoa");
    }

    void accentedTextRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("accents") << QString::fromUtf8("São João d'Água - Ação Çé");
        QTest::newRow("win1252 signs") << QString::fromUtf8("€ “aspas” – ºª°");
        QTest::newRow("empty") << QString();
        // The code page assigns no character to 0x81. The codec carries it as U+0081 and back, so
        // a stored byte is not lost.
        QTest::newRow("control byte 0x81 survives") << QString(QChar(0x81)) + "x";
    }

    void accentedTextRoundTrip()
    {
        QFETCH(QString, text);
        {
            Transaction tx(m_db());
            Statement ins(tx, "insert into pessoa (id, nome) values (1, :nome)");
            ins.bind("nome", text);
            QCOMPARE(ins.execute(), 1);
            tx.commit();
        }
        Transaction tx(m_db(), Transaction::ReadOnly);
        // The text is bound again as the search value, so the row is found only if the engine
        // holds the very text that was sent.
        const QVariant back = fb::queryValue(tx, "select nome from pessoa where nome = ?", {text});
        QCOMPARE(back.toString(), text);
        // The engine counts the text in bytes of WIN1252: one byte per character.
        QCOMPARE(fb::queryValue(tx, "select octet_length(nome) from pessoa").toInt(), int(text.size()));
    }

    void textOutsideTheCharsetIsRefused()
    {
        Transaction tx(m_db());
        Statement ins(tx, "insert into pessoa (id, nome) values (1, ?)");
        ins.bind(0, QString::fromUtf8("Łódź"));
        // bind() takes the text without complaint; the refusal comes when the statement is
        // executed.
        QVERIFY_THROWS_EXCEPTION(fb::Error, ins.execute());
    }

    void charKeepsPadding()
    {
        m_db().executeImmediate("insert into pessoa (id, sigla) values (1, 'AB')");
        Transaction tx(m_db(), Transaction::ReadOnly);
        // The engine fills char(4) up with blanks and the layer does not trim them: two letters
        // come back as four characters.
        QCOMPARE(fb::queryValue(tx, "select sigla from pessoa").toString(), QString("AB  "));
    }

    // Texts read row after row: a value equal to the one before it, one that
    // only shares its start, a null between, padded CHAR values; a text the
    // caller changes leaves the next row's equal value as it is.
    void textsReadRowAfterRow()
    {
        // A "-" stands for null in this list: it is bound as an empty QVariant below and written
        // back as "-" when text() returns false. The empty strings are real empty texts, so the
        // comparison also shows that the two are told apart. Both lists must keep the same length,
        // since they are read by one index.
        QStringList nomes{"Ana", "Ana", "Anabel", "Ana", "", "-", "Ana", "Ána", ""};
        QStringList siglas{"AB", "AB", "ABC", "AB", "AB", "", "", "Á", "Á"};
        // Then a long run of values that never repeat, and repeats again.
        for (int i = 0; i < 100; ++i) {
            nomes << QStringLiteral("Nome %1").arg(i);
            siglas << "AB";
        }
        nomes << "Bia" << "Bia" << "Ana";
        siglas << "X" << "X" << "Y";
        for (int i = 0; i < int(nomes.size()); ++i) {
            Transaction tx(m_db(), Transaction::ReadWrite);
            Statement ins(tx, "insert into pessoa (id, nome, sigla) values (?, ?, ?)");
            // The index serves as id, so that order by id returns the rows in the order of the
            // lists.
            ins.bind(0, i);
            ins.bind(1, nomes.at(i) == "-" ? QVariant() : QVariant(nomes.at(i)));
            ins.bind(2, siglas.at(i));
            ins.execute();
            tx.commit();
        }
        Transaction tx(m_db(), Transaction::ReadOnly);
        Statement st(tx, "select nome, sigla from pessoa order by id");
        st.open();
        QStringList lidos, siglasLidas;
        while (st.fetch()) {
            QString nome;
            lidos << (st.text(0, &nome) ? nome : QStringLiteral("-"));
            nome += QStringLiteral("!");   // the caller's own copy
            QString sigla;
            QVERIFY(st.text(1, &sigla));
            siglasLidas << sigla;
        }
        QCOMPARE(lidos, nomes);
        // The padding is added only now because the inserts had to send the short texts. "ABC"
        // becomes "ABC " and an empty text becomes four blanks.
        for (QString &sigla : siglas)
            sigla = sigla.leftJustified(4);
        QCOMPARE(siglasLidas, siglas);
    }

    void numericIsExact_data()
    {
        QTest::addColumn<QVariant>("bound");
        QTest::addColumn<QString>("stored");
        // The first argument is the mantissa, the second the number of decimals: 370368 with 2
        // decimals is 3703.68.
        QTest::newRow("decimal") << QVariant::fromValue(Decimal(370368, 2)) << "3703.68";
        // No double holds 3703.68 exactly, so the value has to be rounded to the column's two
        // decimals and not cut, which could lose a cent.
        QTest::newRow("double") << QVariant(3703.68) << "3703.68";
        QTest::newRow("negative cents") << QVariant::fromValue(Decimal(-5, 2)) << "-0.05";
        QTest::newRow("text") << QVariant(QString("1234567.89")) << "1234567.89";
        // The value comes back with the scale of the column, not with that of the value bound.
        QTest::newRow("integer") << QVariant(12) << "12.00";
    }

    void numericIsExact()
    {
        QFETCH(QVariant, bound);
        QFETCH(QString, stored);
        {
            Transaction tx(m_db());
            Statement ins(tx, "insert into pessoa (id, valor) values (1, ?)");
            ins.bind(0, bound);
            ins.execute();
            tx.commit();
        }
        Transaction tx(m_db(), Transaction::ReadOnly);
        const QVariant v = fb::queryValue(tx, "select valor from pessoa");
        // An exact column must arrive as a Decimal; a double would already have lost the exactness
        // compared below.
        QVERIFY(v.canConvert<Decimal>());
        QCOMPARE(v.value<Decimal>().toString(), stored);
    }

    void sumOfCentsStaysExact()
    {
        {
            Transaction tx(m_db());
            Statement ins(tx, "insert into pessoa (id, valor) values (?, ?)");
            for (int i = 1; i <= 100; ++i) {
                ins.bind(0, i);
                // From 1 to 100, i % 3 is 1 for 34 numbers, 2 for 33 and 0 for 33. The cents added
                // are therefore 34 + 66, which make exactly 1.00 on top of 3703.00.
                ins.bind(1, QVariant::fromValue(Decimal(3703, 2) + Decimal(i % 3, 2)));
                ins.execute();
            }
            tx.commit();
        }
        Transaction tx(m_db(), Transaction::ReadOnly);
        const Decimal sum = fb::queryValue(tx, "select sum(valor) from pessoa").value<Decimal>();
        QCOMPARE(sum.toString(), QString("3704.00"));   // 100 x 37.03 + 34 x 0.01 + 33 x 0.02
    }

    void datesBlobsAndBooleans()
    {
        const QDate date(1999, 12, 31);
        const QDateTime stamp(QDate(2013, 2, 28), QTime(23, 59, 58, 120));
        // More than 65535 bytes, the most one blob segment can hold, so the memo cannot travel in
        // a single piece. The line ends inside it must come back unchanged as well.
        const QString memo = QString::fromUtf8("linha 1 ação\r\nlinha 2 ") + QString(70000, 'x');
        {
            Transaction tx(m_db());
            Statement ins(tx, "insert into pessoa (id, nascido, visto, obs, ativo) values (1, ?, ?, ?, ?)");
            ins.bind(0, date);
            ins.bind(1, stamp);
            ins.bind(2, memo);
            ins.bind(3, true);
            ins.execute();
            tx.commit();
        }
        Transaction tx(m_db(), Transaction::ReadOnly);
        // The insert above leaves nome out, so column 4 is null and serves the checks for null
        // below.
        Statement st(tx, "select nascido, visto, obs, ativo, nome from pessoa");
        st.open();
        QVERIFY(st.fetch());
        // Columns are found by name whatever the case: the next lines ask for "visto" in small
        // letters and "OBS" in capitals.
        QCOMPARE(st.value("NASCIDO").toDate(), date);
        QCOMPARE(st.value("visto").toDateTime(), stamp);
        QCOMPARE(st.value("OBS").toString(), memo);
        QCOMPARE(st.value("ATIVO").toBool(), true);
        QVERIFY(!st.value("NOME").isValid());
        QVERIFY(st.isNull(4));
        // A misspelt column name throws. An invalid QVariant in its place would look like a null.
        QVERIFY_THROWS_EXCEPTION(fb::Error, st.value("NAO_EXISTE"));
        QVERIFY(!st.fetch());
    }

    // A TIMESTAMP read by value() keeps its stored date and time and stands
    // for the instant of that local time, in a zone whose offset changes
    // during the year too: days before and after a change, the day of a
    // change (before and after the hour it moves), the hour that repeats,
    // a date of a former offset, several values of one day in a row.
    void timestampsKeepTheLocalInstant_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<int>("january");   // the zone's offset in January and in June, in seconds
        QTest::addColumn<int>("june");
        QTest::newRow("UTC") << QByteArray("UTC0") << 0 << 0;
        // In a TZ value the sign counts westwards, so -5:30 lies east of Greenwich: 5.5 x 3600 =
        // 19800 seconds.
        QTest::newRow("offset of half an hour") << QByteArray("IST-5:30") << 19800 << 19800;
        QTest::newRow("summer time from October to February")   // 2013-10-20 00:00 to 2013-02-17 00:00
            << QByteArray("BRT3BRST,M10.3.0/0,M2.3.0/0") << -7200 << -10800;
        // The rule M3.5.0/1 means the last Sunday of March at 01:00. The October rule gives no
        // hour, and the default is 02:00.
        QTest::newRow("summer time from March to October")      // 2013-03-31 01:00 to 2013-10-27 02:00
            << QByteArray("GMT0BST,M3.5.0/1,M10.5.0") << 0 << 3600;
    }

    void timestampsKeepTheLocalInstant()
    {
        QFETCH(QByteArray, zone);
        QFETCH(int, january);
        QFETCH(int, june);
        const QByteArray before = qgetenv("TZ");
        // qgetenv returns the same empty value for a variable that is unset and one that is empty,
        // so the difference is noted here for the restore.
        const bool hadZone = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", zone);
        // A failed comparison returns from the function at once. The guard restores the zone on
        // that way out too, so that later tests do not run in this one.
        const auto restore = qScopeGuard([&] {
            if (hadZone)
                qputenv("TZ", before);
            else
                qunsetenv("TZ");
        });
        // Built after TZ is set, because QDateTime works out the offset of a local time from the
        // zone in force. With the October to February rule 23:30 on 16 February happens twice;
        // with the March to October rule 01:30 on 27 October does. The last value goes back to the
        // first day after two far older dates.
        const QList<QDateTime> stamps{
            {QDate(2013, 1, 15), QTime(12, 0, 0, 500)}, {QDate(2013, 1, 15), QTime(23, 59, 59, 999)},
            {QDate(2013, 2, 16), QTime(22, 30)},        {QDate(2013, 2, 16), QTime(23, 30)},
            {QDate(2013, 2, 17), QTime(0, 0)},          {QDate(2013, 2, 17), QTime(0, 30)},
            {QDate(2013, 3, 31), QTime(0, 30)},         {QDate(2013, 3, 31), QTime(2, 30)},
            {QDate(2013, 6, 15), QTime(8, 30)},         {QDate(2013, 10, 20), QTime(10, 0)},
            {QDate(2013, 10, 27), QTime(0, 30)},        {QDate(2013, 10, 27), QTime(1, 30)},
            {QDate(2013, 10, 27), QTime(3, 0)},         {QDate(1900, 1, 1), QTime(6, 0)},
            {QDate(1858, 11, 17), QTime(0, 0, 0, 1)},   {QDate(2013, 1, 15), QTime(0, 0)},
        };
        QStringList selects;
        // The timestamps are written as literals, not bound, so that only the reading side of the
        // layer is tried here. The number in the first column gives the order, which a union does
        // not promise by itself.
        for (int i = 0; i < stamps.size(); ++i)
            selects << QStringLiteral("select %1 as n, timestamp '%2' as visto from rdb$database")
                           .arg(i)
                           .arg(stamps[i].toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")));
        const QString sql = selects.join(QStringLiteral(" union all "));
        Transaction tx(m_db(), Transaction::ReadOnly);
        Statement st(tx, sql + QStringLiteral(" order by 1"));
        st.open();
        for (const QDateTime &local : stamps) {
            QVERIFY(st.fetch());
            const QDateTime read = st.value(1).toDateTime();
            QCOMPARE(read.date(), local.date());
            QCOMPARE(read.time(), local.time());
            // Date and time alone would match even if the repeated hour were taken for its other
            // occurrence; the offset tells the two apart.
            QCOMPARE(read.offsetFromUtc(), local.offsetFromUtc());
            QCOMPARE(read, local);
        }
        QVERIFY(!st.fetch());
        // The zone was the row's.
        QCOMPARE(QDateTime(QDate(2013, 1, 15), QTime(12, 0)).offsetFromUtc(), january);
        // The loop compares local times with local times and would pass in whatever zone the
        // process had. These two offsets show that the zone set above was really in force.
        QCOMPARE(QDateTime(QDate(2013, 6, 15), QTime(12, 0)).offsetFromUtc(), june);
    }

    // One prepared insert run row after row keeps its input message only
    // while the values fit it: a longer text, another type, a null before a
    // value, another decimal scale each travel exactly.
    void reusedStatementFollowsBoundTypes()
    {
        struct Row
        {
            QVariant id, nome, valor, visto;
        };
        const QDateTime stamp(QDate(1858, 11, 17), QTime(0, 0, 0, 1));
        // Each row changes the type or size of a value from the row before. The 40 letters fill
        // varchar(40) exactly, the fourth row sends a text as id and a number as name, and the
        // last sends a text as amount and a plain date as timestamp, which is stored as midnight.
        const QList<Row> rows{
            {1, QVariant(), QVariant(), QVariant()},
            {2, "ab", QVariant::fromValue(fb::Decimal(1234, 2)), stamp},
            {qint64(3), QString(40, QChar(0xE7)), QVariant::fromValue(fb::Decimal(5, 0)), QVariant()},
            {"4", 7, 2.5, QDateTime(QDate(2013, 12, 31), QTime(23, 59, 59, 999))},
            {5, "", "-0.01", QDate(2000, 2, 29)},
        };
        {
            Transaction tx(m_db());
            Statement ins(tx, "insert into pessoa (id, nome, valor, visto) values (?, ?, ?, ?)");
            for (const Row &r : rows) {
                ins.bind(0, r.id);
                ins.bind(1, r.nome);
                ins.bind(2, r.valor);
                ins.bind(3, r.visto);
                ins.run();
            }
            // One character more than the column holds. The failed run must leave the five rows
            // before it in the transaction, and the commit then keeps just those.
            ins.bind(1, QString(41, 'x'));
            QVERIFY_THROWS_EXCEPTION(fb::Error, ins.run());
            tx.commit();
        }
        Transaction tx(m_db(), Transaction::ReadOnly);
        Statement st(tx, "select nome, valor, visto from pessoa order by id");
        st.open();
        const QStringList nomes{QString(), "ab", QString(40, QChar(0xE7)), "7", ""};
        // Mantissas at the two decimals of the column: 5 is read as 500, 2.5 as 250 and -0.01 as
        // -1. The first row is null, for which integer() returns false.
        const QList<qint64> valores{0, 1234, 500, 250, -1};
        const QList<QDateTime> vistos{QDateTime(), stamp, QDateTime(),
                                      QDateTime(QDate(2013, 12, 31), QTime(23, 59, 59, 999)),
                                      QDateTime(QDate(2000, 2, 29), QTime(0, 0))};
        for (int i = 0; i < rows.size(); ++i) {
            QVERIFY(st.fetch());
            QCOMPARE(st.value(0).toString(), nomes[i]);
            qint64 valor = 0;
            QCOMPARE(st.integer(1, &valor), i > 0);
            QCOMPARE(valor, valores[i]);
            QDate data;
            QTime hora;
            QCOMPARE(st.dateParts(2, &data, &hora), vistos[i].isValid());
            // For a null timestamp the date and time stay invalid, and a QDateTime made of them
            // equals the default one in the list.
            QCOMPARE(QDateTime(data, hora), vistos[i]);
            QCOMPARE(st.value(2).toDateTime(), vistos[i]);
        }
        // Asking for a number from a text column throws; the text is not converted.
        QVERIFY_THROWS_EXCEPTION(fb::Error, st.integer(0, nullptr));
        QVERIFY(!st.fetch());
    }

    void isolationIsReadCommitted()
    {
        // Begun before the insert below, which is what makes the count at the end prove something:
        // a snapshot transaction would still see no row.
        Transaction tx(m_db());
        QCOMPARE(fb::queryValue(tx, "select rdb$get_context('SYSTEM', 'ISOLATION_LEVEL') from rdb$database")
                     .toString().trimmed(),
                 QString("READ COMMITTED"));
        // A row committed by another transaction after this one began is visible.
        m_db().executeImmediate("insert into pessoa (id, nome) values (7, 'depois')");
        QCOMPARE(fb::queryValue(tx, "select count(*) from pessoa").toInt(), 1);
    }

    void uniqueViolationCarriesEngineText()
    {
        m_db().executeImmediate("insert into pessoa (id, nome) values (1, 'um')");
        Transaction tx(m_db());
        Statement ins(tx, "insert into pessoa (id, nome) values (?, ?)");
        ins.bind(0, 2);
        ins.bind(1, "dois");
        ins.execute();
        // Only the id is bound again. The name keeps its value, so this run tries to insert (1,
        // 'dois') against the committed row with id 1.
        ins.bind(0, 1);
        try {
            ins.execute();
            QFAIL("the duplicate key went in");
        } catch (const fb::Error &e) {
            QVERIFY2(e.message().contains("violation of PRIMARY or UNIQUE KEY constraint"), qPrintable(e.message()));
            QCOMPARE(e.sqlCode(), -803);
            QVERIFY(e.isUniqueViolation());
            QCOMPARE(e.statement(), QString("insert into pessoa (id, nome) values (?, ?)"));
        }
        // The transaction is still usable; the caller decides.
        QVERIFY(tx.isActive());
        // The committed row and this transaction's own row with id 2: only the failed statement
        // was undone. After the rollback the committed row alone remains.
        QCOMPARE(fb::queryValue(tx, "select count(*) from pessoa").toInt(), 2);
        tx.rollback();
        Transaction check(m_db(), Transaction::ReadOnly);
        QCOMPARE(fb::queryValue(check, "select count(*) from pessoa").toInt(), 1);
    }

    void destructorRollsBack()
    {
        {
            Transaction tx(m_db());
            Statement(tx, "insert into pessoa (id) values (1)").execute();
        }
        Transaction tx(m_db(), Transaction::ReadOnly);
        QCOMPARE(fb::queryValue(tx, "select count(*) from pessoa").toInt(), 0);
    }

    // Closing a connection rolls back what is still open on it; the
    // transaction objects then hold nothing and refuse to go on.
    void closeRollsBackWhatIsOpen()
    {
        // A second attachment to the same database, so that closing it leaves the shared
        // connection alone.
        Connection other;
        fb::ConnectParams p;
        p.database = path("layer.fdb");
        p.user = "SYSDBA";
        other.open(p);
        Transaction open(other);
        Statement(open, "insert into pessoa (id, nome) values (21001, 'aberta')").execute();
        Transaction done(other);
        Statement(done, "insert into pessoa (id, nome) values (21002, 'confirmada')").execute();
        done.commit();
        // Both transaction objects are still alive here and are destroyed only after the close, so
        // their destructors must cope with a connection that is gone.
        other.close();
        QVERIFY(!other.isOpen());
        QVERIFY(!open.isActive());
        QVERIFY_THROWS_EXCEPTION(fb::Error, open.commit());
        QVERIFY_THROWS_EXCEPTION(fb::Error, Statement(open, "select 1 from rdb$database"));
        Transaction tx(m_db(), Transaction::ReadOnly);
        // Only the row committed before the close is there; 21001 went with the rollback.
        QCOMPARE(fb::queryAll(tx, "select id from pessoa order by id"), (QList<QVariantList>{{21002}}));
    }

    void selectableProcedureWithParameters()
    {
        Transaction tx(m_db(), Transaction::ReadOnly);
        const auto rows = fb::queryAll(tx, "select n, d from dobro(?, ?)", {3, 5});
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0][0].toInt(), 3);
        QCOMPARE(rows[2][1].toInt(), 10);
    }

    void returningGivesTheAssignedKey()
    {
        Transaction tx(m_db());
        Statement ins(tx, "insert into item (nome) values (:nome) returning id");
        ins.bind("NOME", "a");
        QCOMPARE(ins.execute(), 1);
        // The returned row can be read right after execute(), without a fetch.
        const int first = ins.value("ID").toInt();
        ins.bind("nome", "b");
        ins.execute();
        // Compared with the first key and not with a fixed number, since neither the table nor the
        // generator is reset between tests.
        QCOMPARE(ins.value(0).toInt(), first + 1);
        tx.commit();
    }

    void namedParameters_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("prepared");
        // Names are kept in capitals, one entry for each place where they occur, so the list runs
        // parallel to the question marks.
        QTest::newRow("repeated") << "select 1 from pessoa where id = :id or id = :ID + 1" << QStringList{"ID", "ID"}
                                  << "select 1 from pessoa where id = ? or id = ? + 1";
        QTest::newRow("inside literal") << "select ':x' from pessoa where nome = :n" << QStringList{"N"}
                                        << "select ':x' from pessoa where nome = ?";
        QTest::newRow("doubled quote in literal") << "select 'it''s :x' from pessoa where id=:id_1"
                                                  << QStringList{"ID_1"} << "select 'it''s :x' from pessoa where id=?";
        QTest::newRow("inside quoted name") << "select 1 as \"a:b\" from pessoa where id = :id" << QStringList{"ID"}
                                            << "select 1 as \"a:b\" from pessoa where id = ?";
        // The line comment ends at the line break, so the parameter after it counts while those
        // inside the two comments do not.
        QTest::newRow("comments") << "select 1 /* :no */ from pessoa -- :nada\n where id = :sim"
                                  << QStringList{"SIM"} << "select 1 /* :no */ from pessoa -- :nada\n where id = ?";
        QTest::newRow("positional") << "select 1 from pessoa where id = ?" << QStringList{}
                                    << "select 1 from pessoa where id = ?";
    }

    void namedParameters()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, names);
        QFETCH(QString, prepared);
        QStringList found;
        QCOMPARE(fb::rewriteNamedParameters(sql, &found), prepared);
        QCOMPARE(found, names);
        Transaction tx(m_db(), Transaction::ReadOnly);
        Statement st(tx, sql);
        QCOMPARE(st.parameterNames(), names);
        // A statement written with a question mark has no names but still one parameter, hence the
        // 1 for an empty list.
        QCOMPARE(st.parameterCount(), names.isEmpty() ? 1 : int(names.size()));
    }

    void boundTextIsNeverSql()
    {
        m_db().executeImmediate("insert into pessoa (id, nome) values (1, 'um')");
        Transaction tx(m_db(), Transaction::ReadOnly);
        // Pasted into the statement, this text would turn the condition into one true for every
        // row and the count would be 1. As a bound value it is just a name nobody has.
        const QString hostile = "x' or 1=1 --";
        QCOMPARE(fb::queryValue(tx, "select count(*) from pessoa where nome = ?", {hostile}).toInt(), 0);
    }

    // Files that cannot be opened are left as they were; a missing database
    // is told apart from one that is there but cannot be opened, by the
    // system's error behind the engine's.
    void openErrors_data()
    {
        // The kind decides what the test finds at the path: nothing, a file with the given
        // content, a folder bearing the file's name, or a path whose parent folder does not exist.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("missing");
        QTest::newRow("missing file") << "none" << QByteArray() << true;
        QTest::newRow("missing folder") << "no folder" << QByteArray() << true;
        QTest::newRow("empty file") << "file" << QByteArray() << false;
        QTest::newRow("a folder") << "folder" << QByteArray() << false;
        QTest::newRow("not a database")
            << "file" << QByteArray("this is plain text, not a database file\n").repeated(200) << false;
    }

    void openErrors()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        QFETCH(bool, missing);
        // The name is made from the data row's tag, so the rows do not meet each other's files:
        // "empty file" becomes bad_empty_file.fdb.
        QString file = path(QString("bad_%1.fdb").arg(QTest::currentDataTag()).replace(' ', '_'));
        if (kind == "no folder")
            file = path("no_such_folder/x.fdb");
        else if (kind == "folder")
            QVERIFY(QDir().mkpath(file));
        else if (kind == "file") {
            // The inner scope closes the file, and so writes it out, before the engine tries to
            // open it.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        Connection c;
        fb::ConnectParams p;
        p.database = file;
        try {
            c.open(p);
            QFAIL("opened a bad database");
        } catch (const fb::Error &e) {
            QVERIFY(!e.message().isEmpty());
            QVERIFY(!c.isOpen());
            QCOMPARE(e.isMissingFile(), missing);
            if (missing)
                QVERIFY(e.systemKind() != fb::Error::System::None);
        }
        if (kind == "file") {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), content);   // left as it was
        }
    }

    void remotePaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("remote");
        QTest::newRow("server") << "srv:/dados/VELK_8/X/ARQ2013/VELK2013.FDB" << true;
        QTest::newRow("server and port") << "127.0.0.1/3051:/tmp/a.fdb" << true;
        QTest::newRow("windows server path") << "srv:C:\\VELK_8\\ARQ2013\\VELK2013.FDB" << true;
        // A single letter before the colon is a drive, not a server.
        QTest::newRow("drive letter") << "C:\\VELK_8\\ARQ2013\\VELK2013.FDB" << false;
        QTest::newRow("unix path") << "/tmp/x/VELK2013.FDB" << false;
        QTest::newRow("unix path with colon later") << "/tmp/a:b/VELK2013.FDB" << false;
        QTest::newRow("url") << "inet://srv/alias" << true;
    }

    void remotePaths()
    {
        QFETCH(QString, path);
        QFETCH(bool, remote);
        QCOMPARE(fb::isRemotePath(path), remote);
    }

    void decimalArithmetic_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("round half up") << "0.125" << 2 << "0.13";
        // Ties go away from zero on both sides, so a number and its negative always round to the
        // same digits.
        QTest::newRow("round half away negative") << "-0.125" << 2 << "-0.13";
        QTest::newRow("pad") << "7" << 3 << "7.000";
        QTest::newRow("scale 0") << "2.5" << 0 << "3";
        QTest::newRow("eighteen decimals, exact") << "1.123456789012345678" << 18 << "1.123456789012345678";
        // Without its point this is 9223372036854775807, the largest 64-bit signed integer.
        QTest::newRow("largest mantissa") << "92233720368547758.07" << 2 << "92233720368547758.07";
        QTest::newRow("smallest mantissa") << "-92233720368547758.07" << 2 << "-92233720368547758.07";
        QTest::newRow("eighteen integer digits") << "123456789012345678" << 0 << "123456789012345678";
        QTest::newRow("leading zeros do not count") << "0000000000000000000001.5" << 4 << "1.5000";
        // The whole row of digits would not fit 64 bits. Decimals past the scale must not count
        // towards the size, or this would be refused as too large.
        QTest::newRow("decimals beyond the scale are dropped") << "1.00000000000000000000000004" << 2 << "1.00";
    }

    void decimalArithmetic()
    {
        QFETCH(QString, text);
        QFETCH(int, scale);
        QFETCH(QString, expected);
        Decimal d;
        QVERIFY(Decimal::fromString(text, scale, &d));
        QCOMPARE(d.toString(), expected);
    }

    void decimalFromDouble()
    {
        QCOMPARE(Decimal::fromDouble(3703.68, 2).toString(), QString("3703.68"));
        // The double nearest to 1.005 lies slightly below it, and rounding its binary value would
        // give 1.00. The expected 1.01 follows from the decimal number as it is written.
        QCOMPARE(Decimal::fromDouble(1.005, 2).toString(), QString("1.01"));
        QCOMPARE(Decimal::fromDouble(-0.456, 2).toString(), QString("-0.46"));
        Decimal junk;
        QVERIFY(!Decimal::fromString("12a", 2, &junk));
        QVERIFY(!Decimal::fromString("", 2, &junk));
        // A comma is no decimal point: "1,5" may be fifteen, "1,000" a thousand.
        QVERIFY(!Decimal::fromString("1,5", 2, &junk));
        QVERIFY(!Decimal::fromString("1,000", 0, &junk));
    }

    // The number a text writes, never rounded: the scale is the number's own.
    void decimalParseExact_data()
    {
        // Two kinds of refusal are told apart: a text that is no number leaves tooLarge false,
        // while a number that cannot be held exactly sets it.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");   // toString; empty: refused
        QTest::addColumn<bool>("tooLarge");
        QTest::newRow("point") << "1.5" << "1.5" << false;
        // Trailing zeros are taken off the scale: this becomes mantissa 25 with one decimal.
        QTest::newRow("trailing zeros do not count") << "2.50000" << "2.5" << false;
        QTest::newRow("whole number with a point") << "12.00" << "12" << false;
        QTest::newRow("negative") << "-0.125" << "-0.125" << false;
        QTest::newRow("plus sign, no integer digit") << "+.5" << "0.5" << false;
        QTest::newRow("zero with many decimals") << "0.0000000000000000000000" << "0" << false;
        QTest::newRow("exponent") << "1.5E3" << "1500" << false;
        QTest::newRow("negative exponent") << "25e-3" << "0.025" << false;
        QTest::newRow("eighteen decimals") << "0.123456789012345678" << "0.123456789012345678" << false;
        QTest::newRow("largest mantissa") << "9223372036854775807" << "9223372036854775807" << false;
        QTest::newRow("decimal comma") << "1,5" << "" << false;
        QTest::newRow("thousands comma") << "1,000" << "" << false;
        QTest::newRow("two points") << "1.2.3" << "" << false;
        QTest::newRow("sign alone") << "-" << "" << false;
        QTest::newRow("point alone") << "." << "" << false;
        QTest::newRow("letters") << "1.5x" << "" << false;
        // The digits would fit a 64-bit mantissa; it is the nineteenth decimal that is one too
        // many.
        QTest::newRow("nineteen decimals") << "0.1234567890123456789" << "" << true;
        QTest::newRow("one past the largest mantissa") << "9223372036854775808" << "" << true;
        QTest::newRow("huge exponent") << "1E999" << "" << true;
        QTest::newRow("tiny exponent") << "1E-999" << "" << true;
    }

    void decimalParseExact()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(bool, tooLarge);
        Decimal d(7, 0);
        // Starts as the opposite of what is expected, so the comparison passes only if parseExact
        // writes the flag, on success as well as on refusal.
        bool large = !tooLarge;
        QCOMPARE(Decimal::parseExact(text, &d, &large), !expected.isEmpty());
        QCOMPARE(large, tooLarge);
        QCOMPARE(d.toString(), expected.isEmpty() ? QString("7") : expected);   // untouched when refused
    }

    // Numbers that do not fit the 64-bit mantissa at the scale asked are
    // refused: never a wrapped-around value.
    void decimalOverflow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("scale");
        // Ten with 18 decimals needs the mantissa 10^19, above the limit of about 9.22 x 10^18,
        // although the number itself is small.
        QTest::newRow("ten with 18 decimals") << "10" << 18;
        QTest::newRow("seventeen nines with 4 decimals") << "99999999999999999" << 4;
        QTest::newRow("one past the largest mantissa") << "92233720368547758.08" << 2;
        // The number has to be rounded first: .075 becomes .08, and the mantissa
        // 9223372036854775808 is one past the largest.
        QTest::newRow("rounding up past the largest") << "92233720368547758.075" << 2;
        QTest::newRow("twenty digits") << "-12345678901234567890" << 0;
    }

    void decimalOverflow()
    {
        QFETCH(QString, text);
        QFETCH(int, scale);
        Decimal d(7, 0);
        bool tooLarge = false;
        QVERIFY(!Decimal::fromString(text, scale, &d, &tooLarge));
        QVERIFY(tooLarge);
        QCOMPARE(d, Decimal(7, 0));   // untouched

        // The same number read at its own scale, then rescaled: refused too.
        Decimal own;
        const int point = int(text.indexOf(u'.'));
        const int decimals = point < 0 ? 0 : int(text.size()) - point - 1;
        // Only texts that can be read at their own scale and then need more decimals get this far:
        // the ten and the seventeen nines. The others are refused by fromString here too or have
        // no decimals to gain.
        if (Decimal::fromString(text, decimals, &own) && decimals < scale)
            QVERIFY_THROWS_EXCEPTION(fb::DecimalOverflow, own.rescaled(scale));
    }

    void decimalRescaleAndSums()
    {
        const qint64 largest = std::numeric_limits<qint64>::max();
        // Ten times 10^17 is 10^18 and still fits; one decimal more would need 10^19, which the
        // next line expects to be refused.
        QCOMPARE(Decimal(10, 0).rescaled(17).toString(), QString("10.00000000000000000"));
        QVERIFY_THROWS_EXCEPTION(fb::DecimalOverflow, Decimal(10, 0).rescaled(18));
        QVERIFY_THROWS_EXCEPTION(fb::DecimalOverflow, Decimal(99999999999999999, 0).rescaled(4));
        QVERIFY_THROWS_EXCEPTION(fb::DecimalOverflow, Decimal(1, 0).rescaled(19));
        // Zero stays zero at a scale whose factor, 10^19, does not itself fit 64 bits.
        QCOMPARE(Decimal(0, 0).rescaled(19).mantissa(), 0);
        // Dropping decimals never overflows and rounds half away from zero.
        QCOMPARE(Decimal(largest, 18).rescaled(0), Decimal(9, 0));
        QCOMPARE(Decimal(-15, 1).rescaled(0), Decimal(-2, 0));

        QCOMPARE(Decimal(largest - 1, 2) + Decimal(1, 2), Decimal(largest, 2));
        QVERIFY_THROWS_EXCEPTION(fb::DecimalOverflow, Decimal(largest, 2) + Decimal(1, 2));
        // Here the overflow comes from aligning the scales, before anything is added:
        // 922337203685477581 times ten is 9223372036854775810.
        QVERIFY_THROWS_EXCEPTION(fb::DecimalOverflow, Decimal(largest / 10 + 1, 1) + Decimal(1, 2));
        QVERIFY_THROWS_EXCEPTION(fb::DecimalOverflow, Decimal(std::numeric_limits<qint64>::min(), 0) - Decimal(1, 0));
        // The smallest 64-bit number has no positive counterpart, so even a change of sign can
        // overflow.
        QVERIFY_THROWS_EXCEPTION(fb::DecimalOverflow, -Decimal(std::numeric_limits<qint64>::min(), 0));

        // Comparisons hold where the scales cannot be aligned.
        QVERIFY(Decimal(1, 18) < Decimal(10, 0));
        QVERIFY(Decimal(-10, 0) < Decimal(-1, 18));
        QVERIFY(Decimal(largest, 18) < Decimal(largest, 0));
        QVERIFY(Decimal(-largest, 0) < Decimal(-largest, 18));
        QVERIFY(!(Decimal(largest, 0) == Decimal(largest, 18)));
        // Equality goes by value, not by mantissa and scale: 5 and 5.000 are the same number.
        QCOMPARE(Decimal(5, 0), Decimal(5000, 3));
    }

    void win1252Codec()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        bool ok = false;
        // All 256 bytes survive the way there and back only if each decodes to a character of its
        // own, including the bytes to which the code page assigns none.
        QCOMPARE(fb::win1252::encode(fb::win1252::decode(all), &ok), all);
        QVERIFY(ok);
        QCOMPARE(fb::win1252::decode(QByteArray("\x80\x93", 2)), QString::fromUtf8("€“"));
        // A character outside the code page is written as '?' and reported.
        QCOMPARE(fb::win1252::encode(QString::fromUtf8("aŁb"), &ok), QByteArray("a?b"));
        QVERIFY(!ok);
    }
};

QTEST_GUILESS_MAIN(TstFirebird)
#include "tst_firebird.moc"
