/*
 * Checks how IniFile reads and changes a settings file, down to the exact bytes left on disk. A
 * test lays down its starting bytes with put(), works through IniFile objects on path(), and
 * compares the values read and the raw bytes from content() with what it expects. Tables in the
 * _data slots feed the slot of the same name, one row per run, each run in a fresh temporary
 * folder. The tests that need a second process start this same executable with a switch, which
 * main() handles before it would run the tests.
 */
#include "inifile.h"
#include "limitearquivo.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

using profile::IniFile;
using profile::ProfileError;

class TstIniFile : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this slot before each run of a test, so before each row of a table too. No row
    // sees a file written by the one before it.
    void init();

    void readString_data();
    void readString();
    void readUntrimmedString_data();
    void readUntrimmedString();
    void readMissingFile();
    void unreadableFile();
    void aBadByteSpoilsOnlyItsOwnValue_data();
    void aBadByteSpoilsOnlyItsOwnValue();

    void writeString_data();
    void writeString();
    void writeFailure_data();
    void writeFailure();
    void fullDiskKeepsTheSettings();
    void severalKeysAllOrNone();
    void writersOfOtherKeysLoseNothing_data();
    void writersOfOtherKeysLoseNothing();
    void lockOfADeadProcessTakenOver();
    void aWriteWaitingForOneFileHoldsBackNoOther();

    void readNumbers_data();
    void readNumbers();
    void writeNumbers();
    void sectionsAndKeys();

private:
    // Only builds a name inside the current temporary folder and creates nothing. The default name
    // is the one that put() and content() work on, so a test that uses another name has to check
    // that file by other means.
    QString path(const QString &name = QStringLiteral("test.ini")) const
    {
        return m_dir->filePath(name);
    }
    // Replaces the whole file, as WriteOnly truncates it. The bytes reach the disk when the QFile
    // is destroyed at the end, before the caller builds its IniFile. It returns void because
    // QVERIFY leaves the function with a plain return.
    void put(const QByteArray &bytes) const
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Gives the bytes undecoded, so line ends, byte order marks and blanks count in a comparison.
    // A file that cannot be opened gives the text "<no file>", the same marker writeString_data()
    // uses for a row that starts without a file.
    QByteArray content() const
    {
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly))
            return "<no file>";
        return file.readAll();
    }

    // Owns the folder of the current run. Assigning a new one in init() destroys the old
    // QTemporaryDir, which deletes its folder and the files in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TstIniFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TstIniFile::readString_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // Must stay the same text as the default that readString() passes. Being no empty string, it
    // tells a missing key from a key whose value is empty.
    const QString def = QStringLiteral("<default>");
    QTest::newRow("plain") << QByteArray("[VELK]\r\nano=2013\r\n") << "VELK" << "ano" << "2013";
    QTest::newRow("section and key in other case")
        << QByteArray("[velk]\r\nANO=2013\r\n") << "Velk" << "aNo" << "2013";
    // The bytes E7 and E3 are the letters ç and ã in Windows-1252, looked up here as Ç and Ã.
    // Ignoring case for ASCII letters alone would miss this section.
    QTest::newRow("accented section in other case")
        << QByteArray("[Se\xe7\xe3o]\r\nchave=1\r\n") << QString::fromUtf8("SEÇÃO") << "CHAVE" << "1";
    QTest::newRow("blanks around names and value")
        << QByteArray("  [ VELK ]  \r\n \t ano \t=  2013 \t \r\n") << "VELK" << "ano" << "2013";
    // After the first '=' the text is taken literally: no escapes, no list splitting, no quote
    // removal, and a ';' within a value does not begin a comment.
    QTest::newRow("raw value with backslashes, commas, quotes")
        << QByteArray("[A]\r\nCaminho=C:\\VELK_8\\X\\,\"a,b\",'c' ; not a comment\r\n")
        << "A" << "Caminho" << "C:\\VELK_8\\X\\,\"a,b\",'c' ; not a comment";
    QTest::newRow("first equals splits") << QByteArray("[A]\r\nk=a=b\r\n") << "A" << "k" << "a=b";
    QTest::newRow("empty value is not the default")
        << QByteArray("[A]\r\nk=\r\n") << "A" << "k" << "";
    QTest::newRow("missing key") << QByteArray("[A]\r\nj=1\r\n") << "A" << "k" << def;
    QTest::newRow("missing section") << QByteArray("[A]\r\nk=1\r\n") << "B" << "k" << def;
    QTest::newRow("key of the previous section")
        << QByteArray("[A]\r\nk=1\r\n[B]\r\nj=2\r\n") << "B" << "k" << def;
    QTest::newRow("key before any section")
        << QByteArray("k=1\r\n[A]\r\nj=2\r\n") << "A" << "k" << def;
    QTest::newRow("repeated section: the first counts")
        << QByteArray("[A]\r\nk=1\r\n[B]\r\n[a]\r\nk=2\r\n") << "A" << "k" << "1";
    QTest::newRow("repeated key: the first counts")
        << QByteArray("[A]\r\nk=1\r\nK=2\r\n") << "A" << "k" << "1";
    QTest::newRow("comment line is no key")
        << QByteArray("[A]\r\n;k=1\r\n") << "A" << ";k" << def;
    QTest::newRow("text after the closing bracket")
        << QByteArray("[A] ; first\r\nk=1\r\n") << "A" << "k" << "1";
    QTest::newRow("line ends LF only, no final line end")
        << QByteArray("[A]\nk=1\nj=2") << "A" << "j" << "2";
    QTest::newRow("Windows-1252 value")
        << QByteArray("[A]\r\nnome=Jo\xe3o \x80 \x93x\x94\r\n") << "A" << "nome"
        << QString::fromUtf8("João € “x”");
    // Files that editors save otherwise: the first section is found all the same.
    QTest::newRow("lone CR line ends")
        << QByteArray("[VELK]\rAno=2013\rDLL=\r") << "VELK" << "Ano" << "2013";
    QTest::newRow("UTF-8 with its mark")
        << QByteArray("\xEF\xBB\xBF[VELK]\r\nAno=2013\r\nNome=Jo\xC3\xA3o\r\n") << "VELK" << "Nome"
        << QString::fromUtf8("João");
    // The length is given because the text holds zero bytes, at which the constructor without a
    // length would stop. It is 2 for the mark plus 2 for each of 18 characters, 38 in all. The
    // literal is broken before the digits because "\02" would be read as one octal escape.
    QTest::newRow("UTF-16 little endian with its mark")
        << QByteArray("\xFF\xFE[\0V\0E\0L\0K\0]\0\r\0\n\0A\0n\0o\0=\0""2\0""0\0""1\0""3\0\r\0\n\0", 38)
        << "VELK" << "Ano" << "2013";
    // Here the zero byte comes first in each pair: 2 bytes for the mark and 15 characters make 32.
    // The row also has LF alone as its line end and no line end after the value.
    QTest::newRow("UTF-16 big endian with its mark")
        << QByteArray("\xFE\xFF\0[\0V\0E\0L\0K\0]\0\n\0A\0n\0o\0=\0""2\0""0\0""1\0""3", 32) << "VELK" << "Ano"
        << "2013";
}

void TstIniFile::readString()
{
    // QFETCH finds a column by the variable's name and checks its type, so both must match the
    // addColumn calls of the _data slot.
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    put(file);
    QCOMPARE(IniFile(path()).readString(section, key, QStringLiteral("<default>")), expected);
}

// The value with its blanks: a value of blanks only is not an empty one.
void TstIniFile::readUntrimmedString_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("trimmed");
    QTest::addColumn<QString>("untrimmed");

    QTest::newRow("blanks only") << QByteArray("[A]\r\nk=  \t \r\n") << "" << "  \t ";
    QTest::newRow("empty") << QByteArray("[A]\r\nk=\r\n") << "" << "";
    // Blanks around the key are dropped by both read methods; the untrimmed one keeps everything
    // between '=' and the line end, so " k = a b " gives " a b ".
    QTest::newRow("blanks around") << QByteArray("[A]\r\n k = a b \r\n") << "a b" << " a b ";
    QTest::newRow("missing key") << QByteArray("[A]\r\nj=  \r\n") << "<default>" << "<default>";
}

void TstIniFile::readUntrimmedString()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, trimmed);
    QFETCH(QString, untrimmed);

    put(file);
    const IniFile ini(path());
    QCOMPARE(ini.readString("A", "k", "<default>"), trimmed);
    QCOMPARE(ini.readUntrimmedString("A", "k", "<default>"), untrimmed);
}

void TstIniFile::readMissingFile()
{
    // A file that does not exist is no error for reading: it acts like an empty one and the
    // caller's defaults come back. unreadableFile() covers the other case, where something exists
    // but cannot be read.
    IniFile ini(path(QStringLiteral("none.ini")));
    QCOMPARE(ini.readString("A", "k", "x"), QStringLiteral("x"));
    QCOMPARE(ini.readInteger("A", "k", -1), -1);
    QVERIFY(ini.sections().isEmpty());
    QVERIFY(!ini.sectionExists("A"));
}

void TstIniFile::unreadableFile()
{
    // A folder where the file should be: it exists but cannot be read as a file.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("test.ini")));
    IniFile ini(path());
    try {
        ini.readString("A", "k");
        QFAIL("no error on an unreadable file");
    } catch (const ProfileError &e) {
        QCOMPARE(e.message(), QStringLiteral("Unable to read ") + path());
    }
    // Writing must not replace what it could not read.
    QVERIFY_THROWS_EXCEPTION(ProfileError, ini.writeString("A", "k", "1"));
    // The folder must still be there after the refused write, not replaced by a new file.
    QVERIFY(QFileInfo(path()).isDir());
}

// A line whose last letter is cut short or in another encoding (a UTF-8
// file that another program wrote a Windows-1252 letter into) spoils its
// own value and nothing after it: the next line (a section header, most
// often) reads as written, and so does a value written afterwards.
void TstIniFile::aBadByteSpoilsOnlyItsOwnValue_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("user");   // what USUARIO of [VELK] reads

    // The next section's header follows the damaged line directly. If decoding took the line end
    // as part of the broken letter, [VARUR] would join the value of USUARIO and the section would
    // be lost.
    const QByteArray after = "[VARUR]\r\nCAMINHO=C:\\SIM\\\r\n";
    const QString cut = QStringLiteral("Jos") + QChar(QChar::ReplacementCharacter);
    QTest::newRow("UTF-8, a letter cut short before CR LF")
        << "\xEF\xBB\xBF[VELK]\r\nUSUARIO=Jos\xC3\r\n" + after << cut;
    // C9 is É in Windows-1252, but in UTF-8 it opens a two-byte letter. The CR after it cannot
    // continue that letter, so the byte becomes one replacement character and the CR still ends
    // the line.
    QTest::newRow("UTF-8, a Windows-1252 letter before CR LF")
        << "\xEF\xBB\xBF[VELK]\r\nUSUARIO=JOS\xC9\r\n" + after
        << QStringLiteral("JOS") + QChar(QChar::ReplacementCharacter);
    QTest::newRow("UTF-8, a letter cut short before LF")
        << "\xEF\xBB\xBF[VELK]\nUSUARIO=Jos\xC3\n" + after << cut;
    QTest::newRow("UTF-8, a letter cut short before a lone CR")
        << "\xEF\xBB\xBF[VELK]\rUSUARIO=Jos\xC3\r" + after << cut;
    QTest::newRow("UTF-8, a letter cut short, then a blank line")
        << "\xEF\xBB\xBF[VELK]\r\nUSUARIO=Jos\xC3\r\n\r\n" + after << cut;
    // F0 announces four bytes and only three are there. Each of the three becomes its own
    // replacement character, so three are expected rather than one for the whole letter.
    QTest::newRow("UTF-8, three bytes of a four-byte letter")
        << "\xEF\xBB\xBF[VELK]\r\nUSUARIO=Jos\xF0\x9F\x98\r\n" + after
        << QStringLiteral("Jos") + QString(3, QChar::ReplacementCharacter);
    // Without a mark the file is read as Windows-1252. The byte 81 has no letter there and comes
    // through as the control character with the same number, not as a replacement character.
    QTest::newRow("Windows-1252, a byte the code page leaves undefined")
        << "[VELK]\r\nUSUARIO=Jos\x81\r\n" + after << QStringLiteral("Jos\u0081");
}

void TstIniFile::aBadByteSpoilsOnlyItsOwnValue()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, user);

    put(file);
    IniFile ini(path());
    // Both headers must be found, and in file order; a swallowed line end would leave VELK alone
    // in the list.
    QCOMPARE(ini.sections(), QStringList({"VELK", "VARUR"}));
    QCOMPARE(ini.readString("VELK", "USUARIO"), user);
    QCOMPARE(ini.readString("VARUR", "CAMINHO"), QStringLiteral("C:\\SIM\\"));

    // A write reads back, and the line with the bad byte keeps its bytes.
    ini.writeString("VARUR", "UNIDADE", "063");
    QCOMPARE(ini.readString("VARUR", "UNIDADE"), QStringLiteral("063"));
    QCOMPARE(ini.readString("VARUR", "CAMINHO"), QStringLiteral("C:\\SIM\\"));
    QCOMPARE(ini.readSection("VARUR"), QStringList({"CAMINHO", "UNIDADE"}));
    // Cuts the damaged line out of the original bytes, from the key up to but without its CR or
    // LF. The check then adds CR LF, since a write gives the whole file that line end even where
    // the row used LF or a lone CR. Finding the bytes unchanged shows that the line was not
    // rebuilt from its decoded text, which would have put a replacement character there.
    const qsizetype start = file.indexOf("USUARIO=");
    qsizetype end = start;
    while (end < file.size() && file[end] != '\r' && file[end] != '\n')
        ++end;
    QVERIFY2(content().contains(file.mid(start, end - start) + "\r\n"), content().constData());
}

void TstIniFile::writeString_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("no file yet")
        << QByteArray("<no file>") << "VARUR" << "CAMINHO" << "C:\\SIM\\"
        << QByteArray("[VARUR]\r\nCAMINHO=C:\\SIM\\\r\n");
    // The names are found without regard to case, and the file's own spelling stays: writing
    // "caminho" changes the line CAMINHO. Comment, blank line and the other section keep their
    // places.
    QTest::newRow("change one key, keep the rest")
        << QByteArray("; settings\r\n[VARUR]\r\nCAMINHO=C:\\A\\\r\nUNIDADE=001\r\n\r\n[OUTRA]\r\nx=1\r\n")
        << "varur" << "caminho" << "D:\\B\\"
        << QByteArray("; settings\r\n[VARUR]\r\nCAMINHO=D:\\B\\\r\nUNIDADE=001\r\n\r\n[OUTRA]\r\nx=1\r\n");
    QTest::newRow("spelling and spacing before '=' kept")
        << QByteArray("[A]\r\n  Chave = old\r\n") << "A" << "CHAVE" << "new"
        << QByteArray("[A]\r\n  Chave = new\r\n");
    // The new key goes right after k=1, not at the end of the section's text, so the comment about
    // B and the blank line stay next to [B].
    QTest::newRow("new key after the last key of its section")
        << QByteArray("[A]\r\nk=1\r\n; about B\r\n\r\n[B]\r\nz=9\r\n") << "A" << "j" << "2"
        << QByteArray("[A]\r\nk=1\r\nj=2\r\n; about B\r\n\r\n[B]\r\nz=9\r\n");
    // With no key to follow, the new line goes after the section's comment and before the blank
    // line that separates it from [B].
    QTest::newRow("new key in a section without keys")
        << QByteArray("[A]\r\n; empty\r\n\r\n[B]\r\n") << "A" << "k" << "1"
        << QByteArray("[A]\r\n; empty\r\nk=1\r\n\r\n[B]\r\n");
    // A blank line is put between the existing text and a new section. The row that starts without
    // a file shows that none is put at the very top.
    QTest::newRow("new section at the end")
        << QByteArray("[A]\r\nk=1\r\n") << "B" << "j" << "2"
        << QByteArray("[A]\r\nk=1\r\n\r\n[B]\r\nj=2\r\n");
    QTest::newRow("repeated section: the first is written")
        << QByteArray("[A]\r\nk=1\r\n[A]\r\nk=2\r\n") << "A" << "k" << "3"
        << QByteArray("[A]\r\nk=3\r\n[A]\r\nk=2\r\n");
    // The last line gets its missing line end first; otherwise the new key would run on into the
    // value of k.
    QTest::newRow("no final line end")
        << QByteArray("[A]\r\nk=1") << "A" << "j" << "2"
        << QByteArray("[A]\r\nk=1\r\nj=2\r\n");
    QTest::newRow("LF-only file gets CR LF")
        << QByteArray("[A]\nk=1\n") << "A" << "j" << "2"
        << QByteArray("[A]\r\nk=1\r\nj=2\r\n");
    QTest::newRow("raw value")
        << QByteArray("[A]\r\n") << "A" << "k" << "\"C:\\X\\\",a,'b'"
        << QByteArray("[A]\r\nk=\"C:\\X\\\",a,'b'\r\n");
    // An empty file has no mark, so the text is written as Windows-1252: Â becomes C2 and €
    // becomes 80.
    QTest::newRow("accented text in Windows-1252")
        << QByteArray("") << QString::fromUtf8("Seção") << "NEMPRESA"
        << QString::fromUtf8("001 - CÂMARA €")
        << QByteArray("[Se\xe7\xe3o]\r\nNEMPRESA=001 - C\xc2MARA \x80\r\n");
    QTest::newRow("UTF-8 file stays UTF-8 with its mark")
        << QByteArray("\xEF\xBB\xBF[A]\r\nk=1\r\n") << "A" << "k" << QString::fromUtf8("Conceição")
        << QByteArray("\xEF\xBB\xBF[A]\r\nk=Concei\xC3\xA7\xC3\xA3o\r\n");
    // The lengths again count the zero bytes: 2 for the mark plus 5 characters make 12, and the
    // five characters of the new line (k=1 CR LF) add 10, which gives 22.
    QTest::newRow("UTF-16 file stays UTF-16")
        << QByteArray("\xFF\xFE[\0A\0]\0\r\0\n\0", 12) << "A" << "k" << "1"
        << QByteArray("\xFF\xFE[\0A\0]\0\r\0\n\0k\0=\0""1\0\r\0\n\0", 22);
    QTest::newRow("lone CR file gets CR LF")
        << QByteArray("[A]\rk=1\r") << "A" << "j" << "2" << QByteArray("[A]\r\nk=1\r\nj=2\r\n");
    // 81 and 8D have no letter in Windows-1252, and the line ends in blanks. Neither may change
    // when another key is written.
    QTest::newRow("bytes of other lines untouched")
        << QByteArray("[A]\r\nx=\x81\x8d\xff \t\r\n") << "A" << "k" << "1"
        << QByteArray("[A]\r\nx=\x81\x8d\xff \t\r\nk=1\r\n");
}

void TstIniFile::writeString()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    if (before != "<no file>")
        put(before);
    IniFile ini(path());
    ini.writeString(section, key, value);
    QCOMPARE(content(), after);
    // Uses the same object that wrote, so a read after a write must give the new value and not an
    // earlier state of the file.
    QCOMPARE(ini.readString(section, key), value);
}

void TstIniFile::writeFailure_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // What a program needs to say it in its own words: the kind, and the
    // name or text concerned.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("detail");

    QTest::newRow("folder missing") << "missing/test.ini" << "k" << "1" << int(ProfileError::System) << "";
    QTest::newRow("line break in the value")
        << "test.ini" << "k" << "a\r\nx=1" << int(ProfileError::LineBreakInValue) << "k";
    // The detail is the whole refused value, although ó alone would fit the code page; Ł and ź do
    // not.
    QTest::newRow("character outside Windows-1252")
        << "test.ini" << "k" << QString::fromUtf8("Łódź") << int(ProfileError::Unencodable) << QString::fromUtf8("Łódź");
    QTest::newRow("'=' in the key") << "test.ini" << "a=b" << "1" << int(ProfileError::InvalidKey) << "a=b";
    // The key is a single blank and the detail expected is empty, so the key is trimmed before it
    // is judged.
    QTest::newRow("empty key") << "test.ini" << " " << "1" << int(ProfileError::InvalidKey) << "";
}

void TstIniFile::writeFailure()
{
    QFETCH(QString, file);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(int, kind);
    QFETCH(QString, detail);

    const QByteArray before("[A]\r\nk=0\r\n");
    put(before);
    const QString target = path(file);
    try {
        IniFile(target).writeString("A", key, value);
        QFAIL("the write did not fail");
    } catch (const ProfileError &e) {
        QCOMPARE(e.message(), QStringLiteral("Unable to write to ") + target);
        QCOMPARE(e.path(), target);
        QVERIFY(!e.reason().isEmpty());
        QCOMPARE(int(e.kind()), kind);
        QCOMPARE(e.detail(), detail);
    }
    // For the refused keys and values this is the target itself, which must be unchanged. In the
    // row with the missing folder the target lies elsewhere, and the next check shows that the
    // write did not create that folder.
    QCOMPARE(content(), before);
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("missing"))));
}

// A disk that fills up while the settings are rewritten: the write is an
// error and every setting stays as it was.
void TstIniFile::fullDiskKeepsTheSettings()
{
#ifdef Q_OS_UNIX
    // The header has 9 bytes, ten lines have 13 and thirty have 14, which makes 559 bytes. That is
    // well over the 256 given to FileSizeLimit, so the rewritten file cannot fit.
    QByteArray before("[VARUR]\r\n");
    for (int i = 0; i < 40; ++i)
        before += "CheckKey" + QByteArray::number(i) + "=1\r\n";
    // The file has to be complete before the limit object exists, since its own 559 bytes would
    // not fit either.
    put(before);
    const QString target = path("test.ini");
    {
        FileSizeLimit full(256);
        QVERIFY(full.ok());
        QVERIFY_THROWS_EXCEPTION(ProfileError, IniFile(target).writeString("VARUR", "CAMINHO", "C:\\SIM\\"));
    }
    QCOMPARE(content(), before);
    // Hidden files are listed too, so a half-written temporary file or a lock file left by the
    // failed write would show up here.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"test.ini"});
#endif
}

// Several keys in one write: all of them in order, or none when one is refused.
void TstIniFile::severalKeysAllOrNone()
{
    put("[VARUR]\r\nCAMINHO=C:\\SIM\\\r\n[OUTRA]\r\nX=1\r\n");
    const QByteArray before = content();
    IniFile ini(path());
    // The first key is valid and the second has a line break in its value. The error must come
    // before UNIDADE reaches the file.
    QVERIFY_THROWS_EXCEPTION(ProfileError, ini.writeStrings("VARUR", {{"UNIDADE", "63"}, {"EMPRESA", "a\r\nb"}}));
    QCOMPARE(content(), before);
    // CAMINHO exists and changes in place; the other two are new and follow it in the order given,
    // still ahead of [OUTRA].
    ini.writeStrings("VARUR", {{"CAMINHO", "D:\\SIM\\"}, {"UNIDADE", "063"}, {"CheckTOD", "1"}});
    QCOMPARE(content(), QByteArray("[VARUR]\r\nCAMINHO=D:\\SIM\\\r\nUNIDADE=063\r\nCheckTOD=1\r\n[OUTRA]\r\nX=1\r\n"));
}

namespace {

// Writes `count` keys named prefix + number into section VARUR, one write a
// key, as the windows of the program save theirs.
void writeKeys(const QString &path, const QString &prefix, int count)
{
    // Each key gets a new IniFile, so every round is a full write of its own that competes with
    // the other writers. The value is derived from the index, for example 21 for number 3, which
    // lets missingKeys() work it out again without a list.
    for (int i = 0; i < count; ++i)
        IniFile(path).writeString("VARUR", prefix + QString::number(i), QString::number(i * 7));
}

// The keys of writeKeys() missing or with another value, for a failure message.
QStringList missingKeys(const IniFile &ini, const QString &prefix, int count)
{
    QStringList missing;
    for (int i = 0; i < count; ++i) {
        const QString key = prefix + QString::number(i);
        if (ini.readString("VARUR", key) != QString::number(i * 7))
            missing << key;
    }
    return missing;
}

} // namespace

// Writers of different keys of one file at once, in threads of this
// process and in other processes (two copies of the program): every write
// starts from the file the last one left, so every key stays, and the
// keys that were there before stay too.
void TstIniFile::writersOfOtherKeysLoseNothing_data()
{
    QTest::addColumn<int>("threads");
    QTest::addColumn<int>("processes");
    QTest::newRow("two threads") << 2 << 0;
    QTest::newRow("a thread and two processes") << 1 << 2;
}

void TstIniFile::writersOfOtherKeysLoseNothing()
{
    QFETCH(int, threads);
    QFETCH(int, processes);
    constexpr int kKeys = 150;
    put("[VARUR]\r\nBLOCO_NOTAS=C:\\Windows\\notepad.exe\r\n");
    const QString target = path();

    QList<QProcess *> children;
    for (int p = 0; p < processes; ++p) {
        auto *child = new QProcess(this);
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Starts this executable again, and main() there runs writeKeys() with the arguments
        // given. The prefixes P0_, P1_ and T0_, T1_ keep the writers' keys apart, so a key that is
        // gone was lost and not overwritten by its namesake.
        child->start(QCoreApplication::applicationFilePath(),
                     {"--write-keys", target, QStringLiteral("P%1_").arg(p), QString::number(kKeys)});
        QVERIFY2(child->waitForStarted(10000), qPrintable(child->errorString()));
        children << child;
    }
    QList<QThread *> writers;
    // Captures by value: the threads run after the loop has moved on, so a reference to t would no
    // longer give each one its own number.
    for (int t = 0; t < threads; ++t)
        writers << QThread::create([=] { writeKeys(target, QStringLiteral("T%1_").arg(t), kKeys); });
    for (QThread *w : writers)
        w->start();
    // All threads must have ended before qDeleteAll, because destroying a QThread that still runs
    // aborts the program.
    for (int t = 0; t < threads; ++t)
        QVERIFY2(writers.at(t)->wait(QDeadlineTimer(60000)),
                 qPrintable(QStringLiteral("the writer thread %1 did not end in 60 s").arg(t)));
    qDeleteAll(writers);
    for (int p = 0; p < processes; ++p) {
        QProcess *child = children.at(p);
        QVERIFY2(child->waitForFinished(60000),
                 qPrintable(QStringLiteral("the writer process %1 did not end in 60 s").arg(p)));
        QCOMPARE(child->exitStatus(), QProcess::NormalExit);
        // The child returns 1 when a write throws ProfileError, so a refused write in another
        // process fails the test here.
        QCOMPARE(child->exitCode(), 0);
    }
    qDeleteAll(children);

    const IniFile ini(target);
    for (int t = 0; t < threads; ++t) {
        const QStringList lost = missingKeys(ini, QStringLiteral("T%1_").arg(t), kKeys);
        QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("lost: ") + lost.join(u' ')));
    }
    for (int p = 0; p < processes; ++p) {
        const QStringList lost = missingKeys(ini, QStringLiteral("P%1_").arg(p), kKeys);
        QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("lost: ") + lost.join(u' ')));
    }
    QCOMPARE(ini.readString("VARUR", "BLOCO_NOTAS"), QStringLiteral("C:\\Windows\\notepad.exe"));
    // The count is 301 for two threads and 451 for one thread with two processes. It catches what
    // missingKeys() cannot see, such as a key written twice.
    QCOMPARE(ini.readSection("VARUR").size(), 1 + (threads + processes) * kKeys);
    // No lock file or temporary file stays.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"test.ini"});
}

// A program that died while it wrote the file leaves its lock file: the
// next write takes it over and the lock file goes with that write.
void TstIniFile::lockOfADeadProcessTakenOver()
{
    put("[VARUR]\r\nCAMINHO=C:\\SIM\\\r\n");
    const QString target = path();
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {"--die-holding-lock", target});
    // The process must be gone before the next write, since QLockFile treats a lock as abandoned
    // when the process named in it no longer runs.
    QVERIFY2(child.waitForFinished(30000), "the process that holds the lock did not end in 30 s");
    QVERIFY2(QFile::exists(target + ".lock"), "the dead process left no lock file");

    IniFile(target).writeString("VARUR", "UNIDADE", "063");
    QCOMPARE(content(), QByteArray("[VARUR]\r\nCAMINHO=C:\\SIM\\\r\nUNIDADE=063\r\n"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"test.ini"});
}

// While a write waits for another program's lock on one file, a write of
// another file in this process goes through at once; the waiting write
// goes on once the lock is free. Which ends first is what counts: the
// write of B ends while the write of A still waits.
void TstIniFile::aWriteWaitingForOneFileHoldsBackNoOther()
{
    const QString a = path(QStringLiteral("a.ini"));
    const QString b = path(QStringLiteral("b.ini"));
    QProcess holder;
    holder.start(QCoreApplication::applicationFilePath(), {"--hold-lock", a});
    // Waits for the line that main() prints after it has the lock. Starting the write of A earlier
    // could let it finish before the lock is taken.
    QVERIFY2(holder.waitForReadyRead(30000), "the process that takes the lock did not say so in 30 s");
    QCOMPARE(holder.readLine().trimmed(), QByteArray("locked"));

    // Atomic because this thread reads it while the other may be setting it. aFailure needs no
    // such care: it is read only after join().
    std::atomic<bool> aWritten{false};
    QString aFailure;
    // The exception is caught inside the thread, as one that leaves a std::thread's function ends
    // the whole program. Its text is kept for the check after join().
    std::thread writerOfA([&] {
        try {
            IniFile(a).writeString("VARUR", "CAMINHO", "A");
        } catch (const ProfileError &e) {
            aFailure = QString::fromUtf8(e.what());
        }
        aWritten = true;
    });
    // Time for the write of A to reach its wait for the lock: with less, the
    // test only proves less, it never fails for it.
    QThread::msleep(300);
    IniFile(b).writeString("VARUR", "CAMINHO", "B");
    // Has to be read before the holder is killed; after that the write of A may finish at any
    // moment and the answer would mean nothing.
    const bool aStillWaiting = !aWritten;

    // The order matters: the kill ends the holder of the lock, which lets the write of A go on,
    // and only then can join() return. The checks come after join() because a failing one returns
    // at once, and destroying a std::thread that was not joined ends the program.
    holder.kill();
    holder.waitForFinished(30000);
    writerOfA.join();
    QVERIFY2(aStillWaiting, "the write of b.ini waited for the lock of a.ini");
    QCOMPARE(aFailure, QString());
    QCOMPARE(IniFile(a).readString("VARUR", "CAMINHO"), QStringLiteral("A"));
    QCOMPARE(IniFile(b).readString("VARUR", "CAMINHO"), QStringLiteral("B"));
}

void TstIniFile::readNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("integer");  // read with default -7
    QTest::addColumn<bool>("boolean"); // read with default true

    QTest::newRow("decimal") << "12" << 12 << true;
    QTest::newRow("negative") << "-1" << -1 << true;
    QTest::newRow("zero is false") << "0" << 0 << false;
    QTest::newRow("dollar hex") << "$1F" << 31 << true;
    QTest::newRow("0x hex") << "0x10" << 16 << true;
    // The text "False" is no number, so readBool gives its default, true. Only a value that parses
    // as zero reads as false.
    QTest::newRow("words are not numbers") << "False" << -7 << true;
    QTest::newRow("fraction") << "1.5" << -7 << true;
    QTest::newRow("empty") << "" << -7 << true;
    // Beyond 2147483647, the largest 32-bit int, so the default comes back rather than a cut-off
    // number. The next row shows that the smallest int is still accepted.
    QTest::newRow("too large") << "99999999999" << -7 << true;
    QTest::newRow("smallest int") << "-2147483648" << int(std::numeric_limits<int>::min()) << true;
}

void TstIniFile::readNumbers()
{
    QFETCH(QString, text);
    QFETCH(int, integer);
    QFETCH(bool, boolean);

    put("[A]\r\nk=" + text.toLatin1() + "\r\n");
    IniFile ini(path());
    QCOMPARE(ini.readInteger("A", "k", -7), integer);
    QCOMPARE(ini.readBool("A", "k", true), boolean);
}

void TstIniFile::writeNumbers()
{
    IniFile ini(path());
    ini.writeInteger("VARUR", "REFERENCIA", -1);
    ini.writeBool("VARUR", "CheckORC", true);
    ini.writeBool("VARUR", "CheckCPF", false);
    QCOMPARE(content(), QByteArray("[VARUR]\r\nREFERENCIA=-1\r\nCheckORC=1\r\nCheckCPF=0\r\n"));
    // The defaults here differ from the stored values, so a read that failed to find the key could
    // not pass by chance.
    QCOMPARE(ini.readInteger("VARUR", "REFERENCIA", 5), -1);
    QCOMPARE(ini.readBool("VARUR", "CheckCPF", true), false);
}

void TstIniFile::sectionsAndKeys()
{
    // The line ";x=1" is a comment and "not a key" has no '=', so neither may appear among the
    // keys. Servidor is listed without the blanks around it.
    put("; head\r\n[VELK]\r\nano=2013\r\n;x=1\r\nnot a key\r\n  Servidor = srv\r\n\r\n[Outra]\r\nk=1\r\n");
    IniFile ini(path());
    QCOMPARE(ini.sections(), QStringList({"VELK", "Outra"}));
    QCOMPARE(ini.readSection("velk"), QStringList({"ano", "Servidor"}));
    QVERIFY(ini.readSection("none").isEmpty());
    QVERIFY(ini.sectionExists("OUTRA"));
    QVERIFY(ini.valueExists("VELK", "SERVIDOR"));
    // The key k exists, but only in [Outra]; a search that ran past the end of [VELK] would find
    // it.
    QVERIFY(!ini.valueExists("VELK", "k"));
}

// Besides the tests, the program is the other process of the tests of
// writers in several processes:
//   --write-keys <file> <prefix> <count>   writes the keys as writeKeys()
//   --die-holding-lock <file>              takes the file's lock and ends without leaving it
//   --hold-lock <file>                     takes the file's lock, says "locked" and waits to be killed
int main(int argc, char **argv)
{
    // The helper modes come before QCoreApplication and QtTest, which would otherwise try to read
    // these switches as their own. argc counts the program name, so three arguments after the
    // switch make 5.
    if (argc == 5 && qstrcmp(argv[1], "--write-keys") == 0) {
        try {
            writeKeys(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), std::atoi(argv[4]));
        } catch (const ProfileError &e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (argc == 3 && qstrcmp(argv[1], "--die-holding-lock") == 0) {
        QLockFile lock(QString::fromLocal8Bit(argv[2]) + QStringLiteral(".lock"));
        if (!lock.tryLock(10000))
            return 1;
        // Ends the process without running destructors. A normal return would destroy the
        // QLockFile, which removes its lock file, and lockOfADeadProcessTakenOver() would find
        // nothing to take over.
        std::_Exit(0);
    }
    if (argc == 3 && qstrcmp(argv[1], "--hold-lock") == 0) {
        QLockFile lock(QString::fromLocal8Bit(argv[2]) + QStringLiteral(".lock"));
        if (!lock.tryLock(10000))
            return 1;
        std::printf("locked\n");
        // Output to a pipe is buffered, so without the flush the line would stay in this process
        // and the waiting test would run into its time limit.
        std::fflush(stdout);
        // Never leaves the block, so the QLockFile stays alive and the lock held until the test
        // kills the process.
        for (;;)
            QThread::sleep(60);
    }
    QCoreApplication app(argc, argv);
    TstIniFile test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_inifile.moc"
