/*
 * Shows a message request as a modal QMessageBox and translates the pressed button back into a
 * MessageButton. The buttons are put in creation order first, and captions, default button and
 * escape button are all matched against that ordered list. Each push button is remembered with its
 * MessageButton, and that table gives the answer once the box closes.
 */
#include "messagedialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>

namespace widgets {

namespace {

// The role decides where the platform's button layout places a button; the answer does not depend
// on it, as show() looks up the button itself. None never gets here, because dialogOrder() drops
// it.
QMessageBox::ButtonRole roleOf(MessageButton button)
{
    switch (button) {
    case MessageButton::Ok:
    case MessageButton::Yes:
    case MessageButton::YesToAll:
    case MessageButton::All:
        return QMessageBox::AcceptRole;
    case MessageButton::No:
    case MessageButton::NoToAll:
        return QMessageBox::NoRole;
    case MessageButton::Cancel:
    case MessageButton::Abort:
    case MessageButton::Close:
        return QMessageBox::RejectRole;
    case MessageButton::Retry:
    case MessageButton::Ignore:
        return QMessageBox::ActionRole;
    case MessageButton::None:
        break;
    }
    return QMessageBox::InvalidRole;
}

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The default service: a QMessageBox shown modally.
class DialogMessageService : public MessageService
{
public:
    MessageButton show(const MessageRequest &request) override
    {
        QMessageBox box(request.parent);
        box.setIcon(boxIcon(request.icon));
        box.setWindowTitle(request.caption);
        box.setTextFormat(Qt::PlainText);   // error texts may hold '<'
        box.setText(displayText(request.text));

        // Ordering comes before the captions are handed out: for {Cancel, Ok} with the single
        // caption "Gravar", OK gets "Gravar" and Cancel keeps its standard text.
        MessageButtons buttons = dialogOrder(request.buttons);
        if (buttons.isEmpty())
            buttons = Buttons::Ok;
        // For buttons added with their own text, exec() returns an opaque value, so the answer is
        // found by the button's pointer.
        QHash<QAbstractButton *, MessageButton> results;
        QStringList captions = request.buttonCaptions;
        for (MessageButton b : buttons) {
            const QString text = captions.isEmpty() ? standardButtonText(b) : captions.takeFirst();
            QPushButton *pb = box.addButton(text, roleOf(b));
            results.insert(pb, b);
            if (b == request.defaultButton)
                box.setDefaultButton(pb);
            // For Abort, Retry, Ignore this is Ignore, the last one in creation order.
            if (b == escapeButton(buttons))
                box.setEscapeButton(pb);
        }

        if (request.beep)
            QApplication::beep();
        box.exec();
        // Without a pressed button (closed some other way) the escape button counts.
        return results.value(box.clickedButton(), escapeButton(buttons));
    }
};

} // namespace

MessageService &dialogMessageService()
{
    // Made on the first call and kept until the program ends, so its address stays valid as the
    // default service.
    static DialogMessageService service;
    return service;
}

} // namespace widgets
