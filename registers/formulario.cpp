/*
 * Builds the faces of the register windows from ready-made pieces and lines them up in rows. The
 * field helpers create a control without a parent, name it after its field, size it in characters
 * and tie it through LigacaoDados. Formulario then puts label and controls into a two-column grid
 * whose widget becomes their parent. It remembers the next free row and the last control that
 * takes the focus, so the order of the calls decides both the layout and the tab order.
 */
#include "formulario.h"

#include "glifos.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolButton>

namespace cadastros {

void defineTag(QWidget *controle, int tag)
{
    // A dynamic property lets a widget of any class carry a tag without being subclassed.
    controle->setProperty("tag", tag);
}

int larguraTexto(const QWidget *controle, int caracteres)
{
    const QFontMetrics fm = controle->fontMetrics();
    // The count is held between 2 and 60, so a field of 200 characters gets the width of 60. For
    // 40 characters the result is 40 average widths, 1 + 40 / 8 = 6 digit widths and 12 pixels.
    const int n = std::clamp(caracteres, 2, 60);
    // Text of names and codes is mostly narrower than the widest letters:
    // the average width plus one digit per eight characters of margin.
    return fm.averageCharWidth() * n + fm.horizontalAdvance(QLatin1Char('0')) * (1 + n / 8) + 12;
}

QLabel *faixaTitulo(const QString &texto, QWidget *parent)
{
    auto *faixa = new QLabel(texto, parent);
    faixa->setObjectName(QStringLiteral("faixaTitulo"));
    QFont fonte = faixa->font();
    fonte.setBold(true);
    fonte.setPointSizeF(fonte.pointSizeF() * 1.15);
    faixa->setFont(fonte);
    // The height is measured with the enlarged bold font, not with the one the label inherited.
    faixa->setMinimumHeight(QFontMetrics(fonte).height() + 12);
    faixa->setStyleSheet(QStringLiteral(
        "QLabel#faixaTitulo { color: white; padding-left: 8px;"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #008080, stop:1 #64b3b3);"
        " border: 1px solid #336273; }"));
    return faixa;
}

QFrame *barraBotoes(QWidget *parent, QHBoxLayout **linha)
{
    auto *barra = new QFrame(parent);
    barra->setObjectName(QStringLiteral("barraBotoes"));
    // Selecting by object name keeps the gradient and border off other frames placed inside the
    // bar, labels included.
    barra->setStyleSheet(QStringLiteral(
        "QFrame#barraBotoes { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f8f8, stop:1 #d3e2e2);"
        " border: 1px solid #9fb8b8; border-radius: 3px; }"));
    // The bar owns this layout; the caller receives it through linha, which must not be null, and
    // adds the buttons to it.
    auto *l = new QHBoxLayout(barra);
    l->setContentsMargins(6, 5, 6, 5);
    l->setSpacing(6);
    *linha = l;
    return barra;
}

QPushButton *botao(const QString &texto, const QString &nome, const QIcon &icone, QWidget *parent)
{
    auto *b = new QPushButton(icone, texto, parent);
    b->setObjectName(nome);
    // In a QDialog push buttons are auto-default, and Enter in an edit would press one of them.
    b->setAutoDefault(false);
    b->setMinimumWidth(std::max(96, b->sizeHint().width() + 8));
    return b;
}

QToolButton *botaoAjuda(QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("BtnAjuda"));
    b->setIcon(glifoSigla(QStringLiteral("?"), QColor(0x00, 0x80, 0x80), Qt::white, 24));
    b->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    b->setAutoRaise(true);
    b->setIconSize(QSize(24, 24));
    defineTag(b, kTagLivre);
    return b;
}

QLabel *rotulo(const QString &texto, QWidget *parent)
{
    return new QLabel(texto, parent);
}

QLineEdit *campoTexto(LigacaoDados &ligacao, const QString &campo, int limite, int largura)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QStringLiteral("ed") + campo);
    edit->setMaxLength(limite);
    edit->setFixedWidth(larguraTexto(edit, largura > 0 ? largura : limite));
    ligacao.liga(edit, campo);
    return edit;
}

QLineEdit *campoNumero(LigacaoDados &ligacao, const QString &campo, int digitos)
{
    // The edit is at least 6 characters wide: a 3-digit field accepts 3 digits but is sized for 6.
    auto *edit = campoTexto(ligacao, campo, digitos, std::max(digitos, 6));
    // A pattern, unlike an integer range, also takes leading zeros and more digits than an int can
    // hold. Zero digits are allowed so that the edit can be emptied.
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digitos)), edit));
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QLineEdit *campoMascara(LigacaoDados &ligacao, const QString &campo, const QString &mascara)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QStringLiteral("ed") + campo);
    edit->setInputMask(mascara);
    // The part after the semicolon only names the blank character and takes no width: "00:00;_"
    // counts 5 and is sized for 6.
    const int caracteres = int(mascara.section(QLatin1Char(';'), 0, 0).size());
    edit->setFixedWidth(larguraTexto(edit, caracteres + 1));
    ligacao.liga(edit, campo);
    return edit;
}

EditData *campoData(LigacaoDados &ligacao, const QString &campo)
{
    auto *edit = new EditData;
    edit->setObjectName(QStringLiteral("ed") + campo);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 44);
    ligacao.liga(edit, campo);
    return edit;
}

QComboBox *campoEscolha(LigacaoDados &ligacao, const QString &campo, const QList<Opcao> &opcoes, int largura,
                        int visiveis)
{
    auto *combo = new QComboBox;
    combo->setObjectName(QStringLiteral("cb") + campo);
    combo->setMaxVisibleItems(visiveis);
    // The list is filled before the combo is tied, so the entries exist by the time a field value
    // has to be shown.
    preencheEscolhas(combo, opcoes);
    combo->setFixedWidth(larguraTexto(combo, largura) + 24);
    ligacao.liga(combo, campo);
    return combo;
}

QLineEdit *campoFixo(LigacaoDados &ligacao, const QString &campo, int largura)
{
    // 32767 is QLineEdit's own default limit, so a looked-up text is not cut to the visible width.
    auto *edit = campoTexto(ligacao, campo, 32767, largura);
    edit->setReadOnly(true);
    // Without a focus policy the edit is also left out of the tab order that Formulario::linha
    // builds.
    edit->setFocusPolicy(Qt::NoFocus);
    defineTag(edit, kTagFixo);
    return edit;
}

// ---------------------------------------------------------------------------
// Formulario

Formulario::Formulario(QWidget *pagina)
    : m_grade(new QGridLayout(pagina))
{
    m_grade->setContentsMargins(12, 10, 12, 10);
    m_grade->setHorizontalSpacing(8);
    m_grade->setVerticalSpacing(6);
    // Spare width goes to the controls' column, and the labels keep just what they need.
    m_grade->setColumnStretch(1, 1);
}

Formulario::Formulario(QGridLayout *grade)
    : m_grade(grade)
{
    // Row numbering starts at 0 here too, so the grid handed in must not have rows of its own.
    m_grade->setColumnStretch(1, 1);
}

QLabel *Formulario::linha(const QString &texto, QWidget *controle)
{
    return linha(texto, {controle});
}

QLabel *Formulario::linha(const QString &texto, std::initializer_list<QWidget *> controles)
{
    auto *r = rotulo(texto);
    r->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *controlesDaLinha = new QHBoxLayout;
    controlesDaLinha->setSpacing(6);
    for (QWidget *c : controles)
        controlesDaLinha->addWidget(c);
    controlesDaLinha->addStretch(1);
    // An empty list is allowed and gives a row with a label alone, which then has no buddy.
    if (controles.size() > 0)
        r->setBuddy(*controles.begin());
    m_grade->addWidget(r, m_linha, 0);
    m_grade->addLayout(controlesDaLinha, m_linha, 1);
    ++m_linha;
    // Tab and Enter go through the controls in the order of the rows.
    for (QWidget *c : controles) {
        // Labels between controls and fixed fields are passed over, so the chain runs from the
        // last focusable control to the next one.
        if (c->focusPolicy() == Qt::NoFocus || qobject_cast<QLabel *>(c))
            continue;
        // setTabOrder needs both widgets in the same window. While the grid is not yet installed
        // in a widget, parentless controls count as separate windows and no order is set.
        if (m_ultimo && m_ultimo->window() == c->window())
            QWidget::setTabOrder(m_ultimo, c);
        m_ultimo = c;
    }
    return r;
}

void Formulario::larga(QWidget *controle)
{
    // The widget spans the label and control columns. It does not become m_ultimo, so the tab
    // chain built by linha() runs past it.
    m_grade->addWidget(controle, m_linha++, 0, 1, 2);
}

void Formulario::fim()
{
    // The stretch goes to the row after the last one, so this must be called once all rows are in;
    // a row added later would land in the stretched space.
    m_grade->setRowStretch(m_linha, 1);
}

} // namespace cadastros
