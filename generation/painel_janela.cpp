#include "painel_janela.h"

#include "aguarde.h"
#include "trataerros.h"
#include "gerararquivotxt.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QThread>

namespace {

void moveBarra(QProgressBar *barra, int posicao, int maximo)
{
    barra->setMaximum(qMax(1, maximo));
    barra->setValue(qBound(0, posicao, qMax(1, maximo)));
}

} // namespace

PainelJanela::PainelJanela(TfrmGeraArquivoTXT &janela) : m_janela(janela)
{
    m_relogio.setInterval(kIntervaloMs);
    connect(&m_relogio, &QTimer::timeout, this, &PainelJanela::aplica);
}

PainelJanela::~PainelJanela() = default;

bool PainelJanela::naJanela() const
{
    return QThread::currentThread() == thread();
}

void PainelJanela::acompanhaExecucao()
{
    {
        std::lock_guard trava(m_trava);
        m_mensagensDispensadas = false;
        m_escritoresTerminaram = false;
    }
    m_relogio.start();
}

void PainelJanela::acompanhamentoTerminado()
{
    m_relogio.stop();
    aplica();
    bool paginaErros = false;
    {
        std::lock_guard trava(m_trava);
        paginaErros = std::exchange(m_paginaErrosNoFim, false);
    }
    if (paginaErros)
        m_janela.mostraPaginaErros();
}

void PainelJanela::encerra()
{
    {
        std::lock_guard trava(m_trava);
        m_encerrando = true;
    }
    m_respondido.notify_all();
}

void PainelJanela::retem()
{
    m_retendo = true;
    // Nor does the wait window of a long step cover the question.
    if (m_espera)
        m_espera->hide();
}

void PainelJanela::solta()
{
    m_retendo = false;
    if (m_espera)
        m_espera->show();
    // Each after the event that let them go (a box shown from inside the
    // window's close handler would be a box inside that handler).
    for (const std::shared_ptr<Pedido> &pedido : std::exchange(m_retidas, {}))
        QMetaObject::invokeMethod(this, [this, pedido] { mostraOuRetem(pedido); }, Qt::QueuedConnection);
}

void PainelJanela::dispensaMensagens()
{
    {
        std::lock_guard trava(m_trava);
        m_mensagensDispensadas = !m_escritoresTerminaram;
    }
    m_respondido.notify_all();
}

void PainelJanela::aplica()
{
    std::vector<std::function<void()>> acoes;
    std::optional<Barra> parte, todos, espera;
    std::optional<QString> status, contaErros;
    {
        std::lock_guard trava(m_trava);
        acoes.swap(m_pendentes);
        parte = std::exchange(m_parte, std::nullopt);
        todos = std::exchange(m_todos, std::nullopt);
        espera = std::exchange(m_barraEspera, std::nullopt);
        status = std::exchange(m_status, std::nullopt);
        contaErros = std::exchange(m_contaErros, std::nullopt);
    }
    for (const auto &acao : acoes)
        acao();
    if (parte)
        m_janela.progressoParte(parte->posicao, parte->maximo);
    if (todos)
        m_janela.progressoTodos(todos->posicao, todos->maximo);
    if (status)
        m_janela.mostraStatus(*status);
    if (contaErros)
        m_janela.mostraContaErros(*contaErros);
    if (espera && m_espera)
        moveBarra(m_espera->PROGRESS, espera->posicao, espera->maximo);
}

void PainelJanela::emOrdem(std::function<void()> acao)
{
    if (naJanela()) {
        aplica();
        acao();
        return;
    }
    std::lock_guard trava(m_trava);
    m_pendentes.push_back(std::move(acao));
}

// A box of the run that waits for the window, and its answer.
struct PainelJanela::Pedido
{
    std::function<widgets::MessageButton()> mostra;
    bool erro = false;
    bool dada = false;
    // The run went on with the answer it took without the window: the box
    // is not shown any more.
    bool abandonado = false;
    widgets::MessageButton botao = widgets::MessageButton::None;
};

widgets::MessageButton PainelJanela::naJanelaEEspera(std::function<widgets::MessageButton()> mostra,
                                                     widgets::MessageButton seEncerrado, bool erro)
{
    if (dispensada(erro))
        return seEncerrado;
    if (naJanela()) {
        aplica();
        return mostra();
    }
    // Kept apart from the run's stack: a run woken by the end goes on
    // before the window has answered.
    const auto pedido = std::make_shared<Pedido>();
    pedido->mostra = std::move(mostra);
    pedido->erro = erro;
    QMetaObject::invokeMethod(this, [this, pedido] { mostraOuRetem(pedido); }, Qt::QueuedConnection);
    std::unique_lock trava(m_trava);
    m_respondido.wait(trava, [&] { return pedido->dada || dispensada(erro); });
    // A box closed by the program's end gives back no answer of the user's.
    if (pedido->dada && !m_encerrando)
        return pedido->botao;
    pedido->abandonado = true;
    return seEncerrado;
}

void PainelJanela::mostraOuRetem(const std::shared_ptr<Pedido> &pedido)
{
    {
        // The run has taken its answer without the window (and may have
        // gone past its writers since, where boxes are shown again).
        std::lock_guard trava(m_trava);
        if (pedido->abandonado || dispensada(pedido->erro))
            return;
    }
    if (m_retendo) {
        m_retidas.push_back(pedido);
        return;
    }
    aplica();
    const widgets::MessageButton botao = pedido->mostra();
    {
        std::lock_guard trava(m_trava);
        pedido->dada = true;
        pedido->botao = botao;
    }
    m_respondido.notify_all();
}

// ---------------------------------------------------------------------------
// What the run shows

int PainelJanela::adicionaLinhaStatus(const QString &arquivo, const QString &descricao)
{
    int linha = 0;
    {
        std::lock_guard trava(m_trava);
        linha = m_linhasStatus++;
    }
    emOrdem([this, arquivo, descricao] { m_janela.adicionaLinhaStatus(arquivo, descricao); });
    return linha;
}

void PainelJanela::completaLinhaStatus(int linha, const QStringList &colunas, int imagem)
{
    emOrdem([this, linha, colunas, imagem] { m_janela.completaLinhaStatus(linha, colunas, imagem); });
}

void PainelJanela::limpaStatus()
{
    {
        std::lock_guard trava(m_trava);
        m_linhasStatus = 0;
    }
    emOrdem([this] { m_janela.limpaStatus(); });
}

void PainelJanela::progressoParte(int posicao, int maximo)
{
    if (naJanela()) {
        m_janela.progressoParte(posicao, maximo);
        return;
    }
    std::lock_guard trava(m_trava);
    m_parte = Barra{posicao, maximo};
}

void PainelJanela::progressoTodos(int posicao, int maximo)
{
    if (naJanela()) {
        m_janela.progressoTodos(posicao, maximo);
        return;
    }
    std::lock_guard trava(m_trava);
    m_todos = Barra{posicao, maximo};
}

void PainelJanela::mostraStatus(const QString &texto)
{
    if (naJanela()) {
        m_janela.mostraStatus(texto);
        return;
    }
    std::lock_guard trava(m_trava);
    m_status = texto;
}

void PainelJanela::mostraContaErros(const QString &texto)
{
    if (naJanela()) {
        m_janela.mostraContaErros(texto);
        return;
    }
    std::lock_guard trava(m_trava);
    m_contaErros = texto;
}

void PainelJanela::adicionaSQL(const QStringList &linhas)
{
    emOrdem([this, linhas] { m_janela.adicionaSQL(linhas); });
}

void PainelJanela::limpaSQL()
{
    emOrdem([this] { m_janela.limpaSQL(); });
}

void PainelJanela::processaEventos()
{
    // A run on its own thread leaves the window's events to the window.
    if (naJanela()) {
        aplica();
        QCoreApplication::processEvents();
    }
}

void PainelJanela::mostraPaginaErros()
{
    if (naJanela()) {
        aplica();
        m_janela.mostraPaginaErros();
        return;
    }
    std::lock_guard trava(m_trava);
    m_paginaErrosNoFim = true;
}

void PainelJanela::defineTitulo(const QString &titulo)
{
    emOrdem([this, titulo] { m_janela.defineTitulo(titulo); });
}

void PainelJanela::escolheTipoEnvioPadrao()
{
    emOrdem([this] { m_janela.escolheTipoEnvioPadrao(); });
}

void PainelJanela::escritoresTerminados()
{
    {
        // A stop asked after the last document stopped nothing: the run
        // goes to its end, and shows it.
        std::lock_guard trava(m_trava);
        m_escritoresTerminaram = true;
        m_mensagensDispensadas = false;
    }
    emOrdem([this] { m_janela.escritoresTerminados(); });
}

// ---------------------------------------------------------------------------
// What waits for the user

widgets::MessageButton PainelJanela::mensagem(const widgets::MessageRequest &pedido)
{
    return naJanelaEEspera([pedido] { return widgets::showMessage(pedido); }, widgets::escapeButton(pedido.buttons),
                           false);
}

void PainelJanela::mostraErro(std::exception_ptr erro)
{
    naJanelaEEspera(
        [this, erro] {
            // The run's connection ends with the run: a lost one leaves the
            // windows' connection, and what other windows hold open on it, alone.
            executaProtegidoEm(nullptr, &m_janela, [&] { std::rethrow_exception(erro); });
            return widgets::MessageButton::None;
        },
        widgets::MessageButton::None, true);
}

// ---------------------------------------------------------------------------
// The wait window

void PainelJanela::iniciaEspera(const QString &texto)
{
    emOrdem([this, texto] {
        m_espera = std::make_unique<Tfrmaguarde>();
        m_espera->pST->setText(texto);
        if (!m_retendo)
            m_espera->show();
    });
}

void PainelJanela::progressoEspera(int posicao, int maximo)
{
    if (!naJanela()) {
        std::lock_guard trava(m_trava);
        m_barraEspera = Barra{posicao, maximo};
        return;
    }
    if (m_espera)
        moveBarra(m_espera->PROGRESS, posicao, maximo);
}

void PainelJanela::terminaEspera()
{
    emOrdem([this] { m_espera.reset(); });
}
