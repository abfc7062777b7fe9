// The generation window as the panel of a run on another thread: the
// window changes only on its own thread, a few times a second however often
// the run reports, and a message waits until what the run showed before it
// is on screen.

#include "instalacao_teste.h"

#include "aguarde.h"
#include "painel_janela.h"
#include "gerararquivotxt.h"

#include <QApplication>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>
#include <QThread>
#include <QTreeWidget>
#include <QtTest>

#include <atomic>

class TstPainelJanela : public QObject
{
    Q_OBJECT

    ModuloTeste m_amb{Banco::vazio()};

    // Runs `trabalho` on a thread of its own while the window follows it,
    // as the window's run does.
    static void emOutraLinha(PainelJanela &painel, const std::function<void()> &trabalho)
    {
        QEventLoop espera;
        QThread *linha = QThread::create(trabalho);
        QObject::connect(linha, &QThread::finished, &espera, &QEventLoop::quit);
        painel.acompanhaExecucao();
        linha->start();
        espera.exec();
        linha->wait();
        delete linha;
        painel.acompanhamentoTerminado();
    }

private slots:
    void init() { m_amb.caixas().clear(); }

    // A message from the run is shown on the window's thread, after the
    // rows and the progress the run reported before it; its answer goes
    // back to the run.
    void mensagemDepoisDoQueVeioAntes()
    {
        TfrmGeraArquivoTXT janela;
        PainelJanela painel(janela);
        QThread *daJanela = QThread::currentThread();
        int linhasVistas = -1;
        int parteVista = -1;
        bool naLinhaDaJanela = false;
        m_amb.caixas().setResponder([&](const widgets::MessageRequest &) {
            naLinhaDaJanela = QThread::currentThread() == daJanela;
            linhasVistas = janela.LstStatus->topLevelItemCount();
            parteVista = janela.GParte->value();
            return widgets::MessageButton::Yes;
        });
        widgets::MessageButton resposta = widgets::MessageButton::None;
        QList<int> indices;
        emOutraLinha(painel, [&] {
            painel.limpaStatus();
            for (int i = 0; i < 3; ++i)
                indices << painel.adicionaLinhaStatus(QStringLiteral("GE20130%1.BAS").arg(i), QStringLiteral("101-GESTORES"));
            for (int i = 1; i <= 10000; ++i)
                painel.progressoParte(i, 10000);
            widgets::MessageRequest pedido;
            pedido.caption = QStringLiteral("Confirmação");
            pedido.text = QStringLiteral("Substituir?");
            pedido.buttons = widgets::Buttons::YesNo;
            resposta = painel.mensagem(pedido);
            painel.completaLinhaStatus(2, {QStringLiteral("-")}, 3);
        });
        m_amb.caixas().setResponder({});
        QCOMPARE(indices, (QList<int>{0, 1, 2}));
        QVERIFY(naLinhaDaJanela);
        QCOMPARE(linhasVistas, 3);
        QCOMPARE(parteVista, 10000);
        QCOMPARE(resposta, widgets::MessageButton::Yes);
        QCOMPARE(janela.LstStatus->topLevelItem(2)->text(2), QStringLiteral("-"));
    }

    // The program told to end while the run waits for the window's answer:
    // the window's thread answers nothing any more (its event loops return
    // at once, and it waits for the run's thread), so the run takes the
    // escape answer at once; what the run asks or shows after that is not
    // shown, and the question it had posted is dropped unseen.
    void encerramentoNaoEsperaAJanela()
    {
        TfrmGeraArquivoTXT janela;
        PainelJanela painel(janela);
        const auto pedido = [](const QString &texto, const widgets::MessageButtons &botoes) {
            widgets::MessageRequest r;
            r.caption = QStringLiteral("Confirmação");
            r.text = texto;
            r.buttons = botoes;
            return r;
        };
        std::atomic<bool> perguntou = false;
        QList<widgets::MessageButton> respostas;
        QThread *linha = QThread::create([&] {
            perguntou = true;
            respostas << painel.mensagem(pedido(QStringLiteral("Substituir Arquivo Existente: X.zip?"), widgets::Buttons::YesNo));
            respostas << painel.mensagem(pedido(QStringLiteral("Arquivos Gerados Com Sucesso!"), widgets::Buttons::Ok));
            respostas << painel.mensagem(pedido(QStringLiteral("Continuar?"), widgets::Buttons::YesNoCancel));
            painel.mostraErro(std::make_exception_ptr(std::runtime_error("disco cheio")));
        });
        painel.acompanhaExecucao();
        linha->start();
        while (!perguntou)
            QThread::yieldCurrentThread();
        painel.encerra();
        const bool terminou = linha->wait(QDeadlineTimer(10000));
        if (!terminou) {
            // Let it end before failing: the window answers it now.
            while (!linha->wait(QDeadlineTimer(10)))
                QCoreApplication::processEvents();
        }
        delete linha;
        QVERIFY2(terminou, "the run's thread still waited for the window's answer 10 s after the end");
        painel.acompanhamentoTerminado();
        QCoreApplication::processEvents();
        QCOMPARE(respostas, (QList<widgets::MessageButton>{widgets::MessageButton::No, widgets::MessageButton::Ok,
                                                          widgets::MessageButton::Cancel}));
        QCOMPARE(m_amb.caixas().texts(), QStringList());
    }

    // A question on screen when the program is told to end: the run takes
    // the escape answer, not the one the closing box gives back.
    void encerramentoComPerguntaNaTela()
    {
        TfrmGeraArquivoTXT janela;
        PainelJanela painel(janela);
        m_amb.caixas().setResponder([&](const widgets::MessageRequest &) {
            painel.encerra();
            return widgets::MessageButton::Yes;
        });
        widgets::MessageButton resposta = widgets::MessageButton::None;
        emOutraLinha(painel, [&] {
            widgets::MessageRequest r;
            r.caption = QStringLiteral("Confirmação");
            r.text = QStringLiteral("Substituir Arquivo Existente: X.zip?");
            r.buttons = widgets::Buttons::YesNo;
            resposta = painel.mensagem(r);
        });
        m_amb.caixas().setResponder({});
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(resposta, widgets::MessageButton::No);
    }

    // The window's own question on screen (closing the window during the
    // run): the run's boxes wait behind it, and the run with them. "Não":
    // they come after it, in order. "Sim" while the writers go: what the
    // stopping run says is dropped (its questions take their escape
    // answer), an error still shows. A run whose writers had ended, or end
    // after the "Sim" (the stop came too late to stop anything), shows what
    // it says from then on: its end.
    void perguntaDaJanelaRetemAsCaixas_data()
    {
        QTest::addColumn<bool>("escritoresAntes");   // the writers ended before the question
        QTest::addColumn<bool>("sim");
        QTest::addColumn<bool>("escritoresDepois");  // the writers end after the answer
        QTest::addColumn<QStringList>("mostradas");
        QTest::addColumn<QList<widgets::MessageButton>>("respostas");
        using B = widgets::MessageButton;
        QTest::newRow("Nao") << false << false << false << QStringList{"Substituir?", "Fim", "disco cheio"}
                             << QList<B>{B::Yes, B::Yes};
        QTest::newRow("Sim while the writers go") << false << true << false << QStringList{"disco cheio"}
                                                  << QList<B>{B::No, B::Ok};
        QTest::newRow("Sim after the writers ended") << true << true << false
                                                     << QStringList{"Substituir?", "Fim", "disco cheio"}
                                                     << QList<B>{B::Yes, B::Yes};
        QTest::newRow("Sim, then the writers end") << false << true << true << QStringList{"Fim", "disco cheio"}
                                                   << QList<B>{B::No, B::Yes};
    }

    void perguntaDaJanelaRetemAsCaixas()
    {
        QFETCH(bool, escritoresAntes);
        QFETCH(bool, sim);
        QFETCH(bool, escritoresDepois);
        QFETCH(QStringList, mostradas);
        QFETCH(QList<widgets::MessageButton>, respostas);
        TfrmGeraArquivoTXT janela;
        PainelJanela painel(janela);
        // The wait window is this test's only window: its closing must not
        // end the application.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        const auto restaura = qScopeGuard([] { QGuiApplication::setQuitOnLastWindowClosed(true); });
        m_amb.caixas().setResponder([](const widgets::MessageRequest &) { return widgets::MessageButton::Yes; });
        const auto pedido = [](const QString &texto, const widgets::MessageButtons &botoes) {
            widgets::MessageRequest r;
            r.text = texto;
            r.buttons = botoes;
            return r;
        };
        QList<widgets::MessageButton> obtidas;
        std::atomic<bool> perguntou = false;
        QEventLoop espera;
        QThread *linha = QThread::create([&] {
            if (escritoresAntes)
                painel.escritoresTerminados();
            painel.iniciaEspera(QStringLiteral("Aguarde..."));
            perguntou = true;
            obtidas << painel.mensagem(pedido(QStringLiteral("Substituir?"), widgets::Buttons::YesNo));
            if (escritoresDepois)
                painel.escritoresTerminados();
            obtidas << painel.mensagem(pedido(QStringLiteral("Fim"), widgets::Buttons::Ok));
            painel.mostraErro(std::make_exception_ptr(std::runtime_error("disco cheio")));
            painel.terminaEspera();
        });
        QObject::connect(linha, &QThread::finished, &espera, &QEventLoop::quit);
        const auto esperaVisivel = [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<Tfrmaguarde *>(w) && w->isVisible())
                    return true;
            return false;
        };
        painel.acompanhaExecucao();
        painel.retem();   // the question is up
        linha->start();
        QTRY_VERIFY(perguntou);
        QTest::qWait(200);   // the run's question reaches the window, which holds it
        const qsizetype duranteAPergunta = m_amb.caixas().count();
        QVERIFY2(!esperaVisivel(), "the wait window covers the question");
        if (sim)
            painel.dispensaMensagens();
        painel.solta();
        QVERIFY(esperaVisivel());
        QTimer::singleShot(10000, &espera, &QEventLoop::quit);
        espera.exec();
        // The thread sends `finished` just before it has ended.
        const bool terminou = linha->wait(QDeadlineTimer(5000));
        if (!terminou) {
            painel.encerra();
            linha->wait();
        }
        delete linha;
        painel.acompanhamentoTerminado();
        m_amb.caixas().setResponder({});

        QCOMPARE(duranteAPergunta, 0);
        QVERIFY2(terminou, "the run's thread still waited 10 s after the question was answered");
        QCOMPARE(m_amb.caixas().texts(), mostradas);
        QCOMPARE(obtidas, respostas);
    }

    // The error page asked for by the run waits for the run's end: a
    // message the run shows after asking for it comes without it.
    void paginaDeErrosNoFim()
    {
        TfrmGeraArquivoTXT janela;
        PainelJanela painel(janela);
        janela.PageGeral->setTabVisible(TfrmGeraArquivoTXT::PaginaErros, false);
        bool paginaNaMensagem = true;
        m_amb.caixas().setResponder([&](const widgets::MessageRequest &) {
            paginaNaMensagem = janela.PageGeral->isTabVisible(TfrmGeraArquivoTXT::PaginaErros);
            return widgets::MessageButton::None;
        });
        emOutraLinha(painel, [&] {
            painel.mostraPaginaErros();
            widgets::MessageRequest r;
            r.text = QStringLiteral("Não foi possível zipar os arquivos!!");
            painel.mensagem(r);
        });
        m_amb.caixas().setResponder({});
        QVERIFY(!paginaNaMensagem);
        QVERIFY(janela.PageGeral->isTabVisible(TfrmGeraArquivoTXT::PaginaErros));
        QCOMPARE(janela.PageGeral->currentIndex(), int(TfrmGeraArquivoTXT::PaginaErros));
    }

    // However often the run reports, the progress bar changes at the
    // panel's pace, not once per report; and it does change while the run
    // goes.
    void progressoNoRitmoDaJanela()
    {
        TfrmGeraArquivoTXT janela;
        PainelJanela painel(janela);
        int mudancas = 0;
        connect(janela.GParte, &QProgressBar::valueChanged, this, [&] { ++mudancas; });
        long relatos = 0;
        emOutraLinha(painel, [&] {
            QElapsedTimer relogio;
            relogio.start();
            while (relogio.elapsed() < 600)
                painel.progressoParte(int(++relatos % 100000), 100000);
        });
        QVERIFY2(mudancas >= 3, qPrintable(QString::number(mudancas)));
        QVERIFY2(mudancas <= 600 / PainelJanela::kIntervaloMs + 3, qPrintable(QString::number(mudancas)));
        QVERIFY(relatos > 1000);
    }
};

QTEST_MAIN(TstPainelJanela)
#include "tst_painel_janela.moc"
