// The bank accounts' budget units (TFRMCCorrente) and the revenue unit
// (TFrmUnidadeReceita), worked as a person would against a fresh sample
// database: picking with F2 and the search button, saving, and saves that
// the database refuses.

#include "acoes.h"
#include "ccorrente.h"
#include "dataset.h"
#include "instalacao_teste.h"
#include "pesquisas.h"
#include "unidadereceita.h"
#include "velkdbgrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

using namespace cadastros;
using acoes::coluna;
using acoes::digitaNaCelula;
using acoes::quandoAparecer;

namespace {

const QString kSucesso = QStringLiteral("Alteração Salva Com Sucesso!");
const QString kContaNova = QStringLiteral("19.0.01");

int linhaDe(ds::Dataset *dados, const QString &campo, const QString &valor)
{
    return int(coluna(dados, campo).indexOf(valor));
}

QString campo(ds::Dataset *dados, int linha, const QString &nome)
{
    return dados->displayText(linha, dados->fieldIndex(nome));
}

// Clicks the row of a search dialog whose field holds the value, then "&Ok".
void escolheNaPesquisa(TFrmPesquisa *pesquisa, const QString &nomeCampo, const QString &valor)
{
    const int linha = linhaDe(pesquisa->resultado(), nomeCampo, valor);
    QVERIFY2(linha >= 0, qPrintable(valor));
    QTableView *grade = pesquisa->grade();
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                      grade->visualRect(grade->model()->index(linha, 0)).center());
    QTest::mouseClick(pesquisa->BtnOk, Qt::LeftButton);
}

} // namespace

class TstContasReceita : public QObject
{
    Q_OBJECT

    ModuloTeste m_amb;

    QString conta(const QString &coluna, const QString &numero)
    {
        return m_amb.valor(QStringLiteral("SELECT %1 FROM DESCON WHERE CONTA = ?").arg(coluna), {numero}).toString();
    }

    QString unidadeDaReceita() { return m_amb.valor(QStringLiteral("SELECT TCECE_REC FROM CADCLI")).toString(); }

private slots:
    void init() { m_amb.caixas().clear(); }

    // ---------------------------------------------------------------------
    // Bank accounts

    void contasComSuasEntidades()
    {
        TFRMCCorrente w;
        QVERIFY(acoes::mostra(w));
        QCOMPARE(w.cdsDados->recordCount(), 8);
        const int linha = linhaDe(w.cdsDados, QStringLiteral("CONTA"), kContaNova);
        QVERIFY(linha >= 0);
        QCOMPARE(campo(w.cdsDados, linha, QStringLiteral("NOME")),
                 QStringLiteral("Fundo Municipal de Saúde de São Bento do Jaguaribe"));
        QCOMPARE(campo(w.cdsDados, linha, QStringLiteral("DTLAN")), QStringLiteral("01/02/2013"));
        QCOMPARE(campo(w.cdsDados, linha, QStringLiteral("DESCRICAO")), QStringLiteral("Receita Própria"));
        QCOMPARE(w.Grade->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("OR"));
        QCOMPARE(w.Grade->model()->headerData(10, Qt::Horizontal).toString(), QStringLiteral("ENTIDADE"));
        QCOMPARE(m_amb.caixas().count(), 0);
    }

    // The entity's names are never cut at the grid's edge: a name wider than
    // the room left brings the horizontal scroll bar, and scrolled to the
    // end the whole name shows; names that fit leave no empty strip at the
    // right. The window as it opens (1000 pixels wide) and a narrower one.
    void entidadeNuncaCortada_data()
    {
        QTest::addColumn<QString>("nome");   // the health fund's name; empty: as in the sample
        QTest::addColumn<int>("largura");
        QTest::addColumn<bool>("rola");
        const QString longo = QStringLiteral("Fundo Municipal de Saúde e Saneamento Básico do Município de São Bento "
                                             "do Jaguaribe");
        QTest::newRow("80 characters, as it opens") << longo.left(80) << 1000 << true;
        QTest::newRow("80 characters, narrow") << longo.left(80) << 760 << true;
        QTest::newRow("sample names, wide") << QString() << 1250 << false;
    }

    void entidadeNuncaCortada()
    {
        QFETCH(QString, nome);
        QFETCH(int, largura);
        QFETCH(bool, rola);
        const QString antes = m_amb.valor(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 3")).toString();
        if (!nome.isEmpty())
            m_amb.executa(QStringLiteral("UPDATE TABEMPRESA SET NOME = ? WHERE EMPRESA = 3"), {nome});
        TFRMCCorrente w;
        w.resize(largura, 560);
        QVERIFY(acoes::mostra(w));
        QCoreApplication::processEvents();
        widgets::TVELKDBGrid *g = w.Grade;
        const int ultima = g->model()->columnCount() - 1;
        QCOMPARE(g->model()->headerData(ultima, Qt::Horizontal).toString(), QStringLiteral("ENTIDADE"));
        const QFontMetrics medida(g->font());
        for (const QString &entidade : coluna(w.cdsDados, QStringLiteral("NOME")))
            QVERIFY2(medida.horizontalAdvance(entidade) + 4 <= g->columnWidth(ultima), qPrintable(entidade));
        QScrollBar *barra = g->horizontalScrollBar();
        QCOMPARE(barra->isVisible(), rola);
        barra->setValue(barra->maximum());
        QCoreApplication::processEvents();
        const int direita = g->columnViewportPosition(ultima) + g->columnWidth(ultima);
        QVERIFY2(direita <= g->viewport()->width() + 1, qPrintable(QString::number(direita)));
        QVERIFY2(direita >= g->viewport()->width() - 1, qPrintable(QString::number(direita)));
        if (!nome.isEmpty())
            m_amb.executa(QStringLiteral("UPDATE TABEMPRESA SET NOME = ? WHERE EMPRESA = 3"), {antes});
    }

    // OR and UO are green when both are filled in, light red otherwise;
    // the other columns follow the record number.
    void corDasContas_data()
    {
        QTest::addColumn<QVariant>("poder");
        QTest::addColumn<QVariant>("orgao");
        QTest::addColumn<QColor>("cor");
        QTest::newRow("both") << QVariant(QStringLiteral("30")) << QVariant(QStringLiteral("010"))
                              << TFRMCCorrente::kCorComCodigo;
        QTest::newRow("no organ") << QVariant(QStringLiteral("30")) << QVariant() << TFRMCCorrente::kCorSemCodigo;
        QTest::newRow("blank power") << QVariant(QStringLiteral("  ")) << QVariant(QStringLiteral("010"))
                                     << TFRMCCorrente::kCorSemCodigo;
        QTest::newRow("neither") << QVariant() << QVariant() << TFRMCCorrente::kCorSemCodigo;
    }

    void corDasContas()
    {
        QFETCH(QVariant, poder);
        QFETCH(QVariant, orgao);
        QFETCH(QColor, cor);
        m_amb.executa(QStringLiteral("UPDATE DESCON SET PODER_TCE = ?, ORGAO_TCE = ? WHERE CONTA = ?"),
                                   {poder, orgao, kContaNova});
        TFRMCCorrente w;
        QVERIFY(acoes::mostra(w));
        const int linha = linhaDe(w.cdsDados, QStringLiteral("CONTA"), kContaNova);
        QCOMPARE(w.corDaCelula(linha, 0, false), cor);
        QCOMPARE(w.corDaCelula(linha, 1, true), cor);
        QCOMPARE(w.corDaCelula(0, 2, false), TFRMCCorrente::kCorImpar);
        QCOMPARE(w.corDaCelula(1, 2, false), TFRMCCorrente::kCorPar);
        QCOMPARE(w.corDaCelula(1, 2, true), TFRMCCorrente::kCorSelecao);
        m_amb.executa(
            QStringLiteral("UPDATE DESCON SET PODER_TCE = NULL, ORGAO_TCE = NULL WHERE CONTA = ?"), {kContaNova});
    }

    // F2 opens the unit search over a background; the chosen unit's power
    // and organ go to the account, and "&OK" saves them.
    void escolheAUnidadeComF2()
    {
        TFRMCCorrente w;
        QVERIFY(acoes::mostra(w));
        const int linha = linhaDe(w.cdsDados, QStringLiteral("CONTA"), kContaNova);
        QTest::mouseClick(w.Grade->viewport(), Qt::LeftButton, {},
                          w.Grade->visualRect(w.Grade->model()->index(linha, 4)).center());
        quandoAparecer<TFrmPesquisaUnidade>([](TFrmPesquisaUnidade *pesquisa) {
            escolheNaPesquisa(pesquisa, QStringLiteral("NOME"), QStringLiteral("Fundo Municipal de Saúde"));
        });
        QTest::keyClick(w.Grade, Qt::Key_F2);
        QCOMPARE(campo(w.cdsDados, linha, QStringLiteral("PODER_TCE")), QStringLiteral("30"));
        QCOMPARE(campo(w.cdsDados, linha, QStringLiteral("ORGAO_TCE")), QStringLiteral("010"));
        QCOMPARE(w.cdsDados->state(), ds::Dataset::Browse);
        QCOMPARE(conta(QStringLiteral("PODER_TCE"), kContaNova), QString());   // not saved yet

        QTest::mouseClick(w.BtnSalvar, Qt::LeftButton);
        QCOMPARE(m_amb.caixas().texts(), QStringList{kSucesso});
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Atenção"));
        QCOMPARE(m_amb.caixas().last().icon, widgets::MessageIcon::Information);
        QCOMPARE(conta(QStringLiteral("PODER_TCE"), kContaNova), QStringLiteral("30"));
        QCOMPARE(conta(QStringLiteral("ORGAO_TCE"), kContaNova), QStringLiteral("010"));
        QVERIFY(!w.cdsDados->hasPendingChanges());
        m_amb.executa(
            QStringLiteral("UPDATE DESCON SET PODER_TCE = NULL, ORGAO_TCE = NULL WHERE CONTA = ?"), {kContaNova});
    }

    void voltarNaPesquisaNaoMudaNada()
    {
        TFRMCCorrente w;
        QVERIFY(acoes::mostra(w));
        quandoAparecer<TFrmPesquisaUnidade>(
            [](TFrmPesquisaUnidade *pesquisa) { QTest::mouseClick(pesquisa->BtnVoltar, Qt::LeftButton); });
        QTest::keyClick(w.Grade, Qt::Key_F2);
        QVERIFY(!w.cdsDados->hasPendingChanges());
        QCOMPARE(w.cdsDados->state(), ds::Dataset::Browse);
    }

    // A code typed in the grid stops at the width of its column.
    void digitadoNaoPassaDaColuna()
    {
        TFRMCCorrente w;
        QVERIFY(acoes::mostra(w));
        const int linha = linhaDe(w.cdsDados, QStringLiteral("CONTA"), kContaNova);
        digitaNaCelula(w.Grade, linha, 0, QStringLiteral("301"));
        digitaNaCelula(w.Grade, linha, 1, QStringLiteral("0105"));
        QCOMPARE(campo(w.cdsDados, linha, QStringLiteral("PODER_TCE")), QStringLiteral("30"));
        QCOMPARE(campo(w.cdsDados, linha, QStringLiteral("ORGAO_TCE")), QStringLiteral("010"));
        // Other columns cannot be typed in.
        const QAbstractItemModel *m = w.Grade->model();
        QVERIFY(!(m->flags(m->index(linha, 4)) & Qt::ItemIsEditable));
        QVERIFY(!w.cdsDados->append());
    }

    // Someone else gave the account a unit meanwhile: nothing is committed,
    // the translated message is shown, the typed codes stay in the grid and
    // no transaction is left open.
    void recusaDasContasMantemAsEdicoes()
    {
        TFRMCCorrente w;
        QVERIFY(acoes::mostra(w));
        const int nova = linhaDe(w.cdsDados, QStringLiteral("CONTA"), kContaNova);
        const int caixa = linhaDe(w.cdsDados, QStringLiteral("CONTA"), QStringLiteral("1.1.00"));
        digitaNaCelula(w.Grade, caixa, 0, QStringLiteral("20"));
        digitaNaCelula(w.Grade, nova, 0, QStringLiteral("30"));
        digitaNaCelula(w.Grade, nova, 1, QStringLiteral("010"));
        m_amb.executa(QStringLiteral("UPDATE DESCON SET PODER_TCE = '22' WHERE CONTA = ?"), {kContaNova});

        QTest::mouseClick(w.BtnSalvar, Qt::LeftButton);
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Erro"));
        QVERIFY(m_amb.caixas().last().text.startsWith(QStringLiteral("Ocorreram Problemas...")));
        QCOMPARE(conta(QStringLiteral("PODER_TCE"), QStringLiteral("1.1.00")), QStringLiteral("21"));
        QCOMPARE(conta(QStringLiteral("ORGAO_TCE"), kContaNova), QString());
        QCOMPARE(w.cdsDados->changeCount(), 2);
        QCOMPARE(campo(w.cdsDados, nova, QStringLiteral("ORGAO_TCE")), QStringLiteral("010"));
        QCOMPARE(m_amb.transacoesAbertas(), 0);

        // With the other change undone the same save goes through.
        m_amb.executa(QStringLiteral("UPDATE DESCON SET PODER_TCE = NULL WHERE CONTA = ?"), {kContaNova});
        m_amb.caixas().clear();
        QTest::mouseClick(w.BtnSalvar, Qt::LeftButton);
        QCOMPARE(m_amb.caixas().texts(), QStringList{kSucesso});
        QCOMPARE(conta(QStringLiteral("PODER_TCE"), QStringLiteral("1.1.00")), QStringLiteral("20"));
        QCOMPARE(conta(QStringLiteral("ORGAO_TCE"), kContaNova), QStringLiteral("010"));
        m_amb.executa(QStringLiteral("UPDATE DESCON SET PODER_TCE = '21' WHERE CONTA = '1.1.00'"));
        m_amb.executa(
            QStringLiteral("UPDATE DESCON SET PODER_TCE = NULL, ORGAO_TCE = NULL WHERE CONTA = ?"), {kContaNova});
    }

    // ---------------------------------------------------------------------
    // Revenue unit

    void unidadeDaReceitaEmConsulta()
    {
        TFrmUnidadeReceita w;
        QVERIFY(acoes::mostra(w));
        QCOMPARE(w.DBEdCodigo->text(), QStringLiteral("0301"));
        // The stored court codes read as product codes find no unit.
        QCOMPARE(w.DBTxNome->text(), QString());
        QVERIFY(!w.DBEdCodigo->isEnabled());
        QVERIFY(!w.BtnPesquisa->isEnabled());
        QVERIFY(!w.BtnOk->isEnabled());
        QVERIFY(w.BtnAlterar->isEnabled());
        QTest::mouseClick(w.BtnVoltar, Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }

    // Escape, as in the other windows: during an edit it drops what was
    // typed and keeps the window; in browse mode it closes the window.
    void escapeDescartaEFecha_data()
    {
        QTest::addColumn<bool>("editando");
        QTest::newRow("browse mode: closes") << false;
        QTest::newRow("edit mode: drops the edit, then closes") << true;
    }

    void escapeDescartaEFecha()
    {
        QFETCH(bool, editando);
        TFrmUnidadeReceita w;
        QVERIFY(acoes::mostra(w));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        if (editando) {
            acoes::clica(w.BtnAlterar);
            acoes::digita(w.DBEdCodigo, QStringLiteral("0201"));
            QTest::keyClick(w.DBEdCodigo, Qt::Key_Escape);
            QVERIFY(w.isVisible());
            QVERIFY(!w.emEdicao());
            QVERIFY(!w.DBEdCodigo->isEnabled());
            QCOMPARE(w.DBEdCodigo->text(), QStringLiteral("0301"));
            QVERIFY(!w.cdsReceita->hasPendingChanges());
        }
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(unidadeDaReceita(), QStringLiteral("0301"));
        QCOMPARE(m_amb.caixas().count(), 0);
    }

    // The power's court code 02 and the unit's 01 are stored as 0201.
    void escolheAUnidadeDaReceita()
    {
        TFrmUnidadeReceita w;
        QVERIFY(acoes::mostra(w));
        acoes::clica(w.BtnAlterar);
        quandoAparecer<TFrmPesquisaUnidadeOrcamentaria>([](TFrmPesquisaUnidadeOrcamentaria *pesquisa) {
            escolheNaPesquisa(pesquisa, QStringLiteral("NOME"), QStringLiteral("Gabinete da Prefeita"));
        });
        acoes::clica(w.BtnPesquisa);
        QCOMPARE(w.DBEdCodigo->text(), QStringLiteral("0201"));
        QCOMPARE(w.DBTxNome->text(), QStringLiteral("Gabinete da Prefeita"));
        acoes::clica(w.BtnOk);
        QCOMPARE(unidadeDaReceita(), QStringLiteral("0201"));
        QVERIFY(!w.emEdicao());
        QVERIFY(!w.DBEdCodigo->isEnabled());
        QCOMPARE(m_amb.caixas().count(), 0);
        m_amb.executa(QStringLiteral("UPDATE CADCLI SET TCECE_REC = '0301'"));
    }

    // Cancelling the search clears the choice; "&Cancelar" brings the
    // stored one back.
    void cancelarAPesquisaLimpa()
    {
        TFrmUnidadeReceita w;
        QVERIFY(acoes::mostra(w));
        acoes::clica(w.BtnAlterar);
        quandoAparecer<TFrmPesquisaUnidadeOrcamentaria>([](TFrmPesquisaUnidadeOrcamentaria *pesquisa) {
            QTest::mouseClick(pesquisa->BtnVoltar, Qt::LeftButton);
        });
        acoes::clica(w.BtnPesquisa);
        QCOMPARE(w.DBEdCodigo->text(), QString());
        QVERIFY(w.cdsReceita->field(QStringLiteral("TCECE_REC")).isNull());
        acoes::clica(w.BtnCancelar);
        QCOMPARE(w.DBEdCodigo->text(), QStringLiteral("0301"));
        QCOMPARE(unidadeDaReceita(), QStringLiteral("0301"));
    }

    // Court codes that together pass the column's 10 characters would be
    // stored cut: the choice is refused with a message.
    void codigoQueNaoCabeERecusado()
    {
        m_amb.executa(QStringLiteral("UPDATE TABORGAO SET CODTCE = '123456789' WHERE PODER = '30'"));
        TFrmUnidadeReceita w;
        QVERIFY(acoes::mostra(w));
        acoes::clica(w.BtnAlterar);
        quandoAparecer<TFrmPesquisaUnidadeOrcamentaria>([](TFrmPesquisaUnidadeOrcamentaria *pesquisa) {
            escolheNaPesquisa(pesquisa, QStringLiteral("NOME"), QStringLiteral("Fundo Municipal de Saúde"));
        });
        acoes::clica(w.BtnPesquisa);
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Atenção"));
        QVERIFY2(m_amb.caixas().last().text.contains(QStringLiteral("\"05123456789\" tem 11 caracteres")),
                 qPrintable(m_amb.caixas().last().text));
        QCOMPARE(w.DBEdCodigo->text(), QStringLiteral("0301"));
        acoes::clica(w.BtnCancelar);
        m_amb.executa(QStringLiteral("UPDATE TABORGAO SET CODTCE = '01' WHERE PODER = '30'"));
    }

    // The client record changed its key meanwhile: the save reaches no row,
    // nothing is committed, the message is shown and the window stays in
    // edit mode with the choice on screen; no transaction is left open.
    void recusaDaReceitaMantemAEscolha()
    {
        TFrmUnidadeReceita w;
        QVERIFY(acoes::mostra(w));
        acoes::clica(w.BtnAlterar);
        acoes::digita(w.DBEdCodigo, QStringLiteral("0201"));
        m_amb.executa(QStringLiteral("UPDATE CADCLI SET CGC = '00.000.000/0000-00'"));

        acoes::clica(w.BtnOk);
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Erro"));
        QVERIFY(w.emEdicao());
        QVERIFY(w.DBEdCodigo->isEnabled());
        QCOMPARE(w.DBEdCodigo->text(), QStringLiteral("0201"));
        QCOMPARE(unidadeDaReceita(), QStringLiteral("0301"));
        QCOMPARE(m_amb.transacoesAbertas(), 0);

        m_amb.executa(QStringLiteral("UPDATE CADCLI SET CGC = '07.123.456/0001-98'"));
        m_amb.caixas().clear();
        acoes::clica(w.BtnOk);
        QCOMPARE(m_amb.caixas().count(), 0);
        QVERIFY(!w.emEdicao());
        QCOMPARE(unidadeDaReceita(), QStringLiteral("0201"));
        m_amb.executa(QStringLiteral("UPDATE CADCLI SET TCECE_REC = '0301'"));
    }
};

QTEST_MAIN(TstContasReceita)
#include "tst_contasreceita.moc"
