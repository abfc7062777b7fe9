// Not a test: a month's run in a process of its own, killed (SIGKILL) at a
// step of its documents taking their places, as a crash there would be
// (tst_execucao starts it, then recovers the folder).
//
//   auxiliar_queda <output folder> <step> <index>
//
// The run is March of the prefecture, consolidated, registers only, on a
// test installation of its own (the sample municipality), into the output
// folder (a path text ending with a separator). <step> is a
// files::PublicationStep as a number and <index> its index (from 1 for the
// files, 0 for the journal's steps). A run that is not killed ends with 1.

#include "geracao_teste.h"

#include "documentos.h"
#include "execucao.h"
#include "stagedfile.h"

#include <QApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

int g_passo = -1;
int g_indice = 0;

void caiNoPasso(files::PublicationStep passo, int indice)
{
    if (int(passo) == g_passo && indice == g_indice)
        ::kill(::getpid(), SIGKILL);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "uso: auxiliar_queda <pasta de saída> <passo> <índice>\n");
        return 2;
    }
    // Before any thread starts.
    g_passo = std::atoi(argv[2]);
    g_indice = std::atoi(argv[3]);
    files::setPublicationObserver(caiNoPasso);

    QApplication app(argc, argv);
    GeracaoTeste base(Banco::amostra());
    geracao::Escolhas escolhas = base.escolhasDoMes(QStringLiteral("03"), Responsavel::PR);
    escolhas.CheckTOD = false;
    for (const geracao::GrupoDocumentos &grupo : geracao::gruposDocumentos())
        escolhas.*grupo.marcado = grupo.extensao == QLatin1String(".BAS");
    escolhas.EdCaminho = QString::fromLocal8Bit(argv[1]);
    geracao::ExecucaoGeracao execucao(base.gerador());
    execucao.inicia();
    execucao.executa(escolhas);
    std::fprintf(stderr, "a execução chegou ao fim sem cair no passo %d, %d\n", g_passo, g_indice);
    return 1;
}
