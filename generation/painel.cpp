/*
 * Keeps in memory what a run reports, by overwriting, appending or clearing plain fields that
 * callers read directly, and gives panels their default message box.
 */
#include "painel.h"

namespace geracao {

PainelGeracao::~PainelGeracao() = default;

// PainelMemoria does not override this, so its messages also go through widgets::showMessage.
widgets::MessageButton PainelGeracao::mensagem(const widgets::MessageRequest &pedido)
{
    return widgets::showMessage(pedido);
}

int PainelMemoria::adicionaLinhaStatus(const QString &arquivo, const QString &descricao)
{
    linhas.append({arquivo, descricao, {}, ImagemGravando});
    // The index is the row's handle for completaLinhaStatus: the first row gets 0, and numbering
    // restarts there after limpaStatus.
    return int(linhas.size()) - 1;
}

void PainelMemoria::completaLinhaStatus(int linha, const QStringList &colunas, int imagem)
{
    if (linha < 0 || linha >= linhas.size())
        return;
    // Columns accumulate over repeated calls, while the image is replaced.
    linhas[linha].colunas += colunas;
    linhas[linha].imagem = imagem;
}

void PainelMemoria::limpaStatus()
{
    linhas.clear();
}

void PainelMemoria::progressoParte(int posicao, int maximo)
{
    parte = posicao;
    parteMaximo = maximo;
}

void PainelMemoria::progressoTodos(int posicao, int maximo)
{
    todos = posicao;
    todosMaximo = maximo;
}

void PainelMemoria::mostraStatus(const QString &texto)
{
    status = texto;
}

void PainelMemoria::mostraContaErros(const QString &texto)
{
    contaErros = texto;
}

void PainelMemoria::adicionaSQL(const QStringList &novas)
{
    sql += novas;
}

void PainelMemoria::limpaSQL()
{
    sql.clear();
}

void PainelMemoria::mostraErro(std::exception_ptr erro)
{
    // Rethrowing recovers the exception's type, so erro must not be null.
    try {
        std::rethrow_exception(erro);
    } catch (const ErroAplicacao &e) {
        erros << e.message();
    } catch (const std::exception &e) {
        erros << QString::fromUtf8(e.what());
    } catch (...) {
        erros << QStringLiteral("erro desconhecido");
    }
}

void PainelMemoria::processaEventos()
{
    // Counted before the callback, which therefore sees 1 on the first call.
    ++eventosProcessados;
    if (aoProcessarEventos)
        aoProcessarEventos();
}

} // namespace geracao
