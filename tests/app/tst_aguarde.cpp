/*
 * Checks the wait window's initial state, its place on the screen, its gauge and the wrapping of
 * its message. Each test builds its own Tfrmaguarde and sets pST and PROGRESS directly, as callers
 * do. Tests that depend on layout or painting first wait until the window is exposed, because
 * geometry and visibility are not settled before that.
 */
#include "aguarde.h"

#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QtTest>


class TstAguarde : public QObject
{
    Q_OBJECT

private slots:
    void startsAsABorderlessWindowWithItsMessage()
    {
        Tfrmaguarde w;
        QVERIFY(w.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(w.size(), QSize(386, 90));
        QCOMPARE(w.windowTitle(), QString("Aguarde..."));
        QCOMPARE(w.pST->text(), QString("Aguarde..."));
        QCOMPARE(w.PROGRESS->maximum(), 1);
        QCOMPARE(w.PROGRESS->value(), 0);
        // Compared with a tolerance, since the opacity, about 0.863, may be rounded when it is
        // stored.
        QVERIFY(qAbs(w.windowOpacity() - 220.0 / 255.0) < 0.01);
    }

    void gaugeShowsOnlyWhenAMaximumWasSet_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<bool>("visible");
        QTest::newRow("left at 1") << 1 << false;
        QTest::newRow("set to 10") << 10 << true;
        // A maximum of 0 also counts as set; only the initial 1 leaves the gauge hidden in these
        // cases.
        QTest::newRow("set to 0 (nothing to count)") << 0 << true;
    }

    void gaugeShowsOnlyWhenAMaximumWasSet()
    {
        QFETCH(int, maximum);
        QFETCH(bool, visible);
        Tfrmaguarde w;
        w.PROGRESS->setMaximum(maximum);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.PROGRESS->isVisible(), visible);
    }

    void isCentredOnItsScreen()
    {
        Tfrmaguarde w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPoint centre = w.screen()->geometry().center();
        // Two pixels of slack, because the centre of a rectangle with an even side falls between
        // pixels and is rounded.
        QVERIFY2((w.geometry().center() - centre).manhattanLength() <= 2,
                 qPrintable(QString("window centre %1,%2").arg(w.geometry().center().x()).arg(w.geometry().center().y())));
    }

    void gaugeFillsInProportionToTheProgress_data()
    {
        QTest::addColumn<int>("progress");
        QTest::newRow("none") << 0;
        QTest::newRow("four of ten") << 4;
        QTest::newRow("all") << 10;
    }

    void gaugeFillsInProportionToTheProgress()
    {
        QFETCH(int, progress);
        Tfrmaguarde w;
        w.pST->setText("Calculando o balancete...");
        w.PROGRESS->setMaximum(10);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Set after the window is exposed, so the gauge must also follow a change made while it is
        // showing.
        w.PROGRESS->setValue(progress);

        const QImage image = w.grab().toImage();
        const QRect gauge = w.PROGRESS->geometry();
        const QColor filled(0x80, 0xFF, 0x00);
        // Sample across the gauge: a point counts as filled when it lies in
        // the first progress/10 of the bar.
        for (int tenth = 0; tenth < 10; ++tenth) {
            // Samples the middle of each tenth, away from the edge of the filled part. With
            // progress 4, tenth 3 is read at 35 percent and must be filled; tenth 4, at 45
            // percent, must not.
            const int x = gauge.left() + (gauge.width() * (2 * tenth + 1)) / 20;
            // Scales window coordinates to image pixels, which differ when the screen has a device
            // pixel ratio above 1.
            const QColor c = image.pixelColor(x * image.width() / w.width(),
                                              gauge.center().y() * image.height() / w.height());
            QCOMPARE(c == filled, tenth < progress);
        }
    }

    void longMessageWrapsInsideTheWindow()
    {
        Tfrmaguarde w;
        w.pST->setText("Gerando o balancete da despesa de todas as unidades orçamentárias do exercício");
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.pST->wordWrap());
        // The height the wrapped text needs at the label's width must fit the label, or its last
        // lines would be cut.
        QVERIFY(w.pST->heightForWidth(w.pST->width()) <= w.pST->height());
        QVERIFY(w.rect().contains(w.pST->geometry()));
    }
};

QTEST_MAIN(TstAguarde)
#include "tst_aguarde.moc"
