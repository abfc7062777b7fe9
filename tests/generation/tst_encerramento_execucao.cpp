// The program asked to end while a month is generated, in every way it can
// be asked (the system's signals, the end of the desktop session, the
// module's own request, any exit of the application) and at the moments of
// a run that matter (the click, the middle of a document, a question on
// screen, the documents taking their places). The module runs in a process
// of its own (auxiliar_encerramento) on the sample municipality; it must
// end, show nothing after the request, stop the run after its current
// document (the documents finished in place, the others as the earlier
// delivery left them, nothing staged left behind), take the escape answer
// to the question, and leave no attachment of the database. A watchdog
// fails in seconds, naming what it waited for, instead of hanging.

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
        const QStringList momentos = {QStringLiteral("clique"), QStringLiteral("documento"), QStringLiteral("pergunta"),
                                      QStringLiteral("colocacao")};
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
            for (const QString &momento : {QStringLiteral("documento"), QStringLiteral("pergunta")})
                QTest::newRow(qPrintable(momento + u' ' + modo)) << momento << modo;
        }
    }

    void encerraDuranteExecucao()
    {
        QFETCH(QString, momento);
        QFETCH(QString, modo);

        // The earlier delivery of the month, and its archive when the
        // question is the moment.
        QVERIFY(QDir().mkpath(pastaMes()));
        for (const QString &documento : kDocumentos)
            QVERIFY(grava(QDir(pastaMes()).filePath(documento), kAntigo));
        const bool pergunta = momento == u"pergunta";
        if (pergunta)
            QVERIFY(grava(QDir(pastaMes()).filePath(kZip), kZipAntigo));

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
        const QString erros = QString::fromLocal8Bit(programa.readAllStandardError());
        const QString relato = saida + u'\n' + erros;
        QVERIFY2(programa.exitStatus() == QProcess::NormalExit, qPrintable(relato));
        QVERIFY2(programa.exitCode() == 0, qPrintable(relato));
        QVERIFY2(saida.contains(QLatin1String("PRONTO\n")), qPrintable(relato));

        QStringList caixas, arquivos, linhas;
        QString conexoes;
        for (const QString &linha : saida.split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList partes = linha.split(u'|');
            if (partes.first() == u"CAIXA")
                caixas << linha;
            if (partes.first() == u"LINHA" && partes.size() == 3) {
                arquivos << partes.at(1);
                linhas << partes.at(2);
            }
            if (partes.first() == u"CONEXOES")
                conexoes = partes.value(1);
        }
        // Nothing was shown after the request, and before it only the
        // question of the moment.
        const QStringList antes = pergunta ? QStringList{QStringLiteral("CAIXA|0|Confirmação|Substituir Arquivo Existente: ")
                                                         + QDir::toNativeSeparators(QDir(pastaMes()).filePath(kZip))
                                                         + u'?'}
                                           : QStringList();
        if (momento == u"clique") {
            // The request may come after a box of the run's end.
            QVERIFY2(caixas.filter(QLatin1String("CAIXA|1|")).isEmpty(), qPrintable(relato));
        } else {
            QVERIFY2(caixas == antes, qPrintable(caixas.join(u'\n')));
        }
        // The run's connection and the windows' are closed.
        QCOMPARE(conexoes, QStringLiteral("0"));

        // The run stopped after its current document: the documents it
        // began form the run's first ones; after a question or at the
        // placing, every document was begun.
        if (momento == u"documento")
            QCOMPARE(arquivos, kDocumentos.mid(0, 2));
        else if (momento != u"clique")
            QCOMPARE(arquivos, kDocumentos);
        QVERIFY2(!arquivos.isEmpty() && kDocumentos.mid(0, arquivos.size()) == arquivos, qPrintable(relato));
        // Each begun document was finished and is in place; the others are
        // the earlier delivery's, whole.
        for (const QString &documento : kDocumentos) {
            const QByteArray bytes = conteudo(QDir(pastaMes()).filePath(documento));
            const qsizetype i = arquivos.indexOf(documento);
            if (i < 0) {
                QCOMPARE(bytes, kAntigo);
                continue;
            }
            QVERIFY2(bytes != kAntigo && bytes.endsWith("\r\n"), qPrintable(documento));
            QCOMPARE(QString::number(bytes.count("\r\n")), linhas.at(i));
        }
        // The question took its escape answer: the earlier archive stays.
        if (pergunta)
            QCOMPARE(conteudo(QDir(pastaMes()).filePath(kZip)), kZipAntigo);
        // Nothing staged is left, and nothing else was written there.
        QStringList esperadas = kDocumentos;
        if (pergunta)
            esperadas << kZip;
        esperadas.sort();
        QCOMPARE(QDir(pastaMes()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                 esperadas);
    }
};

QTEST_GUILESS_MAIN(TstEncerramentoExecucao)
#include "tst_encerramento_execucao.moc"
