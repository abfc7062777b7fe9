#pragma once

// Data-aware controls: line edits, date edits, combo boxes, memos and labels
// that show the fields of a dataset's current record and write what the user
// types into it.
//
//     cadastros::LigacaoDados ligacao(cdsGestor);
//     ligacao.liga(edNome, "NOME");          // QLineEdit: the field's text
//     ligacao.liga(edInicio, "DT_INICIO");   // EditData: a date, possibly empty
//     ligacao.liga(cbCargo, "CARGO");        // QComboBox: the item whose data is the value
//
// A control of its own kind (a number, an hour, a choice among radio
// buttons) takes part through its user property named "valor" (the field's
// value, invalid for null), whose notify signal tells a change the user made.
//
// A tied control carries the property "dataField" (the field's name), which
// is how the edit and browse modes of a register window tell data controls
// from the others. The controls follow the dataset (another record, a
// reopened dataset, a cancelled edit); the user's changes go to the record
// at once, putting the dataset into edit state when it is browsing. An
// empty text, or a combo box with no choice, clears the field (null). A line
// edit counts as modified by the user (QLineEdit::isModified) until it
// shows another record or the edit ends.

#include "dataset.h"

#include <QDate>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPointer>

class QCalendarWidget;

namespace cadastros {

// A date edit that can be empty: the date is typed as dd/mm/yyyy through a
// mask, or chosen from a calendar opened by the button inside the edit. An
// incomplete or impossible date counts as no date (the field is cleared)
// and stays on screen as typed, for the window to refuse before it saves.
class EditData : public QLineEdit
{
    Q_OBJECT

public:
    explicit EditData(QWidget *parent = nullptr);

    // The date shown; null when the edit is empty or holds no valid date.
    QDate data() const;
    void setData(const QDate &data);
    // True when the edit holds no digit at all.
    bool vazia() const;
    // True when the edit is empty or holds a valid date.
    bool valida() const { return vazia() || data().isValid(); }

signals:
    // The user changed the date (typing or the calendar).
    void dataEditada();

private:
    void abreCalendario();

    QPointer<QCalendarWidget> m_calendario;
};

// Whether a line edit holds a text that its validator does not accept (a
// number with more digits than its field holds): such a text is no value
// for the field, and its window refuses it before saving.
bool recusadoPeloValidador(const QLineEdit *linha);

class LigacaoDados : public QObject
{
    Q_OBJECT

public:
    explicit LigacaoDados(ds::Dataset *dados, QObject *parent = nullptr);

    ds::Dataset *dados() const { return m_dados; }

    // Ties a control to a field: a control with the user property "valor",
    // QLineEdit (an EditData for a date field), QComboBox (the value is each
    // item's data; a value no item has shows no choice), QPlainTextEdit, or
    // QLabel (shown only).
    void liga(QWidget *controle, const QString &campo);
    // The control tied to a field, or nullptr.
    QWidget *controle(const QString &campo) const;
    // Shows the current record in every control.
    void atualiza();

private slots:
    // The user changed a control with a "valor" property.
    void valorEditado();

private:
    struct Ligacao
    {
        QPointer<QWidget> controle;
        QString campo;
    };

    void mostra(const Ligacao &ligacao);
    // The line edits' text is no longer the user's (QLineEdit::isModified).
    void esqueceEdicoes();
    void grava(QWidget *controle);
    void gravaValor(const QString &campo, const QVariant &valor, const QWidget *origem);

    QPointer<ds::Dataset> m_dados;
    QList<Ligacao> m_ligacoes;
    bool m_mostrando = false;   // the controls are being filled from the record
    bool m_gravando = false;    // a control's change is going into the record
};

} // namespace cadastros
