// The revenue-receipt documents (.DCR) on the fixture month receitas.sql:
// each document against its hand-written expected file and error-log rows,
// the cover-letter rows, 401's comparison with the revenue total that 301
// left in the same run (and the row that says it could not be made),
// documents without receipts; and the derivations of a receipt (document,
// bank, payer) case by case.

#include "escritores_dcr.h"
#include "geracao_teste.h"

#include <QtTest>

using namespace geracao;
using namespace Qt::StringLiterals;
using namespace geracao::receitas;

class TstEscritoresDcr : public QObject
{
    Q_OBJECT

    GeracaoTeste base{Banco::script(QStringLiteral("generation/receitas.sql"))};

    Gerador &g() { return base.gerador(); }

    // A run of March for the prefecture with the chamber and the health fund.
    void marco() { base.novaExecucao(QStringLiteral("03"), Responsavel::PR, QStringLiteral("1,2,3")); }

private slots:
    void documento_data()
    {
        QTest::addColumn<CasoDocumento>("caso");
        const auto marco = [](const QString &codigo, const QString &arquivo, const QStringList &oficio) {
            return CasoDocumento{.banco = Banco::script("generation/receitas.sql"), .mes = "03", .entidades = "1,2,3",
                                 .codigo = codigo, .esperado = "generation/dcr_03/" + arquivo, .oficio = oficio};
        };
        // 401's value is the sum of field 10, annulments included; written
        // without 301, its sum is not checked, which is logged.
        QTest::newRow("401 budget receipts") << marco("401", "TR201303.DCR", {"1||8|1780.75"});
        QTest::newRow("402 budget annulments") << marco("402", "AT201303.DCR", {"1||2|0.00"});
        QTest::newRow("403 extra-budget receipts") << marco("403", "TX201303.DCR", {"1||5|0.00"});
        QTest::newRow("404 extra-budget annulments") << marco("404", "AX201303.DCR", {"1||2|0.00"});
    }

    void documento()
    {
        QFETCH(CasoDocumento, caso);
        base.verificaDocumento(caso);
    }

    // 401 against the revenue of the month that 301 left in this run:
    // compared at two decimals. A total that 301 left in another run, or
    // none, cannot be compared: that is logged, but not in a delivery of a
    // kind that cannot hold 301 (reissues, "A").
    void comparacaoCom301_data()
    {
        QTest::addColumn<double>("total301");
        QTest::addColumn<int>("execucao");       // the run that left it: 0 this one, -1 the one before; 1 none
        QTest::addColumn<QString>("tipoEnvio");
        QTest::addColumn<QString>("erro");       // "ERRO|CORRIGIR|SOLUCAO" of the row; empty: nothing logged
        const QString diferente = u"SOMA DESTE CAMPO ESTA DIFERENTE DO VALOR DECLARADO NO CAMPO 12 DO REGISTRO 301.|"_s;
        const QString naoConferida = u"SOMA DESTE CAMPO NÃO FOI CONFERIDA: O REGISTRO 301 NÃO FOI GERADO NESTA "
                                     u"GERAÇÃO.|VALOR REG. 401: \"1.780,75\" - REG. 301 NÃO GERADO|GERE OS REGISTROS "
                                     u"301 E 401 NA MESMA GERAÇÃO."_s;
        const QString padrao = u"X - Padrão"_s;
        QTest::newRow("equal") << 1780.75 << 0 << padrao << QString();
        QTest::newRow("equal in cents") << 1780.754 << 0 << padrao << QString();
        QTest::newRow("301 above") << 1880.75 << 0 << padrao
                                   << diferente
                + u"VALOR REG. 401: \"1.780,75\" - VALOR REG. 301: \"1.880,75\" = Diferença: \"100,00\"| ---- "_s;
        QTest::newRow("301 below") << 1700.0 << 0 << padrao
                                   << diferente
                + u"VALOR REG. 401: \"1.780,75\" - VALOR REG. 301: \"1.700,00\" = Diferença: \"-80,75\"| ---- "_s;
        QTest::newRow("301 without revenue")
            << 0.0 << 0 << padrao
            << diferente + u"VALOR REG. 401: \"1.780,75\" - VALOR REG. 301: \"0,00\" = Diferença: \"-1.780,75\"| ---- "_s;
        QTest::newRow("left in the run before, equal") << 1780.75 << -1 << padrao << naoConferida;
        QTest::newRow("no 301") << 0.0 << 1 << padrao << naoConferida;
        QTest::newRow("no 301, monthly delivery") << 0.0 << 1 << u"M - Mensal"_s << naoConferida;
        QTest::newRow("no 301, reissue that cannot hold it")
            << 0.0 << 1 << u"A - Reenvios Devido a Atualizações de Dados"_s << QString();
    }

    void comparacaoCom301()
    {
        QFETCH(double, total301);
        QFETCH(int, execucao);
        QFETCH(QString, tipoEnvio);
        QFETCH(QString, erro);
        marco();
        g().escolhas.ComboTipoEnvio = tipoEnvio;
        base.estado.TotalReceitaBR.limpa();
        if (execucao <= 0) {
            ChaveTotal chave = g().chaveTotais();
            chave.Execucao += execucao;
            base.estado.TotalReceitaBR.deixa(total301, chave);
        }
        base.escreve(QStringLiteral("401"));

        // The two short histories of the month are logged in any case.
        const QStringList log = base.linhasLog();
        QCOMPARE(log.size(), erro.isEmpty() ? 2 : 3);
        // The row carries no line of the file.
        if (!erro.isEmpty())
            QCOMPARE(log.last(), u"10|401 - TALÕES DE RECEITAS ORÇAMENTÁRIAS|VALOR DA RECEITA|"_s + erro + u'|');
        QCOMPARE(base.estado.TotalErros, int(log.size()));
        QCOMPARE(base.linhasOficio(), QStringList{"1||8|1780.75"});
        // 401 leaves the total as it found it.
        QCOMPARE(base.estado.TotalReceitaBR.valor(), total301);
    }

    // A run that writes 301 and then 401: the month's revenue agrees.
    void comparacaoNaMesmaExecucao()
    {
        marco();
        base.escreve(QStringLiteral("301"));
        base.escreve(QStringLiteral("401"));
        QCOMPARE(base.estado.TotalReceitaBR.valorPara(g().chaveTotais()), std::optional<double>(1780.75));
        QCOMPARE(base.linhasLog().size(), 2);
        for (const QString &linha : base.linhasLog())
            QVERIFY2(!linha.contains(u"VALOR DA RECEITA"), qPrintable(linha));
    }

    // Documents without receipts leave no file and no cover-letter row; a
    // 401 without lines is not compared with 301.
    void semRegistros_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<int>("responsavel");
        QTest::addColumn<QString>("entidades");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("401 of May") << "05" << 0 << "1,2,3" << "401" << "TR201305.DCR";
        QTest::newRow("402 of the autarchy, no annulment") << "03" << 2 << "4" << "402" << "AT201303.DCR";
        QTest::newRow("403 of the chamber") << "03" << 1 << "2" << "403" << "TX201303.DCR";
        QTest::newRow("404 of May") << "05" << 0 << "1,2,3" << "404" << "AX201305.DCR";
    }

    void semRegistros()
    {
        QFETCH(QString, mes);
        QFETCH(int, responsavel);
        QFETCH(QString, entidades);
        QFETCH(QString, codigo);
        QFETCH(QString, arquivo);
        base.novaExecucao(mes, Responsavel(responsavel), entidades);
        base.estado.TotalReceitaBR.deixa(500.0, g().chaveTotais());
        base.escreve(codigo);
        base.verificaUnicoSemRegistros(codigo, arquivo);
    }

    // Whether a cheque names the receipt's document, decided on its text.
    void chequeValido_data()
    {
        QTest::addColumn<QString>("cheque");
        QTest::addColumn<bool>("valido");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("zeros") << "00000" << false;
        QTest::newRow("123") << "123" << true;
        QTest::newRow("leading zeros") << "000120" << true;
        QTest::newRow("a letter") << "A12" << false;
        QTest::newRow("a blank inside") << "12 3" << false;
        QTest::newRow("a blank after") << "123 " << false;
        QTest::newRow("a hyphen") << "123-4" << false;
        QTest::newRow("beyond 32 bits") << "2147483648" << true;
        QTest::newRow("beyond 64 bits") << "99999999999999999999999" << true;
        QTest::newRow("other digits than 0 to 9") << QStringLiteral("\u0661\u0662") << false;
    }

    void chequeValido()
    {
        QFETCH(QString, cheque);
        QFETCH(bool, valido);
        QCOMPARE(receitas::chequeValido(cheque), valido);
    }

    // Bank (field 15), document number (18) and type (20) of 401 and 403.
    void documento401e403_data()
    {
        QTest::addColumn<QString>("contaContabil");
        QTest::addColumn<QString>("banco");
        QTest::addColumn<QString>("cheque");
        QTest::addColumn<bool>("zeros");   // 401; 403 without
        QTest::addColumn<QString>("bancoDerivado");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("cash ledger, no cheque") << "311101" << "001" << "" << true << "9999" << "00000000000000000077" << "9";
        QTest::newRow("cash ledger, cheque 123") << "311101" << "001" << "123" << true << "9999" << "00000000000000001236"
                                                 << "1";
        QTest::newRow("cash ledger, cheque 123, 403") << "3111" << "001" << "123" << false << "9999" << "1236" << "1";
        QTest::newRow("bank, cheque 0") << "312101" << "104" << "0" << true << "104" << "00000000000000000077" << "2";
        QTest::newRow("bank, cheque with a letter, 403") << "312101" << "104" << "12A" << false << "104" << "77" << "2";
        QTest::newRow("bank, cheque beyond 32 bits") << "312101" << "104" << "2147483648" << true << "104"
                                                     << "00000000021474836488" << "1";
        QTest::newRow("ledger 311 is not 3111") << "311" << "237" << "" << false << "237" << "77" << "2";
        QTest::newRow("cheque longer than the field") << "312101" << "104" << "1234567890123456789012" << true
                                                      << "104" << "12345678901234567890" << "1";
    }

    void documento401e403()
    {
        QFETCH(QString, contaContabil);
        QFETCH(QString, banco);
        QFETCH(QString, cheque);
        QFETCH(bool, zeros);
        QFETCH(QString, bancoDerivado);
        QFETCH(QString, numero);
        QFETCH(QString, tipo);
        const DocumentoReceita d = documentoReceita(contaContabil, banco, cheque, QStringLiteral("77"),
                                                    zeros ? Numeracao::ZerosAVinte : Numeracao::SemZeros);
        QCOMPARE(d.banco, bancoDerivado);
        QCOMPARE(d.numero, numero);
        QCOMPARE(d.tipo, tipo);
    }

    // The payer of a receipt (fields 12 to 14): 401 and 403 spell the entry
    // differently and type a payer without a tax number differently.
    void contribuinte_data()
    {
        QTest::addColumn<bool>("extra");   // 403; 401 without
        QTest::addColumn<QString>("inscricao");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("lancamento");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("identificacao");
        QTest::addColumn<QString>("nomeDerivado");
        QTest::newRow("401 CPF") << false << "123.456.789-09" << " Maria " << "5" << "2" << "12345678909" << "Maria";
        QTest::newRow("401 CNPJ") << false << "12.345.678/0001-95" << "Boa Vista" << "5" << "1" << "12345678000195"
                                  << "Boa Vista";
        QTest::newRow("401 nine digits") << false << "123456789" << "Curta" << "5" << "7" << "123456789" << "Curta";
        QTest::newRow("401 no number") << false << "" << "" << "5" << "7" << "LANCMENTO 5" << "DIVERSOS CONTRIBUINTES";
        QTest::newRow("401 no digits") << false << "ISENTO" << "Feira" << "5" << "7" << "LANCMENTO 5" << "Feira";
        QTest::newRow("401 entry of 11 digits") << false << "" << "   " << "12345678901" << "2"
                                                << "LANCMENTO 12345678901" << "DIVERSOS CONTRIBUINTES";
        QTest::newRow("401 entry of 14 digits") << false << "" << "" << "12345678901234" << "1"
                                                << "LANCMENTO 12345678901234" << "DIVERSOS CONTRIBUINTES";
        QTest::newRow("403 CPF") << true << "123.456.789-09" << "Maria" << "5" << "2" << "12345678909" << "Maria";
        QTest::newRow("403 CNPJ, blank name") << true << "12.345.678/0001-95" << "" << "5" << "1" << "12345678000195"
                                              << "DIVERSOS CONTRIBUINTES";
        QTest::newRow("403 no number, named") << true << "" << "Feira" << "5" << "6" << "LANCAMENTO 5" << "Feira";
        QTest::newRow("403 no number, blank name") << true << "" << "  " << "5" << "7" << "LANCAMENTO 5"
                                                   << "DIVERSOS CONTRIBUINTES";
        QTest::newRow("403 entry of 11 digits") << true << "" << "" << "12345678901" << "7" << "LANCAMENTO 12345678901"
                                                << "DIVERSOS CONTRIBUINTES";
        QTest::newRow("403 nine digits, named") << true << "123456789" << "Curta" << "5" << "6" << "123456789" << "Curta";
        QTest::newRow("403 nine digits, blank name") << true << "123456789" << "" << "5" << "7" << "123456789"
                                                     << "DIVERSOS CONTRIBUINTES";
        QTest::newRow("403 named DIVERSOS CONTRIBUINTES") << true << "" << " DIVERSOS CONTRIBUINTES " << "5" << "7"
                                                          << "LANCAMENTO 5" << "DIVERSOS CONTRIBUINTES";
    }

    void contribuinte()
    {
        QFETCH(bool, extra);
        QFETCH(QString, inscricao);
        QFETCH(QString, nome);
        QFETCH(QString, lancamento);
        QFETCH(QString, tipo);
        QFETCH(QString, identificacao);
        QFETCH(QString, nomeDerivado);
        const Contribuinte c = extra ? contribuinteExtraOrcamentario(inscricao, nome, lancamento)
                                     : contribuinteOrcamentario(inscricao, nome, lancamento);
        QCOMPARE(c.tipo, tipo);
        QCOMPARE(c.identificacao, identificacao);
        QCOMPARE(c.nome, nomeDerivado);
    }
};

QTEST_MAIN(TstEscritoresDcr)
#include "tst_escritores_dcr.moc"
