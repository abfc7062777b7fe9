#pragma once

// The value derivations of the commitment, invoice and liquidation documents
// (601, 602, 606, 608, 610, 612), apart from their queries.

#include <QString>

namespace geracao {

// Field 16 of 601: the commitment's kind "OR", "GL", "ES" as "O", "G", "E";
// any other kind gives an empty text.
QString tipoEmpenhoSIM(const QString &tpem);

// Field 26 of 601: the first character of LICIT when it is "D" or "I"
// (case-sensitive), "N" for anything else, nothing included.
QString modalidadeLicitacao(const QString &licit);

// Fields 27 and 28 of 601: the supplier's kind and CNPJ or CPF.
struct Fornecedor
{
    QString tipo;        // "1" company, "2" person, "6" payroll, "7" daily allowances, or TIPO_EMPRESA's digits
    QString documento;   // the digits of the CNPJ or CPF
};
// The supplier's kind is TIPO_EMPRESA's digits when it has any, otherwise
// "2" for an 11-digit document and "1" for any other; the payroll type of
// the commitment's category ("F" payroll, "D" daily allowances) overrides both.
Fornecedor fornecedorSIM(const QString &tipoEmpresa, const QString &insmf, const QString &tipoFolha);

// Field 8 of 608: the court code of the allocation's resource source without
// the blanks around it; "P" when there is none.
QString origemRecurso(const QString &fonteTCE);
// Whether an origin is one the court accepts: it occurs in "A,B,E,G,H,F,I,D,P,S,U,9".
bool origemValida(const QString &origem);

// Field 26 of an electronic invoice in 602: the digits of the authorisation
// number without their leading zeros ("0" when none is left), handled as
// text whatever its length.
QString numeroAutorizacao(const QString &autorizacao);

// Whether a liquidation's payroll type (VARUR_TIPOFOLHA, "00" when it has
// none) makes it a payroll liquidation: neither "00" nor blank.
bool liquidacaoDeFolha(const QString &tipo);

} // namespace geracao
