/*
 * Stands in for the installed message service during its lifetime and answers each box without
 * showing it. A request goes through show(), which stores a copy, then tries the responder, the
 * queued answers, the default button and the first button in turn until one gives an answer. The
 * chosen answer is written back into the stored record.
 */
#include "recordingmessageservice.h"

namespace widgets {

namespace {

QString iconName(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None:
        return QStringLiteral("none");
    case MessageIcon::Information:
        return QStringLiteral("information");
    case MessageIcon::Warning:
        return QStringLiteral("warning");
    case MessageIcon::Error:
        return QStringLiteral("error");
    case MessageIcon::Question:
        return QStringLiteral("question");
    }
    // Reached only by a value outside the enumeration; without a default case, compilers can warn
    // about an enumerator left out.
    return {};
}

} // namespace

QString RecordedMessage::describe() const
{
    return caption + QStringLiteral(" | ") + iconName(icon) + QStringLiteral(" | ") + text;
}

RecordingMessageService::RecordingMessageService()
    : m_previous(installMessageService(this))
{
}

RecordingMessageService::~RecordingMessageService()
{
    // Only undo our own installation; a service installed after this one
    // and still in place is left alone.
    if (&messageService() == this)
        installMessageService(m_previous);
}

void RecordingMessageService::answerNext(MessageButton answer)
{
    m_answers.enqueue(answer);
}

void RecordingMessageService::setResponder(std::function<MessageButton(const MessageRequest &)> responder)
{
    m_responder = std::move(responder);
}

QStringList RecordingMessageService::texts() const
{
    QStringList out;
    for (const RecordedMessage &m : m_messages)
        out.append(m.text);
    return out;
}

QStringList RecordingMessageService::captions() const
{
    QStringList out;
    for (const RecordedMessage &m : m_messages)
        out.append(m.caption);
    return out;
}

// The responder stays in place; only the records and the queued answers go.
void RecordingMessageService::clear()
{
    m_messages.clear();
    m_answers.clear();
}

MessageButton RecordingMessageService::show(const MessageRequest &request)
{
    RecordedMessage m;
    m.caption = request.caption;
    m.icon = request.icon;
    m.text = request.text;
    m.buttons = request.buttons;
    m.defaultButton = request.defaultButton;
    m.buttonCaptions = request.buttonCaptions;
    // Only the presence of a parent is kept, since the widget may be gone when the test looks.
    m.hasParent = request.parent != nullptr;
    // Recorded before the responder runs, so boxes it causes come after this one.
    const qsizetype index = m_messages.size();
    m_messages.append(m);

    MessageButton answer = m_responder ? m_responder(request) : MessageButton::None;
    // An answer from the responder leaves the queue untouched. A queued None is used up and falls
    // through to the default button.
    if (answer == MessageButton::None && !m_answers.isEmpty())
        answer = m_answers.dequeue();
    if (answer == MessageButton::None && request.defaultButton != MessageButton::None)
        answer = request.defaultButton;
    // Ok is the last resort, for a request without buttons.
    if (answer == MessageButton::None)
        answer = dialogOrder(request.buttons).value(0, MessageButton::Ok);
    // Found again by index, because boxes raised by the responder may have made the list grow and
    // move its items. If the responder called clear(), the index can be past the end and nothing
    // is stored.
    if (index < m_messages.size())
        m_messages[index].answer = answer;
    return answer;
}

} // namespace widgets
