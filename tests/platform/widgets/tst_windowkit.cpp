/*
 * Checks the shared building blocks of windows: naming after the class, title and section bands,
 * the banner layout, button bars, sized edits and form rows. Bands are grabbed as images and
 * compared by colour, while layouts and keyboard handling are tried on windows that are really
 * shown, since geometry and focus are settled only then. The small window classes at the top exist
 * to be named by their own constructors. Edits made without a parent are held by unique_ptr, and
 * the other widgets belong to the window they are tested in.
 */
#include "windowkit.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

// Windows of the shapes the module has: a class at global scope, one inside
// nested namespaces, and one derived from a window that names itself too.
class TfrmGlobal : public QWidget
{
    Q_OBJECT
public:
    TfrmGlobal() { widgets::nameAfterClass(this); }
};

namespace externo::interno {
// Its meta-object name includes the namespaces; the object name expected below is the last part
// alone.
class TfrmInterna : public QWidget
{
    Q_OBJECT
public:
    TfrmInterna() { widgets::nameAfterClass(this); }
};
} // namespace externo::interno

class TfrmBase : public QWidget
{
    Q_OBJECT
public:
    // While this constructor runs the object is still a TfrmBase, even when a derived window is
    // being made, so a derived class has to name itself again.
    TfrmBase() { widgets::nameAfterClass(this); }
};

class TfrmDerivada : public TfrmBase
{
    Q_OBJECT
public:
    // Runs after the base constructor has already set a name, so the later call must replace it
    // rather than keep what is there.
    TfrmDerivada() { widgets::nameAfterClass(this); }
};

namespace {

// Colours compared channel by channel, within the rounding of a gradient.
bool near(QColor a, QColor b, int tolerance = 6)
{
    // The limit is included and holds for each channel separately: with 6, a channel of 128
    // accepts 122 to 134.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

// The size is set first because the bands are painted across their full width. grab() renders the
// widget without showing it.
QImage picture(QWidget &w, QSize size)
{
    w.resize(size);
    return w.grab().toImage();
}

} // namespace

class TstWindowKit : public QObject
{
    Q_OBJECT

private slots:
    void className_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        // The windows here are temporaries that live to the end of the statement, long enough for
        // the name to be copied into the row.
        QTest::newRow("global class") << TfrmGlobal().objectName() << "TfrmGlobal";
        QTest::newRow("nested namespaces") << externo::interno::TfrmInterna().objectName() << "TfrmInterna";
        QTest::newRow("the most derived class") << TfrmDerivada().objectName() << "TfrmDerivada";
        QTest::newRow("from the type") << widgets::className<externo::interno::TfrmInterna>() << "TfrmInterna";
        QTest::newRow("a Qt class") << widgets::className<QDialog>() << "QDialog";
    }
    void className()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    // The one look of a title: teal at the left end, the light teal at the
    // right, a dark teal frame and white bold text.
    void titleBand_data()
    {
        // Carried as int and cast back in the test, so the enumeration needs no meta-type of its
        // own.
        QTest::addColumn<int>("size");
        QTest::newRow("strip") << int(widgets::TitleBand::Strip);
        QTest::newRow("banner") << int(widgets::TitleBand::Banner);
    }
    void titleBand()
    {
        QFETCH(int, size);
        // Wide letters put many strokes on the middle line, where the test looks for white.
        widgets::TitleBand band(QStringLiteral("WWWWWWWW"), nullptr, widgets::TitleBand::Size(size));
        const QImage image = picture(band, {400, band.minimumHeight()});
        const int middle = image.height() / 2;
        QCOMPARE(image.pixelColor(0, 0), QColor(0x33, 0x62, 0x73));
        // Sampled just inside the frame, not at the very end. Two pixels into a 400-pixel gradient
        // the colour has moved by less than one step a channel, well within the tolerance.
        QVERIFY2(near(image.pixelColor(2, middle), QColor(0x00, 0x80, 0x80)),
                 qPrintable(image.pixelColor(2, middle).name()));
        QVERIFY2(near(image.pixelColor(397, middle), QColor(0x64, 0xB3, 0xB3)),
                 qPrintable(image.pixelColor(397, middle).name()));
        // The caption's letters are white, from the band's left margin on.
        bool white = false;
        // A tolerance of 30 accepts slightly smoothed strokes. The background cannot pass for
        // white, as its red channel reaches only 0x64.
        for (int x = 8; x < 200 && !white; ++x)
            white = near(image.pixelColor(x, middle), Qt::white, 30);
        QVERIFY(white);
        QVERIFY(band.font().bold());
    }

    void bannerIsTallerThanStrip()
    {
        const widgets::TitleBand strip(QStringLiteral("A"));
        const widgets::TitleBand banner(QStringLiteral("A"), nullptr, widgets::TitleBand::Banner);
        QVERIFY(banner.minimumHeight() >= 38);
        QVERIFY(banner.minimumHeight() > strip.minimumHeight());
        QVERIFY(banner.font().pointSizeF() > strip.font().pointSizeF());
    }

    // A window headed by a banner: the band from edge to edge at the top,
    // the body below it inside 12-pixel side margins, the given spacing and
    // margin under the body, and a part added to the window's column below.
    void bannerLayout_data()
    {
        // A negative spacing means that both arguments are left out of the call, to test the
        // defaults.
        QTest::addColumn<int>("spacing");
        QTest::addColumn<int>("bottomMargin");
        QTest::newRow("defaults") << -1 << -1;
        QTest::newRow("close and flush") << 6 << 0;
    }
    void bannerLayout()
    {
        QFETCH(int, spacing);
        QFETCH(int, bottomMargin);
        QWidget window;
        QVBoxLayout *body = spacing < 0 ? widgets::bannerLayout(&window, QStringLiteral("Folha"))
                                        : widgets::bannerLayout(&window, QStringLiteral("Folha"), spacing, bottomMargin);
        // Puts in the values that the defaults must have, so the same geometry checks serve both
        // rows.
        if (spacing < 0) {
            spacing = 8;
            bottomMargin = 10;
        }
        auto *part = new QLabel(QStringLiteral("parte"));
        part->setFixedHeight(20);
        body->addWidget(part);
        // Takes the spare height inside the body, which keeps the part directly under the band and
        // pushes the label below it to the bottom.
        body->addStretch(1);
        auto *below = new QLabel(QStringLiteral("resultado"));
        below->setFixedHeight(30);
        // Added to the window's own column, outside the body, so it gets no side margins.
        qobject_cast<QVBoxLayout *>(window.layout())->addWidget(below);
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const auto *band = window.findChild<widgets::TitleBand *>();
        QVERIFY(band);
        QCOMPARE(band->text(), QStringLiteral("Folha"));
        QVERIFY(band->minimumHeight() >= 38);   // a banner
        QCOMPARE(band->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(band->width(), 400);
        QCOMPARE(part->x(), 12);
        QCOMPARE(part->width(), 400 - 24);
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. A band 38 high ends
        // at 37, and with a spacing of 8 the part starts at 46.
        QCOMPARE(part->y(), band->geometry().bottom() + 1 + spacing);
        QCOMPARE(below->x(), 0);
        QCOMPARE(below->width(), 400);
        // The margin lies under whatever comes last in the window: by default the label ends at
        // 290 of 300, and with a margin of 0 at the very edge.
        QCOMPARE(below->geometry().bottom() + 1, 300 - bottomMargin);
    }

    void sectionBand()
    {
        widgets::SectionBand band(QStringLiteral("Parte"));
        const QImage image = picture(band, {300, band.minimumHeight()});
        const int middle = image.height() / 2;
        // The two end colours are 20 apart in red and 18 in green, so a tolerance of 6 still tells
        // them apart.
        QVERIFY(near(image.pixelColor(1, middle), QColor(0xD9, 0xEC, 0xEC)));
        QVERIFY(near(image.pixelColor(298, middle), QColor(0xC5, 0xDA, 0xDA)));
        QCOMPARE(band.palette().color(QPalette::WindowText), QColor(0x33, 0x33, 0x33));
    }

    // Enter in an edit of a dialog must not press a bar's button (a button
    // that deletes or imports would run by accident).
    void enterPressesNoBarButton()
    {
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        auto *edit = new QLineEdit(&dialog);
        auto *bar = new widgets::ButtonBar(&dialog);
        QPushButton *button =
            widgets::makeButton(QStringLiteral("&Excluir"), QStringLiteral("BtnExcluir"), QIcon(), bar);
        bar->row()->addWidget(button);
        layout->addWidget(edit);
        layout->addWidget(bar);
        int pressed = 0;
        connect(button, &QPushButton::clicked, this, [&pressed] { ++pressed; });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(button->objectName(), QStringLiteral("BtnExcluir"));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in an edit
        // then presses one. Passing the focus through the button first gives it every chance to
        // become the default.
        button->setFocus();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(pressed, 0);
        // Enter must not close the dialog either.
        QVERIFY(dialog.isVisible());
    }

    void sizedEdits()
    {
        // Wider with more characters, up to 60 of them.
        const std::unique_ptr<QLineEdit> narrow(widgets::sizedLineEdit(10));
        const std::unique_ptr<QLineEdit> wide(widgets::sizedLineEdit(40));
        const std::unique_ptr<QLineEdit> widest(widgets::sizedLineEdit(60));
        const std::unique_ptr<QLineEdit> longText(widgets::sizedLineEdit(200));
        // The second argument limits the width shown, not the text accepted: 200 characters are
        // allowed in an edit as wide as one made for 12.
        const std::unique_ptr<QLineEdit> shownNarrow(widgets::sizedLineEdit(200, 12));
        QVERIFY(narrow->width() < wide->width());
        QVERIFY(wide->width() < widest->width());
        // Beyond 60 characters the width stops growing, while the permitted length stays at 200.
        QCOMPARE(longText->width(), widest->width());
        QCOMPARE(longText->maxLength(), 200);
        const std::unique_ptr<QLineEdit> twelve(widgets::sizedLineEdit(12));
        QCOMPARE(shownNarrow->width(), twelve->width());
        // Forty average letters fit the edit made for forty.
        QVERIFY(wide->fontMetrics().averageCharWidth() * 40 < wide->width());
    }

    void digitsEdit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("digits") << "123" << "123";
        // Refused characters are dropped one by one, so the digits typed after them still arrive.
        QTest::newRow("letters and signs dropped") << "1a2-3 b" << "123";
        QTest::newRow("no more than the digits") << "12345678" << "123456";
    }
    void digitsEdit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        const std::unique_ptr<QLineEdit> edit(widgets::digitsEdit(6));
        // Typed key by key, because input rules act on typing and setText() could pass them by.
        QTest::keyClicks(edit.get(), typed);
        QCOMPARE(edit->text(), kept);
        QVERIFY(edit->alignment() & Qt::AlignRight);
    }

    void maskedAndReadOnlyEdits()
    {
        const std::unique_ptr<QLineEdit> phone(widgets::maskedEdit(QStringLiteral("(00)9999-9999;_")));
        // Only the digits are typed. The mask supplies the brackets and the hyphen, and the cursor
        // steps over them.
        QTest::keyClicks(phone.get(), QStringLiteral("8532345678"));
        QCOMPARE(phone->text(), QStringLiteral("(85)3234-5678"));
        QVERIFY(phone->width() >= phone->fontMetrics().horizontalAdvance(QStringLiteral("(00)0000-0000")));

        const std::unique_ptr<QLineEdit> fixed(widgets::readOnlyEdit(8));
        QVERIFY(fixed->isReadOnly());
        QCOMPARE(fixed->focusPolicy(), Qt::NoFocus);

        const std::unique_ptr<QComboBox> combo(widgets::sizedComboBox(30, 12));
        QCOMPARE(combo->maxVisibleItems(), 12);
        // Wider than the text alone, since the drop-down arrow and the frame need room too.
        QVERIFY(combo->width() > widgets::textWidth(combo.get(), 30));
    }

    // Labels right-aligned beside their first control; the Tab key follows
    // the rows, whatever order the controls were made in, and passes over
    // labels and controls that take no focus.
    void formRows()
    {
        QWidget page;
        // Made in the reverse of their row order. Qt's default Tab order follows creation, so the
        // checks at the end pass only if the form sets its own order.
        auto *third = new QLineEdit(&page);
        auto *second = new QLineEdit(&page);
        auto *first = new QLineEdit(&page);
        auto *shownOnly = widgets::readOnlyEdit(6, &page);
        widgets::FormLayout form(&page);
        QLabel *label = form.row(QStringLiteral("Primeiro:"), first);
        form.row(QStringLiteral("Segundo:"), {shownOnly, widgets::makeLabel(QStringLiteral("e")), second});
        form.row(QStringLiteral("Terceiro:"), third);
        auto *note = new QLabel(QStringLiteral("nota"));
        form.wide(note);
        // Comes after the last row, because the Tab order and the stretch below the form depend on
        // the rows being complete.
        form.finish();

        QCOMPARE(label->buddy(), first);
        QVERIFY(label->alignment() & Qt::AlignRight);
        QCOMPARE(form.grid()->itemAtPosition(0, 0)->widget(), label);
        QCOMPARE(form.grid()->itemAtPosition(3, 0)->widget(), note);
        int row, column, rowSpan, columnSpan;
        // itemAtPosition() says only that the note covers a cell; its span has to be asked for
        // separately.
        form.grid()->getItemPosition(form.grid()->indexOf(note), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(columnSpan, 2);
        // Rows 0 to 3 are taken, and the empty row after them takes the spare height, so the form
        // stays together at the top.
        QCOMPARE(form.grid()->rowStretch(4), 1);

        page.show();
        // An active window is needed here, not just an exposed one: without it focusWidget() would
        // not report the edits.
        QVERIFY(QTest::qWaitForWindowActive(&page));
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Tab);
        // The read-only edit and the label "e" stand before this edit in the row, and Tab has
        // passed over both.
        QCOMPARE(QApplication::focusWidget(), second);
        QTest::keyClick(second, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), third);
    }
};

QTEST_MAIN(TstWindowKit)
#include "tst_windowkit.moc"
