#pragma once

// A new database without tables in a temporary folder, on the embedded
// engine, for the tests of the layers under the module (the Firebird layer,
// the dataset, the database scripts); the module's own tests run on
// InstalacaoTeste (instalacao_teste.h). The folder and the database go when
// the object goes; a database that cannot be made throws fb::Error.
//
//     ScratchDatabase m_scratch{"layer.fdb"};
//     fb::Connection &m_db = m_scratch.connection();

#include "firebird.h"

#include <QTemporaryDir>

#include <stdexcept>

class ScratchDatabase
{
public:
    explicit ScratchDatabase(const QString &fileName)
    {
        if (!m_dir.isValid())
            throw std::runtime_error("no temporary folder for the test database");
        fb::ConnectParams p;
        p.database = m_dir.filePath(fileName);
        p.user = QStringLiteral("SYSDBA");
        fb::CreateParams c;
        c.forcedWrites = false;
        m_connection.create(p, c);
    }

    fb::Connection &connection() { return m_connection; }
    // A file of the database's folder.
    QString path(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    fb::Connection m_connection;
};
