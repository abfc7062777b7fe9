#pragma once

// Tdm, the module's data module: the one connection Conexao to the product
// database of the exercise year and the shared datasets that the generation
// run and several windows use.
//
// The connection is closed when the module is created. It opens at the first
// use (Conexao(), Abre()), after ConexaoBeforeConnect has read the year from
// velk.ini, checked that the year's database can be opened and pointed the
// connection at it; when the database is missing the module shows
//   "Base de Dados do sistema não encontrada !!! O Sistema será finalizado."
// and ends: moduloEncerrado() turns true and the signal encerrado tells the
// program to leave its event loop; the use that asked for the connection
// throws ConexaoCancelada, and nothing of the start-up runs after it.
//
// No transaction stays open between user actions: every dataset here reads
// in a read transaction of its own that ends with the read, and the windows'
// saves begin and end their own transactions on Conexao().
//
//     dm->qrAtualiza->setCommandText("SELECT COUNT(*) AS TOT FROM DESDIS");
//     dm->Abre(dm->qrAtualiza);

#include "erros.h"
#include "loginbanco.h"
#include "dataset.h"
#include "firebird.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

class Tdm;

// Thrown by a use of the connection when ConexaoBeforeConnect refused to
// open it: the user has seen the reason (or cancelled the login) and the
// module is ending, so callers let it pass without a message of their own.
class ConexaoCancelada : public ParadaSilenciosa
{
public:
    ConexaoCancelada() : ParadaSilenciosa("connection refused; the module is ending") {}
};

class Tdm : public QObject
{
    Q_OBJECT

public:
    // The first module created becomes the global dm (until it is destroyed).
    explicit Tdm(QObject *parent = nullptr);
    ~Tdm() override;

    // A data module of its own on a new attachment to the database of
    // `origem`, with its login: what runs on a thread of its own (the
    // generation run) never shares a connection or a dataset with the
    // windows. Settles the connection of `origem` first (it may ask for the
    // login), so call it on the windows' thread; the new module connects
    // at its first use. Never the global dm.
    static std::unique_ptr<Tdm> novaConexao(Tdm &origem);

    // --- the connection -------------------------------------------------
    // The one connection, opened first when it is closed. Throws
    // ConexaoCancelada when the year's database cannot be opened (the module
    // ends) and fb::Error when the open itself fails.
    fb::Connection &Conexao();
    bool Conectado() const;
    void Desconecta();
    // The module ends at the system's request: what is open on the
    // connection is rolled back, the connection closes, and every later use
    // throws ConexaoCancelada (the module is ending; nothing is shown).
    void EncerraAPedido();
    // Opens a shared dataset (or any dataset of the module's windows) on the
    // connection, connecting first when needed.
    void Abre(ds::Dataset *dataset);

    // Runs just before the connection opens: reads AnoBanco, tests the year's
    // database and sets the database path. False when the module ends, after
    // a message: kBaseNaoEncontrada when the year's database file does not
    // exist (or velk.ini names no valid year), otherwise what the engine or
    // the system said (a database locked by another program, damaged, empty
    // or a folder, a server that does not answer, a velk.ini that cannot be
    // read).
    bool ConexaoBeforeConnect();
    // True when a database file `arquivo` can be opened in the folder of the
    // directory code (its first "D" read as "B": the database folder as the
    // server sees it). Never raises and shows nothing. When false, `motivo`
    // receives the database and the engine's or the system's message, or
    // stays empty when the file is missing.
    bool TestaConexao(const QString &arquivo, const QString &codigoDiretorio, QString *motivo = nullptr);

    // The exercise year read from velk.ini at the last connect.
    QString AnoBanco;
    // The database path of the connection, set by the last connect.
    QString DataBase() const { return m_params.database; }

    // The user and password of the connection. The user comes from ISC_USER,
    // else from the key USUARIO_BANCO of TCMCEPARAM.ini (section VARUR), else
    // the product's schema owner; the password from ISC_PASSWORD, or from
    // the login prompt when a server installation needs one. Kept in memory
    // only, for the connections the module makes in code.
    LoginBanco login() const;
    // Asks the user for the login (user prefilled); false when cancelled.
    // The program sets the login dialog (pedelogin.h); tests their own.
    using PedeLogin = std::function<bool(LoginBanco &login)>;
    void setPedeLogin(PedeLogin pede) { m_pedeLogin = std::move(pede); }

    // True once the module has been told to end (year database missing,
    // login cancelled, or the system's request: EncerraAPedido). Nothing
    // further of the start-up runs after that.
    bool moduloEncerrado() const { return m_encerrado; }

    // --- shared datasets (children of the module) ----------------------
    ds::Dataset *qrCliente = nullptr;         // SELECT * FROM CADCLI
    ds::Dataset *cdsCadCli = nullptr;         // select * from cadcli (generation window)
    ds::Dataset *cdsAux = nullptr;            // the query of each SIM document writer
    ds::Dataset *cdsXML = nullptr;            // the trial balance result, in memory
    ds::Dataset *CdsNomesArquivos = nullptr;  // paths of the generated files (Endereco)
    ds::Dataset *qrAtualiza = nullptr;        // free SQL with rows

signals:
    // The module is ending: the year's database is missing or the login was
    // cancelled. The program ends its event loop on it.
    void encerrado();

private:
    struct Copia {};
    Tdm(Copia, const fb::ConnectParams &params);
    void criaDatasets();
    void encerraModulo();
    bool resolveLogin(bool servidor);

    fb::Connection m_conexao;
    fb::ConnectParams m_params;
    bool m_loginResolvido = false;
    bool m_encerrado = false;
    // The connection's settings come from another module: no velk.ini, no prompt.
    bool m_copia = false;
    PedeLogin m_pedeLogin;
};

// The module's data module, created at start-up before the main window.
extern Tdm *dm;

// The exercise year of the windows: field MEXER of CADCLI, set when the main
// window is first shown and again when the generation window opens. Read on
// the windows' thread only: a generation run gets the year with the
// window's choices when it starts (geracao::Escolhas::Exercicio).
extern QString Exercicio;

// A key of the module's own settings: TCMCEPARAM.ini in the year's data
// folder, section VARUR. Empty when missing; raises profile::ProfileError
// when the file cannot be read.
QString parametroVarur(const QString &chave);

// What the user reads of a connection that failed: the engine's text, or,
// when another process holds the database (a second copy of the module on
// the embedded engine), a Portuguese sentence that says so.
QString textoFalhaConexao(const fb::Error &erro);

// The message of a missing year database.
inline const QString kBaseNaoEncontrada =
    QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");
inline const QString kErroBaseDados = QStringLiteral("Erro na Base de Dados");
