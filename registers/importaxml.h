#pragma once

// TFrmImportaXML: refills a court code table (tabelastce.h) from a
// fixed-column text file. The code dialog fills PathXML (the table's data
// file) and PathTXT (the text file offered) before showing it.
//
// "&OK" imports the file named in the path edit and closes the window
// whatever the outcome: every non-blank line becomes a code and the codes
// replace the table's content. A missing text file or data file is told
// and nothing changes; a failure while reading or saving is told as
// "Erro ao fazer a Importação." with the reason, and the table keeps its
// previous content.

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace cadastros {

class TFrmImportaXML : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmImportaXML(QWidget *parent = nullptr);
    ~TFrmImportaXML() override;

    QString PathXML;
    QString PathTXT;

    QLineEdit *EdCaminho = nullptr;
    QToolButton *BtnProcura = nullptr;
    QProgressBar *Progresso = nullptr;
    QPlainTextEdit *MemoInstrucoes = nullptr;   // hidden until the help button
    QToolButton *BtnAjuda = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnVoltar = nullptr;

    // Chooses the text file to import; empty when the choice was cancelled.
    // The default opens a file dialog; tests replace it.
    std::function<QString()> escolheArquivo;

    void FormShow();
    void ProcuraClick();
    void AjudaClick();
    // Runs the import, then closes with OK.
    void OkClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // True when the import went through.
    bool importa();

    bool m_mostrada = false;
};

} // namespace cadastros
