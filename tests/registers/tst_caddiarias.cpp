// The daily allowances window worked as a person works it: insert an
// allowance through the liquidation search and reopen, alter and delete
// it, a save without liquidation the database refuses, the liquidation
// typed, a creditor whose document is no CPF, cancel, search, the limit of
// the reason and an hour typed incompletely.

#include "acoes.h"
#include "caddiarias.h"
#include "dataset.h"
#include "editores.h"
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

// Liquidations of daily allowances without an allowance registered: one of
// a person (CPF 321.654.987-00) and one of a firm (CNPJ).
constexpr int kLiquidacaoPessoa = 17001;
constexpr int kLiquidacaoFirma = 17002;

// Chooses a liquidation in the search dialog the window opens next.
void escolheLiquidacao(int pkemp, bool confirma = true)
{
    quandoModal([pkemp, confirma](QWidget *modal) {
        auto *pesquisa = qobject_cast<TFrmPesquisaLiquidacao *>(modal);
        QVERIFY(pesquisa);
        if (pkemp > 0)
            QVERIFY(pesquisa->cdsLocLiq->locate(QStringLiteral("PKEMP"), pkemp));
        QTest::mouseClick(confirma ? pesquisa->BtnOk : pesquisa->BtnVoltar, Qt::LeftButton);
    });
}

} // namespace

class TstCadDiarias : public QObject
{
    Q_OBJECT

private:
    ModuloTeste m_amb;
    std::unique_ptr<TFrmCadDiarias> m_w;

    int diarias() { return m_amb.conta(QStringLiteral("VARUR_DIARIA")); }

    QVariant daDiaria(const QString &coluna, int pkemp, int numsub = 1)
    {
        return m_amb.valor(
            QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM VARUR_DIARIA WHERE PKEMP = ? AND NUMSUB = ?"),
            {pkemp, numsub});
    }

    TFrmCadDiarias &janela() { return *m_w; }

    // The trip of a new allowance, typed on both inner pages.
    void preencheViagem()
    {
        TFrmCadDiarias &w = janela();
        w.PageDados->setCurrentWidget(w.TabAgente);
        digita(w.DBEdPortaria, QStringLiteral("101/2013"));
        digita(w.DBEdDataPortaria, QStringLiteral("05032013"));
        w.DBMemoMotivo->setFocus();
        QTest::keyClicks(w.DBMemoMotivo, QStringLiteral("Reuniao na Secretaria de Saude"));
        digita(w.DBEdCidade, QStringLiteral("Fortaleza"));
        digita(w.DBEdUf, QStringLiteral("CE"));
        digita(w.DBEdSaida, QStringLiteral("10032013"));
        digita(w.DBEdChegada, QStringLiteral("11032013"));
        w.PageDados->setCurrentWidget(w.TabFinanceiro);
        digita(w.DBEdHoraSaida, QStringLiteral("0530"));
        digita(w.DBEdHoraChegada, QStringLiteral("2145"));
        digita(w.DBEdQuantidade, QStringLiteral("1,5"));
        digita(w.DBEdValorUnitario, QStringLiteral("240"));
        digita(w.DBEdValorTotal, QStringLiteral("360,00"));
        digita(w.DBEdEmissao, QStringLiteral("06032013"));
    }

    // A new allowance of the person's liquidation, chosen in the search, and its trip.
    void novaDiaria()
    {
        TFrmCadDiarias &w = janela();
        clica(w.BtnInserir);
        escolheLiquidacao(kLiquidacaoPessoa);
        clica(w.BtnPesquisaLiquidacao);
        preencheViagem();
    }

private slots:
    void initTestCase()
    {
        for (const auto &[pkemp, credor] : {std::pair{kLiquidacaoPessoa, 1}, std::pair{kLiquidacaoFirma, 4}}) {
            m_amb.executa(
                QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CATEC, ELEMENTO, PRODU) "
                               "VALUES (?, ?, 4, ?, TIMESTAMP '2013-03-04 00:00:00', 360.00, '3.3.90.14.00', '14', "
                               "'Diárias do teste')"),
                {pkemp, pkemp, credor});
            m_amb.executa(QStringLiteral("INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM) "
                                         "VALUES (?, 1, TIMESTAMP '2013-03-06 10:00:00', 360.00)"),
                          {pkemp});
        }
    }

    void init()
    {
        m_amb.caixas().clear();
        m_w = std::make_unique<TFrmCadDiarias>();
        QVERIFY(mostra(*m_w));
        m_w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_w.get()));
    }

    void cleanup() { m_w.reset(); }

    void abreEmConsulta()
    {
        TFrmCadDiarias &w = janela();
        QVERIFY(!w.emEdicao());
        QCOMPARE(w.LbRegistros->text(), TFrmCadastro::textoContagem(diarias()));
        QCOMPARE(coluna(w.cdsLista, QStringLiteral("NEMPG")), (QStringList{"101", "102", "102", "103"}));
        QCOMPARE(coluna(w.cdsLista, QStringLiteral("VADEM")).first(), QStringLiteral("480,00"));
        QVERIFY(!w.DBEdLiquidacao->isEnabled());
        QVERIFY(!w.DBEdHoraSaida->isEnabled());
        QVERIFY(!w.BtnPesquisaLiquidacao->isEnabled());
    }

    // The liquidation chosen in the search gives the keys, the agent and the
    // CPF's digits; the allowance reopens, is altered and deleted by its keys.
    void insereReabreAlteraExclui()
    {
        TFrmCadDiarias &w = janela();
        const int antes = diarias();
        clica(w.BtnInserir);
        QVERIFY(w.emEdicao());
        QCOMPARE(w.PageControl1->currentWidget(), w.TabCadastro);
        QCOMPARE(w.DBEdLiquidacao->text(), QStringLiteral("0"));
        QCOMPARE(w.DBEdParcela->text(), QStringLiteral("0"));
        escolheLiquidacao(kLiquidacaoPessoa);
        clica(w.BtnPesquisaLiquidacao);
        QCOMPARE(w.focusWidget(), w.DBEdLiquidacao);
        QCOMPARE(w.DBEdLiquidacao->text(), QString::number(kLiquidacaoPessoa));
        QCOMPARE(w.DBEdParcela->text(), QStringLiteral("1"));
        QCOMPARE(w.DBEdNome->text(), QStringLiteral("FRANCISCO DAS CHAGAS PINHEIRO"));
        QCOMPARE(w.DBEdCpf->text(), QStringLiteral("32165498700"));
        preencheViagem();
        // The total shows beside the liquidation as well.
        QCOMPARE(w.DBEdValorLiquidacao->text(), QStringLiteral("360,00"));
        clica(w.BtnOk);
        QCOMPARE(m_amb.caixas().count(), 0);
        QVERIFY(!w.emEdicao());
        QCOMPARE(diarias(), antes + 1);
        QCOMPARE(daDiaria(QStringLiteral("CPF"), kLiquidacaoPessoa).toString(), QStringLiteral("32165498700"));
        QCOMPARE(daDiaria(QStringLiteral("PORTARIA"), kLiquidacaoPessoa).toString(), QStringLiteral("101/2013"));
        QCOMPARE(daDiaria(QStringLiteral("MOTIVO"), kLiquidacaoPessoa).toString(),
                 QStringLiteral("Reuniao na Secretaria de Saude"));
        QCOMPARE(daDiaria(QStringLiteral("QTD"), kLiquidacaoPessoa).toDouble(), 1.5);
        QCOMPARE(daDiaria(QStringLiteral("VLR_UNI"), kLiquidacaoPessoa).toDouble(), 240.0);
        QCOMPARE(daDiaria(QStringLiteral("HORA_SAIDA"), kLiquidacaoPessoa).toTime(), QTime(5, 30));
        QCOMPARE(daDiaria(QStringLiteral("HORA_CHEGADA"), kLiquidacaoPessoa).toTime(), QTime(21, 45));
        QCOMPARE(daDiaria(QStringLiteral("DT_EMISSAO"), kLiquidacaoPessoa).toDate(), QDate(2013, 3, 6));

        w.cdsCadastro->close();
        QVERIFY(w.cdsLista->locate(QStringLiteral("PKEMP"), kLiquidacaoPessoa));
        clicaDuasVezesNaLinha(w.ZURDBGrid1, w.cdsLista->position());
        QCOMPARE(w.PageControl1->currentWidget(), w.TabCadastro);
        QCOMPARE(w.DBEdNome->text(), QStringLiteral("FRANCISCO DAS CHAGAS PINHEIRO"));
        QCOMPARE(w.DBEdValorUnitario->text(), QStringLiteral("240,00"));
        QCOMPARE(w.DBEdHoraSaida->text(), QStringLiteral("05:30"));

        clica(w.BtnAlterar);
        QCOMPARE(w.focusWidget(), w.DBEdPortaria);
        digita(w.DBEdPortaria, QStringLiteral("102/2013"));
        clica(w.BtnOk);
        QCOMPARE(m_amb.caixas().count(), 0);
        QCOMPARE(daDiaria(QStringLiteral("PORTARIA"), kLiquidacaoPessoa).toString(), QStringLiteral("102/2013"));

        // The record shown on the " Cadastro " page, confirmed.
        m_amb.caixas().answerNext(widgets::MessageButton::Yes);
        clica(w.BtnExcluir);
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Confirmação"));
        QVERIFY(daDiaria(QStringLiteral("PKEMP"), kLiquidacaoPessoa).isNull());
        QCOMPARE(diarias(), antes);
    }

    // Saved without a liquidation: the database refuses, the box tells why,
    // nothing is committed and the values stay; typing an existing
    // liquidation then lets the same record save.
    void semLiquidacaoRecusada()
    {
        TFrmCadDiarias &w = janela();
        const int antes = diarias();
        clica(w.BtnInserir);
        preencheViagem();
        clica(w.BtnOk);
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Erro"));
        QCOMPARE(m_amb.caixas().last().text,
                 QStringLiteral("Ocorreram Problemas...\rA Diária precisa de uma Liquidação: selecione a Liquidação "
                                "e a Parcela da Diária."));
        // The trigger's own text, without the engine's exception and position.
        QVERIFY2(!m_amb.caixas().last().text.contains(QStringLiteral("At trigger")),
                 qPrintable(m_amb.caixas().last().text));
        QVERIFY(!m_amb.caixas().last().text.contains(QStringLiteral("exception")));
        QVERIFY(w.emEdicao());
        QCOMPARE(w.DBEdPortaria->text(), QStringLiteral("101/2013"));
        QCOMPARE(w.DBEdValorTotal->text(), QStringLiteral("360,00"));
        QCOMPARE(diarias(), antes);

        m_amb.caixas().clear();
        digita(w.DBEdLiquidacao, QString::number(kLiquidacaoPessoa));
        digita(w.DBEdParcela, QStringLiteral("1"));
        QTest::keyClick(w.DBEdParcela, Qt::Key_Return);   // an existing pair: no search
        QVERIFY(!QApplication::activeModalWidget());
        clica(w.BtnOk);
        QCOMPARE(m_amb.caixas().count(), 0);
        QVERIFY(!w.emEdicao());
        QCOMPARE(diarias(), antes + 1);
        QCOMPARE(daDiaria(QStringLiteral("PORTARIA"), kLiquidacaoPessoa).toString(), QStringLiteral("101/2013"));
        m_amb.executa(QStringLiteral("DELETE FROM VARUR_DIARIA WHERE PKEMP = ?"), {kLiquidacaoPessoa});
    }

    // A pair that the product does not have opens the search at once;
    // giving the search up leaves the record as it was.
    void parcelaInexistenteAbreAPesquisa()
    {
        TFrmCadDiarias &w = janela();
        clica(w.BtnInserir);
        digita(w.DBEdLiquidacao, QString::number(kLiquidacaoPessoa));
        digita(w.DBEdParcela, QStringLiteral("9"));
        bool abriu = false;
        quandoModal([&abriu](QWidget *modal) {
            auto *pesquisa = qobject_cast<TFrmPesquisaLiquidacao *>(modal);
            QVERIFY(pesquisa);
            abriu = true;
            QTest::mouseClick(pesquisa->BtnVoltar, Qt::LeftButton);
        });
        QTest::keyClick(w.DBEdParcela, Qt::Key_Return);
        QVERIFY(abriu);
        QCOMPARE(w.cdsCadastro->field(QStringLiteral("PKEMP")).asInteger(), kLiquidacaoPessoa);
        QCOMPARE(w.cdsCadastro->field(QStringLiteral("NUMSUB")).asInteger(), 9);
        QVERIFY(w.cdsCadastro->field(QStringLiteral("NOME")).isNull());
        QCOMPARE(w.focusWidget(), w.DBEdLiquidacao);
        clica(w.BtnCancelar);
    }

    // A creditor with a CNPJ: the liquidation and name are taken, the CPF
    // is not, and the user is told.
    void credorSemCpf()
    {
        TFrmCadDiarias &w = janela();
        clica(w.BtnInserir);
        digita(w.DBEdCpf, QStringLiteral("11122233344"));
        escolheLiquidacao(kLiquidacaoFirma);
        clica(w.BtnPesquisaLiquidacao);
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Atenção"));
        QVERIFY(m_amb.caixas().last().text.contains(QStringLiteral("12.345.678/0001-95")));
        QVERIFY(m_amb.caixas().last().text.contains(QStringLiteral("não é um CPF")));
        QCOMPARE(w.DBEdLiquidacao->text(), QString::number(kLiquidacaoFirma));
        QCOMPARE(w.DBEdNome->text(), QStringLiteral("COMERCIAL JAGUARIBE DE ALIMENTOS LTDA"));
        QCOMPARE(w.DBEdCpf->text(), QStringLiteral("11122233344"));
        clica(w.BtnCancelar);
    }

    void cancelar()
    {
        TFrmCadDiarias &w = janela();
        const int antes = diarias();
        novaDiaria();
        clica(w.BtnCancelar);
        QVERIFY(!w.emEdicao());
        QVERIFY(!w.cdsCadastro->hasPendingChanges());
        QVERIFY(w.DBEdPortaria->text().isEmpty());
        QCOMPARE(diarias(), antes);
    }

    void pesquisa_data()
    {
        QTest::addColumn<bool>("porCodigo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("parcelas");   // PKEMP/NUMSUB
        QTest::newRow("commitment number") << true << "102" << QStringList{"2/1", "2/2"};
        QTest::newRow("part of the agent's name") << false << "CHAGAS" << QStringList{"1/1"};
        QTest::newRow("any case") << false << "chagas" << QStringList{"1/1"};
        QTest::newRow("blank text lists every allowance") << false << "" << QStringList{"1/1", "2/1", "2/2", "3/1"};
    }

    void pesquisa()
    {
        QFETCH(bool, porCodigo);
        QFETCH(QString, texto);
        QFETCH(QStringList, parcelas);
        TFrmCadDiarias &w = janela();
        clica(porCodigo ? w.RbCodigo : w.RbDescricao);
        digita(w.EdPesquisa, texto);
        clica(w.BtnPesquisar);
        QStringList achadas;
        const QStringList pkemp = coluna(w.cdsLista, QStringLiteral("PKEMP"));
        const QStringList numsub = coluna(w.cdsLista, QStringLiteral("NUMSUB"));
        for (int i = 0; i < pkemp.size(); ++i)
            achadas << pkemp.at(i) + u'/' + numsub.at(i);
        QCOMPARE(achadas, parcelas);
        QCOMPARE(m_amb.caixas().count(), 0);
    }

    // The reason takes what its column holds: 255 characters.
    void limiteDoMotivo()
    {
        TFrmCadDiarias &w = janela();
        clica(w.BtnInserir);
        w.DBMemoMotivo->setFocus();
        QTest::keyClicks(w.DBMemoMotivo, QString(300, u'm'));
        QCOMPARE(w.DBMemoMotivo->toPlainText().size(), 255);
        QCOMPARE(w.cdsCadastro->field(QStringLiteral("MOTIVO")).asString(), QString(255, u'm'));
        clica(w.BtnCancelar);
    }

    // An hour typed incompletely is not saved as no hour.
    void horaIncompleta()
    {
        TFrmCadDiarias &w = janela();
        const int antes = diarias();
        novaDiaria();
        digita(w.DBEdHoraChegada, QStringLiteral("21"));
        w.PageDados->setCurrentWidget(w.TabAgente);
        clica(w.BtnOk);
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Atenção"));
        QVERIFY(m_amb.caixas().last().text.contains(QStringLiteral("não é uma hora válida")));
        QCOMPARE(w.PageDados->currentWidget(), w.TabFinanceiro);
        QCOMPARE(w.focusWidget(), w.DBEdHoraChegada);
        QCOMPARE(diarias(), antes);

        digita(w.DBEdHoraChegada, QStringLiteral("2110"));
        clica(w.BtnOk);
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(daDiaria(QStringLiteral("HORA_CHEGADA"), kLiquidacaoPessoa).toTime(), QTime(21, 10));
        m_amb.executa(QStringLiteral("DELETE FROM VARUR_DIARIA WHERE PKEMP = ?"), {kLiquidacaoPessoa});
    }

    // An amount typed wrongly is refused with the field's name before the
    // save (it would be saved as no amount); the typed text stays.
    void valorMalFormadoRecusado_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("two commas") << "Valor Unitário" << "1,2,3";
        QTest::newRow("points not grouping thousands") << "Valor Unitário" << "1.2.3";
        QTest::newRow("three commas in the quantity") << "Quantidade" << "12,34,56";
        QTest::newRow("a sign alone") << "Quantidade" << "-";
        QTest::newRow("English notation") << "Valor Unitário" << "1,234.56";
    }

    void valorMalFormadoRecusado()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        TFrmCadDiarias &w = janela();
        const int antes = diarias();
        novaDiaria();
        EditValor *edit = campo == QStringLiteral("Quantidade") ? w.DBEdQuantidade : w.DBEdValorUnitario;
        digita(edit, texto);
        // The liquidation chosen afterwards fills other fields; the typed text stays.
        escolheLiquidacao(kLiquidacaoPessoa);
        clica(w.BtnPesquisaLiquidacao);
        QCOMPARE(edit->text(), texto);
        w.PageDados->setCurrentWidget(w.TabAgente);
        clica(w.BtnOk);
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Atenção"));
        QVERIFY2(m_amb.caixas().last().text.contains(u'"' + campo + u'"'), qPrintable(m_amb.caixas().last().text));
        QVERIFY(m_amb.caixas().last().text.contains(u'"' + texto + u'"'));
        QCOMPARE(w.PageDados->currentWidget(), w.TabFinanceiro);
        QCOMPARE(w.focusWidget(), edit);
        QCOMPARE(edit->text(), texto);
        QVERIFY(w.emEdicao());
        QCOMPARE(diarias(), antes);
        clica(w.BtnCancelar);
        QVERIFY(edit->text().isEmpty());
    }

    // The agent's CPF pasted with its punctuation is stored as its digits;
    // one digit too many is refused with the field's name, nothing saved.
    void cpfColado_data() { linhasCpfColado(); }

    void cpfColado()
    {
        QFETCH(QString, colado);
        QFETCH(QString, gravado);
        TFrmCadDiarias &w = janela();
        const int antes = diarias();
        novaDiaria();
        w.PageDados->setCurrentWidget(w.TabAgente);
        // The CPF the liquidation gave is emptied first: what is saved is the paste's.
        digita(w.DBEdCpf, QString());
        QVERIFY(w.cdsCadastro->field(QStringLiteral("CPF")).isNull());
        cola(w.DBEdCpf, colado);
        w.PageDados->setCurrentWidget(w.TabFinanceiro);
        clica(w.BtnOk);
        if (!gravado.isEmpty()) {
            QCOMPARE(m_amb.caixas().count(), 0);
            QCOMPARE(daDiaria(QStringLiteral("CPF"), kLiquidacaoPessoa).toString(), gravado);
            m_amb.executa(QStringLiteral("DELETE FROM VARUR_DIARIA WHERE PKEMP = ?"), {kLiquidacaoPessoa});
            return;
        }
        QCOMPARE(m_amb.caixas().count(), 1);
        QVERIFY2(m_amb.caixas().last().text.startsWith(recusaCpfDeDozeDigitos(QStringLiteral("CPF do Agente"))),
                 qPrintable(m_amb.caixas().last().text));
        QCOMPARE(w.PageDados->currentWidget(), w.TabAgente);
        QCOMPARE(w.focusWidget(), w.DBEdCpf);
        QVERIFY(w.emEdicao());
        QCOMPARE(diarias(), antes);
        clica(w.BtnCancelar);
    }

    // The total typed without grouping or its second decimal shows in one
    // form on both pages, once typed and after the save.
    void totalNumaSoForma()
    {
        TFrmCadDiarias &w = janela();
        novaDiaria();
        // The window active again after the liquidation search: the edits
        // gain and lose the focus as a person's typing makes them.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        digita(w.DBEdValorTotal, QStringLiteral("3126,2"));
        QCOMPARE(w.DBEdValorLiquidacao->text(), QStringLiteral("3.126,20"));
        QTest::keyClick(w.DBEdValorTotal, Qt::Key_Tab);
        QCOMPARE(w.DBEdValorTotal->text(), QStringLiteral("3.126,20"));
        digita(w.DBEdValorTotal, QStringLiteral("3126,2"));
        clica(w.BtnOk);
        QCOMPARE(m_amb.caixas().count(), 0);
        QCOMPARE(daDiaria(QStringLiteral("VLR_TOTAL"), kLiquidacaoPessoa).toDouble(), 3126.2);
        QCOMPARE(w.DBEdValorTotal->text(), QStringLiteral("3.126,20"));
        QCOMPARE(w.DBEdValorLiquidacao->text(), QStringLiteral("3.126,20"));
        m_amb.executa(QStringLiteral("DELETE FROM VARUR_DIARIA WHERE PKEMP = ?"), {kLiquidacaoPessoa});
    }

    // Thousands grouped by points are read as such; the calculator's
    // result goes into the edit as if typed.
    void valorComMilharesECalculadora()
    {
        TFrmCadDiarias &w = janela();
        novaDiaria();
        digita(w.DBEdValorUnitario, QStringLiteral("1.234,56"));
        w.DBEdValorTotal->setFocus();
        QTest::keyClick(w.DBEdValorTotal, Qt::Key_F4);
        widgets::CalculatorPopup *calculadora = w.DBEdValorTotal->calculator();
        QVERIFY(calculadora);
        QTRY_VERIFY(calculadora->isVisible());
        QCOMPARE(calculadora->display(), QStringLiteral("360"));
        QTest::keyClicks(calculadora, QStringLiteral("*2-0,5"));
        QTest::keyClick(calculadora, Qt::Key_Return);
        QVERIFY(!calculadora->isVisible());
        QCOMPARE(w.DBEdValorTotal->text(), QStringLiteral("719,50"));
        clica(w.BtnOk);
        QCOMPARE(m_amb.caixas().count(), 0);
        QCOMPARE(daDiaria(QStringLiteral("VLR_UNI"), kLiquidacaoPessoa).toDouble(), 1234.56);
        QCOMPARE(daDiaria(QStringLiteral("VLR_TOTAL"), kLiquidacaoPessoa).toDouble(), 719.5);
        m_amb.executa(QStringLiteral("DELETE FROM VARUR_DIARIA WHERE PKEMP = ?"), {kLiquidacaoPessoa});
    }
};

QTEST_MAIN(TstCadDiarias)
#include "tst_caddiarias.moc"
