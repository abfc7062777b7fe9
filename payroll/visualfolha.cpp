#include "visualfolha.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace folha {

namespace {

// The module's teal and the lighter shade of its grids.
const QColor kTeal(0x40, 0x80, 0x80);
const QColor kTealClaro(0x53, 0xA6, 0xA7);

class Faixa : public QLabel
{
public:
    Faixa(const QString &texto, const QColor &inicio, const QColor &fim, const QColor &cor, int altura,
          QWidget *parent)
        : QLabel(texto, parent)
        , m_inicio(inicio)
        , m_fim(fim)
    {
        setMinimumHeight(altura);
        setContentsMargins(10, 0, 10, 0);
        QFont f = font();
        f.setBold(true);
        if (altura > 30)
            f.setPointSizeF(f.pointSizeF() * 1.25);
        setFont(f);
        QPalette p = palette();
        p.setColor(QPalette::WindowText, cor);
        setPalette(p);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter pintor(this);
        QLinearGradient g(rect().topLeft(), rect().topRight());
        g.setColorAt(0, m_inicio);
        g.setColorAt(1, m_fim);
        pintor.fillRect(rect(), g);
        pintor.end();
        QLabel::paintEvent(event);
    }

private:
    QColor m_inicio;
    QColor m_fim;
};

} // namespace

QLabel *criaFaixaTitulo(const QString &titulo, QWidget *parent)
{
    auto *faixa = new Faixa(titulo, kTeal, kTealClaro, Qt::white, 38, parent);
    faixa->setObjectName(QStringLiteral("faixaTitulo"));
    return faixa;
}

QLabel *criaFaixaSecao(const QString &titulo, QWidget *parent)
{
    auto *faixa = new Faixa(titulo, QColor(0xD9, 0xEC, 0xEC), QColor(0xC5, 0xDA, 0xDA), QColor(0x33, 0x33, 0x33), 24,
                            parent);
    faixa->setObjectName(QStringLiteral("faixaSecao"));
    return faixa;
}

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
    const int base = area.top() + (area.height() + fm.ascent() - fm.descent()) / 2;
    pintor.drawText(area.left(), base, text());
    const int ponto = fm.horizontalAdvance(u'.');
    int x = area.left() + fm.horizontalAdvance(text()) + ponto;
    QString pontos;
    while (x + ponto <= area.right()) {
        pontos += u'.';
        x += ponto;
    }
    pintor.drawText(area.left() + fm.horizontalAdvance(text()) + ponto, base, pontos);
}

} // namespace folha
