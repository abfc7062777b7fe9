#pragma once

// Registers the generation window (TfrmGeraArquivoTXT) under its class name
// with the main window's list of windows (janelas.h). Called once by main()
// before the main window is created.
void registrarJanelasGeracao();
