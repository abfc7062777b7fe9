/*
 * Drives a TVELKDBGrid with simulated mouse and keyboard input over a small dataset, then checks
 * the dataset, the grid's signals and the painted pixels. Each test builds its own GridBench,
 * which opens the fixture data, attaches it to the grid and shows it, so no sort, mark or pending
 * change passes on to the next test. Dataset and grid share one current record: a click or a key
 * in the grid moves the dataset, and a sort of the dataset moves the grid's current row. Painting
 * is judged from grabbed images, at positions computed from the grid's own layout and font.
 */
#include "velkdbgrid.h"

#include "gridfixture.h"
#include "gridimages.h"
#include "recordingmessageservice.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QtTest>

using widgets::GridColumn;
using widgets::TVELKDBGrid;
using Ordem = TVELKDBGrid::Ordem;

// QTest::addColumn and QFETCH carry their values through the meta-type system, and
// keysActAsAClick_data has a column of this type.
Q_DECLARE_METATYPE(Qt::Key)

namespace {

// A grid on screen (offscreen) over the fixture.
struct GridBench
{
    // Declared before the grid, so the grid is destroyed first, while the dataset it shows still
    // exists.
    ds::Dataset cds;
    TVELKDBGrid grid;

    GridBench()
    {
        gridfixture::open(cds);
        grid.setDataset(&cds);
        // Clicks and pixel probes use points worked out from the layout, so the rows and titles
        // they aim at must lie inside this size.
        grid.resize(760, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
    }

    // The click goes to the viewport, because an item view takes its mouse events there and
    // visualRect() answers in the viewport's coordinates.
    void clickCell(int row, int column)
    {
        const QModelIndex index = grid.model()->index(row, column);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
    }

    // In the coordinates of the header's viewport, so the same rectangle serves for sending clicks
    // and for finding pixels in a grabbed header.
    QRect titleRect(int column) const
    {
        const QHeaderView *h = grid.horizontalHeader();
        return QRect(h->sectionViewportPosition(column), 0, h->sectionSize(column), h->height());
    }

    void clickTitle(int column)
    {
        QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, titleRect(column).center());
    }

    QStringList marks() const { return gridfixture::column(cds, "MARCA"); }
};

// Dark enough to belong to an arrow: qGray() runs from 0 for black to 255 for white, so the
// title's lighter background stays out.
bool isInk(QRgb pixel) { return qGray(pixel) < 90; }

// Where the sort arrow of a title begins: after the caption of a left-aligned
// title, before the caption of a right-aligned one.
QPoint arrowOrigin(const GridBench &b, int column)
{
    // Follows the title's layout one pixel inside its border. Take a title at x 60, 260 wide, with
    // a caption of 50: the inner left is 61. Left-aligned, the arrow begins at 61 + 50 + 5 = 116;
    // right-aligned, at 61 + 260 - 50 - 16 = 255, a 16-pixel space before the caption.
    const QRect inner = b.titleRect(column).adjusted(1, 1, -1, -1);
    const int textWidth = b.grid.fontMetrics().horizontalAdvance(b.grid.dataSource()->title(column));
    const bool right = b.grid.dataSource()->column(column).titleAlignment & Qt::AlignRight;
    const int x = right ? inner.left() + b.titleRect(column).width() - textWidth - 16 : inner.left() + textWidth + 5;
    return QPoint(x, inner.top());
}

// The arrow in the image at origin: pointing down (ascending), up
// (descending), or none.
Ordem arrowAt(const QImage &image, const QPoint &origin)
{
    // Two probes are enough to tell the shapes apart. An arrow pointing down is wide at the top,
    // so it inks the upper probe and leaves the lower one clear; an arrow pointing up does the
    // reverse.
    const bool upperWide = isInk(image.pixel(origin + QPoint(5, 6)));
    const bool lowerWide = isInk(image.pixel(origin + QPoint(6, 9)));
    if (upperWide && !lowerWide)
        return Ordem::Ascendente;
    if (lowerWide && !upperWide)
        return Ordem::Descendente;
    // Both probes inked, as a caption's stroke might do, counts as no arrow, just like neither.
    return Ordem::Nenhuma;
}

} // namespace

class TestVelkDbGrid : public QObject
{
    Q_OBJECT

private slots:
    void titleClickSortsAndReverses();
    void arrowPlacement_data();
    void arrowPlacement();
    void sortedColumnGrowsForItsArrow();
    void ownTitleClickReplacesTheSort();
    void checkColumnClicks_data();
    void checkColumnClicks();
    void radioKeepsOtherPendingChanges();
    void radioLeavesOneMarkAmongChanges();
    void keysActAsAClick_data();
    void keysActAsAClick();
    void spaceTogglesTheCheckColumn();
    void emptyDatasetChangesNothing();
    void doubleClick();
    void rowColours();
    void drawColumnCellEvent();
    void checkImagePosition_data();
    void checkImagePosition();
    void checkFieldClearedWithItsField();
};

// Three clicks on one title must give ascending, descending and ascending again. After each click
// the index, the record order, the grid's own answer and the painted title have to agree, and the
// current record must still be the same one.
void TestVelkDbGrid::titleClickSortsAndReverses()
{
    GridBench b;
    b.cds.setPosition(2);   // "Fundo de Previdência" stays current through the sorts
    const QStringList ascending{"Câmara Municipal", "Fundo de Previdência", "Prefeitura de São João",
                                "Secretaria de Educação"};
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());

    const struct
    {
        int column;
        QString index;
        QStringList names;
        Ordem ordem;
    } clicks[] = {
        {1, "idxNOMEAsc", ascending, Ordem::Ascendente},
        {1, "idxNOMEDec", descending, Ordem::Descendente},
        {1, "idxNOMEAsc", ascending, Ordem::Ascendente},
    };
    for (const auto &click : clicks) {
        b.clickTitle(click.column);
        // The index name is made of the field's name and the direction, so it shows both which
        // title was clicked and which way it sorts.
        QCOMPARE(b.cds.indexName(), click.index);
        QCOMPARE(gridfixture::column(b.cds, "NOME"), click.names);
        QCOMPARE(b.grid.ordemDaColuna(1), click.ordem);
        QVERIFY(b.grid.tituloDestacado(1));
        QCOMPARE(b.cds.field("NOME").asString(), QString("Fundo de Previdência"));
        // The record is followed to its new place: ascending puts it at position 1, descending at
        // position 2, and the grid's current row must move along with the dataset.
        QCOMPARE(b.grid.currentIndex().row(), b.cds.position());
        const QImage titles = b.grid.horizontalHeader()->grab().toImage();
        QCOMPARE(arrowAt(titles, arrowOrigin(b, 1)), click.ordem);
        // Read near the title's top right corner to get the background colour rather than the
        // caption.
        QCOMPARE(titles.pixel(b.titleRect(1).right() - 3, 3), TVELKDBGrid::kCorTituloOrdenado);
    }

    // Another title: its pair replaces the first, ascending.
    b.clickTitle(0);
    QStringList names;
    for (const ds::IndexDef &def : b.cds.indexDefs())
        names << def.name;
    // One click defines both directions, although only the ascending index is in use so far. The
    // pair for NOME must be gone, or definitions would pile up with each title clicked.
    QCOMPARE(names, (QStringList{"idxSEQAsc", "idxSEQDec"}));
    QCOMPARE(gridfixture::column(b.cds, "SEQ"), (QStringList{"1", "2", "3", "4"}));
    QCOMPARE(b.grid.ordemDaColuna(0), Ordem::Ascendente);
    QCOMPARE(b.grid.ordemDaColuna(1), Ordem::Nenhuma);
    const QImage titles = b.grid.horizontalHeader()->grab().toImage();
    QCOMPARE(arrowAt(titles, arrowOrigin(b, 1)), Ordem::Nenhuma);
    QVERIFY(titles.pixel(b.titleRect(1).right() - 3, 3) != TVELKDBGrid::kCorTituloOrdenado);
}

void TestVelkDbGrid::arrowPlacement_data()
{
    QTest::addColumn<Qt::Alignment>("alignment");
    QTest::addColumn<bool>("arrow");
    QTest::newRow("left") << Qt::Alignment(Qt::AlignLeft) << true;
    QTest::newRow("right") << Qt::Alignment(Qt::AlignRight) << true;
    QTest::newRow("centred: never an arrow") << Qt::Alignment(Qt::AlignHCenter) << false;
}

// Sorts by a title twice, once for each direction, and looks for the arrow where the alignment
// puts it.
void TestVelkDbGrid::arrowPlacement()
{
    QFETCH(Qt::Alignment, alignment);
    QFETCH(bool, arrow);
    GridBench b;
    b.grid.setColumns({{"SEQ"}, {"NOME", " ORGÃO ", 260, alignment}});
    b.clickTitle(1);
    // The copy holds only this title, while arrowOrigin() answers in header coordinates, hence the
    // subtraction of the title's top left corner below. With a title at x 60, an arrow at 116 is
    // found at 56 in the copy.
    const QImage up = b.grid.horizontalHeader()->grab().toImage().copy(b.titleRect(1));
    if (arrow)
        QCOMPARE(arrowAt(up, arrowOrigin(b, 1) - b.titleRect(1).topLeft()), Ordem::Ascendente);
    b.clickTitle(1);
    // Checked for the centred title as well: it sorts like the others even though it paints no
    // arrow.
    QCOMPARE(b.grid.ordemDaColuna(1), Ordem::Descendente);
    const QImage down = b.grid.horizontalHeader()->grab().toImage().copy(b.titleRect(1));
    if (arrow)
        QCOMPARE(arrowAt(down, arrowOrigin(b, 1) - b.titleRect(1).topLeft()), Ordem::Descendente);
    else
        QCOMPARE(up, down);   // only the arrow tells the two orders apart
}

// A sorted title whose caption leaves no room for the arrow widens its column in steps of 16 until
// it does. With a caption of 50, the 40-pixel column offers 24, then 40 at width 56, then 56 at
// width 72, where it stops.
void TestVelkDbGrid::sortedColumnGrowsForItsArrow()
{
    GridBench b;
    b.grid.setColumnWidth(1, 40);
    const int textWidth = b.grid.fontMetrics().horizontalAdvance(b.grid.dataSource()->title(1));
    // Precondition: the column really starts too narrow. Otherwise nothing would grow and the
    // checks below would prove nothing.
    QVERIFY(textWidth >= 40 - 16);
    b.clickTitle(1);
    // Retried rather than checked once, because the width may change only after events have been
    // processed.
    QTRY_VERIFY(textWidth < b.grid.columnWidth(1) - 16);
    b.grid.horizontalHeader()->grab();
    // One more paint and a short wait give the column a chance to grow again, which it must not
    // do.
    QTest::qWait(20);
    // It grew in steps of 16 and stopped as soon as the caption left room.
    QCOMPARE((b.grid.columnWidth(1) - 40) % 16, 0);
    // One step less would not have been enough. In the example 50 >= 72 - 32, so at width 56 the
    // caption still filled the 40 pixels left beside the arrow.
    QVERIFY(textWidth >= b.grid.columnWidth(1) - 32);
    // Titles that are not sorted keep their width.
    const int seqWidth = b.grid.columnWidth(0);
    b.grid.horizontalHeader()->grab();
    QTest::qWait(20);
    QCOMPARE(b.grid.columnWidth(0), seqWidth);
}

// A title-click handler set by the window takes the place of the built-in sort: no index is
// defined and no arrow appears unless the dataset itself is ordered.
void TestVelkDbGrid::ownTitleClickReplacesTheSort()
{
    widgets::RecordingMessageService boxes;
    GridBench b;
    QList<int> clicked;
    b.grid.setOnTitleClick([&](int column) {
        clicked << column;
        if (column == 1)
            throw ds::Error("Index 'idxNOMEDec' not found");
    });
    b.clickTitle(2);
    QCOMPARE(clicked, QList<int>{2});
    QVERIFY(b.cds.indexDefs().isEmpty());
    QCOMPARE(b.grid.ordemDaColuna(2), Ordem::Nenhuma);
    QCOMPARE(boxes.count(), 0);
    // An error of the window's handler reaches the error box.
    b.clickTitle(1);
    // The handler's exception has to be caught inside the grid, since Qt does not support
    // exceptions passing through its event handling. Its text arrives in the box unchanged.
    QCOMPARE(boxes.texts(), QStringList{"Index 'idxNOMEDec' not found"});
    QCOMPARE(boxes.last().icon, widgets::MessageIcon::Error);

    // A dataset ordered by its field list shows an ascending arrow, not highlighted.
    b.cds.setIndexFieldNames("VALOR");
    // The handler is still set and no title was clicked here, so the arrow comes from the
    // dataset's own order.
    QCOMPARE(b.grid.ordemDaColuna(2), Ordem::Ascendente);
    QVERIFY(!b.grid.tituloDestacado(2));
    QCOMPARE(arrowAt(b.grid.horizontalHeader()->grab().toImage(), arrowOrigin(b, 2)), Ordem::Ascendente);
}

// Each row sets the grid's mode and clicks one cell of row 2. The expected marks tell three
// outcomes apart: toggled, moved from row 1, or left as stored.
void TestVelkDbGrid::checkColumnClicks_data()
{
    QTest::addColumn<bool>("checkBox");
    QTest::addColumn<bool>("radioButton");
    QTest::addColumn<bool>("autoCheck");
    QTest::addColumn<bool>("editar");
    QTest::addColumn<int>("column");   // clicked on row 2
    QTest::addColumn<QStringList>("marks");

    // The fixture's marks by row: only row 1 is marked.
    const QStringList stored{"N", "S", "N", "N"};
    QTest::newRow("check box: its column") << true << false << false << true << 3 << QStringList{"N", "S", "S", "N"};
    QTest::newRow("check box: another column") << true << false << false << true << 1 << stored;
    // With AutoCheck a click in any column acts on the mark, so clicking the name ticks the row.
    QTest::newRow("check box: another column, AutoCheck") << true << false << true << true << 1
                                                          << QStringList{"N", "S", "S", "N"};
    QTest::newRow("check box: not editable") << true << false << false << false << 3 << stored;
    QTest::newRow("radio") << false << true << false << true << 3 << QStringList{"N", "N", "S", "N"};
    // With neither mode set, the click still moves the mark as a radio button would.
    QTest::newRow("neither mode: radio") << false << false << false << true << 3 << QStringList{"N", "N", "S", "N"};
}

void TestVelkDbGrid::checkColumnClicks()
{
    QFETCH(bool, checkBox);
    QFETCH(bool, radioButton);
    QFETCH(bool, autoCheck);
    QFETCH(bool, editar);
    QFETCH(int, column);
    QFETCH(QStringList, marks);

    GridBench b;
    if (checkBox)
        b.grid.setCheckBox(true);
    if (radioButton)
        b.grid.setRadioButton(true);
    QCOMPARE(b.grid.CheckBox(), checkBox);
    // Reports the explicit setting only: the row with neither mode expects false here, and yet
    // radio behaviour from the click.
    QCOMPARE(b.grid.RadioButton(), !checkBox && radioButton);
    b.grid.setCampoCK("MARCA");
    b.grid.setAutoCheck(autoCheck);
    b.grid.setCampoCKEditar(editar);
    QSignalSpy cellClicks(&b.grid, &TVELKDBGrid::cellClick);

    b.clickCell(2, column);
    // The signal comes once for each click and carries the column, whether or not the mark
    // changed.
    QCOMPARE(cellClicks.count(), 1);
    QCOMPARE(cellClicks.first().first().toInt(), column);
    QCOMPARE(b.cds.position(), 2);
    QCOMPARE(b.marks(), marks);
    // The new mark is already posted; a dataset left in edit state would hold the change back.
    QCOMPARE(b.cds.state(), ds::Dataset::Browse);
    // Only for check box rows whose first click took effect. With AutoCheck this second click
    // lands on the name column and must untick from there too.
    if (checkBox && marks.at(2) == "S") {   // a second click unticks
        b.clickCell(2, column);
        QCOMPARE(b.marks(), (QStringList{"N", "S", "N", "N"}));
    }
}

// Moving the radio mark has to edit other records, and must do so without losing changes still
// pending in them. The change count is followed through three clicks to show which records count
// as changed.
void TestVelkDbGrid::radioKeepsOtherPendingChanges()
{
    GridBench b;
    b.grid.setRadioButton(true);
    b.grid.setCampoCK("MARCA");
    b.grid.setCampoCKEditar(true);
    // Pending changes of other rows: a new name, a new amount, a new row.
    b.cds.first();
    b.cds.edit();
    b.cds.field("NOME").setAsString("Câmara de Vereadores");
    b.cds.post();
    b.cds.setPosition(3);
    b.cds.edit();
    b.cds.field("VALOR").setAsString("5,00");
    b.cds.post();
    b.cds.append();
    b.cds.field("SEQ").setAsInteger(5);
    b.cds.field("NOME").setAsString("Instituto de Previdência");
    b.cds.field("MARCA").setAsString("N");
    b.cds.post();
    // The new name in row 0, the new amount in row 3 and the appended row 4.
    QCOMPARE(b.cds.changeCount(), 3);

    b.clickCell(2, 3);
    QCOMPARE(b.marks(), (QStringList{"N", "N", "S", "N", "N"}));
    // Row 1 loses its stored mark and row 2 gains one, so two more records differ from what is
    // stored: 3 + 2 = 5.
    QCOMPARE(b.cds.changeCount(), 5);   // the row marked before is now unmarked

    b.clickCell(3, 3);
    QCOMPARE(b.marks(), (QStringList{"N", "N", "N", "S", "N"}));
    // Row 2 is again equal to its stored record and drops out of the changes, while row 3 was
    // already counted for its amount. That leaves four.
    QCOMPARE(b.cds.updateStatus(2), ds::Dataset::Unmodified);   // back to its stored value

    b.clickCell(0, 3);
    QCOMPARE(b.marks(), (QStringList{"S", "N", "N", "N", "N"}));
    QCOMPARE(gridfixture::column(b.cds, "NOME"),
             (QStringList{"Câmara de Vereadores", "Prefeitura de São João", "Fundo de Previdência",
                          "Secretaria de Educação", "Instituto de Previdência"}));
    // Row 3 was marked and then unmarked after this edit, and the amount has to survive both.
    QCOMPARE(gridfixture::column(b.cds, "VALOR").at(3), QString("5,00"));
    QCOMPARE(b.cds.updateStatus(4), ds::Dataset::Inserted);
    QCOMPARE(b.cds.changeCount(), 4);   // rows 0, 1 (unmarked), 3 (amount) and the new row
    QCOMPARE(b.cds.position(), 0);
    QCOMPARE(b.grid.currentIndex().row(), 0);
}

// Starts from data with no mark at all and moves the mark through three rows. Each row left behind
// returns to its stored "N", so the number of changes stays at one instead of growing with each
// click.
void TestVelkDbGrid::radioLeavesOneMarkAmongChanges()
{
    GridBench b;
    b.cds.setPosition(1);
    b.cds.edit();
    b.cds.field("MARCA").setAsString("N");
    b.cds.post();
    // Merging turns the edited mark into the stored value and empties the change log, so the count
    // below covers the clicks alone.
    b.cds.mergeChangeLog();   // every stored mark is "N"
    b.grid.setCampoCK("MARCA");
    b.grid.setCampoCKEditar(true);
    for (const int row : {0, 2, 3})
        b.clickCell(row, 3);
    QCOMPARE(b.marks(), (QStringList{"N", "N", "N", "S"}));
    QCOMPARE(b.cds.changeCount(), 1);
    QCOMPARE(b.cds.updateStatus(3), ds::Dataset::Modified);
}

void TestVelkDbGrid::keysActAsAClick_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("row");      // current afterwards, from row 1 column 1
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("click");
    QTest::newRow("down") << Qt::Key_Down << 2 << 1 << true;
    QTest::newRow("up") << Qt::Key_Up << 0 << 1 << true;
    // Fewer than a page of rows follow, so the move ends at the last one.
    QTest::newRow("page down") << Qt::Key_PageDown << 3 << 1 << true;
    QTest::newRow("page up") << Qt::Key_PageUp << 0 << 1 << true;
    QTest::newRow("tab") << Qt::Key_Tab << 1 << 2 << true;
    // Enter moves nowhere but still counts as a click on the current cell.
    QTest::newRow("enter") << Qt::Key_Return << 1 << 1 << true;
    // Moves that stay in the row, other than Tab, change the column without a click.
    QTest::newRow("right") << Qt::Key_Right << 1 << 2 << false;
    QTest::newRow("home") << Qt::Key_Home << 1 << 0 << false;
}

void TestVelkDbGrid::keysActAsAClick()
{
    QFETCH(Qt::Key, key);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, click);

    GridBench b;
    b.grid.setFocus();
    b.grid.setCurrentIndex(b.grid.model()->index(1, 1));
    // A window that reacts to the click reads the record it moved to.
    QStringList seen;
    // Noted while the signal is being handled, so a signal sent before the dataset has moved would
    // give the old record. For the record with SEQ 3, a click in column 1 is noted as "3:1".
    QObject::connect(&b.grid, &TVELKDBGrid::cellClick, &b.grid,
                     [&](int c) { seen << QString("%1:%2").arg(b.cds.field("SEQ").asString()).arg(c); });
    QTest::keyClick(&b.grid, key);
    QCOMPARE(b.cds.position(), row);
    QCOMPARE(b.grid.currentIndex(), b.grid.model()->index(row, column));
    const QString expected = QString("%1:%2").arg(gridfixture::column(b.cds, "SEQ").at(row)).arg(column);
    // Comparing the whole list also catches a click reported twice, or one reported for a key that
    // should give none.
    QCOMPARE(seen, click ? QStringList{expected} : QStringList{});
}

void TestVelkDbGrid::spaceTogglesTheCheckColumn()
{
    GridBench b;
    b.grid.setCheckBox(true);
    b.grid.setCampoCK("MARCA");
    b.grid.setCampoCKEditar(true);
    QSignalSpy cellClicks(&b.grid, &TVELKDBGrid::cellClick);
    b.grid.setCurrentIndex(b.grid.model()->index(0, 3));
    QTest::keyClick(&b.grid, Qt::Key_Space);
    // Check box mode marks rows independently: row 0 gains its mark and row 1 keeps the stored
    // one.
    QCOMPARE(b.marks(), (QStringList{"S", "S", "N", "N"}));
    // Down moves and acts as a click on the check column: the next row too.
    QTest::keyClick(&b.grid, Qt::Key_Down);
    // Row 1 was marked, so acting on it as a click removes the mark.
    QCOMPARE(b.marks(), (QStringList{"S", "N", "N", "N"}));
    // Space elsewhere changes nothing.
    b.grid.setCurrentIndex(b.grid.model()->index(2, 1));
    QTest::keyClick(&b.grid, Qt::Key_Space);
    QCOMPARE(b.marks(), (QStringList{"S", "N", "N", "N"}));
    // The one signal belongs to Down. Space changes the mark without reporting a click.
    QCOMPARE(cellClicks.count(), 1);
}

// With no records there is nothing to mark, and neither keys nor mouse may start a record or fail.
void TestVelkDbGrid::emptyDatasetChangesNothing()
{
    GridBench b;
    // Setting the same definitions and creating the dataset again leaves it open, with its fields
    // but without records.
    b.cds.setFieldDefs(b.cds.fieldDefs());
    b.cds.createDataSet();
    b.grid.setCheckBox(true);
    b.grid.setCampoCK("MARCA");
    b.grid.setCampoCKEditar(true);
    // Makes a click in any column try to mark, the widest case for an empty grid.
    b.grid.setAutoCheck(true);
    QSignalSpy cellClicks(&b.grid, &TVELKDBGrid::cellClick);
    QTest::keyClick(&b.grid, Qt::Key_Space);
    QTest::keyClick(&b.grid, Qt::Key_Down);
    QTest::mouseClick(b.grid.viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    // Only Down gives a signal: Space never reports one, and the mouse click lands where there is
    // no cell.
    QCOMPARE(cellClicks.count(), 1);   // the key still acts as a click for the window
    QCOMPARE(b.cds.recordCount(), 0);
    QCOMPARE(b.cds.state(), ds::Dataset::Browse);
    QCOMPARE(b.cds.changeCount(), 0);
    // Titles still paint and still sort.
    QVERIFY(!b.grid.horizontalHeader()->grab().isNull());
    b.clickTitle(1);
    QCOMPARE(b.cds.indexName(), QString("idxNOMEAsc"));
}

void TestVelkDbGrid::doubleClick()
{
    GridBench b;
    QSignalSpy dbl(&b.grid, &TVELKDBGrid::dblClick);
    const QPoint at = b.grid.visualRect(b.grid.model()->index(2, 1)).center();
    QTest::mouseDClick(b.grid.viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(dbl.count(), 1);
    // The double click also makes its row the current record, so a window that opens a record on
    // it reads the right one.
    QCOMPARE(b.cds.position(), 2);
    QCOMPARE(b.cds.state(), ds::Dataset::Browse);   // read-only: no editor
    QVERIFY(!b.grid.indexWidget(b.grid.model()->index(2, 1)));
}

void TestVelkDbGrid::rowColours()
{
    GridBench b;
    b.cds.setPosition(1);
    b.grid.setCurrentIndex(b.grid.model()->index(1, 0));
    const QImage cells = b.grid.viewport()->grab().toImage();
    // The top-left corner of the amount cells, which hold right-aligned numbers.
    const auto background = [&](int row, int column) {
        return cells.pixel(b.grid.visualRect(b.grid.model()->index(row, column)).topLeft() + QPoint(3, 2));
    };
    // Records are counted from 1, so row 0 is odd. Row 1 would have the even colour, but the
    // current record's colour covers it, and the focused cell's colour goes over that.
    QCOMPARE(background(0, 2), TVELKDBGrid::kCorImpar);   // record 1
    QCOMPARE(background(1, 2), TVELKDBGrid::kCorLinha);   // the current record
    QCOMPARE(background(1, 0), TVELKDBGrid::kCorFoco);    // its focused cell
    QCOMPARE(background(2, 2), TVELKDBGrid::kCorImpar);   // record 3
    QCOMPARE(background(3, 2), TVELKDBGrid::kCorPar);     // record 4
    // The notation beside it lists blue, green, red, while QColor takes red, green, blue: blue is
    // 0xC5.
    QCOMPARE(QColor(TVELKDBGrid::kCorImpar), QColor(0xDA, 0xDA, 0xC5));   // $C5DADA

    b.grid.setCorPar(QColor(Qt::yellow));
    QCOMPARE(b.grid.viewport()->grab().toImage().pixel(
                 b.grid.visualRect(b.grid.model()->index(3, 2)).topLeft() + QPoint(3, 2)),
             QColor(Qt::yellow).rgb());
}

void TestVelkDbGrid::drawColumnCellEvent()
{
    // A window draws over the first column after the value was drawn; the
    // check image still comes last.
    GridBench b;
    b.grid.setColumns({{"MARCA"}, {"NOME"}});
    b.grid.setCampoCK("MARCA");
    // A set, because a cell may be painted more than once. Four records in two columns make the 8
    // expected below.
    QSet<QPair<int, int>> cells;
    QObject::connect(&b.grid, &TVELKDBGrid::drawColumnCell, &b.grid,
                     [&](QPainter *painter, const QRect &rect, int row, int column, bool focused) {
                         cells.insert({row, column});
                         QCOMPARE(focused, b.grid.currentIndex() == b.grid.model()->index(row, column));
                         painter->fillRect(rect, Qt::red);
                     });
    const QImage shown = b.grid.viewport()->grab().toImage();
    QCOMPARE(cells.size(), 8);
    const QRect nome = b.grid.visualRect(b.grid.model()->index(2, 1));
    // Red at the centre shows that the event came after the cell's own text and background.
    QCOMPARE(shown.pixel(nome.center()), QColor(Qt::red).rgb());
    const QRect marca = b.grid.visualRect(b.grid.model()->index(2, 0));
    // The check cell is painted after the event, so the red no longer shows in its corner.
    QVERIFY(shown.pixel(marca.topLeft() + QPoint(1, 1)) != QColor(Qt::red).rgb());
}

void TestVelkDbGrid::checkImagePosition_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("offset");   // width / 2 - 8, halves to the even neighbour
    // The widths are chosen to pin the rounding. 25 gives 4.5 and must become 4, where rounding
    // halves up would give 5; 27 gives 5.5 and must become 6, where cutting off would give 5.
    QTest::newRow("25") << 25 << 4;
    QTest::newRow("27") << 27 << 6;
    QTest::newRow("40") << 40 << 12;
}

void TestVelkDbGrid::checkImagePosition()
{
    QFETCH(int, width);
    QFETCH(int, offset);
    GridBench b;
    b.grid.setCampoCK("MARCA");
    b.grid.setColumnWidth(3, width);
    // Cuts out the 16 by 16 square where the picture is expected, one pixel below the cell's top.
    // A picture drawn one pixel aside would no longer match.
    const auto image = [&](int row) {
        const QRect cell = b.grid.visualRect(b.grid.model()->index(row, 3));
        return b.grid.viewport()->grab().toImage().copy(cell.left() + offset, cell.top() + 1, 16, 16);
    };
    // Pixels that are not fully opaque are skipped, since they blend with the row's colour or let
    // it through.
    const auto sameShape = [](const QImage &shown, const QImage &picture) {
        // The picture's opaque pixels appear as they are drawn.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (qAlpha(picture.pixel(x, y)) == 255 && shown.pixel(x, y) != picture.pixel(x, y))
                    return false;
        return true;
    };
    // Radio mode: the marked row shows the selected radio button.
    QVERIFY(sameShape(image(1), widgets::ImageListBPL().at(widgets::ImgRadioMarcado)));
    QVERIFY(sameShape(image(2), widgets::ImageListBPL().at(widgets::ImgRadioVazio)));
    // Changing the mode must change the pictures of the same two rows, without touching their
    // marks.
    b.grid.setCheckBox(true);
    const QImage ticked = image(1);
    const QImage empty = image(2);
    QVERIFY(sameShape(ticked, widgets::ImageListBPL().at(widgets::ImgCaixaMarcada)));
    QVERIFY(sameShape(empty, widgets::ImageListBPL().at(widgets::ImgCaixaVazia)));
    // Shows that the comparison can fail: an empty box must not pass for a ticked one.
    QVERIFY(!sameShape(empty, widgets::ImageListBPL().at(widgets::ImgCaixaMarcada)));
}

// The check field's name lasts as long as the dataset has that field. It survives a reload with
// the same fields, and is cleared when the field or the whole dataset goes.
void TestVelkDbGrid::checkFieldClearedWithItsField()
{
    GridBench b;
    b.grid.setCampoCK("MARCA");
    b.cds.loadFromData(b.cds.toXml());
    QCOMPARE(b.grid.CampoCK(), QString("MARCA"));
    b.cds.setFieldDefs({ds::FieldDef::integer("SEQ"), ds::FieldDef::text("NOME", 40)});
    b.cds.createDataSet();
    QCOMPARE(b.grid.CampoCK(), QString());

    // Made on the heap so that it can be deleted while the grid is still showing it.
    auto *other = new ds::Dataset;
    gridfixture::open(*other);
    b.grid.setDataset(other);
    b.grid.setCampoCK("MARCA");
    delete other;
    QCOMPARE(b.grid.CampoCK(), QString());
    // The model must answer without reaching for the deleted dataset.
    QCOMPARE(b.grid.model()->rowCount(), 0);
}

QTEST_MAIN(TestVelkDbGrid)
#include "tst_velkdbgrid.moc"
