#pragma once

// A test installation of the module: a program folder (a temporary folder)
// with velk.ini, and the year's database made from db/ on the embedded
// engine, owned by the product's schema owner as the module connects.
//
//     InstalacaoTeste inst;
//     inst.criaBanco("2013");
//     inst.escreveVelk({"ano=2013", inst.linhaBase()});
//     inst.executa("INSERT INTO CADCLI ...");

#include "database.h"
#include "firebird.h"
#include "pastas.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

class InstalacaoTeste
{
public:
    InstalacaoTeste()
    {
        if (!m_dir.isValid())
            throw std::runtime_error("no temporary folder");
        setProgramFolder(m_dir.path());
    }
    ~InstalacaoTeste() { setProgramFolder({}); }

    QString programa() const { return m_dir.path(); }
    QString arquivoPrograma(const QString &nome) const { return QDir(m_dir.path()).filePath(nome); }
    // The folder of the year folders, native.
    QString dados() const { return QDir(m_dir.path()).filePath(QStringLiteral("dados")); }
    QString banco(const QString &ano = QStringLiteral("2013")) const
    {
        return dados() + QStringLiteral("/ARQ") + ano + QStringLiteral("/VELK") + ano + QStringLiteral(".FDB");
    }
    // The velk.ini line that points at dados(), written as the product writes paths.
    QString linhaBase() const
    {
        QString texto = dados() + u'/';
        texto.replace(u'/', u'\\');
        return QStringLiteral("Caminho_Base_Dados=") + texto;
    }

    // Writes velk.ini with section VELK and these "key=value" lines.
    void escreveVelk(const QStringList &linhas) const
    {
        escreve(arquivoPrograma(QStringLiteral("velk.ini")), QStringLiteral("[VELK]\r\n") + linhas.join("\r\n") + "\r\n");
    }
    void removeVelk() const { QFile::remove(arquivoPrograma(QStringLiteral("velk.ini"))); }

    // TCMCEPARAM.ini of a year's data folder, section VARUR.
    void escreveParametros(const QStringList &linhas, const QString &ano = QStringLiteral("2013")) const
    {
        QDir().mkpath(dados() + QStringLiteral("/ARQ") + ano);
        escreve(dados() + QStringLiteral("/ARQ") + ano + QStringLiteral("/TCMCEPARAM.ini"),
                QStringLiteral("[VARUR]\r\n") + linhas.join("\r\n") + "\r\n");
    }

    // A new database of the schema, without sample data.
    void criaBanco(const QString &ano = QStringLiteral("2013")) const
    {
        QDir().mkpath(dados() + QStringLiteral("/ARQ") + ano);
        db::createDatabase(banco(ano), parametros(ano), false, false);
    }

    // Runs statements in one transaction of a connection of the test's own.
    void executa(const QStringList &sqls, const QString &ano = QStringLiteral("2013")) const
    {
        fb::Connection c;
        c.open(parametros(ano));
        fb::Transaction t(c);
        for (const QString &sql : sqls)
            fb::Statement(t, sql).execute();
        t.commit();
    }
    void executa(const QString &sql, const QString &ano = QStringLiteral("2013")) const
    {
        executa(QStringList{sql}, ano);
    }
    QList<QVariantList> consulta(const QString &sql, const QString &ano = QStringLiteral("2013")) const
    {
        fb::Connection c;
        c.open(parametros(ano));
        fb::Transaction t(c, fb::Transaction::ReadOnly);
        return fb::queryAll(t, sql);
    }

    fb::ConnectParams parametros(const QString &ano) const
    {
        fb::ConnectParams p;
        p.user = QStringLiteral("QRTVELK8");
        p.database = banco(ano);
        return p;
    }

private:
    static void escreve(const QString &arquivo, const QString &texto)
    {
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write a test file");
        f.write(texto.toLatin1());
    }

    QTemporaryDir m_dir;
};
