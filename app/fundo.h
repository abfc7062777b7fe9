#pragma once

// Modal display over a background.
//
// MostraFormFundo(janela) covers the desktop's work area with a dark,
// translucent, borderless window (the background) and shows the window
// modally above it; the background goes away with the window. A window
// shown this way may call MostraFormFundo again: each call takes the next
// free level (up to five), and its background dims everything below once
// more.
//
// The background is on screen for one timer interval (100 ms on levels
// 1-3, 50 ms on levels 4 and 5) before the window appears; the window's
// modal loop runs inside the background's modal loop.

#include <QDialog>
#include <QPointer>
#include <QRect>

class QTimer;

constexpr int kFundoNiveis = 5;

class TFrmFundo : public QDialog
{
    Q_OBJECT

public:
    // A background for a level (1-5) that shows `janela` once it is on screen.
    TFrmFundo(int nivel, QDialog *janela);
    ~TFrmFundo() override;

    int nivel() const { return m_nivel; }
    // The window that the background shows (cleared if it is destroyed meanwhile).
    QPointer<QDialog> X;
    // Shows X when it fires; enabled when the background comes on screen.
    QTimer *Timer1 = nullptr;

    // The area that a background covers: from the screen's top-left corner
    // to the right and bottom edges of the work area (the screen minus the
    // task bar), so a task bar at the bottom or right stays visible.
    static QRect areaCoberta(const QRect &tela, const QRect &areaUtil);

protected:
    void showEvent(QShowEvent *event) override;
    // Escape and the close box do not close a background: only its window does.
    void reject() override;

private:
    void Timer1Timer();
    void posicionaNaTela();

    int m_nivel;
    bool m_iniciado = false;
};

// One class per nesting level, as the windows of the module name them.
class TFrmFundo2 : public TFrmFundo
{
    Q_OBJECT
public:
    explicit TFrmFundo2(QDialog *janela) : TFrmFundo(2, janela) {}
};
class TFrmFundo3 : public TFrmFundo
{
    Q_OBJECT
public:
    explicit TFrmFundo3(QDialog *janela) : TFrmFundo(3, janela) {}
};
class TFrmFundo4 : public TFrmFundo
{
    Q_OBJECT
public:
    explicit TFrmFundo4(QDialog *janela) : TFrmFundo(4, janela) {}
};
class TFrmFundo5 : public TFrmFundo
{
    Q_OBJECT
public:
    explicit TFrmFundo5(QDialog *janela) : TFrmFundo(5, janela) {}
};

// The background that occupies a level (1-5), or nullptr while it is free.
TFrmFundo *fundoNivel(int nivel);

// Shows an already created window modally over a background and returns
// its modal result: the value the window passed to done() (1 OK, 6 Yes,
// 7 No, ...), with a rejected window (Escape, close box, reject()) giving
// 2 (cancel). The caller keeps and destroys the window. Returns 0 and shows
// nothing when all five levels are in use, and 2 when the window cannot be
// shown (no window).
int MostraFormFundo(QDialog *janela);
