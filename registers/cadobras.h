#pragma once

// TFrmCadObras: the register VARUR_OBRA of municipal works and engineering
// services, with the responsible engineer and firm, which the works
// document (OS.OSE) reports in the month of each work's date of
// accountability.
//
// Beyond the register pattern (cadastro.h): the budget unit of the work is
// kept as the court codes of its power and organ joined (ORGAO_OBR, "0401"),
// chosen in the budget-unit search dialog or typed (on leaving the edit the
// text is looked up, as a LIKE pattern passed as a parameter, among the
// organs the expenditure uses, and the first one found is taken). A new work
// starts with the code 0, which the database replaces by the next number
// when it is saved (so does an empty code); a code typed by the user is
// kept, and one already in use is refused. A work opens whatever its budget
// unit holds.

#include "cadastro.h"

class QComboBox;
class QLineEdit;
class QTabWidget;

namespace cadastros {

class EditData;
class EditMemo;
class EditValor;
class GrupoOpcoes;

class TFrmCadObras : public TFrmCadastro
{
    Q_OBJECT

public:
    explicit TFrmCadObras(QWidget *parent = nullptr);

    QLineEdit *DBEdCodigo = nullptr;
    GrupoOpcoes *RgTipo = nullptr;
    EditData *DBEdInicio = nullptr;
    EditData *DBEdTermino = nullptr;
    EditData *DBEdPrestacao = nullptr;
    QLineEdit *DBEdOrgao = nullptr;
    QPushButton *BtnPesquisaUnidade = nullptr;
    QLineEdit *DBEdNomeOrgao = nullptr;
    EditMemo *DBMemoDescricao = nullptr;
    QComboBox *DBCbTipoExecucao = nullptr;
    EditValor *DBEdValor = nullptr;
    QLineEdit *DBEdRegistro = nullptr;

    QTabWidget *PageDados = nullptr;
    QWidget *TabEngenheiro = nullptr;
    QWidget *TabEmpresa = nullptr;
    QLineEdit *DBEdRegEngenheiro = nullptr;
    QLineEdit *DBEdNomeEngenheiro = nullptr;
    QLineEdit *DBEdCpfEngenheiro = nullptr;
    EditData *DBEdInicioEngenheiro = nullptr;
    QLineEdit *DBEdCnpj = nullptr;
    QLineEdit *DBEdNomeEmpresa = nullptr;
    QLineEdit *DBEdRegEmpresa = nullptr;
    QLineEdit *DBEdFone = nullptr;
    QLineEdit *DBEdEndereco = nullptr;
    QLineEdit *DBEdCep = nullptr;
    QLineEdit *DBEdCidade = nullptr;
    QLineEdit *DBEdUf = nullptr;

    // The budget-unit button: the search dialog; on OK its unit, otherwise
    // no unit.
    void PesquisaUnidadeClick();
    // Leaving the budget-unit edit: the typed text looked up as a LIKE
    // pattern. A code found nowhere stays as typed; a pattern ("%", "_")
    // becomes the code found, or is cleared with a message: a pattern is
    // never stored.
    void OrgaoExit();

protected:
    void novoRegistro() override;
    QWidget *focoInserir() const override;
    bool confereCampos() override;

private:
    void mostraUnidade(const QVariant &codigo, const QVariant &nome);
    // Whether a text holds a LIKE wildcard ("%" or "_").
    static bool ehPadrao(const QString &texto);
    // Whether a text holds a character other than wildcards and blanks.
    static bool temCodigo(const QString &texto);

    bool m_procurandoUnidade = false;
};

} // namespace cadastros
