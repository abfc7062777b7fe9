#include "encerramento.h"

#include "basedados.h"

#include <QApplication>

void encerraAPedidoDoSistema(int codigo)
{
    // First the loops, so that no question asked while the windows close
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
