#pragma once

// How the module's windows show what went wrong.
//
// executaProtegido is the one guard around a window's handlers: it runs the
// handler's work and turns whatever exception escapes into the message box
// the user sees, so no exception leaves an event handler:
//   - a silent stop (ParadaSilenciosa, ConexaoCancelada among them): nothing;
//   - a failed statement or dataset operation (fb::Error, ds::Error): its
//     text in the application's error box, or, where the window asks for
//     it (the saves of the register and payroll windows), the boxes of
//     TrataErro below;
//   - any other error (ErroAplicacao and the platform's profile, zip and report
//     errors, any std::exception): its message in the application's error box.
// The application's error box has the application's title as its caption,
// the error icon and the message as its text.
//
//     if (!executaProtegido(this, [&] { dm->Abre(cdsLista); }))
//         return;                                   // the user saw why
//
// Database error messages: TrataErro turns the text of a database error
// into the Portuguese message boxes that the user sees.
//
// The text is tested against these rules, in this order; every rule that
// matches shows its box (so one text may give several boxes), and the
// generic box "Ocorreram Problemas..." comes only when no rule showed one
// (an exception that a trigger or procedure raised shows there its own
// message, without its number, its name and the engine's position):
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

#include "loginbanco.h"

#include <QString>

#include <functional>

class QWidget;
class Tdm;

namespace ds {
class FileError;
}

struct OpcoesTrataErro
{
    // The login of rule 7's own connection.
    LoginBanco login = LoginBanco::doAmbiente();
    // Ends the application after the deadlock box. Empty: the application
    // quits once control is back in its event loop.
    std::function<void()> encerraAplicacao;
};

// Shows the boxes for one error text. Raises nothing: a failure while
// reading the blocked database's details gives the generic box instead.
void TrataErro(const QString &erro, const OpcoesTrataErro &opcoes = {});

// How the guard shows a failed statement or dataset operation.
enum class ErrosDoBanco {
    Literais,     // the engine's (or the dataset's) text in the application's error box
    Traduzidos,   // through TrataErro
};

// Runs `acao`. An exception that escapes it is shown as told above (the box
// owned by `janela`, which may be null). True when `acao` ran to its end.
bool executaProtegido(QWidget *janela, const std::function<void()> &acao,
                      ErrosDoBanco banco = ErrosDoBanco::Literais);
// The same for work on the connection of another data module than the
// windows' (dm): a lost connection drops the attachment of `modulo` only,
// and none when `modulo` is null (work whose connection ends with it, as
// the generation run's). The windows' connection, and what another window
// holds open on it, stay.
bool executaProtegidoEm(Tdm *modulo, QWidget *janela, const std::function<void()> &acao,
                        ErrosDoBanco banco = ErrosDoBanco::Literais);

// The text the user reads for an error: the message of the module's and
// the platform's errors (for database errors the engine's text, as
// TrataErro expects it; for a data file that could not be read or written,
// the file and motivoDoArquivo()), what() of any other exception.
QString textoDoErro(const std::exception &erro);

// What is wrong with a data file, in a phrase of our own: the system's
// reason (the toolkit's translation of it), a content that is no readable
// data packet, or the record and field of a value that does not fit.
QString motivoDoArquivo(const ds::FileError &erro);
