/*
 * Posts the row being edited and applies a dataset's pending changes to a table, running database
 * calls through executaProtegido and returning success as a bool.
 */
#include "gravacao.h"

#include "basedados.h"
#include "trataerros.h"

bool postaRegistro(ds::Dataset &dados)
{
    if (dados.state() != ds::Dataset::Edit && dados.state() != ds::Dataset::Insert)
        return true;
    return executaProtegido(nullptr, [&dados] { dados.post(); }, ErrosDoBanco::Traduzidos);
}

bool gravaAlteracoes(ds::Dataset &dados, const QString &tabela, const QStringList &chave,
                     ds::ApplyOptions::WhereMode modo, ds::ApplyResult *resultado)
{
    // Cleared first, so an early return or a failed call leaves no old result with the caller.
    if (resultado)
        *resultado = {};
    if (!dados.isActive() || !dados.hasPendingChanges())
        return true;

    ds::ApplyOptions opcoes;
    opcoes.where = modo;
    opcoes.keyFields = chave;
    opcoes.maxErrors = -1;         // every refused change is listed
    // Refusals come back in `aplicado`, not as an exception.
    opcoes.throwOnError = false;
    ds::ApplyResult aplicado;
    // One transaction of its own: committed when every change went
    // through, rolled back otherwise, closed either way.
    if (!executaProtegido(
            nullptr, [&] { aplicado = dados.applyUpdates(dm->Conexao(), tabela, opcoes); },
            ErrosDoBanco::Traduzidos))
        return false;
    if (resultado)
        *resultado = aplicado;
    if (aplicado.ok())
        return true;
    // Only the first refusal is reported here; `resultado` carries them all.
    TrataErro(aplicado.refused.first().message);
    return false;
}
