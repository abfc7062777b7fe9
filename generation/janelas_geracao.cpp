/*
 * Adds the generation window's type to the MDI window registry.
 */
#include "janelas_geracao.h"

#include "janelas.h"
#include "gerararquivotxt.h"

void registrarJanelasGeracao()
{
    janelas::registrarJanelaMdi<TfrmGeraArquivoTXT>();
}
