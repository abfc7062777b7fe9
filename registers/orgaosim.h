#pragma once

// TfrmOrgaoSIM: the entities' SIM data, the court-related columns of the
// product's entity table TABEMPRESA (municipality code, kind of entity,
// CNPJ, name, address, telephones, e-mail and power). Only entities that
// the expenditure uses are listed. The list and the detail show the same
// rows; the window only alters ("&Alterar"), never inserts or deletes.

#include "cadastro.h"

class QComboBox;
class QLineEdit;

namespace cadastros {

class TfrmOrgaoSIM : public TFrmCadastro
{
    Q_OBJECT

public:
    explicit TfrmOrgaoSIM(QWidget *parent = nullptr);

    QLineEdit *DBEdEmpresa = nullptr;
    QLineEdit *DBEdCodMunicipio = nullptr;
    QComboBox *DBCbTipo = nullptr;
    QLineEdit *DBEdCnpj = nullptr;
    QLineEdit *DBEdNome = nullptr;
    QLineEdit *DBEdEndereco = nullptr;
    QLineEdit *DBEdBairro = nullptr;
    QLineEdit *DBEdCep = nullptr;
    QLineEdit *DBEdFone = nullptr;
    QLineEdit *DBEdFax = nullptr;
    QLineEdit *DBEdEmail = nullptr;
    QComboBox *DBLkPoder = nullptr;   // the powers used by the expenditure

protected:
    void FormShow() override;
    QWidget *focoAlterar() const override;

private:
    void abrePoderes();
};

} // namespace cadastros
