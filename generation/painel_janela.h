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
// before them is on screen first. The error page waits for the end of the
// run (the run still places its files and makes its archive after asking
// for it). Called on the window's own thread (no run going), the panel
// changes the window at once.
//
// When the program is asked to end (encerra()), no answer can come from the
// window any more: from then on a message or an error is not shown, a
// question takes its escape answer (widgets::escapeButton: No for
// "Substituir Arquivo Existente"), and a run waiting for an answer gets
// that answer at once.
//
// While the window asks its user something of its own during the run (to
// stop the run when the window is closed), retem() holds the run's boxes:
// none lands on top of the window's question, and the run waits for them
// as for any box; solta() shows them afterwards, in order. The wait window
// of a long step is hidden meanwhile. After the user
// chose to stop the run and leave, dispensaMensagens() drops what the
// stopping run would still say ("Operação Cancelada", a question takes its
// escape answer): only an error is still shown. A run whose writers have
// ended cannot stop any more: it goes to its end, and its boxes are shown.

#include "geracao.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <condition_variable>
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
    // The program is ending (see above); for the rest of the panel's life.
    void encerra();
    // The window's own question is on screen: the run's boxes wait (see
    // above) until solta(), which shows them after the event that called
    // it. Both on the window's thread.
    void retem();
    void solta();
    // Until the run's end, its messages and questions are not shown (a
    // question takes its escape answer); its errors are. Not once the
    // run's writers have ended, nor after it (see above).
    void dispensaMensagens();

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
    void escritoresTerminados() override;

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
    // Shows on the window's thread what `mostra` shows, after what the run
    // showed before, and returns its answer; a run waits for it. Once the
    // program is told to end, nothing more is shown and the answer is
    // `seEncerrado`; the same after dispensaMensagens() unless it is an
    // `erro`.
    widgets::MessageButton naJanelaEEspera(std::function<widgets::MessageButton()> mostra,
                                           widgets::MessageButton seEncerrado, bool erro);
    bool dispensada(bool erro) const { return m_encerrando || (!erro && m_mensagensDispensadas); }
    struct Pedido;
    // Shows a box the run waits for, or holds it while the window's
    // question is up (window's thread).
    void mostraOuRetem(const std::shared_ptr<Pedido> &pedido);

    TfrmGeraArquivoTXT &m_janela;
    QTimer m_relogio;
    std::unique_ptr<Tfrmaguarde> m_espera;

    std::mutex m_trava;
    // Wakes a run waiting for the window: its answer came, or the end.
    std::condition_variable m_respondido;
    std::atomic<bool> m_encerrando = false;
    std::atomic<bool> m_mensagensDispensadas = false;
    bool m_escritoresTerminaram = false;   // under m_trava
    // The boxes held while the window's question is up (window's thread).
    bool m_retendo = false;
    std::vector<std::shared_ptr<Pedido>> m_retidas;
    // The run asked for the error page: shown when the run has ended.
    bool m_paginaErrosNoFim = false;
    std::vector<std::function<void()>> m_pendentes;
    std::optional<Barra> m_parte, m_todos, m_barraEspera;
    std::optional<QString> m_status, m_contaErros;
    int m_linhasStatus = 0;   // rows of the status list, as the run counts them
};
