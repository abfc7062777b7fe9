// The works window worked as a person works it: insert a work and reopen,
// alter and delete it, a code the database refuses, cancel, search, the
// budget unit typed or chosen in its search dialog, and the limit of the
// description.

#include "acoes.h"
#include "cadobras.h"
#include "dataset.h"
#include "editores.h"
#include "instalacao_teste.h"
#include "ligacaodados.h"
#include "pesquisas.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using namespace cadastros;
using namespace acoes;

namespace {

// Only the opening of the box text; codigoRecusado compares it with startsWith, so whatever
// follows this sentence may vary. The \r breaks are part of the text and must match too.
const QString kChaveDuplicada = QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...");

} // namespace

// Each test, and each data row of a test, gets a new window from init, while m_amb and its
// database serve the whole run. A test that saves a work therefore has to delete it again:
// abreEmConsulta and pesquisa expect exactly the works 1, 2 and 3. Row counts are compared with a
// figure taken at the start of the test, not with a fixed number.
class TstCadObras : public QObject
{
    Q_OBJECT

private:
    // Declared before m_w, so it is destroyed after it and still exists whenever a window is being
    // torn down. The message boxes it records accumulate until caixas().clear().
    ModuloTeste m_amb;
    // Owned here; set by init, reset by cleanup, and null outside a running test.
    std::unique_ptr<TFrmCadObras> m_w;

    // Asks the database and not the window's datasets, so a row that exists only on screen is not
    // counted.
    int obras() { return m_amb.conta(QStringLiteral("VARUR_OBRA")); }

    // The column name is joined into the SQL because a placeholder can stand for a value but not
    // for an identifier; the code is bound. A null result can mean a null column or no such work,
    // so tests that check for a missing row ask for CODIGO_OBR itself.
    QVariant daObra(const QString &coluna, int codigo)
    {
        return m_amb.valor(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM VARUR_OBRA WHERE CODIGO_OBR = ?"),
                           {codigo});
    }

    // Valid only between init and cleanup, when m_w holds a window.
    TFrmCadObras &janela() { return *m_w; }

    // A new work typed in the window; the code is left as the window gives it.
    void preencheNova(const QString &descricao)
    {
        TFrmCadObras &w = janela();
        clica(w.BtnInserir);
        // A failed check in this helper returns from the helper alone. The test is marked as
        // failed, but its caller carries on with a form that is only partly filled.
        QVERIFY(w.emEdicao());
        QCOMPARE(w.PageControl1->currentWidget(), w.TabCadastro);
        QCOMPARE(w.focusWidget(), w.DBEdCodigo);
        // A new record shows 0 until it is saved. Left untouched, it is replaced by the number the
        // database gives.
        QCOMPARE(w.DBEdCodigo->text(), QStringLiteral("0"));
        QVERIFY(w.RgTipo->botao(0)->isChecked());
        // The second button is chosen because the first is already checked;
        // insereReabreAlteraExclui then finds "S" in TIPO_OBR, which shows that the click reached
        // the record.
        clica(w.RgTipo->botao(1));
        // Dates are typed as day, month and year without separators: 01042013 is stored as 1 April
        // 2013.
        digita(w.DBEdInicio, QStringLiteral("01042013"));
        digita(w.DBEdTermino, QStringLiteral("30092013"));
        digita(w.DBEdPrestacao, QStringLiteral("30042013"));
        digita(w.DBEdOrgao, QStringLiteral("0401"));
        // Return makes the window look up the unit, which fills DBEdNomeOrgao with the name that
        // belongs to 0401.
        QTest::keyClick(w.DBEdOrgao, Qt::Key_Return);
        w.DBMemoDescricao->setFocus();
        QTest::keyClicks(w.DBMemoDescricao, descricao);
        escolhe(w.DBCbTipoExecucao, QStringLiteral("Administração Mista"));
        // Brazilian notation with one decimal: stored as 1234.5 and shown as 1.234,50 once the
        // record is saved or reopened.
        digita(w.DBEdValor, QStringLiteral("1.234,5"));
        digita(w.DBEdRegistro, QStringLiteral("ART 1001/2013"));
        digita(w.DBEdNomeEngenheiro, QStringLiteral("RAIMUNDA TESTE"));
        digita(w.DBEdCpfEngenheiro, QStringLiteral("11122233344"));
        // The company fields sit on another page, which has to be in front before they can take
        // the focus. This page stays in front on return, so a caller that needs the engineer's
        // fields must switch back.
        w.PageDados->setCurrentWidget(w.TabEmpresa);
        digita(w.DBEdCnpj, QStringLiteral("12345678000199"));
        digita(w.DBEdNomeEmpresa, QStringLiteral("EMPRESA TESTE LTDA"));
        digita(w.DBEdUf, QStringLiteral("CE"));
    }

private slots:
    void init()
    {
        // The recorder is shared by the whole run; without this, boxes from an earlier test would
        // be added to the counts of 0 or 1 that the tests compare.
        m_amb.caixas().clear();
        m_w = std::make_unique<TFrmCadObras>();
        QVERIFY(mostra(*m_w));
        m_w->activateWindow();
        // Keyboard focus goes to the active window, and many tests type into editors and check
        // focusWidget, so nothing may start before activation.
        QVERIFY(QTest::qWaitForWindowActive(m_w.get()));
    }

    // Destroys the window with whatever edit a failed test left open, so that the next one begins
    // in consultation.
    void cleanup() { m_w.reset(); }

    void abreEmConsulta()
    {
        TFrmCadObras &w = janela();
        QVERIFY(!w.emEdicao());
        // The expected label is built with the window's own textoContagem, so this checks the
        // number and not the wording.
        QCOMPARE(w.LbRegistros->text(), TFrmCadastro::textoContagem(obras()));
        QCOMPARE(coluna(w.cdsLista, QStringLiteral("CODIGO_OBR")), (QStringList{"1", "2", "3"}));
        QCOMPARE(coluna(w.cdsLista, QStringLiteral("VALOR_OBR")).first(), QStringLiteral("612.480,35"));
        // Outside an edit the fields and the unit search are disabled, while inserting is on
        // offer.
        QVERIFY(!w.DBEdCodigo->isEnabled());
        QVERIFY(!w.RgTipo->isEnabled());
        QVERIFY(!w.DBMemoDescricao->isEnabled());
        QVERIFY(!w.BtnPesquisaUnidade->isEnabled());
        QVERIFY(w.BtnInserir->isEnabled());
    }

    // A new work is numbered by the database, reopens from the list with
    // everything it was given (its budget unit has no organ of
    // accountability of that code), and is altered and deleted by its code.
    void insereReabreAlteraExclui()
    {
        TFrmCadObras &w = janela();
        const int antes = obras();
        preencheNova(QStringLiteral("Quadra coberta da escola"));
        QCOMPARE(w.DBEdNomeOrgao->text(), QStringLiteral("Secretaria de Educação, Cultura e Desporto"));
        clica(w.BtnOk);
        QCOMPARE(m_amb.caixas().count(), 0);
        QVERIFY(!w.emEdicao());
        QCOMPARE(obras(), antes + 1);
        const int codigo = w.cdsCadastro->field(QStringLiteral("CODIGO_OBR")).asInteger();
        // The works already there are 1, 2 and 3, so a newly given number must be higher.
        QVERIFY(codigo > 3);
        // The number from the database has replaced the 0 on screen without the record being
        // reopened.
        QCOMPARE(w.DBEdCodigo->text(), QString::number(codigo));
        QCOMPARE(daObra(QStringLiteral("TIPO_OBR"), codigo).toString(), QStringLiteral("S"));
        QCOMPARE(daObra(QStringLiteral("ORGAO_OBR"), codigo).toString(), QStringLiteral("0401"));
        QCOMPARE(daObra(QStringLiteral("TIPO_EXEC_OBR"), codigo).toString(), QStringLiteral("M"));
        QCOMPARE(daObra(QStringLiteral("VALOR_OBR"), codigo).toDouble(), 1234.5);
        QCOMPARE(daObra(QStringLiteral("DESCRICAO_OBR"), codigo).toString(), QStringLiteral("Quadra coberta da escola"));
        QCOMPARE(daObra(QStringLiteral("DATA_PRESTACAO_OBR"), codigo).toDate(), QDate(2013, 4, 30));
        QCOMPARE(daObra(QStringLiteral("DATA_INI_OBR"), codigo).toDate(), QDate(2013, 4, 1));
        QCOMPARE(daObra(QStringLiteral("CNPJ_EMP_ENGENHEIRO_OBR"), codigo).toString(), QStringLiteral("12345678000199"));
        // preencheNova leaves this field alone, and a field left alone must be stored as null, not
        // as empty text.
        QVERIFY(daObra(QStringLiteral("NUMERO_OBR"), codigo).isNull());

        // Reopened from the list, as another session would find it.
        w.cdsCadastro->close();
        QVERIFY(w.cdsLista->locate(QStringLiteral("CODIGO_OBR"), codigo));
        // locate has moved the list to the new work, and its position says which grid row to
        // double-click.
        clicaDuasVezesNaLinha(w.ZURDBGrid1, w.cdsLista->position());
        QCOMPARE(w.PageControl1->currentWidget(), w.TabCadastro);
        // The record dataset loads just the chosen work, not the whole list.
        QCOMPARE(w.cdsCadastro->recordCount(), 1);
        QCOMPARE(w.DBEdCodigo->text(), QString::number(codigo));
        QCOMPARE(w.DBEdNomeOrgao->text(), QStringLiteral("Secretaria de Educação, Cultura e Desporto"));
        QCOMPARE(w.DBEdValor->text(), QStringLiteral("1.234,50"));
        QCOMPARE(w.DBMemoDescricao->toPlainText(), QStringLiteral("Quadra coberta da escola"));
        QVERIFY(w.RgTipo->botao(1)->isChecked());
        QCOMPARE(w.DBCbTipoExecucao->currentText(), QStringLiteral("Administração Mista"));

        clica(w.BtnAlterar);
        QCOMPARE(w.focusWidget(), w.DBEdCodigo);
        // The key itself is changed, so the update has to find the row by its former code. The
        // checks below tell this from an insertion: the former code is gone, 900 exists and the
        // number of works is unchanged.
        digita(w.DBEdCodigo, QStringLiteral("900"));
        digita(w.DBEdNomeEngenheiro, QStringLiteral("RAIMUNDA ALTERADA"));
        clica(w.BtnOk);
        QCOMPARE(m_amb.caixas().count(), 0);
        QVERIFY(daObra(QStringLiteral("CODIGO_OBR"), codigo).isNull());
        QCOMPARE(daObra(QStringLiteral("NOME_ENGENHEIRO_OBR"), 900).toString(), QStringLiteral("RAIMUNDA ALTERADA"));
        QCOMPARE(obras(), antes + 1);
        // The list has to stay on the altered work, now under its new code.
        QCOMPARE(w.cdsLista->field(QStringLiteral("CODIGO_OBR")).asInteger(), 900);

        // The record shown on the " Cadastro " page, confirmed.
        m_amb.caixas().answerNext(widgets::MessageButton::Yes);
        // The answer had to be queued beforehand, since the box opens and is answered during this
        // click.
        clica(w.BtnExcluir);
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Confirmação"));
        QVERIFY(daObra(QStringLiteral("CODIGO_OBR"), 900).isNull());
        // Back at the starting count, so this test leaves no work behind for those after it.
        QCOMPARE(obras(), antes);
        QCOMPARE(w.LbRegistros->text(), TFrmCadastro::textoContagem(antes));
    }

    // A second new work with a code in use: the translated box, nothing
    // committed, the values on screen; with another code the same record saves.
    void codigoRecusado()
    {
        TFrmCadObras &w = janela();
        const int antes = obras();
        preencheNova(QStringLiteral("Primeira com o codigo 50"));
        digita(w.DBEdCodigo, QStringLiteral("50"));
        clica(w.BtnOk);
        // The first work with code 50 must save without a box; otherwise the refusal below would
        // prove nothing.
        QCOMPARE(m_amb.caixas().count(), 0);
        QCOMPARE(obras(), antes + 1);

        preencheNova(QStringLiteral("Segunda com o codigo 50"));
        digita(w.DBEdCodigo, QStringLiteral("50"));
        clica(w.BtnOk);
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Erro"));
        QVERIFY2(m_amb.caixas().last().text.startsWith(kChaveDuplicada), qPrintable(m_amb.caixas().last().describe()));
        QVERIFY(w.emEdicao());
        QCOMPARE(w.DBMemoDescricao->toPlainText(), QStringLiteral("Segunda com o codigo 50"));
        QCOMPARE(w.DBEdValor->text(), QStringLiteral("1.234,50"));
        QCOMPARE(w.DBEdNomeOrgao->text(), QStringLiteral("Secretaria de Educação, Cultura e Desporto"));
        QCOMPARE(obras(), antes + 1);
        // Code 50 still belongs to the first work, so the refused one has not overwritten it.
        QCOMPARE(daObra(QStringLiteral("DESCRICAO_OBR"), 50).toString(), QStringLiteral("Primeira com o codigo 50"));

        // An empty code is the database's to number.
        m_amb.caixas().clear();
        // The window is still editing the refused record, so only the code is changed before
        // saving again.
        digita(w.DBEdCodigo, QString());
        clica(w.BtnOk);
        QCOMPARE(m_amb.caixas().count(), 0);
        QVERIFY(!w.emEdicao());
        // Two more than at the start: the first work and the formerly refused one.
        QCOMPARE(obras(), antes + 2);
        const int codigo = w.cdsCadastro->field(QStringLiteral("CODIGO_OBR")).asInteger();
        QVERIFY(codigo != 50 && codigo > 0);
        QCOMPARE(daObra(QStringLiteral("DESCRICAO_OBR"), codigo).toString(), QStringLiteral("Segunda com o codigo 50"));
        // Both works are deleted directly in the database, which later tests share.
        m_amb.executa(QStringLiteral("DELETE FROM VARUR_OBRA WHERE CODIGO_OBR IN (50, ?)"), {codigo});
    }

    void cancelar()
    {
        TFrmCadObras &w = janela();
        const int antes = obras();
        preencheNova(QStringLiteral("Nao fica"));
        clica(w.BtnCancelar);
        QVERIFY(!w.emEdicao());
        // A cancelled record must not stay pending in the dataset, where a later save could still
        // write it.
        QVERIFY(!w.cdsCadastro->hasPendingChanges());
        QVERIFY(w.DBMemoDescricao->toPlainText().isEmpty());
        QCOMPARE(obras(), antes);
    }

    void pesquisa_data()
    {
        QTest::addColumn<bool>("porCodigo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("codigos");
        // The expected codes refer to the works the database starts with, of which only number 1
        // has this word in its description.
        QTest::newRow("part of the description") << false << "escola" << QStringList{"1"};
        QTest::newRow("any case") << false << "ESCOLA" << QStringList{"1"};
        // Taken as plain text, quotes included, this occurs in no description, so the list comes
        // back empty.
        QTest::newRow("quote in the text") << false << "' OR '1'='1" << QStringList{};
        QTest::newRow("code") << true << "2" << QStringList{"2"};
        QTest::newRow("blank text lists every work") << false << "   " << QStringList{"1", "2", "3"};
    }

    void pesquisa()
    {
        QFETCH(bool, porCodigo);
        QFETCH(QString, texto);
        QFETCH(QStringList, codigos);
        TFrmCadObras &w = janela();
        // The radio button decides whether the text is matched against the code or the
        // description, so it is clicked before the search.
        clica(porCodigo ? w.RbCodigo : w.RbDescricao);
        digita(w.EdPesquisa, texto);
        clica(w.BtnPesquisar);
        QCOMPARE(coluna(w.cdsLista, QStringLiteral("CODIGO_OBR")), codigos);
        // The count follows the filtered list, down to zero for a search that finds nothing, and
        // an empty result brings up no box.
        QCOMPARE(w.LbRegistros->text(), TFrmCadastro::textoContagem(int(codigos.size())));
        QCOMPARE(m_amb.caixas().count(), 0);
    }

    void orgaoDigitado_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("aviso");   // the whole text of the box; empty: no box
        QTest::newRow("joined code of an organ in use") << "0201" << "0201" << "Gabinete da Prefeita" << "";
        // The pattern is replaced by the first organ found under power 03, here 0301.
        QTest::newRow("the power and a percent sign")
            << "03%" << "0301" << "Secretaria de Administração e Finanças" << "";
        // A complete code that matches nothing is no error: it stays in the field with an empty
        // name, and no box appears.
        QTest::newRow("unknown: kept as typed") << "8888" << "8888" << "" << "";
        // A pattern is never stored: what it found, or nothing and a word
        // that shows the percent sign as it is typed.
        const QString como = QStringLiteral("\".\rInforme o código do poder seguido do código do órgão (0201), ou o "
                                            "código do poder seguido de % para o primeiro órgão do poder (02%).");
        // Each row's text opens a quotation mark and repeats what was typed; como closes the mark
        // and adds the instructions. For this row the first line ends in "%".
        QTest::newRow("a percent sign alone")
            << "%" << "" << "" << QStringLiteral("Nenhuma unidade orçamentária corresponde a \"%") + como;
        // The underscore counts as a wildcard here as well, so this text is treated as a pattern
        // and not kept as a code.
        QTest::newRow("wildcards alone")
            << "_%_" << "" << "" << QStringLiteral("Nenhuma unidade orçamentária corresponde a \"_%_") + como;
        QTest::newRow("a pattern that finds nothing")
            << "88%" << "" << "" << QStringLiteral("Nenhuma unidade orçamentária corresponde a \"88%") + como;
    }

    void orgaoDigitado()
    {
        QFETCH(QString, texto);
        QFETCH(QString, codigo);
        QFETCH(QString, nome);
        QFETCH(QString, aviso);
        TFrmCadObras &w = janela();
        clica(w.BtnInserir);
        digita(w.DBEdOrgao, texto);
        QTest::keyClick(w.DBEdOrgao, Qt::Key_Return);
        // Field and editor are compared separately: the code found must reach the record as well
        // as the screen.
        QCOMPARE(w.cdsCadastro->field(QStringLiteral("ORGAO_OBR")).asString(), codigo);
        QCOMPARE(w.DBEdOrgao->text(), codigo);
        QCOMPARE(w.DBEdNomeOrgao->text(), nome);
        QCOMPARE(m_amb.caixas().count(), aviso.isEmpty() ? 0 : 1);
        if (!aviso.isEmpty()) {
            QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Atenção"));
            QCOMPARE(m_amb.caixas().last().text, aviso);
        }
        clica(w.BtnCancelar);
    }

    // A work saved with a pattern in its unit (the search could not be
    // made) is refused: the pattern is not stored.
    void padraoNaoEGravado()
    {
        TFrmCadObras &w = janela();
        const int antes = obras();
        preencheNova(QStringLiteral("Posto com padrao"));
        // Writing straight to the field skips the lookup that Return would start in the editor, so
        // the pattern is still there when OK is clicked. All other fields are already filled in,
        // which leaves the unit as the reason for the refusal.
        w.cdsCadastro->field(QStringLiteral("ORGAO_OBR")).setAsString(QStringLiteral("04%"));
        clica(w.BtnOk);
        QCOMPARE(m_amb.caixas().count(), 1);
        QVERIFY2(m_amb.caixas().last().text.startsWith(QStringLiteral("\"04%\" é um padrão de pesquisa")),
                 qPrintable(m_amb.caixas().last().text));
        QVERIFY(w.emEdicao());
        // The refusal leads the user back to the field that has to be corrected.
        QCOMPARE(w.focusWidget(), w.DBEdOrgao);
        QCOMPARE(obras(), antes);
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
        TFrmCadObras &w = janela();
        clica(w.BtnInserir);
        digita(w.DBEdOrgao, QStringLiteral("0201"));
        QTest::keyClick(w.DBEdOrgao, Qt::Key_Return);
        // A unit is set first, so that the dialog has something to replace or to clear.
        QCOMPARE(w.DBEdNomeOrgao->text(), QStringLiteral("Gabinete da Prefeita"));
        // Registered before the click because the dialog is modal: clica does not return until
        // this handler has closed it.
        quandoModal([confirma](QWidget *modal) {
            auto *pesquisa = qobject_cast<TFrmPesquisaUnidadeOrcamentaria *>(modal);
            QVERIFY(pesquisa);
            // The record is located in both cases. When the dialog is given up, the cleared unit
            // is therefore not due to an empty selection.
            QVERIFY(pesquisa->cdsLocUnidade->locate(QStringLiteral("NOME"), QStringLiteral("Fundo Municipal de Saúde")));
            QTest::mouseClick(confirma ? pesquisa->BtnOk : pesquisa->BtnVoltar, Qt::LeftButton);
        });
        clica(w.BtnPesquisaUnidade);
        QCOMPARE(w.focusWidget(), w.DBEdOrgao);
        if (confirma) {
            QCOMPARE(w.DBEdOrgao->text(), QStringLiteral("0501"));
            QCOMPARE(w.DBEdNomeOrgao->text(), QStringLiteral("Fundo Municipal de Saúde"));
        } else {
            // Giving up does not bring back 0201: both code and name become null.
            QVERIFY(w.cdsCadastro->field(QStringLiteral("ORGAO_OBR")).isNull());
            QVERIFY(w.cdsCadastro->field(QStringLiteral("NOME_ORG")).isNull());
            QVERIFY(w.DBEdNomeOrgao->text().isEmpty());
        }
        clica(w.BtnCancelar);
    }

    // The description takes 510 characters; what is typed beyond is cut off.
    void limiteDaDescricao()
    {
        TFrmCadObras &w = janela();
        clica(w.BtnInserir);
        w.DBMemoDescricao->setFocus();
        QTest::keyClicks(w.DBMemoDescricao, QString(500, u'a'));
        // Of these 20 letters 10 still fit, as 500 + 10 = 510. Using a second letter shows that
        // the end is cut and the earlier text is kept.
        QTest::keyClicks(w.DBMemoDescricao, QString(20, u'b'));
        const QString esperado = QString(500, u'a') + QString(10, u'b');
        QCOMPARE(w.DBMemoDescricao->toPlainText(), esperado);
        // The record must hold the same cut text as the screen, or saving would write something
        // the user does not see.
        QCOMPARE(w.cdsCadastro->field(QStringLiteral("DESCRICAO_OBR")).asString(), esperado);
        clica(w.BtnCancelar);
    }

    // Amounts in Brazilian notation only: anything else is refused with the
    // field's name, nothing is written and the typed text stays.
    void valorMalFormadoRecusado_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("two commas") << "1,2,3";
        // A point may only separate groups of three digits, as in 1.234, and the comma starts the
        // decimals.
        QTest::newRow("points not grouping thousands") << "1.2.3";
        QTest::newRow("a sign alone") << "-";
        // Here the comma comes before the point, the reverse of 1.234,56.
        QTest::newRow("English notation") << "1,234.56";
        QTest::newRow("three decimals") << "10,555";
    }

    void valorMalFormadoRecusado()
    {
        QFETCH(QString, texto);
        TFrmCadObras &w = janela();
        const int antes = obras();
        preencheNova(QStringLiteral("Praca do bairro"));
        digita(w.DBEdValor, texto);
        w.PageDados->setCurrentWidget(w.TabEmpresa);
        clica(w.BtnOk);
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Atenção"));
        QVERIFY2(m_amb.caixas().last().text.contains(QStringLiteral("\"Valor da Obra/Serv.\"")),
                 qPrintable(m_amb.caixas().last().text));
        // The box quotes the text exactly as typed, so the user can recognise it.
        QVERIFY(m_amb.caixas().last().text.contains(u'"' + texto + u'"'));
        QVERIFY(w.emEdicao());
        QCOMPARE(w.focusWidget(), w.DBEdValor);
        QCOMPARE(w.DBEdValor->text(), texto);
        QCOMPARE(obras(), antes);
        clica(w.BtnCancelar);
        // Cancelling also clears text that could not be turned into an amount.
        QVERIFY(w.DBEdValor->text().isEmpty());
    }

    // The digits of a CPF, a CNPJ and a phone typed with their punctuation
    // are kept whole; a number with more digits than its column is refused,
    // never cut.
    void documentosSoComDigitos()
    {
        TFrmCadObras &w = janela();
        preencheNova(QStringLiteral("Posto de saude"));
        w.PageDados->setCurrentWidget(w.TabEngenheiro);
        digita(w.DBEdCpfEngenheiro, QStringLiteral("123.456.789-09"));
        // The punctuation is dropped in the editor itself, before saving: 14 typed characters
        // leave the 11 digits of a CPF.
        QCOMPARE(w.DBEdCpfEngenheiro->text(), QStringLiteral("12345678909"));
        w.PageDados->setCurrentWidget(w.TabEmpresa);
        digita(w.DBEdCnpj, QStringLiteral("12.345.678/0001-95"));
        digita(w.DBEdFone, QStringLiteral("(88)3521-0000"));
        digita(w.DBEdCep, QStringLiteral("63.540-000"));
        QCOMPARE(w.DBEdFone->text(), QStringLiteral("8835210000"));
        clica(w.BtnOk);
        QCOMPARE(m_amb.caixas().count(), 0);
        const int codigo = w.cdsCadastro->field(QStringLiteral("CODIGO_OBR")).asInteger();
        QCOMPARE(daObra(QStringLiteral("CPF_ENGENHEIRO_OBR"), codigo).toString(), QStringLiteral("12345678909"));
        QCOMPARE(daObra(QStringLiteral("CNPJ_EMP_ENGENHEIRO_OBR"), codigo).toString(), QStringLiteral("12345678000195"));
        QCOMPARE(daObra(QStringLiteral("FONE_EMP_OBR"), codigo).toString(), QStringLiteral("8835210000"));
        QCOMPARE(daObra(QStringLiteral("CEP_EMP_OBR"), codigo).toString(), QStringLiteral("63540000"));
        // Removes the saved work so that the tests after this one find the original list.
        m_amb.executa(QStringLiteral("DELETE FROM VARUR_OBRA WHERE CODIGO_OBR = ?"), {codigo});
    }

    // A number with more digits than its column, typed (a phone with its
    // extension) or pasted, keeps every digit on screen and is refused with
    // its field's name; nothing of it is saved.
    void digitosDemaisRecusados_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("colado");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<int>("digitos");
        // The digits of the extension count too: 85, 3333, 4444 and 22 make 12, one more than the
        // 11 allowed.
        QTest::newRow("phone typed with its extension")
            << "edFONE_EMP_OBR" << "(85) 3333-4444 r22" << false << "Telefone da Empresa" << 11;
        QTest::newRow("CPF pasted with one digit too many")
            << "edCPF_ENGENHEIRO_OBR" << "123.456.789-090" << true << "CPF do Engenheiro" << 11;
        // This leaves 15 digits where 14 are allowed.
        QTest::newRow("CNPJ typed with one digit too many")
            << "edCNPJ_EMP_ENGENHEIRO_OBR" << "12.345.678/0001-951" << false << "CNPJ da Empresa" << 14;
    }

    void digitosDemaisRecusados()
    {
        QFETCH(QString, edit);
        QFETCH(QString, texto);
        QFETCH(bool, colado);
        QFETCH(QString, rotulo);
        QFETCH(int, digitos);
        TFrmCadObras &w = janela();
        const int antes = obras();
        preencheNova(QStringLiteral("Escola com telefone"));
        // The editors are found by object name, "ed" followed by the column name, so a renamed
        // widget fails at the next check.
        auto *campo = w.findChild<QLineEdit *>(edit);
        QVERIFY(campo);
        w.PageDados->setCurrentWidget(campo == w.DBEdCpfEngenheiro ? w.TabEngenheiro : w.TabEmpresa);
        if (colado) {
            campo->setFocus();
            campo->selectAll();
            // Stands in for pasting: the whole text arrives in one step, replacing the selection,
            // where digita sends it as typing.
            campo->insert(texto);
        } else {
            digita(campo, texto);
        }
        QString soDigitos = texto;
        soDigitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        // Punctuation and letters are gone but the excess digits remain, so the user sees the
        // number that will be refused.
        QCOMPARE(campo->text(), soDigitos);
        // The other page is brought to the front, so the focus check after OK also requires the
        // window to return to the page of the refused field.
        w.PageDados->setCurrentWidget(campo == w.DBEdCpfEngenheiro ? w.TabEmpresa : w.TabEngenheiro);
        clica(w.BtnOk);
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Atenção"));
        // For the phone row this reads: at most 11 digits, and "853333444422" has 12.
        QCOMPARE(m_amb.caixas().last().text,
                 QStringLiteral("O campo \"%1\" comporta no máximo %2 dígitos, e \"%3\" tem %4.\r"
                                "Informe somente os dígitos do número.")
                     .arg(rotulo)
                     .arg(digitos)
                     .arg(soDigitos)
                     .arg(soDigitos.size()));
        QVERIFY(w.emEdicao());
        QCOMPARE(w.focusWidget(), campo);
        QCOMPARE(campo->text(), soDigitos);
        QCOMPARE(obras(), antes);
        clica(w.BtnCancelar);
        QVERIFY(campo->text().isEmpty());
    }

    // A work saved again without its code: named by its label before the
    // database names its column.
    void codigoApagadoNaAlteracao()
    {
        TFrmCadObras &w = janela();
        QVERIFY(w.cdsLista->locate(QStringLiteral("CODIGO_OBR"), 1));
        clicaDuasVezesNaLinha(w.ZURDBGrid1, w.cdsLista->position());
        clica(w.BtnAlterar);
        // On a new work an empty code is left to the database to number; on an existing one it is
        // refused.
        digita(w.DBEdCodigo, QString());
        clica(w.BtnOk);
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Atenção"));
        QVERIFY2(m_amb.caixas().last().text.contains(QStringLiteral("\"Código\" é de preenchimento obrigatório")),
                 qPrintable(m_amb.caixas().last().text));
        QVERIFY(w.emEdicao());
        // The work is still stored under its code, so the refused change has not reached the
        // database.
        QCOMPARE(daObra(QStringLiteral("CODIGO_OBR"), 1).toInt(), 1);
        clica(w.BtnCancelar);
    }
};

// Provides main, which creates the application object and runs the private slots as tests. The
// .moc file is included below because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_MAIN(TstCadObras)
#include "tst_cadobras.moc"
