// The sample municipality of db/ (the demo database) with the procurement
// group: March writes the nine documents, each with its cover-letter row,
// and the school's contract, referred to by three commitments, once; the
// only errors are 501's names of the procurement unit's manager, whom the
// sample does not register. January writes only the commissions and their
// members.

#include "base_geracao.h"
#include "documentos.h"
#include "recordingmessageservice.h"

#include <QtTest>

using namespace geracao;

class TstAmostraLco : public QObject
{
    Q_OBJECT

    BaseGeracao base;

    QStringList linhas(const QString &arquivo) const
    {
        QFile f(base.arquivoSaida(arquivo));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(base.prepara(QString(), true));
    }

    void cleanupTestCase()
    {
        base.encerra();
    }

    void todosOsDocumentos_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QStringList>("arquivos");
        QTest::addColumn<QList<int>>("contagens");
        QTest::newRow("March") << "03"
                               << QStringList{"LI201303.LCO", "PE201303.LCO", "CL201303.LCO", "MC201303.LCO",
                                              "LT201303.LCO", "TL201303.LCO", "DL201303.LCO", "CO201303.LCO",
                                              "CT201303.LCO"}
                               << QList<int>{6, 2, 6, 6, 4, 4, 3, 2, 2};
        QTest::newRow("January") << "01" << QStringList{"CL201301.LCO", "MC201301.LCO"} << QList<int>{6, 6};
    }

    void todosOsDocumentos()
    {
        QFETCH(QString, mes);
        QFETCH(QStringList, arquivos);
        QFETCH(QList<int>, contagens);
        widgets::RecordingMessageService caixas;
        Gerador &g = *base.gerador;
        g.iniciaExecucao();
        g.recriaArquivoTrabalho(ArquivoTrabalho::Log);
        g.recriaArquivoTrabalho(ArquivoTrabalho::Oficio);
        // The prefecture with every entity of a monthly consolidation.
        base.configura(mes, 0, QStringLiteral("1,2,3"));
        for (const GrupoDocumentos &grupo : gruposDocumentos())
            g.escolhas.*grupo.marcado = grupo.caixa == QLatin1String("CheckLCO");
        g.executaEscritores();

        QStringList gerados;
        QList<int> linhasGeradas;
        for (const LinhaStatus &linha : g.linhasStatus()) {
            if (linha.imagem == ImagemSemRegistros)
                continue;
            gerados << linha.arquivo;
            linhasGeradas << linha.colunas.value(0).toInt();
            QCOMPARE(linha.imagem, linha.arquivo.startsWith(u"LI") ? int(ImagemErros) : int(ImagemGravado));
        }
        QCOMPARE(gerados, arquivos);
        QCOMPARE(linhasGeradas, contagens);
        QCOMPARE(caixas.count(), 0);

        // Each line of 501 logs the two empty names of the manager.
        QStringList erros;
        for (const QString &linha : base.linhasLog())
            erros << linha.section(u'|', 0, 2) + u'|' + linha.section(u'|', 4, 4);
        QStringList previstos;
        for (const QString &linha : linhas(QStringLiteral("LI201303.LCO"))) {
            QCOMPARE(linha.section(u',', 7, 8), QStringLiteral("\"00000000000\",\"\""));
            previstos << QStringLiteral("9|501 - PROCESSOS ADMINISTRATIVOS PARA AQUISIÇÕES DE BENS E SE|"
                                        "Nome do Responsável pelo Parecer Jurídico|CAMPO COM TAMANHO INVÁLIDO")
                      << QStringLiteral("14|501 - PROCESSOS ADMINISTRATIVOS PARA AQUISIÇÕES DE BENS E SE|"
                                        "Nome do Responsável pela Homol. Ratif.|CAMPO COM TAMANHO INVÁLIDO");
        }
        QCOMPARE(erros, previstos);

        // One cover-letter row per document written, with its line count.
        ds::Dataset *oficio = g.CdsOficio;
        QCOMPARE(oficio->recordCount(), arquivos.size());
        for (int i = 0; i < arquivos.size(); ++i) {
            QVERIFY(oficio->locate(QStringLiteral("ARQUIVO"), QVariantList{arquivos.at(i)}));
            QCOMPARE(oficio->field(QStringLiteral("LINHAS")).asInteger(), contagens.at(i));
        }

        if (mes == QLatin1String("03")) {
            // The school's contract and its contractor, once each, with the
            // manager of the education department (the unit of its commitments).
            for (const QString &arquivo : {QStringLiteral("CO201303.LCO"), QStringLiteral("CT201303.LCO")}) {
                const QStringList escola = linhas(arquivo).filter(QStringLiteral(",\"160012013\","));
                QCOMPARE(escola.size(), 1);
                QCOMPARE(escola.first().section(u',', 2, 2), QStringLiteral("\"64193728528\""));
            }
        }
    }
};

QTEST_MAIN(TstAmostraLco)
#include "tst_amostra_lco.moc"
