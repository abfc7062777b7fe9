// The data module: the connection test, the login, the free-SQL helpers and
// the shared datasets, against a fresh database on the embedded engine.

#include "basedados.h"
#include "instalacao_teste.h"
#include "recordingmessageservice.h"

#include <QApplication>
#include <QProcess>
#include <QtTest>

#include <cstdio>
#include <memory>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

using widgets::RecordingMessageService;

class TstBaseDados : public QObject
{
    Q_OBJECT

private:
    InstalacaoTeste m_inst{Banco::vazio()};

    // Transactions of the module's attachment other than the one asking.
    static qint64 transacoesAbertas()
    {
        fb::Transaction t(dm->Conexao(), fb::Transaction::ReadOnly);
        return fb::queryValue(t, "SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION "
                                 "AND MON$TRANSACTION_ID <> CURRENT_TRANSACTION")
            .toLongLong();
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void testaConexao_data();
    void testaConexao();
    void conectaNoBancoDoAno();
    void paginasCache_data();
    void paginasCache();
    void mensagemDeInicio_data();
    void mensagemDeInicio();
    void anoInvalido_data();
    void anoInvalido();
    void segundaCopia();
    void usuario_data();
    void usuario();
    void servidorPedeSenha_data();
    void servidorPedeSenha();
    void transacoesCurtas();
    void conjuntosCompartilhados();
};

void TstBaseDados::initTestCase()
{
    m_inst.executa(QStringList{
        "INSERT INTO CADCLI (CGC, CLNT1, MEXER) VALUES ('1', 'CLIENTE', 2013)",
        "INSERT INTO VARUR_GEST (CODIGO, NOME, CODLO, DT_INICIO) VALUES (1, 'ANA', '0101', DATE '2013-01-01')",
        "INSERT INTO VARUR_GEST (CODIGO, NOME, CODLO) VALUES (2, 'BRUNO', '0202')",
        "INSERT INTO VARUR_GEST (CODIGO, NOME, CODLO) VALUES (3, 'CARLA', '0101')",
    });
    // A damaged database file of another year.
    QDir().mkpath(m_inst.pastaAno("2015"));
    QFile ruim(m_inst.banco("2015"));
    QVERIFY(ruim.open(QIODevice::WriteOnly));
    ruim.write(QByteArray(8192, 'x'));
}

void TstBaseDados::init()
{
    m_inst.escreveVelk({"ano=2013", m_inst.linhaBase()});
    qunsetenv("ISC_USER");
    qunsetenv("ISC_PASSWORD");
}

void TstBaseDados::cleanup()
{
    QFile::remove(m_inst.arquivoParametros());
    qunsetenv("ISC_USER");
    qunsetenv("ISC_PASSWORD");
}

void TstBaseDados::testaConexao_data()
{
    QTest::addColumn<QString>("dll");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("abre");
    QTest::newRow("database of the year") << "" << "VELK2013.FDB" << "D" << true;
    QTest::newRow("database folder code") << "" << "VELK2013.FDB" << "B" << true;
    QTest::newRow("missing file") << "" << "VELK2099.FDB" << "D" << false;
    QTest::newRow("previous year's folder") << "" << "VELK2013.FDB" << "DA" << false;
    QTest::newRow("damaged file") << "" << "VELK2015.FDB" << "DA" << false;
    // A Windows client name means the client the program is linked with.
    QTest::newRow("Windows client name") << "DLL=fbclient.dll" << "VELK2013.FDB" << "D" << true;
    QTest::newRow("missing client library") << "DLL=/nonexistent/libfbclient.so" << "VELK2013.FDB" << "D" << false;
}

void TstBaseDados::testaConexao()
{
    QFETCH(QString, dll);
    QFETCH(QString, arquivo);
    QFETCH(QString, codigo);
    QFETCH(bool, abre);
    // "DA" looks in the previous year's folder: ARQ2015 when the year is 2016.
    const QString ano = QTest::currentDataTag() == QByteArray("damaged file") ? "ano=2016" : "ano=2013";
    m_inst.escreveVelk({ano, m_inst.linhaBase(), dll});
    RecordingMessageService caixas;
    Tdm modulo;
    QCOMPARE(modulo.TestaConexao(arquivo, codigo), abre);
    QCOMPARE(caixas.count(), 0);
    QVERIFY(!modulo.Conectado());
}

void TstBaseDados::conectaNoBancoDoAno()
{
    RecordingMessageService caixas;
    Tdm modulo;
    QVERIFY(!modulo.Conectado());
    QVERIFY(modulo.ConexaoBeforeConnect());
    QCOMPARE(modulo.AnoBanco, "2013");
    QCOMPARE(QFileInfo(modulo.DataBase()).canonicalFilePath(), QFileInfo(m_inst.banco()).canonicalFilePath());
    modulo.Conexao();
    QVERIFY(modulo.Conectado());
    QCOMPARE(caixas.count(), 0);

    // The year is read again at the next connect.
    modulo.Desconecta();
    m_inst.escreveVelk({"ano=2014", m_inst.linhaBase()});
    QVERIFY_THROWS_EXCEPTION(ConexaoCancelada, modulo.Conexao());
    QCOMPARE(modulo.AnoBanco, "2014");
    QCOMPARE(caixas.count(), 1);
    QVERIFY(modulo.moduloEncerrado());
}

// The page cache the connection asks for is velk.ini's PaginasCache, or
// 8,192 pages when the key is absent or not a positive whole number; the
// engine reports what it granted.
void TstBaseDados::paginasCache_data()
{
    QTest::addColumn<QString>("linha");
    QTest::addColumn<int>("paginas");
    QTest::newRow("absent") << "" << 8192;
    QTest::newRow("smaller") << "PaginasCache=1024" << 1024;
    QTest::newRow("larger") << "PaginasCache=20000" << 20000;
    QTest::newRow("hexadecimal") << "PaginasCache=$800" << 2048;
    QTest::newRow("zero") << "PaginasCache=0" << 8192;
    QTest::newRow("negative") << "PaginasCache=-500" << 8192;
    QTest::newRow("not a number") << "PaginasCache=muitas" << 8192;
    QTest::newRow("empty") << "PaginasCache=" << 8192;
    QTest::newRow("beyond a whole number") << "PaginasCache=99999999999" << 8192;
}

void TstBaseDados::paginasCache()
{
    QFETCH(QString, linha);
    QFETCH(int, paginas);
    m_inst.escreveVelk({"ano=2013", m_inst.linhaBase(), linha});
    // The engine sizes a database's cache at its first attachment: the
    // test's own one must not be that.
    m_inst.fechaConexao();
    RecordingMessageService caixas;
    Tdm modulo;
    fb::Transaction t(modulo.Conexao(), fb::Transaction::ReadOnly);
    QCOMPARE(fb::queryValue(t, "SELECT MON$PAGE_BUFFERS FROM MON$DATABASE").toInt(), paginas);
    QCOMPARE(caixas.count(), 0);
}

void TstBaseDados::mensagemDeInicio_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("trecho");   // of the engine's or the system's text; empty: the database is missing

    QTest::newRow("missing file") << "ausente" << "2099" << "";
    QTest::newRow("year key missing") << "ausente" << "" << "";
    QTest::newRow("damaged file") << "danificado" << "2015" << "VELK2015.FDB";
    QTest::newRow("empty file") << "vazio" << "2016" << "VELK2016.FDB";
    QTest::newRow("a folder") << "pasta" << "2017" << "VELK2017.FDB";
    QTest::newRow("velk.ini cannot be read") << "velk ilegivel" << "2013" << "velk.ini";
#ifdef Q_OS_UNIX
    QTest::newRow("locked by another program") << "bloqueado" << "2013" << "VELK2013.FDB";
#endif
}

// A year database that is missing ends the module with its own message;
// any other failure shows what the engine or the system said, so that the
// user can act on it.
void TstBaseDados::mensagemDeInicio()
{
    QFETCH(QString, caso);
    QFETCH(QString, ano);
    QFETCH(QString, trecho);
    m_inst.escreveVelk({ano.isEmpty() ? QString() : "ano=" + ano, m_inst.linhaBase()});
    QDir().mkpath(m_inst.dados() + "/ARQ" + ano);
    if (caso == "vazio") {
        QFile vazio(m_inst.banco(ano));
        QVERIFY(vazio.open(QIODevice::WriteOnly));
    } else if (caso == "pasta") {
        QVERIFY(QDir().mkpath(m_inst.banco(ano)));
    } else if (caso == "velk ilegivel") {
        m_inst.removeVelk();
        QVERIFY(QDir().mkpath(m_inst.arquivoPrograma("velk.ini")));
    }
#ifdef Q_OS_UNIX
    // Another program holds the database: the engine's lock on its file.
    int bloqueio = -1;
    if (caso == "bloqueado") {
        m_inst.fechaConexao();   // the test's own attachment holds the file too
        bloqueio = ::open(QFile::encodeName(m_inst.banco(ano)).constData(), O_RDWR);
        QVERIFY(bloqueio >= 0);
        QVERIFY(::flock(bloqueio, LOCK_EX | LOCK_NB) == 0);
    }
#endif
    RecordingMessageService caixas;
    bool conectou = true;
    {
        Tdm modulo;
        conectou = modulo.ConexaoBeforeConnect();
        QVERIFY(modulo.moduloEncerrado() != conectou);
    }
#ifdef Q_OS_UNIX
    if (bloqueio >= 0)
        ::close(bloqueio);
#endif
    if (caso == "velk ilegivel")
        QDir(m_inst.arquivoPrograma("velk.ini")).removeRecursively();
    QVERIFY(!conectou);
    QCOMPARE(caixas.count(), 1);
    QCOMPARE(caixas.last().caption, kErroBaseDados);
    QCOMPARE(caixas.last().icon, widgets::MessageIcon::Error);
    if (trecho.isEmpty()) {
        QCOMPARE(caixas.last().text, kBaseNaoEncontrada);
    } else {
        QVERIFY2(caixas.last().text.startsWith("Não foi possível abrir a Base de Dados do sistema:"),
                 qPrintable(caixas.last().text));
        QVERIFY2(caixas.last().text.contains(trecho), qPrintable(caixas.last().text));
        QVERIFY2(caixas.last().text.endsWith("O Sistema será finalizado."), qPrintable(caixas.last().text));
    }
}

// A second copy of the module on the database that this process holds (the
// embedded engine lets one process open a file): it ends saying, in
// Portuguese, that the database is in use by another copy of the module,
// not with the engine's English text.
void TstBaseDados::segundaCopia()
{
    m_inst.conexao();   // this process holds the database, as a first copy does
    QProcess copia;
    copia.start(QCoreApplication::applicationFilePath(), {"--segunda-copia", m_inst.programa()});
    QVERIFY2(copia.waitForStarted(30000), qPrintable(copia.errorString()));
    if (!copia.waitForFinished(30000)) {
        copia.kill();
        copia.waitForFinished();
        QFAIL("the second copy had not ended 30 s after its start");
    }
    const QString erros = QString::fromLocal8Bit(copia.readAllStandardError());
    QStringList caixas;
    for (const QByteArray &linha : copia.readAllStandardOutput().split('\n'))
        if (!linha.isEmpty())
            caixas << QString::fromUtf8(QByteArray::fromBase64(linha));
    QVERIFY2(copia.exitStatus() == QProcess::NormalExit && copia.exitCode() == 1, qPrintable(erros));
    QCOMPARE(caixas, QStringList{kErroBaseDados + "|"
                                 + "Não foi possível abrir a Base de Dados do sistema:\r\r" + m_inst.banco()
                                 + "\r\rA Base de Dados está em uso por outra cópia do módulo (ou por outro programa "
                                   "que abre o arquivo sem um servidor de banco de dados, o que só um programa por vez "
                                   "pode fazer). Feche a outra cópia e abra o módulo novamente."
                                   "\r\rO Sistema será finalizado."});
}

void TstBaseDados::anoInvalido_data()
{
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("trecho");
    QTest::newRow("a NUL inside") << QStringLiteral("20") + QChar(0) + QStringLiteral("13")
                                  << QString::fromUtf8("\"20?13\" (chave ano de velk.ini) não é válido: tem um "
                                                       "caractere de controle (código 0)");
    QTest::newRow("a path") << "/../../outside"
                            << QString::fromUtf8("\"/../../outside\" (chave ano de velk.ini) não é válido");
    QTest::newRow("two digits") << "13" << QString::fromUtf8("\"13\" (chave ano de velk.ini) não é válido");
    QTest::newRow("a letter") << "2O13" << QString::fromUtf8("\"2O13\" (chave ano de velk.ini) não é válido");
}

// A year that is there but no year ends the start saying so, before any
// login is asked and without looking for a database it would name.
void TstBaseDados::anoInvalido()
{
    QFETCH(QString, ano);
    QFETCH(QString, trecho);
    m_inst.escreveVelk({"ano=" + ano, m_inst.linhaBase()});
    RecordingMessageService caixas;
    Tdm modulo;
    bool pediu = false;
    modulo.setPedeLogin([&pediu](LoginBanco &) { return pediu = true; });
    QVERIFY(!modulo.ConexaoBeforeConnect());
    QVERIFY(modulo.moduloEncerrado());
    QVERIFY(!pediu);
    QCOMPARE(caixas.count(), 1);
    QCOMPARE(caixas.last().caption, kErroBaseDados);
    QCOMPARE(caixas.last().icon, widgets::MessageIcon::Error);
    QVERIFY2(caixas.last().text.startsWith(QString::fromUtf8("O ano do exercício ") + trecho),
             qPrintable(caixas.last().text));
    QVERIFY2(caixas.last().text.endsWith(QString::fromUtf8("informe o ano com quatro dígitos.\r\rO Sistema será "
                                                           "finalizado."), Qt::CaseInsensitive),
             qPrintable(caixas.last().text));
    QVERIFY(!caixas.last().text.contains(QString::fromUtf8("não encontrada")));
}

void TstBaseDados::usuario_data()
{
    QTest::addColumn<QString>("ambiente");
    QTest::addColumn<QString>("configurado");
    QTest::addColumn<QString>("usuario");
    QTest::newRow("default") << "" << "" << "QRTVELK8";
    QTest::newRow("setting") << "" << "VELKUSER" << "VELKUSER";
    QTest::newRow("environment over setting") << "OUTRO" << "VELKUSER" << "OUTRO";
}

void TstBaseDados::usuario()
{
    QFETCH(QString, ambiente);
    QFETCH(QString, configurado);
    QFETCH(QString, usuario);
    if (!ambiente.isEmpty())
        qputenv("ISC_USER", ambiente.toUtf8());
    if (!configurado.isEmpty())
        m_inst.escreveParametros({"USUARIO_BANCO=" + configurado});
    RecordingMessageService caixas;
    Tdm modulo;
    bool pediu = false;
    modulo.setPedeLogin([&pediu](LoginBanco &) { return pediu = true; });
    QVERIFY(modulo.ConexaoBeforeConnect());
    QCOMPARE(modulo.login().usuario, usuario);
    QCOMPARE(modulo.login().senha, QString());
    // The embedded engine needs no password: nobody is asked for one.
    QVERIFY(!pediu);
}

void TstBaseDados::servidorPedeSenha_data()
{
    QTest::addColumn<QString>("senhaAmbiente");
    QTest::addColumn<bool>("responde");
    QTest::addColumn<bool>("pede");
    QTest::addColumn<int>("caixas");
    QTest::newRow("password from the environment") << "segredo" << true << false << 1;
    QTest::newRow("prompt answered") << "" << true << true << 1;
    QTest::newRow("prompt cancelled") << "" << false << true << 0;
}

void TstBaseDados::servidorPedeSenha()
{
    QFETCH(QString, senhaAmbiente);
    QFETCH(bool, responde);
    QFETCH(bool, pede);
    QFETCH(int, caixas);
    // A server that refuses at once: port 1 of this machine.
    m_inst.escreveVelk({"ano=2013", "Servidor=127.0.0.1/1", "Caminho_Base_Dados=/srv/velk/",
                        "Diretorio_Servidor=" + m_inst.linhaBase().section('=', 1)});
    if (!senhaAmbiente.isEmpty())
        qputenv("ISC_PASSWORD", senhaAmbiente.toUtf8());
    RecordingMessageService gravadas;
    Tdm modulo;
    int pedidos = 0;
    QString usuarioSugerido;
    modulo.setPedeLogin([&](LoginBanco &login) {
        ++pedidos;
        usuarioSugerido = login.usuario;
        login.senha = "digitada";
        return responde;
    });
    QVERIFY(!modulo.ConexaoBeforeConnect());
    QVERIFY(modulo.moduloEncerrado());
    QCOMPARE(pedidos, pede ? 1 : 0);
    if (pede)
        QCOMPARE(usuarioSugerido, "QRTVELK8");
    // The server is unreachable: the engine's words, not "not found"; a cancelled login ends without a box.
    QCOMPARE(gravadas.count(), caixas);
    if (caixas)
        QVERIFY2(gravadas.last().text.contains("127.0.0.1"), qPrintable(gravadas.last().text));
}

void TstBaseDados::transacoesCurtas()
{
    RecordingMessageService caixas;
    Tdm modulo;
    modulo.Abre(modulo.qrCliente);
    QCOMPARE(transacoesAbertas(), 0);
    modulo.qrAtualiza->setCommandText("SELECT COUNT(*) AS TOT FROM VARUR_GEST");
    modulo.Abre(modulo.qrAtualiza);
    QCOMPARE(transacoesAbertas(), 0);
}

void TstBaseDados::conjuntosCompartilhados()
{
    RecordingMessageService caixas;
    Tdm modulo;
    QCOMPARE(dm, &modulo);

    modulo.Abre(modulo.qrCliente);
    QCOMPARE(modulo.qrCliente->field("CLNT1").asString(), "CLIENTE");

    QVERIFY(modulo.CdsNomesArquivos->isActive());
    QCOMPARE(modulo.CdsNomesArquivos->fieldDef(0).name, "Endereco");
    QCOMPARE(modulo.CdsNomesArquivos->fieldDef(0).type, ds::FieldType::String);
    QCOMPARE(modulo.CdsNomesArquivos->fieldDef(0).size, 100);
}

// The module started a second time on the installation of the program
// folder (segundaCopia starts this program so): the start-up's connect,
// each box written as caption|text in base 64 on a line; 1 when the module
// ends.
static int segundaCopiaDoModulo(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    definePastaPrograma(QString::fromLocal8Bit(argv[2]));
    RecordingMessageService caixas;
    bool conectou = false;
    {
        Tdm modulo;
        conectou = modulo.ConexaoBeforeConnect() && modulo.Conexao().isOpen();
    }
    for (const widgets::RecordedMessage &caixa : caixas.messages())
        std::printf("%s\n", (caixa.caption + u'|' + caixa.text).toUtf8().toBase64().constData());
    return conectou ? 0 : 1;
}

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--segunda-copia") == 0)
        return segundaCopiaDoModulo(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TstBaseDados teste;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&teste, argc, argv);
}
#include "tst_basedados.moc"
