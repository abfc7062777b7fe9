/*
 * Paints the marks and the dotted caption with QPainter alone. Both marks go through one helper,
 * which prepares the transparent pixmap, the disc and the white pen and then calls back for the
 * strokes. The strokes are given as fractions of the size, so they scale with it. The caption asks
 * the layout for room for some dots, then paints its text and as many dots as really fit.
 */
#include "visualfolha.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace folha {

namespace {

// A coloured disc with a white mark drawn by `desenha` on it.
QPixmap marca(int tamanho, const QColor &cor, const std::function<void(QPainter &, qreal)> &desenha)
{
    QPixmap p(tamanho, tamanho);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(cor);
    pintor.drawEllipse(QRectF(0.5, 0.5, tamanho - 1, tamanho - 1));
    // The stroke grows with the mark: at size 18 the pen is about 2.6 pixels wide.
    pintor.setPen(QPen(Qt::white, tamanho / 7.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    pintor.setBrush(Qt::NoBrush);
    desenha(pintor, qreal(tamanho));
    return p;
}

} // namespace

QPixmap marcaSucesso(int tamanho)
{
    return marca(tamanho, QColor(0x2E, 0x9E, 0x44), [](QPainter &pintor, qreal t) {
        QPainterPath visto;
        visto.moveTo(t * 0.27, t * 0.52);
        visto.lineTo(t * 0.43, t * 0.68);
        visto.lineTo(t * 0.74, t * 0.34);
        pintor.drawPath(visto);
    });
}

QPixmap marcaFalha(int tamanho)
{
    return marca(tamanho, QColor(0xD0, 0x31, 0x2D), [](QPainter &pintor, qreal t) {
        const qreal a = t * 0.32;
        const qreal b = t * 0.68;
        pintor.drawLine(QPointF(a, a), QPointF(b, b));
        pintor.drawLine(QPointF(a, b), QPointF(b, a));
    });
}

LegendaPontilhada::LegendaPontilhada(const QString &texto, QWidget *parent)
    : QLabel(texto, parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QSize LegendaPontilhada::sizeHint() const
{
    // The preferred width adds a blank and eight dots to the text, while minimumSizeHint() asks
    // for the text alone, so a tight layout gives up the dots before the caption.
    const QSize base = QLabel::sizeHint();
    return {base.width() + fontMetrics().horizontalAdvance(QStringLiteral(" ........")), base.height()};
}

QSize LegendaPontilhada::minimumSizeHint() const
{
    return QLabel::sizeHint();
}

void LegendaPontilhada::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    pintor.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics fm = fontMetrics();
    const QRect area = contentsRect();
    // Centres the text vertically by its baseline: height 20, ascent 12 and descent 4 put it 14
    // below the top.
    const int base = area.top() + (area.height() + fm.ascent() - fm.descent()) / 2;
    pintor.drawText(area.left(), base, text());
    const int ponto = fm.horizontalAdvance(u'.');
    int x = area.left() + fm.horizontalAdvance(text()) + ponto;
    QString pontos;
    // A dot is added only if it fits whole. With a 50 pixel text at left 0, 4 pixel dots and a
    // right edge of 99, x runs from 54 to 94 and gives 11 dots.
    while (x + ponto <= area.right()) {
        pontos += u'.';
        x += ponto;
    }
    pintor.drawText(area.left() + fm.horizontalAdvance(text()) + ponto, base, pontos);
}

} // namespace folha
