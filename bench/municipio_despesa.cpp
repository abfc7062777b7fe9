// The municipality generator, continued: the creditors and procurement, the
// commitments with their liquidations (invoices and items) and payments
// (orders, bank splits, deductions), the payroll (the SIM951 to SIM959
// tables the payroll import fills, and the payroll commitments that match
// them), the transfers between accounts, the assets and their movements,
// the works and the daily allowances.

#include "municipio_p.h"

#include <cmath>

namespace bench {

namespace {

const QDate kFimDoAno(2013, 12, 31);

// The text comes out year first, so 31 December 2013 gives "20131231". The payroll rows take their
// dates in this form, and their reference months are the same text cut to "201312".
QString ddmmaaaa(const QDate &d)
{
    return d.toString(QStringLiteral("yyyyMMdd"));
}

// Amounts are kept as whole cents, and the decimal is built by placing the point two digits from
// the right: 123456 becomes 1234.56. No floating point takes part, so sums of cents and their
// texts agree.
QString valorTexto(qint64 centavos)
{
    return fb::Decimal(centavos, 2).toString();
}

} // namespace

// --- creditors and procurement ---------------------------------------------------------------

void Municipio::licitacoes()
{
    // Creditors: people (CPF) and companies (CNPJ), the payroll creditor.
    Insercao &credor = tabela("DESFOR", {"CODIF", "NOME", "INSMF", "TIPO_EMPRESA", "CODTIP", "ENDER", "TELEF", "CEP",
                                         "CEPCI", "UF"});
    const int credores = n(1500);
    for (int i = 1; i <= credores; ++i) {
        // Remainders 0 and 1 by five make a person, the other three a company, so creditors 1, 5,
        // 6, 10 and 11 are people and 2, 3 and 4 are companies. The type codes, the document
        // number and the list the creditor joins below follow from this one test.
        const bool pessoa = i % 5 < 2;
        // The document number is computed from the creditor's own number, so it can be computed
        // again without reading the row. despesa() does so for daily allowances, with the same
        // base and the same step of 7919 for a CPF, and also repeats nome(i). Change either here
        // and the allowances no longer match their creditor.
        credor({i, pessoa ? nome(i) : QStringLiteral("EMPRESA FORNECEDORA %1 LTDA").arg(i),
                pessoa ? cpfFormatado(10000000000 + qint64(i) * 7919) : cnpjFormatado(20000000000000 + qint64(i) * 10007),
                pessoa ? "2" : "1", pessoa ? "1" : "2", QStringLiteral("RUA DO CREDOR, %1").arg(i), "(88)3500-1000",
                "63000-000", "MUNICIPIO 063", "CE"});
        (pessoa ? m_pessoas : m_empresas) << i;
        // A multiple of ten leaves remainder 0 by five and is therefore a person. One creditor in
        // ten ends up in the list from which despesa() draws the travellers.
        if (pessoa && i % 10 == 0)
            m_credoresDiarias << i;
    }
    // The payroll creditor takes the number after the last ordinary one. It joins neither
    // m_pessoas nor m_empresas, so a draw from those lists does not give ordinary spending to it;
    // the payroll commitments name it directly.
    m_credorFolha = credores + 1;
    credor({m_credorFolha, "FOLHA DE PAGAMENTO DO MUNICIPIO 063", cnpjFormatado(7000063000100), "1", "2",
            "PRACA CENTRAL, 1", QVariant(), "63000-000", "MUNICIPIO 063", "CE"});

    // Commissions with their members.
    const int comissoes = 2 + n(3);
    Insercao &comissao = tabela("COMISSAO", {"CODCOMISS", "DATA", "PORTARIA", "TIPO", "DT_INI_PI", "DT_FIM_PI"});
    Insercao &membro = tabela("MEMBROS", {"CODCOMISS", "CPF", "NOME", "ENDERECO", "TELEFONE", "CARGO"});
    static const QStringList cargos{"Presidente", "Membro", "Membro", "Suplente"};
    for (int c = 1; c <= comissoes; ++c) {
        const QDate inicio(2013, 1, 2);
        // Commission 1 gets type "P" and the others "E". There are at least two commissions as
        // long as n(3) is not negative, so both types occur.
        comissao({c, inicio, QString::asprintf("%03d/2013", c), c == 1 ? "P" : "E", inicio, kFimDoAno});
        // The four members take numbers 0 to 3 inside a block of 100 for the CPF and of 10 for the
        // name. More than ten members would run into the names of the next commission.
        for (int m = 0; m < 4; ++m)
            membro({c, cpfFormatado(70000000000 + c * 100 + m), nome(5000 + c * 10 + m),
                    QStringLiteral("RUA DO MEMBRO, %1").arg(m + 1), "(88)3500-2000", cargos[m]});
    }

    // Stock items, processes with their bidders and items, the contracts
    // of the processes homologated, the works and agreements.
    const int itensEstoque = n(500);
    // The items are numbered from 1 without gaps, and their number is stored as text. The process
    // items below draw a number from 1 to itensEstoque, so they refer to rows written here.
    Insercao &estoque = tabela("CADEST", {"CADPRO", "DISC1", "UNID1"});
    for (int i = 1; i <= itensEstoque; ++i)
        estoque({QString::number(i), QStringLiteral("ITEM DE ESTOQUE %1").arg(i), i % 3 ? "UN" : "CX"});
    Insercao &obra = tabela("CADOBRA", {"SEQUENCIAL", "DESCRICAO", "DATAINI", "DATACON"});
    // The works must be registered before the processes, because a contract of category
    // 4.4.90.51.00 draws its work from m_obras. despesa() draws from the same list.
    for (int i = 1; i <= n(20); ++i) {
        const QDate inicio = dia();
        obra({i, QStringLiteral("OBRA PUBLICA %1").arg(i), inicio, depois(inicio, 200)});
        m_obras << i;
    }
    Insercao &convenio = tabela("CADCONV", {"CONVENIO", "DATA", "OBJETO", "VALOR"});
    // The agreements are numbered from 1, which leaves 0 free: despesa() passes 0 to say that a
    // commitment has no agreement and writes null for it.
    for (int i = 1; i <= n(20); ++i) {
        convenio({i, dia(), QStringLiteral("CONVENIO %1 COM O ESTADO").arg(i), reais(centavos(5000000, 50000000))});
        m_convenios << i;
    }

    // The last value stands twice on purpose of weight: the list is walked with p % 6, so
    // remainders 4 and 5 both give "PE01" and a third of the processes have it.
    static const QStringList modalidades{"CCO2", "TOM3", "CON4", "PP01", "PE01", "PE01"};
    static const QStringList criterios{"Menor Preco Unitario", "Menor Preco Global"};
    static const QStringList veiculos{"Diário Oficial do Município", "Diário Oficial do Estado", "Jornal de Grande Circulação",
                                      "Quadro de Aviso"};
    Insercao &processo = tabela("CADLIC", {"NUMLIC", "NUMPRO", "MODLIC", "DISCR", "DISCR7", "DATAE", "DTENV", "HORABE",
                                           "VALOR", "TIPOPUBL", "NOMPUBL", "NROPUBL", "DTPUB", "DTADJ", "DTHOM"});
    Insercao &licitComiss = tabela("LICITCOMISS", {"NUMLIC", "CODCOMISS"});
    Insercao &participante = tabela("PROLIC", {"NUMLIC", "CODIF", "NOME"});
    Insercao &item = tabela("CADPRO", {"NUMLIC", "ITEM", "CODIF", "CADPRO", "QUAN1", "VAUN1", "VATO1", "SUBEM", "FICHA"});
    Insercao &contrato = tabela("CONTRATOS", {"CODIGO", "EMPRESA", "CODIF", "NUMLIC", "TIPOCO", "OBJETO", "VALCON", "DTASSI",
                                              "DTPUBL", "VIGENI", "VIGENF", "NUMOBRA"});
    static const QStringList categoriasCompradas{"3.3.90.30.00", "3.3.90.39.00", "4.4.90.52.00", "4.4.90.51.00"};
    const int processos = n(150);
    for (int p = 1; p <= processos; ++p) {
        const QString numlic = QString::asprintf("%05d/2013", p);
        // The opening falls between 2 January and 27 November, since 329 is the largest number of
        // days added. The homologation is counted from ten days after it, which leaves room before
        // the year ends for the contract that follows.
        const QDate abertura = QDate(2013, 1, 2).addDays(aleatorio(330));
        const QDate homologacao = depois(abertura.addDays(10), 30);
        // Processes 10, 20, 30 and so on stay without homologation. They keep their bidders and
        // items but have no winner, no adjudication or homologation date and no contract.
        const bool homologado = p % 10 != 0;
        QList<int> licitantes;
        // The limit is drawn again at each turn, so the loop ends with two, three or four
        // different bidders, and smaller groups are likelier than with one draw made beforehand.
        // It needs at least two different companies in m_empresas: with one, the list could never
        // reach the lowest limit and the loop would not end.
        while (licitantes.size() < 2 + aleatorio(3)) {
            const int c = um(m_empresas);
            if (!licitantes.contains(c))
                licitantes << c;
        }
        const QString categoria = um(categoriasCompradas);
        const QList<Dotacao> &dotacoes = m_dotacoesPorCategoria[categoria];
        // A category without allocations falls back to any allocation, so the process still has a
        // ficha for its items and an entity for its contract.
        const Dotacao &dotacao = dotacoes.isEmpty() ? um(m_dotacoes) : um(dotacoes);
        const int itens = 1 + aleatorio(8);
        qint64 total = 0;
        // The item rows wait in this list because the process row carries their total and is
        // written before them.
        QList<QVariantList> linhasItem;
        for (int i = 1; i <= itens; ++i) {
            const qint64 quantidade = 1 + aleatorio(500);
            const qint64 unitario = centavos(100, 500000);   // in cents
            // The sum is made in whole cents from the same product that goes into each item row,
            // so the value of the process equals the sum of its items exactly.
            total += quantidade * unitario;
            // The items go round the bidders: with three bidders, item 1 goes to index 1, item 2
            // to index 2 and item 3 to index 0. The quantity has three decimal places and the unit
            // price four, hence the factors: 12 units become 12000 (12.000), and 1234 cents become
            // 123400 (12.3400).
            linhasItem << QVariantList{i, licitantes[i % licitantes.size()], QString::number(1 + aleatorio(itensEstoque)),
                                       QVariant::fromValue(fb::Decimal(quantidade * 1000, 3)),
                                       QVariant::fromValue(fb::Decimal(unitario * 100, 4)), reais(quantidade * unitario)};
        }
        processo({numlic, QString::asprintf("%04d/2013", p), modalidades[p % modalidades.size()],
                  QStringLiteral("AQUISICAO DE BENS E SERVICOS DO PROCESSO %1").arg(numlic), criterios[p % 2], abertura,
                  abertura.addDays(1), QTime(9, 0), reais(total), veiculos[p % veiculos.size()],
                  QStringLiteral("VEICULO DE PUBLICACAO %1").arg(p % 4), QString::number(100 + p), abertura,
                  homologado ? QVariant(homologacao.addDays(-1)) : QVariant(), homologado ? QVariant(homologacao) : QVariant()});
        // The remainder plus one stays between 1 and comissoes, so the process is tied to a
        // commission written above.
        licitComiss({numlic, 1 + p % comissoes});
        for (int c : licitantes)
            participante({numlic, c, QStringLiteral("EMPRESA FORNECEDORA %1 LTDA").arg(c)});
        // The winner of an item is written only for a homologated process; otherwise CODIF is null
        // and SUBEM is 0. The list positions l[0] to l[5] follow the order in which the rows were
        // put together above.
        for (const QVariantList &l : linhasItem)
            item({numlic, l[0], homologado ? l[1] : QVariant(), l[2], l[3], l[4], l[5], homologado ? 1 : 0, dotacao.ficha});
        if (!homologado)
            continue;
        // The contract has the same text as its process, so contract 00012/2013 comes from process
        // 00012/2013. The numbers of processes without homologation are missing from the
        // contracts.
        const QString codigo = QString::asprintf("%05d/2013", p);
        const QDate assinatura = depois(homologacao.addDays(1), 5);
        // This category alone gives the contract type "O2" and a work; other contracts get "O1"
        // and a null NUMOBRA.
        const bool deObra = categoria == u"4.4.90.51.00";
        // The contract is made with the first bidder for the total of the process, in the entity
        // that owns the allocation drawn above.
        contrato({codigo, dotacao.empresa, licitantes.first(), numlic, deObra ? "O2" : "O1",
                  QStringLiteral("CONTRATO DO PROCESSO %1").arg(numlic), reais(total), assinatura, assinatura.addDays(1),
                  assinatura, kFimDoAno, deObra ? QVariant(um(m_obras)) : QVariant()});
        // despesa() reads both collections: the pairs tell it which contracts to commit and to
        // which creditor, and the map gives the process of a contract. licitacoes() therefore has
        // to run before despesa().
        m_contratos << qMakePair(codigo, licitantes.first());
        m_licitacaoDoContrato.insert(codigo, numlic);
    }
}

// --- commitments, liquidations, payments ----------------------------------------------------------

void Municipio::despesa()
{
    Insercao &empenho = tabela("DESPES", {"PKEMP", "NEMPG", "FICHA", "CODIF", "DATAE", "VADEM", "SATUA", "CATEC", "CATEGORIA",
                                          "GRUPO", "ELEMENTO", "TPEM", "PRODU", "CONTRATO", "NUMLIC", "LICIT", "CODOBRA",
                                          "CONVENIO", "PKEMPA", "VARUR_TIPOFOLHA"});
    Insercao &liquidacao = tabela("DESLIQ", {"PKEMP", "NUMSUB", "NUMSUBA", "DATAE", "VADEM", "VARUR_TIPOFOLHA"});
    Insercao &nota = tabela("NOTA", {"PKEMP", "NUMSUB", "DTLAN", "NOTA", "CONTROLE", "SERIE_SELO", "NUMERO_SELO",
                                     "CHAVE_NOTA", "NFE_AUTORIZACAO", "VALOR", "VLR_BRUTO", "VLR_DESCONTO"});
    Insercao &itemNota = tabela("DESLIQ_ITEM", {"PKEMP", "NUMSUB", "ITEM", "DESCR", "UND", "QTD", "VLUNIT", "VLTOTAL"});
    Insercao &pagamento = tabela("DESSUB", {"PKEMP", "NUMSUB", "NUMLIQ", "DTPAG", "VADEM"});
    Insercao &ordem = tabela("SUBORD", {"PKEMP", "NUMSUB", "ORDEM", "DTEMISSAO", "VALOR"});
    Insercao &rateio = tabela("RATEIO_PAGAMENTO", {"ID", "PKEMP", "NUMSUB", "CONTA", "DTLAN", "CHEQN", "VALOR"});
    Insercao &desconto = tabela("DESCSUB", {"ID", "PKEMP", "FICHA", "VALOR"});
    Insercao &retencao = tabela("RECEIT", {"NLANC", "FICHA", "DTLAN", "DTREC", "VAREC", "HISTO", "CONTA", "CODIF", "PKEMP",
                                           "CHEQUE"});
    Insercao &diaria = tabela("VARUR_DIARIA", {"PKEMP", "NUMSUB", "CPF", "PORTARIA", "DT_PORTARIA", "MOTIVO", "CIDADE", "UF",
                                               "DT_SAIDA", "DT_CHEGADA", "QTD", "VLR_UNI", "VLR_TOTAL", "DT_EMISSAO", "NOME",
                                               "HORA_SAIDA", "HORA_CHEGADA", "MATRICULA"});

    // These counters run through the whole method and give the keys of their tables. pkemp also
    // decides when the year has enough commitments.
    int pkemp = 0, ordens = 0, rateios = 0, descontos = 0;
    int nlanc = 10000000;   // after the budget receipts
    // empenha() adds each commitment it writes, and the annulments are drawn from here. Payroll
    // commitments are in the list too and are refused when drawn.
    QList<Empenho> positivos;

    // A commitment: its row, its liquidations (one in twenty reversed in
    // part), each with an invoice and items for goods and services and a
    // daily allowance for element 14, and the payment of most liquidations
    // with its order, its bank split and, now and then, a deduction.
    const auto empenha = [&](Empenho e, const QString &historico, const QString &contrato, int convenio, int codobra) {
        static const QStringList tipos{"OR", "OR", "ES", "GL"};
        const QString tpem = e.tipoFolha == u"F" ? QStringLiteral("ES") : um(tipos);
        // value() gives an empty string for a contract it does not know, and so also for a
        // commitment without contract. The process and LICIT columns are then written as null.
        const QString numlic = m_licitacaoDoContrato.value(contrato);
        // The parts of the category are cut out by position: "3.3.90.30.00" gives "3" at 0, "3" at
        // 2 and "30" at 7. An extra-budget commitment has no category, so the four columns stay
        // null. SATUA is a drawn number and is not worked out from earlier commitments.
        empenho({e.pkemp, e.pkemp, e.ficha, e.codif, QDateTime(e.data, QTime(0, 0)), reais(e.centavos),
                 reais(centavos(0, 100000000)), e.extra ? QVariant() : QVariant(e.catec),
                 e.extra ? QVariant() : QVariant(e.catec.left(1)), e.extra ? QVariant() : QVariant(e.catec.mid(2, 1)),
                 e.extra ? QVariant() : QVariant(e.catec.mid(7, 2)), tpem, historico,
                 contrato.isEmpty() ? QVariant() : QVariant(contrato), numlic.isEmpty() ? QVariant() : QVariant(numlic),
                 numlic.isEmpty() ? QVariant() : QVariant("PP"), codobra ? QVariant(codobra) : QVariant(),
                 convenio ? QVariant(convenio) : QVariant(), QVariant(),
                 e.tipoFolha == u"F" ? QVariant("F") : QVariant()});
        positivos << e;

        // Payroll is settled in one piece, which keeps one liquidation for each unit and month. Of
        // the others, about three in ten are split into two or three instalments.
        const int parcelas = e.tipoFolha.isEmpty() && chance(30) ? 2 + aleatorio(2) : 1;
        qint64 restante = e.centavos;
        QDate data = e.data;
        int numsub = 0, numPagamento = 0;
        for (int p = 0; p < parcelas && restante > 0; ++p) {
            // Each instalment takes an equal share of what is left, and the last takes the
            // remainder, so no cent is lost in the integer division: 1000 cents in three give 333,
            // then 667 / 2 = 333, then 334.
            const qint64 valor = p == parcelas - 1 ? restante : restante / (parcelas - p);
            restante -= valor;
            // The date moves on from the previous instalment and not from the commitment, so the
            // liquidations follow each other in order. Payroll keeps the date of its commitment,
            // the last day of the month.
            data = e.tipoFolha == u"F" ? data : depois(data, 40);
            // Liquidations and reversals share this numbering. If liquidation 1 is partly
            // reversed, the reversal is 2 and the next instalment is 3. Payments count on their
            // own and name their liquidation in NUMLIQ.
            const int liq = ++numsub;
            liquidacao({e.pkemp, liq, QVariant(), QDateTime(data, QTime(8 + aleatorio(10), aleatorio(60))), reais(valor),
                        e.tipoFolha == u"F" ? QVariant("F") : QVariant()});
            // Payroll, extra-budget payments and daily allowances carry no invoice; of the
            // remaining liquidations about four in five have one.
            if (e.tipoFolha.isEmpty() && !e.extra && e.catec != u"3.3.90.14.00" && chance(80)) {
                const bool eletronica = chance(60);
                // One invoice in ten or so has a discount of 2%: on 100000 cents it is 2000, so
                // VALOR is 98000 while VLR_BRUTO stays at 100000, the value of the liquidation.
                const qint64 descontoNota = chance(10) ? valor / 50 : 0;
                // The invoice number is the commitment times ten plus the liquidation, so
                // commitment 123 with liquidation 2 gives 000001232. It stays unique because a
                // commitment has at most three instalments with a reversal each, six numbers in
                // all; ten or more would run into the next commitment. An electronic invoice has a
                // key of 44 digits (4 + 20 + 20) and an authorization, the other kind a seal
                // number.
                nota({e.pkemp, liq, data, QString::asprintf("%09d", e.pkemp * 10 + liq), eletronica ? "E" : "N",
                      eletronica ? "1" : "U", eletronica ? QVariant() : QVariant(QString::number(e.pkemp)),
                      eletronica ? QVariant(QString::asprintf("2313%020lld%020lld", qint64(e.codif), qint64(e.pkemp) * 10 + liq))
                                 : QVariant(),
                      eletronica ? QVariant(QString::asprintf("%016lld", qint64(e.pkemp) * 10 + liq)) : QVariant(),
                      reais(valor - descontoNota), reais(valor), reais(descontoNota)});
                const int itens = 1 + aleatorio(4);
                qint64 somado = 0;
                for (int i = 1; i <= itens; ++i) {
                    // The last item takes what the others left, so the items add up to the gross
                    // value of the invoice: 1000 cents in three items give 333, 333 and 334.
                    const qint64 total = i == itens ? valor - somado : valor / itens;
                    somado += total;
                    // The quantity is fixed at 1.000, so the unit price equals the total. It is
                    // only rescaled from two to four decimal places by the factor 100.
                    itemNota({e.pkemp, liq, i, QStringLiteral("ITEM %1 DA NOTA FISCAL").arg(i), "UN",
                              QVariant::fromValue(fb::Decimal(1000, 3)), QVariant::fromValue(fb::Decimal(total * 100, 4)),
                              reais(total)});
                }
            }
            if (e.catec == u"3.3.90.14.00") {
                // The departure is three days before the liquidation but not before 1 January. The
                // order and the issue date are counted back from it, so for a departure on 1
                // January they fall on 30 and 31 December 2012.
                const QDate saida = std::max(QDate(2013, 1, 1), data.addDays(-3));
                // The CPF and the name are computed from the creditor's number as licitacoes()
                // does for a person, here as bare digits. The trip counts as two days, so the unit
                // value is half the total: 30000 cents give 2.0 times 150.0, or 300.0. These
                // columns take doubles in reais, hence the division of cents by 200 and 100.
                diaria({e.pkemp, liq, digitos(10000000000 + qint64(e.codif) * 7919, 11), QString::asprintf("%03d/2013", e.pkemp % 1000),
                        saida.addDays(-2), "VIAGEM A SERVICO DO MUNICIPIO PARA REUNIAO", "FORTALEZA", "CE", saida,
                        saida.addDays(2), 2.0, double(valor) / 200, double(valor) / 100, saida.addDays(-1), nome(e.codif),
                        QTime(6, 0), QTime(20, 0), QString::asprintf("%06d", e.codif)});
            }
            // One liquidation in twenty is reversed in part.
            if (e.tipoFolha.isEmpty() && chance(5)) {
                // The reversal is a liquidation of its own with a tenth of the value, negative,
                // and NUMSUBA names the one it reverses: for 50000 cents it is -5000.
                const int estorno = ++numsub;
                liquidacao({e.pkemp, estorno, liq, QDateTime(depois(data, 10), QTime(10, 0)), reais(-(valor / 10)), QVariant()});
            }
            // Most liquidations are paid, payroll in the same month.
            if (!chance(e.tipoFolha.isEmpty() ? 88 : 100))
                continue;
            // An unpaid liquidation has already left the loop turn, so payment numbers have no
            // gaps. Payroll is paid on the day of its liquidation, which keeps it inside the
            // month.
            const QDate pago = e.tipoFolha == u"F" ? data : depois(data, 20);
            const int pag = ++numPagamento;
            pagamento({e.pkemp, pag, liq, pago, reais(valor)});
            // The account must belong to the entity of the commitment, so that entity needs at
            // least one account in m_contasDaEntidade.
            const QString conta = um(m_contasDaEntidade[e.empresa]);
            qint64 deduzido = 0;
            if (!e.extra && e.tipoFolha.isEmpty() && chance(20)) {
                // The deduction is a twentieth of the payment. From 100000 cents, 5000 are
                // withheld and entered as an extra-budget receipt in an account of entity 1,
                // whichever entity pays.
                deduzido = valor / 20;
                const int ficha = um(m_receitasExtra);
                desconto({++descontos, e.pkemp, ficha, reais(deduzido)});
                retencao({++nlanc, ficha, pago, pago, reais(deduzido), QStringLiteral("RETENCAO DO EMPENHO %1").arg(e.pkemp),
                          um(m_contasDaEntidade[1]), e.codif, e.pkemp, QVariant()});
                // One retention in thirty is annulled.
                if (chance(3))
                    retencao({++nlanc, ficha, depois(pago, 10), pago, reais(-deduzido),
                              QStringLiteral("ANULACAO DA RETENCAO DO EMPENHO %1").arg(e.pkemp), um(m_contasDaEntidade[1]),
                              e.codif, e.pkemp, QVariant()});
                // The withheld part gets its own line in the split, marked "DESCONTO" in place of
                // a cheque number. Together with the line below it makes up the payment: 5000 +
                // 95000 = 100000.
                rateio({++rateios, e.pkemp, pag, conta, pago, "DESCONTO", reais(deduzido)});
            }
            rateio({++rateios, e.pkemp, pag, conta, pago, QString::number(100000 + rateios), reais(valor - deduzido)});
            if (chance(50))
                ordem({e.pkemp, pag, ++ordens, pago.addDays(-1), reais(valor)});
        }
    };

    // The payroll commitments: one a month for every unit with agents.
    const QList<Dotacao> &pessoal = m_dotacoesPorCategoria["3.1.90.11.00"];
    // folha() fills this map, so it has to run before this method; otherwise no payroll commitment
    // is made. The key is the entity, then the unit code and the month, and the value is the sum
    // of budget items in cents.
    for (auto it = m_folhaPorUnidadeMes.cbegin(); it != m_folhaPorUnidadeMes.cend(); ++it) {
        const auto &chave = it.key();
        const qint64 centavosFolha = it.value();
        const int empresa = chave.first;
        const int mes = chave.second.second;
        // The first personnel allocation is the fallback for an entity that has none of its own.
        // The commitment then takes the entity of that allocation too, so its ficha and its bank
        // account still belong together. With payroll in the map, pessoal must not be empty.
        Dotacao d = pessoal.first();
        for (const Dotacao &x : pessoal)
            if (x.empresa == empresa) {
                d = x;
                break;
            }
        // The first day of the next month less one day is the last day of this one, whatever its
        // length: for month 2 it is 28 February 2013.
        Empenho e{++pkemp, d.ficha, d.empresa, m_credorFolha, QDate(2013, mes, 1).addMonths(1).addDays(-1), centavosFolha,
                  d.catec, QStringLiteral("F")};
        empenha(e, QStringLiteral("FOLHA DE PAGAMENTO DE %1/2013 DA UNIDADE %2").arg(mes).arg(chave.second.first), QString(), 0, 0);
    }

    // Contracts are committed in instalments after they are signed.
    const int total = n(15000);
    for (const auto &[codigo, credor] : std::as_const(m_contratos)) {
        // Each of the three instalments draws its own allocation, date and value; they are not
        // parts of the contract's value. What ties them to the contract are its code and its
        // creditor.
        for (int parcela = 0; parcela < 3; ++parcela) {
            const Dotacao &d = um(m_dotacoes);
            Empenho e{++pkemp, d.ficha, d.empresa, credor, dia(), centavos(100000, 20000000), d.catec, QString()};
            // Zero stands for no agreement and no work, and empenha() turns it into null. A work
            // is drawn only when the allocation has the category of works.
            empenha(e, QStringLiteral("PARCELA %1 DO CONTRATO %2").arg(parcela + 1).arg(codigo), codigo,
                    chance(10) ? um(m_convenios) : 0, d.catec == u"4.4.90.51.00" ? um(m_obras) : 0);
        }
    }
    // The rest: ordinary commitments of every kind, daily allowances to
    // people, the extra-budget payments of the retentions, and the
    // annulments of earlier commitments.
    const QList<Dotacao> &diarias = m_dotacoesPorCategoria["3.3.90.14.00"];
    // Payroll and contracts have already used up numbers, and the loop fills the year up to the
    // total. A turn adds one commitment at most, and a turn that writes nothing leaves pkemp as it
    // was, so the loop ends exactly at the total. If the first two groups already reach it,
    // nothing is added.
    while (pkemp < total) {
        // One draw decides the kind: 0 to 4 an annulment, 5 to 7 an extra-budget payment, 8 to 11
        // a daily allowance, the rest ordinary spending. A kind that has nothing to draw from
        // falls through: with no earlier commitment, 0 to 4 becomes an extra-budget payment, and
        // with no allowance allocation, 8 to 11 becomes ordinary.
        const int sorteio = aleatorio(100);
        if (sorteio < 5 && !positivos.isEmpty()) {
            const Empenho &anulado = um(positivos);
            // Payroll is not annulled, so its commitments keep matching the sums in the payroll
            // tables.
            if (anulado.tipoFolha.isEmpty()) {
                ++pkemp;
                const QDate data = depois(anulado.data, 30);
                const qint64 valor = anulado.centavos / 4;
                // The row is written directly and not through empenha(), so the annulment gets no
                // liquidation and does not join positivos, where it could be annulled in turn. Its
                // value is minus a quarter of the original, -2500 for 10000 cents, and PKEMPA
                // names the commitment it reduces.
                empenho({pkemp, pkemp, anulado.ficha, anulado.codif, QDateTime(data, QTime(0, 0)), reais(-valor), 0,
                         anulado.extra ? QVariant() : QVariant(anulado.catec), QVariant(), QVariant(), QVariant(), "OR",
                         QStringLiteral("ANULACAO PARCIAL DO EMPENHO %1").arg(anulado.pkemp), QVariant(), QVariant(),
                         QVariant(), QVariant(), QVariant(), anulado.pkemp, QVariant()});
                // The annulment of an amount already paid gives it back: a
                // negative payment of the annulment into the bank account.
                if (chance(50)) {
                    // The payment has no liquidation to name, since the annulment has none, so
                    // NUMLIQ is null. The split line below carries the same negative value, so the
                    // two tables agree.
                    pagamento({pkemp, 1, QVariant(), data, reais(-valor)});
                    rateio({++rateios, pkemp, 1, um(m_contasDaEntidade[anulado.empresa]), data, "000", reais(-valor)});
                }
            }
            continue;
        }
        if (sorteio < 8) {
            const int ficha = um(m_fichasExtra);
            // The closing true marks the commitment as extra-budget and the category is empty.
            // empenha() then leaves the category columns null and adds neither an invoice nor a
            // deduction. The entity is fixed at 1.
            Empenho e{++pkemp, ficha, 1, um(m_empresas), dia(), centavos(10000, 500000), QString(), QString(), true};
            empenha(e, QStringLiteral("RECOLHIMENTO DE RETENCOES DA CONTA %1").arg(ficha), QString(), 0, 0);
            continue;
        }
        if (sorteio < 12 && !diarias.isEmpty()) {
            const Dotacao &d = um(diarias);
            // The creditor comes from the people set aside in licitacoes(), and the category makes
            // empenha() write the trip for each liquidation.
            Empenho e{++pkemp, d.ficha, d.empresa, um(m_credoresDiarias), dia(), centavos(20000, 300000), d.catec, QString()};
            empenha(e, QStringLiteral("DIARIAS PARA VIAGEM A SERVICO"), QString(), 0, 0);
            continue;
        }
        const Dotacao &d = um(m_dotacoes);
        if (d.catec == u"3.1.90.11.00")
            continue;   // personnel is committed by the payroll
        // Category 3.3.90.36.00 is paid to a person; the other categories go to companies.
        Empenho e{++pkemp, d.ficha, d.empresa, d.catec == u"3.3.90.36.00" ? um(m_pessoas) : um(m_empresas), dia(),
                  centavos(5000, 5000000), d.catec, QString()};
        empenha(e, QStringLiteral("DESPESA DE %1 DA FICHA %2").arg(d.catec).arg(d.ficha), QString(), 0, 0);
    }
}

// --- payroll -------------------------------------------------------------------------------

void Municipio::folha()
{
    // Items of pay: budget items (classification 1, codes 1..) and
    // deductions (classification 2, codes 2..), registered in January.
    QStringList proventos, deducoes;
    // The first digit carries the meaning: 1001 to 1020 are budget items and 2001 to 2008
    // deductions. The rows and the sums below tell them apart by that digit alone, so a new code
    // has to keep to it.
    for (int i = 1; i <= 20; ++i)
        proventos << QString::asprintf("1%03d", i);
    for (int i = 1; i <= 8; ++i)
        deducoes << QString::asprintf("2%03d", i);

    const auto colunas = [](std::initializer_list<const char *> nomes) {
        QStringList l;
        for (const char *c : nomes)
            l << QString::fromLatin1(c);
        return l;
    };
    Insercao &s951 = tabela("SIM951", colunas({"TPDOCUMENT", "CDTCMCE", "DTVERORCA", "CDORGAO", "CDUNIDADE", "CDCPFAGENT",
                                              "FRMINGRESS", "TIPOVINCUL", "NUEXPENOME", "TPEXPENOME", "DTEXPENOME", "TIPOAMPARO",
                                              "NUMEAMPARO", "DATAAMPARO", "DTPBAMPARO", "DTPOSSE", "MATRMUNICI", "SITUAFUNCI",
                                              "REGIMEJURI", "REGIMEPREV", "CODCBO", "CDCARGAGEN", "CARHORSEMA", "TPPISPASEP",
                                              "CDPISPASEP", "NUIDENTAGE", "SGORGEXAGE", "TITELEIAGE", "STCIVILAGE", "GRINSTRAGE",
                                              "SEXOAGENTE", "NOMEAGENTE", "NOMEMAE", "NOMEPAI", "ENDEREAGEN", "FONEAGENTE",
                                              "DTNASCAGEN", "NUDEPENDEN", "DTREFEDOCU"}));
    Insercao &s952 = tabela("SIM952", colunas({"TPDOCUMENT", "CDTCMCE", "DTVERORCA", "CDORGAO", "CDUNIDADE", "CDCPFAGENT",
                                              "FRMINGRESS", "TIPOVINCUL", "NUEXPENOME", "NUEXPEDESL", "TPDESLIGA", "TPEXPEDESL",
                                              "DTEXPEDESL", "DTPBEXDESL", "CDCPFPENSI", "NOMEPENSIO", "ENDEREPENS", "FONEPENSIO",
                                              "DTREFEDOCU"}));
    Insercao &s953 = tabela("SIM953", colunas({"TPDOCUMENT", "CDTCMCE", "DTVERORCA", "CDORGAO", "CDUNIDADE", "CDCPFAGENT",
                                              "FRMINGRESS", "TIPOVINCUL", "NUEXPENOME", "NUEXPEDESL", "NUEXPEREIN", "TPREINGRES",
                                              "TPEXPEREIN", "DTEXPEREIN", "DTPBEXREIN", "TIPOAMPARO", "NUMEAMPARO", "DATAAMPARO",
                                              "DTPBAMPARO", "DTREFEDOCU"}));
    // New items (954) and extinguished items (955) have the same columns, so both tables are
    // prepared from one list. The rows below give their values by position and have to follow this
    // order.
    const QStringList colunasItem = colunas({"TPDOCUMENT", "CDTCMCE", "CDITEMREMU", "TPITEMREMU", "DEITEMREMU", "TIPOAMPARO",
                                             "NUMEAMPARO", "DATAAMPARO", "DTPBAMPARO", "NUDECRETO", "DTDECRETO", "DTPBDECRET",
                                             "CLASSIITEM", "DTREFEDOCU"});
    Insercao &s954 = tabela("SIM954", colunasItem);
    Insercao &s955 = tabela("SIM955", colunasItem);
    Insercao &s956 = tabela("SIM956", colunas({"TPDOCUMENT", "CDTCMCE", "DTVERORCA", "CDORGAO", "CDUNIDADE", "CDCPFAGENT",
                                              "FRMINGRESS", "TIPOVINCUL", "NUEXPENOME", "CDITEMREMU", "NUEXPECONS", "TPEXPECONS",
                                              "DTEXPECONS", "DTPBEXCONS", "DTREFEDOCU"}));
    Insercao &s957 = tabela("SIM957", colunas({"TPDOCUMENT", "CDTCMCE", "DTVERORCA", "CDORGAO", "CDUNIDADE", "CDCPFAGENT",
                                              "FRMINGRESS", "TIPOVINCUL", "NUEXPENOME", "CDITEMREMU", "NUEXPESUSP", "TPEXPESUSP",
                                              "DTEXPESUSP", "DTPBEXSUSP", "DTREFEDOCU"}));
    Insercao &s958 = tabela("SIM958", colunas({"TPDOCUMENT", "CDTCMCE", "DTVERORCA", "CDORGAO", "CDUNIDADE", "DTCOMPFPAG",
                                              "TPFOPAGAME", "DTEMISFPAG", "DTREFEDOCU", "TTPROVORCA", "TTDEDUCOES", "TTPROVEXTR"}));
    Insercao &s959 = tabela("SIM959", colunas({"TPDOCUMENT", "CDTCMCE", "DTVERORCA", "CDORGAO", "CDUNIDADE", "DTCOMPFPAG",
                                              "TPFOPAGAME", "DTEMISFPAG", "CDCPFAGENT", "FRMINGRESS", "TIPOVINCUL", "NUEXPENOME",
                                              "CDITEMREMU", "VLITEMREMU", "CLASSIITEM", "DTREFEDOCU"}));
    const QString municipio = QStringLiteral("063");
    const QString versao = QStringLiteral("20130101");

    // The agents, each in a unit of an entity as the entities weigh; one in
    // twenty comes in during the year, one in forty leaves.
    struct Agente
    {
        // This points into the lists of m_unidadesDaEntidade, which must not grow or be replaced
        // while the agents are in use. The same pointer is the key of the monthly sums.
        const Unidade *unidade;
        QString cpf;
        QString expediente;
        // The admission and its items are recorded in this month, and pay starts in it as well.
        int entrada;   // month the agent starts (1: on the payroll in January)
        // The departure is recorded in this month and no pay is written for it. No month reaches
        // 13, so that value never triggers a departure.
        int saida;     // month after the agent's last payroll (13: none)
        // Monthly salary in cents; the other items of the agent are fractions of it.
        qint64 salario;
        QStringList itens;
    };
    QList<Agente> agentes;
    for (int i = 1; i <= n(400); ++i) {
        const Entidade *e = &sorteiaEntidade();
        // The draw below covers the first units of the entity, their number growing with the
        // square root of the scale: 4 at scale 1 and 16 at scale 16, but no more than the entity
        // has. Each entity that can be drawn needs at least one unit.
        const QList<Unidade> &unidades = m_unidadesDaEntidade[e->codigo];
        // Most agents work in a few units of each entity, more in a larger town.
        const Unidade *u = &unidades[aleatorio(std::min(int(4 * std::sqrt(m_escala) + 0.5), int(unidades.size())))];
        // The CPF is spaced by 7919 from agent to agent and identifies the agent in the payroll
        // tables. The act number is the agent's number in four digits followed by the year, so
        // agent 12 has "00122013"; it starts to repeat after agent 9999.
        Agente a{u, digitos(90000000000 + qint64(i) * 7919, 11), QString::asprintf("%04d2013", i % 10000),
                 chance(95) ? 1 : 2 + aleatorio(11), 13, centavos(90000, 1500000), {}};
        // The departure falls at least one month after the entry, so an agent has at least one
        // month of pay, and at most at 13: entry 1 gives 2 to 13, and entry 12 gives 13. A result
        // of 13 means that the agent stays after all.
        if (chance(3))
            a.saida = a.entrada + 1 + aleatorio(12 - a.entrada + 1);
        // The order of the items matters. The first is a budget item from the first four codes and
        // later takes the full salary; a second one comes from the other sixteen, so it cannot
        // equal the first. The last is a deduction, which the suspensions rely on.
        a.itens << proventos[aleatorio(4)];
        if (chance(60))
            a.itens << proventos[4 + aleatorio(16)];
        a.itens << deducoes[aleatorio(8)];
        agentes << a;
    }

    for (int mes = 1; mes <= 12; ++mes) {
        const QString referencia = QString::asprintf("2013%02d", mes);
        const QDate fim = QDate(2013, mes, 1).addMonths(1).addDays(-1);
        {
            // January registers the 28 items at once, and each later month one budget item again.
            // Both branches make a new list, and the constant reference keeps it alive to the end
            // of the block.
            const QStringList &novos = mes == 1 ? proventos + deducoes : QStringList{proventos[aleatorio(20)]};
            for (const QString &item : novos)
                s954({"954", municipio, item, item.startsWith(u'1') ? "1" : "2",
                      QStringLiteral("ITEM REMUNERATORIO %1 DO QUADRO DE PESSOAL").arg(item), "1", "431", "20050103",
                      "20050105", "001/2013", "20130102", "20130103", item.left(1), referencia});
        }
        // From February on, one budget item a month is recorded as extinguished. The code stays in
        // proventos and in the agents' items, so pay rows may still carry it.
        if (mes > 1)
            s955({"955", municipio, um(proventos), "1", "ITEM REMUNERATORIO EXTINTO NO MES", "1", "431", "20050103",
                  "20050105", "002/2013", ddmmaaaa(fim), ddmmaaaa(fim), "1", referencia});
        // Only units that pay someone in the month get an entry, so a unit without pay has no
        // summary row and no commitment. The map is ordered by the address of the unit, so the
        // summary rows do not follow the unit codes.
        QMap<const Unidade *, QPair<qint64, qint64>> totais;   // budget items, deductions
        // The number is the agent's place in the list and stays the same in each month. The
        // registration, the names and the document numbers are derived from it.
        for (int numero = 1; numero <= agentes.size(); ++numero) {
            const Agente &a = agentes[numero - 1];
            const Unidade &u = *a.unidade;
            // These nine values match the first nine columns of SIM951, SIM952, SIM953, SIM956 and
            // SIM957, in that order. The first is left blank for the document number.
            const QVariantList chave{"", municipio, versao, u.orTce, u.uoTce, a.cpf, "1", "2", a.expediente};
            // Puts a row together from the shared key, the values of the document and the
            // reference month at the end. It suits tables whose last column is DTREFEDOCU; SIM958
            // has it in the middle and is written out by hand.
            const auto linha = [&](const char *documento, const QVariantList &resto) {
                QVariantList l = chave;
                l[0] = QString::fromLatin1(documento);
                return l + resto + QVariantList{referencia};
            };
            // Agents already there at the start have entry month 1, so January also writes their
            // admission. Their post begins on 1 January and the act of appointment is ten days
            // older, 22 December 2012.
            if (a.entrada == mes) {
                const QDate posse(2013, mes, 1);
                // The values continue after the nine of the key and must stay in column order up
                // to NUDEPENDEN. The birth date is 15 March of a year from 1960 to 1994, since the
                // remainder by 35 is added to 60.
                s951(linha("951", {"1", ddmmaaaa(posse.addDays(-10)), "1", "431", "20050103", "20050105", ddmmaaaa(posse),
                                   QString::asprintf("%06d", numero), "1", "1", "2", "231205", "01", "40", "1",
                                   digitos(12000000000 + qint64(numero) * 7919, 11), QString::number(2000000000 + numero), "SSPCE",
                                   digitos(300000000000 + numero, 12), "1", "7", numero % 2 ? "F" : "M", nome(7000 + numero),
                                   nome(8000 + numero), nome(9000 + numero), QStringLiteral("RUA DO SERVIDOR, %1, CENTRO").arg(numero),
                                   "8835000000", QStringLiteral("19%1%2").arg(60 + numero % 35).arg("0315"), "1"}));
                for (const QString &item : a.itens)
                    s956(linha("956", {item, a.expediente, "1", ddmmaaaa(posse.addDays(-10)), ddmmaaaa(posse.addDays(-9))}));
            }
            // The departure is written in place of the month's pay, so the agent adds nothing to
            // the sums of the unit. Later months are skipped by the test that follows.
            if (a.saida == mes) {
                // An agent who dies leaves a pensioner.
                s952(linha("952", {QString::asprintf("%03d/2013", mes), "3", "1", ddmmaaaa(fim), ddmmaaaa(fim),
                                   digitos(13000000000 + qint64(numero) * 7919, 11), nome(10000 + numero),
                                   QStringLiteral("RUA DO PENSIONISTA, %1, CENTRO").arg(numero), "8835000000"}));
                continue;
            }
            if (mes < a.entrada || mes > a.saida)
                continue;
            // The last item is the agent's deduction. The suspension is only recorded here; the
            // pay rows below still carry the item.
            if (mes > 1 && chance(1))
                s957(linha("957", {a.itens.last(), QString::asprintf("%03d/2013", mes), "1", ddmmaaaa(fim), ddmmaaaa(fim)}));
            // A new entry starts at zero for both sums. The reference stays good through the loop
            // because nothing is added to the map in it.
            auto &total = totais[a.unidade];
            for (const QString &item : a.itens) {
                const bool provento = item.startsWith(u'1');
                // The first item is the full salary, a second budget item a fifth of it and the
                // deduction an eleventh. A salary of 110000 cents gives 110000, 22000 and 10000,
                // so the unit's sums grow by 132000 and 10000.
                const qint64 valor = provento ? (item == a.itens.first() ? a.salario : a.salario / 5) : a.salario / 11;
                (provento ? total.first : total.second) += valor;
                s959({"959", municipio, versao, u.orTce, u.uoTce, referencia, "01", ddmmaaaa(fim), a.cpf, "1", "2",
                      a.expediente, item, valorTexto(valor), provento ? "1" : "2", referencia});
            }
        }
        // Agents who come back to the service (they stay on the payroll).
        for (int r = 0; r < std::max(1, n(2) / 2); ++r) {
            // The draw is over the whole list, whatever the agents' months of entry and departure,
            // and needs at least one agent. At least one return is written each month.
            const Agente &a = um(agentes);
            s953({"953", municipio, versao, a.unidade->orTce, a.unidade->uoTce, a.cpf, "1", "2", a.expediente, "001/2012",
                  QString::asprintf("%03d/2013", mes), "1", "1", ddmmaaaa(fim), ddmmaaaa(fim), "1", "431", "20050103",
                  "20050105", referencia});
        }
        for (auto it = totais.cbegin(); it != totais.cend(); ++it) {
            const Unidade &u = *it.key();
            s958({"958", municipio, versao, u.orTce, u.uoTce, referencia, "01", ddmmaaaa(fim), referencia,
                  valorTexto(it.value().first), valorTexto(it.value().second), "0.00"});
            // Budget items go in before deductions: the agent with 132000 in items and 10000 in
            // deductions adds 132000. despesa() commits this sum, so the commitment equals
            // TTPROVORCA of the unit for the month.
            m_folhaPorUnidadeMes[qMakePair(u.empresa, qMakePair(u.codlo, mes))] += it.value().first;
        }
    }
}

// --- transfers between accounts ---------------------------------------------------------------------

void Municipio::transferencias()
{
    Insercao &transferencia = tabela("TRANSFERENCIA", {"NTRANSF", "DTLAN", "CONTAORIGEM", "CONTADESTINO", "CHEQN", "VALOR", "NOME"});
    for (int i = 1; i <= n(600); ++i) {
        // Two transfers in three belong to entity 1 and the third to an entity drawn from the
        // whole list. Both accounts come from that one entity.
        const int empresa = i % 3 ? 1 : m_entidades[aleatorio(int(m_entidades.size()))].codigo;
        const QStringList &contas = m_contasDaEntidade[empresa];
        const QString origem = um(contas);
        QString destino = um(contas);
        // If both draws give the same account, the next one in the list is taken, going back to
        // the start after the last: with three accounts, index 2 moves to index 0. An entity with
        // a single account keeps it on both sides.
        if (destino == origem)
            destino = contas[(contas.indexOf(origem) + 1) % contas.size()];
        transferencia({i, QDateTime(dia(), QTime(10, 0)), origem, destino, QString::number(500000 + i),
                       reais(centavos(10000, 10000000)), QStringLiteral("TRANSFERENCIA ENTRE CONTAS %1").arg(i)});
    }
    Insercao &entreEntidades = tabela("TRANSFENTIDADE", {"TRANSFENTIDADE", "DTLAN", "CONTAORIGEM", "CONTADESTINO", "CHEQUE",
                                                         "VALOR", "HISTO"});
    for (int i = 1; i <= n(100); ++i) {
        // The draw starts at index 1 and so leaves out the first entity of the list; at least two
        // entities are needed. The money leaves an account of entity 1.
        const int destino = m_entidades[1 + aleatorio(int(m_entidades.size()) - 1)].codigo;
        entreEntidades({i, QDateTime(dia(), QTime(11, 0)), um(m_contasDaEntidade[1]), um(m_contasDaEntidade[destino]),
                        QString::number(600000 + i), reais(centavos(100000, 50000000)),
                        QStringLiteral("REPASSE A ENTIDADE %1").arg(destino)});
    }
}

// --- assets -------------------------------------------------------------------------------------

void Municipio::patrimonio()
{
    Insercao &destino = tabela("PT_CADPATD", {"CODIGO_DES", "NOME_DES", "PODER_DES", "ORGAO_DES", "UNIDADE_DES"});
    Insercao &setor = tabela("PT_CADPATS", {"CODIGO_SET", "NOME_SET", "CODIGO_DES_SET"});
    QHash<int, QList<int>> setoresDaEntidade;
    int numeroSetor = 0;
    // A destination is numbered by the place of its unit in m_unidades plus one, and the sectors
    // refer to that number. Sector numbers run on across units: the first unit has 1 to 3, the
    // second 4 to 6.
    for (int i = 0; i < m_unidades.size(); ++i) {
        const Unidade &u = m_unidades[i];
        destino({i + 1, QStringLiteral("DESTINO DA UNIDADE %1").arg(u.codlo), u.poder, u.orgao, "01"});
        for (int s = 0; s < 3; ++s) {
            setor({++numeroSetor, QStringLiteral("SETOR %1 DA UNIDADE %2").arg(s + 1).arg(u.codlo), i + 1});
            // Sectors are gathered by entity so that an asset can be placed in a sector of its own
            // entity. Each entity therefore needs at least one unit.
            setoresDaEntidade[u.empresa] << numeroSetor;
        }
    }
    // Assets: most were bought before 2013; those of 2013 are incorporated
    // in the year. Some are revalued, written off or moved.
    Insercao &bem = tabela("PT_CADPAT", {"CODIGO_PAT", "DISCR_PAT", "CODIGO_TIP_PAT", "NEMPG_PAT", "EMPRESA_PAT",
                                         "CODIGO_SET_ATU_PAT"});
    Insercao &movimento = tabela("PT_MOVBEM", {"CODIGO_MOV", "CODIGO_PAT_MOV", "DATA_MOV", "VALOR_MOV", "TIPO_MOV", "HISTORICO_MOV"});
    int mov = 0;
    for (int i = 1; i <= n(2000); ++i) {
        // Three assets in four belong to the first entity of the list; each fourth one is drawn
        // among them all.
        const Entidade &e = m_entidades[i % 4 ? 0 : aleatorio(int(m_entidades.size()))];
        const bool doAno = chance(20);
        // Older purchases fall in the years 2005 to 2012. The day stops at 28, so that it exists
        // in each month, February included.
        const QDate compra = doAno ? dia() : QDate(2005 + aleatorio(8), 1 + aleatorio(12), 1 + aleatorio(28));
        const qint64 valor = centavos(10000, 10000000);
        // The commitment number is the asset's number in three digits with the year of purchase,
        // so asset 1007 bought in 2011 has "007/2011". It is made up from the asset and does not
        // look up a row of DESPES.
        bem({i, QStringLiteral("BEM PATRIMONIAL %1").arg(i), chance(95) ? 1 : 2,
             QStringLiteral("%1/%2").arg(i % 1000, 3, 10, QLatin1Char('0')).arg(compra.year()), e.codigo,
             um(setoresDaEntidade[e.codigo])});
        // Each asset begins with an acquisition for its full value. The movement counter runs over
        // all the assets, so the key does not start again with each one.
        movimento({++mov, i, compra, reais(valor), "A", QStringLiteral("AQUISICAO DO BEM %1").arg(i)});
        // One draw serves the three cases, so an asset has at most one further movement, each kind
        // in about one asset of twenty. Its date is the later of the purchase and a drawn day, so
        // it cannot come before the purchase. A revaluation multiplies before dividing: 10005
        // cents give 110055 / 10 = 11005.
        const int sorteio = aleatorio(100);
        if (sorteio < 5)
            movimento({++mov, i, std::max(compra, dia()), reais(valor * 11 / 10), "R", QStringLiteral("REAVALIACAO DO BEM %1").arg(i)});
        else if (sorteio < 10)
            movimento({++mov, i, std::max(compra, dia()), reais(valor), "B", QStringLiteral("BAIXA DO BEM %1").arg(i)});
        else if (sorteio < 15)
            movimento({++mov, i, std::max(compra, dia()), reais(0), "T", QStringLiteral("TRANSFERENCIA DO BEM %1").arg(i)});
    }
}

// --- works -----------------------------------------------------------------------------------------

void Municipio::obras()
{
    Insercao &obra = tabela("VARUR_OBRA", {"CODIGO_OBR", "DATA_INI_OBR", "TIPO_OBR", "DESCRICAO_OBR", "TIPO_EXEC_OBR",
                                           "DATA_TERMINO_OBR", "VALOR_OBR", "REGISTRO_OBR", "REG_ENGENHEIRO_OBR",
                                           "NOME_ENGENHEIRO_OBR", "CPF_ENGENHEIRO_OBR", "DATA_INI_ENGENHEIRO_OBR",
                                           "CNPJ_EMP_ENGENHEIRO_OBR", "NOME_EMP_ENGENHEIRO_OBR", "REG_EMP_OBR", "FONE_EMP_OBR",
                                           "ENDERECO_EMP_OBR", "CEP_EMP_OBR", "CIDADE_EMP_OBR", "UF_EMP_OBR", "ORGAO_OBR",
                                           "DATA_PRESTACAO_OBR"});
    // These rows are separate from the works licitacoes() puts into CADOBRA, and m_obras is not
    // touched here. Both number their works from 1.
    for (int i = 1; i <= n(36); ++i) {
        const QDate inicio = dia();
        // One row in four is an "S" and one in three a "D". The value goes in as a double in
        // reais, so the drawn cents are divided by 100. ORGAO_OBR joins a two-digit number from 01
        // to 08 with "01": row 10 leaves remainder 2 by eight and gives "0301".
        obra({i, inicio, i % 4 ? "O" : "S", QStringLiteral("OBRA OU SERVICO DE ENGENHARIA NUMERO %1 DO MUNICIPIO").arg(i),
              i % 3 ? "I" : "D", depois(inicio, 300), double(centavos(1000000, 500000000)) / 100,
              QStringLiteral("ART %1/2013").arg(i), QString::asprintf("%09d-%d", i, i % 10), nome(6000 + i),
              digitos(80000000000 + i * 7919, 11), inicio, digitos(30000000000000 + qint64(i) * 10007, 14),
              QStringLiteral("CONSTRUTORA %1 LTDA").arg(i), QString::asprintf("%04d-CE", i), "8835000000",
              QStringLiteral("RUA DA CONSTRUTORA, %1").arg(i), "63000000", "MUNICIPIO 063", "CE",
              QString::asprintf("%02d01", 1 + i % 8), depois(inicio, 30)});
    }
}

} // namespace bench
