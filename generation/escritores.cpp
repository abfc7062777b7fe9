#include "escritores.h"

namespace geracao {

const RegistroEscritores &escritoresRegistrados()
{
    static const RegistroEscritores registro = [] {
        RegistroEscritores r;
        registraEscritoresBAS(r);
        // Each further document group registers its writers here.
        return r;
    }();
    return registro;
}

} // namespace geracao
