// The municipality generator: the registers, the budget (allocations and
// the decrees that move them) and the revenue. The expenditure, procurement,
// payroll and assets are in municipio_despesa.cpp.

#include "municipio.h"
#include "municipio_p.h"

#include "database.h"

#include <QDir>
#include <QFile>

#include <cmath>

namespace bench {

// Builds one parameter marker per column, so columns A and B give "INSERT INTO T (A, B) VALUES (?,
// ?)". The column count is kept to check each row against.
Insercao::Insercao(fb::Transaction &transacao, const QString &tabela, const QStringList &colunas)
    : m_st(transacao, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(tabela, colunas.join(QStringLiteral(", ")),
                               QStringList(colunas.size(), QStringLiteral("?")).join(QStringLiteral(", ")))),
      m_colunas(int(colunas.size()))
{
}

// Binds by position: the values must come in the column order given to the constructor, with an
// empty QVariant holding the place of a null. The same statement runs again for every row.
void Insercao::operator()(std::initializer_list<QVariant> valores)
{
    Q_ASSERT(int(valores.size()) == m_colunas);
    int k = 0;
    for (const QVariant &v : valores)
        m_st.bind(k++, v);
    m_st.run();
    ++m_linhas;
}

void Insercao::operator()(const QVariantList &valores)
{
    Q_ASSERT(int(valores.size()) == m_colunas);
    for (int k = 0; k < valores.size(); ++k)
        m_st.bind(k, valores[k]);
    m_st.run();
    ++m_linhas;
}

Municipio::Municipio(fb::Transaction &t, double escala) : m_t(t), m_escala(escala)
{
    // The prefecture's departments (powers) grow with the town: 8 in a
    // small town, 32 in a capital (codes 20 to 29, then from 40 on).
    QStringList secretarias;
    // Grows with the square root of the scale: 1 gives 8 and 16 gives 32. The cap of 60 ends the
    // codes at 89, so they keep two digits, and the jump from 29 to 40 leaves 30 to 33 free for
    // the entities below.
    const int quantas = std::min(60, int(8 * std::sqrt(escala) + 0.5));
    for (int i = 0; i < quantas; ++i)
        secretarias << QString::number(i < 10 ? 20 + i : 30 + i);
    // The last figure of each entity is its weight in sorteiaEntidade and its share of the bank
    // accounts. The weights add up to 100, so they read as percentages.
    m_entidades = {
        {1, 1, 1, secretarias, 60},
        {2, 2, 2, {"10"}, 5},
        {3, 3, 4, {"30"}, 15},
        {4, 3, 4, {"31"}, 8},
        {5, 3, 5, {"32"}, 7},
        {6, 3, 6, {"33"}, 5},
    };
}

QString Municipio::cpfFormatado(qint64 numero)
{
    // The slices count on exactly 11 digits: 31820467501 becomes 318.204.675-01. The last two
    // digits are simply part of the number; no check digits are computed.
    const QString d = digitos(numero, 11);
    return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.right(2);
}

QString Municipio::cnpjFormatado(qint64 numero)
{
    // The slices count on 14 digits. 7000063000100 has 13, so it needs the leading zero from
    // digitos to become 07.000.063/0001-00.
    const QString d = digitos(numero, 14);
    return d.left(2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.right(2);
}

QString Municipio::nome(int i) const
{
    static const QStringList nomes{"MARIA", "JOSE", "ANTONIA", "FRANCISCO", "ANA", "JOAO", "RAIMUNDA", "PAULO"};
    static const QStringList sobrenomes{"SILVA", "SOUSA", "OLIVEIRA", "PEREIRA", "LIMA", "ARAUJO", "COSTA", "ALVES"};
    // The three name parts repeat after 512 values, and the number at the end keeps the names
    // distinct. For 1001 the indexes are 1, 5 and 7, giving "JOSE ARAUJO ALVES 1001". The same
    // number gives the same name again, which lets different tables refer to one person.
    return nomes[i % 8] + u' ' + sobrenomes[(i / 8) % 8] + u' ' + sobrenomes[(i / 64) % 8] + QStringLiteral(" %1").arg(i);
}

const Entidade &Municipio::sorteiaEntidade()
{
    int pesoTotal = 0;
    for (const Entidade &e : m_entidades)
        pesoTotal += e.peso;
    // Walks the weights, taking each one off the draw until the rest falls inside an entity's
    // share. With weights 60, 5, 15 and so on, a draw of 63 leaves 3 after the first entity, and 3
    // is below 5, so the second is chosen.
    int sorteio = aleatorio(pesoTotal);
    for (const Entidade &e : m_entidades) {
        if (sorteio < e.peso)
            return e;
        sorteio -= e.peso;
    }
    return m_entidades.first();
}

Insercao &Municipio::tabela(const QString &nomeTabela, const QStringList &colunas)
{
    // The key holds the column list as well as the table, because one table can be filled with
    // different columns, as DESDIS is for ordinary and extra-budget allocations. Each Insercao is
    // allocated on its own, so the references callers keep stay valid when more tables are added.
    auto &lugar = m_tabelas[nomeTabela + u'(' + colunas.join(u',') + u')'];
    if (!lugar)
        lugar = std::make_unique<Insercao>(m_t, nomeTabela, colunas);
    return *lugar;
}

// --- registers ----------------------------------------------------------------------

void Municipio::cadastros()
{
    // This step comes before the others because it fills the lists they draw from: units, bank
    // accounts, expenditure categories and projects.
    tabela("CADCLI", {"CGC", "CLNT1", "ENDERE", "CID", "UF", "CEP", "PRE", "MEXER", "TCECE_REC"})(
        {cnpjFormatado(7000063000100), "PREFEITURA MUNICIPAL DE MUNICIPIO 063", "PRACA CENTRAL, 1", "MUNICIPIO 063",
         "CE", "63000-000", nome(1), 2013, "0301"});
    tabela("CONDIA", {"NLANC", "EMPRESA", "DTLAN", "IE", "BALCO", "DC", "VALOR", "HISTO"})(
        {1, 1, QDate(2013, 1, 2), 1, "311100", "D", reais(152347890), "SALDO DE ABERTURA"});

    // Powers, five organs each (one for the chamber), one managing unit per organ.
    Insercao &poder = tabela("TABPODER", {"PODER", "NOME", "CODTCE"});
    Insercao &orgao = tabela("TABORGAO", {"PODER", "ORGAO", "NOME", "CODTCE"});
    Insercao &unidade = tabela("TABUNIDADE", {"PODER", "ORGAO", "UNIDADE", "NOME", "CODLO", "CODTCE", "LEI_NUMERO", "DT_LEI"});
    // Runs on across the entities, so every power gets a different CODTCE. With 8 departments,
    // power 20 gets "01" and the chamber's power 10 gets "09".
    int numeroPoder = 0;
    for (const Entidade &e : m_entidades) {
        for (const QString &p : e.poderes) {
            ++numeroPoder;
            poder({p, QStringLiteral("PODER OU SECRETARIA %1").arg(p), QString::asprintf("%02d", numeroPoder)});
            // Organs per department: 5 in a small town, up to 9 in a capital.
            const int orgaos = e.tipo == 2 ? 1 : std::min(9, 3 + int(2 * std::sqrt(m_escala) + 0.5));
            for (int o = 1; o <= orgaos; ++o) {
                // Organs run from 010 to 090; the limit of 9 per power keeps this code at three
                // digits.
                const QString codigoOrgao = QString::asprintf("0%d0", o);
                orgao({p, codigoOrgao, QStringLiteral("ORGAO %1 DO PODER %2").arg(codigoOrgao, p), QString::asprintf("%02d", o)});
                // The full unit code joins power, organ and unit: 20, 010 and 01 give 2001001.
                const Unidade u{e.codigo, p, codigoOrgao, p + codigoOrgao + QStringLiteral("01"),
                                QString::asprintf("%02d", numeroPoder), QString::asprintf("%02d", o)};
                unidade({p, codigoOrgao, "01", QStringLiteral("UNIDADE GESTORA %1").arg(u.codlo), u.codlo,
                         QString::asprintf("%02d", o), 100 + numeroPoder, QDate(2005, 1, 3)});
                m_unidades << u;
                // Insertion order matters here: the first unit of an entity is organ 010 of its
                // first power, and the managers and bank accounts below rely on that.
                m_unidadesDaEntidade[e.codigo] << u;
            }
        }
    }

    tabela("ORGAO_PRESTACAO", {"CODIGO_ORG", "NOME", "CODIGO_MUN_ORG"})({"01", "PREFEITURA MUNICIPAL DE MUNICIPIO 063", 63});
    tabela("ORGAO_PRESTACAO", {"CODIGO_ORG", "NOME", "CODIGO_MUN_ORG"})({"02", "CAMARA MUNICIPAL DE MUNICIPIO 063", 63});
    Insercao &empresa = tabela("TABEMPRESA", {"EMPRESA", "NOME", "TIPO", "ADM", "PODER", "CODMUNTCE", "TIPO_TCE", "CGC",
                                              "ENDERECO", "BAIRRO", "CEP", "FONE", "FAX", "EMAIL_EMPRESA", "CPF_AUTORID",
                                              "CPF_ORDENA", "CODIGO_ORG"});
    for (const Entidade &e : m_entidades) {
        // Adding the entity code times 100 changes the branch part of the CNPJ: entity 1 gets
        // 0002, which leaves 0001 to the CADCLI row. CODIGO_ORG must be one of the two codes
        // written to ORGAO_PRESTACAO, "02" being the chamber.
        empresa({e.codigo, QStringLiteral("ENTIDADE %1 DO MUNICIPIO 063").arg(e.codigo), e.tipo, "D", e.poderes.first(), 63,
                 e.tipoTce, cnpjFormatado(7000063000100 + e.codigo * 100), QStringLiteral("RUA DA ENTIDADE, %1").arg(e.codigo),
                 "CENTRO", "63000-000", "(88)3500-0000", QVariant(), QStringLiteral("ent%1@m063.gov").arg(e.codigo),
                 cpfFormatado(31820467500 + e.codigo), cpfFormatado(31820467500 + e.codigo), e.tipo == 2 ? "02" : "01"});
    }

    // The managers: an expense authoriser for every unit, the asset and the
    // procurement managers of the first unit of every entity.
    Insercao &gestor = tabela("VARUR_GEST", {"CODIGO", "CPF", "INGRESSO", "VINCULO", "NOMEACAO", "DT_INICIO", "DT_FIM",
                                             "NOME", "CARGO", "TIPO", "CODLO"});
    // Numbers the units across all entities. The CPFs of the three kinds of manager start at
    // separate bases and the names at 1000, 2000 and 3000. With at most 577 units, neither the
    // numbers nor the names of one kind run into those of the next.
    int g = 0;
    for (const Unidade &u : m_unidades) {
        ++g;
        gestor({0, digitos(40000000000 + g * 7919, 11), "N", "E", QString::asprintf("%03d/2013", g), QDate(2013, 1, 2),
                QVariant(), nome(1000 + g), "03", "1", u.codlo});
        // True for one unit per entity: organ 010 occurs once in each power, and the second test
        // keeps only the entity's first power.
        if (u.orgao == QLatin1String("010") && u.poder == m_unidadesDaEntidade[u.empresa].first().poder) {
            gestor({0, digitos(50000000000 + g * 7919, 11), "C", "J", QString::asprintf("%03d/2009", g), QDate(2009, 3, 2),
                    QVariant(), nome(2000 + g), "31", "2", u.codlo});
            gestor({0, digitos(60000000000 + g * 7919, 11), "N", "E", QString::asprintf("%03d/2013", 500 + g),
                    QDate(2013, 1, 2), QVariant(), nome(3000 + g), "30", "3", u.codlo});
        }
    }
    // The product names the manager of procurement (legal opinion and
    // homologation) by the unit code 030110.
    gestor({0, "60000000001", "N", "E", "900/2013", QDate(2013, 1, 2), QVariant(), nome(3999), "30", "3", "030110"});
    // GESTOR_CPF and GESTOR_NOME repeat the expense authoriser of the first unit, where g is 1:
    // 40000000000 + 7919 and nome(1001). A change to the numbering above has to be made here too.
    tabela("VARUR_RESP", {"CODIGO", "GESTOR_CPF", "GESTOR_NOME", "GESTOR_CARGO", "CONT_CPF", "CONT_CRC", "CONT_NOME",
                          "EMP_CNPJ", "EMP_NOME", "INF_CPF", "INF_NOME", "INF_CNPJ", "INF_EMPRESA"})(
        {1, "40000007919", nome(1001), "03", "40219837504", "CE-018734/O", nome(4001), "12345678000190",
         "CONTABILIDADE PUBLICA 063 LTDA", "29384756011", nome(4002), "23456789000101", "SISTEMAS E ASSESSORIA 063 LTDA"});

    // Resource sources, earmarking, bank accounts (with the cash) and extra-budget accounts.
    Insercao &fonte = tabela("FONCODIGO", {"FONCODIGO", "FONCODIGODESC", "TIPO", "FONCODIGOTCE"});
    const QList<QStringList> fontes{{"1001", "RECURSOS ORDINARIOS", "O", "P"},   {"1101", "FUNDEB", "V", "F"},
                                    {"1211", "TRANSFERENCIAS DO SUS", "V", "S"}, {"1401", "CONVENIOS", "V", "9"},
                                    {"1501", "RECURSOS PROPRIOS DE FUNDOS", "V", "P"}};
    for (const QStringList &f : fontes)
        fonte({f[0], f[1], f[2], f[3]});
    tabela("VINGRUPO", {"VINGRUPO", "NOME"})({"001", "RECURSOS ORDINARIOS"});
    tabela("VINCODIGO", {"VINGRUPO", "VINCODIGO", "NOME"})({"001", "0001", "TESOURO MUNICIPAL"});
    static const QStringList tipos{"PR", "ED", "SA", "FU", "AA", "CV"};
    Insercao &conta = tabela("DESCON", {"CONTA", "EMPRESA", "BANCO", "AGENCIA", "CONTAC", "DTLAN", "SALDOINICIAL", "TIPO",
                                        "BALCO", "RECUR", "PODER_TCE", "ORGAO_TCE", "VINGRUPO", "VINCODIGO"});
    // Counts the accounts opened during the year across all entities, so the months go on in turn
    // instead of starting again at January for each entity. It advances only for those accounts:
    // the first opens on 10 January, the second on 10 February.
    int abertas = 0;
    for (const Entidade &e : m_entidades) {
        const Unidade &u = m_unidadesDaEntidade[e.codigo].first();
        // The cash account is not added to m_contasDaEntidade, so the receipts, which draw from
        // that list, do not land on it.
        conta({QStringLiteral("%1.0.00").arg(e.codigo), e.codigo, "000", QVariant(), QVariant(),
               QDateTime(QDate(2013, 1, 2), QTime(0, 0)), 125000.0, "PR", "311110", "CAIXA", u.poder, u.orgao, QVariant(),
               QVariant()});
        // Shares a base of 40 accounts by weight before scaling: 24 for a weight of 60, 2 for a
        // weight of 5. The minimum of two leaves even the smallest entity accounts to draw from.
        const int contas = std::max(2, n(40.0 * e.peso / 100));
        for (int i = 1; i <= contas; ++i) {
            const QString codigo = QStringLiteral("%1.1.%2").arg(e.codigo).arg(i, 3, 10, QLatin1Char('0'));
            const QString tipo = tipos[i % tipos.size()];
            // One account in three was opened during the year, in every month in turn.
            const QDate abertura = i % 3 == 2 ? QDate(2013, 1 + abertas++ % 12, 10) : QDate(2013, 1, 2);
            conta({codigo, e.codigo, i % 3 == 0 ? "104" : "001", QString::asprintf("%04d-%d", 1000 + i, i % 10),
                   QString::asprintf("%d.%03d-%d", e.codigo * 10 + i / 100, i % 1000, i % 9), QDateTime(abertura, QTime(0, 0)),
                   double(centavos(100000, 50000000)) / 100, tipo, tipo == u"PR" ? "311100" : "312101",
                   QStringLiteral("CONTA %1 %2").arg(tipo).arg(i), u.poder, u.orgao, "001", "0001"});
            m_contasDaEntidade[e.codigo] << codigo;
        }
    }

    // The order is tied to pesosCategoria in orcamento, which gives the weight of each category by
    // position. A category added, removed or moved here needs the same change there.
    static const QList<QStringList> categorias{
        {"3.1.90.11.00", "VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL"}, {"3.1.90.13.00", "OBRIGACOES PATRONAIS"},
        {"3.1.90.16.00", "OUTRAS DESPESAS VARIAVEIS - PESSOAL CIVIL"},      {"3.2.90.21.00", "JUROS SOBRE A DIVIDA POR CONTRATO"},
        {"3.3.90.14.00", "DIARIAS - CIVIL"},                                {"3.3.90.30.00", "MATERIAL DE CONSUMO"},
        {"3.3.90.32.00", "MATERIAL DE DISTRIBUICAO GRATUITA"},              {"3.3.90.33.00", "PASSAGENS E DESPESAS COM LOCOMOCAO"},
        {"3.3.90.36.00", "OUTROS SERVICOS DE TERCEIROS - PESSOA FISICA"},   {"3.3.90.39.00", "OUTROS SERVICOS DE TERCEIROS - PESSOA JURIDICA"},
        {"3.3.90.47.00", "OBRIGACOES TRIBUTARIAS E CONTRIBUTIVAS"},         {"3.3.90.48.00", "OUTROS AUXILIOS FINANCEIROS A PESSOAS FISICAS"},
        {"3.3.50.43.00", "SUBVENCOES SOCIAIS"},                             {"4.4.90.51.00", "OBRAS E INSTALACOES"},
        {"4.4.90.52.00", "EQUIPAMENTOS E MATERIAL PERMANENTE"},             {"4.6.90.71.00", "PRINCIPAL DA DIVIDA CONTRATUAL RESGATADO"},
    };
    Insercao &catec = tabela("TABCATEC", {"CATEC", "NOME"});
    for (const QStringList &c : categorias) {
        catec({c[0], c[1]});
        m_categorias << c[0];
    }
    tabela("VARUR_FOLHA", {"CATEC", "TIPO"})({"3.1.90.11.00", "F"});
    tabela("VARUR_FOLHA", {"CATEC", "TIPO"})({"3.3.90.14.00", "D"});

    tabela("PARAMORC", {"CODIGO", "LEI", "PERCE", "DTLEI", "DTPUBLICACAO"})(
        {1, "1.187/2012", QVariant::fromValue(fb::Decimal(1500, 2)), QDate(2012, 12, 14), QDate(2012, 12, 17)});
    Insercao &programa = tabela("TABPROGRAMA", {"PROGRAMA", "NOME"});
    for (int i = 1; i <= 40; ++i)
        programa({QString::asprintf("%04d", i), QStringLiteral("PROGRAMA DE GOVERNO %1").arg(i)});
    Insercao &projeto = tabela("TABPROJATIV", {"PROJATIV", "NOME", "INDICADOR"});
    for (int i = 0; i < 200; ++i) {
        // Gives 200 distinct codes in two runs, 1001 to 1100 and 2001 to 2100.
        m_projetos << QString::asprintf("%d%03d", 1 + i / 100, 1 + i % 100);
        projeto({m_projetos.last(), "PROJETO OU ATIVIDADE " + m_projetos.last(),
                 i % 3 == 0 ? QVariant() : QVariant(QStringLiteral("METAS DA ACAO %1 CUMPRIDAS").arg(m_projetos.last()))});
    }
}

// --- budget -------------------------------------------------------------------------------

void Municipio::orcamento()
{
    static const QStringList funcoes{"01", "04", "08", "10", "12", "15", "17", "20", "26", "28"};
    const int alocacoes = n(5000);
    Insercao &desdis = tabela("DESDIS", {"FICHA", "EMPRESA", "PODER", "ORGAO", "UNIDADE", "CODLO", "FUNCAO", "SUBFUNCAO",
                                         "PROGRAMA", "PROJATIV", "ACAO", "CATEC", "FONCODIGO", "DOTAC", "CREDITO", "EXTRA"});
    Insercao &desorc = tabela("DESORC", {"FICHA", "EMPRESA", "PODER", "ORGAO", "UNIDADE", "FUNCAO", "SUBFUNCAO", "PROGRAMA",
                                         "PROJATIV", "ACAO", "CATEC", "ESFERA", "DOTAC"});
    // Keeps the rows already made, so that a later one can repeat an earlier classification.
    QList<QVariantList> linhas;
    for (int i = 0; i < alocacoes; ++i) {
        const Entidade *e = &sorteiaEntidade();
        const Unidade &u = um(m_unidadesDaEntidade[e->codigo]);
        // Personnel and consumables make most of a municipality's allocations.
        static const int pesosCategoria[] = {14, 6, 3, 1, 5, 18, 2, 3, 6, 18, 2, 2, 2, 8, 8, 2};
        // The same weighted walk as for entities, over the category weights. They add up to 100,
        // so a draw below 100 stops before the end of the array. A draw of 25 loses 14, 6, 3 and
        // 1, and the remaining 1 falls below 5: index 4, category 3.3.90.14.00.
        int c = aleatorio(100), categoria = 0;
        while (c >= pesosCategoria[categoria]) {
            c -= pesosCategoria[categoria];
            ++categoria;
        }
        const QString funcao = e->tipo == 2 ? QStringLiteral("01") : e->tipo == 3 ? QStringLiteral("10") : funcoes[aleatorio(10)];
        // Positions matter from here on: 0 FICHA, 1 EMPRESA, 2 PODER, 3 ORGAO, 4 CODLO, 5 FUNCAO,
        // 6 SUBFUNCAO, 7 PROGRAMA, 8 PROJATIV, 9 CATEC, 10 FONCODIGO. The copy below and both
        // inserts address the values by these indexes.
        QVariantList l{i + 1, e->codigo, u.poder, u.orgao, u.codlo, funcao, QString::asprintf("%03d", 100 + aleatorio(30)),
                       QString::asprintf("%04d", 1 + aleatorio(40)), um(m_projetos), m_categorias[categoria],
                       e->tipo == 3 ? "1211" : funcao == u"12" ? "1101" : "1001"};
        // One row in ten repeats the classification of an earlier row of the
        // entity: another source of the same allocation or, in another
        // unit, an allocation that shares its classification.
        if (i > 0 && aleatorio(10) == 0) {
            // linhas holds exactly i rows at this point, so the draw stays within it. Positions 5
            // to 9 are copied, from function to category, while FICHA, unit and source stay the
            // row's own. A row of another entity is not copied.
            const QVariantList &anterior = linhas[aleatorio(i)];
            if (anterior[1] == l[1]) {
                for (int k = 5; k <= 9; ++k)
                    l[k] = anterior[k];
            }
        }
        linhas << l;
        const QVariant dotac = reais(centavos(100000, 50000000));
        // UNIDADE is the constant "01", and position 8 fills both PROJATIV and ACAO. DESORC below
        // gets the same FICHA and the same amount, so the two tables agree on each allocation.
        desdis({l[0], l[1], l[2], l[3], "01", l[4], l[5], l[6], l[7], l[8], l[8], l[9], l[10], dotac, "O", "N"});
        const int esfera = funcao == u"10" ? 10 : funcao == u"08" ? 20 : 30;
        desorc({l[0], l[1], l[2], l[3], "01", l[5], l[6], l[7], l[8], l[8], l[9], esfera, dotac});
        // The category is read back from the row, because a repeated classification may have
        // replaced the one drawn.
        const Dotacao d{i + 1, e->codigo, l[9].toString(), u.codlo};
        m_dotacoes << d;
        m_dotacoesPorCategoria[d.catec] << d;
    }

    // Extra-budget accounts: the retentions (the payments' deductions), kept
    // by the prefecture's finance unit, each with its expenditure and its
    // revenue allocation.
    const int contas = n(60);
    Insercao &extra = tabela("EXTRA", {"EXTRA", "EMPRESA", "DESCRICAO", "BALCO", "BALCO_TCE", "IDCODLO"});
    Insercao &desdisExtra = tabela("DESDIS", {"FICHA", "EMPRESA", "PODER", "ORGAO", "UNIDADE", "CODLO", "DOTAC", "EXTRA",
                                              "BALCO", "FICHA_EXTRA", "COD_TCE"});
    const QList<Unidade> &daPrefeitura = m_unidadesDaEntidade[1];
    // The result is used without a test for the end of the list. Power 21 is the second department
    // code and each department has an organ 010, so the unit exists as soon as the prefecture has
    // two departments; scale 1 gives it eight.
    const Unidade &financas = *std::find_if(daPrefeitura.cbegin(), daPrefeitura.cend(), [](const Unidade &u) {
        return u.poder == u"21" && u.orgao == u"010";
    });
    for (int i = 0; i < contas; ++i) {
        const QString balco = QString::asprintf("2188%02d", i % 100);
        const QString codigoTce = QString::asprintf("2188101%02d", i % 100);
        extra({i + 1, 1, QStringLiteral("CONSIGNACAO OU RETENCAO %1").arg(i + 1), balco, codigoTce, "0301"});
        // FICHA goes on after the ordinary allocations, so the two kinds never share a number:
        // after 5000 allocations the first extra one is 5001. FICHA_EXTRA holds the number of the
        // EXTRA row just written.
        desdisExtra({alocacoes + i + 1, 1, financas.poder, financas.orgao, "01", financas.codlo, 0, "S", balco, i + 1,
                     codigoTce + QStringLiteral("00")});
        m_fichasExtra << alocacoes + i + 1;
    }
}

void Municipio::creditos()
{
    // Decrees: each opens credits or moves amounts between allocations.
    const int decretos = n(150);
    Insercao &decreto = tabela("CADDECRETO", {"DECRETO", "DTDECRETO", "LEI", "DTLEI", "EMENTA"});
    for (int i = 1; i <= decretos; ++i) {
        const QString numero = QString::asprintf("%04d", i);
        // Spreads the decrees over the year in number order. With 150 of them, the first falls on
        // 4 January and the last, 360 days after 2 January, on 28 December, so every date stays in
        // 2013.
        const QDate data = QDate(2013, 1, 2).addDays(i * 360 / decretos);
        decreto({numero, data, "1.187", QDate(2012, 12, 14), QStringLiteral("CREDITOS E REMANEJAMENTOS DO DECRETO %1").arg(numero)});
        m_decretos << numero;
        // Kept so that each movement in DESALD can carry the date of its decree.
        m_dataDoDecreto.insert(numero, data);
    }
    // A movement pairs an amount that enters an allocation with the amount
    // that leaves another: supplementary credits by annulment (1 and 4),
    // reallocations and transfers (8 and 9); now and then a special (2) or
    // extraordinary (3) credit or a supplementary credit by surplus (5).
    Insercao &movimento = tabela("DESALD", {"NLANC", "FICHA", "DTLAN", "IE", "VALOR", "HISTO", "DECRETO"});
    const int pares = n(2000);
    // Incremented at each insert, not taken from i, since one turn of the loop writes either one
    // row or two.
    int nlanc = 0;
    for (int i = 0; i < pares; ++i) {
        const QString decreto = um(m_decretos);
        const QDate data = m_dataDoDecreto.value(decreto);
        const qint64 valor = centavos(1000, 5000000);
        // Out of 20 values, 0 and 1 give a special and an extraordinary credit and 2 a credit by
        // surplus. The nine from 3 to 11 give a supplementary credit with its annulment, and the
        // eight from 12 to 19 a reallocation with its transfer.
        const int tipo = aleatorio(20);
        const Dotacao &destino = um(m_dotacoes);
        if (tipo < 2) {
            movimento({++nlanc, destino.ficha, data, tipo == 0 ? 2 : 3, reais(valor), "CREDITO ESPECIAL OU EXTRAORDINARIO", decreto});
            continue;
        }
        if (tipo == 2) {
            movimento({++nlanc, destino.ficha, data, 5, reais(valor), "CREDITO SUPLEMENTAR POR SUPERAVIT", decreto});
            continue;
        }
        const bool suplementar = tipo < 12;
        movimento({++nlanc, destino.ficha, data, suplementar ? 1 : 8, reais(valor),
                   suplementar ? "CREDITO SUPLEMENTAR" : "REMANEJAMENTO DE DOTACAO", decreto});
        // The same amount with its sign reversed, on the same date and decree, so the pair adds up
        // to zero over the whole budget.
        movimento({++nlanc, um(m_dotacoes).ficha, data, suplementar ? 4 : 9, reais(-valor),
                   suplementar ? "ANULACAO DE DOTACAO" : "TRANSFERENCIA DE DOTACAO", decreto});
    }
}

// --- revenue ---------------------------------------------------------------------------------

void Municipio::receitas()
{
    // Revenue items: taxes, transfers from the Union and the State (1721 and
    // 1722, the transfers document), others; and the retentions' items.
    Insercao &rectab = tabela("RECTAB", {"CODRE", "NOMRE"});
    QStringList codigos;
    static const QStringList fontes{"1.1.1.2", "1.1.1.3", "1.2.1.0", "1.3.2.5", "1.6.0.0", "1.7.2.1", "1.7.2.2", "1.9.2.2"};
    for (int i = 0; i < 150; ++i) {
        // The source changes at every item and the middle number at every eighth, which makes the
        // 150 codes distinct. Item 83 takes source 3, then 1 + 10 and 83 / 80, giving
        // 1.3.2.5.11.01.
        codigos << QString::asprintf("%s.%02d.%02d", qPrintable(fontes[i % 8]), 1 + i / 8 % 40, i / 80);
        rectab({codigos.last(), QStringLiteral("RECEITA ORCAMENTARIA %1").arg(codigos.last())});
    }
    const int orcamentarias = n(400);
    const int extras = n(60);
    Insercao &recdis = tabela("RECDIS", {"FICHA", "EMPRESA", "CODRE", "FONCODIGO", "EXTRA", "BALCO", "FICHA_EXTRA",
                                         "COD_TCE", "TOTOR"});
    Insercao &recorc = tabela("RECORC", {"FICHA", "EMPRESA", "CODRE", "TOTOR"});
    for (int i = 0; i < orcamentarias; ++i) {
        const int ficha = i + 1;
        // Two items in three go straight to the first entity, the prefecture. The rest are drawn
        // evenly among all the entities, without regard to their weights.
        const Entidade &e = m_entidades[i % 3 == 0 ? aleatorio(int(m_entidades.size())) : 0];
        const QString codre = codigos[aleatorio(int(codigos.size()))];
        const QVariant previsto = reais(centavos(1000000, 900000000));
        recdis({ficha, e.codigo, codre, e.tipo == 3 ? "1211" : "1001", "N", QVariant(), QVariant(), QVariant(), previsto});
        recorc({ficha, e.codigo, codre, previsto});
        m_receitas << ficha;
        m_empresaDaReceita.insert(ficha, e.codigo);
    }
    for (int i = 0; i < extras; ++i) {
        const int ficha = orcamentarias + i + 1;
        // The number of an EXTRA row, counted from 1, which ties this revenue item to its
        // extra-budget account. It needs the list filled by orcamento, since the remainder cannot
        // be taken with an empty one.
        const int conta = i % int(m_fichasExtra.size()) + 1;
        // The last part separates accounts whose number ends in the same two digits: account 1
        // gives 2.1.8.8.01.01 and account 101, at i = 100, gives 2.1.8.8.01.02.
        const QString codre = QString::asprintf("2.1.8.8.%02d.%02d", conta % 100, 1 + i / 100);
        rectab({codre, QStringLiteral("RETENCAO %1").arg(codre)});
        recdis({ficha, 1, codre, QVariant(), "S", QString::asprintf("2188%02d", conta % 100), conta,
                QString::asprintf("2188101%02d00", conta % 100), 0});
        // Listed apart from m_receitas, so the receipts below do not draw on the retentions.
        m_receitasExtra << ficha;
        m_empresaDaReceita.insert(ficha, 1);
    }

    // Receipts of the year into the entity's bank accounts; one in
    // twenty-five is an annulment.
    Insercao &receita = tabela("RECEIT", {"NLANC", "FICHA", "DTLAN", "DTREC", "VAREC", "HISTO", "CONTA"});
    const int recebimentos = n(20000);
    for (int i = 0; i < recebimentos; ++i) {
        const int ficha = um(m_receitas);
        const QDate data = dia();
        const qint64 v = centavos(100, 5000000);
        // An annulment is stored as a negative amount. The account is drawn from those of the
        // entity that owns the revenue item, so money does not enter another entity's bank.
        receita({i + 1, ficha, data, data, reais(aleatorio(25) == 0 ? -v : v),
                 QStringLiteral("ARRECADACAO DA RECEITA %1").arg(ficha), um(m_contasDaEntidade[m_empresaDaReceita[ficha]])});
    }
}

// --- the whole ------------------------------------------------------------------------------

void preencheMunicipio(fb::Connection &conexao, double escala)
{
    // One transaction holds the whole municipality, so nothing is committed if any step throws.
    fb::Transaction t(conexao);
    {
        // The steps feed one another through the lists in m: the decrees need the allocations, and
        // the revenue needs the bank accounts and the extra-budget accounts. The inner block
        // destroys m, and the prepared statements it owns, before the commit.
        Municipio m(t, escala);
        m.cadastros();
        m.orcamento();
        m.creditos();
        m.receitas();
        m.licitacoes();
        m.folha();
        m.despesa();
        m.transferencias();
        m.patrimonio();
        m.obras();
    }
    t.commit();
}

void geraMunicipio(const QString &arquivo, double escala)
{
    fb::ConnectParams p;
    p.database = arquivo;
    p.user = QStringLiteral("QRTVELK8");
    fb::Connection conexao;
    // Creates the database and leaves this connection attached to it for the steps that follow.
    // The statistics come last, once the rows are committed.
    db::createDatabase(conexao, p.database, p, false, false);
    preencheMunicipio(conexao, escala);
    calculaEstatisticas(conexao);
    conexao.close();
}

void calculaEstatisticas(fb::Connection &conexao)
{
    // Firebird does not refresh an index's selectivity as rows are inserted, and the optimizer
    // plans with the stored figure. Without this step, indexes created on empty tables would keep
    // the figures from that time. The names are read in full and their transaction ended before
    // the statements start.
    fb::Transaction leitura(conexao, fb::Transaction::ReadOnly);
    const QList<QVariantList> indices = fb::queryAll(
        leitura, QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    leitura.commit();
    fb::Transaction t(conexao);
    for (const QVariantList &indice : indices) {
        // The name comes from the database's own catalogue; quoted as an identifier.
        QString nome = indice.at(0).toString();
        // A double quote inside a quoted identifier is written twice, so a name such as A"B goes
        // into the statement as "A""B".
        nome.replace(u'"', QStringLiteral("\"\""));
        fb::Statement(t, QStringLiteral("SET STATISTICS INDEX \"%1\"").arg(nome)).execute();
    }
    t.commit();
}

QList<QPair<QString, qint64>> contagens(fb::Connection &conexao)
{
    static const QStringList tabelas{
        "TABUNIDADE", "VARUR_GEST",  "DESCON",   "DESDIS",    "DESORC",      "DESALD",          "CADDECRETO",
        "RECDIS",     "RECEIT",      "DESFOR",   "DESPES",    "DESLIQ",      "NOTA",            "DESLIQ_ITEM",
        "DESSUB",     "SUBORD",      "RATEIO_PAGAMENTO", "DESCSUB", "TRANSFERENCIA", "TRANSFENTIDADE", "CADLIC",
        "COMISSAO",   "MEMBROS",     "PROLIC",   "CADPRO",    "CONTRATOS",   "SIM951",          "SIM956",
        "SIM958",     "SIM959",      "PT_CADPAT", "PT_MOVBEM", "VARUR_OBRA", "VARUR_DIARIA"};
    QList<QPair<QString, qint64>> lista;
    fb::Transaction t(conexao, fb::Transaction::ReadOnly);
    // A table name cannot be a statement parameter, so it is joined into the text; the names come
    // only from the fixed list above. The result keeps the order of that list.
    for (const QString &tabela : tabelas)
        lista << qMakePair(tabela, fb::queryValue(t, QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toLongLong());
    t.commit();
    return lista;
}

} // namespace bench
