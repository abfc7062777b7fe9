#pragma once

// The message dialog with Portuguese captions: the caption follows the
// kind of message unless one is given, and the buttons may carry captions
// of their own. It goes through the module's message service.

#include "messageservice.h"

#include <QString>
#include <QStringList>

class QWidget;

// The application's title: the caption of its own boxes and of its error box.
inline const QString kTituloAplicacao = QStringLiteral("VAR-UR [2012]");

enum class TipoMensagem {
    Atencao,        // caption "Atenção"
    Erro,           // "Erro"
    Informacao,     // "Informação"
    Confirmacao,    // "Confirmação"
    Aplicacao,      // the application's title, no icon
};

// The caption that a kind gives when none is given.
QString legendaDe(TipoMensagem tipo);

// Shows `texto` and returns the modal result of the pressed button (1 OK,
// 2 Cancel, 6 Yes, 7 No, ...). `botaoPadrao` is the button that has the
// focus; `legendas` replace the buttons' captions in the order in which the
// dialog creates them (Yes, No, OK, Cancel, ...): later buttons keep their
// own when there are fewer, extra ones are ignored. An empty `titulo` gives
// the kind's caption. The help context is accepted for the callers' sake:
// there is no help viewer that could show it.
int Mensagem(const QString &texto, TipoMensagem tipo, const widgets::MessageButtons &botoes,
             widgets::MessageButton botaoPadrao, int contextoAjuda = 0, const QStringList &legendas = {},
             const QString &titulo = {});

// The plain box of a window: the application's title as its caption, no
// icon, `texto` and OK, owned by `janela` (which may be null), without the
// beep of Mensagem.
void MensagemSimples(QWidget *janela, const QString &texto);
