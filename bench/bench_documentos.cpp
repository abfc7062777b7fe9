// The generation of a month's documents against Firebird's client API used
// directly, group by group and for the whole month.
//
// The month is generated for the prefecture consolidated (every entity of the
// year that is neither the chamber nor out of the consolidation, as the
// generation window lists them), the files going to a temporary folder. The
// engine's side is the month's run (geracao::ExecucaoGeracao, as the window
// runs it, without a window) with only the group checked: the checks, the
// entity list, the work files, the group's preparation, every writer, the
// document files put in place, the error log, the cover-letter rows and the
// label data. The raw side runs, through the client API, every query that
// run's documents sent to the database (each writer's query as the engine
// sent it, the manager look-ups, the expenditure trial balance's queries),
// with the same values, decoding every column. They take turns; each line
// gives the median and minimum of each side, the ratio of the medians, the
// rows fetched and the process's peak memory.
//
// The whole month has a third side, what the user waits for: the real
// generation window (offscreen, 1280x800), its choices set, "Gerar Arquivos"
// clicked, timed from the click to the end of the final message (the run on
// its own thread and connection, the window painted as it goes).
//
//   bench_documentos [database.fdb] [--mes MM] [--rodadas N] [--escala 1,4,16]
//                    [--grupos .DCR,.BAL] [--lentas N] [--so-mes]
//
// With --escala it generates a municipality at each scale (bench/municipio.h)
// in a temporary folder, measures it, and ends with the growth of the whole
// month from the smallest scale to the largest. Without a database or scale
// it measures the sample municipality of db/. --lentas N lists each group's N
// slowest queries on the raw side; --so-mes measures the whole month only.

#include "basedados.h"
#include "database.h"
#include "documentos.h"
#include "execucao.h"
#include "gerador.h"
#include "instalacao.h"
#include "municipio.h"
#include "pastas.h"
#include "raw.h"
#include "recordingmessageservice.h"
#include "gerararquivotxt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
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

struct Opcoes
{
    QString base;    // empty: the sample municipality
    QList<double> escalas;
    QStringList grupos;   // only these groups and no whole month; empty: all
    int mes = 6;
    int rodadas = 5;
    int lentas = 0;   // how many of the slowest raw queries each group lists
    bool soMes = false;   // the whole month only, not group by group
};

// A generated municipality at `escala` (0: the sample, or the copy of `base`).
void preparaBanco(const QTemporaryDir &pasta, const QString &base, double escala)
{
    const QString destino = bench::preparaInstalacao(pasta.path());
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

// The boxes of the month's run, which the benchmark records and answers.
widgets::RecordingMessageService &caixas()
{
    static widgets::RecordingMessageService servico;
    return servico;
}

// The run ended as a user's run ends: with its documents and its final message.
void confereFim(bool concluida)
{
    const QStringList textos = caixas().texts();
    if (!concluida || textos.isEmpty()
        || !(textos.last().startsWith(QLatin1String("Arquivos Gerados")) || textos.last().startsWith(QLatin1String("Nenhum"))))
        throw std::runtime_error("the run did not end: " + textos.join(QStringLiteral(" / ")).toStdString());
    caixas().clear();
}

// One run of the engine, timed from its start to its final message.
double geraModulo(geracao::Gerador &g, const Escolhas &escolhas)
{
    geracao::ResultadoExecucao fim;
    const double ms = bench::timed([&] {
        geracao::ExecucaoGeracao execucao(g);
        execucao.inicia();
        fim = execucao.executa(escolhas);
    });
    confereFim(fim.fim == geracao::ResultadoExecucao::Fim::Concluida);
    return ms;
}

// The generation window with the choices of the month, as a user leaves them.
void preencheJanela(TfrmGeraArquivoTXT &janela, const Escolhas &e)
{
    janela.EdCaminho->setText(e.EdCaminho);
    janela.EdMunicipio->setText(e.EdMunicipio);
    janela.EdEmpresa->setText(e.EdEmpresa);
    janela.CboMesSIM->setCurrentIndex(e.CboMesSIMIndice);
    janela.CboMesSIMChange();
    janela.ComboResponsavel->setCurrentIndex(e.ComboResponsavelIndice);
    janela.ComboTipoEnvio->setCurrentIndex(0);
    janela.CheckConsolidar->setChecked(e.CheckConsolidar);
    janela.CkZipar->setChecked(false);
}

// One month through the window: "Gerar Arquivos" clicked, timed until the
// final message has been answered and the handler returns.
double geraPelaJanela(TfrmGeraArquivoTXT &janela)
{
    const double ms = bench::timed([&] { janela.BtnGeraArq->click(); });
    confereFim(janela.BtnEtiqueta->isEnabled());
    return ms;
}

// The queries a run's documents send, in order.
QList<ConsultaMontada> consultasDaGeracao(geracao::Gerador &g, const Escolhas &escolhas)
{
    QList<ConsultaMontada> consultas;
    g.aoConsultar = [&](const ConsultaMontada &c) { consultas << c; };
    geraModulo(g, escolhas);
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
    bench::Runs modulo, bruto, janela;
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
Medida mede(geracao::Gerador &g, const Escolhas &escolhas, const QString &nome, int rodadas, int lentas)
{
    const QList<ConsultaMontada> consultas = consultasDaGeracao(g, escolhas);   // also the warm-up
    fb::Connection &conexao = g.dm().Conexao();
    const qint64 linhas = buscaBruta(conexao, consultas);
    Medida m;
    if (consultas.isEmpty()) {
        bench::print(QStringLiteral("%1 no document of this group in a monthly run").arg(nome, -11));
        return m;
    }
    bench::interleave(
        rodadas, [&] { return geraModulo(g, escolhas); },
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
        else if (a == QLatin1String("--so-mes"))
            o.soMes = true;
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

// The whole month from the window, from the engine and from the client
// API, taking turns.
Medida medeMes(geracao::Gerador &g, const Escolhas &escolhas, int rodadas, int lentas)
{
    const QList<ConsultaMontada> consultas = consultasDaGeracao(g, escolhas);   // also the warm-up
    fb::Connection &conexao = g.dm().Conexao();
    const qint64 linhas = buscaBruta(conexao, consultas);
    TfrmGeraArquivoTXT janela;
    janela.resize(1280, 800);
    janela.show();
    QCoreApplication::processEvents();
    preencheJanela(janela, escolhas);
    geraPelaJanela(janela);   // the window's warm-up
    Medida m;
    for (int r = 0; r < rodadas; ++r) {
        const std::function<void()> lados[] = {
            [&] { m.janela.ms.push_back(geraPelaJanela(janela)); },
            [&] { m.modulo.ms.push_back(geraModulo(g, escolhas)); },
            [&] { m.bruto.ms.push_back(bench::timed([&] { buscaBruta(conexao, consultas); })); },
        };
        // Each side goes first in turn.
        for (int i = 0; i < 3; ++i)
            lados[(r + i) % 3]();
    }
    bench::printComparison(QStringLiteral("whole month (%1 queries, %2 rows)").arg(consultas.size()).arg(linhas),
                           m.modulo, m.bruto);
    bench::print(QStringLiteral("whole month from the window: median %1 ms (min %2), window/raw %3x, window/engine %4x")
                     .arg(m.janela.median(), 0, 'f', 1)
                     .arg(m.janela.min(), 0, 'f', 1)
                     .arg(m.janela.median() / m.bruto.median(), 0, 'f', 2)
                     .arg(m.janela.median() / m.modulo.median(), 0, 'f', 2));
    if (lentas > 0)
        listaLentas(conexao, consultas, lentas);
    return m;
}

// Every group and the whole month on one installation; the whole month's figures.
Medida medeInstalacao(const Opcoes &opcoes, double escala)
{
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    preparaBanco(pasta, opcoes.base, escala);
    Tdm dm;
    geracao::EstadoGeracao estado;
    geracao::Gerador g(dm, estado);
    const QString qual = escala > 0 ? QStringLiteral("scale %1").arg(escala)
        : opcoes.base.isEmpty()     ? QStringLiteral("sample municipality")
                                    : opcoes.base;
    bench::print(QStringLiteral("%1, month %2, prefecture consolidated, %3 runs per side")
                     .arg(qual)
                     .arg(opcoes.mes, 2, 10, QLatin1Char('0'))
                     .arg(opcoes.rodadas));
    Medida ultima;
    for (const GrupoDocumentos &grupo : geracao::gruposDocumentos()) {
        if (opcoes.soMes || (!opcoes.grupos.isEmpty() && !opcoes.grupos.contains(grupo.extensao)))
            continue;
        ultima = mede(g, bench::escolhasDoMes(pasta.path(), opcoes.mes, {grupo.extensao}), grupo.extensao,
                      opcoes.rodadas, opcoes.lentas);
    }
    if (!opcoes.grupos.isEmpty())
        return ultima;
    return medeMes(g, bench::escolhasDoMes(pasta.path(), opcoes.mes), opcoes.rodadas, opcoes.lentas);
}

} // namespace

int main(int argc, char **argv)
{
    // The window is measured as it paints, without a display of its own.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    caixas();
    Opcoes opcoes;
    try {
        opcoes = leOpcoes(app.arguments());
    } catch (const std::exception &e) {
        bench::print(QString::fromUtf8(e.what()));
        bench::print(QStringLiteral("usage: bench_documentos [database.fdb] [--mes MM] [--rodadas N] [--escala 1,4,16] [--grupos .DCR,.BAL] [--lentas N] [--so-mes]"));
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
            bench::print(QStringLiteral("whole month from the window at each scale:"));
            for (qsizetype i = 0; i < meses.size(); ++i)
                bench::print(QStringLiteral("  scale %1: window %2 ms, engine %3 ms, raw %4 ms: window/raw %5x, engine/raw %6x")
                                 .arg(opcoes.escalas.at(i))
                                 .arg(meses.at(i).janela.median(), 0, 'f', 0)
                                 .arg(meses.at(i).modulo.median(), 0, 'f', 0)
                                 .arg(meses.at(i).bruto.median(), 0, 'f', 0)
                                 .arg(meses.at(i).janela.median() / meses.at(i).bruto.median(), 0, 'f', 2)
                                 .arg(meses.at(i).modulo.median() / meses.at(i).bruto.median(), 0, 'f', 2));
        }
        return 0;
    });
}
