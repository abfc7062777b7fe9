/*
 * Registers the three payroll dialog types; a further payroll window needs its own line here.
 */
#include "janelas_folha.h"

#include "janelas.h"
#include "folha.h"
#include "comparafolha.h"
#include "importafolha.h"

void registrarJanelasFolha()
{
    janelas::registrarDialogo<TFrmFolha>();
    janelas::registrarDialogo<TfrmImportaFolha>();
    janelas::registrarDialogo<TfrmComparaFolha>();
}
