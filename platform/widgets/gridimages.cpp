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

QImage checkBox(bool ticked)
{
    QImage image = blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(2.5, 2.5, 11, 11);
    p.setPen(QPen(kEdge, 1));
    p.setBrush(face(box));
    p.drawRoundedRect(box, 1.5, 1.5);
    if (ticked) {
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

QImage radio(bool selected)
{
    QImage image = blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(2.5, 2.5, 11, 11);
    p.setPen(QPen(kEdge, 1));
    p.setBrush(face(circle));
    p.drawEllipse(circle);
    if (selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawEllipse(QPointF(8, 8), 2.8, 2.8);
    }
    return image;
}

} // namespace

const QList<QImage> &ImageListBPL()
{
    // QImage needs no application object, so the list may outlive it.
    static const QList<QImage> images{
        arrow(true), arrow(false), checkBox(true), checkBox(false), radio(true), radio(false),
    };
    return images;
}

} // namespace widgets
