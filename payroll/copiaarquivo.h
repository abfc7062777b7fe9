#pragma once

// TfrmCopiaArquivo: copies an external payroll file into the month's folder
// of the SIM delivery. The comparison window fills both fields; the user may
// change them before copying. A destination file of the same name is
// replaced whole; a copy that fails says why.

#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;

class TfrmCopiaArquivo : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmCopiaArquivo(QWidget *parent = nullptr);
    ~TfrmCopiaArquivo() override;

    static const QString kCopiado;

    void RzBitBtn3Click();
    void btnDestinoClick();
    void RzBitBtn2Click();

    QLineEdit *edOrigem = nullptr;
    QLineEdit *edDestino = nullptr;
    QToolButton *btnDestino = nullptr;
    QPushButton *RzBitBtn3 = nullptr;
    QPushButton *RzBitBtn2 = nullptr;
};
