#include "mensagem.h"

#include <QGuiApplication>

using widgets::MessageIcon;

namespace {

MessageIcon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning:
        return MessageIcon::Warning;
    case MessageKind::Error:
        return MessageIcon::Error;
    case MessageKind::Information:
        return MessageIcon::Information;
    case MessageKind::Confirmation:
        return MessageIcon::Question;
    case MessageKind::Custom:
        break;
    }
    return MessageIcon::None;
}

} // namespace

QString captionOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning:
        return QString::fromUtf8("Atenção");
    case MessageKind::Error:
        return QStringLiteral("Erro");
    case MessageKind::Information:
        return QString::fromUtf8("Informação");
    case MessageKind::Confirmation:
        return QString::fromUtf8("Confirmação");
    case MessageKind::Custom:
        break;
    }
    return QGuiApplication::applicationDisplayName();
}

int Mensagem(const QString &texto, MessageKind tipo, const widgets::MessageButtons &botoes,
             widgets::MessageButton botaoPadrao, int contextoAjuda, const QStringList &legendas,
             const QString &titulo)
{
    Q_UNUSED(contextoAjuda)
    widgets::MessageRequest r;
    r.caption = titulo.isEmpty() ? captionOf(tipo) : titulo;
    r.icon = iconOf(tipo);
    r.text = texto;
    r.buttons = botoes;
    r.defaultButton = botaoPadrao;
    r.buttonCaptions = legendas;
    r.beep = true;
    return int(widgets::showMessage(r));
}

void MensagemSimples(QWidget *janela, const QString &texto)
{
    widgets::MessageRequest r;
    r.caption = captionOf(MessageKind::Custom);
    r.icon = MessageIcon::None;
    r.text = texto;
    r.parent = janela;
    widgets::showMessage(r);
}
