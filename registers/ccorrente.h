#pragma once

// TFRMCCorrente: the bank accounts of the product (DESCON) with the power
// and organ of the budget unit that owns each (PODER_TCE, ORGAO_TCE); the
// bank-account register document translates them into court codes.
//
// The two codes can be typed in the grid or picked with F2 in the search of
// managing units; "&OK" writes every change in one transaction (a row is
// found by its CONTA and the old values of the changed columns, so a code
// changed meanwhile by someone else is not overwritten) and says
// "Alteração Salva Com Sucesso!". An account whose two codes are not both
// filled in shows them light red. The entity's names are never cut: the
// grid scrolls sideways when they do not fit.

#include "relacionamento.h"

namespace cadastros {

class TFRMCCorrente : public TFrmRelacionamento
{
    Q_OBJECT

public:
    explicit TFRMCCorrente(QWidget *parent = nullptr);

    // F2: the unit search over a background; its power and organ go to the
    // current account (saving still needs "&OK").
    void EscolheCodigo() override;
    void AjudaClick() override;

    QColor corDaCelula(int linha, int coluna, bool focada) const override;
    static const QColor kCorSelecao;     // $9CDEF7, the focused cell
    static const QColor kCorComCodigo;   // $C0DCC0, both codes filled in

protected:
    void FormShow() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The entity's column (the last): as wide as its longest name, and at
    // least the room the other columns leave, so that it fills the grid; a
    // name wider than that room brings the horizontal scroll bar instead of
    // being cut at the window's edge.
    void ajustaColunaEntidade();
    // Where the screen has room, the window widens (about its centre) to
    // show every column whole.
    void mostraColunasInteiras();
};

} // namespace cadastros
