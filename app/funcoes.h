#pragma once

// Text, number and file routines shared by the generation window, its
// document writers and the code-table windows. They keep no state.
//
// "Space" is the one character U+0020 throughout: tabs and other white
// space are ordinary characters to these routines.

#include "erros.h"

#include <QString>
#include <QStringList>

// True when the text is empty or holds only spaces.
bool EstaEmBranco(const QString &texto);
// The text with every space removed.
QString TiraEspacos(const QString &texto);
// The characters of the text that EhDigito accepts, in their order.
QString SoDigitos(const QString &texto);
// True when the text occurs in "0123456789" (a single digit); the empty text gives false.
bool EhDigito(const QString &caractere);
bool EhDigito(QChar caractere);
// True when the text is not empty and every character is one of "0123456789".
bool temSoDigitos(QStringView texto);
// n spaces; the empty text when n is below 1.
QString Espacos(int n);
// a..z become A..Z; every other character, accented letters included, stays.
QString Maiusculas(const QString &texto);
// Without leading spaces.
QString TrimEsquerda(const QString &texto);
// Without trailing spaces, but an all-space text keeps one space.
QString TrimDireita(const QString &texto);
// The last n characters, or the whole text when it is not longer.
QString Direita(const QString &texto, int n);
// Exactly n characters: cut, or filled with spaces on the right.
QString CompletaEspacos(const QString &texto, int n);
QString Escolhe(bool condicao, const QString &primeiro, const QString &segundo);
// Replaces each character of the set by the replacement text, scanning as
// many positions as the text had on entry.
QString SubstituiCaracteres(const QString &texto, const QString &conjunto,
                            const QString &substituto);
// A number in Brazilian notation after a picture mask such as "###.###.##0,00"
// (comma decimal separator, point thousands separator), right-aligned to the
// mask's width; the same on every locale.
QString FormataNumero(const QString &mascara, double numero);
// The number rounded to n decimals, halves away from zero.
double Arredonda(double numero, int decimais);
// Modulus 11 check digit of the digits of the text ("0" when it has none).
QString DigitoModulo11(const QString &texto);
// The path text as a native path: "\" becomes "/" where "/" is the
// separator. Nothing else changes (a drive letter stays where it is).
QString caminhoNativo(const QString &caminho);
// Number of lines of a text file (a last line without a line end counts).
// Raises ErroArquivo when the file cannot be opened or read.
int ContaLinhas(const QString &arquivo);
// Deletes the ordinary files that match the mask ("C:\X\*.BAS"): * and ?
// wildcards, names compared without regard to case. Files that cannot be
// deleted are skipped; nothing is reported.
void ApagaArquivos(const QString &mascara);

// The number in fixed-point notation with a point and `decimals` decimals
// (0 to 18), rounded as a person rounds the decimal that the double stands
// for: the value is first taken to 15 significant digits (what a double
// holds reliably, so 1.005 counts as 1.005 and not 1.00499999...), then the
// decimal digits are rounded, halves away from zero. No thousands separator,
// a leading '-' for negative results, no "-0". Independent of the locale.
QString textoPontoFixo(double value, int decimals);

// Names of the ordinary, non-hidden files in a folder (a native path) that
// match a Windows wildcard pattern (* and ?), compared without regard to case.
QStringList arquivosDaMascara(const QString &folder, const QString &pattern);
