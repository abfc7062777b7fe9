#pragma once

// Saving what a register or payroll window edited: the pending changes of
// its dataset go to the database in one transaction on the module's
// connection, all of them or none.
//
//     if (!postaRegistro(*cds))
//         return;                                   // the user saw why
//     if (gravaAlteracoes(*cds, "VARUR_GEST", {"CODIGO"}))
//         ...                                       // committed, keys assigned
//
// A refusal is shown through TrataErro, the translation of the database's
// (or the dataset's) message, and everything the user typed stays in the
// dataset to be corrected. No transaction outlives the call.

#include "dataset.h"

#include <QString>
#include <QStringList>

// Posts the record in edit or insert state. A refused post (a required
// field left empty, a value that does not fit) shows the translated
// message and returns false; the record stays in its edit state.
bool postaRegistro(ds::Dataset &dados);

// Writes every pending change of `dados` to `tabela`, rows found by the
// fields of `chave` (and, with WhereChanged, by the old values of the
// changed fields). The dataset must be in browse state.
// - Every change went through: committed; the values the database gave the
//   new rows (keys numbered by a trigger) are in the rows; the change log
//   is merged. True, also when nothing was pending.
// - The database refused any change: rolled back, nothing committed, every
//   change still pending; the translated message of the first refusal is
//   shown. False, with the refusals in `resultado` when given.
// - The connection could not be opened: false; the user has been told.
bool gravaAlteracoes(ds::Dataset &dados, const QString &tabela, const QStringList &chave,
                     ds::ApplyOptions::WhereMode modo = ds::ApplyOptions::WhereKey,
                     ds::ApplyResult *resultado = nullptr);
