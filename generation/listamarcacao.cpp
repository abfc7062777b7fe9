/*
 * Lays check boxes out in a table while callers address them by one flat index. setItems keeps the
 * texts and fills the cells down each column; celula turns an index back into the same cell, and
 * checked and setChecked go through it. The two mappings must therefore change together. Columns
 * share the visible width equally, again after every resize.
 */
#include "listamarcacao.h"

#include <QHeaderView>
#include <QResizeEvent>

ListaMarcacao::ListaMarcacao(int colunas, QWidget *parent)
    : QTableWidget(parent)
    , m_colunas(qMax(1, colunas))
{
    setColumnCount(m_colunas);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // A text longer than its column wraps onto more lines: the row grows.
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 6);
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(true);
}

void ListaMarcacao::setItems(const QStringList &textos)
{
    m_textos = textos;
    clearContents();
    // Rounds up: 7 texts in 3 columns give (7 + 2) / 3 = 3 rows, and index 4 lands in row 1,
    // column 1. An empty list gives 0 rows, but the loop that divides by them does not run.
    const int linhas = (int(textos.size()) + m_colunas - 1) / m_colunas;
    setRowCount(linhas);
    for (int i = 0; i < textos.size(); ++i) {
        auto *item = new QTableWidgetItem(textos.at(i));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
        item->setToolTip(textos.at(i));
        setItem(i % linhas, i / linhas, item);
    }
    fitColumnsToContent();
}

QTableWidgetItem *ListaMarcacao::celula(int indice) const
{
    // Also keeps an empty list, which has no rows, from reaching the division below.
    if (indice < 0 || indice >= m_textos.size())
        return nullptr;
    const int linhas = rowCount();
    return item(indice % linhas, indice / linhas);
}

bool ListaMarcacao::checked(int indice) const
{
    const QTableWidgetItem *c = celula(indice);
    return c && c->checkState() == Qt::Checked;
}

void ListaMarcacao::setChecked(int indice, bool marcado)
{
    if (QTableWidgetItem *c = celula(indice))
        c->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

void ListaMarcacao::setAllChecked(bool marcado)
{
    for (int i = 0; i < m_textos.size(); ++i)
        setChecked(i, marcado);
}

int ListaMarcacao::indexOf(const QString &texto) const
{
    for (int i = 0; i < m_textos.size(); ++i) {
        if (m_textos.at(i).compare(texto, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void ListaMarcacao::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    fitColumnsToContent();
}

void ListaMarcacao::fitColumnsToContent()
{
    // Whole-number division may leave a few pixels unused but never exceeds the viewport.
    const int largura = viewport()->width() / m_colunas;
    for (int c = 0; c < m_colunas; ++c)
        setColumnWidth(c, largura);
}
