// The sample municipality of db/ (the demo database) from the generation
// window: March 2013 for the prefecture, consolidated, with the
// trial-balance, revenue-receipt and credit groups checked, writes the four
// .DCR and the four .CRD documents without an error (401 agrees with 301),
// each with its cover-letter rows.

#include "acoes.h"
#include "geracao_teste.h"

#include "janelas_geracao.h"
#include "gerararquivotxt.h"

#include <QTemporaryDir>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

// Runs one generation through the window and checks its result from three sides: the rows of the
// status list, the files on disk and the saved cover letter. The test environment in m_amb is
// shared by the whole class and supplies both the recorded message boxes and the program folder
// the cover letter is read from. The trial-balance group is generated along with the other two,
// but its rows are filtered out of both comparisons.
class TstAmostraDcrCrd : public QObject
{
    Q_OBJECT

    ModuloTeste m_amb;

private slots:
    void initTestCase()
    {
        registrarJanelasGeracao();
    }

    void marcoConsolidado()
    {
        // The folder is deleted with this object, so every check on the written files has to stay
        // inside this method.
        QTemporaryDir saida;
        QVERIFY(saida.isValid());
        TfrmGeraArquivoTXT w;
        geraPelaJanela(w, saida.path(), {.grupos = {"BAL", "DCR", "CRD"}});

        // The whole list is compared, so an extra box fails the test as well as a different text.
        // The list is not cleared first: a second generation added to this class would have to
        // clear it.
        QCOMPARE(m_amb.caixas().texts(), QStringList{"Arquivos Gerados Com Sucesso!"});
        acoes::captura(&w, QStringLiteral("amostra-dcr-crd"));
        // "file|description|lines|image" of the .DCR and .CRD rows.
        QStringList linhas;
        for (int i = 0; i < w.LstStatus->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = w.LstStatus->topLevelItem(i);
            // Filtering by extension keeps the list's own order, so the comparison below also
            // fixes the order in which the documents appear.
            if (item->text(0).endsWith(QLatin1String(".DCR")) || item->text(0).endsWith(QLatin1String(".CRD")))
                linhas << item->text(0) + u'|' + item->text(1) + u'|' + item->text(2) + u'|'
                              + QString::number(w.imagemLinhaStatus(i));
        }
        QCOMPARE(linhas, (QStringList{
                             u"TR201303.DCR|401-TALÕES DE RECEITAS ORÇAMENTÁRIAS|12|1"_s,
                             u"AT201303.DCR|402-ANULAÇÕES DE TALÕES DE RECEITAS ORÇAMENTÁRIAS|3|1"_s,
                             u"TX201303.DCR|403-TALÕES DE RECEITAS EXTRA-ORÇAMENTÁRIAS|5|1"_s,
                             u"AX201303.DCR|404-ANULAÇÕES DE TALÕES DE RECEITAS  EXTRA-ORÇAMENTÁRIAS|1|1"_s,
                             u"CA201303.CRD|701-ABERTURA DE CRÉDITOS ADICIONAIS|7|1"_s,
                             u"FA201303.CRD|702-FONTES PARA ABERT. DE CRÉDITO POR ANULAÇÃO DE DOTAÇÃO|1|1"_s,
                             u"RT201303.CRD|703-REMANEJAMENTOS, TRANSPOSIÇÕES E TRANSFERÊNCIAS DE DOTAÇÕES|2|1"_s,
                             u"DT201303.CRD|704-DESTINAÇÃO DE REMANEJAM., TRANSPOSIÇÕES E TRANSF. DE DOTAÇÃO|2|1"_s}));
        // A status row alone does not prove that a file exists, so each name is also looked up in
        // the month's subfolder, 03.
        const QStringList arquivos{"TR201303.DCR", "AT201303.DCR", "TX201303.DCR", "AX201303.DCR",
                                   "CA201303.CRD", "FA201303.CRD", "RT201303.CRD", "DT201303.CRD"};
        for (const QString &arquivo : arquivos)
            QVERIFY2(QFile::exists(QDir(saida.path()).filePath(u"03/"_s + arquivo)), qPrintable(arquivo));

        // The cover-letter rows of the two groups as "CODIGO|ORDEM|OBS|LINHAS|VALOR".
        ds::Dataset oficio;
        oficio.loadFromFile(m_amb.arquivoPrograma(QStringLiteral("DOC_OFICIO.XML")));
        QStringList rows;
        for (oficio.first(); !oficio.eof(); oficio.next()) {
            const QString codigo = oficio.field("CODIGO").asString();
            // The first digit of the code picks the group: 401 to 404 are receipts, 701 to 704
            // credits.
            if (codigo.startsWith(u'4') || codigo.startsWith(u'7'))
                rows << codigo + u'|' + QString::number(oficio.field("ORDEM").asInteger()) + u'|'
                            + oficio.field("OBS").asString() + u'|' + QString::number(oficio.field("LINHAS").asInteger())
                            + u'|' + oficio.field("VALOR").asDecimal().rescaled(2).toString();
        }
        // 701 has three rows, ordered 2 to 4, and each repeats the document's 7 lines. Its
        // annulment row and 702 carry the same 12000.00. Line counts match the status rows above,
        // and rescaling to two places makes a zero value read 0.00.
        QCOMPARE(rows, (QStringList{"401|1||12|886400.30", "402|1||3|0.00", "403|1||5|0.00", "404|1||1|0.00",
                                    u"701|2|Crédito total|7|40000.00"_s, "701|3|Suplementar|7|30000.00",
                                    u"701|4|Por anulação|7|12000.00"_s, "702|1||1|12000.00", "703|1||2|0.00",
                                    "704|1||2|0.00"}));
    }
};

QTEST_MAIN(TstAmostraDcrCrd)
#include "tst_amostra_dcr_crd.moc"
