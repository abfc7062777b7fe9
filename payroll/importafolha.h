#pragma once

// TfrmImportaFolha: imports one month's payroll files (.CPF) into the
// tables SIM951..SIM959, one row per payroll type with its success or
// failure mark and its row count.
//
// The folder field keeps the text as typed (this machine tells upper and
// lower case apart) and is saved in CAMINHOFOLHA of TCMCEPARAM.ini
// (section VARUR) at every import, before the month is checked. The year
// is the key ano of velk.ini (Mexer, read when the window is shown). The
// types are imported in their fixed order by folha::ImportadorFolha, one
// transaction each; a type that fails is rolled back, its failure mark and
// a message naming the file, line and field are shown, and the import
// stops there (the types before it stay committed). Pending window
// messages are processed only between types.

#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace folha {
struct ResultadoTipo;
}

class TfrmImportaFolha : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmImportaFolha(QWidget *parent = nullptr);
    ~TfrmImportaFolha() override;

    // The exercise year (key ano of velk.ini), read by FormShow.
    QString Mexer;
    // The folder text of the import in progress (or the last one).
    QString Caminho;

    void FormShow();
    void btnAbrirClick();
    void BitImportarClick();
    void BitSairClick();

    // TCMCEPARAM.ini of the year's data folder (native path).
    static QString arquivoParametros();

    // The system's texts.
    static const QString kPastaInvalida;
    static const QString kSemMes;
    static const QString kFim;
    // "125 Registros".
    static QString textoRegistros(int registros);

    QLineEdit *edCaminho = nullptr;
    QToolButton *btnAbrir = nullptr;
    QComboBox *combomes = nullptr;
    // One per payroll type, in import order: V1..V9, X1..X9, LabX1..LabX9.
    QList<QLabel *> V;
    QList<QLabel *> X;
    QList<QLabel *> LabX;
    QProgressBar *Progresso = nullptr;
    QCheckBox *CheckApaga = nullptr;
    QPushButton *BitImportar = nullptr;
    QPushButton *BitSair = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void habilitaControles(bool habilitar);
    void avancaProgresso();
    void mostraFalha(const folha::ResultadoTipo &resultado);
};
