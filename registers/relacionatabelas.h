#pragma once

// The two windows that attach a code of the court's code tables
// (tabelastce.h) to product records, twins on one frame:
//   TFrmRelacionaExtra         the extra-budget accounts (EXTRA.BALCO_TCE),
//                              one row per pair of allocations (expenditure
//                              and revenue) that use the account;
//   TFrmRelacionaFonteRecurso  the resource sources (FONCODIGO.FONCODIGOTCE).
//
// The court code is the only column that can be typed in; F2 opens the code
// dialog (TFrmPesquisaTCE) on the window's table and puts the picked code in
// the current row (a code longer than the column is refused with a
// message). The status line under the grid names the table's entry of the
// current row's code; a blank code is painted light red and, for the
// extra-budget accounts, a code the table lacks light yellow. The check box
// "Mostrar Somente os NÃO preenchidos" lists only the rows without a code.
//
// The save writes every change in one transaction; when the database
// refuses any, nothing is committed, the translated message is shown and the
// changes stay in the grid. Neither window touches the module's connection
// when it opens: windows that hold the connection's data keep it.

#include "relacionamento.h"

#include <QHash>

class QCheckBox;
class QLabel;

namespace cadastros {

class TFrmRelacionaTabela : public TFrmRelacionamento
{
    Q_OBJECT

public:
    struct Tabela
    {
        QString lista;                    // VarLISTA of the code dialog
        QString tituloDialogo;
        QString campoCodigo;              // the court code written here
        QString campoProduto;             // the product's code and description,
        QString campoDescricao;           // for the code dialog's status line
        QString sql;                      // the rows, without the ordering
        QString condicaoNaoPreenchidos;
        QString ordem;
        bool larguraFixa = true;          // fields of a code table created here
        bool marcaAusente = false;        // a code the table lacks is painted yellow
        bool dialogoComFundo = false;     // the code dialog over a background
        bool recarregaTabela = false;     // the table is read again after F2
        // What of a court code is looked up as CODIGO of the table: its
        // digits for the extra-budget accounts (SoNumeros), the code
        // without blanks for the resource sources, whose codes are letters
        // as well as digits (TiraEspacos).
        QString (*chave)(const QString &texto) = nullptr;
    };

    ~TFrmRelacionaTabela() override;

    QCheckBox *CkNaoPreenchidos = nullptr;
    QLabel *LbTce = nullptr;             // "TCE-CE: "
    QLabel *LbStatus = nullptr;          // the table's entry of the current code
    ds::Dataset *cdsTabela = nullptr;    // the code table
    QString arquivoTabela;               // its data file

    void EscolheCodigo() override;
    void CkNaoPreenchidosClick();
    // The status line for the current row: the table's entry of its code,
    // or nothing (no row, a blank code, a code the table lacks).
    void atualizaStatus();
    // The description of a court code in the table (its key looked up as
    // CODIGO); false when the table lacks it.
    bool procuraNaTabela(const QString &codigo, QString *codigoTabela, QString *descricao) const;

    QColor corDaCelula(int linha, int coluna, bool focada) const override;
    static const QColor kCorAusente;        // $80FFFF, a code the table lacks
    static const QColor kCorSelecao;        // $6CB6FF, the focused cell
    static const QColor kCorSelecaoSemCodigo;   // $0000FF, the focused cell of a row without code

protected:
    TFrmRelacionaTabela(const Definicao &definicao, const Tabela &tabela, QWidget *parent);
    void FormShow() override;
    void aposSalvar() override;

private:
    void carregaTabela();
    void abreLinhas();

    Tabela m_tabela;
    QHash<QString, QString> m_descricoes;   // CODIGO -> DESCRICAO of the first row of each code
};

// "Relacionamento Contas Extra-Orçamentária com a Tabelas do SIM".
class TFrmRelacionaExtra : public TFrmRelacionaTabela
{
    Q_OBJECT
public:
    explicit TFrmRelacionaExtra(QWidget *parent = nullptr);
};

// "Relacionamento dos Códigos da Fonte de Recurso com os Códigos SIM".
class TFrmRelacionaFonteRecurso : public TFrmRelacionaTabela
{
    Q_OBJECT
public:
    explicit TFrmRelacionaFonteRecurso(QWidget *parent = nullptr);
    void AjudaClick() override;
};

} // namespace cadastros
