#include "janelas.h"

#include <QHash>

namespace janelas {

namespace {

struct Registro
{
    QHash<QString, CriaDialogo> dialogos;
    QHash<QString, CriaJanelaMdi> mdi;
};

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
    return registro().dialogos.value(classe);
}

CriaJanelaMdi janelaMdi(const QString &classe)
{
    return registro().mdi.value(classe);
}

QStringList classesRegistradas()
{
    QStringList classes = registro().dialogos.keys() + registro().mdi.keys();
    classes.sort();
    return classes;
}

void limpar()
{
    registro() = {};
}

} // namespace janelas
