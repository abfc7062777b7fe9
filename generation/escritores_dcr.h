#pragma once

// What the revenue-receipt documents (.DCR) derive from a receipt without
// the database: the bank, number and kind of the document that brought the
// money in (fields 15, 18 and 20 of 401 and 403), and who paid it (fields
// 12 to 14). The writers of escritores_dcr.cpp apply them record by record.

#include <QString>

namespace geracao::receitas {

// The name of a receipt whose payer is not known.
extern const QString kDiversosContribuintes;

// Whether a cheque number names the document: not empty, only digits, and
// worth at least 1. Decided on the text (some digit is not 0), so a number
// of any length counts, however large.
bool chequeValido(const QString &cheque);

// 401 pads the document number with zeros to 20 characters; 403 writes it as it is.
enum class Numeracao { ZerosAVinte, SemZeros };

struct DocumentoReceita
{
    QString banco;    // "9999" for an account of the ledger 3111..., else the account's bank
    QString numero;   // the cheque with its check digit, or the entry number
    QString tipo;     // "1" a cheque, "9" the ledger 3111 without one, "2" any other
};

// The document of a receipt into the bank account `banco` whose ledger
// account is `contaContabil`, paid with `cheque`, entered as `lancamento`.
DocumentoReceita documentoReceita(const QString &contaContabil, const QString &banco, const QString &cheque,
                                  const QString &lancamento, Numeracao numeracao);

struct Contribuinte
{
    QString tipo;            // "1" CNPJ, "2" CPF, "6" named without a number, "7" unknown
    QString identificacao;   // the tax number's digits, or the entry
    QString nome;
};

// The payer's name: trimmed, DIVERSOS CONTRIBUINTES when blank.
QString nomeContribuinte(const QString &nome);
// The payer of a budget receipt (401): without a tax number the entry
// "LANCMENTO <n>"; the kind by the number of digits of the identification.
Contribuinte contribuinteOrcamentario(const QString &inscricao, const QString &nome, const QString &lancamento);
// The payer of an extra-budget receipt (403): without a tax number the
// entry "LANCAMENTO <n>"; a number that is neither a CPF nor a CNPJ, or
// none, gives 6 for a named payer and 7 for DIVERSOS CONTRIBUINTES.
Contribuinte contribuinteExtraOrcamentario(const QString &inscricao, const QString &nome, const QString &lancamento);

} // namespace geracao::receitas
