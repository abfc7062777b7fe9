#pragma once

// The installation the register windows' tests run in: a temporary program
// folder with velk.ini (exercise 2013), the year's data folder ARQ2013
// holding a fresh embedded database with the sample municipality, the data
// module dm on it, and the recording message service.

#include "basedados.h"
#include "database.h"
#include "firebird.h"
#include "pastas.h"
#include "recordingmessageservice.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

class AmbienteCadastros
{
public:
    QTemporaryDir dir;
    std::unique_ptr<Tdm> tdm;
    std::unique_ptr<widgets::RecordingMessageService> caixas;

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
        p.database = QDir(dir.path()).filePath(QStringLiteral("ARQ2013/VELK2013.FDB"));
        p.user = QStringLiteral("QRTVELK8");
        db::createDatabase(p.database, p, true, false);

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

    // Runs statements on the module's connection and commits them.
    static void executa(const QString &sql, const QVariantList &parametros = {})
    {
        fb::Transaction t(dm->Conexao());
        fb::Statement st(t, sql);
        for (int i = 0; i < parametros.size(); ++i)
            st.bind(i, parametros.at(i));
        st.execute();
        t.commit();
    }

    // The first column of the first row (invalid when none), read in a
    // transaction of its own: what another user of the database would see.
    static QVariant valor(const QString &sql, const QVariantList &parametros = {})
    {
        fb::Transaction t(dm->Conexao(), fb::Transaction::ReadOnly);
        const QVariant v = fb::queryValue(t, sql, parametros);
        t.commit();
        return v;
    }

    static int conta(const QString &tabela)
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt();
    }

    // Shows a window as the main window would (without a modal loop) and
    // waits until it is on screen with its opening done.
    static bool mostra(QDialog &janela)
    {
        janela.show();
        return QTest::qWaitForWindowExposed(&janela);
    }

    // Acts on the next modal dialog once it is shown (a dialog that the
    // window opens with exec()).
    static void quandoModal(std::function<void(QWidget *)> acao)
    {
        QTimer::singleShot(0, [acao] {
            QWidget *modal = QApplication::activeModalWidget();
            QVERIFY(modal);
            QVERIFY(QTest::qWaitForWindowExposed(modal));
            acao(modal);
        });
    }
};
