// The sample municipality (the demo database) from the generation window:
// March with the trial-balance and expenditure groups writes every
// commitment, invoice and liquidation document without an error (once the
// first start has moved the extra-budget court codes), 604 and 612 agree
// with 302, and the cover letter holds their rows.

#include "acoes.h"
#include "geracao_teste.h"

#include "gerador.h"
#include "janelas_geracao.h"
#include "gerararquivotxt.h"

#include <QTemporaryDir>
#include <QTreeWidget>

class TstAmostraDcdEmpenhos : public QObject
{
    Q_OBJECT

    ModuloTeste m_amb;

private slots:
    void initTestCase()
    {
        registrarJanelasGeracao();
        // The court codes of the extra-budget accounts, as the main window's
        // first start moves them from BALCO_TCE to COD_TCE.
        m_amb.executa(QStringList{
            QStringLiteral("UPDATE DESDIS SET COD_TCE = BALCO_TCE, BALCO_TCE = NULL WHERE EXTRA = 'S'"),
            QStringLiteral("UPDATE RECDIS SET COD_TCE = BALCO_TCE, BALCO_TCE = NULL WHERE EXTRA = 'S'")});
    }

    void marcoPelaJanela()
    {
        QTemporaryDir saida;
        QVERIFY(saida.isValid());
        TfrmGeraArquivoTXT w;
        geraPelaJanela(w, saida.path(), {.grupos = {"BAL", "DCD"}});

        QStringList documentos;
        for (int i = 0; i < w.LstStatus->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = w.LstStatus->topLevelItem(i);
            documentos << item->text(0);
            QCOMPARE(w.imagemLinhaStatus(i), int(geracao::ImagemGravado));
            QVERIFY(QFileInfo(caminhoNativo(item->text(5))).isFile());
        }
        QCOMPARE(documentos, (QStringList{"BR201303.BAL", "BD201303.BAL", "RX201303.BAL", "DX201303.BAL", "NE201303.DCD",
                                          "NF201303.DCD", "IF201303.DCD", "NP201303.DCD", "CP201303.DCD", "AE201303.DCD",
                                          "EF201303.DCD", "RP201303.DCD", "DP201303.DCD", "EL201303.DCD", "EG201303.DCD",
                                          "LQ201303.DCD", "PF201303.DCD", "XD201303.DCD", "XE201303.DCD"}));
        QCOMPARE(m_amb.caixas().texts(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
        acoes::captura(&w, QStringLiteral("amostra-dcd-empenhos"));

        // The cover-letter rows of the expenditure documents, as the printed
        // cover letter reads them.
        ds::Dataset oficio;
        oficio.loadFromFile(m_amb.arquivoPrograma(QStringLiteral("DOC_OFICIO.XML")));
        QStringList linhas;
        for (oficio.first(); !oficio.eof(); oficio.next())
            if (oficio.field("CODIGO").asString().startsWith(u'6'))
                linhas << QStringLiteral("%1|%2|%3|%4|%5")
                              .arg(oficio.field("CODIGO").asString(), oficio.field("ARQUIVO").asString())
                              .arg(oficio.field("ORDEM").asInteger())
                              .arg(oficio.field("OBS").asString(), oficio.field("VALOR").asDecimal().rescaled(2).toString());
        // 614: the INSS paid over (1100.10) and the ISS paid and reversed (610.00 and -610.00).
        QCOMPARE(linhas, (QStringList{"601|NE201303.DCD|1||187100.00", "602|NF201303.DCD|1||31250.00",
                                      "603|IF201303.DCD|1||0.00", "604|NP201303.DCD|1||0.00",
                                      "605|CP201303.DCD|1||0.00", "606|AE201303.DCD|1||0.00",
                                      "607|EF201303.DCD|1||0.00", "608|RP201303.DCD|1||187100.00",
                                      "609|DP201303.DCD|1||0.00", "610|EL201303.DCD|1||0.00",
                                      "611|EG201303.DCD|1||0.00", "612|LQ201303.DCD|2|Total|83800.00",
                                      "612|LQ201303.DCD|3|Folha|48750.00", "613|PF201303.DCD|1||0.00",
                                      "614|XD201303.DCD|1||1100.10", "615|XE201303.DCD|1||0.00"}));
    }
};

QTEST_MAIN(TstAmostraDcdEmpenhos)
#include "tst_amostra_dcd_empenhos.moc"
