#pragma once

// For the helper programs of the crash tests: the process kills itself
// (SIGKILL, no clean-up of any kind) at a chosen step of its publications,
// as a crash there would.
//
//     caiNoPasso(std::atoi(argv[2]), std::atoi(argv[3]));   // before any thread starts
//
// `passo` is a files::PublicationStep as a number (-1: none) and `indice`
// its index (from 1 for the files, 0 for the journal's steps).

#include "stagedfile.h"

#include <csignal>
#include <unistd.h>

namespace queda {

inline int passoDaQueda = -1;
inline int indiceDaQueda = 0;

inline void caiSeForOPasso(files::PublicationStep passo, int indice)
{
    if (int(passo) == passoDaQueda && indice == indiceDaQueda)
        ::kill(::getpid(), SIGKILL);
}

} // namespace queda

inline void caiNoPasso(int passo, int indice)
{
    queda::passoDaQueda = passo;
    queda::indiceDaQueda = indice;
    files::setPublicationObserver(queda::caiSeForOPasso);
}
