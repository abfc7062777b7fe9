#include "encerramento.h"

#include "basedados.h"

#include <QApplication>
#include <QPointer>

#include <atomic>

namespace {

std::atomic<bool> g_encerramentoPedido = false;

} // namespace

AvisoEncerramento &AvisoEncerramento::instancia()
{
    static QPointer<AvisoEncerramento> aviso;
    if (!aviso)
        aviso = new AvisoEncerramento(QCoreApplication::instance());
    return *aviso;
}

bool encerramentoPedido()
{
    return g_encerramentoPedido;
}

void encerraAPedidoDoSistema(int codigo)
{
    const bool primeiro = !g_encerramentoPedido.exchange(true);
    // A run on its own thread stops after its current document and shows
    // nothing more: its questions would wait for the loops ended below.
    if (primeiro)
        emit AvisoEncerramento::instancia().pedido();
    // Then the loops, so that no question asked while the windows close
    // waits for an answer.
    QCoreApplication::exit(codigo);
    QApplication::closeAllWindows();
    if (dm)
        dm->EncerraAPedido();
}

VigiaEncerramento::VigiaEncerramento(QObject *parent)
    : widgets::TerminationWatcher(parent)
{
    connect(this, &widgets::TerminationWatcher::requested, this, [] { encerraAPedidoDoSistema(); });
}
