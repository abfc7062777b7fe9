#pragma once

// ExecucaoGeracao: the month's generation run, everything between the click
// on "Gerar Arquivos" and the final message (BtnGeraArqClick): the checks of
// the choices and of the opening balance, the output folder, the choices
// saved, the work files, the entity list, the documents, the label data,
// the end with the error log or the archive, and the final step. It works
// on an engine (Gerador) and speaks only through the engine's panel, so the
// window runs it on a thread of its own and the tests and benchmarks run it
// as it is.
//
//     geracao::ExecucaoGeracao execucao(gerador);
//     execucao.inicia();                         // on the panel's thread
//     const auto fim = execucao.executa(escolhas);
//
// inicia() is the run's first step (counters, stop flag, status list and
// progress cleared); executa() the others. The window calls inicia() before
// it starts the run's thread, so that "Cancelar" pressed at once is never
// cleared by it.

#include "folderlock.h"
#include "geracao.h"

#include <QString>

#include <exception>
#include <memory>

namespace geracao {

class Gerador;

struct ResultadoExecucao
{
    enum class Fim {
        Recusada,    // a check or a preparation ended the run after its message
        Concluida,   // the run got to its end, with the log or the success message
        Parada,      // stopped after its message ("Cancelar", an unknown document)
        Erro,        // a database or file error ended it (erro)
    };
    // The control where the user must act after a failed check.
    enum class Campo { Nenhum, Municipio, Empresa, Mes, Responsavel };

    Fim fim = Fim::Recusada;
    Campo foco = Campo::Nenhum;
    // The documents were begun (the printing stays off unless the run ends).
    bool documentosIniciados = false;
    // The run ended showing its error log.
    bool comErros = false;
    // What ended a run with Fim::Erro; the panel has shown it (mostraErro).
    std::exception_ptr erro;
};

class ExecucaoGeracao
{
public:
    explicit ExecucaoGeracao(Gerador &gerador) : m_g(gerador) {}

    // Step 1: counters, the stop flag, the status list and the progress
    // cleared.
    void inicia();
    // Steps 2 to 22 for the choices. Whatever ends the run, the final step
    // runs; an error is shown by the panel before it. The stop flag is
    // cleared at the end (a stop asked after the writers ended stops nothing).
    ResultadoExecucao executa(const Escolhas &escolhas);

private:
    bool verificaEscolhas(ResultadoExecucao &resultado);
    bool verificaSaldoAbertura();
    bool preparaDiretorioSaida();
    bool montaListaEntidades();
    bool entidadeDoTipo(int tipo, const QString &nomeTipo);
    void executaPassos(ResultadoExecucao &resultado);
    void gravaEtiqueta();
    void passoFinal(const ResultadoExecucao &resultado);

    Gerador &m_g;
    // The month folder, held from before the run's first write to its end.
    std::unique_ptr<files::FolderLock> m_trava;
};

// TCMCEPARAM.ini of the year's data folder (native path): the window's last
// choices and the other windows' settings.
QString arquivoParametros();
// Writes the choices to TCMCEPARAM.ini, section VARUR (GRAVA_PARAMETROS).
// Throws profile::ProfileError when the file cannot be written.
void gravaParametros(const Escolhas &escolhas);
// The month's name on the disk labels, from the month item: the whole name
// ("Fevereiro" of "02 - Fevereiro"; "Gerar Orçamento" for the budget run).
QString mesEtiqueta(const QString &itemMes);
// DataInicial, DataFinal and AnoMes of the month "MM" ("00" is January) of
// the year `exercicio`; no dates when the year or the month is not one.
void definePeriodo(EstadoGeracao &estado, const QString &exercicio, const QString &mes);

// The run's values of the month before its documents, for the run's year
// (EstadoGeracao::Exercicio): the period and the month's output folder
// DiretorioSaida (step 5), then the exercise's values AnoMesInicial,
// DataInicioExercicio, ExercicioMes and the archive's name NomeZip (steps
// 13 and 14), which carries the run's CodigoMunicipio.
void defineSaida(EstadoGeracao &estado, const Escolhas &escolhas);
void defineValoresExercicio(EstadoGeracao &estado, const Escolhas &escolhas);

} // namespace geracao
