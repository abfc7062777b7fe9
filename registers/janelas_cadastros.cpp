#include "janelas_cadastros.h"

#include "codigostce.h"
#include "gestores.h"
#include "janelas.h"
#include "orgaosim.h"
#include "responsaveis.h"

namespace {

template <typename Janela>
void registra(const char *classe)
{
    janelas::registrarDialogo(QLatin1String(classe), [](QWidget *parent) -> QDialog * { return new Janela(parent); });
}

} // namespace

void registrarJanelasCadastros()
{
    registra<cadastros::TFSIMPoder>("TFSIMPoder");
    registra<cadastros::TFSIMUOrcamentaria>("TFSIMUOrcamentaria");
    registra<cadastros::TFSIMUnidade>("TFSIMUnidade");
    registra<cadastros::TfrmOrgaoSIM>("TfrmOrgaoSIM");
    registra<cadastros::TfrmGestores>("TfrmGestores");
    registra<cadastros::TfrmResponsaveis>("TfrmResponsaveis");
}
