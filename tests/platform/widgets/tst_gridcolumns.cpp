/*
 * Exercises two helpers for grids over a DatasetModel. sortByColumn() orders the model's dataset
 * by the clicked column through a pair of indexes, named idx plus the field plus Asc or Dec, and
 * the tests follow the index selected after each click. fitColumnsToContent() sets the widths of a
 * view's columns from their titles and from the texts of a dataset, which need not be the one on
 * show. openLog() supplies the same records to both groups.
 */
#include "gridcolumns.h"

#include "datasetmodel.h"
#include "gridfixture.h"

#include <QTableView>
#include <QtTest>

using widgets::fitColumnsToContent;
using widgets::DatasetModel;
using widgets::GridColumn;
using widgets::sortByColumn;

namespace {

// An error log as the generation run leaves it.
void openLog(ds::Dataset &log, bool withRows = true)
{
    log.setFieldDefs({ds::FieldDef::integer("SEQ"), ds::FieldDef::text("ERRO", 80), ds::FieldDef::date("DATA"),
                      ds::FieldDef::numeric("VALOR", 15, 2).setFormat("###,##0.00")});
    log.createDataSet();
    if (!withRows)
        return;
    // Stored as SEQ 123, 12, 1, so an ascending sort reverses them. By ERRO, Campo comes first and
    // Valor last, which the expected first records rely on.
    gridfixture::fill(log, {
                               {123, "Data fora do mês de referência", QDate(2013, 1, 31), "98765,43"},
                               {12, "Valor negativo", QVariant(), "0,25"},
                               {1, "Campo obrigatório", QDate(2013, 2, 1), "1234,50"},
                           });
}

int columnOf(const DatasetModel &model, const QString &field)
{
    // A misspelt field in the test data stops the program here instead of sending -1 to the
    // function under test.
    const int c = model.columnOf(field);
    if (c < 0)
        qFatal("no column %s", qPrintable(field));
    return c;
}

} // namespace

class TestGridColumns : public QObject
{
    Q_OBJECT

private slots:
    void clicksAlternate_data();
    void clicksAlternate();
    void sortsTheDataSourcesDataset();
    void clicksWithoutAnOpenDatasetAreIgnored();
    void aMissingIndexReachesTheCaller();
    void columnWidths_data();
    void columnWidths();
};

void TestGridColumns::clicksAlternate_data()
{
    QTest::addColumn<QString>("fieldList");        // the dataset's order before the clicks
    QTest::addColumn<QString>("windowIndex");      // an index the window defined on SEQ, selected
    QTest::addColumn<QStringList>("clicks");       // fields whose titles are clicked
    QTest::addColumn<QStringList>("indexes");      // the index selected after each click
    QTest::addColumn<QString>("firstError");  // ERRO of the first record after the last click

    QTest::newRow("ERRO: ascending, descending, ascending")
        << "" << "" << QStringList{"ERRO", "ERRO", "ERRO"}
        << QStringList{"idxERROAsc", "idxERRODec", "idxERROAsc"} << "Campo obrigatório";
    // After two clicks on ERRO the order is descending, yet the first click on SEQ starts
    // ascending again.
    QTest::newRow("another title replaces the pair, ascending")
        << "" << "" << QStringList{"ERRO", "ERRO", "SEQ"}
        << QStringList{"idxERROAsc", "idxERRODec", "idxSEQAsc"} << "Campo obrigatório";
    // A plain order by SEQ counts as already ascending, so the first click gives idxSEQDec.
    // SEQ;ERRO below is not the same as SEQ, and a click there starts ascending.
    QTest::newRow("ordered by SEQ: a click on SEQ goes to descending")
        << "SEQ" << "" << QStringList{"SEQ", "SEQ"} << QStringList{"idxSEQDec", "idxSEQAsc"}
        << "Campo obrigatório";
    QTest::newRow("ordered by SEQ: a click on ERRO is ascending")
        << "SEQ" << "" << QStringList{"ERRO"} << QStringList{"idxERROAsc"} << "Campo obrigatório";
    QTest::newRow("ordered by SEQ;ERRO: a click on SEQ is ascending")
        << "SEQ;ERRO" << "" << QStringList{"SEQ"} << QStringList{"idxSEQAsc"} << "Campo obrigatório";
    // Descending by ERRO puts Valor negativo first. porSeq must be gone, since clicksAlternate()
    // accepts only the pair of the last clicked field.
    QTest::newRow("the window's own index on another field is dropped")
        << "" << "porSeq" << QStringList{"ERRO", "ERRO"} << QStringList{"idxERROAsc", "idxERRODec"}
        << "Valor negativo";
}

void TestGridColumns::clicksAlternate()
{
    QFETCH(QString, fieldList);
    QFETCH(QString, windowIndex);
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, indexes);
    QFETCH(QString, firstError);

    ds::Dataset log;
    openLog(log);
    if (!fieldList.isEmpty())
        log.setIndexFieldNames(fieldList);
    if (!windowIndex.isEmpty()) {
        log.addIndex({windowIndex, {"SEQ"}, {}, {}});
        log.setIndexName(windowIndex);
    }
    DatasetModel source;
    source.setDataset(&log);
    for (int i = 0; i < clicks.size(); ++i) {
        // Moves away from the first record, so that position 0 after the click can only come from
        // the sort.
        log.last();
        sortByColumn(&log, &source, columnOf(source, clicks.at(i)));
        QCOMPARE(log.indexName(), indexes.at(i));
        QCOMPARE(log.position(), 0);   // back to the first record
        QVERIFY(log.bof());
    }
    QStringList names;
    for (const ds::IndexDef &def : log.indexDefs())
        names << def.name + (def.options.testFlag(ds::IndexDef::Descending) ? "/desc" : "");
    const QString f = clicks.last();
    // Both directions exist even after a single click, and no other index does. After a last click
    // on SEQ the list is idxSEQAsc, idxSEQDec/desc.
    QCOMPARE(names, (QStringList{"idx" + f + "Asc", "idx" + f + "Dec/desc"}));
    QCOMPARE(log.indexFieldNames(), QString());
    QCOMPARE(log.field("ERRO").asString(), firstError);
}

void TestGridColumns::sortsTheDataSourcesDataset()
{
    ds::Dataset shown;
    ds::Dataset other;
    openLog(shown);
    openLog(other);
    DatasetModel source;
    source.setDataset(&shown);
    // The dataset passed first is not the model's. The model's is sorted, while the other keeps
    // its order 123, 12, 1 and gets no index.
    sortByColumn(&other, &source, columnOf(source, "SEQ"));
    QCOMPARE(shown.indexName(), QString("idxSEQAsc"));
    QCOMPARE(gridfixture::column(shown, "SEQ"), (QStringList{"1", "12", "123"}));
    QVERIFY(other.indexDefs().isEmpty());
    QCOMPARE(gridfixture::column(other, "SEQ"), (QStringList{"123", "12", "1"}));
}

void TestGridColumns::clicksWithoutAnOpenDatasetAreIgnored()
{
    ds::Dataset log;
    openLog(log);
    sortByColumn(&log, nullptr, 0);
    DatasetModel source;
    sortByColumn(&log, &source, 0);   // no dataset behind the data source
    source.setDataset(&log);
    sortByColumn(&log, &source, 7);   // no such column
    QVERIFY(log.indexDefs().isEmpty());
    log.close();
    // Column 1 exists while the dataset is open, so only the closed state can make this click do
    // nothing.
    sortByColumn(&log, &source, 1);
    QVERIFY(log.indexDefs().isEmpty());
    QCOMPARE(log.indexName(), QString());
}

void TestGridColumns::aMissingIndexReachesTheCaller()
{
    // A window's own descending index on the clicked field: the other
    // direction is looked up by the pair's name, which it does not have.
    ds::Dataset log;
    openLog(log);
    log.addIndex({"porErro", {"ERRO"}, ds::IndexDef::Descending, {}});
    log.setIndexName("porErro");
    DatasetModel source;
    source.setDataset(&log);
    // porErro is descending, so the click asks for idxERROAsc, and the ds::Error leaves the
    // function with the selected index unchanged.
    QVERIFY_THROWS_EXCEPTION(ds::Error, sortByColumn(&log, &source, columnOf(source, "ERRO")));
    QCOMPARE(log.indexName(), QString("porErro"));
}

void TestGridColumns::columnWidths_data()
{
    QTest::addColumn<QStringList>("fields");   // of the grid's columns
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<bool>("rows");
    QTest::addColumn<int>("start");            // the measured dataset's current record
    QTest::addColumn<QList<int>>("widths");

    const QStringList all{"SEQ", "ERRO", "DATA", "VALOR"};
    // Longest texts: SEQ 3 ("123"), ERRO 30, DATA 10 ("31/01/2013"), VALOR 8 ("98765,43").
    QTest::newRow("content, 8 pixels a character; a title as long as the content")
        << all << all << true << 0 << QList<int>{24, 240, 80, 64};
    // A title counts only when it has more characters than the content, at 10 pixels each:
    // SEQUÊNCIA gives 9 times 10, or 90, while E loses to 30 times 8, or 240.
    QTest::newRow("longer titles, 10 pixels a character")
        << all << QStringList{"SEQUÊNCIA", "E", "DATA DO ERRO", ""} << true << 0 << QList<int>{90, 240, 120, 64};
    // From the second record: SEQ 2, ERRO 17, DATA 10, VALOR 6 ("1234,5").
    QTest::newRow("measured from the current record")
        << all << all << true << 1 << QList<int>{30, 136, 80, 48};
    QTest::newRow("empty dataset: titles, an empty title 0")
        << all << QStringList{"SEQ", "ERRO", "", "VALOR"} << false << 0 << QList<int>{30, 40, 0, 50};
    // Column 0 is titled ERRO but measured with field 0, SEQ: 4 title characters against 3 give
    // 40. Column 1 gets field 1, ERRO, whose 30 characters give 240.
    QTest::newRow("columns match fields by position")
        << QStringList{"ERRO", "SEQ"} << QStringList{"ERRO", "SEQ"} << true << 0 << QList<int>{40, 240};
}

void TestGridColumns::columnWidths()
{
    QFETCH(QStringList, fields);
    QFETCH(QStringList, titles);
    QFETCH(bool, rows);
    QFETCH(int, start);
    QFETCH(QList<int>, widths);

    // The grid shows one dataset; another one, loaded for the purpose, is measured.
    ds::Dataset shown;
    ds::Dataset measured;
    openLog(shown);
    openLog(measured, rows);
    DatasetModel source;
    source.setDataset(&shown);
    // The width 55 given to each column equals none of the expected widths, so no result can come
    // from it.
    QList<GridColumn> columns;
    for (int i = 0; i < fields.size(); ++i)
        columns << GridColumn(fields.at(i), titles.at(i), 55);
    source.setColumns(columns);
    QTableView grid;
    grid.setModel(&source);
    if (rows)
        measured.setPosition(start);

    fitColumnsToContent(&grid, &measured);
    QList<int> actual;
    for (int c = 0; c < source.columnCount(); ++c)
        actual << grid.columnWidth(c);
    QCOMPARE(actual, widths);
    // Measuring ends on the first record even when it began at record 1; an empty dataset has
    // position -1.
    QCOMPARE(measured.position(), rows ? 0 : -1);
}

QTEST_MAIN(TestGridColumns)
#include "tst_gridcolumns.moc"
