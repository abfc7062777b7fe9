/*
 * Paints and shows a fixed-size wait window without image files. The constructor draws the
 * background and the hourglass once into pixmaps, hands them to labels and lays the message and
 * the gauge over them. One outline helper serves the painted border, the clip of the soft band and
 * the window mask, so their corners use the same radius. Callers work on the child widgets
 * directly, and setVisible reads the gauge's range when the window is shown.
 */
#include "aguarde.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScreen>

namespace {

constexpr int kLargura = 386;
constexpr int kAltura = 90;
constexpr int kRaio = 10;

const QColor kVerdeAzulado(0x40, 0x80, 0x80);   // the module's bar colour
const QColor kPreenchimento(0x80, 0xFF, 0x00);

QPainterPath contornoArredondado(const QRectF &r)
{
    QPainterPath path;
    path.addRoundedRect(r, kRaio, kRaio);
    return path;
}

QPixmap figuraDeFundo()
{
    QPixmap pm(kLargura, kAltura);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, kAltura);
    g.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
    g.setColorAt(1.0, QColor(0xDC, 0xEA, 0xEA));
    p.setPen(QPen(kVerdeAzulado, 2));
    p.setBrush(g);
    // The 2-pixel pen is centred on the outline, so the inset of 1 keeps the whole stroke inside
    // the pixmap: a left edge at x = 1 paints from 0 to 2.
    p.drawPath(contornoArredondado(QRectF(1, 1, kLargura - 2, kAltura - 2)));
    // A soft band behind the hourglass.
    QLinearGradient band(0, 0, 90, 0);
    band.setColorAt(0.0, QColor(0x40, 0x80, 0x80, 60));
    band.setColorAt(1.0, QColor(0x40, 0x80, 0x80, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    // Clipping 2 pixels in keeps the band off the border. The gradient is fully transparent from x
    // = 90 on, so the rectangle's right edge at 94 never shows.
    p.setClipPath(contornoArredondado(QRectF(2, 2, kLargura - 4, kAltura - 4)));
    p.drawRect(2, 2, 92, kAltura - 4);
    return pm;
}

QPixmap figuraAmpulheta(const QSize &size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = 40, h = 58;
    // Centres the 40 by 58 drawing; a label of 84 by 87 gives an offset of (22, 14.5).
    p.translate((size.width() - w) / 2.0, (size.height() - h) / 2.0);

    // Glass.
    QPainterPath glass;
    glass.moveTo(6, 6);
    glass.lineTo(w - 6, 6);
    // The curves narrow to a neck 6 units wide, from x = 17 to 23 at half height, and widen again
    // below it.
    glass.cubicTo(w - 6, 22, w / 2 + 3, 24, w / 2 + 3, h / 2);
    glass.cubicTo(w / 2 + 3, h - 24, w - 6, h - 22, w - 6, h - 6);
    glass.lineTo(6, h - 6);
    glass.cubicTo(6, h - 22, w / 2 - 3, h - 24, w / 2 - 3, h / 2);
    glass.cubicTo(w / 2 - 3, 24, 6, 22, 6, 6);
    p.setPen(QPen(QColor(0x30, 0x60, 0x60), 1.5));
    p.setBrush(QColor(0xF4, 0xFA, 0xFA));
    p.drawPath(glass);

    // Sand: what is left on top, the thread falling, the heap below.
    p.setClipPath(glass);
    // The sand is drawn as plain rectangles, and the clip to the glass gives them its curved
    // sides. The clip must be dropped before the wooden ends, which span 0 to 40 while the glass
    // spans only 6 to 34.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE8, 0xB0, 0x30));
    p.drawRect(QRectF(0, 14, w, h / 2 - 14));
    p.drawRect(QRectF(w / 2 - 1, h / 2, 2, h / 2));
    QPainterPath heap;
    heap.moveTo(6, h - 6);
    heap.quadTo(w / 2, h - 26, w - 6, h - 6);
    heap.closeSubpath();
    p.drawPath(heap);
    p.setClipping(false);

    // Wooden ends.
    p.setBrush(kVerdeAzulado);
    p.setPen(QPen(QColor(0x30, 0x60, 0x60), 1));
    p.drawRoundedRect(QRectF(0, 0, w, 6), 2, 2);
    p.drawRoundedRect(QRectF(0, h - 6, w, 6), 2, 2);
    return pm;
}

} // namespace

Tfrmaguarde::Tfrmaguarde(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmaguarde"));
    setWindowTitle(QStringLiteral("Aguarde..."));
    setFixedSize(kLargura, kAltura);
    setWindowOpacity(220.0 / 255.0);
    // The rounded outline gives the window its shape.
    setMask(QRegion(contornoArredondado(QRectF(0, 0, kLargura, kAltura)).toFillPolygon().toPolygon()));

    // Sibling widgets stack in creation order, so the background label has to come first or it
    // would cover the others.
    Img = new QLabel(this);
    Img->setObjectName(QStringLiteral("Img"));
    Img->setGeometry(0, 0, kLargura, kAltura);
    Img->setPixmap(figuraDeFundo());

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(6, 1, 84, 87);
    Image1->setPixmap(figuraAmpulheta(Image1->size()));

    pST = new QLabel(QStringLiteral("Aguarde..."), this);
    pST->setObjectName(QStringLiteral("pST"));
    pST->setGeometry(96, 0, 282, 86);
    pST->setAlignment(Qt::AlignCenter);
    pST->setWordWrap(true);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(16);
    font.setBold(true);
    pST->setFont(font);
    QPalette pal = pST->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    pST->setPalette(pal);

    PROGRESS = new QProgressBar(this);
    PROGRESS->setObjectName(QStringLiteral("PROGRESS"));
    // The top is 90 - 4 - 4 = 82, which leaves 4 pixels free below the 4-pixel gauge.
    PROGRESS->setGeometry(96, kAltura - 4 - 4, 283, 4);
    // A maximum of 1 stands for a gauge nobody has set up; setVisible tests for exactly this
    // value.
    PROGRESS->setRange(0, 1);
    PROGRESS->setValue(0);
    PROGRESS->setTextVisible(false);
    PROGRESS->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: %1; }"
                                           "QProgressBar::chunk { background: %2; }")
                                .arg(kVerdeAzulado.name(), kPreenchimento.name()));
}

void Tfrmaguarde::setVisible(bool visible)
{
    if (visible) {
        // A maximum of 0 also shows the gauge, which Qt then draws as a busy indicator.
        PROGRESS->setVisible(PROGRESS->maximum() != 1);
        // Centred again at each showing. On a 1920 by 1080 screen at the origin, (959, 539) less
        // (192, 44) puts the top left corner at (767, 495). With no screen the position is left
        // alone.
        if (QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen())
            move(s->geometry().center() - rect().center());
    }
    QWidget::setVisible(visible);
}
