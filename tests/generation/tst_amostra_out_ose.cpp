// The sample municipality of db/ (the demo database) from the generation
// window: a month for the prefecture, consolidated, with the groups of other
// documents (.OUT) and works (.OSE) checked, writes the allowances paid in
// the month, the transfers received and the works accounted for, without an
// error, each with its cover-letter row.

#include "acoes.h"
#include "geracao_teste.h"

#include "janelas_geracao.h"
#include "gerararquivotxt.h"

#include <QTemporaryDir>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

class TstAmostraOutOse : public QObject
{
    Q_OBJECT

    ModuloTeste m_amb;

private slots:
    void initTestCase()
    {
        registrarJanelasGeracao();
    }

    void porMes_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<QStringList>("linhas");    // "file|description|lines|image"
        QTest::addColumn<QString>("empenhos");      // the allowances' commitments, in file order
        const QString da = u"|805-DIÁRIAS|"_s;
        const QString tf = u"|807-TRANSFERÊNCIAS FEDERAIS E ESTADUAIS|"_s;
        const QString os = u"|901-OBRAS MUNICIPAIS OU SERVIÇOS DE ENGENHARIA|"_s;
        // January: one allowance, the transfers, no work.
        QTest::newRow("January") << 1
                                 << QStringList{"DA201301.OUT" + da + "1|1", "TF201301.OUT" + tf + "5|1",
                                                "OS201301.OSE" + os + "-|3"}
                                 << "101";
        // February: the allowance liquidated on 31 January and paid on 1 February is here.
        QTest::newRow("February") << 2
                                  << QStringList{"DA201302.OUT" + da + "2|1", "TF201302.OUT" + tf + "5|1",
                                                 "OS201302.OSE" + os + "1|1"}
                                  << "102,102";
        // March, the demo's month: the allowance liquidated on 28 February and paid on 4 March.
        QTest::newRow("March") << 3
                               << QStringList{"DA201303.OUT" + da + "1|1", "TF201303.OUT" + tf + "5|1",
                                              "OS201303.OSE" + os + "2|1"}
                               << "103";
    }

    void porMes()
    {
        QFETCH(int, mes);
        QFETCH(QStringList, linhas);
        QFETCH(QString, empenhos);
        m_amb.caixas().clear();
        QTemporaryDir saida;
        QVERIFY(saida.isValid());
        TfrmGeraArquivoTXT w;
        geraPelaJanela(w, saida.path(), {.mes = mes, .grupos = {"OUT", "OSE"}});

        QCOMPARE(m_amb.caixas().texts(), QStringList{"Arquivos Gerados Com Sucesso!"});
        if (mes == 3)
            acoes::captura(&w, QStringLiteral("amostra-out-ose"));
        QStringList status;
        for (int i = 0; i < w.LstStatus->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = w.LstStatus->topLevelItem(i);
            status << item->text(0) + u'|' + item->text(1) + u'|' + item->text(2) + u'|'
                          + QString::number(w.imagemLinhaStatus(i));
        }
        QCOMPARE(status, linhas);

        // Field 19 of each allowance: its commitment number (texts hold no
        // comma once cleaned, so the fields split at the commas).
        const QString pastaMes = QDir(saida.path()).filePath(u"%1/"_s.arg(mes, 2, 10, QChar(u'0')));
        QFile diarias(pastaMes + status.first().section(u'|', 0, 0));
        QVERIFY(diarias.open(QIODevice::ReadOnly));
        QStringList numeros;
        for (const QByteArray &linha : diarias.readAll().trimmed().split('\n'))
            numeros << QString::number(QString::fromLatin1(linha.split(',').value(18)).remove(u'"').toInt());
        QCOMPARE(numeros.join(u','), empenhos);

        // One cover-letter row a document written, with its lines and no value.
        ds::Dataset oficio;
        oficio.loadFromFile(m_amb.arquivoPrograma(QStringLiteral("DOC_OFICIO.XML")));
        QStringList rows;
        for (oficio.first(); !oficio.eof(); oficio.next())
            rows << oficio.field("CODIGO").asString() + u'|' + QString::number(oficio.field("ORDEM").asInteger())
                        + u'|' + QString::number(oficio.field("LINHAS").asInteger()) + u'|'
                        + oficio.field("VALOR").asDecimal().rescaled(2).toString();
        QStringList esperadas;
        for (const QString &linha : linhas)
            if (linha.section(u'|', 2, 2) != QLatin1String("-"))
                esperadas << linha.section(u'|', 1, 1).left(3) + u"|1|"_s + linha.section(u'|', 2, 2) + u"|0.00"_s;
        QCOMPARE(rows, esperadas);
    }
};

QTEST_MAIN(TstAmostraOutOse)
#include "tst_amostra_out_ose.moc"
