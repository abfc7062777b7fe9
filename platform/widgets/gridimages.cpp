#include "gridimages.h"

#include <QPainter>
#include <QPainterPath>

namespace widgets {

namespace {

const QColor kInk(0x1E, 0x2B, 0x2B);        // arrows, ticks, dots
const QColor kEdge(0x3F, 0x5F, 0x5F);       // box and circle outlines
const QColor kFaceTop(0xFF, 0xFF, 0xFF);
const QColor kFaceBottom(0xE2, 0xEA, 0xEA);

QImage blank()
{
    QImage image(kGridImageSize, kGridImageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage arrow(bool pointingDown)
{
    QImage image = blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF triangle;
    if (pointingDown)
        triangle << QPointF(3.5, 5.5) << QPointF(12.5, 5.5) << QPointF(8.0, 11.0);
    else
        triangle << QPointF(3.5, 11.0) << QPointF(12.5, 11.0) << QPointF(8.0, 5.5);
    // A light rim keeps the arrow visible on the dark and the light titles.
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kInk);
    p.drawPolygon(triangle);
    return image;
}

QLinearGradient face(const QRectF &r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, kFaceTop);
    g.setColorAt(1, kFaceBottom);
    return g;
}

// A check box (square) or a radio button (round), ticked or dotted when marked.
QImage markPicture(bool round, bool marked)
{
    QImage image = blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outline(2.5, 2.5, 11, 11);
    p.setPen(QPen(kEdge, 1));
    p.setBrush(face(outline));
    if (round)
        p.drawEllipse(outline);
    else
        p.drawRoundedRect(outline, 1.5, 1.5);
    if (marked && round) {
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawEllipse(QPointF(8, 8), 2.8, 2.8);
    } else if (marked) {
        QPainterPath tick;
        tick.moveTo(4.8, 8.2);
        tick.lineTo(7.0, 10.6);
        tick.lineTo(11.4, 5.0);
        p.setPen(QPen(kInk, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }
    return image;
}

} // namespace

const QList<QImage> &ImageListBPL()
{
    // QImage needs no application object, so the list may outlive it.
    static const QList<QImage> images{
        arrow(true),
        arrow(false),
        markPicture(false, true),
        markPicture(false, false),
        markPicture(true, true),
        markPicture(true, false),
    };
    return images;
}

} // namespace widgets
