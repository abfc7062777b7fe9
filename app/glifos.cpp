/*
 * Paints three icons from vector shapes and text. Each function takes a transparent pixmap from
 * one shared helper, draws on it in units of the requested size, and wraps it in a QIcon. Drawing
 * order is layering: later shapes cover earlier ones.
 */
#include "glifos.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace {

// Glyphs are drawn at twice their size, so they stay sharp on high-density screens.
constexpr qreal kEscala = 2.0;

QPixmap tela(int tamanho)
{
    QPixmap pixmap(int(tamanho * kEscala), int(tamanho * kEscala));
    pixmap.fill(Qt::transparent);
    // With the ratio set, painters work in logical units: a size of 28 has 56 x 56 real pixels but
    // is drawn on as 0 to 28.
    pixmap.setDevicePixelRatio(kEscala);
    return pixmap;
}

} // namespace

QIcon glifoSigla(const QString &sigla, const QColor &fundo, const QColor &texto, int tamanho)
{
    QPixmap pixmap = tela(tamanho);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset of 1 leaves room for the 0.6 of the 1.2 wide outline that falls outside the box.
    const QRectF caixa(1, 1, tamanho - 2, tamanho - 2);
    p.setPen(QPen(texto, 1.2));
    p.setBrush(fundo);
    p.drawRoundedRect(caixa, tamanho / 5.0, tamanho / 5.0);
    QFont fonte;
    fonte.setBold(true);
    // Integer sizes: at 28, one or two letters get 11 pixels and three get 8, to fit the width.
    fonte.setPixelSize(sigla.size() > 2 ? tamanho * 3 / 10 : tamanho * 2 / 5);
    p.setFont(fonte);
    p.setPen(texto);
    p.drawText(caixa, Qt::AlignCenter, sigla);
    return QIcon(pixmap);
}

QIcon glifoGeracao(int tamanho)
{
    QPixmap pixmap = tela(tamanho);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal t = tamanho;
    const qreal dobra = t * 0.22;
    // Proportions of the side: at 48 the page spans about 6.7 to 36.5 across and 1.9 to 41.3 down,
    // leaving room at the right for the arrow.
    const QRectF folha(t * 0.14, t * 0.04, t * 0.62, t * 0.82);

    QPainterPath pagina;
    pagina.moveTo(folha.left(), folha.top());
    pagina.lineTo(folha.right() - dobra, folha.top());
    pagina.lineTo(folha.right(), folha.top() + dobra);
    pagina.lineTo(folha.right(), folha.bottom());
    pagina.lineTo(folha.left(), folha.bottom());
    pagina.closeSubpath();
    p.setPen(QPen(QColor(0x1f, 0x4f, 0x4f), 1.5));
    p.setBrush(Qt::white);
    p.drawPath(pagina);
    p.setBrush(QColor(0xc9, 0xd8, 0xd8));
    p.drawPolygon(QPolygonF({QPointF(folha.right() - dobra, folha.top()),
                             QPointF(folha.right() - dobra, folha.top() + dobra),
                             QPointF(folha.right(), folha.top() + dobra)}));

    // Lines of text on the page.
    p.setPen(QPen(QColor(0x9f, 0xb8, 0xb8), 1.5));
    for (int i = 0; i < 3; ++i) {
        // Starts at 0.52 of the side below the page top, clear of the "SIM" box, which ends at
        // 0.40.
        const qreal y = folha.top() + t * (0.52 + 0.09 * i);
        p.drawLine(QPointF(folha.left() + t * 0.07, y), QPointF(folha.right() - t * 0.07, y));
    }
    QFont fonte;
    fonte.setBold(true);
    fonte.setPixelSize(int(t * 0.2));
    p.setFont(fonte);
    p.setPen(QColor(0x00, 0x7f, 0x7f));
    p.drawText(QRectF(folha.left(), folha.top() + t * 0.14, folha.width(), t * 0.26), Qt::AlignCenter,
               QStringLiteral("SIM"));

    // The arrow of the delivery.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xc0, 0x30));
    // The arrow runs from 0.62 to 0.94 of the side, across the page's right edge at 0.76, so it is
    // painted last.
    const qreal x = t * 0.62;
    const qreal y = t * 0.74;
    p.drawPolygon(QPolygonF({QPointF(x, y - t * 0.07), QPointF(x + t * 0.16, y - t * 0.07),
                             QPointF(x + t * 0.16, y - t * 0.15), QPointF(x + t * 0.32, y),
                             QPointF(x + t * 0.16, y + t * 0.15), QPointF(x + t * 0.16, y + t * 0.07),
                             QPointF(x, y + t * 0.07)}));
    return QIcon(pixmap);
}

QIcon glifoSair(int tamanho)
{
    QPixmap pixmap = tela(tamanho);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The coordinates below are on a 32 x 32 grid; the scale also stretches the pen width.
    p.scale(tamanho / 32.0, tamanho / 32.0);
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The frame is left open on the right between 8 and 24, where the arrow's shaft passes at 16.
    p.drawPolyline(QPolygonF({QPointF(17, 8), QPointF(17, 4), QPointF(5, 4), QPointF(5, 28), QPointF(17, 28),
                              QPointF(17, 24)}));
    p.drawLine(QPointF(11, 16), QPointF(28, 16));
    p.drawPolyline(QPolygonF({QPointF(23, 11), QPointF(28, 16), QPointF(23, 21)}));
    return QIcon(pixmap);
}
