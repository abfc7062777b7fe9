#include "fundo.h"

#include "messageservice.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <array>
#include <memory>

namespace {

std::array<TFrmFundo *, kFundoNiveis> &niveis()
{
    static std::array<TFrmFundo *, kFundoNiveis> ocupados{};
    return ocupados;
}

std::unique_ptr<TFrmFundo> criaFundo(int nivel, QDialog *janela)
{
    switch (nivel) {
    case 1:
        return std::make_unique<TFrmFundo>(1, janela);
    case 2:
        return std::make_unique<TFrmFundo2>(janela);
    case 3:
        return std::make_unique<TFrmFundo3>(janela);
    case 4:
        return std::make_unique<TFrmFundo4>(janela);
    default:
        return std::make_unique<TFrmFundo5>(janela);
    }
}

// The screen that the user is working on: the active window's, else the primary one.
QScreen *telaDeTrabalho()
{
    if (QWidget *ativa = QApplication::activeWindow()) {
        if (QScreen *s = ativa->screen())
            return s;
    }
    return QGuiApplication::primaryScreen();
}

constexpr int kCancelar = int(widgets::MessageButton::Cancel);

} // namespace

TFrmFundo::TFrmFundo(int nivel, QDialog *janela)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , X(janela)
    , Timer1(new QTimer(this))
    , m_nivel(nivel)
{
    Q_ASSERT(nivel >= 1 && nivel <= kFundoNiveis);
    niveis()[size_t(m_nivel - 1)] = this;

    setObjectName(QStringLiteral("FrmFundo%1").arg(nivel == 1 ? QString() : QString::number(nivel)));
    setWindowOpacity(200.0 / 255.0);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x53, 0x53, 0x53));
    setPalette(pal);
    QFont f(QStringLiteral("Tahoma"));
    setFont(f);

    Timer1->setSingleShot(true);
    Timer1->setInterval(nivel <= 3 ? 100 : 50);
    connect(Timer1, &QTimer::timeout, this, &TFrmFundo::Timer1Timer);

    posicionaNaTela();
}

TFrmFundo::~TFrmFundo()
{
    TFrmFundo *&vaga = niveis()[size_t(m_nivel - 1)];
    if (vaga == this)
        vaga = nullptr;
}

QRect TFrmFundo::areaCoberta(const QRect &tela, const QRect &areaUtil)
{
    const QRect util = areaUtil.isValid() ? areaUtil : tela;
    // Right and bottom edges as "one past the last pixel".
    const int direita = util.x() + util.width();
    const int baixo = util.y() + util.height();
    return QRect(tela.topLeft(), QPoint(direita - 1, baixo - 1));
}

void TFrmFundo::posicionaNaTela()
{
    if (QScreen *s = telaDeTrabalho())
        setGeometry(areaCoberta(s->geometry(), s->availableGeometry()));
}

void TFrmFundo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first showing starts the window; the timer gives the background
    // one interval on screen before the window comes up over it.
    if (!m_iniciado) {
        m_iniciado = true;
        Timer1->start();
    }
}

void TFrmFundo::reject()
{
    // The background ends only through its window.
}

void TFrmFundo::Timer1Timer()
{
    Timer1->stop();
    QPointer<QDialog> janela = X;
    int resultado = kCancelar;
    if (!janela) {
        done(resultado);
        return;
    }
    try {
        // Keep the window above this background while it is shown.
        janela->createWinId();
        createWinId();
        QWindow *nativa = janela->windowHandle();
        QPointer<QWindow> paiAnterior = nativa ? nativa->transientParent() : nullptr;
        if (nativa)
            nativa->setTransientParent(windowHandle());
        const int r = janela->exec();
        resultado = r == QDialog::Rejected ? kCancelar : r;
        if (janela && janela->windowHandle())
            janela->windowHandle()->setTransientParent(paiAnterior);
    } catch (...) {
        // A failure while showing the window closes the background; it is not passed on.
        resultado = kCancelar;
    }
    done(resultado);
}

TFrmFundo *fundoNivel(int nivel)
{
    if (nivel < 1 || nivel > kFundoNiveis)
        return nullptr;
    return niveis()[size_t(nivel - 1)];
}

int MostraFormFundo(QDialog *janela)
{
    int nivel = 0;
    for (int i = 1; i <= kFundoNiveis && nivel == 0; ++i) {
        if (!fundoNivel(i))
            nivel = i;
    }
    if (nivel == 0)
        return 0;   // every level is in use: nothing is shown
    if (!janela)
        return kCancelar;

    // The background frees its level when it is destroyed, also when
    // an exception passes through here on its way to the caller.
    std::unique_ptr<TFrmFundo> fundo = criaFundo(nivel, janela);
    return fundo->exec();
}
