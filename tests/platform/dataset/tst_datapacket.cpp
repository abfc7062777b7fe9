// XML and binary data packets: round trips, a packet written by hand in the
// platform's layout, and files that must be refused without touching the
// dataset.

#include "dataset.h"
#include "limitearquivo.h"


#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QSignalSpy>
#include <QtEndian>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

using ds::Dataset;
using ds::FieldDef;
using ds::FieldType;

// Makes the enum usable as a column type: addColumn<Dataset::FileFormat> and QFETCH pass table
// values through Qt's meta-type system.
Q_DECLARE_METATYPE(Dataset::FileFormat)

namespace {

// VARUR_TEST_DATA has to be a string literal, because it is joined to the folder name while
// compiling, inside QStringLiteral.
QString dataFile(const char *name)
{
    return QStringLiteral(VARUR_TEST_DATA "/platform/dataset/") + QLatin1String(name);
}

// The order of the list is the field order that compareContent walks by index. CODIGO is required
// and STATUS is read-only so that both flags take part in the round trips. Being read-only, STATUS
// gets no value in fill() and stays null in every row.
QList<FieldDef> everyType()
{
    return {FieldDef::smallInt("CURTO"),
            FieldDef::integer("CODIGO").setRequired(),
            FieldDef::largeInt("GRANDE"),
            FieldDef::floating("TAXA"),
            FieldDef::currency("VALOR"),
            FieldDef::numeric("SALDO", 15, 2),
            FieldDef::text("NOME", 40),
            FieldDef::fixedText("STATUS", 11).setReadOnly(),
            FieldDef::memo("LINHA"),
            FieldDef::blob("BYTES"),
            FieldDef::date("DATA"),
            FieldDef::dateTime("MOMENTO"),
            FieldDef::time("HORA"),
            FieldDef::boolean("ATIVO")};
}

// Gives a dataset three posted rows: one with values chosen to be hard to carry, one with nulls,
// and one with empty or zero values. Each row sets CODIGO, since that field is required. Posting
// leaves the rows as pending changes, so a caller that wants a change count of zero has to load
// the saved packet into another dataset.
void fill(Dataset &ds)
{
    ds.setFieldDefs(everyType());
    ds.createDataSet();
    QByteArray bytes;
    // All 256 byte values, including zero, control characters and bytes that are no valid UTF-8,
    // so a blob written as plain text or cut at a zero byte would not compare equal.
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    ds.append();
    ds.field("CURTO").setAsInteger(-32768);
    ds.field("CODIGO").setAsInteger(1);
    // The largest 64-bit integer has 19 digits, more than a double can hold exactly, so it must
    // not pass through floating point on the way.
    ds.field("GRANDE").setAsInteger(std::numeric_limits<qint64>::max());
    // One third has no finite decimal form: the XML text must carry enough digits for the value
    // read back to compare equal.
    ds.field("TAXA").setAsFloat(1.0 / 3.0);
    // A Decimal is a whole mantissa and a count of decimals: 12345678 with 4 is 1234.5678.
    ds.field("VALOR").setAsDecimal(fb::Decimal(12345678, 4));
    // This is -0.05. The whole part is zero, so the sign survives only if it is kept apart from
    // the whole part.
    ds.field("SALDO").setAsDecimal(fb::Decimal(-5, 2));
    // The text mixes characters that XML must escape with accents, curly quotes, a dash and a euro
    // sign. All of them exist in Windows-1252, which largePackets needs when it re-encodes this
    // content; a character outside that set would make its encoder report an error.
    ds.field("NOME").setAsString(QString::fromUtf8("São João d'Água – “aspas” € ºª <&>\""));
    // An XML parser turns raw line breaks and tabs inside an attribute into spaces, so this text
    // comes back equal only if they were written as character references. The run of spaces and
    // the trailing one must survive too.
    ds.field("LINHA").setAsString(QString::fromUtf8("linha 1\r\nlinha 2\tcom tab   e  espaços "));
    ds.field("BYTES").setValue(bytes);
    ds.field("DATA").setAsDate(QDate(1899, 12, 30));
    // The 250 milliseconds here and the 999 in the next value show that times are not cut to whole
    // seconds.
    ds.field("MOMENTO").setAsDateTime(QDateTime(QDate(2013, 3, 5), QTime(14, 30, 15, 250)));
    ds.field("HORA").setAsTime(QTime(23, 59, 59, 999));
    ds.field("ATIVO").setAsBoolean(false);
    ds.post();
    ds.append();   // every value null but the key
    ds.field("CODIGO").setAsInteger(2);
    ds.post();
    ds.append();   // empty texts are not nulls
    ds.field("CODIGO").setAsInteger(3);
    // QString("") is empty but not null, unlike QString(), and the field has to keep that
    // difference through a save and a load.
    ds.field("NOME").setAsString(QString(""));
    ds.field("LINHA").setAsString(QString(""));
    ds.field("BYTES").setValue(QByteArray(""));
    // Zero must stay a value and not turn into a null, in the same way as the empty texts.
    ds.field("VALOR").setAsDecimal(fb::Decimal(0, 4));
    ds.field("ATIVO").setAsBoolean(true);
    ds.post();
}

// Compares definitions first and values after, reading by row and field index so that neither
// dataset's current row moves. A failing check returns from this helper alone: the test is marked
// as failed, but its caller goes on with its next line.
void compareContent(Dataset &actual, Dataset &expected)
{
    // The counts are compared before the loops so that the indexes taken from `expected` are also
    // valid in `actual`.
    QCOMPARE(actual.fieldCount(), expected.fieldCount());
    for (int f = 0; f < expected.fieldCount(); ++f) {
        const FieldDef &a = actual.fieldDef(f);
        const FieldDef &e = expected.fieldDef(f);
        QCOMPARE(a.name, e.name);
        // The enum is compared as an int so that a failure prints readable numbers.
        QCOMPARE(int(a.type), int(e.type));
        QCOMPARE(a.size, e.size);
        QCOMPARE(a.scale, e.scale);
        QCOMPARE(a.required, e.required);
        QCOMPARE(a.readOnly, e.readOnly);
    }
    QCOMPARE(actual.recordCount(), expected.recordCount());
    for (int r = 0; r < expected.recordCount(); ++r)
        for (int f = 0; f < expected.fieldCount(); ++f)
            QVERIFY2(actual.value(r, f) == expected.value(r, f),
                     qPrintable(QStringLiteral("row %1 field %2: %3 != %4")
                                    .arg(r)
                                    .arg(expected.fieldDef(f).name, actual.value(r, f).toString(),
                                         expected.value(r, f).toString())));
}

// A binary packet of one field named V holding `value`, whose definition is
// then changed by hand to type `code` and width `size`, with its checksum
// made good again: a file that a damaged or foreign writer could leave.
QByteArray binaryWithDefinition(const FieldDef &written, const QVariant &value, quint8 code, qint32 size)
{
    // The value is posted under the definition `written`, which has to be able to hold it; only
    // the bytes of the finished packet are narrowed afterwards. That is how a value gets into a
    // file whose field could not have accepted it.
    Dataset ds;
    ds.setFieldDefs({written});
    ds.createDataSet();
    ds.append();
    ds.field("V").setValue(value);
    ds.post();
    QByteArray payload = ds.toBinary();
    // The last 32 bytes are the SHA-256 of everything before them. They come off here and are
    // computed again once the bytes are changed; with the old digest the load would stop at the
    // checksum and the definition would not be tested.
    payload.chop(32);
    // magic 8, version 2, field count 4, name length 4, name "V" 1: the type code, then the size.
    payload[19] = char(code);
    // The size fills bytes 20 to 23, directly after the type code, and is overwritten in place, so
    // no later offset moves. The rest of the definition, decimals included, stays as `written`
    // gave it, which is why callers choose the scale there.
    qToLittleEndian<qint32>(size, payload.data() + 20);
    return payload + QCryptographicHash::hash(payload, QCryptographicHash::Sha256);
}

// A binary packet of one date or date-time field named V whose one value
// lies on the Julian day `day`, with its checksum made good: a file that a
// damaged or foreign writer could leave.
QByteArray binaryOnDay(const FieldDef &written, qint64 day)
{
    Dataset ds;
    ds.setFieldDefs({written});
    ds.createDataSet();
    ds.append();
    // An ordinary date is stored first so that the row holds a value whose day can be overwritten.
    // The same call serves date and date-time fields, as both keep the day at the same offset.
    ds.field("V").setAsDate(QDate(2013, 3, 5));
    ds.post();
    QByteArray payload = ds.toBinary();
    // Drops the SHA-256 digest, which is computed again below over the altered bytes.
    payload.chop(32);
    // The field's definition ends at 29, the row count takes 4, the null bitmap 1: the day.
    qToLittleEndian<qint64>(day, payload.data() + 34);
    return payload + QCryptographicHash::hash(payload, QCryptographicHash::Sha256);
}

// Builds a packet of two rows: the first holds 1, which must be valid for the field passed in, and
// the second holds `value`. Refusals are therefore expected on row 2, which shows that the row
// number in the message is counted. The value goes in unescaped, so it must already be legal
// inside an attribute.
QByteArray xmlWithField(const QByteArray &field, const QByteArray &value)
{
    return R"(<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA><FIELDS>)" + field
        + R"(</FIELDS><PARAMS/></METADATA><ROWDATA><ROW V="1"/><ROW V=")" + value + R"("/></ROWDATA></DATAPACKET>)";
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once for each table row, with QFETCH picking the
// columns by name and type.
class TstDatapacket : public QObject
{
    Q_OBJECT

private:
    // One folder for the whole run, removed with the test object. Table rows of one test reuse the
    // same path and overwrite the file of the row before, so a test must write its file before
    // reading it.
    QTemporaryDir m_dir;

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<Dataset::FileFormat>("format");
        QTest::newRow("xml") << Dataset::Xml;
        QTest::newRow("binary") << Dataset::Binary;
    }

    // Saves the rows of fill() and loads them into a fresh dataset, then compares twice: value by
    // value, and as the XML text both datasets produce.
    void roundTrip()
    {
        QFETCH(Dataset::FileFormat, format);
        Dataset original;
        fill(original);
        // A file named .XML is read whatever its format.
        const QString path = m_dir.filePath(QStringLiteral("DOC_OFICIO.XML"));
        original.saveToFile(path, format);
        Dataset loaded;
        loaded.loadFromFile(path);
        compareContent(loaded, original);
        // Loaded rows count as the saved state: the rows appended in `original` must not come back
        // as pending changes.
        QCOMPARE(loaded.changeCount(), 0);
        QCOMPARE(loaded.toXml(), original.toXml());
        // Nothing has moved the cursor since the load, so this reads the first row, whose NOME has
        // text.
        QVERIFY(loaded.field("NOME").isNull() == false);
        loaded.last();
        // This is the check that tells empty from null. The comparison after it could not, because
        // a null QString and an empty one compare equal.
        QVERIFY(!loaded.field("NOME").isNull());
        QCOMPARE(loaded.field("NOME").asString(), QString(""));
    }

    // A packet of more than a megabyte is read from its file a piece at a
    // time when it is UTF-8 XML: the same content as a small one, in both
    // formats and in an XML declared in a single-byte encoding; cut short,
    // it is refused and the dataset keeps what it had.
    void largePackets_data()
    {
        QTest::addColumn<Dataset::FileFormat>("format");
        QTest::addColumn<QByteArray>("encoding");   // XML declared in this encoding instead; empty: as written
        QTest::newRow("xml") << Dataset::Xml << QByteArray();
        QTest::newRow("xml in windows-1252") << Dataset::Xml << QByteArray("windows-1252");
        QTest::newRow("binary") << Dataset::Binary << QByteArray();
    }

    // Runs in three stages: save a big packet, in one case re-encoded as Windows-1252, load it and
    // compare everything, then cut the file and check that loading it again fails without changing
    // what was loaded.
    void largePackets()
    {
        QFETCH(Dataset::FileFormat, format);
        QFETCH(QByteArray, encoding);
        Dataset original;
        fill(original);
        // Starts at 4 because fill() has used the keys 1 to 3; the dataset ends with 24999 rows.
        for (int i = 4; i < 25000; ++i) {
            original.append();
            original.field("CODIGO").setAsInteger(i);
            // Every row has multi-byte characters and escaped ones, so many of them fall near the
            // places where a reader splits the file into pieces.
            original.field("NOME").setAsString(QString::fromUtf8("Conceição nº %1 “ação” <&>").arg(i));
            // The remainders keep the parts valid: days 0 to 364 after 1 January 2013 and hours 0
            // to 23.
            original.field("MOMENTO").setAsDateTime(QDateTime(QDate(2013, 1, 1).addDays(i % 365), QTime(i % 24, 0)));
            // Each third row leaves SALDO null, so the set of attributes varies from row to row.
            // The amounts cross zero: 4 gives -499.72, 7142 gives -0.06 and 7144 gives 0.08.
            if (i % 3)
                original.field("SALDO").setAsDecimal(fb::Decimal(i * 7 - 50000, 2));
            original.post();
        }
        const QString path = m_dir.filePath(QStringLiteral("grande.xml"));
        original.saveToFile(path, format);
        if (!encoding.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QString text = QString::fromUtf8(file.readAll());
            file.close();
            // The declaration is changed while the content is still a QString, before encoding, so
            // that the encoding it names and the bytes of the file agree.
            text.replace(QStringLiteral("encoding=\"UTF-8\""), QStringLiteral("encoding=\"%1\"").arg(encoding));
            QStringEncoder encoder(encoding.constData());
            // The encoder works only when its result is turned into a QByteArray, so hasError()
            // has an answer only after this line. An error would mean a character missing from the
            // target encoding.
            const QByteArray bytes = encoder(text);
            QVERIFY(!encoder.hasError());
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The file object goes out of scope right after this, which flushes and closes it
            // before the size is read and the packet is loaded.
            file.write(bytes);
        }
        // Checks the test itself: below 1048576 bytes the reading by pieces would not be
        // exercised. With 24999 rows that takes about 42 bytes a row.
        QVERIFY(QFileInfo(path).size() > 1024 * 1024);
        Dataset loaded;
        loaded.loadFromFile(path);
        compareContent(loaded, original);

        // The same file without its last bytes.
        QFile file(path);
        // ReadWrite keeps the content of the file; WriteOnly alone would empty it on opening and
        // there would be nothing left to cut.
        QVERIFY(file.open(QIODevice::ReadWrite));
        // In XML the 100 bytes go past the closing tags, 23 characters, into the rows. In the
        // binary packet they take the 32 bytes of the checksum and some of the data before it.
        QVERIFY(file.resize(file.size() - 100));
        file.close();
        const QByteArray before = loaded.toXml();
        QVERIFY_THROWS_EXCEPTION(ds::Error, loaded.loadFromFile(path));
        // `loaded` was full before the failed load, so equal XML shows that the reader did not
        // replace or clear rows before it had accepted the whole file.
        QCOMPARE(loaded.toXml(), before);
    }

    // Pins the text of the written file piece by piece. The searches compare bytes, so the order
    // of the attributes, their spelling and the missing blanks between elements are part of what
    // is checked: a change in the writer that is harmless to a parser still fails here.
    void xmlFileLayout()
    {
        Dataset ds;
        ds.setFieldDefs({FieldDef::integer("CODIGO").setRequired(), FieldDef::text("NOME", 40),
                         FieldDef::currency("VALOR"), FieldDef::numeric("SALDO", 15, 2), FieldDef::memo("LINHA")});
        ds.createDataSet();
        ds.append();
        ds.field("CODIGO").setAsInteger(1);
        ds.field("NOME").setAsString(QString::fromUtf8("Conceição"));
        // 123450 with 2 decimals must be written as 1234.50, with a point and with its last zero.
        // VALOR and LINHA stay unset and so must be absent from the row.
        ds.field("SALDO").setAsDecimal(fb::Decimal(123450, 2));
        ds.post();
        const QString path = m_dir.filePath(QStringLiteral("layout.xml"));
        // Called without a format, saveToFile writes XML, as the checks below require.
        ds.saveToFile(path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray xml = file.readAll();
        QVERIFY(xml.startsWith(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"));
        QVERIFY(xml.contains(R"(<DATAPACKET Version="2.0"><METADATA><FIELDS>)"));
        QVERIFY(xml.contains(R"(<FIELD attrname="CODIGO" fieldtype="i4" required="true"/>)"));
        QVERIFY(xml.contains(R"(<FIELD attrname="NOME" fieldtype="string" WIDTH="40"/>)"));
        QVERIFY(xml.contains(R"(<FIELD attrname="VALOR" fieldtype="r8" SUBTYPE="Money"/>)"));
        QVERIFY(xml.contains(R"(<FIELD attrname="SALDO" fieldtype="fixedFMT" DECIMALS="2" WIDTH="15"/>)"));
        QVERIFY(xml.contains(R"(<FIELD attrname="LINHA" fieldtype="bin.hex" SUBTYPE="Text"/>)"));
        QVERIFY(xml.contains(R"(</FIELDS><PARAMS/></METADATA><ROWDATA>)"));
        // Nulls are left out; the text is UTF-8.
        QVERIFY(xml.contains(QString::fromUtf8(R"(<ROW CODIGO="1" NOME="Conceição" SALDO="1234.50"/>)").toUtf8()));
    }

    // Reads a packet this module did not write, so an error that the writer and the reader share,
    // which a round trip would hide, shows up here.
    void handWrittenPacket()
    {
        Dataset ds;
        ds.loadFromFile(dataFile("datapacket_sample.xml"));
        const QList<QPair<QString, FieldType>> types = {
            {"CODIGO", FieldType::Integer}, {"NOME", FieldType::String},     {"SIGLA", FieldType::FixedChar},
            {"STATUS", FieldType::FixedChar}, {"APELIDO", FieldType::String}, {"VALOR", FieldType::Currency},
            {"SALDO", FieldType::Numeric},  {"TAXA", FieldType::Float},      {"GRANDE", FieldType::LargeInt},
            {"CURTO", FieldType::SmallInt}, {"DATA", FieldType::Date},       {"MOMENTO", FieldType::DateTime},
            {"HORA", FieldType::Time},      {"ATIVO", FieldType::Boolean},   {"OBS", FieldType::Memo}};
        // Fields are looked up by name, so their order in the sample file does not matter to this
        // check.
        for (const auto &t : types)
            QCOMPARE(int(ds.field(t.first).type()), int(t.second));
        QCOMPARE(ds.field("NOME").def().size, 40);
        QCOMPARE(ds.field("APELIDO").def().size, 10);   // string.uni: two bytes a character
        QCOMPARE(ds.field("SALDO").def().scale, 2);
        QVERIFY(ds.field("CODIGO").def().required);
        QVERIFY(ds.field("STATUS").def().readOnly);

        // Row 3 was deleted, row 5 is the newer version of row 2, row 4 was inserted.
        QCOMPARE(ds.recordCount(), 3);
        // The changes recorded in the packet are merged into the rows on loading and are not kept
        // as pending ones.
        QCOMPARE(ds.changeCount(), 0);
        ds.first();
        QCOMPARE(ds.field("NOME").asString(), QString::fromUtf8("João da Conceição"));
        QCOMPARE(ds.field("APELIDO").asString(), QString::fromUtf8("João"));
        // A fixed-width text keeps its trailing blanks: four characters are expected, not two.
        QCOMPARE(ds.field("SIGLA").asString(), QString("JC  "));
        QCOMPARE(ds.field("VALOR").asDecimal(), fb::Decimal(12345000, 4));
        QCOMPARE(ds.field("SALDO").asDecimal(), fb::Decimal(-5, 2));
        QCOMPARE(ds.field("TAXA").asFloat(), 0.125);
        // This is 2^53 + 1, the first whole number a double cannot hold; passing through one would
        // give 9007199254740992.
        QCOMPARE(ds.field("GRANDE").asLargeInt(), Q_INT64_C(9007199254740993));
        QCOMPARE(ds.field("CURTO").asInteger(), -7);
        QCOMPARE(ds.field("DATA").asDate(), QDate(2013, 3, 5));
        QCOMPARE(ds.field("MOMENTO").asDateTime(), QDateTime(QDate(2013, 3, 5), QTime(14, 30, 15, 250)));
        QCOMPARE(ds.field("HORA").asTime(), QTime(8, 5, 9));
        QCOMPARE(ds.field("ATIVO").asBoolean(), true);
        QCOMPARE(ds.field("OBS").asString(), QString("linha 1\r\nlinha 2"));
        ds.next();
        QCOMPARE(ds.field("CODIGO").asInteger(), 2);
        QCOMPARE(ds.field("NOME").asString(), QString::fromUtf8("Maria José"));
        // asString() writes a decimal comma and drops trailing zeros, although a currency keeps 4
        // decimals. Decimal::toString(), used in other tests, writes a point and all decimals.
        QCOMPARE(ds.field("VALOR").asString(), QString("10,5"));   // kept from the version it modifies
        QCOMPARE(ds.field("ATIVO").asBoolean(), false);
        QVERIFY(ds.field("DATA").isNull());
        // The newer version of row 2 took that row's place, so the inserted row 4 comes next and
        // is the last.
        ds.next();
        QCOMPARE(ds.field("CODIGO").asInteger(), 4);
        QCOMPARE(ds.field("NOME").asString(), QString::fromUtf8("Ação em UTF-8 – “aspas”"));
    }

    void changeVersionsWithoutLog_data()
    {
        QTest::addColumn<QByteArray>("rows");
        // What must remain after loading: N followed by S for each record, in order and joined
        // with commas. In the first case the second element has no N, so it changes S of the row
        // before it and leaves N as 1, giving 1b.
        QTest::addColumn<QString>("names");
        QTest::newRow("a modified version follows its row")
            << QByteArray(R"(<ROW N="1" S="a"/><ROW RowState="8" S="b"/><ROW N="2" S="c"/>)") << "1b,2c";
        QTest::newRow("two versions in turn")
            << QByteArray(R"(<ROW N="1" S="a"/><ROW RowState="8" S="b"/><ROW RowState="8" S="z"/>)") << "1z";
        QTest::newRow("a deleted version is skipped")
            << QByteArray(R"(<ROW N="1" S="a"/><ROW RowState="2" N="9" S="x"/>)") << "1a";
        QTest::newRow("inserted and original rows stay")
            << QByteArray(R"(<ROW RowState="1" N="1" S="a"/><ROW RowState="4" N="2" S="b"/>)") << "1a,2b";
    }

    // The packet has an empty PARAMS element and so no change log; the RowState of each row is all
    // the reader has to decide whether the row is kept, skipped or laid over the one before it.
    void changeVersionsWithoutLog()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QString, names);
        const QByteArray xml = R"(<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA><FIELDS>)"
                               R"(<FIELD attrname="N" fieldtype="i4"/><FIELD attrname="S" fieldtype="string" WIDTH="5"/>)"
                               R"(</FIELDS><PARAMS/></METADATA><ROWDATA>)"
            + rows + "</ROWDATA></DATAPACKET>";
        Dataset ds;
        ds.loadFromData(xml, "x.xml");
        QStringList got;
        for (ds.first(); !ds.eof(); ds.next())
            got << ds.field("N").asString() + ds.field("S").asString();
        QCOMPARE(got.join(','), names);
    }

    void ansiFilesAreRead_data()
    {
        QTest::addColumn<QByteArray>("declaration");
        QTest::newRow("no declaration, Windows-1252 bytes") << QByteArray();
        QTest::newRow("declared windows-1252") << QByteArray(R"(<?xml version="1.0" encoding="windows-1252"?>)");
        QTest::newRow("declared ISO-8859-1") << QByteArray(R"(<?xml version="1.0" encoding="ISO-8859-1"?>)");
    }

    void ansiFilesAreRead()
    {
        QFETCH(QByteArray, declaration);
        // The bytes E7 and E3 are ç and ã both in Windows-1252 and in ISO-8859-1, but together
        // they are not valid UTF-8: E7 needs a continuation byte after it and E3 is none. The case
        // without a declaration therefore loads only if the reader falls back from UTF-8. The
        // letter after \xe3 must not be a hexadecimal digit, or the compiler would take it into
        // the escape.
        const QByteArray xml = declaration
            + "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"20\"/>"
              "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW NOME=\"A\xe7\xe3o\"/></ROWDATA></DATAPACKET>";
        Dataset ds;
        ds.loadFromData(xml, "ansi.xml");
        QCOMPARE(ds.field("NOME").asString(), QString::fromUtf8("Ação"));
    }

    // Each row gives the content of a file and a part of the message its refusal must carry, so a
    // file refused for another reason also fails the test.
    void refusedFilesLeaveTheDatasetAsItWas_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");   // a part of the message

        QFile external(dataFile("datapacket_external_entity.xml"));
        QVERIFY(external.open(QIODevice::ReadOnly));
        // A valid packet up to the start of its rows. Cases built on it are wrong only in what
        // they add, so the refusal comes from the rows and not from the definitions.
        const QByteArray head = R"(<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA><FIELDS>)"
                                R"(<FIELD attrname="N" fieldtype="i4"/><FIELD attrname="D" fieldtype="date"/></FIELDS>)"
                                R"(<PARAMS/></METADATA><ROWDATA>)";
        const QByteArray tail = "</ROWDATA></DATAPACKET>";
        QTest::newRow("external entity in a DTD") << external.readAll() << "DTD";
        // &b; would expand to just 40 characters, so no limit on size is involved: the document
        // type declaration is itself the reason for the refusal.
        QTest::newRow("internal entity expansion")
            << QByteArray(R"(<?xml version="1.0"?><!DOCTYPE D [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;">]>)"
                          R"(<DATAPACKET><ROWDATA>&b;</ROWDATA></DATAPACKET>)")
            << "DTD";
        QTest::newRow("undeclared entity") << head + "<ROW N=\"1\"/>&x;" + tail << "line";
        QTest::newRow("another XML document")
            << QByteArray(R"(<?xml version="1.0"?><html><body/></html>)") << "root element is <html>";
        // The tail is left off on purpose, so the input ends in the middle of an attribute.
        QTest::newRow("cut short") << head + "<ROW N=\"1\"/><ROW N=" << "line";
        // 31 February has the right form of eight digits but is no day of the calendar.
        QTest::newRow("bad date") << head + R"(<ROW N="1" D="20130231"/>)" + tail
                                  << "row 1, field 'D': \"20130231\" is not a valid date value";
        QTest::newRow("letters in a number") << head + R"(<ROW N="x1"/>)" + tail << "row 1, field 'N'";
        QTest::newRow("unknown field in a row") << head + R"(<ROW N="1" Z="2"/>)" + tail << "unknown field 'Z'";
        QTest::newRow("unknown field type")
            << QByteArray(R"(<DATAPACKET><METADATA><FIELDS><FIELD attrname="N" fieldtype="nested"/></FIELDS>)"
                          R"(</METADATA></DATAPACKET>)")
            << "unknown type \"nested\"";
        QTest::newRow("no field definitions") << QByteArray("<DATAPACKET><ROWDATA/></DATAPACKET>")
                                              << "no field definitions";
        QTest::newRow("empty file") << QByteArray() << "the file is empty";
        // The length is given because the content starts with a zero byte: taken as a C string it
        // would be empty and repeat the case above.
        QTest::newRow("binary noise") << QByteArray("\x00\x01\x02\xff\xfe garbage", 14) << "Cannot load";

        Dataset good;
        good.setFieldDefs({FieldDef::integer("N"), FieldDef::text("S", 10)});
        good.createDataSet();
        for (int i = 0; i < 3; ++i) {
            good.append();
            good.field("N").setAsInteger(i);
            good.field("S").setAsString("abc");
            good.post();
        }
        const QByteArray binary = good.toBinary();
        QByteArray flipped = binary;
        // Flipping one bit always changes the byte. Byte 40 lies in the definition of the second
        // field, yet the message must speak of the checksum, so the digest has to be checked
        // before the definitions are trusted.
        flipped[40] = char(flipped[40] ^ 0x20);
        QTest::newRow("binary with a changed byte") << flipped << "checksum";
        // Without its last 5 bytes the packet still has more than 32, but the last 32 are no
        // longer the digest of the rest.
        QTest::newRow("binary cut short") << binary.left(binary.size() - 5) << "checksum";
        // Eight bytes are fewer than a digest alone, so this must be reported as a short file and
        // not as a wrong checksum.
        QTest::newRow("binary magic only") << binary.left(8) << "ends too early";

        // Values outside their field's definition, refused with the row and
        // the field as the type errors are (the bad value is on row 2).
        const QByteArray decimals18 = R"(<FIELD attrname="V" fieldtype="fixedFMT" DECIMALS="18" WIDTH="19"/>)";
        // With 18 decimals, 10 needs the mantissa 10^19, above the 64-bit limit of about 9.22 *
        // 10^18. The 1 on the first row needs 10^18 and fits.
        QTest::newRow("fixedFMT with 18 decimals holding 10")
            << xmlWithField(decimals18, "10") << "row 2, field 'V': \"10\" is out of range for the field (numeric(19,18))";
        // The mantissa would be about 10^21, beyond 64 bits, although the declared width of 32
        // would admit that many digits.
        QTest::newRow("bcd of 17 nines with 4 decimals")
            << xmlWithField(R"(<FIELD attrname="V" fieldtype="bcd" DECIMALS="4" WIDTH="32"/>)", "99999999999999999")
            << "row 2, field 'V': \"99999999999999999\" is out of range";
        // At 2 decimals this is 1234567890123450, which has 16 digits. It fits in 64 bits, so it
        // is the precision of 15 that refuses it.
        QTest::newRow("numeric beyond its precision")
            << xmlWithField(R"(<FIELD attrname="V" fieldtype="fixedFMT" DECIMALS="2" WIDTH="15"/>)", "12345678901234.5")
            << "row 2, field 'V': 12345678901234.50 has more digits than the field's precision (15)";
        QTest::newRow("small integer of 100000")
            << xmlWithField(R"(<FIELD attrname="V" fieldtype="i2"/>)", "100000")
            << "row 2, field 'V': 100000 is out of range for the field (small integer)";
        // 2^31, one more than the largest 32-bit integer; the 64-bit case below goes one past its
        // own limit in the same way.
        QTest::newRow("integer beyond 32 bits")
            << xmlWithField(R"(<FIELD attrname="V" fieldtype="i4"/>)", "2147483648") << "row 2, field 'V': \"2147483648\" is out of range";
        QTest::newRow("large integer beyond 64 bits")
            << xmlWithField(R"(<FIELD attrname="V" fieldtype="i8"/>)", "9223372036854775808") << "row 2, field 'V'";
        // The message gives the full length but quotes only the start of the text, so a huge value
        // does not end up whole in an error.
        QTest::newRow("1000 characters in a string of 5")
            << xmlWithField(R"(<FIELD attrname="V" fieldtype="string" WIDTH="5"/>)", QByteArray(1000, 'x'))
            << "row 2, field 'V': a text of 1000 characters, \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\", "
               "is longer than the field's width (5)";
        // The type "fixed" with a width and no DECIMALS is a text; with DECIMALS, as in
        // exactNumbersAreReadAsWritten_data, it is a number.
        QTest::newRow("3 characters in a fixed text of 2")
            << xmlWithField(R"(<FIELD attrname="V" fieldtype="fixed" WIDTH="2"/>)", "ABC") << "width (2)";
        // The value is posted as an integer and the type code is then changed to that of a small
        // integer, whose largest value is 32767. These packets have a single row, so the message
        // names row 1.
        QTest::newRow("binary: 100000 in a small integer")
            << binaryWithDefinition(FieldDef::integer("V"), 100000, 1, 0)
            << "row 1, field 'V': 100000 is out of range for the field (small integer)";
        QTest::newRow("binary: 1000 characters in a string of 5")
            << binaryWithDefinition(FieldDef::text("V", 1000), QString(1000, u'y'), 7, 5)
            << "row 1, field 'V': a text of 1000 characters";
        // -2^63 has no positive counterpart in 64 bits, so code that negates it to count its
        // digits or write it would overflow. Fields of decimals refuse it even when no precision
        // is set.
        const qint64 smallest = std::numeric_limits<qint64>::min();
        QTest::newRow("binary: the smallest 64-bit mantissa in a numeric without precision")
            << binaryWithDefinition(FieldDef::numeric("V", 0, 1), QVariant::fromValue(fb::Decimal(smallest, 1)), 6, 0)
            << "row 1, field 'V': -922337203685477580.8 is out of range for the field (numeric)";
        QTest::newRow("binary: the smallest 64-bit mantissa in a currency")
            << binaryWithDefinition(FieldDef::currency("V"), QVariant::fromValue(fb::Decimal(smallest, 4)), 5, 19)
            << "row 1, field 'V': -922337203685477.5808 is out of range for the field (currency)";
        // 1234.56 has 6 digits: numeric(18,2) accepts it when the packet is made, and the width
        // changed to 5 no longer does.
        QTest::newRow("binary: a numeric beyond its precision")
            << binaryWithDefinition(FieldDef::numeric("V", 18, 2), QVariant::fromValue(fb::Decimal(123456, 2)), 6, 5)
            << "row 1, field 'V': 1234.56 has more digits than the field's precision (5)";
    }

    // A numeric field without a precision (none given, or one a binary
    // packet carries as zero or less) holds any 64-bit mantissa; saved as
    // XML, it loads back with every value.
    void aNumericWithoutPrecisionReadsBack_data()
    {
        QTest::addColumn<int>("precision");
        QTest::newRow("none") << 0;
        QTest::newRow("below zero in a binary packet") << -3;
    }

    void aNumericWithoutPrecisionReadsBack()
    {
        QFETCH(int, precision);
        // 92233720368547758.07, 19 digits in all, so a default precision smaller than that would
        // refuse it.
        const fb::Decimal largest(std::numeric_limits<qint64>::max(), 2);
        Dataset binary;
        binary.loadFromData(binaryWithDefinition(FieldDef::numeric("V", 0, 2), QVariant::fromValue(largest), 6, precision),
                            "sem_precisao.bin");
        // Compared as text, so the number of decimals has to match as well as the value.
        QCOMPARE(binary.field("V").asDecimal().toString(), largest.toString());
        Dataset xml;
        xml.loadFromData(binary.toXml(), "sem_precisao.xml");
        QCOMPARE(xml.field("V").asDecimal().toString(), largest.toString());
        // Writing the loaded copy again must give the same text, so the missing precision reads
        // back in a form that saves identically.
        QCOMPARE(xml.toXml(), binary.toXml());
    }

    // Dates of a binary packet: those of the years 1 to 9999 load and are
    // written again as XML that loads as well; the others are refused with
    // their row and field, as the XML reader refuses them.
    void binaryDatesOfTheCalendar_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<qint64>("day");
        QTest::addColumn<QString>("reason");   // empty: loads

        const qint64 first = QDate(1, 1, 1).toJulianDay();
        const qint64 last = QDate(9999, 12, 31).toJulianDay();
        // Each case runs for both types, because a date-time holds its day next to a time and must
        // refuse the same days.
        for (const FieldType type : {FieldType::Date, FieldType::DateTime}) {
            const QByteArray name = type == FieldType::Date ? "date: " : "date-time: ";
            QTest::newRow(name + "1 January of the year 1") << int(type) << first << "";
            QTest::newRow(name + "31 December 9999") << int(type) << last << "";
            QTest::newRow(name + "the day before the year 1")
                << int(type) << first - 1
                << QStringLiteral("row 1, field 'V': the Julian day %1 is outside the years 1 to 9999").arg(first - 1);
            QTest::newRow(name + "the day after 9999") << int(type) << last + 1 << "the years 1 to 9999";
            QTest::newRow(name + "the Julian day 10^11")
                << int(type) << qint64(100000000000) << "row 1, field 'V': the Julian day 100000000000 is outside";
            QTest::newRow(name + "the Julian day -10^11") << int(type) << qint64(-100000000000) << "field 'V'";
            // Close to 1.9 billion years, a day that QDate can still represent. It is a valid
            // QDate, so only the check on the years can refuse it.
            QTest::newRow(name + "the Julian day 7 * 10^11")
                << int(type) << qint64(700000000000) << "the Julian day 700000000000 is outside";
            // Too large for QDate to represent, so it is expected to fail with another message,
            // and without "row 1" in the reason the test skips the details of the misfit.
            QTest::newRow(name + "no day of any calendar")
                << int(type) << std::numeric_limits<qint64>::max() << "invalid date";
        }
    }

    void binaryDatesOfTheCalendar()
    {
        QFETCH(int, type);
        QFETCH(qint64, day);
        QFETCH(QString, reason);
        const FieldDef def = FieldType(type) == FieldType::Date ? FieldDef::date("V") : FieldDef::dateTime("V");
        Dataset ds;
        try {
            ds.loadFromData(binaryOnDay(def, day), "datas.bin");
            // Reached only when the load succeeded, which is right just for the rows with an empty
            // reason.
            QVERIFY2(reason.isEmpty(), "the date must be refused");
        } catch (const ds::FileError &e) {
            QVERIFY2(!reason.isEmpty(), qPrintable(e.message()));
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
            // The structured details are checked when the expected text names the row. They must
            // agree with the message: the same row and field, and the offending day as plain
            // digits.
            if (reason.contains("row 1")) {
                QCOMPARE(int(e.fault()), int(ds::FileError::Misfit));
                QCOMPARE(e.misfit().row, 1);
                QCOMPARE(e.misfit().field, QStringLiteral("V"));
                QCOMPARE(int(e.misfit().why), int(ds::MisfitValue::OutsideCalendar));
                QCOMPARE(e.misfit().value, QString::number(day));
            }
            // A refused packet leaves nothing to compare, so the checks below run only for the
            // dates that loaded.
            return;
        }
        QCOMPARE(ds.field("V").asDate(), QDate::fromJulianDay(day));
        // The two limits must also pass through XML: a day that the binary reader admits but the
        // XML reader refuses would give a file that cannot be opened again.
        Dataset back;
        back.loadFromData(ds.toXml(), "datas.xml");
        QCOMPARE(back.field("V").asDate(), QDate::fromJulianDay(day));
    }

    void refusedFilesLeaveTheDatasetAsItWas()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        // The name ends in .xml for the binary cases too, as the content decides how a file is
        // read.
        const QString path = m_dir.filePath(QStringLiteral("estranho.xml"));
        {
            // The block closes the file, and so flushes it, before the load opens it by name.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        Dataset ds;
        ds.setFieldDefs({FieldDef::integer("CODIGO"), FieldDef::text("NOME", 10)});
        ds.createDataSet();
        ds.append();
        ds.field("CODIGO").setAsInteger(7);
        ds.field("NOME").setAsString("sete");
        ds.post();
        ds.append();
        ds.field("CODIGO").setAsInteger(8);
        ds.post();
        // Moves back to the first row so that the position is 0. A failed load that disturbed the
        // cursor would otherwise be harder to notice.
        ds.first();
        const QByteArray before = ds.toXml();
        // The dataset must not even announce a reset, so the file has to be read and checked whole
        // before anyone listening to this signal hears of it.
        QSignalSpy resets(&ds, &Dataset::aboutToReset);
        try {
            ds.loadFromFile(path);
            QFAIL("the file must be refused");
        } catch (const ds::Error &e) {
            QVERIFY2(e.message().contains(path), qPrintable(e.message()));
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
        }
        QCOMPARE(ds.toXml(), before);
        // The two appended rows are still pending changes: the failed load has neither saved nor
        // dropped them.
        QCOMPARE(ds.changeCount(), 2);
        QCOMPARE(ds.position(), 0);
        QCOMPARE(resets.count(), 0);
    }

    // Values at the very limits of their fields load exactly.
    void valuesAtTheirLimits_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("text");   // asString of the loaded value
        // The mantissa is 9223372036854775807, exactly the largest one. The matching refusal is
        // the 10 with 18 decimals.
        QTest::newRow("largest mantissa with 18 decimals")
            << QByteArray(R"(<FIELD attrname="V" fieldtype="fixedFMT" DECIMALS="18" WIDTH="19"/>)")
            << QByteArray("9.223372036854775807") << "9,223372036854775807";
        // 13 digits before the point and 2 after it make exactly 15; the sign does not count.
        QTest::newRow("15 digits in a numeric(15,2)")
            << QByteArray(R"(<FIELD attrname="V" fieldtype="fixedFMT" DECIMALS="2" WIDTH="15"/>)")
            << QByteArray("-1234567890123.45") << "-1234567890123,45";
        // With 4 decimals the mantissa is 999999999999990000, which fits in 64 bits, while the 17
        // nines refused elsewhere do not. The text shows no decimals because asString() drops the
        // zeros.
        QTest::newRow("bcd of 14 nines with 4 decimals")
            << QByteArray(R"(<FIELD attrname="V" fieldtype="bcd" DECIMALS="4" WIDTH="32"/>)")
            << QByteArray("99999999999999") << "99999999999999";
        QTest::newRow("smallest small integer") << QByteArray(R"(<FIELD attrname="V" fieldtype="i2"/>)")
                                                << QByteArray("-32768") << "-32768";
        QTest::newRow("text as wide as its field") << QByteArray(R"(<FIELD attrname="V" fieldtype="string" WIDTH="5"/>)")
                                                   << QByteArray("abcde") << "abcde";
    }

    void valuesAtTheirLimits()
    {
        QFETCH(QByteArray, field);
        QFETCH(QByteArray, value);
        QFETCH(QString, text);
        Dataset ds;
        ds.loadFromData(xmlWithField(field, value), "limites.xml");
        // The value under test is on the second row of the packet; the first one holds 1.
        ds.last();
        QCOMPARE(ds.field("V").asString(), text);
        // Written again, the file reads back the same.
        Dataset back;
        // The binary reader applies the same limits, so it must admit the extreme values as well.
        back.loadFromData(ds.toBinary(), "limites.bin");
        back.last();
        QCOMPARE(back.field("V").asString(), text);
    }

    // An exact number (fixed, bcd, currency) is read as the number written,
    // with a point, or refused with its row and field: a comma or more
    // decimals than the field keeps never turn it into another number.
    void exactNumbersAreReadAsWritten_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("read");     // the decimal loaded; empty: refused
        QTest::addColumn<QString>("reason");   // a part of the refusal

        const QByteArray bcd2 = R"(<FIELD attrname="V" fieldtype="bcd" DECIMALS="2" WIDTH="15"/>)";
        const QByteArray fixed2 = R"(<FIELD attrname="V" fieldtype="fixed" DECIMALS="2" WIDTH="15"/>)";
        const QByteArray fmt4 = R"(<FIELD attrname="V" fieldtype="fixedFMT" DECIMALS="4" WIDTH="18"/>)";
        const QByteArray money = R"(<FIELD attrname="V" fieldtype="r8" SUBTYPE="Money"/>)";
        const QByteArray bcd0 = R"(<FIELD attrname="V" fieldtype="bcd" DECIMALS="0" WIDTH="10"/>)";

        QTest::newRow("decimal comma") << bcd2 << QByteArray("1,5") << ""
                                       << "row 2, field 'V': \"1,5\" is not a valid numeric value";
        QTest::newRow("decimal comma, two decimals") << bcd2 << QByteArray("2,50") << ""
                                                     << "\"2,50\" is not a valid numeric value";
        // Could be read as 1234 or as 1.234. Refusing it avoids choosing between two numbers a
        // thousand times apart.
        QTest::newRow("thousands comma") << bcd2 << QByteArray("1,234") << ""
                                         << "\"1,234\" is not a valid numeric value";
        QTest::newRow("Brazilian notation") << fixed2 << QByteArray("1.234,56") << "" << "\"1.234,56\"";
        QTest::newRow("more decimals than the field")
            << fmt4 << QByteArray("1.12345") << ""
            << "row 2, field 'V': \"1.12345\" has more decimals than the field keeps (numeric(18,4))";
        QTest::newRow("a third decimal in a fixed of two") << fixed2 << QByteArray("1000.105") << ""
                                                           << "\"1000.105\" has more decimals than the field keeps (numeric(15,2))";
        QTest::newRow("a decimal in a whole number") << bcd0 << QByteArray("7.5") << ""
                                                     << "\"7.5\" has more decimals than the field keeps (numeric(10,0))";
        QTest::newRow("currency with a comma") << money << QByteArray("1,5") << "" << "\"1,5\" is not a valid currency value";
        QTest::newRow("currency with a fifth decimal")
            << money << QByteArray("10.00001") << ""
            << "\"10.00001\" has more decimals than the field keeps (currency, 4 decimals)";
        // 1.2345E1 is 12.345, three decimals in a field of two: the decimals are counted after the
        // exponent is applied.
        QTest::newRow("exponent that leaves a decimal too many")
            << bcd2 << QByteArray("1.2345E1") << "" << "\"1.2345E1\" has more decimals";

        // What the module writes, and exact numbers of other writers.
        QTest::newRow("as the module writes it") << fmt4 << QByteArray("-3703.6800") << "-3703.6800" << "";
        QTest::newRow("fewer decimals") << bcd2 << QByteArray("2.5") << "2.50" << "";
        QTest::newRow("no decimals") << bcd2 << QByteArray("7") << "7.00" << "";
        // Only zeros are lost in going from 1.50000 to 1.50, so the number is the same and is
        // accepted, unlike 1000.105, whose third decimal counts.
        QTest::newRow("trailing zeros beyond the field") << bcd2 << QByteArray("1.50000") << "1.50" << "";
        // 1500, written with the two decimals of the field.
        QTest::newRow("exponent") << bcd2 << QByteArray("1.5E3") << "1500.00" << "";
        QTest::newRow("currency") << money << QByteArray("1000.105") << "1000.1050" << "";
    }

    // An empty `read` means that the load must throw; otherwise the loaded decimal must match it
    // as text, decimals included.
    void exactNumbersAreReadAsWritten()
    {
        QFETCH(QByteArray, field);
        QFETCH(QByteArray, value);
        QFETCH(QString, read);
        QFETCH(QString, reason);
        Dataset ds;
        try {
            ds.loadFromData(xmlWithField(field, value), "numeros.xml");
            QVERIFY2(!read.isEmpty(), "the value must be refused");
        } catch (const ds::Error &e) {
            QVERIFY2(read.isEmpty(), qPrintable(e.message()));
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
            return;
        }
        ds.last();
        QCOMPARE(ds.field("V").asDecimal().toString(), read);
    }

    void savingFailsCleanly()
    {
        Dataset ds;
        ds.setFieldDefs({FieldDef::text("NOME", 10)});
        ds.createDataSet();
        // Neither folder of this path exists, and saving must report that, with the path in the
        // message, and not create them.
        const QString path = m_dir.filePath(QStringLiteral("nao/existe/x.xml"));
        try {
            ds.saveToFile(path);
            QFAIL("saving into a missing folder must fail");
        } catch (const ds::Error &e) {
            QVERIFY(e.message().contains(path));
        }
        // A field name that XML cannot carry is refused before anything is written.
        Dataset odd;
        // Field names become attribute names of the ROW elements, and an XML name cannot contain a
        // space.
        odd.setFieldDefs({FieldDef::text("VALOR TOTAL", 10)});
        odd.createDataSet();
        const QString target = m_dir.filePath(QStringLiteral("odd.xml"));
        QVERIFY_THROWS_EXCEPTION(ds::Error, odd.saveToFile(target));
        // No file may be left behind, not even an empty one, when the XML save is refused.
        QVERIFY(!QFile::exists(target));
        odd.saveToFile(target, Dataset::Binary);   // the binary packet has no such limit
        Dataset back;
        back.loadFromFile(target);
        QCOMPARE(back.fieldDef(0).name, QString("VALOR TOTAL"));
    }

    // A disk that fills up while a data file is saved: the save is an
    // error with the system's own reason, and the file keeps its old rows.
    void fullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("xml") << int(Dataset::Xml);
        QTest::newRow("binary") << int(Dataset::Binary);
    }

    // Saves a small file, then tries to overwrite it with a bigger one under a limit on file size,
    // which makes the system refuse the write as a full disk would. The test has a body only on
    // Unix.
    void fullDiskKeepsTheOldFile()
    {
#ifdef Q_OS_UNIX
        QFETCH(int, format);
        const QString path = m_dir.filePath(QStringLiteral("dados.xml"));
        Dataset old;
        fill(old);
        old.saveToFile(path, Dataset::FileFormat(format));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();

        Dataset bigger;
        bigger.setFieldDefs({FieldDef::text("NOME", 200)});
        bigger.createDataSet();
        // 200 rows of 200 characters are at least 40000 bytes of text, well above the limit set
        // below, so the save cannot finish.
        for (int i = 0; i < 200; ++i) {
            bigger.append();
            bigger.field(QStringLiteral("NOME")).setAsString(QString(200, u'x'));
            bigger.post();
        }
        {
            // The limit is at least the size of the old file, so it is the bigger content that
            // hits it. It applies within this block, and the file is compared after the block
            // ends.
            FileSizeLimit full(qMax<qint64>(before.size(), 4096));
            QVERIFY(full.ok());
            try {
                bigger.saveToFile(path, Dataset::FileFormat(format));
                QFAIL("a save past the limit did not fail");
            } catch (const ds::FileError &e) {
                // EFBIG is the system's error for a file grown past its limit. The reason must be
                // that text itself, not a general message about failing to save.
                QCOMPARE(e.reason(), qt_error_string(EFBIG));
            }
        }
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Identical bytes mean that the old file was not opened for writing and cut short before
        // the new content was complete.
        QCOMPARE(f.readAll(), before);
#endif
    }

    void displayFormatsSurviveALoad()
    {
        Dataset ds;
        ds.setFieldDefs({FieldDef::floating("VALOR").setFormat("###,##0.00")});
        ds.createDataSet();
        ds.append();
        ds.field("VALOR").setAsFloat(1234.5);
        ds.post();
        const QByteArray xml = ds.toXml();
        // Loads into the same dataset, the one on which the format was set: the rows and
        // definitions are replaced, and the format must still apply to the field afterwards.
        ds.loadFromData(xml);
        // In the format the comma groups thousands and the point marks the decimals; the displayed
        // text uses the opposite, Brazilian, separators.
        QCOMPARE(ds.field("VALOR").displayText(), QString("1.234,50"));
    }
};

// Runs the tests without a graphical application, so no display is needed. The moc output is
// included after the class because a Q_OBJECT class defined in a .cpp file has no header to
// generate it from.
QTEST_GUILESS_MAIN(TstDatapacket)
#include "tst_datapacket.moc"
