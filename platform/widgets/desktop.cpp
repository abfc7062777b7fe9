#include "desktop.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTranslator>

#include <memory>

namespace widgets {

namespace {

// The palette a field had before it took the focus colour.
constexpr const char *kOwnPalette = "widgets_ownPalette";
constexpr const char *kHadOwnPalette = "widgets_hadOwnPalette";

bool takesFocusColour(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QPlainTextEdit *>(w)
           || qobject_cast<const QTextEdit *>(w);
}

class FocusColour : public QObject
{
public:
    explicit FocusColour(QObject *parent) : QObject(parent) {}
    QColor colour;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::FocusIn && type != QEvent::FocusOut)
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w || !takesFocusColour(w))
            return false;
        if (type == QEvent::FocusIn)
            colourIn(w);
        else
            colourOut(w);
        return false;
    }

private:
    void colourIn(QWidget *w) const
    {
        if (!w->property(kHadOwnPalette).isValid()) {
            const bool own = w->testAttribute(Qt::WA_SetPalette);
            w->setProperty(kHadOwnPalette, own);
            if (own)
                w->setProperty(kOwnPalette, QVariant::fromValue(w->palette()));
        }
        QPalette p = w->palette();
        p.setColor(QPalette::Base, colour);
        w->setPalette(p);
    }

    static void colourOut(QWidget *w)
    {
        const QVariant own = w->property(kHadOwnPalette);
        if (!own.isValid())
            return;
        // A field without a palette of its own goes back to the inherited one.
        w->setPalette(own.toBool() ? w->property(kOwnPalette).value<QPalette>() : QPalette());
        w->setProperty(kHadOwnPalette, QVariant());
        w->setProperty(kOwnPalette, QVariant());
    }
};

QPointer<FocusColour> g_focusColour;

} // namespace

QString toolkitTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool loadToolkitTranslations(const QLocale &locale, const QString &folder)
{
    auto translator = std::make_unique<QTranslator>(qApp);
    // "qtbase" holds the widgets' and the print support's texts.
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          folder.isEmpty() ? toolkitTranslationsFolder() : folder))
        return false;
    return QCoreApplication::installTranslator(translator.release());
}

void installFocusColour(const QColor &colour)
{
    if (!g_focusColour) {
        g_focusColour = new FocusColour(qApp);
        qApp->installEventFilter(g_focusColour);
    }
    g_focusColour->colour = colour;
}

} // namespace widgets
