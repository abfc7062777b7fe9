#pragma once

// A month's run of the module on an installation of the benchmarks' own, in a
// folder of their choice: velk.ini naming the year 2013 and its database
// folder, and the window's choices of a run for the prefecture consolidated,
// as the generation run (geracao::ExecucaoGeracao) takes them.

#include "geracao.h"

namespace geracao {
class Gerador;
}

#include <QString>
#include <QStringList>

namespace bench {

// Writes velk.ini in `pasta`, makes the year's folders and makes `pasta`
// the program's folder. Returns the path where the year's database must
// be (ARQ2013/VELK2013.FDB), for the caller to make or copy.
QString preparaInstalacao(const QString &pasta);

// An installation in `pasta` whose year database is a copy of `arquivo`.
void instalaCopia(const QString &pasta, const QString &arquivo);

// The choices of a run of month `mes` (1 to 12; 0 the budget) for the
// prefecture consolidated, the groups of `extensoes` checked (every group
// and "Marcar Todos" when empty), the files going to pasta/SIM/ (made).
geracao::Escolhas escolhasDoMes(const QString &pasta, int mes, const QStringList &extensoes = {});

// The month's run of `mes` for the prefecture consolidated on the engine
// `g`, every group checked. Throws what ended it when it did not get to
// its end.
void executaMes(geracao::Gerador &g, const QString &pasta, int mes);

} // namespace bench
