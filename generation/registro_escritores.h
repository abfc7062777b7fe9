#pragma once

// The registry of the document writers. Each group's source file registers
// its writers when the program starts, with one object
//
//     const RegistraEscritores registro{k104, {u"302"_s, escreve302}, ...};
//
// and the engine calls them by document code (escritoresRegistrados()).
// A writer is a document table of the frame (Documento, escritor.h) or a
// plain function of the engine.

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

namespace geracao {

class Gerador;
struct Documento;

using FuncaoEscritor = std::function<void(Gerador &)>;

struct Escritor
{
    QString codigo;
    FuncaoEscritor escreve;

    Escritor(const Documento &documento);
    Escritor(const QString &codigo, FuncaoEscritor escreve);
};

class RegistroEscritores
{
public:
    // A code registered again keeps its first writer and is listed in repetidos().
    void registra(const Escritor &escritor);
    // The writer of a code; empty when none is registered.
    FuncaoEscritor escritor(const QString &codigo) const { return m_escritores.value(codigo); }
    bool contem(const QString &codigo) const { return m_escritores.contains(codigo); }
    // The codes that have a writer, in no particular order.
    QStringList codigos() const { return m_escritores.keys(); }
    // The codes for which a second writer was registered.
    const QStringList &repetidos() const { return m_repetidos; }

private:
    QHash<QString, FuncaoEscritor> m_escritores;
    QStringList m_repetidos;
};

// The writers of every group, registered by their group files.
const RegistroEscritores &escritoresRegistrados();

// Registers a group's writers when the program starts: one object of this
// type in each group's source file.
class RegistraEscritores
{
public:
    RegistraEscritores(std::initializer_list<Escritor> escritores);
};

} // namespace geracao
