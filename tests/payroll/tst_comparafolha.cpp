// The payroll comparison window and the copy window: the month's payroll
// liquidations, the external file read into the second list and kept in
// the work file, the verdict after either button, a missing municipality
// code, a month box that holds no month, a file with a bad line, "Limpar",
// the help box, and the copy that replaces an existing file.

#include "acoes.h"
#include "dataset.h"
#include "inifile.h"
#include "instalacao_teste.h"
#include "limitearquivo.h"
#include "comparafolha.h"
#include "copiaarquivo.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Both paths are built during static initialisation, before QTEST_MAIN creates the application
// object, so arquivoDados has to work without one.
const QString kArquivo = arquivoDados(QStringLiteral("payroll/FP201303.CPF"));
const QString kArquivoInvalido = arquivoDados(QStringLiteral("payroll/FP201303_data_invalida.CPF"));

// The rows of a list as their display texts, fields joined by "|".
QStringList linhas(ds::Dataset *lista)
{
    // An inactive list and an active one without rows both give an empty result, so tests that
    // care about the difference check isActive() themselves.
    QStringList r;
    if (!lista->isActive())
        return r;
    for (int i = 0; i < lista->recordCount(); ++i) {
        QStringList campos;
        // The display text is compared, not the stored value, which is why expected rows carry
        // dates as 28/03/2013 and amounts as 1.000,10.
        for (int f = 0; f < lista->fieldCount(); ++f)
            campos << lista->displayText(i, f);
        r << campos.join(u'|');
    }
    return r;
}

} // namespace

// Each test gets a new window from init(), but the environment in m_amb lives as long as the
// class, so the parameter file and the work file pass from one test to the next. A test must set
// up what it relies on and not count on what an earlier one left.
class TstComparaFolha : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pesquisaOMes_data();
    void pesquisaOMes();
    void conferemDepoisDeQualquerBotao_data();
    void conferemDepoisDeQualquerBotao();
    void naoConferem();
    void processaGuardaOArquivoDeTrabalho();
    void linhaInvalidaMantemAsAnteriores();
    void arquivoLidoComoAImportacao_data();
    void arquivoLidoComoAImportacao();
    void arquivoInexistente();
    void semCodigoDoMunicipio_data();
    void semCodigoDoMunicipio();
    void codigoDoMunicipioSemZeros();
    void mesInvalido_data();
    void mesInvalido();
    void limpar();
    void ajuda();
    void copiaSubstituiOArquivo();
    void copiaSemOrigem();
    void copiaSemPastaDeSaida();
    void arquivoDeOutroMes();
    void totalQueNaoSomaEUmaFalhaSo();
    void caixaInesperadaNaoEspera();
#ifdef Q_OS_UNIX
    void arquivoDeTrabalhoNoDiscoCheio();
#endif

private:
    void escolheMes(const QString &texto);
    void processa(const QString &arquivo);
    // The folder where the window keeps its work file; initTestCase() creates it and
    // processaGuardaOArquivoDeTrabalho() checks the full path.
    QString pastaTabdef() const { return m_amb.dados() + QStringLiteral("/TABDEF"); }

    // Declared before the window and the watch because members are destroyed in reverse order: the
    // environment outlives both.
    ModuloTeste m_amb{Banco::script(QStringLiteral("payroll/comparafolha.sql"))};
    std::unique_ptr<TfrmComparaFolha> m_janela;
    // A box the window opens that no test expects fails the test in seconds.
    std::unique_ptr<acoes::VigiaDeDialogos> m_vigia;
};

void TstComparaFolha::initTestCase()
{
    // mkpath also succeeds when the folder already exists. It is made here once, as the tests that
    // process a file write their work file into it.
    QVERIFY(QDir().mkpath(pastaTabdef()));
}

void TstComparaFolha::init()
{
    // The watch starts before the window is built, so a box opened while the window is opening is
    // caught too.
    m_vigia = std::make_unique<acoes::VigiaDeDialogos>();
    // Written again before each test because some tests replace the parameters, for example with a
    // bad UNIDADE or an added CAMINHO. The default has no CAMINHO, and copiaSemPastaDeSaida()
    // depends on that.
    m_amb.escreveParametros({QStringLiteral("UNIDADE=063")});
    m_janela = m_amb.abre<TfrmComparaFolha>();
    QVERIFY(m_janela);
}

void TstComparaFolha::cleanup()
{
    // The reverse of init(): the window goes while the watch still runs, so a box opened during
    // closing cannot hang the run.
    m_janela.reset();
    m_vigia.reset();
}

void TstComparaFolha::escolheMes(const QString &texto)
{
    // setEditText writes into the edit line and does not need a matching item, so tests can enter
    // a bare "02" as well as "13" or "00 - Nada".
    m_janela->cboMesSIM->setEditText(texto);
}

// The click is delivered synchronously: when this returns, the boxes have been answered and the
// lists, totals and verdict can be checked. The month box is left as it is, so a caller that needs
// a month has to choose it first.
void TstComparaFolha::processa(const QString &arquivo)
{
    m_janela->EditArq->setText(arquivo);
    QTest::mouseClick(m_janela->BitProcesso, Qt::LeftButton);
}

void TstComparaFolha::pesquisaOMes_data()
{
    // The expected rows must be listed in sorted text order, since the test sorts what it obtains
    // before comparing. The total is their sum: 1.000,10 + 2.000,20 = 3.000,30.
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QString>("total");
    // CATEC|CODIGO_ORG|EMPRESA|DATAE|NEMPG|DTLIQ|ANO|MES|NUMSUB|TIPO|VADEM
    QTest::newRow("march: first minute and last day")
        << QString::fromUtf8("03 - Março")
        << QStringList{"3.1.90.11.00|01|20001|02/01/2013|201|01/03/2013|2013|3|000|F|1.000,10",
                       "3.1.90.11.00|01|20001|02/01/2013|201|31/03/2013|2013|3|000|F|2.000,20"}
        << "R$ 3.000,30";
    QTest::newRow("january leaves out the 1st")
        << "01 - Janeiro" << QStringList{"3.1.90.11.00|01|20001|02/01/2013|201|02/01/2013|2013|1|000|F|250,00"}
        << "R$ 250,00";
    // The two digits are enough to name the month. With no rows the total label is blank, not "R$
    // 0,00", yet the list is still active and no box appears.
    QTest::newRow("typed month without liquidations") << "02" << QStringList{} << "";
}

void TstComparaFolha::pesquisaOMes()
{
    QFETCH(QString, mes);
    QFETCH(QStringList, linhas);
    QFETCH(QString, total);
    escolheMes(mes);
    QTest::mouseClick(m_janela->BitPesquisar, Qt::LeftButton);
    QCOMPARE(m_amb.caixas().texts(), QStringList{});
    QVERIFY(m_janela->cdsLIQ->isActive());
    // The :: is needed because QFETCH declares a local variable with the same name, which hides
    // the function.
    QStringList obtidas = ::linhas(m_janela->cdsLIQ);
    // Sorting makes the test independent of the order in which the query returns the rows.
    obtidas.sort();
    QCOMPARE(obtidas, linhas);
    QCOMPARE(m_janela->lblTotalLiq->text(), total);
    // No file processed: no verdict.
    QCOMPARE(m_janela->resultado(), folha::Comparacao::SemResultado);
    QCOMPARE(m_janela->pnlResultado->text(), QString());
}

void TstComparaFolha::conferemDepoisDeQualquerBotao_data()
{
    // The verdict needs both lists, so it can come from either click; the two rows make each
    // button in turn the one that completes the pair.
    QTest::addColumn<bool>("pesquisaPrimeiro");
    QTest::newRow("search, then file") << true;
    QTest::newRow("file, then search") << false;
}

void TstComparaFolha::conferemDepoisDeQualquerBotao()
{
    QFETCH(bool, pesquisaPrimeiro);
    escolheMes(QString::fromUtf8("03 - Março"));
    if (pesquisaPrimeiro)
        QTest::mouseClick(m_janela->BitPesquisar, Qt::LeftButton);
    processa(kArquivo);
    if (!pesquisaPrimeiro)
        QTest::mouseClick(m_janela->BitPesquisar, Qt::LeftButton);
    // One box in both orders: processing the file reports success, while the search stays silent.
    QCOMPARE(m_amb.caixas().texts(), QStringList{TfrmComparaFolha::kProcessado});
    QCOMPARE(m_amb.caixas().last().icon, widgets::MessageIcon::None);
    // The two totals come from different sources, the database and the file, and agree at 1.000,10
    // + 2.000,20, which gives the matching verdict.
    QCOMPARE(m_janela->lblTotalLiq->text(), QStringLiteral("R$ 3.000,30"));
    QCOMPARE(m_janela->lblTotalArq->text(), QStringLiteral("R$ 3.000,30"));
    QCOMPARE(m_janela->resultado(), folha::Comparacao::Conferem);
    QCOMPARE(m_janela->pnlResultado->text(), QStringLiteral("Os Valores Conferem"));
    QCOMPARE(m_janela->pnlResultado->palette().color(QPalette::Window), QColor(0, 0, 255));
    QCOMPARE(m_janela->pnlResultado->palette().color(QPalette::WindowText), QColor(Qt::white));
}

void TstComparaFolha::naoConferem()
{
    // The file goes first, while the month box still shows its prompt. With January already
    // chosen, the question tested in arquivoDeOutroMes() would come up. The search then sets
    // January's 250,00 against the file's 3.000,30.
    processa(kArquivo);
    escolheMes(QStringLiteral("01 - Janeiro"));
    QTest::mouseClick(m_janela->BitPesquisar, Qt::LeftButton);
    QCOMPARE(m_janela->resultado(), folha::Comparacao::NaoConferem);
    QCOMPARE(m_janela->pnlResultado->text(),
             QString::fromUtf8("Valores não Conferem - Analise com Atenção para Localizar as Diferênças"));
    QCOMPARE(m_janela->pnlResultado->palette().color(QPalette::Window), QColor(255, 0, 0));
}

void TstComparaFolha::processaGuardaOArquivoDeTrabalho()
{
    processa(kArquivo);
    const QStringList esperadas{"958|063|02|01|03/2013|1|28/03/2013|1.000,10",
                                "958|063|04|01|03/2013|2|28/03/2013|2.000,20"};
    QCOMPARE(linhas(m_janela->cdsDados), esperadas);
    // The work file of the table-definition folder holds the same rows, as an XML data packet.
    const QString trabalho = pastaTabdef() + QStringLiteral("/VARUR_FOLHA.XML");
    QCOMPARE(TfrmComparaFolha::arquivoTrabalho(), trabalho);
    QFile f(trabalho);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The raw first bytes settle the format; the reload below settles the contents.
    QVERIFY(f.readAll().startsWith("<?xml"));
    // A separate dataset is used so that the rows compared come from the disk and not from the
    // window's memory.
    ds::Dataset copia;
    copia.loadFromFile(trabalho);
    QCOMPARE(linhas(&copia), esperadas);
}

void TstComparaFolha::linhaInvalidaMantemAsAnteriores()
{
    escolheMes(QString::fromUtf8("03 - Março"));
    QTest::mouseClick(m_janela->BitPesquisar, Qt::LeftButton);
    processa(kArquivo);
    // A matching verdict is reached first, so that the checks after the bad file show it being
    // withdrawn and not merely never given.
    QCOMPARE(m_janela->resultado(), folha::Comparacao::Conferem);
    // Without this the success box of the good file would still be in the record and the count of
    // 1 below would fail.
    m_amb.caixas().clear();

    processa(kArquivoInvalido);
    QCOMPARE(m_amb.caixas().count(), 1);
    QCOMPARE(m_amb.caixas().last().icon, widgets::MessageIcon::Error);
    // 20130231 has the right eight digits but names 31 February, so the date is refused for its
    // value, not its length. The path is shown with native separators, hence the conversion.
    QCOMPARE(m_amb.caixas().last().text,
             QString::fromUtf8("Linha 2 do arquivo \"%1\", item 8 (DTEMISFPAG): data inválida \"20130231\" (esperada "
                               "no formato AAAAMMDD).")
                 .arg(QDir::toNativeSeparators(kArquivoInvalido)));
    // The row before the bad line stays on screen; the file read in part gives no verdict.
    QCOMPARE(linhas(m_janela->cdsDados), QStringList{"958|063|02|01|03/2013|1|28/03/2013|1.000,10"});
    // The total follows the rows on screen: it covers the single row kept, not the 3.000,30 of the
    // good file processed before.
    QCOMPARE(m_janela->lblTotalArq->text(), QStringLiteral("R$ 1.000,10"));
    QCOMPARE(m_janela->resultado(), folha::Comparacao::SemResultado);
    QCOMPARE(m_janela->pnlResultado->text(), QString());
    // The work file keeps the empty list.
    ds::Dataset trabalho;
    // Zero rows here against one on screen: a failed run leaves in the work file neither the part
    // it read nor the two rows of the earlier run.
    trabalho.loadFromFile(TfrmComparaFolha::arquivoTrabalho());
    QCOMPARE(trabalho.recordCount(), 0);
}

void TstComparaFolha::arquivoLidoComoAImportacao_data()
{
    QTest::addColumn<QString>("segunda");   // the file's second line
    QTest::addColumn<QStringList>("caixas");
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<int>("resultado");
    // How the first line written by the test is shown: 201303 becomes 03/2013, 20130328 becomes
    // 28/03/2013 and 1000.10 becomes 1.000,10. The third item, 201300, and the last two amounts do
    // not appear in the list.
    const QString linha1 = "958|063|02|01|03/2013|1|28/03/2013|1.000,10";
    // The same file the test writes, in the form the message shows it. Both have to be changed
    // together.
    const QString arquivo = QDir::toNativeSeparators(m_amb.programa() + QStringLiteral("/FP201303.CPF"));
    // Shown as 2.000,21 it would pass for another amount.
    QTest::newRow("three decimals")
        << R"("958","063","201300","04","01",201303,"2",20130328,201303,2000.205,300.00,0.00)"
        << QStringList{QString::fromUtf8("Linha 2 do arquivo \"%1\", item 10 (TTPROVORCA): valor \"2000.205\" tem 3 "
                                         "casas decimais; o máximo é 2 (seria lido como outro valor).")
                           .arg(arquivo)}
        << QStringList{linha1} << int(folha::Comparacao::SemResultado);
    // The blank emission date that the import takes: the file is compared.
    QTest::newRow("emission date of eight zeros")
        << R"("958","063","201300","04","01",201303,"2",00000000,201303,2000.20,300.00,0.00)"
        << QStringList{TfrmComparaFolha::kProcessado}
        << QStringList{linha1, "958|063|04|01|03/2013|2||2.000,20"} << int(folha::Comparacao::Conferem);
    // 2000.200 also has three decimals, but dropping the last one changes nothing: it reads as
    // 2.000,20, the totals still meet at 3.000,30 and the file is accepted.
    QTest::newRow("a third decimal of zero")
        << R"("958","063","201300","04","01",201303,"2",20130328,201303,2000.200,300.00,0.00)"
        << QStringList{TfrmComparaFolha::kProcessado}
        << QStringList{linha1, "958|063|04|01|03/2013|2|28/03/2013|2.000,20"} << int(folha::Comparacao::Conferem);
}

// The file is read as the payroll import reads it: what the list would show
// as another amount is refused, naming the line and the item, and no success
// follows; a blank date is blank.
void TstComparaFolha::arquivoLidoComoAImportacao()
{
    QFETCH(QString, segunda);
    QFETCH(QStringList, caixas);
    QFETCH(QStringList, linhas);
    QFETCH(int, resultado);
    const QString arquivo = m_amb.programa() + QStringLiteral("/FP201303.CPF");
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QStringLiteral(R"("958","063","201300","02","01",201303,"1",20130328,201303,1000.10,150.00,0.00)")
                .toLatin1()
            + "\r\n" + segunda.toLatin1() + "\r\n");
    // Closing flushes the buffer; without it the window could read an empty or cut file.
    f.close();
    escolheMes(QString::fromUtf8("03 - Março"));
    QTest::mouseClick(m_janela->BitPesquisar, Qt::LeftButton);
    processa(arquivo);
    QCOMPARE(m_amb.caixas().texts(), caixas);
    QCOMPARE(::linhas(m_janela->cdsDados), linhas);
    // The enum travels through the data table as an int, which spares registering it as a
    // metatype.
    QCOMPARE(int(m_janela->resultado()), resultado);
}

void TstComparaFolha::arquivoInexistente()
{
    processa(m_amb.programa() + QStringLiteral("/FP209912.CPF"));
    QCOMPARE(m_amb.caixas().count(), 1);
    QVERIFY2(m_amb.caixas().last().text.startsWith(QString::fromUtf8("Não foi possível abrir o arquivo")),
             qPrintable(m_amb.caixas().last().text));
    // The list is active and empty here, unlike the inactive list that "Limpar" or a "&Não" answer
    // leaves.
    QVERIFY(m_janela->cdsDados->isActive());
    QCOMPARE(m_janela->cdsDados->recordCount(), 0);
}

void TstComparaFolha::semCodigoDoMunicipio_data()
{
    QTest::addColumn<QStringList>("parametros");
    // This column also chooses the expected message: an empty text stands for the fixed one,
    // anything else is quoted in the message as it was written.
    QTest::addColumn<QString>("valor");   // empty: the code is not set
    QTest::newRow("no key") << QStringList{QStringLiteral("CAMINHO=/sim/")} << "";
    QTest::newRow("empty") << QStringList{QStringLiteral("UNIDADE=")} << "";
    QTest::newRow("blank") << QStringList{QStringLiteral("UNIDADE=   ")} << "";
    // Set, but no court code of a municipality: the message names the value.
    QTest::newRow("zeros") << QStringList{QStringLiteral("UNIDADE=000")} << "000";
    QTest::newRow("ten digits") << QStringList{QStringLiteral("UNIDADE=1234567890")} << "1234567890";
    QTest::newRow("negative") << QStringList{QStringLiteral("UNIDADE=-63")} << "-63";
    QTest::newRow("thousands point") << QStringList{QStringLiteral("UNIDADE=6.300")} << "6.300";
    // The digits are counted, not just the value: 0063 is worth 63, yet it is refused for having
    // four digits.
    QTest::newRow("four digits") << QStringList{QStringLiteral("UNIDADE=0063")} << "0063";
    QTest::newRow("not a number") << QStringList{QStringLiteral("UNIDADE=6A")} << "6A";
}

void TstComparaFolha::semCodigoDoMunicipio()
{
    QFETCH(QStringList, parametros);
    QFETCH(QString, valor);
    // The window is already open at this point, so the test also shows that the code is read from
    // the file at the search and not kept from the opening.
    m_amb.escreveParametros(parametros);
    escolheMes(QString::fromUtf8("03 - Março"));
    QTest::mouseClick(m_janela->BitPesquisar, Qt::LeftButton);
    if (valor.isEmpty()) {
        QCOMPARE(m_amb.caixas().texts(), QStringList{folha::kSemMunicipio});
    } else {
        const QString arquivo = QDir::toNativeSeparators(m_amb.arquivoParametros());
        QCOMPARE(m_amb.caixas().texts(),
                 QStringList{QString::fromUtf8("O valor \"%1\" da chave UNIDADE (seção VARUR) do arquivo \"%2\" não é "
                                               "um Código do Município válido: o código tem de 1 a 3 dígitos e não é "
                                               "zero.\r\nInforme o \"Cód. Município\" na janela de Geração dos "
                                               "Arquivos do SIM antes de pesquisar.")
                                 .arg(valor, arquivo)});
    }
    // The refusal comes before the query: the list was never opened.
    QVERIFY(!m_janela->cdsLIQ->isActive());
}

// A code of one or two digits is the code the court writes with three ("063").
void TstComparaFolha::codigoDoMunicipioSemZeros()
{
    // The blanks around the number matter to the test: they are ignored, and 63 finds the same two
    // March rows as 063.
    m_amb.escreveParametros({QStringLiteral("UNIDADE= 63 ")});
    escolheMes(QString::fromUtf8("03 - Março"));
    QTest::mouseClick(m_janela->BitPesquisar, Qt::LeftButton);
    QCOMPARE(m_amb.caixas().texts(), QStringList{});
    QCOMPARE(m_janela->cdsLIQ->recordCount(), 2);
}

void TstComparaFolha::mesInvalido_data()
{
    // Both buttons share the check. The texts cover the prompt, which holds no number, and the
    // values just outside 1 to 12: 13 and 00.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("copia");   // the copy button, else the search
    QTest::newRow("prompt, search") << QString::fromUtf8(" <Escolha o Mês>") << false;
    QTest::newRow("month 13, search") << "13" << false;
    QTest::newRow("prompt, copy") << QString::fromUtf8(" <Escolha o Mês>") << true;
    QTest::newRow("month 00, copy") << "00 - Nada" << true;
}

void TstComparaFolha::mesInvalido()
{
    QFETCH(QString, texto);
    QFETCH(bool, copia);
    QCOMPARE(m_janela->cboMesSIM->currentText(), TfrmComparaFolha::kEscolhaMes);
    escolheMes(texto);
    // A file is named so that the copy has an origin. The parameters still lack an output folder,
    // so getting the month message also shows that the month is checked before the folder.
    m_janela->EditArq->setText(kArquivo);
    // A copy window would block the test in its modal loop: the check must stop before it.
    QTest::mouseClick(copia ? m_janela->BitCopia : m_janela->BitPesquisar, Qt::LeftButton);
    QCOMPARE(m_amb.caixas().count(), 1);
    QCOMPARE(m_amb.caixas().last().icon, widgets::MessageIcon::Warning);
    QVERIFY2(m_amb.caixas().last().text.startsWith(QString::fromUtf8("Mês de referência inválido")),
             qPrintable(m_amb.caixas().last().text));
    QVERIFY(!m_janela->cdsLIQ->isActive());
}

void TstComparaFolha::limpar()
{
    escolheMes(QString::fromUtf8("03 - Março"));
    QTest::mouseClick(m_janela->BitPesquisar, Qt::LeftButton);
    processa(kArquivo);
    // Confirms that there is something to clear: both lists open, both totals filled and the panel
    // coloured.
    QCOMPARE(m_janela->resultado(), folha::Comparacao::Conferem);
    QTest::mouseClick(m_janela->BitLimpar, Qt::LeftButton);
    QVERIFY(!m_janela->cdsLIQ->isActive());
    QVERIFY(!m_janela->cdsDados->isActive());
    QCOMPARE(m_janela->lblTotalLiq->text(), QString());
    QCOMPARE(m_janela->lblTotalArq->text(), QString());
    QCOMPARE(m_janela->resultado(), folha::Comparacao::SemResultado);
    QCOMPARE(m_janela->pnlResultado->text(), QString());
    // The panel takes the window's own colour again, so neither the blue nor the red of a verdict
    // remains.
    QCOMPARE(m_janela->pnlResultado->palette().color(QPalette::Window), m_janela->palette().color(QPalette::Window));
    // The work file stays until the next "Processar".
    QVERIFY(QFile::exists(TfrmComparaFolha::arquivoTrabalho()));
}

void TstComparaFolha::ajuda()
{
    QTest::mouseClick(m_janela->BitHelp, Qt::LeftButton);
    QCOMPARE(m_amb.caixas().count(), 1);
    QCOMPARE(m_amb.caixas().last().caption, QStringLiteral("Ajuda"));
    QCOMPARE(m_amb.caixas().last().icon, widgets::MessageIcon::Information);
    // The whole text is compared, line breaks included, so a change to the help wording has to be
    // repeated here.
    QCOMPARE(m_amb.caixas().last().text,
             QString::fromUtf8("Clique em \"Pesquisar\" para visualizar os dados que serão gerados no\r\n"
                               "Arquivo de Liquidação (\"612\" \"LQ\" \"DCD\")\r\n\r\n"
                               "Referêntes a Folha de Pagamento Conforme Configurado no Menu:\r\n"
                               "> \"Relacionamento\"\r\n"
                               ">>\"Configuração dos Tipos de Folha de Pagamento / Diárias\"\r\n"
                               "(janela \"Identificação dos Tipos da Folha de Pagamento\"),\r\n"
                               "ou no grupo \"Tabelas\" da barra lateral, botão \"Folha Pagam.\"."));
}

void TstComparaFolha::copiaSubstituiOArquivo()
{
    QTemporaryDir saida;
    QVERIFY(saida.isValid());
    QVERIFY(QDir(saida.path()).mkdir(QStringLiteral("03")));
    const QString destino = saida.filePath(QStringLiteral("03/FP201303.CPF"));
    {
        // The inner scope destroys the QFile, which writes out and closes the old file before the
        // copy touches it.
        QFile antigo(destino);
        QVERIFY(antigo.open(QIODevice::WriteOnly));
        antigo.write("um arquivo antigo, mais longo que o novo, que deve sumir por inteiro\r\n");
    }
    // The copy window is opened directly. Going through BitCopia would enter its modal loop and
    // block the test.
    auto copia = m_amb.abre<TfrmCopiaArquivo>();
    QVERIFY(copia);
    copia->edOrigem->setText(kArquivo);
    copia->edDestino->setText(destino);
    QTest::mouseClick(copia->RzBitBtn3, Qt::LeftButton);
    // A single box: the existing file is replaced without a question.
    QCOMPARE(m_amb.caixas().texts(), QStringList{QStringLiteral("Arquivo Copiado Com Sucesso!")});
    QFile novo(destino);
    QVERIFY(novo.open(QIODevice::ReadOnly));
    QFile original(kArquivo);
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(novo.readAll(), original.readAll());
}

void TstComparaFolha::copiaSemOrigem()
{
    QTemporaryDir saida;
    QVERIFY(saida.isValid());
    auto copia = m_amb.abre<TfrmCopiaArquivo>();
    QVERIFY(copia);
    // The path lies in a new, empty temporary folder, so the origin certainly does not exist.
    copia->edOrigem->setText(saida.filePath(QStringLiteral("FP201303.CPF")));
    copia->edDestino->setText(saida.filePath(QStringLiteral("03/FP201303.CPF")));
    QTest::mouseClick(copia->RzBitBtn3, Qt::LeftButton);
    QCOMPARE(m_amb.caixas().texts(), QStringList{QString::fromUtf8("Arquivo de Origem Não Encontrado!")});
    QCOMPARE(m_amb.caixas().last().icon, widgets::MessageIcon::None);
    // The origin is checked before the destination folder is made, so a refused copy leaves no
    // empty month folder behind.
    QVERIFY(!QFile::exists(saida.filePath(QStringLiteral("03"))));
}

// Without the delivery's folder the copy is refused before its window:
// nothing lands in a folder relative to the program.
void TstComparaFolha::copiaSemPastaDeSaida()
{
    escolheMes(QString::fromUtf8("03 - Março"));
    m_janela->EditArq->setText(kArquivo);
    QTest::mouseClick(m_janela->BitCopia, Qt::LeftButton);
    // init() writes no CAMINHO, so a valid month and a named file still do not get as far as the
    // copy window.
    QCOMPARE(m_amb.caixas().texts(), QStringList{folha::kSemPastaSaida});
}

// A file of another month than the one chosen: the user is told and asked;
// "&Não" drops it, "&Sim" compares it.
void TstComparaFolha::arquivoDeOutroMes()
{
    escolheMes(QStringLiteral("01 - Janeiro"));
    // The answer has to be queued before the click, since the question opens and closes inside
    // processa().
    m_amb.caixas().answerNext(widgets::MessageButton::No);
    processa(kArquivo);
    QCOMPARE(m_amb.caixas().count(), 1);
    QVERIFY2(m_amb.caixas().last().text.startsWith(
                 QString::fromUtf8("O arquivo é da referência 03/2013, mas o mês escolhido é \"01 - Janeiro\"")),
             qPrintable(m_amb.caixas().last().text));
    // "&Não" leaves the list closed, not open and empty, and gives no success box.
    QVERIFY(!m_janela->cdsDados->isActive());
    QCOMPARE(m_janela->resultado(), folha::Comparacao::SemResultado);

    m_amb.caixas().clear();
    m_amb.caixas().answerNext(widgets::MessageButton::Yes);
    processa(kArquivo);
    // The question first, then the success message, which is why the last box is the one compared.
    QCOMPARE(m_amb.caixas().count(), 2);
    QCOMPARE(m_amb.caixas().last().text, TfrmComparaFolha::kProcessado);
    QCOMPARE(m_janela->cdsDados->recordCount(), 2);

    // The copy into January's folder asks too.
    m_amb.caixas().clear();
    // With CAMINHO set, the copy gets past the refusal seen in copiaSemPastaDeSaida() and reaches
    // the question about the month.
    m_amb.escreveParametros({QStringLiteral("UNIDADE=063"), QStringLiteral("CAMINHO=/tmp/")});
    // "&Não" also keeps the copy window from opening, which would block the test.
    m_amb.caixas().answerNext(widgets::MessageButton::No);
    QTest::mouseClick(m_janela->BitCopia, Qt::LeftButton);
    QCOMPARE(m_amb.caixas().count(), 1);
    QVERIFY2(m_amb.caixas().last().text.endsWith(QString::fromUtf8("Deseja copiá-lo para a pasta deste mês assim mesmo?")),
             qPrintable(m_amb.caixas().last().text));
}

// A file whose total the list cannot sum: one failure, with its line, and
// no success after it; the rows read before that line and their total go
// with it, as does the earlier file's list.
void TstComparaFolha::totalQueNaoSomaEUmaFalhaSo()
{
    // A good file is read first so that there is a list and a total to lose; the two checks
    // confirm it.
    processa(kArquivo);
    QVERIFY(!linhas(m_janela->cdsDados).isEmpty());
    QVERIFY(!m_janela->lblTotalArq->text().isEmpty());
    m_amb.caixas().clear();
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("FP201303.CPF"));
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Nine lines add up to 899.999.999.999.991,00 and are accepted; the tenth would make
    // 999.999.999.999.990,00 and fails, hence "Linha 10" below. A smaller amount or fewer lines
    // would move or remove the failure. The line end is a separate literal because a raw string
    // would keep the backslashes as text.
    f.write(QByteArray(R"("958","063","201300","02","01",201303,"1",20130328,201303,99999999999999.0000)"
                       "\r\n")
                .repeated(10));
    f.close();
    processa(arquivo);
    QCOMPARE(m_amb.caixas().count(), 1);
    QVERIFY2(m_amb.caixas().last().text.startsWith(QStringLiteral("Linha 10 do arquivo")),
             qPrintable(m_amb.caixas().last().text));
    QCOMPARE(m_janela->resultado(), folha::Comparacao::SemResultado);
    // linhas() gives an empty result for a closed list as well as for an open one without rows, so
    // either state passes.
    QCOMPARE(linhas(m_janela->cdsDados), QStringList());
    QCOMPARE(m_janela->lblTotalArq->text(), QString());
    QCOMPARE(m_janela->pnlResultado->text(), QString());
}

// The watch of the window tests: a modal box that nobody answers is closed
// within moments and named by its texts (here without failing the test).
void TstComparaFolha::caixaInesperadaNaoEspera()
{
    // A second watch beside the one from init(). It keeps its own record of unexpected boxes,
    // which is checked below.
    acoes::VigiaDeDialogos vigia(200, false);
    QElapsedTimer relogio;
    relogio.start();
    // A real QMessageBox, run directly, so that nothing answers it and exec() returns because the
    // watch closes it.
    QMessageBox caixa(QMessageBox::Warning, QStringLiteral("Atenção"), QStringLiteral("Uma caixa que ninguém espera"),
                      QMessageBox::Ok, m_janela.get());
    caixa.exec();
    // The limit is generous for slow machines; it is there to tell a closed box from one that was
    // waited on.
    QVERIFY2(relogio.elapsed() < 5000, qPrintable(QString::number(relogio.elapsed())));
    QCOMPARE(vigia.inesperadas().size(), 1);
    QVERIFY2(vigia.inesperadas().first().contains(QStringLiteral("Uma caixa que ninguém espera")),
             qPrintable(vigia.inesperadas().first()));
}

#ifdef Q_OS_UNIX
// The work file cannot be written (the disk is full): the box says so in
// Portuguese, naming the file, and gives no verdict.
void TstComparaFolha::arquivoDeTrabalhoNoDiscoCheio()
{
    // The search is done before the limit applies, so that the file processing is the step that
    // fails. It also fills the first list, so the missing verdict is due to the failure and not to
    // an absent search.
    escolheMes(QString::fromUtf8("03 - Março"));
    QTest::mouseClick(m_janela->BitPesquisar, Qt::LeftButton);
    QCOMPARE(m_amb.caixas().count(), 0);
    {
        // The inner scope ends the limit right after the click, before the checks run and their
        // results are written.
        FileSizeLimit limite(64);
        QVERIFY(limite.ok());
        processa(kArquivo);
    }
    QCOMPARE(m_amb.caixas().count(), 1);
    const QString texto = m_amb.caixas().last().text;
    QVERIFY2(texto.startsWith(QString::fromUtf8("Não foi possível gravar o arquivo %1.\rMotivo: ")
                                  .arg(TfrmComparaFolha::arquivoTrabalho())),
             qPrintable(texto));
    // An English system or library reason placed after "Motivo:" would typically contain this
    // word; the user must get the reason in Portuguese.
    QVERIFY2(!texto.contains(QStringLiteral("Cannot")), qPrintable(texto));
    QCOMPARE(m_janela->resultado(), folha::Comparacao::SemResultado);
}
#endif

// Creates the application object and runs the private slots in the order they are declared, with
// init() and cleanup() around each test. The .moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(TstComparaFolha)
#include "tst_comparafolha.moc"
