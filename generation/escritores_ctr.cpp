// The responsibility document (.CTR): the people responsible for generating
// and sending the monthly accounts (999), one line per row of the module's
// register VARUR_RESP, whatever the entity or the month.

#include "escritores_ctr.h"

#include "escritor.h"

namespace geracao {

using namespace campos;

// Cuts, then blanks in place, then quotes. A short value is not padded, and an empty one gives
// just the two quotes.
QString registroCRC(const QString &crc)
{
    // Only the tail is lost: "CE-012345/O-7" becomes "CE-012345/O". Each replacement below is one
    // character for one, so the result never exceeds 13 characters with its quotes.
    QString texto = crc.left(11);
    for (QChar &c : texto) {
        if (c == u'"' || c.category() == QChar::Other_Control)
            c = u' ';
    }
    return u'"' + texto + u'"';
}

namespace {

// The registration goes through calculado because registroCRC already adds the quotes. Columns are
// read by name, so one used below must also be in the SELECT.
const Documento k999{
    .codigo = u"999"_s,
    .sql = u"SELECT GESTOR_CPF, GESTOR_NOME, GESTOR_CARGO, CONT_CPF, CONT_CRC, CONT_NOME, EMP_CNPJ, EMP_NOME,\n"
           u"       INF_CPF, INF_NOME, INF_CNPJ, INF_EMPRESA\n"
           u"FROM VARUR_RESP"_s,
    .campos = {documento(), digitos("GESTOR_CPF", 11), texto("GESTOR_NOME", 40), texto("GESTOR_CARGO", 2),
               digitos("CONT_CPF", 11), calculado([](const Linha &l) { return registroCRC(l.texto("CONT_CRC")); }),
               texto("CONT_NOME", 40), digitos("EMP_CNPJ", 14), texto("EMP_NOME", 60), digitos("INF_CPF", 11),
               texto("INF_NOME", 40), digitos("INF_CNPJ", 14), texto("INF_EMPRESA", 60)},
    .verifica =
        [](Linha &l) {
            // The first argument is the field's place in campos, counting documento() as 1;
            // inserting or moving a field means renumbering these checks.
            l.tamanhoMinimo(3, u"NOME DO GERSTOR RESPONSÁVEL PELA REMESSA"_s, l.texto("GESTOR_NOME"));
            l.tamanhoMinimo(7, u"NOME DO RESPONSÁVEL PELOS REGISTROS CONTÁBEIS REMETIDOS"_s, l.texto("CONT_NOME"));
            l.tamanhoMinimo(9, u"NOME DA EMPRESA RESPONSÁVEL PELOS REGISTROS CONTÁBEIS REMETIDOS"_s, l.texto("EMP_NOME"));
            l.tamanhoMinimo(11,
                            u"NOME DO ASSESSOR DE INFORMÁTICA RESPONSÁVEL PELA GERAÇÃO DOS REGISTROS CONTÁBEIS "
                            u"REMETIDOS"_s,
                            l.texto("INF_NOME"));
            l.tamanhoMinimo(13,
                            u"NOME DA EMPRESA DE INFORMÁTICA RESPONSÁVEL PELA GERAÇÃO DOS REGISTROS CONTÁBEIS "
                            u"REMETIDOS"_s,
                            l.texto("INF_EMPRESA"));
        },
};

// Must stay below k999: objects at namespace scope in one file are initialized in order of
// definition.
const RegistraEscritores registro{k999};

} // namespace

} // namespace geracao
