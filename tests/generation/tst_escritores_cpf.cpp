// The payroll documents (.CPF): the sample payroll files imported and
// written back against hand-written expected files, a month never
// imported (mandatory 958 and 959), the 958 total against the 612 payroll
// total left in the same run (and the row that says it could not be
// checked), a total that is not a number, the chamber's items of pay, the
// records' checks, the municipality code typed in a whole run, and another
// municipality.

#include "geracao_teste.h"

#include "documentos.h"
#include "escritor.h"
#include "execucao.h"
#include "importadorfolha.h"

#include <QLocale>
#include <QtTest>

using namespace geracao;
using namespace Qt::StringLiterals;

namespace {

// Generates the payroll documents 951 to 959 from imported or inserted SIM rows and compares
// files, log rows, status rows and cover letter with fixed expectations. The January files are
// imported once before the tests; each test then opens its own run, may leave a 612 total under
// that run's key, and writes the documents it needs. Database and run state are shared by the
// tests, so what one leaves behind can reach the next. Log rows are compared as text with columns
// joined by a bar, which is why the constants here hold such bars.
const QString kSolucaoObrigatorio = QStringLiteral(
    "VERIFIQUE A IMPORTAÇÃO DOS DADOS DA FOLHA DE PAGAMENTO PARA ESTE MÊS NO MENU \"UTILITÁRIOS\" DESTE SISTEMA.");
// Solution column of the row logged when the totals of 958 and 612 differ; totalDa612_data appends
// it to the two columns before it.
const QString kSolucaoTotal = QStringLiteral(
    "VERIFIQUE O SALDO DOS LANÇAMENTOS EMPENHADOS/LIQUIDADOS DE FOLHA DE PAGAMENTO DO REGISTRO 612 OU REFAÇA A "
    "INTEGRAÇÃO COM A FOLHA.");
// 958 of January in a run without 612.
const QString kNao612 = QStringLiteral(
    "SOMA DESTE CAMPO NÃO FOI CONFERIDA: O REGISTRO 612 NÃO FOI GERADO NESTA GERAÇÃO.|VALOR REG. 958: \"19.234,56\" - "
    "REG. 612 NÃO GERADO|GERE OS REGISTROS 612 E 958 NA MESMA GERAÇÃO.");

} // namespace

// The tests keep apart by month: January holds the imported rows, February must stay without any,
// March receives the rows of totalQueNaoEhNumero, which are not deleted, and April is filled and
// emptied again by each row of verificacoes. A new test that inserts rows should respect this
// split.
class TstEscritoresCpf : public QObject
{
    Q_OBJECT

    GeracaoTeste base{Banco::amostra()};

    Gerador &g() { return base.gerador(); }

    // A new run of the entity 1 with no payroll total of 612 carried.
    void novaExecucao(const QString &mes, Responsavel responsavel)
    {
        base.novaExecucao(mes, responsavel, QStringLiteral("1"));
        // The total lives in the shared state and outlasts the run that left it, so a test would
        // otherwise start with the value of an earlier one. The "no 612" case of totalDa612 also
        // relies on valor() being 0.0 after this.
        base.estado.TotalFolhaLQ.limpa();
    }

    void escreve(const QString &codigo) { base.escreve(codigo); }

private slots:
    void initTestCase()
    {
        // The sample payroll files of January, imported as the import window does.
        folha::ImportadorFolha importador(base.conexao());
        // Year and month of the imported rows; the January runs below, opened with "01", look for
        // exactly this month.
        importador.defineReferencia(QStringLiteral("2013"), QStringLiteral("01"));
        for (const folha::TipoFolha &t : folha::tiposFolha()) {
            const folha::ResultadoTipo r = importador.importa(t, arquivoDados(QStringLiteral("payroll/")));
            // A failure here ends initTestCase, and Qt Test then skips all the test methods, which
            // is right since most of them read these rows.
            QVERIFY2(r.situacao == folha::ResultadoTipo::Importado, qPrintable(r.mensagem()));
        }
    }

    void registraOsNoveDocumentos()
    {
        // Looks each code up as text, the form in which escreve receives it, and shows the missing
        // code as the failure message.
        for (int codigo = 951; codigo <= 959; ++codigo)
            QVERIFY2(escritoresRegistrados().contem(QString::number(codigo)), qPrintable(QString::number(codigo)));
    }

    // Import and generation keep every column in its place: the written
    // files are the hand-written expected files, on a Brazilian locale too.
    void idaEVolta()
    {
        // Portuguese of Brazil writes decimals with a comma, while the files need a point. A
        // writer that formatted numbers through the default locale would turn 19234.56 into
        // 19234,56 and fail the comparison.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // Declared before any writing so that a message box raised by a document is counted; the
        // count must still be zero at the end.
        widgets::RecordingMessageService caixas;
        novaExecucao(QStringLiteral("01"), Responsavel::PR);
        // 612 of this run left the payroll total that 958 declares.
        base.estado.TotalFolhaLQ.deixa(19234.56, g().chaveTotais());
        // The document code is taken from the type table, for example AP gives 951 and FP gives
        // 958, so the import and the writer are tied through the same entry. Every abbreviation
        // listed here must exist in tiposFolha, because the pointer found is used right after the
        // search.
        for (const QString &tipo : QStringList{"AP", "DS", "RA", "IR", "ER", "CR", "SR", "FP", "AF"}) {
            const folha::TipoFolha *t = nullptr;
            for (const folha::TipoFolha &x : folha::tiposFolha())
                if (x.tipo == tipo)
                    t = &x;
            escreve(t->documento);
            const QString arquivo = tipo + QStringLiteral("201301.CPF");
            base.comparaArquivo(arquivo, QStringLiteral("generation/folha_01/") + arquivo);
        }
        // Restored before the checks below, since a failing QCOMPARE returns from the method and
        // would leave the Brazilian locale to the later tests.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(caixas.count(), 0);
        QCOMPARE(base.linhasLog(), QStringList());
        // One cover-letter row per document; 958 carries its budget total.
        QCOMPARE(g().CdsOficio->recordCount(), 9);
        // Moves the dataset to the row of 958; the two field checks that follow read whatever row
        // is current, so they depend on this call.
        QVERIFY(g().CdsOficio->locate(QStringLiteral("CODIGO"), QStringLiteral("958")));
        QCOMPARE(g().CdsOficio->field(QStringLiteral("VALOR")).asDecimal().toString(), QStringLiteral("19234.5600"));
        QCOMPARE(g().CdsOficio->field(QStringLiteral("LINHAS")).asInteger(), 2);
        for (const LinhaStatus &l : g().linhasStatus())
            QCOMPARE(l.imagem, int(ImagemGravado));
    }

    // A run calls the payroll group in document order for a month, never
    // for the budget; alone, it cannot check 958 against 612, and says so.
    void grupoNaExecucao_data()
    {
        // The expected files double as the switch for the log: an empty list, as for month 00,
        // also means that no log row may appear.
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QStringList>("arquivos");
        QTest::newRow("January") << "01"
                                 << QStringList{"AP201301.CPF", "DS201301.CPF", "RA201301.CPF", "IR201301.CPF",
                                                "ER201301.CPF", "CR201301.CPF", "SR201301.CPF", "FP201301.CPF",
                                                "AF201301.CPF"};
        QTest::newRow("budget") << "00" << QStringList{};
    }

    void grupoNaExecucao()
    {
        QFETCH(QString, mes);
        QFETCH(QStringList, arquivos);
        novaExecucao(mes, Responsavel::PR);
        Escolhas &e = g().escolhas;
        // The marcado of a group is a pointer to a member of Escolhas, so this sets one check box
        // per group: true for CheckCPF and false for all the others. Since e is a reference to the
        // generator's own choices, the run sees the change directly.
        for (const GrupoDocumentos &grupo : gruposDocumentos())
            e.*grupo.marcado = grupo.caixa == QLatin1String("CheckCPF");
        e.CheckTOD = false;
        g().executaEscritores();
        QStringList escritos;
        // Status rows are added as documents are written, so collecting their file names in
        // sequence lets the comparison below prove the order of the calls as well as the set of
        // documents.
        for (const LinhaStatus &l : g().linhasStatus())
            escritos << l.arquivo;
        QCOMPARE(escritos, arquivos);
        // The row starts with 10 because the total is the tenth field of a 958 line. It ends in an
        // empty column, as the complaint concerns the sum and not one record.
        QCOMPARE(base.linhasLog(), arquivos.isEmpty() ? QStringList()
                                                      : QStringList{"10|958 - FOLHAS DE PAGAMENTOS|VALOR TOTAL DOS ITENS "
                                                                    "REMUNERATÓRIOS|" + kNao612 + u'|'});
    }

    // February separates the two kinds of document: the first seven leave no file when there are
    // no rows, while 958 and 959 leave an empty one and log an error. All nine still get a status
    // row, and none reaches the cover letter.
    void mesNaoImportado()
    {
        novaExecucao(QStringLiteral("02"), Responsavel::PR);
        for (int codigo = 951; codigo <= 959; ++codigo)
            escreve(QString::number(codigo));
        for (const QString &nome : QStringList{"AP", "DS", "RA", "IR", "ER", "CR", "SR"})
            QVERIFY(!QFile::exists(base.arquivoSaida(nome + QStringLiteral("201302.CPF"))));
        // The mandatory documents stay as empty files, with the error image.
        for (const QString &nome : QStringList{"FP201302.CPF", "AF201302.CPF"}) {
            QVERIFY(QFile::exists(base.arquivoSaida(nome)));
            QCOMPARE(conteudoArquivo(base.arquivoSaida(nome)), QByteArray());
        }
        QCOMPARE(base.linhasLog(),
                 (QStringList{"0|958 - FOLHAS DE PAGAMENTOS|ARQUIVO OBRIGATÓRIO|ARQUIVO OBRIGATÓRIO E NÃO ESTA PRESENTE "
                              "NESTA GERAÇÃO.|SEM REGISTRO|"
                                  + kSolucaoObrigatorio + u'|',
                              "0|959 - AGENTES PÚBLICOS DA FOLHA|ARQUIVO OBRIGATÓRIO|ARQUIVO OBRIGATÓRIO E NÃO ESTA "
                              "PRESENTE NESTA GERAÇÃO.|SEM REGISTRO|"
                                  + kSolucaoObrigatorio + u'|'}));
        QCOMPARE(g().linhasStatus().size(), 9);
        // Rows follow the writing order, so index 0 is 951, whose only column is a dash, and index
        // 7 is 958, which shows the error image.
        QCOMPARE(g().linhasStatus().at(0).colunas, QStringList{"-"});
        QCOMPARE(g().linhasStatus().at(7).imagem, int(ImagemErros));
        QCOMPARE(g().CdsOficio->recordCount(), 0);
    }

    void totalDa612_data()
    {
        QTest::addColumn<double>("total612");
        QTest::addColumn<int>("execucao");        // the run that left it: 0 this one, -1 the one before; 1 none
        QTest::addColumn<QString>("erro");        // "ERRO|CORRIGIR|SOLUCAO"; empty: no error

        const QString diferente = u"SOMA DESTE CAMPO ESTA DIFERENTE DO VALOR DECLARADO NO CAMPO 17 DO REGISTRO 612.|"_s;
        // 19234.561 becomes 19234.56 in cents, the same as the sum of 958, so the comparison must
        // not be made on the raw doubles.
        QTest::newRow("equal after rounding to cents") << 19234.561 << 0 << "";
        QTest::newRow("one cent more")
            << 19234.57 << 0
            << diferente + "VALOR REG. 958: \"19.234,56\" - VALOR REG. 612: \"19.234,57\" = Diferença: \"0,01\"|"
                + kSolucaoTotal;
        // Here 612 is far larger: 999999.99 - 19234.56 = 980765.43. The difference is shown
        // without a sign, and the amounts have thousands separators.
        QTest::newRow("612 smaller")
            << 1000000.0 - 0.01 << 0
            << diferente + "VALOR REG. 958: \"19.234,56\" - VALOR REG. 612: \"999.999,99\" = Diferença: \"980.765,43\"|"
                + kSolucaoTotal;
        // The value matches, but its key belongs to another run, so 958 must treat it as if no 612
        // existed.
        QTest::newRow("612 of the run before, equal") << 19234.56 << -1 << kNao612;
        QTest::newRow("no 612") << 0.0 << 1 << kNao612;
    }

    void totalDa612()
    {
        QFETCH(double, total612);
        QFETCH(int, execucao);
        QFETCH(QString, erro);
        novaExecucao(QStringLiteral("01"), Responsavel::PR);
        // With 0 the total is left under the key of this run, with -1 under a key whose Execucao
        // is one less, and with 1 nothing is left at all. The other parts of the key stay equal,
        // so only the run number decides whether 958 accepts the total.
        if (execucao <= 0) {
            ChaveTotal chave = g().chaveTotais();
            chave.Execucao += execucao;
            base.estado.TotalFolhaLQ.deixa(total612, chave);
        }
        escreve(QStringLiteral("958"));
        // The expected file is the same in every case: a differing or absent 612 total adds a log
        // row but does not change what is written.
        base.comparaArquivo(QStringLiteral("FP201301.CPF"), QStringLiteral("generation/folha_01/FP201301.CPF"));
        if (erro.isEmpty()) {
            QCOMPARE(base.linhasLog(), QStringList());
        } else {
            // The row carries no line of the file.
            QCOMPARE(base.linhasLog(),
                     QStringList{"10|958 - FOLHAS DE PAGAMENTOS|VALOR TOTAL DOS ITENS REMUNERATÓRIOS|" + erro + u'|'});
            QCOMPARE(g().linhasStatus().last().imagem, int(ImagemErros));
        }
        // 958 leaves the total as it found it.
        QCOMPARE(base.estado.TotalFolhaLQ.valor(), total612);
    }

    // A total that is not a number is that record's error: its line is
    // written, the run goes on and the other totals still add up.
    void totalQueNaoEhNumero()
    {
        // The last character is the letter O, not a zero, so the text cannot be read as a number.
        base.executa("INSERT INTO SIM958 (TPDOCUMENT, CDTCMCE, DTREFEDOCU, TTPROVORCA) VALUES ('958', '063', '201303', '1.5O')");
        base.executa("INSERT INTO SIM958 (TPDOCUMENT, CDTCMCE, DTREFEDOCU, TTPROVORCA) VALUES ('958', '063', '201303', '20.25')");
        // A total of blanks counts as nothing: its line is written with the blanks kept, and it
        // gets no log row.
        base.executa("INSERT INTO SIM958 (TPDOCUMENT, CDTCMCE, DTREFEDOCU, TTPROVORCA) VALUES ('958', '063', '201303', '  ')");
        novaExecucao(QStringLiteral("03"), Responsavel::PR);
        // Equals the sum of the readable totals, 20.25, so the comparison with 612 stays silent
        // and the only log row expected is the one for 1.5O.
        base.estado.TotalFolhaLQ.deixa(20.25, g().chaveTotais());
        escreve(QStringLiteral("958"));
        QCOMPARE(QString::fromLatin1(conteudoArquivo(base.arquivoSaida("FP201303.CPF"))),
                 QStringLiteral("\"958\",\"063\",,\"\",\"\",,\"\",,201303,1.5O,,\r\n"
                                "\"958\",\"063\",,\"\",\"\",,\"\",,201303,20.25,,\r\n"
                                "\"958\",\"063\",,\"\",\"\",,\"\",,201303,  ,,\r\n"));
        QCOMPARE(base.linhasLog(),
                 QStringList{"10|958 - FOLHAS DE PAGAMENTOS|VALOR TOTAL DOS ITENS REMUNERATÓRIOS|VALOR DESTE CAMPO NÃO É "
                             "UM NÚMERO.|\"1.5O\"|VERIFIQUE O ARQUIVO DA FOLHA DE PAGAMENTO (FP) DESTE MÊS E REFAÇA A "
                             "IMPORTAÇÃO.|\"958\",\"063\",,\"\",\"\",,\"\",,201303,1.5O,,"});
        QCOMPARE(base.estado.ValorDocumento, 20.25);
        QVERIFY(g().CdsOficio->locate(QStringLiteral("CODIGO"), QStringLiteral("958")));
        QCOMPARE(g().CdsOficio->field(QStringLiteral("VALOR")).asDecimal().toString(), QStringLiteral("20.2500"));
    }

    // The same January import gives another 954 file under responsibility CA than under PR, hence
    // the separate expected folder. For 955 the chamber has no rows, so there is no file and the
    // status row shows a dash.
    void itensDaCamara()
    {
        novaExecucao(QStringLiteral("01"), Responsavel::CA);
        escreve(QStringLiteral("954"));
        escreve(QStringLiteral("955"));
        base.comparaArquivo(QStringLiteral("IR201301.CPF"), QStringLiteral("generation/folha_ca_01/IR201301.CPF"));
        QVERIFY(!QFile::exists(base.arquivoSaida("ER201301.CPF")));
        QCOMPARE(g().linhasStatus().last().colunas, QStringList{"-"});
    }

    void verificacoes_data()
    {
        QTest::addColumn<QString>("insercao");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("log");   // SEQ|ID|ERRO|CORRIGIR; empty: no error

        // Fields of fewer than five characters are reported with this text; the values below have
        // four letters or only blanks.
        const QString tamanho = QStringLiteral("CONTEÚDO DO CAMPO ESTA MENOR QUE O TAMANHO MÍNIMO (5 CARACTER).");
        QTest::newRow("956 expedient of letters only")
            << "INSERT INTO SIM956 (CDTCMCE, DTREFEDOCU, CDCPFAGENT, NUEXPECONS) VALUES ('063', '201304', '123', 'ABC')"
            << "956"
            << "11|CPF do Agente Publ.: 123|Numero do Expediente da Concessão não foi Informado.|ABC";
        // One digit is enough: A1 passes although it is shorter than the rejected ABC.
        QTest::newRow("956 expedient with a digit")
            << "INSERT INTO SIM956 (CDTCMCE, DTREFEDOCU, CDCPFAGENT, NUEXPECONS) VALUES ('063', '201304', '123', 'A1')"
            << "956" << "";
        // AN A has four characters, blank included. The address is long enough, so the name is the
        // only field reported.
        QTest::newRow("952 pensioner's short name")
            << "INSERT INTO SIM952 (CDTCMCE, DTREFEDOCU, NOMEPENSIO, ENDEREPENS) VALUES ('063', '201304', 'AN A', "
               "'RUA DAS FLORES')"
            << "952" << "16|NOME DO PENSIONISTA|" + tamanho + "|CAMPO COM TAMANHO INVÁLIDO. VALOR DO CAMPO: \"AN A\" ";
        // For a field of blanks the log does not quote the value, unlike the short name above.
        QTest::newRow("955 description of blanks")
            << "INSERT INTO SIM955 (CDTCMCE, DTREFEDOCU, DEITEMREMU) VALUES ('063', '201304', '   ')"
            << "955" << "5|DESCRIÇÃO DO ITEM REMUNERATÓRIO EXTINTO|" + tamanho + "|CAMPO COM TAMANHO INVÁLIDO";
        // Both names are filled in with valid lengths so that the address RUAX, with four letters,
        // is the single error.
        QTest::newRow("951 agent's address of four letters")
            << "INSERT INTO SIM951 (CDTCMCE, DTREFEDOCU, NOMEAGENTE, NOMEMAE, ENDEREAGEN) VALUES ('063', '201304', "
               "'JOSE DA SILVA', 'MARIA DA SILVA', 'RUAX')"
            << "951" << "35|ENDEREÇO DO AGENTE PÚBLICO|" + tamanho + "|CAMPO COM TAMANHO INVÁLIDO. VALOR DO CAMPO: \"RUAX\" ";
    }

    void verificacoes()
    {
        QFETCH(QString, insercao);
        QFETCH(QString, codigo);
        QFETCH(QString, log);
        base.executa(insercao);
        novaExecucao(QStringLiteral("04"), Responsavel::PR);
        escreve(codigo);
        const QString tabela = QStringLiteral("SIM") + codigo;
        // Deleted after writing but before the checks, because a failed check returns at once and
        // the row left behind would enter the April documents of the next cases.
        base.executa(QStringLiteral("DELETE FROM ") + tabela + QStringLiteral(" WHERE DTREFEDOCU = '201304'"));
        QStringList obtido;
        for (const QString &linha : base.linhasLog()) {
            const QStringList c = linha.split(u'|');
            // Keeps the sequence, field, error and value columns, that is 0, 2, 3 and 4 of the
            // row. The document name and the solution are left out of the comparison, and column
            // 6, the record's line, only has to be filled.
            obtido << QStringList{c.at(0), c.at(2), c.at(3), c.at(4)}.join(u'|');
            QVERIFY2(!c.at(6).isEmpty(), "the log row carries the record's line");
        }
        QCOMPARE(obtido, log.isEmpty() ? QStringList() : QStringList{log});
        QCOMPARE(g().linhasStatus().last().imagem, int(log.isEmpty() ? ImagemGravado : ImagemErros));
    }

    // A whole run of January with the payroll group: the municipality code
    // typed with fewer digits, or blanks around it, finds the payroll rows
    // of the court's three-digit code, and the documents carry that code.
    void municipioDigitadoNaExecucao_data()
    {
        QTest::addColumn<QString>("digitado");
        // The typed 63 has to be padded to 063, the code stored in the payroll rows; in the next
        // case the blanks must be trimmed first.
        QTest::newRow("two digits") << "63";
        QTest::newRow("blanks around") << " 63 ";
        QTest::newRow("three digits") << "063";
    }
    void municipioDigitadoNaExecucao()
    {
        QFETCH(QString, digitado);
        Escolhas e = base.escolhasDoMes(QStringLiteral("01"), Responsavel::PR);
        e.EdMunicipio = digitado;
        e.CheckTOD = false;
        for (const GrupoDocumentos &grupo : gruposDocumentos())
            e.*grupo.marcado = grupo.caixa == QLatin1String("CheckCPF");
        // Removes the month's output folder, where earlier tests wrote files of the same names, so
        // the files compared below can only come from this run.
        QDir(caminhoNativo(e.EdCaminho + QStringLiteral("01"))).removeRecursively();
        base.caixas().clear();
        // Goes through the complete run instead of calling single writers, because the typed code
        // is part of the choices passed to executa. The call to inicia comes first.
        ExecucaoGeracao execucao(g());
        execucao.inicia();
        QCOMPARE(execucao.executa(e).fim, ResultadoExecucao::Fim::Concluida);
        for (const QString &tipo : QStringList{"AP", "DS", "RA", "IR", "ER", "CR", "SR", "AF"}) {
            const QString arquivo = tipo + QStringLiteral("201301.CPF");
            base.comparaArquivo(arquivo, QStringLiteral("generation/folha_01/") + arquivo);
        }
    }

    // The imported rows belong to municipality 063, so a run for 064 finds none even though
    // January was imported. 951 then leaves no file, while the mandatory 958 leaves an empty one
    // and accounts for the single log row.
    void outroMunicipio()
    {
        novaExecucao(QStringLiteral("01"), Responsavel::PR);
        base.estado.CodigoMunicipio = QStringLiteral("064");
        escreve(QStringLiteral("951"));
        escreve(QStringLiteral("958"));
        QVERIFY(!QFile::exists(base.arquivoSaida("AP201301.CPF")));
        QCOMPARE(conteudoArquivo(base.arquivoSaida("FP201301.CPF")), QByteArray());
        QCOMPARE(base.linhasLog().size(), 1);
    }
};

QTEST_MAIN(TstEscritoresCpf)
#include "tst_escritores_cpf.moc"
