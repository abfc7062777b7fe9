#pragma once

// The installation's folders: the program folder with velk.ini, the path
// texts of RetornaCaminho and their native form at the file-system boundary.
//
// Path texts are computed as VELK writes them, with "\" separators (and "/"
// on the server side of a Linux server); caminhoNativo() (funcoes.h) turns
// such a text into a path for this machine just before a file or folder is
// touched.

#include "erros.h"
#include "funcoes.h"

#include <QString>

// The section of the module's own keys in TCMCEPARAM.ini.
inline const QString kSecaoVarur = QStringLiteral("VARUR");

// The folder of the running program (where velk.ini sits), native, without
// a trailing separator. Defaults to the executable's folder.
QString pastaPrograma();
// Sets the program folder (tests, tools); an empty text restores the default.
void definePastaPrograma(const QString &folder);

// The path up to and including the first "VELK_8" (found without regard to
// case, always returned in upper case), or the whole path when it has none.
QString raizVelk(const QString &caminho);

// The keys of section VELK of velk.ini, with their defaults applied.
struct VelkIni
{
    QString ano;                        // exercise year; empty when missing
    QString Servidor;                   // database server; empty for a local installation
    QString ServidorTABDEF;             // Servidor when empty
    QString SO_Servidor;                // "WINDOWS" when empty
    QString Caminho_Base_Dados;         // base folder of the year folders, server-side in a server installation
    QString Diretorio_Servidor;         // the same folder as this workstation reaches it
    QString Caminho_Base_Dados_TABDEF;  // the root of Caminho_Base_Dados when empty (blanks only are kept)
    QString Diretorio_Servidor_TABDEF;  // Diretorio_Servidor when empty or blank
    QString DLL;                        // "fbclient.dll" when empty

    bool servidor() const { return !Servidor.isEmpty(); }
    // "/" when the server is a Linux server ("LINUX", upper case), else "\".
    QString separador() const;

    // velk.ini of the program folder (found without regard to the case of its name).
    static QString arquivo();
    // Reads the file; a missing file or key gives the defaults.
    // Raises profile::ProfileError when the file exists but cannot be read.
    static VelkIni ler();
};

// Whether a year of velk.ini can name the year's database and folders:
// exactly four digits.
bool anoValido(const QString &ano);
// The message of a year of velk.ini that is not valid, the year quoted with
// its control characters shown as "?" and said.
QString textoAnoInvalido(const QString &ano);

// The folder path for a directory code ("D" data folder, "B" database
// folder, "TD" table definitions and the rest of the installation's codes),
// matched without regard to case. Creates the folder for the codes that
// need it (last level only) and raises ErroPasta when it cannot;
// ErroConversao when the year or the number after "DA"/"BA" is not a
// whole number.
QString RetornaCaminho(const QString &codigo);
