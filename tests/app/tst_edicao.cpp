/*
 * Checks how BloqueiaEdicao (browse mode) and LiberaEdicao (edit mode) change the controls of a
 * form. A table names a kind of control, a tag and the state expected in each mode; makeControl
 * builds the control, and state() condenses the result into one "enabled/colour/cleared" string to
 * compare. The rules depend on the widget class, on dynamic properties such as kDataField and
 * kLookup, and on the tag. The calls run browse, edit, browse, because the result of one mode can
 * depend on what the previous one left. A separate test covers the line edits nested inside spin
 * boxes and editable combos.
 */
#include "edicao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The kind strings must match those in the data table; an unknown one gives nullptr, which the
// test rejects. The parent owns the widget returned.
QWidget *makeControl(const QString &kind, QWidget *parent)
{
    // The property is what separates a data control from a plain one of the same class: "data
    // edit" and "edit" are both QLineEdit, yet the first keeps its text and the second is cleared.
    auto data = [](QWidget *w) {
        w->setProperty(edicao::kDataField, "NOME");
        return w;
    };
    if (kind == "grid")
        return new QTableView(parent);
    if (kind == "grid LIBERA") {
        auto *grid = new QTableView(parent);
        // This mark keeps the grid enabled in edit mode, though it still turns grey there like an
        // unmarked grid.
        grid->setProperty(edicao::kImeName, "LIBERA");
        return grid;
    }
    if (kind == "data edit")
        return data(new QLineEdit(parent));
    if (kind == "data memo")
        return data(new QPlainTextEdit(parent));
    if (kind == "check box")
        return new QCheckBox("Ativo", parent);
    if (kind == "data radio group") {
        auto *group = new QGroupBox("Tipo", parent);
        auto *layout = new QVBoxLayout(group);
        layout->addWidget(new QRadioButton("Ordenador", group));
        layout->addWidget(new QRadioButton("Gestor", group));
        return data(group);
    }
    if (kind == "lookup combo") {
        auto *combo = new QComboBox(parent);
        // With this property tag 55 has no effect: the lookup combo is enabled while editing,
        // where an ordinary data combo with 55 is disabled.
        combo->setProperty(edicao::kLookup, true);
        return data(combo);
    }
    if (kind == "data combo")
        return data(new QComboBox(parent));
    if (kind == "data date")
        return data(new QDateEdit(QDate(2013, 5, 31), parent));
    if (kind == "data number") {
        auto *spin = new QDoubleSpinBox(parent);
        spin->setValue(12.5);
        return data(spin);
    }
    if (kind == "data time")
        return data(new QTimeEdit(QTime(8, 30), parent));
    if (kind == "memo")
        return new QPlainTextEdit(parent);
    if (kind == "mask edit") {
        auto *edit = new QLineEdit(parent);
        // The mask gives the line edit rules of its own: with tag 66 it is enabled while editing,
        // where an unmasked edit stays disabled. Three digits are accepted, so the "123" from
        // fillText fits.
        edit->setInputMask("999");
        return edit;
    }
    if (kind == "edit")
        return new QLineEdit(parent);
    if (kind == "combo")
        return new QComboBox(parent);
    if (kind == "speed button")
        return new QToolButton(parent);
    if (kind == "button")
        return new QPushButton("Ok", parent);
    if (kind == "label")
        return new QLabel("Nome:", parent);
    if (kind == "radio button")
        return new QRadioButton("Todos", parent);
    return nullptr;
}

// The text a person can clear, or a null text for controls without one.
QString textOf(QWidget *w)
{
    if (auto *line = qobject_cast<QLineEdit *>(w))
        return line->text();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        return plain->toPlainText();
    // Date and time edits also derive from QAbstractSpinBox, so this branch serves them as well as
    // the number box.
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(w))
        return spin->text();
    // Null, unlike empty, means the control has no text to clear; state() turns it into "-".
    return {};
}

// Spin boxes, dates and times are not filled; they keep the value set in makeControl, which is
// already non-empty text.
void fillText(QWidget *w)
{
    if (auto *line = qobject_cast<QLineEdit *>(w))
        line->setText("123");
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        plain->setPlainText("123");
}

// Reads the Active group explicitly, because a disabled widget would otherwise answer with its
// Disabled colours. An unknown colour comes back as its hex name, so a failed comparison shows the
// actual value.
QString colourName(QWidget *w)
{
    const QColor c = w->palette().color(QPalette::Active, QPalette::Base);
    if (c == QColor(0xEC, 0xE9, 0xD8))
        return "grey";
    if (c == QColor(0xEF, 0xEF, 0xE6))
        return "list";
    if (c == Qt::white)
        return "white";
    return c.name();
}

// "enabled/colour/cleared" of a control; colour "-" and cleared "-" where
// the rule does not set them.
QString state(QWidget *w, const QString &textBefore, bool checkColour)
{
    const QString text = textOf(w);
    // Text counts as cleared only if it was there before: "123" then "" gives "cleared", while ""
    // then "" gives "kept". The caller must therefore fill the control before each mode change.
    const QString cleared = text.isNull() ? "-" : text.isEmpty() && !textBefore.isEmpty() ? "cleared" : "kept";
    return QString(w->isEnabled() ? "enabled" : "disabled") + "/" + (checkColour ? colourName(w) : "-") + "/"
           + cleared;
}

} // namespace

class TstEdicao : public QObject
{
    Q_OBJECT

private slots:
    // Browse mode when the window opens, edit mode (Inserir/Alterar), browse
    // mode again (confirm/cancel): the state after each of the last two.
    void modesByKindAndTag_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("editing");
        QTest::addColumn<QString>("browsing");

        QTest::newRow("grid") << "grid" << 0 << "disabled/grey/-" << "enabled/white/-";
        QTest::newRow("list grid (99)") << "grid" << 99 << "disabled/list/-" << "enabled/list/-";
        QTest::newRow("grid marked LIBERA") << "grid LIBERA" << 0 << "enabled/grey/-" << "enabled/white/-";
        QTest::newRow("data edit") << "data edit" << 0 << "enabled/white/kept" << "disabled/grey/kept";
        // Tag 55 reverses the two modes and tag 66 locks the control in both. Tag 0 gives enabled
        // then disabled, 55 gives disabled then enabled, and 66 gives disabled twice.
        QTest::newRow("data edit 55") << "data edit" << 55 << "disabled/grey/kept" << "enabled/white/kept";
        QTest::newRow("data edit 66") << "data edit" << 66 << "disabled/grey/kept" << "disabled/grey/kept";
        QTest::newRow("data memo") << "data memo" << 0 << "enabled/white/kept" << "disabled/grey/kept";
        // Unlike a data edit, a data memo with tag 55 is grey in browse mode.
        QTest::newRow("data memo 55") << "data memo" << 55 << "disabled/grey/kept" << "disabled/grey/kept";
        QTest::newRow("check box") << "check box" << 0 << "enabled/-/-" << "disabled/-/-";
        QTest::newRow("data radio group") << "data radio group" << 0 << "enabled/-/-" << "disabled/-/-";
        QTest::newRow("data radio group 55") << "data radio group" << 55 << "disabled/-/-" << "enabled/-/-";
        QTest::newRow("lookup combo 55 (tag ignored)") << "lookup combo" << 55 << "enabled/white/-" << "disabled/grey/-";
        QTest::newRow("data combo") << "data combo" << 0 << "enabled/white/-" << "disabled/grey/-";
        QTest::newRow("data combo 55") << "data combo" << 55 << "disabled/grey/-" << "enabled/white/-";
        QTest::newRow("data combo 66") << "data combo" << 66 << "disabled/grey/-" << "disabled/grey/-";
        QTest::newRow("data date") << "data date" << 0 << "enabled/white/kept" << "disabled/grey/kept";
        QTest::newRow("data number 55 (tag ignored)") << "data number" << 55 << "enabled/white/kept" << "disabled/grey/kept";
        QTest::newRow("data time: left alone") << "data time" << 0 << "enabled/-/kept" << "enabled/-/kept";
        QTest::newRow("memo 66 (tag ignored)") << "memo" << 66 << "enabled/white/cleared" << "disabled/grey/cleared";
        QTest::newRow("mask edit (search edit) 55") << "mask edit" << 55 << "disabled/grey/cleared" << "enabled/white/cleared";
        QTest::newRow("mask edit 66 (no rule for 66)") << "mask edit" << 66 << "enabled/white/cleared" << "disabled/grey/cleared";
        QTest::newRow("edit") << "edit" << 0 << "enabled/white/cleared" << "disabled/grey/cleared";
        QTest::newRow("edit 55") << "edit" << 55 << "disabled/grey/cleared" << "enabled/white/cleared";
        QTest::newRow("edit 66: grey, text kept") << "edit" << 66 << "disabled/grey/kept" << "disabled/grey/kept";
        // Edit mode leaves a plain combo as browse mode left it.
        QTest::newRow("combo stays disabled") << "combo" << 0 << "disabled/grey/-" << "disabled/grey/-";
        // Browse mode enables this combo and edit mode does not touch it, so both columns are the
        // same.
        QTest::newRow("combo 55") << "combo" << 55 << "enabled/white/-" << "enabled/white/-";
        QTest::newRow("speed button") << "speed button" << 0 << "disabled/-/-" << "enabled/-/-";
        QTest::newRow("help speed button (99)") << "speed button" << 99 << "enabled/-/-" << "enabled/-/-";
        QTest::newRow("button (Inserir)") << "button" << 0 << "disabled/-/-" << "enabled/-/-";
        // Buttons start from the opposite rule, disabled while editing, so here the reversal by 55
        // makes them usable only in edit mode.
        QTest::newRow("button 55 (Ok, Cancelar)") << "button" << 55 << "enabled/-/-" << "disabled/-/-";
        QTest::newRow("button 66") << "button" << 66 << "disabled/-/-" << "disabled/-/-";
        QTest::newRow("label: left alone") << "label" << 0 << "enabled/-/-" << "enabled/-/-";
        QTest::newRow("plain radio button: left alone") << "radio button" << 0 << "enabled/-/-" << "enabled/-/-";
    }

    void modesByKindAndTag()
    {
        QFETCH(QString, kind);
        QFETCH(int, tag);
        QFETCH(QString, editing);
        QFETCH(QString, browsing);

        // The control sits in a panel of the form, as on the register windows.
        QWidget form;
        // The extra level means the mode functions must reach nested descendants, not just direct
        // children of the form.
        auto *panel = new QFrame(&form);
        QWidget *control = makeControl(kind, panel);
        QVERIFY(control);
        // Rows with tag 0 leave the property unset, so they also cover a control that was never
        // given a tag.
        if (tag)
            control->setProperty(edicao::kTag, tag);
        // The middle field of the editing column decides for both modes, so a row must use "-" in
        // both columns or in neither. "enabled/-/kept" gives "-", and the colour is not compared.
        const bool checkColour = editing.section('/', 1, 1) != "-";

        // Puts the form in the state of a window just opened. Filling comes afterwards, since this
        // call may itself clear the text.
        BloqueiaEdicao(&form);
        fillText(control);
        QString before = textOf(control);
        LiberaEdicao(&form);
        QCOMPARE(state(control, before, checkColour), editing);

        // Edit mode may have emptied the control; without refilling it, a second clearing would be
        // reported as "kept".
        fillText(control);
        before = textOf(control);
        BloqueiaEdicao(&form);
        QCOMPARE(state(control, before, checkColour), browsing);
    }

    void innerPartsOfControlsAreLeftAlone()
    {
        // The line edit inside a spin box or an editable combo is not an edit of the form.
        QWidget form;
        auto *spin = new QDoubleSpinBox(&form);
        spin->setValue(7.25);
        auto *combo = new QComboBox(&form);
        combo->setEditable(true);
        combo->setEditText("livre");
        // Taken from the widget rather than written as a literal, because the decimal separator
        // follows the locale.
        const QString spinText = spin->text();
        // Plain edits are cleared by these calls, so an inner line edit mistaken for one would
        // lose its text in the comparisons below.
        LiberaEdicao(&form);
        BloqueiaEdicao(&form);
        QCOMPARE(spin->text(), spinText);
        QCOMPARE(combo->currentText(), QString("livre"));
        QVERIFY(spin->isEnabled());   // no data field: not a data control
    }
};

// Supplies a main() with the QApplication that widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(TstEdicao)
#include "tst_edicao.moc"
