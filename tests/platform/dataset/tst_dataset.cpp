// The in-memory dataset without a database: values, editing and the change
// log, orders, filters, searches and the signals views follow.

#include "dataset.h"
#include "values.h"

#include <QAbstractItemModelTester>
#include <QAbstractTableModel>
#include <QSignalSpy>
#include <QtTest>

using ds::Dataset;
using ds::FieldDef;
using ds::FieldType;

// Checks an in-memory dataset class on its own, with neither database nor user interface. A test
// that needs rows builds its own local dataset, declares the fields, creates the dataset, then
// goes through append or edit, sets field values and posts, so tests share no state and can run in
// any order. Results are read back as display text, change counts, current position or thrown
// errors. A small table model turns the dataset's signals into Qt model signals, and Qt's model
// tester watches them. Registering the field definition as a metatype lets it travel as a column
// of the data tables.
Q_DECLARE_METATYPE(FieldDef)

namespace {

// A minimal table model over a dataset, as a grid would use it; the Qt
// model tester checks that the dataset's signals keep it consistent.
class DatasetModel : public QAbstractTableModel
{
public:
    // Holds only a plain pointer, so the dataset must outlive the model; the test declares the
    // dataset first for that reason. The before and after signals map to Qt's begin and end calls,
    // which must come in pairs around the actual change.
    explicit DatasetModel(Dataset *ds) : m_ds(ds)
    {
        connect(ds, &Dataset::aboutToReset, this, [this] { beginResetModel(); });
        connect(ds, &Dataset::reset, this, [this] { endResetModel(); });
        // The parent index is empty because the table is flat, and first and last are inclusive,
        // as beginInsertRows expects.
        connect(ds, &Dataset::rowsAboutToBeInserted, this,
                [this](int first, int last) { beginInsertRows({}, first, last); });
        connect(ds, &Dataset::rowsInserted, this, [this] { endInsertRows(); });
        connect(ds, &Dataset::rowsAboutToBeRemoved, this,
                [this](int first, int last) { beginRemoveRows({}, first, last); });
        connect(ds, &Dataset::rowsRemoved, this, [this] { endRemoveRows(); });
        // A reorder or refilter gives rows new numbers, so a row number taken before it says
        // nothing afterwards. The ids of the watched rows are read here, while the old positions
        // still hold. Qt's signal goes out first so that views can register their own persistent
        // indexes before the list is taken.
        connect(ds, &Dataset::layoutAboutToChange, this, [this] {
            emit layoutAboutToBeChanged();
            m_persistentIds.clear();
            for (const QModelIndex &i : persistentIndexList())
                m_persistentIds << qMakePair(i, m_ds->rowId(i.row()));
        });
        connect(ds, &Dataset::layoutChanged, this, [this] {
            // Finds the watched rows again by id and points their indexes at the new positions,
            // before layoutChanged tells views to read them.
            for (const auto &p : std::as_const(m_persistentIds)) {
                const int row = m_ds->positionOf(p.second);
                // A negative position means the row is no longer in the view, for example hidden
                // by a filter. Its persistent index becomes invalid instead of pointing at some
                // other row.
                changePersistentIndex(p.first, row < 0 ? QModelIndex() : index(row, p.first.column()));
            }
            emit layoutChanged();
        });
        // A negative row has no place in the view, so there is nothing to repaint; otherwise the
        // whole row is announced, from the first column to the last.
        connect(ds, &Dataset::rowChanged, this, [this](int row) {
            if (row >= 0)
                emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        });
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // Flat tables have no children, so a valid parent gives 0. The active check covers the
        // time between new field definitions and createDataSet, when there are no rows to show.
        return parent.isValid() || !m_ds->isActive() ? 0 : m_ds->recordCount();
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() || !m_ds->isActive() ? 0 : m_ds->fieldCount();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        // Reads straight from the dataset and caches nothing, so a value still in the edit buffer
        // shows before it is posted.
        return m_ds->displayText(index.row(), index.column());
    }

private:
    Dataset *m_ds;
    // Filled when a layout change is announced and used when it is done; in between, the row id is
    // the only link between an index and its row.
    QList<QPair<QPersistentModelIndex, quint64>> m_persistentIds;
};

// Returns one field's display text in view order, so the active index and filter show in the
// result. It reads by row number and does not navigate, which lets a test check the current
// position afterwards.
QStringList column(Dataset &ds, const QString &field)
{
    QStringList out;
    for (int i = 0; i < ds.recordCount(); ++i)
        out << ds.displayText(i, ds.fieldIndex(field));
    return out;
}

// Values go in by field index, so the list must follow the order of the field definitions, and an
// invalid QVariant stores null. The posted row is left current, which several tests rely on. With
// an index active, post may place the row somewhere other than the end.
void addRow(Dataset &ds, const QVariantList &values)
{
    ds.append();
    for (int i = 0; i < values.size(); ++i)
        ds.field(i).setValue(values.at(i));
    ds.post();
}

// CODIGO text 3, ORDEM integer, VALOR currency, NOME text 40
void makeOficio(Dataset &ds)
{
    // The order fixes the field indexes: CODIGO is 0, ORDEM 1, VALOR 2 and NOME 3. The value lists
    // given to addRow and the column number 3 in the view test depend on it.
    ds.setFieldDefs({FieldDef::text("CODIGO", 3), FieldDef::integer("ORDEM"), FieldDef::currency("VALOR"),
                     FieldDef::text("NOME", 40)});
    ds.createDataSet();
}

} // namespace

// Qt Test runs the private slots. A slot whose name ends in _data fills the table for the slot of
// the same name, which then runs once for each table row.
class TstDataset : public QObject
{
    Q_OBJECT

private slots:
    // The asString column is the plain value and display is the value through the field's format:
    // 1234.5 as currency reads "1234,5" but shows as "1.234,50". The two must be checked apart
    // because a picture may hide digits that are still stored.
    void storesAndReadsValues_data()
    {
        QTest::addColumn<FieldDef>("def");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<QString>("asString");
        QTest::addColumn<QString>("display");

        QTest::newRow("currency from double")
            << FieldDef::currency("V") << QVariant(1234.5) << "1234,5" << "1.234,50";
        // Half of the fourth decimal rounds up to 0.0001 and is stored so, while the two-decimal
        // display shows only 0,00.
        QTest::newRow("currency keeps four decimals, rounds half away")
            << FieldDef::currency("V") << QVariant(0.00005) << "0,0001" << "0,00";
        // With a comma in the text, the dot groups thousands: "-1.234,56" is minus 1234.56. In the
        // eighteen decimals row below there is no comma, and the single dot is the decimal point.
        QTest::newRow("numeric from Brazilian text")
            << FieldDef::numeric("V", 15, 2).setFormat("###,##0.00") << QVariant("-1.234,56") << "-1234,56"
            << "-1.234,56";
        // The mantissa 12345 with scale 3 is 12.345; brought to the field's two decimals it rounds
        // away from zero to 12.35.
        QTest::newRow("numeric from decimal rescaled")
            << FieldDef::numeric("V", 15, 2) << QVariant::fromValue(fb::Decimal(12345, 3)) << "12,35" << "12,35";
        QTest::newRow("numeric at its precision")
            << FieldDef::numeric("V", 5, 2) << QVariant("-999,99") << "-999,99" << "-999,99";
        // With 18 decimals the scaled value is 9223372036854775807, the largest signed 64-bit
        // integer. A detour through double would lose the last digits.
        QTest::newRow("eighteen decimals")
            << FieldDef::numeric("V", 19, 18) << QVariant("9.223372036854775807") << "9,223372036854775807"
            << "9,223372036854775807";
        // In binary floating point 0.1 + 0.2 is slightly more than 0.3, and the text form must not
        // show that tail.
        QTest::newRow("float with picture")
            << FieldDef::floating("V").setFormat("###,##0.00") << QVariant(0.1 + 0.2) << "0,3" << "0,30";
        QTest::newRow("integer from text") << FieldDef::integer("V") << QVariant(" 42 ") << "42" << "42";
        // Text that is too long is cut to the field's width, unlike a number that is too large,
        // which is refused.
        QTest::newRow("text cut to its width") << FieldDef::text("V", 5) << QVariant("ABCDEFG") << "ABCDE"
                                               << "ABCDE";
        QTest::newRow("accents kept") << FieldDef::fixedText("V", 11) << QVariant(QString::fromUtf8("Ação"))
                                      << QString::fromUtf8("Ação") << QString::fromUtf8("Ação");
        QTest::newRow("date") << FieldDef::date("V") << QVariant(QDate(2013, 3, 5)) << "05/03/2013"
                              << "05/03/2013";
        QTest::newRow("date from text") << FieldDef::date("V") << QVariant("31/12/2013") << "31/12/2013"
                                        << "31/12/2013";
        QTest::newRow("date-time at midnight shows the date")
            << FieldDef::dateTime("V") << QVariant(QDateTime(QDate(2013, 3, 5), QTime(0, 0))) << "05/03/2013"
            << "05/03/2013";
        QTest::newRow("date-time with picture")
            << FieldDef::dateTime("V").setFormat("dd/mm/yyyy hh:nn") << QVariant(QDateTime(QDate(2013, 3, 5), QTime(9, 7, 3)))
            << "05/03/2013 09:07:03" << "05/03/2013 09:07";
        QTest::newRow("the first date-time of the year 1")
            << FieldDef::dateTime("V") << QVariant(QDateTime(QDate(1, 1, 1), QTime(0, 0))) << "01/01/0001"
            << "01/01/0001";
        // The 999 milliseconds are dropped from the text, not rounded: rounding up would carry
        // into the year 10000, outside the accepted range.
        QTest::newRow("the last date-time of 9999")
            << FieldDef::dateTime("V") << QVariant(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)))
            << "31/12/9999 23:59:59" << "31/12/9999 23:59:59";
        QTest::newRow("boolean from S") << FieldDef::boolean("V") << QVariant("S") << "True" << "True";
        QTest::newRow("null shows nothing") << FieldDef::currency("V") << QVariant() << "" << "";
        QTest::newRow("empty text into a number is null") << FieldDef::integer("V") << QVariant("  ") << "" << "";
    }

    // Declares the field as "V" but writes it as "v", so these rows also pass through the
    // case-insensitive name lookup.
    void storesAndReadsValues()
    {
        QFETCH(FieldDef, def);
        QFETCH(QVariant, input);
        QFETCH(QString, asString);
        QFETCH(QString, display);
        Dataset ds;
        ds.setFieldDefs({def});
        ds.createDataSet();
        ds.append();
        ds.field("v").setValue(input);
        ds.post();
        QCOMPARE(ds.field("V").asString(), asString);
        QCOMPARE(ds.field("V").displayText(), display);
        // An empty expected text stands for null here, which holds because the table rows with
        // empty text are the ones that store null. Empty text in a text field is a different value
        // from null and sorts after it.
        QCOMPARE(ds.field("V").isNull(), asString.isEmpty());
    }

    // Covers range, precision, syntax and calendar limits. Numerics are bounded twice: by the
    // declared precision and by a scaled value that must fit a signed 64-bit integer, about
    // 9.22e18. Seventeen nines with 4 decimals stay within 32 digits, yet scale to about 1e21 and
    // are refused.
    void refusesValuesThatDoNotFit_data()
    {
        QTest::addColumn<FieldDef>("def");
        QTest::addColumn<QVariant>("input");
        QTest::newRow("letters in an integer") << FieldDef::integer("V") << QVariant("12a");
        QTest::newRow("small integer overflow") << FieldDef::smallInt("V") << QVariant(40000);
        QTest::newRow("integer overflow") << FieldDef::integer("V") << QVariant(qint64(1) << 40);
        QTest::newRow("impossible date") << FieldDef::date("V") << QVariant("31/02/2013");
        QTest::newRow("numeric beyond 64 bits") << FieldDef::numeric("V", 18, 4) << QVariant(1e16);
        QTest::newRow("word in a boolean") << FieldDef::boolean("V") << QVariant("talvez");
        // Ten with 18 decimals scales to 1e19, just over the 64-bit limit. The same number comes
        // in as a decimal, as text and as an integer so that the different conversions are held to
        // the same limit.
        QTest::newRow("ten with 18 decimals") << FieldDef::numeric("V", 19, 18) << QVariant::fromValue(fb::Decimal(10, 0));
        QTest::newRow("ten as text with 18 decimals") << FieldDef::numeric("V", 19, 18) << QVariant("10");
        QTest::newRow("ten as an integer with 18 decimals") << FieldDef::numeric("V", 19, 18) << QVariant(10);
        QTest::newRow("seventeen nines with 4 decimals")
            << FieldDef::numeric("V", 32, 4) << QVariant::fromValue(fb::Decimal(99999999999999999, 0));
        QTest::newRow("twenty digits of text") << FieldDef::numeric("V", 32, 0) << QVariant("12345678901234567890");
        // Precision 5 with scale 2 leaves three digits before the comma, so 999,99 is the largest
        // value, while 1234,50 needs six digits.
        QTest::newRow("beyond the precision") << FieldDef::numeric("V", 5, 2) << QVariant("1234,5");
        // Dates beyond the years 1 to 9999, which no packet file or database holds.
        QTest::newRow("a date beyond the year 9999") << FieldDef::date("V") << QVariant(QDate(10000, 1, 1));
        // Qt's calendar has no year 0, so 31 December of year -1 is the day right before 1 January
        // of year 1, the nearest date that must be refused.
        QTest::newRow("a date before the year 1") << FieldDef::date("V") << QVariant(QDate(-1, 12, 31));
        QTest::newRow("a date-time beyond the year 9999")
            << FieldDef::dateTime("V") << QVariant(QDateTime(QDate(10000, 1, 1), QTime(0, 0)));
    }

    void refusesValuesThatDoNotFit()
    {
        QFETCH(FieldDef, def);
        QFETCH(QVariant, input);
        Dataset ds;
        ds.setFieldDefs({def});
        ds.createDataSet();
        ds.append();
        QVERIFY_THROWS_EXCEPTION(ds::Error, ds.field("V").setValue(input));
        // A refused value must leave the field as it was, here still null in the new row, with
        // nothing half converted stored.
        QVERIFY(ds.field("V").isNull());
    }

    // The number is the mantissa divided by ten to the scale, so 123456789 with scale 2 is
    // 1234567.89. In a picture the comma asks for grouping and the dot marks the decimals; the
    // output uses the Brazilian signs, the other way round.
    void numberPictures_data()
    {
        QTest::addColumn<qlonglong>("mantissa");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("expected");
        QTest::newRow("grouping") << 123456789LL << 2 << "###,##0.00" << "1.234.567,89";
        QTest::newRow("zero") << 0LL << 2 << "###,##0.00" << "0,00";
        // The value -0.004 rounds to zero at two decimals, and the sign must be decided after
        // rounding, or the result would read "-0,00".
        QTest::newRow("small negative rounds to zero without sign") << -4LL << 3 << "###,##0.00" << "0,00";
        QTest::newRow("half away from zero") << -25LL << 1 << "#,##0" << "-3";
        QTest::newRow("optional decimals") << 15LL << 1 << "##0.####" << "1,5";
        QTest::newRow("no grouping") << 123450LL << 2 << "0.00" << "1234,50";
        QTest::newRow("prefix") << 1LL << 0 << "R$ #,##0.00" << "R$ 1,00";
        // Sections split by semicolons serve positive, negative and zero values. The negative
        // section brings its own marks, so -5.00 becomes "(5,00)" with no added minus; a third
        // section replaces a zero, here with plain text.
        QTest::newRow("negative section") << -500LL << 2 << "#,##0.00;(#,##0.00)" << "(5,00)";
        QTest::newRow("zero section") << 0LL << 2 << "#,##0.00;-#,##0.00;zero" << "zero";
        QTest::newRow("leading zeros") << 7LL << 0 << "0000" << "0007";
    }

    void numberPictures()
    {
        QFETCH(qlonglong, mantissa);
        QFETCH(int, scale);
        QFETCH(QString, picture);
        QFETCH(QString, expected);
        QCOMPARE(ds::values::formatNumber(fb::Decimal(mantissa, scale), picture), expected);
    }

    // The letter m means the month unless it follows the hour, where it means the minute, while n
    // is the minute in either place. Quoted text is copied as it stands, and mmmm gives the
    // month's name in Portuguese.
    void datePictures_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("expected");
        QTest::newRow("date") << "dd/mm/yyyy" << "05/03/2013";
        QTest::newRow("short") << "d/m/yy" << "5/3/13";
        QTest::newRow("m after h is the minute") << "hh:mm" << "09:07";
        QTest::newRow("n is the minute") << "dd/mm/yyyy hh:nn:ss" << "05/03/2013 09:07:03";
        QTest::newRow("month name") << "d 'de' mmmm" << QString::fromUtf8("5 de março");
    }

    void datePictures()
    {
        QFETCH(QString, picture);
        QFETCH(QString, expected);
        QCOMPARE(ds::values::formatDateTime(QDate(2013, 3, 5), QTime(9, 7, 3), picture), expected);
    }

    void fieldsByNameIgnoreCase()
    {
        Dataset ds;
        makeOficio(ds);
        QCOMPARE(ds.fieldIndex("ordem"), 1);
        QCOMPARE(ds.field("Nome").name(), QString("NOME"));
        // A const dataset gives its fields to read, by name or index.
        const Dataset &reader = ds;
        QCOMPARE(reader.field("nome").name(), QString("NOME"));
        QCOMPARE(reader.field(1).name(), QString("ORDEM"));
        QVERIFY_THROWS_EXCEPTION(ds::Error, reader.field("NADA"));
        // Uses try and catch instead of the macro because the message itself is compared,
        // including the name as the caller wrote it.
        try {
            ds.field("NADA");
            QFAIL("an unknown field must fail");
        } catch (const ds::Error &e) {
            QCOMPARE(e.message(), QString("Field 'NADA' not found"));
        }
        // Since lookup ignores case, "A" and "a" would be the same name, so the definitions are
        // refused as duplicates.
        QVERIFY_THROWS_EXCEPTION(ds::Error, ds.setFieldDefs({FieldDef::integer("A"), FieldDef::text("a", 2)}));
    }

    // New field definitions on an active dataset close it and drop its rows; createDataSet must
    // run again before use. An empty dataset is at both ends at once, so a loop in either
    // direction ends before its first pass.
    void recreatingFieldsEmptiesTheDataset()
    {
        Dataset ds;
        makeOficio(ds);
        addRow(ds, {"101", 1, 10.0, "x"});
        ds.setFieldDefs({FieldDef::memo("LINHA")});
        QVERIFY(!ds.isActive());
        ds.createDataSet();
        QCOMPARE(ds.fieldCount(), 1);
        QCOMPARE(ds.recordCount(), 0);
        QVERIFY(ds.eof() && ds.bof());
    }

    void requiredFieldKeepsTheRowInEdit()
    {
        Dataset ds;
        ds.setFieldDefs({FieldDef::integer("CODIGO").setRequired(), FieldDef::text("NOME", 40).setRequired()});
        ds.createDataSet();
        ds.append();
        ds.field("CODIGO").setAsInteger(1);
        ds.field("NOME").setAsString("");
        try {
            ds.post();
            QFAIL("post must fail");
        } catch (const ds::Error &e) {
            QVERIFY(e.message().toUpper().contains("MUST HAVE A VALUE"));
            QVERIFY(e.message().contains("NOME"));
        }
        // A failed post stays in Insert with the entered values kept, so filling in the missing
        // field and posting again is enough. The change count of 1 below shows that the failed
        // attempt left no extra entry.
        QCOMPARE(ds.state(), Dataset::Insert);
        ds.field("NOME").setAsString("Ana");
        ds.post();
        QCOMPARE(ds.state(), Dataset::Browse);
        QCOMPARE(ds.changeCount(), 1);
    }

    // Two separate locks are checked: a field cannot be written outside edit state, and a
    // read-only field cannot be written even inside it.
    void editingNeedsEditState()
    {
        Dataset ds;
        makeOficio(ds);
        addRow(ds, {"101", 1, 10.0, "x"});
        QVERIFY_THROWS_EXCEPTION(ds::Error, ds.field("NOME").setAsString("y"));
        ds.setFieldReadOnly("NOME", true);
        ds.edit();
        QVERIFY_THROWS_EXCEPTION(ds::Error, ds.field("NOME").setAsString("y"));
        ds.cancel();
        QCOMPARE(ds.field("NOME").asString(), QString("x"));
        // Goes through the const overload of field, which must read the same stored value.
        QCOMPARE(std::as_const(ds).field("NOME").asString(), QString("x"));
    }

    void readOnlyAndNoInsertModes()
    {
        Dataset ds;
        makeOficio(ds);
        addRow(ds, {"101", 1, 10.0, "x"});
        // With inserts off, append and insert return false and add nothing, while a read-only
        // dataset throws on edit and delete. Callers therefore have to check the result in the
        // first case and catch in the second.
        ds.setInsertsAllowed(false);
        QVERIFY(!ds.append());
        QVERIFY(!ds.insert());
        QCOMPARE(ds.recordCount(), 1);
        ds.edit();   // editing stays allowed
        ds.field("NOME").setAsString("y");
        ds.post();
        ds.setReadOnly(true);
        QVERIFY_THROWS_EXCEPTION(ds::Error, ds.edit());
        QVERIFY_THROWS_EXCEPTION(ds::Error, ds.deleteRecord());
        QCOMPARE(ds.field("NOME").asString(), QString("y"));
    }

    void insertGoesBeforeTheCurrentRow()
    {
        // Rows inserted one after the other each land before the previous one.
        Dataset ds;
        ds.setFieldDefs({FieldDef::text("CODIGO", 6)});
        ds.createDataSet();
        for (const char *code : {"01", "02", "03"}) {
            ds.insert();
            ds.field("CODIGO").setAsString(code);
            ds.post();
        }
        QCOMPARE(column(ds, "CODIGO"), QStringList({"03", "02", "01"}));
        // The last row is "01" at position 2. Inserting there takes over position 2 and pushes
        // "01" to 3, and the posted row stays current.
        ds.last();
        ds.insert();
        ds.field("CODIGO").setAsString("XX");
        ds.post();
        QCOMPARE(column(ds, "CODIGO"), QStringList({"03", "02", "XX", "01"}));
        QCOMPARE(ds.position(), 2);
    }

    void changeLogFollowsEveryEdit()
    {
        Dataset ds;
        makeOficio(ds);
        addRow(ds, {"101", 1, 10.0, "a"});
        addRow(ds, {"102", 1, 20.0, "b"});
        addRow(ds, {"103", 1, 30.0, "c"});
        // Takes the three rows as the new baseline. Without it they would still count as inserted,
        // and the edit and the delete below would not show up as changes of their own kind.
        ds.mergeChangeLog();
        QCOMPARE(ds.changeCount(), 0);

        ds.first();
        ds.edit();
        ds.field("NOME").setAsString("A");
        ds.post();
        QCOMPARE(ds.updateStatus(), Dataset::Modified);
        QCOMPARE(ds.field("NOME").oldValue().toString(), QString("a"));
        ds.next();
        ds.deleteRecord();
        addRow(ds, {"104", 1, 40.0, "d"});
        QCOMPARE(ds.updateStatus(), Dataset::Inserted);
        // One modified, one deleted and one inserted row. The deleted row has left the view but
        // still counts, because its removal is a change not yet merged.
        QCOMPARE(ds.changeCount(), 3);

        // An edit that changes nothing logs nothing.
        ds.locate("CODIGO", "103");
        ds.edit();
        ds.field("NOME").setAsString("c");
        ds.post();
        QCOMPARE(ds.changeCount(), 3);

        ds.cancelUpdates();
        QCOMPARE(ds.changeCount(), 0);
        QCOMPARE(column(ds, "NOME"), QStringList({"a", "b", "c"}));
    }

    void revertRecordBringsOneRowBack()
    {
        Dataset ds;
        makeOficio(ds);
        addRow(ds, {"101", 1, 10.0, "a"});
        addRow(ds, {"102", 1, 20.0, "b"});
        ds.mergeChangeLog();
        ds.first();
        // The id is taken before the delete because a deleted row has no position by which to name
        // it later.
        const quint64 firstId = ds.rowId(0);
        ds.deleteRecord();
        ds.edit();
        ds.field("NOME").setAsString("B");
        ds.post();
        // Undoes only the current row: "B" goes back to "b" while the deletion of the first row
        // stays in the log. Reverting that deletion by id then puts the row back in its old place,
        // before "b".
        ds.revertRecord();
        QCOMPARE(column(ds, "NOME"), QStringList({"b"}));
        QVERIFY(ds.revertChange(firstId));
        QCOMPARE(column(ds, "NOME"), QStringList({"a", "b"}));
        QCOMPARE(ds.changeCount(), 0);
    }

    // A row inserted and deleted since the last merge cancels out, so the count returns to 0 and
    // not to 2. Cancelling an append on an empty dataset must likewise leave no row and a position
    // of -1.
    void deletingAnInsertedRowLeavesNoTrace()
    {
        Dataset ds;
        makeOficio(ds);
        addRow(ds, {"101", 1, 10.0, "a"});
        ds.deleteRecord();
        QCOMPARE(ds.changeCount(), 0);
        QVERIFY(ds.isEmpty());
        ds.append();
        ds.cancel();
        QVERIFY(ds.isEmpty());
        QCOMPARE(ds.position(), -1);
    }

    void indexOrdersAndKeepsOrder()
    {
        Dataset ds;
        makeOficio(ds);
        ds.setIndexFieldNames("CODIGO;ORDEM");
        addRow(ds, {"302", 2, 1.0, "Liquidado"});
        addRow(ds, {"101", 1, 2.0, "x"});
        addRow(ds, {"302", 1, 3.0, "Empenhado"});
        QCOMPARE(column(ds, "NOME"), QStringList({"x", "Empenhado", "Liquidado"}));
        QCOMPARE(ds.field("NOME").asString(), QString("Empenhado"));   // the posted row is current

        // An edit that changes the key moves the row and the current row with it.
        ds.first();
        ds.edit();
        ds.field("CODIGO").setAsString("999");
        ds.post();
        QCOMPARE(column(ds, "CODIGO"), QStringList({"302", "302", "999"}));
        QCOMPARE(ds.position(), 2);
    }

    void namedIndexesDescendingAndCaseInsensitive()
    {
        Dataset ds;
        makeOficio(ds);
        for (const char *name : {"beta", "Alfa", "alfa", "Gama"})
            addRow(ds, {"1", 1, 1.0, name});
        // The four parts are the index name, its fields, its options and the list of fields sorted
        // in descending order.
        ds.addIndex({"idxNOMEAsc", {"NOME"}, {}, {}});
        ds.addIndex({"idxNOMEDec", {"NOME"}, ds::IndexDef::Descending, {}});
        ds.addIndex({"idxCI", {"NOME"}, ds::IndexDef::CaseInsensitive, {}});
        ds.setIndexName("idxNOMEAsc");
        // Letters decide first and case only breaks ties, with lower case ahead: "alfa", "Alfa",
        // then "beta" before "Gama". Comparing plain character codes would put the capitals first.
        QCOMPARE(column(ds, "NOME"), QStringList({"alfa", "Alfa", "beta", "Gama"}));
        ds.locate("NOME", "beta");
        ds.setIndexName("idxNOMEDec");
        QCOMPARE(column(ds, "NOME"), QStringList({"Gama", "beta", "Alfa", "alfa"}));
        QCOMPARE(ds.field("NOME").asString(), QString("beta"));   // same current row
        ds.setIndexName("idxCI");   // equal keys keep their natural order
        QCOMPARE(column(ds, "NOME"), QStringList({"Alfa", "alfa", "beta", "Gama"}));
        QVERIFY_THROWS_EXCEPTION(ds::Error, ds.setIndexName("nenhum"));
        ds.setIndexFieldNames(QString());
        QCOMPARE(column(ds, "NOME"), QStringList({"beta", "Alfa", "alfa", "Gama"}));
    }

    // By character code "Á" and "É" come after "Z"; the order must compare the base letter first.
    void accentsSortBesideTheirLetter()
    {
        Dataset ds;
        makeOficio(ds);
        for (const char *name : {"Zeca", "Ágata", "Abel", "Érica"})
            addRow(ds, {"1", 1, 1.0, QString::fromUtf8(name)});
        ds.setIndexFieldNames("NOME");
        QCOMPARE(column(ds, "NOME"), QString::fromUtf8("Abel,Ágata,Érica,Zeca").split(','));
    }

    // A name asked for on every row finds its field again after the fields
    // change places.
    void aNameFollowsItsFieldWhenTheFieldsChange()
    {
        // The same string object is used before and after the change. NOME moves from index 3 to
        // index 0, and the new dataset has only two fields, so a position remembered for the name
        // would be out of range.
        const QString nome = QStringLiteral("NOME");
        Dataset ds;
        makeOficio(ds);
        addRow(ds, {"101", 1, 1.0, "antes"});
        QCOMPARE(ds.field(nome).asString(), QStringLiteral("antes"));
        ds.close();
        ds.setFieldDefs({FieldDef::text("NOME", 40), FieldDef::text("CODIGO", 3)});
        ds.createDataSet();
        addRow(ds, {"depois", "102"});
        QCOMPARE(ds.field(nome).asString(), QStringLiteral("depois"));
        QCOMPARE(ds.fieldIndex(nome), 0);
    }

    void codesSortCharacterByCharacterAmongTexts()
    {
        // Codes of digits alone, codes with letters and the empty text in one
        // order: a shorter prefix first, digits before letters, no numeric order.
        Dataset ds;
        makeOficio(ds);
        for (const char *name : {"9", "1a", "10", "", "1", "01", "Á1", "A10"})
            addRow(ds, {"1", 1, 1.0, QString::fromUtf8(name)});
        ds.setIndexFieldNames("NOME");
        // "Á1" comes before "A10" because the accent is ignored at first: "A1" is a prefix of
        // "A10", and the shorter text wins before the accent could matter.
        QCOMPARE(column(ds, "NOME"), QString::fromUtf8(",01,1,10,1a,9,Á1,A10").split(','));
    }

    // Rows already loaded are ordered as a row posted later is placed: nulls
    // first, a descending field, equal keys in the order they came.
    void nullsFirstDescendingFieldsAndEqualKeys()
    {
        Dataset ds;
        makeOficio(ds);
        const QVariant nulo;
        addRow(ds, {"2", 1, 1.0, "b"});
        addRow(ds, {nulo, 5, 1.0, "a"});
        addRow(ds, {"10", nulo, 1.0, "c"});
        addRow(ds, {"2", 3, 1.0, "d"});
        addRow(ds, {"", 2, 1.0, "e"});
        addRow(ds, {nulo, 1, 1.0, "f"});
        addRow(ds, {"2", 3, 1.0, "g"});
        ds.addIndex({"idx", {"CODIGO", "ORDEM"}, {}, {"ORDEM"}});
        ds.setIndexName("idx");
        // CODIGO ascends and ORDEM descends. The null codes give a (5) and f (1), then the empty
        // text e, then "10", which as text precedes "2". Within "2", d and g tie on 3 and keep
        // their arrival order ahead of b with 1.
        QCOMPARE(column(ds, "NOME"), QStringList({"a", "f", "e", "c", "d", "g", "b"}));
        addRow(ds, {"2", 3, 1.0, "h"});
        addRow(ds, {"10", 0, 1.0, "i"});
        // Rows posted one at a time must land where the full sort would put them. The new h ties
        // with d and g and goes after them; i with ORDEM 0 goes before c, because in a descending
        // field null comes last.
        QCOMPARE(column(ds, "NOME"), QStringList({"a", "f", "e", "i", "c", "d", "g", "h", "b"}));
    }

    void filtersAndTotals()
    {
        Dataset ds;
        makeOficio(ds);
        addRow(ds, {"101", 1, 0.1, "a"});
        addRow(ds, {"102", 1, 0.2, "b"});
        addRow(ds, {"101", 2, 0.7, "c"});
        addRow(ds, {"103", 1, QVariant(), "d"});
        // The sum is a decimal with four places, so 0.1 + 0.2 + 0.7 is exactly 1.0000, and the
        // null value is skipped.
        QCOMPARE(ds.sum("VALOR").value<fb::Decimal>(), fb::Decimal(10000, 4));   // exact 1.0000

        ds.setFilter("CODIGO", "101");
        QCOMPARE(ds.recordCount(), 2);
        QCOMPARE(ds.sum("VALOR").value<fb::Decimal>(), fb::Decimal(8000, 4));
        // A row that no longer passes the filter leaves the view when posted.
        ds.first();
        ds.edit();
        ds.field("CODIGO").setAsString("109");
        ds.post();
        QCOMPARE(column(ds, "NOME"), QStringList({"c"}));

        // A new filter replaces the previous one and does not add to it: "d" has code 103, which
        // the filter on 101 would have hidden.
        ds.setFilter([](const ds::RowRef &row) { return row.asString("NOME") > "b"; });
        QCOMPARE(column(ds, "NOME"), QStringList({"c", "d"}));
        ds.setFilter([](const ds::RowRef &row) { return row.isNull("VALOR"); });
        // Only "d" is left, with a null value, so the sum is an invalid variant and not zero;
        // callers can tell "no values" from a total of 0.
        QVERIFY(!ds.sum("VALOR").isValid());
        ds.clearFilter();
        QCOMPARE(ds.recordCount(), 4);
        QVERIFY_THROWS_EXCEPTION(ds::Error, ds.sum("NOME"));
    }

    void locateAndLookup_data()
    {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QVariantList>("keys");
        QTest::addColumn<int>("options");
        QTest::addColumn<QString>("found");   // NOME of the row found, empty when none

        QTest::newRow("one field") << "CODIGO" << QVariantList{"102"} << 0 << "Maria";
        // Fields are separated by semicolons and matched to the keys by position, so both lists
        // need the same order.
        QTest::newRow("two fields") << "CODIGO;ORDEM" << QVariantList{"101", 2} << 0 << "Jose";
        QTest::newRow("case matters by default") << "NOME" << QVariantList{"maria"} << 0 << "";
        QTest::newRow("case-insensitive") << "NOME" << QVariantList{"maria"} << int(Dataset::CaseInsensitive)
                                          << "Maria";
        // Both "Joao" and "Jose" begin with "Jo", and the first in view order wins although the
        // current row is the last one.
        QTest::newRow("partial key") << "NOME" << QVariantList{"Jo"} << int(Dataset::PartialKey) << "Joao";
        QTest::newRow("partial, case-insensitive")
            << "NOME" << QVariantList{"jos"} << int(Dataset::PartialKey | Dataset::CaseInsensitive) << "Jose";
        QTest::newRow("a partial key is no match without the option") << "NOME" << QVariantList{"Jo"} << 0 << "";
        QTest::newRow("null matches null") << "VALOR" << QVariantList{QVariant()} << 0 << "Maria";
        // The key is converted to the field's type before comparing, so the text "1,5" equals the
        // stored currency 1.5.
        QTest::newRow("number given as text") << "VALOR" << QVariantList{"1,5"} << 0 << "Joao";
    }

    void locateAndLookup()
    {
        QFETCH(QString, fields);
        QFETCH(QVariantList, keys);
        QFETCH(int, options);
        QFETCH(QString, found);
        Dataset ds;
        makeOficio(ds);
        addRow(ds, {"101", 1, 1.5, "Joao"});
        addRow(ds, {"102", 1, QVariant(), "Maria"});
        addRow(ds, {"101", 2, 2.0, "Jose"});
        // Starts on "Jose", so that a search without a match can be seen to leave the current row
        // alone.
        ds.last();
        const bool ok = ds.locate(fields, keys, Dataset::LocateOptions(options));
        QCOMPARE(ok, !found.isEmpty());
        QCOMPARE(ds.field("NOME").asString(), found.isEmpty() ? QString("Jose") : found);   // no match: no move
        // Lookup takes no options, so it is compared only on the rows that search with none.
        if (options == 0)
            QCOMPARE(ds.lookup(fields, keys, "NOME").toString(), found);
    }

    void navigationLoops()
    {
        Dataset ds;
        makeOficio(ds);
        for (int i = 1; i <= 4; ++i)
            addRow(ds, {QString::number(100 + i), i, double(i), "n"});
        int seen = 0;
        // The end flag rises only when next is called on the last row, not on arriving there;
        // otherwise the loop would count 3 instead of 4.
        for (ds.first(); !ds.eof(); ds.next())
            ++seen;
        QCOMPARE(seen, 4);
        seen = 0;
        for (ds.last(); !ds.bof(); ds.prior())
            ++seen;
        QCOMPARE(seen, 4);
        // Deleting inside a loop: the next row becomes current, the end is reached.
        ds.first();
        // Deleting 2 makes 3 current, so a call to next after it would skip a row. When 4, the
        // last row, is deleted, eof must become true, or the loop would go on to test 3 again.
        while (!ds.eof()) {
            if (ds.field("ORDEM").asInteger() % 2 == 0)
                ds.deleteRecord();
            else
                ds.next();
        }
        QCOMPARE(column(ds, "ORDEM"), QStringList({"1", "3"}));
    }

    void movingPostsThePendingEdit()
    {
        Dataset ds;
        makeOficio(ds);
        addRow(ds, {"101", 1, 1.0, "a"});
        addRow(ds, {"102", 2, 2.0, "b"});
        ds.first();
        ds.edit();
        ds.field("NOME").setAsString("A");
        ds.next();
        QCOMPARE(ds.state(), Dataset::Browse);
        QCOMPARE(column(ds, "NOME"), QStringList({"A", "b"}));
        // A new row left untouched (only defaults set) goes away on a move.
        connect(&ds, &Dataset::newRecord, &ds, [&ds] { ds.field("ORDEM").setAsInteger(9); });
        ds.append();
        ds.first();
        QCOMPARE(ds.recordCount(), 2);
        ds.append();
        ds.field("NOME").setAsString("c");
        ds.first();
        QCOMPARE(column(ds, "NOME"), QStringList({"A", "b", "c"}));
        // The three inserted rows count once each; the edit from "a" to "A" adds nothing, since
        // that row was already new.
        QCOMPARE(ds.changeCount(), 3);
    }

    // Runs a long mix of operations under Qt's model tester, which fails the test when the signals
    // and the model's contents disagree. The tester is attached before the fields exist, so it
    // also sees the dataset being created.
    void viewsStayConsistent()
    {
        Dataset ds;
        DatasetModel model(&ds);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy states(&ds, &Dataset::stateChanged);
        QSignalSpy current(&ds, &Dataset::currentRowChanged);
        makeOficio(ds);
        ds.setIndexFieldNames("NOME");
        QPersistentModelIndex watched;
        for (const char *name : {"m", "c", "x", "a"}) {
            addRow(ds, {"1", 1, 1.0, name});
            // Taken once, when "m" is the only row. The later rows sort around it, so the index
            // has to be carried along to stay on "m".
            if (!watched.isValid())
                watched = model.index(0, 3);
        }
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(model.data(watched, Qt::DisplayRole).toString(), QString("m"));
        ds.locate("NOME", "m");
        ds.edit();
        ds.field("NOME").setAsString("z");   // shown at once from the edit buffer
        QCOMPARE(model.data(model.index(ds.position(), 3), Qt::DisplayRole).toString(), QString("z"));
        ds.post();   // moves to the end
        QCOMPARE(model.data(watched, Qt::DisplayRole).toString(), QString("z"));
        // After the post the order is a, c, x, z, and the watched index must have followed its row
        // to position 3.
        QCOMPARE(watched.row(), 3);
        // From here on the calls matter mainly for the signals they send: insert and cancel,
        // filter on and off, delete and restore, then a new set of fields.
        ds.insert();
        ds.cancel();
        ds.setFilter("NOME", "c");
        ds.clearFilter();
        ds.first();
        ds.deleteRecord();
        ds.cancelUpdates();
        ds.setFieldDefs({FieldDef::integer("X")});
        ds.createDataSet();
        QCOMPARE(model.columnCount(), 1);
        QVERIFY(states.count() > 0);
        QVERIFY(current.count() > 0);
        QCOMPARE(states.last().at(0).value<Dataset::State>(), Dataset::Browse);
    }

    void newRecordSignalSetsDefaults()
    {
        Dataset ds;
        makeOficio(ds);
        // The signal comes during append, with the new row already open for editing, so a handler
        // can set fields and the defaults are there when append returns.
        connect(&ds, &Dataset::newRecord, &ds, [&ds] { ds.field("ORDEM").setAsInteger(1); });
        ds.append();
        QCOMPARE(ds.field("ORDEM").asInteger(), 1);
    }
};

// Provides a main with only a core application, which is enough because nothing here draws. The
// moc include has to follow because the class with Q_OBJECT is defined in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TstDataset)
#include "tst_dataset.moc"
