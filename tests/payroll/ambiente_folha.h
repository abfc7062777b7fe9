#pragma once

// The installation that the payroll windows' tests run in: a temporary
// program folder with velk.ini (exercise 2013), the data folder ARQ2013
// with a fresh embedded database of the schema, the data module dm on it
// and the recording message service.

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

class AmbienteFolha
{
public:
    QTemporaryDir dir;
    std::unique_ptr<Tdm> tdm;
    std::unique_ptr<widgets::RecordingMessageService> caixas;

    // Creates the installation; false when it cannot.
    bool cria()
    {
        if (!dir.isValid())
            return false;
        setProgramFolder(dir.path());
        QDir(dir.path()).mkpath(QStringLiteral("ARQ2013"));
        QString base = dir.path();
        base.replace(u'/', u'\\');
        escreve(arquivoPrograma(QStringLiteral("velk.ini")),
                QStringLiteral("[VELK]\r\nano=2013\r\nCaminho_Base_Dados=%1\\\r\n").arg(base).toUtf8());
        fb::ConnectParams p;
        p.database = QDir(dir.path()).filePath(QStringLiteral("ARQ2013/VELK2013.FDB"));
        p.user = QStringLiteral("QRTVELK8");
        db::createDatabase(p.database, p, false, false);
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

    QString arquivoPrograma(const QString &nome) const { return QDir(dir.path()).filePath(nome); }
    QString arquivoParametros() const { return QDir(dir.path()).filePath(QStringLiteral("ARQ2013/TCMCEPARAM.ini")); }

    static void escreve(const QString &arquivo, const QByteArray &conteudo)
    {
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    }

    // Statements on the module's connection, committed together.
    static void executa(const QStringList &sqls)
    {
        fb::Transaction t(dm->Conexao());
        for (const QString &sql : sqls)
            fb::Statement(t, sql).execute();
        t.commit();
    }
    static QList<QVariantList> consulta(const QString &sql)
    {
        fb::Transaction t(dm->Conexao(), fb::Transaction::ReadOnly);
        return fb::queryAll(t, sql);
    }
};
