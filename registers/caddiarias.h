#pragma once

// TFrmCadDiarias: the register VARUR_DIARIA of the daily allowances paid to
// municipal agents, one per liquidation instalment of the product (VIEWLIQ),
// with the act that granted it, the trip and the amounts. The allowances
// document (DA.OUT) reads it.
//
// Beyond the register pattern (cadastro.h): the liquidation is chosen in the
// liquidation search dialog, which also gives the agent's name and CPF (the
// digits of the creditor's document; a document longer than a CPF, such as
// a firm's CNPJ, is refused with a message and the CPF is left as it was),
// or typed: leaving the instalment edit looks the pair up and opens the
// search when the product has no such liquidation. The database refuses an
// allowance without an existing liquidation; the refusal is shown and the
// values stay on screen. An hour typed incompletely is refused before the
// save, as a date is.

#include "cadastro.h"

class QLineEdit;
class QTabWidget;

namespace cadastros {

class EditData;
class EditHora;
class EditMemo;
class EditValor;

class TFrmCadDiarias : public TFrmCadastro
{
    Q_OBJECT

public:
    explicit TFrmCadDiarias(QWidget *parent = nullptr);

    QLineEdit *DBEdLiquidacao = nullptr;   // PKEMP
    QLineEdit *DBEdParcela = nullptr;      // NUMSUB
    QPushButton *BtnPesquisaLiquidacao = nullptr;
    EditValor *DBEdValorLiquidacao = nullptr;   // VLR_TOTAL beside the liquidation

    QTabWidget *PageDados = nullptr;
    QWidget *TabAgente = nullptr;
    QWidget *TabFinanceiro = nullptr;
    QLineEdit *DBEdNome = nullptr;
    QLineEdit *DBEdCpf = nullptr;
    QLineEdit *DBEdMatricula = nullptr;
    QLineEdit *DBEdPortaria = nullptr;
    EditData *DBEdDataPortaria = nullptr;
    EditMemo *DBMemoMotivo = nullptr;
    QLineEdit *DBEdCidade = nullptr;
    QLineEdit *DBEdUf = nullptr;
    EditData *DBEdSaida = nullptr;
    EditData *DBEdChegada = nullptr;
    EditHora *DBEdHoraSaida = nullptr;
    EditHora *DBEdHoraChegada = nullptr;
    EditValor *DBEdQuantidade = nullptr;
    EditValor *DBEdValorUnitario = nullptr;
    EditValor *DBEdValorTotal = nullptr;
    EditData *DBEdEmissao = nullptr;

    // The liquidation button: the search dialog; on OK the liquidation,
    // the agent's name and CPF are taken.
    void PesquisaLiquidacaoClick();
    // Leaving the instalment edit: the pair typed looked up.
    void ParcelaExit();

protected:
    void novoRegistro() override;
    QWidget *focoAlterar() const override;
    bool confereCampos() override;
    // "Liquidação 447, parcela 1 - <agent>".
    QString descricaoDoRegistro() const override;

private:
    bool m_procurandoLiquidacao = false;
};

} // namespace cadastros
