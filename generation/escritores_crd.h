#pragma once

// What the credit documents (.CRD) derive from an allocation movement
// without the database: the kind of a credit and of its resource (fields 18 and 19
// of 701) and the law or decree text "number/yy". The writers of
// escritores_crd.cpp apply them record by record.

#include "fbdecimal.h"

#include <QDate>
#include <QString>

namespace geracao::creditos {

// The kind of credit of an allocation: "E" (special) for an allocation
// without budget, "S" (supplementary) for one with a budget, and "X"
// (extraordinary) for an allocation of the credit kind "EX" whatever its budget.
QString tipoCredito(const fb::Decimal &dotacao, const QString &credito);

// The kind of resource of a credit by the movement's kind: 3 and 5 "S",
// 2 "E", 4 "O", 1 "A"; any other kind has no letter (empty).
QString tipoRecurso(int movimento);

// "1.250/13": a number, "/" and the two-digit year of its date ("0" without a date).
QString numeroAno(const QString &numero, const QDate &data);

} // namespace geracao::creditos
