// Generates a municipality of realistic size in an embedded database and
// times the expenditure trial balance and the trial-balance documents 301 to
// 304 of June against the time the engine alone takes to deliver the rows
// they read (a plain cursor over those rows, every column decoded). Prints
// both, and their ratio, best of several runs after a warm-up.
//
//   bench_balancete [scale] [runs]
//
// The municipality is bench_municipio's (municipio.h): at scale 1 about
// 5,000 budget allocations and 80,000 movements (allocation movements,
// commitments, liquidations, payments and revenue receipts with their
// annulments and reversals), six entities.

#include "basedados.h"
#include "municipio.h"
#include "gerador.h"
#include "pastas.h"
#include "ubalancetedespesa.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

// Flushing shows each line at once even when the output goes to a pipe, so a long run can be
// followed. The text is passed as an argument, not as the format, so a percent sign in it is
// harmless.
void print(const QString &text)
{
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

// Rounds for display only: 0.4 is shown as "0 ms", while the ratios are computed from the
// unrounded times.
QString ms(double milliseconds)
{
    return QString::number(milliseconds, 'f', 0) + QStringLiteral(" ms");
}

// Entity codes separated by commas. The list goes as it is into the IN (...) conditions and is
// split at the commas for ListaEntidades, so it must suit both.
const QString kLista = QString::fromLatin1(bench::kEntidadesMunicipio);

// Reads every row of the queries, decoding every column; returns the rows.
qint64 busca(fb::Connection &c, const QStringList &consultas)
{
    // Adds up the rows of all the queries, so the figure for the trial balance is the sum over its
    // five.
    qint64 linhas = 0;
    fb::Transaction t(c, fb::Transaction::ReadOnly);
    for (const QString &sql : consultas) {
        fb::Statement st(t, sql);
        st.open();
        const int colunas = int(st.columns().size());
        while (st.fetch()) {
            for (int i = 0; i < colunas; ++i)
                (void)st.value(i);
            ++linhas;
        }
    }
    t.commit();
    return linhas;
}

// The best time of `vezes` runs, in milliseconds.
double melhor(int vezes, const std::function<void()> &tarefa)
{
    // The first run always replaces this start value, provided `vezes` is at least 1, which main
    // ensures. The smallest time is kept because other load on the machine can only lengthen a
    // run.
    double menor = std::numeric_limits<double>::max();
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        tarefa();
        menor = std::min(menor, relogio.nsecsElapsed() / 1e6);
    }
    return menor;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A scale that is no number converts to 0 and ends in the usage line; a run count that is no
    // number also converts to 0 but is raised to 1.
    const double escala = argc > 1 ? QByteArray(argv[1]).toDouble() : 1.0;
    const int vezes = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 3;
    if (escala <= 0) {
        print(QStringLiteral("usage: bench_balancete [scale > 0] [runs]"));
        return 2;
    }
    // Declared outside the try block, so the folder is removed only after the data module and the
    // connections inside the block are gone.
    QTemporaryDir pasta;
    if (!pasta.isValid()) {
        print(QStringLiteral("cannot create a temporary folder"));
        return 1;
    }
    try {
        // Set before the data module is made. The year and the base path written to velk.ini have
        // to agree with ARQ2013/VELK2013.FDB below.
        setProgramFolder(pasta.path());
        QDir(pasta.path()).mkpath(QStringLiteral("ARQ2013"));
        QFile ini(QDir(pasta.path()).filePath(QStringLiteral("velk.ini")));
        if (!ini.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write velk.ini");
        ini.write(("[VELK]\r\nano=2013\r\nCaminho_Base_Dados=" + pasta.path() + "/\r\n").toUtf8());
        // Closed at once, so that the buffered text is in the file before anything reads it.
        ini.close();

        fb::ConnectParams p;
        p.database = QDir(pasta.path()).filePath(QStringLiteral("ARQ2013/VELK2013.FDB"));
        p.user = QStringLiteral("QRTVELK8");
        QElapsedTimer relogio;
        relogio.start();
        bench::geraMunicipio(p.database, escala);
        qint64 alocacoes = 0, movimentos = 0;
        {
            // The counting has a connection of its own, closed before the data module opens one.
            fb::Connection c;
            c.open(p);
            for (const auto &[tabela, linhas] : bench::contagens(c)) {
                if (tabela == u"DESDIS")
                    alocacoes = linhas;
                else if (QStringList{"DESALD", "DESPES", "DESLIQ", "DESSUB", "RECEIT"}.contains(tabela))
                    movimentos += linhas;
            }
            c.close();
        }
        print(QStringLiteral("scale %1: %2 allocation rows, %3 movements; database made in %4")
                  .arg(escala)
                  .arg(alocacoes)
                  .arg(movimentos)
                  .arg(ms(relogio.elapsed())));

        Tdm dm;
        Exercicio = QStringLiteral("2013");
        geracao::EstadoGeracao estado;
        geracao::Gerador g(dm, estado);
        // No window fills these fields here. June is given in several forms that must change
        // together: the text and index of the month, defineMes, the folder "06" and the dates in
        // the queries below.
        geracao::Escolhas &e = g.escolhas;
        e.EdCaminho = pasta.path() + QStringLiteral("/SIM/");
        e.EdMunicipio = QStringLiteral("063");
        e.EdEmpresa = QStringLiteral("1");
        e.CboMesSIM = QStringLiteral("06 - Junho");
        e.CboMesSIMIndice = 6;
        e.ComboResponsavel = QStringLiteral("PR - Prefeitura");
        e.ComboResponsavelIndice = 0;
        estado.defineMes(2013, 6);
        estado.DiretorioSaida = e.EdCaminho + QStringLiteral("06\\");
        for (const QString &codigo : kLista.split(u','))
            estado.ListaEntidades << codigo.toLongLong();
        estado.AnoMesInicial = QStringLiteral("201301");
        estado.LetraResponsavel = QStringLiteral("C");
        // DiretorioSaida ends in a backslash, so it goes through caminhoNativo before the folder
        // is created.
        QDir().mkpath(caminhoNativo(estado.DiretorioSaida));
        g.recriaArquivoTrabalho(geracao::ArquivoTrabalho::Log);
        g.recriaArquivoTrabalho(geracao::ArquivoTrabalho::Oficio);
        // Taken before the measurements, so the time to connect falls into none of them.
        fb::Connection &conexao = dm.Conexao();

        // What Firebird alone delivers: the rows each document reads.
        geracao::TBalanceteDespesa::DataInicialBalancete = estado.DataInicial;
        geracao::TBalanceteDespesa::DataFinalBalancete = estado.DataFinal;
        // The day after the month's last, used with "<": a movement of 30.06.2013 at 15:40 counts,
        // one of 01.07.2013 at 00:00 does not.
        const QString fim = QStringLiteral("CAST('30.06.2013' AS DATE) + 1");
        const QString daEntidade = QStringLiteral("D.EXTRA = 'N' AND D.EMPRESA IN (%1)").arg(kLista);
        // The allocations come from the first query of TBalanceteDespesa, the movements from four
        // plain ones. These have only an upper date, so earlier months are read as well.
        // Liquidations and payments reach their allocation through the commitment: PKEMP finds the
        // DESPES row, and its FICHA the DESDIS row.
        const QStringList linhasDoBalancete{
            geracao::TBalanceteDespesa::consultas(kLista).first(),
            QStringLiteral("SELECT A.FICHA, A.DTLAN, A.IE, A.VALOR FROM DESALD A JOIN DESDIS D ON D.FICHA = A.FICHA"
                           " WHERE %1 AND A.DTLAN < %2").arg(daEntidade, fim),
            QStringLiteral("SELECT P.FICHA, P.DATAE, P.VADEM FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA"
                           " WHERE %1 AND P.DATAE < %2").arg(daEntidade, fim),
            QStringLiteral("SELECT P.FICHA, L.DATAE, L.VADEM FROM VIEWLIQ L JOIN DESPES P ON P.PKEMP = L.PKEMP"
                           " JOIN DESDIS D ON D.FICHA = P.FICHA WHERE %1 AND L.DATAE < %2").arg(daEntidade, fim),
            QStringLiteral("SELECT P.FICHA, S.DTPAG, S.VADEM FROM DESSUB S JOIN DESPES P ON P.PKEMP = S.PKEMP"
                           " JOIN DESDIS D ON D.FICHA = P.FICHA WHERE %1 AND S.DTPAG < %2").arg(daEntidade, fim),
        };
        // Here the engine does more than deliver stored rows: RECEITA_NIVEL is a procedure called
        // with both ends of the month, and its work is part of the fetch time.
        const QStringList linhas301{QStringLiteral(
            "SELECT A.*, R.CODRE, R.EMPRESA FROM RECEITA_NIVEL('01.06.2013', '30.06.2013') A"
            " JOIN RECDIS R ON R.FICHA = A.FICHA WHERE R.EXTRA = 'N' AND R.EMPRESA IN (%1)").arg(kLista)};
        const QStringList linhas303{QStringLiteral(
            "SELECT A.FICHA, R.COD_TCE, R.EMPRESA, A.DTLAN, A.VAREC FROM RECEIT A JOIN RECDIS R ON R.FICHA = A.FICHA"
            " WHERE R.EXTRA = 'S' AND R.EMPRESA IN (%1) AND A.DTLAN < %2").arg(kLista, fim)};
        // The LEFT JOIN keeps payments whose allocation has no EXTRA row; an inner join would drop
        // them and make the fetch look cheaper.
        const QStringList linhas304{QStringLiteral(
            "SELECT A.FICHA, B.CODLO, B.COD_TCE, B.FICHA_EXTRA, X.IDCODLO, A.DTPAG, A.VAPAG FROM VIEWVAPAG A"
            " JOIN DESDIS B ON B.FICHA = A.FICHA LEFT JOIN EXTRA X ON X.EXTRA = B.FICHA_EXTRA"
            " WHERE B.EXTRA = 'S' AND B.EMPRESA IN (%1) AND A.DTPAG < %2").arg(kLista, fim)};

        struct Medida
        {
            QString nome;
            QStringList linhas;
            std::function<void()> tarefa;
        };
        // The tasks hold references to `g`, `dm` and `conexao`, which live until the end of this
        // block. 302 has the same queries as the trial balance because it builds one itself.
        const QList<Medida> medidas{
            {QStringLiteral("trial balance (GeraQuadro)"), linhasDoBalancete,
             [&] { geracao::TBalanceteDespesa::GeraQuadro(conexao, *dm.cdsXML, kLista); }},
            {QStringLiteral("301 BR.BAL"), linhas301, [&] { g.executaEscritor(QStringLiteral("301")); }},
            {QStringLiteral("302 BD.BAL (with its trial balance)"), linhasDoBalancete, [&] { g.executaEscritor(QStringLiteral("302")); }},
            {QStringLiteral("303 RX.BAL"), linhas303, [&] { g.executaEscritor(QStringLiteral("303")); }},
            {QStringLiteral("304 DX.BAL"), linhas304, [&] { g.executaEscritor(QStringLiteral("304")); }},
        };

        // A negative width aligns to the left. The header, the rows and the total line repeat the
        // same widths, so change them together.
        print(QStringLiteral("%1 %2 %3 %4 %5")
                  .arg(QStringLiteral("document"), -38)
                  .arg(QStringLiteral("rows read"), 10)
                  .arg(QStringLiteral("fetch only"), 11)
                  .arg(QStringLiteral("document"), 10)
                  .arg(QStringLiteral("ratio"), 7));
        double totalBusca = 0, totalDocumentos = 0;
        for (const Medida &m : medidas) {
            // Both sides run once unmeasured, so that neither pays alone for filling the caches.
            qint64 linhas = busca(conexao, m.linhas);   // warm-up
            m.tarefa();
            const double tBusca = melhor(vezes, [&] { linhas = busca(conexao, m.linhas); });
            const double tDocumento = melhor(vezes, m.tarefa);
            // The trial balance is already contained in 302 and would count twice in the totals.
            // It is recognised by the start of its name, so renaming it changes the sums.
            if (!m.nome.startsWith(QLatin1String("trial"))) {
                totalBusca += tBusca;
                totalDocumentos += tDocumento;
            }
            print(QStringLiteral("%1 %2 %3 %4 %5")
                      .arg(m.nome, -38)
                      .arg(linhas, 10)
                      .arg(ms(tBusca), 11)
                      .arg(ms(tDocumento), 10)
                      .arg(QString::number(tDocumento / tBusca, 'f', 2) + u'x', 7));
        }
        // The ratio of the sums, not the mean of the ratios: fetches of 100 and 10 ms with
        // documents of 150 and 40 ms give 190 / 110 = 1.73x, where the mean would be 2.75x.
        print(QStringLiteral("%1 %2 %3 %4 %5")
                  .arg(QStringLiteral("301-304 together"), -38)
                  .arg(QString(), 10)
                  .arg(ms(totalBusca), 11)
                  .arg(ms(totalDocumentos), 10)
                  .arg(QString::number(totalDocumentos / totalBusca, 'f', 2) + u'x', 7));
        print(QStringLiteral("allocations in the trial balance: %1").arg(dm.cdsXML->recordCount()));
    } catch (const fb::Error &e) {
        // Failures while running return 1, a wrong scale 2, so a calling script can tell them
        // apart.
        print(QStringLiteral("database error: ") + e.message());
        return 1;
    } catch (const std::exception &e) {
        print(QStringLiteral("error: ") + QString::fromUtf8(e.what()));
        return 1;
    }
    return 0;
}
