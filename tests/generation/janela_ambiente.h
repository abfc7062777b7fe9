#pragma once

// The installation that the generation window's tests run in: a temporary
// program folder with velk.ini (exercise 2013), the year's data folder
// ARQ2013 holding a fresh embedded database with the sample municipality,
// the data module dm on it, and the recording message service.

#include "basedados.h"
#include "database.h"
#include "firebird.h"
#include "pastas.h"
#include "recordingmessageservice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class AmbienteJanela
{
public:
    QTemporaryDir dir;
    std::unique_ptr<Tdm> tdm;
    std::unique_ptr<widgets::RecordingMessageService> caixas;

    // Creates the installation; false (with a test failure) when it cannot.
    bool cria()
    {
        if (!dir.isValid())
            return false;
        setProgramFolder(dir.path());
        QDir(dir.path()).mkpath(QStringLiteral("ARQ2013"));
        QFile ini(QDir(dir.path()).filePath(QStringLiteral("velk.ini")));
        if (!ini.open(QIODevice::WriteOnly))
            return false;
        QString base = dir.path();
        base.replace(u'/', u'\\');
        ini.write(QStringLiteral("[VELK]\r\nano=2013\r\nCaminho_Base_Dados=%1\\\r\n").arg(base).toUtf8());
        ini.close();

        fb::ConnectParams p;
        p.database = caminhoBanco();
        p.user = QStringLiteral("QRTVELK8");
        db::createDatabase(p.database, p, true, false);

        // Dates as the main window sets them at start-up.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        tdm = std::make_unique<Tdm>();
        caixas = std::make_unique<widgets::RecordingMessageService>();
        return true;
    }

    void encerra()
    {
        caixas.reset();
        tdm.reset();
        setProgramFolder(QString());
    }

    QString caminhoBanco() const { return QDir(dir.path()).filePath(QStringLiteral("ARQ2013/VELK2013.FDB")); }
    // TCMCEPARAM.ini of the data folder.
    QString arquivoParametros() const { return QDir(dir.path()).filePath(QStringLiteral("ARQ2013/TCMCEPARAM.ini")); }
    QString arquivoPrograma(const QString &nome) const { return QDir(dir.path()).filePath(nome); }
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

    // Runs one statement on the module's connection and commits it.
    static void executa(const QString &sql)
    {
        fb::Transaction t(dm->Conexao());
        fb::Statement(t, sql).execute();
        t.commit();
    }
};
