// Shows the data grid with a few rows (a check column, a sorted column) and
// saves pictures of it:
//     xvfb-run -s "-screen 0 1280x800x24" grid_preview <folder>
// writes <folder>/grid.png (check boxes, sorted ascending) and
// <folder>/grid-radio.png (radio buttons, sorted descending, a right-aligned
// title) and <folder>/grid-3x.png (the top-left corner of the first, enlarged).

#include "gridfixture.h"
#include "velkdbgrid.h"

#include <QApplication>
#include <QDir>

// Lets queued work run (a sorted title widening its column) and paints.
static void paintNow(widgets::TVELKDBGrid &grid)
{
    for (int i = 0; i < 8; ++i) {
        QCoreApplication::processEvents();
        grid.grab();
    }
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();

    ds::Dataset cds;
    gridfixture::open(cds);
    gridfixture::fill(cds, {
                               {5, "Instituto de Previdência dos Servidores", "15320,00", "S"},
                               {6, "Coordenadoria de Ação Social", "742,18", "N"},
                           });

    widgets::TVELKDBGrid grid;
    grid.setWindowTitle("TVELKDBGrid");
    grid.setDataset(&cds);
    grid.setColumns({{"MARCA", " ", 28, Qt::AlignHCenter},
                     {"SEQ", " COD.", 60},
                     {"NOME", " ORGÃO ", 300},
                     {"VALOR", "VALOR", 110, Qt::AlignRight}});
    grid.setCheckBox(true);
    grid.setCampoCK("MARCA");
    grid.setCampoCKEditar(true);
    grid.resize(540, 180);
    grid.show();
    paintNow(grid);

    grid.titleSort(2);
    cds.locate("SEQ", 4);
    grid.setCurrentIndex(grid.model()->index(cds.position(), 2));
    paintNow(grid);
    const QImage picture = grid.grab().toImage();
    picture.save(folder + "/grid.png");
    picture.copy(0, 0, 260, 90).scaled(780, 270, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .save(folder + "/grid-3x.png");

    grid.setRadioButton(true);
    cds.locate("SEQ", 5);
    cds.edit();
    cds.field("MARCA").setAsString("N");
    cds.post();
    grid.titleSort(3);
    grid.titleSort(3);
    cds.locate("SEQ", 1);
    paintNow(grid);
    grid.grab().save(folder + "/grid-radio.png");
    return 0;
}
