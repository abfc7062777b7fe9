// The asset documents (.PAT) on the fixture patrimonio.sql: each document of
// January (every earlier movement), February and March (the month only)
// against its hand-written expected file and log rows, movements that agree
// in every column read, a commitment number longer than its field, a month
// without revaluations or write-offs, the kinds of delivery that write them,
// the budget run, and the manager's CPF of 980 to 982.

#include "escritores_pat.h"
#include "geracao_teste.h"

#include <QtTest>

using namespace geracao;
using namespace Qt::StringLiterals;

class TstEscritoresPat : public QObject
{
    Q_OBJECT

    GeracaoTeste base{Banco::script(QStringLiteral("generation/patrimonio.sql"))};

    // A run of the month with only the asset and responsibility groups checked.
    void gera(const QString &mes, Responsavel responsavel, const QString &lista,
              const QString &tipoEnvio = QStringLiteral("X - Padrão"))
    {
        base.novaExecucao(mes, responsavel, lista);
        base.gerador().escolhas.ComboTipoEnvio = tipoEnvio;
        base.executaGrupos({QStringLiteral(".PAT"), QStringLiteral(".CTR")});
    }

private slots:
    void documento_data()
    {
        QTest::addColumn<CasoDocumento>("caso");
        const Banco patrimonio = Banco::script(QStringLiteral("generation/patrimonio.sql"));
        const auto caso = [&](const QString &mes, const QString &lista, const QString &codigo, const QString &arquivo) {
            return CasoDocumento{.banco = patrimonio, .mes = mes, .entidades = lista, .codigo = codigo,
                                 .esperado = u"generation/pat_"_s + mes + u'/' + arquivo};
        };
        const QStringList codigos{"980", "981", "982", "983"};
        const QStringList prefixos{"BP", "BO", "RB", "BN"};
        for (int i = 0; i < codigos.size(); ++i) {
            for (const QString &mes : {u"01"_s, u"02"_s}) {
                QTest::addRow("%s of month %s", qPrintable(codigos[i]), qPrintable(mes))
                    << caso(mes, "1,2,3", codigos[i], prefixos[i] + u"2013"_s + mes + u".PAT"_s);
            }
        }
        // March for the prefecture alone: the chamber's revaluation is not its own.
        QTest::newRow("980 of March, prefecture") << caso("03", "1", "980", "BP201303.PAT");
        QTest::newRow("981 of March, prefecture") << caso("03", "1", "981", "BO201303.PAT");
        QTest::newRow("983 of March, prefecture") << caso("03", "1", "983", "BN201303.PAT");
        // April: movements that differ only in the amount are two lines of
        // 980 (in either order) and of 981, one line of 983.
        CasoDocumento abril980 = caso("04", "1,2,3", "980", "BP201304.PAT");
        abril980.qualquerOrdem = true;
        QTest::newRow("980 of April") << abril980;
        QTest::newRow("981 of April") << caso("04", "1,2,3", "981", "BO201304.PAT");
        QTest::newRow("983 of April") << caso("04", "1,2,3", "983", "BN201304.PAT");
    }

    void documento()
    {
        QFETCH(CasoDocumento, caso);
        base.verificaDocumento(caso);
    }

    // The commitment number of an asset in its eight positions, in a run of
    // March: a five-digit number with its year has nine digits, is cut in
    // the line and logged with the asset and the number as registered;
    // four digits with the year fill the eight.
    void numeroEmpenhoDoBem_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("campo");   // field 8 of the asset's line
        QTest::addColumn<QStringList>("erros");   // its log rows, without the line
        QTest::newRow("five digits and the year")
            << "12345/2013" << "\"12345201\""
            << QStringList{u"8|983 - CONTROLE DE BENS POR NOTAS DE EMPENHOS|BEM: 18108 - EMPENHO: 12345/2013|CONTEÚDO "
                           u"DO CAMPO ESTA MAIOR QUE O TAMANHO MÁXIMO (8 CARACTERES) E FOI CORTADO NO ARQUIVO.|VALOR "
                           u"DO CAMPO: \"123452013\"|O SIM ACEITA NO MÁXIMO 8 DÍGITOS NO NÚMERO DO EMPENHO: VERIFIQUE O "
                           u"NÚMERO DO EMPENHO NO CADASTRO DO BEM."_s};
        QTest::newRow("four digits and the year") << "1234/2013" << "\"12342013\"" << QStringList();
    }

    void numeroEmpenhoDoBem()
    {
        QFETCH(QString, numero);
        QFETCH(QString, campo);
        QFETCH(QStringList, erros);
        base.executa(u"UPDATE PT_CADPAT SET NEMPG_PAT = ? WHERE CODIGO_PAT = 18108"_s, {numero});
        const auto desfaz = qScopeGuard(
            [this] { base.executa(u"UPDATE PT_CADPAT SET NEMPG_PAT = '210/2013' WHERE CODIGO_PAT = 18108"_s); });
        gera(u"03"_s, Responsavel::PR, u"1"_s);
        const QStringList linhas = base.linhasDocumento(u"BN201303.PAT"_s);
        QCOMPARE(linhas.size(), 1);
        QCOMPARE(linhas.first().section(u',', 7, 7), campo);
        QStringList esperados;
        for (const QString &erro : erros)
            esperados << erro + u'|' + linhas.first();
        QCOMPARE(base.linhasLog(u"983"_s), esperados);
        const LinhaStatus *status = base.linhaStatus(u"BN201303.PAT"_s);
        QVERIFY(status);
        QCOMPARE(status->imagem, int(erros.isEmpty() ? ImagemGravado : ImagemErros));
        QCOMPARE(status->colunas.value(0), u"1"_s);
    }

    // A month without revaluations or write-offs of the run's entities: 982
    // is listed without lines and leaves no file and no cover-letter row.
    void mesSemReavaliacoes()
    {
        gera(u"03"_s, Responsavel::PR, u"1"_s);
        base.verificaSemRegistros(u"982"_s, u"RB201303.PAT"_s);
    }

    // The asset documents belong to the specific deliveries (E), the
    // responsibility document to the monthly one (M); the budget run writes neither.
    void tiposDeEnvio_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<int>("responsavel");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("arquivos");
        const QStringList todos{"BP201302.PAT", "BO201302.PAT", "RB201302.PAT", "BN201302.PAT", "RC201302.CTR"};
        QTest::newRow("X, prefecture") << "02" << 0 << "X - Padrão" << todos;
        QTest::newRow("X, managing unit") << "02" << 2 << "X - Padrão" << todos;
        QTest::newRow("E") << "02" << 0 << "E - Motivos Especificos" << todos.mid(0, 4);
        QTest::newRow("M") << "02" << 1 << "M - Mensal" << QStringList{"RC201302.CTR"};
        QTest::newRow("O") << "02" << 0 << "O - Orçamento" << QStringList();
        QTest::newRow("budget") << "00" << 0 << "X - Padrão" << QStringList();
    }

    void tiposDeEnvio()
    {
        QFETCH(QString, mes);
        QFETCH(int, responsavel);
        QFETCH(QString, tipo);
        QFETCH(QStringList, arquivos);
        gera(mes, Responsavel(responsavel), u"1,2,3"_s, tipo);
        QCOMPARE(base.arquivosStatus(), arquivos);
        for (const QString &arquivo : arquivos)
            QVERIFY2(QFile::exists(base.arquivoSaida(arquivo)), qPrintable(arquivo));
    }

    void cpfDoGestor_data()
    {
        QTest::addColumn<QString>("cpf");
        QTest::addColumn<QString>("campo");
        QTest::newRow("punctuated keeps its last digits") << "123.456.789-01" << "\"12345678901\"";
        QTest::newRow("digits only") << "31820467562" << "\"31820467562\"";
        QTest::newRow("10 digits padded") << "9876543210" << "\"09876543210\"";
        QTest::newRow("punctuated, short") << "12.345-6" << "\"00000123456\"";
        QTest::newRow("blanks around") << " 123 456 789 01 " << "\"12345678901\"";
        QTest::newRow("more than 11 digits cut") << "123.456.789-0123" << "\"12345678901\"";
        QTest::newRow("no manager") << "" << "\"\"";
        QTest::newRow("no digit") << "N/D" << "\"\"";
    }

    void cpfDoGestor()
    {
        QFETCH(QString, cpf);
        QFETCH(QString, campo);
        QCOMPARE(geracao::cpfDoGestor(cpf), campo);
    }
};

QTEST_MAIN(TstEscritoresPat)
#include "tst_escritores_pat.moc"
