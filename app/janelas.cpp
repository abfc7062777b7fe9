/*
 * Keeps the creators in two separate tables, one for dialogs and one for MDI windows, so a class
 * registered in one is not found through the other.
 */
#include "janelas.h"

#include <QHash>

namespace janelas {

namespace {

struct Registro
{
    QHash<QString, CriaDialogo> dialogos;
    QHash<QString, CriaJanelaMdi> mdi;
};

// Built on first use, so a registration works whatever the order in which other globals are
// initialised.
Registro &registro()
{
    static Registro r;
    return r;
}

} // namespace

void registrarDialogo(const QString &classe, CriaDialogo cria)
{
    registro().dialogos.insert(classe, std::move(cria));
}

void registrarJanelaMdi(const QString &classe, CriaJanelaMdi cria)
{
    registro().mdi.insert(classe, std::move(cria));
}

CriaDialogo dialogo(const QString &classe)
{
    CriaDialogo cria = registro().dialogos.value(classe);
    if (!cria)
        qFatal("Nenhuma janela registrada para a classe %s", qPrintable(classe));
    return cria;
}

CriaJanelaMdi janelaMdi(const QString &classe)
{
    CriaJanelaMdi cria = registro().mdi.value(classe);
    if (!cria)
        qFatal("Nenhuma janela registrada para a classe %s", qPrintable(classe));
    return cria;
}

void limpar()
{
    registro() = {};
}

} // namespace janelas
