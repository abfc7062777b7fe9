#pragma once

// The login prompt of the database connection: user name (prefilled) and
// password. Shown only when a server installation needs a password and the
// environment gives none.

#include "loginbanco.h"

class QWidget;

// Shows the prompt; on OK fills `login` and returns true. The password is
// kept in memory only.
bool pedeLoginBanco(LoginBanco &login, QWidget *parent = nullptr);
