#pragma once

// A list of check boxes laid out in columns, filled top to bottom and then
// column by column: the generation window's per-document selection. A text
// wider than its column wraps, and every item shows its whole text as a tooltip.

#include <QStringList>
#include <QTableWidget>

class ListaMarcacao : public QTableWidget
{
    Q_OBJECT

public:
    explicit ListaMarcacao(int colunas, QWidget *parent = nullptr);

    // Replaces the items; each starts unchecked.
    void setItems(const QStringList &textos);
    int count() const { return m_textos.size(); }
    QString itemText(int indice) const { return m_textos.value(indice); }
    bool checked(int indice) const;
    void setChecked(int indice, bool marcado);
    void setAllChecked(bool marcado);
    // The index of the item whose whole text equals `texto` without regard
    // to letter case; -1 when there is none.
    int indexOf(const QString &texto) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QTableWidgetItem *celula(int indice) const;
    void fitColumnsToContent();

    int m_colunas;
    QStringList m_textos;
};
