#include "janelas_folha.h"

#include "janelas.h"
#include "ufolha.h"
#include "ucomparafolha.h"
#include "uimportafolha.h"

void registrarJanelasFolha()
{
    janelas::registrarDialogo<TFrmFolha>();
    janelas::registrarDialogo<TfrmImportaFolha>();
    janelas::registrarDialogo<TfrmComparaFolha>();
}
