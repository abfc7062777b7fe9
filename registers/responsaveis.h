#pragma once

// TfrmResponsaveis: the one record (code 1) of VARUR_RESP, the people
// responsible for a delivery: the manager who generates the SIM files, the
// accountant responsible for the accounting records sent (with the
// accounting firm) and the computing adviser (with the adviser's firm).
// The first opening on an empty table creates and saves the record of code
// 1, the one the window opens with; a double click or "&Alterar" on the list
// reads the row highlighted there (rows written elsewhere are delivered too,
// so they are edited as they are seen). The two firms' CNPJ fields have
// labels of their own, so that a refusal naming one is not taken for the
// other.

#include "cadastro.h"

class QComboBox;
class QLineEdit;

namespace cadastros {

class TfrmResponsaveis : public TFrmCadastro
{
    Q_OBJECT

public:
    explicit TfrmResponsaveis(QWidget *parent = nullptr);

    QLineEdit *DBEdGestorCpf = nullptr;
    QLineEdit *DBEdGestorNome = nullptr;
    QComboBox *DBCbGestorCargo = nullptr;
    QLineEdit *DBEdContCpf = nullptr;
    QLineEdit *DBEdContCrc = nullptr;
    QLineEdit *DBEdContNome = nullptr;
    QLineEdit *DBEdEmpCnpj = nullptr;
    QLineEdit *DBEdEmpNome = nullptr;
    QLineEdit *DBEdInfCpf = nullptr;
    QLineEdit *DBEdInfNome = nullptr;
    QLineEdit *DBEdInfCnpj = nullptr;
    QLineEdit *DBEdInfEmpresa = nullptr;

protected:
    void FormShow() override;
    QWidget *focoAlterar() const override;
};

} // namespace cadastros
