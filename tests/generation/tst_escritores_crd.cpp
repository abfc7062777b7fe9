// The credit documents (.CRD) on the fixture month creditos.sql: each
// document against its hand-written expected file, the cover-letter rows,
// the chamber's run, documents without movements; and the derivations of a
// movement (number within its date, kinds of credit and resource, law and
// decree texts) case by case.

#include "escritor.h"
#include "escritores_crd.h"
#include "geracao_teste.h"

#include <QtTest>

using namespace geracao;
using namespace Qt::StringLiterals;
using namespace geracao::creditos;

// Each slot with a `_data` partner runs once for every row of that table, so a new case is a new
// row and needs no new code. The document slots share `base`, which holds the fixture database,
// opens a run for a month, a sender and its entities, and gives back what the writers left: file
// lines, cover-letter rows and panel rows. A run must be opened before a document is written. The
// later slots need no run: they call the derivation functions directly with plain values.
class TstEscritoresCrd : public QObject
{
    Q_OBJECT

    GeracaoTeste base{Banco::script(QStringLiteral("generation/creditos.sql"))};

private slots:
    // The prefecture with the chamber, in March.
    void documento_data()
    {
        QTest::addColumn<CasoDocumento>("caso");
        // Holds what the four rows share. `oficio` lists the expected cover-letter rows as number,
        // label, count and value parted by bars; the label stays empty where a document has a
        // single row, as in "1||2|550.75".
        const auto marco = [](const QString &codigo, const QString &arquivo, const QStringList &oficio) {
            return CasoDocumento{.banco = Banco::script("generation/creditos.sql"), .mes = "03", .entidades = "1,2",
                                 .codigo = codigo, .esperado = "generation/crd_03/" + arquivo, .oficio = oficio};
        };
        // 701: the credits by a loan, by excess of revenue and by annulment.
        QTest::newRow("701 additional credits")
            << marco("701", "CA201303.CRD",
                     {u"2|Crédito total|11|1560.00"_s, "3|Suplementar|11|900.00", u"4|Por anulação|11|550.75"_s});
        QTest::newRow("702 annulled allocations") << marco("702", "FA201303.CRD", {"1||2|550.75"});
        QTest::newRow("703 amounts moved out") << marco("703", "RT201303.CRD", {"1||2|0.00"});
        QTest::newRow("704 amounts moved in") << marco("704", "DT201303.CRD", {"1||2|0.00"});
    }

    void documento()
    {
        QFETCH(CasoDocumento, caso);
        base.verificaDocumento(caso);
    }

    // The chamber sends 701 and 702 of its own allocations; 703 and 704 are
    // the prefecture's only.
    void camara()
    {
        base.novaExecucao(QStringLiteral("03"), Responsavel::CA, QStringLiteral("2"));
        base.escreve(QStringLiteral("701"));
        QCOMPARE(base.linhasDocumento(QStringLiteral("CA201303.CRD")),
                 QStringList{u"\"701\",\"063\",201300,20130305,1,\"01\",\"01\",\"01\",\"031\",\"0001\",\"2\",\"001\","
                             u"\"2001\",\"31901100\",201303,\"1.250/13\",\"015/13\",\"S\",\"E\",0.00,100.00,0.00,0.00"_s});
        // The count is 1 in all three rows although only the supplementary amount is not zero: it
        // is the number of lines in the document, not of credits of that kind.
        QCOMPARE(base.linhasOficio(), (QStringList{u"2|Crédito total|1|0.00"_s, "3|Suplementar|1|100.00",
                                                    u"4|Por anulação|1|0.00"_s}));
        for (const QString &codigo : {QStringLiteral("703"), QStringLiteral("704")})
            base.escreve(codigo);
        // The one panel row is that of 701. For the chamber 703 and 704 are not even listed,
        // unlike a document that is listed as having no records.
        QCOMPARE(base.painel.linhas.size(), 1);
    }

    void semRegistros_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("entidades");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("701 of May") << "05" << "1,2" << "701" << "CA201305.CRD";
        QTest::newRow("702 of the chamber") << "03" << "2" << "702" << "FA201303.CRD";
        QTest::newRow("703 of the chamber") << "03" << "2" << "703" << "RT201303.CRD";
        QTest::newRow("704 of May") << "05" << "1,2" << "704" << "DT201305.CRD";
    }

    void semRegistros()
    {
        QFETCH(QString, mes);
        QFETCH(QString, entidades);
        QFETCH(QString, codigo);
        QFETCH(QString, arquivo);
        // The sender is the prefecture even in the rows with entity 2 alone. With the chamber as
        // sender 703 would leave no panel row, and there would be nothing for the check below to
        // find.
        base.novaExecucao(mes, Responsavel::PR, entidades);
        base.escreve(codigo);
        base.verificaUnicoSemRegistros(codigo, arquivo);
    }

    void numeroNaData_data()
    {
        QTest::addColumn<int>("anterior");
        QTest::addColumn<QString>("dataAnterior");
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("numero");
        QTest::newRow("first line") << 0 << "" << "20130305" << 1;
        // Equal dates give the last number plus one, so a start from 0 gives 1 even when the date
        // left over from before is the same.
        QTest::newRow("first line, a date as the last document's") << 0 << "20130305" << "20130305" << 1;
        QTest::newRow("same date") << 1 << "20130305" << "20130305" << 2;
        QTest::newRow("same date again") << 2 << "20130305" << "20130305" << 3;
        QTest::newRow("next date") << 3 << "20130305" << "20130307" << 1;
        // Dates are compared for equality, not order: going back from 20130320 to 20130307
        // restarts at 1 and does not go on to 5.
        QTest::newRow("an earlier date") << 4 << "20130320" << "20130307" << 1;
        QTest::newRow("no date after no date") << 1 << "0" << "0" << 2;
    }

    void numeroNaData()
    {
        QFETCH(int, anterior);
        QFETCH(QString, dataAnterior);
        QFETCH(QString, data);
        QFETCH(int, numero);
        // The qualifier is needed: the slot has the same name and would hide the function. The
        // same holds for the `creditos::` calls below.
        QCOMPARE(geracao::numeroNaData(anterior, dataAnterior, data), numero);
    }

    void tipoCredito_data()
    {
        QTest::addColumn<qint64>("dotacao");   // cents
        QTest::addColumn<QString>("credito");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("no budget") << qint64(0) << "E" << "E";
        QTest::newRow("a budget") << qint64(150000) << "O" << "S";
        QTest::newRow("a cent of budget") << qint64(1) << "" << "S";
        // What counts is whether the budget differs from zero, not its sign.
        QTest::newRow("a negative budget") << qint64(-100) << "O" << "S";
        QTest::newRow("extraordinary without budget") << qint64(0) << "EX" << "X";
        // "EX" is decided before the budget, so 50000.00 of budget still gives "X" and not "S".
        QTest::newRow("extraordinary with budget") << qint64(5000000) << "EX" << "X";
        QTest::newRow("extraordinary, padded") << qint64(100) << "EX " << "X";
        QTest::newRow("lower case is not extraordinary") << qint64(100) << "ex" << "S";
    }

    void tipoCredito()
    {
        QFETCH(qint64, dotacao);
        QFETCH(QString, credito);
        QFETCH(QString, tipo);
        // The second argument is the scale: 150000 with 2 decimals is 1500.00.
        QCOMPARE(creditos::tipoCredito(fb::Decimal(dotacao, 2), credito), tipo);
    }

    void tipoRecurso_data()
    {
        QTest::addColumn<int>("movimento");
        QTest::addColumn<QString>("letra");
        QTest::newRow("0") << 0 << "";
        QTest::newRow("1 annulment") << 1 << "A";
        QTest::newRow("2 excess of revenue") << 2 << "E";
        QTest::newRow("3 surplus") << 3 << "S";
        QTest::newRow("4 loan") << 4 << "O";
        // Movements 3 and 5 share the letter "S"; a number without a letter gives an empty text,
        // not an error.
        QTest::newRow("5 surplus") << 5 << "S";
        QTest::newRow("6") << 6 << "";
        QTest::newRow("8 reallocation") << 8 << "";
        QTest::newRow("9 transfer") << 9 << "";
    }

    void tipoRecurso()
    {
        QFETCH(int, movimento);
        QFETCH(QString, letra);
        QCOMPARE(creditos::tipoRecurso(movimento), letra);
    }

    void numeroAno_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QDate>("data");
        QTest::addColumn<QString>("texto");
        QTest::newRow("law of 2013") << "1.250" << QDate(2013, 2, 20) << "1.250/13";
        QTest::newRow("law of 2012") << "1.252" << QDate(2012, 12, 10) << "1.252/12";
        // An invalid date gives a single "0", which keeps it apart from the year 2000, written
        // "00" in the next row.
        QTest::newRow("law without a date") << "1251" << QDate() << "1251/0";
        QTest::newRow("law of 2000") << "87" << QDate(2000, 6, 1) << "87/00";
        QTest::newRow("no number") << "" << QDate(2013, 3, 5) << "/13";
    }

    void numeroAno()
    {
        QFETCH(QString, numero);
        QFETCH(QDate, data);
        QFETCH(QString, texto);
        QCOMPARE(creditos::numeroAno(numero, data), texto);
    }
};

QTEST_MAIN(TstEscritoresCrd)
#include "tst_escritores_crd.moc"
