// What a run reads is its own: two engines' documents written one inside
// the other keep their own line numbering and year, whatever the windows'
// year becomes meanwhile; and a run writes the settings file once, keeping
// the keys of the other windows.

#include "geracao_teste.h"

#include "basedados.h"
#include "documentos.h"
#include "funcoes_tce.h"
#include "execucao.h"
#include "inifile.h"
#include "pastas.h"

#include <QDir>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <unistd.h>
#endif

using namespace geracao;

namespace {

// A panel that lets the test act after each record of a document.
class PainelPorRegistro : public PainelMemoria
{
public:
    void progressoParte(int posicao, int maximo) override
    {
        PainelMemoria::progressoParte(posicao, maximo);
        if (aoAvancar)
            aoAvancar(posicao);
    }
    std::function<void(int posicao)> aoAvancar;
};

} // namespace

class TstEstadoExecucao : public QObject
{
    Q_OBJECT

    GeracaoTeste base{Banco::script(QStringLiteral("generation/despesa_pagamentos.sql"))};

private slots:
    void init() { base.caixas().clear(); }

    // 607 numbers its transfers within their date. While the fixture's
    // engine writes it, after its first transfer, a second engine (its own
    // connection, state and folder) writes the whole document, and the
    // windows' year changes: both files are the expected one, numbered
    // 1, 2, 3 on 5 March and 1 on 7 March, stamped 2013.
    void documentosIntercalados()
    {
        base.novaExecucao(QStringLiteral("03"), Responsavel::PR, QStringLiteral("1"));

        const std::unique_ptr<Tdm> modulo = Tdm::novaConexao(base.tdm());
        EstadoGeracao estado;
        PainelMemoria painel;
        Gerador outro(*modulo, estado, &painel);
        outro.escolhas = base.escolhasDoMes(QStringLiteral("03"), Responsavel::PR);
        outro.escolhas.EdCaminho = base.programa() + QStringLiteral("/OUTRO/");
        estado.Exercicio = outro.escolhas.Exercicio;
        estado.CodigoMunicipio = CodigoMunicipioSIM(outro.escolhas.EdMunicipio);
        defineSaida(estado, outro.escolhas);
        defineValoresExercicio(estado, outro.escolhas);
        estado.ListaEntidades = {1};
        QVERIFY(QDir().mkpath(caminhoNativo(estado.DiretorioSaida)));
        outro.iniciaExecucao();
        outro.recriaArquivoTrabalho(ArquivoTrabalho::Oficio);

        PainelPorRegistro intercala;
        bool escreveu = false;
        intercala.aoAvancar = [&](int posicao) {
            if (posicao != 1 || escreveu)
                return;
            escreveu = true;
            Exercicio = QStringLiteral("2099");
            outro.executaEscritor(QStringLiteral("607"));
        };
        base.gerador().setPainel(&intercala);
        const auto restaura = qScopeGuard([&] {
            base.gerador().setPainel(&base.painel);
            Exercicio = QStringLiteral("2013");
        });
        base.escreve(QStringLiteral("607"));

        QVERIFY2(escreveu, "the second engine never ran");
        QCOMPARE(base.caixas().texts(), QStringList());
        base.comparaArquivo(QStringLiteral("EF201303.DCD"), QStringLiteral("generation/dcd_pag_03/EF201303.DCD"));
        const QString doOutro = caminhoNativo(estado.DiretorioSaida + QStringLiteral("EF201303.DCD"));
        QCOMPARE(conteudoArquivo(doOutro),
                 conteudoArquivo(arquivoEsperado(QStringLiteral("generation/dcd_pag_03/EF201303.DCD"))));
        QCOMPARE(estado.Exercicio, QStringLiteral("2013"));
        QCOMPARE(base.estado.Exercicio, QStringLiteral("2013"));
    }

#ifdef Q_OS_LINUX
    // The run saves the window's choices in one replacement of
    // TCMCEPARAM.ini, and the keys that other windows keep there (the
    // editor's path, the payroll folder) stay as they were.
    void parametrosGravadosUmaVez()
    {
        base.recriaBanco(Banco::amostra());
        base.escreveParametros({QStringLiteral("CAMINHO=C:\\ANTIGO\\"),
                                QStringLiteral("BLOCO_NOTAS=C:\\Windows\\notepad.exe"),
                                QStringLiteral("CAMINHOFOLHA=C:\\FOLHA\\")});
        Escolhas e = base.escolhasDoMes(QStringLiteral("03"), Responsavel::PR);
        e.CheckTOD = false;
        for (const GrupoDocumentos &grupo : gruposDocumentos())
            e.*grupo.marcado = grupo.extensao == QLatin1String(".BAS");
        QDir().mkpath(base.caminhoSaida());

        const QString arquivo = base.arquivoParametros();
        const int inotify = inotify_init1(IN_NONBLOCK);
        QVERIFY(inotify >= 0);
        const auto fecha = qScopeGuard([&] { close(inotify); });
        QVERIFY(inotify_add_watch(inotify, QFile::encodeName(QFileInfo(arquivo).absolutePath()).constData(),
                                  IN_MOVED_TO | IN_CLOSE_WRITE)
                >= 0);

        ExecucaoGeracao execucao(base.gerador());
        execucao.inicia();
        const ResultadoExecucao r = execucao.executa(e);
        QCOMPARE(r.fim, ResultadoExecucao::Fim::Concluida);

        int substituicoes = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = read(inotify, buffer, sizeof buffer)) > 0;) {
            for (char *p = buffer; p < buffer + n;) {
                const auto *evento = reinterpret_cast<const inotify_event *>(p);
                if (evento->len > 0 && QFile::decodeName(evento->name) == QFileInfo(arquivo).fileName())
                    ++substituicoes;
                p += sizeof(inotify_event) + evento->len;
            }
        }
        QCOMPARE(substituicoes, 1);

        const profile::IniFile ini(arquivo);
        QCOMPARE(ini.readString(QStringLiteral("VARUR"), QStringLiteral("CAMINHO")), e.EdCaminho);
        QCOMPARE(ini.readString(QStringLiteral("VARUR"), QStringLiteral("REFERENCIA")), QStringLiteral("3"));
        QCOMPARE(ini.readString(QStringLiteral("VARUR"), QStringLiteral("CheckDCD")), QStringLiteral("0"));
        QCOMPARE(ini.readString(QStringLiteral("VARUR"), QStringLiteral("BLOCO_NOTAS")),
                 QStringLiteral("C:\\Windows\\notepad.exe"));
        QCOMPARE(ini.readString(QStringLiteral("VARUR"), QStringLiteral("CAMINHOFOLHA")), QStringLiteral("C:\\FOLHA\\"));
    }
#endif
};

QTEST_MAIN(TstEstadoExecucao)
#include "tst_estado_execucao.moc"
