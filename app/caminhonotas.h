#pragma once

// TfrmCaminhoNotas: the text editor with which the generation window opens a
// generated file. Its one output is the key BLOCO_NOTAS of section VARUR of
// TCMCEPARAM.ini in the data folder (RetornaCaminho("D")), which the
// generation window reads when it opens.
//
// When shown, edCaminho takes the stored path (empty when there is none);
// "&Salvar" stores the text of edCaminho unchanged, empty included, says
// "Parâmetro Salvo Com Sucesso!" and leaves the window open. The path is
// not checked here: the generation window checks the program before it
// starts it. A settings file that cannot be read or written is reported.

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QToolButton;

class TfrmCaminhoNotas : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmCaminhoNotas(QWidget *parent = nullptr);

    // The settings file: RetornaCaminho("D") + "TCMCEPARAM.ini", native.
    // Raises ErroPasta when the data folder cannot be made.
    static QString arquivoParametros();
    // The stored editor path; empty when the file or the key is missing.
    static QString caminhoEditor();

    void FormShow();
    void BtnProcurarClick();
    void BtnSalvarClick();
    void BitHelpClick();

    static const QString kSalvo;
    static const QString kTopicoAjuda;

    QLineEdit *edCaminho = nullptr;
    QToolButton *BtnProcurar = nullptr;
    QToolButton *BitHelp = nullptr;
    QPushButton *BtnSalvar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};
