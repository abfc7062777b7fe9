#pragma once

// The module's end when the system asks for it: `kill PID` (SIGTERM), the
// terminal closing (SIGHUP), Ctrl+C (SIGINT), the desktop session ending.
//
//     widgets::TerminationWatcher::holdSignals();   // first in main()
//     ...
//     VigiaEncerramento vigia;   // before the data module connects
//
// The request arrives in the user-interface thread (widgets::TerminationWatcher)
// and encerraAPedidoDoSistema() answers it: every event loop is told to end
// (a modal window or message box open now, or opened later, closes at once),
// the windows close, what is open in the database is rolled back and the
// connection is closed, so that no window can reach a connection the
// engine has shut down; main() then returns with `codigo`.

#include "termination.h"

void encerraAPedidoDoSistema(int codigo = 0);

// Watches for the system's requests for the life of the object and answers
// each with encerraAPedidoDoSistema().
class VigiaEncerramento : public widgets::TerminationWatcher
{
public:
    explicit VigiaEncerramento(QObject *parent = nullptr);
};
