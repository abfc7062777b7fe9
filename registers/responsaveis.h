#pragma once

// TfrmResponsaveis: the one record (code 1) of VARUR_RESP, the people
// responsible for a delivery: the manager who generates the SIM files, the
// accountant responsible for the accounting records sent (with the
// accounting firm) and the computing adviser (with the adviser's firm).
// The first opening on an empty table creates and saves the record; the
// window then only alters it.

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
    QVariantMap chaveDaLista() const override;
};

} // namespace cadastros
