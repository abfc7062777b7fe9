/*
 * Gives the toolkit's formatting and its translated texts one and the same locale.
 */
#include "idioma.h"

#include "desktop.h"

QLocale localeModulo()
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

bool configuraIdioma()
{
    widgets::setApplicationLocale(localeModulo());
    return widgets::loadToolkitTranslations(localeModulo());
}
