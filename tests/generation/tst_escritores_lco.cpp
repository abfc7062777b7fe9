// The procurement documents (.LCO) on a fixture month (Vila Serena, March
// 2013): each document against its hand-written expected file and error-log
// rows, 501 without the manager of the procurement unit, the contract with
// three commitments written once with the manager of its first
// commitment's unit, 507's municipality code as typed in the window, the
// group in a run and its delivery kinds; and the codes the documents derive
// (modality, criterion, vehicle, role, publication sequence, municipality).

#include "base_geracao.h"
#include "documentos.h"
#include "escritor.h"
#include "escritores_lco.h"
#include "funcoes_tce.h"
#include "recordingmessageservice.h"

#include <QtTest>

using namespace geracao;
using namespace geracao::licitacoes;

namespace {

QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString esperado(const QString &nome)
{
    return QStringLiteral(VARUR_TEST_EXPECTED "/generation/lco_03/") + nome;
}

} // namespace

class TstEscritoresLco : public QObject
{
    Q_OBJECT

    BaseGeracao base;

    Gerador &g() { return *base.gerador; }

    // A new run of March for the prefecture (entity 1): counters, status
    // list, work datasets and month folder cleared.
    void novaExecucao()
    {
        g().iniciaExecucao();
        g().recriaArquivoTrabalho(ArquivoTrabalho::Log);
        g().recriaArquivoTrabalho(ArquivoTrabalho::Oficio);
        g().escolhas = Escolhas();
        base.configura(QStringLiteral("03"), 0, QStringLiteral("1"));
        base.painel = PainelMemoria();
        QDir(caminhoNativo(base.estado.DiretorioSaida)).removeRecursively();
        QDir().mkpath(caminhoNativo(base.estado.DiretorioSaida));
    }

    // Runs a statement on the fixture database and commits it.
    void executa(const QString &sql)
    {
        fb::Transaction t(base.modulo->Conexao());
        fb::Statement s(t, sql);
        s.execute();
        t.commit();
    }

    // The lines of a document file written by the run.
    QStringList linhasGeradas(const QString &arquivo) const
    {
        return QString::fromLatin1(conteudo(base.arquivoSaida(arquivo))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    // The file and log of the run against their expected files.
    void comparaComEsperado(const QString &arquivo, const QString &nomeEsperado)
    {
        const QString caminhoEsperado = esperado(nomeEsperado);
        QVERIFY2(QFile::exists(caminhoEsperado), qPrintable("missing expected file " + caminhoEsperado));
        const QByteArray gerado = conteudo(base.arquivoSaida(arquivo));
        const QByteArray previsto = conteudo(caminhoEsperado);
        QCOMPARE(QString::fromLatin1(gerado), QString::fromLatin1(previsto));
        QCOMPARE(gerado, previsto);

        QFile log(caminhoEsperado + QStringLiteral(".log"));
        QVERIFY2(log.open(QIODevice::ReadOnly), qPrintable("missing expected log " + log.fileName()));
        const QStringList linhasLog = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(base.linhasLog(), linhasLog);
        QCOMPARE(base.estado.TotalErros, linhasLog.size());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(base.prepara(QStringLiteral("licitacoes.sql")));
    }

    void cleanupTestCase()
    {
        base.encerra();
    }

    void documento_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("nomeEsperado");
        QTest::addColumn<bool>("semGestor");   // the procurement unit has no manager registered
        QTest::newRow("501 processes and members") << "501" << "LI201303.LCO" << "LI201303.LCO" << false;
        QTest::newRow("501 without the unit's manager") << "501" << "LI201303.LCO" << "LI201303_sem_gestor.LCO" << true;
        QTest::newRow("502 publications") << "502" << "PE201303.LCO" << "PE201303.LCO" << false;
        QTest::newRow("503 commissions") << "503" << "CL201303.LCO" << "CL201303.LCO" << false;
        QTest::newRow("504 members and roles") << "504" << "MC201303.LCO" << "MC201303.LCO" << false;
        QTest::newRow("505 bidders") << "505" << "LT201303.LCO" << "LT201303.LCO" << false;
        QTest::newRow("506 winning items") << "506" << "TL201303.LCO" << "TL201303.LCO" << false;
        QTest::newRow("507 allocations") << "507" << "DL201303.LCO" << "DL201303.LCO" << false;
        QTest::newRow("511 contracts") << "511" << "CO201303.LCO" << "CO201303.LCO" << false;
        QTest::newRow("513 contracted parties") << "513" << "CT201303.LCO" << "CT201303.LCO" << false;
    }

    void documento()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, arquivo);
        QFETCH(QString, nomeEsperado);
        QFETCH(bool, semGestor);
        widgets::RecordingMessageService caixas;
        novaExecucao();
        if (semGestor)
            executa(QStringLiteral("UPDATE VARUR_GEST SET CODLO = 'SEM' WHERE CODLO = '030110'"));
        g().executaEscritor(codigo);
        if (semGestor)
            executa(QStringLiteral("UPDATE VARUR_GEST SET CODLO = '030110' WHERE CODLO = 'SEM'"));
        QCOMPARE(caixas.count(), 0);
        QVERIFY(!base.estado.Cancelado);

        comparaComEsperado(arquivo, nomeEsperado);
        const int linhas = int(conteudo(esperado(nomeEsperado)).count("\r\n"));

        // The status row: lines, date, size, path; image 0 when errors were logged.
        QCOMPARE(base.painel.linhas.size(), 1);
        const PainelMemoria::Linha &linha = base.painel.linhas.first();
        QCOMPARE(linha.arquivo, arquivo);
        QCOMPARE(linha.descricao, codigo + u'-' + procuraDocumento(codigo)->descricao);
        QCOMPARE(linha.imagem, base.estado.TotalErros == 0 ? int(ImagemGravado) : int(ImagemErros));
        QCOMPARE(linha.colunas.value(0), QString::number(linhas));

        // One cover-letter row: order 1, no observation, the record count, no value.
        ds::Dataset *oficio = g().CdsOficio;
        QCOMPARE(oficio->recordCount(), 1);
        oficio->first();
        QCOMPARE(oficio->field(QStringLiteral("CODIGO")).asString(), codigo);
        QCOMPARE(oficio->field(QStringLiteral("ORDEM")).asInteger(), 1);
        QCOMPARE(oficio->field(QStringLiteral("TIPO")).asString(), QStringLiteral("LCO"));
        QCOMPARE(oficio->field(QStringLiteral("ARQUIVO")).asString(), arquivo);
        QCOMPARE(oficio->field(QStringLiteral("LINHAS")).asInteger(), linhas);
        QCOMPARE(oficio->field(QStringLiteral("VALOR")).asFloat(), 0.0);
        QVERIFY(oficio->field(QStringLiteral("OBS")).asString().isEmpty());
    }

    // A contract referred to by three commitments is one line of 511 and of
    // 513; its manager is the one of the unit of its first commitment
    // (earliest date, then lowest key), wherever that commitment moves.
    void contratoComTresEmpenhos_data()
    {
        QTest::addColumn<QString>("antes");    // moves commitments before the run
        QTest::addColumn<QString>("depois");   // puts them back
        QTest::addColumn<QString>("cpf");
        QTest::newRow("same day, lower key in unit 2201001") << "" << "" << "98765432100";
        QTest::newRow("earlier commitment in unit 2101001")
            << "UPDATE DESPES SET DATAE = TIMESTAMP '2013-03-19 00:00:00' WHERE PKEMP = 10"
            << "UPDATE DESPES SET DATAE = TIMESTAMP '2013-03-25 00:00:00' WHERE PKEMP = 10" << "12345678909";
    }

    void contratoComTresEmpenhos()
    {
        QFETCH(QString, antes);
        QFETCH(QString, depois);
        QFETCH(QString, cpf);
        for (const QString &codigo : {QStringLiteral("511"), QStringLiteral("513")}) {
            novaExecucao();
            if (!antes.isEmpty())
                executa(antes);
            g().executaEscritor(codigo);
            if (!depois.isEmpty())
                executa(depois);
            const QString arquivo = (codigo == u"511" ? QStringLiteral("CO") : QStringLiteral("CT")) + u"201303.LCO"_s;
            QStringList doContrato;
            for (const QString &linha : linhasGeradas(arquivo)) {
                if (linha.section(u',', 3, 3) == u"\"0152013\"")
                    doContrato << linha;
            }
            QCOMPARE(doContrato.size(), 1);
            QCOMPARE(doContrato.first().section(u',', 2, 2), u'"' + cpf + u'"');
        }
    }

    // 507 compares the municipality code of the window as a number made of
    // its digits; a text that makes no number matches no entity.
    void municipio507_data()
    {
        QTest::addColumn<QString>("municipio");
        QTest::addColumn<bool>("gerado");
        QTest::newRow("063") << "063" << true;
        QTest::newRow("63") << "63" << true;
        QTest::newRow("quote among the digits") << "0'63" << true;
        QTest::newRow("a code of no entity") << "065" << false;
        QTest::newRow("beyond a 64-bit number") << "99999999999999999999" << false;
        QTest::newRow("no digit") << "abc" << false;
    }

    void municipio507()
    {
        QFETCH(QString, municipio);
        QFETCH(bool, gerado);
        widgets::RecordingMessageService caixas;
        novaExecucao();
        g().escolhas.EdMunicipio = municipio;
        g().executaEscritor(QStringLiteral("507"));
        QCOMPARE(caixas.count(), 0);
        QCOMPARE(base.painel.linhas.size(), 1);
        if (gerado) {
            // The field 2 of the lines is the window's text, quoted and cleaned.
            QStringList previstas = QString::fromLatin1(conteudo(esperado(QStringLiteral("DL201303.LCO"))))
                                        .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            for (QString &linha : previstas)
                linha.replace(QStringLiteral(",\"063\","), u',' + TextoSIM(municipio, 3) + u',');
            QCOMPARE(linhasGeradas(QStringLiteral("DL201303.LCO")), previstas);
        } else {
            QVERIFY(!QFile::exists(base.arquivoSaida(QStringLiteral("DL201303.LCO"))));
            QCOMPARE(base.painel.linhas.first().colunas, QStringList{QStringLiteral("-")});
            QCOMPARE(g().CdsOficio->recordCount(), 0);
        }
        QCOMPARE(base.linhasLog(), QStringList());
    }

    // The group in a monthly run writes its nine documents in order; the
    // budget run none. 507 goes only in the deliveries of kind E (and X).
    void grupoNaGeracao_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("arquivos");
        const QStringList todos{"LI201303.LCO", "PE201303.LCO", "CL201303.LCO", "MC201303.LCO", "LT201303.LCO",
                                "TL201303.LCO", "DL201303.LCO", "CO201303.LCO", "CT201303.LCO"};
        QStringList semDotacoes = todos;
        semDotacoes.removeAll(QStringLiteral("DL201303.LCO"));
        QTest::newRow("March, standard") << "03" << "X - Padrão" << todos;
        QTest::newRow("March, specific reasons") << "03" << "E - Motivos Especificos" << todos;
        QTest::newRow("March, updates") << "03" << "A - Reenvios Devido a Atualizações de Dados" << semDotacoes;
        QTest::newRow("March, monthly") << "03" << "M - Mensal" << QStringList();
        QTest::newRow("budget") << "00" << "X - Padrão" << QStringList();
    }

    void grupoNaGeracao()
    {
        QFETCH(QString, mes);
        QFETCH(QString, tipo);
        QFETCH(QStringList, arquivos);
        novaExecucao();
        base.configura(mes, 0, QStringLiteral("1"));
        g().escolhas.ComboTipoEnvio = tipo;
        for (const GrupoDocumentos &grupo : gruposDocumentos())
            g().escolhas.*grupo.marcado = grupo.caixa == QLatin1String("CheckLCO");
        g().executaEscritores();
        QStringList gerados;
        for (const LinhaStatus &linha : g().linhasStatus())
            gerados << linha.arquivo;
        QCOMPARE(gerados, arquivos);
    }

    // --- the codes the documents derive -----------------------------------------------

    void mapas_data()
    {
        QTest::addColumn<QString>("mapa");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("modality CCO2") << "modalidade" << "CCO2" << "1";
        QTest::newRow("modality TOM3") << "modalidade" << "TOM3" << "2";
        QTest::newRow("modality CON4") << "modalidade" << "CON4" << "3";
        QTest::newRow("modality CCO5") << "modalidade" << "CCO5" << "1";
        QTest::newRow("modality TOM6") << "modalidade" << "TOM6" << "2";
        QTest::newRow("modality CON7") << "modalidade" << "CON7" << "3";
        QTest::newRow("modality PP01") << "modalidade" << "PP01" << "6";
        QTest::newRow("modality PE01") << "modalidade" << "PE01" << "6";
        QTest::newRow("modality in lower case") << "modalidade" << "pp01" << "";
        QTest::newRow("modality with a blank") << "modalidade" << "PP01 " << "";
        QTest::newRow("modality empty") << "modalidade" << "" << "";
        QTest::newRow("criterion unit price") << "criterio" << "Menor Preco Unitario" << "1";
        QTest::newRow("criterion global price") << "criterio" << "Menor Preco Global" << "1";
        QTest::newRow("criterion best technique") << "criterio" << "Melhor Tecnica" << "2";
        QTest::newRow("criterion technique and price") << "criterio" << "Tecnica e Preco" << "3";
        QTest::newRow("criterion in upper case") << "criterio" << "MENOR PRECO GLOBAL" << "";
        QTest::newRow("criterion with accents") << "criterio" << "Menor Preço Global" << "";
        QTest::newRow("vehicle union gazette") << "veiculo" << "Diário Oficial da União" << "1";
        QTest::newRow("vehicle state gazette") << "veiculo" << "Diário Oficial do Estado" << "2";
        QTest::newRow("vehicle municipal gazette") << "veiculo" << "Diário Oficial do Município" << "3";
        QTest::newRow("vehicle newspaper") << "veiculo" << "Jornal de Grande Circulação" << "4";
        QTest::newRow("vehicle regional newspaper") << "veiculo" << "Jornal Regional" << "3";
        QTest::newRow("vehicle notice board") << "veiculo" << "Quadro de Aviso" << "5";
        QTest::newRow("vehicle others") << "veiculo" << "Outros" << "9";
        QTest::newRow("vehicle without accents") << "veiculo" << "Diario Oficial da Uniao" << "";
    }

    void mapas()
    {
        QFETCH(QString, mapa);
        QFETCH(QString, valor);
        QFETCH(QString, codigo);
        const QString obtido = mapa == u"modalidade" ? codigoModalidade(valor)
            : mapa == u"criterio"                    ? codigoCriterio(valor)
                                                     : codigoVeiculo(valor);
        QCOMPARE(obtido, codigo);
    }

    void cargo_data()
    {
        QTest::addColumn<QString>("cargo");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("president") << "PRESIDENTE" << "1";
        QTest::newRow("president of the commission") << "Presidente da Comissão" << "1";
        QTest::newRow("vice-president") << "Vice-Presidente" << "1";
        QTest::newRow("member in lower case") << "membro" << "2";
        QTest::newRow("full member") << "Membro Titular" << "2";
        QTest::newRow("substitute") << "Suplente" << "3";
        QTest::newRow("second substitute") << "2º SUPLENTE" << "3";
        QTest::newRow("substitute member: the map's order") << "Membro Suplente" << "2";
        QTest::newRow("a letter of the word") << "E" << "";
        QTest::newRow("a piece of the word") << "PRESID" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blanks") << "   " << "";
        QTest::newRow("another role") << "Secretária" << "";
    }

    void cargo()
    {
        QFETCH(QString, cargo);
        QFETCH(QString, codigo);
        QCOMPARE(codigoCargo(cargo), codigo);
    }

    void sequencia_data()
    {
        QTest::addColumn<int>("sequencia");
        QTest::addColumn<QString>("campo");
        QTest::newRow("1") << 1 << "\"01\"";
        QTest::newRow("9") << 9 << "\"09\"";
        QTest::newRow("10") << 10 << "\"10\"";
        QTest::newRow("99") << 99 << "\"99\"";
        QTest::newRow("100: first two digits") << 100 << "\"10\"";
        QTest::newRow("109") << 109 << "\"10\"";
        QTest::newRow("120") << 120 << "\"12\"";
    }

    void sequencia()
    {
        QFETCH(int, sequencia);
        QFETCH(QString, campo);
        QCOMPARE(sequenciaPublicacao(sequencia), campo);
    }

    void codigoDoMunicipio_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("numero");
        QTest::addColumn<qint64>("codigo");
        QTest::newRow("063") << "063" << true << qint64(63);
        QTest::newRow("63") << "63" << true << qint64(63);
        QTest::newRow("signs among the digits") << " 0'6-3 " << true << qint64(63);
        QTest::newRow("zero") << "000" << true << qint64(0);
        QTest::newRow("largest 64-bit number") << "9223372036854775807" << true << qint64(9223372036854775807LL);
        QTest::newRow("beyond 64 bits") << "9223372036854775808" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("letters") << "abc" << false << qint64(0);
    }

    void codigoDoMunicipio()
    {
        QFETCH(QString, texto);
        QFETCH(bool, numero);
        QFETCH(qint64, codigo);
        const std::optional<qint64> obtido = codigoMunicipio(texto);
        QCOMPARE(obtido.has_value(), numero);
        if (numero)
            QCOMPARE(*obtido, codigo);
    }
};

QTEST_MAIN(TstEscritoresLco)
#include "tst_escritores_lco.moc"
