#pragma once

// Reading a GE.BAS file of managers written by an earlier delivery, for
// the import of the managers' window (TfrmGestores).
//
// A GE.BAS file is Windows-1252 text, one manager per line, fields
// separated by commas (text fields between double quotes). The fields used,
// numbered from 1 as the file's layout numbers them:
//    4 court code of the managing unit (UG)   5 of the organ (OR)
//    6 of the budget unit (UO)                7 CPF
//    8 form of entry                          9 bond
//   10 appointment act                       11 start date, yyyymmdd
//   13 name                                  15 kind of office
//   16 the flag "1" (authoriser of expenses) or "0"
// A court code is kept as written: the register writer copies the unit's
// code unchanged, so it may hold letters ("A1"). A line is refused, with
// its reason, when it has fewer than 16 fields, when a court code is empty,
// when a start date of eight characters is not a date, or when a text is
// longer than its column of VARUR_GEST (CPF 18, form of entry and bond 1,
// appointment 10, name 40, office 2, flag 1): nothing is cut without a
// word. Blank lines are skipped.
//
//     LeituraGestores leitura = leArquivoGestores(caminho);
//     if (leitura.ok())
//         procuraUnidades(leitura.gestores, dm->Conexao());

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace fb {
class Connection;
}

namespace cadastros {

struct GestorImportado
{
    int linha = 0;                 // line of the file, from 1
    QString codigoUG;              // court codes of the managing unit, the
    QString codigoOR;              // organ and the budget unit, as written
    QString codigoUO;              // (without the blanks at both ends)
    QString cpf;
    QString ingresso;
    QString vinculo;
    QString nomeacao;
    QDate dtInicio;                // null when the field is not 8 characters
    QString nome;
    QString cargo;
    QString tipo;
    QString codlo;                 // the unit found by procuraUnidades; empty when none
};

struct LinhaRecusada
{
    int linha = 0;                 // 0: the file itself
    QString motivo;
};

struct LeituraGestores
{
    QList<GestorImportado> gestores;
    QList<LinhaRecusada> recusadas;
    bool ok() const { return recusadas.isEmpty(); }
};

// The fields of one line: blanks and control characters before a field are
// skipped; a field that starts with a double quote runs to the matching
// closing quote and loses the quotes (two double quotes inside stand for
// one); any other field runs to the next comma, blank or control character;
// a comma at the very end adds an empty last field.
QStringList separaCampos(const QString &linha);

// The text without the characters up to U+0020 (blanks and control
// characters) at both ends.
QString apara(const QString &texto);

// Reads the bytes of a GE.BAS file.
LeituraGestores leGestores(const QByteArray &conteudo);
// Reads a GE.BAS file; a file that cannot be read is refused as line 0.
LeituraGestores leArquivoGestores(const QString &caminho);

// Finds each manager's unit: the first unit, in the order of the product's
// codes, whose court code and whose organ's and budget unit's court codes
// equal the manager's. Two codes of digits alone are compared as numbers
// ("01" in the database is 1 in the file); any other code is compared as
// written, letter case and zeros included, so "A1" finds the unit whose
// code is A1 and a number never finds it. No unit found leaves codlo
// empty. Reads the units in one read-only transaction. Raises fb::Error.
void procuraUnidades(QList<GestorImportado> &gestores, fb::Connection &conexao);

} // namespace cadastros
