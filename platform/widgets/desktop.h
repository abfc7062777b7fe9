#pragma once

// What the program sets up once for the whole desktop: the locale of the
// toolkit's formatting, the toolkit's own translations (the texts of the
// standard dialogs, the print preview and the context menus) and the
// background colour of the focused edit field.

#include <QColor>
#include <QLocale>
#include <QString>

namespace widgets {

// The folder of the toolkit's translation files of this installation.
QString toolkitTranslationsFolder();

// Makes `locale` the application's locale for the toolkit's formatting,
// whatever the system's: the default locale, which every widget created
// from then on takes (date and number editors, calendars, item views), and
// the size and date columns of the file choosers the toolkit draws itself,
// which it would otherwise write in the system's locale. Call it once the
// application object exists and before the first window is made.
void setApplicationLocale(const QLocale &locale);

// Loads the toolkit's translations for `locale` from `folder` (the
// toolkit's translations folder when empty) and installs them in the
// application, which owns them. Returns false, installing nothing, when no
// file for the locale is there.
bool loadToolkitTranslations(const QLocale &locale, const QString &folder = {});

// From now on the edit field that has the keyboard focus (line edits, combo
// boxes, spin and date boxes, text boxes) shows `colour` as its background;
// leaving the field restores its own palette. Buttons and grids keep theirs.
// Calling it again changes the colour.
void installFocusColour(const QColor &colour);

} // namespace widgets
