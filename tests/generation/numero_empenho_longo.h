#pragma once

// The commitment number longer than the court's eight digits, as the tests
// of the expenditure documents check it: every line of the commitment holds
// its first eight digits, and each of them logs the whole number with the
// record's name.

#include "documentos.h"
#include "geracao_teste.h"

#include <QtTest>

// Writes the document in the run under way and checks the `linhas` lines
// whose field `posicao` holds the commitment `numero` (of entity `entidade`) cut.
inline void verificaNumeroEmpenhoLongo(GeracaoTeste &base, const QString &codigo, const QString &arquivo,
                                       const QString &numero, const QString &entidade, int posicao, int linhas)
{
    base.escreve(codigo);
    const QString cortado = u'"' + numero.left(8) + u'"';
    QStringList doEmpenho;
    for (const QString &linha : base.linhasDocumento(arquivo)) {
        if (linha.section(u',', posicao - 1, posicao - 1) == cortado)
            doEmpenho << linha;
    }
    QCOMPARE(doEmpenho.size(), linhas);
    const QString inicio = QString::number(posicao) + u'|' + codigo + QStringLiteral(" - ")
        + geracao::procuraDocumento(codigo)->descricao + QStringLiteral("|EMPENHO: ") + numero
        + QStringLiteral(" - ENTIDADE: ") + entidade
        + QStringLiteral("|CONTEÚDO DO CAMPO ESTA MAIOR QUE O TAMANHO MÁXIMO (8 CARACTERES) E FOI CORTADO NO "
                         "ARQUIVO.|VALOR DO CAMPO: \"")
        + numero
        + QStringLiteral("\"|O SIM ACEITA NO MÁXIMO 8 DÍGITOS NO NÚMERO DO EMPENHO: VERIFIQUE A NUMERAÇÃO DOS "
                         "EMPENHOS NO MODULO \"CONTAS\" > DESPESAS > EMPENHO.|");
    QStringList esperadas;
    for (const QString &linha : doEmpenho)
        esperadas << inicio + linha;
    QCOMPARE(base.linhasLog(codigo).filter(QStringLiteral("TAMANHO MÁXIMO")), esperadas);
}
