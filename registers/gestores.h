#pragma once

// TfrmGestores: the register VARUR_GEST of the managers of each managing
// unit and of the people who authorise expenses or answer for the assets
// or for procurement.
//
// Beyond the register pattern (cadastro.h): the managing unit is chosen in
// the unit search dialog or typed (its code is looked up, as a parameter,
// among the units the expenditure uses when the user leaves the edit), and
// "Importar de Arquivo" reads a GE.BAS file of an earlier delivery
// (importagestores.h). The import is all or nothing: when a line cannot be
// read or the database refuses a record, "Erro ao importar arquivo." lists
// the lines refused and nothing of the file is kept; otherwise it reports
// how many managers it took. The database numbers the records (CODIGO):
// after a save or an import the window holds the numbers it assigned.

#include "cadastro.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace cadastros {

class EditData;

class TfrmGestores : public TFrmCadastro
{
    Q_OBJECT

public:
    explicit TfrmGestores(QWidget *parent = nullptr);

    QLineEdit *DBEdCodigo = nullptr;
    QLineEdit *DBEdNome = nullptr;
    QComboBox *DBCbTipo = nullptr;
    QLineEdit *DBEdCodlo = nullptr;
    QPushButton *BtnPesquisaUnidade = nullptr;
    QLineEdit *DBEdUnidade = nullptr;
    QLineEdit *DBEdCpf = nullptr;
    QComboBox *DBCbIngresso = nullptr;
    QComboBox *DBCbVinculo = nullptr;
    QLineEdit *DBEdNomeacao = nullptr;
    EditData *DBEdInicio = nullptr;
    EditData *DBEdFim = nullptr;
    QComboBox *DBCbCargo = nullptr;
    QPushButton *BtnImportar = nullptr;

    // The file chosen for an import; empty when the user gave up. The
    // default shows the open dialog for "Arquivo BAS (Gestores)|GE*.BAS".
    std::function<QString()> escolheArquivo;

    void PesquisaUnidadeClick();
    // Leaving the unit code edit: looks the typed code up.
    void CodloExit();
    void ImportarClick();

protected:
    void novoRegistro() override;
    QWidget *focoInserir() const override;

private:
    void mostraUnidade(const QVariant &codlo, const QVariant &nome);
    QString escolheArquivoNoDialogo();

    bool m_procurandoUnidade = false;
};

} // namespace cadastros
