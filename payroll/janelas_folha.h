#pragma once

// Registers the payroll windows with the main window's list of windows
// (janelas.h): "TFrmFolha" (payroll types of the expense categories) and
// "TfrmImportaFolha" (import of the payroll files). Called once by main()
// before the main window is created.
void registrarJanelasFolha();
