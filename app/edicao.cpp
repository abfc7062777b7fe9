/*
 * Puts the controls of a form into edit or browse mode in one recursive pass. Each widget found is
 * first checked for being part of a compound control, then sorted into a kind by its class and
 * dynamic properties. Kind, tag and mode together decide whether it is enabled, how it is coloured
 * and whether its text is emptied. No mode is remembered between calls, so tags and properties
 * must be set before the call that should obey them.
 */
#include "edicao.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimeEdit>
#include <QToolButton>

void edicao::defineTag(QWidget *controle, int tag)
{
    controle->setProperty(kTag, tag);
}

namespace {

const QColor kGrey(0xEC, 0xE9, 0xD8);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kListGrid(0xEF, 0xEF, 0xE6);

enum class Kind {
    None,
    DataGrid,
    DataEdit,
    DataMemo,
    CheckBox,
    DataRadioGroup,
    LookupCombo,
    DataDateOrNumber,
    Memo,
    MaskEdit,
    Edit,
    Combo,
    DataCombo,
    SpeedButton,
    Button,
};

int tagOf(const QWidget *w)
{
    return w->property(edicao::kTag).toInt();
}

bool isDataAware(const QWidget *w)
{
    return !w->property(edicao::kDataField).toString().isEmpty();
}

// A part of another control (the line edit of a spin box or combo, the
// corner button of a grid, the scroll buttons of a tab bar).
bool isInnerPart(const QWidget *w, const QWidget *form)
{
    // Without this walk the line edit inside a spin box would count as a plain edit, and apply()
    // would clear it. It starts at the parent, so the spin box itself still gets its own kind.
    for (const QWidget *p = w->parentWidget(); p && p != form; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QComboBox *>(p)
            || qobject_cast<const QAbstractItemView *>(p) || qobject_cast<const QTabBar *>(p))
            return true;
    }
    return false;
}

Kind kindOf(QWidget *w)
{
    const bool data = isDataAware(w);
    if (qobject_cast<QTableView *>(w))
        return Kind::DataGrid;
    if (auto *line = qobject_cast<QLineEdit *>(w)) {
        // Tested before the mask, so a masked edit bound to a field is a DataEdit and keeps its
        // text.
        if (data)
            return Kind::DataEdit;
        return line->inputMask().isEmpty() ? Kind::Edit : Kind::MaskEdit;
    }
    if (qobject_cast<QPlainTextEdit *>(w) || (qobject_cast<QTextEdit *>(w) && !qobject_cast<QTextBrowser *>(w)))
        return data ? Kind::DataMemo : Kind::Memo;
    if (qobject_cast<QCheckBox *>(w))
        return Kind::CheckBox;
    if (qobject_cast<QGroupBox *>(w))
        return data ? Kind::DataRadioGroup : Kind::None;
    if (qobject_cast<QComboBox *>(w)) {
        if (!data)
            return Kind::Combo;
        return w->property(edicao::kLookup).toBool() ? Kind::LookupCombo : Kind::DataCombo;
    }
    if (qobject_cast<QAbstractSpinBox *>(w))
        return data && !qobject_cast<QTimeEdit *>(w) ? Kind::DataDateOrNumber : Kind::None;
    if (qobject_cast<QToolButton *>(w))
        return Kind::SpeedButton;
    if (qobject_cast<QPushButton *>(w))
        return Kind::Button;
    return Kind::None;
}

void setColour(QWidget *w, const QColor &colour)
{
    QPalette pal = w->palette();
    // Set for every colour group, the disabled one included; otherwise a greyed control would show
    // the style's own disabled colour.
    pal.setColor(QPalette::All, QPalette::Base, colour);
    // Many styles paint a combo that is not editable with the Button role, where Base alone would
    // not show.
    if (qobject_cast<QComboBox *>(w))
        pal.setColor(QPalette::All, QPalette::Button, colour);
    w->setPalette(pal);
}

void grey(QWidget *w)
{
    w->setEnabled(false);
    setColour(w, kGrey);
}

void white(QWidget *w)
{
    w->setEnabled(true);
    setColour(w, kWhite);
}

void clearText(QWidget *w)
{
    if (auto *line = qobject_cast<QLineEdit *>(w))
        line->clear();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        plain->clear();
    else if (auto *rich = qobject_cast<QTextEdit *>(w))
        rich->clear();
}

// One control in edit mode (editing = true) or browse mode.
void apply(QWidget *w, bool editing)
{
    const int tag = tagOf(w);
    const bool reversed = tag == 55;
    switch (kindOf(w)) {
    case Kind::None:
        return;
    case Kind::DataGrid:
        w->setEnabled(!editing || w->property(edicao::kImeName).toString() == QLatin1String("LIBERA"));
        setColour(w, tag == 99 ? kListGrid : editing ? kGrey : kWhite);
        return;
    case Kind::DataEdit:
    case Kind::DataCombo:
        // Untagged: white in edit mode, grey in browse mode. Tag 55 swaps the two, and tag 66 is
        // grey in both.
        if (editing ? (tag == 66 || reversed) : !reversed)
            grey(w);
        else
            white(w);
        return;
    case Kind::DataMemo:
        if (editing && tag != 66 && !reversed)
            white(w);
        else
            grey(w);
        return;
    case Kind::CheckBox:
        w->setEnabled(editing);
        return;
    case Kind::DataRadioGroup:
        // With tag 55 the group is enabled in browse mode (false != true). Disabling the group box
        // also disables the radio buttons inside it.
        w->setEnabled(editing != reversed);
        return;
    case Kind::LookupCombo:
    case Kind::DataDateOrNumber:
        editing ? white(w) : grey(w);
        return;
    case Kind::Memo:
        editing ? white(w) : grey(w);
        // Emptied in both modes, even when the mode does not change, so a window must fill its
        // unbound memos after the call.
        clearText(w);
        return;
    case Kind::MaskEdit:
        editing != reversed ? white(w) : grey(w);
        clearText(w);
        return;
    case Kind::Edit:
        // Leaves before clearText(), so an edit tagged 66 keeps its text.
        if (tag == 66) {
            grey(w);
            return;
        }
        editing != reversed ? white(w) : grey(w);
        clearText(w);
        return;
    case Kind::Combo:
        // Edit mode leaves the combo in whatever state it already has.
        if (!editing)
            reversed ? white(w) : grey(w);
        return;
    case Kind::SpeedButton:
        w->setEnabled(!editing || tag == 99);
        return;
    case Kind::Button:
        w->setEnabled(editing ? reversed : !(reversed || tag == 66));
        return;
    }
}

void applyToForm(QWidget *form, bool editing)
{
    if (!form)
        return;
    // The search is recursive, so it also reaches the controls of a dialog whose parent is the
    // form, but not the form itself.
    const QList<QWidget *> controls = form->findChildren<QWidget *>();
    for (QWidget *w : controls) {
        if (!isInnerPart(w, form))
            apply(w, editing);
    }
}

} // namespace

void LiberaEdicao(QWidget *form)
{
    applyToForm(form, true);
}

void BloqueiaEdicao(QWidget *form)
{
    applyToForm(form, false);
}
