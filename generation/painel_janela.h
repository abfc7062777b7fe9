#pragma once

// PainelJanela: the generation window as the engine's panel while a run goes
// on a thread of its own.
//
// The engine may call it on every row; the window is changed only on its
// own thread and at most about 20 times a second. Progress bars and labels
// keep their latest value until the window's timer shows it; status rows,
// SQL lines, the error page and the caption are kept in order and shown the
// same way. A message box, an error and a question wait for the window: the
// run's thread stops until the user answers, and everything the run showed
// before them is on screen first. Called on the window's own thread (no run
// going), the panel changes the window at once.

#include "geracao.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class TfrmGeraArquivoTXT;

class Tfrmaguarde;

class PainelJanela : public QObject, public geracao::PainelGeracao
{
    Q_OBJECT

public:
    explicit PainelJanela(TfrmGeraArquivoTXT &janela);
    ~PainelJanela() override;

    // A run starts on another thread: the window follows it on a timer
    // until acompanhamentoTerminado() (which shows what is left).
    void acompanhaExecucao();
    void acompanhamentoTerminado();
    // Shows what the run left since the last time (the window's thread).
    void aplica();

    // The window is refreshed this often while a run goes.
    static constexpr int kIntervaloMs = 50;

    // --- geracao::PainelGeracao (any thread) ------------------------------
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
    void mostraPaginaErros() override;
    void defineTitulo(const QString &titulo) override;
    widgets::MessageButton mensagem(const widgets::MessageRequest &pedido) override;
    void mostraErro(std::exception_ptr erro) override;
    void iniciaEspera(const QString &texto) override;
    void progressoEspera(int posicao, int maximo) override;
    void terminaEspera() override;
    void escolheTipoEnvioPadrao() override;

private:
    struct Barra
    {
        int posicao = 0;
        int maximo = 0;
    };
    bool naJanela() const;
    // Runs `acao` on the window now (window's thread) or keeps it, in
    // order, for the next refresh.
    void emOrdem(std::function<void()> acao);
    // Runs `acao` on the window's thread and waits for it.
    void naJanelaEEspera(const std::function<void()> &acao);

    TfrmGeraArquivoTXT &m_janela;
    QTimer m_relogio;
    std::unique_ptr<Tfrmaguarde> m_espera;

    std::mutex m_trava;
    std::vector<std::function<void()>> m_pendentes;
    std::optional<Barra> m_parte, m_todos, m_barraEspera;
    std::optional<QString> m_status, m_contaErros;
    int m_linhasStatus = 0;   // rows of the status list, as the run counts them
};
