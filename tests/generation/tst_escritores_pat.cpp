// The asset documents (.PAT) on the fixture patrimonio.sql: each document of
// January (every earlier movement), February and March (the month only)
// against its hand-written expected file and log rows, movements that agree
// in every column read, a month without revaluations or write-offs, the
// kinds of delivery that write them, the budget run, and the manager's CPF
// of 980 to 982.

#include "base_pat_ctr.h"
#include "escritores_pat.h"

#include <QtTest>

using namespace geracao;

class TstEscritoresPat : public QObject
{
    Q_OBJECT

    BaseGeracao base;

private slots:
    void initTestCase()
    {
        QVERIFY(base.prepara(QStringLiteral("patrimonio.sql")));
    }

    void cleanupTestCase()
    {
        base.encerra();
    }

    void documento_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<bool>("ordenado");
        const QStringList codigos{"980", "981", "982", "983"};
        const QStringList prefixos{"BP", "BO", "RB", "BN"};
        for (int i = 0; i < codigos.size(); ++i) {
            for (const QString &mes : {u"01"_s, u"02"_s}) {
                QTest::addRow("%s of month %s", qPrintable(codigos[i]), qPrintable(mes))
                    << mes << "1,2,3" << codigos[i] << prefixos[i] + u"2013"_s + mes + u".PAT"_s << true;
            }
        }
        // March for the prefecture alone: the chamber's revaluation is not its own.
        QTest::newRow("980 of March, prefecture") << "03" << "1" << "980" << "BP201303.PAT" << true;
        QTest::newRow("981 of March, prefecture") << "03" << "1" << "981" << "BO201303.PAT" << true;
        QTest::newRow("983 of March, prefecture") << "03" << "1" << "983" << "BN201303.PAT" << true;
        // April: movements that differ only in the amount are two lines of
        // 980 (in either order) and of 981, one line of 983.
        QTest::newRow("980 of April") << "04" << "1,2,3" << "980" << "BP201304.PAT" << false;
        QTest::newRow("981 of April") << "04" << "1,2,3" << "981" << "BO201304.PAT" << true;
        QTest::newRow("983 of April") << "04" << "1,2,3" << "983" << "BN201304.PAT" << true;
    }

    void documento()
    {
        QFETCH(QString, mes);
        QFETCH(QString, lista);
        QFETCH(QString, codigo);
        QFETCH(QString, arquivo);
        QFETCH(bool, ordenado);
        patctr::gera(base, mes, 0, lista);
        patctr::confere(base, codigo, arquivo, u"pat_"_s + mes + u'/' + arquivo, ordenado);
    }

    // A month without revaluations or write-offs of the run's entities: 982
    // is listed without lines and leaves no file and no cover-letter row.
    void mesSemReavaliacoes()
    {
        patctr::gera(base, u"03"_s, 0, u"1"_s);
        patctr::confereSemRegistros(base, u"982"_s, u"RB201303.PAT"_s);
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
        patctr::gera(base, mes, responsavel, u"1,2,3"_s, tipo);
        QCOMPARE(patctr::arquivosStatus(base), arquivos);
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
