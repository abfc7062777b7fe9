#pragma once

// The search dialogs: the user picks one record of a product table (an
// entity, a managing unit, a budget unit, an economic category or a
// liquidation) in a read-only grid over the dialog's result dataset.
//
// The caller creates the dialog, shows it modally (exec() or
// MostraFormFundo), and when the result is OK reads the current
// record of the result dataset, then destroys the dialog:
//
//     TFrmPesquisaUnidade pesquisa(this);
//     if (MostraFormFundo(&pesquisa) == QDialog::Accepted) {
//         edNome->setText(pesquisa.texto("NOME"));
//         edCodlo->setText(pesquisa.texto("CODLO"));
//     }
//
// When shown, a dialog opens its result dataset on dm's connection; a
// database error shows the application's error box and leaves the dataset
// closed (the grid empty). "&Ok" (also Enter in the dialogs without filters,
// and a double click on the grid except in the liquidation search) closes
// with Accepted; "&Voltar", Escape and the close box with Rejected. "&Ok" on
// an empty list is still OK: valor() and texto() then give nothing.
//
// The two dialogs with filters build their query from the typed values as
// bound parameters; Enter in a filter field runs the search.

#include <QDialog>
#include <QList>
#include <QString>
#include <QVariant>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace ds {
class Dataset;
class FieldDef;
}
namespace widgets {
class DatasetModel;
class TVELKDBGrid;
struct GridColumn;
}

// What the search dialogs share: the header, the grid, "&Ok" and "&Voltar".
class TFrmPesquisa : public QDialog
{
    Q_OBJECT

public:
    ~TFrmPesquisa() override;

    // The result dataset, open after a successful show or search.
    ds::Dataset *resultado() const { return m_resultado; }
    // Whether the result dataset is open on a record.
    bool temRegistro() const;
    // A field of the current record; invalid (texto(): empty) when there
    // is no current record.
    QVariant valor(const QString &campo) const;
    QString texto(const QString &campo) const;

    QTableView *grade() const { return m_grade; }
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnVoltar = nullptr;

    // The colours of the search grids (gridpesquisa).
    static const QColor kCorFundo;       // $E6EFEF, also the odd records
    static const QColor kCorPar;         // $EFF7F7, even records
    static const QColor kCorSelecao;     // $9CDEF7, the selected or focused cell

protected:
    // The dialog's caption, the text of its title band and the fields of
    // its result dataset. Each dialog names itself after its class.
    TFrmPesquisa(const QString &legenda, const QString &cabecalho, const QList<ds::FieldDef> &campos,
                 QWidget *parent);

    // Builds the platform grid gridpesquisa over the result dataset.
    void criaGradePesquisa(const QList<widgets::GridColumn> &colunas);
    // Uses a grid the dialog made itself (it goes where the grid belongs).
    void usaGrade(QTableView *grade);
    // The place between the header and the grid, for filter fields.
    QVBoxLayout *areaFiltros() const { return m_filtros; }
    // Runs `sql` with `parametros` into the result dataset: closes it,
    // sets the query and opens it. False after a failure, which the user
    // has seen; the dataset stays closed.
    bool consulta(const QString &sql, const QVariantMap &parametros = {});
    // Enter in one of these fields runs pesquisar() instead of "&Ok".
    void pesquisaComEnter(const QList<QWidget *> &campos);
    virtual void pesquisar() {}
    // Runs when the dialog is shown: the opening query.
    virtual void FormShow() = 0;

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ds::Dataset *m_resultado = nullptr;
    QTableView *m_grade = nullptr;
    QVBoxLayout *m_filtros = nullptr;
    QVBoxLayout *m_corpo = nullptr;
    QList<QWidget *> m_camposEnter;
};

// Entities (TABEMPRESA). Read: CODMUNTCE, EMPRESA, NOME.
class TFrmPesquisaEmpresa : public TFrmPesquisa
{
    Q_OBJECT
public:
    explicit TFrmPesquisaEmpresa(QWidget *parent = nullptr);
    ds::Dataset *cdsLocEmpresa = nullptr;

protected:
    void FormShow() override;
};

// Managing units that have budget allocations. Read: NOME, CODLO, PODER, ORGAO.
class TFrmPesquisaUnidade : public TFrmPesquisa
{
    Q_OBJECT
public:
    explicit TFrmPesquisaUnidade(QWidget *parent = nullptr);
    ds::Dataset *cdsLocUnidade = nullptr;

protected:
    void FormShow() override;
};

// Budget units that have budget allocations. Read: NOME, PODERTCE, CODTCE.
class TFrmPesquisaUnidadeOrcamentaria : public TFrmPesquisa
{
    Q_OBJECT
public:
    explicit TFrmPesquisaUnidadeOrcamentaria(QWidget *parent = nullptr);
    ds::Dataset *cdsLocUnidade = nullptr;

protected:
    void FormShow() override;
};

// Economic categories (TABCATEC), searched by code and name. Read: CATEC.
class TFrmPesCATEC : public TFrmPesquisa
{
    Q_OBJECT
public:
    explicit TFrmPesCATEC(QWidget *parent = nullptr);
    ds::Dataset *cdsCATEC = nullptr;

    // The code field: mask 9.9.99.99.99, blank positions shown as "_".
    QLineEdit *edCodigo = nullptr;
    QLineEdit *edNome = nullptr;
    QPushButton *BtnPesquisar = nullptr;

    // The LIKE pattern of the code field: its text with every blank
    // position as "_" (any one character), followed by "%".
    QString padraoCodigo() const;
    // Runs the search of the code and name fields.
    void pesquisar() override;

protected:
    void FormShow() override;
};

// Liquidations of daily allowances (element of expense 14), searched by
// commitment number, creditor name and a date range. Read: PKEMP, NUMSUB,
// NOME, INSMF. Closes only by its buttons.
class TFrmPesquisaLiquidacao : public TFrmPesquisa
{
    Q_OBJECT
public:
    explicit TFrmPesquisaLiquidacao(QWidget *parent = nullptr);
    ds::Dataset *cdsLocLiq = nullptr;
    widgets::TVELKDBGrid *ZURDBGrid1 = nullptr;

    QLineEdit *edEmpenho = nullptr;
    QLineEdit *edNome = nullptr;
    // An empty date shows "00/00/0000".
    QDateEdit *edDataInicial = nullptr;
    QDateEdit *edDataFinal = nullptr;
    QPushButton *BtnPesquisar = nullptr;

    // The date of a date field; null when the field is empty.
    static QDate dataDoCampo(const QDateEdit *campo);
    // Runs the search of the filter fields. The date range takes in the
    // whole last day, whatever the time of a liquidation on it.
    void pesquisar() override;

protected:
    void FormShow() override;
};
