#pragma once

// TFrmUnidadeReceita: the budget unit that receives the revenue entries,
// named once for the whole client record (CADCLI.TCECE_REC: the court code
// of the power followed by the court code of the unit). The budget,
// trial-balance, revenue and payment documents read its characters 1-2 as
// the court's OR and 3-5 as the UO.
//
// Browse mode until "&Alterar"; the code is typed or picked with the search
// button in the budget units that the expenditure uses (cancelling the
// search clears the choice). A picked code longer than the column (10
// characters) is refused with a message. "&Ok" writes the record in one
// transaction: when the database refuses, nothing is committed, the
// translated message is shown and the window stays in edit mode with the
// values on screen. "&Cancelar" drops the edit; "&Voltar" closes the
// window (it has no close box). Escape does what the other windows do: it
// drops an edit in progress, and closes the window in browse mode.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace ds {
class Dataset;
}

namespace cadastros {

class LigacaoDados;

class TFrmUnidadeReceita : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmUnidadeReceita(QWidget *parent = nullptr);
    ~TFrmUnidadeReceita() override;

    ds::Dataset *cdsReceita = nullptr;
    QPushButton *BtnAlterar = nullptr;
    QLineEdit *DBEdCodigo = nullptr;      // TCECE_REC
    QPushButton *BtnPesquisa = nullptr;
    QLabel *DBTxNome = nullptr;           // the unit's name
    QToolButton *BtnAjuda = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnCancelar = nullptr;
    QPushButton *BtnVoltar = nullptr;

    bool emEdicao() const { return m_editando; }

    void FormShow();
    void AlterarClick();
    void PesquisaClick();
    // Saves the record; true when committed.
    bool OkClick();
    void CancelarClick();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void mostraUnidade(const QVariant &codigo, const QVariant &nome);
    void entraEmConsulta();

    LigacaoDados *m_ligacao = nullptr;
    bool m_editando = false;
    bool m_mostrada = false;
};

} // namespace cadastros
