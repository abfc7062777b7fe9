#pragma once

// The court codes of the budget structure, typed beside the product's codes
// in a grid: TFSIMPoder (the product's powers, the court's organs "OR"),
// TFSIMUOrcamentaria (organs, the court's budget units "UO") and
// TFSIMUnidade (units, the court's managing units "UG", with the number and
// date of the law that created each unit). Only codes that the expenditure
// uses are listed (allocations of DESDIS with EXTRA = 'N').
//
// Only the court code column (and the law's number and date of the units)
// can be edited; rows cannot be added. "&OK" writes every change in one
// transaction and says "Alteração Salva Com Sucesso!"; when the database
// refuses a change nothing is committed, the translated message is shown
// and the changes stay in the grid. "&Voltar" (or Escape) closes the window
// and drops what was not saved. An empty court code is painted light red.

#include "datasetmodel.h"

#include <QColor>
#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QToolButton;

namespace ds {
class Dataset;
}
namespace widgets {
class TVELKDBGrid;
}

namespace cadastros {

class TFrmCodigosTce : public QDialog
{
    Q_OBJECT

public:
    struct Definicao
    {
        QString legenda;
        QString titulo;              // heading strip
        QString dica;                // hint line under the grid
        QString sql;
        QString tabela;
        QStringList chave;
        QStringList editaveis;       // the fields the user may change
        QList<widgets::GridColumn> colunas;
        QString topicoAjuda;
    };

    ~TFrmCodigosTce() override;

    widgets::TVELKDBGrid *ZURDBGrid1 = nullptr;
    ds::Dataset *cdsCodigos = nullptr;
    QLabel *LbTitulo = nullptr;
    QLabel *LbDica = nullptr;
    QToolButton *BtnAjuda = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnVoltar = nullptr;

    // Reopens the rows and goes to the first.
    void FormShow();
    // Saves every change; true when committed.
    bool OkClick();
    void AjudaClick();

    // The background a cell is painted with.
    QColor corDaCelula(int linha, int coluna, bool focada) const;
    static const QColor kCorPar;        // $F7F9F9, even records
    static const QColor kCorImpar;      // $C5DADA, odd records
    static const QColor kCorSelecao;    // $9CDEF7, the focused cell
    static const QColor kCorComCodigo;  // $C0DCC0, a court code filled in
    static const QColor kCorSemCodigo;  // $8080FF, a court code missing

protected:
    TFrmCodigosTce(const Definicao &definicao, QWidget *parent);
    void showEvent(QShowEvent *event) override;

private:
    void pintaCelula(QPainter *painter, const QRect &retangulo, int linha, int coluna, bool focada);
    void confirmaEdicaoDaGrade();

    Definicao m_def;
    bool m_mostrada = false;
};

// "Códigos para Orgãos": the court's OR of each power.
class TFSIMPoder : public TFrmCodigosTce
{
    Q_OBJECT
public:
    explicit TFSIMPoder(QWidget *parent = nullptr);
};

// "Relacionamento de Códigos para Unidades Orçamentárias": the court's UO of each organ.
class TFSIMUOrcamentaria : public TFrmCodigosTce
{
    Q_OBJECT
public:
    explicit TFSIMUOrcamentaria(QWidget *parent = nullptr);
};

// "Relacionamento de Códigos para Unidades Gestoras": the court's UG of each
// unit, with the number and date of its law.
class TFSIMUnidade : public TFrmCodigosTce
{
    Q_OBJECT
public:
    explicit TFSIMUnidade(QWidget *parent = nullptr);
};

} // namespace cadastros
