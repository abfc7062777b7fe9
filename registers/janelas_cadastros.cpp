/*
 * Hands the list of windows one dialog class at a time, as a template argument with no object, so
 * nothing here builds a dialog or keeps a pointer to one. A new register window needs both its
 * header included here and its own line in the function.
 */
#include "janelas_cadastros.h"

#include "ccorrente.h"
#include "caddiarias.h"
#include "cadobras.h"
#include "codigostce.h"
#include "gestores.h"
#include "janelas.h"
#include "orgaosim.h"
#include "relacionatabelas.h"
#include "responsaveis.h"
#include "unidadereceita.h"

void registrarJanelasCadastros()
{
    janelas::registrarDialogo<cadastros::TFSIMPoder>();
    janelas::registrarDialogo<cadastros::TFSIMUOrcamentaria>();
    janelas::registrarDialogo<cadastros::TFSIMUnidade>();
    janelas::registrarDialogo<cadastros::TfrmOrgaoSIM>();
    janelas::registrarDialogo<cadastros::TfrmGestores>();
    janelas::registrarDialogo<cadastros::TfrmResponsaveis>();
    janelas::registrarDialogo<cadastros::TFRMCCorrente>();
    janelas::registrarDialogo<cadastros::TFrmUnidadeReceita>();
    janelas::registrarDialogo<cadastros::TFrmRelacionaExtra>();
    janelas::registrarDialogo<cadastros::TFrmRelacionaFonteRecurso>();
    janelas::registrarDialogo<cadastros::TFrmCadObras>();
    janelas::registrarDialogo<cadastros::TFrmCadDiarias>();
}
