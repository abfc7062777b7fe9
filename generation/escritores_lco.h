#pragma once

// The codes that the procurement documents (.LCO) derive from the product's
// texts, apart from the writers so that they can be checked one by one.
// Each map answers an empty text when the value has no code; the writer
// then leaves the field empty and logs the record.

#include <QString>

#include <optional>

namespace geracao::licitacoes {

// 501 field 18: the modality code of MODLIC ("CCO2" gives "1", "PP01" "6" ...),
// compared exactly.
QString codigoModalidade(const QString &modlic);
// 501 field 19: the judging criterion code of DISCR7 ("Menor Preco Global"
// gives "1" ...), compared exactly.
QString codigoCriterio(const QString &discr7);
// 502 field 6: the publication vehicle code of TIPOPUBL ("Diário Oficial do
// Município" gives "3" ...), compared exactly, accents included.
QString codigoVeiculo(const QString &tipopubl);
// 504 field 10: the role code of CARGO: "1" when the upper-cased text holds
// the word PRESIDENTE, else "2" when it holds MEMBRO, else "3" when it
// holds SUPLENTE ("Presidente da Comissão" gives "1"; a blank text none).
QString codigoCargo(const QString &cargo);

// 502 field 5: the line's sequence number formatted with two digits and
// quoted to two characters: 1 gives "01"; from 100 on the first two of
// its digits (120 gives "12").
QString sequenciaPublicacao(int sequencia);

// 507: the run's municipality code as the number the database
// compares with TABEMPRESA.CODMUNTCE: its digits ("063" gives 63);
// nothing when it has no digit or more than a 64-bit number holds.
std::optional<qint64> codigoMunicipio(const QString &municipio);

} // namespace geracao::licitacoes
