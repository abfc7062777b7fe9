// The numeric edit: what Brazilian notation reads and refuses, the text a
// number shows as, the calculator's keys and its result in the edit, and
// the edit of digits that drops punctuation without cutting.

#include "numberedit.h"
#include "windowkit.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include <optional>

// Needed for the optional to travel through QVariant as a test column.
Q_DECLARE_METATYPE(std::optional<double>)

class TstNumberEdit : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<std::optional<double>>("number");
        // An empty optional stands for a refused text, which keeps it apart from a valid zero.
        const std::optional<double> none;
        // Points are dropped and the comma marks the decimals, so "1.234,56" reads as 1234.56.
        QTest::newRow("grouped thousands") << "1.234,56" << 2 << std::optional(1234.56);
        QTest::newRow("no grouping") << "1234,5" << 2 << std::optional(1234.5);
        QTest::newRow("whole number") << "240" << 2 << std::optional(240.0);
        // A point is not a decimal sign: "1.500" is fifteen hundred, not one and a half.
        QTest::newRow("points only group") << "1.500" << 2 << std::optional(1500.0);
        QTest::newRow("negative, spaces around") << " -12,30 " << 2 << std::optional(-12.3);
        QTest::newRow("comma without decimals") << "12," << 2 << std::optional(12.0);
        QTest::newRow("two commas") << "1,2,3" << 2 << none;
        // A point must be followed by a group of three digits; here single digits follow.
        QTest::newRow("points not grouping thousands") << "1.2.3" << 2 << none;
        QTest::newRow("three commas") << "12,34,56" << 2 << none;
        QTest::newRow("a sign alone") << "-" << 2 << none;
        QTest::newRow("English notation") << "1,234.56" << 2 << none;
        // Refused instead of being read as 15 or as 1.5, since one digit after the point makes no
        // group.
        QTest::newRow("a decimal point") << "1.5" << 2 << none;
        // Three decimals where the edit has two: the text is refused, not rounded.
        QTest::newRow("more decimals than the edit has") << "1,255" << 2 << none;
        // Sixteen digits. A double keeps any number of fifteen decimal digits faithfully, but not
        // every one of sixteen.
        QTest::newRow("more digits than a double holds") << "1234567890123456" << 0 << none;
        // Empty gives no number, although the edit itself counts a blank as well formed, as
        // editKeepsWhatIsTyped shows.
        QTest::newRow("empty") << "" << 2 << none;
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(int, decimals);
        QFETCH(std::optional<double>, number);
        // Two empty optionals are equal, and held values are compared exactly, without the
        // tolerance QCOMPARE has for plain doubles.
        QCOMPARE(widgets::parseBrazilianNumber(text, decimals), number);
    }

    void formats()
    {
        // The third decimal is rounded away, and a point is set after every three digits from the
        // right.
        QCOMPARE(widgets::formatBrazilianNumber(1234567.891, 2), QStringLiteral("1.234.567,89"));
        // The sign survives a whole part of zero, and the decimals are filled up to two.
        QCOMPARE(widgets::formatBrazilianNumber(-0.5, 2), QStringLiteral("-0,50"));
    }

    // A malformed text stays as typed and is no number; the edit tells
    // the change.
    void editKeepsWhatIsTyped()
    {
        widgets::NumberEdit edit(2);
        QSignalSpy edited(&edit, &widgets::NumberEdit::numberEdited);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QTest::keyClicks(&edit, QStringLiteral("1,2,3"));
        QCOMPARE(edit.text(), QStringLiteral("1,2,3"));
        // The typed text is still there, but number() gives an empty optional instead of the part
        // that could be read.
        QVERIFY(!edit.number());
        QVERIFY(!edit.isWellFormed());
        // One signal for each of the five keys, the ones that make the text malformed included.
        QCOMPARE(edited.count(), 5);
        QTest::keyClicks(&edit, QStringLiteral("abc"));   // letters never
        QCOMPARE(edit.text(), QStringLiteral("1,2,3"));
        // Setting a number replaces even a malformed text with the formatted one.
        edit.setNumber(1234.5);
        QCOMPARE(edit.text(), QStringLiteral("1.234,50"));
        // No number empties the edit, and an empty edit counts as well formed.
        edit.setNumber(std::nullopt);
        QVERIFY(edit.isBlank() && edit.isWellFormed());
    }

    // The calculator's keys, as pressed on screen, and their results.
    void calculator_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("message");
        const QString porZero = QStringLiteral("Não é possível dividir por zero.");
        // Each operator first finishes the pending operation: 12 + 3 is 15, times 2 is 30. With
        // multiplication first it would be 18.
        QTest::newRow("operations in the order typed") << QStringList{"1", "2", "+", "3", "*", "2", "="} << "30" << "";
        QTest::newRow("decimal comma") << QStringList{"1", ",", "5", "*", "2", "4", "0", "="} << "360" << "";
        // The display stops at eight decimals.
        QTest::newRow("a third") << QStringList{"1", "/", "3", "="} << "0,33333333" << "";
        QTest::newRow("erase a digit") << QStringList{"1", "2", "3", "←"} << "12" << "";
        QTest::newRow("division by zero") << QStringList{"5", "/", "0", "="} << "Erro" << porZero;
        // The "+" has to compute the pending 5 / 0 and so meets the error; the "2" after it
        // changes neither the display nor the message.
        QTest::newRow("division by zero, then another operation")
            << QStringList{"5", "/", "0", "+", "2"} << "Erro" << porZero;
        // OK finishes the pending operation just as "=" does, so it can fail in the same way.
        QTest::newRow("division by zero at OK") << QStringList{"5", "/", "0", "OK"} << "Erro" << porZero;
        // C leaves the error state, and the next digit starts a new number with no message.
        QTest::newRow("cleared") << QStringList{"5", "/", "0", "=", "C", "7"} << "7" << "";
        QTest::newRow("thousands shown grouped") << QStringList{"9", "9", "9", "+", "1", "="} << "1.000" << "";
    }

    void calculator()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, display);
        QFETCH(QString, message);
        widgets::CalculatorPopup popup;
        // Starts with no number, so the keys of the row alone make the result.
        popup.start(std::nullopt);
        for (const QString &key : keys)
            popup.press(key);
        QCOMPARE(popup.display(), display);
        QCOMPARE(popup.message(), message);
        // Found by its object name, so renaming the label breaks this test.
        const auto *shown = popup.findChild<QLabel *>(QStringLiteral("message"));
        QVERIFY(shown);
        // The popup is never shown here, so isVisible() would be false for every row;
        // isVisibleTo() tells whether the label would show along with the popup.
        QCOMPARE(shown->isVisibleTo(&popup), !message.isEmpty());
        QCOMPARE(shown->text(), message);
    }

    // Enter on a division by zero: the calculator says so and stays open,
    // and the edit keeps its number.
    void calculatorKeepsTheEditOnDivisionByZero()
    {
        widgets::NumberEdit edit(2);
        QSignalSpy edited(&edit, &widgets::NumberEdit::numberEdited);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        // Setting the text from code does not count as an edit: the spy is already listening and
        // still has nothing at the end.
        edit.setText(QStringLiteral("1.500,00"));
        QTest::keyClick(&edit, Qt::Key_F4);
        widgets::CalculatorPopup *popup = edit.calculator();
        QVERIFY(popup && popup->isVisible());
        // The edit's 1.500,00 is already the left operand, so these two keys make 1500 / 0.
        QTest::keyClicks(popup, QStringLiteral("/0"));
        // Return finishes the pending division, and because it fails nothing is handed to the edit
        // and the popup stays.
        QTest::keyClick(popup, Qt::Key_Return);
        QVERIFY(popup->isVisible());
        QCOMPARE(popup->display(), QStringLiteral("Erro"));
        QCOMPARE(popup->message(), QStringLiteral("Não é possível dividir por zero."));
        QCOMPARE(edit.text(), QStringLiteral("1.500,00"));
        QCOMPARE(edited.count(), 0);
        // Escape closes it; the edit still holds its number.
        QTest::keyClick(popup, Qt::Key_Escape);
        QVERIFY(!popup->isVisible());
        QCOMPARE(edit.text(), QStringLiteral("1.500,00"));
        QCOMPARE(edited.count(), 0);
    }

    // Opened from the edit (F4): it starts from the edit's number and its
    // result goes back as if typed, rounded to the edit's decimals.
    void calculatorResultGoesToTheEdit()
    {
        widgets::NumberEdit edit(2);
        QSignalSpy edited(&edit, &widgets::NumberEdit::numberEdited);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.setText(QStringLiteral("1.000,00"));
        QTest::keyClick(&edit, Qt::Key_F4);
        widgets::CalculatorPopup *popup = edit.calculator();
        QVERIFY(popup && popup->isVisible());
        // The calculator shows the number in its own form, grouped but without the edit's two zero
        // decimals.
        QCOMPARE(popup->display(), QStringLiteral("1.000"));
        QTest::keyClicks(popup, QStringLiteral("/3"));
        QTest::keyClick(popup, Qt::Key_Return);
        QVERIFY(!popup->isVisible());
        // 1000 / 3 has more decimals on the calculator; the edit takes it rounded to its own two.
        QCOMPARE(edit.text(), QStringLiteral("333,33"));
        // The result arrives as one change, however many keys were pressed on the calculator.
        QCOMPARE(edited.count(), 1);
        // Escape closes it without a result.
        QTest::keyClick(&edit, Qt::Key_F4);
        QTest::keyClicks(popup, QStringLiteral("9"));
        QTest::keyClick(popup, Qt::Key_Escape);
        QCOMPARE(edit.text(), QStringLiteral("333,33"));
        // A read-only edit opens none.
        popup->hide();
        edit.setReadOnly(true);
        // Called directly and not through F4, so the refusal has to be in openCalculator() itself.
        edit.openCalculator();
        QVERIFY(!popup->isVisible());
    }

    // Digits kept, punctuation dropped, more digits than allowed refused whole.
    void documentEdit_data()
    {
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("CPF with its punctuation") << 11 << "123.456.789-09" << "12345678909";
        QTest::newRow("CNPJ") << 14 << "12.345.678/0001-95" << "12345678000195";
        QTest::newRow("phone") << 11 << "(88)3521-0000" << "8835210000";
        // Twelve digits where eleven are allowed: all twelve stay in the edit, and only
        // hasAcceptableInput() turns false, so a wrong number is seen and not silently cut to a
        // plausible one.
        QTest::newRow("one digit too many: kept, not acceptable") << 11 << "123.456.789-091" << "123456789091";
        // The blanks and the "r" go, the extension's digits stay: ten and two make twelve, one too
        // many.
        QTest::newRow("phone with its extension") << 11 << "(85) 3333-4444 r22" << "853333444422";
    }

    void documentEdit()
    {
        QFETCH(int, digits);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        // The edit comes without a parent, so the test owns it and deletes it through the pointer.
        std::unique_ptr<QLineEdit> edit(widgets::documentEdit(digits));
        edit->insert(typed);   // as a paste
        QCOMPARE(edit->text(), kept);
        // Fewer digits than allowed are acceptable too, as in the phone row with ten of eleven.
        QCOMPARE(edit->hasAcceptableInput(), kept.size() <= digits);
        QCOMPARE(edit->property("documentDigits").toInt(), digits);
        // Typed key by key, the same digits: the last ones are not dropped.
        std::unique_ptr<QLineEdit> typedEdit(widgets::documentEdit(digits));
        // A limit on the characters typed would cut the CPF row: its punctuated text has fourteen
        // characters for eleven digits.
        QTest::keyClicks(typedEdit.get(), typed);
        QCOMPARE(typedEdit->text(), kept);
    }
};

QTEST_MAIN(TstNumberEdit)
#include "tst_numberedit.moc"
