#pragma once

// Database error messages: TrataErro turns the text of a database error
// into the Portuguese message boxes that the user sees.
//
// The text is tested against these rules, in this order; every rule that
// matches shows its box (so one text may give several boxes), and the
// generic box "Ocorreram Problemas..." comes only when no rule showed one:
//   1 "DEADLOCK"                       warning, then the application ends
//   2 "VALOR_MENOR_ANULADO"            annulled-value check, with the name found
//   3 "FK_"                            foreign key, with the constraint name
//   4 "UNIQUE INDEX" or "PK_"          primary key
//   5 "MUST HAVE A VALUE"              required value
//   6 "COLUMN UNKNOWN"                 column missing from the table
//   7 the product's "database blocked" texts: who blocked the database and
//     why, read from CADCLI over a short connection of its own
// Keywords are looked for in the text with a..z upper-cased and nothing
// else, so accented letters keep their case ("OPERAçãO NãO PERMITIDA...").

#include "databaselogin.h"

#include <QString>

#include <functional>

struct ErrorBoxOptions
{
    // The login of rule 7's own connection.
    DatabaseLogin login = DatabaseLogin::fromEnvironment();
    // Ends the application after the deadlock box. Empty: the application
    // quits once control is back in its event loop.
    std::function<void()> endApplication;
};

// Shows the boxes for one error text. Raises nothing: a failure while
// reading the blocked database's details gives the generic box instead.
void TrataErro(const QString &erro, const ErrorBoxOptions &options = {});
