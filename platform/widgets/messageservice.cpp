/*
 * Routes message boxes to whichever service is in force and holds the rules on buttons and texts
 * that the services share. showMessage() asks messageService() anew for each box, so a service
 * installed in between answers the next one. Two static pointers hold the installed and the
 * default service; neither is owned here. dialogOrder(), escapeButton(), standardButtonText() and
 * displayText() keep no state, and the stream service below uses two of them.
 */
#include "messageservice.h"

#include <QCoreApplication>
#include <QVariant>

#include <cstdio>

namespace widgets {

namespace {

// The order in which a dialog creates its buttons.
constexpr MessageButton kCreationOrder[] = {
    MessageButton::Yes,   MessageButton::No,      MessageButton::Ok,       MessageButton::Cancel,
    MessageButton::Abort, MessageButton::Retry,   MessageButton::Ignore,   MessageButton::All,
    MessageButton::NoToAll, MessageButton::YesToAll, MessageButton::Close,
};

// Where no service shows boxes (a program without windows): the box goes
// to the standard error stream and is answered with its escape button, so
// nothing waits for a person who is not there.
class StreamMessageService : public MessageService
{
public:
    MessageButton show(const MessageRequest &request) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(request.caption), qPrintable(displayText(request.text)));
        // A request without buttons counts as one with OK alone, so the answer is OK and not the
        // Cancel that escapeButton() gives for an empty set.
        return escapeButton(request.buttons.isEmpty() ? Buttons::Ok : request.buttons);
    }
};

// Returns a reference to the pointer itself, so installMessageService() can assign through the
// call. Null means that nothing is installed.
MessageService *&installed()
{
    static MessageService *service = nullptr;
    return service;
}

MessageService *&standard()
{
    static MessageService *service = nullptr;
    return service;
}

} // namespace

MessageService::~MessageService() = default;

MessageService &messageService()
{
    // Null pointers fall through: installed service, then default, then the stream service, so a
    // caller gets a usable service even before any setup.
    if (MessageService *s = installed())
        return *s;
    if (MessageService *s = standard())
        return *s;
    static StreamMessageService stream;
    return stream;
}

// The returned pointer can be passed back in later to restore the earlier state; this also works
// for nullptr, which makes the default service count again.
MessageService *installMessageService(MessageService *service)
{
    MessageService *previous = installed();
    installed() = service;
    return previous;
}

void setDefaultMessageService(MessageService *service)
{
    standard() = service;
}

QString applicationTitle()
{
    // The toolkit's display name where the program has one (a property of
    // the application object), else the application's name.
    const QCoreApplication *app = QCoreApplication::instance();
    // The property is read by name, so QtCore is enough here. A plain QCoreApplication does not
    // have it, which gives an empty string and leads to the application name.
    const QString title = app ? app->property("applicationDisplayName").toString() : QString();
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

MessageButton showMessage(const MessageRequest &request)
{
    return messageService().show(request);
}

// Button captions, parent and beep keep their defaults; a box that needs them takes the
// MessageRequest overload.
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
    // Walking the fixed order and not the given list is what sorts and removes repeats: {Cancel,
    // Yes, Yes} becomes {Yes, Cancel}.
    for (MessageButton b : kCreationOrder) {
        if (buttons.contains(b))
            ordered.append(b);
    }
    return ordered;
}

MessageButton escapeButton(const MessageButtons &buttons)
{
    // The order of this list is the priority: Yes, No, Cancel gives Cancel, while Yes, No gives
    // No.
    for (MessageButton b : {MessageButton::Cancel, MessageButton::No, MessageButton::Ok}) {
        if (buttons.contains(b))
            return b;
    }
    // Yes with Yes to all has none of the three and gives Yes to all. An empty set gives Cancel,
    // though no such button was asked for.
    const MessageButtons ordered = dialogOrder(buttons);
    return ordered.isEmpty() ? MessageButton::Cancel : ordered.last();
}

// The "&" marks the letter that works as the button's keyboard shortcut; Yes, No, No to all and
// Yes to all use four different letters, so they can share a box.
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
    // The pairs go first; otherwise "a\r\nb" would end up with two line breaks.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

} // namespace widgets
