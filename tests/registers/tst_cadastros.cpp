// The windows of the entities' SIM data and of the people responsible,
// worked as a person works them, against a fresh sample database.

#include "acoes.h"
#include "dataset.h"
#include "instalacao_teste.h"
#include "janelas.h"
#include "cadastro.h"
#include "janelas_cadastros.h"
#include "orgaosim.h"
#include "responsaveis.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace cadastros;
using namespace acoes;

namespace {

// The text of the required-value box, compared character for character in nomeObrigatorio. The
// breaks are bare \r, as the other box texts checked below have them, so a \n in their place would
// fail the comparison.
const QString kObrigatorio =
    QStringLiteral("Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar um Valor");

// Two records of a register, A and B, written for a test and removed after
// it: the SQL that writes them, how the list names them, how many of each
// the database holds, and B as the question of "Excluir" names it.
struct DoisRegistros
{
    // Run in the order given, before the window is created. The order matters: managers are
    // inserted and then renumbered, and an allowance needs its DESPES and DESLIQ rows written
    // before its VARUR_DIARIA row.
    QStringList escreve;
    // Run when ComBEscolhido goes, in the opposite order for the allowances: VARUR_DIARIA, then
    // DESLIQ, then DESPES. These statements select by key, so they also work when the test has
    // already deleted B, since a DELETE that finds no row is not an error.
    QStringList remove;
    // The works are found by CODIGO_OBR instead of the description, whose text for B spans two
    // lines. The managers and the allowances are found by NOME.
    QString campoLista;     // the list's field that shows the names
    QString nomeA;
    QString nomeB;
    // Gives 1 while A is intact and 0 once it is gone. For the managers the condition takes code
    // and name together, so a record overwritten with another name would also count as missing.
    QString contaA;         // SELECT COUNT(*) of A
    QString contaB;
    // Must have the exact form that chaveDoCadastro builds: the key fields in the order of the
    // window's definition, joined by ";" with none at the end, as in "PKEMP=18001;NUMSUB=2".
    QString chaveB;         // the detail's key fields, "FIELD=value;..." of B
    // Just the part that changes from record to record. The test puts "Deseja realmente excluir o
    // registro\r" before it and "?" with the warning after it.
    QString descricaoB;     // B in the question of "Excluir"
    // Run behind the window's back, after its list was read, so that the list still shows a row
    // the database no longer has.
    QString excluiB;        // deletes B alone, as another user would
};

// Picks the records by class name. Two names are tested for and whatever else comes in falls
// through to the allowances, so a new window added to the tests needs a branch of its own here, or
// it would be tested with the allowances' rows.
DoisRegistros registrosDe(const QString &classe)
{
    // The two UPDATE statements find the new rows by name, so these names must not occur among the
    // sample managers. Codes 8001 and 8002 must be free too, as the removal deletes by them.
    if (classe == u"TfrmGestores") {
        // The database numbers a new manager: the codes are set afterwards.
        return {{QStringLiteral("INSERT INTO VARUR_GEST (CODIGO, NOME, TIPO, CODLO) "
                                "VALUES (0, 'ANA A DA EXCLUSÃO', '1', '2101001')"),
                 QStringLiteral("INSERT INTO VARUR_GEST (CODIGO, NOME, TIPO, CODLO) "
                                "VALUES (0, 'BRUNO B DA EXCLUSÃO', '1', '2101001')"),
                 QStringLiteral("UPDATE VARUR_GEST SET CODIGO = 8001 WHERE NOME = 'ANA A DA EXCLUSÃO'"),
                 QStringLiteral("UPDATE VARUR_GEST SET CODIGO = 8002 WHERE NOME = 'BRUNO B DA EXCLUSÃO'")},
                {QStringLiteral("DELETE FROM VARUR_GEST WHERE CODIGO IN (8001, 8002)")},
                QStringLiteral("NOME"),
                QStringLiteral("ANA A DA EXCLUSÃO"),
                QStringLiteral("BRUNO B DA EXCLUSÃO"),
                QStringLiteral("SELECT COUNT(*) FROM VARUR_GEST WHERE CODIGO = 8001 AND NOME = 'ANA A DA EXCLUSÃO'"),
                QStringLiteral("SELECT COUNT(*) FROM VARUR_GEST WHERE CODIGO = 8002 AND NOME = 'BRUNO B DA EXCLUSÃO'"),
                QStringLiteral("CODIGO=8002"),
                QStringLiteral("Código 8002 - BRUNO B DA EXCLUSÃO"),
                QStringLiteral("DELETE FROM VARUR_GEST WHERE CODIGO = 8002")};
    }
    // B's description is stored with a line break (CR and LF) after the comma, while descricaoB
    // has a single space there. The question is therefore expected to fold "exclusão,\r\nem duas
    // linhas" into "exclusão, em duas linhas".
    if (classe == u"TFrmCadObras") {
        return {{QStringLiteral("INSERT INTO VARUR_OBRA (CODIGO_OBR, TIPO_OBR, DESCRICAO_OBR) "
                                "VALUES (7001, 'O', 'Obra A da exclusão')"),
                 QStringLiteral("INSERT INTO VARUR_OBRA (CODIGO_OBR, TIPO_OBR, DESCRICAO_OBR) "
                                "VALUES (7002, 'O', 'Obra B da exclusão,' || ASCII_CHAR(13) || ASCII_CHAR(10) || "
                                "'em duas linhas')")},
                {QStringLiteral("DELETE FROM VARUR_OBRA WHERE CODIGO_OBR IN (7001, 7002)")},
                QStringLiteral("CODIGO_OBR"),
                QStringLiteral("7001"),
                QStringLiteral("7002"),
                QStringLiteral("SELECT COUNT(*) FROM VARUR_OBRA WHERE CODIGO_OBR = 7001"),
                QStringLiteral("SELECT COUNT(*) FROM VARUR_OBRA WHERE CODIGO_OBR = 7002"),
                QStringLiteral("CODIGO_OBR=7002"),
                QStringLiteral("Código 7002 - Obra B da exclusão, em duas linhas"),
                QStringLiteral("DELETE FROM VARUR_OBRA WHERE CODIGO_OBR = 7002")};
    }
    // Daily allowances: two instalments of one liquidation of the test.
    return {{QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CATEC, ELEMENTO, PRODU) "
                            "VALUES (18001, 18001, 4, 1, TIMESTAMP '2013-03-04 00:00:00', 720.00, '3.3.90.14.00', "
                            "'14', 'Diárias do teste')"),
             QStringLiteral("INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM) "
                            "VALUES (18001, 1, TIMESTAMP '2013-03-06 10:00:00', 360.00)"),
             QStringLiteral("INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM) "
                            "VALUES (18001, 2, TIMESTAMP '2013-03-07 10:00:00', 360.00)"),
             QStringLiteral("INSERT INTO VARUR_DIARIA (PKEMP, NUMSUB, NOME) VALUES (18001, 1, 'AGENTE A DA EXCLUSÃO')"),
             QStringLiteral("INSERT INTO VARUR_DIARIA (PKEMP, NUMSUB, NOME) VALUES (18001, 2, 'AGENTE B DA EXCLUSÃO')")},
            {QStringLiteral("DELETE FROM VARUR_DIARIA WHERE PKEMP = 18001"),
             QStringLiteral("DELETE FROM DESLIQ WHERE PKEMP = 18001"),
             QStringLiteral("DELETE FROM DESPES WHERE PKEMP = 18001")},
            QStringLiteral("NOME"),
            QStringLiteral("AGENTE A DA EXCLUSÃO"),
            QStringLiteral("AGENTE B DA EXCLUSÃO"),
            QStringLiteral("SELECT COUNT(*) FROM VARUR_DIARIA WHERE PKEMP = 18001 AND NUMSUB = 1"),
            QStringLiteral("SELECT COUNT(*) FROM VARUR_DIARIA WHERE PKEMP = 18001 AND NUMSUB = 2"),
            QStringLiteral("PKEMP=18001;NUMSUB=2"),
            QStringLiteral("Liquidação 18001, parcela 2 - AGENTE B DA EXCLUSÃO"),
            QStringLiteral("DELETE FROM VARUR_DIARIA WHERE PKEMP = 18001 AND NUMSUB = 2")};
}

// The row of the list whose field shows the text.
int linhaDaLista(TFrmCadastro *w, const QString &campo, const QString &texto)
{
    // An exact match on the displayed text, case and accents included. The first match wins and -1
    // means that no row shows it. The number is a dataset row, which the callers use as the grid's
    // row as well.
    return int(coluna(w->cdsLista, campo).indexOf(texto));
}

// A click on a row of the list, as a person highlights it.
void clicaNaLinha(widgets::TVELKDBGrid *grade, int linha)
{
    // visualRect answers in the viewport's coordinates, so the click goes to the viewport and not
    // to the grid. The row must exist: -1, the "not found" of linhaDaLista, has no rectangle to
    // click on.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                      grade->visualRect(grade->model()->index(linha, 0)).center());
}

// A click on a page's tab.
void clicaNaPagina(QTabWidget *paginas, QWidget *pagina)
{
    // tabRect is in the tab bar's own coordinates, so the bar receives the click. Going through
    // the tab instead of setCurrentWidget exercises what the window does when a person changes
    // pages.
    QTabBar *abas = paginas->tabBar();
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(paginas->indexOf(pagina)).center());
    // A failure here returns from this helper alone. The test is marked as failed but its next
    // line still runs.
    QCOMPARE(paginas->currentWidget(), pagina);
}

// The detail's key as "FIELD=value;...".
QString chaveDoCadastro(TFrmCadastro *w)
{
    // Takes the key from the window's definition, so one helper serves single and compound keys:
    // "CODIGO=8002" for a manager, "PKEMP=18001;NUMSUB=2" for an allowance.
    QStringList partes;
    for (const QString &campo : w->definicao().chave)
        partes << campo + u'=' + w->cdsCadastro->field(campo).asString();
    return partes.join(u';');
}

// The window of a member over its records A and B, written for the test and
// removed when this goes.
struct ComBEscolhido
{
    // The records are written first so that the window finds them when it reads its list. A window
    // that is not a TFrmCadastro leaves w null; a constructor cannot end the test by itself, so
    // abreComBEscolhido checks it.
    ComBEscolhido(ModuloTeste &ambiente, const QString &classe)
        : amb(ambiente)
        , r(registrosDe(classe))
    {
        amb.executa(r.escreve);
        // Must come before the lookup in the next line, which finds the window's creator by class
        // name in the registry. Earlier tests leave that registry empty.
        registrarJanelasCadastros();
        // Created without a parent, so the unique_ptr is the sole owner and decides when the
        // window is destroyed.
        janela.reset(janelas::dialogo(classe)(nullptr));
        w = qobject_cast<TFrmCadastro *>(janela.get());
    }
    // Undoes the constructor in reverse: window, registry, records. Being a destructor, it also
    // runs when a failed check makes the test return early, so the next data row can insert the
    // same keys again.
    ~ComBEscolhido()
    {
        // The window goes before its rows are deleted, so it no longer holds them in its datasets.
        // From here on w points to nothing.
        janela.reset();
        janelas::limpar();
        try {
            // An exception leaving a destructor would end the whole program, so a failed removal
            // becomes a warning and the remaining tests still run.
            amb.executa(r.remove);
        } catch (const std::exception &e) {
            qWarning("%s", e.what());
        }
    }
    // Borrowed from the test class, which outlives this object. It is declared before the other
    // members because members are initialised in this order.
    ModuloTeste &amb;
    const DoisRegistros r;
    std::unique_ptr<QDialog> janela;
    // The same object as janela, seen as a register window. It owns nothing.
    TFrmCadastro *w = nullptr;
};

// As a person does it: A opened by a double click, then back on the list
// page, B highlighted with a click.
void abreComBEscolhido(ComBEscolhido &c)
{
    // Leaves the window in the state where a button could act on the wrong record: the detail
    // still holds A while the list's cursor is on B. The checks in here return from this function
    // alone, so callers must look at QTest::currentTestFailed() before going on.
    TFrmCadastro *w = c.w;
    QVERIFY(w);
    QVERIFY(acoes::mostra(*w));
    const int linhaA = linhaDaLista(w, c.r.campoLista, c.r.nomeA);
    QVERIFY(linhaA >= 0);
    clicaDuasVezesNaLinha(w->ZURDBGrid1, linhaA);
    QCOMPARE(w->PageControl1->currentWidget(), w->TabCadastro);
    // Makes sure the detail is not on B yet. Without this, a later check that a button reached B
    // would prove nothing.
    QVERIFY(chaveDoCadastro(w) != c.r.chaveB);
    clicaNaPagina(w->PageControl1, w->TabVisualizar);
    const int linhaB = linhaDaLista(w, c.r.campoLista, c.r.nomeB);
    QVERIFY(linhaB >= 0);
    clicaNaLinha(w->ZURDBGrid1, linhaB);
    // The click must move the dataset's cursor and not just the highlight on screen, since the
    // list's position tells which record is chosen.
    QCOMPARE(w->cdsLista->position(), linhaB);
}

// The window at rest after a button: browsing, the list's count shown,
// nothing pending and no transaction left open.
void verificaEmConsulta(ModuloTeste &amb, TFrmCadastro *w)
{
    // The label is compared with the count of the list as it stands now, so a button that reads
    // the list again without refreshing the label fails here. The wording itself is checked in
    // orgaosDaDespesa.
    QCOMPARE(w->LbRegistros->text(), TFrmCadastro::textoContagem(w->cdsLista->recordCount()));
    QVERIFY(!w->emEdicao());
    QVERIFY(!w->cdsCadastro->hasPendingChanges());
    QCOMPARE(amb.transacoesAbertas(), 0);
}

// Opens the entity's record as a person does: a double click on its row.
void abreEmpresa(TfrmOrgaoSIM &w, int empresa)
{
    // Compares the stored number and not the displayed text. The loop stops at the first match,
    // because linha is then no longer negative, and a value of -1 after it means that the entity
    // is not listed.
    int linha = -1;
    for (int r = 0; r < w.cdsLista->recordCount() && linha < 0; ++r)
        if (w.cdsLista->value(r, w.cdsLista->fieldIndex(QStringLiteral("EMPRESA"))).toInt() == empresa)
            linha = r;
    QVERIFY(linha >= 0);
    clicaDuasVezesNaLinha(w.ZURDBGrid1, linha);
    QCOMPARE(w.PageControl1->currentWidget(), w.TabCadastro);
    // Confirms that the detail moved to the row that was clicked, so the edits that follow reach
    // the intended entity.
    QCOMPARE(w.DBEdEmpresa->text(), QString::number(empresa));
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and all share one database that
// is not restored between them, so the order is part of the tests. The searches and the list of
// entities run on the sample's names before nomeObrigatorio renames entity 2 and before the record
// of the people responsible is deleted. The tests that use ComBEscolhido remove their own records.
// A new test should go where its data still holds, or write what it needs.
class TstCadastros : public QObject
{
    Q_OBJECT

private:
    // One installation for the whole class, built with the test object and so ready before
    // initTestCase. What one test commits is there for the next.
    ModuloTeste m_amb;

    // Reads a column of an entity from the database and not from a window, so it shows what was
    // really saved. The column name is joined into the text because SQL takes parameters for
    // values, not for names.
    QVariant daEmpresa(const QString &coluna, int empresa)
    {
        return m_amb.valor(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM TABEMPRESA WHERE EMPRESA = ?"),
                           {empresa});
    }

    // The same for the record with code 1, the one that TfrmResponsaveis loads when it opens.
    QVariant doResponsavel(const QString &coluna)
    {
        return m_amb.valor(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM VARUR_RESP WHERE CODIGO = 1"));
    }

private slots:
    // Entity 5 stays for the whole run. Its one allocation is marked EXTRA = 'S', and
    // orgaosDaDespesa expects a list of four entities without it, which shows that such an entity
    // is left out.
    void initTestCase()
    {
        // An entity with extra-budget allocations only.
        m_amb.executa(QStringLiteral(
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, PODER) VALUES (5, 'Consórcio Intermunicipal', 3, '21')"));
        m_amb.executa(QStringLiteral(
            "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, DOTAC, EXTRA) VALUES (901, 5, '21', '010', '01', 0, 'S')"));
    }
    // Runs before each test and before each row of its data, so the counts of boxes below start
    // from zero. It does not restore the database.
    void init() { m_amb.caixas().clear(); }

    // The main window opens the windows by their class names.
    void janelasRegistradas()
    {
        // Emptied first, so that what is found below can come from registrarJanelasCadastros and
        // from nothing registered earlier.
        janelas::limpar();
        registrarJanelasCadastros();
        const QStringList classes = {"TFSIMPoder",         "TFSIMUOrcamentaria", "TFSIMUnidade",
                                     "TfrmOrgaoSIM",       "TfrmGestores",       "TfrmResponsaveis",
                                     "TFRMCCorrente",      "TFrmUnidadeReceita", "TFrmRelacionaExtra",
                                     "TFrmRelacionaFonteRecurso", "TFrmCadObras", "TFrmCadDiarias"};
        for (const QString &classe : classes) {
            const janelas::CriaDialogo cria = janelas::dialogo(classe);
            std::unique_ptr<QDialog> janela(cria(nullptr));
            // Each creator must give a window whose object name is the class it was asked for,
            // which catches two classes swapped in the registration.
            QCOMPARE(janela->objectName(), classe);
        }
        // Leaves the registry empty. The tests that look windows up by class name register them
        // again for themselves.
        janelas::limpar();
    }

    // A register window keeps its size whichever page is in front, fits a
    // screen of 1024x768 with its frame, and shows every control of the
    // page in front whole, none cut at its bottom or right edge.
    void tamanhoPorPagina_data()
    {
        QTest::addColumn<QString>("classe");
        for (const char *classe : {"TfrmOrgaoSIM", "TfrmGestores", "TfrmResponsaveis", "TFrmCadObras", "TFrmCadDiarias"})
            QTest::newRow(classe) << classe;
    }

    void tamanhoPorPagina()
    {
        QFETCH(QString, classe);
        registrarJanelasCadastros();
        std::unique_ptr<QDialog> janela(janelas::dialogo(classe)(nullptr));
        auto *w = qobject_cast<TFrmCadastro *>(janela.get());
        QVERIFY(w);
        QVERIFY(acoes::mostra(*w));
        // Measured once the window is on screen. Every later comparison is against this opening
        // size.
        const QSize aberta = w->size();
        // Starts and ends on the same page, so both changes are covered: from " Cadastro " to "
        // Visualizar " and back. A window that grew on one page and failed to shrink on the other
        // would be caught.
        for (QWidget *pagina : {w->TabCadastro, w->TabVisualizar, w->TabCadastro}) {
            w->PageControl1->setCurrentWidget(pagina);
            // Lets the pending layout work run. Without it the sizes read next could still be
            // those of the previous page.
            QCoreApplication::processEvents();
            QCOMPARE(w->size(), aberta);
            for (QWidget *c : w->findChildren<QWidget *>()) {
                // Controls of the page at the back are not visible and have no valid place to
                // check. Those without a name, or with Qt's own "qt_" prefix, are internal parts
                // of other controls.
                if (!c->isVisible() || c->objectName().isEmpty() || c->objectName().startsWith(u"qt_"))
                    continue;
                // A control's position is relative to its parent, so it is mapped to the window
                // before comparing. The check asks for the whole rectangle to lie inside, and on
                // failure names the control and its place.
                const QRect r(c->mapTo(w, QPoint(0, 0)), c->size());
                QVERIFY2(w->rect().contains(r), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                                               .arg(c->objectName()).arg(r.x()).arg(r.y())
                                                               .arg(r.width()).arg(r.height())));
            }
        }
        // Searches at every depth, so tab controls placed inside a page are covered as well. Here
        // the window's size is checked, not the controls.
        for (QTabWidget *interna : w->findChildren<QTabWidget *>()) {
            for (int i = 0; i < interna->count(); ++i) {
                interna->setCurrentIndex(i);
                QCoreApplication::processEvents();
                QCOMPARE(w->size(), aberta);
            }
        }
        // Leaves room on a 1024x768 screen for what surrounds the contents: they may take at most
        // 1016 by 698 pixels.
        QVERIFY2(aberta.width() <= 1024 - 8 && aberta.height() <= 768 - 40 - 30,
                 qPrintable(QStringLiteral("%1x%2").arg(aberta.width()).arg(aberta.height())));
        // The window is destroyed before the registry that created it is emptied, the same order
        // ComBEscolhido uses.
        janela.reset();
        janelas::limpar();
    }

    // A search by description longer than the column it looks in finds
    // nothing and says nothing, in every register window that searches;
    // the edit takes at most 100 characters.
    void pesquisaLonga_data()
    {
        QTest::addColumn<QString>("classe");
        QTest::addColumn<int>("tamanho");
        for (const char *classe : {"TfrmGestores", "TfrmResponsaveis", "TFrmCadObras", "TFrmCadDiarias"}) {
            // Two lengths for each window: 39 characters, which the edit accepts whole, and 100,
            // the most it holds.
            QTest::addRow("%s, 39 characters", classe) << classe << 39;
            QTest::addRow("%s, 100 characters", classe) << classe << 100;
        }
    }

    void pesquisaLonga()
    {
        QFETCH(QString, classe);
        QFETCH(int, tamanho);
        registrarJanelasCadastros();
        std::unique_ptr<QDialog> janela(janelas::dialogo(classe)(nullptr));
        auto *w = qobject_cast<TFrmCadastro *>(janela.get());
        QVERIFY(w);
        w->show();
        // These are pointers that stay null in a window without a search, such as TfrmOrgaoSIM.
        // They are checked before the first click uses them.
        QVERIFY(w->EdPesquisa && w->RbDescricao);
        clica(w->RbDescricao);
        // Types 50 characters more than needed to test the limit: for 39 it types 89 and all of
        // them stay, for 100 it types 150 and the edit keeps 100.
        digita(w->EdPesquisa, QString(tamanho + 50, u'x'));
        QCOMPARE(w->EdPesquisa->text().size(), qMin(tamanho + 50, 100));
        // Typing replaces the earlier text, so the search runs with exactly the length under test.
        digita(w->EdPesquisa, QString(tamanho, u'x'));
        clica(w->BtnPesquisar);
        // A database error would reach the person as a message box. On failure the texts of the
        // boxes are printed, which shows the cause.
        QVERIFY2(m_amb.caixas().count() == 0, qPrintable(m_amb.caixas().texts().join(" / ")));
        // Zero rows is not enough by itself: the list must still be open, which tells a search
        // that found nothing from a query that failed and left the list closed.
        QVERIFY(w->cdsLista->isActive());
        QCOMPARE(w->cdsLista->recordCount(), 0);
        QCOMPARE(w->LbRegistros->text(), TFrmCadastro::textoContagem(0));
        janela.reset();
        janelas::limpar();
    }

    // The search by description in every register window that searches
    // finds the text whatever its case and accents, on either side.
    void pesquisaSemCaixaNemAcento_data()
    {
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("campo");   // the description in the list
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("achados");
        // The name is expected twice because the managers' list has two rows with it, and coluna
        // returns one text for each row.
        const QStringList jose{QStringLiteral("José Wellington Sampaio Bezerra"),
                               QStringLiteral("José Wellington Sampaio Bezerra")};
        QTest::newRow("managers: upper case, no accent") << "TfrmGestores" << "NOME" << "JOSE WELLINGTON" << jose;
        QTest::newRow("managers: lower case, accents")
            << "TfrmGestores" << "NOME" << "antônia cláudia"
            << QStringList{QStringLiteral("Antônia Cláudia Nogueira Freitas"),
                           QStringLiteral("Antônia Cláudia Nogueira Freitas")};
        // The accent is in the text typed and not in the name. This fails if accents are removed
        // from the stored text alone.
        QTest::newRow("managers: accent where the name has none")
            << "TfrmGestores" << "NOME" << "ráimundo" << QStringList{QStringLiteral("Raimundo Nonato Pinheiro Lima")};
        QTest::newRow("people responsible") << "TfrmResponsaveis" << "GESTOR_NOME" << "jose wellington"
                                            << QStringList{QStringLiteral("José Wellington Sampaio Bezerra")};
        QTest::newRow("works: in upper case") << "TFrmCadObras" << "DESCRICAO_OBR" << "CONSTRUCAO DE UMA ESCOLA"
                                              << QStringList{QStringLiteral("Construção de uma escola de educação "
                                                                            "infantil com quatro salas no Distrito "
                                                                            "de Santa Luzia")};
        // The text is in the middle of the description, so the search must look anywhere in the
        // column and not just at its start.
        QTest::newRow("works: a street's name") << "TFrmCadObras" << "DESCRICAO_OBR" << "sao jose"
                                                << QStringList{QStringLiteral("Pavimentação em pedra tosca da Rua "
                                                                              "Padre Cícero e da Travessa São José, "
                                                                              "2.350 m²")};
        QTest::newRow("daily allowances: name in capitals")
            << "TFrmCadDiarias" << "NOME" << "antonio carlos de araujo"
            << QStringList{QStringLiteral("ANTÔNIO CARLOS DE ARAÚJO FILHO")};
        QTest::newRow("nothing like it") << "TfrmGestores" << "NOME" << "quadra" << QStringList{};
    }

    void pesquisaSemCaixaNemAcento()
    {
        QFETCH(QString, classe);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QStringList, achados);
        registrarJanelasCadastros();
        std::unique_ptr<QDialog> janela(janelas::dialogo(classe)(nullptr));
        auto *w = qobject_cast<TFrmCadastro *>(janela.get());
        QVERIFY(w);
        w->show();
        clica(w->RbDescricao);
        digita(w->EdPesquisa, texto);
        clica(w->BtnPesquisar);
        QVERIFY2(m_amb.caixas().count() == 0, qPrintable(m_amb.caixas().texts().join(" / ")));
        // Compares the entire list in its order, so an extra row fails the test as much as a
        // missing one.
        QCOMPARE(coluna(w->cdsLista, campo), achados);
        QCOMPARE(w->LbRegistros->text(), TFrmCadastro::textoContagem(int(achados.size())));
        janela.reset();
        janelas::limpar();
    }

    // --- entities' SIM data ----------------------------------------------------

    void orgaosDaDespesa()
    {
        TfrmOrgaoSIM w;
        QVERIFY(acoes::mostra(w));
        // Entity 5, added in initTestCase, must not appear. The four names come in alphabetical
        // order.
        QCOMPARE(coluna(w.cdsLista, QStringLiteral("NOME")), (QStringList{"Câmara Municipal de São Bento do Jaguaribe",
                                     "Fundo Municipal de Saúde de São Bento do Jaguaribe",
                                     "Prefeitura Municipal de São Bento do Jaguaribe", "Reserva de Contingência"}));
        QCOMPARE(w.LbRegistros->text(), QStringLiteral(".: 4 Registros encontrados."));
        // Null pointers: this window has no insert, delete or search controls at all, which is
        // different from having them disabled. Code shared by the register windows has to test
        // them before use.
        QVERIFY(!w.BtnInserir);
        QVERIFY(!w.BtnExcluir);
        QVERIFY(!w.EdPesquisa);
        // The fields are locked while browsing; "Alterar" unlocks them, as nomeObrigatorio checks
        // for this same field.
        QVERIFY(!w.DBEdNome->isEnabled());
        // The powers offered are those the expenditure uses.
        QCOMPARE(w.DBLkPoder->count(), 6);
    }

    void alteraOrgao()
    {
        TfrmOrgaoSIM w;
        QVERIFY(acoes::mostra(w));
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus check below needs the window activated first.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        abreEmpresa(w, 3);
        clica(w.BtnAlterar);
        QVERIFY(w.emEdicao());
        QCOMPARE(QApplication::focusWidget(), w.DBEdBairro);
        // The entity's number is the record's key and stays locked even in edit mode.
        QVERIFY(!w.DBEdEmpresa->isEnabled());
        digita(w.DBEdBairro, QStringLiteral("Alto da Serra"));
        // Typed as bare digits and stored with punctuation: 8835211999 becomes (88)3521-1999.
        digita(w.DBEdFone, QStringLiteral("8835211999"));
        // A cleared field must be stored as NULL and not as an empty text, which is what the
        // isNull check below tells apart.
        digita(w.DBEdFax, QString());
        // Chosen by its label and stored as a code: this one must give 5 in TIPO_TCE, and the
        // power chosen next must give '21' in PODER.
        escolhe(w.DBCbTipo, QStringLiteral("AUTARQUIA"));
        escolhe(w.DBLkPoder, QStringLiteral("Secretaria de Administra"));
        clica(w.BtnOk);
        QCOMPARE(m_amb.caixas().count(), 0);
        QVERIFY(!w.emEdicao());
        QCOMPARE(daEmpresa(QStringLiteral("BAIRRO"), 3).toString(), QStringLiteral("Alto da Serra"));
        QCOMPARE(daEmpresa(QStringLiteral("FONE"), 3).toString(), QStringLiteral("(88)3521-1999"));
        QVERIFY(daEmpresa(QStringLiteral("FAX"), 3).isNull());
        QCOMPARE(daEmpresa(QStringLiteral("TIPO_TCE"), 3).toInt(), 5);
        QCOMPARE(daEmpresa(QStringLiteral("PODER"), 3).toString(), QStringLiteral("21"));
        // Only the edited entity changed.
        QCOMPARE(daEmpresa(QStringLiteral("BAIRRO"), 1).toString(), QStringLiteral("Centro"));
    }

    // The name left empty: the required-value box, nothing written, the
    // window still in edit mode with what was typed; filled in, it saves.
    void nomeObrigatorio()
    {
        TfrmOrgaoSIM w;
        QVERIFY(acoes::mostra(w));
        abreEmpresa(w, 2);
        clica(w.BtnAlterar);
        digita(w.DBEdNome, QString());
        // A second field is changed in the same edit, so the test can show that a refused save
        // writes nothing, not even the values that were valid.
        digita(w.DBEdCep, QStringLiteral("63540-111"));
        clica(w.BtnOk);
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Erro"));
        QCOMPARE(m_amb.caixas().last().text, kObrigatorio);
        QVERIFY(w.emEdicao());
        QVERIFY(w.DBEdNome->isEnabled());
        QCOMPARE(w.DBEdCep->text(), QStringLiteral("63540-111"));
        // Still the sample's value in the database, while the edit above already shows the new
        // one.
        QCOMPARE(daEmpresa(QStringLiteral("CEP"), 2).toString(), QStringLiteral("63540-000"));

        // Cleared so that the next count covers the second attempt alone.
        m_amb.caixas().clear();
        digita(w.DBEdNome, QStringLiteral("Camara de Vereadores"));
        clica(w.BtnOk);
        QCOMPARE(m_amb.caixas().count(), 0);
        QVERIFY(!w.emEdicao());
        QCOMPARE(daEmpresa(QStringLiteral("NOME"), 2).toString(), QStringLiteral("Camara de Vereadores"));
        // The postal code was typed before the refused save and not typed again, so its being
        // stored proves that the edit survived the refusal.
        QCOMPARE(daEmpresa(QStringLiteral("CEP"), 2).toString(), QStringLiteral("63540-111"));
    }

    void cancelaAlteracao()
    {
        TfrmOrgaoSIM w;
        QVERIFY(acoes::mostra(w));
        abreEmpresa(w, 1);
        clica(w.BtnAlterar);
        digita(w.DBEdEndereco, QStringLiteral("Rua Nova, 1"));
        clica(w.BtnCancelar);
        QVERIFY(!w.emEdicao());
        // The edit itself goes back to the stored address, without the record being opened again.
        QCOMPARE(w.DBEdEndereco->text(), QStringLiteral("Praça Coronel Firmino Belém, 100"));
        QVERIFY(!w.cdsCadastro->hasPendingChanges());
        // A save after the cancel has nothing of it to commit.
        clica(w.BtnAlterar);
        // Saving an untouched edit must work, and it must not bring back the address that was
        // cancelled.
        clica(w.BtnOk);
        QCOMPARE(daEmpresa(QStringLiteral("ENDERECO"), 1).toString(), QStringLiteral("Praça Coronel Firmino Belém, 100"));
    }

    void tiposDeEntidade()
    {
        // 55 is not among the codes the list offers, which prepares the last check of this test.
        m_amb.executa(QStringLiteral("UPDATE TABEMPRESA SET TIPO_TCE = 55 WHERE EMPRESA = 4"));
        TfrmOrgaoSIM w;
        QVERIFY(acoes::mostra(w));
        QStringList valores;
        // Reads the codes kept behind the labels. There are 21 of them, one more than the 20 lines
        // the open list shows at once.
        for (int i = 0; i < w.DBCbTipo->count(); ++i)
            valores << w.DBCbTipo->itemData(i).toString();
        QCOMPARE(valores, (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "20", "30", "31", "32",
                                       "33", "40", "41", "42", "90", "99"}));
        QCOMPARE(w.DBCbTipo->maxVisibleItems(), 20);
        abreEmpresa(w, 1);
        QCOMPARE(w.DBCbTipo->currentText(), QStringLiteral("GABINETE DO PREFEITO"));
        abreEmpresa(w, 4);
        // A stored code without a matching choice leaves the box with nothing selected. Opening
        // entity 4 after entity 1 also shows that the previous choice does not linger.
        QCOMPARE(w.DBCbTipo->currentIndex(), -1);
    }

    // --- people responsible ------------------------------------------------------

    void primeiraAberturaCriaORegistro()
    {
        // Starts from an empty table. Opening the window must then insert the one record it works
        // on, without a message and without entering edit mode.
        m_amb.executa(QStringLiteral("DELETE FROM VARUR_RESP"));
        TfrmResponsaveis w;
        QVERIFY(acoes::mostra(w));
        QCOMPARE(m_amb.caixas().count(), 0);
        QCOMPARE(m_amb.conta(QStringLiteral("VARUR_RESP")), 1);
        QVERIFY(doResponsavel(QStringLiteral("GESTOR_NOME")).isNull());
        QCOMPARE(w.LbRegistros->text(), QStringLiteral(".: 1 Registros encontrados."));
        QVERIFY(!w.emEdicao());
        QCOMPARE(w.BtnSair->text(), QStringLiteral("Sai&r"));
    }

    void alteraResponsaveis()
    {
        TfrmResponsaveis w;
        QVERIFY(acoes::mostra(w));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Pressed without opening a row first: this window already has a record loaded when it
        // opens.
        clica(w.BtnAlterar);
        QVERIFY(w.emEdicao());
        QCOMPARE(QApplication::focusWidget(), w.DBEdGestorCpf);
        // Typed key by key with its punctuation. The field drops the dots and the dash, so 14
        // keystrokes leave 11 digits.
        QTest::keyClicks(w.DBEdGestorCpf, QStringLiteral("123.456.789-01"));
        QCOMPARE(w.DBEdGestorCpf->text(), QStringLiteral("12345678901"));
        // Enter and the arrows move between the fields.
        QTest::keyClick(w.DBEdGestorCpf, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.DBEdGestorNome);
        QTest::keyClick(w.DBEdGestorNome, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), w.DBEdGestorCpf);
        digita(w.DBEdGestorNome, QStringLiteral("ANA PAULA RIBEIRO"));
        escolhe(w.DBCbGestorCargo, QStringLiteral("00"));
        digita(w.DBEdContCrc, QStringLiteral("CE-012345"));
        digita(w.DBEdEmpCnpj, QStringLiteral("12345678000190"));
        digita(w.DBEdInfEmpresa, QStringLiteral("ASSESSORIA TESTE LTDA"));
        clica(w.BtnOk);
        QCOMPARE(m_amb.caixas().count(), 0);
        QCOMPARE(doResponsavel(QStringLiteral("GESTOR_CPF")).toString(), QStringLiteral("12345678901"));
        QCOMPARE(doResponsavel(QStringLiteral("GESTOR_NOME")).toString(), QStringLiteral("ANA PAULA RIBEIRO"));
        QCOMPARE(doResponsavel(QStringLiteral("GESTOR_CARGO")).toString(), QStringLiteral("00"));
        QCOMPARE(doResponsavel(QStringLiteral("CONT_CRC")).toString(), QStringLiteral("CE-012345"));
        QCOMPARE(doResponsavel(QStringLiteral("INF_EMPRESA")).toString(), QStringLiteral("ASSESSORIA TESTE LTDA"));
        // The list must show the new name right after the save, without a new search.
        QCOMPARE(w.cdsLista->displayText(0, w.cdsLista->fieldIndex(QStringLiteral("GESTOR_NOME"))),
                 QStringLiteral("ANA PAULA RIBEIRO"));
    }

    // A CPF or CNPJ pasted with its punctuation is stored as its digits;
    // one digit too many is refused with the field's name, nothing saved.
    void documentoColado_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("colado");
        // An empty value marks a row where the save must be refused; rotulo is then the label that
        // the message has to name. Rows that are accepted leave rotulo empty.
        QTest::addColumn<QString>("gravado");   // empty: refused
        QTest::addColumn<QString>("rotulo");
        QTest::newRow("manager's CPF") << "edGESTOR_CPF" << "GESTOR_CPF" << "321.654.987-00" << "32165498700" << "";
        QTest::newRow("accountant's CPF") << "edCONT_CPF" << "CONT_CPF" << "321.654.987-00" << "32165498700" << "";
        QTest::newRow("adviser's CPF") << "edINF_CPF" << "INF_CPF" << "321.654.987-00" << "32165498700" << "";
        QTest::newRow("accounting firm's CNPJ")
            << "edEMP_CNPJ" << "EMP_CNPJ" << "12.345.678/0001-95" << "12345678000195" << "";
        QTest::newRow("adviser's firm's CNPJ")
            << "edINF_CNPJ" << "INF_CNPJ" << "12.345.678/0001-95" << "12345678000195" << "";
        // Has 12 digits where a CPF takes 11. The punctuation is not what makes it too long, since
        // the same form with 11 digits is accepted above.
        QTest::newRow("manager's CPF, one digit too many")
            << "edGESTOR_CPF" << "GESTOR_CPF" << "321.654.987-001" << "" << "CPF do Gestor";
        // The two firms' CNPJ are told apart by their labels.
        QTest::newRow("accounting firm's CNPJ, one digit too many")
            << "edEMP_CNPJ" << "EMP_CNPJ" << "12.345.678/0001-951" << "" << "CNPJ da Empresa";
        // 15 digits where a CNPJ takes 14. The longer label matters: "CNPJ da Empresa" followed
        // directly by the closing quote would not match it.
        QTest::newRow("adviser's firm's CNPJ, one digit too many")
            << "edINF_CNPJ" << "INF_CNPJ" << "12.345.678/0001-951" << "" << "CNPJ da Empresa de Informática";
    }

    void documentoColado()
    {
        QFETCH(QString, edit);
        QFETCH(QString, coluna);
        QFETCH(QString, colado);
        QFETCH(QString, gravado);
        QFETCH(QString, rotulo);
        // Emptied before the window opens, so that a NULL found at the end proves the refused
        // value was not written, and a value found there must come from this save.
        m_amb.executa(QStringLiteral("UPDATE VARUR_RESP SET ") + coluna + QStringLiteral(" = NULL WHERE CODIGO = 1"));
        TfrmResponsaveis w;
        QVERIFY(acoes::mostra(w));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        clica(w.BtnAlterar);
        // The field is found by its object name, which lets one test cover five fields through its
        // data rows.
        auto *campo = w.findChild<QLineEdit *>(edit);
        QVERIFY(campo);
        acoes::cola(campo, colado);
        clica(w.BtnOk);
        if (!gravado.isEmpty()) {
            QCOMPARE(m_amb.caixas().count(), 0);
            QCOMPARE(doResponsavel(coluna).toString(), gravado);
            return;
        }
        QCOMPARE(m_amb.caixas().count(), 1);
        // Compares the start of the message, up to the label in quotes. The number of characters
        // that follows differs between CPF and CNPJ.
        QVERIFY2(m_amb.caixas().last().text.startsWith(QStringLiteral("O campo \"%1\" comporta no máximo").arg(rotulo)),
                 qPrintable(m_amb.caixas().last().text));
        QVERIFY(w.emEdicao());
        // The focus goes to the refused field, so the person can correct it at once.
        QCOMPARE(QApplication::focusWidget(), campo);
        QVERIFY(doResponsavel(coluna).isNull());
        clica(w.BtnCancelar);
    }

    void semRegistroDeCodigoUm()
    {
        // The table is not empty but lacks code 1. The window must leave it as it is: its detail
        // stays empty, and the count at the end shows that no record was inserted.
        m_amb.executa(QStringLiteral("DELETE FROM VARUR_RESP"));
        m_amb.executa(QStringLiteral("INSERT INTO VARUR_RESP (CODIGO, GESTOR_NOME) VALUES (2, 'OUTRO')"));
        TfrmResponsaveis w;
        QVERIFY(acoes::mostra(w));
        QVERIFY(w.cdsCadastro->isEmpty());
        // The " Cadastro " page shows no record: nothing to alter there.
        clicaNaPagina(w.PageControl1, w.TabCadastro);
        clica(w.BtnAlterar);
        QVERIFY(!w.emEdicao());
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.conta(QStringLiteral("VARUR_RESP")), 1);
    }

    // One window's edit stays its own while another window saves.
    void janelasDiferentesNaoSeMisturam()
    {
        // Begins with an empty table so that the first window creates a fresh record, whose
        // INF_NOME is NULL. This also clears the row with code 2 left by the test before.
        m_amb.executa(QStringLiteral("DELETE FROM VARUR_RESP"));
        TfrmResponsaveis responsaveis;
        QVERIFY(acoes::mostra(responsaveis));
        TfrmOrgaoSIM orgaos;
        QVERIFY(acoes::mostra(orgaos));

        // Left in edit mode on purpose while the second window opens, edits and saves. If the two
        // shared a transaction, that save could commit this edit too.
        clica(responsaveis.BtnAlterar);
        digita(responsaveis.DBEdInfNome, QStringLiteral("NAO GRAVADO"));
        abreEmpresa(orgaos, 4);
        clica(orgaos.BtnAlterar);
        digita(orgaos.DBEdEmail, QStringLiteral("reserva@sbj.ce"));
        clica(orgaos.BtnOk);
        QCOMPARE(daEmpresa(QStringLiteral("EMAIL_EMPRESA"), 4).toString(), QStringLiteral("reserva@sbj.ce"));
        QVERIFY(doResponsavel(QStringLiteral("INF_NOME")).isNull());
        QVERIFY(responsaveis.emEdicao());

        // The opposite direction: cancelling here must not undo what the other window has already
        // saved.
        clica(responsaveis.BtnCancelar);
        QVERIFY(doResponsavel(QStringLiteral("INF_NOME")).isNull());
        QCOMPARE(daEmpresa(QStringLiteral("EMAIL_EMPRESA"), 4).toString(), QStringLiteral("reserva@sbj.ce"));
    }

    // --- what "Excluir" and "Alterar" act on ----------------------------------

    // Record A opened by a double click, then record B highlighted in the
    // list: "Excluir" names B and asks ("Não" the default); "Sim" deletes
    // B and only B, "Não" deletes nothing.
    void excluiOQueEstaEscolhido_data()
    {
        QTest::addColumn<QString>("classe");
        QTest::addColumn<bool>("confirma");
        for (const char *classe : {"TfrmGestores", "TFrmCadObras", "TFrmCadDiarias"}) {
            QTest::addRow("%s, Sim", classe) << classe << true;
            QTest::addRow("%s, Não", classe) << classe << false;
        }
    }

    void excluiOQueEstaEscolhido()
    {
        QFETCH(QString, classe);
        QFETCH(bool, confirma);
        ComBEscolhido c(m_amb, classe);
        abreComBEscolhido(c);
        // A failed check inside abreComBEscolhido returns from that function alone, so without
        // this test the deletion would go on with the wrong row chosen.
        if (QTest::currentTestFailed())
            return;
        TFrmCadastro *w = c.w;
        const DoisRegistros &r = c.r;
        const int listados = w->cdsLista->recordCount();
        // The answer is queued before the click, because the question is asked and answered while
        // the click is being handled.
        m_amb.caixas().answerNext(confirma ? widgets::MessageButton::Yes : widgets::MessageButton::No);
        clica(w->BtnExcluir);

        QCOMPARE(m_amb.caixas().count(), 1);
        const widgets::RecordedMessage &pergunta = m_amb.caixas().at(0);
        QCOMPARE(pergunta.caption, QStringLiteral("Confirmação"));
        QCOMPARE(pergunta.icon, widgets::MessageIcon::Question);
        // The text must name B although the detail still holds A. For the works it reads "Deseja
        // realmente excluir o registro\rCódigo 7002 - Obra B da exclusão, em duas linhas?" and
        // then the warning.
        QCOMPARE(pergunta.text, QStringLiteral("Deseja realmente excluir o registro\r") + r.descricaoB
                                    + QStringLiteral("?\r\rA exclusão não poderá ser desfeita."));
        QCOMPARE(pergunta.buttons, widgets::Buttons::YesNo);
        // With "Não" as the default, pressing Enter without reading deletes nothing.
        QCOMPARE(pergunta.defaultButton, widgets::MessageButton::No);

        // A must survive both answers. It is the record open in the detail, so it is the one a
        // deletion that ignored the list would take.
        QCOMPARE(m_amb.valor(r.contaA).toInt(), 1);
        QCOMPARE(m_amb.valor(r.contaB).toInt(), confirma ? 0 : 1);
        // The list must already reflect the deletion, without a new search by the person.
        QCOMPARE(w->cdsLista->recordCount(), confirma ? listados - 1 : listados);
        QCOMPARE(linhaDaLista(w, r.campoLista, r.nomeA) >= 0, true);
        QCOMPARE(linhaDaLista(w, r.campoLista, r.nomeB) >= 0, !confirma);
        verificaEmConsulta(m_amb, w);
    }

    // "Alterar" after the same steps edits B, the row highlighted.
    void alteraOQueEstaEscolhido_data()
    {
        QTest::addColumn<QString>("classe");
        for (const char *classe : {"TfrmGestores", "TFrmCadObras", "TFrmCadDiarias"})
            QTest::newRow(classe) << classe;
    }

    void alteraOQueEstaEscolhido()
    {
        QFETCH(QString, classe);
        ComBEscolhido c(m_amb, classe);
        abreComBEscolhido(c);
        if (QTest::currentTestFailed())
            return;
        TFrmCadastro *w = c.w;
        clica(w->BtnAlterar);
        QCOMPARE(m_amb.caixas().count(), 0);
        QVERIFY(w->emEdicao());
        QCOMPARE(w->PageControl1->currentWidget(), w->TabCadastro);
        // The detail held A until the click, so finding B's key here shows that "Alterar" loaded
        // the highlighted row before it began the edit.
        QCOMPARE(chaveDoCadastro(w), c.r.chaveB);
        clica(w->BtnCancelar);
    }

    // B deleted by someone else after the list was read, then highlighted
    // and "Excluir" or "Alterar" pressed: the button says the record is
    // gone and shows the list read again; nothing is asked, edited or
    // deleted.
    void escolhidoExcluidoDepoisDaLista_data()
    {
        QTest::addColumn<QString>("classe");
        QTest::addColumn<bool>("exclui");   // "Excluir", else "Alterar"
        for (const char *classe : {"TfrmGestores", "TFrmCadObras", "TFrmCadDiarias"}) {
            QTest::addRow("%s, Excluir", classe) << classe << true;
            QTest::addRow("%s, Alterar", classe) << classe << false;
        }
    }

    void escolhidoExcluidoDepoisDaLista()
    {
        QFETCH(QString, classe);
        QFETCH(bool, exclui);
        ComBEscolhido c(m_amb, classe);
        abreComBEscolhido(c);
        if (QTest::currentTestFailed())
            return;
        // Taken before the deletion, while the list still counts B, so it is the size expected
        // once the list is read again.
        const int restantes = c.w->cdsLista->recordCount() - 1;
        // Deleted past the window: its list keeps showing B until the button finds out.
        m_amb.executa(c.r.excluiB);
        clica(exclui ? c.w->BtnExcluir : c.w->BtnAlterar);

        // Exactly one box: the notice. Had "Excluir" asked its question first, there would be two.
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Atenção"));
        QCOMPARE(m_amb.caixas().last().text,
                 QStringLiteral("O registro escolhido não existe mais: foi excluído depois que a lista foi lida.\r"
                                "A lista foi atualizada."));
        // Holds for "Alterar" too: with no record to edit, the window must not move to the "
        // Cadastro " page.
        QCOMPARE(c.w->PageControl1->currentWidget(), c.w->TabVisualizar);
        QCOMPARE(c.w->cdsLista->recordCount(), restantes);
        QVERIFY(linhaDaLista(c.w, c.r.campoLista, c.r.nomeA) >= 0);
        QCOMPARE(linhaDaLista(c.w, c.r.campoLista, c.r.nomeB), -1);
        QCOMPARE(m_amb.valor(c.r.contaA).toInt(), 1);
        verificaEmConsulta(m_amb, c.w);
    }

    // The people responsible: a second row, written elsewhere, highlighted
    // in the list is the one "Alterar" edits, not the record of code 1.
    void responsaveisAlteraALinhaEscolhida()
    {
        m_amb.executa(QStringLiteral("INSERT INTO VARUR_RESP (CODIGO, GESTOR_NOME) VALUES (2, 'ZULMIRA SEGUNDA')"));
        TfrmResponsaveis w;
        QVERIFY(acoes::mostra(w));
        // The window opens on code 1, so the edit of code 2 below can come from the highlighted
        // row and from nowhere else.
        QCOMPARE(w.cdsCadastro->field(QStringLiteral("CODIGO")).asInteger(), 1);
        clicaNaLinha(w.ZURDBGrid1, linhaDaLista(&w, QStringLiteral("GESTOR_NOME"), QStringLiteral("ZULMIRA SEGUNDA")));
        clica(w.BtnAlterar);
        QCOMPARE(w.cdsCadastro->field(QStringLiteral("CODIGO")).asInteger(), 2);
        digita(w.DBEdGestorNome, QStringLiteral("ZULMIRA ALTERADA"));
        clica(w.BtnOk);
        QCOMPARE(m_amb.caixas().count(), 0);
        QCOMPARE(m_amb.valor(QStringLiteral("SELECT GESTOR_NOME FROM VARUR_RESP WHERE CODIGO = 2")).toString(),
                 QStringLiteral("ZULMIRA ALTERADA"));
        // Code 1 was the record first loaded; it must not have received the name meant for code 2.
        QVERIFY(doResponsavel(QStringLiteral("GESTOR_NOME")).toString() != QStringLiteral("ZULMIRA ALTERADA"));
        // Removed by hand, as this test does not use ComBEscolhido.
        m_amb.executa(QStringLiteral("DELETE FROM VARUR_RESP WHERE CODIGO = 2"));
    }

    // Nothing to act on: a list that a search left empty, or a " Cadastro "
    // page that shows no record. The button says so and changes nothing.
    void semRegistroEscolhido_data()
    {
        QTest::addColumn<QString>("classe");
        QTest::addColumn<bool>("exclui");          // "Excluir", else "Alterar"
        QTest::addColumn<bool>("paginaCadastro");  // on the empty " Cadastro " page, else on the empty list
        for (const char *classe : {"TfrmGestores", "TFrmCadObras", "TFrmCadDiarias"}) {
            QTest::addRow("%s, empty list, Excluir", classe) << classe << true << false;
            QTest::addRow("%s, empty list, Alterar", classe) << classe << false << false;
            QTest::addRow("%s, empty page, Excluir", classe) << classe << true << true;
            QTest::addRow("%s, empty page, Alterar", classe) << classe << false << true;
        }
        // The window of the people responsible takes part with this one case, besides the four of
        // each of the three other windows: 13 rows in all.
        QTest::newRow("TfrmResponsaveis, empty list, Alterar") << "TfrmResponsaveis" << false << false;
    }

    void semRegistroEscolhido()
    {
        QFETCH(QString, classe);
        QFETCH(bool, exclui);
        QFETCH(bool, paginaCadastro);
        registrarJanelasCadastros();
        std::unique_ptr<QDialog> janela(janelas::dialogo(classe)(nullptr));
        auto *w = qobject_cast<TFrmCadastro *>(janela.get());
        QVERIFY(w);
        QVERIFY(acoes::mostra(*w));
        // Counts the whole table and not the list, which the search below empties while the
        // records stay in the database.
        const int registros = m_amb.conta(w->definicao().tabela);
        if (paginaCadastro) {
            // The window has just been opened and no row was double-clicked, so the detail has no
            // record. The list behind it may well have rows, and the button must not fall back on
            // one of them.
            clicaNaPagina(w->PageControl1, w->TabCadastro);
        } else {
            digita(w->EdPesquisa, QStringLiteral("nenhum registro tem este texto"));
            clica(w->BtnPesquisar);
            QCOMPARE(w->cdsLista->recordCount(), 0);
        }
        clica(exclui ? w->BtnExcluir : w->BtnAlterar);
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Atenção"));
        // The two buttons share the first sentence and differ in the last word, "excluir" or
        // "alterar".
        QCOMPARE(m_amb.caixas().last().text,
                 exclui ? QStringLiteral("Nenhum registro foi escolhido.\rEscolha na lista da página \"Visualizar\" "
                                         "o registro a excluir.")
                        : QStringLiteral("Nenhum registro foi escolhido.\rEscolha na lista da página \"Visualizar\" "
                                         "o registro a alterar."));
        QVERIFY(!w->emEdicao());
        QCOMPARE(m_amb.conta(w->definicao().tabela), registros);
        janela.reset();
        janelas::limpar();
    }
};

// Supplies main: it creates the QApplication first and the test object after it, which the windows
// and m_amb need. The .moc file is included below because the Q_OBJECT class is declared in this
// source file and not in a header.
QTEST_MAIN(TstCadastros)
#include "tst_cadastros.moc"
