#pragma once

// What the transfers document (807) derives from a receipt beside the plain
// formats of its fields.

#include <QString>

namespace geracao {

// Field 3, the transfer identifier: "FED" when the revenue code's digits
// begin with 1721 (a federal transfer), else "EST", followed by the receipt
// number, the exercise and the two digits of the month, zero-filled to 12
// characters and never cut by the fill; the whole quoted and cut to 15
// characters (TextoSIM).
QString identificadorTransferencia(const QString &codigoReceita, const QString &lancamento,
                                   const QString &exercicio, const QString &mes);

} // namespace geracao
