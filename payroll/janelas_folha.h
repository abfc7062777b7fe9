#pragma once

// Registers the payroll windows with the main window's list of windows
// (janelas.h), each under its class name: the payroll types of the expense
// categories (TFrmFolha) and the import of the payroll files
// (TfrmImportaFolha). Called once by main() before the main window is created.
void registrarJanelasFolha();
