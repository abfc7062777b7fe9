#pragma once

// The engine on a database made from db/ plus the fixture orc_bal.sql (a
// small municipality with its budget law and the movements of January to
// April 2013), for the tests of the budget and trial-balance documents and
// of the expenditure trial balance; and the comparison of a written
// document with its hand-written expected file and error-log rows.

#include "base_geracao.h"
#include "documentos.h"
#include "escritor.h"

#include <QtTest>

namespace orcbal {

// Makes the installation of `base` with the fixture database.
inline bool prepara(BaseGeracao &base)
{
    if (!base.prepara(QString()))
        return false;
    fb::ConnectParams p;
    p.database = QDir(base.pasta.path()).filePath(QStringLiteral("ARQ2013/VELK2013.FDB"));
    p.user = QStringLiteral("QRTVELK8");
    fb::Connection conexao;
    db::createDatabase(conexao, p.database, p, false, false);
    QFile script(QStringLiteral(VARUR_TEST_DATA "/generation/orc_bal.sql"));
    if (!script.open(QIODevice::ReadOnly))
        return false;
    db::applyScript(conexao, QString::fromUtf8(script.readAll()), QStringLiteral("orc_bal.sql"));
    conexao.close();
    return true;
}

// Runs statements on the module's connection, each committed.
inline void executa(BaseGeracao &base, const QStringList &comandos)
{
    for (const QString &sql : comandos) {
        fb::Transaction t(base.modulo->Conexao());
        fb::Statement(t, sql).execute();
        t.commit();
    }
}

// A new run of the month for a responsibility and an entity list: counters,
// status list, work datasets and the month folder cleared.
inline void novaExecucao(BaseGeracao &base, const QString &mes, int responsavel, const QString &lista)
{
    geracao::Gerador &g = *base.gerador;
    g.iniciaExecucao();
    g.recriaArquivoTrabalho(geracao::ArquivoTrabalho::Log);
    g.recriaArquivoTrabalho(geracao::ArquivoTrabalho::Oficio);
    g.escolhas = geracao::Escolhas();
    base.configura(mes, responsavel, lista);
    base.estado.LetraResponsavel = responsavel == 0 ? QStringLiteral("C") : QStringLiteral("G");
    base.painel = geracao::PainelMemoria();
    QDir(caminhoNativo(base.estado.DiretorioSaida)).removeRecursively();
    QDir().mkpath(caminhoNativo(base.estado.DiretorioSaida));
}

// Writes one document through the registration of the .ORC and .BAL writers.
inline void escreve(BaseGeracao &base, const QString &codigo)
{
    QVERIFY2(geracao::escritoresRegistrados().contem(codigo), qPrintable("no writer registered for " + codigo));
    base.gerador->executaEscritor(codigo);
}

inline QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The lines of a written document, without their CR LF.
inline QStringList linhas(BaseGeracao &base, const QString &arquivo)
{
    return QString::fromLatin1(conteudo(base.arquivoSaida(arquivo))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Compares the document `arquivo` of the month folder with the expected
// file tests/expected/generation/<cenario>/<arquivo>, byte for byte, and
// the error log with <arquivo>.log (one row a line); checks the status row.
inline void comparaDocumento(BaseGeracao &base, const QString &cenario, const QString &codigo,
                             const QString &arquivo)
{
    const QString caminhoEsperado =
        QStringLiteral(VARUR_TEST_EXPECTED "/generation/") + cenario + u'/' + arquivo;
    QVERIFY2(QFile::exists(caminhoEsperado), qPrintable("missing expected file " + caminhoEsperado));
    const QByteArray previsto = conteudo(caminhoEsperado);
    const QByteArray gerado = conteudo(base.arquivoSaida(arquivo));
    QCOMPARE(QString::fromLatin1(gerado), QString::fromLatin1(previsto));

    QFile log(caminhoEsperado + QStringLiteral(".log"));
    QVERIFY2(log.open(QIODevice::ReadOnly), qPrintable("missing expected log " + log.fileName()));
    const QStringList linhasLog = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(base.linhasLog(), linhasLog);
    QCOMPARE(base.estado.TotalErros, int(linhasLog.size()));

    QCOMPARE(base.painel.linhas.size(), 1);
    const geracao::PainelMemoria::Linha &linha = base.painel.linhas.first();
    QCOMPARE(linha.arquivo, arquivo);
    QCOMPARE(linha.descricao, codigo + u'-' + geracao::procuraDocumento(codigo)->descricao);
    QCOMPARE(linha.imagem, linhasLog.isEmpty() ? int(geracao::ImagemGravado) : int(geracao::ImagemErros));
    QCOMPARE(linha.colunas.value(0), QString::number(previsto.count("\r\n")));
}

} // namespace orcbal
