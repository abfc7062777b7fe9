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
//   bench_documentos [database.fdb] [--mes MM] [--rodadas N] [--escala 1,4,16]
//                    [--grupos .DCR,.BAL] [--lentas N]
//
// With --escala it generates a municipality at each scale (bench/municipio.h)
// in a temporary folder, measures it, and ends with the growth of the whole
// month from the smallest scale to the largest. Without a database or scale
// it measures the sample municipality of db/. --lentas N lists each group's N
// slowest queries on the raw side.

#include "basedados.h"
#include "database.h"
#include "documentos.h"
#include "gerador.h"
#include "municipio.h"
#include "pastas.h"
#include "raw.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <stdexcept>

namespace {

using geracao::ConsultaMontada;
using geracao::Escolhas;
using geracao::GrupoDocumentos;

const QString kAno = QStringLiteral("2013");

struct Opcoes
{
    QString base;    // empty: the sample municipality
    QList<double> escalas;
    QStringList grupos;   // only these groups and no whole month; empty: all
    int mes = 6;
    int rodadas = 5;
    int lentas = 0;   // how many of the slowest raw queries each group lists
};

// The installation the module finds through velk.ini: ARQ2013/VELK2013.FDB
// below the temporary folder.
QString caminhoBase(const QTemporaryDir &pasta)
{
    return QDir(pasta.path()).filePath(QStringLiteral("ARQ") + kAno + QStringLiteral("/VELK") + kAno
                                       + QStringLiteral(".FDB"));
}

// A generated municipality at `escala` (0: the sample, or the copy of `base`).
void preparaInstalacao(const QTemporaryDir &pasta, const QString &base, double escala)
{
    definePastaPrograma(pasta.path());
    QDir(pasta.path()).mkpath(QStringLiteral("ARQ") + kAno);
    QFile ini(QDir(pasta.path()).filePath(QStringLiteral("velk.ini")));
    if (!ini.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write velk.ini");
    ini.write(("[VELK]\r\nano=" + kAno + "\r\nCaminho_Base_Dados=" + pasta.path() + "/\r\n").toUtf8());
    ini.close();
    const QString destino = caminhoBase(pasta);
    if (escala > 0) {
        bench::print(QStringLiteral("generating the municipality at scale %1 ...").arg(escala));
        const double ms = bench::timed([&] { bench::geraMunicipio(destino, escala); });
        bench::print(QStringLiteral("made in %1 s, %2 MB")
                         .arg(ms / 1000, 0, 'f', 1)
                         .arg(double(QFileInfo(destino).size()) / 1048576.0, 0, 'f', 0));
    } else if (base.isEmpty()) {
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

// The `quantas` queries of a run that take the raw fetch longest, with
// their time and the start of their text.
void listaLentas(fb::Connection &conexao, const QList<ConsultaMontada> &consultas, int quantas)
{
    QList<QPair<double, int>> tempos;
    for (int i = 0; i < consultas.size(); ++i)
        tempos.append({bench::timed([&] { buscaBruta(conexao, {consultas.at(i)}); }), i});
    std::sort(tempos.begin(), tempos.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (int k = 0; k < std::min(quantas, int(tempos.size())); ++k) {
        QString texto = consultas.at(tempos.at(k).second).sql.simplified();
        texto.truncate(160);
        bench::print(QStringLiteral("    %1 ms  %2").arg(tempos.at(k).first, 8, 'f', 1).arg(texto));
    }
}

// Interleaved runs of the checked groups: the module's generation against
// the raw fetch of the queries it sent.
Medida mede(geracao::Gerador &g, const QString &nome, int rodadas, int lentas)
{
    const QList<ConsultaMontada> consultas = consultasDaGeracao(g);   // also the warm-up
    fb::Connection &conexao = g.dm().Conexao();
    const qint64 linhas = buscaBruta(conexao, consultas);
    Medida m;
    if (consultas.isEmpty()) {
        bench::print(QStringLiteral("%1 no document of this group in a monthly run").arg(nome, -11));
        return m;
    }
    bench::interleave(
        rodadas, [&] { return geraModulo(g); },
        [&] { return bench::timed([&] { buscaBruta(conexao, consultas); }); }, &m.modulo, &m.bruto);
    bench::printComparison(QStringLiteral("%1 (%2 queries, %3 rows)").arg(nome, -11).arg(consultas.size()).arg(linhas),
                           m.modulo, m.bruto);
    if (lentas > 0)
        listaLentas(conexao, consultas, lentas);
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
        else if (a == QLatin1String("--lentas"))
            o.lentas = valor();
        else if (a == QLatin1String("--rodadas"))
            o.rodadas = valor();
        else if (a == QLatin1String("--grupos") && i + 1 < args.size())
            o.grupos = args.at(++i).toUpper().split(u',');
        else if (a == QLatin1String("--escala") && i + 1 < args.size()) {
            for (const QString &texto : args.at(++i).split(u',')) {
                bool ok = false;
                const double escala = texto.toDouble(&ok);
                if (!ok || escala <= 0)
                    throw std::invalid_argument("--escala takes scales above 0, joined by \",\"");
                o.escalas << escala;
            }
        }
        else if (!a.startsWith(u'-') && o.base.isEmpty())
            o.base = QFileInfo(a).absoluteFilePath();
        else
            throw std::invalid_argument("unknown argument " + a.toStdString());
    }
    if (o.mes > 12)
        throw std::invalid_argument("--mes takes 1 to 12");
    if (!o.base.isEmpty() && !o.escalas.isEmpty())
        throw std::invalid_argument("a database or --escala, not both");
    return o;
}

// Every group and the whole month on one installation; the whole month's figures.
Medida medeInstalacao(const Opcoes &opcoes, double escala)
{
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    preparaInstalacao(pasta, opcoes.base, escala);
    Tdm dm;
    Exercicio = kAno;
    geracao::EstadoGeracao estado;
    geracao::Gerador g(dm, estado);
    configura(g, pasta, opcoes.mes);
    const QString qual = escala > 0 ? QStringLiteral("scale %1").arg(escala)
        : opcoes.base.isEmpty()     ? QStringLiteral("sample municipality")
                                    : opcoes.base;
    bench::print(QStringLiteral("%1, month %2, prefecture consolidated (%3 entities), %4 runs per side")
                     .arg(qual)
                     .arg(opcoes.mes, 2, 10, QLatin1Char('0'))
                     .arg(estado.ListaEntidades.size())
                     .arg(opcoes.rodadas));
    Medida ultima;
    for (const GrupoDocumentos &grupo : geracao::gruposDocumentos()) {
        if (!opcoes.grupos.isEmpty() && !opcoes.grupos.contains(grupo.extensao))
            continue;
        marcaGrupos(g.escolhas, {grupo.extensao});
        ultima = mede(g, grupo.extensao, opcoes.rodadas, opcoes.lentas);
    }
    if (!opcoes.grupos.isEmpty())
        return ultima;
    marcaGrupos(g.escolhas, {});
    return mede(g, QStringLiteral("whole month"), opcoes.rodadas, opcoes.lentas);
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
        bench::print(QStringLiteral("usage: bench_documentos [database.fdb] [--mes MM] [--rodadas N] [--escala 1,4,16] [--grupos .DCR,.BAL] [--lentas N]"));
        return 2;
    }
    return bench::guarded([&] {
        if (opcoes.escalas.isEmpty()) {
            medeInstalacao(opcoes, 0);
            return 0;
        }
        QList<Medida> meses;
        for (const double escala : opcoes.escalas)
            meses << medeInstalacao(opcoes, escala);
        if (meses.size() > 1) {
            bench::print(QStringLiteral("whole month, scale %1 / scale %2: module %3x, raw %4x")
                             .arg(opcoes.escalas.last())
                             .arg(opcoes.escalas.first())
                             .arg(meses.last().modulo.median() / meses.first().modulo.median(), 0, 'f', 2)
                             .arg(meses.last().bruto.median() / meses.first().bruto.median(), 0, 'f', 2));
        }
        return 0;
    });
}
