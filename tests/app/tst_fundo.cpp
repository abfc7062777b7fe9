/*
 * Tests MostraFormFundo, which runs a dialog modally above a translucent background window and
 * returns the dialog's result as a number. The call blocks, so each test gives its dialog a script
 * that runs inside the modal loop, records what is on screen and then closes the dialog; the
 * checks follow once the call has returned. fundoNivel gives the background open at a level, or
 * null when that level is free. Nested calls take successive levels, and areaCoberta, which
 * computes the covered rectangle, is tested on its own without windows.
 */
#include "fundo.h"
#include "messageservice.h"

#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <functional>


namespace {

// A window that runs a script once it is on screen (inside its own modal loop).
class ScriptedDialog : public QDialog
{
public:
    // Set this before the dialog is shown. The script must end the dialog itself, or the modal
    // call never returns.
    std::function<void(ScriptedDialog *)> onShown;

protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        // The zero timer delays the script until the event loop runs; called directly it would run
        // in the middle of show(), before the modal loop has started. Passing this as context
        // drops the call if the dialog is destroyed first.
        if (onShown)
            QTimer::singleShot(0, this, [this] { onShown(this); });
    }
};

// What a level looked like while its window was open.
struct LevelSeen
{
    bool backgroundVisible = false;
    bool backgroundModal = false;
    bool windowVisible = false;
    bool windowModal = false;
    bool frameless = false;
    qreal opacity = 0;
    QRect geometry;
    int level = 0;
    QString className;
};

// Has to be called from a script, while the window is open. If the level has no background,
// everything keeps its default, the window's own flags included, so a later check on any of them
// fails.
LevelSeen look(int level, QDialog *window)
{
    LevelSeen s;
    if (TFrmFundo *b = fundoNivel(level)) {
        s.backgroundVisible = b->isVisible();
        s.backgroundModal = b->isModal();
        s.frameless = b->windowFlags().testFlag(Qt::FramelessWindowHint);
        s.opacity = b->windowOpacity();
        s.geometry = b->geometry();
        s.level = b->nivel();
        s.className = b->metaObject()->className();
        s.windowVisible = window->isVisible();
        s.windowModal = window->isModal();
    }
    return s;
}

} // namespace

class TstFundo : public QObject
{
    Q_OBJECT

private slots:
    void showsTheWindowOverABackgroundAndGivesItsResult_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("expected");
        QTest::newRow("accepted") << "accept" << 1;
        // QDialog::Rejected is 0, but the caller gets 2, the same number as when there is no
        // window at all. Accepted stays 1, and other results such as 6 pass through unchanged.
        QTest::newRow("rejected") << "reject" << 2;
        QTest::newRow("close box") << "close" << 2;
        QTest::newRow("own result (yes)") << "done6" << 6;
    }

    void showsTheWindowOverABackgroundAndGivesItsResult()
    {
        QFETCH(QString, how);
        QFETCH(int, expected);

        ScriptedDialog window;
        LevelSeen seen;
        QPointer<TFrmFundo> background;
        window.onShown = [&](ScriptedDialog *w) {
            seen = look(1, w);
            // The QPointer turns null when the background is deleted, which lets the test check
            // for deletion after the call and not merely for hiding.
            background = fundoNivel(1);
            if (how == "accept")
                w->accept();
            else if (how == "reject")
                w->reject();
            else if (how == "close")
                w->close();
            else
                w->done(6);
        };
        QCOMPARE(MostraFormFundo(&window), expected);

        QVERIFY(seen.backgroundVisible);
        QVERIFY(seen.backgroundModal);
        QVERIFY(seen.windowVisible);
        QVERIFY(seen.windowModal);
        QVERIFY(seen.frameless);
        // 200/255 is about 0.784. The tolerance of 0.01 spans some two and a half steps of 1/255,
        // so an opacity stored as a whole byte still matches.
        QVERIFY(qAbs(seen.opacity - 200.0 / 255.0) < 0.01);
        QScreen *screen = QGuiApplication::primaryScreen();
        QCOMPARE(seen.geometry, TFrmFundo::areaCoberta(screen->geometry(), screen->availableGeometry()));
        // The background disappears with its window and frees its level.
        QVERIFY(background.isNull());
        QCOMPARE(fundoNivel(1), nullptr);
        QVERIFY(!window.isVisible());
    }

    void nestsFiveLevelsAndASixthShowsNothing()
    {
        QList<ScriptedDialog *> windows;
        for (int i = 0; i < 5; ++i)
            windows.append(new ScriptedDialog);
        ScriptedDialog sixth;
        bool sixthShown = false;
        sixth.onShown = [&](ScriptedDialog *w) {
            sixthShown = true;
            w->reject();
        };

        QList<LevelSeen> seen(5);
        // -1 marks a nested call that never returned; it differs from the 0 that a refused call
        // gives.
        QList<int> innerResults(5, -1);
        bool allBusyAtTheTop = false;
        for (int i = 0; i < 5; ++i) {
            // i is captured by value because the script runs after the loop that made it has
            // ended; the rest is captured by reference and outlives the calls.
            windows[i]->onShown = [&, i](ScriptedDialog *w) {
                seen[i] = look(i + 1, w);
                if (i < 4) {
                    // Blocks until the next window has closed, so the levels open from 1 to 5 and
                    // finish from 5 back to 1. Each script reaches its own done() only after the
                    // inner result is stored.
                    innerResults[i] = MostraFormFundo(windows[i + 1]);
                } else {
                    allBusyAtTheTop = fundoNivel(1) && fundoNivel(2) && fundoNivel(3) && fundoNivel(4)
                                      && fundoNivel(5);
                    innerResults[i] = MostraFormFundo(&sixth);
                }
                // Each level answers with its own result, so a mix-up between levels shows.
                w->done(10 + i);
            };
        }

        QCOMPARE(MostraFormFundo(windows[0]), 10);
        const QStringList classes{"TFrmFundo", "TFrmFundo2", "TFrmFundo3",
                                  "TFrmFundo4", "TFrmFundo5"};
        for (int i = 0; i < 5; ++i) {
            QVERIFY2(seen[i].backgroundVisible, qPrintable(QString("level %1").arg(i + 1)));
            QCOMPARE(seen[i].level, i + 1);
            QCOMPARE(seen[i].className, classes[i]);
        }
        QVERIFY(allBusyAtTheTop);
        // Window i ends with 10 + i, and its result lands in the slot of the window that opened
        // it: 11 to 14 in the first four. The last slot holds the 0 of the refused sixth call, and
        // the outermost 10 goes to the test itself.
        QCOMPARE(innerResults, QList<int>({11, 12, 13, 14, 0}));
        QVERIFY(!sixthShown);
        for (int level = 1; level <= kFundoNiveis; ++level)
            QCOMPARE(fundoNivel(level), nullptr);
        qDeleteAll(windows);
    }

    void freedLevelIsTakenAgain()
    {
        // After a nested call returns, the next call at that depth takes the
        // freed level again rather than a new one.
        ScriptedDialog outer, first, second;
        int firstLevel = 0, secondLevel = 0;
        first.onShown = [&](ScriptedDialog *w) {
            firstLevel = fundoNivel(2) ? 2 : 0;
            w->accept();
        };
        second.onShown = [&](ScriptedDialog *w) {
            // Level 3 must be free as well, otherwise a second window placed one level deeper
            // would go unnoticed.
            secondLevel = fundoNivel(2) && !fundoNivel(3) ? 2 : 0;
            w->accept();
        };
        outer.onShown = [&](ScriptedDialog *w) {
            MostraFormFundo(&first);
            MostraFormFundo(&second);
            w->accept();
        };
        QCOMPARE(MostraFormFundo(&outer), 1);
        QCOMPARE(firstLevel, 2);
        QCOMPARE(secondLevel, 2);
    }

    void escapeOnTheBackgroundDoesNotCloseIt()
    {
        ScriptedDialog window;
        // The outcome is kept in a flag and checked after the call. A failing QVERIFY inside the
        // script would leave the lambda before accept(), and the modal loop would go on waiting.
        bool stillThere = false;
        window.onShown = [&](ScriptedDialog *w) {
            TFrmFundo *background = fundoNivel(1);
            QTest::keyClick(background, Qt::Key_Escape);
            background->close();
            stillThere = background->isVisible() && fundoNivel(1) == background;
            w->accept();
        };
        QCOMPARE(MostraFormFundo(&window), 1);
        QVERIFY(stillThere);
    }

    void noWindowGivesCancelAndLeavesNoBackground()
    {
        QCOMPARE(MostraFormFundo(nullptr), 2);
        QCOMPARE(fundoNivel(1), nullptr);
    }

    void coversTheWorkAreaFromTheScreenCorner_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<QRect>("expected");
        const QRect screen(0, 0, 1920, 1080);
        QTest::newRow("task bar at the bottom") << screen << QRect(0, 0, 1920, 1040) << QRect(0, 0, 1920, 1040);
        QTest::newRow("task bar at the right") << screen << QRect(0, 0, 1860, 1080) << QRect(0, 0, 1860, 1080);
        // At the top or left the background still starts at the corner and
        // so covers the task bar.
        QTest::newRow("task bar at the top") << screen << QRect(0, 40, 1920, 1040) << QRect(0, 0, 1920, 1080);
        // The size reaches from the screen's corner to the far edge of the work area: 60 + 1860 =
        // 1920 wide.
        QTest::newRow("task bar at the left") << screen << QRect(60, 0, 1860, 1080) << QRect(0, 0, 1920, 1080);
        QTest::newRow("no task bar") << screen << screen << screen;
        // A null rectangle has no far edge to use, so the whole screen is covered.
        QTest::newRow("work area unknown") << screen << QRect() << screen;
        // The corner is that of the screen in question: x stays 1920 and does not fall back to 0.
        QTest::newRow("second screen to the right")
            << QRect(1920, 0, 1280, 1024) << QRect(1920, 0, 1280, 984) << QRect(1920, 0, 1280, 984);
    }

    void coversTheWorkAreaFromTheScreenCorner()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, workArea);
        QFETCH(QRect, expected);
        QCOMPARE(TFrmFundo::areaCoberta(screen, workArea), expected);
    }
};

QTEST_MAIN(TstFundo)
#include "tst_fundo.moc"
