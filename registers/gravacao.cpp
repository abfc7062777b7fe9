#include "gravacao.h"

#include "basedados.h"
#include "trataerros.h"

namespace cadastros {

QString textoDoErro(const std::exception &erro)
{
    if (const auto *banco = dynamic_cast<const fb::Error *>(&erro))
        return banco->message();
    if (const auto *dados = dynamic_cast<const ds::Error *>(&erro))
        return dados->message();
    return QString::fromLocal8Bit(erro.what());
}

bool postaRegistro(ds::Dataset &dados)
{
    if (dados.state() != ds::Dataset::Edit && dados.state() != ds::Dataset::Insert)
        return true;
    try {
        dados.post();
        return true;
    } catch (const std::exception &e) {
        TrataErro(textoDoErro(e));
        return false;
    }
}

bool gravaAlteracoes(ds::Dataset &dados, const QString &tabela, const QStringList &chave,
                     ds::ApplyOptions::WhereMode modo, ds::ApplyResult *resultado)
{
    if (resultado)
        *resultado = {};
    if (!dados.isActive() || !dados.hasPendingChanges())
        return true;

    ds::ApplyOptions opcoes;
    opcoes.where = modo;
    opcoes.keyFields = chave;
    opcoes.maxErrors = -1;         // every refused change is listed
    opcoes.throwOnError = false;
    ds::ApplyResult aplicado;
    try {
        // One transaction of its own: committed when every change went
        // through, rolled back otherwise, closed either way.
        aplicado = dados.applyUpdates(dm->Conexao(), tabela, opcoes);
    } catch (const ConexaoCancelada &) {
        return false;   // the module is ending; the user has been told
    } catch (const std::exception &e) {
        TrataErro(textoDoErro(e));
        return false;
    }
    if (resultado)
        *resultado = aplicado;
    if (aplicado.ok())
        return true;
    TrataErro(aplicado.refused.first().message);
    return false;
}

} // namespace cadastros
