#pragma once

// A field of the asset documents (.PAT) that needs more than the frame's
// fields, kept apart so that it can be checked on its own.

#include <QString>

namespace geracao {

// The CPF of a unit's manager in 980, 981 and 982: its digits zero-padded
// to 11, quoted ("123.456.789-01" gives "12345678901"); a manager without a
// CPF, or a unit without a manager, gives an empty quoted field.
QString cpfDoGestor(const QString &cpf);

} // namespace geracao
