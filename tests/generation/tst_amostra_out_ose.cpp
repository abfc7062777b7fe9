// The sample municipality of db/ (the demo database): a run with the groups
// of other documents (.OUT) and works (.OSE) writes, month by month, the
// allowances paid in the month, the transfers received and the works
// accounted for, all of them without errors.

#include "base_geracao.h"
#include "documentos.h"
#include "recordingmessageservice.h"

#include <QtTest>

using namespace geracao;

class TstAmostraOutOse : public QObject
{
    Q_OBJECT

    BaseGeracao base;

private slots:
    void initTestCase() { QVERIFY(base.prepara(QString(), true)); }
    void cleanupTestCase() { base.encerra(); }

    void porMes_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QStringList>("arquivos");
        QTest::addColumn<QList<int>>("linhas");
        QTest::addColumn<QString>("empenhos");   // commitments of the allowances, in file order
        // January: one allowance, five transfers, no work.
        QTest::newRow("January") << "01" << QStringList{"DA201301.OUT", "TF201301.OUT"} << QList<int>{1, 5} << "101";
        // February: the allowance liquidated on 31 January and paid on 1 February is here.
        QTest::newRow("February") << "02" << QStringList{"DA201302.OUT", "TF201302.OUT", "OS201302.OSE"}
                                  << QList<int>{2, 5, 1} << "102,102";
        // March, the demo's month: the allowance liquidated on 28 February and paid on 4 March.
        QTest::newRow("March") << "03" << QStringList{"DA201303.OUT", "TF201303.OUT", "OS201303.OSE"}
                               << QList<int>{1, 5, 2} << "103";
    }

    void porMes()
    {
        QFETCH(QString, mes);
        QFETCH(QStringList, arquivos);
        QFETCH(QList<int>, linhas);
        QFETCH(QString, empenhos);
        widgets::RecordingMessageService caixas;
        Gerador &g = *base.gerador;
        g.iniciaExecucao();
        g.recriaArquivoTrabalho(ArquivoTrabalho::Log);
        g.recriaArquivoTrabalho(ArquivoTrabalho::Oficio);
        // The prefecture with every entity of a monthly consolidation.
        base.configura(mes, 0, QStringLiteral("1,2,3"));
        for (const GrupoDocumentos &grupo : gruposDocumentos())
            g.escolhas.*grupo.marcado = grupo.caixa == QLatin1String("CheckOUT") || grupo.caixa == QLatin1String("CheckOSE");
        g.executaEscritores();

        QStringList gerados;
        QList<int> contagens;
        for (const LinhaStatus &linha : g.linhasStatus()) {
            if (linha.colunas.value(0) == QLatin1String("-"))
                continue;
            gerados << linha.arquivo;
            contagens << linha.colunas.first().toInt();
            QCOMPARE(linha.imagem, int(ImagemGravado));
        }
        QCOMPARE(gerados, arquivos);
        QCOMPARE(contagens, linhas);
        QCOMPARE(base.linhasLog(), QStringList());
        QCOMPARE(caixas.count(), 0);

        // Field 19 of each allowance: its commitment number (texts hold no
        // comma once cleaned, so the fields split at the commas).
        QFile diarias(base.arquivoSaida(arquivos.first()));
        QVERIFY(diarias.open(QIODevice::ReadOnly));
        QStringList numeros;
        for (const QByteArray &linha : diarias.readAll().trimmed().split('\n'))
            numeros << QString::number(QString::fromLatin1(linha.split(',').value(18)).remove(u'"').toInt());
        QCOMPARE(numeros.join(u','), empenhos);
    }
};

QTEST_MAIN(TstAmostraOutOse)
#include "tst_amostra_out_ose.moc"
