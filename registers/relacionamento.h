#pragma once

// TFrmRelacionamento: the frame of the windows that map product records to
// codes in a grid (bank accounts to budget units, extra-budget accounts and
// resource sources to the court's codes). A member gives its definition,
// opens its rows, paints its cells and picks a code with F2.
//
// Face: a heading strip, the grid, a hint line, a place for the member's
// own controls under the grid, and a bottom bar with the help button, the
// save button and "&Voltar" (also Escape), which closes without saving.
//
// Only the fields named editable can be changed, never beyond the width of
// their column (a typed code stops there, a picked code that does not fit
// is refused with a message); rows cannot be added. The save writes every
// pending change in one transaction: when the database refuses any of them
// nothing is committed, the translated message is shown, the transaction is
// closed and the changes stay in the grid to be corrected.

#include "dataset.h"
#include "datasetmodel.h"

#include <QColor>
#include <QDialog>
#include <QStringList>

class QAbstractItemView;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace widgets {
class TVELKDBGrid;
}

namespace cadastros {

class TFrmRelacionamento : public QDialog
{
    Q_OBJECT

public:
    struct Definicao
    {
        QString legenda;
        QString titulo;                  // heading strip
        QString dica;                    // hint line under the grid
        QString nomeGrade = QStringLiteral("ZURDBGrid1");
        QString tabela;                  // the table a save writes
        QStringList chave;
        ds::ApplyOptions::WhereMode modo = ds::ApplyOptions::WhereKey;
        QStringList editaveis;           // the fields the user may change
        QList<widgets::GridColumn> colunas;
        QString legendaSalvar = QStringLiteral("&OK");
        QString dicaSalvar;
        QString dicaVoltar;
        // The box of a save that went through.
        QString mensagemSalvo;
        QString legendaMensagemSalvo;
        bool mensagemSemIcone = false;   // a plain box (the application's title, no icon)
        bool recarregaAposSalvar = false;
    };

    ~TFrmRelacionamento() override;

    widgets::TVELKDBGrid *Grade = nullptr;
    ds::Dataset *cdsDados = nullptr;
    QLabel *LbTitulo = nullptr;
    QLabel *LbDica = nullptr;
    QToolButton *BtnAjuda = nullptr;
    QPushButton *BtnSalvar = nullptr;
    QPushButton *BtnVoltar = nullptr;

    const Definicao &definicao() const { return m_def; }

    // Saves every change; true when committed (also with nothing to save).
    bool SalvarClick();
    // F2 in the grid.
    virtual void EscolheCodigo() = 0;
    virtual void AjudaClick() {}

    // The background a cell is painted with.
    virtual QColor corDaCelula(int linha, int coluna, bool focada) const = 0;

    // The colours the windows share.
    static const QColor kCorPar;          // $F7F9F9, even records
    static const QColor kCorImpar;        // $C5DADA, odd records
    static const QColor kCorSemCodigo;    // $8080FF, a code missing

protected:
    TFrmRelacionamento(const Definicao &definicao, QWidget *parent);

    // Runs once, when the window is first shown.
    virtual void FormShow() = 0;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

    // The place under the grid, for the member's controls.
    QVBoxLayout *areaInferior() const { return m_inferior; }
    // The bottom bar's row, for the member's controls (before the buttons).
    QHBoxLayout *rodape() const { return m_rodape; }

    // Reopens the rows with `sql` and goes to the first. False after a
    // failure, which the user has seen (the rows are then closed).
    bool abreDados(const QString &sql);
    // The value of a field in a row shown (the edit buffer for the current row).
    QString texto(int linha, const QString &campo) const;
    // Puts a picked code into a field of the current row and posts it.
    // Refused with a message, changing nothing, when it does not fit the
    // field's column.
    bool gravaCodigoEscolhido(const QString &campo, const QString &codigo);
    // What follows a save that went through (the rows are reloaded by the
    // frame when the definition asks for it).
    virtual void aposSalvar() {}

private:
    void pintaCelula(QPainter *painter, const QRect &retangulo, int linha, int coluna, bool focada);
    void limitaEditor(QObject *editor);
    // The title of a field's column as the user reads it ("CÓD. SIM").
    QString tituloDaColuna(const QString &campo) const;

    Definicao m_def;
    QString m_sql;
    QVBoxLayout *m_inferior = nullptr;
    QHBoxLayout *m_rodape = nullptr;
    bool m_mostrada = false;
};

// The bottom bar of a window: the help button, room for more, then the
// confirm button (`legendaOk`) and "&Voltar", which closes with Cancel.
struct Rodape
{
    QHBoxLayout *linha = nullptr;
    QToolButton *ajuda = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *voltar = nullptr;
};
Rodape rodapeOkVoltar(QDialog *janela, QVBoxLayout *principal, const QString &legendaOk);

// The width in pixels of a grid column that shows `caracteres` characters.
int larguraColuna(int caracteres);
// Finishes the cell being typed in, as leaving it would: the text goes to
// the dataset and the editor closes.
void confirmaEdicao(QAbstractItemView *grade);

} // namespace cadastros
