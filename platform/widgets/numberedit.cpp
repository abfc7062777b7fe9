/*
 * Reads, shows and calculates numbers in Brazilian notation, with points between thousands and a
 * comma before the decimals. NumberEdit keeps its value only as text: number() parses it on demand
 * and setNumber() writes it back in one form. Its calculator is a popup that gets the edit's
 * number through start(), takes buttons and typed keys alike through press(), and hands a result
 * back with the accepted signal. The popup's state is an accumulator, a pending operation, the
 * entry being typed and an error text; showEntry() derives the display from them.
 */
#include "numberedit.h"

#include "windowkit.h"

#include <QAction>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace widgets {

namespace {

constexpr int kMostDigits = 15;   // what a double holds exactly
const QString kErase = QStringLiteral("←");

QLocale brazilian()
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

// A small calculator for the button inside the edit: its display and keys.
QIcon calculatorIcon()
{
    return QIcon(buttonIconPixmap({QRectF(6, 2, 20, 28), 6, 3, 3, QPointF(9, 14), QSizeF(3.4, 3.4), QSizeF(5, 5)}));
}

// The value of a calculator entry ("1234,5", "0,", "12").
double entryValue(const QString &entry)
{
    QString c = entry;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    if (c.endsWith(QLatin1Char('.')))
        c.chop(1);
    return c.isEmpty() ? 0 : QLocale::c().toDouble(c);
}

// The operation carried out on two numbers; an empty text, or why it
// cannot be made.
QString apply(QChar operation, double left, double right, double *result)
{
    switch (operation.unicode()) {
    case '+': *result = left + right; break;
    case '-': *result = left - right; break;
    case '*': *result = left * right; break;
    case '/':
        if (right == 0)
            return QStringLiteral("Não é possível dividir por zero.");
        *result = left / right;
        break;
    default: *result = right; break;
    }
    if (!std::isfinite(*result))
        return QStringLiteral("O resultado é grande demais para a calculadora.");
    return {};
}

// A result on the display: grouped, up to eight decimals, no trailing zeros.
QString resultText(double value)
{
    // 1234.5 comes as "1.234,50000000" and ends as "1.234,5". For 100 the trimming stops at the
    // comma, which then goes too, so the zeros of the whole part stay. A tiny negative value
    // rounds to "-0", shown as "0".
    QString text = brazilian().toString(value, 'f', 8);
    if (text.contains(QLatin1Char(','))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char(',')))
            text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

} // namespace

std::optional<double> parseBrazilianNumber(const QString &text, int decimals)
{
    // Either the whole part is grouped throughout, as in "1.234.567", or it has no points at all;
    // "1234.567" and "12.34" do not match. A trailing comma is allowed, but a number must begin
    // with a digit after its optional minus.
    static const QRegularExpression shape(
        QStringLiteral("^(-?)([0-9]{1,3}(?:\\.[0-9]{3})+|[0-9]+)(?:,([0-9]*))?$"));
    const QRegularExpressionMatch m = shape.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    QString whole = m.captured(2);
    whole.remove(QLatin1Char('.'));
    const QString fraction = m.captured(3);
    // Extra decimals are refused and not rounded: with two decimals allowed, "1,234" gives no
    // value. Leading zeros count towards the digit limit.
    if (fraction.size() > decimals || whole.size() + fraction.size() > kMostDigits)
        return std::nullopt;
    bool ok = false;
    // The added zero keeps the C-locale text well formed when there is no fraction: "12" becomes
    // "12.0", and "1.234,5" becomes "1234.50".
    const double value = QLocale::c().toDouble(m.captured(1) + whole + QLatin1Char('.') + fraction + QLatin1Char('0'),
                                               &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// Rounds to the given decimals and groups the thousands: 3126.2 with two decimals gives
// "3.126,20".
QString formatBrazilianNumber(double value, int decimals)
{
    return brazilian().toString(value, 'f', decimals);
}

// ---------------------------------------------------------------------------
// CalculatorPopup

CalculatorPopup::CalculatorPopup(QWidget *parent)
    : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("CalculatorPopup"));
    setFrameShape(QFrame::StyledPanel);
    setFocusPolicy(Qt::StrongFocus);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(4);
    m_display = new QLabel(this);
    m_display->setObjectName(QStringLiteral("display"));
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_display->setFrameShape(QFrame::Panel);
    m_display->setFrameShadow(QFrame::Sunken);
    m_display->setAutoFillBackground(true);
    m_display->setStyleSheet(QStringLiteral("QLabel#display { background: white; padding: 2px 4px; }"));
    QFont big = m_display->font();
    big.setPointSizeF(big.pointSizeF() * 1.25);
    big.setBold(true);
    m_display->setFont(big);
    m_display->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0")) * 20);
    column->addWidget(m_display);
    // Why the display shows "Erro": the operation that could not be made.
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("QLabel#message { color: #a00000; }"));
    m_message->hide();
    column->addWidget(m_message);

    auto *grid = new QGridLayout;
    grid->setSpacing(3);
    column->addLayout(grid);
    // The null stands for the erase key, whose arrow lies outside Latin-1 and so cannot go through
    // fromLatin1().
    const char *rows[4][4] = {{"C", nullptr, "/", "*"}, {"7", "8", "9", "-"}, {"4", "5", "6", "+"}, {"1", "2", "3", "="}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            addKey(grid, rows[r][c] ? QString::fromLatin1(rows[r][c]) : kErase, r, c);
    addKey(grid, QStringLiteral("0"), 4, 0);
    addKey(grid, QStringLiteral(","), 4, 1);
    addKey(grid, QStringLiteral("OK"), 4, 2, 2);
    // Comes last because start() writes to the display and hides the message label, so both must
    // exist.
    start(std::nullopt);
}

void CalculatorPopup::addKey(QGridLayout *grid, const QString &key, int row, int column, int columnSpan)
{
    auto *button = new QPushButton(key, this);
    button->setObjectName(QStringLiteral("key") + key);
    // Clicked keys do not take the focus, so typed keys keep arriving at the popup's
    // keyPressEvent().
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setMinimumSize(34, 28);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    if (key == QLatin1String("OK"))
        button->setStyleSheet(QStringLiteral("font-weight: bold;"));
    connect(button, &QPushButton::clicked, this, [this, key] { press(key); });
    grid->addWidget(button, row, column, 1, columnSpan);
}

// The given number goes into the accumulator and not the entry. Starting with 100, the keys "+",
// "5", OK give 105; "5", OK give 5, as no operation is pending; and OK alone gives 100 back. Erase
// has no effect on it.
void CalculatorPopup::start(std::optional<double> value)
{
    m_accumulator = value.value_or(0);
    m_entry.clear();
    m_operation = QChar();
    m_error.clear();
    m_message->hide();
    m_display->setText(resultText(m_accumulator));
}

QString CalculatorPopup::display() const
{
    return m_display->text();
}

QString CalculatorPopup::message() const
{
    return m_error;
}

void CalculatorPopup::showEntry()
{
    // An error hides everything else, then the typed entry comes before the accumulator. The entry
    // is shown as typed, without grouping.
    m_display->setText(!m_error.isEmpty() ? QStringLiteral("Erro")
                       : m_entry.isEmpty() ? resultText(m_accumulator)
                                           : m_entry);
    m_message->setText(m_error);
    m_message->setVisible(!m_error.isEmpty());
    // The message line changes the height needed; while the popup is hidden, openCalculator() does
    // the sizing.
    if (isVisible())
        adjustSize();
}

// Folds the entry into the accumulator. With nothing typed it does nothing and succeeds, so
// pressing "+" and then "-" only changes the pending operation. On failure the accumulator and the
// entry stay as they were and m_error is set.
bool CalculatorPopup::carryOut()
{
    if (m_entry.isEmpty())
        return true;
    double value = 0;
    m_error = apply(m_operation, m_accumulator, entryValue(m_entry), &value);
    if (!m_error.isEmpty())
        return false;
    m_accumulator = value;
    m_entry.clear();
    return true;
}

// Works out what OK would deliver without changing any state, so a failing operation can still be
// reported by press() through carryOut().
std::optional<double> CalculatorPopup::result() const
{
    if (!m_error.isEmpty())
        return std::nullopt;
    double value = m_accumulator;
    if (!m_entry.isEmpty() && !apply(m_operation, m_accumulator, entryValue(m_entry), &value).isEmpty())
        return std::nullopt;
    return value;
}

void CalculatorPopup::press(const QString &key)
{
    if (key == QLatin1String("C")) {
        start(std::nullopt);
        return;
    }
    if (key == QLatin1String("OK")) {
        if (const std::optional<double> value = result()) {
            // The popup closes before the signal goes out, since the connected edit takes the
            // focus back in its handler.
            hide();
            emit accepted(*value);
            return;
        }
        // The pending operation cannot be made: the calculator says why
        // and stays open; the edit keeps its number.
        if (m_error.isEmpty())
            carryOut();
        showEntry();
        return;
    }
    if (!m_error.isEmpty())
        return;   // only C clears an error
    // The limit counts digits only, not the comma. A lone "0" is replaced, so "0" then "7" gives
    // "7", while "0," then "7" gives "0,7".
    if (key.size() == 1 && key.at(0).isDigit()) {
        qsizetype digits = 0;
        for (const QChar c : std::as_const(m_entry))
            digits += c.isDigit();
        if (digits < kMostDigits)
            m_entry = m_entry == QLatin1String("0") ? key : m_entry + key;
    } else if (key == QLatin1String(",")) {
        if (!m_entry.contains(QLatin1Char(',')))
            m_entry = (m_entry.isEmpty() ? QStringLiteral("0") : m_entry) + QLatin1Char(',');
    } else if (key == kErase) {
        m_entry.chop(1);
    } else if (key == QLatin1String("=")) {
        // For 5 + 3 = the accumulator becomes 8. Clearing the operation makes the next typed
        // number start afresh, while an operator pressed next goes on from the 8.
        carryOut();
        m_operation = QChar();
    } else if (key.size() == 1 && QStringLiteral("+-*/").contains(key.at(0))) {
        // The earlier operation is carried out before the new one is stored, so keys work strictly
        // from left to right: 2 + 3 * 4 gives 20.
        carryOut();
        m_operation = key.at(0);
    }
    showEntry();
}

void CalculatorPopup::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        press(QStringLiteral("OK"));
        return;
    case Qt::Key_Backspace:
        press(kErase);
        return;
    case Qt::Key_Delete:
        press(QStringLiteral("C"));
        return;
    case Qt::Key_Escape:
        // Closes without the accepted signal, so the edit keeps its text.
        hide();
        return;
    default:
        break;
    }
    if (text.size() == 1 && (text.at(0).isDigit() || QStringLiteral(",+-*/=").contains(text.at(0)))) {
        press(text);
        return;
    }
    if (text == QLatin1String(".")) {   // the numeric keypad's decimal key
        press(QStringLiteral(","));
        return;
    }
    QFrame::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
// NumberEdit

NumberEdit::NumberEdit(int decimals, QWidget *parent)
    : QLineEdit(parent)
    , m_decimals(decimals)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Letters never; a malformed arrangement of digits, points and commas
    // stays as typed, to be refused with a message.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9., ]*")), this));
    setMaxLength(24);
    QAction *open = addAction(calculatorIcon(), QLineEdit::TrailingPosition);
    open->setObjectName(QStringLiteral("openCalculator"));
    open->setToolTip(QStringLiteral("Calculadora (F4)"));
    connect(open, &QAction::triggered, this, &NumberEdit::openCalculator);
    connect(this, &QLineEdit::textEdited, this, &NumberEdit::numberEdited);
    // A number typed without its grouping or decimals ("3126,2") shows in
    // the edit's one form once the typing ends.
    connect(this, &QLineEdit::editingFinished, this, [this] {
        // Blank or malformed text gives no value and is left alone; calling setNumber() with an
        // empty value would erase what was typed.
        if (const std::optional<double> value = number())
            setNumber(value);
    });
}

std::optional<double> NumberEdit::number() const
{
    return parseBrazilianNumber(text(), m_decimals);
}

bool NumberEdit::isBlank() const
{
    return text().trimmed().isEmpty();
}

// An empty value clears the edit. The text is set only when it differs, because setText() moves
// the cursor and drops the undo history even for the same text. Neither path emits numberEdited,
// which is tied to textEdited and so to typing.
void NumberEdit::setNumber(std::optional<double> value)
{
    if (!value) {
        if (!text().isEmpty())
            clear();
        return;
    }
    const QString shown = formatBrazilianNumber(*value, m_decimals);
    if (text() != shown)
        setText(shown);
}

void NumberEdit::openCalculator()
{
    if (!isEnabled() || isReadOnly())
        return;
    // One popup is made on first use and then reused, owned by the edit as its parent. Connecting
    // inside this block keeps a result from being handled more than once.
    if (!m_calculator) {
        m_calculator = new CalculatorPopup(this);
        connect(m_calculator, &CalculatorPopup::accepted, this, [this](double value) {
            setText(formatBrazilianNumber(value, m_decimals));
            setFocus();
            // setText() does not emit textEdited, so the change is announced by hand.
            emit numberEdited();
        });
    }
    // Blank or malformed text starts the calculator at 0. The sizing that follows must come before
    // the position is worked out, as that uses the popup's width and height.
    m_calculator->start(number());
    m_calculator->adjustSize();
    // Below the edit, its right edge on the edit's, inside the screen.
    QPoint at = mapToGlobal(QPoint(width() - m_calculator->width(), height()));
    if (const QScreen *s = screen()) {
        const QRect area = s->availableGeometry();
        // The inner maximum keeps the upper bound from falling below the lower one when the popup
        // is wider than the screen area, as std::clamp requires.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - m_calculator->width())));
        // With too little room below, the popup goes above the edit, its bottom at the edit's top.
        if (at.y() + m_calculator->height() > area.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - m_calculator->height());
    }
    m_calculator->move(at);
    m_calculator->show();
    m_calculator->setFocus();
}

void NumberEdit::keyPressEvent(QKeyEvent *event)
{
    // F4 and Alt+Down open the calculator and go no further; openCalculator() itself ignores the
    // call when the edit is disabled or read-only.
    if (event->key() == Qt::Key_F4 || (event->key() == Qt::Key_Down && event->modifiers() & Qt::AltModifier)) {
        openCalculator();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace widgets
