// The commitment, invoice and liquidation documents (.DCD 601, 602, 603,
// 606, 608, 610, 612) on the fixture municipality of March 2013: each
// document against its hand-written expected file, error-log rows and
// cover-letter rows; the value derivations; the payroll type of a category
// that several patterns match; the payroll total that 612 leaves for 958 in
// the same run; 612 set against the liquidated total of 302; commitment
// numbers longer than their field.

#include "documentos.h"
#include "escritores_dcd_empenhos.h"
#include "geracao_teste.h"
#include "numero_empenho_longo.h"

#include <QtTest>

using namespace geracao;

class TstEscritoresDcdEmpenhos : public QObject
{
    Q_OBJECT

    GeracaoTeste base{Banco::script(QStringLiteral("generation/despesa_empenhos.sql"))};

    Gerador &g() { return base.gerador(); }

    void marco() { base.novaExecucao(QStringLiteral("03"), Responsavel::PR, QStringLiteral("1,2,3")); }
    void escreve(const QString &codigo) { base.escreve(codigo); }

private slots:
    // The prefecture consolidating the chamber and the health fund.
    void documento_data()
    {
        QTest::addColumn<CasoDocumento>("caso");
        const auto marco = [](const QString &codigo, const QString &arquivo, const QStringList &oficio) {
            return CasoDocumento{.banco = Banco::script("generation/despesa_empenhos.sql"), .mes = "03",
                                 .entidades = "1,2,3", .codigo = codigo, .esperado = "generation/dcd_03/" + arquivo,
                                 .oficio = oficio};
        };
        // The payroll category matches two patterns: written once, as payroll.
        QTest::newRow("601 commitments") << marco("601", "NE201303.DCD", {"1||6|15950.50"});
        QTest::newRow("606 annulments") << marco("606", "AE201303.DCD", {"1||2|0.00"});
        QTest::newRow("608 origins") << marco("608", "RP201303.DCD", {"1||6|15950.50"});
        // The first invoice has two payment splits and two payment orders:
        // written and counted once.
        QTest::newRow("602 invoices") << marco("602", "NF201303.DCD", {"1||4|6500.00"});
        // Each item once, under the invoice of its liquidation.
        QTest::newRow("603 items") << marco("603", "IF201303.DCD", {"1||5|0.00"});
        QTest::newRow("612 liquidations") << marco("612", "LQ201303.DCD", {"2|Total|9|18250.50", "3|Folha|9|10400.00"});
        QTest::newRow("610 reversals") << marco("610", "EL201303.DCD", {"1||4|0.00"});
    }

    void documento()
    {
        QFETCH(CasoDocumento, caso);
        base.verificaDocumento(caso);
    }

    // A month without records of any of them: no file, no cover-letter row;
    // 612 still leaves a payroll total of 0 for the month.
    void semRegistros()
    {
        base.novaExecucao(QStringLiteral("05"), Responsavel::PR, QStringLiteral("1,2,3"));
        const QStringList codigos{"601", "602", "603", "606", "608", "610", "612"};
        for (const QString &codigo : codigos)
            escreve(codigo);
        QCOMPARE(base.painel.linhas.size(), codigos.size());
        for (const PainelMemoria::Linha &linha : base.painel.linhas) {
            QCOMPARE(linha.imagem, int(ImagemSemRegistros));
            QVERIFY(!QFile::exists(base.arquivoSaida(linha.arquivo)));
        }
        QCOMPARE(base.linhasOficio(), QStringList());
        QCOMPARE(base.estado.TotalFolhaLQ.valorPara(g().chaveTotais()), std::optional<double>(0.0));
    }

    // A commitment number of more than eight digits, in every commitment,
    // invoice and liquidation document (606 holds the annulment's own
    // number in field 8).
    void numeroEmpenhoLongo_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<int>("pkemp");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<int>("posicao");
        QTest::addColumn<int>("linhas");
        QTest::newRow("601") << "601" << "NE201303.DCD" << 2 << "123456789" << 7 << 1;
        QTest::newRow("602, ten digits") << "602" << "NF201303.DCD" << 2 << "1234567890" << 7 << 2;
        QTest::newRow("603") << "603" << "IF201303.DCD" << 2 << "123456789" << 7 << 4;
        QTest::newRow("606, the annulment") << "606" << "AE201303.DCD" << 6 << "123456789" << 8 << 1;
        QTest::newRow("608") << "608" << "RP201303.DCD" << 2 << "123456789" << 7 << 1;
        QTest::newRow("610") << "610" << "EL201303.DCD" << 2 << "123456789" << 7 << 1;
        QTest::newRow("612") << "612" << "LQ201303.DCD" << 2 << "123456789" << 7 << 3;
    }

    void numeroEmpenhoLongo()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, arquivo);
        QFETCH(int, pkemp);
        QFETCH(QString, numero);
        QFETCH(int, posicao);
        QFETCH(int, linhas);
        base.executa(QStringLiteral("UPDATE DESPES SET NEMPG = ? WHERE PKEMP = ?"), {numero.toLongLong(), pkemp});
        const auto desfaz = qScopeGuard(
            [&] { base.executa(QStringLiteral("UPDATE DESPES SET NEMPG = 300 + PKEMP WHERE PKEMP = ?"), {pkemp}); });
        marco();
        verificaNumeroEmpenhoLongo(base, codigo, arquivo, numero, QStringLiteral("1"), posicao, linhas);
    }

    void autorizacao_data()
    {
        QTest::addColumn<QString>("autorizacao");
        QTest::addColumn<QString>("numero");
        QTest::newRow("leading zeros") << "00123456789" << "123456789";
        QTest::newRow("beyond 32 bits") << "0009876543210987" << "9876543210987";
        QTest::newRow("beyond 15 digits") << "98765432109876543210" << "98765432109876543210";
        QTest::newRow("punctuation") << "231.300.014.001-7" << "2313000140017";
        QTest::newRow("zeros only") << "000" << "0";
        QTest::newRow("no digit") << "N/D" << "0";
        QTest::newRow("empty") << "" << "0";
    }

    void autorizacao()
    {
        QFETCH(QString, autorizacao);
        QFETCH(QString, numero);
        QCOMPARE(numeroAutorizacao(autorizacao), numero);
    }

    void fornecedor_data()
    {
        QTest::addColumn<QString>("tipoEmpresa");
        QTest::addColumn<QString>("insmf");
        QTest::addColumn<QString>("tipoFolha");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("documento");
        QTest::newRow("CPF, no kind") << "" << "123.456.789-09" << "" << "2" << "12345678909";
        QTest::newRow("CNPJ, no kind") << "" << "12.345.678/0001-95" << "" << "1" << "12345678000195";
        QTest::newRow("no document") << "" << "" << "" << "1" << "";
        QTest::newRow("kind given") << "2" << "12.345.678/0001-95" << "" << "2" << "12345678000195";
        QTest::newRow("kind without digit") << "J" << "123.456.789-09" << "" << "2" << "12345678909";
        QTest::newRow("payroll") << "1" << "12.345.678/0001-95" << "F" << "6" << "66666666666";
        QTest::newRow("daily allowances") << "" << "" << "D" << "7" << "77777777777";
        QTest::newRow("other payroll type") << "" << "123.456.789-09" << "X" << "2" << "12345678909";
    }

    void fornecedor()
    {
        QFETCH(QString, tipoEmpresa);
        QFETCH(QString, insmf);
        QFETCH(QString, tipoFolha);
        QFETCH(QString, tipo);
        QFETCH(QString, documento);
        const Fornecedor f = fornecedorSIM(tipoEmpresa, insmf, tipoFolha);
        QCOMPARE(f.tipo, tipo);
        QCOMPARE(f.documento, documento);
    }

    void codigos_data()
    {
        QTest::addColumn<QString>("funcao");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("resultado");
        QTest::newRow("ordinary") << "TPEM" << "OR" << "O";
        QTest::newRow("global") << "TPEM" << "GL" << "G";
        QTest::newRow("estimated") << "TPEM" << "ES" << "E";
        QTest::newRow("unknown kind") << "TPEM" << "1" << "";
        QTest::newRow("exemption") << "LICIT" << "DL" << "D";
        QTest::newRow("waiver") << "LICIT" << "IN" << "I";
        QTest::newRow("lower case") << "LICIT" << "dl" << "N";
        QTest::newRow("no procurement kind") << "LICIT" << "" << "N";
        QTest::newRow("no source") << "ORIGEM" << "" << "P";
        QTest::newRow("source with blanks") << "ORIGEM" << " 9 " << "9";
        QTest::newRow("letter") << "ORIGEM" << "S" << "S";
    }

    void codigos()
    {
        QFETCH(QString, funcao);
        QFETCH(QString, valor);
        QFETCH(QString, resultado);
        if (funcao == QLatin1String("TPEM"))
            QCOMPARE(tipoEmpenhoSIM(valor), resultado);
        else if (funcao == QLatin1String("LICIT"))
            QCOMPARE(modalidadeLicitacao(valor), resultado);
        else
            QCOMPARE(origemRecurso(valor), resultado);
    }

    void origem_data()
    {
        QTest::addColumn<QString>("origem");
        QTest::addColumn<bool>("valida");
        QTest::newRow("P") << "P" << true;
        QTest::newRow("9") << "9" << true;
        QTest::newRow("U") << "U" << true;
        QTest::newRow("X") << "X" << false;
        QTest::newRow("two letters") << "AB" << false;
        // The court's list is tested as a text: a piece of it passes.
        QTest::newRow("piece of the list") << "A,B" << true;
    }

    void origem()
    {
        QFETCH(QString, origem);
        QFETCH(bool, valida);
        QCOMPARE(origemValida(origem), valida);
    }

    void folha_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("folha");
        QTest::newRow("payroll") << "F" << true;
        QTest::newRow("daily allowances") << "D" << true;
        QTest::newRow("none") << "00" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank") << "  " << false;
    }

    void folha()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, folha);
        QCOMPARE(liquidacaoDeFolha(tipo), folha);
    }

    // A pattern of underscores only matches every category and is still a
    // payroll type: the categories without a more specific pattern take it,
    // the others keep theirs, and no commitment comes twice.
    void padraoGeral()
    {
        base.executa({QStringLiteral("INSERT INTO VARUR_FOLHA (CATEC, TIPO) VALUES ('_._.__.__.__', 'X')"),
                 QStringLiteral("INSERT INTO VARUR_FOLHA (CATEC, TIPO) VALUES ('_._.__.__.__', 'F')")});
        marco();
        escreve(QStringLiteral("601"));
        base.executa(QStringLiteral("DELETE FROM VARUR_FOLHA WHERE CATEC = '_._.__.__.__'"));

        QMap<QString, QString> fornecedores;   // commitment -> fields 27 and 28
        for (const QString &linha : base.linhasDocumento(QStringLiteral("NE201303.DCD"))) {
            const QStringList campos = linha.split(u',');
            QVERIFY2(!fornecedores.contains(campos.at(6)), qPrintable("twice: " + campos.at(6)));
            fornecedores.insert(campos.at(6), campos.at(26) + u',' + campos.at(27));
        }
        const QMap<QString, QString> esperado{
            {"\"00000301\"", "\"6\",\"66666666666\""},   // "3.1.90.11.__" payroll
            {"\"00000302\"", "\"6\",\"66666666666\""},   // only the general pattern, "F" before "X"
            {"\"00000303\"", "\"6\",\"66666666666\""},
            {"\"00000304\"", "\"6\",\"66666666666\""},
            {"\"00000305\"", "\"6\",\"66666666666\""},
            {"\"00000311\"", "\"7\",\"77777777777\""},   // its own category, daily allowances
        };
        QCOMPARE(fornecedores, esperado);
        // Payroll commitments have no supplier document to miss.
        QVERIFY(!base.linhasLog().join(u'\n').contains(QLatin1String("CNPJ/CPF DO FORNECEDOR")));
    }

    // 612 and 958 in one run (the expenditure and payroll groups, only these
    // two documents selected): 958 sets its total against the payroll total
    // that 612 has just left.
    void folhaDe612Em958_data()
    {
        QTest::addColumn<QString>("diarias");   // TTPROVORCA of the daily allowances' payroll
        QTest::addColumn<QString>("valor958");  // its cover-letter value
        QTest::addColumn<QStringList>("log958");
        QTest::newRow("equal") << "400.00" << "10400.00" << QStringList();
        QTest::newRow("one cent more")
            << "400.01" << "10400.01"
            << QStringList{QStringLiteral(
                   "10|958 - FOLHAS DE PAGAMENTOS|VALOR TOTAL DOS ITENS REMUNERATÓRIOS|SOMA DESTE CAMPO ESTA DIFERENTE DO "
                   "VALOR DECLARADO NO CAMPO 17 DO REGISTRO 612.|VALOR REG. 958: \"10.400,01\" - VALOR REG. 612: "
                   "\"10.400,00\" = Diferença: \"-0,01\"|VERIFIQUE O SALDO DOS LANÇAMENTOS EMPENHADOS/LIQUIDADOS DE FOLHA "
                   "DE PAGAMENTO DO REGISTRO 612 OU REFAÇA A INTEGRAÇÃO COM A FOLHA.|")};
    }

    void folhaDe612Em958()
    {
        QFETCH(QString, diarias);
        QFETCH(QString, valor958);
        QFETCH(QStringList, log958);
        base.executa(QStringLiteral("UPDATE SIM958 SET TTPROVORCA = '%1' WHERE TPFOPAGAME = '04'").arg(diarias));
        marco();
        for (const DocumentoSIM &d : tabelaDocumentos())
            g().escolhas.CheckXML << ItemCheckXML{d.itemCheckXML(), d.codigo == u"612" || d.codigo == u"958"};
        // No message box either.
        base.executaGrupos({QStringLiteral(".DCD"), QStringLiteral(".CPF")});

        QCOMPARE(base.arquivosStatus(), (QStringList{"LQ201303.DCD", "FP201303.CPF"}));
        QCOMPARE(base.estado.TotalFolhaLQ.valorPara(g().chaveTotais()), std::optional<double>(10400.0));
        QCOMPARE(base.linhasLog(QStringLiteral("958")), log958);
        QCOMPARE(base.linhasOficio(true).filter(QRegularExpression(QStringLiteral("^(612\\|3|958)"))),
                 (QStringList{"612|3|Folha|9|10400.00", "958|1||2|" + valor958}));
    }

    // 612 against the liquidated total of 302: compared when 302 was written
    // in the same run; a 302 written in another run (for another month)
    // leaves nothing to compare with, which is logged.
    void comparacao302_data()
    {
        QTest::addColumn<QString>("mes302");
        QTest::addColumn<QString>("liquidacaoEntre");   // a liquidation entered between 302 and 612
        QTest::addColumn<QStringList>("comparacao");
        QTest::newRow("same run, same total") << "03" << "" << QStringList();
        QTest::newRow("same run, liquidated since")
            << "03" << "1749.50"
            << QStringList{QStringLiteral(
                   "10|612 - LIQUIDAÇÕES|VALOR DA LIQUIDAÇÃO|SOMA DESTE CAMPO ESTA DIFERENTE DO VALOR DECLARADO NO CAMPO 30 "
                   "DO REGISTRO 302.|VALOR REG. 612: \"20.000,00\" - VALOR REG. 302: \"18.250,50\" = Diferença: "
                   "\"-1.749,50\"| ---- |")};
        QTest::newRow("302 of February, in its own run")
            << "02" << "1749.50"
            << QStringList{QStringLiteral(
                   "10|612 - LIQUIDAÇÕES|VALOR DA LIQUIDAÇÃO|SOMA DESTE CAMPO NÃO FOI CONFERIDA: O REGISTRO 302 NÃO FOI "
                   "GERADO NESTA GERAÇÃO.|VALOR REG. 612: \"20.000,00\" - REG. 302 NÃO GERADO|GERE OS REGISTROS 302 E 612 "
                   "NA MESMA GERAÇÃO.|")};
    }

    void comparacao302()
    {
        QFETCH(QString, mes302);
        QFETCH(QString, liquidacaoEntre);
        QFETCH(QStringList, comparacao);
        base.novaExecucao(mes302, Responsavel::PR, QStringLiteral("1,2,3"));
        escreve(QStringLiteral("302"));
        if (!liquidacaoEntre.isEmpty())
            base.executa(QStringLiteral("INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 2, TIMESTAMP "
                                        "'2013-03-29 00:00:00', %1)")
                             .arg(liquidacaoEntre));
        // March's 612 in the same run as 302, or in a run of its own.
        if (mes302 != QLatin1String("03"))
            marco();
        escreve(QStringLiteral("612"));
        if (!liquidacaoEntre.isEmpty())
            base.executa(QStringLiteral("DELETE FROM DESLIQ WHERE PKEMP = 1 AND NUMSUB = 2"));

        QStringList linhasComparacao;
        for (const QString &linha : base.linhasLog())
            if (linha.section(u'|', 2, 2) == QStringLiteral("VALOR DA LIQUIDAÇÃO"))
                linhasComparacao << linha;
        QCOMPARE(linhasComparacao, comparacao);
        if (!comparacao.isEmpty())
            QCOMPARE(base.painel.linhas.last().imagem, int(ImagemErros));
    }
};

QTEST_MAIN(TstEscritoresDcdEmpenhos)
#include "tst_escritores_dcd_empenhos.moc"
