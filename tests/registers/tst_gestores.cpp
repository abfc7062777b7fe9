// The managers' window worked as a person works it: insert, alter, delete,
// cancel, search, the unit lookup, a key the database refuses, two windows
// at once, and the import of GE.BAS files.

#include "acoes.h"
#include "dataset.h"
#include "gestores.h"
#include "instalacao_teste.h"
#include "ligacaodados.h"
#include "pesquisas.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using namespace cadastros;
using namespace acoes;

namespace {

// The boxes are compared with startsWith, so whatever the program appends after this text does not
// matter, but the two carriage returns are part of the match.
const QString kChaveDuplicada = QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...");
const QString kSucessoImportacao = QStringLiteral("O Arquivo foi Importado com Sucesso!");
const QString kErroImportacao = QStringLiteral("Erro ao importar arquivo.");

} // namespace

// QtTest runs the private slots in the order they are declared, once for each data row. Every run
// gets a new window from init(), while the database behind m_amb is the same object for the whole
// class. A record one test leaves therefore stays for the next ones, so the tests take the count
// at their start and compare against it rather than against a fixed total.
class TstGestores : public QObject
{
    Q_OBJECT

private:
    // Declared before m_w, so it is destroyed after it and the window never outlives the test
    // module it works on.
    ModuloTeste m_amb;

    // Reads the table and not the window, so comparing it with the window's label or list checks
    // the screen against what was really committed.
    int gestores() { return m_amb.conta(QStringLiteral("VARUR_GEST")); }

    // The column name is joined into the statement, since a column cannot be a bound parameter, so
    // pass only literals here. The code is bound. The tests also read a null result as "no such
    // row", as after a deletion, so a null alone does not tell an empty column from a missing
    // record.
    QVariant doGestor(const QString &coluna, int codigo)
    {
        return m_amb.valor(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM VARUR_GEST WHERE CODIGO = ?"),
                           {codigo});
    }

    // For records whose code the test does not know yet, or that must not exist. Use a name that a
    // single record holds, otherwise the answer does not say which of them was read.
    QVariant peloNome(const QString &coluna, const QString &nome)
    {
        return m_amb.valor(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM VARUR_GEST WHERE NOME = ?"),
                           {nome});
    }

    // Managers that share person, unit and role are refused while it exists.
    struct IndiceUnico
    {
        // The rows already in the table must be unique over the three columns, or the creation
        // itself is refused before the test has begun.
        explicit IndiceUnico(ModuloTeste &modulo) : m_modulo(modulo)
        {
            m_modulo.executa(QStringLiteral("CREATE UNIQUE INDEX UNQ_TESTE_GESTOR ON VARUR_GEST (CPF, CODLO, TIPO)"));
        }
        // Dropping in the destructor matters because a failed QCOMPARE returns from the test at
        // once; the index still goes and cannot refuse records of later tests.
        ~IndiceUnico() { m_modulo.executa(QStringLiteral("DROP INDEX UNQ_TESTE_GESTOR")); }
        // Borrowed, not owned: the module must outlive the index object.
        ModuloTeste &m_modulo;
    };

    // Created by init() and destroyed by cleanup(), except in importaOProprioGE(), which swaps it
    // in the middle of the test.
    std::unique_ptr<TfrmGestores> m_w;

    // Valid only while m_w holds a window. A reference taken from here dangles after m_w is reset,
    // so take it again once a new window is made.
    TfrmGestores &janela() { return *m_w; }

    // A new manager typed in the window: unit, name, role, CPF, dates.
    void preencheNovo(const QString &nome, const QString &cpf, const QString &codlo)
    {
        // The window is left in edit mode with nothing saved; the caller decides between BtnOk and
        // BtnCancelar. A check that fails in here marks the test as failed but returns from this
        // helper only, so the caller's next lines still run.
        TfrmGestores &w = janela();
        clica(w.BtnInserir);
        QVERIFY(w.emEdicao());
        QCOMPARE(w.PageControl1->currentWidget(), w.TabCadastro);
        // A record not yet saved shows code 0; the database gives the real number when it is
        // saved.
        QCOMPARE(w.DBEdCodigo->text(), QStringLiteral("0"));
        digita(w.DBEdCodlo, codlo);
        // Enter is what starts the unit lookup. It fills DBEdUnidade, or clears the code when the
        // unit is not found.
        QTest::keyClick(w.DBEdCodlo, Qt::Key_Return);
        digita(w.DBEdNome, nome);
        // The choices are given by a piece of the item's text, and the table stores a short code
        // for them: this one is saved as TIPO 1, and the two further down as INGRESSO N and
        // VINCULO E.
        escolhe(w.DBCbTipo, QStringLiteral("ORD"));
        digita(w.DBEdCpf, cpf);
        escolhe(w.DBCbIngresso, QStringLiteral("Nomeação de Cargo Com"));
        escolhe(w.DBCbVinculo, QStringLiteral("Cargo Comissionado"));
        digita(w.DBEdNomeacao, QStringLiteral("099/2013"));
        // Only the digits are typed. The edit shows them as 15/02/2013 and the table receives the
        // date 15 February 2013.
        digita(w.DBEdInicio, QStringLiteral("15022013"));
        // "30" is enough to pick the item displayed as "30 - Coordenador"; the column keeps just
        // "30".
        escolhe(w.DBCbCargo, QStringLiteral("30"));
    }

private slots:
    // Runs before every test function and again before each of its data rows.
    void init()
    {
        // The recorded boxes belong to the shared module, so they are emptied here; otherwise a
        // count() of 0 or 1 in a test would include boxes from the one before.
        m_amb.caixas().clear();
        m_w = std::make_unique<TfrmGestores>();
        QVERIFY(acoes::mostra(*m_w));
        m_w->activateWindow();
        // The tests send keys and check which control has the focus, so none starts before the
        // window is the active one.
        QVERIFY(QTest::qWaitForWindowActive(m_w.get()));
    }

    // Also runs after a failed test, so a window left in edit mode is gone before the next one
    // opens.
    void cleanup() { m_w.reset(); }

    // A window just opened only browses: the record's controls and BtnOk are disabled, the search
    // and BtnInserir are enabled, and the search is by description. The label's expected text
    // comes from textoContagem, so what is checked is the number in it.
    void abreEmConsulta()
    {
        TfrmGestores &w = janela();
        QVERIFY(!w.emEdicao());
        QCOMPARE(w.LbRegistros->text(), TFrmCadastro::textoContagem(gestores()));
        QVERIFY(w.BtnInserir->isEnabled());
        QVERIFY(!w.BtnOk->isEnabled());
        QVERIFY(!w.DBEdNome->isEnabled());
        QVERIFY(w.EdPesquisa->isEnabled());
        QVERIFY(w.RbDescricao->isChecked());
    }

    // Insert, then alter and delete the same record: each reaches the
    // record the database numbered, and no other.
    void insereAlteraExclui()
    {
        TfrmGestores &w = janela();
        const int antes = gestores();
        preencheNovo(QStringLiteral("MARIA INSERIDA"), QStringLiteral("12312312312"), QStringLiteral("2101001"));
        // Nobody typed this name: it can only have come from the lookup that Enter started on the
        // unit code.
        QCOMPARE(w.DBEdUnidade->text(), QStringLiteral("Secretaria de Administração e Finanças"));
        clica(w.BtnOk);
        QCOMPARE(m_amb.caixas().count(), 0);
        QVERIFY(!w.emEdicao());
        QCOMPARE(gestores(), antes + 1);
        QCOMPARE(w.LbRegistros->text(), TFrmCadastro::textoContagem(antes + 1));

        // After the save the window's own dataset must carry the number given by the database in
        // place of the 0. The lines below compare it with the code edit and with the row found by
        // name, so a window still holding a stale number fails here and not later, when altering.
        const int codigo = w.cdsCadastro->field(QStringLiteral("CODIGO")).asInteger();
        QVERIFY(codigo > 0);
        QCOMPARE(w.DBEdCodigo->text(), QString::number(codigo));
        QCOMPARE(peloNome(QStringLiteral("CODIGO"), QStringLiteral("MARIA INSERIDA")).toInt(), codigo);
        QCOMPARE(doGestor(QStringLiteral("CODLO"), codigo).toString(), QStringLiteral("2101001"));
        QCOMPARE(doGestor(QStringLiteral("TIPO"), codigo).toString(), QStringLiteral("1"));
        QCOMPARE(doGestor(QStringLiteral("INGRESSO"), codigo).toString(), QStringLiteral("N"));
        QCOMPARE(doGestor(QStringLiteral("VINCULO"), codigo).toString(), QStringLiteral("E"));
        QCOMPARE(doGestor(QStringLiteral("CARGO"), codigo).toString(), QStringLiteral("30"));
        QCOMPARE(doGestor(QStringLiteral("DT_INICIO"), codigo).toDate(), QDate(2013, 2, 15));
        // An end date left blank is stored as null, not as some default date.
        QVERIFY(doGestor(QStringLiteral("DT_FIM"), codigo).isNull());
        // The list stands on the new record.
        QCOMPARE(w.cdsLista->field(QStringLiteral("CODIGO")).asInteger(), codigo);

        clica(w.BtnAlterar);
        QVERIFY(w.emEdicao());
        // Altering starts on the unit code, the first control preencheNovo fills.
        QCOMPARE(w.focusWidget(), w.DBEdCodlo);
        digita(w.DBEdNome, QStringLiteral("MARIA ALTERADA"));
        digita(w.DBEdFim, QStringLiteral("31122016"));
        clica(w.BtnOk);
        QCOMPARE(m_amb.caixas().count(), 0);
        // Looked up by the code taken before the change. With the count unchanged below, this
        // shows that the save updated the row and did not insert a second one.
        QCOMPARE(doGestor(QStringLiteral("NOME"), codigo).toString(), QStringLiteral("MARIA ALTERADA"));
        QCOMPARE(doGestor(QStringLiteral("DT_FIM"), codigo).toDate(), QDate(2016, 12, 31));
        QCOMPARE(gestores(), antes + 1);

        // The record shown on the " Cadastro " page, confirmed.
        m_amb.caixas().answerNext(widgets::MessageButton::Yes);
        // The answer is queued before the click because the confirmation opens, and is answered,
        // while the click is still running.
        clica(w.BtnExcluir);
        // No box had appeared up to here, so this single one is the confirmation and the deletion
        // raised no error.
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Confirmação"));
        QVERIFY(doGestor(QStringLiteral("CODIGO"), codigo).isNull());
        QCOMPARE(gestores(), antes);
        QCOMPARE(w.LbRegistros->text(), TFrmCadastro::textoContagem(antes));
    }

    void cancelar_data()
    {
        QTest::addColumn<bool>("comEscape");
        QTest::newRow("Cancelar") << false;
        QTest::newRow("Escape") << true;
    }

    // Both ways out of an insertion must end in the same state: the window open, browsing, with
    // empty controls and nothing pending.
    void cancelar()
    {
        QFETCH(bool, comEscape);
        TfrmGestores &w = janela();
        const int antes = gestores();
        preencheNovo(QStringLiteral("NAO FICA"), QStringLiteral("45645645645"), QStringLiteral("3001001"));
        if (comEscape)
            QTest::keyClick(&w, Qt::Key_Escape);
        else
            clica(w.BtnCancelar);
        // Escape during an edit gives up the edit and not the window.
        QVERIFY(w.isVisible());
        QVERIFY(!w.emEdicao());
        QVERIFY(!w.DBEdNome->isEnabled());
        QVERIFY(w.DBEdNome->text().isEmpty());
        QVERIFY(!w.cdsCadastro->hasPendingChanges());
        QCOMPARE(gestores(), antes);
        // Nothing half-done is left for the next save to commit.
        clicaDuasVezesNaLinha(w.ZURDBGrid1, 0);
        // Altering an existing record and pressing OK without typing makes the window save once
        // more. If the cancelled record were still in the dataset or in an open transaction, this
        // save would carry it to the table, and the count or the name below would show it.
        clica(w.BtnAlterar);
        clica(w.BtnOk);
        QCOMPARE(gestores(), antes);
        QVERIFY(peloNome(QStringLiteral("CODIGO"), QStringLiteral("NAO FICA")).isNull());
    }

    // Just opened, the list highlights its first row: that is the one
    // "Alterar" reads and edits.
    void alterarNaAberturaEditaAPrimeiraLinha()
    {
        TfrmGestores &w = janela();
        QCOMPARE(w.cdsLista->position(), 0);
        // The code comes from the list before the click. cdsLista holds the rows of the grid and
        // cdsCadastro the record being edited; they are separate datasets, so agreeing on the code
        // is what proves that the highlighted row was the one read.
        const int primeiro = w.cdsLista->field(QStringLiteral("CODIGO")).asInteger();
        clica(w.BtnAlterar);
        QCOMPARE(m_amb.caixas().count(), 0);
        QVERIFY(w.emEdicao());
        QCOMPARE(w.PageControl1->currentWidget(), w.TabCadastro);
        QCOMPARE(w.cdsCadastro->field(QStringLiteral("CODIGO")).asInteger(), primeiro);
        QCOMPARE(w.DBEdNome->text(), w.cdsLista->field(QStringLiteral("NOME")).asString());
        clica(w.BtnCancelar);
    }

    void pesquisa_data()
    {
        QTest::addColumn<bool>("porCodigo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("nomes");

        const QString jose = QStringLiteral("José Wellington Sampaio Bezerra");
        // The sample has two managers with this same name, so one search must return both.
        QTest::newRow("part of a name") << false << "Wellington" << QStringList{jose, jose};
        QTest::newRow("any case") << false << "wellington" << QStringList{jose, jose};
        // Joined into the statement as it stands, this text would turn the condition into one that
        // is true for every row. Taken as text, it matches no name, hence the empty list.
        QTest::newRow("quote in the text") << false << "' OR '1'='1" << QStringList{};
        QTest::newRow("wildcard typed") << false << "Tavares" << QStringList{"Cícero Rômulo Alencar Tavares"};
        QTest::newRow("code of the first sample") << true << "1" << QStringList{"Francisca Lúcia de Araújo Sobral"};
        // Blanks around a typed code are ignored, so it finds the same manager as the row above.
        QTest::newRow("code with blanks") << true << " 1 " << QStringList{"Francisca Lúcia de Araújo Sobral"};
    }

    // Each row searches once and then clears the search in the same window, which shows that the
    // first filter is not kept for the second search.
    void pesquisa()
    {
        QFETCH(bool, porCodigo);
        QFETCH(QString, texto);
        QFETCH(QStringList, nomes);
        TfrmGestores &w = janela();
        clica(porCodigo ? w.RbCodigo : w.RbDescricao);
        digita(w.EdPesquisa, texto);
        clica(w.BtnPesquisar);
        // The whole list of names is compared, so a missing, extra or misplaced row fails the
        // test.
        QCOMPARE(coluna(w.cdsLista, QStringLiteral("NOME")), nomes);
        QCOMPARE(w.LbRegistros->text(), TFrmCadastro::textoContagem(int(nomes.size())));
        QCOMPARE(m_amb.caixas().count(), 0);

        // An empty text lists every manager again; Enter in the edit searches.
        digita(w.EdPesquisa, QString());
        QTest::keyClick(w.EdPesquisa, Qt::Key_Return);
        QCOMPARE(w.cdsLista->recordCount(), gestores());
    }

    void codigoQueNaoENumero()
    {
        TfrmGestores &w = janela();
        clica(w.RbCodigo);
        digita(w.EdPesquisa, QStringLiteral("1 OR 1=1"));
        clica(w.BtnPesquisar);
        // The box is the telling check. Had the text reached the statement, the list would also
        // show every manager, so the row count below could not tell the two cases apart.
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Atenção"));
        QCOMPARE(w.cdsLista->recordCount(), gestores());
    }

    // An empty unit name means that the code must be refused; unidadeDigitada() chooses its checks
    // by it.
    void unidadeDigitada_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("unidade");

        QTest::newRow("unit in use") << "3001001" << "Fundo Municipal de Saúde";
        QTest::newRow("unit without allocations") << "2101002" << "";
        QTest::newRow("unknown") << "7777777" << "";
        QTest::newRow("quote") << "' OR U.CODLO <> '" << "";
    }

    void unidadeDigitada()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, unidade);
        TfrmGestores &w = janela();
        clica(w.BtnInserir);
        digita(w.DBEdCodlo, codigo);
        QTest::keyClick(w.DBEdCodlo, Qt::Key_Return);
        // Enter moved on to the next control, the unit search button.
        QCOMPARE(w.focusWidget(), w.BtnPesquisaUnidade);
        QCOMPARE(w.DBEdUnidade->text(), unidade);
        ds::Field codlo = w.cdsCadastro->field(QStringLiteral("CODLO"));
        if (unidade.isEmpty()) {
            // Comparing the full list of texts checks the message and also that it appeared only
            // once.
            QCOMPARE(m_amb.caixas().texts(), QStringList{QStringLiteral("Código Não Localizado...")});
            // The field is cleared along with the edit, so a refused code cannot be saved later
            // although the screen looks empty.
            QVERIFY(codlo.isNull());
            QVERIFY(w.DBEdCodlo->text().isEmpty());
        } else {
            QCOMPARE(m_amb.caixas().count(), 0);
            QCOMPARE(codlo.asString(), codigo);
        }
        clica(w.BtnCancelar);
    }

    void pesquisaDaUnidade_data()
    {
        QTest::addColumn<bool>("confirma");
        QTest::newRow("chosen") << true;
        QTest::newRow("given up: code and name cleared") << false;
    }

    void pesquisaDaUnidade()
    {
        QFETCH(bool, confirma);
        TfrmGestores &w = janela();
        clica(w.BtnInserir);
        // Starts from a unit that is valid and shown, so that giving up the search has something
        // to clear.
        digita(w.DBEdCodlo, QStringLiteral("2001001"));
        QTest::keyClick(w.DBEdCodlo, Qt::Key_Return);
        QCOMPARE(w.DBEdUnidade->text(), QStringLiteral("Gabinete da Prefeita"));
        // Registered before the click because the click opens a modal window and returns only when
        // that window closes; the lambda works it from inside.
        acoes::quandoModal([confirma](QWidget *modal) {
            auto *pesquisa = qobject_cast<TFrmPesquisaUnidade *>(modal);
            QVERIFY(pesquisa);
            // The row is selected in both cases, so the one given up shows that a highlighted unit
            // has no effect until BtnOk is pressed.
            QVERIFY(pesquisa->cdsLocUnidade->locate(QStringLiteral("CODLO"), QStringLiteral("2202001")));
            QTest::mouseClick(confirma ? pesquisa->BtnOk : pesquisa->BtnVoltar, Qt::LeftButton);
        });
        clica(w.BtnPesquisaUnidade);
        QCOMPARE(w.focusWidget(), w.DBEdCodlo);
        if (confirma) {
            QCOMPARE(w.DBEdCodlo->text(), QStringLiteral("2202001"));
            QCOMPARE(w.DBEdUnidade->text(), QStringLiteral("Fundo de Manutenção da Educação Básica"));
        } else {
            // Giving up does not bring 2001001 back: the code becomes null and the name empty.
            QVERIFY(w.cdsCadastro->field(QStringLiteral("CODLO")).isNull());
            QVERIFY(w.DBEdUnidade->text().isEmpty());
        }
        clica(w.BtnCancelar);
    }

    // The database refuses the record: the translated box, nothing
    // committed, the values still on screen in edit mode; once corrected,
    // the same window saves it.
    void chaveRecusada()
    {
        // Held for the whole test and dropped on return, including the early return of a failed
        // check.
        IndiceUnico indice(m_amb);
        TfrmGestores &w = janela();
        const int antes = gestores();
        // Francisca, authoriser of the Gabinete in the sample.
        preencheNovo(QStringLiteral("FRANCISCA REPETIDA"), QStringLiteral("31820467562"), QStringLiteral("2001001"));
        // The new record repeats a sample manager's CPF, unit and role. The name differs, but the
        // index does not look at it.
        clica(w.BtnOk);
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Erro"));
        QVERIFY2(m_amb.caixas().last().text.startsWith(kChaveDuplicada), qPrintable(m_amb.caixas().last().describe()));
        QVERIFY(w.emEdicao());
        QVERIFY(w.BtnOk->isEnabled());
        QCOMPARE(w.DBEdNome->text(), QStringLiteral("FRANCISCA REPETIDA"));
        QCOMPARE(w.DBEdCpf->text(), QStringLiteral("31820467562"));
        // The values are checked in several kinds of control, since a refused save that reloaded
        // the record would lose what was typed in them.
        QCOMPARE(w.DBEdInicio->text(), QStringLiteral("15/02/2013"));
        QCOMPARE(w.DBCbCargo->currentText(), QStringLiteral("30 - Coordenador"));
        QCOMPARE(gestores(), antes);

        m_amb.caixas().clear();
        // Changing the CPF alone makes the three columns unique again, so the second save must
        // pass. It also shows that the refusal left the connection able to commit.
        digita(w.DBEdCpf, QStringLiteral("98798798798"));
        clica(w.BtnOk);
        QCOMPARE(m_amb.caixas().count(), 0);
        QVERIFY(!w.emEdicao());
        // This record is not deleted here, so the tests after this one begin with a larger count.
        QCOMPARE(gestores(), antes + 1);
        const int codigo = w.cdsCadastro->field(QStringLiteral("CODIGO")).asInteger();
        QCOMPARE(doGestor(QStringLiteral("CPF"), codigo).toString(), QStringLiteral("98798798798"));
        QCOMPARE(doGestor(QStringLiteral("NOME"), codigo).toString(), QStringLiteral("FRANCISCA REPETIDA"));
    }

    // A CPF pasted with its punctuation is stored as its digits; one digit
    // too many is refused with the field's name, nothing saved.
    void cpfColado_data() { linhasCpfColado(); }

    // The rows say what is pasted and what must be stored; an empty "gravado" means that the save
    // is refused.
    void cpfColado()
    {
        QFETCH(QString, colado);
        QFETCH(QString, gravado);
        TfrmGestores &w = janela();
        const int antes = gestores();
        preencheNovo(QStringLiteral("CPF COLADO"), QStringLiteral("11122233344"), QStringLiteral("2001001"));
        // Replaces the valid CPF typed by preencheNovo, so the pasted text is the only thing that
        // can cause a refusal.
        cola(w.DBEdCpf, colado);
        clica(w.BtnOk);
        if (!gravado.isEmpty()) {
            QCOMPARE(m_amb.caixas().count(), 0);
            QCOMPARE(gestores(), antes + 1);
            const int codigo = w.cdsCadastro->field(QStringLiteral("CODIGO")).asInteger();
            QCOMPARE(doGestor(QStringLiteral("CPF"), codigo).toString(), gravado);
            // Deleted straight from the table so that the next row does not find this record
            // there.
            m_amb.executa(QStringLiteral("DELETE FROM VARUR_GEST WHERE CODIGO = ?"), {codigo});
            return;
        }
        QCOMPARE(m_amb.caixas().count(), 1);
        QVERIFY2(m_amb.caixas().last().text.startsWith(recusaCpfDeDozeDigitos(QStringLiteral("CPF do Gestor"))),
                 qPrintable(m_amb.caixas().last().text));
        QVERIFY(w.emEdicao());
        // The focus goes to the control to be corrected, and the window stays in edit mode.
        QCOMPARE(w.focusWidget(), w.DBEdCpf);
        QCOMPARE(gestores(), antes);
        clica(w.BtnCancelar);
    }

    // An impossible date is not saved as no date: the save waits for it.
    void dataImpossivel()
    {
        TfrmGestores &w = janela();
        const int antes = gestores();
        preencheNovo(QStringLiteral("DATA ERRADA"), QStringLiteral("55566677788"), QStringLiteral("3001001"));
        // Seven digits make 31/02/201: a day that February does not have and a year one digit
        // short. The box must quote the text as it stands in the edit.
        digita(w.DBEdFim, QStringLiteral("3102201"));
        clica(w.BtnOk);
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Atenção"));
        QVERIFY(m_amb.caixas().last().text.contains(QStringLiteral("31/02/201")));
        QVERIFY(w.emEdicao());
        QCOMPARE(w.focusWidget(), w.DBEdFim);
        QCOMPARE(gestores(), antes);

        digita(w.DBEdFim, QStringLiteral("28022014"));
        clica(w.BtnOk);
        QVERIFY(!w.emEdicao());
        QCOMPARE(peloNome(QStringLiteral("DT_FIM"), QStringLiteral("DATA ERRADA")).toDate(), QDate(2014, 2, 28));
        // The record is removed through the window itself, which leaves the table as it was at the
        // start.
        m_amb.caixas().answerNext(widgets::MessageButton::Yes);
        clica(w.BtnExcluir);
        QCOMPARE(gestores(), antes);
    }

    // The database refuses a deletion: the box, and the record back on
    // screen with nothing pending.
    void exclusaoRecusada()
    {
        // The exception must exist before the trigger that names it can be created; for the same
        // reason they are dropped in the reverse order at the end.
        m_amb.executa(QStringLiteral("CREATE EXCEPTION E_TESTE_GESTOR 'Gestor com empenhos: exclusão recusada'"));
        m_amb.executa(QStringLiteral("CREATE TRIGGER VARUR_GEST_TESTE_BD FOR VARUR_GEST BEFORE DELETE AS "
                                     "BEGIN EXCEPTION E_TESTE_GESTOR; END"));
        TfrmGestores &w = janela();
        const int antes = gestores();
        // A double click on a row of the list opens that record; its name is kept to compare after
        // the refusal.
        clicaDuasVezesNaLinha(w.ZURDBGrid1, 0);
        const QString nome = w.DBEdNome->text();
        QVERIFY(!nome.isEmpty());
        m_amb.caixas().answerNext(widgets::MessageButton::Yes);
        clica(w.BtnExcluir);
        // Two boxes in a fixed order: the confirmation answered with Yes, then the error with the
        // text of the database exception.
        QCOMPARE(m_amb.caixas().count(), 2);
        QCOMPARE(m_amb.caixas().at(0).caption, QStringLiteral("Confirmação"));
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Erro"));
        QVERIFY(m_amb.caixas().last().text.contains(QStringLiteral("exclusão recusada")));
        QCOMPARE(gestores(), antes);
        // The window's dataset must hold the record again. Without this, the screen would be empty
        // or the deletion would stay pending and go out with the next save.
        QCOMPARE(w.cdsCadastro->recordCount(), 1);
        QVERIFY(!w.cdsCadastro->hasPendingChanges());
        QCOMPARE(w.DBEdNome->text(), nome);
        QVERIFY(!w.emEdicao());
        // While this trigger exists every deletion in the table is refused, including the clean-up
        // deletions of the tests below.
        m_amb.executa(QStringLiteral("DROP TRIGGER VARUR_GEST_TESTE_BD"));
        m_amb.executa(QStringLiteral("DROP EXCEPTION E_TESTE_GESTOR"));
    }

    // What one window is editing never goes to the database with another
    // window's save.
    void duasJanelas()
    {
        TfrmGestores &a = janela();
        // A second window over the same database, destroyed when the test returns. preencheNovo()
        // works on janela(), so it fills window A and never this one.
        TfrmGestores b;
        QVERIFY(acoes::mostra(b));
        const int antes = gestores();

        preencheNovo(QStringLiteral("SO DA JANELA A"), QStringLiteral("10110110110"), QStringLiteral("3001001"));
        clicaDuasVezesNaLinha(b.ZURDBGrid1, 0);
        const int codigo = b.cdsCadastro->field(QStringLiteral("CODIGO")).asInteger();
        clica(b.BtnAlterar);
        digita(b.DBEdNomeacao, QStringLiteral("B-123"));
        // Window B commits while A has a complete record typed but not saved. The checks below
        // require B's change in the table, A's record not there, and A still editing with its
        // text.
        clica(b.BtnOk);
        QCOMPARE(doGestor(QStringLiteral("NOMEACAO"), codigo).toString(), QStringLiteral("B-123"));
        QCOMPARE(gestores(), antes);
        QVERIFY(peloNome(QStringLiteral("CODIGO"), QStringLiteral("SO DA JANELA A")).isNull());
        QVERIFY(a.emEdicao());
        QCOMPARE(a.DBEdNome->text(), QStringLiteral("SO DA JANELA A"));

        clica(a.BtnCancelar);
        QCOMPARE(gestores(), antes);
        // Cancelling in A must not undo what B has already committed.
        QCOMPARE(doGestor(QStringLiteral("NOMEACAO"), codigo).toString(), QStringLiteral("B-123"));
    }

    void importaArquivo()
    {
        TfrmGestores &w = janela();
        const int antes = gestores();
        // Replacing this function stands in for the file dialog, so the import runs without anyone
        // choosing a file.
        w.escolheArquivo = [] { return arquivoDados(QStringLiteral("registers/ge_gestores.bas")); };
        clica(w.BtnImportar);
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Informação"));
        QVERIFY(m_amb.caixas().last().text.startsWith(kSucessoImportacao));
        // The success text carries the number of managers imported, four for this file.
        QVERIFY(m_amb.caixas().last().text.contains(QStringLiteral("4")));
        QCOMPARE(gestores(), antes + 4);
        QCOMPARE(w.LbRegistros->text(), TFrmCadastro::textoContagem(antes + 4));

        const QString jose = QStringLiteral("JOSE WELLINGTON SAMPAIO BEZERRA");
        QCOMPARE(peloNome(QStringLiteral("CODLO"), jose).toString(), QStringLiteral("2101001"));
        QCOMPARE(peloNome(QStringLiteral("CPF"), jose).toString(), QStringLiteral("53608291768"));
        QCOMPARE(peloNome(QStringLiteral("INGRESSO"), jose).toString(), QStringLiteral("N"));
        QCOMPARE(peloNome(QStringLiteral("VINCULO"), jose).toString(), QStringLiteral("E"));
        QCOMPARE(peloNome(QStringLiteral("NOMEACAO"), jose).toString(), QStringLiteral("015/2013"));
        QCOMPARE(peloNome(QStringLiteral("DT_INICIO"), jose).toDate(), QDate(2013, 1, 2));
        QCOMPARE(peloNome(QStringLiteral("CARGO"), jose).toString(), QStringLiteral("03"));
        QCOMPARE(peloNome(QStringLiteral("TIPO"), jose).toString(), QStringLiteral("1"));
        QVERIFY(peloNome(QStringLiteral("DT_FIM"), QStringLiteral("FRANCISCA LUCIA DE ARAUJO SOBRAL")).isNull());
        // A manager whose unit is not found is still imported, with a null unit, and a missing
        // start date is stored as null too.
        QVERIFY(peloNome(QStringLiteral("CODLO"), QStringLiteral("PEDRO ALVES DE LIMA")).isNull());
        QVERIFY(peloNome(QStringLiteral("DT_INICIO"), QStringLiteral("PEDRO ALVES DE LIMA")).isNull());

        // The window holds the numbers the database gave the records.
        QCOMPARE(w.cdsCadastro->recordCount(), 4);
        for (int r = 0; r < 4; ++r) {
            // Reads by row number, without moving the dataset, and looks each code up in the
            // table. A number attached to the wrong record shows as a different name.
            const int codigo = w.cdsCadastro->value(r, w.cdsCadastro->fieldIndex(QStringLiteral("CODIGO"))).toInt();
            QCOMPARE(doGestor(QStringLiteral("NOME"), codigo).toString(),
                     w.cdsCadastro->displayText(r, w.cdsCadastro->fieldIndex(QStringLiteral("NOME"))));
        }
        // An imported manager highlighted in the list is the one altered.
        const int pedro = int(coluna(w.cdsLista, QStringLiteral("NOME")).indexOf(QStringLiteral("PEDRO ALVES DE LIMA")));
        QVERIFY(pedro >= 0);
        // A single click only highlights the row; BtnAlterar must then load it. The position found
        // in cdsLista is used as the grid row, which holds while the grid shows the dataset in its
        // own order.
        QTest::mouseClick(w.ZURDBGrid1->viewport(), Qt::LeftButton, {},
                          w.ZURDBGrid1->visualRect(w.ZURDBGrid1->model()->index(pedro, 0)).center());
        clica(w.BtnAlterar);
        digita(w.DBEdNomeacao, QStringLiteral("ALTERADO"));
        clica(w.BtnOk);
        QCOMPARE(peloNome(QStringLiteral("NOMEACAO"), QStringLiteral("PEDRO ALVES DE LIMA")).toString(),
                 QStringLiteral("ALTERADO"));
        // Another manager from the same import keeps his appointment, so the change reached one
        // record only.
        QCOMPARE(peloNome(QStringLiteral("NOMEACAO"), QStringLiteral("JOSE WELLINGTON SAMPAIO BEZERRA")).toString(),
                 QStringLiteral("015/2013"));
        // Codes above 9 are taken as added by the tests, so this removes the four imported
        // managers and any other record above that number.
        m_amb.executa(QStringLiteral("DELETE FROM VARUR_GEST WHERE CODIGO > ?"), {QVariant(9)});
    }

    // Accents and the apostrophe must survive from the file to the table; the lookups by name find
    // nothing if either was changed on the way.
    void importaAcentos()
    {
        TfrmGestores &w = janela();
        w.escolheArquivo = [] { return arquivoDados(QStringLiteral("registers/ge_acentos.bas")); };
        clica(w.BtnImportar);
        QCOMPARE(m_amb.caixas().count(), 1);
        QVERIFY(m_amb.caixas().last().text.startsWith(kSucessoImportacao));
        QCOMPARE(peloNome(QStringLiteral("CPF"), QStringLiteral("JOSÉ DA CONCEIÇÃO ARAÚJO")).toString(),
                 QStringLiteral("40219837504"));
        QCOMPARE(peloNome(QStringLiteral("CODLO"), QStringLiteral("ÂNGELA MÁRCIA GUEDES D'ÁVILA")).toString(),
                 QStringLiteral("2101001"));
        m_amb.executa(QStringLiteral("DELETE FROM VARUR_GEST WHERE CODIGO > ?"), {QVariant(9)});
    }

    // A file that cannot be taken whole leaves nothing behind and reports
    // the lines refused, without a success message.
    void importacaoRecusada_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<bool>("comIndice");
        QTest::addColumn<QString>("linha");

        QTest::newRow("malformed line") << "ge_linha_invalida.bas" << false << "Linha 2:";
        // The message quotes only the start of the name, but gives its full length of 60 and the
        // limit of 40.
        QTest::newRow("name longer than its column")
            << "ge_nome_longo.bas" << false << "Linha 2: o nome (campo 13) \"JOSE WELLINGTON SAMPAIO BEZERRA DE ALENC...\" "
                                              "tem 60 caracteres; o máximo é 40.";
        // The same file that importaArquivo() imports without trouble; here only the index makes
        // its first line fail.
        QTest::newRow("refused by the database") << "ge_gestores.bas" << true << "Linha 1:";
    }

    void importacaoRecusada()
    {
        QFETCH(QString, arquivo);
        QFETCH(bool, comIndice);
        QFETCH(QString, linha);
        // A pointer because only one of the rows needs the index; it is dropped on return when it
        // was created.
        std::unique_ptr<IndiceUnico> indice;
        if (comIndice)
            indice = std::make_unique<IndiceUnico>(m_amb);
        TfrmGestores &w = janela();
        const int antes = gestores();
        w.escolheArquivo = [arquivo] { return arquivoDados(QStringLiteral("registers/") + arquivo); };
        clica(w.BtnImportar);
        // Looks through all the boxes and not just the last, since a refused import may raise more
        // than one.
        QVERIFY(!m_amb.caixas().captions().contains(QStringLiteral("Informação")));
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Erro"));
        QVERIFY(m_amb.caixas().last().text.startsWith(kErroImportacao));
        QVERIFY2(m_amb.caixas().last().text.contains(linha), qPrintable(m_amb.caixas().last().describe()));
        // When the database refuses, the duplicate key box comes first and the import error with
        // the line number comes last.
        if (comIndice)
            QVERIFY(m_amb.caixas().at(0).text.startsWith(kChaveDuplicada));
        QCOMPARE(gestores(), antes);
        QVERIFY(!w.cdsCadastro->hasPendingChanges());
        QVERIFY(!w.emEdicao());
    }

    // A first import gives the window a file and four records. The second has an empty path, which
    // is how a cancelled choice arrives, and must neither show a box nor import the earlier file
    // again: the total stays at four more, not eight.
    void importacaoDesistida()
    {
        TfrmGestores &w = janela();
        const int antes = gestores();
        w.escolheArquivo = [] { return arquivoDados(QStringLiteral("registers/ge_gestores.bas")); };
        clica(w.BtnImportar);
        m_amb.caixas().clear();
        w.escolheArquivo = [] { return QString(); };
        clica(w.BtnImportar);
        QCOMPARE(m_amb.caixas().count(), 0);
        QCOMPARE(gestores(), antes + 4);
        m_amb.executa(QStringLiteral("DELETE FROM VARUR_GEST WHERE CODIGO > ?"), {QVariant(9)});
    }

    // The module's own GE.BAS of the sample month, written from the register
    // fixture (where one managing unit's court code is A1), imports whole:
    // every manager comes back with his unit. Runs last: it replaces the
    // database by the fixture's.
    void importaOProprioGE()
    {
        // The window goes first so that none of its datasets is open on the database being
        // replaced. The new one is created only after the table is emptied, and cleanup() destroys
        // it.
        m_w.reset();
        m_amb.recriaBanco(Banco::script(QStringLiteral("generation/registros.sql")));
        // Without the fixture's own managers, every row read below can only come from the imported
        // file.
        m_amb.executa(QStringLiteral("DELETE FROM VARUR_GEST"));
        m_amb.caixas().clear();
        m_w = std::make_unique<TfrmGestores>();
        QVERIFY(acoes::mostra(*m_w));
        TfrmGestores &w = janela();
        w.escolheArquivo = [] { return arquivoEsperado(QStringLiteral("generation/pr_03/GE201303.BAS")); };
        clica(w.BtnImportar);
        QCOMPARE(m_amb.caixas().count(), 1);
        QVERIFY2(m_amb.caixas().last().text.startsWith(kSucessoImportacao), qPrintable(m_amb.caixas().last().describe()));

        QList<QStringList> lidos;
        for (const QVariantList &linha :
             m_amb.consulta(QStringLiteral("SELECT NOME, CPF, INGRESSO, VINCULO, NOMEACAO, DT_INICIO, DT_FIM, CARGO, "
                                           "TIPO, CODLO FROM VARUR_GEST ORDER BY NOME"))) {
            QStringList valores;
            // Nulls become "-" so that a null column and an empty text do not compare as equal.
            // Dates turn into text as year-month-day, as in the expected rows.
            for (const QVariant &v : linha)
                valores << (v.isNull() ? QStringLiteral("-") : v.toString());
            lidos << valores;
        }
        // In the order of the query's ORDER BY NOME; a row added here must keep to it. The two
        // consecutive blanks in the last name are intended: the import must not join them.
        const QList<QStringList> esperados{
            {"ANTONIA CLAUDIA SOBRAL", "22233344455", "N", "E", "030/2013", "2013-03-10", "-", "05", "0", "2001001"},
            {"JOSE ANTONIO FERRER", "12345678909", "E", "L", "001/2013", "2013-01-01", "-", "01", "1", "2001001"},
            {"LI BO", "98765432100", "N", "E", "-", "2013-02-15", "-", "03", "0", "2101001"},
            {"MARIA D AVILA  TESOUREIRA", "11122233344", "C", "J", "015/2013", "2013-03-01", "-", "04", "1", "2102001"},
        };
        QCOMPARE(lidos, esperados);
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TstGestores)
#include "tst_gestores.moc"
