#pragma once

// The payroll files (.CPF) as the module imports them: the nine payroll
// types in their fixed order, the columns of their tables SIM951..SIM959
// (item n of a line goes to column n), how a line is split into items, how
// an item is cleaned, and the shape that each column's value must have.
//
// A payroll file holds one record per line, fields separated by commas,
// text in double quotes, numbers and dates unquoted, in Windows-1252; the
// import and the comparison split and read its lines by the same rules. The
// payroll documents 951..959 write the date, month, number and amount
// columns back unquoted, exactly as stored, so those columns only take
// values of their shape: nothing that could break a document line.

#include "colunasfolha.h"
#include "fbdecimal.h"

#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace folha {

// Splits a line into items: blanks (codes up to 32) before an item are
// skipped; an item in double quotes runs to the next quote that is not
// doubled ("" stands for one quote; without a closing quote it runs to the
// end); any other item runs to the next comma or blank; a comma after an
// item is passed with the blanks behind it; two commas in a row give an
// empty item, a comma as the line's last character a final empty item. An
// empty or blank line gives no item.
QStringList separaItens(const QString &linha);
// The same into itens (emptied first), which keeps its room from line to line.
void separaItens(const QString &linha, QStringList &itens);

// The end-of-file mark (code 26, Ctrl+Z) that older programs write after a
// text file's last line.
constexpr char kMarcaFimDeArquivo = '\x1A';

// The content of a payroll file without the one end-of-file mark that may
// be its last byte: that mark is no line. Any other mark stays, for
// motivoMarcaFimDeArquivo to refuse the line it is in.
QByteArrayView semMarcaFinal(QByteArrayView conteudo);

// Why a line of a payroll file is refused for an end-of-file mark in it
// (a mark anywhere but as the file's last byte): read as a blank, it would
// shift or join the items; empty when the line has none.
QString motivoMarcaFimDeArquivo(const QString &linha);

// Why a line whose items run past the `colunas` items of the layout of
// `tipo` ("FP") is refused: an item beyond the last that is not empty
// means the items were shifted (an unquoted text with a space, or a comma
// too many, as in the amount 1000,10). Empty when the items past the last
// are all empty (a line that ends with a comma) or there are none.
QString motivoItensDeMais(const QStringList &itens, qsizetype colunas, const QString &tipo);

// Cleans an item: its first comma is removed (only the first), then the
// characters with codes up to 32 are cut at both ends.
QString TiraVirgula(const QString &item);

// The text without the characters with codes up to 32 at either end.
QString cortaBrancos(const QString &texto);

// The decimals of a payroll amount: reais and cents, as the payroll
// documents carry the amounts back to the court and the payroll windows
// show them ("1.000,10").
constexpr int kCasasValorFolha = 2;
// The digits before the point of the largest payroll amount read.
constexpr int kDigitosInteirosValorFolha = 14;

// The one reading of an amount item of a payroll file, for the import and
// the comparison alike. Blanks (codes up to 32) at its ends are cut; an
// empty item is no amount (`valor` empty). Otherwise the item must be
// digits with an optional minus sign and decimal point ("-1234.50"), at
// most kDigitosInteirosValorFolha digits before the point, and no more
// than `casas` decimals other than trailing zeros ("1000.100" is 1000.10):
// an amount with more would be shown or stored as another amount, so it is
// refused. Returns why the item is refused, in the user's words (the value
// quoted), or empty with `valor` set to the amount at its own decimals.
QString leValorFolha(const QString &item, int casas, std::optional<fb::Decimal> *valor);

// The one reading of a date item of a payroll file (yyyymmdd), for the
// import and the comparison alike. Blanks at its ends are cut; empty, "0"
// and "00000000" are no date (`data` null), as the court's layout writes a
// blank date. Returns why the item is refused, or empty with `data` set.
QString leDataFolha(const QString &item, QDate *data);

// Why `valor` does not have the shape `formato`; empty when it has.
// `anoMes` is the month being imported (yyyymm), for Formato::Referencia;
// `casas` the decimals an amount (Formato::Valor) may have (leValorFolha).
QString motivoFormato(Formato formato, const QString &valor, const QString &anoMes,
                      int casas = kCasasValorFolha);

// The path text of a type's payroll file: the folder text as given (it is
// expected to end with "\"), the type, the year, the month and ".CPF".
QString nomeArquivoFolha(const QString &pasta, const QString &tipo, const QString &ano, const QString &mes);

// The file that a path text names, found whatever the case of its name
// (the folder part is taken as it is). Native path; empty when there is no
// such file. When several names differ only in case, the exact name wins,
// then the first in name order.
QString localizaArquivo(const QString &caminhoTexto);

} // namespace folha
