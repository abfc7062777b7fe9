// Not a test: the module in a process of its own, as main() starts it, asked
// to end while a month is generated (tst_encerramento_execucao starts it).
//
//   auxiliar_encerramento <program folder> <output folder> <moment> <way>
//
// The program folder is a test installation's (velk.ini, the sample
// database). The main window opens the generation window, which generates
// March of the prefecture, registers only, into the output folder; the
// real message dialogs are on screen (offscreen). At <moment> the end is
// asked for in <way>:
//   moments: clique     as "Gerar Arquivos" is pressed
//            documento  while the second document (106) sends its query
//            pergunta   while "Substituir Arquivo Existente" is on screen
//                       (zipping asked; the test leaves an archive there)
//            colocacao  when the writers have ended, as the documents are
//                       put in place
//            fechamento while the question of the main window's close
//                       button is on screen (asked during 106)
//            parando    after "Sim" to that question, while the run
//                       finishes 106
//   ways:    SIGTERM, SIGHUP, SIGINT  sent by the test when this program
//                       writes "PRONTO"
//            encerraAPedidoDoSistema, sessao (the end of the desktop
//            session), exit (QCoreApplication::exit, any exit of the
//            application): done here, on the windows' thread
//            fechar-sim, fechar-nao: the main window's close button, as
//                       the window system sends it, and the answer "Sim"
//                       or "Não" to its question ("Não": this program
//                       closes the main window again once the run has
//                       ended, answering its final box)
//            fechar-sim-fim: the close button, then the run goes on to
//                       its end while the question is up, then "Sim"
// A run's thread that reaches the moment waits there until the run is
// asked to stop (at most kEsperaMs), or, for the close button, until the
// question is answered, so the end comes at that point.
//
// Written to the standard output, one a line:
//   PRONTO                          the moment has come
//   CAIXA|<0 or 1>|<caption>|<text> a box shown, 1 when the end had been
//                                   asked for before it (CR written \r)
//   SOBREPOSTA|<text>               that box came while another box was
//                                   on screen
//   LINHA|<file>|<lines>            the status list when the program ends
//                                   (or when its generation window closed)
//   CONEXOES|<n>                    attachments of the database left when
//                                   the windows and the data module are gone

#include "geracao_teste.h"

#include "encerramento.h"
#include "gerador.h"
#include "gerararquivotxt.h"
#include "janelas_geracao.h"
#include "messagedialog.h"
#include "principalvarur.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWindow>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <atomic>
#include <optional>
#include <cstdio>

namespace {

constexpr int kEsperaMs = 20000;

std::atomic<bool> g_fimPedido = false;
// The run's thread at its moment goes on (the close question answered, or
// the run let go while it is up).
std::atomic<bool> g_solta = false;
// The run has asked for a box (its end, after the close question).
std::atomic<bool> g_mensagemPedida = false;

const QString kPerguntaFechar = QStringLiteral("A geração dos arquivos está em andamento.");

void escreve(const QString &linha)
{
    const QByteArray texto = (linha + u'\n').toUtf8();
    std::fwrite(texto.constData(), 1, size_t(texto.size()), stdout);
    std::fflush(stdout);
}

// The module's dialogs, each written first.
class CaixasEscritas : public widgets::MessageService
{
public:
    widgets::MessageButton show(const widgets::MessageRequest &pedido) override
    {
        const bool depois = g_fimPedido || encerramentoPedido();
        QString texto = pedido.text;
        texto.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
        escreve(QStringLiteral("CAIXA|%1|%2|%3").arg(depois ? 1 : 0).arg(pedido.caption, texto));
        if (qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            escreve(QStringLiteral("SOBREPOSTA|") + texto);
        return widgets::dialogMessageService().show(pedido);
    }
};

// The window's panel with a moment of its own: the writers' end.
class PainelComMomento : public geracao::PainelGeracao
{
public:
    PainelComMomento(geracao::PainelGeracao &base, std::function<void()> aoTerminarEscritores)
        : m_base(base), m_aoTerminarEscritores(std::move(aoTerminarEscritores))
    {
    }
    std::function<void()> aoPedirMensagem;
    int adicionaLinhaStatus(const QString &a, const QString &d) override { return m_base.adicionaLinhaStatus(a, d); }
    void completaLinhaStatus(int l, const QStringList &c, int i) override { m_base.completaLinhaStatus(l, c, i); }
    void limpaStatus() override { m_base.limpaStatus(); }
    void progressoParte(int p, int m) override { m_base.progressoParte(p, m); }
    void progressoTodos(int p, int m) override { m_base.progressoTodos(p, m); }
    void mostraStatus(const QString &t) override { m_base.mostraStatus(t); }
    void mostraContaErros(const QString &t) override { m_base.mostraContaErros(t); }
    void adicionaSQL(const QStringList &l) override { m_base.adicionaSQL(l); }
    void limpaSQL() override { m_base.limpaSQL(); }
    void processaEventos() override { m_base.processaEventos(); }
    widgets::MessageButton mensagem(const widgets::MessageRequest &p) override
    {
        if (aoPedirMensagem)
            aoPedirMensagem();
        return m_base.mensagem(p);
    }
    void mostraErro(std::exception_ptr e) override { m_base.mostraErro(e); }
    void iniciaEspera(const QString &t) override { m_base.iniciaEspera(t); }
    void progressoEspera(int p, int m) override { m_base.progressoEspera(p, m); }
    void terminaEspera() override { m_base.terminaEspera(); }
    void escolheTipoEnvioPadrao() override { m_base.escolheTipoEnvioPadrao(); }
    void mostraPaginaErros() override { m_base.mostraPaginaErros(); }
    void defineTitulo(const QString &t) override { m_base.defineTitulo(t); }
    void escritoresTerminados() override
    {
        m_aoTerminarEscritores();
        m_base.escritoresTerminados();
    }

private:
    geracao::PainelGeracao &m_base;
    std::function<void()> m_aoTerminarEscritores;
};

// Presses the button of the box whose caption is the standard one of `botao`.
bool pressiona(QMessageBox *caixa, widgets::MessageButton botao)
{
    for (QAbstractButton *b : caixa->buttons()) {
        if (b->text() == widgets::standardButtonText(botao)) {
            b->click();
            return true;
        }
    }
    return false;
}

// Keeps the status list of the generation window each time its MDI child
// is asked to close: the window may be gone when the program ends.
class LinhasAoFechar : public QObject
{
public:
    LinhasAoFechar(QWidget *filho, TfrmGeraArquivoTXT *janela) : m_janela(janela) { filho->installEventFilter(this); }
    void guarda()
    {
        if (!m_janela)
            return;
        linhas.clear();
        for (int i = 0; i < m_janela->LstStatus->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = m_janela->LstStatus->topLevelItem(i);
            linhas << QStringLiteral("LINHA|%1|%2").arg(item->text(0), item->text(2));
        }
    }
    QStringList linhas;

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::Close)
            guarda();
        return false;
    }

private:
    QPointer<TfrmGeraArquivoTXT> m_janela;
};

int contaConexoes(const fb::ConnectParams &parametros)
{
    fb::Connection conexao;
    conexao.open(parametros);
    fb::Transaction leitura(conexao, fb::Transaction::ReadOnly);
    const int n = fb::queryValue(leitura, QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS "
                                                         "WHERE MON$SYSTEM_FLAG = 0 "
                                                         "AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION"))
                      .toInt();
    leitura.commit();
    conexao.close();
    return n;
}

} // namespace

int main(int argc, char *argv[])
{
    // As main() does: the signals wait for the watcher.
    widgets::TerminationWatcher::holdSignals();
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "uso: auxiliar_encerramento <pasta do programa> <pasta de saída> <momento> <modo>\n");
        return 2;
    }
    definePastaPrograma(args.at(1));
    const QString saida = args.at(2);
    const QString momento = args.at(3);
    const QString modo = args.at(4);
    const bool porSinal = modo.startsWith(QLatin1String("SIG"));
    const bool fechar = modo.startsWith(QLatin1String("fechar"));

    registrarJanelasGeracao();
    CaixasEscritas caixas;
    widgets::setDefaultMessageService(&caixas);
    VigiaEncerramento vigia;

    fb::ConnectParams parametros;
    int codigo = 0;
    QStringList linhas;
    {
        Tdm modulo;
        {
            TFrmPrincipalVARUR principal({QStringLiteral("MAVRO2013"), QStringLiteral("VELK"), QStringLiteral("teste")});
            principal.resize(1280, 800);
            principal.show();
            principal.BtnGeraArquivoClick();
            QMdiSubWindow *filho = principal.janelaGeracao();
            auto *janela = qobject_cast<TfrmGeraArquivoTXT *>(filho->widget());
            const QPointer<TfrmGeraArquivoTXT> guarda(janela);
            LinhasAoFechar linhasAoFechar(filho, janela);
            preencheJanela(*janela, saida, EscolhaJanela());
            janela->CkZipar->setChecked(momento == QLatin1String("pergunta"));
            geracao::Gerador &g = janela->gerador();

            // The main window's close button, as the window system sends it.
            const auto botaoFechar = [&principal] { principal.windowHandle()->close(); };
            // The end in the way asked for, on the windows' thread.
            const auto encerra = [&] {
                if (modo == QLatin1String("encerraAPedidoDoSistema")) {
                    encerraAPedidoDoSistema();
                } else if (modo == QLatin1String("sessao")) {
                    vigia.sessionEnding();
                } else if (fechar) {
                    botaoFechar();
                } else {
                    g_fimPedido = true;
                    QCoreApplication::exit(0);
                }
            };
            // The moment has come, on the windows' thread.
            const auto chegou = [&] {
                escreve(QStringLiteral("PRONTO"));
                if (!porSinal)
                    encerra();
            };

            // A run's thread at its moment: the moment comes, and the run
            // waits until it is asked to stop or let go.
            const bool parando = momento == QLatin1String("parando");
            const auto naExecucao = [&] {
                if (momento == QLatin1String("fechamento") || parando) {
                    // The close button first; the moment is its question,
                    // or the stop after "Sim".
                    QMetaObject::invokeMethod(&app, botaoFechar, Qt::QueuedConnection);
                } else {
                    escreve(QStringLiteral("PRONTO"));
                    if (!porSinal)
                        QMetaObject::invokeMethod(&app, encerra, Qt::QueuedConnection);
                }
                // After "Sim" the run finishes its document only once the
                // end has been asked for.
                const auto solta = [&] {
                    return parando ? g_fimPedido || encerramentoPedido() : g.estado().Cancelado || g_solta;
                };
                const QDeadlineTimer prazo(kEsperaMs);
                while (!solta() && !prazo.hasExpired())
                    QThread::msleep(5);
            };

            // The boxes on screen, on the windows' thread: the moment of a
            // question, the answer to the close button's question, and OK to
            // a box of the run that the row lets show.
            bool respondida = false;
            std::optional<QDeadlineTimer> esperaFim;
            auto *relogio = new QTimer(janela);
            QObject::connect(relogio, &QTimer::timeout, &app, [&] {
                auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                const QString texto = caixa ? caixa->text() : QString();
                if (momento == QLatin1String("pergunta") && texto.startsWith(QLatin1String("Substituir Arquivo Existente"))) {
                    relogio->stop();
                    chegou();
                    return;
                }
                if (texto.startsWith(kPerguntaFechar)) {
                    if (momento == QLatin1String("fechamento")) {
                        relogio->stop();
                        chegou();
                        return;
                    }
                    if (parando) {
                        // "Sim", then the end once the window has taken it.
                        relogio->stop();
                        pressiona(caixa, widgets::MessageButton::Yes);
                        QTimer::singleShot(100, &app, chegou);
                        return;
                    }
                    if (respondida)
                        return;
                    if (modo == QLatin1String("fechar-sim-fim")) {
                        // The run goes on to its end while the question is
                        // up; "Sim" once its end's box has had time to reach
                        // the windows' thread.
                        g_solta = true;
                        if (!g_mensagemPedida)
                            return;
                        if (!esperaFim)
                            esperaFim.emplace(300);
                        if (!esperaFim->hasExpired())
                            return;
                    }
                    respondida = true;
                    const bool nao = modo == QLatin1String("fechar-nao");
                    pressiona(caixa, nao ? widgets::MessageButton::No : widgets::MessageButton::Yes);
                    // "Sim" lets the run go by stopping it.
                    if (nao)
                        g_solta = true;
                    return;
                }
                if (!fechar)
                    return;
                // A box of the run after the question: OK.
                if (caixa) {
                    pressiona(caixa, widgets::MessageButton::Ok);
                    return;
                }
                // "Não": once the run has ended, the close button again.
                if (respondida && modo == QLatin1String("fechar-nao") && guarda && !guarda->emExecucao()) {
                    relogio->stop();
                    botaoFechar();
                }
            });
            relogio->start(10);

            bool disparou = false;
            if (momento == QLatin1String("clique")) {
                QObject::connect(janela->BtnGeraArq, &QPushButton::pressed, janela, [&] {
                    escreve(QStringLiteral("PRONTO"));
                    if (!porSinal)
                        QTimer::singleShot(0, &app, encerra);
                });
            } else if (momento == QLatin1String("documento") || momento == QLatin1String("fechamento") || parando) {
                g.aoConsultar = [&](const geracao::ConsultaMontada &) {
                    if (!disparou && g.estado().CodigoDocumento == QLatin1String("106")) {
                        disparou = true;
                        naExecucao();
                    }
                };
            }
            geracao::PainelGeracao *painelDaJanela = g.painel();
            PainelComMomento painel(*painelDaJanela, [&] {
                if (momento == QLatin1String("colocacao"))
                    naExecucao();
            });
            painel.aoPedirMensagem = [] { g_mensagemPedida = true; };
            if (momento == QLatin1String("colocacao") || modo == QLatin1String("fechar-sim-fim"))
                g.setPainel(&painel);

            QTimer::singleShot(0, janela, [janela] { QTest::mouseClick(janela->BtnGeraArq, Qt::LeftButton); });
            codigo = QApplication::exec();
            // The generation window is gone when it closed with the program.
            if (guarda) {
                g.setPainel(painelDaJanela);
                linhasAoFechar.guarda();
            }
            linhas = linhasAoFechar.linhas;
            parametros.database = modulo.DataBase();
            parametros.user = modulo.login().usuario;
            parametros.password = modulo.login().senha;
        }
    }
    for (const QString &linha : std::as_const(linhas))
        escreve(linha);
    // The windows and the data module are gone, as when main() returns.
    escreve(QStringLiteral("CONEXOES|%1").arg(contaConexoes(parametros)));
    return codigo;
}
