#pragma once

// Pieces of the payroll import window's look: the success and failure marks
// of the import rows and a caption followed by a leader of dots, painted in
// code (the module ships no image files). The bands and buttons come from
// the window kit (windowkit.h).

#include <QLabel>
#include <QPixmap>
#include <QString>

namespace folha {

// The success mark (a green tick) and the failure mark (a red cross).
QPixmap marcaSucesso(int tamanho = 18);
QPixmap marcaFalha(int tamanho = 18);

// A caption followed by dots up to the label's right edge.
class LegendaPontilhada : public QLabel
{
    Q_OBJECT

public:
    explicit LegendaPontilhada(const QString &texto, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace folha
