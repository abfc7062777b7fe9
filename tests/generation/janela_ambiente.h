#pragma once

// The installation that the generation window's tests run in (AmbienteModulo,
// with the sample municipality) and the helpers these tests share.

#include "ambiente_modulo.h"

#include <QDir>
#include <QtTest>

class AmbienteJanela : public AmbienteModulo
{
public:
    // A path text (with "\") of a native folder, ending with "\".
    static QString textoPasta(const QString &nativa)
    {
        QString t = nativa;
        t.replace(u'/', u'\\');
        return t.endsWith(u'\\') ? t : t + u'\\';
    }

    // With VARUR_CAPTURA_JANELA=<folder> in the environment, saves a picture
    // of the window there as <nome>.png (to look at the window under a real
    // display: xvfb-run with QT_QPA_PLATFORM=xcb).
    static void captura(QWidget *janela, const QString &nome)
    {
        const QString pasta = qEnvironmentVariable("VARUR_CAPTURA_JANELA");
        if (pasta.isEmpty())
            return;
        QCoreApplication::processEvents();
        janela->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")), "PNG");
    }
};
