#pragma once

// The module speaks and writes Brazilian Portuguese whatever the machine's
// locale: dates, numbers and sizes in the toolkit's dialogs and widgets
// (the file chooser, the print dialog and preview, date and number editors)
// follow pt_BR, and the toolkit's own texts come from its pt_BR
// translations. Called once at start-up, after the application object and
// before the first window.

#include <QLocale>

// The module's locale: Portuguese of Brazil.
QLocale localeModulo();

// Makes localeModulo() the application's locale for the toolkit's
// formatting and installs the toolkit's translations. Returns false when
// the translation files are not installed (the texts stay in English; the
// formatting is Brazilian all the same).
bool configuraIdioma();
