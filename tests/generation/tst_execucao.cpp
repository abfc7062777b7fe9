// The month's run as an object of the engine, without a window, on the
// sample municipality: how it ends (concluded, refused at a check, stopped,
// ended by an error), what it says, and how its documents reach the month
// folder: all together at the end, each whole, nothing half-written left.

#include "geracao_teste.h"

#include "documentos.h"
#include "execucao.h"

#include <QDir>
#include <QtTest>

using namespace geracao;

Q_DECLARE_METATYPE(ResultadoExecucao::Fim)
Q_DECLARE_METATYPE(ResultadoExecucao::Campo)

namespace {

const QString kSucesso = QStringLiteral("Arquivos Gerados Com Sucesso!");
const QString kCancelada = QStringLiteral("Operação Cancelada. Verifique os Erros ocorridos.");

} // namespace

class TstExecucao : public QObject
{
    Q_OBJECT

    GeracaoTeste base{Banco::amostra()};

    // March for the prefecture consolidated, the registers' group only.
    Escolhas escolhas() const
    {
        Escolhas e = base.escolhasDoMes(QStringLiteral("03"), Responsavel::PR);
        e.CheckTOD = false;
        for (const GrupoDocumentos &grupo : gruposDocumentos())
            e.*grupo.marcado = grupo.extensao == QLatin1String(".BAS");
        return e;
    }

    QString pastaDoMes() const { return QDir(base.caminhoSaida()).filePath(QStringLiteral("03")); }

    // The month folder's entries: the documents, and any temporary file left.
    QStringList entradas() const
    {
        return QDir(pastaDoMes()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    ResultadoExecucao executa(const Escolhas &e)
    {
        ExecucaoGeracao execucao(base.gerador());
        execucao.inicia();
        return execucao.executa(e);
    }

private slots:
    void init()
    {
        base.painel = PainelMemoria();
        base.caixas().clear();
        QDir(pastaDoMes()).removeRecursively();
        QDir().mkpath(base.caminhoSaida());
    }

    // A run to its end: the success message, the documents in place, the
    // progress cleared, the printing's work files there.
    void concluida()
    {
        const ResultadoExecucao r = executa(escolhas());
        QCOMPARE(base.caixas().texts(), QStringList{kSucesso});
        QCOMPARE(r.fim, ResultadoExecucao::Fim::Concluida);
        QVERIFY(r.documentosIniciados);
        QVERIFY(!r.comErros);
        QCOMPARE(entradas(), (QStringList{"CB201303.BAS", "GE201303.BAS", "OD201303.BAS", "UG201303.BAS",
                                          "XC201303.BAS"}));
        QCOMPARE(base.painel.todos, 0);
        QCOMPARE(base.painel.parte, 0);
        QCOMPARE(base.painel.status, QString());
        QVERIFY(QFile::exists(Gerador::caminhoArquivoTrabalho(ArquivoTrabalho::Etiqueta)));
        QCOMPARE(base.gerador().CdsOficio->recordCount(), 5);
    }

    // A check that fails ends the run with its message and names the
    // control where the user must act; nothing is written.
    void recusada_data()
    {
        QTest::addColumn<QString>("municipio");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<ResultadoExecucao::Campo>("foco");
        QTest::newRow("no municipality") << "000" << 3 << "É Necessário escolher um Código de Municipio!"
                                         << ResultadoExecucao::Campo::Municipio;
        QTest::newRow("no month") << "063" << -1 << "Escolha o Mês de Referência !" << ResultadoExecucao::Campo::Mes;
    }
    void recusada()
    {
        QFETCH(QString, municipio);
        QFETCH(int, mes);
        QFETCH(QString, mensagem);
        QFETCH(ResultadoExecucao::Campo, foco);
        Escolhas e = escolhas();
        e.EdMunicipio = municipio;
        e.CboMesSIMIndice = mes;
        const ResultadoExecucao r = executa(e);
        QCOMPARE(r.fim, ResultadoExecucao::Fim::Recusada);
        QCOMPARE(r.foco, foco);
        QVERIFY(!r.documentosIniciados);
        QCOMPARE(base.caixas().texts(), QStringList{mensagem});
        QVERIFY(!QDir(pastaDoMes()).exists());
    }

    // The documents take their places together when the writers end: while
    // the run goes, the folder holds the old delivery whole.
    void documentosNoLugarAoFim()
    {
        QVERIFY(QDir().mkpath(pastaDoMes()));
        QFile antigo(QDir(pastaDoMes()).filePath(QStringLiteral("GE201303.BAS")));
        QVERIFY(antigo.open(QIODevice::WriteOnly));
        antigo.write("entrega anterior\r\n");
        antigo.close();
        QByteArray visto;
        base.painel.aoProcessarEventos = [&] {
            // The first document is finished (GE, then CB being written).
            if (base.painel.todos == 2 && visto.isEmpty())
                visto = conteudoArquivo(antigo.fileName());
        };
        const ResultadoExecucao r = executa(escolhas());
        QCOMPARE(r.fim, ResultadoExecucao::Fim::Concluida);
        QCOMPARE(visto, QByteArray("entrega anterior\r\n"));
        QVERIFY(conteudoArquivo(antigo.fileName()).startsWith("\"101\""));
        QCOMPARE(entradas().size(), 5);
    }

    // "Cancelar" during the second document: it is finished and in place
    // with the first, the stop message follows, no later document is
    // written and nothing half-written is left.
    void parada()
    {
        base.painel.aoProcessarEventos = [&] {
            if (base.painel.linhas.size() == 2)
                base.estado.Cancelado = true;
        };
        const ResultadoExecucao r = executa(escolhas());
        QCOMPARE(r.fim, ResultadoExecucao::Fim::Parada);
        QVERIFY(r.documentosIniciados);
        QCOMPARE(base.caixas().texts(), QStringList{kCancelada});
        QCOMPARE(entradas(), (QStringList{"CB201303.BAS", "GE201303.BAS"}));
        QVERIFY(base.painel.paginaErros);
        QCOMPARE(base.painel.todos, 0);
    }

    // "Cancelar" once the writers have ended: nothing is left to stop. The
    // panel hears that the writers ended before the documents take their
    // places; the run goes to its end and says so, and the stop flag is
    // cleared at its end.
    void paradaDepoisDosEscritores()
    {
        int documentosAoFim = -1;
        QStringList noLugar;
        base.painel.aoTerminarEscritores = [&] {
            documentosAoFim = base.painel.linhas.size();
            noLugar = QDir(pastaDoMes()).entryList({QStringLiteral("*.BAS")}, QDir::Files);
            base.estado.Cancelado = true;
        };
        const ResultadoExecucao r = executa(escolhas());
        QCOMPARE(r.fim, ResultadoExecucao::Fim::Concluida);
        QCOMPARE(documentosAoFim, 5);
        QCOMPARE(noLugar, QStringList());
        QCOMPARE(base.caixas().texts(), QStringList{kSucesso});
        QCOMPARE(entradas().size(), 5);
        QVERIFY(!base.estado.Cancelado);
        QVERIFY(!base.painel.paginaErros);
    }

    // A document that cannot take its place (a folder has its name) ends
    // the run with an error that names it; the final step still runs, no
    // success is said, and no temporary file is left.
    void erroAoPorNoLugar()
    {
        QVERIFY(QDir().mkpath(QDir(pastaDoMes()).filePath(QStringLiteral("UG201303.BAS/x"))));
        const ResultadoExecucao r = executa(escolhas());
        QCOMPARE(r.fim, ResultadoExecucao::Fim::Erro);
        QVERIFY(r.erro);
        QCOMPARE(base.painel.erros.size(), 1);
        QVERIFY2(base.painel.erros.first().contains(QLatin1String("UG201303.BAS")), qPrintable(base.painel.erros.first()));
        QCOMPARE(base.caixas().texts(), QStringList());
        QCOMPARE(base.painel.todos, 0);
        // The rows of the files that did not take their place show the error
        // image; those in place keep theirs.
        QStringList imagens;
        for (const PainelMemoria::Linha &linha : std::as_const(base.painel.linhas))
            imagens << linha.arquivo.left(2) + u'=' + QString::number(linha.imagem);
        QCOMPARE(imagens, (QStringList{"GE=1", "CB=1", "XC=1", "UG=0", "OD=0"}));
        for (const QString &entrada : entradas())
            QVERIFY2(!entrada.contains(QLatin1String(".~")), qPrintable(entrada));
    }
};

QTEST_MAIN(TstExecucao)
#include "tst_execucao.moc"
