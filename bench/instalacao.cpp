/*
 * Sets up a folder the program can run from and drives one month's generation in it. The database
 * path that comes from the setup is returned to the caller or filled with a copy. A run turns
 * folder and month into a set of choices, gives them to the engine and turns an incomplete end
 * into an exception. The year 2013 stands in the ini, the paths and the choices, which must agree.
 */
#include "instalacao.h"

#include "documentos.h"
#include "execucao.h"
#include "pastas.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace bench {

QString preparaInstalacao(const QString &pasta)
{
    definePastaPrograma(pasta);
    QDir(pasta).mkpath(QStringLiteral("ARQ2013"));
    QFile ini(QDir(pasta).filePath(QStringLiteral("velk.ini")));
    if (!ini.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write velk.ini");
    ini.write(("[VELK]\r\nano=2013\r\nCaminho_Base_Dados=" + pasta + "/\r\n").toUtf8());
    ini.close();
    return QDir(pasta).filePath(QStringLiteral("ARQ2013/VELK2013.FDB"));
}

// QFile::copy does not overwrite, so a folder that already holds the year's database makes this
// throw.
void instalaCopia(const QString &pasta, const QString &arquivo)
{
    // The installation reads its year database from its own folder.
    if (!QFile::copy(arquivo, preparaInstalacao(pasta)))
        throw std::runtime_error("cannot copy the database into the installation");
}

void executaMes(geracao::Gerador &g, const QString &pasta, int mes)
{
    geracao::ExecucaoGeracao execucao(g);
    execucao.inicia();
    const geracao::ResultadoExecucao fim = execucao.executa(escolhasDoMes(pasta, mes));
    // A recorded error goes first, so that the caller receives the original exception.
    if (fim.erro)
        std::rethrow_exception(fim.erro);
    if (fim.fim != geracao::ResultadoExecucao::Fim::Concluida)
        throw std::runtime_error("the month's run did not get to its end");
}

geracao::Escolhas escolhasDoMes(const QString &pasta, int mes, const QStringList &extensoes)
{
    geracao::Escolhas e;
    e.Exercicio = QStringLiteral("2013");   // the installation's year
    e.EdCaminho = pasta + QStringLiteral("/SIM/");
    QDir().mkpath(e.EdCaminho);
    e.EdMunicipio = QStringLiteral("063");
    e.EdEmpresa = QStringLiteral("1");
    e.LblNome = QStringLiteral("1 - PREFEITURA");
    e.CboMesSIM = geracao::itensMes().at(mes);
    e.CboMesSIMIndice = mes;
    e.ComboResponsavel = geracao::itensResponsavel().at(0);
    e.ComboResponsavelIndice = 0;
    e.CheckConsolidar = true;
    e.CkZipar = false;
    // marcado points to a member of Escolhas, so the loop sets each group's own field.
    for (const geracao::GrupoDocumentos &grupo : geracao::gruposDocumentos())
        e.*grupo.marcado = extensoes.isEmpty() || extensoes.contains(grupo.extensao);
    e.CheckTOD = extensoes.isEmpty();
    return e;
}

} // namespace bench
