/*
 * Builds a throwaway program folder with its settings file, year folder and database, and runs SQL
 * on that database for the tests. The constructor makes the folders before the database that goes
 * into them, and the program folder is a global setting that is cleared again at the end.
 * Statements go through conexao(), which picks the module's connection while m_modulo is set and
 * otherwise one of its own. ModuloTeste sets and clears m_modulo around the life of the data
 * module. A database file is replaced only after both kinds of connection are closed.
 */
#include "instalacao_teste.h"

#include "basedados.h"
#include "database.h"
#include "pastas.h"
#include "script.h"
#include "win1252.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <stdexcept>

namespace {

// Has to equal the "2013" of the default arguments in the header; otherwise velk.ini would name a
// year whose folder and database are not the ones made here.
const QString kAnoPadrao = QStringLiteral("2013");

[[noreturn]] void falha(const QString &texto)
{
    throw std::runtime_error(texto.toStdString());
}

// Writes a settings file whole, in the code page the product writes them in.
void escreveArquivo(const QString &caminho, const QString &texto)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        falha(QStringLiteral("cannot write the test file ") + caminho + QStringLiteral(": ") + f.errorString());
    const QByteArray bytes = fb::win1252::encode(texto);
    // Writes are buffered, so a full disk may show only at the flush; both results are checked.
    if (f.write(bytes) != bytes.size() || !f.flush())
        falha(QStringLiteral("cannot write the test file ") + caminho + QStringLiteral(": ") + f.errorString());
}

void criaPasta(const QString &pasta)
{
    if (!QDir().mkpath(pasta))
        falha(QStringLiteral("cannot make the test folder ") + pasta);
}

// secao("VELK", {"ano=2013"}) gives "[VELK]\r\nano=2013\r\n".
QString secao(const QString &nome, const QStringList &linhas)
{
    return u'[' + nome + QStringLiteral("]\r\n") + linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace

QString arquivoDados(const QString &relativo)
{
    // The macro has to be a string literal, because it is joined to "/" at compile time.
    return QStringLiteral(VARUR_TEST_DATA "/") + relativo;
}

QString arquivoEsperado(const QString &relativo)
{
    return QStringLiteral(VARUR_TEST_EXPECTED "/") + relativo;
}

// --- InstalacaoTeste ----------------------------------------------------------

InstalacaoTeste::InstalacaoTeste(const Banco &banco)
{
    if (!m_pasta.isValid())
        falha(QStringLiteral("no temporary folder: ") + m_pasta.errorString());
    definePastaPrograma(m_pasta.path());
    try {
        criaPasta(pastaAno());
        escreveVelk({QStringLiteral("ano=") + kAnoPadrao, linhaBase()});
        criaBanco(banco);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the program folder is cleared
        // here before the error goes on.
        definePastaPrograma(QString());
        throw;
    }
}

InstalacaoTeste::~InstalacaoTeste()
{
    // The connection is closed before the m_pasta member removes the folder with the database file
    // in it.
    fechaConexao();
    definePastaPrograma(QString());
}

QString InstalacaoTeste::programa() const
{
    return m_pasta.path();
}

QString InstalacaoTeste::arquivoPrograma(const QString &nome) const
{
    return QDir(m_pasta.path()).filePath(nome);
}

QString InstalacaoTeste::dados() const
{
    return arquivoPrograma(QStringLiteral("dados"));
}

QString InstalacaoTeste::pastaAno(const QString &ano) const
{
    return dados() + QStringLiteral("/ARQ") + ano;
}

QString InstalacaoTeste::banco(const QString &ano) const
{
    return pastaAno(ano) + QStringLiteral("/VELK") + ano + QStringLiteral(".FDB");
}

QString InstalacaoTeste::arquivoParametros(const QString &ano) const
{
    return pastaAno(ano) + QStringLiteral("/TCMCEPARAM.ini");
}

// "C:/t/dados" becomes "C:\t\dados\"; a final separator already there is not doubled.
QString InstalacaoTeste::textoPasta(const QString &nativa)
{
    QString texto = nativa;
    texto.replace(u'/', u'\\');
    return texto.endsWith(u'\\') ? texto : texto + u'\\';
}

QString InstalacaoTeste::linhaBase() const
{
    return QStringLiteral("Caminho_Base_Dados=") + textoPasta(dados());
}

void InstalacaoTeste::escreveVelk(const QStringList &linhas) const
{
    escreveArquivo(arquivoPrograma(QStringLiteral("velk.ini")), secao(QStringLiteral("VELK"), linhas));
}

void InstalacaoTeste::removeVelk() const
{
    QFile::remove(arquivoPrograma(QStringLiteral("velk.ini")));
}

void InstalacaoTeste::escreveParametros(const QStringList &linhas, const QString &ano) const
{
    criaPasta(pastaAno(ano));
    escreveArquivo(arquivoParametros(ano), secao(QStringLiteral("VARUR"), linhas));
}

fb::ConnectParams InstalacaoTeste::parametros(const QString &ano) const
{
    fb::ConnectParams p;
    p.user = QStringLiteral("QRTVELK8");
    p.database = banco(ano);
    return p;
}

void InstalacaoTeste::criaBanco(const Banco &banco)
{
    m_banco = banco;
    if (banco.tipo == Banco::Nenhum)
        return;
    const fb::ConnectParams p = parametros();
    if (banco.tipo == Banco::SemTabelas) {
        fb::CreateParams c;
        // Without forced writes the engine does not wait for the disk at each write, which a
        // temporary database can afford.
        c.forcedWrites = false;
        fb::Connection conexao;
        conexao.create(p, c);
        return;
    }
    if (banco.tipo != Banco::Script) {
        db::createDatabase(p.database, p, banco.tipo == Banco::Amostra, false);
        return;
    }
    // The script is read before the database is made, so a missing fixture leaves no database
    // file. The same connection then creates the schema and applies the script.
    QFile script(arquivoDados(banco.fixture));
    if (!script.open(QIODevice::ReadOnly))
        falha(QStringLiteral("missing fixture script ") + script.fileName());
    const QString texto = QString::fromUtf8(script.readAll());
    fb::Connection conexao;
    db::createDatabase(conexao, p.database, p, false, false);
    db::applyScript(conexao, texto, banco.fixture);
}

void InstalacaoTeste::recriaBanco(const Banco &banco)
{
    // Closes only the installation's own connection; ModuloTeste closes the module's before
    // calling this method. The parameter hides the method banco(), hence this->banco() for the
    // path.
    fechaConexao();
    if (QFile::exists(this->banco()) && !QFile::remove(this->banco()))
        falha(QStringLiteral("cannot remove the test database ") + this->banco());
    criaBanco(banco);
}

fb::Connection &InstalacaoTeste::conexao()
{
    if (m_modulo)
        return m_modulo->Conexao();
    if (!m_conexao) {
        // Kept only once it is open: if open() throws, m_conexao stays empty and the next call
        // tries again.
        auto conexao = std::make_unique<fb::Connection>();
        conexao->open(parametros());
        m_conexao = std::move(conexao);
    }
    return *m_conexao;
}

void InstalacaoTeste::fechaConexao()
{
    m_conexao.reset();
}

void InstalacaoTeste::executa(const QStringList &comandos)
{
    fb::Transaction t(conexao());
    for (const QString &sql : comandos)
        fb::Statement(t, sql).execute();
    t.commit();
}

void InstalacaoTeste::executa(const QString &sql, const QVariantList &parametros)
{
    fb::Transaction t(conexao());
    fb::Statement st(t, sql);
    for (int i = 0; i < parametros.size(); ++i)
        st.bind(i, parametros.at(i));
    st.execute();
    t.commit();
}

QList<QVariantList> InstalacaoTeste::consulta(const QString &sql, const QVariantList &parametros)
{
    fb::Transaction t(conexao(), fb::Transaction::ReadOnly);
    // The rows are read into the list before the commit ends the transaction.
    const QList<QVariantList> linhas = fb::queryAll(t, sql, parametros);
    t.commit();
    return linhas;
}

QVariant InstalacaoTeste::valor(const QString &sql, const QVariantList &parametros)
{
    const QList<QVariantList> linhas = consulta(sql, parametros);
    return linhas.isEmpty() || linhas.first().isEmpty() ? QVariant() : linhas.first().first();
}

int InstalacaoTeste::conta(const QString &tabela)
{
    // The table name becomes part of the SQL text, since a "?" parameter cannot stand for a table.
    return valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt();
}

int InstalacaoTeste::transacoesAbertas()
{
    // Looks only at the current connection, so with a module running these are the module's
    // transactions. The query's own transaction is left out; with nothing else open the result is
    // 0.
    return valor(QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION "
                                "AND MON$TRANSACTION_ID <> CURRENT_TRANSACTION"))
        .toInt();
}

// --- ModuloTeste -------------------------------------------------------------------

ModuloTeste::ModuloTeste(const Banco &banco, Localidade localidade) : InstalacaoTeste(banco)
{
    // m_localidadeAnterior was built before this body and so holds the earlier default, which the
    // destructor puts back. The locale is set before the data module is made.
    if (localidade == Localidade::Brasileira)
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    m_tdm = std::make_unique<Tdm>();
    m_modulo = m_tdm.get();
    m_caixas = std::make_unique<widgets::RecordingMessageService>();
}

ModuloTeste::~ModuloTeste()
{
    m_caixas.reset();
    // Cleared before the module is released, so that conexao() cannot return the connection of a
    // destroyed module.
    m_modulo = nullptr;
    m_tdm.reset();
    QLocale::setDefault(m_localidadeAnterior);
}

// The module has to be gone before the base method deletes the file it is connected to. If making
// the database throws, no module is left and m_modulo stays null. The recorded message boxes are
// kept.
void ModuloTeste::recriaBanco(const Banco &banco)
{
    m_modulo = nullptr;
    m_tdm.reset();
    InstalacaoTeste::recriaBanco(banco);
    m_tdm = std::make_unique<Tdm>();
    m_modulo = m_tdm.get();
}

std::unique_ptr<ModuloTeste> moduloDeCaptura()
{
    try {
        return std::make_unique<ModuloTeste>();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "Falha ao criar a instalação: %s\n", e.what());
        return {};
    }
}
