#pragma once

// The nine payroll types in their fixed order and the columns of their
// tables SIM951..SIM959 (item n of a payroll file's line goes to column n,
// and column n is field n of the payroll document written from the table).
// The payroll import fills the tables; the payroll documents 951..959 copy
// them back.

#include <QList>
#include <QString>
#include <QStringList>

namespace folha {

// The shape of a column's value.
enum class Formato {
    Texto,        // any text; the documents clean and quote it
    Data,         // yyyymmdd, a real date; empty, "0" or "00000000" for no date
    Versao,       // DTVERORCA: the exercise stamp yyyy00 or a date yyyymmdd, as
                  // the court's layout carries it (6 or 8 digits); empty or "0" allowed
    AnoMes,       // yyyymm, month 01..12; empty allowed
    Numero,       // digits only; empty allowed
    Valor,        // an amount: digits with an optional sign and decimal point; empty allowed
    Referencia,   // DTREFEDOCU: yyyymm, the month being imported
};

struct ColunaFolha
{
    QString nome;
    Formato formato = Formato::Texto;
    // The width of a text column in the payroll documents, which clean,
    // quote and cut it; 0 for the other columns, written as stored.
    int largura = 0;
};

struct TipoFolha
{
    QString tipo;        // "AP": the file's two letters
    QString tabela;      // "SIM951"
    QString documento;   // "951"
    QString legenda;     // the row caption on the import window
    QList<ColunaFolha> colunas;

    QStringList nomesColunas() const;
};

// The nine types in import order: AP, DS, RA, IR, ER, CR, SR, FP, AF.
const QList<TipoFolha> &tiposFolha();
// The type of a table ("SIM958"); nullptr when there is none.
const TipoFolha *tipoPorTabela(const QString &tabela);

} // namespace folha
