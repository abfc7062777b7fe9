#pragma once

// Data controls of the register windows beyond the line edits, dates and
// drop-down lists of ligacaodados.h: an amount, an hour, a long text with a
// limit and a choice among radio buttons. The first, second and fourth keep
// their value in the user property "valor" (invalid for no value), through
// which LigacaoDados ties them to a field; the memo is a QPlainTextEdit.
//
//     auto *valor = new EditValor;               // "1.234,56"
//     ligacao.liga(valor, "VALOR_OBR");

#include "numberedit.h"
#include "opcoes.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QVariant>

class QButtonGroup;
class QRadioButton;

namespace ds {
class Dataset;
}

namespace cadastros {

// The picture of amounts in the register windows.
inline const QString kFormatoValor = QStringLiteral("###,##0.00");

// Shows the amount fields of a dataset with kFormatoValor (empty when
// null) every time the dataset opens.
void mostraComoValor(ds::Dataset *dados, const QStringList &campos);

// Writes a value that a search or lookup found into the record being edited
// (edit or insert state): an empty value clears the field. Throws ds::Error
// when the field refuses the value.
void gravaAchado(ds::Dataset &dados, const QString &campo, const QVariant &valor);

// An amount in Brazilian notation ("1.234,56", "1234,5") with the
// calculator drop-down of widgets::NumberEdit, shown with thousands
// separators and a fixed number of decimals ("###,##0.00"). What is being
// typed stays as typed while it holds the field's value. A text that is no
// amount ("1,2,3", "1.234.5", "1,234.56", "-") is no value: it stays on
// screen as typed while the record is edited, for the window to refuse
// before it saves (valido()); another record or the end of the edit clears
// it.
class EditValor : public widgets::NumberEdit
{
    Q_OBJECT
    Q_PROPERTY(QVariant valor READ valor WRITE setValor NOTIFY valorEditado USER true)

public:
    explicit EditValor(int decimais = 2, QWidget *parent = nullptr);

    // The number typed (a double); invalid when the edit holds none.
    QVariant valor() const;
    void setValor(const QVariant &valor);
    // True when the edit is empty or holds an amount.
    bool valido() const { return isWellFormed(); }

signals:
    // The user changed the text (typing or the calculator).
    void valorEditado();
};

// An hour typed as hh:mm through a mask. An incomplete or impossible hour
// is no value and stays on screen as typed, for the window to refuse
// before it saves.
class EditHora : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QVariant valor READ valor WRITE setValor NOTIFY valorEditado USER true)

public:
    explicit EditHora(QWidget *parent = nullptr);

    // The hour typed (a QTime); invalid when the edit holds none.
    QVariant valor() const;
    void setValor(const QVariant &valor);
    // True when the edit holds no digit at all.
    bool vazia() const;
    // True when the edit is empty or holds a valid hour.
    bool valida() const { return vazia() || valor().isValid(); }

signals:
    void valorEditado();
};

// A long text of at most `limite` characters: what is typed or pasted
// beyond it is cut off. Scrolls vertically.
class EditMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit EditMemo(int limite, QWidget *parent = nullptr);
    int limite() const { return m_limite; }

private:
    void corta();

    int m_limite;
    bool m_cortando = false;
};

// A titled group of radio buttons, one per choice, in `colunas` columns;
// the value is the chosen button's, invalid when none is chosen.
class GrupoOpcoes : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QVariant valor READ valor WRITE setValor NOTIFY valorEditado USER true)

public:
    GrupoOpcoes(const QString &titulo, const QList<Opcao> &opcoes, int colunas, QWidget *parent = nullptr);

    QVariant valor() const;
    void setValor(const QVariant &valor);
    // The button of the choice at `indice` (in the order given).
    QRadioButton *botao(int indice) const;

signals:
    // The user chose a button.
    void valorEditado();

private:
    QList<Opcao> m_opcoes;
    QButtonGroup *m_grupo;
};

} // namespace cadastros
