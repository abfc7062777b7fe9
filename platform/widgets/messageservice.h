#pragma once

// Every message box of the module goes through one replaceable service.
// This part needs no widgets, so code without windows (the generation
// engine) describes its boxes the same way; the dialogs that show them are
// messagedialog.h's.
//
// Windows and routines describe the box (caption, icon, text, buttons,
// default button) in a MessageRequest and call showMessage(); the service
// that is installed shows it and answers the button that was pressed. The
// default service shows a QMessageBox with Portuguese button texts; tests
// install a RecordingMessageService (recordingmessageservice.h), which
// records the boxes and answers from a script, so no test waits on a modal
// dialog.

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace widgets {

// A button of a message box. Its value is the modal result that the box
// returns when the button is pressed; the module's windows use the same
// values for their own results (0 none, 1 OK, 2 Cancel, 6 Yes, 7 No, ...).
enum class MessageButton : int {
    None = 0,
    Ok = 1,
    Cancel = 2,
    Abort = 3,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    No = 7,
    All = 8,
    NoToAll = 9,
    YesToAll = 10,
    Close = 11,
};

// The buttons of one box. The dialog creates them in a fixed order (see
// dialogOrder()), whatever the order of this list.
using MessageButtons = QList<MessageButton>;

namespace Buttons {
inline const MessageButtons Ok{MessageButton::Ok};
inline const MessageButtons OkCancel{MessageButton::Ok, MessageButton::Cancel};
inline const MessageButtons YesNo{MessageButton::Yes, MessageButton::No};
inline const MessageButtons YesNoCancel{MessageButton::Yes, MessageButton::No, MessageButton::Cancel};
inline const MessageButtons AbortRetryIgnore{MessageButton::Abort, MessageButton::Retry, MessageButton::Ignore};
} // namespace Buttons

enum class MessageIcon {
    None,          // no icon (the application's own kind of box)
    Information,
    Warning,
    Error,
    Question,      // a confirmation
};

struct MessageRequest
{
    QString caption;
    MessageIcon icon = MessageIcon::Information;
    // Line breaks may be written CR, LF or CR LF; they are kept as given here
    // and shown as line breaks.
    QString text;
    MessageButtons buttons = Buttons::Ok;
    // The button that has the focus; None lets the dialog choose (the first).
    MessageButton defaultButton = MessageButton::None;
    // Captions that replace the standard ones, given to the buttons in the
    // order in which the dialog creates them; extra captions are ignored.
    QStringList buttonCaptions;
    // The window that owns the box; none for a box of its own.
    QWidget *parent = nullptr;
    // Sound the system's alert as the box appears.
    bool beep = false;
};

class MessageService
{
public:
    virtual ~MessageService();
    // Shows one box and returns the pressed button. Closing the box without
    // a button answers the escape button: Cancel, else No, else OK.
    virtual MessageButton show(const MessageRequest &request) = 0;
};

// The service in use: the one installed last, else the default one, else
// one that writes the box to the standard error stream and answers its
// escape button (a program without windows).
MessageService &messageService();
// The service of the program's windows, used when none is installed; the
// program sets it once when it starts (dialogMessageService(), messagedialog.h).
void setDefaultMessageService(MessageService *service);
// Installs a service (nullptr: the default one) and returns the one it
// replaces (nullptr when that was the default). The caller keeps ownership.
MessageService *installMessageService(MessageService *service);

MessageButton showMessage(const MessageRequest &request);
MessageButton showMessage(const QString &caption, MessageIcon icon, const QString &text,
                          const MessageButtons &buttons = Buttons::Ok,
                          MessageButton defaultButton = MessageButton::None);

// The application's title: the caption of the boxes that carry the program's name.
QString applicationTitle();

// The buttons in the order in which the dialog creates them: Yes, No, OK,
// Cancel, Abort, Retry, Ignore, All, No to all, Yes to all, Close. Repeats
// and None are dropped.
MessageButtons dialogOrder(const MessageButtons &buttons);
// The escape button of a set: Cancel, else No, else OK, else the last one.
MessageButton escapeButton(const MessageButtons &buttons);
// The standard Portuguese caption of a button ("&Sim", "&Não", "OK", "Cancelar", ...).
QString standardButtonText(MessageButton button);
// The text with CR LF and lone CR turned into LF, as a dialog shows it.
QString displayText(const QString &text);

} // namespace widgets
