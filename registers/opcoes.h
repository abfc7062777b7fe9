#pragma once

// The fixed choices of the register windows: each is a text shown in a
// combo box and the value stored in the field.

#include <QList>
#include <QString>
#include <QVariant>

class QComboBox;

namespace cadastros {

struct Opcao
{
    QString texto;
    QVariant valor;   // invalid: an entry without a value (chosen, it clears the field)
};

// TIPO_TCE of TABEMPRESA, the court's kind of entity (integer values).
const QList<Opcao> &tiposEntidade();
// TIPO of VARUR_GEST, the role of a manager: "1" to "3".
const QList<Opcao> &papeisGestor();
// INGRESSO of VARUR_GEST, the form of entry into the municipal service.
const QList<Opcao> &formasIngresso();
// VINCULO of VARUR_GEST, the bond with the public body; the last entry is
// empty and has no value.
const QList<Opcao> &vinculos();
// CARGO of VARUR_GEST and GESTOR_CARGO of VARUR_RESP, the kind of office;
// the value is the text's first two digits.
const QList<Opcao> &tiposCargo();

// Fills a combo box with the choices, in their order.
void preencheEscolhas(QComboBox *combo, const QList<Opcao> &opcoes);

} // namespace cadastros
