// Makes a municipality at a scale factor in a new embedded database and
// prints the rows of its main tables and the time it took.
//
//   bench_municipio <arquivo.fdb> <escala> [--documentos [MM]] [--erros] [--existente] [--planos [MM]]
//
// --existente takes the database already at <arquivo.fdb> (made by an
// earlier run at that scale) instead of making it.
// With --documentos it then runs the month's run of the engine (no window)
// over every document group of the month MM (June by default; 00 is the
// budget run) for the prefecture consolidated, and prints what each
// document wrote: its lines and its rows in the error log. --erros adds the
// first error of every kind a document logged. The program is built on the
// engine alone, without the toolkit's widgets.
//
// The database is made with the statistics of its indexes computed, as a
// database in use has them. --planos makes it without them instead, runs
// the month MM (June by default), computes them, and prints the queries of
// the month whose plan they change.

#include "municipio.h"

#include "basedados.h"
#include "database.h"
#include "documentos.h"
#include "execucao.h"
#include "gerador.h"
#include "instalacao.h"
#include "painel.h"
#include "pastas.h"
#include "raw.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QTemporaryDir>

namespace {

using bench::print;

// The engine's panel, keeping in memory what it shows and how long each
// document took (from its status row to the row's completion).
class PainelCronometro : public geracao::PainelMemoria
{
public:
    int adicionaLinhaStatus(const QString &arquivo, const QString &descricao) override
    {
        m_relogio.start();
        return PainelMemoria::adicionaLinhaStatus(arquivo, descricao);
    }
    void completaLinhaStatus(int linha, const QStringList &colunas, int imagem) override
    {
        milissegundos[linha] = m_relogio.elapsed();
        PainelMemoria::completaLinhaStatus(linha, colunas, imagem);
    }
    QHash<int, qint64> milissegundos;

private:
    QElapsedTimer m_relogio;
};

// Runs every group of the month for the prefecture consolidated in an
// installation of its own whose year database is `arquivo`, and prints
// each document's lines and error-log rows.
void geraDocumentos(const QString &arquivo, int mes, bool erros)
{
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    bench::instalaCopia(pasta.path(), arquivo);
    Tdm dm;
    geracao::EstadoGeracao estado;
    PainelCronometro painel;
    geracao::Gerador g(dm, estado, &painel);
    QElapsedTimer relogio;
    relogio.start();
    bench::executaMes(g, pasta.path(), mes);
    const qint64 ms = relogio.elapsed();

    // Error-log rows per document (the code that begins TIPO), and the
    // first row of every kind of error.
    QMap<QString, int> errosPorDocumento;
    QMap<QString, QString> exemplos;
    ds::Dataset *log = g.CdsLOG;
    for (int i = 0; i < log->recordCount(); ++i) {
        const QString documento = log->value(i, log->fieldIndex(QStringLiteral("TIPO"))).toString().left(3);
        ++errosPorDocumento[documento];
        const QString erro = log->value(i, log->fieldIndex(QStringLiteral("ERRO"))).toString().trimmed();
        const QString chave = documento + u' ' + erro.left(60);
        if (!exemplos.contains(chave))
            exemplos.insert(chave, log->value(i, log->fieldIndex(QStringLiteral("ID"))).toString().trimmed() + QStringLiteral(" | ")
                                       + erro + QStringLiteral(" | ")
                                       + log->value(i, log->fieldIndex(QStringLiteral("CORRIGIR"))).toString().trimmed());
    }
    print(QStringLiteral("documents of %1/2013, prefecture consolidated (entities %2): %3 ms")
              .arg(QString::asprintf("%02d", mes), estado.textoListaEntidades())
              .arg(ms));
    print(QStringLiteral("%1 %2 %3 %4")
              .arg(QStringLiteral("document"), -56)
              .arg(QStringLiteral("lines"), 9)
              .arg(QStringLiteral("log rows"), 9)
              .arg(QStringLiteral("ms"), 9));
    qint64 linhas = 0;
    for (int i = 0; i < g.linhasStatus().size(); ++i) {
        const geracao::LinhaStatus &l = g.linhasStatus()[i];
        const QString codigo = l.descricao.left(3);
        const int n = l.colunas.isEmpty() ? 0 : l.colunas.first().toInt();
        linhas += n;
        print(QStringLiteral("%1 %2 %3 %4")
                  .arg(l.arquivo + u' ' + l.descricao.left(43), -56)
                  .arg(n, 9)
                  .arg(errosPorDocumento.value(codigo), 9)
                  .arg(painel.milissegundos.value(i), 9));
    }
    print(QStringLiteral("%1 %2 %3 %4").arg(QStringLiteral("total"), -56).arg(linhas, 9).arg(log->recordCount(), 9).arg(ms, 9));
    if (erros) {
        for (auto it = exemplos.cbegin(); it != exemplos.cend(); ++it)
            print(QStringLiteral("  %1: %2").arg(it.key().left(3), it.value()));
    }
    definePastaPrograma(QString());
}

// The plans of the month's queries before and after the statistics of the
// indexes are computed; those that change are printed.
void comparaPlanos(const QString &arquivo, int mes)
{
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    bench::instalaCopia(pasta.path(), arquivo);
    Tdm dm;
    geracao::EstadoGeracao estado;
    geracao::PainelMemoria painel;
    geracao::Gerador g(dm, estado, &painel);
    QStringList consultas;
    g.aoConsultar = [&](const geracao::ConsultaMontada &c) {
        if (!consultas.contains(c.sql))
            consultas << c.sql;
    };
    bench::executaMes(g, pasta.path(), mes);
    const auto planos = [&] {
        QStringList lista;
        fb::Transaction t(dm.Conexao(), fb::Transaction::ReadOnly);
        for (const QString &sql : std::as_const(consultas))
            lista << bench::rawPlan(t, sql);
        t.commit();
        return lista;
    };
    const QStringList antes = planos();
    bench::calculaEstatisticas(dm.Conexao());
    dm.Desconecta();   // the plans of a new attachment
    const QStringList depois = planos();
    int mudaram = 0;
    for (qsizetype i = 0; i < consultas.size(); ++i) {
        if (antes.at(i) == depois.at(i))
            continue;
        ++mudaram;
        print(QStringLiteral("  %1").arg(consultas.at(i).simplified().left(140)));
        print(QStringLiteral("    without statistics: %1").arg(antes.at(i).simplified()));
        print(QStringLiteral("    with statistics:    %1").arg(depois.at(i).simplified()));
    }
    print(QStringLiteral("%1 of the month's %2 distinct queries change their plan with the indexes' statistics")
              .arg(mudaram)
              .arg(consultas.size()));
    definePastaPrograma(QString());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const double escala = args.size() > 2 ? args[2].toDouble() : 0.0;
    if (args.size() < 3 || escala <= 0) {
        print(QStringLiteral("usage: bench_municipio <arquivo.fdb> <escala > 0> [--documentos [MM]] [--erros] [--existente] [--planos [MM]]"));
        return 2;
    }
    const QString arquivo = QFileInfo(args[1]).absoluteFilePath();
    const int documentos = args.indexOf(QStringLiteral("--documentos"));
    int mes = 6;
    if (documentos > 0 && documentos + 1 < args.size() && !args[documentos + 1].startsWith(u'-'))
        mes = args[documentos + 1].toInt();
    if (mes < 0 || mes > 12) {
        print(QStringLiteral("the month is 00 to 12"));
        return 2;
    }
    return bench::guarded([&] {
        QElapsedTimer relogio;
        relogio.start();
        const bool existente = args.contains(QStringLiteral("--existente"));
        const int planos = args.indexOf(QStringLiteral("--planos"));
        if (!existente && planos > 0) {
            fb::ConnectParams p;
            p.database = arquivo;
            p.user = QStringLiteral("QRTVELK8");
            fb::Connection conexao;
            db::createDatabase(conexao, p.database, p, false, false);
            bench::preencheMunicipio(conexao, escala);
            conexao.close();
        } else if (!existente) {
            bench::geraMunicipio(arquivo, escala);
        }
        const qint64 ms = relogio.elapsed();
        fb::ConnectParams p;
        p.database = arquivo;
        p.user = QStringLiteral("QRTVELK8");
        {
            fb::Connection c;
            c.open(p);
            if (existente)
                print(QStringLiteral("%1, made earlier").arg(arquivo));
            else
                print(QStringLiteral("scale %1: %2 made in %3 s").arg(escala).arg(arquivo).arg(ms / 1000.0, 0, 'f', 1));
            qint64 total = 0;
            for (const auto &[tabela, linhas] : bench::contagens(c)) {
                print(QStringLiteral("  %1 %2").arg(tabela, -18).arg(linhas, 10));
                total += linhas;
            }
            print(QStringLiteral("  %1 %2").arg(QStringLiteral("(these tables)"), -18).arg(total, 10));
            c.close();
        }
        print(QStringLiteral("file size %1 MB").arg(QFileInfo(arquivo).size() / 1048576.0, 0, 'f', 0));
        if (planos > 0) {
            const int mesPlanos = planos + 1 < args.size() && !args[planos + 1].startsWith(u'-') ? args[planos + 1].toInt() : 6;
            comparaPlanos(arquivo, mesPlanos);
        }
        if (documentos > 0)
            geraDocumentos(arquivo, mes, args.contains(QStringLiteral("--erros")));
        return 0;
    });
}
