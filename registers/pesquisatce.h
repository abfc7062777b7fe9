#pragma once

// TFrmPesquisaTCE: one of the court's code tables (tabelastce.h), chosen by
// VarLISTA ("EXTRA_ORC" or "FONTE_RECURSO") before the dialog is shown. The
// user looks codes up by description, picks one ("Selecionar" or a double
// click: the caller then reads CodigoAtual()), adds codes in the list
// ("Inserir", "Salvar"), refills the table from a text file ("Importar",
// through TFrmImportaXML) and, after Ctrl+F10, writes the list to the text
// file ("Gerar TXT").
//
// The table is saved whole to its data file whenever the dialog closes with
// changes in the list; a failed write is shown to the user and the file
// keeps its previous content. A missing data file is created empty when the
// dialog opens.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace ds {
class Dataset;
}
namespace widgets {
class TVELKDBGrid;
}

namespace cadastros {

class TFrmPesquisaTCE : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmPesquisaTCE(QWidget *parent = nullptr);
    ~TFrmPesquisaTCE() override;

    // The table shown, set before the dialog is shown.
    QString VarLISTA;
    // The data file and the text file of the table (set when shown).
    QString PathXML;
    QString PathTXT;

    ds::Dataset *cdsTabela = nullptr;
    QLabel *PnTitulo = nullptr;          // the caller's title of the table
    QLabel *LbStatus = nullptr;          // the caller's product record
    QLineEdit *EdPesquisa = nullptr;
    QPushButton *BtnPesquisa = nullptr;
    widgets::TVELKDBGrid *DBGrid1 = nullptr;
    QPushButton *BtnSelecionar = nullptr;
    QPushButton *BtnInserir = nullptr;
    QPushButton *BtnSalvar = nullptr;
    QPushButton *BtnImportar = nullptr;
    QPushButton *BtnGerarTxt = nullptr;  // hidden until Ctrl+F10
    QPushButton *BtnVoltar = nullptr;
    QLabel *LbNota = nullptr;            // how extra-budget codes are numbered
    QToolButton *BtnAjuda = nullptr;

    // The code of the current row; empty when the list has none.
    QString CodigoAtual() const;

    void FormShow();
    void PesquisaClick();
    void InserirClick();
    // Posts the row being edited and saves the table when the list holds
    // changes; true when nothing was left unsaved.
    bool SalvarClick();
    void SelecionarClick();
    void ListaDblClick();
    void ImportarClick();
    void GerarTxtClick();
    void AjudaClick();
    // Ctrl+F10.
    void AlternaGerarTxt();

    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void filtra();
    bool emEdicao() const;

    bool m_mostrada = false;
};

} // namespace cadastros
