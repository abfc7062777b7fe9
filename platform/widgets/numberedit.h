#pragma once

// A numeric edit in Brazilian notation ("1.234,56": points group the
// thousands, a comma starts the decimals) with a calculator that drops down
// from the button inside the edit (or F4, or Alt+Down).
//
//     auto *amount = new widgets::NumberEdit(2);
//     connect(amount, &widgets::NumberEdit::numberEdited, ...);
//     if (!amount->isWellFormed()) ...   // refuse before saving: the text stays
//
// A text is read only when it is a number written that way; anything else
// ("1,2,3", "1.2.3", "1,234.56", "-", more decimals than the edit has) is
// no number, and the edit keeps it on screen as typed so that the window
// can refuse it with a message. A number is shown in one form once the
// typing ends (the edit loses the focus, or Enter): "3126,2" becomes
// "3.126,20". The calculator works on the edit's number,
// and its result (rounded to the edit's decimals) replaces the text as if
// typed.

#include <QFrame>
#include <QLineEdit>
#include <QString>

#include <optional>

class QGridLayout;
class QLabel;

namespace widgets {

// The number of a text in Brazilian notation: an optional minus sign, the
// whole part written with or without points between groups of three digits
// ("1.234.567" or "1234567"), then, after a comma, at most `decimals`
// digits. At most fifteen digits in all. std::nullopt for anything else,
// including an empty text.
std::optional<double> parseBrazilianNumber(const QString &text, int decimals);

// The text of a number in that notation, with `decimals` decimals:
// 1234.5 -> "1.234,50".
QString formatBrazilianNumber(double value, int decimals);

// The calculator of a NumberEdit: a display and the keys 0-9, the comma,
// the four operations, "=", "C" (clear), "←" (erase a digit) and "OK"
// (the result goes to the edit). An operation that cannot be made (a
// division by zero) shows "Erro" and says why under the display; "OK" then
// leaves the edit's number as it was. The keyboard works too: digits, comma or
// point, + - * /, Enter (OK), Backspace, Delete (C) and Escape (close
// without a result).
class CalculatorPopup : public QFrame
{
    Q_OBJECT

public:
    explicit CalculatorPopup(QWidget *parent = nullptr);

    // Starts a calculation from a number (none: from zero).
    void start(std::optional<double> value);
    // One key, by its caption: "0".."9", ",", "+", "-", "*", "/", "=", "C", "←", "OK".
    void press(const QString &key);
    // What the display shows.
    QString display() const;
    // The value of the display (the pending operation carried out).
    std::optional<double> result() const;
    // Why the display shows "Erro" (a division by zero, a result too
    // large); empty while there is no error.
    QString message() const;

signals:
    // "OK" or Enter: the result of the calculation.
    void accepted(double value);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void addKey(QGridLayout *grid, const QString &key, int row, int column, int columnSpan = 1);
    void showEntry();
    bool carryOut();

    QLabel *m_display = nullptr;
    QLabel *m_message = nullptr;
    double m_accumulator = 0;
    QString m_entry;           // digits being typed, Brazilian notation; empty: none
    QChar m_operation;         // pending operation, or none
    QString m_error;           // why the operation could not be made; empty: no error
};

class NumberEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit NumberEdit(int decimals = 2, QWidget *parent = nullptr);

    int decimals() const { return m_decimals; }
    // The number typed; none when the edit is blank or holds no number.
    std::optional<double> number() const;
    // True when the edit holds nothing but spaces.
    bool isBlank() const;
    // True when the edit is blank or holds a number.
    bool isWellFormed() const { return isBlank() || number().has_value(); }
    // Shows the number with the edit's decimals; none empties the edit.
    void setNumber(std::optional<double> value);

    // Opens the calculator under the edit (nothing when the edit is
    // disabled or read-only).
    void openCalculator();
    // The calculator, once opened.
    CalculatorPopup *calculator() const { return m_calculator; }

signals:
    // The user changed the text: typing, or a result of the calculator.
    void numberEdited();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_decimals;
    CalculatorPopup *m_calculator = nullptr;
};

} // namespace widgets
