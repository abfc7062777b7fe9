#include "messageservice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>

namespace widgets {

namespace {

// The order in which the dialog creates its buttons.
constexpr MessageButton kCreationOrder[] = {
    MessageButton::Yes,   MessageButton::No,      MessageButton::Ok,       MessageButton::Cancel,
    MessageButton::Abort, MessageButton::Retry,   MessageButton::Ignore,   MessageButton::All,
    MessageButton::NoToAll, MessageButton::YesToAll, MessageButton::Close,
};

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

        MessageButtons buttons = dialogOrder(request.buttons);
        if (buttons.isEmpty())
            buttons = Buttons::Ok;
        QHash<QAbstractButton *, MessageButton> results;
        QStringList captions = request.buttonCaptions;
        for (MessageButton b : buttons) {
            const QString text = captions.isEmpty() ? standardButtonText(b) : captions.takeFirst();
            QPushButton *pb = box.addButton(text, roleOf(b));
            results.insert(pb, b);
            if (b == request.defaultButton)
                box.setDefaultButton(pb);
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

DialogMessageService &defaultService()
{
    static DialogMessageService service;
    return service;
}

MessageService *&installed()
{
    static MessageService *service = nullptr;
    return service;
}

} // namespace

MessageService::~MessageService() = default;

MessageService &messageService()
{
    MessageService *s = installed();
    return s ? *s : defaultService();
}

MessageService *installMessageService(MessageService *service)
{
    MessageService *previous = installed();
    installed() = service;
    return previous;
}

MessageButton showMessage(const MessageRequest &request)
{
    return messageService().show(request);
}

MessageButton showMessage(const QString &caption, MessageIcon icon, const QString &text,
                          const MessageButtons &buttons, MessageButton defaultButton)
{
    MessageRequest r;
    r.caption = caption;
    r.icon = icon;
    r.text = text;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    return showMessage(r);
}

MessageButtons dialogOrder(const MessageButtons &buttons)
{
    MessageButtons ordered;
    for (MessageButton b : kCreationOrder) {
        if (buttons.contains(b))
            ordered.append(b);
    }
    return ordered;
}

MessageButton escapeButton(const MessageButtons &buttons)
{
    for (MessageButton b : {MessageButton::Cancel, MessageButton::No, MessageButton::Ok}) {
        if (buttons.contains(b))
            return b;
    }
    const MessageButtons ordered = dialogOrder(buttons);
    return ordered.isEmpty() ? MessageButton::Cancel : ordered.last();
}

QString standardButtonText(MessageButton button)
{
    switch (button) {
    case MessageButton::Ok:
        return QStringLiteral("OK");
    case MessageButton::Cancel:
        return QStringLiteral("Cancelar");
    case MessageButton::Abort:
        return QStringLiteral("&Abortar");
    case MessageButton::Retry:
        return QStringLiteral("&Repetir");
    case MessageButton::Ignore:
        return QStringLiteral("&Ignorar");
    case MessageButton::Yes:
        return QStringLiteral("&Sim");
    case MessageButton::No:
        return QStringLiteral("&Não");
    case MessageButton::All:
        return QStringLiteral("&Todos");
    case MessageButton::NoToAll:
        return QStringLiteral("N&ão para todos");
    case MessageButton::YesToAll:
        return QStringLiteral("Sim para t&odos");
    case MessageButton::Close:
        return QStringLiteral("&Fechar");
    case MessageButton::None:
        break;
    }
    return {};
}

QString displayText(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

} // namespace widgets
