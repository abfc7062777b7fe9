// The generation run from the window (BtnGeraArqClick) over the sample
// municipality: the checks and their messages, the opening balance, the
// output folder, the entity lists, the documents written, a stop, closing
// the window during a run, the work files and the archive.

#include "acoes.h"
#include "geracao_teste.h"
#include "limitearquivo.h"

#include "listamarcacao.h"
#include "gerador.h"
#include "gradelog.h"
#include "inifile.h"
#include "janelas.h"
#include "janelas_geracao.h"
#include "principalvarur.h"
#include "gerararquivotxt.h"
#include "ziparchive.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QRandomGenerator>
#include <QTimer>
#include <QTreeWidget>

using widgets::MessageButton;
using widgets::MessageIcon;

namespace {

const QString kSucesso = QStringLiteral("Arquivos Gerados Com Sucesso!");
const QString kComErro = QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!");
const QString kNenhum = QStringLiteral("Nenhum Arquivo para Ser Exportado....!");
const QString kCancelada = QStringLiteral("Operação Cancelada. Verifique os Erros ocorridos.");
const QString kSemZip = QStringLiteral("Não foi possível zipar os arquivos!!\rOs mesmos deverão ser zipados manualmente");
const QString kSemZipComErros = QStringLiteral("O arquivo zip não foi gerado porque a geração teve erros!\r"
                                               "Confira-os no Log de Erros, corrija-os e gere os arquivos novamente.");

// The rows of the status list as "caption|description|lines|image".
QStringList linhasStatus(const TfrmGeraArquivoTXT &w)
{
    QStringList linhas;
    for (int i = 0; i < w.LstStatus->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = w.LstStatus->topLevelItem(i);
        linhas << item->text(0) + u'|' + item->text(1) + u'|' + item->text(2) + u'|'
                      + QString::number(w.imagemLinhaStatus(i));
    }
    return linhas;
}

QStringList codigosStatus(const TfrmGeraArquivoTXT &w)
{
    QStringList codigos;
    for (int i = 0; i < w.LstStatus->topLevelItemCount(); ++i)
        codigos << w.LstStatus->topLevelItem(i)->text(1).left(3);
    return codigos;
}

// The values of one field of every row of a saved work file, in file order.
QStringList valores(const QString &arquivo, const QString &campo)
{
    ds::Dataset d;
    d.loadFromFile(arquivo);
    QStringList lista;
    for (d.first(); !d.eof(); d.next())
        lista << d.field(campo).asString();
    return lista;
}

int linhasDoArquivo(const QString &arquivo)
{
    ds::Dataset d;
    d.loadFromFile(arquivo);
    return d.recordCount();
}

} // namespace

class TstGeraArquivoTXTExecucao : public QObject
{
    Q_OBJECT

private:
    ModuloTeste m_amb;
    std::unique_ptr<QTemporaryDir> m_saida;

    QString pastaMes(const QString &mes = QStringLiteral("03")) const { return QDir(m_saida->path()).filePath(mes); }
    QString trabalho(const QString &nome) const { return m_amb.arquivoPrograma(nome); }

    std::unique_ptr<TfrmGeraArquivoTXT> abre(const EscolhaJanela &e)
    {
        auto w = std::make_unique<TfrmGeraArquivoTXT>();
        w->resize(1100, 700);
        w->show();
        aplica(*w, e);
        return w;
    }

    void aplica(TfrmGeraArquivoTXT &w, const EscolhaJanela &e) { preencheJanela(w, m_saida->path(), e); }

    static void gera(TfrmGeraArquivoTXT &w)
    {
        QTest::mouseClick(w.BtnGeraArq, Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        registrarJanelasGeracao();
    }

    void init()
    {
        m_saida = std::make_unique<QTemporaryDir>();
        QVERIFY(m_saida->isValid());
        m_amb.caixas().clear();
        QFile::remove(m_amb.arquivoParametros());
    }

    // The checks of the choices before a run: the first one that fails shows
    // its message, takes the focus where the user must act, and ends the run
    // before anything is written.
    void verificacoes_data()
    {
        QTest::addColumn<QString>("municipio");
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("responsavel");
        QTest::addColumn<bool>("consolidar");
        QTest::addColumn<QString>("exercicio");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");

        const QString municipio = "É Necessário escolher um Código de Municipio!";
        const QString entidade = "É Necessário escolher um Código de Entidade!";
        QTest::newRow("no municipality") << "" << "1" << 3 << 0 << true << "2013" << municipio << "EdMunicipio";
        QTest::newRow("municipality 0") << "0" << "1" << 3 << 0 << true << "2013" << municipio << "EdMunicipio";
        QTest::newRow("municipality 000") << "000" << "1" << 3 << 0 << true << "2013" << municipio << "EdMunicipio";
        QTest::newRow("municipality 0000") << "0000" << "1" << 3 << 0 << true << "2013" << municipio << "EdMunicipio";
        QTest::newRow("municipality of letters") << "abc" << "1" << 3 << 0 << true << "2013" << municipio
                                                 << "EdMunicipio";
        QTest::newRow("municipality of four digits")
            << "1234" << "1" << 3 << 0 << true << "2013"
            << "O Cód. Município (1234) não é Válido!\rInforme um código de um a três dígitos." << "EdMunicipio";
        QTest::newRow("municipality with a point")
            << "6.3" << "1" << 3 << 0 << true << "2013"
            << "O Cód. Município (6.3) não é Válido!\rInforme um código de um a três dígitos." << "EdMunicipio";
        QTest::newRow("no entity") << "63" << "" << 3 << 0 << true << "2013" << entidade << "EdEmpresa";
        QTest::newRow("entity 0000") << "63" << "0000" << 3 << 0 << true << "2013" << entidade << "EdEmpresa";
        QTest::newRow("entity 00000") << "63" << "00000" << 3 << 0 << true << "2013" << entidade << "EdEmpresa";
        QTest::newRow("entity of letters") << "63" << "abcd" << 3 << 0 << true << "2013" << entidade << "EdEmpresa";
        QTest::newRow("entity beyond any code") << "63" << "99999999999" << 3 << 0 << true << "2013" << entidade
                                                << "EdEmpresa";
        QTest::newRow("no month") << "63" << "1" << -1 << 0 << true << "2013" << "Escolha o Mês de Referência !"
                                  << "CboMesSIM";
        QTest::newRow("no responsibility") << "63" << "1" << 3 << -1 << true << "2013"
                                           << "Escolha o Responsavel pelo Envio!" << "ComboResponsavel";
        QTest::newRow("year of two digits") << "63" << "1" << 3 << 0 << true << "13"
                                            << "O Exercício (13) não é Válido!" << "";
        QTest::newRow("year with a letter") << "63" << "1" << 3 << 0 << true << "20a3"
                                            << "O Exercício (20a3) não é Válido!" << "";
        QTest::newRow("consolidation of the chamber")
            << "63" << "2" << 3 << 1 << true << "2013"
            << "Consolidar somente se for Tipo \"PREFEITURA\".\rProcesso Cancelado!" << "ComboResponsavel";
    }

    void verificacoes()
    {
        QFETCH(QString, municipio);
        QFETCH(QString, empresa);
        QFETCH(int, mes);
        QFETCH(int, responsavel);
        QFETCH(bool, consolidar);
        QFETCH(QString, exercicio);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);

        EscolhaJanela e;
        e.municipio = municipio;
        e.empresa = empresa;
        e.mes = mes;
        e.responsavel = responsavel;
        e.consolidar = consolidar;
        auto w = abre(e);
        Exercicio = exercicio;
        gera(*w);
        Exercicio = "2013";

        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().caption, QString("Atenção"));
        QCOMPARE(m_amb.caixas().last().icon, MessageIcon::Information);
        QCOMPARE(m_amb.caixas().last().text, mensagem);
        // Without a place of its own the focus stays on the button pressed.
        QCOMPARE(w->focusWidget()->objectName(), foco.isEmpty() ? QString("BtnGeraArq") : foco);
        // Nothing written; the window is ready for the next try.
        QVERIFY(!QFile::exists(trabalho("LOG_ERROS.XML")));
        QVERIFY(!QFile::exists(m_amb.arquivoParametros()));
        QVERIFY(QDir(m_saida->path()).isEmpty());
        QVERIFY(w->BtnGeraArq->isEnabled());
        QVERIFY(w->CboMesSIM->isEnabled());
        QVERIFY(!w->emExecucao());
    }

    // No delivery kind chosen: "X - Padrão" is taken without a word.
    void semTipoDeEnvio()
    {
        EscolhaJanela e;
        e.tipo = -1;
        e.grupos.clear();
        auto w = abre(e);
        gera(*w);
        QCOMPARE(w->ComboTipoEnvio->currentText(), QString("X - Padrão"));
        QCOMPARE(m_amb.caixas().texts(), QStringList{kNenhum});
    }

    void semSaldoDeAbertura()
    {
        m_amb.executa("UPDATE CONDIA SET IE = IE + 10 WHERE IE IN (1, 2, 3)");
        auto w = abre(EscolhaJanela());
        gera(*w);
        m_amb.executa("UPDATE CONDIA SET IE = IE - 10 WHERE IE IN (11, 12, 13)");

        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().caption, QString("Lançamento interrompido!!!"));
        QCOMPARE(m_amb.caixas().last().icon, MessageIcon::Warning);
        QCOMPARE(m_amb.caixas().last().text,
                 QString("Lançamento de Abertura do Balanço Patrimonial no Módulo Diário Razão não foi Efetuado,!\r"
                         "Isto pode Interferir na Analise de Alguns Arquivos como:\r"
                         "          \"CONTAS EXTRA-ORÇAMENTÁRIAS\""));
        QVERIFY(QDir(m_saida->path()).isEmpty());
    }

    void pastaDeSaidaSemPai()
    {
        auto w = abre(EscolhaJanela());
        const QString pasta = InstalacaoTeste::textoPasta(QDir(m_saida->path()).filePath("nao/existe"));
        w->EdCaminho->setText(pasta);
        gera(*w);
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().icon, MessageIcon::Warning);
        QCOMPARE(m_amb.caixas().last().text,
                 "Operação Cancelada Diretório ("
                     + QDir::toNativeSeparators(QDir(m_saida->path()).filePath("nao/existe/03")) + QDir::separator()
                     + "), não Encontradado!");
        QCOMPARE(w->LstStatus->topLevelItemCount(), 0);
        QVERIFY(!QFile::exists(m_amb.arquivoParametros()));
    }

    // A folder typed without its final "\": the month is appended to its name.
    void pastaSemBarraFinal()
    {
        auto w = abre(EscolhaJanela());
        w->EdCaminho->setText(InstalacaoTeste::textoPasta(QDir(m_saida->path()).filePath("SIM")).chopped(1));
        gera(*w);
        QVERIFY(QFileInfo(QDir(m_saida->path()).filePath("SIM03/GE201303.BAS")).isFile());
    }

    // The entity list the run builds from the responsibility, the entity
    // and the consolidation, as DOC_ENTIDADE.XML lists it (the reverse order
    // of their addition), and the warning when the entity is of another kind.
    void listaDeEntidades_data()
    {
        QTest::addColumn<int>("responsavel");
        QTest::addColumn<bool>("consolidar");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("aviso");

        const QString prefeitura =
            "A Entidade Selecionada não é do Tipo \"PREFEITURA\" como especificado.\r\nCorrija antes de Continuar!";
        const QString camara =
            "A Entidade Selecionada não é do Tipo \"CÂMARA\" como especificado.\r\nCorrija antes de Continuar!";
        const QString ug = "A Entidade Selecionada não é do Tipo \"UNIDADES GESTORAS\" como especificado.\r\n"
                           "Corrija antes de Continuar!";
        QTest::newRow("PR consolidated, a month: no chamber, no reserve")
            << 0 << true << 3 << "1" << QStringList{"03", "01", "AA"} << "1,3" << "";
        QTest::newRow("PR consolidated, the budget: every entity")
            << 0 << true << 0 << "1" << QStringList{"04", "03", "02", "01", "AA"} << "1,2,3,4" << "";
        QTest::newRow("PR alone") << 0 << false << 3 << "1" << QStringList{"01"} << "1" << "";
        QTest::newRow("PR alone, code with zeros") << 0 << false << 3 << "0001" << QStringList{"01"} << "1" << "";
        QTest::newRow("PR alone, not the prefecture") << 0 << false << 3 << "3" << QStringList() << "" << prefeitura;
        QTest::newRow("CA") << 1 << false << 3 << "2" << QStringList{"02"} << "2" << "";
        QTest::newRow("CA, not the chamber") << 1 << false << 3 << "1" << QStringList() << "" << camara;
        QTest::newRow("UG") << 2 << false << 3 << "3" << QStringList{"03"} << "3" << "";
        QTest::newRow("UG, code with zeros") << 2 << false << 3 << "00003" << QStringList{"03"} << "3" << "";
        QTest::newRow("UG, the prefecture") << 2 << false << 3 << "1" << QStringList() << "" << ug;
        QTest::newRow("UG, the chamber") << 2 << false << 3 << "2" << QStringList() << "" << ug;
        QTest::newRow("UG, an unknown code") << 2 << false << 3 << "77" << QStringList{"00"} << "77" << "";
    }

    void listaDeEntidades()
    {
        QFETCH(int, responsavel);
        QFETCH(bool, consolidar);
        QFETCH(int, mes);
        QFETCH(QString, empresa);
        QFETCH(QStringList, codigos);
        QFETCH(QString, lista);
        QFETCH(QString, aviso);

        EscolhaJanela e;
        e.responsavel = responsavel;
        e.consolidar = consolidar;
        e.mes = mes;
        e.empresa = empresa;
        e.grupos.clear();   // no writer: only the entity list matters here
        auto w = abre(e);
        gera(*w);

        QCOMPARE(valores(trabalho("DOC_ENTIDADE.XML"), "CODIGO"), codigos);
        if (!aviso.isEmpty()) {
            QCOMPARE(m_amb.caixas().count(), 1);
            QCOMPARE(m_amb.caixas().last().icon, MessageIcon::Warning);
            QCOMPARE(m_amb.caixas().last().text, aviso);
            // The work files were made again, empty, before the list.
            QCOMPARE(linhasDoArquivo(trabalho("LOG_ERROS.XML")), 0);
            QCOMPARE(linhasDoArquivo(trabalho("DOC_OFICIO.XML")), 0);
            QVERIFY(!w->BtnEtiqueta->isEnabled());
            return;
        }
        QCOMPARE(w->gerador().estado().textoListaEntidades(), lista);
        QCOMPARE(m_amb.caixas().texts(), QStringList{kNenhum});
        // Every row carries the run's batch number.
        const QStringList lotes = valores(trabalho("DOC_ENTIDADE.XML"), "LOTE");
        QCOMPARE(QSet<QString>(lotes.begin(), lotes.end()).size(), 1);
        bool ok = false;
        QVERIFY(lotes.first().toInt(&ok) < 1234567 && ok);
        QCOMPARE(lotes.first(), w->gerador().estado().NumeroLote);
        const QStringList nomes = valores(trabalho("DOC_ENTIDADE.XML"), "NOME");
        if (codigos.last() == "AA")
            QCOMPARE(nomes.last(), QString("PREFEITURA MUNICIPAL DE SÃO BENTO DO JAGUARIBE"));
        if (codigos == QStringList{"00"})
            QCOMPARE(nomes.first(), QString());
        if (codigos == QStringList{"03"})
            QCOMPARE(nomes.first(), QString("Fundo Municipal de Saúde de São Bento do Jaguaribe"));
    }

    // No entity left for the run: a clear message, no writer runs.
    void listaDeEntidadesVazia()
    {
        m_amb.executa("UPDATE TABEMPRESA SET TIPO = 99 WHERE EMPRESA IN (1, 3)");
        auto w = abre(EscolhaJanela());
        gera(*w);
        m_amb.executa("UPDATE TABEMPRESA SET TIPO = EMPRESA WHERE EMPRESA IN (1, 3)");

        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().icon, MessageIcon::Warning);
        QVERIFY2(m_amb.caixas().last().text.startsWith("Nenhuma Entidade foi encontrada"),
                 qPrintable(m_amb.caixas().last().text));
        QCOMPARE(w->LstStatus->topLevelItemCount(), 0);
        QVERIFY(!QFile::exists(pastaMes() + "/GE201303.BAS"));
    }

    // Which register documents a run writes, by responsibility and kind of delivery.
    void documentosPorResponsabilidade_data()
    {
        QTest::addColumn<int>("responsavel");
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("codigos");
        QTest::newRow("PR, X") << 0 << "1" << 0 << QStringList{"101", "106", "107", "108", "109"};
        QTest::newRow("CA, X") << 1 << "2" << 0 << QStringList{"101", "106", "107", "108", "109"};
        QTest::newRow("UG, X") << 2 << "3" << 0 << QStringList{"106"};
        QTest::newRow("PR, M: no register document is monthly") << 0 << "1" << 2 << QStringList();
        QTest::newRow("PR, A: no extra-budget accounts") << 0 << "1" << 4 << QStringList{"101", "106", "108", "109"};
        QTest::newRow("PR, E") << 0 << "1" << 3 << QStringList{"101", "106", "107", "108", "109"};
    }

    void documentosPorResponsabilidade()
    {
        QFETCH(int, responsavel);
        QFETCH(QString, empresa);
        QFETCH(int, tipo);
        QFETCH(QStringList, codigos);

        EscolhaJanela e;
        e.responsavel = responsavel;
        e.empresa = empresa;
        e.tipo = tipo;
        e.consolidar = responsavel == 0;
        auto w = abre(e);
        gera(*w);
        QCOMPARE(codigosStatus(*w), codigos);
        if (codigos.isEmpty())
            QCOMPARE(m_amb.caixas().texts(), QStringList{kNenhum});
    }

    // A monthly run of the register documents from the window.
    void execucaoMensal()
    {
        auto w = abre(EscolhaJanela());
        gera(*w);

        const geracao::EstadoGeracao &e = w->gerador().estado();
        QCOMPARE(e.DiretorioSaida, InstalacaoTeste::textoPasta(m_saida->path()) + "03\\");
        QCOMPARE(e.AnoMes, QString("201303"));
        QCOMPARE(e.ExercicioMes, QString("201303"));
        QCOMPARE(e.AnoMesInicial, QString("201301"));
        QCOMPARE(e.DataInicioExercicio, QString("20130101"));
        QCOMPARE(e.NomeZip, QString("063201303P000001"));
        QVERIFY(e.LetraResponsavel.isEmpty());

        const QStringList linhas = linhasStatus(*w);
        QCOMPARE(codigosStatus(*w), (QStringList{"101", "106", "107", "108", "109"}));
        QVERIFY2(linhas.first().startsWith("GE201303.BAS|101-GESTORES|"), qPrintable(linhas.join('\n')));
        for (int i = 0; i < w->LstStatus->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = w->LstStatus->topLevelItem(i);
            if (item->text(2) == "-")
                continue;
            // The path as this system writes it.
            QCOMPARE(item->text(5), caminhoNativo(e.DiretorioSaida + item->text(0)));
            QCOMPARE(item->text(5), QDir::toNativeSeparators(pastaMes() + "/" + item->text(0)));
            const QFileInfo arquivo(caminhoNativo(item->text(5)));
            QVERIFY(arquivo.isFile());
            // The size shown is the file's, in Kb to the hundredth.
            QVERIFY(item->text(4).endsWith(" Kb"));
            bool ok = false;
            const double kb = item->text(4).chopped(3).replace(',', '.').toDouble(&ok);
            QVERIFY2(ok, qPrintable(item->text(4)));
            QVERIFY2(qAbs(kb - double(arquivo.size()) / 1024.0) <= 0.005,
                     qPrintable(item->text(4) + " / " + QString::number(arquivo.size())));
        }

        // The sample month has no error: the success message, no log page.
        QCOMPARE(m_amb.caixas().texts(), QStringList{kSucesso});
        QCOMPARE(m_amb.caixas().last().caption, QString("Atenção"));
        QCOMPARE(m_amb.caixas().last().icon, MessageIcon::Information);
        QCOMPARE(e.TotalErros, 0);
        QVERIFY(!w->PageGeral->isTabVisible(2));
        QVERIFY(!w->BtnVisualizar->isVisible());
        QCOMPARE(linhasDoArquivo(trabalho("LOG_ERROS.XML")), 0);
        QCOMPARE(w->LabContaErros->text(), QString("..."));

        // Cover-letter rows: one per document with records.
        QStringList comRegistros;
        for (int i = 0; i < w->LstStatus->topLevelItemCount(); ++i) {
            if (w->imagemLinhaStatus(i) != 3 && w->LstStatus->topLevelItem(i)->text(2) != "0")
                comRegistros << w->LstStatus->topLevelItem(i)->text(1).left(3);
        }
        QCOMPARE(valores(trabalho("DOC_OFICIO.XML"), "CODIGO"), comRegistros);

        // The labels.
        QCOMPARE(valores(trabalho("DOC_ETIQUETA.XML"), "MUNICIPIO"), QStringList{"Município de São Bento do Jaguaribe"});
        QCOMPARE(valores(trabalho("DOC_ETIQUETA.XML"), "ENTIDADE"),
                 QStringList{"PREFEITURA MUNICIPAL DE SÃO BENTO DO JAGUARIBE"});
        QCOMPARE(valores(trabalho("DOC_ETIQUETA.XML"), "DISCO"), QStringList{"Março/2013       Disco ORIGINAL 1/1"});
        QCOMPARE(valores(trabalho("DOC_ETIQUETA.XML"), "BACKUP"), QStringList{"Março/2013       Disco BACKUP 1/1"});
        QCOMPARE(valores(trabalho("DOC_ETIQUETA.XML"), "PREFEITO"), QStringList{"Ass.: Francisca Lúcia de Araújo Sobral"});
        QVERIFY2(valores(trabalho("DOC_ETIQUETA.XML"), "LISTA").value(0).startsWith("GE.BAS   "),
                 qPrintable(valores(trabalho("DOC_ETIQUETA.XML"), "LISTA").value(0)));

        // The SQL page got every document's banner.
        QVERIFY(w->Memo1->toPlainText().contains("-- ############ 101 - GESTORES (GE201303.BAS) ############"));
        // The progress is back at rest and the buttons are ready.
        QCOMPARE(w->GTodos->value(), 0);
        QCOMPARE(w->GParte->value(), 0);
        QVERIFY(w->Status->text().isEmpty());
        QVERIFY(w->BtnEtiqueta->isEnabled());
        QVERIFY(w->BtnOficio->isEnabled());
        QVERIFY(w->BtnGeraArq->isEnabled());
        QVERIFY(w->CboMesSIM->isEnabled());
        QVERIFY(w->CheckXML->isEnabled());
        // The choices were saved at the start of the run.
        QCOMPARE(profile::IniFile(m_amb.arquivoParametros()).readInteger("VARUR", "REFERENCIA", -1), 3);

        acoes::captura(w.get(), "janela-geracao");
        w->PageGeral->setCurrentIndex(1);
        acoes::captura(w.get(), "janela-arquivos");
        w->alternaPaginaSQL();
        acoes::captura(w.get(), "janela-sql");
    }

    // The budget run writes only the budget documents, whatever else is checked.
    void execucaoOrcamento()
    {
        EscolhaJanela e;
        e.mes = 0;
        e.grupos = {"BAS", "ORC", "CPF", "BAL", "DCD"};
        auto w = abre(e);
        gera(*w);
        for (const QString &codigo : codigosStatus(*w))
            QVERIFY2(codigo == "103" || codigo == "104" || codigo.startsWith("20"), qPrintable(codigo));
        QVERIFY(codigosStatus(*w).contains("103"));
        QCOMPARE(w->GTodos->maximum(), 7 + 6 + 4 + 15 + 9);
        QVERIFY(QFileInfo(pastaMes("00") + "/OR201301.BAS").isFile());
        QCOMPARE(valores(trabalho("DOC_ETIQUETA.XML"), "DISCO"), QStringList{"Gerar Orçamento/2013       Disco ORIGINAL 1/1"});
    }

    // A document unchecked in "Escolha os Arquivos" is skipped.
    void documentoDesmarcado()
    {
        auto w = abre(EscolhaJanela());
        w->CheckXML->setChecked(w->CheckXML->indexOf("GE.BAS 101-GESTORES"), false);
        gera(*w);
        QCOMPARE(codigosStatus(*w), (QStringList{"106", "107", "108", "109"}));
        QVERIFY(!QFile::exists(pastaMes() + "/GE201303.BAS"));
    }

    // An old file of the same name is replaced, never appended to.
    void arquivoAntigoSubstituido()
    {
        QVERIFY(QDir().mkpath(pastaMes()));
        {
            QFile f(pastaMes() + "/GE201303.BAS");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("\"LINHA ANTIGA\"\r\n\"OUTRA LINHA ANTIGA\"\r\n");
        }
        auto w = abre(EscolhaJanela());
        gera(*w);
        QFile f(pastaMes() + "/GE201303.BAS");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray conteudo = f.readAll();
        QVERIFY(!conteudo.contains("ANTIGA"));
        QCOMPARE(QString::number(conteudo.count("\r\n")), w->LstStatus->topLevelItem(0)->text(2));
    }

    // A run that logs errors: the log page with the grid, no archive.
    void execucaoComErros()
    {
        m_amb.executa("UPDATE VARUR_GEST SET NOMEACAO = NULL WHERE CPF = '75281649337'");
        auto w = abre(EscolhaJanela());
        w->CkZipar->setChecked(true);
        gera(*w);
        m_amb.executa("UPDATE VARUR_GEST SET NOMEACAO = '017/2013' WHERE CPF = '75281649337'");

        QCOMPARE(m_amb.caixas().count(), 2);
        QCOMPARE(m_amb.caixas().at(0).text, kComErro);
        QCOMPARE(m_amb.caixas().at(0).icon, MessageIcon::Warning);
        QCOMPARE(m_amb.caixas().at(0).caption, QString("Atenção"));
        // Zipping was asked: nothing was packed, and the user is told why,
        // never to zip the files by hand.
        QCOMPARE(m_amb.caixas().at(1).text, kSemZipComErros);
        QCOMPARE(m_amb.caixas().at(1).caption, QString("Atenção"));
        QVERIFY(!QFile::exists(pastaMes() + "/063201303P000001.zip"));
        QVERIFY(QFile::exists(pastaMes() + "/GE201303.BAS"));

        QCOMPARE(w->LabContaErros->text(), QString("1 Erro Encontrado."));
        QCOMPARE(w->imagemLinhaStatus(0), 0);
        QVERIFY(w->PageGeral->isTabVisible(2));
        QCOMPARE(w->PageGeral->currentIndex(), 2);
        QVERIFY(w->BtnVisualizar->isVisible());
        QVERIFY(w->BtnVisualizar->isEnabled());
        QVERIFY(w->BtnEtiqueta->isEnabled());

        // The log file and the grid hold the error of 101.
        QCOMPARE(valores(trabalho("LOG_ERROS.XML"), "TIPO"), QStringList{"101 - GESTORES"});
        QCOMPARE(valores(trabalho("LOG_ERROS.XML"), "ID"), QStringList{"NOMEAÇÃO OU POSSE"});
        QCOMPARE(valores(trabalho("LOG_ERROS.XML"), "STATUS"), QStringList{"ERRO"});
        const QString linha = valores(trabalho("LOG_ERROS.XML"), "LINHA").value(0);
        QVERIFY2(linha.contains("75281649337"), qPrintable(linha));
        QCOMPARE(w->DBGrid1->model()->rowCount(), 1);
        QCOMPARE(w->DBGrid1->textoLinha(0), linha);
        acoes::captura(w.get(), "janela-log-erros");

        // The next run starts clean: the log page goes until it logs again.
        m_amb.caixas().clear();
        w->CkZipar->setChecked(false);
        gera(*w);
        QCOMPARE(m_amb.caixas().texts(), QStringList{kSucesso});
        QVERIFY(!w->PageGeral->isTabVisible(2));
        QCOMPARE(w->DBGrid1->model()->rowCount(), 0);
        QCOMPARE(w->LabContaErros->text(), QString("..."));
    }

    // "Cancelar" pressed while the first document is written: it is
    // finished and listed, then the run stops with its message.
    void paradaDuranteDocumento()
    {
        auto w = abre(EscolhaJanela());
        QTimer::singleShot(0, w.get(), [&w] { QTest::mouseClick(w->BitParar, Qt::LeftButton); });
        gera(*w);

        QCOMPARE(codigosStatus(*w), QStringList{"101"});
        QVERIFY(w->imagemLinhaStatus(0) != 2);
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().text, kCancelada);
        QCOMPARE(m_amb.caixas().last().icon, MessageIcon::Error);
        QCOMPARE(m_amb.caixas().last().caption, QString("Atenção"));
        QVERIFY(w->PageGeral->isTabVisible(2));
        QCOMPARE(w->PageGeral->currentIndex(), 2);
        QVERIFY(w->BtnVisualizar->isVisible());
        QVERIFY(!QFile::exists(trabalho("DOC_ETIQUETA.XML")));
        QVERIFY(!QFile::exists(pastaMes() + "/CB201303.BAS"));
        QVERIFY(!w->BtnEtiqueta->isEnabled());
        QVERIFY(!w->BtnOficio->isEnabled());
        QVERIFY(w->BtnGeraArq->isEnabled());
        QVERIFY(w->CboMesSIM->isEnabled());

        // The next run goes to its end again.
        m_amb.caixas().clear();
        gera(*w);
        QCOMPARE(codigosStatus(*w).size(), 5);
    }

    // "Cancelar" after the last document: nothing is left to stop. Once the
    // writers have ended the button is disabled; a press that reached the
    // window before that stops nothing: the run goes to its end, says so,
    // and no stop is left set.
    void cancelarDepoisDoUltimoDocumento()
    {
        auto w = abre(EscolhaJanela());
        bool habilitado = true;
        m_amb.caixas().setResponder([&](const widgets::MessageRequest &pedido) {
            if (pedido.text == kSucesso) {
                habilitado = w->BitParar->isEnabled();
                acoes::captura(w.get(), "janela-fim-da-execucao");
                QTest::mouseClick(w->BitParar, Qt::LeftButton);
                // A press that came just before the button was disabled.
                w->BitPararClick();
            }
            return MessageButton::None;
        });
        gera(*w);
        m_amb.caixas().setResponder({});

        QVERIFY(!habilitado);
        QCOMPARE(m_amb.caixas().texts(), QStringList{kSucesso});
        QCOMPARE(codigosStatus(*w).size(), 5);
        QVERIFY(!w->gerador().estado().Cancelado);
        QVERIFY(w->BitParar->isEnabled());
        QVERIFY(w->BtnEtiqueta->isEnabled());
        QVERIFY(QFile::exists(trabalho("DOC_ETIQUETA.XML")));
    }

    // The error page and its print button wait for the run's end: the run
    // asks for them before its final step (the archive's outcome), and
    // neither can be used until the run has ended.
    void paginaDeErrosNoFimDaExecucao()
    {
        m_amb.executa("UPDATE VARUR_GEST SET NOMEACAO = NULL WHERE CPF = '75281649337'");
        auto w = abre(EscolhaJanela());
        w->CkZipar->setChecked(true);
        QStringList vistas;
        m_amb.caixas().setResponder([&](const widgets::MessageRequest &pedido) {
            vistas << QStringLiteral("%1: página %2, atual %3, imprimir %4")
                          .arg(pedido.text.left(24))
                          .arg(w->PageGeral->isTabVisible(2))
                          .arg(w->PageGeral->currentIndex())
                          .arg(w->BtnVisualizar->isEnabled());
            return MessageButton::None;
        });
        gera(*w);
        m_amb.caixas().setResponder({});
        m_amb.executa("UPDATE VARUR_GEST SET NOMEACAO = '017/2013' WHERE CPF = '75281649337'");

        QCOMPARE(vistas, (QStringList{kComErro.left(24) + ": página 0, atual 0, imprimir 0",
                                      kSemZipComErros.left(24) + ": página 0, atual 0, imprimir 0"}));
        QVERIFY(w->PageGeral->isTabVisible(2));
        QCOMPARE(w->PageGeral->currentIndex(), 2);
        QVERIFY(w->BtnVisualizar->isVisible());
        QVERIFY(w->BtnVisualizar->isEnabled());
        QCOMPARE(w->DBGrid1->model()->rowCount(), 1);
    }

    // The run's own attachment lost in the middle of a document (shut down
    // through MON$ATTACHMENTS from a third connection): the run ends with
    // the Portuguese message, and only that attachment goes. The windows'
    // connection stays, with the transaction another window holds open on
    // it, and the next run connects again.
    void conexaoDaExecucaoPerdida()
    {
        fb::Transaction aberta(m_amb.tdm().Conexao());
        fb::Statement(aberta, "INSERT INTO VARUR_GEST (CODIGO, NOME, CODLO) VALUES (35002, 'OUTRA JANELA 35002', '35002')")
            .execute();
        auto w = abre(EscolhaJanela());
        geracao::Gerador &g = w->gerador();
        bool cortou = false;
        QString falhaDoCorte;
        // On the run's thread, as the second document sends its query.
        g.aoConsultar = [&](const geracao::ConsultaMontada &) {
            if (cortou || g.estado().CodigoDocumento != "106")
                return;
            cortou = true;
            try {
                fb::Transaction daExecucao(g.dm().Conexao(), fb::Transaction::ReadOnly);
                const qint64 id = fb::queryValue(daExecucao, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE").toLongLong();
                daExecucao.commit();
                fb::Connection terceira;
                terceira.open(m_amb.parametros());
                fb::Transaction corte(terceira);
                fb::Statement remove(corte, "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?");
                remove.bind(0, id);
                if (remove.execute() != 1)
                    falhaDoCorte = "the run's attachment was not found";
                corte.commit();
                terceira.close();
            } catch (const std::exception &e) {
                falhaDoCorte = QString::fromUtf8(e.what());
            }
        };
        gera(*w);
        g.aoConsultar = {};

        QVERIFY(cortou);
        QCOMPARE(falhaDoCorte, QString());
        QCOMPARE(m_amb.caixas().count(), 1);
        QCOMPARE(m_amb.caixas().last().icon, MessageIcon::Error);
        QVERIFY2(m_amb.caixas().last().text.startsWith("A conexão com a Base de Dados foi perdida."),
                 qPrintable(m_amb.caixas().last().text));
        QCOMPARE(codigosStatus(*w), (QStringList{"101", "106"}));
        QVERIFY(w->BtnGeraArq->isEnabled());

        // The other window's work is still open on the windows' connection.
        QVERIFY(m_amb.tdm().Conectado());
        QVERIFY(aberta.isActive());
        QCOMPARE(fb::queryValue(aberta, "SELECT COUNT(*) FROM VARUR_GEST WHERE NOME = 'OUTRA JANELA 35002'").toInt(), 1);
        aberta.rollback();
        // No attachment of the run is left: the windows' is the only one.
        {
            fb::Transaction leitura(m_amb.tdm().Conexao(), fb::Transaction::ReadOnly);
            QCOMPARE(fb::queryValue(leitura, "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0").toInt(), 1);
            leitura.commit();
        }

        m_amb.caixas().clear();
        gera(*w);
        QCOMPARE(m_amb.caixas().texts(), QStringList{kSucesso});
    }

    // A run that fails says so once and never says success: an archive that
    // cannot be written (a full disk) is the final step's one message, with
    // the reason, and the files stay; an error in the middle of the run is
    // the guard's one message, without a word about zipping.
    void execucaoQueFalhaDizUmaVez_data()
    {
        QTest::addColumn<QString>("falha");
        QTest::newRow("full disk while zipping") << "disco cheio";
        QTest::newRow("a document that cannot be written") << "documento";
    }

    void execucaoQueFalhaDizUmaVez()
    {
#ifdef Q_OS_UNIX
        QFETCH(QString, falha);
        QVERIFY(QDir().mkpath(pastaMes()));
        if (falha == "disco cheio") {
            // A file of another delivery, larger than the disk has room for:
            // the archive, which packs it, cannot be written.
            QFile outra(pastaMes() + "/XX201303.BAS");
            QVERIFY(outra.open(QIODevice::WriteOnly));
            QByteArray ruido(96 * 1024, Qt::Uninitialized);
            for (char &c : ruido)
                c = char(QRandomGenerator::global()->bounded(256));
            outra.write(ruido);
        } else {
            // A folder where the first document goes.
            QVERIFY(QDir().mkpath(pastaMes() + "/GE201303.BAS"));
        }
        auto w = abre(EscolhaJanela());
        w->CkZipar->setChecked(true);
        {
            FileSizeLimit disco(64 * 1024);
            QVERIFY(disco.ok());
            gera(*w);
        }
        QCOMPARE(m_amb.caixas().count(), 1);
        const QString texto = m_amb.caixas().last().text;
        QVERIFY2(!texto.contains(kSucesso), qPrintable(texto));
        QVERIFY(!QFile::exists(pastaMes() + "/063201303P000001.zip"));
        if (falha == "disco cheio") {
            QVERIFY2(texto.startsWith(kSemZip + "\r\r"), qPrintable(texto));
            QVERIFY2(texto.contains("063201303P000001.zip"), qPrintable(texto));
            // Nothing is lost: the documents of the run are still there.
            QVERIFY(QFile::exists(pastaMes() + "/GE201303.BAS"));
            QVERIFY(QFile::exists(pastaMes() + "/XX201303.BAS"));
            QCOMPARE(QDir(pastaMes()).entryList(QDir::Files | QDir::Hidden).filter(".zip-").size(), 0);
        } else {
            QVERIFY2(!texto.contains(kSemZip), qPrintable(texto));
            QVERIFY2(texto.contains("GE201303.BAS"), qPrintable(texto));
            // The run stopped there: no document after it was put in place.
            QVERIFY(!QFile::exists(pastaMes() + "/CB201303.BAS"));
        }
        QVERIFY(w->BtnGeraArq->isEnabled());
#endif
    }

    // Closing the window while a run goes: the choices are locked and the
    // user is asked whether the run should stop. "Sim": the run stops after
    // its document without its cancel notice (the user is leaving), and the
    // window closes once the run has ended, saving its choices; a second
    // close meanwhile asks nothing. "Não": the run goes to its end and its
    // box, and the window stays.
    void fecharDuranteExecucao_data()
    {
        QTest::addColumn<bool>("parar");
        QTest::newRow("stop the run") << true;
        QTest::newRow("let it run") << false;
    }

    void fecharDuranteExecucao()
    {
        QFETCH(bool, parar);
        auto w = abre(EscolhaJanela());
        m_amb.caixas().answerNext(parar ? MessageButton::Yes : MessageButton::No);
        bool fechou = true;
        bool fechouDeNovo = true;
        bool bloqueado = false;
        QTimer::singleShot(0, w.get(), [&] {
            bloqueado = w->emExecucao() && !w->CboMesSIM->isEnabled() && !w->ComboResponsavel->isEnabled()
                        && !w->EdEmpresa->isEnabled() && !w->CheckBAS->isEnabled() && !w->CheckXML->isEnabled()
                        && !w->CkZipar->isEnabled() && !w->BtnEntidade->isEnabled() && w->BitParar->isEnabled();
            fechou = w->close();
            fechouDeNovo = w->close();
        });
        gera(*w);

        QVERIFY(bloqueado);
        QVERIFY(!fechou);
        QVERIFY(!fechouDeNovo);
        QCOMPARE(m_amb.caixas().at(0).caption, QString("Confirmação"));
        QCOMPARE(m_amb.caixas().at(0).icon, MessageIcon::Question);
        QVERIFY(m_amb.caixas().at(0).text.startsWith("A geração dos arquivos está em andamento."));
        if (parar) {
            QCOMPARE(m_amb.caixas().count(), 1);
            QCOMPARE(codigosStatus(*w), QStringList{"101"});
            QVERIFY(w->fechaAoParar());
            QTRY_VERIFY(!w->isVisible());
            QVERIFY(!w->fechaAoParar());
            QCOMPARE(profile::IniFile(m_amb.arquivoParametros()).readInteger("VARUR", "REFERENCIA", -1), 3);
        } else {
            // "Não" was asked once: the second close asked again and was answered No.
            QCOMPARE(m_amb.caixas().count(), 3);
            QCOMPARE(m_amb.caixas().at(1).text, m_amb.caixas().at(0).text);
            QVERIFY(m_amb.caixas().last().text == kSucesso || m_amb.caixas().last().text == kComErro);
            QCOMPARE(codigosStatus(*w).size(), 5);
            QVERIFY(!w->fechaAoParar());
            QTest::qWait(50);
            QVERIFY(w->isVisible());
            // After the run the window closes as usual.
            QVERIFY(w->close());
        }
    }

    // "Sair" and the generation button of the main window during a run do
    // not destroy the window under it.
    void janelaPrincipalDuranteExecucao()
    {
        TFrmPrincipalVARUR principal({"MAVRO2013", "VELK", "ana"});
        principal.resize(1280, 800);
        principal.show();
        principal.BtnGeraArquivoClick();
        QMdiSubWindow *filho = principal.janelaGeracao();
        QVERIFY(filho);
        auto *w = qobject_cast<TfrmGeraArquivoTXT *>(filho->widget());
        QVERIFY(w);
        QVERIFY(filho->isMaximized());
        aplica(*w, EscolhaJanela());
        m_amb.caixas().clear();
        m_amb.caixas().answerNext(MessageButton::No);   // "Sair": let the run go on
        m_amb.caixas().answerNext(MessageButton::No);   // the generation button: the same
        QPointer<TfrmGeraArquivoTXT> guarda(w);
        QTimer::singleShot(0, w, [&principal] {
            principal.SpeedButton1Click();
            principal.BtnGeraArquivoClick();
        });
        gera(*w);
        QVERIFY(guarda);
        QCOMPARE(principal.janelaGeracao(), filho);
        QCOMPARE(principal.areaMdi()->subWindowList().size(), 1);
        QCOMPARE(codigosStatus(*w).size(), 5);
        acoes::captura(&principal, "principal-geracao");

        // With the run over, "Sair" closes the window (saving its choices).
        principal.SpeedButton1Click();
        QVERIFY(!guarda);
        QCOMPARE(profile::IniFile(m_amb.arquivoParametros()).readInteger("VARUR", "REFERENCIA", -1), 3);
    }

    // Zipping asked: the archive holds the month folder's SIM files, and the
    // files of this run go once it is complete.
    void arquivoZip()
    {
        QVERIFY(QDir().mkpath(pastaMes()));
        {
            QFile outra(pastaMes() + "/XX201303.BAS");   // a file of another delivery
            QVERIFY(outra.open(QIODevice::WriteOnly));
            outra.write("\"OUTRA\"\r\n");
            QFile texto(pastaMes() + "/LEIAME.TXT");     // no SIM extension
            QVERIFY(texto.open(QIODevice::WriteOnly));
            texto.write("nota\r\n");
        }
        auto w = abre(EscolhaJanela());
        w->CkZipar->setChecked(true);
        gera(*w);

        const QString zip = pastaMes() + "/063201303P000001.zip";
        QVERIFY(QFile::exists(zip));
        QStringList membros;
        for (const archive::ZipEntry &entrada : archive::readZip(zip))
            membros << entrada.name;
        membros.sort();
        QStringList esperados{"XX201303.BAS"};
        for (int i = 0; i < w->LstStatus->topLevelItemCount(); ++i) {
            if (w->LstStatus->topLevelItem(i)->text(2) != "-")
                esperados << w->LstStatus->topLevelItem(i)->text(0);
        }
        esperados.sort();
        QCOMPARE(membros, esperados);
        for (const QString &nome : esperados) {
            if (nome != "XX201303.BAS")
                QVERIFY2(!QFile::exists(pastaMes() + "/" + nome), qPrintable(nome));
        }
        QVERIFY(QFile::exists(pastaMes() + "/XX201303.BAS"));
        QVERIFY(QFile::exists(pastaMes() + "/LEIAME.TXT"));
        QCOMPARE(m_amb.caixas().texts(), QStringList{kSucesso});

        // A second run finds the archive: kept when the user says No, and
        // then the new files stay beside it.
        m_amb.caixas().clear();
        m_amb.caixas().answerNext(MessageButton::No);
        gera(*w);
        // The path as this system writes it.
        QCOMPARE(m_amb.caixas().at(0).text, "Substituir Arquivo Existente: "
                                               + QDir::toNativeSeparators(pastaMes() + "/063201303P000001.zip?"));
        QVERIFY(!m_amb.caixas().texts().contains(kSemZip));
        QVERIFY(QFile::exists(pastaMes() + "/GE201303.BAS"));
        QVERIFY(QFile::exists(zip));
    }
};

QTEST_MAIN(TstGeraArquivoTXTExecucao)
#include "tst_gerararquivotxt_execucao.moc"
