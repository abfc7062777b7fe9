#pragma once

// The test installation of the module, one for every test that needs
// velk.ini, the folders or a database.
//
// InstalacaoTeste makes, in a temporary folder, what the module finds on a
// workstation: the program folder (pastaPrograma() while the installation
// lives) with velk.ini of exercise 2013, the data folder dados/ that
// velk.ini names, the year's folder dados/ARQ2013 and the year's database
// VELK2013.FDB on the embedded engine, owned by the product's schema owner.
// Everything goes when the object goes; anything that cannot be made throws
// (std::runtime_error, or fb::Error with the engine's text).
//
//     InstalacaoTeste inst(Banco::script("generation/orc_bal.sql"));
//     inst.executa("DELETE FROM PARAMORC");
//     QCOMPARE(inst.conta("PARAMORC"), 0);
//
// A test keeps it as a member of its test object, made before the first
// test function and gone after the last (or in a std::unique_ptr made in
// init() for a fresh one per function). Only one installation lives at a
// time: it is the program's folder while it lives.
//
// ModuloTeste puts the module on top: the data module dm on that database,
// the recording message service in place of the message boxes and dates in
// the Brazilian form, as the main window sets them at start-up.
//
//     ModuloTeste modulo;                     // the sample municipality
//     auto janela = modulo.abre<TFrmFolha>();
//     QCOMPARE(modulo.caixas().count(), 0);
//
// Fixture files live under tests/data/<library>/ and expected files under
// tests/expected/<library>/; arquivoDados() and arquivoEsperado() find them.

#include "basedados.h"
#include "firebird.h"
#include "pastas.h"
#include "recordingmessageservice.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>
#include <QVariantList>

#include <memory>

// A fixture file under tests/data and an expected file under tests/expected,
// by their path there ("payroll/AP201301.CPF").
QString arquivoDados(const QString &relativo);
QString arquivoEsperado(const QString &relativo);

// The database an installation starts with.
struct Banco
{
    enum Tipo {
        Nenhum,       // no database file
        SemTabelas,   // a database without a table: the test makes its own
        Vazio,        // the schema of db/ without rows
        Amostra,      // the schema and the sample municipality of db/
        Script,       // the schema and a fixture script of tests/data
    };

    Tipo tipo = Vazio;
    QString fixture;   // for Script: its path under tests/data ("generation/registros.sql")

    static Banco nenhum() { return {Nenhum, {}}; }
    static Banco semTabelas() { return {SemTabelas, {}}; }
    static Banco vazio() { return {Vazio, {}}; }
    static Banco amostra() { return {Amostra, {}}; }
    static Banco script(const QString &fixture) { return {Script, fixture}; }

    bool operator==(const Banco &outro) const = default;
};

class InstalacaoTeste
{
public:
    explicit InstalacaoTeste(const Banco &banco = Banco::vazio());
    virtual ~InstalacaoTeste();
    InstalacaoTeste(const InstalacaoTeste &) = delete;
    InstalacaoTeste &operator=(const InstalacaoTeste &) = delete;

    // --- folders (native paths) -------------------------------------------
    QString programa() const;
    QString arquivoPrograma(const QString &nome) const;
    // The folder of the year folders, which velk.ini names.
    QString dados() const;
    QString pastaAno(const QString &ano = QStringLiteral("2013")) const;
    QString banco(const QString &ano = QStringLiteral("2013")) const;
    // TCMCEPARAM.ini of a year's folder.
    QString arquivoParametros(const QString &ano = QStringLiteral("2013")) const;
    // A native folder as the product writes folder texts: "\" separators
    // and a final "\".
    static QString textoPasta(const QString &nativa);

    // --- settings files -------------------------------------------------------
    // The velk.ini line that names dados() as the product writes it.
    QString linhaBase() const;
    // Writes velk.ini with section VELK and these "key=value" lines (the
    // installation starts with "ano=2013" and linhaBase()).
    void escreveVelk(const QStringList &linhas) const;
    void removeVelk() const;
    // Writes TCMCEPARAM.ini of a year's folder, section VARUR.
    void escreveParametros(const QStringList &linhas, const QString &ano = QStringLiteral("2013")) const;

    // --- the database ------------------------------------------------------------
    const Banco &bancoAtual() const { return m_banco; }
    // Replaces the year's database by a new one.
    virtual void recriaBanco(const Banco &banco);
    // How the module connects: the schema owner on the year's database.
    fb::ConnectParams parametros(const QString &ano = QStringLiteral("2013")) const;

    // The connection the statements below run on: the module's connection
    // when a module runs on this installation, else one of the
    // installation's own (opened at its first use, kept until
    // fechaConexao() or the end of the installation).
    fb::Connection &conexao();
    void fechaConexao();

    // Statements in one transaction, committed together ("?" parameters
    // bound in order). A failure throws fb::Error and commits nothing.
    void executa(const QStringList &comandos);
    void executa(const QString &sql, const QVariantList &parametros = {});
    // Rows read in a transaction of their own: what another user of the
    // database would see.
    QList<QVariantList> consulta(const QString &sql, const QVariantList &parametros = {});
    // The first column of the first row (invalid when there is none).
    QVariant valor(const QString &sql, const QVariantList &parametros = {});
    int conta(const QString &tabela);
    // Transactions of the connection left open (the one that asks is not
    // counted): what a failed save must not leave behind.
    int transacoesAbertas();

protected:
    // The data module that runs on this installation, if any.
    Tdm *m_modulo = nullptr;

private:
    void criaBanco(const Banco &banco);

    QTemporaryDir m_pasta;
    Banco m_banco;
    std::unique_ptr<fb::Connection> m_conexao;
};

// The installation with the module running on it.
class ModuloTeste : public InstalacaoTeste
{
public:
    explicit ModuloTeste(const Banco &banco = Banco::amostra()) : ModuloTeste(banco, Localidade::Brasileira) {}
    ~ModuloTeste() override;

    Tdm &tdm() { return *m_tdm; }
    widgets::RecordingMessageService &caixas() { return *m_caixas; }

    // The module is closed while the database is made again, then opened on it.
    void recriaBanco(const Banco &banco) override;

    // A window of the module shown as the main window shows it, without
    // the background (which would wait in a modal loop), on screen with its
    // opening done; the boxes recorded so far are forgotten first.
    template<typename Janela>
    std::unique_ptr<Janela> abre();

protected:
    // The Brazilian locale of the main window's start-up, or the locale the
    // test program runs in (the engine's tests, which run without the window).
    enum class Localidade { Brasileira, DoPrograma };
    ModuloTeste(const Banco &banco, Localidade localidade);

private:
    QLocale m_localidadeAnterior;
    std::unique_ptr<Tdm> m_tdm;
    std::unique_ptr<widgets::RecordingMessageService> m_caixas;
};

// The module on the sample municipality for a program that is not a test
// (the programs that take pictures of the windows): nullptr, with the
// reason written to the error output, when the installation cannot be made.
std::unique_ptr<ModuloTeste> moduloDeCaptura();

template<typename Janela>
std::unique_ptr<Janela> ModuloTeste::abre()
{
    caixas().clear();
    auto janela = std::make_unique<Janela>();
    janela->show();
    if (!QTest::qWaitForWindowExposed(janela.get()))
        return {};
    return janela;
}
