#pragma once

// What the tests of the revenue-receipt (.DCR) and credit (.CRD) documents
// share beside the engine of base_orc_bal.h: the cover-letter rows of a run
// and what a document without records leaves.

#include "base_geracao.h"
#include "gerador.h"

#include <QFile>
#include <QStringList>
#include <QtTest>

namespace dcrcrd {

// The cover-letter rows as "ORDEM|OBS|LINHAS|VALOR" (the value to cents).
inline QStringList oficio(geracao::Gerador &g)
{
    QStringList linhas;
    ds::Dataset &o = *g.CdsOficio;
    for (o.first(); !o.eof(); o.next())
        linhas << QString::number(o.field("ORDEM").asInteger()) + u'|' + o.field("OBS").asString() + u'|'
                + QString::number(o.field("LINHAS").asInteger()) + u'|'
                + o.field("VALOR").asDecimal().rescaled(2).toString();
    return linhas;
}

// The one document of the run had no records: its status row shows "-"
// with the image 3, no file, no cover-letter row, no error.
inline void verificaSemRegistros(BaseGeracao &base, const QString &arquivo)
{
    QVERIFY2(!QFile::exists(base.arquivoSaida(arquivo)), qPrintable(arquivo));
    QCOMPARE(base.painel.linhas.size(), 1);
    QCOMPARE(base.painel.linhas.first().imagem, int(geracao::ImagemSemRegistros));
    QCOMPARE(base.painel.linhas.first().colunas, QStringList{QStringLiteral("-")});
    QCOMPARE(base.gerador->CdsOficio->recordCount(), 0);
    QCOMPARE(base.linhasLog(), QStringList());
}

} // namespace dcrcrd
