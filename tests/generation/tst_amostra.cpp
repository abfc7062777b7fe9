// The sample municipality of db/ (the demo database) in whole runs of the
// month (the run object, as the window starts it), for the prefecture
// consolidated, with some groups checked: which documents each month writes
// and with how many lines, their cover-letter rows, the error-log rows and
// the final message. The extra-budget court codes have been moved as the
// main window's first start moves them.

#include "geracao_teste.h"

#include "documentos.h"
#include "execucao.h"
#include "pastas.h"

#include <QtTest>

using namespace geracao;
using namespace Qt::StringLiterals;

class TstAmostra : public QObject
{
    Q_OBJECT

    GeracaoTeste base{Banco::amostra()};

    // A run of the month with only these groups checked (by extension: ".BAS").
    void executaMes(const QStringList &grupos, const QString &mes)
    {
        Escolhas escolhas = base.escolhasDoMes(mes, Responsavel::PR);
        escolhas.CheckTOD = false;
        for (const GrupoDocumentos &grupo : gruposDocumentos())
            escolhas.*grupo.marcado = grupos.contains(grupo.extensao);
        base.caixas().clear();
        ExecucaoGeracao execucao(base.gerador());
        execucao.inicia();
        const ResultadoExecucao resultado = execucao.executa(escolhas);
        QVERIFY2(resultado.fim == ResultadoExecucao::Fim::Concluida, qPrintable(base.caixas().texts().join(u"; ")));
    }

private slots:
    void initTestCase()
    {
        // The output folder the user chose.
        QVERIFY(QDir().mkpath(caminhoNativo(base.caminhoSaida())));
        base.executa(QStringList{
            u"UPDATE DESDIS SET COD_TCE = BALCO_TCE, BALCO_TCE = NULL WHERE EXTRA = 'S'"_s,
            u"UPDATE RECDIS SET COD_TCE = BALCO_TCE, BALCO_TCE = NULL WHERE EXTRA = 'S'"_s});
    }

    void mes_data()
    {
        QTest::addColumn<QStringList>("grupos");
        QTest::addColumn<QString>("mes");
        // "file|lines|image" of every status row ("+": some lines; "-": none).
        QTest::addColumn<QStringList>("status");
        // "CODIGO|ORDEM|OBS|VALOR" of the cover-letter rows that begin with
        // one of `oficioDe` (the rows of the other documents are not compared).
        QTest::addColumn<QStringList>("oficioDe");
        QTest::addColumn<QStringList>("oficio");
        QTest::addColumn<QStringList>("erros");      // "SEQ|ID|CORRIGIR" of the error log
        QTest::addColumn<QString>("mensagem");
        // "file|n|numbers": field n of every line of the file, as whole numbers.
        QTest::addColumn<QString>("campo");

        const QString sucesso = u"Arquivos Gerados Com Sucesso!"_s;
        const QString comErro = u"Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"_s;
        const auto escritos = [](const QStringList &arquivos) {
            QStringList status;
            for (const QString &arquivo : arquivos)
                status << arquivo + u"|+|1"_s;
            return status;
        };
        const QStringList balancetesMarco = escritos({"BR201303.BAL", "BD201303.BAL", "RX201303.BAL", "DX201303.BAL"});

        QTest::newRow("registers, budget")
            << QStringList{".BAS"} << "00" << escritos({"OR201301.BAS", "UO201301.BAS"}) << QStringList()
            << QStringList() << QStringList() << sucesso << QString();
        QTest::newRow("registers, January")
            << QStringList{".BAS"} << "01"
            << escritos({"GE201301.BAS", "CB201301.BAS", "XC201301.BAS", "UG201301.BAS", "OD201301.BAS"})
            << QStringList() << QStringList() << QStringList() << sucesso << QString();
        // The month decides which of the budget and trial-balance documents are written.
        QTest::newRow("budget and trial balances, budget")
            << QStringList{".ORC", ".BAL"} << "00"
            << escritos({"DO201301.ORC", "RE201301.ORC", "DE201301.ORC", "PA201301.ORC", "EP201301.ORC", "PG201301.ORC"})
            << QStringList() << QStringList() << QStringList() << sucesso << QString();
        // In March the daily allowance of commitment 103 (320.00) and the
        // FUNDEB payroll in two parts (30,000.00 and 15,000.00) were paid on
        // budget allocations.
        QTest::newRow("budget and trial balances, March")
            << QStringList{".ORC", ".BAL"} << "03" << balancetesMarco << QStringList{"302|4|"}
            << QStringList{"302|4|Pago|45320.00"} << QStringList() << sucesso << QString();

        // January holds every earlier incorporation (five assets) and the
        // January write-off; March four incorporations, a revaluation and a write-off.
        QTest::newRow("assets and responsibility, January")
            << QStringList{".PAT", ".CTR"} << "01"
            << QStringList{"BP201301.PAT|5|1", "BO201301.PAT|5|1", "RB201301.PAT|1|1", "BN201301.PAT|5|1",
                           "RC201301.CTR|1|1"}
            << QStringList() << QStringList() << QStringList() << sucesso << QString();
        QTest::newRow("assets and responsibility, March")
            << QStringList{".PAT", ".CTR"} << "03"
            << QStringList{"BP201303.PAT|4|1", "BO201303.PAT|4|1", "RB201303.PAT|2|1", "BN201303.PAT|4|1",
                           "RC201303.CTR|1|1"}
            << QStringList() << QStringList() << QStringList() << sucesso << QString();

        // 401 agrees with 301.
        QTest::newRow("revenue receipts and credits, March")
            << QStringList{".BAL", ".DCR", ".CRD"} << "03"
            << balancetesMarco
                   + QStringList{"TR201303.DCR|12|1", "AT201303.DCR|3|1", "TX201303.DCR|5|1", "AX201303.DCR|1|1",
                                 "CA201303.CRD|7|1", "FA201303.CRD|1|1", "RT201303.CRD|2|1", "DT201303.CRD|2|1"}
            << QStringList{"4", "7"}
            << QStringList{"401|1||886400.30", "402|1||0.00", "403|1||0.00", "404|1||0.00",
                           u"701|2|Crédito total|40000.00"_s, "701|3|Suplementar|30000.00",
                           u"701|4|Por anulação|12000.00"_s, "702|1||12000.00", "703|1||0.00", "704|1||0.00"}
            << QStringList() << sucesso << QString();

        // 604 and 612 agree with 302. 614: the INSS paid over (1100.10) and
        // the ISS paid and reversed (610.00 and -610.00).
        QTest::newRow("expenditure, March")
            << QStringList{".BAL", ".DCD"} << "03"
            << balancetesMarco
                   + escritos({"NE201303.DCD", "NF201303.DCD", "IF201303.DCD", "NP201303.DCD", "CP201303.DCD",
                               "AE201303.DCD", "EF201303.DCD", "RP201303.DCD", "DP201303.DCD", "EL201303.DCD",
                               "EG201303.DCD", "LQ201303.DCD", "PF201303.DCD", "XD201303.DCD", "XE201303.DCD"})
            << QStringList{"6"}
            << QStringList{"601|1||187100.00", "602|1||31250.00", "603|1||0.00", "604|1||0.00", "605|1||0.00",
                           "606|1||0.00", "607|1||0.00", "608|1||187100.00", "609|1||0.00", "610|1||0.00",
                           "611|1||0.00", "612|2|Total|83800.00", "612|3|Folha|48750.00", "613|1||0.00",
                           "614|1||1100.10", "615|1||0.00"}
            << QStringList() << sucesso << QString();

        // The only errors of March are 501's names of the procurement
        // unit's manager, whom the sample does not register: two a line.
        QStringList erros501;
        for (int i = 0; i < 6; ++i)
            erros501 << u"9|Nome do Responsável pelo Parecer Jurídico|CAMPO COM TAMANHO INVÁLIDO"_s
                     << u"14|Nome do Responsável pela Homol. Ratif.|CAMPO COM TAMANHO INVÁLIDO"_s;
        const QStringList oficioLco{"501|1||0.00", "502|1||0.00", "503|1||0.00", "504|1||0.00", "505|1||0.00",
                                    "506|1||0.00", "507|1||0.00", "511|1||0.00", "513|1||0.00"};
        QTest::newRow("procurement, March")
            << QStringList{".LCO"} << "03"
            << QStringList{"LI201303.LCO|6|0", "PE201303.LCO|2|1", "CL201303.LCO|6|1", "MC201303.LCO|6|1",
                           "LT201303.LCO|4|1", "TL201303.LCO|4|1", "DL201303.LCO|3|1", "CO201303.LCO|2|1",
                           "CT201303.LCO|2|1"}
            << QStringList{"5"} << oficioLco << erros501 << comErro << QString();
        // January has only the commissions and their members.
        QTest::newRow("procurement, January")
            << QStringList{".LCO"} << "01"
            << QStringList{"LI201301.LCO|-|3", "PE201301.LCO|-|3", "CL201301.LCO|6|1", "MC201301.LCO|6|1",
                           "LT201301.LCO|-|3", "TL201301.LCO|-|3", "DL201301.LCO|-|3", "CO201301.LCO|-|3",
                           "CT201301.LCO|-|3"}
            << QStringList{"5"} << QStringList{"503|1||0.00", "504|1||0.00"} << QStringList() << sucesso
            << QString();

        // The allowances paid in the month (field 19: their commitments),
        // the transfers received and the works accounted for.
        const QStringList oficioOut{"805|1||0.00", "807|1||0.00"};
        QTest::newRow("other documents and works, January")
            << QStringList{".OUT", ".OSE"} << "01"
            << QStringList{"DA201301.OUT|1|1", "TF201301.OUT|5|1", "OS201301.OSE|-|3"} << QStringList{"8", "9"}
            << oficioOut << QStringList() << sucesso << "DA201301.OUT|19|101";
        // The allowance liquidated on 31 January and paid on 1 February is here.
        QTest::newRow("other documents and works, February")
            << QStringList{".OUT", ".OSE"} << "02"
            << QStringList{"DA201302.OUT|2|1", "TF201302.OUT|5|1", "OS201302.OSE|1|1"} << QStringList{"8", "9"}
            << oficioOut + QStringList{"901|1||0.00"} << QStringList() << sucesso << "DA201302.OUT|19|102,102";
        // The allowance liquidated on 28 February and paid on 4 March.
        QTest::newRow("other documents and works, March")
            << QStringList{".OUT", ".OSE"} << "03"
            << QStringList{"DA201303.OUT|1|1", "TF201303.OUT|5|1", "OS201303.OSE|2|1"} << QStringList{"8", "9"}
            << oficioOut + QStringList{"901|1||0.00"} << QStringList() << sucesso << "DA201303.OUT|19|103";
    }

    void mes()
    {
        QFETCH(QStringList, grupos);
        QFETCH(QString, mes);
        QFETCH(QStringList, status);
        QFETCH(QStringList, oficioDe);
        QFETCH(QStringList, oficio);
        QFETCH(QStringList, erros);
        QFETCH(QString, mensagem);
        QFETCH(QString, campo);
        executaMes(grupos, mes);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(base.caixas().texts(), QStringList{mensagem});

        // The status rows; a row with lines has its file, a row without none.
        QStringList linhas;
        QHash<QString, int> linhasDoArquivo;
        for (const LinhaStatus &linha : base.gerador().linhasStatus()) {
            const QString contagem = linha.colunas.value(0);
            const bool comLinhas = contagem != u"-";
            QVERIFY2(QFileInfo::exists(base.arquivoSaida(linha.arquivo)) == comLinhas, qPrintable(linha.arquivo));
            if (comLinhas)
                linhasDoArquivo.insert(linha.arquivo, contagem.toInt());
            const bool algumas = comLinhas && contagem.toInt() > 0;
            const int indice = int(linhas.size());
            const QString esperada = status.value(indice);
            const bool qualquer = esperada.section(u'|', 1, 1) == u"+";
            linhas << linha.arquivo + u'|' + (qualquer && algumas ? u"+"_s : contagem) + u'|'
                    + QString::number(linha.imagem);
        }
        QCOMPARE(linhas, status);

        // The cover-letter rows, each with the lines of its file.
        QStringList linhasOficio;
        ds::Dataset *o = base.gerador().CdsOficio;
        for (o->first(); !o->eof(); o->next()) {
            QCOMPARE(o->field("LINHAS").asInteger(), linhasDoArquivo.value(o->field("ARQUIVO").asString(), -1));
            const QString linha = QStringLiteral("%1|%2|%3|%4")
                                      .arg(o->field("CODIGO").asString())
                                      .arg(o->field("ORDEM").asInteger())
                                      .arg(o->field("OBS").asString(),
                                           o->field("VALOR").asDecimal().rescaled(2).toString());
            for (const QString &inicio : oficioDe) {
                if (linha.startsWith(inicio)) {
                    linhasOficio << linha;
                    break;
                }
            }
        }
        QCOMPARE(linhasOficio, oficio);
        if (oficio.contains(u"302|4|Pago|45320.00"_s))
            QCOMPARE(base.estado.TotalPagoBD.valorPara(base.gerador().chaveTotais()), std::optional<double>(45320.0));

        QStringList log;
        for (const QString &linha : base.linhasLog())
            log << linha.section(u'|', 0, 0) + u'|' + linha.section(u'|', 2, 2) + u'|' + linha.section(u'|', 4, 4);
        QCOMPARE(log, erros);

        if (campo.isEmpty())
            return;
        // Texts hold no comma once cleaned, so the fields split at the commas.
        QStringList numeros;
        const int n = campo.section(u'|', 1, 1).toInt() - 1;
        for (const QString &linha : base.linhasDocumento(campo.section(u'|', 0, 0)))
            numeros << QString::number(linha.section(u',', n, n).remove(u'"').toInt());
        QCOMPARE(numeros.join(u','), campo.section(u'|', 2));
    }

    // March with a payment whose sign differs from its commitment's, on the
    // maintenance of the health post's generator (commitment 14004, 900.00):
    // 604 writes its lines by the commitment's sign (the reversal has its
    // line, the payment of an annulment has none) and counts the payments as
    // 302 does, each by its own sign, so the month agrees with 302 and ends
    // without errors.
    void pagamentoDeSinalContrario_data()
    {
        QTest::addColumn<QStringList>("fixture");
        QTest::addColumn<QString>("empenho");        // field 7 of the commitment's 604 lines
        QTest::addColumn<QStringList>("valores");    // field 13 of those lines
        QTest::addColumn<QString>("pago");           // the value of 302's "Pago" row
        const auto pagamento = [](const QString &valores) {
            return u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VADEM) VALUES (%1)"_s.arg(valores);
        };
        QTest::newRow("paid 100.00, then -40.00 reversed")
            << QStringList{pagamento(u"14004, 1, DATE '2013-03-18', 100.00"_s),
                           pagamento(u"14004, 2, DATE '2013-03-19', -40.00"_s)}
            << "\"00014004\"" << QStringList{"100.00", "-40.00"} << "45420.00";
        QTest::newRow("an annulment of -30.00 paid 30.00")
            << QStringList{u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CATEC, CATEGORIA, GRUPO, "
                           u"ELEMENTO, TPEM, PRODU, PKEMPA) VALUES (15100, 15100, 9, 14004, TIMESTAMP '2013-03-20 "
                           u"00:00:00', -30.00, '3.3.90.36.00', '3', '3', '36', 'OR', "
                           u"'Anulação: manutenção não realizada', 14004)"_s,
                           pagamento(u"15100, 1, DATE '2013-03-21', 30.00"_s)}
            << "\"00015100\"" << QStringList() << "45350.00";
    }

    void pagamentoDeSinalContrario()
    {
        QFETCH(QStringList, fixture);
        QFETCH(QString, empenho);
        QFETCH(QStringList, valores);
        QFETCH(QString, pago);
        base.executa(fixture);
        const auto desfaz = qScopeGuard([this] {
            base.executa(QStringList{u"DELETE FROM DESSUB WHERE PKEMP IN (14004, 15100)"_s,
                                     u"DELETE FROM DESPES WHERE PKEMP = 15100"_s});
        });
        executaMes({u".BAL"_s, u".DCD"_s}, u"03"_s);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(base.caixas().texts(), QStringList{u"Arquivos Gerados Com Sucesso!"_s});
        QCOMPARE(base.linhasLog(), QStringList());
        QStringList pagoBD;
        for (const QString &linha : base.linhasOficio(true)) {
            if (linha.startsWith(u"302|4|Pago|"))
                pagoBD << linha.section(u'|', 4);
        }
        QCOMPARE(pagoBD, QStringList{pago});
        QStringList doEmpenho;
        for (const QString &linha : base.linhasDocumento(u"NP201303.DCD"_s)) {
            if (linha.section(u',', 6, 6) == empenho)
                doEmpenho << linha.section(u',', 12, 12);
        }
        QCOMPARE(doEmpenho, valores);
    }

    // The school's contract, referred to by three commitments, is written
    // once with its contractor, naming the manager of the education
    // department (the unit of its commitments).
    void contratoDaEscolaUmaVez()
    {
        executaMes({u".LCO"_s}, u"03"_s);
        for (const QString &arquivo : {u"CO201303.LCO"_s, u"CT201303.LCO"_s}) {
            const QStringList escola = base.linhasDocumento(arquivo).filter(u",\"160012013\","_s);
            QCOMPARE(escola.size(), 1);
            QCOMPARE(escola.first().section(u',', 2, 2), u"\"64193728528\""_s);
        }
    }
};

QTEST_MAIN(TstAmostra)
#include "tst_amostra.moc"
