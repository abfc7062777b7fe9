#include "desktop.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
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

// The file chooser's view of the folder with its size and date columns in
// the application's locale: the toolkit's file model writes them in the
// system's locale whatever the application's is.
class LocaleFileColumns : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != kSize && index.column() != kDate))
            return QIdentityProxyModel::data(index, role);
        const QFileInfo info = files->fileInfo(mapToSource(index));
        const QLocale locale;
        if (index.column() == kDate)
            return locale.toString(info.lastModified(), QLocale::ShortFormat);
        // Folders show no size, as the toolkit's own column.
        return info.isDir() ? QString() : locale.formattedDataSize(info.size());
    }

private:
    static constexpr int kSize = 1;
    static constexpr int kDate = 3;
};

// Gives every file chooser the toolkit draws itself (the system's own
// dialogs format in the system's way) the columns above when it is shown.
class LocaleFileDialogs : public QObject
{
public:
    explicit LocaleFileDialogs(QObject *parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto *dialog = qobject_cast<QFileDialog *>(watched);
        if (dialog && !dialog->proxyModel())
            dialog->setProxyModel(new LocaleFileColumns(dialog));
        return false;
    }
};

QPointer<LocaleFileDialogs> g_fileDialogs;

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

void setApplicationLocale(const QLocale &locale)
{
    QLocale::setDefault(locale);
    if (!g_fileDialogs) {
        g_fileDialogs = new LocaleFileDialogs(qApp);
        qApp->installEventFilter(g_fileDialogs);
    }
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
