/*
 * Draws the status images with QPainter instead of loading them. imagem picks the drawing by index
 * and gives its coordinates as fractions of the requested size, so one set of shapes serves every
 * size. Four states share the round badge from disco, while the warning has its own triangle;
 * icone gathers several sizes from imagem.
 */
#include "imgstatus.h"

#include <QPainter>
#include <QPainterPath>

namespace imgStatus {

namespace {

// A round badge with a soft darker rim.
void disco(QPainter &p, const QRectF &r, const QColor &cor)
{
    // The light spot sits up and to the left of the centre by a fifth of the size, which makes the
    // badge look raised.
    QRadialGradient g(r.center() - QPointF(r.width() * 0.2, r.height() * 0.2), r.width() * 0.75);
    g.setColorAt(0, cor.lighter(135));
    g.setColorAt(1, cor);
    p.setBrush(g);
    p.setPen(QPen(cor.darker(140), r.width() / 16.0));
    p.drawEllipse(r);
}

} // namespace

QPixmap imagem(int indice, int tamanho)
{
    QPixmap pixmap(tamanho, tamanho);
    // A new pixmap's content is undefined, so it is cleared before the index check; an unknown
    // index then returns a transparent picture.
    pixmap.fill(Qt::transparent);
    if (indice < 0 || indice >= kQuantidade)
        return pixmap;

    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = tamanho;
    // The margin leaves room for the outer half of the rim: at 32 pixels the badge starts at 1.92
    // and the 1.76-wide rim reaches 0.88 beyond it.
    const QRectF r(s * 0.06, s * 0.06, s * 0.88, s * 0.88);
    QPen traco(Qt::white, s / 8.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    switch (indice) {
    case Erros:   // red badge with a cross
        disco(p, r, QColor(0xc6, 0x28, 0x28));
        // Set after disco, which leaves its own rim pen on the painter.
        p.setPen(traco);
        p.drawLine(QPointF(s * 0.33, s * 0.33), QPointF(s * 0.67, s * 0.67));
        p.drawLine(QPointF(s * 0.67, s * 0.33), QPointF(s * 0.33, s * 0.67));
        break;
    case Gravado:   // green badge with a tick
        disco(p, r, QColor(0x2e, 0x8b, 0x3e));
        p.setPen(traco);
        p.drawPolyline(QPolygonF({QPointF(s * 0.28, s * 0.52), QPointF(s * 0.44, s * 0.68), QPointF(s * 0.72, s * 0.34)}));
        break;
    case Gravando:   // blue badge with a pencil stroke
        disco(p, r, QColor(0x1f, 0x6f, 0xb8));
        p.setPen(traco);
        p.drawLine(QPointF(s * 0.34, s * 0.66), QPointF(s * 0.66, s * 0.34));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(s * 0.26, s * 0.74), QPointF(s * 0.30, s * 0.60), QPointF(s * 0.40, s * 0.70)}));
        break;
    case SemRegistros:   // grey badge with a dash
        disco(p, r, QColor(0x8a, 0x8f, 0x94));
        p.setPen(traco);
        p.drawLine(QPointF(s * 0.30, s * 0.5), QPointF(s * 0.70, s * 0.5));
        break;
    case Advertencia: {   // yellow triangle with an exclamation mark
        QPainterPath triangulo;
        triangulo.moveTo(s * 0.5, s * 0.07);
        triangulo.lineTo(s * 0.95, s * 0.90);
        triangulo.lineTo(s * 0.05, s * 0.90);
        triangulo.closeSubpath();
        p.setPen(QPen(QColor(0xb0, 0x80, 0x00), s / 16.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(0xf5, 0xc2, 0x18));
        p.drawPath(triangulo);
        p.setPen(QPen(QColor(0x30, 0x24, 0x00), s / 8.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.5, s * 0.36), QPointF(s * 0.5, s * 0.60));
        // With the round cap, a point becomes a dot as wide as the pen.
        p.drawPoint(QPointF(s * 0.5, s * 0.75));
        break;
    }
    default:
        break;
    }
    return pixmap;
}

QIcon icone(int indice)
{
    QIcon icon;
    // Several sizes let QIcon choose a close one rather than enlarge the smallest.
    for (const int tamanho : {16, 24, 32})
        icon.addPixmap(imagem(indice, tamanho));
    return icon;
}

} // namespace imgStatus
