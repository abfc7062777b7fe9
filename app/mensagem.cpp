/*
 * Turns a kind of message into a caption and an icon, fills a request with them and passes it to
 * widgets::showMessage, which both kinds of box go through. The caption and the icon are chosen by
 * separate switches, so a new kind needs a case in each.
 */
#include "mensagem.h"

#include <QGuiApplication>

using widgets::MessageIcon;

namespace {

MessageIcon iconeDe(TipoMensagem tipo)
{
    // Without a default label the compiler can warn when a new kind is not handled here.
    switch (tipo) {
    case TipoMensagem::Atencao:
        return MessageIcon::Warning;
    case TipoMensagem::Erro:
        return MessageIcon::Error;
    case TipoMensagem::Informacao:
        return MessageIcon::Information;
    case TipoMensagem::Confirmacao:
        return MessageIcon::Question;
    case TipoMensagem::Aplicacao:
        break;
    }
    return MessageIcon::None;
}

} // namespace

QString legendaDe(TipoMensagem tipo)
{
    switch (tipo) {
    case TipoMensagem::Atencao:
        return QString::fromUtf8("Atenção");
    case TipoMensagem::Erro:
        return QStringLiteral("Erro");
    case TipoMensagem::Informacao:
        return QString::fromUtf8("Informação");
    case TipoMensagem::Confirmacao:
        return QString::fromUtf8("Confirmação");
    case TipoMensagem::Aplicacao:
        break;
    }
    return QGuiApplication::applicationDisplayName();
}

int Mensagem(const QString &texto, TipoMensagem tipo, const widgets::MessageButtons &botoes,
             widgets::MessageButton botaoPadrao, int contextoAjuda, const QStringList &legendas,
             const QString &titulo)
{
    Q_UNUSED(contextoAjuda)
    widgets::MessageRequest r;
    r.caption = titulo.isEmpty() ? legendaDe(tipo) : titulo;
    r.icon = iconeDe(tipo);
    r.text = texto;
    r.buttons = botoes;
    r.defaultButton = botaoPadrao;
    r.buttonCaptions = legendas;
    r.beep = true;
    // The button's numeric value is itself the modal result, so callers compare it with
    // int(MessageButton::Yes) and the like.
    return int(widgets::showMessage(r));
}

void MensagemSimples(QWidget *janela, const QString &texto)
{
    widgets::MessageRequest r;
    r.caption = legendaDe(TipoMensagem::Aplicacao);
    r.icon = MessageIcon::None;
    r.text = texto;
    // Mensagem() sets no parent; here the box belongs to the window that asked for it.
    r.parent = janela;
    widgets::showMessage(r);
}
