#pragma once

// The month folder's own work files: the lock that one run at a time holds
// on the folder (VARUR.TRAVA, with the machine and the user that hold it),
// and the journal of the set of documents taking their places
// (VARUR.DIARIO). A run that finds the journal of a run a crash interrupted
// finishes that set, and removes the temporary files of a run that never
// got to its journal; the program's start finishes the sets of the folders
// it knows.

#include "folderlock.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace geracao {

inline const QString kArquivoTrava = QStringLiteral("VARUR.TRAVA");
inline const QString kArquivoDiario = QStringLiteral("VARUR.DIARIO");

// The lock file and the journal of a month folder (native paths).
QString caminhoTrava(const QString &pastaNativa);
QString caminhoDiario(const QString &pastaNativa);

// Takes the month folder for a run; nullptr when another run holds it, and
// then `texto` is the refusal naming its machine and user. Throws
// ErroArquivo when the lock file cannot be made.
std::unique_ptr<files::FolderLock> travaPastaMes(const QString &pastaNativa, QString *texto);

// In a month folder the run holds: the set a crash interrupted is finished,
// and the temporary files of the month's documents (`anoMes` YYYYMM), of
// the journal and of the archive are removed; no other file is touched.
// Throws ErroArquivo.
void arrumaPastaMes(const QString &pastaNativa, const QString &anoMes);

// The month folders the program knows: the output folder saved in
// TCMCEPARAM.ini (CAMINHO) and the folders "00" to "12" a run makes of it
// (native paths, those that exist).
QStringList pastasConhecidas();

// At the program's start: in each folder of pastasConhecidas() that no run
// holds, the set a crash interrupted is finished. Returns the texts of the
// folders that could not be finished (empty when all went well).
QStringList completaPublicacoesInterrompidas();

} // namespace geracao
