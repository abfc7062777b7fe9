// The program asked to end while a month is generated, in every way it can
// be asked (the system's signals, the end of the desktop session, the
// module's own request, any exit of the application) and at the moments of
// a run that matter (the click, the middle of a document, a question on
// screen, the question of the close button on screen or answered "Sim", the
// documents taking their places). The module runs in a process of its own
// (auxiliar_encerramento) on the sample municipality; it must end, show
// nothing after the request, stop the run after its current document (the
// documents finished in place, the others as the earlier delivery left
// them, nothing staged left behind), take the escape answer to the
// question, and leave no attachment of the database.
//
// Then the main window's close button during a run, as the user answers
// its question: "Sim" while a document is written stops the run after it
// and ends the program; "Sim" after the run went to its end while the
// question was up shows the run's end, then ends the program; "Não" lets
// the run go to its end and its box, and the program stays until closed
// again. No box of the run lands on top of the question.
//
// A watchdog fails in seconds, naming what it waited for, instead of
// hanging.

#include "instalacao_teste.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

namespace {

constexpr int kVigiaMs = 30000;

// The registers of March in the order the run writes them.
const QStringList kDocumentos = {QStringLiteral("GE201303.BAS"), QStringLiteral("CB201303.BAS"),
                                 QStringLiteral("XC201303.BAS"), QStringLiteral("UG201303.BAS"),
                                 QStringLiteral("OD201303.BAS")};
const QByteArray kAntigo = "\"ENTREGA ANTERIOR\"\r\n";
const QByteArray kZipAntigo = "arquivo zip da entrega anterior";
const QString kZip = QStringLiteral("063201303P000001.zip");
// The run's end boxes.
const QString kSucesso = QStringLiteral("Arquivos Gerados Com Sucesso!");
const QString kComErro = QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!");

QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool grava(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

#ifdef Q_OS_UNIX
int sinal(const QString &modo)
{
    if (modo == u"SIGTERM")
        return SIGTERM;
    if (modo == u"SIGHUP")
        return SIGHUP;
    if (modo == u"SIGINT")
        return SIGINT;
    return 0;
}
#endif

} // namespace

class TstEncerramentoExecucao : public QObject
{
    Q_OBJECT

    InstalacaoTeste m_inst{Banco::amostra()};
    std::unique_ptr<QTemporaryDir> m_saida;

    QString pastaMes() const { return QDir(m_saida->path()).filePath(QStringLiteral("03")); }

    // What the program wrote and how it ended.
    struct Fim
    {
        QString relato;          // its output and errors, to name a failure
        bool normal = false;     // ended by itself (not killed by the watchdog)
        int codigo = -1;
        QStringList caixas;      // "CAIXA|..." lines
        QStringList sobrepostas; // boxes shown over another box
        QStringList arquivos;    // the status list: file, lines
        QStringList linhas;
        QString conexoes;
        bool pronto = false;
    };

    // The earlier delivery of the month, and its archive when asked.
    void entregaAnterior(bool comZip)
    {
        QVERIFY(QDir().mkpath(pastaMes()));
        for (const QString &documento : kDocumentos)
            QVERIFY(grava(QDir(pastaMes()).filePath(documento), kAntigo));
        if (comZip)
            QVERIFY(grava(QDir(pastaMes()).filePath(kZip), kZipAntigo));
    }

    // Runs the module in a process of its own at the moment, ended in the
    // way; a signal is sent when the program says the moment has come.
    // Fails the test when the program has not ended in kVigiaMs.
    void executa(const QString &momento, const QString &modo, Fim &fim)
    {
        QProcess programa;
        programa.setProgram(QStringLiteral(AUXILIAR_ENCERRAMENTO));
        programa.setArguments({m_inst.programa(), m_saida->path(), momento, modo});
        // The module's windows need a screen: offscreen unless one is named.
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        if (!ambiente.contains(QStringLiteral("QT_QPA_PLATFORM")))
            ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        programa.setProcessEnvironment(ambiente);
        programa.start();
        QVERIFY2(programa.waitForStarted(kVigiaMs), qPrintable(programa.errorString()));
        QString saida;
        const auto le = [&] { saida += QString::fromUtf8(programa.readAllStandardOutput()); };
        const auto falha = [&](const QString &oQue) {
            programa.kill();
            programa.waitForFinished(kVigiaMs);
            le();
            return QStringLiteral("%1 (%2, %3); its output:\n%4\n%5")
                .arg(oQue, momento, modo, saida, QString::fromLocal8Bit(programa.readAllStandardError()));
        };
        const QDeadlineTimer prazo(kVigiaMs);
#ifdef Q_OS_UNIX
        if (const int numero = sinal(modo)) {
            while (!saida.contains(QLatin1String("PRONTO\n")) && programa.state() == QProcess::Running
                   && !prazo.hasExpired()) {
                programa.waitForReadyRead(50);
                le();
            }
            if (!saida.contains(QLatin1String("PRONTO\n")))
                QFAIL(qPrintable(falha(QStringLiteral("the run never came to its moment"))));
            QCOMPARE(::kill(pid_t(programa.processId()), numero), 0);
        }
#endif
        if (!programa.waitForFinished(int(prazo.remainingTime())))
            QFAIL(qPrintable(falha(QStringLiteral("the program had not ended %1 s after its start").arg(kVigiaMs / 1000))));
        le();
        fim.relato = saida + u'\n' + QString::fromLocal8Bit(programa.readAllStandardError());
        fim.normal = programa.exitStatus() == QProcess::NormalExit;
        fim.codigo = programa.exitCode();
        fim.pronto = saida.contains(QLatin1String("PRONTO\n"));
        for (const QString &linha : saida.split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList partes = linha.split(u'|');
            if (partes.first() == u"CAIXA")
                fim.caixas << linha;
            if (partes.first() == u"SOBREPOSTA")
                fim.sobrepostas << linha;
            if (partes.first() == u"LINHA" && partes.size() == 3) {
                fim.arquivos << partes.at(1);
                fim.linhas << partes.at(2);
            }
            if (partes.first() == u"CONEXOES")
                fim.conexoes = partes.value(1);
        }
    }

    // The run's documents: each begun one finished and in place, the others
    // the earlier delivery's, whole; nothing staged left, nothing else
    // written there (but the earlier archive when there was one).
    void confereDocumentos(const Fim &fim, bool comZip)
    {
        QVERIFY2(!fim.arquivos.isEmpty() && kDocumentos.mid(0, fim.arquivos.size()) == fim.arquivos,
                 qPrintable(fim.relato));
        for (const QString &documento : kDocumentos) {
            const QByteArray bytes = conteudo(QDir(pastaMes()).filePath(documento));
            const qsizetype i = fim.arquivos.indexOf(documento);
            if (i < 0) {
                QCOMPARE(bytes, kAntigo);
                continue;
            }
            QVERIFY2(bytes != kAntigo && bytes.endsWith("\r\n"), qPrintable(documento));
            QCOMPARE(QString::number(bytes.count("\r\n")), fim.linhas.at(i));
        }
        QStringList esperadas = kDocumentos;
        if (comZip)
            esperadas << kZip;
        esperadas.sort();
        QCOMPARE(QDir(pastaMes()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                 esperadas);
    }

    static QString caixaPerguntaFechar()
    {
        return QStringLiteral("CAIXA|0|Confirmação|A geração dos arquivos está em andamento.\\rDeseja interrompê-la?");
    }

private slots:
    void init()
    {
        m_saida = std::make_unique<QTemporaryDir>();
        QVERIFY(m_saida->isValid());
        // The embedded engine lets one process open the database: the module's.
        m_inst.fechaConexao();
    }

    void encerraDuranteExecucao_data()
    {
        QTest::addColumn<QString>("momento");
        QTest::addColumn<QString>("modo");
        const QStringList momentos = {QStringLiteral("clique"),     QStringLiteral("documento"),
                                      QStringLiteral("pergunta"),   QStringLiteral("fechamento"),
                                      QStringLiteral("parando"),    QStringLiteral("colocacao")};
        QStringList modos = {QStringLiteral("encerraAPedidoDoSistema")};
#ifdef Q_OS_UNIX
        modos.prepend(QStringLiteral("SIGTERM"));
#endif
        for (const QString &momento : momentos) {
            for (const QString &modo : std::as_const(modos))
                QTest::newRow(qPrintable(momento + u' ' + modo)) << momento << modo;
        }
        // The other ways, in the middle of a document and with a question open.
        QStringList outros = {QStringLiteral("sessao"), QStringLiteral("exit")};
#ifdef Q_OS_UNIX
        outros = QStringList{QStringLiteral("SIGHUP"), QStringLiteral("SIGINT")} + outros;
#endif
        for (const QString &modo : std::as_const(outros)) {
            for (const QString &momento : {QStringLiteral("documento"), QStringLiteral("pergunta"),
                                           QStringLiteral("fechamento"), QStringLiteral("parando")})
                QTest::newRow(qPrintable(momento + u' ' + modo)) << momento << modo;
        }
    }

    void encerraDuranteExecucao()
    {
        QFETCH(QString, momento);
        QFETCH(QString, modo);

        const bool pergunta = momento == u"pergunta";
        entregaAnterior(pergunta);
        Fim fim;
        executa(momento, modo, fim);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(fim.normal, qPrintable(fim.relato));
        QVERIFY2(fim.codigo == 0, qPrintable(fim.relato));
        QVERIFY2(fim.pronto, qPrintable(fim.relato));

        // Nothing was shown after the request, and before it only the
        // question of the moment.
        QStringList antes;
        if (pergunta)
            antes << QStringLiteral("CAIXA|0|Confirmação|Substituir Arquivo Existente: ")
                         + QDir::toNativeSeparators(QDir(pastaMes()).filePath(kZip)) + u'?';
        const bool fechamento = momento == u"fechamento" || momento == u"parando";
        if (fechamento)
            antes << caixaPerguntaFechar();
        if (momento == u"clique") {
            // The request may come after a box of the run's end.
            QVERIFY2(fim.caixas.filter(QLatin1String("CAIXA|1|")).isEmpty(), qPrintable(fim.relato));
        } else if (fechamento) {
            QCOMPARE(fim.caixas.size(), 1);
            QVERIFY2(fim.caixas.first().startsWith(antes.first()), qPrintable(fim.caixas.first()));
        } else {
            QVERIFY2(fim.caixas == antes, qPrintable(fim.caixas.join(u'\n')));
        }
        // The run's connection and the windows' are closed.
        QCOMPARE(fim.conexoes, QStringLiteral("0"));

        // The run stopped after its current document: the documents it
        // began form the run's first ones; after a question or at the
        // placing, every document was begun.
        if (momento == u"documento" || fechamento)
            QCOMPARE(fim.arquivos, kDocumentos.mid(0, 2));
        else if (momento != u"clique")
            QCOMPARE(fim.arquivos, kDocumentos);
        confereDocumentos(fim, pergunta);
        // The question took its escape answer: the earlier archive stays.
        if (pergunta)
            QCOMPARE(conteudo(QDir(pastaMes()).filePath(kZip)), kZipAntigo);
    }

    // The main window's close button during a run, and the user's answer.
    void fecharDuranteExecucao_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<bool>("todos");   // every document written (else the run stopped after the second)
        QTest::addColumn<bool>("fimDaExecucao");   // the run's end box shown, after the question
        QTest::newRow("Sim while a document is written") << "fechar-sim" << false << false;
        QTest::newRow("Sim after the run ended while the question was up") << "fechar-sim-fim" << true << true;
        QTest::newRow("Nao: the run goes on, the program stays") << "fechar-nao" << true << true;
    }

    void fecharDuranteExecucao()
    {
        QFETCH(QString, modo);
        QFETCH(bool, todos);
        QFETCH(bool, fimDaExecucao);

        entregaAnterior(false);
        Fim fim;
        executa(QStringLiteral("documento"), modo, fim);
        if (QTest::currentTestFailed())
            return;
        // The program ended by itself ("Não": at the second close), as a
        // program ends when its last window closes.
        QVERIFY2(fim.normal, qPrintable(fim.relato));
        QVERIFY2(fim.codigo == 0, qPrintable(fim.relato));
        QCOMPARE(fim.conexoes, QStringLiteral("0"));

        // The question first; no box of the run on top of it; the run's end
        // after it when the run got to its end, and no cancel notice.
        QVERIFY2(!fim.caixas.isEmpty() && fim.caixas.first().startsWith(caixaPerguntaFechar()),
                 qPrintable(fim.relato));
        QVERIFY2(fim.sobrepostas.isEmpty(), qPrintable(fim.sobrepostas.join(u'\n')));
        if (fimDaExecucao) {
            QCOMPARE(fim.caixas.size(), 2);
            QVERIFY2(fim.caixas.at(1) == QStringLiteral("CAIXA|0|Atenção|") + kSucesso
                         || fim.caixas.at(1) == QStringLiteral("CAIXA|0|Atenção|") + kComErro,
                     qPrintable(fim.caixas.at(1)));
        } else {
            QCOMPARE(fim.caixas.size(), 1);
        }

        QCOMPARE(fim.arquivos, todos ? kDocumentos : kDocumentos.mid(0, 2));
        confereDocumentos(fim, false);
    }
};

QTEST_GUILESS_MAIN(TstEncerramentoExecucao)
#include "tst_encerramento_execucao.moc"
