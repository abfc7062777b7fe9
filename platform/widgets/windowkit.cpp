/*
 * Builds the common pieces of a window: gradient bands, buttons with drawn icons, edits and combo
 * boxes whose width follows a number of characters, and a two-column form. Digit, document and
 * read-only edits start from sizedLineEdit, which sets the length limit and takes its width from
 * textWidth. FormLayout adds captions and controls row by row, setting buddies and tab order as it
 * goes, and labelFor reads a buddy back to find a control's caption.
 */
#include "windowkit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace widgets {

namespace {

// The module's teal, its lighter end and the dark teal of frames.
const QColor kTeal(0x00, 0x80, 0x80);
const QColor kTealLight(0x64, 0xB3, 0xB3);
const QColor kTealFrame(0x33, 0x62, 0x73);

// The light shades and the caption colour of a section band.
const QColor kSectionStart(0xD9, 0xEC, 0xEC);
const QColor kSectionEnd(0xC5, 0xDA, 0xDA);
const QColor kSectionText(0x33, 0x33, 0x33);

// A bold caption of `scale` times the label's type, in `colour`, `margin`
// pixels from either end, and a band at least `height` pixels high (0: the
// type's height and some room).
void setUpBand(QLabel *band, const QColor &colour, qreal scale, int margin, int height)
{
    QFont font = band->font();
    font.setBold(true);
    if (scale != 1.0)
        font.setPointSizeF(font.pointSizeF() * scale);
    band->setFont(font);
    band->setContentsMargins(margin, 0, margin, 0);
    // With no height given, the band follows its bold, scaled type: a font 20 pixels high makes a
    // band of at least 32.
    band->setMinimumHeight(height > 0 ? height : QFontMetrics(font).height() + 12);
    QPalette palette = band->palette();
    palette.setColor(QPalette::WindowText, colour);
    band->setPalette(palette);
}

// The band's background: a horizontal gradient and, when given, a frame.
void paintBand(QLabel *band, const QColor &start, const QColor &end, const QColor &frame)
{
    // The painter ends when this function returns. The bands call QLabel::paintEvent right after
    // it, and a widget can have only one active painter at a time.
    QPainter painter(band);
    QLinearGradient gradient(band->rect().topLeft(), band->rect().topRight());
    gradient.setColorAt(0, start);
    gradient.setColorAt(1, end);
    painter.fillRect(band->rect(), gradient);
    // A default QColor() is invalid and means no frame, as SectionBand passes it.
    if (frame.isValid()) {
        painter.setPen(frame);
        // The outline of drawRect reaches one pixel beyond the rectangle's width and height;
        // without the adjustment the right and bottom lines would fall outside the band.
        painter.drawRect(band->rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Class names

QString className(const QMetaObject &meta)
{
    const QString name = QString::fromLatin1(meta.className());
    // "widgets::TitleBand" gives "TitleBand"; a name without a namespace is returned whole.
    const qsizetype colons = name.lastIndexOf(QLatin1String("::"));
    return colons < 0 ? name : name.mid(colons + 2);
}

void nameAfterClass(QWidget *window)
{
    // metaObject() is virtual: called inside a constructor, it names the class being constructed,
    // not one derived from it.
    window->setObjectName(className(*window->metaObject()));
}

// ---------------------------------------------------------------------------
// Bands

TitleBand::TitleBand(const QString &text, QWidget *parent, Size size)
    : QLabel(text, parent)
{
    if (size == Banner)
        setUpBand(this, Qt::white, 1.25, 12, 38);
    else
        setUpBand(this, Qt::white, 1.15, 12, 0);
}

void TitleBand::paintEvent(QPaintEvent *event)
{
    // The background goes first, because the label then draws its text on top.
    paintBand(this, kTeal, kTealLight, kTealFrame);
    QLabel::paintEvent(event);
}

QVBoxLayout *bannerLayout(QWidget *window, const QString &banner, int spacing, int bottomMargin)
{
    // The outer layout has no side margins, so the banner spans the whole window, while the body
    // below is inset by 12 pixels. The caller fills the returned body, which takes all spare
    // height.
    auto *column = new QVBoxLayout(window);
    column->setContentsMargins(0, 0, 0, bottomMargin);
    column->setSpacing(spacing);
    column->addWidget(new TitleBand(banner, window, TitleBand::Banner));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 0, 12, 0);
    body->setSpacing(spacing);
    column->addLayout(body, 1);
    return body;
}

SectionBand::SectionBand(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setUpBand(this, kSectionText, 1.0, 10, 24);
}

void SectionBand::paintEvent(QPaintEvent *event)
{
    paintBand(this, kSectionStart, kSectionEnd, QColor());
    QLabel::paintEvent(event);
}

// ---------------------------------------------------------------------------
// Buttons

ButtonBar::ButtonBar(QWidget *parent)
    : QFrame(parent)
    , m_row(new QHBoxLayout(this))
{
    // The style sheet selects by this name, so the gradient and border stay off other frames
    // placed inside the bar.
    setObjectName(QStringLiteral("buttonBar"));
    setStyleSheet(QStringLiteral(
        "QFrame#buttonBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f8f8, stop:1 #d3e2e2);"
        " border: 1px solid #9fb8b8; border-radius: 3px; }"));
    m_row->setContentsMargins(6, 5, 6, 5);
    m_row->setSpacing(6);
}

QPushButton *makeButton(const QString &text, const QString &name, const QIcon &icon, QWidget *parent)
{
    auto *button = new QPushButton(icon, text, parent);
    button->setObjectName(name);
    // In a dialog push buttons are auto-default, and Enter could press one the user did not
    // choose.
    button->setAutoDefault(false);
    // Measured once, with the present text and icon: a hint of 100 pixels gives 108, one of 80
    // gives the floor of 96.
    button->setMinimumWidth(std::max(96, button->sizeHint().width() + 8));
    return button;
}

// ---------------------------------------------------------------------------
// Icons

QPixmap buttonIconPixmap(const ButtonIconShape &shape)
{
    QPixmap pixmap(32, 32);
    // A new pixmap has undefined contents, so it is cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x2f, 0x4f, 0x4f), 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(shape.card, 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x00, 0x80, 0x80));
    p.drawRect(QRectF(shape.card.left() + 1, shape.card.top() + 1, shape.card.width() - 2, shape.band));
    p.setBrush(QColor(0x40, 0x60, 0x60));
    // Each key lies at firstKey plus whole steps: row 1, column 2 is two step widths right and one
    // step height down. Zero rows or columns draw no keys.
    for (int row = 0; row < shape.rows; ++row)
        for (int column = 0; column < shape.columns; ++column)
            p.drawRect(QRectF(shape.firstKey + QPointF(column * shape.step.width(), row * shape.step.height()),
                              shape.key));
    return pixmap;
}

// ---------------------------------------------------------------------------
// Controls sized by their characters

int textWidth(const QWidget *control, int characters)
{
    const QFontMetrics fm = control->fontMetrics();
    // Counts outside 2 to 60 are pulled to the nearer end. For 20 characters, an average width of
    // 6 and a digit of 7, the result is 120 + 21 + 12 = 153 pixels.
    const int n = std::clamp(characters, 2, 60);
    // Text of names and codes is mostly narrower than the widest letters:
    // the average width plus one digit per eight characters of margin.
    return fm.averageCharWidth() * n + fm.horizontalAdvance(QLatin1Char('0')) * (1 + n / 8) + 12;
}

QLabel *makeLabel(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

QLineEdit *sizedLineEdit(int maxLength, int widthChars, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setMaxLength(maxLength);
    // A widthChars of 0 or less sizes the edit by its length limit. The width is fixed from the
    // font at this moment, so a later font change does not adjust it.
    edit->setFixedWidth(textWidth(edit, widthChars > 0 ? widthChars : maxLength));
    return edit;
}

QLineEdit *digitsEdit(int digits, QWidget *parent)
{
    // Short numbers still get the width of six characters; only the length limit follows `digits`.
    auto *edit = sizedLineEdit(digits, std::max(digits, 6), parent);
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), edit));
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

namespace {

// Keeps the digits of what is typed or pasted. More than `most` stay, as
// an input that is not acceptable: the edit shows every digit typed, and
// its window refuses the number rather than keep a part of it.
class DigitsValidator : public QValidator
{
public:
    DigitsValidator(int most, QObject *parent) : QValidator(parent), m_most(most) {}

    // Never answers Invalid, so nothing typed or pasted is refused as a whole: the text is
    // rewritten to its digits instead.
    State validate(QString &input, int &pos) const override
    {
        QString digits;
        int cursor = 0;
        for (int i = 0; i < input.size(); ++i) {
            // isDigit() also accepts digits of other scripts; the second test leaves only 0 to 9.
            if (input.at(i).isDigit() && input.at(i).unicode() < 128)
                digits += input.at(i);
            // The cursor ends after the digits that stood before it: "12.3" with the cursor at 3
            // becomes "123" with the cursor at 2.
            if (i < pos)
                cursor = int(digits.size());
        }
        input = digits;
        pos = cursor;
        return digits.size() > m_most ? Intermediate : Acceptable;
    }

private:
    int m_most;
};

} // namespace

QLineEdit *documentEdit(int digits, int widthChars, QWidget *parent)
{
    // Room for the punctuation that comes with the digits: the validator
    // sees the whole text pasted, and drops it.
    auto *edit = sizedLineEdit(digits * 2 + 8, widthChars > 0 ? widthChars : digits, parent);
    edit->setValidator(new DigitsValidator(digits, edit));
    // The edit's maxLength does not tell the wanted count: 14 digits allow 36 characters. The
    // property keeps the real number with the edit.
    edit->setProperty("documentDigits", digits);
    return edit;
}

QLineEdit *maskedEdit(const QString &mask, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setInputMask(mask);
    // What follows the first semicolon of a mask names the blank character and takes no room:
    // "99/99/9999;_" counts 10 characters, and the edit is sized for 11.
    const int characters = int(mask.section(QLatin1Char(';'), 0, 0).size());
    edit->setFixedWidth(textWidth(edit, characters + 1));
    return edit;
}

QLineEdit *readOnlyEdit(int widthChars, QWidget *parent)
{
    auto *edit = sizedLineEdit(32767, widthChars, parent);
    edit->setReadOnly(true);
    // Keeps the edit out of the Tab chain; FormLayout::row skips controls with this policy too.
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

QComboBox *sizedComboBox(int widthChars, int visibleItems, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setMaxVisibleItems(visibleItems);
    // The extra 24 pixels leave room for the drop-down arrow beside the text.
    combo->setFixedWidth(textWidth(combo, widthChars) + 24);
    return combo;
}

QString labelFor(const QWidget *control)
{
    if (!control)
        return {};
    // The search covers the control's whole window, so the caption may sit in another container.
    // The first label with this buddy wins.
    for (const QLabel *label : control->window()->findChildren<QLabel *>()) {
        if (label->buddy() != control)
            continue;
        QString text = label->text();
        // Drops the shortcut marker and turns a doubled one into a single character: "Sa&ve:"
        // becomes "Save:", and "A && B" becomes "A & B".
        text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        text = text.trimmed();
        if (text.endsWith(QLatin1Char(':')))
            text.chop(1);
        return text.trimmed();
    }
    return {};
}

// ---------------------------------------------------------------------------
// FormLayout

FormLayout::FormLayout(QWidget *page)
    : m_grid(new QGridLayout(page))
{
    m_grid->setContentsMargins(12, 10, 12, 10);
    m_grid->setHorizontalSpacing(8);
    m_grid->setVerticalSpacing(6);
    // The column of controls takes the spare width, so the captions stay as narrow as their texts.
    m_grid->setColumnStretch(1, 1);
}

FormLayout::FormLayout(QGridLayout *grid)
    : m_grid(grid)
{
    m_grid->setColumnStretch(1, 1);
}

QLabel *FormLayout::row(const QString &label, QWidget *control)
{
    return row(label, {control});
}

QLabel *FormLayout::row(const QString &label, std::initializer_list<QWidget *> controls)
{
    auto *caption = makeLabel(label);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *line = new QHBoxLayout;
    line->setSpacing(6);
    for (QWidget *c : controls)
        line->addWidget(c);
    // The stretch at the end keeps the controls together at the left.
    line->addStretch(1);
    if (controls.size() > 0)
        caption->setBuddy(*controls.begin());
    // A label among the controls becomes the caption of the control right after it. With an edit,
    // a label and a second edit, the row's caption belongs to the first edit and the inner label
    // to the second.
    QLabel *preceding = nullptr;
    for (QWidget *c : controls) {
        if (preceding && !qobject_cast<QLabel *>(c))
            preceding->setBuddy(c);
        preceding = qobject_cast<QLabel *>(c);
    }
    m_grid->addWidget(caption, m_row, 0);
    m_grid->addLayout(line, m_row, 1);
    ++m_row;
    // Tab order is set after the row is in the grid, because controls made without a parent join
    // the window only then, and setTabOrder needs both in one window. Labels and controls without
    // focus are passed over, so the chain links the controls around them, across rows too.
    for (QWidget *c : controls) {
        if (c->focusPolicy() == Qt::NoFocus || qobject_cast<QLabel *>(c))
            continue;
        if (m_lastInTabOrder && m_lastInTabOrder->window() == c->window())
            QWidget::setTabOrder(m_lastInTabOrder, c);
        m_lastInTabOrder = c;
    }
    return caption;
}

void FormLayout::wide(QWidget *control)
{
    // Spans both columns and uses up one row. The control gets no caption and does not enter the
    // tab chain that row() builds.
    m_grid->addWidget(control, m_row++, 0, 1, 2);
}

void FormLayout::finish()
{
    // m_row is now the first unused row; giving it the stretch pushes the filled rows to the top.
    // Call it after the last row is added.
    m_grid->setRowStretch(m_row, 1);
}

} // namespace widgets
