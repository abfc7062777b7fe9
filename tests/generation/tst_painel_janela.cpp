// The generation window as the panel of a run on another thread: the
// window changes only on its own thread, a few times a second however often
// the run reports, and a message waits until what the run showed before it
// is on screen.

#include "instalacao_teste.h"

#include "painel_janela.h"
#include "gerararquivotxt.h"

#include <QProgressBar>
#include <QThread>
#include <QTreeWidget>
#include <QtTest>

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
