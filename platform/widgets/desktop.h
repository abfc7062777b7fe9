#pragma once

// What the program sets up once for the whole desktop: the toolkit's own
// translations (the texts of the standard dialogs, the print preview and
// the context menus) and the background colour of the focused edit field.

#include <QColor>
#include <QLocale>
#include <QString>

namespace widgets {

// The folder of the toolkit's translation files of this installation.
QString toolkitTranslationsFolder();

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
