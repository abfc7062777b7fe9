#pragma once

// Pieces that the writers of the budget and trial-balance documents share:
// the common fields of a line and the frame of a writer that reads its query.

#include "basedados.h"
#include "funcoes_tce.h"
#include "gerador.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace geracao::escrita {

// A code field: zero-padded (or cut) to the width, then quoted.
inline QString codigo(const QString &valor, int largura)
{
    return TextoSIM(ZerosEsquerda(largura, valor), largura);
}

// An amount with two decimals and a point.
inline QString valor(double quantia)
{
    return ValorComPonto(quantia, 2);
}

// A numeric column of the writers' query; 0 when null.
inline double numero(Gerador &g, const QString &campo)
{
    const ds::Field f = g.aux().field(campo);
    return f.isNull() ? 0.0 : f.asFloat();
}

// Fields 1 to 3 of every line: the document, the municipality of the window
// and the exercise followed by "00".
inline QStringList inicioLinha(Gerador &g)
{
    return {TextoSIM(g.estado().CodigoDocumento, 3), TextoSIM(g.escolhas.EdMunicipio, 3),
            Exercicio + QStringLiteral("00")};
}

inline void gravaLinha(Gerador &g, const QStringList &campos)
{
    g.GRAVA_LINHA(campos.join(g.estado().Separador));
}

// A writer that reads its query: what it does around the frame.
struct Documento
{
    std::function<QString()> sql = {};
    std::function<void()> aposConsulta = {};        // after the query ran, records or not (optional)
    std::function<void()> porRegistro = {};         // writes the record's line, then its checks
    std::function<double()> valorOficio = {};       // value of the cover-letter row (optional: 0)
    std::function<void()> antesDeFinalizar = {};    // after the records, before the document closes (optional)
};

// INICIA_DOCUMENTO (nothing more when it declines); the query; status "3"
// without records, otherwise one line per record and one cover-letter row
// of order 1 without observation; FINALIZA_DOCUMENTO.
inline void escreveDocumento(Gerador &g, const QString &codigoDocumento, const Documento &d)
{
    if (!g.INICIA_DOCUMENTO(codigoDocumento))
        return;
    g.ABRE_SQL(d.sql());
    if (d.aposConsulta)
        d.aposConsulta();
    if (g.aux().isEmpty()) {
        g.SEM_REGISTROS();
    } else {
        g.INICIA_REGISTROS();
        while (!g.aux().eof()) {
            d.porRegistro();
            g.PROXIMO_REGISTRO();
        }
        g.ESCREVE_OFICIO(1, QString(), d.valorOficio ? d.valorOficio() : 0.0);
    }
    if (d.antesDeFinalizar)
        d.antesDeFinalizar();
    g.FINALIZA_DOCUMENTO();
}

} // namespace geracao::escrita
