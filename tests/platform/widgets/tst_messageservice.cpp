/*
 * Checks message boxes asked for through widgets::showMessage, first with the dialog service
 * showing real QMessageBox windows, then with RecordingMessageService standing in for it. The
 * service in use is shared by the whole program, so a test that swaps it has to put the dialogs
 * back. For the real boxes a request goes through runDefaultBox, whose timer reads and answers the
 * open box from inside its modal loop, and the test then compares what was seen with the returned
 * answer. The recorder tests only need an instance in scope: boxes go to it until it is destroyed.
 */
#include "messagedialog.h"
#include "messageservice.h"
#include "recordingmessageservice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>

using widgets::MessageButton;
using widgets::MessageButtons;
using widgets::MessageIcon;
using widgets::MessageRequest;
using widgets::RecordingMessageService;

// QFETCH carries column values through QVariant, which needs these enums known as metatypes.
Q_DECLARE_METATYPE(widgets::MessageButton)
Q_DECLARE_METATYPE(widgets::MessageIcon)

namespace {

// What the open box looked like, read while it was on screen.
struct SeenBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    QStringList buttonTexts;   // sorted
    QString defaultText;
    bool seen = false;
};

// Shows `request` through the default service. Once the box is open, reads
// it and then either clicks the button captioned `click` or, when that is
// empty, closes the box through its close box.
MessageButton runDefaultBox(const MessageRequest &request, const QString &click, SeenBox &seen)
{
    // Queued before showMessage blocks: the zero timer can only fire once an event loop runs, and
    // that is the loop of the modal box. The captures by reference hold because this function is
    // still waiting in showMessage when the timer fires.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // With no message box on top `seen.seen` stays false, which defaultBoxButtons reports as a
        // failure.
        if (!box)
            return;
        seen.seen = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.format = box->textFormat();
        // Stays null both for an empty `click` and for a caption no button has, and either way the
        // box is closed instead. The match is on the full text, mnemonic sign included, so "Sim"
        // would not find "&Sim".
        QAbstractButton *target = nullptr;
        for (QAbstractButton *b : box->buttons()) {
            seen.buttonTexts.append(b->text());
            if (b->text() == click)
                target = b;
        }
        // The order of the buttons in the box depends on its layout; sorting here and in the test
        // leaves only the set of captions to compare.
        seen.buttonTexts.sort();
        // A box may have no default button; the text then stays empty.
        if (box->defaultButton())
            seen.defaultText = box->defaultButton()->text();
        // Has to come last: a click or a close ends the modal loop, showMessage returns and the
        // box can no longer be read.
        if (target)
            target->click();
        else
            box->close();
    });
    return widgets::showMessage(request);
}

} // namespace

class TstMessageService : public QObject
{
    Q_OBJECT

private slots:
    // Without the program's dialogs a box waits for nobody: it is answered
    // with its escape button.
    void withoutDialogsABoxIsAnsweredWithItsEscapeButton_data()
    {
        // Cancel is preferred to No, and No to Ok; Yes is not the answer in these rows.
        QTest::addColumn<MessageButtons>("buttons");
        QTest::addColumn<MessageButton>("answer");
        QTest::newRow("ok") << widgets::Buttons::Ok << MessageButton::Ok;
        QTest::newRow("yes/no") << widgets::Buttons::YesNo << MessageButton::No;
        QTest::newRow("yes/no/cancel") << widgets::Buttons::YesNoCancel << MessageButton::Cancel;
    }
    void withoutDialogsABoxIsAnsweredWithItsEscapeButton()
    {
        QFETCH(MessageButtons, buttons);
        QFETCH(MessageButton, answer);
        // Takes the dialogs away, so showMessage has to return at once instead of waiting for a
        // click.
        widgets::setDefaultMessageService(nullptr);
        QCOMPARE(widgets::showMessage("Atenção", MessageIcon::Question, "Substituir?", buttons), answer);
        // The default outlives this test; the ones after it that open real boxes depend on the
        // dialogs being back.
        widgets::setDefaultMessageService(&widgets::dialogMessageService());
    }

    void initTestCase()
    {
        // QtTest runs initTestCase before the other tests wherever it stands in the class, so the
        // dialogs are in place for the first of them.
        widgets::setDefaultMessageService(&widgets::dialogMessageService());
    }

    void defaultBoxButtons_data()
    {
        QTest::addColumn<MessageButtons>("buttons");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<MessageButton>("defaultButton");
        QTest::addColumn<QString>("click");   // empty: the close box
        // May be listed in any order, since the test sorts it before comparing.
        QTest::addColumn<QStringList>("expectedTexts");
        // Empty means that the default button is not compared in that row.
        QTest::addColumn<QString>("expectedDefault");
        QTest::addColumn<MessageButton>("expectedAnswer");

        // An empty caption list leaves the buttons their own Portuguese captions. The answer is
        // the button clicked, Yes, and not the default, No.
        QTest::newRow("yes/no, default no")
            << widgets::Buttons::YesNo << QStringList() << MessageButton::No << QString::fromUtf8("&Sim")
            << QStringList{QString::fromUtf8("&Não"), "&Sim"} << QString::fromUtf8("&Não") << MessageButton::Yes;
        QTest::newRow("ok/cancel press cancel")
            << widgets::Buttons::OkCancel << QStringList() << MessageButton::Ok << "Cancelar"
            << QStringList{"Cancelar", "OK"} << "OK" << MessageButton::Cancel;
        // Captions go to the buttons in the dialog's creation order (Yes before No),
        // whatever order the caller listed the buttons in.
        QTest::newRow("captions in creation order")
            << MessageButtons{MessageButton::No, MessageButton::Yes} << QStringList{"Importar", "Manter"}
            << MessageButton::None << "Manter" << QStringList{"Importar", "Manter"} << QString()
            << MessageButton::No;
        // The one caption goes to Yes, the first button created; No and Cancel keep their own
        // texts, and clicking "Gravar" still answers Yes.
        QTest::newRow("fewer captions than buttons")
            << widgets::Buttons::YesNoCancel << QStringList{"Gravar"} << MessageButton::Cancel << "Gravar"
            << QStringList{QString::fromUtf8("&Não"), "Cancelar", "Gravar"} << "Cancelar" << MessageButton::Yes;
        // Captions beyond the number of buttons are ignored and add no button.
        QTest::newRow("more captions than buttons")
            << widgets::Buttons::Ok << QStringList{"Entendi", "sobra", "sobra 2"} << MessageButton::None
            << "Entendi" << QStringList{"Entendi"} << QString() << MessageButton::Ok;
        // Closing does not take the default: Yes is the default here, and the answer is still
        // Cancel.
        QTest::newRow("close box: cancel wins")
            << widgets::Buttons::YesNoCancel << QStringList() << MessageButton::Yes << QString()
            << QStringList{QString::fromUtf8("&Não"), "&Sim", "Cancelar"} << "&Sim" << MessageButton::Cancel;
        QTest::newRow("close box: no without cancel")
            << widgets::Buttons::YesNo << QStringList() << MessageButton::Yes << QString()
            << QStringList{QString::fromUtf8("&Não"), "&Sim"} << "&Sim" << MessageButton::No;
        // With a single button there is nothing to refuse with, so closing answers Ok.
        QTest::newRow("close box: ok alone")
            << widgets::Buttons::Ok << QStringList() << MessageButton::None << QString() << QStringList{"OK"}
            << QString() << MessageButton::Ok;
    }

    void defaultBoxButtons()
    {
        QFETCH(MessageButtons, buttons);
        QFETCH(QStringList, captions);
        QFETCH(MessageButton, defaultButton);
        QFETCH(QString, click);
        QFETCH(QStringList, expectedTexts);
        QFETCH(QString, expectedDefault);
        QFETCH(MessageButton, expectedAnswer);

        MessageRequest r;
        r.caption = QString::fromUtf8("Confirmação");
        r.icon = MessageIcon::Question;
        r.text = "Continuar?";
        r.buttons = buttons;
        r.buttonCaptions = captions;
        r.defaultButton = defaultButton;
        SeenBox seen;
        const MessageButton answer = runDefaultBox(r, click, seen);
        QVERIFY(seen.seen);
        // Sorted the same way as the captions read from the box, otherwise equal sets could
        // compare as different.
        std::sort(expectedTexts.begin(), expectedTexts.end());
        QCOMPARE(seen.buttonTexts, expectedTexts);
        if (!expectedDefault.isEmpty())
            QCOMPARE(seen.defaultText, expectedDefault);
        QCOMPARE(answer, expectedAnswer);
    }

    void defaultBoxShowsCaptionIconAndPlainText_data()
    {
        QTest::addColumn<MessageIcon>("icon");
        QTest::addColumn<int>("expectedIcon");
        QTest::newRow("information") << MessageIcon::Information << int(QMessageBox::Information);
        QTest::newRow("warning") << MessageIcon::Warning << int(QMessageBox::Warning);
        // The one icon whose name differs in meaning between the two enums: Error has to come out
        // as Critical.
        QTest::newRow("error") << MessageIcon::Error << int(QMessageBox::Critical);
        QTest::newRow("question") << MessageIcon::Question << int(QMessageBox::Question);
        QTest::newRow("none") << MessageIcon::None << int(QMessageBox::NoIcon);
    }

    void defaultBoxShowsCaptionIconAndPlainText()
    {
        QFETCH(MessageIcon, icon);
        QFETCH(int, expectedIcon);
        // No buttons are set on this request, and it must still be answered with Ok.
        MessageRequest r;
        r.caption = QString::fromUtf8("Atenção");
        r.icon = icon;
        // Line breaks as the module writes them (CR), and text that would
        // otherwise be taken for markup.
        r.text = "Linha 1\r\rLinha <b>3</b>\r\nLinha 4";
        SeenBox seen;
        QCOMPARE(runDefaultBox(r, "OK", seen), MessageButton::Ok);
        QCOMPARE(seen.title, QString::fromUtf8("Atenção"));
        QCOMPARE(int(seen.icon), expectedIcon);
        // A lone CR and a CR LF pair each become one line feed: "\r\r" gives two, "\r\n" gives one
        // and not two. The tags stay in the text as typed.
        QCOMPARE(seen.text, QString("Linha 1\n\nLinha <b>3</b>\nLinha 4"));
        // With Qt::AutoText the <b> could make Qt treat the text as rich text; the plain format
        // shows it literally.
        QCOMPARE(seen.format, Qt::PlainText);
    }

    void recorderAnswersFromItsScriptThenByDefault()
    {
        // Constructing the recorder is enough to put it in use: the showMessage calls below reach
        // it without being told of it.
        RecordingMessageService boxes;
        // One scripted answer, taken by the first box only. That box names no default, so without
        // the script the rule below would give Yes; getting No shows that the script comes first.
        boxes.answerNext(MessageButton::No);
        QCOMPARE(widgets::showMessage("A", MessageIcon::Question, "um", widgets::Buttons::YesNo),
                 MessageButton::No);
        // Script used up: the default button, else the first button in dialog order.
        QCOMPARE(widgets::showMessage("B", MessageIcon::Question, "dois", widgets::Buttons::YesNoCancel,
                                      MessageButton::Cancel),
                 MessageButton::Cancel);
        // Cancel is listed first and no default is given, yet Ok is the answer, because the
        // dialog's order counts and not the caller's.
        QCOMPARE(widgets::showMessage("C", MessageIcon::Warning, "tres",
                                      MessageButtons{MessageButton::Cancel, MessageButton::Ok}),
                 MessageButton::Ok);
        QCOMPARE(boxes.captions(), QStringList({"A", "B", "C"}));
        QCOMPARE(boxes.texts(), QStringList({"um", "dois", "tres"}));
        QCOMPARE(boxes.at(0).icon, MessageIcon::Question);
        QCOMPARE(boxes.at(2).icon, MessageIcon::Warning);
        // Each record keeps the answer given along with the request.
        QCOMPARE(boxes.at(0).answer, MessageButton::No);
    }

    void recorderRecordsBoxesCausedByItsResponderAfterTheirCause()
    {
        RecordingMessageService boxes;
        // The responder runs while a box is being answered and may open another, which enters the
        // recorder again. The inner box has the text "causada", so it does not set off a third.
        boxes.setResponder([](const MessageRequest &r) {
            if (r.text == "primeira")
                widgets::showMessage("Erro", MessageIcon::Error, "causada");
            return MessageButton::None;
        });
        widgets::showMessage("Erro", MessageIcon::Error, "primeira");
        // "primeira" comes first only if a box is recorded before the responder is asked; recorded
        // afterwards, the two would be swapped.
        QCOMPARE(boxes.texts(), QStringList({"primeira", "causada"}));
    }

    void recordersNestAndRestoreTheServiceInUse()
    {
        // Held as an address, so that the end of the test can tell the very same service object is
        // back, not just one like it.
        widgets::MessageService *before = &widgets::messageService();
        {
            RecordingMessageService outer;
            {
                // The inner scope ends before the outer one, so the recorders go in the reverse
                // order of their making and each hands back the service it found.
                RecordingMessageService inner;
                widgets::showMessage("x", MessageIcon::Information, "para o interno");
                QCOMPARE(inner.count(), 1);
            }
            widgets::showMessage("x", MessageIcon::Information, "para o externo");
            // Only the second text is here: what the inner recorder took was not passed on to the
            // outer one.
            QCOMPARE(outer.texts(), QStringList{"para o externo"});
        }
        QCOMPARE(&widgets::messageService(), before);
    }
};

// Supplies main() with the application object that the widgets need. The .moc include below
// belongs to it, as the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TstMessageService)
#include "tst_messageservice.moc"
