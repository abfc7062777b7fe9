// The budget documents (.ORC) of the budget run on the fixture budget: each
// document against its hand-written expected file and error-log rows, the
// cover-letter row, documents without records, and the budget law's total,
// percentage and dates in the cases the parameters leave open.

#include "geracao_teste.h"

#include <QtTest>

using namespace geracao;

// Runs the writers of documents 200 to 205 through the shared fixture `base` and checks what they
// leave behind: the file, the log rows, the panel line and the cover-letter row. Each test is a
// pair, where the `_data` slot fills a table and the slot of the same name runs once per row.
// `documento` leaves the whole comparison to the fixture, while the other two start a run with
// `novaExecucao`, write one document with `escreve` and then inspect the results. The database in
// `base` is shared by the rows, so a row that needs particular data has to set it up itself.
class TstEscritoresOrc : public QObject
{
    Q_OBJECT

    GeracaoTeste base{Banco::script(QStringLiteral("generation/orc_bal.sql"))};

    Gerador &g() { return base.gerador(); }

private slots:
    // The prefecture and the chamber (the health fund's appropriations stay
    // out of 201 to 205, not out of the total of 200).
    void documento_data()
    {
        QTest::addColumn<CasoDocumento>("caso");
        // Every row shares month 00 and entities 1 and 2; only the code and the file name vary.
        // The name is also that of the expected file, so 200 is compared with
        // generation/orc_bal_00/DO201301.ORC.
        const auto orcamento = [](const QString &codigo, const QString &arquivo) {
            return CasoDocumento{.banco = Banco::script("generation/orc_bal.sql"), .mes = "00", .entidades = "1,2",
                                 .codigo = codigo, .esperado = "generation/orc_bal_00/" + arquivo};
        };
        QTest::newRow("200 budget law") << orcamento("200", "DO201301.ORC");
        QTest::newRow("201 revenue estimate") << orcamento("201", "RE201301.ORC");
        QTest::newRow("202 appropriation per category") << orcamento("202", "DE201301.ORC");
        QTest::newRow("203 projects and activities") << orcamento("203", "PA201301.ORC");
        QTest::newRow("204 elements of projects") << orcamento("204", "EP201301.ORC");
        QTest::newRow("205 programmes") << orcamento("205", "PG201301.ORC");
    }

    void documento()
    {
        QFETCH(CasoDocumento, caso);
        base.verificaDocumento(caso);
    }

    // An entity without appropriations: 201 to 205 leave no file and no
    // cover-letter row; 200 always has its one line.
    void semRegistros_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<bool>("gerado");
        QTest::newRow("200") << "200" << "DO201301.ORC" << true;
        QTest::newRow("201") << "201" << "RE201301.ORC" << false;
        QTest::newRow("202") << "202" << "DE201301.ORC" << false;
        QTest::newRow("203") << "203" << "PA201301.ORC" << false;
        QTest::newRow("204") << "204" << "EP201301.ORC" << false;
        QTest::newRow("205") << "205" << "PG201301.ORC" << false;
    }

    void semRegistros()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, arquivo);
        QFETCH(bool, gerado);
        base.novaExecucao(QStringLiteral("00"), Responsavel::PR, QStringLiteral("9"));
        base.escreve(codigo);
        QCOMPARE(QFile::exists(base.arquivoSaida(arquivo)), gerado);
        // Exactly one cover-letter row for 200 and none for the others, so a row added without its
        // file fails here.
        QCOMPARE(g().CdsOficio->recordCount(), gerado ? 1 : 0);
        // A document without records still reports one panel line. This check also has to come
        // before the `first()` calls below, which need a non-empty list.
        QCOMPARE(base.painel.linhas.size(), 1);
        if (!gerado) {
            QCOMPARE(base.painel.linhas.first().imagem, int(ImagemSemRegistros));
            QCOMPARE(base.painel.linhas.first().colunas, QStringList{QStringLiteral("-")});
        }
    }

    // Fields 4 to 10 of 200 and its log rows ("position|error") for the
    // appropriations and parameters that the statements leave.
    void leiOrcamentaria_data()
    {
        QTest::addColumn<QStringList>("comandos");
        QTest::addColumn<QString>("campos");
        QTest::addColumn<QStringList>("erros");
        const QString umaDotacao = QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, DOTAC) VALUES (1, 7, 1000.00)");
        // The percentage goes into the SQL unquoted, so the text "NULL" becomes a real SQL null
        // and "12.5" a number.
        const auto parametros = [](const QString &codigo, const QString &percentual) {
            return QStringLiteral("INSERT INTO PARAMORC (CODIGO, LEI, PERCE, DTLEI, DTPUBLICACAO) VALUES (%1, '77/2012', "
                                  "%2, DATE '2012-11-30', DATE '2012-12-03')")
                .arg(codigo, percentual);
        };
        // These deletes open every row's statements, so appropriations and parameters left by the
        // script or an earlier row cannot enter the total.
        const QStringList limpa{QStringLiteral("DELETE FROM DESORC"), QStringLiteral("DELETE FROM PARAMORC")};
        QTest::newRow("20 per cent") << limpa + QStringList{umaDotacao, parametros("1", "20")}
                                     << "\"77/2012\",1000.00,20.00,1200.00,20121130,20121130,20121203" << QStringList();
        // The total is 0.10 + 2040.30 = 2040.40, and 12.5 per cent of it is 255.05, which gives
        // 2295.45. The appropriations belong to entities 7 and 8 although the run is for entity 1:
        // the total does not filter by entity.
        QTest::newRow("12.5 per cent of cents")
            << limpa + QStringList{QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, DOTAC) VALUES (1, 7, 0.10)"),
                                   QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, DOTAC) VALUES (2, 8, 2040.30)"),
                                   parametros("1", "12.5")}
            << "\"77/2012\",2040.40,12.50,2295.45,20121130,20121130,20121203" << QStringList();
        QTest::newRow("no percentage") << limpa + QStringList{umaDotacao, parametros("1", "NULL")}
                                       << "\"77/2012\",1000.00,0.00,1000.00,20121130,20121130,20121203"
                                       << QStringList{"6|VALOR DO PERCENTUAL DE SUPLEMENTAÇÃO NÃO INFORMADO"};
        QTest::newRow("zero percentage") << limpa + QStringList{umaDotacao, parametros("1", "0")}
                                         << "\"77/2012\",1000.00,0.00,1000.00,20121130,20121130,20121203"
                                         << QStringList{"6|VALOR DO PERCENTUAL DE SUPLEMENTAÇÃO NÃO INFORMADO"};
        // Code 2 is inserted first, yet the 20 per cent of code 1 is expected: the code decides,
        // not the order of insertion.
        QTest::newRow("first of two parameter rows")
            << limpa + QStringList{umaDotacao, parametros("2", "10"), parametros("1", "20")}
            << "\"77/2012\",1000.00,20.00,1200.00,20121130,20121130,20121203" << QStringList();
        // Missing dates are written as 0 and the law number as an empty quoted text. Only
        // positions 6, 8 and 10 are logged; the empty law number and the second law date in field
        // 9 add no row.
        QTest::newRow("no appropriation, no parameters")
            << limpa << "\"\",0.00,0.00,0.00,0,0,0"
            << QStringList{"6|VALOR DO PERCENTUAL DE SUPLEMENTAÇÃO NÃO INFORMADO", "8|DATA DA LEI NÃO PREENCHIDA",
                           "10|DATA DA PUBLICAÇÃO NÃO PREENCHIDA"};
    }

    void leiOrcamentaria()
    {
        QFETCH(QStringList, comandos);
        QFETCH(QString, campos);
        QFETCH(QStringList, erros);
        base.executa(comandos);
        base.novaExecucao(QStringLiteral("00"), Responsavel::PR, QStringLiteral("1"));
        base.escreve(QStringLiteral("200"));
        // Comparing with a one-element list also proves that the document has a single line. Its
        // period field ends in 00 although the file name ends in 01.
        QCOMPARE(base.linhasDocumento(QStringLiteral("DO201301.ORC")),
                 QStringList{QStringLiteral("\"200\",\"063\",201300,") + campos});
        QStringList log;
        for (const QString &linha : base.linhasLog()) {
            const QStringList partes = linha.split(u'|');
            // Keeps the field position and the error text, the form used in the `erros` column.
            log << partes.at(0) + u'|' + partes.at(3);
            QCOMPARE(partes.at(5), QStringLiteral("INFORME NO MODULO \"ORÇAMENTO\"> PARÂMETROS> ORÇAMENTÁRIO"));
        }
        // Compares number and order too, so a missing row fails here even when the loop had
        // nothing to check.
        QCOMPARE(log, erros);
    }
};

// The class with Q_OBJECT lives in a .cpp file, so its moc output has to be included after it for
// the test to link.
QTEST_MAIN(TstEscritoresOrc)
#include "tst_escritores_orc.moc"
