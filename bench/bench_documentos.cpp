// The generation of a month's documents against Firebird's client API used
// directly, group by group and for the whole month.
//
// The month is generated for the prefecture consolidated (every entity of the
// year that is neither the chamber nor out of the consolidation, as the
// generation window lists them), without a window, the files going to a
// temporary folder. The module's side is the engine's run of the group
// (Gerador::executaEscritores with only that group checked: the group's
// preparation, every writer, the document files, the error log and the
// cover-letter rows). The raw side runs, through the client API, every query
// that run sent to the database (each writer's query as the engine sent it,
// the manager look-ups, the expenditure trial balance's queries), with the
// same values, decoding every column. Both sides use the same connection and
// take turns; each line gives the median and minimum of each side, the ratio
// of the medians, the rows fetched and the process's peak memory.
//
//   bench_documentos [database.fdb] [--mes MM] [--rodadas N]
//
// Without a database it measures the sample municipality of db/.

#include "basedados.h"
#include "database.h"
#include "documentos.h"
#include "gerador.h"
#include "pastas.h"
#include "raw.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

using geracao::ConsultaMontada;
using geracao::Escolhas;
using geracao::GrupoDocumentos;

const QString kAno = QStringLiteral("2013");

struct Opcoes
{
    QString base;    // empty: the sample municipality
    int mes = 6;
    int rodadas = 5;
};

// The installation the module finds through velk.ini: ARQ2013/VELK2013.FDB
// below the temporary folder.
QString caminhoBase(const QTemporaryDir &pasta)
{
    return QDir(pasta.path()).filePath(QStringLiteral("ARQ") + kAno + QStringLiteral("/VELK") + kAno
                                       + QStringLiteral(".FDB"));
}

void preparaInstalacao(const QTemporaryDir &pasta, const QString &base)
{
    setProgramFolder(pasta.path());
    QDir(pasta.path()).mkpath(QStringLiteral("ARQ") + kAno);
    QFile ini(QDir(pasta.path()).filePath(QStringLiteral("velk.ini")));
    if (!ini.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write velk.ini");
    ini.write(("[VELK]\r\nano=" + kAno + "\r\nCaminho_Base_Dados=" + pasta.path() + "/\r\n").toUtf8());
    ini.close();
    const QString destino = caminhoBase(pasta);
    if (base.isEmpty()) {
        fb::ConnectParams p;
        p.user = QStringLiteral("QRTVELK8");
        db::createDatabase(destino, p, true, false);
    } else if (!QFile::copy(base, destino)) {
        throw std::runtime_error("cannot copy the database " + base.toStdString());
    }
}

// The choices and run values of a consolidated prefecture run of the month,
// as the generation window sets them before its writers.
void configura(geracao::Gerador &g, const QTemporaryDir &pasta, int mes)
{
    static const QStringList meses{QStringLiteral("01 - Janeiro"),  QStringLiteral("02 - Fevereiro"),
                                   QStringLiteral("03 - Março"),    QStringLiteral("04 - Abril"),
                                   QStringLiteral("05 - Maio"),     QStringLiteral("06 - Junho"),
                                   QStringLiteral("07 - Julho"),    QStringLiteral("08 - Agosto"),
                                   QStringLiteral("09 - Setembro"), QStringLiteral("10 - Outubro"),
                                   QStringLiteral("11 - Novembro"), QStringLiteral("12 - Dezembro")};
    Escolhas &e = g.escolhas;
    e.EdCaminho = pasta.path() + QStringLiteral("/SIM/");
    e.EdMunicipio = QStringLiteral("063");
    e.EdEmpresa = QStringLiteral("1");
    e.CboMesSIM = meses.at(mes - 1);
    e.CboMesSIMIndice = mes;
    e.ComboResponsavel = QStringLiteral("PR - Prefeitura");
    e.ComboResponsavelIndice = 0;
    e.CheckConsolidar = true;
    e.CkZipar = false;

    geracao::EstadoGeracao &estado = g.estado();
    estado.defineMes(kAno.toInt(), mes);
    estado.DiretorioSaida = e.EdCaminho + e.mes() + u'\\';
    estado.AnoMesInicial = kAno + QStringLiteral("01");
    estado.DataInicioExercicio = kAno + QStringLiteral("0101");
    estado.ExercicioMes = kAno + e.mes();
    estado.NumeroLote = QStringLiteral("4711");
    estado.LetraResponsavel.clear();
    QDir().mkpath(caminhoNativo(estado.DiretorioSaida));

    estado.ListaEntidades.clear();
    fb::Transaction t(g.dm().Conexao(), fb::Transaction::ReadOnly);
    for (const QVariantList &linha :
         fb::queryAll(t, QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE TIPO NOT IN (2,99) ORDER BY EMPRESA")))
        estado.ListaEntidades << linha.at(0).toLongLong();
    t.commit();
    if (estado.ListaEntidades.isEmpty())
        throw std::runtime_error("the database has no entity to consolidate");
}

// Checks the groups whose extension is in `extensoes` (all when empty).
void marcaGrupos(Escolhas &e, const QStringList &extensoes)
{
    for (const GrupoDocumentos &grupo : geracao::gruposDocumentos())
        e.*grupo.marcado = extensoes.isEmpty() || extensoes.contains(grupo.extensao);
    e.CheckTOD = extensoes.isEmpty();
}

// One run of the engine over the checked groups, from a fresh error log and
// cover letter as a run starts; only the writers are timed.
double geraModulo(geracao::Gerador &g)
{
    g.iniciaExecucao();
    g.recriaArquivoTrabalho(geracao::ArquivoTrabalho::Log);
    g.recriaArquivoTrabalho(geracao::ArquivoTrabalho::Oficio);
    return bench::timed([&] { g.executaEscritores(); });
}

// The queries a run sends, in order.
QList<ConsultaMontada> consultasDaGeracao(geracao::Gerador &g)
{
    QList<ConsultaMontada> consultas;
    g.aoConsultar = [&](const ConsultaMontada &c) { consultas << c; };
    geraModulo(g);
    g.aoConsultar = nullptr;
    return consultas;
}

// Each query in a read-only transaction of its own, as the engine opens them.
qint64 buscaBruta(fb::Connection &conexao, const QList<ConsultaMontada> &consultas)
{
    qint64 linhas = 0;
    for (const ConsultaMontada &c : consultas) {
        fb::Transaction t(conexao, fb::Transaction::ReadOnly);
        linhas += bench::rawFetch(t, c.sql, c.valores).rows;
        t.commit();
    }
    return linhas;
}

struct Medida
{
    bench::Runs modulo, bruto;
};

// Interleaved runs of the checked groups: the module's generation against
// the raw fetch of the queries it sent.
Medida mede(geracao::Gerador &g, const QString &nome, int rodadas)
{
    const QList<ConsultaMontada> consultas = consultasDaGeracao(g);   // also the warm-up
    fb::Connection &conexao = g.dm().Conexao();
    const qint64 linhas = buscaBruta(conexao, consultas);
    Medida m;
    bench::interleave(
        rodadas, [&] { return geraModulo(g); },
        [&] { return bench::timed([&] { buscaBruta(conexao, consultas); }); }, &m.modulo, &m.bruto);
    bench::printComparison(QStringLiteral("%1 (%2 queries, %3 rows)").arg(nome, -11).arg(consultas.size()).arg(linhas),
                           m.modulo, m.bruto);
    return m;
}

Opcoes leOpcoes(const QStringList &args)
{
    Opcoes o;
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args.at(i);
        const auto valor = [&] {
            if (i + 1 >= args.size())
                throw std::invalid_argument(a.toStdString() + " takes a value");
            bool ok = false;
            const int v = args.at(++i).toInt(&ok);
            if (!ok || v < 1)
                throw std::invalid_argument(a.toStdString() + " takes a whole number above 0");
            return v;
        };
        if (a == QLatin1String("--mes"))
            o.mes = valor();
        else if (a == QLatin1String("--rodadas"))
            o.rodadas = valor();
        else if (!a.startsWith(u'-') && o.base.isEmpty())
            o.base = QFileInfo(a).absoluteFilePath();
        else
            throw std::invalid_argument("unknown argument " + a.toStdString());
    }
    if (o.mes > 12)
        throw std::invalid_argument("--mes takes 1 to 12");
    return o;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Opcoes opcoes;
    try {
        opcoes = leOpcoes(app.arguments());
    } catch (const std::exception &e) {
        bench::print(QString::fromUtf8(e.what()));
        bench::print(QStringLiteral("usage: bench_documentos [database.fdb] [--mes MM] [--rodadas N]"));
        return 2;
    }
    QTemporaryDir pasta;
    if (!pasta.isValid()) {
        bench::print(QStringLiteral("cannot create a temporary folder"));
        return 1;
    }
    try {
        preparaInstalacao(pasta, opcoes.base);
        Tdm dm;
        Exercicio = kAno;
        geracao::EstadoGeracao estado;
        geracao::Gerador g(dm, estado);
        configura(g, pasta, opcoes.mes);
        bench::print(QStringLiteral("%1, month %2, prefecture consolidated (%3 entities), %4 runs per side")
                         .arg(opcoes.base.isEmpty() ? QStringLiteral("sample municipality") : opcoes.base)
                         .arg(opcoes.mes, 2, 10, QLatin1Char('0'))
                         .arg(estado.ListaEntidades.size())
                         .arg(opcoes.rodadas));
        for (const GrupoDocumentos &grupo : geracao::gruposDocumentos()) {
            marcaGrupos(g.escolhas, {grupo.extensao});
            mede(g, grupo.extensao, opcoes.rodadas);
        }
        marcaGrupos(g.escolhas, {});
        mede(g, QStringLiteral("whole month"), opcoes.rodadas);
    } catch (const fb::Error &e) {
        bench::print(QStringLiteral("database error: ") + e.message());
        return 1;
    } catch (const std::exception &e) {
        bench::print(QStringLiteral("error: ") + QString::fromUtf8(e.what()));
        return 1;
    }
    return 0;
}
