// Generates a municipality of realistic size in an embedded database and
// times the expenditure trial balance and the trial-balance documents 301 to
// 304 of June against the time the engine alone takes to deliver the rows
// they read (a plain cursor over those rows, every column decoded). Prints
// both, and their ratio, best of several runs after a warm-up.
//
//   bench_balancete [scale] [runs]
//
// At scale 1: 5,000 budget allocation rows and 200,000 movements
// (allocation movements, commitments, liquidations, payments and revenue
// receipts with their annulments and reversals), six entities.

#include "basedados.h"
#include "database.h"
#include "gerador.h"
#include "pastas.h"
#include "ubalancetedespesa.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

void print(const QString &text)
{
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

QString ms(double milliseconds)
{
    return QString::number(milliseconds, 'f', 0) + QStringLiteral(" ms");
}

// Entity, its powers and weight among the allocations.
struct Entidade
{
    int codigo;
    int tipo;
    QStringList poderes;
    int peso;
};

const QList<Entidade> kEntidades{
    {1, 1, {"20", "21", "22", "23", "24", "25", "26", "27"}, 60},
    {2, 2, {"10"}, 5},
    {3, 3, {"30"}, 15},
    {4, 3, {"31"}, 8},
    {5, 3, {"32"}, 7},
    {6, 3, {"33"}, 5},
};
const QString kLista = QStringLiteral("1,2,3,4,5,6");

class Municipio
{
public:
    Municipio(fb::Connection &c, double escala) : m_c(c), m_escala(escala) {}

    int n(int base) const { return std::max(1, int(base * m_escala + 0.5)); }
    int aleatorio(int limite) { return int(m_rng.bounded(limite)); }
    QDate dia() { return QDate(2013, 1, 1).addDays(aleatorio(365)); }
    QDateTime momento() { return QDateTime(dia(), QTime(aleatorio(24), aleatorio(60), aleatorio(60))); }
    QVariant reais(qint64 minimo, qint64 maximo)
    {
        return QVariant::fromValue(fb::Decimal(minimo + qint64(m_rng.bounded(quint64(maximo - minimo))), 2));
    }

    // Runs `linhas` inserts of one statement in one transaction.
    void insere(const QString &sql, int linhas, const std::function<QVariantList(int)> &valores)
    {
        fb::Transaction t(m_c);
        fb::Statement st(t, sql);
        for (int i = 0; i < linhas; ++i) {
            const QVariantList v = valores(i);
            for (int k = 0; k < v.size(); ++k)
                st.bind(k, v[k]);
            st.execute();
        }
        t.commit();
    }

    void municipio()
    {
        insere(QStringLiteral("INSERT INTO CADCLI (CGC, CLNT1, MEXER, TCECE_REC) VALUES (?, ?, 2013, '0301')"), 1,
               [](int) { return QVariantList{"07.000.000/0001-00", "PREFEITURA MUNICIPAL"}; });
        QStringList poderes;
        for (const Entidade &e : kEntidades)
            poderes += e.poderes;
        insere(QStringLiteral("INSERT INTO TABPODER (PODER, NOME, CODTCE) VALUES (?, ?, ?)"), int(poderes.size()),
               [&](int i) { return QVariantList{poderes[i], "Poder " + poderes[i], QString::asprintf("%02d", i + 1)}; });
        insere(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODTCE) VALUES (?, ?, ?, ?)"),
               int(poderes.size()) * 5, [&](int i) {
                   return QVariantList{poderes[i / 5], QString::asprintf("0%d0", i % 5 + 1), QStringLiteral("Órgão"),
                                       QString::asprintf("%02d", i % 5 + 1)};
               });
        insere(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, PODER) VALUES (?, ?, ?, ?)"),
               int(kEntidades.size()), [](int i) {
                   const Entidade &e = kEntidades[i];
                   return QVariantList{e.codigo, QStringLiteral("Entidade %1").arg(e.codigo), e.tipo, e.poderes.first()};
               });
        for (int i = 0; i < 60; ++i)
            m_categorias << QString::asprintf("%d.%d.90.%02d.00", 3 + i / 40, 1 + (i / 20) % 3, 10 + i % 20 * 2);
        insere(QStringLiteral("INSERT INTO TABCATEC (CATEC, NOME) VALUES (?, ?)"), 60,
               [&](int i) { return QVariantList{m_categorias[i], "CATEGORIA ECONOMICA " + m_categorias[i]}; });
        for (int i = 0; i < 200; ++i)
            m_projetos << QString::asprintf("%d%03d", 1 + i / 100, 1 + i % 100);
        insere(QStringLiteral("INSERT INTO TABPROJATIV (PROJATIV, NOME, INDICADOR) VALUES (?, ?, ?)"), 200,
               [&](int i) { return QVariantList{m_projetos[i], "PROJETO OU ATIVIDADE " + m_projetos[i], QVariant()}; });
        insere(QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES (?, ?)"), 40,
               [](int i) { return QVariantList{QString::asprintf("%04d", i + 1), QStringLiteral("PROGRAMA DE GOVERNO")}; });
    }

    void dotacoes()
    {
        static const QStringList funcoes{"01", "04", "08", "10", "12", "15", "17", "20", "26", "28"};
        int pesoTotal = 0;
        for (const Entidade &e : kEntidades)
            pesoTotal += e.peso;
        const int alocacoes = n(5000);
        QList<QVariantList> linhas;
        for (int i = 0; i < alocacoes; ++i) {
            int sorteio = aleatorio(pesoTotal);
            const Entidade *e = &kEntidades.first();
            for (const Entidade &x : kEntidades) {
                if (sorteio < x.peso) {
                    e = &x;
                    break;
                }
                sorteio -= x.peso;
            }
            const QString poder = e->poderes[aleatorio(int(e->poderes.size()))];
            const QString orgao = QString::asprintf("0%d0", 1 + aleatorio(5));
            const QString funcao = funcoes[aleatorio(10)];
            QVariantList l{i + 1, e->codigo, poder, orgao, poder + orgao + "01", funcao,
                           QString::asprintf("%03d", 100 + aleatorio(30)), QString::asprintf("%04d", 1 + aleatorio(40)),
                           m_projetos[aleatorio(200)], QVariant(), m_categorias[aleatorio(60)],
                           reais(100000, 50000000)};
            l[9] = l[8];
            // One row in ten repeats the classification of an earlier row of the
            // entity: another source of the same allocation or, in another
            // unit, an allocation that shares its classification.
            if (i > 0 && aleatorio(10) == 0) {
                const QVariantList &anterior = linhas[aleatorio(i)];
                if (anterior[1] == l[1]) {
                    for (int k = 5; k <= 10; ++k)
                        l[k] = anterior[k];
                }
            }
            linhas << l;
            m_fichas << i + 1;
        }
        insere(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA,"
                              " PROJATIV, ACAO, CATEC, DOTAC, EXTRA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N')"),
               alocacoes, [&](int i) { return linhas[i]; });

        const int contas = n(60);
        insere(QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, DESCRICAO, BALCO, BALCO_TCE, IDCODLO) VALUES (?, 1, ?, ?, ?, ?)"),
               contas, [&](int i) {
                   return QVariantList{i + 1, QStringLiteral("Consignação %1").arg(i + 1), QString::asprintf("2188%02d", i % 100),
                                       QString::asprintf("2188101%02d", i % 100), QString::asprintf("03%02d", 1 + i % 5)};
               });
        insere(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, DOTAC, EXTRA, FICHA_EXTRA, COD_TCE)"
                              " VALUES (?, 1, '21', '010', '2101001', 0, 'S', ?, ?)"),
               contas, [&](int i) {
                   m_fichasExtra << alocacoes + i + 1;
                   return QVariantList{alocacoes + i + 1, i % 7 == 6 ? QVariant() : QVariant(i + 1),
                                       i % 11 == 10 ? QVariant() : QVariant(QString::asprintf("2188101%02d", i % 100))};
               });
    }

    static QString codigoReceita(int i) { return QString::asprintf("1.%d.1.2.%02d.00", 1 + i / 100, i % 100); }

    void receitas()
    {
        const int codigos = 150;
        insere(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE) VALUES (?, ?)"), codigos, [](int i) {
            return QVariantList{codigoReceita(i), QStringLiteral("RECEITA ORCAMENTARIA")};
        });
        const int orcamentarias = n(400);
        const int extras = n(40);
        insere(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_TCE) VALUES (?, ?, ?, ?, ?)"),
               orcamentarias + extras, [&](int i) {
                   const int ficha = i + 1;
                   const bool extra = i >= orcamentarias;
                   (extra ? m_receitasExtra : m_receitas) << ficha;
                   return QVariantList{ficha, extra ? 1 : kEntidades[aleatorio(int(kEntidades.size()))].codigo,
                                       codigoReceita(aleatorio(codigos)),
                                       extra ? "S" : "N",
                                       extra ? QVariant(QString::asprintf("2188101%02d", i % 100)) : QVariant()};
               });
        insere(QStringLiteral("INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR)"
                              " SELECT FICHA, EMPRESA, CODRE, ? FROM RECDIS WHERE FICHA = ?"),
               orcamentarias, [&](int i) { return QVariantList{reais(1000000, 900000000), i + 1}; });
    }

    void movimentos()
    {
        const int total = n(200000);
        const int alteracoes = total * 15 / 100;
        const int empenhos = total * 25 / 100;
        const int liquidacoes = total * 22 / 100;
        const int pagamentos = total * 22 / 100;
        const int recebimentos = total - alteracoes - empenhos - liquidacoes - pagamentos;

        insere(QStringLiteral("INSERT INTO DESALD (NLANC, FICHA, DTLAN, IE, VALOR) VALUES (?, ?, ?, ?, ?)"), alteracoes,
               [&](int i) {
                   static const int tipos[] = {1, 1, 2, 4, 4, 8, 8, 9};
                   const int ie = tipos[aleatorio(8)];
                   const bool sai = ie == 4 || ((ie == 8 || ie == 9) && aleatorio(2) == 0);
                   const fb::Decimal v = reais(1000, 5000000).value<fb::Decimal>();
                   return QVariantList{i + 1, m_fichas[aleatorio(int(m_fichas.size()))], dia(), ie,
                                       QVariant::fromValue(sai ? -v : v)};
               });
        QList<int> positivos;
        insere(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'FORNECEDOR')"), 1,
               [](int) { return QVariantList(); });
        insere(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, PKEMPA)"
                              " VALUES (?, ?, ?, 1, ?, ?, ?)"),
               empenhos, [&](int i) {
                   const int pkemp = i + 1;
                   // One in sixteen annuls part of an earlier commitment.
                   if (!positivos.isEmpty() && aleatorio(16) == 0) {
                       const int anulado = positivos[aleatorio(int(positivos.size()))];
                       return QVariantList{pkemp, pkemp, m_fichaDoEmpenho.value(anulado), momento(),
                                           QVariant::fromValue(-reais(100, 100000).value<fb::Decimal>()), anulado};
                   }
                   const bool extra = aleatorio(33) == 0;
                   const int ficha = extra ? m_fichasExtra[aleatorio(int(m_fichasExtra.size()))]
                                           : m_fichas[aleatorio(int(m_fichas.size()))];
                   positivos << pkemp;
                   m_fichaDoEmpenho.insert(pkemp, ficha);
                   return QVariantList{pkemp, pkemp, ficha, momento(), reais(10000, 2000000), QVariant()};
               });
        QHash<int, int> numero;
        const auto parcela = [&](int negativoEm, bool data) {
            const int pkemp = positivos[aleatorio(int(positivos.size()))];
            const int numsub = ++numero[pkemp];
            const fb::Decimal v = reais(1000, 1000000).value<fb::Decimal>();
            return QVariantList{pkemp, numsub,
                                data ? QVariant(dia()) : QVariant(momento()),
                                QVariant::fromValue(aleatorio(negativoEm) == 0 ? -v : v)};
        };
        insere(QStringLiteral("INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (?, ?, ?, ?)"), liquidacoes,
               [&](int) { return parcela(20, false); });
        numero.clear();
        insere(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VADEM) VALUES (?, ?, ?, ?)"), pagamentos,
               [&](int) { return parcela(33, true); });
        insere(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (?, ?, ?, ?)"), recebimentos,
               [&](int i) {
                   const bool extra = aleatorio(7) == 0;
                   const int ficha = extra ? m_receitasExtra[aleatorio(int(m_receitasExtra.size()))]
                                           : m_receitas[aleatorio(int(m_receitas.size()))];
                   const fb::Decimal v = reais(100, 5000000).value<fb::Decimal>();
                   return QVariantList{i + 1, ficha, dia(), QVariant::fromValue(aleatorio(25) == 0 ? -v : v)};
               });
    }

private:
    fb::Connection &m_c;
    double m_escala;
    QRandomGenerator m_rng{2013};
    QStringList m_categorias, m_projetos;
    QList<int> m_fichas, m_fichasExtra, m_receitas, m_receitasExtra;
    QHash<int, int> m_fichaDoEmpenho;
};

// Reads every row of the queries, decoding every column; returns the rows.
qint64 busca(fb::Connection &c, const QStringList &consultas)
{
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
    const double escala = argc > 1 ? QByteArray(argv[1]).toDouble() : 1.0;
    const int vezes = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 3;
    if (escala <= 0) {
        print(QStringLiteral("usage: bench_balancete [scale > 0] [runs]"));
        return 2;
    }
    QTemporaryDir pasta;
    if (!pasta.isValid()) {
        print(QStringLiteral("cannot create a temporary folder"));
        return 1;
    }
    try {
        setProgramFolder(pasta.path());
        QDir(pasta.path()).mkpath(QStringLiteral("ARQ2013"));
        QFile ini(QDir(pasta.path()).filePath(QStringLiteral("velk.ini")));
        if (!ini.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write velk.ini");
        ini.write(("[VELK]\r\nano=2013\r\nCaminho_Base_Dados=" + pasta.path() + "/\r\n").toUtf8());
        ini.close();

        fb::ConnectParams p;
        p.database = QDir(pasta.path()).filePath(QStringLiteral("ARQ2013/VELK2013.FDB"));
        p.user = QStringLiteral("QRTVELK8");
        QElapsedTimer relogio;
        relogio.start();
        {
            fb::Connection c;
            db::createDatabase(c, p.database, p, false, false);
            Municipio municipio(c, escala);
            municipio.municipio();
            municipio.dotacoes();
            municipio.receitas();
            municipio.movimentos();
            c.close();
        }
        print(QStringLiteral("scale %1: %2 allocation rows, %3 movements; database made in %4")
                  .arg(escala)
                  .arg(std::max(1, int(5000 * escala + 0.5)))
                  .arg(std::max(1, int(200000 * escala + 0.5)))
                  .arg(ms(relogio.elapsed())));

        Tdm dm;
        Exercicio = QStringLiteral("2013");
        geracao::EstadoGeracao estado;
        geracao::Gerador g(dm, estado);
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
        QDir().mkpath(caminhoNativo(estado.DiretorioSaida));
        g.recriaArquivoTrabalho(geracao::ArquivoTrabalho::Log);
        g.recriaArquivoTrabalho(geracao::ArquivoTrabalho::Oficio);
        fb::Connection &conexao = dm.Conexao();

        // What Firebird alone delivers: the rows each document reads.
        geracao::TBalanceteDespesa::DataInicialBalancete = estado.DataInicial;
        geracao::TBalanceteDespesa::DataFinalBalancete = estado.DataFinal;
        const QString fim = QStringLiteral("CAST('30.06.2013' AS DATE) + 1");
        const QString daEntidade = QStringLiteral("D.EXTRA = 'N' AND D.EMPRESA IN (%1)").arg(kLista);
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
        const QStringList linhas301{QStringLiteral(
            "SELECT A.*, R.CODRE, R.EMPRESA FROM RECEITA_NIVEL('01.06.2013', '30.06.2013') A"
            " JOIN RECDIS R ON R.FICHA = A.FICHA WHERE R.EXTRA = 'N' AND R.EMPRESA IN (%1)").arg(kLista)};
        const QStringList linhas303{QStringLiteral(
            "SELECT A.FICHA, R.COD_TCE, R.EMPRESA, A.DTLAN, A.VAREC FROM RECEIT A JOIN RECDIS R ON R.FICHA = A.FICHA"
            " WHERE R.EXTRA = 'S' AND R.EMPRESA IN (%1) AND A.DTLAN < %2").arg(kLista, fim)};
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
        const QList<Medida> medidas{
            {QStringLiteral("trial balance (GeraQuadro)"), linhasDoBalancete,
             [&] { geracao::TBalanceteDespesa::GeraQuadro(conexao, *dm.cdsXML, kLista); }},
            {QStringLiteral("301 BR.BAL"), linhas301, [&] { g.executaEscritor(QStringLiteral("301")); }},
            {QStringLiteral("302 BD.BAL (with its trial balance)"), linhasDoBalancete, [&] { g.executaEscritor(QStringLiteral("302")); }},
            {QStringLiteral("303 RX.BAL"), linhas303, [&] { g.executaEscritor(QStringLiteral("303")); }},
            {QStringLiteral("304 DX.BAL"), linhas304, [&] { g.executaEscritor(QStringLiteral("304")); }},
        };

        print(QStringLiteral("%1 %2 %3 %4 %5")
                  .arg(QStringLiteral("document"), -38)
                  .arg(QStringLiteral("rows read"), 10)
                  .arg(QStringLiteral("fetch only"), 11)
                  .arg(QStringLiteral("document"), 10)
                  .arg(QStringLiteral("ratio"), 7));
        double totalBusca = 0, totalDocumentos = 0;
        for (const Medida &m : medidas) {
            qint64 linhas = busca(conexao, m.linhas);   // warm-up
            m.tarefa();
            const double tBusca = melhor(vezes, [&] { linhas = busca(conexao, m.linhas); });
            const double tDocumento = melhor(vezes, m.tarefa);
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
        print(QStringLiteral("%1 %2 %3 %4 %5")
                  .arg(QStringLiteral("301-304 together"), -38)
                  .arg(QString(), 10)
                  .arg(ms(totalBusca), 11)
                  .arg(ms(totalDocumentos), 10)
                  .arg(QString::number(totalDocumentos / totalBusca, 'f', 2) + u'x', 7));
        print(QStringLiteral("allocations in the trial balance: %1").arg(dm.cdsXML->recordCount()));
    } catch (const fb::Error &e) {
        print(QStringLiteral("database error: ") + e.message());
        return 1;
    } catch (const std::exception &e) {
        print(QStringLiteral("error: ") + QString::fromUtf8(e.what()));
        return 1;
    }
    return 0;
}
