#pragma once

// The document writers by code. A writer is a function of the engine
// (Gerador) named after its document, GERA_<code>_<prefix>; each group of
// documents has one source file (writers_bas.cpp, ...) with a function that
// registers its writers. The run asks the registry for a code and skips,
// without a word, a document whose writer is not registered.

#include <QHash>
#include <QString>

namespace geracao {

class Gerador;

using Escritor = void (*)(Gerador &gerador);

class RegistroEscritores
{
public:
    void registra(const QString &codigo, Escritor escritor) { m_escritores.insert(codigo, escritor); }
    // The writer of a code; nullptr when none is registered.
    Escritor escritor(const QString &codigo) const { return m_escritores.value(codigo, nullptr); }
    bool contem(const QString &codigo) const { return m_escritores.contains(codigo); }

private:
    QHash<QString, Escritor> m_escritores;
};

// The registry of every writer built so far, made once.
const RegistroEscritores &escritoresRegistrados();

// One function per group source file (add a line to escritoresRegistrados()
// in escritores.cpp for a new group). The budget and trial-balance groups
// declare theirs in escritores_orc_bal.h.
void registraEscritoresBAS(RegistroEscritores &registro);
void registraEscritoresCPF(RegistroEscritores &registro);

// The register documents (.BAS).
void GERA_101_GE(Gerador &g);
void GERA_103_OR(Gerador &g);
void GERA_104_UO(Gerador &g);
void GERA_106_CB(Gerador &g);
void GERA_107_XC(Gerador &g);
void GERA_108_UG(Gerador &g);
void GERA_109_OD(Gerador &g);

// The payroll documents (.CPF).
void GERA_951_AP(Gerador &g);
void GERA_952_DS(Gerador &g);
void GERA_953_RA(Gerador &g);
void GERA_954_IR(Gerador &g);
void GERA_955_ER(Gerador &g);
void GERA_956_CR(Gerador &g);
void GERA_957_SR(Gerador &g);
void GERA_958_FP(Gerador &g);
void GERA_959_AF(Gerador &g);

} // namespace geracao
