#pragma once

// What the expenditure documents (.DCD) share: the commitment documents
// (601, 606, 608), the invoices (602, 603), the liquidations (610, 612) and
// the payment documents.
//
// Their lines begin alike: the document code, the municipality and the
// exercise stamp (campos::inicio()), then the court codes of the power and
// budget unit of the commitment's allocation, and most carry the
// commitment's number and the year-and-month stamp of the record's date.
// Their queries take the records of the reference month, join the
// commitment's allocation to its power, budget unit and entity, and name a
// record in the error log by its commitment and entity.

#include "escritor.h"

#include <QList>
#include <QString>

namespace geracao::despesa {

// --- fields -------------------------------------------------------------------

// Fields 4 and 5: the court codes of the power (OR) and the budget unit (UO),
// each zero-padded to 2 and quoted.
QList<Campo> orgaoUnidade();
// The commitment number: its digits, zero-padded to 8 and quoted. A number
// of more digits is cut to 8 in the line and logged at `posicao`, with the
// record named as identificacao() names it.
Campo numeroEmpenho(const QString &coluna = QStringLiteral("NEMPG"), int posicao = 7);
// Fields 1 to 7 of most of them: document, municipality, exercise, OR, UO,
// the date of `data` and the commitment number of `numero`.
QList<Campo> inicioEmpenho(const QString &data, const QString &numero = QStringLiteral("NEMPG"));
// The year-and-month stamp of the record (YM): the query's ANO followed by
// its MES zero-padded to 2, unquoted (201303).
Campo anoMesRegistro();
// The text of the YM stamp for the current record.
QString anoMes(const Linha &linha);

// --- queries ------------------------------------------------------------------

// A date or timestamp column within the reference month, its first and last
// day included (an entry late on the last day too).
QString noMes(const QString &coluna);
// ANO and MES: the year and month of a date column.
QString anoMesDe(const QString &coluna);
// The joins from an allocation (DESDIS `alocacao`) to its power P, its
// budget unit `orgao` and its entity Z (inner joins).
QString unidadesDaAlocacao(const QString &alocacao, const QString &orgao);

// --- log -------------------------------------------------------------------------

// How a record is named in the error log: "EMPENHO: 105 - ENTIDADE: 3"
// (the commitment number and the entity as the query gives them: its
// columns NEMPG and EMPRESA).
QString identificacao(const Linha &linha);

// The solution of the comparisons with the trial balance of expenditure (302).
extern const QString kSolucaoComparacao302;

// --- the run -----------------------------------------------------------------------

// The record's line written after the manager of the allocation's managing
// unit (CODLO) has been looked up (GestorCPF, GestorNome ...), then the
// record's checks, if any.
std::function<void(Linha &)> comGestor(QList<Campo> campos, std::function<void(Linha &)> verifica = {});

} // namespace geracao::despesa
