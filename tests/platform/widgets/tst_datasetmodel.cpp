/*
 * Drives a ds::Dataset and a QTableView against each other through a DatasetModel. Most tests
 * build a Bench, which opens the fixture dataset, attaches the model and binds the view's
 * selection, so that the dataset's position and the view's current row follow each other. Dataset
 * steps such as post, filter or reorder are compared with the rows and current index that model
 * and view report. Edits go the opposite way, from the model into the dataset, and are posted when
 * the view changes row.
 */
#include "datasetmodel.h"
#include "gridfixture.h"
#include "recordingmessageservice.h"

#include <QAbstractItemModelTester>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>

using widgets::DatasetModel;
using widgets::GridColumn;

using DatasetStep = std::function<void(ds::Dataset &)>;
// QTest::addColumn and QFETCH carry values through Qt's meta type system, so the function type is
// declared to it, outside any namespace.
Q_DECLARE_METATYPE(DatasetStep)

namespace {

// A view over the fixture, its model checked by Qt's model tester.
struct Bench
{
    // Members are destroyed in reverse order, the dataset last, so the model's pointer to it stays
    // valid as long as the model lives. datasetGoingAway covers the opposite case.
    ds::Dataset cds;
    DatasetModel model;
    QTableView view;
    std::unique_ptr<QAbstractItemModelTester> tester;

    Bench()
    {
        gridfixture::open(cds);
        model.setDataset(&cds);
        tester = std::make_unique<QAbstractItemModelTester>(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        view.setModel(&model);
        // setModel() gives the view a new selection model, so the binding has to come after it.
        model.bindSelection(view.selectionModel());
    }

    // Every cell of the model as the dataset shows it.
    QStringList shown(int column) const
    {
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.index(r, column).data().toString();
        return out;
    }
};

} // namespace

class TestDatasetModel : public QObject
{
    Q_OBJECT

private slots:
    void followsTheDataset_data();
    void followsTheDataset();
    void keepsPersistentIndexesThroughANewOrder();
    void viewAndDatasetMoveTogether();
    void refusedMoveKeepsTheRow();
    void displayTextAndAlignment();
    void editsGoThroughTheDataset();
    void editsThatTheDatasetRefuses();
    void columnsAndTitles();
    void newFieldsReplaceDefaultColumns();
    void datasetGoingAway();
};

// Each step starts on row 0, where followsTheDataset() puts the dataset through the view. The last
// value is both the dataset's position and the view's current row afterwards.
void TestDatasetModel::followsTheDataset_data()
{
    QTest::addColumn<DatasetStep>("step");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("current");   // the dataset's row afterwards

    QTest::newRow("append and post") << DatasetStep([](ds::Dataset &d) {
        d.append();
        d.field("NOME").setAsString("Nova");
        d.post();
    }) << QStringList{"Câmara Municipal", "Prefeitura de São João", "Fundo de Previdência",
                      "Secretaria de Educação", "Nova"} << 4;
    QTest::newRow("insert then cancel") << DatasetStep([](ds::Dataset &d) {
        d.setPosition(2);
        d.insert();
        d.cancel();
    }) << QStringList{"Câmara Municipal", "Prefeitura de São João", "Fundo de Previdência",
                      "Secretaria de Educação"} << 2;
    QTest::newRow("delete the current row") << DatasetStep([](ds::Dataset &d) {
        d.setPosition(1);
        d.deleteRecord();
    }) << QStringList{"Câmara Municipal", "Fundo de Previdência", "Secretaria de Educação"} << 1;
    // With no following record to move up, the current row steps back from 3 to 2.
    QTest::newRow("delete the last row") << DatasetStep([](ds::Dataset &d) {
        d.last();
        d.deleteRecord();
    }) << QStringList{"Câmara Municipal", "Prefeitura de São João", "Fundo de Previdência"} << 2;
    // São and Educação contain ã, Câmara and Previdência do not. Secretaria de Educação is current
    // as row 3 and stays current as row 1 of the filtered rows.
    QTest::newRow("filter") << DatasetStep([](ds::Dataset &d) {
        d.setPosition(3);
        d.setFilter([](const ds::RowRef &row) { return row.asString("NOME").contains("ã"); });
    }) << QStringList{"Prefeitura de São João", "Secretaria de Educação"} << 1;
    // The step starts on row 0 but ends on row 1, so clearing a filter does not bring back the
    // record that was current before it.
    QTest::newRow("filter then clear") << DatasetStep([](ds::Dataset &d) {
        d.setFilter("MARCA", "S");
        d.clearFilter();
    }) << QStringList{"Câmara Municipal", "Prefeitura de São João", "Fundo de Previdência",
                      "Secretaria de Educação"} << 1;
    // In SEQ order the first record is Prefeitura de São João with SEQ 1. Posting 9 sorts it
    // behind the other three, and it stays current there as row 3.
    QTest::newRow("an edit moves the row in the order") << DatasetStep([](ds::Dataset &d) {
        d.setIndexFieldNames("SEQ");
        d.first();
        d.edit();
        d.field("SEQ").setAsInteger(9);
        d.post();
    }) << QStringList{"Secretaria de Educação", "Câmara Municipal", "Fundo de Previdência",
                      "Prefeitura de São João"} << 3;
    // Deleting row 0 leaves three rows, and the appended one becomes row 3. Cancelling restores
    // the deleted record and removes Nova, so the position is still 3 among four rows.
    QTest::newRow("cancel every pending change") << DatasetStep([](ds::Dataset &d) {
        d.deleteRecord();
        d.append();
        d.field("NOME").setAsString("Nova");
        d.post();
        d.cancelUpdates();
    }) << QStringList{"Câmara Municipal", "Prefeitura de São João", "Fundo de Previdência",
                      "Secretaria de Educação"} << 3;
    // Position -1 agrees with the row() of an invalid QModelIndex, so one expected value serves
    // both comparisons.
    QTest::newRow("closed") << DatasetStep([](ds::Dataset &d) { d.close(); }) << QStringList{} << -1;
}

void TestDatasetModel::followsTheDataset()
{
    QFETCH(DatasetStep, step);
    QFETCH(QStringList, names);
    QFETCH(int, current);

    Bench b;
    // Through the bound selection this also puts the dataset on row 0. Column 1 lets the last
    // check tell a kept column from a reset to 0.
    b.view.setCurrentIndex(b.model.index(0, 1));
    step(b.cds);
    QCOMPARE(b.model.rowCount(), names.size());
    QCOMPARE(b.shown(1), names);
    QCOMPARE(b.cds.position(), current);
    QCOMPARE(b.view.currentIndex().row(), current);
    if (current >= 0)
        QCOMPARE(b.view.currentIndex().column(), 1);   // the view keeps its column
}

void TestDatasetModel::keepsPersistentIndexesThroughANewOrder()
{
    Bench b;
    // The model has to remap a persistent index when the order changes; a plain QModelIndex would
    // keep its old row.
    const QPersistentModelIndex fundo = b.model.index(2, 1);
    QCOMPARE(fundo.data().toString(), QString("Fundo de Previdência"));
    b.cds.addIndex({"porNome", {"NOME"}, ds::IndexDef::Descending, {}});
    b.cds.setIndexName("porNome");
    QCOMPARE(b.shown(1).first(), QString("Secretaria de Educação"));
    // Descending by name gives Secretaria, Prefeitura, Fundo, Câmara, so Fundo lands on row 2
    // again. It takes the SEQ order below, where it is row 3, to show that the index really moves.
    QCOMPARE(fundo.row(), 2);
    b.cds.setIndexFieldNames("SEQ");
    QCOMPARE(fundo.row(), 3);
    QCOMPARE(fundo.data().toString(), QString("Fundo de Previdência"));
}

void TestDatasetModel::viewAndDatasetMoveTogether()
{
    Bench b;
    b.view.setCurrentIndex(b.model.index(2, 3));
    QCOMPARE(b.cds.position(), 2);
    QCOMPARE(b.cds.field("NOME").asString(), QString("Fundo de Previdência"));

    QVERIFY(b.cds.locate("NOME", "Secretaria de Educação"));
    // The view follows the dataset to row 3 and keeps column 3, chosen above.
    QCOMPARE(b.view.currentIndex(), b.model.index(3, 3));

    // A new order keeps the current record, and the view stays on it.
    b.cds.setIndexFieldNames("SEQ");
    QCOMPARE(b.cds.position(), 1);
    QCOMPARE(b.view.currentIndex(), b.model.index(1, 3));
    QCOMPARE(b.view.currentIndex().siblingAtColumn(1).data().toString(), QString("Secretaria de Educação"));

    // Moving in the view posts the row being edited.
    b.cds.edit();
    b.cds.field("NOME").setAsString("Secretaria de Saúde");
    b.view.setCurrentIndex(b.model.index(0, 1));
    QCOMPARE(b.cds.state(), ds::Dataset::Browse);
    QCOMPARE(b.cds.position(), 0);
    QCOMPARE(b.cds.changeCount(), 1);
    QCOMPARE(b.model.index(1, 1).data().toString(), QString("Secretaria de Saúde"));
}

void TestDatasetModel::refusedMoveKeepsTheRow()
{
    widgets::RecordingMessageService boxes;
    Bench b;
    b.cds.setRequired("NOME", true);
    b.cds.append();   // a new row whose required name is still empty
    b.cds.field("SEQ").setAsInteger(5);
    QCOMPARE(b.view.currentIndex().row(), 4);

    // Leaving row 4 makes the dataset post, which fails on the empty NOME. The dataset stays in
    // Insert on row 4, and the view has to come back to it.
    b.view.setCurrentIndex(b.model.index(1, 0));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().icon, widgets::MessageIcon::Error);
    QCOMPARE(boxes.last().text, QString("Field 'NOME' must have a value"));
    QCOMPARE(b.cds.state(), ds::Dataset::Insert);
    QCOMPARE(b.cds.position(), 4);
    // QTRY_COMPARE runs the event loop while it waits, so the view may return to row 4 after
    // setCurrentIndex() has finished.
    QTRY_COMPARE(b.view.currentIndex().row(), 4);
}

void TestDatasetModel::displayTextAndAlignment()
{
    Bench b;
    QCOMPARE(b.shown(2), (QStringList{"1.234,50", "10,00", "0,25", "98.765,43"}));
    const auto align = [&](int column) {
        return Qt::Alignment(b.model.index(0, column).data(Qt::TextAlignmentRole).toInt());
    };
    QCOMPARE(align(2), Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(align(1), Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(b.model.index(0, 2).data(DatasetModel::ValueRole).value<fb::Decimal>(), fb::Decimal(123450, 2));

    // The fourth value aligns the title and the fifth the cells, so the cells are centred although
    // AlignLeft is given too.
    b.model.setColumns({{"VALOR", "Valor", 0, Qt::AlignLeft, Qt::AlignHCenter}});
    QCOMPARE(align(0), Qt::AlignHCenter | Qt::AlignVCenter);
}

void TestDatasetModel::editsGoThroughTheDataset()
{
    Bench b;
    const QModelIndex nome = b.model.index(2, 1);
    QVERIFY(b.model.flags(nome) & Qt::ItemIsEditable);
    // Writing to a cell makes its row the dataset's current one and opens it for editing; the
    // second setData() goes into the same open edit, which is not counted as a change until it is
    // posted.
    QVERIFY(b.model.setData(nome, "Fundo Municipal"));
    QVERIFY(b.model.setData(b.model.index(2, 2), "1500,75"));
    QCOMPARE(b.cds.position(), 2);
    QCOMPARE(b.cds.state(), ds::Dataset::Edit);
    QCOMPARE(nome.data().toString(), QString("Fundo Municipal"));
    QCOMPARE(b.model.index(2, 2).data().toString(), QString("1.500,75"));
    QCOMPARE(b.model.index(2, 2).data(Qt::EditRole).toString(), QString("1500,75"));
    QCOMPARE(b.cds.changeCount(), 0);

    // The dataset posts when the current row moves on.
    b.view.setCurrentIndex(b.model.index(0, 1));
    QCOMPARE(b.cds.state(), ds::Dataset::Browse);
    QCOMPARE(b.cds.changeCount(), 1);
    QCOMPARE(b.cds.updateStatus(2), ds::Dataset::Modified);

    // What cannot be edited.
    const auto editable = [&](int column) { return bool(b.model.flags(b.model.index(1, column)) & Qt::ItemIsEditable); };
    b.cds.setFieldReadOnly("SEQ", true);
    QVERIFY(!editable(0));
    QVERIFY(!b.model.setData(b.model.index(1, 0), 7));
    // The sixth value makes a single column read-only: NOME is locked while VALOR stays editable.
    b.model.setColumns({{"SEQ"}, {"NOME", std::nullopt, 0, Qt::AlignLeft, {}, true}, {"VALOR"}});
    QVERIFY(!editable(1));
    QVERIFY(editable(2));
    b.model.setReadOnly(true);
    QVERIFY(!editable(2));
    // Lifted again so that the next check depends on the dataset's own read-only state alone.
    b.model.setReadOnly(false);
    b.cds.setReadOnly(true);
    QVERIFY(!editable(2));
    QCOMPARE(b.cds.changeCount(), 1);
}

void TestDatasetModel::editsThatTheDatasetRefuses()
{
    widgets::RecordingMessageService boxes;
    Bench b;
    // SEQ holds integers, so abc cannot be converted. The caller sees false, the user one error
    // message, and the cell keeps its value 1.
    QVERIFY(!b.model.setData(b.model.index(1, 0), "abc"));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().icon, widgets::MessageIcon::Error);
    QVERIFY2(boxes.last().text.contains("abc"), qPrintable(boxes.last().describe()));
    QCOMPARE(b.model.index(1, 0).data().toString(), QString("1"));
    b.cds.cancel();
    QCOMPARE(b.cds.changeCount(), 0);
}

void TestDatasetModel::columnsAndTitles()
{
    Bench b;
    QCOMPARE(b.model.columnCount(), 4);
    QVERIFY(b.model.hasDefaultColumns());
    QCOMPARE(b.model.headerData(1, Qt::Horizontal).toString(), QString("Nome do Órgão"));

    // Without a title a column takes the field's own, with an empty QString it stays untitled, and
    // FALTA names no field of the dataset.
    b.model.setColumns({{"nome"}, {"MARCA", QString()}, {"FALTA", "Sem campo", 120}, {"SEQ", " SEQ.", 0, Qt::AlignHCenter}});
    QCOMPARE(b.model.columnCount(), 4);
    QCOMPARE(b.model.fieldName(0), QString("NOME"));   // the dataset's own spelling
    QCOMPARE(b.model.title(0), QString("Nome do Órgão"));
    QCOMPARE(b.model.title(1), QString());
    QCOMPARE(b.model.title(2), QString("Sem campo"));
    QCOMPARE(b.model.fieldIndex(2), -1);
    QCOMPARE(b.model.index(0, 2).data().toString(), QString());
    QVERIFY(!(b.model.flags(b.model.index(0, 2)) & Qt::ItemIsEditable));
    QCOMPARE(b.model.columnOf("marca"), 1);
    QCOMPARE(b.model.columnOf("VALOR"), -1);
    QCOMPARE(Qt::Alignment(b.model.headerData(3, Qt::Horizontal, Qt::TextAlignmentRole).toInt()),
             Qt::AlignHCenter | Qt::AlignVCenter);
    QCOMPARE(b.model.index(1, 0).data().toString(), QString("Prefeitura de São João"));

    const QFontMetrics fm(QApplication::font());
    QCOMPARE(b.model.preferredWidth(2, fm), 120);
    // A text field asks for its width in characters, at least its title.
    QCOMPARE(b.model.preferredWidth(0, fm), 40 * fm.horizontalAdvance('0') + 4);
    // MARCA is one character wide and its title is empty, so the width is that of one 0 plus 4.
    QCOMPARE(b.model.preferredWidth(1, fm), std::max(fm.horizontalAdvance('0'), 0) + 4);
}

void TestDatasetModel::newFieldsReplaceDefaultColumns()
{
    Bench b;
    QSignalSpy columnsChanged(&b.model, &DatasetModel::columnsChanged);
    b.cds.loadFromData(b.cds.toXml());   // reopened with the same fields
    QCOMPARE(columnsChanged.count(), 0);
    QCOMPARE(b.model.rowCount(), 4);

    // Different fields rebuild the default columns with a single signal. ERRO has no title of its
    // own here, so the field name serves.
    b.cds.setFieldDefs({ds::FieldDef::integer("ID"), ds::FieldDef::text("ERRO", 80)});
    b.cds.createDataSet();
    QCOMPARE(columnsChanged.count(), 1);
    QCOMPARE(b.model.columnCount(), 2);
    QCOMPARE(b.model.title(1), QString("ERRO"));
    QCOMPARE(b.model.rowCount(), 0);
    QVERIFY(!b.view.currentIndex().isValid());
}

void TestDatasetModel::datasetGoingAway()
{
    DatasetModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // On the heap so that it can be destroyed before the model. The model does not own it and must
    // notice the destruction, drop its pointer and report an empty table.
    auto *cds = new ds::Dataset;
    gridfixture::open(*cds);
    model.setDataset(cds);
    QCOMPARE(model.rowCount(), 4);
    delete cds;
    QCOMPARE(model.dataset(), nullptr);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 0);
}

QTEST_MAIN(TestDatasetModel)
#include "tst_datasetmodel.moc"
