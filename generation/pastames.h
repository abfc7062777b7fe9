#pragma once

// PastaMes: the month folder of a delivery (the chosen output folder + the
// month + "\") and every rule the module keeps about it.
//
// A month folder is often on a share that other people can write: a name
// there may be a link, a folder, a huge or a hand-written file. The module
// trusts only what its own runs wrote there, and touches these names only:
//
//   - the documents: prefix, year, month and extension of a document of the
//     table (GE201303.BAS), of any year (one output folder serves every
//     exercise) and of the folder's month (January in the budget folder
//     "00": the budget run names its documents after January);
//   - a document's staged file: its name, ".~" and eight lower-case
//     hexadecimal digits, written beside it and renamed over it;
//   - the journal VARUR.DIARIO (and its staged file), which names a set of
//     documents while they take their places together;
//   - the lock VARUR.TRAVA, held by the one run that writes the folder;
//   - the archive and its temporary files (".zip-" and six letters or
//     digits, with the zip library's name beside it). Which files the
//     archive takes and the rule for their names inside it (names that stay
//     inside any folder they are extracted to) are the archive's own
//     (zip.cpp, platform/archive).
//
// Every file the module creates or rewrites there is opened without
// following a link and must be a plain file; a rename or a removal acts on
// the name itself, never on what a link points to. Nothing outside the
// folder is written.
//
// A run takes the folder before its first write and keeps it to its end:
//
//     QString recusa;
//     auto trava = PastaMes(pasta, "03").tomaParaExecucao(&recusa);
//     if (!trava)
//         refuse(recusa);   // another run holds it, or the lock is not a plain file
//     ... the documents take their places with the journal caminhoDiario() ...
//     trava.reset();        // the run's end
//
// tomaParaExecucao() takes the lock first and only then cleans the folder:
// the set a crash interrupted is finished from its journal, the staged
// files of a run killed before its journal go, and so do the archive's
// temporary files. A journal that is not a plain file, is larger than any
// real one, cannot be read whole, or names anything but the folder's
// documents and their staged files is damaged: it is removed unfollowed.
//
// At the program's start completaPublicacoesInterrompidas() finishes the
// journals of the month folders the program knows, except in a folder that
// a live run holds (that run finishes its own set).

#include "folderlock.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace geracao {

inline const QString kArquivoTrava = QStringLiteral("VARUR.TRAVA");
inline const QString kArquivoDiario = QStringLiteral("VARUR.DIARIO");

class PastaMes
{
public:
    // The month folder `pastaNativa` (a native path) of a run of the month
    // `mes` ("00" the budget, "01" to "12").
    PastaMes(const QString &pastaNativa, const QString &mes);

    // The month folder of the output folder `saida` (a path text, as the
    // user chose it) for the month `mes`: the output folder + the month +
    // "\" (a path text, C:\SIM\03\).
    static QString caminhoDoMes(const QString &saida, const QString &mes);

    const QString &caminho() const { return m_pasta; }
    // The lock file and the journal (native paths).
    QString caminhoTrava() const;
    QString caminhoDiario() const;
    // Whether `nome` is the file name of a document of this folder (any
    // year, the folder's month).
    bool documento(const QString &nome) const;

    // For a run: the folder's lock, taken before anything is written, then
    // the folder cleaned (see above). nullptr when the run must not go on:
    // another run holds the folder, or the lock's name is a link, a folder
    // or anything but a plain file; `recusa` then says so, naming the
    // machine and user or the file. Throws ErroArquivo when the lock cannot
    // be made or the folder cannot be cleaned.
    std::unique_ptr<files::FolderLock> tomaParaExecucao(QString *recusa) const;

    // The month folders the program knows: the folders "00" to "12" that
    // runs make of the output folder saved in TCMCEPARAM.ini (CAMINHO),
    // those that exist.
    static QList<PastaMes> conhecidas();
    // At the program's start: in each known folder with a journal that no
    // run holds, the set a crash interrupted is finished. Returns the texts
    // of the folders that could not be finished (empty when all went well);
    // a damaged folder never stops the start.
    static QStringList completaPublicacoesInterrompidas();

private:
    // The lock; nullptr with `recusa` (and `emUso` when a live run holds it).
    std::unique_ptr<files::FolderLock> trava(QString *recusa, bool *emUso) const;
    // In a folder held: the journal's set finished (or the damaged journal removed).
    void completaPublicacao() const;
    void arruma() const;

    QString m_pasta;
    QString m_mesDocumentos;   // "MM" of the documents' names
};

} // namespace geracao
