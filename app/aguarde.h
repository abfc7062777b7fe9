#pragma once

// The wait window: a small borderless window with a picture, a message and
// a thin progress gauge along its bottom edge, shown (not modally) during a
// long computation that runs in the user-interface thread.
//
//     Tfrmaguarde wait;
//     wait.pST->setText("Calculando...");
//     wait.PROGRESS->setMaximum(rows);
//     wait.show();
//     for (...) { wait.PROGRESS->setValue(i); QCoreApplication::processEvents(); }
//
// The gauge is shown only when the caller set a maximum other than 1 before
// showing the window.

#include <QWidget>

class QLabel;
class QProgressBar;

class Tfrmaguarde : public QWidget
{
    Q_OBJECT

public:
    explicit Tfrmaguarde(QWidget *parent = nullptr);

    QLabel *Img = nullptr;            // the picture behind everything
    QLabel *Image1 = nullptr;         // the hourglass at the left
    QLabel *pST = nullptr;            // the message ("Aguarde..." at first)
    QProgressBar *PROGRESS = nullptr; // the gauge: maximum 1, progress 0 at first

    // Showing centres the window on its screen and shows the gauge when the
    // maximum is not 1.
    void setVisible(bool visible) override;
};
