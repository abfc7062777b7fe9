/*
 * Keeps controls and a dataset's current record in step, in both directions. Dataset signals lead
 * to atualiza and so to mostra, which fills the controls; a user's change leads to grava, which
 * turns the control's content into a QVariant, and on to gravaValor, which puts it in the field.
 * Two flags keep the directions from feeding each other: m_mostrando makes grava ignore signals
 * raised by filling, and m_gravando makes the dataset handlers ignore signals raised by writing.
 */
#include "ligacaodados.h"

#include "dataset.h"
#include "trataerros.h"
#include "windowkit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QMetaProperty>
#include <QPainter>
#include <QPlainTextEdit>
#include <QToolButton>

namespace cadastros {

namespace {

const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// A small calendar page for the button of the date edits: a card with its
// header and days, and the two rings on top.
QIcon iconeCalendario()
{
    QPixmap pixmap = widgets::buttonIconPixmap(
        {QRectF(3, 6, 26, 23), 6, 3, 4, QPointF(7, 16), QSizeF(3, 2.6), QSizeF(5.5, 4.2)});
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x2f, 0x4f, 0x4f), 2.5));
    p.drawLine(QPointF(10, 3), QPointF(10, 9));
    p.drawLine(QPointF(22, 3), QPointF(22, 9));
    // The painter lets go of the pixmap before the icon copies it, as a pixmap should not be
    // copied while it is being painted.
    p.end();
    return QIcon(pixmap);
}

// The user property "valor" of a control of its own kind (invalid when the
// control has none).
QMetaProperty propriedadeValor(const QWidget *controle)
{
    // Qt's own controls have user properties too (a line edit's is "text"), so the name is
    // compared. Without a notify signal liga would have nothing to connect to.
    const QMetaProperty p = controle->metaObject()->userProperty();
    if (p.isValid() && qstrcmp(p.name(), "valor") == 0 && p.hasNotifySignal())
        return p;
    return {};
}

// Tells an empty masked edit from a filled one. The mask's separators stay in the text, so an
// untouched date reads "//" and isEmpty() would be false; "1//" does hold something.
bool temAlfanumerico(const QString &texto)
{
    for (const QChar c : texto)
        if (c.isLetterOrNumber())
            return true;
    return false;
}

} // namespace

bool recusadoPeloValidador(const QLineEdit *linha)
{
    // Masked edits are left out because hasAcceptableInput() judges the mask as well, and an empty
    // text because it means null, not a refused value.
    return linha->validator() && linha->inputMask().isEmpty() && !linha->text().isEmpty()
        && !linha->hasAcceptableInput();
}

// ---------------------------------------------------------------------------
// EditData

EditData::EditData(QWidget *parent)
    : QLineEdit(parent)
{
    // Each 0 permits a digit without requiring it, and text() drops the blanks: with only 12 and 3
    // typed, it returns "12/3/".
    setInputMask(QStringLiteral("00/00/0000;_"));
    QAction *calendario = addAction(iconeCalendario(), QLineEdit::TrailingPosition);
    calendario->setToolTip(QStringLiteral("Calendário"));
    connect(calendario, &QAction::triggered, this, &EditData::abreCalendario);
    // The button belongs to the edit: usable whenever the edit is.
    for (QToolButton *botao : findChildren<QToolButton *>())
        botao->setProperty("tag", 99);
    // textEdited comes from the user's typing and not from setText, so showing a record does not
    // count as a change.
    connect(this, &QLineEdit::textEdited, this, &EditData::dataEditada);
}

QDate EditData::data() const
{
    // The text must fit the format and be a real day: "12/3/" and "31/02/2024" both give a null
    // date.
    return QDate::fromString(text(), kFormatoData);
}

void EditData::setData(const QDate &data)
{
    if (data.isValid())
        setText(data.toString(kFormatoData));
    else
        clear();
}

bool EditData::vazia() const
{
    return !temAlfanumerico(text());
}

void EditData::abreCalendario()
{
    if (!isEnabled() || isReadOnly())
        return;
    if (!m_calendario) {
        m_calendario = new QCalendarWidget(this);
        m_calendario->setWindowFlags(Qt::Popup);
        m_calendario->setGridVisible(true);
        connect(m_calendario, &QCalendarWidget::clicked, this, [this](const QDate &escolhida) {
            setData(escolhida);
            m_calendario->hide();
            // Emitted by hand, since setData goes through setText, which does not raise
            // textEdited.
            emit dataEditada();
        });
    }
    // Without a valid date the calendar opens on today, but the edit stays as it is until a day is
    // clicked.
    m_calendario->setSelectedDate(data().isValid() ? data() : QDate::currentDate());
    m_calendario->adjustSize();
    m_calendario->move(mapToGlobal(QPoint(0, height())));
    m_calendario->show();
    m_calendario->setFocus();
}

// ---------------------------------------------------------------------------
// LigacaoDados

LigacaoDados::LigacaoDados(ds::Dataset *dados, QObject *parent)
    : QObject(parent)
    , m_dados(dados)
{
    const auto atualizaTudo = [this] {
        if (!m_gravando)
            atualiza();
    };
    // Another record, or the edit over (cancelled or posted): what the user
    // typed in the controls is theirs no longer.
    const auto outroRegistro = [this] {
        // Writing can change the dataset's state before the field has its new value; a refresh at
        // that moment would put the old value back over what was typed.
        if (m_gravando)
            return;
        // Must come before atualiza: mostra keeps a refused text while its line edit is marked as
        // modified, and would carry it over to the next record.
        esqueceEdicoes();
        atualiza();
    };
    connect(dados, &ds::Dataset::reset, this, outroRegistro);
    // Rows added or removed are followed through the current row, which the
    // dataset announces once the row is in place.
    connect(dados, &ds::Dataset::currentRowChanged, this, outroRegistro);
    connect(dados, &ds::Dataset::stateChanged, this, [this, atualizaTudo, outroRegistro] {
        if (m_dados && m_dados->state() == ds::Dataset::Browse)
            outroRegistro();
        else
            atualizaTudo();
    });
    connect(dados, &ds::Dataset::rowChanged, this, [this](int linha) {
        if (!m_gravando && m_dados && linha == m_dados->position())
            atualiza();
    });
}

void LigacaoDados::liga(QWidget *controle, const QString &campo)
{
    controle->setProperty("dataField", campo);
    m_ligacoes.append({controle, campo});
    // The order of the tests matters: a "valor" property goes before the control's class, and
    // EditData before QLineEdit, its base, or dates would be written as plain text. The signal is
    // known only at run time, so the slot is looked up by name; renaming valorEditado means
    // changing the string too.
    if (const QMetaProperty valor = propriedadeValor(controle); valor.isValid()) {
        const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("valorEditado()"));
        connect(controle, valor.notifySignal(), this, slot);
    } else if (auto *data = qobject_cast<EditData *>(controle)) {
        connect(data, &EditData::dataEditada, this, [this, data] { grava(data); });
    } else if (auto *linha = qobject_cast<QLineEdit *>(controle)) {
        connect(linha, &QLineEdit::textEdited, this, [this, linha] { grava(linha); });
    } else if (auto *combo = qobject_cast<QComboBox *>(controle)) {
        connect(combo, &QComboBox::activated, this, [this, combo] { grava(combo); });
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(controle)) {
        // textChanged also fires when mostra fills the memo; m_mostrando is what stops that from
        // being written back.
        connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] { grava(memo); });
    }
    mostra(m_ligacoes.last());
}

QWidget *LigacaoDados::controle(const QString &campo) const
{
    for (const Ligacao &l : m_ligacoes)
        if (l.campo.compare(campo, Qt::CaseInsensitive) == 0)
            return l.controle;
    return nullptr;
}

void LigacaoDados::esqueceEdicoes()
{
    // Cleared by hand because mostra skips setText, which would reset the flag, when the text
    // already matches.
    for (const Ligacao &l : std::as_const(m_ligacoes))
        if (auto *linha = qobject_cast<QLineEdit *>(l.controle.data()))
            linha->setModified(false);
}

void LigacaoDados::atualiza()
{
    for (const Ligacao &l : std::as_const(m_ligacoes))
        mostra(l);
}

void LigacaoDados::mostra(const Ligacao &ligacao)
{
    QWidget *controle = ligacao.controle;
    if (!controle)
        return;
    QVariant valor;
    QString texto;
    // While a row is being added the dataset may have rows and no current one yet.
    const bool temRegistro = m_dados && m_dados->isActive() && m_dados->position() >= 0
                             && m_dados->position() < m_dados->recordCount() && m_dados->hasField(ligacao.campo);
    if (temRegistro) {
        ds::Field campo = m_dados->field(ligacao.campo);
        valor = campo.value();
        texto = campo.isNull() ? QString() : campo.asString();
    }
    m_mostrando = true;
    if (const QMetaProperty propriedade = propriedadeValor(controle); propriedade.isValid()) {
        propriedade.write(controle, valor);
    } else if (auto *data = qobject_cast<EditData *>(controle)) {
        data->setData(valor.toDate());
    } else if (auto *linha = qobject_cast<QLineEdit *>(controle)) {
        // What the user typed in this record and the validator refused stays
        // while the field holds no value, to be refused rather than lost.
        const bool recusadoNoRegistro = texto.isEmpty() && linha->isModified() && recusadoPeloValidador(linha);
        // Setting an equal text again would only move the cursor and lose the undo history.
        if (!recusadoNoRegistro
            && (linha->text() != texto || (texto.isEmpty() && !linha->inputMask().isEmpty())))
            linha->setText(texto);
    } else if (auto *combo = qobject_cast<QComboBox *>(controle)) {
        // Data is compared as text, so an integer 3 in the field finds an item holding 3 or "3".
        // The first match wins, items without data are passed over, and -1 leaves no choice shown.
        int escolha = -1;
        if (valor.isValid()) {
            const QString procurado = valor.toString();
            for (int i = 0; i < combo->count() && escolha < 0; ++i) {
                const QVariant dado = combo->itemData(i);
                if (dado.isValid() && dado.toString() == procurado)
                    escolha = i;
            }
        }
        combo->setCurrentIndex(escolha);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(controle)) {
        if (memo->toPlainText() != texto)
            memo->setPlainText(texto);
    } else if (auto *rotulo = qobject_cast<QLabel *>(controle)) {
        rotulo->setText(temRegistro ? m_dados->field(ligacao.campo).displayText() : QString());
    }
    m_mostrando = false;
}

void LigacaoDados::grava(QWidget *controle)
{
    if (m_mostrando || !m_dados || !m_dados->isActive())
        return;
    QString campo;
    for (const Ligacao &l : std::as_const(m_ligacoes))
        if (l.controle == controle)
            campo = l.campo;
    if (campo.isEmpty())
        return;

    QVariant valor;
    if (const QMetaProperty propriedade = propriedadeValor(controle); propriedade.isValid()) {
        valor = propriedade.read(controle);
    } else if (auto *data = qobject_cast<EditData *>(controle)) {
        valor = data->data();   // null while incomplete
    } else if (auto *linha = qobject_cast<QLineEdit *>(controle)) {
        const QString texto = linha->text();
        const bool vazio = linha->inputMask().isEmpty() ? texto.isEmpty() : !temAlfanumerico(texto);
        // A text its validator does not accept (more digits than the field
        // holds) is no value: it stays on screen for the window to refuse.
        if (!vazio && !recusadoPeloValidador(linha))
            valor = texto;
    } else if (auto *combo = qobject_cast<QComboBox *>(controle)) {
        valor = combo->currentIndex() >= 0 ? combo->currentData() : QVariant();
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(controle)) {
        if (!memo->toPlainText().isEmpty())
            valor = memo->toPlainText();
    }
    gravaValor(campo, valor, controle);
}

// One slot serves controls of different classes, so the control is taken from sender(); called
// directly rather than by a signal, it does nothing.
void LigacaoDados::valorEditado()
{
    if (auto *controle = qobject_cast<QWidget *>(sender()))
        grava(controle);
}

void LigacaoDados::gravaValor(const QString &campo, const QVariant &valor, const QWidget *origem)
{
    // Browsing with no current row, there is nothing to put into edit state; the refresh takes the
    // typed text off the control.
    if (m_dados->state() == ds::Dataset::Browse && m_dados->position() < 0) {
        atualiza();   // no record to write to
        return;
    }
    // Held up over both edit() and the field's change. Since the dataset's signals are ignored
    // meanwhile, the loop at the end refreshes the other controls of the field itself.
    m_gravando = true;
    const bool gravado = executaProtegido(nullptr, [&] {
        if (m_dados->state() == ds::Dataset::Browse)
            m_dados->edit();
        ds::Field f = m_dados->field(campo);
        // The value's type picks the setter. An incomplete date is a null QDate inside a valid
        // QVariant, so it goes to setAsDate and not to clear().
        if (!valor.isValid())
            f.clear();
        else if (valor.typeId() == QMetaType::QDate)
            f.setAsDate(valor.toDate());
        else if (valor.typeId() == QMetaType::QString)
            f.setAsString(valor.toString());
        else
            f.setValue(valor);
    });
    m_gravando = false;
    if (!gravado) {
        atualiza();   // the control shows the field's value again
        return;
    }
    // Other controls of the same field show the new value at once.
    for (const Ligacao &l : std::as_const(m_ligacoes))
        if (l.controle != origem && l.campo.compare(campo, Qt::CaseInsensitive) == 0)
            mostra(l);
}

} // namespace cadastros
