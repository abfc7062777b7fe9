// Makes a municipality at a scale factor in a new embedded database and
// prints the rows of its main tables and the time it took.
//
//   bench_municipio <arquivo.fdb> <escala> [--documentos [MM]] [--erros] [--existente]
//
// --existente takes the database already at <arquivo.fdb> (made by an
// earlier run at that scale) instead of making it.
// With --documentos it then runs, from the engine (no window), the
// generation of every document group of the month MM (June by default; 00
// is the budget run) for the prefecture consolidated with every entity,
// and prints what each document wrote: its lines and its rows in the error
// log. --erros adds the first error of every kind a document logged.

#include "municipio.h"

#include "basedados.h"
#include "documentos.h"
#include "gerador.h"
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

const QStringList kMeses{QStringLiteral("00 - Gerar Orçamento"), QStringLiteral("01 - Janeiro"),
                         QStringLiteral("02 - Fevereiro"),      QStringLiteral("03 - Março"),
                         QStringLiteral("04 - Abril"),          QStringLiteral("05 - Maio"),
                         QStringLiteral("06 - Junho"),          QStringLiteral("07 - Julho"),
                         QStringLiteral("08 - Agosto"),         QStringLiteral("09 - Setembro"),
                         QStringLiteral("10 - Outubro"),        QStringLiteral("11 - Novembro"),
                         QStringLiteral("12 - Dezembro")};

// Runs every group of the month for the prefecture consolidated in an
// installation of its own whose year database is `arquivo`, and prints
// each document's lines and error-log rows.
void geraDocumentos(const QString &arquivo, int mes, bool erros)
{
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    definePastaPrograma(pasta.path());
    const QString banco = QDir(pasta.path()).filePath(QStringLiteral("ARQ2013/VELK2013.FDB"));
    QDir(pasta.path()).mkpath(QStringLiteral("ARQ2013"));
    // The installation reads its year database from its own folder.
    if (!QFile::copy(arquivo, banco))
        throw std::runtime_error("cannot copy the database into the installation");
    QFile ini(QDir(pasta.path()).filePath(QStringLiteral("velk.ini")));
    if (!ini.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write velk.ini");
    ini.write(("[VELK]\r\nano=2013\r\nCaminho_Base_Dados=" + pasta.path() + "/\r\n").toUtf8());
    ini.close();

    Tdm dm;
    Exercicio = QStringLiteral("2013");
    geracao::EstadoGeracao estado;
    PainelCronometro painel;
    geracao::Gerador g(dm, estado, &painel);
    g.iniciaExecucao();
    g.recriaArquivoTrabalho(geracao::ArquivoTrabalho::Log);
    g.recriaArquivoTrabalho(geracao::ArquivoTrabalho::Oficio);
    geracao::Escolhas &e = g.escolhas;
    const QString mm = QString::asprintf("%02d", mes == 0 ? 1 : mes);
    e.EdCaminho = pasta.path() + QStringLiteral("/SIM/");
    e.EdMunicipio = QString::fromLatin1(bench::kCodigoMunicipio);
    e.EdEmpresa = QStringLiteral("1");
    e.CboMesSIM = kMeses.at(mes);
    e.CboMesSIMIndice = mes;
    e.ComboResponsavel = QStringLiteral("PR - Prefeitura");
    e.ComboResponsavelIndice = 0;
    estado.defineMes(2013, mm.toInt());
    estado.DiretorioSaida = e.EdCaminho + QString::asprintf("%02d", mes) + u'\\';
    for (const QString &codigo : QString::fromLatin1(bench::kEntidadesMunicipio).split(u','))
        estado.ListaEntidades << codigo.toLongLong();
    estado.AnoMesInicial = QStringLiteral("201301");
    estado.DataInicioExercicio = QStringLiteral("20130101");
    estado.ExercicioMes = QStringLiteral("2013") + mm;
    estado.NumeroLote = QStringLiteral("1");
    QDir().mkpath(caminhoNativo(estado.DiretorioSaida));

    QElapsedTimer relogio;
    relogio.start();
    g.executaEscritores();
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
              .arg(QString::asprintf("%02d", mes), QString::fromLatin1(bench::kEntidadesMunicipio))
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const double escala = args.size() > 2 ? args[2].toDouble() : 0.0;
    if (args.size() < 3 || escala <= 0) {
        print(QStringLiteral("usage: bench_municipio <arquivo.fdb> <escala > 0> [--documentos [MM]] [--erros] [--existente]"));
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
        if (!existente)
            bench::geraMunicipio(arquivo, escala);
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
        if (documentos > 0)
            geraDocumentos(arquivo, mes, args.contains(QStringLiteral("--erros")));
        return 0;
    });
}
