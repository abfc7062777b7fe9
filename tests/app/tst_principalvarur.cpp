// Start-up and the main window against a fresh database on the embedded engine.

#include "barragrupos.h"
#include "basedados.h"
#include "caminhonotas.h"
#include "comparafolha.h"
#include "instalacao_teste.h"
#include "janelas.h"
#include "janelas_cadastros.h"
#include "janelas_folha.h"
#include "janelas_geracao.h"
#include "principalvarur.h"
#include "recordingmessageservice.h"

#include <QAction>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

using widgets::MessageIcon;
using widgets::RecordingMessageService;

namespace {

// Qt Test suite that starts the data module and the main window on a small test installation and
// checks what a user would see: status panels, title, message boxes, group bar, child windows and
// the external tool. A test usually registers the windows it needs, creates a message recorder,
// calls inicia(), drives the window and compares the results. The installation and its database
// live as long as the test object, so rows and files left by one test reach the next. init()
// resets velk.ini, the window registry, the static switches of the two test windows and the global
// Exercicio, and cleanup() tears the window and the data module down.
const QString kCliente = QStringLiteral("PREFEITURA MUNICIPAL DE SÃO TESTE");

// A generation window that counts how often it was asked to close. While
// it refuses, it may say that it closes by itself once its work has stopped
// (janelas::FechaAoParar), as the real one does after its user's "Sim".
class GeracaoTeste : public QWidget, public janelas::FechaAoParar
{
public:
    // The switches and the counter are static because the registered factory creates the window,
    // so a test sets them without holding a pointer, and the count can still be read after the
    // window is destroyed.
    static inline int fechamentos = 0;
    static inline bool recusa = false;
    static inline bool fechaDepois = false;
    // True just while both flags are set. Once a test clears recusa to say that the work has
    // stopped, the window closes normally and this promise ends with it.
    bool fechaAoParar() const override { return recusa && fechaDepois; }
    // The size below which it does not shrink (none by default).
    static inline QSize minimo;
    GeracaoTeste()
    {
        // A default QSize is -1 by -1 and so invalid, which leaves the window without a minimum.
        // The value is read here once, so a test must set minimo before the command that creates
        // the window.
        if (minimo.isValid())
            setMinimumSize(minimo);
    }

protected:
    // Refusing means ignoring the event, which makes close() return false and keeps the window
    // open. Otherwise the base class accepts the close.
    void closeEvent(QCloseEvent *event) override
    {
        // Counted before the decision, so a refused attempt raises the counter as well as a
        // successful one.
        ++fechamentos;
        if (recusa)
            event->ignore();
        else
            QWidget::closeEvent(event);
    }
};

// A menu window that closes itself as soon as it is on screen.
class DialogoTeste : public QDialog
{
public:
    // Static for the same reason as above: destruidos is raised in the destructor and has to be
    // readable when no dialog is left.
    static inline int mostrados = 0;
    static inline int destruidos = 0;
    explicit DialogoTeste(QWidget *parent) : QDialog(parent) {}
    ~DialogoTeste() override { ++destruidos; }

protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        ++mostrados;
        // The zero timer queues accept() until the event loop runs, after the show event has been
        // handled. Without it a modal call would wait for a user and the test would hang.
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

} // namespace

// Fixture for the suite. The window is declared after the data module, so even the implicit
// destruction of the members takes the window away first.
class TstPrincipalVarur : public QObject
{
    Q_OBJECT

private:
    // Built once with the test object and not per test: changes to the database, such as the rows
    // of copiaCodigosTceUmaVez(), stay there for the tests that follow.
    InstalacaoTeste m_inst{Banco::vazio()};
    std::unique_ptr<Tdm> m_dm;
    std::unique_ptr<TFrmPrincipalVARUR> m_janela;

    // Starts the module as main() does: the data module, then the main window, shown.
    TFrmPrincipalVARUR &inicia(const QStringList &argumentos = {"MAVRO2013", "VELK", "demo"})
    {
        // The old pair goes before the new one is built. Assigning from make_unique alone would
        // construct the second data module while the first was still alive.
        m_janela.reset();
        m_dm.reset();
        m_dm = std::make_unique<Tdm>();
        m_janela = std::make_unique<TFrmPrincipalVARUR>(argumentos);
        m_janela->show();
        return *m_janela;
    }
    void termina()
    {
        // Window first, data module second, the reverse of the start. Calling this twice does no
        // harm, because reset() on an empty pointer does nothing, and some tests call it before
        // cleanup() does.
        m_janela.reset();
        m_dm.reset();
    }
    static void registraGeracao()
    {
        // The factory ignores the parent it receives. init() clears the registry, so a test that
        // opens the generation window has to call this again, before the command is used.
        janelas::registrarJanelaMdi(kJanelaGeracao, [](QWidget *) { return new GeracaoTeste; });
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void barraDeStatus_data();
    void barraDeStatus();
    void titulo_data();
    void titulo();
    void bancoAusenteEncerra_data();
    void bancoAusenteEncerra();
    void erroDoBancoAoMostrar();
    void copiaCodigosTceUmaVez();
    void gruposFechadosEExclusivos();
    void gruposNaoRedimensionamAJanela_data();
    void gruposNaoRedimensionamAJanela();

    void geracaoDuasVezes();
    void geracaoMaximizada();
    void sairFechaGeracaoPrimeiro();
    void fecharJanelaFechaGeracao();
    void geracaoQueRecusaFechar();
    void geracaoQueFechaAoParar_data();
    void geracaoQueFechaAoParar();

    void todoComandoTemJanela();
    void comandoAbreJanelaRegistrada_data();
    void comandoAbreJanelaRegistrada();
    void ajudaDaComparacaoLevaAJanelaDosTipos();
    void dedrixAusente_data();
    void dedrixAusente();
    void dedrixInicia();
    void dedrixNaoInicia();
};

void TstPrincipalVarur::initTestCase()
{
    // Runs once for the suite. MEXER is 2013, the same year init() writes to velk.ini, and CLNT1
    // holds the name that barraDeStatus() expects in panel 1.
    m_inst.executa("INSERT INTO CADCLI (CGC, CLNT1, MEXER) VALUES ('07.000.000/0001-00', '" + kCliente + "', 2013)");
}

// Runs before every test function and every data row, so a row cannot inherit switches or a
// changed velk.ini from the one before.
void TstPrincipalVarur::init()
{
    // Rewritten here because bancoAusenteEncerra() replaces this file or removes it.
    m_inst.escreveVelk({"ano=2013", m_inst.linhaBase()});
    janelas::limpar();
    GeracaoTeste::fechamentos = 0;
    GeracaoTeste::recusa = false;
    GeracaoTeste::fechaDepois = false;
    GeracaoTeste::minimo = QSize();
    DialogoTeste::mostrados = 0;
    DialogoTeste::destruidos = 0;
    // A successful start leaves "2013" in this global. bancoAusenteEncerra() expects it empty
    // after a failed start, which would fail if an earlier test's value were still there.
    Exercicio.clear();
}

void TstPrincipalVarur::cleanup()
{
    // Qt Test calls cleanup() even when a check has failed and returned early, so the window and
    // the data module do not leak into the next test. The test's local message recorder is already
    // gone by then.
    termina();
}

void TstPrincipalVarur::barraDeStatus_data()
{
    // The list starts with the program name, so the user is the element at index 2: "demo" in the
    // first row. With two elements or one there is no such entry, and the label stands alone.
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("usuario");
    QTest::newRow("user as second argument") << QStringList{"MAVRO2013", "VELK", "demo"} << "Usuário: demo";
    QTest::newRow("one argument") << QStringList{"MAVRO2013", "VELK"} << "Usuário: ";
    QTest::newRow("no argument") << QStringList{"MAVRO2013"} << "Usuário: ";
}

void TstPrincipalVarur::barraDeStatus()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QString, usuario);
    // Created before the start, so that boxes raised while the module connects and shows its
    // window are recorded too.
    RecordingMessageService caixas;
    TFrmPrincipalVARUR &w = inicia(argumentos);

    QVERIFY2(caixas.count() == 0, qPrintable(caixas.texts().join(" / ")));
    QCOMPARE(w.painel(0), "2013");
    QCOMPARE(w.painel(1), kCliente);
    QCOMPARE(w.painel(2), "Versão : " VARUR_PROJECT_VERSION ".0");
    QCOMPARE(w.painel(3), usuario);
    QCOMPARE(Exercicio, "2013");
    QVERIFY(dm->Conectado());
    QVERIFY(!dm->moduloEncerrado());
}

void TstPrincipalVarur::titulo_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<bool>("doProduto");
    // An empty name means that no file is created. The rows show that the name matches without
    // regard to case, with or without the .exe extension, while MAVRO9.exe does not count.
    QTest::newRow("no product program") << "" << false;
    QTest::newRow("MAVRO8.exe") << "MAVRO8.exe" << true;
    QTest::newRow("other case") << "mavro8.EXE" << true;
    QTest::newRow("without extension") << "MAVRO8" << true;
    QTest::newRow("other program") << "MAVRO9.exe" << false;
}

void TstPrincipalVarur::titulo()
{
    QFETCH(QString, arquivo);
    QFETCH(bool, doProduto);
    const QDateTime quando(QDate(2013, 5, 17), QTime(10, 30));
    if (!arquivo.isEmpty()) {
        QFile f(m_inst.arquivoPrograma(arquivo));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        // The byte has to reach the disk before the time is set. Left in the buffer, it would be
        // written on closing and move the modification time away from the chosen date.
        f.flush();
        QVERIFY(f.setFileTime(quando, QFileDevice::FileModificationTime));
    }
    RecordingMessageService caixas;
    TFrmPrincipalVARUR &w = inicia();
    // Removed as soon as the start has used it and ahead of the comparisons: a failed check
    // returns at once, and a file left behind would change the title in later rows and tests.
    if (!arquivo.isEmpty())
        QFile::remove(m_inst.arquivoPrograma(arquivo));

    // The date is formatted with the system locale, so the expected text follows the settings of
    // the machine running the test instead of a fixed pattern.
    const QString esperado =
        doProduto ? "VELK 8.0 - MODULO VAR-UR - Atualizado dia "
                        + QLocale::system().toString(quando.date(), QLocale::ShortFormat)
                        + "   Versão : " VARUR_PROJECT_VERSION ".0"
                  : QStringLiteral("Tribunal de Contas dos Municípios do Estado do Ceará");
    QCOMPARE(w.windowTitle(), esperado);
    QCOMPARE(w.painel(2), "Versão : " VARUR_PROJECT_VERSION ".0");
}

void TstPrincipalVarur::bancoAusenteEncerra_data()
{
    // "BASE" in these lists is replaced in the test body by the installation's database line,
    // which the data function leaves open. An empty list asks for velk.ini to be removed.
    QTest::addColumn<QStringList>("velk");
    QTest::addColumn<QString>("painelAno");
    QTest::addColumn<QString>("copiaPara");   // a year whose folder gets a copy of the database
    QTest::addColumn<QString>("mensagem");
    const QString ausente = QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");
    // Builds the second kind of message, used when the year itself is malformed. Years that are
    // absent or well formed but without a database get the other text.
    const auto invalido = [](const QString &ano) {
        return QStringLiteral("O ano do exercício \"%1\" (chave ano de velk.ini) não é válido: informe o ano com "
                              "quatro dígitos.\r\rO Sistema será finalizado.")
            .arg(ano);
    };
    QTest::newRow("year without database") << QStringList{"ano=2014", "BASE"} << "2014" << "" << ausente;
    QTest::newRow("no ano key") << QStringList{"BASE"} << "" << "" << ausente;
    // VELK13.FDB exists, but a year must have four digits: the year is said to be no year.
    QTest::newRow("two-digit year") << QStringList{"ano=13", "BASE"} << "13" << "13" << invalido("13");
    // The third character group hides a letter: it is a capital O, not a zero. A copy of the
    // database is placed under that name too, so the refusal can come from the form of the year
    // and not from a missing file.
    QTest::newRow("year with letters") << QStringList{"ano=2O13", "BASE"} << "2O13" << "2O13" << invalido("2O13");
    QTest::newRow("no velk.ini") << QStringList{} << "" << "" << ausente;
}

void TstPrincipalVarur::bancoAusenteEncerra()
{
    QFETCH(QStringList, velk);
    QFETCH(QString, painelAno);
    QFETCH(QString, copiaPara);
    QFETCH(QString, mensagem);
    if (velk.isEmpty())
        m_inst.removeVelk();
    else
        m_inst.escreveVelk(velk.replaceInStrings("BASE", m_inst.linhaBase()));
    // With a database present for the odd year, a start that skipped the check of the year would
    // connect, and the row would fail.
    if (!copiaPara.isEmpty()) {
        QDir().mkpath(QFileInfo(m_inst.banco(copiaPara)).path());
        // QFile::copy() does not overwrite an existing file, so a copy left by an earlier run has
        // to go first.
        QFile::remove(m_inst.banco(copiaPara));
        QVERIFY(QFile::copy(m_inst.banco(), m_inst.banco(copiaPara)));
    }

    RecordingMessageService caixas;
    // The steps of inicia() are written out here because the signal spy has to be attached between
    // creating the data module and showing the window. Attached later, it would miss the signal.
    m_dm = std::make_unique<Tdm>();
    QSignalSpy fim(m_dm.get(), &Tdm::encerrado);
    m_janela = std::make_unique<TFrmPrincipalVARUR>(QStringList{"MAVRO2013", "VELK", "demo"});
    m_janela->show();

    QCOMPARE(caixas.count(), 1);
    QCOMPARE(caixas.last().caption, "Erro na Base de Dados");
    QCOMPARE(caixas.last().icon, MessageIcon::Error);
    QCOMPARE(caixas.last().text, mensagem);
    QVERIFY(dm->moduloEncerrado());
    QCOMPARE(fim.count(), 1);
    QVERIFY(!dm->Conectado());
    // Nothing after the connection step ran.
    QCOMPARE(m_janela->painel(0), painelAno);
    QCOMPARE(m_janela->painel(1), QString());
    QCOMPARE(Exercicio, QString());

    // A later use of the connection fails quietly: no second box.
    QVERIFY_THROWS_EXCEPTION(ConexaoCancelada, dm->Conexao());
    QCOMPARE(caixas.count(), 1);
}

void TstPrincipalVarur::erroDoBancoAoMostrar()
{
    // A user without rights on the product's tables: the connection opens,
    // reading the client record fails.
    qputenv("ISC_USER", "ESTRANHO");
    RecordingMessageService caixas;
    TFrmPrincipalVARUR &w = inicia();
    // Unset before the checks, since a failed check leaves the function at once and later tests
    // would then connect as this user.
    qunsetenv("ISC_USER");

    QCOMPARE(caixas.count(), 1);
    QCOMPARE(caixas.last().caption, "VAR-UR [2012]");
    QCOMPARE(caixas.last().icon, MessageIcon::Error);
    QVERIFY2(caixas.last().text.contains("CADCLI"), qPrintable(caixas.last().text));
    QCOMPARE(w.painel(0), "2013");
    QCOMPARE(w.painel(1), QString());
    // Unlike a missing database, a failed query does not end the module: one box is shown, the
    // client panel stays empty and the window remains usable.
    QVERIFY(!dm->moduloEncerrado());
    QVERIFY(w.isVisible());
}

// The start moves BALCO_TCE into COD_TCE, table by table, and only when no row of that table has a
// code yet. Null and the empty string both count as no code, as rows 1 and 2 of DESDIS show.
void TstPrincipalVarur::copiaCodigosTceUmaVez()
{
    m_inst.executa(QStringList{
        "DELETE FROM DESDIS",
        "DELETE FROM RECDIS",
        "INSERT INTO DESDIS (FICHA, EMPRESA, COD_TCE, BALCO_TCE) VALUES (1, 1, NULL, 'A1')",
        "INSERT INTO DESDIS (FICHA, EMPRESA, COD_TCE, BALCO_TCE) VALUES (2, 1, '', 'A2')",
        "INSERT INTO DESDIS (FICHA, EMPRESA, COD_TCE, BALCO_TCE) VALUES (3, 1, NULL, NULL)",
        // One row already has a code: the table is never touched.
        "INSERT INTO RECDIS (FICHA, EMPRESA, COD_TCE, BALCO_TCE) VALUES (1, 1, 'R1', 'X1')",
        "INSERT INTO RECDIS (FICHA, EMPRESA, COD_TCE, BALCO_TCE) VALUES (2, 1, NULL, 'X2')",
    });
    // The fixed order lets the result be compared with a list row by row.
    const QString desdis = "SELECT FICHA, COD_TCE, BALCO_TCE FROM DESDIS ORDER BY FICHA";
    const QString recdis = "SELECT FICHA, COD_TCE, BALCO_TCE FROM RECDIS ORDER BY FICHA";
    const QList<QVariantList> recdisAntes = m_inst.consulta(recdis);

    RecordingMessageService caixas;
    inicia();
    // The module is shut down before the tables are read back, so the comparison sees what it left
    // in the database after its connection ended.
    termina();
    QCOMPARE(caixas.count(), 0);
    // 'A1' and 'A2' have moved to COD_TCE and left null behind. Row 3 had nothing to move and
    // stays null in both columns.
    const QList<QVariantList> copiado{{1, "A1", QVariant()}, {2, "A2", QVariant()}, {3, QVariant(), QVariant()}};
    QCOMPARE(m_inst.consulta(desdis), copiado);
    QCOMPARE(m_inst.consulta(recdis), recdisAntes);

    // Codes cleared again except one, and the old column filled: a second
    // start changes nothing.
    m_inst.executa(QStringList{"UPDATE DESDIS SET COD_TCE = NULL WHERE FICHA <> 1",
                               "UPDATE DESDIS SET BALCO_TCE = 'B' || FICHA"});
    // At this point row 1 holds code 'A1' and the old column holds B1, B2 and B3. The single code
    // in row 1 is enough to stop the copy, so rows 2 and 3 must keep their null codes.
    const QList<QVariantList> antes = m_inst.consulta(desdis);
    inicia();
    termina();
    QCOMPARE(caixas.count(), 0);
    QCOMPARE(m_inst.consulta(desdis), antes);
    QCOMPARE(m_inst.consulta(recdis), recdisAntes);
}

void TstPrincipalVarur::gruposFechadosEExclusivos()
{
    RecordingMessageService caixas;
    TFrmPrincipalVARUR &w = inicia();
    BarraGrupos *barra = w.RzGroupBar1;
    QCOMPARE(barra->quantidadeGrupos(), 3);
    QCOMPARE(barra->tituloGrupo(0), "Gerar Arquivo SIM");
    QCOMPARE(barra->tituloGrupo(1), "Cadastros");
    QCOMPARE(barra->tituloGrupo(2), "Tabelas");
    // The start state matters for the clicks below: a header click toggles its group, so the first
    // click opens it only if it was closed.
    for (int g = 0; g < 3; ++g)
        QVERIFY2(!barra->aberto(g), qPrintable(barra->tituloGrupo(g)));

    // Captions centred under their glyphs: no blanks around them.
    for (int g = 0; g < 3; ++g) {
        for (const QToolButton *b : barra->botoes(g))
            QVERIFY2(b->text() == b->text().trimmed(), qPrintable("\"" + b->text() + "\""));
    }
    QCOMPARE(barra->botoes(1).first()->text(), "Dados Orgãos");

    QTest::mouseClick(barra->cabecalho(1), Qt::LeftButton);
    QVERIFY(barra->aberto(1));
    QVERIFY(barra->botoes(1).first()->isVisible());
    // Opening group 2 has to close group 1 and hide its buttons, as one group at most may be open.
    QTest::mouseClick(barra->cabecalho(2), Qt::LeftButton);
    QVERIFY(barra->aberto(2));
    QVERIFY(!barra->aberto(1));
    QVERIFY(!barra->botoes(1).first()->isVisible());
    // A click on the open group closes it: every group closed.
    QTest::mouseClick(barra->cabecalho(2), Qt::LeftButton);
    for (int g = 0; g < 3; ++g)
        QVERIFY(!barra->aberto(g));
}

void TstPrincipalVarur::gruposNaoRedimensionamAJanela_data()
{
    QTest::addColumn<QSize>("tamanho");
    QTest::addColumn<bool>("geracao");
    QTest::newRow("1280x800, generation window open") << QSize(1280, 800) << true;
    QTest::newRow("1024x768, generation window open") << QSize(1024, 768) << true;
    // Lower than the tallest group with its header and the other headers.
    QTest::newRow("800x420, no window") << QSize(800, 420) << false;
}

void TstPrincipalVarur::gruposNaoRedimensionamAJanela()
{
    QFETCH(QSize, tamanho);
    QFETCH(bool, geracao);
    // Registry and minimum size are set before the command runs, because the window's constructor
    // reads the minimum when the button creates it.
    registraGeracao();
    // A generation window that needs most of a 1024x768 screen, as the real one may.
    GeracaoTeste::minimo = QSize(600, 420);
    RecordingMessageService caixas;
    TFrmPrincipalVARUR &w = inicia();
    w.resize(tamanho);
    QCoreApplication::processEvents();
    // Checks the starting size first. If the window could not take this size at all, the failures
    // further down would say nothing about the groups.
    QCOMPARE(w.size(), tamanho);
    if (geracao) {
        // The button sits inside group 0, which starts closed, so the group is opened before the
        // click.
        w.RzGroupBar1->abre(0);
        QTest::mouseClick(w.RzGroupBar1->botoes(0).first(), Qt::LeftButton);
        QVERIFY(w.janelaGeracao());
    }
    // Every group in turn, the tallest ones twice, then all closed.
    for (const int grupo : {2, 0, 1, 2, 1}) {
        // The order 2, 0, 1, 2, 1 has no equal neighbours. Clicking the same header twice in a row
        // would close the group, and the check for an open group would fail.
        QTest::mouseClick(w.RzGroupBar1->cabecalho(grupo), Qt::LeftButton);
        QVERIFY(w.RzGroupBar1->aberto(grupo));
        // Layout changes are posted as events, so a resize caused by the group would show up only
        // after they are processed.
        QCoreApplication::processEvents();
        QVERIFY2(w.size() == tamanho, qPrintable(QStringLiteral("%1: %2x%3")
                                                      .arg(w.RzGroupBar1->tituloGrupo(grupo))
                                                      .arg(w.width())
                                                      .arg(w.height())));
    }
    w.RzGroupBar1->fechaTodos();
    QCoreApplication::processEvents();
    QCOMPARE(w.size(), tamanho);
    // An open group's last button can be scrolled into view.
    w.RzGroupBar1->abre(2);
    QCoreApplication::processEvents();
    QToolButton *ultimo = w.RzGroupBar1->botoes(2).last();
    auto *rolagem = w.findChild<QScrollArea *>("rolagemGrupos");
    QVERIFY(rolagem);
    rolagem->ensureWidgetVisible(ultimo, 0, 0);
    QCoreApplication::processEvents();
    // Translates the button into viewport coordinates, where a negative top means that it is cut
    // off above.
    const QRect onde(ultimo->mapTo(rolagem->viewport(), QPoint(0, 0)), ultimo->size());
    // QRect::bottom() is top + height - 1: a button 30 high at y 370 in a viewport of 400 ends at
    // 399 and passes.
    QVERIFY2(onde.top() >= 0 && onde.bottom() <= rolagem->viewport()->height(),
             qPrintable(QStringLiteral("button at %1,%2 %3x%4 in a viewport of %5x%6")
                            .arg(onde.x()).arg(onde.y()).arg(onde.width()).arg(onde.height())
                            .arg(rolagem->viewport()->width()).arg(rolagem->viewport()->height())));
    QCOMPARE(caixas.count(), 0);
}

void TstPrincipalVarur::geracaoDuasVezes()
{
    registraGeracao();
    RecordingMessageService caixas;
    TFrmPrincipalVARUR &w = inicia();
    QToolButton *botao = w.RzGroupBar1->botoes(0).first();
    w.RzGroupBar1->abre(0);

    QTest::mouseClick(botao, Qt::LeftButton);
    // A QPointer turns null when its object is destroyed, which is how the check after the second
    // click tells a destroyed window from one that is merely hidden.
    QPointer<QMdiSubWindow> primeira = w.janelaGeracao();
    QVERIFY(primeira);
    QTest::mouseClick(botao, Qt::LeftButton);

    QVERIFY(!primeira);   // closed and destroyed
    // One close, that of the first window. The second click replaces it, so the area still holds a
    // single child.
    QCOMPARE(GeracaoTeste::fechamentos, 1);
    QCOMPARE(w.areaMdi()->subWindowList().size(), 1);
    QMdiSubWindow *atual = w.janelaGeracao();
    QVERIFY(atual);
    QVERIFY(atual->isMaximized());
    QVERIFY(atual->isVisible());
    QCOMPARE(caixas.count(), 0);
}

void TstPrincipalVarur::geracaoMaximizada()
{
    registraGeracao();
    RecordingMessageService caixas;
    TFrmPrincipalVARUR &w = inicia();
    w.BtnGeraArquivoClick();
    QMdiSubWindow *filho = w.janelaGeracao();
    QVERIFY(filho);
    QVERIFY(filho->isMaximized());
    // Its system menu shows the module's icon, not the toolkit's.
    QVERIFY(!w.windowIcon().isNull());
    // Copies of one QIcon share a cache key, so equal keys mean the same icon. Null icons would
    // also compare equal, which is why the main window's icon is checked first.
    QCOMPARE(filho->windowIcon().cacheKey(), w.windowIcon().cacheKey());
}

void TstPrincipalVarur::sairFechaGeracaoPrimeiro()
{
    registraGeracao();
    RecordingMessageService caixas;
    TFrmPrincipalVARUR &w = inicia();
    w.BtnGeraArquivoClick();
    QVERIFY(w.janelaGeracao());

    // The exit button works in two steps: with a generation window open it closes that one and
    // keeps the program, and the next click closes the main window.
    QTest::mouseClick(w.SpeedButton1, Qt::LeftButton);
    QCOMPARE(GeracaoTeste::fechamentos, 1);
    QVERIFY(!w.janelaGeracao());
    QVERIFY(w.areaMdi()->subWindowList().isEmpty());
    QVERIFY(w.isVisible());

    QTest::mouseClick(w.SpeedButton1, Qt::LeftButton);
    QVERIFY(!w.isVisible());
    // Still 1, because no generation window was left to be asked on the second click.
    QCOMPARE(GeracaoTeste::fechamentos, 1);
}

void TstPrincipalVarur::fecharJanelaFechaGeracao()
{
    registraGeracao();
    RecordingMessageService caixas;
    TFrmPrincipalVARUR &w = inicia();
    w.BtnGeraArquivoClick();
    // close() returns true only if the main window accepted, which here requires the generation
    // window to have agreed.
    QVERIFY(w.close());
    // The generation window's own close handler ran (it saves its choices there).
    QCOMPARE(GeracaoTeste::fechamentos, 1);
    QVERIFY(!w.isVisible());
}

void TstPrincipalVarur::geracaoQueRecusaFechar()
{
    registraGeracao();
    RecordingMessageService caixas;
    TFrmPrincipalVARUR &w = inicia();
    w.BtnGeraArquivoClick();
    // Set after the window is open, as it affects just the attempts to close it.
    GeracaoTeste::recusa = true;

    // Neither the button nor "Sair" replaces or passes over a window that stays open.
    w.BtnGeraArquivoClick();
    QCOMPARE(w.areaMdi()->subWindowList().size(), 1);
    w.SpeedButton1Click();
    QVERIFY(w.isVisible());
    QVERIFY(w.janelaGeracao());
    GeracaoTeste::recusa = false;
}

// The generation window refuses to close while its run goes. When its user
// chose there to stop the run, it closes by itself afterwards, and what the
// main window was asked to do follows: the program closes (the close
// button), a new generation window opens (the generation button). When the
// user let the run go on, a later close of the window (by "Sair") is only that.
void TstPrincipalVarur::geracaoQueFechaAoParar_data()
{
    // The first column is the request made to the main window, the second the user's answer in the
    // generation window: true means that the run is to be stopped.
    QTest::addColumn<QString>("comando");
    QTest::addColumn<bool>("fechaDepois");
    QTest::newRow("close button, Sim") << "fechar" << true;
    QTest::newRow("close button, Nao") << "fechar" << false;
    QTest::newRow("generation button, Sim") << "gerar" << true;
    QTest::newRow("generation button, Nao") << "gerar" << false;
}

void TstPrincipalVarur::geracaoQueFechaAoParar()
{
    QFETCH(QString, comando);
    QFETCH(bool, fechaDepois);
    registraGeracao();
    RecordingMessageService caixas;
    TFrmPrincipalVARUR &w = inicia();
    w.BtnGeraArquivoClick();
    QPointer<QMdiSubWindow> primeira = w.janelaGeracao();
    QVERIFY(primeira);
    // From here the window refuses. With fechaDepois it also announces that it will close later,
    // and that is what lets the main window remember the pending request.
    GeracaoTeste::recusa = true;
    GeracaoTeste::fechaDepois = fechaDepois;

    if (comando == "fechar")
        QVERIFY(!w.close());
    else
        w.BtnGeraArquivoClick();
    QVERIFY(w.isVisible());
    // The same object as before: the refused request neither replaced the window nor opened
    // another beside it.
    QCOMPARE(w.janelaGeracao(), primeira.data());

    // The run has stopped: the window closes, by itself or by "Sair".
    GeracaoTeste::recusa = false;
    if (fechaDepois)
        primeira->close();
    else
        w.SpeedButton1Click();
    // Destruction may come through the event loop, so the check is repeated until the pointer is
    // null or the time runs out.
    QTRY_VERIFY(!primeira);
    QTest::qWait(50);   // what follows the close, queued, has run
    if (comando == "fechar") {
        // After "Sim" the pending close is carried out and the main window disappears. After "Nao"
        // nothing was pending, so closing the child by the exit button leaves the program open.
        QCOMPARE(w.isVisible(), !fechaDepois);
    } else {
        QVERIFY(w.isVisible());
        // A new generation window is expected only after "Sim". After "Nao" the old one is gone
        // and none takes its place.
        QCOMPARE(w.janelaGeracao() != nullptr, fechaDepois);
    }
    QCOMPARE(caixas.count(), 0);
}

void TstPrincipalVarur::todoComandoTemJanela()
{
    // The registrations of main(): every menu item and group bar button
    // names a class that one of them registers (a missing one stops the
    // program, naming the class).
    janelas::registrarDialogo<TfrmCaminhoNotas>();
    registrarJanelasGeracao();
    registrarJanelasCadastros();
    registrarJanelasFolha();
    TFrmPrincipalVARUR &w = inicia();
    QStringList classes;
    for (QAction *acao : w.menuBar()->actions()) {
        for (QAction *item : acao->menu()->actions()) {
            // Object names are a three-letter prefix plus the class, so "mnuTfrmGestores" becomes
            // "TfrmGestores". The Dedrix item is left out because it starts an external program
            // and has no window class.
            if (!item->isSeparator() && item->objectName() != "mnuDedrix")
                classes << item->objectName().mid(3);
        }
    }
    QCOMPARE(classes.size(), 16);
    // The group bar's buttons use the prefix "btn" and are found by it. A class offered in both
    // places enters the list twice and is simply built twice.
    for (QToolButton *botao : w.findChildren<QToolButton *>(QRegularExpression("^btn")))
        classes << botao->objectName().mid(3);
    QVERIFY(classes.contains(kJanelaGeracao));
    for (const QString &classe : classes) {
        // The generation window comes from the MDI registry and the others from the dialog
        // registry. The dialogs get the main window as parent, but the unique_ptr deletes each at
        // the end of its turn, and Qt then detaches it from the parent.
        std::unique_ptr<QWidget> janela(classe == kJanelaGeracao ? janelas::janelaMdi(classe)(nullptr)
                                                                 : janelas::dialogo(classe)(&w));
        QCOMPARE(janela->objectName(), classe);
    }
}

void TstPrincipalVarur::comandoAbreJanelaRegistrada_data()
{
    QTest::addColumn<bool>("peloMenu");
    QTest::newRow("menu item") << true;
    QTest::newRow("group bar button") << false;
}

void TstPrincipalVarur::comandoAbreJanelaRegistrada()
{
    QFETCH(bool, peloMenu);
    QPointer<QWidget> pai;
    // Registers the test dialog under a real class name and notes the parent it was given, so that
    // the test can check it is the main window.
    janelas::registrarDialogo("TfrmGestores", [&pai](QWidget *parent) {
        pai = parent;
        return new DialogoTeste(parent);
    });
    RecordingMessageService caixas;
    TFrmPrincipalVARUR &w = inicia();
    if (peloMenu) {
        // trigger() returns after the modal dialog has closed itself, so the counters below can be
        // read at once.
        w.acaoMenu("TfrmGestores")->trigger();
    } else {
        w.RzGroupBar1->abre(1);
        QToolButton *botao = w.findChild<QToolButton *>("btnTfrmGestores");
        QVERIFY(botao);
        QTest::mouseClick(botao, Qt::LeftButton);
    }
    // Shown modally over a background, then destroyed when it closed.
    QCOMPARE(DialogoTeste::mostrados, 1);
    QCOMPARE(DialogoTeste::destruidos, 1);
    QCOMPARE(pai.data(), &w);
    QCOMPARE(caixas.count(), 0);
}

// The payroll comparison's help names the menu, the menu item, the group
// and the button that this window really has for the payroll types, and the
// caption of the window they open.
void TstPrincipalVarur::ajudaDaComparacaoLevaAJanelaDosTipos()
{
    registrarJanelasFolha();
    TFrmPrincipalVARUR &w = inicia();
    const QString ajuda = TfrmComparaFolha::kAjuda;
    // Trims the caption and puts it in quotes before the search. A caption that merely occurs
    // inside another word of the help text therefore does not count as a match.
    const auto entreAspas = [](const QString &texto) { return u'"' + texto.trimmed() + u'"'; };

    QAction *item = w.acaoMenu(QStringLiteral("TFrmFolha"));
    QVERIFY(item);
    QString menu;
    // Looks for the menu that contains the item. If none does, the name stays empty and the search
    // for an empty pair of quotes is expected to fail.
    for (QAction *acao : w.menuBar()->actions())
        if (acao->menu()->actions().contains(item))
            menu = acao->text();
    QVERIFY2(ajuda.contains(entreAspas(menu)), qPrintable(menu));
    QVERIFY2(ajuda.contains(entreAspas(item->text())), qPrintable(item->text()));

    QToolButton *botao = w.findChild<QToolButton *>(QStringLiteral("btnTFrmFolha"));
    QVERIFY(botao);
    // Stays -1 when no group holds the button, which the check after the loop reports before the
    // index is used for a title.
    int grupo = -1;
    for (int g = 0; g < w.RzGroupBar1->quantidadeGrupos(); ++g)
        if (w.RzGroupBar1->botoes(g).contains(botao))
            grupo = g;
    QVERIFY(grupo >= 0);
    QVERIFY2(ajuda.contains(entreAspas(w.RzGroupBar1->tituloGrupo(grupo))),
             qPrintable(w.RzGroupBar1->tituloGrupo(grupo)));
    QVERIFY2(ajuda.contains(entreAspas(botao->text())), qPrintable(botao->text()));

    // Built through the registry but not shown, as only its title is needed.
    std::unique_ptr<QWidget> janela(janelas::dialogo(QStringLiteral("TFrmFolha"))(&w));
    QVERIFY2(ajuda.contains(entreAspas(janela->windowTitle())), qPrintable(janela->windowTitle()));
}

void TstPrincipalVarur::dedrixAusente_data()
{
    QTest::addColumn<QStringList>("parametros");
    QTest::addColumn<QString>("texto");
    // The part common to the three rows. A usable address adds one more line, while a missing
    // address or one made of blanks adds nothing.
    const QString ausente =
        "O arquivo Necessário para Execução do Programa não foi Localizado\" !\r\rArquivo: \"Dedrix.exe\"";
    QTest::newRow("with an address") << QStringList{"URL_DEDRIX=http://downloads.example/dedrix"}
                                     << ausente + "\rFaça um Donwload do Arquivo em: \"http://downloads.example/dedrix\"!";
    // Nowhere to send the person: the message stops at the file's name.
    QTest::newRow("no address") << QStringList{} << ausente;
    QTest::newRow("blank address") << QStringList{"URL_DEDRIX=   "} << ausente;
}

void TstPrincipalVarur::dedrixAusente()
{
    QFETCH(QStringList, parametros);
    QFETCH(QString, texto);
    m_inst.escreveParametros(parametros);
    RecordingMessageService caixas;
    TFrmPrincipalVARUR &w = inicia();
    w.acaoMenu("Dedrix")->trigger();
    QCOMPARE(caixas.count(), 1);
    QCOMPARE(caixas.last().caption, "Atenção");
    QCOMPARE(caixas.last().icon, MessageIcon::Information);
    QCOMPARE(caixas.last().text, texto);
    // init() does not rewrite the parameters file, so it is removed here to keep the address from
    // later tests.
    QFile::remove(m_inst.arquivoParametros());
}

void TstPrincipalVarur::dedrixInicia()
{
#ifdef Q_OS_WIN
    QSKIP("the stand-in tool is a shell script");
#endif
    // A stand-in tool that leaves a mark beside itself.
    const QString programa = m_inst.arquivoPrograma("Dedrix");
    // The script finds its own folder through $0 and writes the mark there, so the path must match
    // the folder the program was put in.
    const QString marca = m_inst.arquivoPrograma("dedrix.ran");
    {
        // The inner block closes the file before the tool is started. Its text is on disk by then,
        // and Linux refuses to execute a file that is still open for writing.
        QFile f(programa);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho ok > \"$(dirname \"$0\")/dedrix.ran\"\n");
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    RecordingMessageService caixas;
    TFrmPrincipalVARUR &w = inicia();
    w.DedrixClick();
    // The tool runs as a separate process, so the mark can appear some time after the call
    // returns. The wait ends at the first sight of it, or fails after ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marca), 10000);
    QCOMPARE(caixas.count(), 0);
    // Removed so that the next tests do not find a tool that works.
    QFile::remove(programa);
    QFile::remove(marca);
}

void TstPrincipalVarur::dedrixNaoInicia()
{
    // Present but not a program that can be started.
    const QString programa = m_inst.arquivoPrograma("Dedrix.exe");
    {
        QFile f(programa);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a program");
        // Without the execute permission, and with text that is no program, the start has to fail
        // although the file is found.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    RecordingMessageService caixas;
    TFrmPrincipalVARUR &w = inicia();
    w.DedrixClick();
    // Deleted before the checks, so a failing one does not leave the file in the shared
    // installation.
    QFile::remove(programa);
    // One box, with the text for a failed start and not the one for a missing file that
    // dedrixAusente() expects.
    QCOMPARE(caixas.count(), 1);
    QCOMPARE(caixas.last().caption, "Atenção");
    QCOMPARE(caixas.last().text,
             "Houve Algum Problema Com o \"Dedrixa\" !\r\r               Favor Verificar !!!               ");
}

// Supplies main() with a QApplication and runs the private slots in the order they are declared.
// The moc output is included after it because the Q_OBJECT class is declared in this source file
// and not in a header.
QTEST_MAIN(TstPrincipalVarur)
#include "tst_principalvarur.moc"
