#pragma once

// The module's end when the system asks for it: `kill PID` (SIGTERM), the
// terminal closing (SIGHUP), Ctrl+C (SIGINT), the desktop session ending.
//
//     widgets::TerminationWatcher::holdSignals();   // first in main()
//     ...
//     VigiaEncerramento vigia;   // before the data module connects
//
// The request arrives in the user-interface thread (widgets::TerminationWatcher)
// and encerraAPedidoDoSistema() answers it: what works on a thread of its
// own is told first (AvisoEncerramento), so that it stops and asks nothing
// more; then every event loop is told to end (a modal window or message box
// open now, or opened later, closes at once), the windows close, what is
// open in the database is rolled back and the connection is closed, so that
// no window can reach a connection the engine has shut down; main() then
// returns with `codigo`.

#include "termination.h"

#include <QObject>

void encerraAPedidoDoSistema(int codigo = 0);

// True from the moment encerraAPedidoDoSistema() is called: a window that
// would ask the user something asks nothing (no answer can come), and
// takes the answer that ends its work.
bool encerramentoPedido();

// The request to end, for what cannot wait for the event loops to end: a
// generation run on its own thread, whose questions the window's thread
// would answer. Lives as long as the application.
class AvisoEncerramento : public QObject
{
    Q_OBJECT

public:
    static AvisoEncerramento &instancia();

signals:
    // Emitted once, on the user-interface thread, by encerraAPedidoDoSistema()
    // before any event loop or window is told to end.
    void pedido();

private:
    explicit AvisoEncerramento(QObject *parent) : QObject(parent) {}
};

// Watches for the system's requests for the life of the object and answers
// each with encerraAPedidoDoSistema().
class VigiaEncerramento : public widgets::TerminationWatcher
{
public:
    explicit VigiaEncerramento(QObject *parent = nullptr);
};
