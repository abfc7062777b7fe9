#pragma once

// A field of the responsibility document (.CTR) that needs more than the
// frame's fields, kept apart so that it can be checked on its own.

#include <QString>

namespace geracao {

// The accountant's CRC registration in 999: the first 11 characters as
// stored, between double quotes. Double quotes, CR, LF and the other control
// characters become blanks, so that no stored value can end the field or the
// record; every other character is written as it is.
QString registroCRC(const QString &crc);

} // namespace geracao
