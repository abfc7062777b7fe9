#pragma once

// PainelMemoria: a progress panel without a window. It keeps what the
// engine shows (status rows, progress, labels, SQL memo, the error page and
// the caption) so that tests and headless runs can read it, and lets a test
// act while the engine processes events (for example press "Cancelar").

#include "geracao.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace geracao {

class PainelMemoria : public PainelGeracao
{
public:
    struct Linha
    {
        QString arquivo;
        QString descricao;
        QStringList colunas;
        int imagem = ImagemGravando;
    };

    int adicionaLinhaStatus(const QString &arquivo, const QString &descricao) override;
    void completaLinhaStatus(int linha, const QStringList &colunas, int imagem) override;
    void limpaStatus() override;
    void progressoParte(int posicao, int maximo) override;
    void progressoTodos(int posicao, int maximo) override;
    void mostraStatus(const QString &texto) override;
    void mostraContaErros(const QString &texto) override;
    void adicionaSQL(const QStringList &linhas) override;
    void limpaSQL() override;
    void processaEventos() override;
    void mostraPaginaErros() override { paginaErros = true; }
    void defineTitulo(const QString &texto) override { titulo = texto; }
    void iniciaEspera(const QString &texto) override { espera = texto; }
    void terminaEspera() override { espera.clear(); }
    void mostraErro(std::exception_ptr erro) override;
    void escritoresTerminados() override
    {
        if (aoTerminarEscritores)
            aoTerminarEscritores();
    }

    QList<Linha> linhas;
    int parte = 0, parteMaximo = 0;
    int todos = 0, todosMaximo = 0;
    QString status;
    QString contaErros = QStringLiteral("...");
    QStringList sql;
    bool paginaErros = false;
    QString titulo;
    QString espera;   // the wait window's text while it is shown
    QStringList erros;   // the errors that ended runs, as their texts
    int eventosProcessados = 0;
    // Called whenever the engine processes events.
    std::function<void()> aoProcessarEventos;
    // Called when the writers of a whole run have ended.
    std::function<void()> aoTerminarEscritores;
};

} // namespace geracao
