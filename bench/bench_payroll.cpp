// Imports one month's payroll of N agents (20,000 by default) in all nine
// payroll files (.CPF) and prints the import's rows per second next to the
// rate at which the engine itself inserts the same rows: the values already
// split and cleaned in memory, one prepared INSERT per table, one
// transaction per table, as the import commits, through Firebird's client
// API directly. Each side writes into a fresh database of its own (embedded
// engine); each is run five times, the two taking turns to go first, and
// the median and the best run are printed. Forced writes are
// off unless asked for: with them on, the disk's flushes dominate and vary
// from run to run on both sides.
//
//   bench_payroll [agents] [--forced-writes]

#include "database.h"
#include "firebird.h"
#include "importadorfolha.h"
#include "raw.h"
#include "win1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

void print(const QString &text)
{
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

QString cpf(int agente)
{
    return QStringLiteral("%1").arg(10000000000LL + agente * 7919LL, 11, 10, QChar(u'0'));
}

QString nome(const char *prefixo, int n)
{
    static const char *const sobrenomes[] = {"SILVA", "SOUSA", "OLIVEIRA", "PEREIRA", "ARAÚJO", "CONCEIÇÃO"};
    return QString::fromUtf8(prefixo) + QStringLiteral(" %1 DE ").arg(n) + QString::fromUtf8(sobrenomes[n % 6]);
}

// The lines of one type's file for `agentes` agents.
QStringList linhas(const QString &tipo, int agentes)
{
    QStringList l;
    const QString inicio = QStringLiteral("\"%1\",\"063\",20130101,\"%2\",\"01\"");
    auto agente = [&](const QString &doc, int a) {
        return inicio.arg(doc).arg(a % 40 + 1, 2, 10, QChar(u'0'))
            + QStringLiteral(",\"%1\",\"1\",\"2\",\"%2\"").arg(cpf(a)).arg(a, 7, 10, QChar(u'0'));
    };
    if (tipo == u"AP") {
        for (int a = 0; a < agentes; ++a)
            l << agente("951", a)
                    + QStringLiteral(",\"1\",20120115,\"1\",\"431\",20050103,20050105,20120201,\"%1\",\"1\",\"1\",\"2\","
                                     "\"231205\",\"01\",40,1,\"12345678901\",\"2001002003004\",\"SSPCE\",\"123456789012\","
                                     "\"2\",\"7\",\"F\",\"%2\",\"%3\",\"%4\",\"RUA %5, %6, CENTRO\",\"8835211100\","
                                     "19800315,2,201301")
                          .arg(a)
                          .arg(nome("AGENTE", a), nome("MÃE", a), nome("PAI", a))
                          .arg(a % 300)
                          .arg(a % 997);
    } else if (tipo == u"DS") {
        for (int a = 0; a < agentes; a += 20)
            l << agente("952", a)
                    + QStringLiteral(",\"0012013\",\"1\",\"2\",20130110,20130112,\"98765432100\",\"%1\",\"RUA B, 20\","
                                     "\"8835210000\",201301")
                          .arg(nome("PENSIONISTA", a));
    } else if (tipo == u"RA") {
        for (int a = 0; a < agentes; a += 50)
            l << agente("953", a)
                    + QStringLiteral(",\"0012010\",\"0032013\",\"1\",\"2\",20130105,20130107,\"1\",\"431\",20050103,"
                                     "20050105,201301");
    } else if (tipo == u"IR" || tipo == u"ER") {
        const int itens = tipo == u"IR" ? 50 : 5;
        for (int i = 0; i < itens; ++i)
            l << QStringLiteral("\"%1\",\"063\",%2,\"1\",\"ITEM REMUNERATÓRIO %3\",\"1\",\"431\",20050103,20050105,"
                                "\"12\",20050110,20050111,\"1\",201301")
                     .arg(tipo == u"IR" ? "954" : "955")
                     .arg(100 + i)
                     .arg(i);
    } else if (tipo == u"CR" || tipo == u"SR") {
        const int passo = tipo == u"CR" ? 1 : 10;
        for (int a = 0; a < agentes; a += passo)
            l << agente(tipo == u"CR" ? "956" : "957", a)
                    + QStringLiteral(",%1,\"0042013\",\"1\",20130102,20130103,201301").arg(100 + a % 50);
    } else if (tipo == u"FP") {
        for (int u = 1; u <= 40; ++u)
            l << inicio.arg("958").arg(u, 2, 10, QChar(u'0'))
                    + QStringLiteral(",201301,\"01\",20130131,201301,%1.%2,1234.10,0.00").arg(100000 + u).arg(u % 100, 2,
                                                                                                            10, QChar(u'0'));
    } else if (tipo == u"AF") {
        for (int a = 0; a < agentes; ++a)
            for (int i = 0; i < 5; ++i)
                l << inicio.arg("959").arg(a % 40 + 1, 2, 10, QChar(u'0'))
                        + QStringLiteral(",201301,\"01\",20130131,\"%1\",\"1\",\"2\",\"%2\",%3,%4.%5,\"1\",201301")
                              .arg(cpf(a))
                              .arg(a, 7, 10, QChar(u'0'))
                              .arg(100 + i)
                              .arg(500 + a % 3000)
                              .arg(a % 100, 2, 10, QChar(u'0'));
    }
    return l;
}

bool gravacaoForcada = false;

fb::ConnectParams novoBanco(const QTemporaryDir &dir, const QString &nome)
{
    fb::ConnectParams p;
    p.database = dir.filePath(nome);
    p.user = QStringLiteral("QRTVELK8");
    QFile::remove(p.database);
    db::createDatabase(p.database, p, false, gravacaoForcada);
    return p;
}

// The import of the nine files; returns the milliseconds and counts the rows.
qint64 importa(const fb::ConnectParams &banco, const QString &pasta, qint64 *linhas)
{
    fb::Connection conexao;
    conexao.open(banco);
    folha::ImportadorFolha importador(conexao);
    importador.defineReferencia(QStringLiteral("2013"), QStringLiteral("01"));
    *linhas = 0;
    QElapsedTimer relogio;
    relogio.start();
    for (const folha::TipoFolha &tipo : folha::tiposFolha()) {
        const folha::ResultadoTipo r = importador.importa(tipo, pasta);
        if (r.situacao != folha::ResultadoTipo::Importado)
            throw std::runtime_error(r.mensagem().toStdString());
        *linhas += r.registros;
    }
    return relogio.elapsed();
}

// The raw client API's rate: the same rows, split and cleaned beforehand,
// through one message laid out once per table (bench::rawInsert).
qint64 insereDireto(const fb::ConnectParams &banco, const QList<QList<QVariantList>> &valores)
{
    fb::Connection conexao;
    conexao.open(banco);
    QElapsedTimer relogio;
    relogio.start();
    for (qsizetype t = 0; t < folha::tiposFolha().size(); ++t) {
        const folha::TipoFolha &tipo = folha::tiposFolha().at(t);
        QStringList marcas;
        for (qsizetype i = 0; i < tipo.colunas.size(); ++i)
            marcas << QStringLiteral("?");
        fb::Transaction transacao(conexao);
        bench::rawInsert(transacao, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                        .arg(tipo.tabela, tipo.nomesColunas().join(u','), marcas.join(u',')),
                         valores.at(t));
        transacao.commit();
    }
    return relogio.elapsed();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int agentes = argc > 1 ? QByteArray(argv[1]).toInt() : 20000;
    gravacaoForcada = argc > 2 && QByteArray(argv[2]) == "--forced-writes";
    QTemporaryDir dir;
    if (!dir.isValid() || agentes <= 0) {
        print(QStringLiteral("usage: bench_payroll [agents]"));
        return 1;
    }
    return bench::guarded([&] {
        // The files, and the same rows split and cleaned for the direct inserts.
        const QString pasta = dir.filePath(QStringLiteral("folha")) + u'/';
        QDir().mkpath(pasta);
        QList<QList<QVariantList>> valores;
        qint64 bytes = 0;
        for (const folha::TipoFolha &tipo : folha::tiposFolha()) {
            const QStringList l = linhas(tipo.tipo, agentes);
            QFile f(pasta + tipo.tipo + QStringLiteral("201301.CPF"));
            if (!f.open(QIODevice::WriteOnly))
                throw std::runtime_error("cannot write a payroll file");
            const QByteArray conteudo = fb::win1252::encode(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
            f.write(conteudo);
            bytes += conteudo.size();
            QList<QVariantList> tabela;
            for (const QString &linha : l) {
                const QStringList itens = folha::separaItens(linha);
                QVariantList v;
                for (qsizetype c = 0; c < tipo.colunas.size(); ++c) {
                    const QString valor = folha::TiraVirgula(itens.at(c));
                    v << (valor.isEmpty() ? QVariant() : QVariant(valor));
                }
                tabela << v;
            }
            valores << tabela;
        }

        qint64 linhasImportadas = 0;
        bench::Runs importacao, direto;
        // Each side writes into a fresh database; the two take turns at going first.
        bench::interleave(
            5,
            [&] {
                return double(importa(novoBanco(dir, QStringLiteral("importa.fdb")), pasta, &linhasImportadas));
            },
            [&] { return double(insereDireto(novoBanco(dir, QStringLiteral("direto.fdb")), valores)); }, &importacao,
            &direto);
        print(QStringLiteral("payroll of %1 agents: %2 rows in 9 files, %3 MB; forced writes %4")
                  .arg(agentes)
                  .arg(linhasImportadas)
                  .arg(double(bytes) / (1024.0 * 1024.0), 0, 'f', 1)
                  .arg(gravacaoForcada ? QStringLiteral("on") : QStringLiteral("off")));
        bench::printComparison(QStringLiteral("payroll import"), importacao, direto, true, linhasImportadas);
        return 0;
    });
}
