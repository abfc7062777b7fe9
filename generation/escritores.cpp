#include "escritores.h"

#include "escritores_orc_bal.h"

namespace geracao {

const RegistroEscritores &escritoresRegistrados()
{
    static const RegistroEscritores registro = [] {
        RegistroEscritores r;
        registraEscritoresBAS(r);
        registraEscritoresORC(r);
        registraEscritoresBAL(r);
        registraEscritoresCPF(r);
        // Each further document group registers its writers here.
        return r;
    }();
    return registro;
}

} // namespace geracao
