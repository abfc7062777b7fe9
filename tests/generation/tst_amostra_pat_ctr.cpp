// The sample municipality of db/ (the demo database) writes the asset and
// responsibility documents of January and of the sample month March, all of
// them without errors.

#include "geracao_teste.h"

#include <QtTest>

using namespace geracao;
using namespace Qt::StringLiterals;

class TstAmostraPatCtr : public QObject
{
    Q_OBJECT

    GeracaoTeste base{Banco::amostra()};

private slots:

    // Lines per file: January holds every earlier incorporation (five
    // assets) and the January write-off; March four incorporations, a
    // revaluation and a write-off.
    void todosOsDocumentos_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QStringList>("arquivos");
        QTest::addColumn<QList<int>>("linhas");
        QTest::newRow("January") << "01"
                                 << QStringList{"BP201301.PAT", "BO201301.PAT", "RB201301.PAT", "BN201301.PAT",
                                                "RC201301.CTR"}
                                 << QList<int>{5, 5, 1, 5, 1};
        QTest::newRow("March") << "03"
                               << QStringList{"BP201303.PAT", "BO201303.PAT", "RB201303.PAT", "BN201303.PAT",
                                              "RC201303.CTR"}
                               << QList<int>{4, 4, 2, 4, 1};
    }

    void todosOsDocumentos()
    {
        QFETCH(QString, mes);
        QFETCH(QStringList, arquivos);
        QFETCH(QList<int>, linhas);
        // The prefecture with every entity of a monthly consolidation.
        base.novaExecucao(mes, Responsavel::PR, u"1,2,3"_s);
        base.executaGrupos({u".PAT"_s, u".CTR"_s});
        QCOMPARE(base.arquivosStatus(), arquivos);
        for (int i = 0; i < arquivos.size(); ++i) {
            const LinhaStatus *status = base.linhaStatus(arquivos[i]);
            QCOMPARE(status->imagem, int(ImagemGravado));
            QCOMPARE(status->colunas.value(0), QString::number(linhas[i]));
            QVERIFY(QFileInfo(base.arquivoSaida(arquivos[i])).size() > 0);
        }
        QCOMPARE(base.linhasLog(), QStringList());
    }
};

QTEST_MAIN(TstAmostraPatCtr)
#include "tst_amostra_pat_ctr.moc"
