#pragma once

// Field texts of the SIM document files: each record line of a writer is
// built from these routines and joined with the field separator.
//
// Dates arrive as date-time values: a double counting days from 1899-12-30,
// its fraction the time of day; 0.0 stands for no date (an empty date
// column). The QDate/QDateTime overloads treat a null or invalid date as no date.

#include "erros.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// Quoted, cleaned, upper-case text of at most `largura` characters between the quotes.
QString TextoSIM(const QString &texto, int largura);
// Cleaned code text of exactly `largura` characters, zeros on the left, unquoted.
QString ZerosEsquerda(int largura, const QString &texto);
// Fixed-point number with a point and `decimais` decimals, whatever the locale.
QString ValorComPonto(double valor, int decimais);
// "yyyymmdd", or "0" for no date.
QString DataAAAAMMDD(double data);
QString DataAAAAMMDD(const QDate &data);
QString DataAAAAMMDD(const QDateTime &data);
// Two-digit year, or "0" for no date.
QString AnoAA(double data);
QString AnoAA(const QDate &data);
QString AnoAA(const QDateTime &data);
// The digits 0..9 of the text.
QString SoNumeros(const QString &texto);
// "0" put in front up to `largura`; never cut, never cleaned.
QString ZerosAntes(const QString &texto, int largura);
// The municipality's court code as every document and the archive's name
// carry it, from the text the user typed: one to three digits, blanks
// around them aside, zero-padded to three ("63" and " 63 " give "063");
// empty when the text is not such a code ("1234", "6.3", "-12"). "000" is
// returned as it is: each caller refuses it with its own message.
QString CodigoMunicipioSIM(const QString &digitado);
// Day number of the month's last day; ErroConversao for a month outside
// 1..12 or a year outside 1..9999.
int UltimoDiaMes(int mes, int ano);
// Quotes, backslash, slash and CR become spaces, hyphens go, accents go,
// ASCII upper case, trimmed of characters up to U+0020 at both ends.
QString RemoveCaracteres(const QString &texto);
// Accented Latin letters to their plain letter; every other character stays.
QString RemoveAcentos(const QString &texto);
// Only digits, A..Z and the signs space / \ - _ ( ) $ @ % & .
QString CaracteresValidos(const QString &texto);

// Date-time values as the database layer and the writers exchange them.
QDate dataDoValor(double value);
double valorDataHora(const QDateTime &dateTime);
