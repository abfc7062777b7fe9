#pragma once

// Registers the windows of the mapping tables and registers with the main
// window's list of windows (janelas.h): "TFSIMPoder", "TFSIMUOrcamentaria",
// "TFSIMUnidade", "TfrmOrgaoSIM", "TfrmGestores" and "TfrmResponsaveis".
// Called once by main() before the main window is created.
void registrarJanelasCadastros();
