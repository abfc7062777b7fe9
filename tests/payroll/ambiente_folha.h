#pragma once

// The installation that the payroll windows' tests run in: the shell's test
// installation (velk.ini of exercise 2013 and the year's database of the
// schema), the data module dm on it and the recording message service.

#include "../app/instalacao_teste.h"

#include "basedados.h"
#include "recordingmessageservice.h"

#include <QtTest>

#include <memory>

class AmbienteFolha
{
public:
    InstalacaoTeste instalacao;
    std::unique_ptr<Tdm> tdm;
    std::unique_ptr<widgets::RecordingMessageService> caixas;

    bool cria()
    {
        instalacao.criaBanco();
        instalacao.escreveVelk({QStringLiteral("ano=2013"), instalacao.linhaBase()});
        tdm = std::make_unique<Tdm>();
        caixas = std::make_unique<widgets::RecordingMessageService>();
        return true;
    }

    void encerra()
    {
        caixas.reset();
        tdm.reset();
    }

    // TCMCEPARAM.ini of the year's data folder.
    QString arquivoParametros() const { return instalacao.dados() + QStringLiteral("/ARQ2013/TCMCEPARAM.ini"); }

    // A window of the module, shown as the main window shows it (without the
    // background, which would make the test wait for a modal loop).
    template<typename Janela>
    std::unique_ptr<Janela> abre()
    {
        caixas->clear();
        auto janela = std::make_unique<Janela>();
        janela->show();
        if (!QTest::qWaitForWindowExposed(janela.get()))
            return {};
        return janela;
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
