/*
 * Carries values between dataset fields and the inputs of a register window that need more than a
 * plain line edit. The amount, hour and radio controls each turn what is on screen into a QVariant
 * with valor(), invalid when there is no value, and show a field's value with setValor(). A change
 * by the user is announced through valorEditado. Because setValor() can arrive while the user is
 * still typing, it has to leave unfinished text alone. The memo instead enforces its length limit
 * on every change of its text.
 */
#include "editores.h"

#include "dataset.h"
#include "edicao.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLocale>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTime>
#include <QToolButton>

#include <cmath>

namespace cadastros {

namespace {

const QString kFormatoHora = QStringLiteral("HH:mm");

} // namespace

void mostraComoValor(ds::Dataset *dados, const QStringList &campos)
{
    // The formats are applied at each reset instead of once. The lambda holds its own copy of the
    // names, and a name the open query lacks is skipped.
    QObject::connect(dados, &ds::Dataset::reset, dados, [dados, campos] {
        for (const QString &campo : campos)
            if (dados->hasField(campo))
                dados->setDisplayFormat(campo, kFormatoValor);
    });
}

void gravaAchado(ds::Dataset &dados, const QString &campo, const QVariant &valor)
{
    ds::Field f = dados.field(campo);
    // The test is on the text, so an invalid value, a null and an empty string all clear the
    // field, while a numeric 0 reads "0" and is stored.
    if (valor.toString().isEmpty())
        f.clear();
    else
        f.setValue(valor);
}

// ---------------------------------------------------------------------------
// EditValor

EditValor::EditValor(int decimais, QWidget *parent)
    : widgets::NumberEdit(decimais, parent)
{
    // The calculator's button belongs to the edit: usable whenever the edit is.
    for (QToolButton *botao : findChildren<QToolButton *>())
        edicao::defineTag(botao, edicao::kTagLivre);
    connect(this, &widgets::NumberEdit::numberEdited, this, &EditValor::valorEditado);
}

QVariant EditValor::valor() const
{
    // The optional is tested for presence, not for its number, so a typed 0 is still a value.
    const std::optional<double> v = number();
    return v ? QVariant(*v) : QVariant();
}

void EditValor::setValor(const QVariant &novo)
{
    if (!novo.isValid() || novo.isNull()) {
        // A malformed amount the user typed in this record stays, to be
        // refused with its field's name rather than lost.
        if (isModified() && !isWellFormed())
            return;
        setNumber(std::nullopt);
        return;
    }
    const double numero = novo.toDouble();
    // What the user is typing stays while it is the same number; anywhere
    // else the amount shows in its one form.
    const std::optional<double> atual = number();
    // After "1234,5" is typed the field holds 1234.5; when that comes back here the text stays, or
    // the cursor would jump in mid-typing. Once the edit has lost the focus, the same number is
    // rewritten as "1.234,50".
    if (atual && *atual == numero && hasFocus() && isModified())
        return;
    setNumber(numero);
}

// ---------------------------------------------------------------------------
// EditHora

EditHora::EditHora(QWidget *parent)
    : QLineEdit(parent)
{
    // In a Qt mask "0" permits a digit without requiring one, so a half-typed hour is possible and
    // valor() has to check it.
    setInputMask(QStringLiteral("00:00;_"));
    setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00:000")) + 16);
    connect(this, &QLineEdit::textEdited, this, &EditHora::valorEditado);
}

QVariant EditHora::valor() const
{
    // A text such as "25:00" fits the mask but does not parse, and so gives no value.
    const QTime hora = QTime::fromString(text(), kFormatoHora);
    return hora.isValid() ? QVariant(hora) : QVariant();
}

bool EditHora::vazia() const
{
    // The mask's colon is part of text() even when nothing was typed, so isEmpty() would not tell
    // an empty edit.
    for (const QChar c : text())
        if (c.isDigit())
            return false;
    return true;
}

void EditHora::setValor(const QVariant &novo)
{
    const QTime hora = novo.toTime();
    if (!novo.isValid() || !hora.isValid()) {
        // An hour being typed (incomplete, so no value) stays on screen.
        if (valor().isValid() || vazia())
            clear();
        return;
    }
    const QString texto = hora.toString(kFormatoHora);
    // setText moves the cursor to the end, so it is called only when the text really differs.
    if (text() != texto)
        setText(texto);
}

// ---------------------------------------------------------------------------
// EditMemo

EditMemo::EditMemo(int limite, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_limite(limite)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    // Connected before any data tie, so that the tie sees the text cut.
    connect(this, &QPlainTextEdit::textChanged, this, &EditMemo::corta);
}

void EditMemo::corta()
{
    // setPlainText below emits textChanged and enters this slot again before it returns; the flag
    // ends that inner call at once.
    if (m_cortando)
        return;
    const QString texto = toPlainText();
    if (texto.size() <= m_limite)
        return;
    m_cortando = true;
    setPlainText(texto.left(m_limite));
    // Replacing the text puts the cursor at the start, so it is moved back to the end, where
    // typing continues.
    moveCursor(QTextCursor::End);
    m_cortando = false;
}

// ---------------------------------------------------------------------------
// GrupoOpcoes

GrupoOpcoes::GrupoOpcoes(const QString &titulo, const QList<Opcao> &opcoes, int colunas, QWidget *parent)
    : QGroupBox(titulo, parent)
    , m_opcoes(opcoes)
    , m_grupo(new QButtonGroup(this))
{
    auto *grade = new QGridLayout(this);
    grade->setContentsMargins(10, 4, 10, 4);
    grade->setHorizontalSpacing(16);
    // Rounding up makes room for every choice, filled column by column: 5 choices in 2 columns
    // give 3 rows, so index 3 lands in row 0 of column 1. A column count below 1 is taken as 1.
    const int porColuna = int(std::ceil(double(opcoes.size()) / std::max(colunas, 1)));
    for (int i = 0; i < opcoes.size(); ++i) {
        auto *b = new QRadioButton(opcoes.at(i).texto, this);
        b->setObjectName(QStringLiteral("rb") + opcoes.at(i).valor.toString());
        // The button's id is its index in m_opcoes; valor(), setValor() and botao() all depend on
        // that match.
        m_grupo->addButton(b, i);
        grade->addWidget(b, i % porColuna, i / porColuna);
    }
    // idClicked comes from the user's click only, so a setChecked made by setValor() does not
    // report an edit.
    connect(m_grupo, &QButtonGroup::idClicked, this, &GrupoOpcoes::valorEditado);
}

QVariant GrupoOpcoes::valor() const
{
    const int escolhido = m_grupo->checkedId();
    return escolhido >= 0 ? m_opcoes.at(escolhido).valor : QVariant();
}

void GrupoOpcoes::setValor(const QVariant &novo)
{
    int escolha = -1;
    // Values are compared as text, so the number 1 matches the choice "1". An invalid value skips
    // the loop and leaves no button chosen.
    for (int i = 0; i < m_opcoes.size() && novo.isValid(); ++i)
        if (m_opcoes.at(i).valor.toString() == novo.toString())
            escolha = i;
    if (escolha >= 0) {
        m_grupo->button(escolha)->setChecked(true);
        return;
    }
    // No choice: an exclusive group cannot uncheck its last button.
    m_grupo->setExclusive(false);
    for (QAbstractButton *b : m_grupo->buttons())
        b->setChecked(false);
    m_grupo->setExclusive(true);
}

QRadioButton *GrupoOpcoes::botao(int indice) const
{
    return qobject_cast<QRadioButton *>(m_grupo->button(indice));
}

} // namespace cadastros
