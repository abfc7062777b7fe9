#include "janelas_geracao.h"

#include "janelas.h"
#include "ugerararquivotxt.h"

void registrarJanelasGeracao()
{
    janelas::registrarJanelaMdi(QStringLiteral("TfrmGeraArquivoTXT"),
                                [](QWidget *parent) -> QWidget * { return new TfrmGeraArquivoTXT(parent); });
}
