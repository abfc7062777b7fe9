/*
 * Checks small text, number and file routines against tables of inputs and exact results, mostly
 * at their edges: blanks that are not spaces, digits outside ASCII, zero and negative widths,
 * decimal halves and hidden files. A "_data" slot fills the table and the slot of the same name
 * runs once per row. The number tests switch the default locale for the length of one row, and the
 * file tests work in a temporary folder whose path is turned to backslashes before the call.
 */
#include "funcoes.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// Path text as the module's callers write it: with backslashes.
QString windowsText(const QString &nativePath)
{
    // Works on a copy, so the caller can go on using the native path with Qt.
    QString text = nativePath;
    text.replace(u'/', u'\\');
    return text;
}

// Runs a check under a default locale and puts the old one back.
class DefaultLocale
{
public:
    // An empty name leaves the default locale as it is. m_old has its value before this body runs,
    // because members are initialised first.
    explicit DefaultLocale(const QString &name)
    {
        if (!name.isEmpty())
            QLocale::setDefault(QLocale(name));
    }
    // Being a destructor, it also runs when a failed QCOMPARE returns early, so the next row does
    // not inherit the locale.
    ~DefaultLocale() { QLocale::setDefault(m_old); }

private:
    // A default-constructed QLocale takes the current default, so this member records the old one
    // without an explicit call.
    QLocale m_old;
};

} // namespace

class TstFuncoes : public QObject
{
    Q_OBJECT

private slots:
    void spaces_data();
    void spaces();
    void textRoutines_data();
    void textRoutines();
    void ehDigito_data();
    void ehDigito();
    void widths_data();
    void widths();
    void escolhe();
    void substituiCaracteres_data();
    void substituiCaracteres();
    void formataNumero_data();
    void formataNumero();
    void arredonda_data();
    void arredonda();
    void digitoModulo11_data();
    void digitoModulo11();
    void contaLinhas_data();
    void contaLinhas();
    void contaLinhasMissingFile();
    void apagaArquivos_data();
    void apagaArquivos();
};

void TstFuncoes::spaces_data()
{
    // The columns after the text are the results of EstaEmBranco, TrimEsquerda and TrimDireita.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blank");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");

    QTest::newRow("empty") << "" << true << "" << "";
    // The two trims differ on a blank text: TrimEsquerda removes everything, while TrimDireita
    // leaves one space.
    QTest::newRow("three spaces") << "   " << true << "" << " ";
    QTest::newRow("one space") << " " << true << "" << " ";
    // A tab does not make a text blank and is not trimmed.
    QTest::newRow("tab is no space") << "\t" << false << "\t" << "\t";
    QTest::newRow("spaces around") << "  a b  " << false << "a b  " << "  a b";
    // Trimming stops at the tab, so the spaces between it and the letter stay.
    QTest::newRow("tabs outside the spaces") << "\t a \t" << false << "\t a \t" << "\t a \t";
    QTest::newRow("no-break space is no space")
        << QString::fromUtf8("\u00a0a\u00a0") << false << QString::fromUtf8("\u00a0a\u00a0")
        << QString::fromUtf8("\u00a0a\u00a0");
}

void TstFuncoes::spaces()
{
    QFETCH(QString, text);
    QFETCH(bool, blank);
    QFETCH(QString, left);
    QFETCH(QString, right);

    QCOMPARE(EstaEmBranco(text), blank);
    QCOMPARE(TrimEsquerda(text), left);
    QCOMPARE(TrimDireita(text), right);
}

void TstFuncoes::textRoutines_data()
{
    QTest::addColumn<QString>("routine");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("TiraEspacos inner and outer") << "TiraEspacos" << " 12 34 " << "1234";
    QTest::newRow("TiraEspacos keeps tabs") << "TiraEspacos" << "a\tb c" << "a\tbc";
    QTest::newRow("SoDigitos of a tax number")
        << "SoDigitos" << "12.345.678/0001-90" << "12345678000190";
    // The middle character is the Arabic-Indic digit two, a decimal digit in Unicode. It must be
    // dropped all the same.
    QTest::newRow("SoDigitos drops other digits")
        << "SoDigitos" << QString::fromUtf8("1٢3") << "13";
    QTest::newRow("SoDigitos without digits") << "SoDigitos" << "abc" << "";
    // "ç" and "ã" stay small, so "ação" becomes "AçãO"; a Unicode conversion would give "AÇÃO".
    QTest::newRow("Maiusculas only a to z") << "Maiusculas" << QString::fromUtf8("ação")
                                             << QString::fromUtf8("AçãO");
    // QString::toUpper would turn "ß" into "SS" and lengthen the text; here the length must not
    // change.
    QTest::newRow("Maiusculas leaves ß and ÿ") << "Maiusculas" << QString::fromUtf8("straße ÿ")
                                                << QString::fromUtf8("STRAßE ÿ");
}

void TstFuncoes::textRoutines()
{
    QFETCH(QString, routine);
    QFETCH(QString, text);
    QFETCH(QString, expected);

    // The column holds the routine's name and this map finds the function. A name missing here
    // yields an empty std::function, whose call throws, so a misspelt row fails instead of passing
    // unnoticed.
    const QHash<QString, std::function<QString(const QString &)>> routines = {
        {"TiraEspacos", TiraEspacos},
        {"SoDigitos", SoDigitos},
        {"Maiusculas", Maiusculas},
    };
    QCOMPARE(routines.value(routine)(text), expected);
}

void TstFuncoes::ehDigito_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("digit");

    QTest::newRow("0") << "0" << true;
    QTest::newRow("9") << "9" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("letter") << "a" << false;
    QTest::newRow("space") << " " << false;
    // This character and the full-width one below have a digit value in Unicode, yet must not
    // count as digits.
    QTest::newRow("superscript two") << QString::fromUtf8("²") << false;
    QTest::newRow("full-width one") << QString::fromUtf8("１") << false;
}

void TstFuncoes::ehDigito()
{
    QFETCH(QString, text);
    QFETCH(bool, digit);

    QCOMPARE(EhDigito(text), digit);
    // Checks the overload for a single character against the same answer. The size test keeps the
    // empty row from reading text[0].
    if (text.size() == 1)
        QCOMPARE(EhDigito(text[0]), digit);
}

void TstFuncoes::widths_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("right");     // Direita
    QTest::addColumn<QString>("completed"); // CompletaEspacos

    QTest::newRow("shorter") << "ABC" << 5 << "ABC" << "ABC  ";
    // Both results have 5 characters but come from opposite ends: Direita keeps the last ones,
    // CompletaEspacos the first.
    QTest::newRow("longer") << "ABCDEF" << 5 << "BCDEF" << "ABCDE";
    QTest::newRow("as long") << "ABCDE" << 5 << "ABCDE" << "ABCDE";
    QTest::newRow("empty text") << "" << 3 << "" << "   ";
    // With n = 2, Direita takes the month "12" and CompletaEspacos cuts to "20".
    QTest::newRow("year and month") << "202612" << 2 << "12" << "20";
    QTest::newRow("one digit") << "7" << 2 << "7" << "7 ";
    QTest::newRow("zero width") << "ABC" << 0 << "" << "";
    // A negative width is treated like zero and gives an empty text.
    QTest::newRow("negative width") << "ABC" << -1 << "" << "";
}

void TstFuncoes::widths()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(QString, right);
    QFETCH(QString, completed);

    QCOMPARE(Direita(text, n), right);
    QCOMPARE(CompletaEspacos(text, n), completed);
    // Espacos depends on n alone, so its expected value is computed here instead of taking a
    // column.
    QCOMPARE(Espacos(n), n > 0 ? QString(n, u' ') : QString());
}

void TstFuncoes::escolhe()
{
    QCOMPARE(Escolhe(true, "a", "b"), QStringLiteral("a"));
    QCOMPARE(Escolhe(false, "a", "b"), QStringLiteral("b"));
}

void TstFuncoes::substituiCaracteres_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");

    QTest::newRow("bar to comma") << "A|B|C" << "|" << "," << "A,B,C";
    // The characters of the set count one by one and their order does not matter: both ";" and "|"
    // become a comma.
    QTest::newRow("set of two") << "a;b|c" << "|;" << "," << "a,b,c";
    QTest::newRow("nothing to replace") << "abc" << "|" << "," << "abc";
    // Longer replacements shift the text; the scan still stops after the
    // original length, and what it meets of the replacement is scanned too.
    QTest::newRow("longer replacement") << "a|b|" << "|" << "--" << "a--b|";
    // The scan covers the original 2 positions. Position 0 turns "||" into "|||"; position 1 then
    // meets a bar of the replacement and gives "||||". Skipping over the inserted text would end
    // with three bars.
    QTest::newRow("replacement holding the set") << "||" << "|" << "||" << "||||";
    // Removing the first bar moves the second to position 0, which the scan has already passed, so
    // it stays. The last position then lies beyond the shortened text and must be tolerated.
    QTest::newRow("empty replacement") << "||x" << "|" << "" << "|x";
}

void TstFuncoes::substituiCaracteres()
{
    QFETCH(QString, text);
    QFETCH(QString, set);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);

    QCOMPARE(SubstituiCaracteres(text, set, replacement), expected);
}

void TstFuncoes::formataNumero_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("expected");

    // The result is padded on the left to the mask's length: "5,00" has 4 characters and "##0,00"
    // has 6, hence two spaces.
    QTest::newRow("small") << "pt_BR" << "##0,00" << 5.0 << "  5,00";
    QTest::newRow("millions") << "pt_BR" << "###.###.##0,00" << 1234567.891 << "  1.234.567,89";
    QTest::newRow("thousands") << "pt_BR" << "###.###.##0,00" << 1234.5 << "      1.234,50";
    // The mask's point would fall between the sign and the first digit, as in "-.123,45"; it must
    // be left out and its place filled by a space on the left.
    QTest::newRow("point after the sign") << "pt_BR" << "#.##0,00" << -123.45 << " -123,45";
    QTest::newRow("point after the sign, wider mask")
        << "pt_BR" << "###.##0,00" << -123.45 << "   -123,45";
    QTest::newRow("negative thousands") << "pt_BR" << "###.##0,00" << -1234.5 << " -1.234,50";
    // The mask sets a minimum width, not a limit: no digit is cut, and without a point in the mask
    // no thousands are separated.
    QTest::newRow("longer than the mask") << "pt_BR" << "##0,00" << 123456.7 << "123456,70";
    // The double nearest to 1.005 lies slightly below it, so rounding the stored binary value
    // would give 1,00. The decimal value must decide.
    QTest::newRow("half rounds up") << "pt_BR" << "##0,00" << 1.005 << "  1,01";
    // A value that rounds to zero must lose its minus sign.
    QTest::newRow("negative rounding to zero") << "pt_BR" << "##0,00" << -0.001 << "  0,00";
    QTest::newRow("three decimals") << "pt_BR" << "#.##0,000" << 1234.5678 << "1.234,568";
    // The separators do not follow the default locale: under en_US the decimals still come after a
    // comma.
    QTest::newRow("English locale") << "en_US" << "###.###.##0,00" << 1234567.891
                                    << "  1.234.567,89";
    QTest::newRow("German locale") << "de_DE" << "###.###.##0,00" << 1234.5 << "      1.234,50";
    QTest::newRow("C locale") << "C" << "#.##0,00" << -123.45 << " -123,45";
}

void TstFuncoes::formataNumero()
{
    QFETCH(QString, locale);
    QFETCH(QString, mask);
    QFETCH(double, number);
    QFETCH(QString, expected);

    // Needs a name: a temporary would be destroyed at the end of this line, before FormataNumero
    // runs.
    DefaultLocale guard(locale);
    QCOMPARE(FormataNumero(mask, number), expected);
}

void TstFuncoes::arredonda_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("number");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("expected");

    // 0.125 is exact in binary, so this is a true half. With its negative twin below it shows that
    // halves round away from zero.
    QTest::newRow("half of a cent") << "pt_BR" << 0.125 << 2 << 0.13;
    QTest::newRow("negative half") << "pt_BR" << -0.125 << 2 << -0.13;
    // 2.675 is stored slightly below the half and must still give 2.68.
    QTest::newRow("decimal half stored below") << "pt_BR" << 2.675 << 2 << 2.68;
    QTest::newRow("1.005") << "de_DE" << 1.005 << 2 << 1.01;
    // In binary 0.1 + 0.2 is not exactly 0.3; the small excess must not disturb the result.
    QTest::newRow("sum with binary noise") << "pt_BR" << 0.1 + 0.2 + 0.005 << 2 << 0.31;
    QTest::newRow("millions") << "en_US" << 1234567.891 << 2 << 1234567.89;
    QTest::newRow("to whole numbers") << "pt_BR" << 2.5 << 0 << 3.0;
    QTest::newRow("negative to whole numbers") << "pt_BR" << -2.5 << 0 << -3.0;
    QTest::newRow("below half") << "pt_BR" << 0.1249 << 2 << 0.12;
    // Rounding up the last kept 9 carries over into the whole part: 9.995 becomes 10.00.
    QTest::newRow("carry through nines") << "pt_BR" << 9.995 << 2 << 10.0;
}

void TstFuncoes::arredonda()
{
    QFETCH(QString, locale);
    QFETCH(double, number);
    QFETCH(int, decimals);
    QFETCH(double, expected);

    DefaultLocale guard(locale);
    // QCOMPARE compares doubles with a small relative tolerance, so the results need not match the
    // literals bit for bit.
    QCOMPARE(Arredonda(number, decimals), expected);
}

void TstFuncoes::digitoModulo11_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("digit");

    // Weights grow from 2 at the right: 1*4 + 2*3 + 3*2 = 16. The remainder of 16 by 11 is 5, and
    // 11 - 5 = 6.
    QTest::newRow("123: weights 4 3 2") << "123" << "6";
    QTest::newRow("signs between the digits") << "1-2.3" << "6";
    QTest::newRow("no digits") << "abc" << "0";
    QTest::newRow("empty") << "" << "0";
    // 6*2 = 12 leaves 1, and 11 - 1 = 10 does not fit in one digit, so 0 is used.
    QTest::newRow("remainder 10 gives 0") << "6" << "0";
    // 9*2 = 18 leaves 7, and 11 - 7 = 4.
    QTest::newRow("single 9") << "9" << "4";
    // The leading zeros add nothing. From the right, 14 + 18 + 20 + 20 + 18 + 14 + 8 = 112, which
    // leaves 2, and 11 - 2 = 9.
    QTest::newRow("long number") << "0001234567" << "9";
}

void TstFuncoes::digitoModulo11()
{
    QFETCH(QString, text);
    QFETCH(QString, digit);

    QCOMPARE(DigitoModulo11(text), digit);
}

void TstFuncoes::contaLinhas_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("lines");

    QTest::newRow("empty file") << QByteArray() << 0;
    QTest::newRow("one line without line end") << QByteArray("a") << 1;
    QTest::newRow("one line") << QByteArray("a\r\n") << 1;
    // Text after the last line end counts as a line, while a line end at the very end does not
    // open another one.
    QTest::newRow("last line without line end") << QByteArray("a\r\nb") << 2;
    QTest::newRow("empty last line") << QByteArray("a\r\n\r\n") << 2;
    QTest::newRow("LF only") << QByteArray("a\nb\n") << 2;
    // A CR alone ends a line too, but CR followed by LF counts once: "a" and "b" make 2.
    QTest::newRow("lone CR") << QByteArray("a\rb\r\n") << 2;
    QTest::newRow("only a line end") << QByteArray("\r\n") << 1;
}

void TstFuncoes::contaLinhas()
{
    QFETCH(QByteArray, content);
    QFETCH(int, lines);

    QTemporaryDir dir;
    QFile file(dir.filePath("arquivo.txt"));
    // Opened without the Text flag, so the CR and LF bytes reach the file exactly as the table has
    // them.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing writes out the buffer before ContaLinhas opens the file by name.
    file.close();
    QCOMPARE(ContaLinhas(windowsText(file.fileName())), lines);
}

void TstFuncoes::contaLinhasMissingFile()
{
    QTemporaryDir dir;
    // The folder exists but the file is not created, so the missing file is the cause of the
    // error.
    const QString name = windowsText(dir.filePath("nada.txt"));
    try {
        ContaLinhas(name);
        QFAIL("no error for a missing file");
    } catch (const std::runtime_error &e) {
        // Catching the base class shows that callers can handle it as std::runtime_error; the cast
        // then checks the actual type.
        QVERIFY(dynamic_cast<const ErroArquivo *>(&e));
        // The message must contain the path as the caller wrote it, with backslashes.
        QVERIFY2(QString::fromUtf8(e.what()).contains(name), e.what());
    }
}

void TstFuncoes::apagaArquivos_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QStringList>("left");

    // Listed in the order of QDir::Name, by character code: the dot, then capitals, then small
    // letters. The rows must keep this order because lists are compared item by item.
    const QStringList all = {".oculto.BAS", "A.BAS", "C.ORC", "PASTA.BAS", "b.bas", "x.BAS.txt"};
    // Deletes A.BAS and b.bas. The mask must match the whole name, so x.BAS.txt stays; the hidden
    // file and the folder stay although their names end in .BAS.
    QTest::newRow("extension in any case")
        << "*.BAS" << QStringList{".oculto.BAS", "C.ORC", "PASTA.BAS", "x.BAS.txt"};
    QTest::newRow("question mark")
        << "?.orc" << QStringList{".oculto.BAS", "A.BAS", "PASTA.BAS", "b.bas", "x.BAS.txt"};
    QTest::newRow("one name in other case")
        << "a.bas" << QStringList{".oculto.BAS", "C.ORC", "PASTA.BAS", "b.bas", "x.BAS.txt"};
    // Even this mask spares the hidden file and the folder.
    QTest::newRow("everything") << "*.*" << QStringList{".oculto.BAS", "PASTA.BAS"};
    QTest::newRow("no match") << "*.XYZ" << all;
    // Read as a character class, the brackets would match A.BAS; taken literally, they match
    // nothing here.
    QTest::newRow("bracket is no wildcard") << "[AB].BAS" << all;
}

void TstFuncoes::apagaArquivos()
{
    QFETCH(QString, mask);
    QFETCH(QStringList, left);

    QTemporaryDir tmp;
    QDir dir(tmp.path());
    for (const char *name : {".oculto.BAS", "A.BAS", "b.bas", "C.ORC", "x.BAS.txt"}) {
        QFile file(dir.filePath(name));
        // Opening for writing is enough to create the empty file; `file` closes it at the end of
        // each pass.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // A folder whose name fits "*.BAS", to show that just files are deleted.
    QVERIFY(dir.mkdir("PASTA.BAS"));

    ApagaArquivos(windowsText(tmp.path()) + u'\\' + mask);
    // Hidden is needed for .oculto.BAS to be listed, and AllEntries for the folder; otherwise
    // their survival could not be seen.
    QCOMPARE(dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             left);
}

// No window is used, so the tests run with a QCoreApplication and need no display.
QTEST_GUILESS_MAIN(TstFuncoes)
#include "tst_funcoes.moc"
