#pragma once

// The pieces that the module's windows are built from, so that every window
// draws them alike: the title band, the lighter section band, the button
// bar and its buttons, edits sized by the characters they show, and rows of
// right-aligned labels with their controls.
//
//     auto *band = new widgets::TitleBand(title, this, widgets::TitleBand::Banner);
//     auto *bar = new widgets::ButtonBar(this);
//     bar->row()->addWidget(widgets::makeButton(text, name, icon, this));
//
//     widgets::FormLayout form(page);
//     form.row(nameLabel, widgets::sizedLineEdit(40));
//     form.row(startLabel, {startEdit, widgets::makeLabel(endLabel), endEdit});
//
// A window is known by its class name (its object name, the key the main
// window opens it by): nameAfterClass() and className() take it from the
// class's meta-object, so the name is written only in the class declaration.

#include <QFrame>
#include <QLabel>
#include <QMetaObject>
#include <QPixmap>
#include <QRectF>
#include <QString>

#include <initializer_list>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QIcon;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace widgets {

// --- class names -------------------------------------------------------------

// The name of a class without its namespaces: "TfrmGestores" for
// cadastros::TfrmGestores.
QString className(const QMetaObject &meta);
template <typename T>
QString className()
{
    return className(T::staticMetaObject);
}
// Gives the window the name of its class (most derived at the time of the
// call: call it from the constructor of the window's own class).
void nameAfterClass(QWidget *window);

// --- bands -------------------------------------------------------------------

// Bold white text on the module's teal gradient (#008080 to #64B3B3) with a
// dark teal frame. A Strip heads a page or a part of a window; a Banner runs
// across the top of a window, taller and in a larger type. The band may hold
// a layout of its own (a text at its right end, for instance).
class TitleBand : public QLabel
{
    Q_OBJECT

public:
    enum Size { Strip, Banner };

    explicit TitleBand(const QString &text, QWidget *parent = nullptr, Size size = Strip);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Lays out `window` as a column headed by a Banner band of `banner` running
// from edge to edge and returns the layout of the window's body below it,
// with 12-pixel margins at its sides: `spacing` between the band, the body
// and the body's parts, and `bottomMargin` under the body. The window's own
// layout() is that column (band, body): a part that runs from edge to edge
// below the body goes there.
//
//     QVBoxLayout *body = widgets::bannerLayout(this, title);
//     body->addWidget(group);
QVBoxLayout *bannerLayout(QWidget *window, const QString &banner, int spacing = 8, int bottomMargin = 10);

// A lighter band with a dark caption, for the parts of a window below its title.
class SectionBand : public QLabel
{
    Q_OBJECT

public:
    explicit SectionBand(const QString &text, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// --- buttons -----------------------------------------------------------------

// A bar for buttons on a light gradient of its own; the buttons go into row().
class ButtonBar : public QFrame
{
    Q_OBJECT

public:
    explicit ButtonBar(QWidget *parent = nullptr);
    QHBoxLayout *row() const { return m_row; }

private:
    QHBoxLayout *m_row;
};

// A push button of a bar or a form: named `name`, never the default button,
// at least 96 pixels wide.
QPushButton *makeButton(const QString &text, const QString &name, const QIcon &icon, QWidget *parent = nullptr);

// --- icons -------------------------------------------------------------------

// A small icon of an edit's button (a calendar, a calculator): a white card
// with rounded corners at `card` (in a 32 x 32 square) framed in dark
// slate, with a teal band across its top `band` pixels high, and a grid of
// `rows` x `columns` dark keys of `key` size from `firstKey`, `step` apart.
struct ButtonIconShape
{
    QRectF card;
    qreal band = 0;
    int rows = 0;
    int columns = 0;
    QPointF firstKey;
    QSizeF key;
    QSizeF step;
};
QPixmap buttonIconPixmap(const ButtonIconShape &shape);

// --- controls sized by their characters -------------------------------------------

// Width in pixels of an edit that shows `characters` characters (2 to 60).
int textWidth(const QWidget *control, int characters);

// A label for a row or for a control.
QLabel *makeLabel(const QString &text, QWidget *parent = nullptr);
// An edit that accepts up to `maxLength` characters and is as wide as
// `widthChars` characters (maxLength when 0).
QLineEdit *sizedLineEdit(int maxLength, int widthChars = 0, QWidget *parent = nullptr);
// Digits only, up to `digits`, right-aligned.
QLineEdit *digitsEdit(int digits, QWidget *parent = nullptr);
// A number made of digits only (a CPF, a CNPJ, a phone, a postal code),
// up to `digits`: what else is typed or pasted with them (points,
// hyphens, slashes, brackets, spaces, letters) is dropped. More digits
// than that are kept on screen, never cut, as an input that is not
// acceptable (QLineEdit::hasAcceptableInput), for the window to refuse.
// The edit carries `digits` in its property "documentDigits".
QLineEdit *documentEdit(int digits, int widthChars = 0, QWidget *parent = nullptr);
// Text through an input mask ("(00)9999-9999;_"), as wide as the mask.
QLineEdit *maskedEdit(const QString &mask, QWidget *parent = nullptr);
// Shown but never edited nor reached by the Tab key.
QLineEdit *readOnlyEdit(int widthChars, QWidget *parent = nullptr);
// A drop-down list `widthChars` characters wide that shows `visibleItems` rows.
QComboBox *sizedComboBox(int widthChars, int visibleItems = 20, QWidget *parent = nullptr);

// The caption of the label whose buddy is `control` in its window, without
// the mnemonic's '&', the closing ':' and the spaces around ("Valor
// Unitário"); empty when no label names it.
QString labelFor(const QWidget *control);

// --- forms -------------------------------------------------------------------

// Rows of a label and its controls: the labels right-aligned in a column of
// their own, the controls at their own widths from the left. The Tab key
// goes through the controls in the order of the rows.
class FormLayout
{
public:
    // A grid of its own on `page`, with the module's margins and spacing.
    explicit FormLayout(QWidget *page);
    // Rows in a grid that the caller has laid out.
    explicit FormLayout(QGridLayout *grid);

    QGridLayout *grid() const { return m_grid; }
    // A row; returns the row's label (the buddy of its first control). A
    // label among the controls names the control that follows it.
    QLabel *row(const QString &label, QWidget *control);
    QLabel *row(const QString &label, std::initializer_list<QWidget *> controls);
    // A widget across the whole row.
    void wide(QWidget *control);
    // Space below the rows takes what the page has left.
    void finish();

private:
    QGridLayout *m_grid;
    int m_row = 0;
    QWidget *m_lastInTabOrder = nullptr;
};

} // namespace widgets
