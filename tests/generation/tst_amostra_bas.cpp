// The sample municipality of db/ (the demo database) writes every register
// document: the budget run writes 103 and 104, a monthly run 101, 106, 107,
// 108 and 109, all of them without errors.

#include "base_geracao.h"
#include "documentos.h"
#include "recordingmessageservice.h"

#include <QtTest>

using namespace geracao;

class TstAmostraBas : public QObject
{
    Q_OBJECT

    BaseGeracao base;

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
        QTest::newRow("budget") << "00" << QStringList{"OR201301.BAS", "UO201301.BAS"};
        QTest::newRow("January") << "01"
                                 << QStringList{"GE201301.BAS", "CB201301.BAS", "XC201301.BAS", "UG201301.BAS",
                                                "OD201301.BAS"};
    }

    void todosOsDocumentos()
    {
        QFETCH(QString, mes);
        QFETCH(QStringList, arquivos);
        widgets::RecordingMessageService caixas;
        Gerador &g = *base.gerador;
        g.iniciaExecucao();
        g.recriaArquivoTrabalho(ArquivoTrabalho::Log);
        // The prefecture with every entity of a monthly consolidation.
        base.configura(mes, 0, mes == QLatin1String("00") ? QStringLiteral("1,2,3,4") : QStringLiteral("1,2,3"));
        // Only the register group: the other groups have tests of their own.
        for (const GrupoDocumentos &grupo : gruposDocumentos())
            g.escolhas.*grupo.marcado = grupo.caixa == QLatin1String("CheckBAS");
        g.executaEscritores();
        QStringList gerados;
        for (const LinhaStatus &linha : g.linhasStatus()) {
            gerados << linha.arquivo;
            QCOMPARE(linha.imagem, int(ImagemGravado));
            QVERIFY(linha.colunas.first().toInt() > 0);
            QVERIFY(QFileInfo(base.arquivoSaida(linha.arquivo)).size() > 0);
        }
        QCOMPARE(gerados, arquivos);
        QCOMPARE(base.linhasLog(), QStringList());
        QCOMPARE(caixas.count(), 0);
    }
};

QTEST_MAIN(TstAmostraBas)
#include "tst_amostra_bas.moc"
