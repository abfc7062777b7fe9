// The payment, extra-budget expenditure and transfer documents (.DCD 604,
// 609, 614 ...) on the fixture municipality of March 2013: each document
// against its hand-written expected file, error-log rows and cover-letter
// row; 604 set against the paid total of 302 of its run; commitment numbers
// longer than their field; the derivations of the bank documents, cheques
// and court codes.

#include "escritor.h"
#include "escritores_dcd_pagamentos.h"
#include "geracao_teste.h"
#include "numero_empenho_longo.h"

#include <QtTest>

using namespace geracao;
using namespace Qt::StringLiterals;

class TstEscritoresDcdPagamentos : public QObject
{
    Q_OBJECT

    GeracaoTeste base{Banco::script(QStringLiteral("generation/despesa_pagamentos.sql"))};

    void mes(const QString &mes) { base.novaExecucao(mes, Responsavel::PR, QStringLiteral("1")); }

private slots:
    void documento_data()
    {
        QTest::addColumn<CasoDocumento>("caso");
        QTest::addColumn<QStringList>("antes");    // statements run before the document, undone by `depois`
        QTest::addColumn<QStringList>("depois");
        const auto marco = [](const QString &codigo, const QString &arquivo, const QStringList &oficio) {
            return CasoDocumento{.banco = Banco::script("generation/despesa_pagamentos.sql"), .mes = "03",
                                 .codigo = codigo, .esperado = "generation/dcd_pag_03/" + arquivo, .oficio = oficio};
        };
        // The first payment of 401 adds up two payment orders: its amount
        // still to pay is the commitment's 1000.00, once; the reserve's
        // payment is left out (the cover letter counts the lines written); the
        // unit without manager logs three rows; written without 302, its sum
        // is not checked, which is logged.
        QTest::newRow("604 payment notes") << marco("604", "NP201303.DCD", {"1||3|0.00"}) << QStringList() << QStringList();
        // A cheque with its check digit, a number of letters that gives the
        // commitment and sub-number, an empty one that gives the check digit
        // "0"; agencies and accounts as their digits, zero-padded; the account
        // without bank, agency and account logged; the reserve left out.
        QTest::newRow("605 bank documents") << marco("605", "CP201303.DCD", {"1||4|0.00"}) << QStringList()
                                            << QStringList();
        // 401 is paid twice (and its first payment has two orders): each
        // deduction once; the code with punctuation written as its digits and
        // logged, a blank code logged.
        QTest::newRow("609 deductions") << marco("609", "DP201303.DCD", {"1||3|0.00"}) << QStringList() << QStringList();
        // Selected by the sign of the commitment, not of the payment: a second,
        // positive payment of the annulment 404 comes, a negative payment of
        // the commitment 402 does not.
        CasoDocumento sinais = marco("611", "EG201303_sinais.DCD", {"1||2|0.00"});
        sinais.arquivo = QStringLiteral("EG201303.DCD");
        QTest::newRow("611 reversals, by the commitment's sign")
            << sinais
            << QStringList{"INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VADEM) VALUES (4, 2, DATE '2013-03-22', 50.00)",
                           "INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VADEM) VALUES (2, 2, DATE '2013-03-25', -100.00)"}
            << QStringList{"DELETE FROM DESSUB WHERE NUMSUB = 2 AND PKEMP IN (2, 4)"};
        // The payroll's two payments of the month, the first of two orders summed.
        QTest::newRow("613 payroll payment notes") << marco("613", "PF201303.DCD", {"1||2|0.00"}) << QStringList()
                                                   << QStringList();
        // Within a date the transfers between accounts by their number, then
        // those between entities; cheque "0" is none, a cheque beyond 32 bits is one.
        QTest::newRow("607 transfers") << marco("607", "EF201303.DCD", {"1||4|0.00"}) << QStringList() << QStringList();
        // Two withheld parts of one payment summed; the cash's 9s; cheque
        // numbers beyond 32 bits are cheques; the account without court code
        // gets nine zeros and is logged.
        QTest::newRow("614 extra-budget") << marco("614", "XD201303.DCD", {"1||5|800.00"}) << QStringList()
                                          << QStringList();
        // The court code with punctuation written as its digits and logged;
        // the cheque number without check digit; a blank code logged.
        QTest::newRow("615 reversals") << marco("615", "XE201303.DCD", {"1||2|0.00"}) << QStringList() << QStringList();
    }

    void documento()
    {
        QFETCH(CasoDocumento, caso);
        QFETCH(QStringList, antes);
        QFETCH(QStringList, depois);
        if (!antes.isEmpty())
            base.executa(antes);
        const auto desfaz = qScopeGuard([&] {
            if (!depois.isEmpty())
                base.executa(depois);
        });
        base.verificaDocumento(caso);
    }

    // 604 against the paid total that 302 left in the same run, over the
    // same payments: March's 302 counts the reserve's 500.00, of which 604
    // writes no line, and not a payment on an extra-budget allocation of a
    // budget ledger (7.00), of which 604 writes one. Both count a payment by
    // its own sign, whatever its commitment's: a reversal of 402's payment
    // has its line in 604 and a payment of the annulment 404 has none, and
    // neither is a difference. A payment entered between the two is one; a
    // 302 of another run leaves nothing to compare with.
    void comparacao302_data()
    {
        QTest::addColumn<QString>("mes302");
        QTest::addColumn<QString>("mes604");
        QTest::addColumn<QStringList>("pagamentos");   // "PKEMP|NUMSUB|DTPAG|VADEM" entered before 302
        QTest::addColumn<QString>("pagamentoEntre");   // a payment of 402 entered between 302 and 604
        QTest::addColumn<QStringList>("erros");
        QTest::addColumn<int>("linhas");               // lines of 604
        const QString inicio = u"10|604 - NOTAS DE PAGAMENTOS|VALOR DA NOTA DE PAGAMENTO|"_s;
        QTest::newRow("March") << "03" << "03" << QStringList() << "" << QStringList() << 4;
        QTest::newRow("April") << "04" << "04" << QStringList() << "" << QStringList() << 1;
        QTest::newRow("March, a payment paid 100.00 and reversed -40.00")
            << "03" << "03" << QStringList{"2|2|2013-03-20|100.00", "2|3|2013-03-22|-40.00"} << "" << QStringList() << 6;
        QTest::newRow("March, the annulment paid 30.00")
            << "03" << "03" << QStringList{"4|2|2013-03-22|30.00"} << "" << QStringList() << 4;
        QTest::newRow("March, paid since")
            << "03" << "03" << QStringList() << "100.00"
            << QStringList{inicio
                           + u"SOMA DESTE CAMPO ESTA DIFERENTE DO VALOR DECLARADO NO CAMPO 34 DO REGISTRO 302.|VALOR "
                             u"REG. 604: \"12.100,00\" - VALOR REG. 302: \"12.000,00\" =  Diferença: \"-100,00\"| ---- |"_s}
            << 5;
        QTest::newRow("302 of April, in its own run")
            << "04" << "03" << QStringList() << ""
            << QStringList{inicio
                           + u"SOMA DESTE CAMPO NÃO FOI CONFERIDA: O REGISTRO 302 NÃO FOI GERADO NESTA GERAÇÃO.|VALOR "
                             u"REG. 604: \"12.000,00\" - REG. 302 NÃO GERADO|GERE OS REGISTROS 302 E 604 NA MESMA "
                             u"GERAÇÃO.|"_s}
            << 4;
    }

    void comparacao302()
    {
        QFETCH(QString, mes302);
        QFETCH(QString, mes604);
        QFETCH(QStringList, pagamentos);
        QFETCH(QString, pagamentoEntre);
        QFETCH(QStringList, erros);
        QFETCH(int, linhas);
        // Commitment 409 on an extra-budget allocation of ledger 3211, paid 7.00 in March.
        base.executa(QStringList{
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, DOTAC, EXTRA, BALCO) "
            u"VALUES (7, 1, '20', '010', '01', '2001001', 0, 'S', '321101')"_s,
            u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, PRODU) "
            u"VALUES (9, 409, 7, 2, TIMESTAMP '2013-03-04 00:00:00', 7.00, 'OR', 'Restos a pagar')"_s,
            u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VADEM) VALUES (9, 1, DATE '2013-03-18', 7.00)"_s});
        const auto desfaz = qScopeGuard([this] {
            base.executa(QStringList{u"DELETE FROM DESSUB WHERE PKEMP = 9 OR (PKEMP IN (2, 4) AND NUMSUB > 1)"_s,
                                     u"DELETE FROM DESPES WHERE PKEMP = 9"_s, u"DELETE FROM DESDIS WHERE FICHA = 7"_s});
        });
        for (const QString &pagamento : pagamentos) {
            const QStringList p = pagamento.split(u'|');
            base.executa(u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VADEM) VALUES (?, ?, ?, ?)"_s,
                         {p[0].toInt(), p[1].toInt(), QDate::fromString(p[2], Qt::ISODate), p[3].toDouble()});
        }
        mes(mes302);
        base.escreve(QStringLiteral("302"));
        if (!pagamentoEntre.isEmpty())
            base.executa(u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VADEM) VALUES (2, 2, DATE '2013-03-28', %1)"_s.arg(
                pagamentoEntre));
        if (mes604 != mes302)
            mes(mes604);
        base.escreve(QStringLiteral("604"));
        QStringList comparacao;
        for (const QString &linha : base.linhasLog())
            if (linha.startsWith(u"10|604"))
                comparacao << linha;
        QCOMPARE(comparacao, erros);
        // The extra-budget payment has its line all the same.
        const QStringList np = base.linhasDocumento(u"NP2013"_s + mes604 + u".DCD"_s);
        QCOMPARE(np.size(), linhas);
        if (mes604 == u"03")
            QCOMPARE(np.filter(u"\"00000409\""_s).size(), 1);
    }

    // A commitment number of more than eight digits, in every payment document.
    void numeroEmpenhoLongo_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<int>("pkemp");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<int>("linhas");
        QTest::newRow("604") << "604" << "NP201303.DCD" << 2 << "123456789" << 1;
        QTest::newRow("605, ten digits") << "605" << "CP201303.DCD" << 1 << "1234567890" << 3;
        QTest::newRow("609") << "609" << "DP201303.DCD" << 1 << "123456789" << 3;
        QTest::newRow("611") << "611" << "EG201303.DCD" << 4 << "123456789" << 1;
        QTest::newRow("613") << "613" << "PF201303.DCD" << 1 << "123456789" << 2;
    }

    void numeroEmpenhoLongo()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, arquivo);
        QFETCH(int, pkemp);
        QFETCH(QString, numero);
        QFETCH(int, linhas);
        base.executa(QStringLiteral("UPDATE DESPES SET NEMPG = ? WHERE PKEMP = ?"), {numero.toLongLong(), pkemp});
        const auto desfaz = qScopeGuard(
            [&] { base.executa(QStringLiteral("UPDATE DESPES SET NEMPG = 400 + PKEMP WHERE PKEMP = ?"), {pkemp}); });
        mes(QStringLiteral("03"));
        verificaNumeroEmpenhoLongo(base, codigo, arquivo, numero, QStringLiteral("1"), 7, linhas);
    }

    void cheque_data()
    {
        QTest::addColumn<QString>("cheque");
        QTest::addColumn<bool>("informado");
        QTest::newRow("short") << "4711" << true;
        QTest::newRow("beyond 32 bits") << "98765432109876" << true;
        QTest::newRow("2147483648") << "2147483648" << true;
        QTest::newRow("leading zeros") << "0007" << true;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("zeros") << "000" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("letters") << "TED 77" << false;
        QTest::newRow("sign") << "-5" << false;
    }

    void cheque()
    {
        QFETCH(QString, cheque);
        QFETCH(bool, informado);
        QCOMPARE(chequeInformado(cheque), informado);
    }

    void documentoBancario_data()
    {
        QTest::addColumn<QString>("cheque");
        QTest::addColumn<QString>("numero605");
        QTest::addColumn<QString>("numero607");
        QTest::addColumn<QString>("tipo607");
        QTest::addColumn<QString>("numero615");
        QTest::newRow("cheque 123") << "123" << "1236" << "00000000000000001236" << "1" << "123";
        QTest::newRow("cheque 4711") << "4711" << "47112" << "00000000000000047112" << "1" << "4711";
        QTest::newRow("no cheque") << "" << "0" << "00000000000000000015" << "2" << "9";
        QTest::newRow("zeros") << "000" << "0000" << "00000000000000000015" << "2" << "9";
        QTest::newRow("letters") << "TED 77" << "4011" << "00000000000000000015" << "2" << "9";
    }

    void documentoBancario()
    {
        QFETCH(QString, cheque);
        QFETCH(QString, numero605);
        QFETCH(QString, numero607);
        QFETCH(QString, tipo607);
        QFETCH(QString, numero615);
        QCOMPARE(numeroDocumentoCheque(cheque, QStringLiteral("401"), QStringLiteral("1")), numero605);
        const DocumentoBancario t = documentoTransferencia(cheque, QStringLiteral("15"));
        QCOMPARE(t.numero, numero607);
        QCOMPARE(t.tipo, tipo607);
        QCOMPARE(numeroDocumentoEstorno(cheque, QStringLiteral("9")), numero615);
    }

    void contaExtra_data()
    {
        QTest::addColumn<QString>("balco");
        QTest::addColumn<QString>("cheque");
        QTest::addColumn<QString>("contas");
        QTest::newRow("bank, cheque") << "312100" << "123" << "001|12345|123456|1236|1";
        QTest::newRow("bank, no cheque") << "312100" << "0" << "001|12345|123456|77|2";
        QTest::newRow("cash") << "311110" << "" << "9999|999999|9999999999|77|9";
        QTest::newRow("cash, cheque") << "311100" << "4711" << "9999|999999|9999999999|47112|1";
    }

    void contaExtra()
    {
        QFETCH(QString, balco);
        QFETCH(QString, cheque);
        QFETCH(QString, contas);
        const ContaPagamento c =
            contaPagamentoExtra(balco, QStringLiteral("001"), QStringLiteral("1234-5"), QStringLiteral("12.345-6"), cheque,
                                QStringLiteral("77"));
        QCOMPARE(QStringList({c.banco, c.agencia, c.conta, c.documento.numero, c.documento.tipo}).join(u'|'), contas);
    }

    void codigoTCE_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("digitos");
        QTest::addColumn<bool>("valido");
        QTest::newRow("digits") << "218810101" << "218810101" << true;
        QTest::newRow("blanks around") << " 218810101 " << "218810101" << true;
        QTest::newRow("points") << "2188.101-02" << "218810102" << false;
        QTest::newRow("letter") << "21881010A" << "21881010" << false;
        QTest::newRow("empty") << "" << "" << true;
    }

    void codigoTCE()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, digitos);
        QFETCH(bool, valido);
        const CodigoTCE c = codigoContaExtra(codigo);
        QCOMPARE(c.digitos, digitos);
        QCOMPARE(c.valido, valido);
    }

    void sequencia_data()
    {
        QTest::addColumn<QStringList>("datas");
        QTest::addColumn<QList<int>>("numeros");
        QTest::newRow("three and two") << QStringList{"20130305", "20130305", "20130305", "20130307", "20130307"}
                                       << QList<int>{1, 2, 3, 1, 2};
        QTest::newRow("back to a date") << QStringList{"20130305", "20130307", "20130305"} << QList<int>{1, 1, 1};
    }

    void sequencia()
    {
        QFETCH(QStringList, datas);
        QFETCH(QList<int>, numeros);
        QList<int> obtidos;
        QString anterior;
        int numero = 0;
        for (const QString &data : datas) {
            numero = numeroNaData(numero, anterior, data);
            anterior = data;
            obtidos << numero;
        }
        QCOMPARE(obtidos, numeros);
    }
};

QTEST_MAIN(TstEscritoresDcdPagamentos)
#include "tst_escritores_dcd_pagamentos.moc"
