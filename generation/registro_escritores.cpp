// The registry of the document writers (see registro_escritores.h).

#include "registro_escritores.h"

namespace geracao {

Escritor::Escritor(const QString &codigo, FuncaoEscritor escreve) : codigo(codigo), escreve(std::move(escreve)) {}

void RegistroEscritores::registra(const Escritor &escritor)
{
    if (m_escritores.contains(escritor.codigo)) {
        m_repetidos << escritor.codigo;
        return;
    }
    m_escritores.insert(escritor.codigo, escritor.escreve);
}

static RegistroEscritores &registroGlobal()
{
    // Built at the first call, so a RegistraEscritores object in another source file can register
    // while the program starts, whatever order the files' static objects are built in. A
    // namespace-level object might not exist yet at that moment.
    static RegistroEscritores registro;
    return registro;
}

const RegistroEscritores &escritoresRegistrados()
{
    return registroGlobal();
}

RegistraEscritores::RegistraEscritores(std::initializer_list<Escritor> escritores)
{
    for (const Escritor &e : escritores)
        registroGlobal().registra(e);
}

} // namespace geracao
