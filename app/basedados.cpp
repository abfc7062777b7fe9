#include "basedados.h"

#include "funcoes.h"
#include "inifile.h"
#include "messageservice.h"
#include "pastas.h"

Tdm *dm = nullptr;
QString Exercicio;

namespace {

const QString kUsuarioPadrao = QStringLiteral("QRTVELK8");

// Page cache of the main connection, in pages: the key PaginasCache of
// velk.ini's section VELK, where the connection's settings are. A month's
// generation reads a year of movement several times, which the engine's
// default of 2,048 pages does not hold; 8,192 pages (64 MB at the product's
// 8 KB pages) when the key is absent or not a positive whole number. The
// engine grants it to the first attachment of the database.
constexpr int kPaginasCachePadrao = 8192;

int paginasCache()
{
    try {
        const int paginas = profile::IniFile(VelkIni::arquivo())
                                .readInteger(QStringLiteral("VELK"), QStringLiteral("PaginasCache"), 0);
        return paginas > 0 ? paginas : kPaginasCachePadrao;
    } catch (const std::exception &) {
        return kPaginasCachePadrao;   // velk.ini was read a moment ago; a read failing now changes nothing else
    }
}

// The message of a year database that is there but cannot be opened, or of
// a velk.ini that cannot be read: what the engine or the system said, so
// that the user can act on it.
QString textoBaseInacessivel(const QString &motivo)
{
    return QStringLiteral("Não foi possível abrir a Base de Dados do sistema:\r\r") + motivo
        + QStringLiteral("\r\rO Sistema será finalizado.");
}

// The engine's text, or for a database held by another process a sentence
// of our own: the engine's says it in English and names its "engine
// instance", which means nothing to the user.
const QString kBaseEmUso = QStringLiteral(
    "A Base de Dados está em uso por outra cópia do módulo (ou por outro programa que abre o arquivo sem um "
    "servidor de banco de dados, o que só um programa por vez pode fazer). Feche a outra cópia e abra o módulo "
    "novamente.");

// A server path goes to the engine as written; a local one becomes native.
QString caminhoBanco(const QString &caminho)
{
    return fb::isRemotePath(caminho) ? caminho : caminhoNativo(caminho);
}

} // namespace

QString textoFalhaConexao(const fb::Error &erro)
{
    return erro.isHeldByAnotherProcess() ? kBaseEmUso : erro.message();
}

QString parametroVarur(const QString &chave)
{
    const QString arquivo = caminhoNativo(RetornaCaminho(QStringLiteral("D")) + QStringLiteral("TCMCEPARAM.ini"));
    return profile::IniFile(arquivo).readString(kSecaoVarur, chave);
}

// ---------------------------------------------------------------------------
// Tdm

Tdm::Tdm(QObject *parent)
    : QObject(parent)
{
    if (!dm)
        dm = this;
    criaDatasets();
}

Tdm::Tdm(Copia, const fb::ConnectParams &params)
    : m_params(params)
    , m_loginResolvido(true)
    , m_copia(true)
{
    criaDatasets();
}

std::unique_ptr<Tdm> Tdm::novaConexao(Tdm &origem)
{
    origem.Conexao();
    return std::unique_ptr<Tdm>(new Tdm(Copia{}, origem.m_params));
}

void Tdm::criaDatasets()
{
    auto dataset = [this](const QString &sql) {
        auto *d = new ds::Dataset(this);
        d->setConnection(&m_conexao);
        d->setCommandText(sql);
        return d;
    };
    qrCliente = dataset(QStringLiteral("SELECT * FROM CADCLI"));
    cdsCadCli = dataset(QStringLiteral("select * from cadcli"));
    cdsAux = dataset({});
    qrAtualiza = dataset({});

    cdsXML = new ds::Dataset(this);

    CdsNomesArquivos = new ds::Dataset(this);
    CdsNomesArquivos->setFieldDefs({ds::FieldDef::text(QStringLiteral("Endereco"), 100)});
    CdsNomesArquivos->createDataSet();
}

Tdm::~Tdm()
{
    try {
        m_conexao.close();
    } catch (const fb::Error &) {
        // the process is ending; the engine drops the attachment anyway
    }
    if (dm == this)
        dm = nullptr;
}

fb::Connection &Tdm::Conexao()
{
    if (!m_conexao.isOpen()) {
        if (m_encerrado || (!m_copia && !ConexaoBeforeConnect()))
            throw ConexaoCancelada();
        m_conexao.open(m_params);
    }
    return m_conexao;
}

bool Tdm::Conectado() const
{
    return m_conexao.isOpen();
}

void Tdm::Desconecta()
{
    m_conexao.close();
}

void Tdm::EncerraAPedido()
{
    m_encerrado = true;
    try {
        m_conexao.close();
    } catch (const fb::Error &) {
        // the attachment is dropped all the same; the process is ending
    }
}

void Tdm::Abre(ds::Dataset *dataset)
{
    Conexao();
    dataset->setConnection(&m_conexao);
    dataset->open();
}

LoginBanco Tdm::login() const
{
    LoginBanco l;
    l.usuario = m_params.user.isEmpty() ? kUsuarioPadrao : m_params.user;
    l.senha = m_params.password;
    return l;
}

// Settles the user and password once per run. Returns false when the user
// cancelled the login prompt.
bool Tdm::resolveLogin(bool servidor)
{
    if (m_loginResolvido)
        return true;
    LoginBanco l;
    const QString usuarioAmbiente = qEnvironmentVariable("ISC_USER");
    QString usuarioIni;
    try {
        usuarioIni = parametroVarur(QStringLiteral("USUARIO_BANCO"));
    } catch (const std::exception &) {
        // an unreadable settings file leaves the default user
    }
    l.usuario = !usuarioAmbiente.isEmpty() ? usuarioAmbiente
             : !usuarioIni.isEmpty()    ? usuarioIni
                                        : kUsuarioPadrao;
    l.senha = qEnvironmentVariable("ISC_PASSWORD");
    // The embedded engine checks no password; a server does. A program
    // without windows asks nobody: the server refuses the empty password.
    if (servidor && l.senha.isEmpty() && m_pedeLogin && !m_pedeLogin(l))
        return false;
    m_params.user = l.usuario;
    m_params.password = l.senha;
    m_loginResolvido = true;
    return true;
}

bool Tdm::ConexaoBeforeConnect()
{
    VelkIni ini;
    QString motivo;
    try {
        ini = VelkIni::ler();
    } catch (const std::exception &e) {
        // velk.ini is there but cannot be read: the user is told why, not
        // that the database is missing.
        motivo = QString::fromStdString(e.what());
    }
    AnoBanco = ini.ano;
    const QString arquivo = QStringLiteral("VELK") + AnoBanco + QStringLiteral(".FDB");

    // The year names the database file and the year's folders: a year that
    // is there but not four digits (a path, a control character) is said
    // to be what it is, before any login is asked.
    if (motivo.isEmpty() && !AnoBanco.isEmpty() && !anoValido(AnoBanco)) {
        widgets::showMessage(kErroBaseDados, widgets::MessageIcon::Error,
                             textoAnoInvalido(AnoBanco) + QStringLiteral("\r\rO Sistema será finalizado."));
        encerraModulo();
        return false;
    }
    if (motivo.isEmpty() && !resolveLogin(ini.servidor())) {
        encerraModulo();
        return false;
    }
    if (motivo.isEmpty() && anoValido(AnoBanco) && TestaConexao(arquivo, QStringLiteral("D"), &motivo)) {
        // The main connection uses the client library the program is linked with.
        m_params.clientLibrary.clear();
        m_params.pageBuffers = paginasCache();
        m_params.database = caminhoBanco(RetornaCaminho(QStringLiteral("B")) + arquivo);
        return true;
    }
    widgets::showMessage(kErroBaseDados, widgets::MessageIcon::Error,
                         motivo.isEmpty() ? kBaseNaoEncontrada : textoBaseInacessivel(motivo));
    encerraModulo();
    return false;
}

bool Tdm::TestaConexao(const QString &arquivo, const QString &codigoDiretorio, QString *motivo)
{
    if (motivo)
        motivo->clear();
    QString banco;
    try {
        const VelkIni ini = VelkIni::ler();
        QString codigo = codigoDiretorio;
        const qsizetype d = codigo.indexOf(u'D');
        if (d >= 0)
            codigo[d] = u'B';

        fb::ConnectParams params = m_params;
        params.clientLibrary = ini.DLL;
        params.database = caminhoBanco(RetornaCaminho(codigo) + arquivo);
        banco = params.database;
        fb::Connection teste;
        teste.open(params);
        teste.close();
        return true;
    } catch (const fb::Error &e) {
        if (motivo && !e.isMissingFile())
            *motivo = banco.isEmpty() ? textoFalhaConexao(e) : banco + QStringLiteral("\r\r") + textoFalhaConexao(e);
    } catch (const std::exception &e) {
        if (motivo)
            *motivo = QString::fromStdString(e.what());
    } catch (...) {
        if (motivo)
            *motivo = QStringLiteral("erro desconhecido");
    }
    return false;
}

void Tdm::encerraModulo()
{
    m_encerrado = true;
    emit encerrado();
}
