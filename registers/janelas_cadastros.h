#pragma once

// Registers the windows of the mapping tables and registers with the main
// window's list of windows (janelas.h), each under its class name: the
// court codes (TFSIMPoder, TFSIMUOrcamentaria, TFSIMUnidade), the entities'
// SIM data (TfrmOrgaoSIM), the managers (TfrmGestores), the people
// responsible (TfrmResponsaveis), the bank accounts' and the revenues'
// budget units (TFRMCCorrente, TFrmUnidadeReceita), the extra-budget and
// resource-source mappings (TFrmRelacionaExtra, TFrmRelacionaFonteRecurso),
// the municipal works (TFrmCadObras) and the daily allowances
// (TFrmCadDiarias). Called once by main() before the main window is created.
void registrarJanelasCadastros();
