#pragma once

// The engine on the fixture patrimonio.sql (an asset register with movements
// from earlier years to April 2013 and the register of the people
// responsible), for the tests of the asset (.PAT) and responsibility (.CTR)
// documents: a run of those two groups for a month, responsibility and
// entity list, and the comparison of a written document with its
// hand-written expected file, its error-log rows and its cover-letter row.

#include "base_geracao.h"
#include "documentos.h"
#include "escritor.h"
#include "recordingmessageservice.h"

#include <QtTest>

namespace patctr {

inline QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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

// A run of the month ("00".."12") with only the .PAT and .CTR groups
// checked, as the run calls them (the .PAT group sets the asset range
// first): counters, status list, work datasets and month folder cleared.
// No writer of these groups shows a message box.
inline void gera(BaseGeracao &base, const QString &mes, int responsavel, const QString &lista,
                 const QString &tipoEnvio = QStringLiteral("X - Padrão"))
{
    geracao::Gerador &g = *base.gerador;
    g.iniciaExecucao();
    g.recriaArquivoTrabalho(geracao::ArquivoTrabalho::Log);
    g.recriaArquivoTrabalho(geracao::ArquivoTrabalho::Oficio);
    g.escolhas = geracao::Escolhas();
    base.configura(mes, responsavel, lista);
    g.escolhas.ComboTipoEnvio = tipoEnvio;
    g.escolhas.CheckTOD = false;
    for (const geracao::GrupoDocumentos &grupo : geracao::gruposDocumentos())
        g.escolhas.*grupo.marcado = grupo.caixa == QLatin1String("CheckPAT") || grupo.caixa == QLatin1String("CheckCTR");
    base.painel = geracao::PainelMemoria();
    QDir(caminhoNativo(base.estado.DiretorioSaida)).removeRecursively();
    QDir().mkpath(caminhoNativo(base.estado.DiretorioSaida));
    widgets::RecordingMessageService caixas;
    g.executaEscritores();
    QCOMPARE(caixas.texts(), QStringList());
}

// The file names of the run's status rows, in order.
inline QStringList arquivosStatus(const BaseGeracao &base)
{
    QStringList nomes;
    for (const geracao::LinhaStatus &l : base.gerador->linhasStatus())
        nomes << l.arquivo;
    return nomes;
}

// The status row of a file of the run (nullptr when the run has none).
inline const geracao::LinhaStatus *linhaStatus(const BaseGeracao &base, const QString &arquivo)
{
    for (const geracao::LinhaStatus &l : base.gerador->linhasStatus()) {
        if (l.arquivo == arquivo)
            return &l;
    }
    return nullptr;
}

// Compares the document `arquivo` written by the last run with the expected
// file (tests/expected/generation/`esperado`) and its log rows (the same
// path + ".log", the rows of this document only, in order); `ordenado`
// false compares the lines whatever their order (for records that the
// document's ordering leaves tied). Then its status row and its one
// cover-letter row: order 1, its record count, no value.
inline void confere(BaseGeracao &base, const QString &codigo, const QString &arquivo, const QString &esperado,
                    bool ordenado = true)
{
    const QString caminho = QStringLiteral(VARUR_TEST_EXPECTED "/generation/") + esperado;
    QVERIFY2(QFile::exists(caminho), qPrintable("missing expected file " + caminho));
    const QByteArray previsto = conteudo(caminho);
    const QByteArray gerado = conteudo(base.arquivoSaida(arquivo));
    if (ordenado) {
        QCOMPARE(QString::fromLatin1(gerado), QString::fromLatin1(previsto));
        QCOMPARE(gerado, previsto);
    } else {
        QList<QByteArray> a = gerado.split('\n');
        QList<QByteArray> b = previsto.split('\n');
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        QCOMPARE(a, b);
    }

    QFile log(caminho + QStringLiteral(".log"));
    QVERIFY2(log.open(QIODevice::ReadOnly), qPrintable("missing expected log " + log.fileName()));
    const QStringList esperadas = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QStringList doDocumento;
    for (const QString &linha : base.linhasLog()) {
        if (linha.section(u'|', 1, 1).startsWith(codigo + QStringLiteral(" - ")))
            doDocumento << linha;
    }
    QCOMPARE(doDocumento, esperadas);

    const int linhas = int(previsto.count("\r\n"));
    const geracao::LinhaStatus *status = linhaStatus(base, arquivo);
    QVERIFY2(status, qPrintable("no status row for " + arquivo));
    QCOMPARE(status->descricao, codigo + u'-' + geracao::procuraDocumento(codigo)->descricao);
    QCOMPARE(status->imagem, esperadas.isEmpty() ? int(geracao::ImagemGravado) : int(geracao::ImagemErros));
    QCOMPARE(status->colunas.value(0), QString::number(linhas));

    ds::Dataset *oficio = base.gerador->CdsOficio;
    QVERIFY(oficio->locate(QStringLiteral("CODIGO"), codigo));
    QCOMPARE(oficio->field(QStringLiteral("ORDEM")).asInteger(), 1);
    QCOMPARE(oficio->field(QStringLiteral("ARQUIVO")).asString(), arquivo);
    QCOMPARE(oficio->field(QStringLiteral("LINHAS")).asInteger(), linhas);
    QCOMPARE(oficio->field(QStringLiteral("VALOR")).asFloat(), 0.0);
    QCOMPARE(oficio->field(QStringLiteral("OBS")).asString(), QString());
}

// A document of the last run whose query had no record: listed with "-",
// no file left, no cover-letter row.
inline void confereSemRegistros(BaseGeracao &base, const QString &codigo, const QString &arquivo)
{
    const geracao::LinhaStatus *status = linhaStatus(base, arquivo);
    QVERIFY2(status, qPrintable("no status row for " + arquivo));
    QCOMPARE(status->colunas, QStringList{QStringLiteral("-")});
    QCOMPARE(status->imagem, int(geracao::ImagemSemRegistros));
    QVERIFY(!QFile::exists(base.arquivoSaida(arquivo)));
    QVERIFY(!base.gerador->CdsOficio->locate(QStringLiteral("CODIGO"), codigo));
}

} // namespace patctr
