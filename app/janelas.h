#pragma once

// The windows that the main window opens, by class name.
//
// The main window knows its commands by the class of the window they open
// ("TfrmGestores", "TfrmGeraArquivoTXT", ...). The libraries that hold the
// windows register a creator for each class at start-up, before the main
// window is created. Every command of the main window has its window: a
// class without a creator is a fault of the program, which stops there.
//
// A window is registered by its type: the class name is taken from the
// class itself (widgets::className), so it is written only where the class
// is declared, and the window names itself after it (widgets::nameAfterClass).
//
//     janelas::registrarDialogo<cadastros::TfrmGestores>();
//
// Each library offers one function that registers all its windows, called
// by the program's main():
//   generation/janelas_geracao.h    void registrarJanelasGeracao();
//   registers/janelas_cadastros.h   void registrarJanelasCadastros();
//   payroll/janelas_folha.h         void registrarJanelasFolha();

#include "windowkit.h"

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace janelas {

// Creates a window of the menu, shown modally over a background and
// destroyed by the main window when it closes. `parent` is the main window.
using CriaDialogo = std::function<QDialog *(QWidget *parent)>;
// Creates the generation window, which the main window puts in a
// maximised MDI child (its closeEvent runs when the child closes).
using CriaJanelaMdi = std::function<QWidget *(QWidget *parent)>;

// The generation window refuses to close while its run goes, and asks its
// user whether the run should stop. When the user chose to stop it there,
// the window closes itself, its MDI child with it, once the run has
// stopped; until then fechaAoParar() is true, so that whoever asked for
// the close can follow it (the child is destroyed then).
class FechaAoParar
{
public:
    virtual ~FechaAoParar() = default;
    virtual bool fechaAoParar() const = 0;
};

// A later registration of the same class replaces the earlier one.
void registrarDialogo(const QString &classe, CriaDialogo cria);
void registrarJanelaMdi(const QString &classe, CriaJanelaMdi cria);

// The window class `Janela`, under its class name, created with `new Janela(parent)`.
template <typename Janela>
void registrarDialogo()
{
    registrarDialogo(widgets::className<Janela>(), [](QWidget *parent) -> QDialog * { return new Janela(parent); });
}
template <typename Janela>
void registrarJanelaMdi()
{
    registrarJanelaMdi(widgets::className<Janela>(), [](QWidget *parent) -> QWidget * { return new Janela(parent); });
}

// The creator of a class; the program stops, naming the class, when none
// is registered.
CriaDialogo dialogo(const QString &classe);
CriaJanelaMdi janelaMdi(const QString &classe);

// Forgets every registration (tests).
void limpar();

} // namespace janelas
