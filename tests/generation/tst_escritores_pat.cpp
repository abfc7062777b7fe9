// The asset documents (.PAT) on the fixture patrimonio.sql: each document of
// January (every earlier movement), February and March (the month only)
// against its hand-written expected file and log rows, movements that agree
// in every column read, a month without revaluations or write-offs, the
// kinds of delivery that write them, the budget run, and the manager's CPF
// of 980 to 982.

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
