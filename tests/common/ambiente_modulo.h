#pragma once

// The installation that window tests run in: a temporary program folder with
// velk.ini (exercise 2013, a local installation), the year's data folder
// ARQ2013 holding a fresh embedded database (with the sample municipality
// unless asked otherwise), the data module dm on it and the recording
// message service in place of the message boxes.

#include "basedados.h"
#include "database.h"
#include "firebird.h"
#include "pastas.h"
#include "recordingmessageservice.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QVariantList>

#include <memory>

class AmbienteModulo
{
public:
    QTemporaryDir dir;
    std::unique_ptr<Tdm> tdm;
    std::unique_ptr<widgets::RecordingMessageService> caixas;

    // Creates the installation; false when it cannot.
    bool cria(bool comAmostra = true)
    {
        if (!dir.isValid())
            return false;
        setProgramFolder(dir.path());
        QDir(dir.path()).mkpath(QStringLiteral("ARQ2013"));
        QFile ini(arquivoPrograma(QStringLiteral("velk.ini")));
        if (!ini.open(QIODevice::WriteOnly))
            return false;
        QString base = dir.path();
        base.replace(u'/', u'\\');
        ini.write(QStringLiteral("[VELK]\r\nano=2013\r\nCaminho_Base_Dados=%1\\\r\n").arg(base).toUtf8());
        ini.close();

        fb::ConnectParams p;
        p.database = caminhoBanco();
        p.user = QStringLiteral("QRTVELK8");
        db::createDatabase(p.database, p, comAmostra, false);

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

    // Runs one statement on the module's connection and commits it.
    static void executa(const QString &sql, const QVariantList &parametros = {})
    {
        fb::Transaction t(dm->Conexao());
        fb::Statement st(t, sql);
        for (int i = 0; i < parametros.size(); ++i)
            st.bind(i, parametros.at(i));
        st.execute();
        t.commit();
    }
};
