#pragma once

// Pieces of the payroll windows' look: the title band, the success and
// failure marks of the import rows and a caption followed by a leader of
// dots, painted in code (the module ships no image files).

#include <QLabel>
#include <QPixmap>
#include <QString>

namespace folha {

// A band across the window with a bold white title on a teal gradient.
QLabel *criaFaixaTitulo(const QString &titulo, QWidget *parent);
// A lighter band with a dark caption, for the parts of a window.
QLabel *criaFaixaSecao(const QString &titulo, QWidget *parent);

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
