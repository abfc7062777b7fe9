#include "fundo.h"

#include "messageservice.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <array>
#include <memory>

namespace widgets {

namespace {

std::array<TFrmFundo *, kFundoNiveis> &levels()
{
    static std::array<TFrmFundo *, kFundoNiveis> busy{};
    return busy;
}

std::unique_ptr<TFrmFundo> createBackground(int level, QDialog *window)
{
    switch (level) {
    case 1:
        return std::make_unique<TFrmFundo>(1, window);
    case 2:
        return std::make_unique<TFrmFundo2>(window);
    case 3:
        return std::make_unique<TFrmFundo3>(window);
    case 4:
        return std::make_unique<TFrmFundo4>(window);
    default:
        return std::make_unique<TFrmFundo5>(window);
    }
}

// The screen that the user is working on: the active window's, else the primary one.
QScreen *workScreen()
{
    if (QWidget *active = QApplication::activeWindow()) {
        if (QScreen *s = active->screen())
            return s;
    }
    return QGuiApplication::primaryScreen();
}

constexpr int kCancel = int(MessageButton::Cancel);

} // namespace

TFrmFundo::TFrmFundo(int level, QDialog *window)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , X(window)
    , Timer1(new QTimer(this))
    , m_level(level)
{
    Q_ASSERT(level >= 1 && level <= kFundoNiveis);
    levels()[size_t(m_level - 1)] = this;

    setObjectName(QStringLiteral("FrmFundo%1").arg(level == 1 ? QString() : QString::number(level)));
    setWindowOpacity(200.0 / 255.0);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x53, 0x53, 0x53));
    setPalette(pal);
    QFont f(QStringLiteral("Tahoma"));
    setFont(f);

    Timer1->setSingleShot(true);
    Timer1->setInterval(level <= 3 ? 100 : 50);
    connect(Timer1, &QTimer::timeout, this, &TFrmFundo::Timer1Timer);

    placeOnScreen();
}

TFrmFundo::~TFrmFundo()
{
    TFrmFundo *&slot = levels()[size_t(m_level - 1)];
    if (slot == this)
        slot = nullptr;
}

QRect TFrmFundo::coveredArea(const QRect &screen, const QRect &workArea)
{
    const QRect work = workArea.isValid() ? workArea : screen;
    // Right and bottom edges as "one past the last pixel".
    const int right = work.x() + work.width();
    const int bottom = work.y() + work.height();
    return QRect(screen.topLeft(), QPoint(right - 1, bottom - 1));
}

void TFrmFundo::placeOnScreen()
{
    if (QScreen *s = workScreen())
        setGeometry(coveredArea(s->geometry(), s->availableGeometry()));
}

void TFrmFundo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first showing starts the window; the timer gives the background
    // one interval on screen before the window comes up over it.
    if (!m_started) {
        m_started = true;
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
    QPointer<QDialog> window = X;
    int result = kCancel;
    if (!window) {
        done(result);
        return;
    }
    try {
        // Keep the window above this background while it is shown.
        window->createWinId();
        createWinId();
        QWindow *handle = window->windowHandle();
        QPointer<QWindow> previousParent = handle ? handle->transientParent() : nullptr;
        if (handle)
            handle->setTransientParent(windowHandle());
        const int r = window->exec();
        result = r == QDialog::Rejected ? kCancel : r;
        if (window && window->windowHandle())
            window->windowHandle()->setTransientParent(previousParent);
    } catch (...) {
        // A failure while showing the window closes the background; it is not passed on.
        result = kCancel;
    }
    done(result);
}

TFrmFundo *fundoNivel(int level)
{
    if (level < 1 || level > kFundoNiveis)
        return nullptr;
    return levels()[size_t(level - 1)];
}

int MostraFormFundo(QDialog *window)
{
    int level = 0;
    for (int i = 1; i <= kFundoNiveis && level == 0; ++i) {
        if (!fundoNivel(i))
            level = i;
    }
    if (level == 0)
        return 0;   // every level is in use: nothing is shown
    if (!window)
        return kCancel;

    // The background frees its level when it is destroyed, also when
    // an exception passes through here on its way to the caller.
    std::unique_ptr<TFrmFundo> background = createBackground(level, window);
    return background->exec();
}

} // namespace widgets
