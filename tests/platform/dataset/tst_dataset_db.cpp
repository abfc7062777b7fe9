// The dataset against the embedded Firebird engine: loading a query and
// writing the pending changes back in one transaction.

#include "dataset.h"
#include "scratch_database.h"

#include <QtTest>

using ds::ApplyOptions;
using ds::Dataset;
using ds::FieldType;

// Runs ds::Dataset against one scratch Firebird database, first loading queries into typed fields
// and then sending posted edits back with applyUpdates. QtTest calls initTestCase once to create
// the schema, and init before each test function and each data row to refill PESSOA and GRUPO.
// ITEM and SEMCHAVE are not refilled, so the one test that uses each of them relies on finding it
// empty. A typical test opens a dataset, edits and posts in memory, applies, and then checks the
// tables through scalar and names, which read in transactions of their own and therefore show
// committed data rather than the dataset's copy.
Q_DECLARE_METATYPE(ds::FieldDef)

Q_DECLARE_METATYPE(ApplyOptions::WhereMode)

class TstDatasetDb : public QObject
{
    Q_OBJECT

private:
    // Must stay declared before m_db: members are initialised in declaration order, and m_db binds
    // to the connection this object hands out.
    ScratchDatabase m_scratch{"dataset.fdb"};
    // The helpers, the direct SQL and the datasets share this one attachment, so a change made by
    // "someone else" in a test is simply another statement on the same connection.
    fb::Connection &m_db = m_scratch.connection();

    // Reads one value in a separate read-only transaction that ends before the value is returned.
    // It therefore leaves no transaction open behind it, which the MON$TRANSACTIONS count relies
    // on. The params fill the ? placeholders in order.
    QVariant scalar(const QString &sql, const QVariantList &params = {})
    {
        fb::Transaction t(m_db, fb::Transaction::ReadOnly);
        const QVariant v = fb::queryValue(t, sql, params);
        t.commit();
        return v;
    }

    // Condenses the committed PESSOA table into "ID:NOME" strings in key order, so one comparison
    // catches a missing, extra or renamed row. After init it gives "1:Ana", "2:Bruno", "3:Carla".
    QStringList names()
    {
        fb::Transaction t(m_db, fb::Transaction::ReadOnly);
        QStringList out;
        for (const QVariantList &row : fb::queryAll(t, "SELECT ID, NOME FROM PESSOA ORDER BY ID"))
            out << row.at(0).toString() + ":" + row.at(1).toString();
        t.commit();
        return out;
    }

    // Loads the whole table with no field definitions of its own, so the types come from the
    // query. Selecting every column matters to the WhereAll cases, which compare the original
    // value of SIGLA too.
    void openPessoa(Dataset &ds)
    {
        ds.setConnection(&m_db);
        ds.setCommandText("SELECT * FROM PESSOA ORDER BY ID");
        ds.open();
    }

private slots:
    void initTestCase()
    {
        m_db.executeImmediate("CREATE TABLE GRUPO (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))");
        // The columns cover the field types whose mapping is checked on opening: padded text,
        // exact numeric, date, timestamp, text blob and boolean. GRUPO is a plain integer with no
        // foreign key, so the two tables can be emptied in either order.
        m_db.executeImmediate("CREATE TABLE PESSOA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40) NOT NULL,"
                              " SIGLA CHAR(4), VALOR NUMERIC(15,2), NASC DATE, VISTO TIMESTAMP,"
                              " OBS BLOB SUB_TYPE TEXT, ATIVO BOOLEAN, GRUPO INTEGER)");
        m_db.executeImmediate("CREATE GENERATOR GEN_ITEM");
        m_db.executeImmediate("CREATE TABLE ITEM (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20),"
                              " CRIADO VARCHAR(10) DEFAULT 'padrao')");
        // The generator is used only when ID arrives as null. An insert that carries its own ID
        // keeps it.
        m_db.executeImmediate("CREATE TRIGGER ITEM_BI FOR ITEM BEFORE INSERT AS BEGIN"
                              " IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_ITEM, 1); END");
        // Deliberately has no primary key, so the catalogue has none to offer when a change to
        // this table is applied.
        m_db.executeImmediate("CREATE TABLE SEMCHAVE (A INTEGER, B VARCHAR(10))");
    }

    // Restores the same three people whatever the previous test committed. Without the deletes,
    // the inserts would collide with the primary keys already there.
    void init()
    {
        m_db.executeImmediate("DELETE FROM PESSOA");
        m_db.executeImmediate("DELETE FROM GRUPO");
        m_db.executeImmediate("INSERT INTO GRUPO VALUES (1, 'Primeiro')");
        m_db.executeImmediate("INSERT INTO PESSOA (ID, NOME, SIGLA, VALOR, NASC, OBS, ATIVO, GRUPO) VALUES"
                              " (1, 'Ana', 'AN', 10.50, '2013-03-05', 'nota', TRUE, 1)");
        // Bruno has null VALOR and SIGLA, which the tests for null loading and for matching null
        // originals depend on.
        m_db.executeImmediate("INSERT INTO PESSOA (ID, NOME, VALOR, GRUPO) VALUES (2, 'Bruno', NULL, 1)");
        // Carla has no GRUPO, so an inner join would lose her while the LEFT JOIN keeps her.
        m_db.executeImmediate("INSERT INTO PESSOA (ID, NOME, VALOR) VALUES (3, 'Carla', 3.00)");
    }

    void openReadsTypesValuesAndEndsItsTransaction()
    {
        Dataset ds;
        ds.setConnection(&m_db);
        ds.setCommandText("SELECT P.*, G.NOME AS GRUPO_NOME FROM PESSOA P LEFT JOIN GRUPO G ON G.ID = P.GRUPO"
                          " WHERE P.ID >= :MINIMO ORDER BY P.ID");
        // Set in lower case here and in upper case further down, while the SQL says :MINIMO:
        // parameter names match regardless of case.
        ds.setParam("minimo", 1);
        ds.open();
        QCOMPARE(ds.recordCount(), 3);
        const QList<QPair<QString, FieldType>> types = {
            {"ID", FieldType::Integer}, {"NOME", FieldType::String}, {"SIGLA", FieldType::FixedChar},
            {"VALOR", FieldType::Numeric}, {"NASC", FieldType::Date}, {"VISTO", FieldType::DateTime},
            {"OBS", FieldType::Memo}, {"ATIVO", FieldType::Boolean}, {"GRUPO_NOME", FieldType::String}};
        for (const auto &t : types)
            QCOMPARE(int(ds.field(t.first).type()), int(t.second));
        // Size, scale and the required flag are expected to follow the column declarations:
        // VARCHAR(40) gives 40, NUMERIC(15,2) gives 2, and NOT NULL gives required.
        QCOMPARE(ds.field("NOME").def().size, 40);
        QCOMPARE(ds.field("VALOR").def().scale, 2);
        QVERIFY(ds.field("NOME").def().required);
        QVERIFY(!ds.field("SIGLA").def().required);
        QCOMPARE(ds.field("GRUPO_NOME").def().originRelation, QString("GRUPO"));
        // The query reads two tables, yet the one to update is PESSOA, the table in the FROM
        // clause, without being named by the caller.
        QCOMPARE(ds.updateTable(), QString("PESSOA"));

        ds.first();
        // CHAR(4) is padded with blanks by the engine, so the stored 'AN' comes back as four
        // characters.
        QCOMPARE(ds.field("SIGLA").asString(), QString("AN  "));
        // A Decimal is written as the unscaled integer and its number of decimals: 1050 with 2
        // decimals is 10.50.
        QCOMPARE(ds.field("VALOR").asDecimal(), fb::Decimal(1050, 2));
        QCOMPARE(ds.field("NASC").asDate(), QDate(2013, 3, 5));
        QCOMPARE(ds.field("OBS").asString(), QString("nota"));
        QCOMPARE(ds.field("ATIVO").asBoolean(), true);
        QCOMPARE(ds.field("GRUPO_NOME").asString(), QString("Primeiro"));
        ds.next();
        QVERIFY(ds.field("VALOR").isNull());

        // Only the transaction of this count is open on the attachment.
        QCOMPARE(scalar("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION")
                     .toInt(),
                 1);
        // The dataset is still open here. Opening again must run the query with the new value and
        // replace the old rows, leaving only ID 3 instead of adding to the three loaded before.
        ds.setParam("MINIMO", 3);
        ds.open();
        QCOMPARE(ds.recordCount(), 1);
    }

    // Each engine type read into each field type it is loaded into: the
    // value in the field's stored form, a text cut to the field's width as
    // an assigned one is, null as null, and a value that does not fit the
    // field refused with its row and field.
    void loadReadsEachColumnIntoItsField_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<ds::FieldDef>("field");
        QTest::addColumn<QVariant>("expected");   // invalid: null; a QString starting "!": the error
        const QDateTime midnight(QDate(2013, 3, 5), QTime(0, 0));
        // The column text goes through fromUtf8 because one case contains accented letters. The
        // same helper keeps each row in the order of the three columns declared above.
        auto row = [](const char *name, const char *column, const ds::FieldDef &field, const QVariant &expected) {
            QTest::newRow(name) << QString::fromUtf8(column) << field << expected;
        };
        row("smallint", "CAST(-7 AS SMALLINT)", ds::FieldDef::smallInt("V"), QVariant(-7));
        row("smallint into integer", "CAST(7 AS SMALLINT)", ds::FieldDef::integer("V"), QVariant(7));
        row("integer", "CAST(2147483647 AS INTEGER)", ds::FieldDef::integer("V"), QVariant(2147483647));
        row("bigint", "CAST(9000000000 AS BIGINT)", ds::FieldDef::largeInt("V"), QVariant(qint64(9000000000)));
        row("integer into large", "CAST(12 AS INTEGER)", ds::FieldDef::largeInt("V"), QVariant(qint64(12)));
        // 9000000000 is above 2147483647, the largest 32-bit integer, so the load must fail rather
        // than keep the low bits.
        row("bigint too large for integer", "CAST(9000000000 AS BIGINT)", ds::FieldDef::integer("V"),
            QVariant("!Row 1, field 'V'"));
        // 40000 fits the INTEGER column but is above 32767, the largest 16-bit value.
        row("integer too large for smallint", "CAST(40000 AS INTEGER)", ds::FieldDef::smallInt("V"),
            QVariant("!Row 1, field 'V'"));
        row("integer into float", "CAST(3 AS INTEGER)", ds::FieldDef::floating("V"), QVariant(3.0));
        row("double", "CAST(2.5 AS DOUBLE PRECISION)", ds::FieldDef::floating("V"), QVariant(2.5));
        row("float", "CAST(0.5 AS FLOAT)", ds::FieldDef::floating("V"), QVariant(0.5));
        row("numeric", "CAST(-1234567.89 AS NUMERIC(9,2))", ds::FieldDef::numeric("V", 9, 2),
            QVariant::fromValue(fb::Decimal(-123456789, 2)));
        // Rescaling multiplies the unscaled number: 1.5 is 15 with one decimal and becomes 1500
        // with three.
        row("numeric into more decimals", "CAST(1.5 AS NUMERIC(9,1))", ds::FieldDef::numeric("V", 9, 3),
            QVariant::fromValue(fb::Decimal(1500, 3)));
        // The value needs 13 digits with two decimals and the field allows 9, although the
        // column's own precision of 18 holds it.
        row("numeric beyond the precision", "CAST(12345678901.23 AS NUMERIC(18,2))", ds::FieldDef::numeric("V", 9, 2),
            QVariant("!Row 1, field 'V'"));
        row("varchar", "CAST('ação' AS VARCHAR(10))", ds::FieldDef::text("V", 10), QVariant(QString::fromUtf8("ação")));
        row("varchar cut to the width", "CAST('abcdefghij' AS VARCHAR(10))", ds::FieldDef::text("V", 4),
            QVariant("abcd"));
        row("char keeps its padding", "CAST('ab' AS CHAR(4))", ds::FieldDef::fixedText("V", 4), QVariant("ab  "));
        row("varchar into integer", "CAST('12' AS VARCHAR(5))", ds::FieldDef::integer("V"), QVariant(12));
        row("date", "CAST('2013-03-05' AS DATE)", ds::FieldDef::date("V"), QVariant(QDate(2013, 3, 5)));
        row("date into date-time", "CAST('2013-03-05' AS DATE)", ds::FieldDef::dateTime("V"), QVariant(midnight));
        // The fraction .4 is four tenths of a second, so 400 milliseconds are expected and not 4.
        row("timestamp", "CAST('2013-03-05 10:20:30.4' AS TIMESTAMP)", ds::FieldDef::dateTime("V"),
            QVariant(QDateTime(QDate(2013, 3, 5), QTime(10, 20, 30, 400))));
        row("timestamp into date", "CAST('2013-03-05 10:20:30' AS TIMESTAMP)", ds::FieldDef::date("V"),
            QVariant(QDate(2013, 3, 5)));
        row("boolean", "FALSE", ds::FieldDef::boolean("V"), QVariant(false));
        // The nulls are cast so that each column still has a definite engine type, and the null is
        // read by way of that type.
        row("null integer", "CAST(NULL AS INTEGER)", ds::FieldDef::integer("V"), QVariant());
        row("null text", "CAST(NULL AS VARCHAR(3))", ds::FieldDef::text("V", 3), QVariant());
        row("null timestamp", "CAST(NULL AS TIMESTAMP)", ds::FieldDef::dateTime("V"), QVariant());
        row("null boolean", "CAST(NULL AS BOOLEAN)", ds::FieldDef::boolean("V"), QVariant());
    }

    // Loads a single value through a field of the chosen type and compares it, or expects the load
    // to fail when the expected text starts with "!". Only the beginning of the error is compared,
    // with the "!" removed, so the rest of the message may change freely.
    void loadReadsEachColumnIntoItsField()
    {
        QFETCH(QString, column);
        QFETCH(ds::FieldDef, field);
        QFETCH(QVariant, expected);
        Dataset ds;
        ds.setFieldDefs({field});
        // Makes the given definition decide the type. Otherwise the field could take the type of
        // the column, and the conversion under test would not happen.
        ds.setPersistentFields(true);
        ds.setConnection(&m_db);
        // RDB$DATABASE holds exactly one row, which makes it the usual Firebird source for
        // selecting an expression. The alias V ties the column to the field of that name.
        ds.setCommandText("SELECT " + column + " AS V FROM RDB$DATABASE");
        if (expected.typeId() == QMetaType::QString && expected.toString().startsWith(u'!')) {
            try {
                ds.open();
                QFAIL("the value was loaded");
            } catch (const ds::Error &e) {
                QVERIFY2(e.message().startsWith(expected.toString().mid(1)), qPrintable(e.message()));
            }
            return;
        }
        ds.open();
        QCOMPARE(ds.recordCount(), 1);
        const ds::Field v = ds.field("V");
        QCOMPARE(v.isNull(), !expected.isValid());
        // Date-times and decimals are compared as their own types through the accessors. The
        // remaining types take the last branch, and a null has nothing further to compare.
        if (expected.typeId() == QMetaType::QDateTime)
            QCOMPARE(v.asDateTime(), expected.toDateTime());
        else if (expected.typeId() == qMetaTypeId<fb::Decimal>())
            QCOMPARE(v.asDecimal(), expected.value<fb::Decimal>());
        else if (expected.isValid()) {
            // The type is checked first because QVariant compares numbers across types: an int 12
            // equals a qint64 12, so the value alone would not show the wrong stored form.
            QCOMPARE(v.value().typeId(), expected.typeId());
            QCOMPARE(v.value(), expected);
        }
    }

    // Declared fields win over the query: its other columns are left out, and the exact 10.50 is
    // loaded as a floating value. A declared field that the query does not return makes open fail.
    void persistentFieldsKeepTheirTypes()
    {
        Dataset ds;
        ds.setFieldDefs({ds::FieldDef::integer("ID").setRequired(), ds::FieldDef::floating("VALOR")});
        ds.setPersistentFields(true);
        ds.setConnection(&m_db);
        ds.setCommandText("SELECT * FROM PESSOA ORDER BY ID");
        ds.open();
        QCOMPARE(ds.fieldCount(), 2);
        QCOMPARE(int(ds.field("VALOR").type()), int(FieldType::Float));
        QCOMPARE(ds.field("VALOR").asFloat(), 10.5);
        ds.setFieldDefs({ds::FieldDef::integer("NAOEXISTE")});
        QVERIFY_THROWS_EXCEPTION(ds::Error, ds.open());
    }

    // A persistent exact field with more decimals than a fetched value can
    // take is refused with the row and the field, never wrapped around.
    void persistentFieldThatCannotHoldAValue()
    {
        // With 18 decimals the value 1 becomes 10^18, which fits a signed 64-bit integer whose
        // limit is about 9.22 * 10^18. The value 10 becomes 10^19 and does not. Row 2 is null and
        // loads, so the error must name row 3.
        m_db.executeImmediate("UPDATE PESSOA SET VALOR = 1 WHERE ID = 1");
        m_db.executeImmediate("UPDATE PESSOA SET VALOR = 10 WHERE ID = 3");
        Dataset ds;
        ds.setFieldDefs({ds::FieldDef::integer("ID"), ds::FieldDef::numeric("VALOR", 19, 18)});
        ds.setPersistentFields(true);
        ds.setConnection(&m_db);
        ds.setCommandText("SELECT ID, VALOR FROM PESSOA ORDER BY ID");
        try {
            ds.open();
            QFAIL("the value 10 with 18 decimals was loaded");
        } catch (const ds::Error &e) {
            QVERIFY2(e.message().startsWith("Row 3, field 'VALOR':"), qPrintable(e.message()));
        }
        // A load that fails halfway must not leave the dataset open with the rows read so far.
        QVERIFY(!ds.isActive());
        // The values that fit load exactly.
        m_db.executeImmediate("UPDATE PESSOA SET VALOR = 9.22 WHERE ID = 3");
        ds.close();
        ds.open();
        ds.last();
        // 9.22 becomes 9220000000000000000, just below the limit of 9223372036854775807. The
        // expected value has only two decimals, so the comparison is by amount and not by scale.
        QCOMPARE(ds.field("VALOR").asDecimal(), fb::Decimal(922, 2));
        // A persistent precision is a limit too.
        ds.setFieldDefs({ds::FieldDef::integer("ID"), ds::FieldDef::numeric("VALOR", 2, 2)});
        // Two digits with two decimals reach at most 0.99, so the value 1.00, which needs three
        // digits, is already refused.
        QVERIFY_THROWS_EXCEPTION(ds::Error, ds.open());
    }

    // Sends one update, one delete and one insert in a single call, then reads the tables to
    // confirm that each reached its own row and that the change log was emptied.
    void insertUpdateDeleteTogether()
    {
        Dataset ds;
        openPessoa(ds);
        ds.locate("ID", 1);
        ds.edit();
        ds.field("NOME").setAsString(QString::fromUtf8("Ana Conceição"));
        ds.field("VALOR").setAsDecimal(fb::Decimal(99999, 2));
        ds.post();
        ds.locate("ID", 2);
        ds.deleteRecord();
        ds.append();
        ds.field("ID").setAsInteger(4);
        ds.field("NOME").setAsString("Davi");
        ds.field("OBS").setAsString("texto longo");
        ds.post();
        const ds::ApplyResult result = ds.applyUpdates(m_db, "PESSOA");
        QCOMPARE(result.applied, 3);
        QVERIFY(result.ok());
        QCOMPARE(ds.changeCount(), 0);
        QCOMPARE(names(), QStringList({QString::fromUtf8("1:Ana Conceição"), "3:Carla", "4:Davi"}));
        QCOMPARE(scalar("SELECT VALOR FROM PESSOA WHERE ID = 1").value<fb::Decimal>(), fb::Decimal(99999, 2));
        QCOMPARE(scalar("SELECT OBS FROM PESSOA WHERE ID = 4").toString(), QString("texto longo"));
        // Nothing left to send: a second apply writes nothing.
        QCOMPARE(ds.applyUpdates(m_db).applied, 0);
    }

    // Puts the failing insert next to a valid update and a valid delete, to show that one refusal
    // cancels the database side of the whole set while all three edits stay pending in the dataset
    // for another attempt.
    void aRefusedChangeUndoesEverythingAndKeepsTheEdits()
    {
        Dataset ds;
        openPessoa(ds);
        ds.locate("ID", 1);
        ds.edit();
        ds.field("NOME").setAsString("Ana alterada");
        ds.post();
        ds.append();
        ds.field("ID").setAsInteger(3);   // the key of Carla
        ds.field("NOME").setAsString("Duplicada");
        ds.post();
        ds.locate("ID", 2);
        ds.deleteRecord();
        // Taken before applying. The posted edits exist only in the dataset at this point, so this
        // is the untouched table.
        const QStringList before = names();
        try {
            ds.applyUpdates(m_db, "PESSOA");
            QFAIL("the duplicate key must be refused");
        } catch (const ds::ApplyError &e) {
            QVERIFY(e.isUniqueViolation());
            QVERIFY2(e.message().contains("violation of PRIMARY or UNIQUE KEY"), qPrintable(e.message()));
            QCOMPARE(e.result().failedCount(), 1);
            QCOMPARE(e.result().refused.first().status, int(Dataset::Inserted));
            QVERIFY(e.result().refused.first().statement.startsWith("INSERT INTO PESSOA"));
        }
        QCOMPARE(names(), before);   // the update before it was undone too
        QCOMPARE(ds.changeCount(), 3);
        QVERIFY(ds.locate("NOME", "Ana alterada"));
        // Three rows loaded, one appended and one deleted: the dataset still shows its edited
        // state, not the table's.
        QCOMPARE(ds.recordCount(), 3);

        // The user corrects the key and saves again: everything goes through.
        QVERIFY(ds.locate("NOME", "Duplicada"));
        ds.edit();
        ds.field("ID").setAsInteger(5);
        ds.post();
        ds.applyUpdates(m_db, "PESSOA");
        // Bruno is gone as well, so the second attempt sent the update and the delete again along
        // with the corrected insert.
        QCOMPARE(names(), QStringList({"1:Ana alterada", "3:Carla", "5:Duplicada"}));
    }

    void everyRefusalIsListedWhenAsked()
    {
        Dataset ds;
        openPessoa(ds);
        // The free key 7 stands between two taken ones, so the run must carry on after the first
        // refusal and still find the one after the success.
        for (int id : {1, 7, 3}) {
            ds.append();
            ds.field("ID").setAsInteger(id);
            ds.field("NOME").setAsString("x");
            ds.post();
        }
        ApplyOptions options;
        // -1 lifts the limit on refusals, so each change is tried. With throwOnError off, the
        // refusals come back in the result instead of as an ApplyError.
        options.maxErrors = -1;
        options.throwOnError = false;
        const ds::ApplyResult result = ds.applyUpdates(m_db, "PESSOA", options);
        QCOMPARE(result.failedCount(), 2);
        // Counts the statement for key 7 that the engine accepted, even though the refusals then
        // cause it to be rolled back.
        QCOMPARE(result.applied, 1);
        for (const ds::RefusedChange &r : result.refused)
            QVERIFY(r.message.contains("violation of PRIMARY or UNIQUE KEY"));
        QCOMPARE(scalar("SELECT COUNT(*) FROM PESSOA WHERE ID = 7").toInt(), 0);   // rolled back
        QCOMPARE(ds.changeCount(), 3);
        ds.cancelUpdates();
        QCOMPARE(ds.recordCount(), 3);
    }

    void rowsChangedOrDeletedMeanwhile_data()
    {
        QTest::addColumn<ApplyOptions::WhereMode>("mode");
        QTest::addColumn<QString>("meanwhile");   // SQL run by "someone else" after loading
        QTest::addColumn<bool>("refused");

        QTest::newRow("row deleted, by key") << ApplyOptions::WhereKey << "DELETE FROM PESSOA WHERE ID = 2" << true;
        QTest::newRow("row deleted, by changed values")
            << ApplyOptions::WhereChanged << "DELETE FROM PESSOA WHERE ID = 2" << true;
        // A match by key looks only at ID, so the other user's name is overwritten without notice.
        QTest::newRow("same column changed, by key: last write wins")
            << ApplyOptions::WhereKey << "UPDATE PESSOA SET NOME = 'Outro' WHERE ID = 2" << false;
        QTest::newRow("same column changed, by changed values")
            << ApplyOptions::WhereChanged << "UPDATE PESSOA SET NOME = 'Outro' WHERE ID = 2" << true;
        // SIGLA is not among the edited fields, so its new value does not enter the match and both
        // changes survive.
        QTest::newRow("another column changed, by changed values")
            << ApplyOptions::WhereChanged << "UPDATE PESSOA SET SIGLA = 'ZZ' WHERE ID = 2" << false;
        QTest::newRow("another column changed, by all values")
            << ApplyOptions::WhereAll << "UPDATE PESSOA SET SIGLA = 'ZZ' WHERE ID = 2" << true;
        // In SQL a comparison with = NULL is never true, so Bruno's null VALOR and SIGLA must be
        // matched in another way or this update would find no row.
        QTest::newRow("nothing changed, null original matched, by all values")
            << ApplyOptions::WhereAll << "" << false;
    }

    // Each mode decides which original values must still be in the row for the update to find it.
    // The edit touches NOME and VALOR, so WhereChanged checks these two, and an update that finds
    // no row is reported as refused.
    void rowsChangedOrDeletedMeanwhile()
    {
        QFETCH(ApplyOptions::WhereMode, mode);
        QFETCH(QString, meanwhile);
        QFETCH(bool, refused);
        Dataset ds;
        openPessoa(ds);
        // Has to run after the load and before applying, so that the dataset holds originals the
        // table no longer has.
        if (!meanwhile.isEmpty())
            m_db.executeImmediate(meanwhile);
        ds.locate("ID", 2);   // Bruno: VALOR and SIGLA are null
        ds.edit();
        ds.field("NOME").setAsString("Bruno novo");
        ds.field("VALOR").setAsDecimal(fb::Decimal(700, 2));
        ds.post();
        ApplyOptions options;
        options.where = mode;
        try {
            ds.applyUpdates(m_db, "PESSOA", options);
            QVERIFY(!refused);
            QCOMPARE(scalar("SELECT NOME FROM PESSOA WHERE ID = 2").toString(), QString("Bruno novo"));
            QCOMPARE(ds.changeCount(), 0);
        } catch (const ds::ApplyError &e) {
            QVERIFY2(refused, qPrintable(e.message()));
            QCOMPARE(e.message(), QString("Record not found or changed by another user"));
            QCOMPARE(e.result().refused.first().key.value("ID").toInt(), 2);
            QCOMPARE(ds.changeCount(), 1);
        }
    }

    void keyFromTheCatalogueOrRefused()
    {
        // PESSOA's primary key comes from the catalogue when no field is flagged.
        Dataset ds;
        ds.setConnection(&m_db);
        // ID is selected second, so taking the first column as the key would not pass.
        ds.setCommandText("SELECT NOME, ID FROM PESSOA ORDER BY ID");
        ds.open();
        ds.edit();
        ds.field("NOME").setAsString("Ana 2");
        ds.post();
        ds.applyUpdates(m_db);
        QCOMPARE(names().first(), QString("1:Ana 2"));

        m_db.executeImmediate("INSERT INTO SEMCHAVE VALUES (1, 'a')");
        Dataset none;
        none.setConnection(&m_db);
        none.setCommandText("SELECT * FROM SEMCHAVE");
        none.open();
        none.edit();
        none.field("B").setAsString("b");
        none.post();
        // The refusal must leave the edit pending, since the same dataset is applied again below
        // with a key given by the caller.
        QVERIFY_THROWS_EXCEPTION(ds::Error, none.applyUpdates(m_db));
        ApplyOptions byKey;
        byKey.keyFields = {"A"};
        none.applyUpdates(m_db, {}, byKey);
        QCOMPARE(scalar("SELECT B FROM SEMCHAVE WHERE A = 1").toString(), QString("b"));
    }

    // Follows new rows through insert, update and delete. The values filled in by the engine must
    // return to the dataset, because the later statements find the row by the ID it was given.
    void generatedKeyComesBack()
    {
        Dataset ds;
        ds.setConnection(&m_db);
        ds.setCommandText("SELECT * FROM ITEM");
        ds.open();
        // ID is NOT NULL, but the trigger fills it: the row may be posted without it.
        QVERIFY(ds.field("ID").def().required);
        ds.setRequired("ID", false);
        ds.append();
        ds.field("NOME").setAsString("primeiro");
        ds.post();
        ds.append();
        ds.field("NOME").setAsString("segundo");
        ds.post();
        ds.applyUpdates(m_db, "ITEM");
        ds.first();
        QVERIFY(!ds.field("ID").isNull());
        QCOMPARE(ds.field("CRIADO").asString(), QString("padrao"));   // the column default came back too
        // Kept in a local variable because the row leaves the dataset before the last checks need
        // its ID.
        const int id = ds.field("ID").asInteger();
        QCOMPARE(scalar("SELECT NOME FROM ITEM WHERE ID = ?", {id}).toString(), QString("primeiro"));

        // A later change of the new row reaches that row, and so does a delete.
        ds.edit();
        ds.field("NOME").setAsString("alterado");
        ds.post();
        ds.applyUpdates(m_db, "ITEM");
        QCOMPARE(scalar("SELECT NOME FROM ITEM WHERE ID = ?", {id}).toString(), QString("alterado"));
        ds.deleteRecord();
        ds.applyUpdates(m_db, "ITEM");
        QCOMPARE(scalar("SELECT COUNT(*) FROM ITEM WHERE ID = ?", {id}).toInt(), 0);
        // Only "segundo" remains, so the delete removed one row and not both inserted ones.
        QCOMPARE(scalar("SELECT COUNT(*) FROM ITEM").toInt(), 1);
    }

    // Fields from the joined table and from an expression can be edited in memory, but only
    // PESSOA's own column is sent. Writing DOBRO would fail in the engine, as it is no column of
    // the table.
    void joinedColumnsAreNotWritten()
    {
        Dataset ds;
        ds.setConnection(&m_db);
        ds.setCommandText("SELECT P.ID, P.NOME, G.NOME AS GRUPO_NOME, P.ID * 2 AS DOBRO FROM PESSOA P"
                          " LEFT JOIN GRUPO G ON G.ID = P.GRUPO ORDER BY P.ID");
        ds.open();
        ds.edit();
        ds.field("NOME").setAsString("Ana nova");
        ds.field("GRUPO_NOME").setAsString("Mudado");
        ds.field("DOBRO").setAsInteger(50);
        ds.post();
        ds.applyUpdates(m_db);
        QCOMPARE(names().first(), QString("1:Ana nova"));
        QCOMPARE(scalar("SELECT NOME FROM GRUPO WHERE ID = 1").toString(), QString("Primeiro"));
    }

    // When the caller supplies the transaction, applying runs the statements but neither commits
    // nor clears the change log. Both are left to the caller, who can still roll back and keep the
    // edits.
    void callersTransaction()
    {
        Dataset ds;
        openPessoa(ds);
        ds.locate("ID", 3);
        ds.deleteRecord();
        fb::Transaction t(m_db);
        ds.applyUpdates(t, "PESSOA");
        QCOMPARE(ds.changeCount(), 1);   // pending until the caller commits
        QCOMPARE(names().size(), 3);     // not visible outside the transaction yet
        Dataset inside;                  // but visible inside it
        inside.setCommandText("SELECT ID FROM PESSOA");
        // Opened on the transaction itself, with no connection set, so it sees the uncommitted
        // delete and finds two rows.
        inside.open(t);
        QCOMPARE(inside.recordCount(), 2);
        t.commit();
        // Belongs after the commit: it accepts the pending changes as the new originals, and doing
        // so before a commit that fails would lose track of the delete.
        ds.mergeChangeLog();
        QCOMPARE(names().size(), 2);
        QCOMPARE(ds.changeCount(), 0);
    }
};

// Needs no display, since it creates a core application only. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstDatasetDb)
#include "tst_dataset_db.moc"
