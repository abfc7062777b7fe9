#pragma once

// Registers the payroll windows with the main window's list of windows
// (janelas.h), each under its class name: the payroll types of the expense
// categories (TFrmFolha), the import of the payroll files
// (TfrmImportaFolha) and the comparison of an external payroll file with
// the liquidations (TfrmComparaFolha). Called once by main() before the main window is created.
void registrarJanelasFolha();
