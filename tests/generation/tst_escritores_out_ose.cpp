// The daily allowances (805) and transfers (807) documents (.OUT) and the
// works document (901, .OSE) on a fixture database: each against its
// hand-written expected file and error-log rows, the allowance paid in the
// month after its liquidation, the transfers only for the prefecture, the
// works whatever the entity, the transfer identifier, and the order of the
// two groups in a run.

#include "base_geracao.h"
#include "documentos.h"
#include "escritor.h"
#include "escritores_out.h"
#include "recordingmessageservice.h"

#include <QtTest>

using namespace geracao;

namespace {

QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString esperado(const QString &arquivo)
{
    return QStringLiteral(VARUR_TEST_EXPECTED "/generation/out_ose/") + arquivo;
}

} // namespace

class TstEscritoresOutOse : public QObject
{
    Q_OBJECT

    BaseGeracao base;

    Gerador &g() { return *base.gerador; }

    void novaExecucao(const QString &mes, int responsavel, const QString &lista)
    {
        g().iniciaExecucao();
        g().recriaArquivoTrabalho(ArquivoTrabalho::Log);
        g().recriaArquivoTrabalho(ArquivoTrabalho::Oficio);
        g().escolhas = Escolhas();
        base.configura(mes, responsavel, lista);
        base.painel = PainelMemoria();
        QDir(caminhoNativo(base.estado.DiretorioSaida)).removeRecursively();
        QDir().mkpath(caminhoNativo(base.estado.DiretorioSaida));
    }

private slots:
    void initTestCase() { QVERIFY(base.prepara(QStringLiteral("diarias_obras.sql"))); }
    void cleanupTestCase() { base.encerra(); }

    void documento_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<int>("responsavel");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("arquivo");
        // March: two payment orders of one liquidation, the chamber's
        // allowance, a liquidation without allowance and an extra-budget one left out.
        QTest::newRow("805 March, consolidated") << "03" << 0 << "1,2" << "805" << "DA201303.OUT";
        // Liquidated on 30 March, paid on 2 April: April's file.
        QTest::newRow("805 April") << "04" << 0 << "1" << "805" << "DA201304.OUT";
        QTest::newRow("807 March") << "03" << 0 << "1" << "807" << "TF201303.OUT";
        QTest::newRow("901 March") << "03" << 0 << "1" << "901" << "OS201303.OSE";
        QTest::newRow("901 March, chamber") << "03" << 1 << "2" << "901" << "OS201303.OSE";
    }

    void documento()
    {
        QFETCH(QString, mes);
        QFETCH(int, responsavel);
        QFETCH(QString, lista);
        QFETCH(QString, codigo);
        QFETCH(QString, arquivo);
        widgets::RecordingMessageService caixas;
        novaExecucao(mes, responsavel, lista);
        g().executaEscritor(codigo);
        QCOMPARE(caixas.count(), 0);

        const QString caminhoEsperado = esperado(arquivo);
        QVERIFY2(QFile::exists(caminhoEsperado), qPrintable("missing expected file " + caminhoEsperado));
        const QByteArray gerado = conteudo(base.arquivoSaida(arquivo));
        const QByteArray previsto = conteudo(caminhoEsperado);
        QCOMPARE(QString::fromLatin1(gerado), QString::fromLatin1(previsto));

        QFile log(caminhoEsperado + QStringLiteral(".log"));
        QVERIFY2(log.open(QIODevice::ReadOnly), qPrintable("missing expected log " + log.fileName()));
        const QStringList linhasLog = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(base.linhasLog(), linhasLog);

        const int linhas = int(previsto.count("\r\n"));
        QCOMPARE(base.painel.linhas.size(), 1);
        const PainelMemoria::Linha &linha = base.painel.linhas.first();
        QCOMPARE(linha.arquivo, arquivo);
        QCOMPARE(linha.imagem, linhasLog.isEmpty() ? int(ImagemGravado) : int(ImagemErros));
        QCOMPARE(linha.colunas.value(0), QString::number(linhas));

        // One cover-letter row: the records, no value.
        ds::Dataset *oficio = g().CdsOficio;
        QCOMPARE(oficio->recordCount(), 1);
        oficio->first();
        QCOMPARE(oficio->field("CODIGO").asString(), codigo);
        QCOMPARE(oficio->field("ORDEM").asInteger(), 1);
        QCOMPARE(oficio->field("TIPO").asString(), arquivo.right(3));
        QCOMPARE(oficio->field("LINHAS").asInteger(), linhas);
        QCOMPARE(oficio->field("VALOR").asFloat(), 0.0);
        QCOMPARE(oficio->field("OBS").asString(), QString());
    }

    // A month without payments of allowances (or without works) leaves no file.
    void semRegistros_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("805 February") << "02" << "805" << "DA201302.OUT";
        QTest::newRow("807 April") << "04" << "807" << "TF201304.OUT";
        QTest::newRow("901 May") << "05" << "901" << "OS201305.OSE";
    }

    void semRegistros()
    {
        QFETCH(QString, mes);
        QFETCH(QString, codigo);
        QFETCH(QString, arquivo);
        novaExecucao(mes, 0, QStringLiteral("1"));
        g().executaEscritor(codigo);
        QCOMPARE(base.painel.linhas.size(), 1);
        QCOMPARE(base.painel.linhas.first().imagem, int(ImagemSemRegistros));
        QCOMPARE(base.painel.linhas.first().colunas, QStringList{QStringLiteral("-")});
        QVERIFY(!QFile::exists(base.arquivoSaida(arquivo)));
        QCOMPARE(g().CdsOficio->recordCount(), 0);
        QCOMPARE(base.linhasLog(), QStringList());
    }

    void transferenciasSoDaPrefeitura_data()
    {
        QTest::addColumn<int>("responsavel");
        QTest::addColumn<QString>("lista");
        QTest::newRow("chamber") << 1 << "2";
        QTest::newRow("managing unit") << 2 << "1";
    }

    void transferenciasSoDaPrefeitura()
    {
        QFETCH(int, responsavel);
        QFETCH(QString, lista);
        novaExecucao(QStringLiteral("03"), responsavel, lista);
        g().executaEscritor(QStringLiteral("807"));
        QCOMPARE(base.painel.linhas.size(), 0);
        QVERIFY(!QFile::exists(base.arquivoSaida(QStringLiteral("TF201303.OUT"))));
        // The allowances and works are the chamber's and the units' too.
        g().executaEscritor(QStringLiteral("805"));
        g().executaEscritor(QStringLiteral("901"));
        QCOMPARE(base.painel.linhas.size(), 2);
    }

    // The run calls 805, then 807 (the .OUT group), then 901 (.OSE).
    void ordemDosGrupos()
    {
        novaExecucao(QStringLiteral("03"), 0, QStringLiteral("1,2"));
        for (const GrupoDocumentos &grupo : gruposDocumentos())
            g().escolhas.*grupo.marcado = grupo.caixa == QLatin1String("CheckOUT") || grupo.caixa == QLatin1String("CheckOSE");
        g().executaEscritores();
        QStringList arquivos;
        for (const LinhaStatus &linha : g().linhasStatus())
            arquivos << linha.arquivo;
        QCOMPARE(arquivos, (QStringList{"DA201303.OUT", "TF201303.OUT", "OS201303.OSE"}));
    }

    void identificador_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("lancamento");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("identificador");
        QTest::newRow("federal") << "17210102" << "45" << "03" << "\"FED000045201303\"";
        QTest::newRow("federal, code with points") << "1.7.2.1.01.02" << "45" << "03" << "\"FED000045201303\"";
        QTest::newRow("state") << "1.7.2.2.01.01" << "7" << "12" << "\"EST000007201312\"";
        QTest::newRow("another code is a state one") << "1.7.6.1.00.00" << "7" << "12" << "\"EST000007201312\"";
        QTest::newRow("fill never cuts; the width cuts") << "17220101" << "1234567890" << "03" << "\"EST123456789020\"";
        QTest::newRow("twelve characters exactly") << "17210102" << "123456" << "01" << "\"FED123456201301\"";
    }

    void identificador()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, lancamento);
        QFETCH(QString, mes);
        QFETCH(QString, identificador);
        QCOMPARE(identificadorTransferencia(codigo, lancamento, QStringLiteral("2013"), mes), identificador);
    }
};

QTEST_MAIN(TstEscritoresOutOse)
#include "tst_escritores_out_ose.moc"
