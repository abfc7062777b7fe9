#pragma once

// The user and password of the connections that the module makes to the
// product database. They are settings, never part of the source: the user
// defaults to the product's schema owner, the password comes from the
// environment (ISC_PASSWORD) or from whoever fills the struct. The password
// is never logged or written anywhere. The embedded engine (a local path)
// needs neither.

#include <QString>

struct LoginBanco
{
    QString usuario = QStringLiteral("QRTVELK8");
    QString senha;

    // The default user with the password of ISC_PASSWORD (empty when unset).
    static LoginBanco doAmbiente()
    {
        LoginBanco login;
        login.senha = qEnvironmentVariable("ISC_PASSWORD");
        return login;
    }
};
