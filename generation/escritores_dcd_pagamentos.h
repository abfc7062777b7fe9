#pragma once

// The value derivations of the payment, extra-budget expenditure and
// transfer documents (604, 605, 607, 609, 611, 613, 614, 615), apart from
// their queries.

#include <QString>

namespace geracao {

// Whether a cheque number stands for a cheque: not empty, digits only and
// some digit other than 0. Decided on the text, so a number of any length
// ("98765432109876") is a cheque and "0" or "000" is none.
bool chequeInformado(const QString &cheque);

// Field 13 of 605: a number of digits only (an empty one too) followed by
// its check digit; any other number gives the commitment number directly
// followed by the payment's sub-number.
QString numeroDocumentoCheque(const QString &cheqn, const QString &nempg, const QString &numsub);

// A bank document: its number and its kind ("1" cheque, "2" other, "9" cash).
struct DocumentoBancario
{
    QString numero;
    QString tipo;
};

// Fields 9 and 15 of 607: a cheque gives its number with its check digit,
// zero-padded to 20, and "1"; otherwise the transfer's own number padded to
// 20 and "2".
DocumentoBancario documentoTransferencia(const QString &cheque, const QString &lancamento);

// Fields 7 to 10 and 16 of 614: the bank, agency and account of the
// payment split (all 9s for an account whose ledger code begins with
// "3111", the cash, which makes the kind "9"), and its document: a cheque
// (kind "1") with its check digit, or the split's identifier.
struct ContaPagamento
{
    QString banco;
    QString agencia;
    QString conta;
    DocumentoBancario documento;
};
ContaPagamento contaPagamentoExtra(const QString &balcoConta, const QString &banco, const QString &agencia,
                                   const QString &contac, const QString &cheqn, const QString &id);

// Field 10 of 615: the cheque number as it stands (no check digit), or the
// split's identifier.
QString numeroDocumentoEstorno(const QString &cheqn, const QString &id);

// The court code of an extra-budget account as the documents write it: its
// digits. `valido` is false when the code (blanks around it aside) holds
// any other character.
struct CodigoTCE
{
    QString digitos;
    bool valido = true;
};
CodigoTCE codigoContaExtra(const QString &codigo);

} // namespace geracao
