#pragma once

// A message service for tests: it records every box (caption, icon, text,
// buttons, ...) and answers from a script instead of showing anything, so
// a test never blocks on a modal dialog.
//
//     widgets::RecordingMessageService boxes;        // installed until it goes
//     boxes.answerNext(widgets::MessageButton::Yes);
//     window.remove();
//     QCOMPARE(boxes.count(), 1);
//     QCOMPARE(boxes.last().caption, "Confirmação");

#include "messageservice.h"

#include <QList>
#include <QQueue>

#include <functional>

namespace widgets {

struct RecordedMessage
{
    QString caption;
    MessageIcon icon = MessageIcon::None;
    QString text;
    MessageButtons buttons;
    MessageButton defaultButton = MessageButton::None;
    QStringList buttonCaptions;
    bool hasParent = false;
    MessageButton answer = MessageButton::None;   // what the service answered

    // "caption | icon | text", for test failure output.
    QString describe() const;
};

class RecordingMessageService : public MessageService
{
public:
    // Installs itself in place of the service in use...
    RecordingMessageService();
    // ...and puts that one back when it goes.
    ~RecordingMessageService() override;
    RecordingMessageService(const RecordingMessageService &) = delete;
    RecordingMessageService &operator=(const RecordingMessageService &) = delete;

    // Scripted answers, first in, first out. When none is left, a box is
    // answered with its default button, or with its first button.
    void answerNext(MessageButton answer);
    // Called for every box before the script, for tests that must act while
    // the box is "open" (e.g. look at the window behind it). Its answer
    // counts unless it is None.
    void setResponder(std::function<MessageButton(const MessageRequest &)> responder);

    const QList<RecordedMessage> &messages() const { return m_messages; }
    qsizetype count() const { return m_messages.size(); }
    const RecordedMessage &last() const { return m_messages.last(); }
    const RecordedMessage &at(qsizetype i) const { return m_messages.at(i); }
    QStringList texts() const;
    QStringList captions() const;
    void clear();

    MessageButton show(const MessageRequest &request) override;

private:
    MessageService *m_previous = nullptr;
    QList<RecordedMessage> m_messages;
    QQueue<MessageButton> m_answers;
    std::function<MessageButton(const MessageRequest &)> m_responder;
};

} // namespace widgets
