// The month's run as an object of the engine, without a window, on the
// sample municipality: how it ends (concluded, refused at a check, stopped,
// ended by an error), what it says, and how its documents reach the month
// folder: all together at the end, each whole, nothing half-written left.

#include "geracao_teste.h"

#include "documentos.h"
#include "execucao.h"
#include "inifile.h"
#include "pastames.h"
#include "pastasemescrita.h"
#include "plainfile.h"
#include "stagedfile.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QtTest>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace geracao;

Q_DECLARE_METATYPE(ResultadoExecucao::Fim)
Q_DECLARE_METATYPE(ResultadoExecucao::Campo)

namespace {

const QString kSucesso = QStringLiteral("Arquivos Gerados Com Sucesso!");
const QString kCancelada = QStringLiteral("Operação Cancelada. Verifique os Erros ocorridos.");
const QStringList kDocumentos{"CB201303.BAS", "GE201303.BAS", "OD201303.BAS", "UG201303.BAS", "XC201303.BAS"};

void escreve(const QString &caminho, const QByteArray &dados)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(dados), dados.size());
}

// The names and contents of a folder's files.
QMap<QString, QByteArray> conteudoPasta(const QString &pasta)
{
    QMap<QString, QByteArray> arquivos;
    for (const QString &nome : QDir(pasta).entryList(QDir::Files | QDir::Hidden))
        arquivos.insert(nome, conteudoArquivo(QDir(pasta).filePath(nome)));
    return arquivos;
}

// The journal a run killed while its documents took their places leaves
// (the staged names with their documents' names, then the removals), as
// the publication writes it.
QByteArray diario(const QStringList &linhas)
{
    QByteArray texto = "STAGED FILES 1\n";
    for (const QString &linha : linhas)
        texto += linha.toUtf8() + '\n';
    return texto + "END\t" + QByteArray::number(linhas.size()) + '\n';
}

} // namespace

class TstExecucao : public QObject
{
    Q_OBJECT

    GeracaoTeste base{Banco::amostra()};

    // March (or another month) for the prefecture consolidated, the
    // registers' group only, and the budget documents in the budget run "00".
    Escolhas escolhas(const QString &mes = QStringLiteral("03")) const
    {
        Escolhas e = base.escolhasDoMes(mes, Responsavel::PR);
        e.CheckTOD = false;
        for (const GrupoDocumentos &grupo : gruposDocumentos())
            e.*grupo.marcado = grupo.extensao == QLatin1String(".BAS")
                || (mes == u"00" && grupo.extensao == QLatin1String(".ORC"));
        return e;
    }

    QString pastaDoMes(const QString &mes = QStringLiteral("03")) const { return QDir(base.caminhoSaida()).filePath(mes); }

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

    QString naPasta(const QString &nome) const { return QDir(pastaDoMes()).filePath(nome); }

    // The output folder saved as the window saves it, for the program's start.
    void salvaCaminho() { profile::IniFile(arquivoParametros()).writeString("VARUR", "CAMINHO", base.caminhoSaida()); }

    // What a run that holds the folder, or that a crash interrupted while
    // its documents took their places, leaves there: its journal, GE201303.BAS
    // staged to replace the earlier delivery's, and CB201303.BAS being written.
    void deixaTrocaInterrompida()
    {
        QVERIFY(QDir().mkpath(pastaDoMes()));
        escreve(naPasta("GE201303.BAS"), "entrega anterior\r\n");
        escreve(naPasta("GE201303.BAS.~0123abcd"), "nova entrega\r\n");
        escreve(naPasta("CB201303.BAS.~89abcdef"), "\"10");
        escreve(naPasta(kArquivoDiario), diario({QStringLiteral("R\tGE201303.BAS.~0123abcd\tGE201303.BAS")}));
    }

#ifdef FILES_HELPER
    // Another run's process holding the month folder.
    bool outraExecucaoTrava(QProcess &outra)
    {
        outra.start(FILES_HELPER, {"lock", PastaMes(pastaDoMes(), QStringLiteral("03")).caminhoTrava(), "ESTACAO-07",
                                   "carlos.souza"});
        if (!outra.waitForReadyRead(10000)) {
            qWarning("the other run's process did not take the lock within 10 s");
            return false;
        }
        return outra.readLine() == "locked\n";
    }

    static void encerra(QProcess &outra)
    {
        ::kill(pid_t(outra.processId()), SIGKILL);
        if (!outra.waitForFinished(10000))
            qWarning("the other run's process did not end within 10 s of SIGKILL");
    }

    // A run to its end, during whose second document another process tries
    // to take the month folder: what that process answered.
    QByteArray outraTentaTravarDuranteExecucao()
    {
        QByteArray outra;
        base.painel.aoProcessarEventos = [&] {
            if (base.painel.todos == 2 && outra.isEmpty())
                outra = tentaTravar();
        };
        const ResultadoExecucao r = executa(escolhas());
        base.painel.aoProcessarEventos = nullptr;
        return r.fim == ResultadoExecucao::Fim::Concluida ? outra : QByteArray("the run did not conclude");
    }

    // What another process trying to take the month folder now answers:
    // "refused\n" or "locked\n".
    QByteArray tentaTravar()
    {
        QProcess outra;
        outra.start(FILES_HELPER, {"lock", PastaMes(pastaDoMes(), QStringLiteral("03")).caminhoTrava(), "ESTACAO-07",
                                   "carlos.souza"});
        outra.waitForReadyRead(10000);
        const QByteArray resposta = outra.readLine();
        if (outra.state() == QProcess::Running)
            encerra(outra);
        return resposta;
    }
#endif

private slots:
    void init()
    {
        base.painel = PainelMemoria();
        base.caixas().clear();
        QDir(pastaDoMes()).removeRecursively();
        QDir(pastaDoMes(QStringLiteral("00"))).removeRecursively();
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
        QTest::newRow("empty municipality") << "" << 3 << "É Necessário escolher um Código de Municipio!"
                                            << ResultadoExecucao::Campo::Municipio;
        // A code the court does not know is never cut nor read as another.
        const auto invalido = [](const QString &codigo) {
            return QStringLiteral("O Cód. Município (%1) não é Válido!\rInforme um código de um a três dígitos.")
                .arg(codigo);
        };
        QTest::newRow("municipality of four digits") << "1234" << 3 << invalido("1234")
                                                     << ResultadoExecucao::Campo::Municipio;
        QTest::newRow("municipality 0063") << "0063" << 3 << invalido("0063") << ResultadoExecucao::Campo::Municipio;
        QTest::newRow("municipality with a point") << "6.3" << 3 << invalido("6.3") << ResultadoExecucao::Campo::Municipio;
        QTest::newRow("municipality with a letter") << "12a" << 3 << invalido("12a")
                                                    << ResultadoExecucao::Campo::Municipio;
        QTest::newRow("negative municipality") << "-12" << 3 << invalido("-12") << ResultadoExecucao::Campo::Municipio;
        QTest::newRow("blank among the digits") << " 1 2 " << 3 << invalido("1 2")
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

    // The municipality code typed, one to three digits with blanks around
    // them or not, is the same three digits in field 2 of every document
    // and in the archive's name; the settings keep what was typed.
    void municipioDaEntrega_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("two digits") << "63" << "063";
        QTest::newRow("one digit among blanks") << " 7 " << "007";
        QTest::newRow("three digits") << "063" << "063";
        QTest::newRow("three digits, no zero") << "123" << "123";
    }
    void municipioDaEntrega()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, codigo);
        Escolhas e = escolhas();
        e.EdMunicipio = digitado;
        QCOMPARE(executa(e).fim, ResultadoExecucao::Fim::Concluida);
        QCOMPARE(base.caixas().texts(), QStringList{kSucesso});
        QCOMPARE(entradas(), kDocumentos);
        for (const QString &documento : kDocumentos) {
            const QStringList linhas = base.linhasDocumento(documento);
            QVERIFY2(!linhas.isEmpty(), qPrintable(documento));
            for (const QString &linha : linhas)
                QCOMPARE(linha.section(u',', 1, 1), u'"' + codigo + u'"');
        }
        // Blanks around a value are the profile file's layout, not its value.
        QCOMPARE(profile::IniFile(arquivoParametros()).readString("VARUR", "UNIDADE"), digitado.trimmed());

        // Zipped, the delivery's archive carries the same code.
        init();
        e.CkZipar = true;
        QCOMPARE(executa(e).fim, ResultadoExecucao::Fim::Concluida);
        QCOMPARE(base.caixas().texts(), QStringList{kSucesso});
        QCOMPARE(entradas(), QStringList{codigo + QStringLiteral("201303P000001.zip")});
    }

    // A run with errors makes no archive and says so, pointing to the
    // error log: nothing is to be zipped by hand. An older archive of the
    // name stays as it was, with the new files beside it.
    void comErrosNaoZipa_data()
    {
        QTest::addColumn<bool>("arquivoAnterior");
        QTest::newRow("no archive before") << false;
        QTest::newRow("an older archive") << true;
    }
    void comErrosNaoZipa()
    {
        QFETCH(bool, arquivoAnterior);
        const QString zip = naPasta(QStringLiteral("063201303P000001.zip"));
        if (arquivoAnterior) {
            QVERIFY(QDir().mkpath(pastaDoMes()));
            escreve(zip, "entrega anterior");
        }
        base.executa(QStringLiteral("UPDATE VARUR_GEST SET NOMEACAO = NULL WHERE CPF = '75281649337'"));
        const auto restaura = qScopeGuard([this] {
            base.executa(QStringLiteral("UPDATE VARUR_GEST SET NOMEACAO = '017/2013' WHERE CPF = '75281649337'"));
        });
        Escolhas e = escolhas();
        e.CkZipar = true;
        const ResultadoExecucao r = executa(e);
        QCOMPARE(r.fim, ResultadoExecucao::Fim::Concluida);
        QVERIFY(r.comErros);
        QVERIFY(base.painel.paginaErros);
        QCOMPARE(base.caixas().texts(),
                 (QStringList{QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"),
                              QStringLiteral("O arquivo zip não foi gerado porque a geração teve erros!\r"
                                             "Confira-os no Log de Erros, corrija-os e gere os arquivos novamente.")}));
        QCOMPARE(base.caixas().last().caption, QStringLiteral("Atenção"));
        QStringList esperadas = kDocumentos;
        if (arquivoAnterior)
            esperadas.prepend(QStringLiteral("063201303P000001.zip"));
        QCOMPARE(entradas(), esperadas);
        if (arquivoAnterior)
            QCOMPARE(conteudoArquivo(zip), QByteArray("entrega anterior"));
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
    // The documents in place, their journal cannot be removed (a folder
    // has taken its name): the run ends as written, with a warning that
    // says so and when the journal goes, never as an error; the next run in
    // the folder removes the journal and changes none of the documents.
    void diarioQueNaoSaiNaoFalhaAExecucao()
    {
        const QString diario = QDir(pastaDoMes()).filePath(kArquivoDiario);
        // Once every document is in place, a folder takes the journal's name.
        static QString diarioDaTroca;
        static bool trocado;
        diarioDaTroca = diario;
        trocado = false;
        files::setPublicationObserver([](files::PublicationStep passo, int) {
            if (passo != files::PublicationStep::JournalGoes || trocado)
                return;
            trocado = true;
            QVERIFY(QFile::rename(diarioDaTroca, diarioDaTroca + QStringLiteral(".guardado")));
            QVERIFY(QDir().mkpath(diarioDaTroca + QStringLiteral("/x")));
        });
        const auto semObservador = qScopeGuard([] { files::setPublicationObserver(nullptr); });
        const ResultadoExecucao r = executa(escolhas());
        QVERIFY(trocado);
        QCOMPARE(r.fim, ResultadoExecucao::Fim::Concluida);
        QCOMPARE(base.caixas().count(), 2);
        const QString aviso = base.caixas().texts().first();
        QCOMPARE(base.caixas().texts().last(), kSucesso);
        QVERIFY2(aviso.startsWith(QStringLiteral("Os arquivos foram gravados na pasta %1")
                                      .arg(QDir::toNativeSeparators(pastaDoMes()))),
                 qPrintable(aviso));
        // The system's own reason for a folder that cannot go as a file.
        QFile pasta(diario);
        QVERIFY(!pasta.remove());
        QVERIFY2(aviso.contains(kArquivoDiario) && aviso.contains(u'(' + pasta.errorString() + u')')
                     && aviso.endsWith(QStringLiteral("Ele será apagado na próxima geração nesta pasta.")),
                 qPrintable(aviso));
        QCOMPARE(base.caixas().at(0).icon, widgets::MessageIcon::Warning);
        const QMap<QString, QByteArray> entregue = conteudoPasta(pastaDoMes());
        QStringList nomes = kDocumentos + QStringList{kArquivoDiario + QStringLiteral(".guardado")};
        nomes.sort();
        QCOMPARE(entregue.keys(), nomes);

        // The journal as the run left it, at the next run.
        QVERIFY(QDir(diario).removeRecursively());
        QVERIFY(QFile::rename(diario + QStringLiteral(".guardado"), diario));
        base.caixas().clear();
        Escolhas e = escolhas();
        e.CheckConsolidar = false;
        e.ComboResponsavelIndice = 1;
        e.ComboResponsavel = itensResponsavel().at(1);
        QCOMPARE(executa(e).fim, ResultadoExecucao::Fim::Recusada);
        QMap<QString, QByteArray> semDiario = entregue;
        semDiario.remove(kArquivoDiario + QStringLiteral(".guardado"));
        QCOMPARE(conteudoPasta(pastaDoMes()), semDiario);
    }

#ifdef AUXILIAR_QUEDA
    // A run killed (another process, SIGKILL) while its documents take
    // their places: at the journal, in the middle of the renames, before the
    // journal goes. Then the next run in the folder or the program's start:
    // the folder holds the previous delivery whole (killed before the
    // journal) or the new one whole, and none of the run's work files.
    void quedaDuranteATroca_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<int>("passo");
        QTest::addColumn<int>("indice");
        QTest::addColumn<bool>("inicioDoPrograma");
        QTest::addColumn<bool>("novaEntrega");
        const int diario = int(files::PublicationStep::JournalTakesItsName);
        const int arquivo = int(files::PublicationStep::FileTakesItsPlace);
        const int fim = int(files::PublicationStep::JournalGoes);
        QTest::newRow("before the journal, next run") << "03" << diario << 0 << false << false;
        QTest::newRow("third file, next run") << "03" << arquivo << 3 << false << true;
        QTest::newRow("third file, program start") << "03" << arquivo << 3 << true << true;
        QTest::newRow("before the journal goes, program start") << "03" << fim << 0 << true << true;
        // The budget folder's documents are named after January.
        QTest::newRow("budget, third file, next run") << "00" << arquivo << 3 << false << true;
    }

    void quedaDuranteATroca()
    {
        QFETCH(QString, mes);
        QFETCH(int, passo);
        QFETCH(int, indice);
        QFETCH(bool, inicioDoPrograma);
        QFETCH(bool, novaEntrega);
        QCOMPARE(executa(escolhas(mes)).fim, ResultadoExecucao::Fim::Concluida);
        const QMap<QString, QByteArray> nova = conteudoPasta(pastaDoMes(mes));
        if (mes == u"03")
            QCOMPARE(nova.keys(), kDocumentos);
        QVERIFY2(nova.size() > indice, "the run writes too few documents to be killed among them");
        QMap<QString, QByteArray> anterior;
        for (const QString &nome : nova.keys()) {
            anterior.insert(nome, "entrega anterior " + nome.toLatin1() + "\r\n");
            escreve(QDir(pastaDoMes(mes)).filePath(nome), anterior.value(nome));
        }

        // The same run in a process of its own, on an installation of its
        // own, into this output folder.
        // Its installation's temporary folder, which a killed process cannot
        // remove, lies in one this test removes.
        QTemporaryDir temporariaDaQueda;
        QVERIFY(temporariaDaQueda.isValid());
        QProcess queda;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        ambiente.insert(QStringLiteral("TMPDIR"), temporariaDaQueda.path());
        queda.setProcessEnvironment(ambiente);
        queda.start(AUXILIAR_QUEDA, {base.caminhoSaida(), mes, QString::number(passo), QString::number(indice)});
        QVERIFY2(queda.waitForFinished(60000), "the run's process did not end within 60 s");
        QVERIFY2(queda.exitStatus() == QProcess::CrashExit, queda.readAllStandardError().constData());
        const QMap<QString, QByteArray> meio = conteudoPasta(pastaDoMes(mes));
        QVERIFY(meio.contains(kArquivoTrava));   // the lock a crash leaves
        if (passo == int(files::PublicationStep::FileTakesItsPlace)) {
            // Left as the crash left it: the files before the index new, the
            // others old (they take their places in the order written).
            QStringList ordem;
            for (const PainelMemoria::Linha &linha : std::as_const(base.painel.linhas)) {
                if (nova.contains(linha.arquivo))
                    ordem << linha.arquivo;
            }
            QCOMPARE(meio.value(ordem.at(indice - 2)), nova.value(ordem.at(indice - 2)));
            QCOMPARE(meio.value(ordem.at(indice - 1)), anterior.value(ordem.at(indice - 1)));
            QVERIFY(meio.contains(kArquivoDiario));
        }

        base.caixas().clear();
        if (inicioDoPrograma) {
            QCOMPARE(PastaMes::completaPublicacoesInterrompidas(), QStringList());
        } else {
            // The next run finishes the set before it looks at its entity,
            // which is not the chamber's: it writes no document.
            Escolhas e = escolhas(mes);
            e.CheckConsolidar = false;
            e.ComboResponsavelIndice = 1;
            e.ComboResponsavel = itensResponsavel().at(1);
            QCOMPARE(executa(e).fim, ResultadoExecucao::Fim::Recusada);
        }
        QCOMPARE(conteudoPasta(pastaDoMes(mes)), novaEntrega ? nova : anterior);
    }
#endif

    // Temporary files of a run that never reached its journal, or that was
    // killed while it wrote the archive (the archive's temporary name and
    // the one the zip library writes beside it), go at the next run in the
    // folder; files whose names only look like them stay.
    void temporariosDeExecucaoInterrompida()
    {
        QVERIFY(QDir().mkpath(pastaDoMes()));
        const QStringList doModulo{"GE201303.BAS.~0123abcd", "XC201303.BAS.~ffffffff", "VARUR.DIARIO.~89abcdef",
                                   "GE201203.BAS.~0123abcd", ".zip-JFOrtN",            ".zip-uaEiHf.3aznm9"};
        const QStringList alheios{"GE201303.BAS.~backup00", "GE201303.BAS.~0123ABCD", "GE201303.BAS.~0123abc",
                                  "NOTAS.TXT.~0123abcd",     "GE201303.BAS.bak",       "GE201302.BAS.~0123abcd", "GE20AB03.BAS.~0123abcd", "QQ201303.BAS.~0123abcd",
                                  ".zip-JFOrt",              ".zip-JFOrtN.txt",        "A.zip-JFOrtN",
                                  ".zip-uaEiHf.3aznm"};
        for (const QString &nome : doModulo + alheios)
            escreve(QDir(pastaDoMes()).filePath(nome), "x");
        QCOMPARE(executa(escolhas()).fim, ResultadoExecucao::Fim::Concluida);
        QStringList esperadas = kDocumentos + alheios;
        esperadas.sort();
        QStringList vistas = entradas();
        vistas.sort();
        QCOMPARE(vistas, esperadas);
    }

#ifdef Q_OS_LINUX
    // An archive's temporary file that cannot go (a run killed while it
    // zipped left it and the lock, and the folder is closed to writing)
    // stops the next run before it writes anything, naming the file and
    // giving the system's reason.
    void temporarioDoZipQueNaoSai()
    {
        QVERIFY(QDir().mkpath(pastaDoMes()));
        escreve(naPasta(".zip-JFOrtN"), "x");
        escreve(naPasta(kArquivoTrava), QByteArray());
        ResultadoExecucao r;
        {
            const PastaSemEscrita fechada(pastaDoMes());
            QVERIFY(fechada.ok());
            r = executa(escolhas());
        }
        QCOMPARE(r.fim, ResultadoExecucao::Fim::Erro);
        QVERIFY(!r.documentosIniciados);
        QCOMPARE(base.painel.erros, QStringList{QStringLiteral("Não foi possível apagar o arquivo temporário %1: %2")
                                                    .arg(QDir::toNativeSeparators(naPasta(".zip-JFOrtN")),
                                                         files::errorText(EACCES))});
        QCOMPARE(base.caixas().texts(), QStringList());
        QCOMPARE(entradas(), (QStringList{".zip-JFOrtN", kArquivoTrava}));
    }
#endif

    // A work file of the program folder that cannot be removed (a folder
    // has its name) ends the run with an error that names it and gives the
    // system's reason; no document is written.
    void arquivoDeTrabalhoQueNaoSai()
    {
        const QString log = Gerador::caminhoArquivoTrabalho(ArquivoTrabalho::Log);
        QFile::remove(log);
        QVERIFY(QDir().mkpath(log + QStringLiteral("/x")));
        const auto semPasta = qScopeGuard([&log] { QDir(log).removeRecursively(); });
        const ResultadoExecucao r = executa(escolhas());
        QCOMPARE(r.fim, ResultadoExecucao::Fim::Erro);
        QVERIFY(!r.documentosIniciados);
        QFile pasta(log);
        QVERIFY(!pasta.remove());
        QCOMPARE(base.painel.erros, QStringList{QStringLiteral("Não foi possível apagar o arquivo de trabalho %1: %2")
                                                    .arg(QDir::toNativeSeparators(log), pasta.errorString())});
        QCOMPARE(base.caixas().texts(), QStringList());
        QVERIFY(QFileInfo(log + QStringLiteral("/x")).isDir());
        QVERIFY(QDir(pastaDoMes()).entryList({QStringLiteral("*.BAS")}, QDir::Files).isEmpty());
    }

#ifdef FILES_HELPER
    // Another run holds the month folder (another machine on the share, or
    // another copy of the module), with its journal and staged files there:
    // this one is refused before it writes anything, naming that machine
    // and user, and leaves the other run's files as they are; once that
    // run's process is gone its lock is taken over and its set finished.
    void pastaEmUsoPorOutraGeracao()
    {
        deixaTrocaInterrompida();
        const QString parametros = arquivoParametros();
        const QByteArray parametrosAntes = conteudoArquivo(parametros);
        for (const ArquivoTrabalho arquivo : {ArquivoTrabalho::Log, ArquivoTrabalho::Oficio, ArquivoTrabalho::Entidade})
            QFile::remove(Gerador::caminhoArquivoTrabalho(arquivo));

        QProcess outra;
        QVERIFY(outraExecucaoTrava(outra));
        const QMap<QString, QByteArray> antes = conteudoPasta(pastaDoMes());
        const ResultadoExecucao r = executa(escolhas());
        QCOMPARE(r.fim, ResultadoExecucao::Fim::Recusada);
        QVERIFY(!r.documentosIniciados);
        QCOMPARE(base.caixas().texts(),
                 QStringList{QStringLiteral("Os arquivos da pasta %1 estão sendo gerados na máquina \"ESTACAO-07\" "
                                            "pelo usuário \"carlos.souza\".\rAguarde o fim dessa geração e gere os "
                                            "arquivos novamente.\rProcesso Cancelado!")
                                 .arg(QDir::toNativeSeparators(pastaDoMes()))});
        QCOMPARE(conteudoPasta(pastaDoMes()), antes);
        QCOMPARE(conteudoArquivo(parametros), parametrosAntes);
        for (const ArquivoTrabalho arquivo : {ArquivoTrabalho::Log, ArquivoTrabalho::Oficio, ArquivoTrabalho::Entidade})
            QVERIFY(!QFile::exists(Gerador::caminhoArquivoTrabalho(arquivo)));

        encerra(outra);
        base.caixas().clear();
        QCOMPARE(executa(escolhas()).fim, ResultadoExecucao::Fim::Concluida);
        QCOMPARE(base.caixas().texts(), QStringList{kSucesso});
        QCOMPARE(entradas(), kDocumentos);
    }

    // From the clean-up to the run's end the folder stays held: a second
    // run while the documents are written is refused.
    void pastaTravadaDuranteOsDocumentos()
    {
        QCOMPARE(outraTentaTravarDuranteExecucao(), QByteArray("refused\n"));
        QCOMPARE(entradas(), kDocumentos);
    }

    // The program's start leaves alone the journal of a folder that a live
    // run holds (that run finishes it), and finishes it once that run's
    // process is gone.
    void inicioNaoCompletaPastaEmUso()
    {
        salvaCaminho();
        deixaTrocaInterrompida();
        QProcess outra;
        QVERIFY(outraExecucaoTrava(outra));
        const QMap<QString, QByteArray> antes = conteudoPasta(pastaDoMes());
        QCOMPARE(PastaMes::completaPublicacoesInterrompidas(), QStringList());
        QCOMPARE(conteudoPasta(pastaDoMes()), antes);

        encerra(outra);
        QCOMPARE(PastaMes::completaPublicacoesInterrompidas(), QStringList());
        QCOMPARE(conteudoArquivo(naPasta("GE201303.BAS")), QByteArray("nova entrega\r\n"));
        // The staged file of a document not yet finished waits for the next run.
        QCOMPARE(entradas(), (QStringList{"CB201303.BAS.~89abcdef", "GE201303.BAS"}));
    }

    // The lock's name is a link (to a file outside the folder, to a folder,
    // to nothing), a folder or a second name of a file outside: the run is
    // refused before it writes anything (the folder is not cleaned either),
    // saying why and naming the file; nothing outside the folder changes. The program's start says the
    // same and follows no journal there.
    void travaQueNaoEArquivoComum_data()
    {
        QTest::addColumn<QString>("trava");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("a link to a file outside") << "link to file" << "é um link simbólico";
        QTest::newRow("a link to a folder") << "link to folder" << "é um link simbólico";
        QTest::newRow("a link to nothing") << "dangling link" << "é um link simbólico";
        QTest::newRow("a folder") << "folder" << "é uma pasta";
        QTest::newRow("a second name of a file outside")
            << "hard link" << "é um arquivo com outros nomes (links físicos), e nada é gravado nele";
    }

    void travaQueNaoEArquivoComum()
    {
        QFETCH(QString, trava);
        QFETCH(QString, motivo);
        const QString fora = base.programa() + QStringLiteral("/fora");
        QVERIFY(QDir().mkpath(fora + QStringLiteral("/pasta")));
        escreve(fora + QStringLiteral("/SEGREDO.TXT"), "segredo\r\n");
        salvaCaminho();
        deixaTrocaInterrompida();
        const QString caminho = PastaMes(pastaDoMes(), QStringLiteral("03")).caminhoTrava();
        if (trava == u"link to file")
            QVERIFY(QFile::link(fora + QStringLiteral("/SEGREDO.TXT"), caminho));
        else if (trava == u"link to folder")
            QVERIFY(QFile::link(fora + QStringLiteral("/pasta"), caminho));
        else if (trava == u"dangling link")
            QVERIFY(QFile::link(fora + QStringLiteral("/NOVO.TXT"), caminho));
        else if (trava == u"hard link")
            QCOMPARE(::link(QFile::encodeName(fora + QStringLiteral("/SEGREDO.TXT")).constData(),
                            QFile::encodeName(caminho).constData()),
                     0);
        else
            QVERIFY(QDir().mkpath(caminho));
        const QMap<QString, QByteArray> antes = conteudoPasta(pastaDoMes());
        const QByteArray parametrosAntes = conteudoArquivo(arquivoParametros());
        for (const ArquivoTrabalho arquivo : {ArquivoTrabalho::Log, ArquivoTrabalho::Oficio, ArquivoTrabalho::Entidade})
            QFile::remove(Gerador::caminhoArquivoTrabalho(arquivo));

        const ResultadoExecucao r = executa(escolhas());
        QCOMPARE(r.fim, ResultadoExecucao::Fim::Recusada);
        QVERIFY(!r.documentosIniciados);
        const QString nativo = QDir::toNativeSeparators(caminho);
        const QString inicio = QStringLiteral("Não foi possível travar a pasta %1: o arquivo de trava %2 %3")
                                   .arg(QDir::toNativeSeparators(pastaDoMes()), nativo, motivo);
        QCOMPARE(base.caixas().texts().size(), 1);
        const QString texto = base.caixas().texts().constFirst();
        QVERIFY2(texto.startsWith(inicio) && texto.endsWith(QStringLiteral("\rProcesso Cancelado!")), qPrintable(texto));
        QCOMPARE(conteudoPasta(pastaDoMes()), antes);
        QCOMPARE(conteudoArquivo(arquivoParametros()), parametrosAntes);
        for (const ArquivoTrabalho arquivo : {ArquivoTrabalho::Log, ArquivoTrabalho::Oficio, ArquivoTrabalho::Entidade})
            QVERIFY(!QFile::exists(Gerador::caminhoArquivoTrabalho(arquivo)));

        const QStringList falhas = PastaMes::completaPublicacoesInterrompidas();
        QCOMPARE(falhas.size(), 1);
        QVERIFY2(falhas.constFirst().startsWith(inicio), qPrintable(falhas.constFirst()));
        QCOMPARE(conteudoPasta(pastaDoMes()), antes);

        QCOMPARE(conteudoArquivo(fora + QStringLiteral("/SEGREDO.TXT")), QByteArray("segredo\r\n"));
        QCOMPARE(QDir(fora).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{"pasta", "SEGREDO.TXT"}));
        QCOMPARE(QDir(fora + QStringLiteral("/pasta")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    // A journal of 100 GB (a damaged disk, a hostile folder; it starts as
    // a whole journal would) is not read whole nor followed: it goes, and
    // the next run or the program's start goes on.
    void diarioEnorme_data()
    {
        QTest::addColumn<bool>("inicioDoPrograma");
        QTest::newRow("next run") << false;
        QTest::newRow("program start") << true;
    }

    void diarioEnorme()
    {
        QFETCH(bool, inicioDoPrograma);
        salvaCaminho();
        deixaTrocaInterrompida();
        QFile diario(naPasta(kArquivoDiario));
        QVERIFY(diario.resize(Q_INT64_C(100) << 30));
        if (inicioDoPrograma) {
            QCOMPARE(PastaMes::completaPublicacoesInterrompidas(), QStringList());
            QCOMPARE(conteudoArquivo(naPasta("GE201303.BAS")), QByteArray("entrega anterior\r\n"));
            QCOMPARE(entradas(), (QStringList{"CB201303.BAS.~89abcdef", "GE201303.BAS", "GE201303.BAS.~0123abcd"}));
        } else {
            QCOMPARE(executa(escolhas()).fim, ResultadoExecucao::Fim::Concluida);
            QCOMPARE(base.caixas().texts(), QStringList{kSucesso});
            QCOMPARE(entradas(), kDocumentos);
        }
    }

    // A journal may only put the folder's documents in place from their
    // staged files, and remove documents of the folder: one that names the
    // lock, another file or a document of another month is not followed
    // at all (not even its lines that name documents), and goes. The run's
    // lock stays, so a second run is still refused.
    void diarioQueNomeiaOutrosArquivos_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::newRow("the lock") << "D\tVARUR.TRAVA";
        QTest::newRow("another file") << "D\tKEEP.txt";
        QTest::newRow("another file from its staged name") << "R\tKEEP.txt.~0123abcd\tKEEP.txt";
        QTest::newRow("a document of another month") << "D\tGE201304.BAS";
    }

    void diarioQueNomeiaOutrosArquivos()
    {
        QFETCH(QString, linha);
        QVERIFY(QDir().mkpath(pastaDoMes()));
        const QMap<QString, QByteArray> alheios{{"GE201304.BAS", "abril\r\n"},
                                                {"KEEP.txt", "guardar\r\n"},
                                                {"KEEP.txt.~0123abcd", "substituto\r\n"},
                                                {"OR201303.BAS", "entrega anterior\r\n"}};
        for (auto it = alheios.cbegin(); it != alheios.cend(); ++it)
            escreve(naPasta(it.key()), it.value());
        escreve(naPasta(kArquivoDiario), diario({QStringLiteral("D\tOR201303.BAS"), linha}));

        QCOMPARE(outraTentaTravarDuranteExecucao(), QByteArray("refused\n"));
        QMap<QString, QByteArray> depois = conteudoPasta(pastaDoMes());
        for (const QString &documento : kDocumentos)
            QVERIFY(depois.remove(documento));
        QCOMPARE(depois, alheios);
    }
#endif

    // The run's waits for the disk do not grow with its documents: the
    // same waits for 5 documents as for many more, at most one wait for the
    // data of each folder's file system, no document waited for alone, and
    // the month folder's new entries on the disk before the run says so.
    void esperasPeloDiscoNaoCrescemComOsDocumentos()
    {
        const auto esperasDe = [this](const QStringList &grupos) {
            init();
            Escolhas e = escolhas();
            for (const GrupoDocumentos &grupo : gruposDocumentos())
                e.*grupo.marcado = grupos.contains(grupo.extensao);
            const files::testing::DiskWaitRecorder esperas;
            const ResultadoExecucao::Fim fim = executa(e).fim;
            QStringList lista;
            for (const files::testing::DiskWait &espera : esperas.waits())
                lista << QStringLiteral("%1 %2").arg(int(espera.kind)).arg(espera.folder);
            return std::pair{fim, lista};
        };
        const auto [fimPoucos, poucos] = esperasDe({".BAS"});
        QCOMPARE(fimPoucos, ResultadoExecucao::Fim::Concluida);
        const auto [fimMuitos, muitos] = esperasDe({".BAS", ".BAL", ".DCR"});
        QCOMPARE(fimMuitos, ResultadoExecucao::Fim::Concluida);
        QVERIFY(entradas().size() > kDocumentos.size());
#ifdef Q_OS_LINUX
        QCOMPARE(muitos, poucos);
        QCOMPARE(muitos.count(QStringLiteral("%1 ").arg(int(files::testing::Wait::FileData))), 0);
        for (const QString &espera : muitos.filter(QRegularExpression(QStringLiteral("^%1 ").arg(int(files::testing::Wait::FileSystem)))))
            QCOMPARE(muitos.count(espera), 1);
        const QString pasta = QDir::cleanPath(QFileInfo(pastaDoMes()).absoluteFilePath());
        // The documents' data is waited for, once.
        QCOMPARE(muitos.count(QStringLiteral("%1 %2").arg(int(files::testing::Wait::FileSystem)).arg(pasta)), 1);
        QVERIFY(muitos.contains(QStringLiteral("%1 %2").arg(int(files::testing::Wait::FolderEntries)).arg(pasta)));
#endif
    }
};

QTEST_MAIN(TstExecucao)
#include "tst_execucao.moc"
