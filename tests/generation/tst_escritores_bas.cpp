// The register documents (.BAS) on a fixture database: each document
// against its hand-written expected file and error-log rows.

#include "geracao_teste.h"


#include <QtTest>

using namespace geracao;

// Checks register documents one by one: documento_data describes each case as a CasoDocumento, and
// documento passes it to the shared fixture, which generates the document and compares it with the
// expected file. The member base and the cases name the same SQL script, so a change to
// registros.sql can shift any of the expected files.
class TstEscritoresBas : public QObject
{
    Q_OBJECT

    GeracaoTeste base{Banco::script(QStringLiteral("generation/registros.sql"))};

private slots:
    void documento_data()
    {
        QTest::addColumn<CasoDocumento>("caso");
        const Banco registros = Banco::script(QStringLiteral("generation/registros.sql"));
        // Sets neither responsavel nor entidades, so these cases run with the defaults of
        // CasoDocumento; a case that needs others, such as entity 3, is spelled out below.
        const auto marco = [&](const QString &codigo, const QString &arquivo) {
            return CasoDocumento{.banco = registros, .mes = "03", .codigo = codigo,
                                 .esperado = "generation/pr_03/" + arquivo};
        };
        // Month 00 is the budget, yet its files carry January in their names: 103 gives
        // OR201301.BAS.
        const auto orcamento = [&](const QString &codigo, const QString &arquivo) {
            return CasoDocumento{.banco = registros, .mes = "00", .entidades = "1,2", .codigo = codigo,
                                 .esperado = "generation/orc_00/" + arquivo};
        };
        QTest::newRow("101 managers") << marco("101", "GE201303.BAS");
        QTest::newRow("106 accounts of March") << marco("106", "CB201303.BAS");
        QTest::newRow("107 extra-budget accounts") << marco("107", "XC201303.BAS");
        QTest::newRow("108 managing units") << marco("108", "UG201303.BAS");
        QTest::newRow("109 authorisers") << marco("109", "OD201303.BAS");
        QTest::newRow("103 organs, budget") << orcamento("103", "OR201301.BAS");
        QTest::newRow("104 budget units, budget") << orcamento("104", "UO201301.BAS");
        // The unit has no court codes: 101 stops the run after it.
        QTest::newRow("101 unit without court codes")
            << CasoDocumento{.banco = registros, .mes = "03", .entidades = "3", .codigo = "101",
                             .esperado = "generation/fundo_03/GE201303.BAS", .interrompe = true};
        // Same document as above, but for responsibility CA and entity 2, hence its own expected
        // folder.
        QTest::newRow("108 of the chamber")
            << CasoDocumento{.banco = registros, .mes = "03", .responsavel = Responsavel::CA, .entidades = "2",
                             .codigo = "108", .esperado = "generation/ca_03/UG201303.BAS"};
    }

    void documento()
    {
        QFETCH(CasoDocumento, caso);
        base.verificaDocumento(caso);
    }
};

QTEST_MAIN(TstEscritoresBas)
#include "tst_escritores_bas.moc"
