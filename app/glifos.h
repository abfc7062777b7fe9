#pragma once

// The glyphs of the main window's buttons and menus, painted in code so the
// module needs no image files: a badge with the letters of a command, the
// document of the generation button and the exit door of "Sair".

#include <QColor>
#include <QIcon>
#include <QString>

// A rounded badge with up to three letters: `fundo` behind, `texto` for the letters.
QIcon glifoSigla(const QString &sigla, const QColor &fundo, const QColor &texto, int tamanho = 28);
// A page with a folded corner and "SIM" on it, with a small arrow: the generation command.
QIcon glifoGeracao(int tamanho = 48);
// A door frame with an arrow leaving it, in white.
QIcon glifoSair(int tamanho = 32);
