#include "janelas_folha.h"

#include "janelas.h"
#include "ufolha.h"
#include "uimportafolha.h"

void registrarJanelasFolha()
{
    janelas::registrarDialogo(QStringLiteral("TFrmFolha"),
                              [](QWidget *parent) -> QDialog * { return new TFrmFolha(parent); });
    janelas::registrarDialogo(QStringLiteral("TfrmImportaFolha"),
                              [](QWidget *parent) -> QDialog * { return new TfrmImportaFolha(parent); });
}
