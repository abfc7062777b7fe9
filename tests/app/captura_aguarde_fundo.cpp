// Shows the wait window and a window over its background in front of a
// sample main window and saves screenshots of the screen:
//     xvfb-run -s "-screen 0 1280x800x24" captura_aguarde_fundo <folder>
// writes <folder>/aguarde.png, aguarde-3x.png and fundo.png.

#include "aguarde.h"
#include "fundo.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Window id 0 grabs the whole screen instead of one widget, so the picture shows the windows
// stacked as the user sees them. The image format follows from the file extension.
void saveScreen(const QString &path)
{
    QGuiApplication::primaryScreen()->grabWindow(0).save(path);
}

// Waits in a local event loop, so that show and paint events are handled meanwhile; a plain sleep
// would block them and the grab could miss the new window.
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Without an argument the pictures go to the current folder.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();

    QMainWindow main;
    main.setWindowTitle("VAR-UR [2012]");
    auto *table = new QTableWidget(20, 4, &main);
    table->setHorizontalHeaderLabels({"Código", "Descrição", "Código TCE", "Situação"});
    // Row 0 gets code 1000, TCE code "01" and "Inativa"; every third row from there is inactive,
    // the others "Ativa".
    for (int r = 0; r < 20; ++r) {
        table->setItem(r, 0, new QTableWidgetItem(QString::number(1000 + r)));
        table->setItem(r, 1, new QTableWidgetItem(QString("Unidade orçamentária %1").arg(r + 1)));
        table->setItem(r, 2, new QTableWidgetItem(QString("%1").arg(r + 1, 2, 10, QChar('0'))));
        table->setItem(r, 3, new QTableWidgetItem(r % 3 ? "Ativa" : "Inativa"));
    }
    table->resizeColumnsToContents();
    main.setCentralWidget(table);
    main.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    main.show();
    settle(300);

    // Wait window with the gauge part way.
    {
        // The block ends the wait window's life, so it is gone before the dialog is shown.
        Tfrmaguarde wait(&main);
        wait.pST->setText("Calculando o Balancete da Despesa...");
        // The maximum goes first: a progress bar ignores a value outside its range. 4 of 10 fills
        // 40 percent.
        wait.PROGRESS->setMaximum(10);
        wait.PROGRESS->setValue(4);
        wait.show();
        settle(300);
        saveScreen(folder + "/aguarde.png");
        // The window and its edges, enlarged.
        const QRect around = wait.geometry().adjusted(-6, -6, 6, 6);
        // Grabs the window with 6 pixels of its surroundings on each side, then enlarges it three
        // times: a window of 386 by 90 gives 398 by 102, saved as 1194 by 306.
        QGuiApplication::primaryScreen()
            ->grabWindow(0, around.x(), around.y(), around.width(), around.height())
            .scaled(around.size() * 3)
            .save(folder + "/aguarde-3x.png");
    }

    // A register window over its background.
    QDialog dialog(&main);
    dialog.setWindowTitle("Gestores/Ordenadores");
    auto *form = new QFormLayout;
    form->addRow("Código:", new QLineEdit("12"));
    form->addRow("Nome:", new QLineEdit("Maria das Graças Araújo"));
    form->addRow("CPF:", new QLineEdit("123.456.789-09"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    dialog.resize(420, 160);
    // Armed before the call below, because the timer fires from the event loop that runs inside
    // it. The delay gives both windows time to paint, and accept then ends the dialog without a
    // user.
    QTimer::singleShot(600, &dialog, [&] {
        saveScreen(folder + "/fundo.png");
        dialog.accept();
    });
    // 1 is QDialog::Accepted, so the program exits with 0 when the timer closed the dialog and
    // with 1 otherwise.
    return MostraFormFundo(&dialog) == 1 ? 0 : 1;
}
