#include "janelas_geracao.h"

#include "janelas.h"
#include "ugerararquivotxt.h"

void registrarJanelasGeracao()
{
    janelas::registrarJanelaMdi<TfrmGeraArquivoTXT>();
}
