// The toolkit's translations and the focus colour, on real widgets.

#include "desktop.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

// QtTest runs the slots in declaration order within one process and one QApplication. Neither
// installing function is given a widget, so what one slot installs can reach the slots after it.
class TstDesktop : public QObject
{
    Q_OBJECT

private slots:
    // First, while nothing is installed: a folder without the files installs nothing.
    void translationsMissingInstallNothing()
    {
        // The folder is checked so that the refusal below comes from missing files and not from a
        // folder that could not be created.
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        QVERIFY(!widgets::loadToolkitTranslations(QLocale(QLocale::Portuguese, QLocale::Brazil), empty.path()));
        // translate() returns the source text when no translator knows it, so the English text
        // shows that nothing was installed.
        QCOMPARE(QCoreApplication::translate("QPrintPreviewDialog", "Fit width"), "Fit width");
    }

    // The installed Brazilian Portuguese files turn the standard dialogs' texts.
    void translationsPortuguese_data()
    {
        QTest::addColumn<QByteArray>("context");
        QTest::addColumn<QByteArray>("source");
        // The lookup needs the exact context and source text, including the & of a shortcut. A row
        // also needs a text whose Portuguese differs from the English, since an equal one counts
        // as untranslated.
        QTest::newRow("preview: fit width") << QByteArray("QPrintPreviewDialog") << QByteArray("Fit width");
        QTest::newRow("preview: zoom out") << QByteArray("QPrintPreviewDialog") << QByteArray("Zoom out");
        QTest::newRow("preview: page setup") << QByteArray("QPrintPreviewDialog") << QByteArray("Page setup");
        QTest::newRow("print dialog: printer") << QByteArray("QPrintDialog") << QByteArray("Print");
        QTest::newRow("file dialog: look in") << QByteArray("QFileDialog") << QByteArray("Look in:");
        QTest::newRow("file dialog: file name") << QByteArray("QFileDialog") << QByteArray("File &name:");
        QTest::newRow("buttons: cancel") << QByteArray("QPlatformTheme") << QByteArray("Cancel");
    }

    void translationsPortuguese()
    {
        QFETCH(QByteArray, context);
        QFETCH(QByteArray, source);
        // The function runs once for each row, while the static loads the files only the first
        // time and keeps the result for the others.
        static const bool loaded =
            widgets::loadToolkitTranslations(QLocale(QLocale::Portuguese, QLocale::Brazil));
        QVERIFY2(loaded, qPrintable(widgets::toolkitTranslationsFolder()));
        const QString text = QCoreApplication::translate(context.constData(), source.constData());
        QVERIFY2(!text.isEmpty() && text != QString::fromLatin1(source), qPrintable(text));
    }

    void focusColour()
    {
        const QColor verde(0xC0, 0xDC, 0xC0);
        widgets::installFocusColour(verde);
        QWidget janela;
        auto *v = new QVBoxLayout(&janela);
        auto *primeiro = new QLineEdit(&janela);
        auto *proprio = new QLineEdit(&janela);   // a field with a palette of its own
        QPalette amarelo = proprio->palette();
        amarelo.setColor(QPalette::Base, Qt::yellow);
        proprio->setPalette(amarelo);
        auto *lista = new QComboBox(&janela);
        lista->setEditable(true);
        auto *botao = new QPushButton(QStringLiteral("OK"), &janela);
        for (QWidget *w : {static_cast<QWidget *>(primeiro), static_cast<QWidget *>(proprio),
                           static_cast<QWidget *>(lista), static_cast<QWidget *>(botao)})
            v->addWidget(w);
        janela.show();
        ativa(janela);
        // The window gives the focus to its first field when shown: start from the button.
        botao->setFocus();
        QTRY_VERIFY(botao->hasFocus());
        // Read while the button has the focus, so these are the colours the widgets must show
        // without the focus colour. If normal were equal to verde, the later checks could not tell
        // the two apart.
        const QColor normal = primeiro->palette().color(QPalette::Base);
        const QColor botaoNormal = botao->palette().color(QPalette::Button);
        QVERIFY(normal != verde);

        primeiro->setFocus();
        QTRY_VERIFY(primeiro->hasFocus());
        QCOMPARE(primeiro->palette().color(QPalette::Base), verde);

        proprio->setFocus();
        QTRY_VERIFY(proprio->hasFocus());
        // Losing the focus restores the first field, while the next one shows verde over its own
        // yellow.
        QCOMPARE(primeiro->palette().color(QPalette::Base), normal);
        QCOMPARE(proprio->palette().color(QPalette::Base), verde);

        lista->setFocus();
        QTRY_VERIFY(lista->hasFocus());
        QCOMPARE(lista->palette().color(QPalette::Base), verde);
        // Back to its own colour, not to the inherited one.
        QCOMPARE(proprio->palette().color(QPalette::Base), QColor(Qt::yellow));

        botao->setFocus();
        QTRY_VERIFY(botao->hasFocus());
        QCOMPARE(lista->palette().color(QPalette::Base), normal);
        // A focused button keeps its Base and Button colours, unlike the fields above.
        QCOMPARE(botao->palette().color(QPalette::Base), normal);
        QCOMPARE(botao->palette().color(QPalette::Button), botaoNormal);

        // A new colour applies from the next field on.
        widgets::installFocusColour(Qt::cyan);
        // This field took verde before; taking cyan now shows that the second call replaces the
        // first colour.
        primeiro->setFocus();
        QTRY_VERIFY(primeiro->hasFocus());
        QCOMPARE(primeiro->palette().color(QPalette::Base), QColor(Qt::cyan));
    }

private:
    // hasFocus() is true only in the active window, so the test waits here for the window system
    // before it moves the focus.
    static void ativa(QWidget &janela)
    {
        janela.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
    }
};

QTEST_MAIN(TstDesktop)
#include "tst_desktop.moc"
