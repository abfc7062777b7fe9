// Not a test: a month's run in a process of its own, killed (SIGKILL) at a
// step of its documents taking their places, as a crash there would be
// (tst_execucao starts it, then recovers the folder).
//
//   auxiliar_queda <output folder> <month> <step> <index>
//
// The run is the month ("03", or "00" the budget) of the prefecture,
// consolidated, registers only (and the budget documents in the budget
// run), on a test installation of its own (the sample municipality), into
// the output folder (a path text ending with a separator). <step> is a
// files::PublicationStep as a number and <index> its index (from 1 for the
// files, 0 for the journal's steps). A run that is not killed ends with 1.

#include "geracao_teste.h"

#include "documentos.h"
#include "execucao.h"
#include "quedanopasso.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc != 5) {
        std::fprintf(stderr, "uso: auxiliar_queda <pasta de saída> <mês> <passo> <índice>\n");
        return 2;
    }
    // Before any thread starts.
    caiNoPasso(std::atoi(argv[3]), std::atoi(argv[4]));

    QApplication app(argc, argv);
    GeracaoTeste base(Banco::amostra());
    const QString mes = QString::fromLocal8Bit(argv[2]);
    geracao::Escolhas escolhas = base.escolhasDoMes(mes, Responsavel::PR);
    escolhas.CheckTOD = false;
    for (const geracao::GrupoDocumentos &grupo : geracao::gruposDocumentos())
        escolhas.*grupo.marcado = grupo.extensao == QLatin1String(".BAS")
            || (mes == u"00" && grupo.extensao == QLatin1String(".ORC"));
    escolhas.EdCaminho = QString::fromLocal8Bit(argv[1]);
    geracao::ExecucaoGeracao execucao(base.gerador());
    execucao.inicia();
    execucao.executa(escolhas);
    std::fprintf(stderr, "a execução chegou ao fim sem cair no passo %s, %s\n", argv[3], argv[4]);
    return 1;
}
