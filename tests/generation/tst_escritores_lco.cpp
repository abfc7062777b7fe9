// The procurement documents (.LCO) on a fixture month (Vila Serena, March
// 2013): each document against its hand-written expected file and error-log
// rows, 501 without the manager of the procurement unit, the contract with
// three commitments written once with the manager of its first
// commitment's unit, the contract without commitment written without
// manager and logged, telephones as their digits (more than eleven
// logged), 507's municipality code as the run decides it, the
// group in a run and its delivery kinds; and the codes the documents derive
// (modality, criterion, vehicle, role, publication sequence, municipality).

#include "escritores_lco.h"
#include "execucao.h"
#include "funcoes_tce.h"
#include "geracao_teste.h"

#include <QtTest>

using namespace geracao;
using namespace Qt::StringLiterals;
using namespace geracao::licitacoes;

// Runs the procurement writers against one fixture database and checks both the files they leave
// and the small functions that derive their codes. Qt Test calls each slot once per row of its
// _data partner, and every row works on the same base, so a test that alters a table has to put it
// back for the rows after it. The document tests start a run, set the choices it depends on, let
// the generator write and then read files, panel, log and cover letter through base. The code
// tests call plain functions and touch neither run nor database.
class TstEscritoresLco : public QObject
{
    Q_OBJECT

    GeracaoTeste base{Banco::script(QStringLiteral("generation/licitacoes.sql"))};

    Gerador &g() { return base.gerador(); }

    // A new run of March for the prefecture (entity 1).
    void novaExecucao() { base.novaExecucao(QStringLiteral("03"), Responsavel::PR, QStringLiteral("1")); }

private slots:
    void documento_data()
    {
        QTest::addColumn<CasoDocumento>("caso");
        QTest::addColumn<bool>("semGestor");   // the procurement unit has no manager registered
        // Designated initializers leave the members not named here at their defaults, so these
        // rows set no entities and no cover-letter rows. They must stay in the order in which
        // CasoDocumento declares its members.
        const auto marco = [](const QString &codigo, const QString &esperado) {
            return CasoDocumento{.banco = Banco::script("generation/licitacoes.sql"), .mes = "03", .codigo = codigo,
                                 .esperado = "generation/lco_03/" + esperado};
        };
        // The expected file carries a suffix to tell it from the ordinary 501 one, but the
        // document written keeps its usual name, so arquivo has to be given separately for this
        // row.
        CasoDocumento semGestor = marco("501", "LI201303_sem_gestor.LCO");
        semGestor.arquivo = QStringLiteral("LI201303.LCO");
        QTest::newRow("501 processes and members") << marco("501", "LI201303.LCO") << false;
        QTest::newRow("501 without the unit's manager") << semGestor << true;
        QTest::newRow("502 publications") << marco("502", "PE201303.LCO") << false;
        QTest::newRow("503 commissions") << marco("503", "CL201303.LCO") << false;
        QTest::newRow("504 members and roles") << marco("504", "MC201303.LCO") << false;
        QTest::newRow("505 bidders") << marco("505", "LT201303.LCO") << false;
        QTest::newRow("506 winning items") << marco("506", "TL201303.LCO") << false;
        QTest::newRow("507 allocations") << marco("507", "DL201303.LCO") << false;
        QTest::newRow("511 contracts") << marco("511", "CO201303.LCO") << false;
        QTest::newRow("513 contracted parties") << marco("513", "CT201303.LCO") << false;
    }

    void documento()
    {
        QFETCH(CasoDocumento, caso);
        QFETCH(bool, semGestor);
        // Renaming the unit's code leaves no row under 030110, so the lookup of its manager finds
        // nothing while the row itself is kept for restoring.
        if (semGestor)
            base.executa(QStringLiteral("UPDATE VARUR_GEST SET CODLO = 'SEM' WHERE CODLO = '030110'"));
        base.verificaDocumento(caso);
        // A failed check inside verificaDocumento returns only from that helper, so this still
        // runs and the next row, which expects the ordinary 501, finds the manager again. The
        // update hits every row coded SEM, so the fixture must not use that code itself.
        if (semGestor)
            base.executa(QStringLiteral("UPDATE VARUR_GEST SET CODLO = '030110' WHERE CODLO = 'SEM'"));
    }

    // A contract referred to by three commitments is one line of 511 and of
    // 513; its manager is the one of the unit of its first commitment
    // (earliest date, then lowest key), wherever that commitment moves.
    void contratoComTresEmpenhos_data()
    {
        QTest::addColumn<QString>("antes");    // moves commitments before the run
        QTest::addColumn<QString>("depois");   // puts them back
        QTest::addColumn<QString>("cpf");
        // No SQL is run: the commitments stand as in the fixture, the date ties and the lower key
        // decides, which gives the manager of unit 2201001.
        QTest::newRow("same day, lower key in unit 2201001") << "" << "" << "98765432100";
        // Commitment 10 moves from 25 to 19 March and so becomes the first by date, whatever its
        // key; the expected manager changes with it. The restoring statement must name the date
        // the fixture holds.
        QTest::newRow("earlier commitment in unit 2101001")
            << "UPDATE DESPES SET DATAE = TIMESTAMP '2013-03-19 00:00:00' WHERE PKEMP = 10"
            << "UPDATE DESPES SET DATAE = TIMESTAMP '2013-03-25 00:00:00' WHERE PKEMP = 10" << "12345678909";
    }

    void contratoComTresEmpenhos()
    {
        QFETCH(QString, antes);
        QFETCH(QString, depois);
        QFETCH(QString, cpf);
        // Both documents must pick the same manager, so each row checks both, each in a run of its
        // own with the move applied and undone around it.
        for (const QString &codigo : {QStringLiteral("511"), QStringLiteral("513")}) {
            novaExecucao();
            if (!antes.isEmpty())
                base.executa(antes);
            g().executaEscritor(codigo);
            // The commitment goes back before anything is compared: a failing QCOMPARE returns
            // from this function at once and would leave it moved for the later tests.
            if (!depois.isEmpty())
                base.executa(depois);
            const QString arquivo = (codigo == u"511" ? QStringLiteral("CO") : QStringLiteral("CT")) + u"201303.LCO"_s;
            QStringList doContrato;
            for (const QString &linha : base.linhasDocumento(arquivo)) {
                // Sections count from 0, so this is the fourth field, compared with its quotes.
                // The split knows nothing of quoting: a comma inside one of the first four fields
                // would shift the count.
                if (linha.section(u',', 3, 3) == u"\"0152013\"")
                    doContrato << linha;
            }
            // Three lines here would mean one per commitment instead of one per contract. The
            // check also guards first() below against an empty list.
            QCOMPARE(doContrato.size(), 1);
            QCOMPARE(doContrato.first().section(u',', 2, 2), u'"' + cpf + u'"');
        }
    }

    // 507 takes the entities of the run's municipality code (a number to
    // CODMUNTCE) and writes that code in field 2: typed with fewer digits
    // or with blanks around it, it is the same municipality and the same
    // file.
    void municipio507_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("gerado");
        QTest::newRow("063") << "063" << true;
        QTest::newRow("63") << "63" << true;
        QTest::newRow("blanks around") << " 63 " << true;
        QTest::newRow("a code of no entity") << "065" << false;
    }

    void municipio507()
    {
        QFETCH(QString, digitado);
        QFETCH(bool, gerado);
        novaExecucao();
        // Emptied first, so that the count of zero further down speaks of this run alone.
        base.caixas().clear();
        // The run holds the code twice, as typed in escolhas and as converted in estado. Both are
        // set from the same text before the writer runs, so that they cannot disagree.
        g().escolhas.EdMunicipio = digitado;
        base.estado.CodigoMunicipio = CodigoMunicipioSIM(digitado);
        g().executaEscritor(QStringLiteral("507"));
        QCOMPARE(base.caixas().count(), 0);
        // The panel gets its one line whether or not a file is written; only the content of that
        // line differs.
        QCOMPARE(base.painel.linhas.size(), 1);
        if (gerado) {
            // 063, 63 and 63 between blanks are all held against the same expected file, which
            // proves that the spelling does not reach field 2.
            base.comparaArquivo(QStringLiteral("DL201303.LCO"), QStringLiteral("generation/lco_03/DL201303.LCO"));
        } else {
            QVERIFY(!QFile::exists(base.arquivoSaida(QStringLiteral("DL201303.LCO"))));
            // A code that matches no entity counts as a document without records: a lone hyphen on
            // the panel, no file, no cover-letter row, and nothing in the log.
            QCOMPARE(base.painel.linhas.first().colunas, QStringList{QStringLiteral("-")});
            QCOMPARE(g().CdsOficio->recordCount(), 0);
        }
        QCOMPARE(base.linhasLog(), QStringList());
    }

    // The group in a monthly run writes its nine documents in order; the
    // budget run none. 507 goes only in the deliveries of kind E (and X).
    void grupoNaGeracao_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("arquivos");
        // The order matters as much as the names, since the test compares whole lists: 507 comes
        // after 506 and before 511.
        const QStringList todos{"LI201303.LCO", "PE201303.LCO", "CL201303.LCO", "MC201303.LCO", "LT201303.LCO",
                                "TL201303.LCO", "DL201303.LCO", "CO201303.LCO", "CT201303.LCO"};
        QStringList semDotacoes = todos;
        semDotacoes.removeAll(QStringLiteral("DL201303.LCO"));
        QTest::newRow("March, standard") << "03" << "X - Padrão" << todos;
        QTest::newRow("March, specific reasons") << "03" << "E - Motivos Especificos" << todos;
        QTest::newRow("March, updates") << "03" << "A - Reenvios Devido a Atualizações de Dados" << semDotacoes;
        QTest::newRow("March, monthly") << "03" << "M - Mensal" << QStringList();
        QTest::newRow("budget") << "00" << "X - Padrão" << QStringList();
    }

    void grupoNaGeracao()
    {
        QFETCH(QString, mes);
        QFETCH(QString, tipo);
        QFETCH(QStringList, arquivos);
        base.novaExecucao(mes, Responsavel::PR, QStringLiteral("1"));
        g().escolhas.ComboTipoEnvio = tipo;
        base.executaGrupos({QStringLiteral(".LCO")});
        // An empty expected list means that the group left no document at all, as in the monthly
        // delivery and the budget run.
        QCOMPARE(base.arquivosStatus(), arquivos);
    }

    // --- the codes the documents derive -----------------------------------------------

    void mapas_data()
    {
        QTest::addColumn<QString>("mapa");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("modality CCO2") << "modalidade" << "CCO2" << "1";
        QTest::newRow("modality TOM3") << "modalidade" << "TOM3" << "2";
        QTest::newRow("modality CON4") << "modalidade" << "CON4" << "3";
        QTest::newRow("modality CCO5") << "modalidade" << "CCO5" << "1";
        QTest::newRow("modality TOM6") << "modalidade" << "TOM6" << "2";
        QTest::newRow("modality CON7") << "modalidade" << "CON7" << "3";
        QTest::newRow("modality PP01") << "modalidade" << "PP01" << "6";
        QTest::newRow("modality PE01") << "modalidade" << "PE01" << "6";
        // The modality has to match exactly: lower case or a trailing blank already gives the
        // empty code, which stands for no match. The criterion and vehicle rows below hold the
        // same for case and accents.
        QTest::newRow("modality in lower case") << "modalidade" << "pp01" << "";
        QTest::newRow("modality with a blank") << "modalidade" << "PP01 " << "";
        QTest::newRow("modality empty") << "modalidade" << "" << "";
        QTest::newRow("criterion unit price") << "criterio" << "Menor Preco Unitario" << "1";
        QTest::newRow("criterion global price") << "criterio" << "Menor Preco Global" << "1";
        QTest::newRow("criterion best technique") << "criterio" << "Melhor Tecnica" << "2";
        QTest::newRow("criterion technique and price") << "criterio" << "Tecnica e Preco" << "3";
        QTest::newRow("criterion in upper case") << "criterio" << "MENOR PRECO GLOBAL" << "";
        QTest::newRow("criterion with accents") << "criterio" << "Menor Preço Global" << "";
        QTest::newRow("vehicle union gazette") << "veiculo" << "Diário Oficial da União" << "1";
        QTest::newRow("vehicle state gazette") << "veiculo" << "Diário Oficial do Estado" << "2";
        QTest::newRow("vehicle municipal gazette") << "veiculo" << "Diário Oficial do Município" << "3";
        QTest::newRow("vehicle newspaper") << "veiculo" << "Jornal de Grande Circulação" << "4";
        // The regional newspaper shares code 3 with the municipal gazette and does not follow the
        // other newspaper, which is 4.
        QTest::newRow("vehicle regional newspaper") << "veiculo" << "Jornal Regional" << "3";
        QTest::newRow("vehicle notice board") << "veiculo" << "Quadro de Aviso" << "5";
        QTest::newRow("vehicle others") << "veiculo" << "Outros" << "9";
        QTest::newRow("vehicle without accents") << "veiculo" << "Diario Oficial da Uniao" << "";
    }

    void mapas()
    {
        QFETCH(QString, mapa);
        QFETCH(QString, valor);
        QFETCH(QString, codigo);
        // Whatever is neither modalidade nor criterio goes to the vehicle map, so a misspelt map
        // name in a row would be tested there.
        const QString obtido = mapa == u"modalidade" ? codigoModalidade(valor)
            : mapa == u"criterio"                    ? codigoCriterio(valor)
                                                     : codigoVeiculo(valor);
        QCOMPARE(obtido, codigo);
    }

    void cargo_data()
    {
        QTest::addColumn<QString>("cargo");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("president") << "PRESIDENTE" << "1";
        QTest::newRow("president of the commission") << "Presidente da Comissão" << "1";
        // The role only has to contain the word, in either case, so a prefix or suffix such as "da
        // Comissão" changes nothing.
        QTest::newRow("vice-president") << "Vice-Presidente" << "1";
        QTest::newRow("member in lower case") << "membro" << "2";
        QTest::newRow("full member") << "Membro Titular" << "2";
        QTest::newRow("substitute") << "Suplente" << "3";
        QTest::newRow("second substitute") << "2º SUPLENTE" << "3";
        // Both words occur here; MEMBRO is tried before SUPLENTE, so the result is 2 and not 3.
        // Reordering the map would change it.
        QTest::newRow("substitute member: the map's order") << "Membro Suplente" << "2";
        // Containment runs one way only: E and PRESID are pieces of PRESIDENTE, but the text must
        // hold the whole word.
        QTest::newRow("a letter of the word") << "E" << "";
        QTest::newRow("a piece of the word") << "PRESID" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blanks") << "   " << "";
        QTest::newRow("another role") << "Secretária" << "";
    }

    void cargo()
    {
        QFETCH(QString, cargo);
        QFETCH(QString, codigo);
        QCOMPARE(codigoCargo(cargo), codigo);
    }

    void sequencia_data()
    {
        QTest::addColumn<int>("sequencia");
        QTest::addColumn<QString>("campo");
        // The quotes belong to the value. One digit is padded to two, so 1 becomes 01.
        QTest::newRow("1") << 1 << "\"01\"";
        QTest::newRow("9") << 9 << "\"09\"";
        QTest::newRow("10") << 10 << "\"10\"";
        QTest::newRow("99") << 99 << "\"99\"";
        // The field holds two characters and keeps the leading ones: 100 and 109 both give 10, and
        // 120 gives 12.
        QTest::newRow("100: first two digits") << 100 << "\"10\"";
        QTest::newRow("109") << 109 << "\"10\"";
        QTest::newRow("120") << 120 << "\"12\"";
    }

    void sequencia()
    {
        QFETCH(int, sequencia);
        QFETCH(QString, campo);
        QCOMPARE(sequenciaPublicacao(sequencia), campo);
    }

    void codigoDoMunicipio_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("numero");
        QTest::addColumn<qint64>("codigo");
        QTest::newRow("063") << "063" << true << qint64(63);
        QTest::newRow("63") << "63" << true << qint64(63);
        // Blanks, apostrophe and hyphen are dropped before the conversion, leaving 063, which is
        // 63.
        QTest::newRow("signs among the digits") << " 0'6-3 " << true << qint64(63);
        // Zero is a valid number, distinct from no number at all; hence the optional.
        QTest::newRow("zero") << "000" << true << qint64(0);
        QTest::newRow("largest 64-bit number") << "9223372036854775807" << true << qint64(9223372036854775807LL);
        // One above the largest 64-bit value yields no number instead of wrapping round. The 0 in
        // such rows only fills the column and is not compared.
        QTest::newRow("beyond 64 bits") << "9223372036854775808" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("letters") << "abc" << false << qint64(0);
    }

    void codigoDoMunicipio()
    {
        QFETCH(QString, texto);
        QFETCH(bool, numero);
        QFETCH(qint64, codigo);
        const std::optional<qint64> obtido = codigoMunicipio(texto);
        // Checked first, because a mismatch returns here and so the optional is never dereferenced
        // while empty.
        QCOMPARE(obtido.has_value(), numero);
        if (numero)
            QCOMPARE(*obtido, codigo);
    }
};

QTEST_MAIN(TstEscritoresLco)
#include "tst_escritores_lco.moc"
