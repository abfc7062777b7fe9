/*
 * Stacks header buttons and collapsible panels in one vertical layout, with abre closing the other
 * groups when it opens one. The index returned by adicionaGrupo is the position in m_grupos and
 * the key to the other methods, which expect a valid one. A header's checked state records whether
 * its group is open; the panel's visibility and the arrow follow it. Clicks and calls from code
 * both go through abre, which reports each change with grupoAlterado.
 */
#include "barragrupos.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char *const kEstiloCabecalho =
    "QToolButton { color: white; font-weight: bold; text-align: left; padding: 6px 2px;"
    " border: none; border-bottom: 1px solid #1f4f4f;"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5f9f9f, stop:1 #2f6f6f); }"
    "QToolButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #70b0b0, stop:1 #3f7f7f); }";

// With no selector, this style also reaches the panel's children; kEstiloBotao sets its own
// transparent background to override it.
const char *const kEstiloConteudo = "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #356d6d, stop:1 #4a8a8a);";

const char *const kEstiloBotao =
    "QToolButton { color: white; font-weight: bold; border: 1px solid transparent; border-radius: 4px;"
    " padding: 4px 2px; background: transparent; }"
    "QToolButton:hover { border-color: #a0d0d0; background: rgba(255, 255, 255, 40); }"
    "QToolButton:pressed { background: rgba(0, 0, 0, 60); }";

} // namespace

BarraGrupos::BarraGrupos(QWidget *parent)
    : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // This stretch must stay the last item, because adicionaGrupo works out its insert position
    // from it.
    m_layout->addStretch(1);
}

int BarraGrupos::adicionaGrupo(const QString &titulo)
{
    const int indice = int(m_grupos.size());
    Grupo g;
    g.cabecalho = new QToolButton(this);
    g.cabecalho->setObjectName(QStringLiteral("grupo%1").arg(indice));
    g.cabecalho->setText(titulo);
    g.cabecalho->setCheckable(true);
    g.cabecalho->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    g.cabecalho->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    g.cabecalho->setStyleSheet(QString::fromLatin1(kEstiloCabecalho));
    g.cabecalho->setCursor(Qt::PointingHandCursor);

    g.conteudo = new QWidget(this);
    g.conteudo->setAttribute(Qt::WA_StyledBackground);
    g.conteudo->setStyleSheet(QString::fromLatin1(kEstiloConteudo));
    g.layout = new QVBoxLayout(g.conteudo);
    g.layout->setContentsMargins(6, 6, 6, 6);
    g.layout->setSpacing(4);
    g.conteudo->setVisible(false);

    // Before the stretch that keeps the groups at the top.
    const int posicao = m_layout->count() - 1;
    // With two groups the layout holds four widgets and the stretch, so posicao is 4: the header
    // goes in at 4, the panel at 5, and the stretch moves to 6.
    m_layout->insertWidget(posicao, g.cabecalho);
    m_layout->insertWidget(posicao + 1, g.conteudo);
    // The group must be in the list before atualizaCabecalho looks it up by index.
    m_grupos.append(g);

    // The signal clicked does not fire on setChecked, so abre can change headers without calling
    // itself again. The captured index stays valid because groups are only ever appended.
    connect(g.cabecalho, &QToolButton::clicked, this, [this, indice](bool marcado) { abre(indice, marcado); });
    atualizaCabecalho(indice);
    return indice;
}

QToolButton *BarraGrupos::adicionaBotao(int grupo, const QString &legenda, const QIcon &icone, const QString &dica)
{
    Grupo &g = m_grupos[grupo];
    auto *botao = new QToolButton(g.conteudo);
    // The caption centred under the glyph: blanks around it would shift it.
    botao->setText(legenda.trimmed());
    botao->setIcon(icone);
    botao->setIconSize(legenda.isEmpty() ? QSize(48, 48) : QSize(28, 28));
    botao->setToolButtonStyle(legenda.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
    botao->setToolTip(dica);
    botao->setAutoRaise(true);
    botao->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    botao->setStyleSheet(QString::fromLatin1(kEstiloBotao));
    botao->setCursor(Qt::PointingHandCursor);
    g.layout->addWidget(botao);
    g.botoes.append(botao);
    return botao;
}

QString BarraGrupos::tituloGrupo(int grupo) const
{
    return m_grupos.at(grupo).cabecalho->text();
}

QToolButton *BarraGrupos::cabecalho(int grupo) const
{
    return m_grupos.at(grupo).cabecalho;
}

QList<QToolButton *> BarraGrupos::botoes(int grupo) const
{
    return m_grupos.at(grupo).botoes;
}

bool BarraGrupos::aberto(int grupo) const
{
    return m_grupos.at(grupo).cabecalho->isChecked();
}

void BarraGrupos::abre(int grupo, bool aberto)
{
    for (int i = 0; i < m_grupos.size(); ++i) {
        // Opening group 2 gives true for 2 and false for the rest; closing group 2 leaves the rest
        // as they are.
        const bool abrir = i == grupo ? aberto : (aberto ? false : this->aberto(i));
        // A click has already toggled the header when this runs, so the checked state alone would
        // look up to date and the panel would never change. isVisibleTo answers for the panel
        // itself even while the bar is hidden.
        if (abrir == this->aberto(i) && m_grupos[i].conteudo->isVisibleTo(this) == abrir)
            continue;
        m_grupos[i].cabecalho->setChecked(abrir);
        m_grupos[i].conteudo->setVisible(abrir);
        atualizaCabecalho(i);
        // Signals come in index order: moving from group 2 to group 0 emits (0, true) before (2,
        // false).
        emit grupoAlterado(i, abrir);
    }
}

void BarraGrupos::fechaTodos()
{
    for (int i = 0; i < m_grupos.size(); ++i) {
        // Groups already closed are passed over, so they emit no signal.
        if (aberto(i) || m_grupos[i].conteudo->isVisibleTo(this)) {
            m_grupos[i].cabecalho->setChecked(false);
            m_grupos[i].conteudo->setVisible(false);
            atualizaCabecalho(i);
            emit grupoAlterado(i, false);
        }
    }
}

void BarraGrupos::atualizaCabecalho(int grupo)
{
    QToolButton *c = m_grupos[grupo].cabecalho;
    c->setArrowType(aberto(grupo) ? Qt::DownArrow : Qt::RightArrow);
}
