/*
 * Tests the text, number and date helpers declared in funcoes_tce.h by comparing their exact
 * output. A slot ending in _data fills a table of named rows, and QtTest runs the slot of the same
 * name without the suffix once per row, where QFETCH reads the columns by name and type. The other
 * slots check fixed values directly. Quotes, spaces, padding and rounding belong to the expected
 * results, so a change in the order of cleaning, trimming and cutting shows up here.
 */
#include "funcoes_tce.h"

#include <QLocale>
#include <QtTest>

class TstFuncoesTce : public QObject
{
    Q_OBJECT

private slots:
    void textoSIM_data();
    void textoSIM();
    void removeCaracteres_data();
    void removeCaracteres();
    void removeAcentos();
    void caracteresValidos();
    void zerosEsquerda_data();
    void zerosEsquerda();
    void zerosAntes_data();
    void zerosAntes();
    void soNumeros();
    void valorComPonto_data();
    void valorComPonto();
    void datas_data();
    void datas();
    void dateValues();
    void ultimoDiaMes_data();
    void ultimoDiaMes();
    void ultimoDiaMesInvalid();
};

void TstFuncoesTce::textoSIM_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << "" << 10 << "\"\"";
    // Other rows show that an apostrophe and a backslash each become a space, so getting nothing
    // between the quotes requires a trim after that replacement.
    QTest::newRow("only removed characters") << "'\"-\\\r" << 10 << "\"\"";
    // The hyphen vanishes but both its spaces stay, giving "SAO JOAO D AGUA  CENTRO". The first 20
    // characters end at CEN; the enclosing quotes are not counted in the width.
    QTest::newRow("city with quote, hyphen and accents")
        << QString::fromUtf8("São João d'Água - Centro") << 20 << "\"SAO JOAO D AGUA  CEN\"";
    QTest::newRow("CR LF: a space for CR, nothing for LF") << "A\r\nB" << 10 << "\"A B\"";
    QTest::newRow("backslash becomes space, slash stays") << "a\\b/c" << 10 << "\"A B/C\"";
    // The sign is dropped only after the trim, so the space that followed it stays at the front.
    QTest::newRow("trimmed before the filter") << QString::fromUtf8("º ABC") << 10 << "\" ABC\"";
    QTest::newRow("cut leaves a trailing space") << "AB CD" << 3 << "\"AB \"";
    QTest::newRow("control characters trimmed") << "\t\x01 abc \n" << 10 << "\"ABC\"";
    QTest::newRow("tab inside is dropped") << "a\tb" << 10 << "\"AB\"";
    // Characters outside the set are dropped without a space in their place: the two letters in
    // the brackets go and the space between them remains.
    QTest::newRow("signs outside the set")
        << QString::fromUtf8("1ª ave., nº 5 #2 (ß ø)") << 30 << "\"1 AVE. N 5 2 ( )\"";
    QTest::newRow("kept signs") << "a_b$c@d%e&f.g(h)" << 30 << "\"A_B$C@D%E&F.G(H)\"";
    QTest::newRow("zero width") << "ABC" << 0 << "\"\"";
    // QString::left() returns the whole string for a negative count, so a bare left(width) would
    // give "ABC" here.
    QTest::newRow("negative width") << "ABC" << -1 << "\"\"";
}

void TstFuncoesTce::textoSIM()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, expected);

    QCOMPARE(TextoSIM(text, width), expected);
}

void TstFuncoesTce::removeCaracteres_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // The forward slash becomes a space here, while TextoSIM keeps it.
    QTest::newRow("quotes, slashes, CR to spaces") << "a/b\\c'd\"e\rf" << "A B C D E F";
    QTest::newRow("hyphens go, accents go") << QString::fromUtf8("  -ação-  ") << "ACAO";
    // The ordinal signs survive, unlike in TextoSIM, because no set of permitted characters is
    // applied.
    QTest::newRow("other signs stay") << QString::fromUtf8("nº 1ª") << QString::fromUtf8("Nº 1ª");
    QTest::newRow("control characters trimmed") << "\t x \n" << "X";
    QTest::newRow("empty") << "" << "";
}

void TstFuncoesTce::removeCaracteres()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    QCOMPARE(RemoveCaracteres(text), expected);
}

void TstFuncoesTce::removeAcentos()
{
    QCOMPARE(RemoveAcentos(QString::fromUtf8("áâãàäåÁÂÃÀÄÅéêèëÉÊÈËíîìïÍÎÌÏóôõòöÓÔÕÒÖ"
                                             "úûùüÚÛÙÜçÇñÑýÿÝ")),
             QStringLiteral("aaaaaaAAAAAAeeeeEEEEiiiiIIIIoooooOOOOOuuuuUUUUcCnNyyY"));
    // The capital Ÿ stays although the small ÿ above turns into y; the replacement covers just the
    // listed letters and not every accented one.
    const QString unchanged = QString::fromUtf8("ª º ° ß ø Ø æ Ÿ ő Abc-1");
    QCOMPARE(RemoveAcentos(unchanged), unchanged);
}

void TstFuncoesTce::caracteresValidos()
{
    // The small a is dropped, not raised, and Ç and Ã are dropped, not reduced to C and A. Text
    // therefore has to be in capitals and free of accents before it reaches this filter.
    QCOMPARE(CaracteresValidos(QString::fromUtf8("aZ09 /\\-_()$@%&.#!,;:*+\"'ÇÃ\t\n")),
             QStringLiteral("Z09 /\\-_()$@%&."));
}

void TstFuncoesTce::zerosEsquerda_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("padded") << 3 << "7" << "007";
    // The cut keeps the left part, so a number that is too long loses its last digits: 1234 in
    // width 2 gives 12.
    QTest::newRow("cut") << 2 << "1234" << "12";
    QTest::newRow("empty text") << 4 << "" << "0000";
    // Cleaning comes before padding: "a-b" becomes "AB", two characters, and one zero fills the
    // width of 3.
    QTest::newRow("hyphen removed") << 3 << "a-b" << "0AB";
    QTest::newRow("trimmed before padding") << 5 << "  ab  " << "000AB";
    QTest::newRow("cut piece not trimmed again") << 3 << "AB CD" << "AB ";
    QTest::newRow("zero width") << 0 << "12" << "";
}

void TstFuncoesTce::zerosEsquerda()
{
    QFETCH(int, width);
    QFETCH(QString, text);
    QFETCH(QString, expected);

    QCOMPARE(ZerosEsquerda(width, text), expected);
}

void TstFuncoesTce::zerosAntes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");

    // The width is only a minimum here: seven digits in width 6 come back whole, where
    // ZerosEsquerda would cut them. The order of the arguments is also the reverse of that
    // function's.
    QTest::newRow("never cut") << "1234567" << 6 << "1234567";
    QTest::newRow("padded") << "12" << 6 << "000012";
    QTest::newRow("never cleaned") << "a-b" << 5 << "00a-b";
    QTest::newRow("empty") << "" << 2 << "00";
}

void TstFuncoesTce::zerosAntes()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, expected);

    QCOMPARE(ZerosAntes(text, width), expected);
}

void TstFuncoesTce::soNumeros()
{
    QCOMPARE(SoNumeros("12.345.678/0001-90"), QStringLiteral("12345678000190"));
    // A null QString equals an empty one, so the check accepts either.
    QCOMPARE(SoNumeros(" - "), QString());
}

void TstFuncoesTce::valorComPonto_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    QTest::newRow("two decimals") << "pt_BR" << 1234.5 << 2 << "1234.50";
    QTest::newRow("zero") << "pt_BR" << 0.0 << 2 << "0.00";
    QTest::newRow("negative") << "pt_BR" << -0.456 << 2 << "-0.46";
    QTest::newRow("millions, German locale") << "de_DE" << 1234567.891 << 2 << "1234567.89";
    QTest::newRow("millions, Brazilian locale") << "pt_BR" << 1234567.891 << 2 << "1234567.89";
    // 0.125 is exact in binary, so this is a true tie: it must go away from zero, where rounding
    // to the even digit would give 0.12.
    QTest::newRow("half of a cent") << "de_DE" << 0.125 << 2 << "0.13";
    // The nearest double lies slightly below 1.005, and printing it directly with two decimals
    // gives 1.00. The expected 1.01 follows the decimal number as written.
    QTest::newRow("1.005") << "pt_BR" << 1.005 << 2 << "1.01";
    // The minus sign must go once the rounded digits are all zero.
    QTest::newRow("negative rounding to zero") << "pt_BR" << -0.001 << 2 << "0.00";
    QTest::newRow("no decimals") << "pt_BR" << 2.5 << 0 << "3";
    QTest::newRow("more decimals") << "pt_BR" << 7.0 << 3 << "7.000";
    QTest::newRow("small value") << "pt_BR" << 0.00001 << 5 << "0.00001";
    QTest::newRow("large amount") << "pt_BR" << 123456789012.345 << 2 << "123456789012.35";
    // Scaled to cents this value does not fit a 64-bit integer, so rounding by way of one would
    // overflow.
    QTest::newRow("beyond the double's digits") << "pt_BR" << 1e20 << 2 << "100000000000000000000.00";
}

void TstFuncoesTce::valorComPonto()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);

    const QLocale old;
    QLocale::setDefault(QLocale(locale));
    const QString result = ValorComPonto(value, decimals);
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // the row's locale set for the tests that follow.
    QLocale::setDefault(old);
    QCOMPARE(result, expected);
}

void TstFuncoesTce::datas_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("yyyymmdd");
    QTest::addColumn<QString>("yy");

    QTest::newRow("empty date column") << 0.0 << "0" << "0";
    // Values count days from 1899-12-30, with the time of day as the fraction: day 41275 is
    // 2013-01-01.
    QTest::newRow("2013-01-01") << 41275.0 << "20130101" << "13";
    QTest::newRow("time part ignored") << 41275.99 << "20130101" << "13";
    QTest::newRow("2005-03-31") << 38442.0 << "20050331" << "05";
    QTest::newRow("2000-02-29") << 36585.0 << "20000229" << "00";
    // Exactly 0.0 means an empty date, but any time on day zero makes it a real one.
    QTest::newRow("noon of day zero") << 0.5 << "18991230" << "99";
    // The fraction adds time forward even before day zero: -1.5 is noon of day -1. The day comes
    // from cutting toward zero; rounding down would give 18991228.
    QTest::newRow("before day zero") << -1.5 << "18991229" << "99";
    QTest::newRow("year of three digits") << -329081.0 << "09990101" << "99";
}

void TstFuncoesTce::datas()
{
    QFETCH(double, value);
    QFETCH(QString, yyyymmdd);
    QFETCH(QString, yy);

    QCOMPARE(DataAAAAMMDD(value), yyyymmdd);
    QCOMPARE(AnoAA(value), yy);
}

void TstFuncoesTce::dateValues()
{
    QCOMPARE(DataAAAAMMDD(QDate()), QStringLiteral("0"));
    QCOMPARE(DataAAAAMMDD(QDate(1899, 12, 30)), QStringLiteral("0"));
    QCOMPARE(DataAAAAMMDD(QDate(2013, 3, 31)), QStringLiteral("20130331"));
    QCOMPARE(DataAAAAMMDD(QDateTime()), QStringLiteral("0"));
    // Midnight of day zero has the value 0.0 and so cannot be told from an empty date.
    QCOMPARE(DataAAAAMMDD(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), QStringLiteral("0"));
    QCOMPARE(DataAAAAMMDD(QDateTime(QDate(2013, 3, 31), QTime(23, 59))),
             QStringLiteral("20130331"));
    QCOMPARE(AnoAA(QDate()), QStringLiteral("0"));
    QCOMPARE(AnoAA(QDate(2013, 3, 31)), QStringLiteral("13"));
    QCOMPARE(AnoAA(QDateTime(QDate(2009, 1, 1), QTime(8, 0))), QStringLiteral("09"));

    QCOMPARE(dataDoValor(41275.75), QDate(2013, 1, 1));
    // 18:00 is 18/24 of a day, hence the .75.
    QCOMPARE(valorDataHora(QDateTime(QDate(2013, 1, 1), QTime(18, 0))), 41275.75);
    QCOMPARE(valorDataHora(QDateTime(QDate(1899, 12, 29), QTime(12, 0))), -1.5);
}

void TstFuncoesTce::ultimoDiaMes_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("day");

    QTest::newRow("February of a leap year") << 2 << 2012 << 29;
    QTest::newRow("February") << 2 << 2013 << 28;
    QTest::newRow("December rolls the year over") << 12 << 2012 << 31;
    // The first day of the next month falls in year 10000, which matters to any calculation that
    // steps back from it.
    QTest::newRow("December 9999") << 12 << 9999 << 31;
    QTest::newRow("April") << 4 << 2013 << 30;
    QTest::newRow("1900 is no leap year") << 2 << 1900 << 28;
    QTest::newRow("2000 is a leap year") << 2 << 2000 << 29;
}

void TstFuncoesTce::ultimoDiaMes()
{
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(int, day);

    QCOMPARE(UltimoDiaMes(month, year), day);
}

void TstFuncoesTce::ultimoDiaMesInvalid()
{
    // An impossible month must throw rather than roll over into a neighbouring year.
    QVERIFY_THROWS_EXCEPTION(ErroConversao, UltimoDiaMes(13, 2013));
    QVERIFY_THROWS_EXCEPTION(ErroConversao, UltimoDiaMes(0, 2013));
}

QTEST_GUILESS_MAIN(TstFuncoesTce)
#include "tst_funcoes_tce.moc"
