// The expenditure trial balance (see balancetedespesa.h).

#include "balancetedespesa.h"

#include "fbdecimal.h"
#include "firebird.h"
#include "gerador.h"

#include <QDate>
#include <QHash>

#include <array>
#include <deque>
#include <memory>
#include <vector>

namespace geracao {

const QString TBalanceteDespesa::kIndice =
    QStringLiteral("OR;UO;EMPRESA;FUNCAO;SUBFUNCAO;PROGRAMA;PROJATIV;ACAO;CATEC");

namespace {

// The four kinds of movement and where each is read.
enum Movimento { Alteracao, Empenho, Liquidacao, Pagamento, kMovimentos };

struct Fonte
{
    const char *tabelas;   // FROM, with the join that gives the allocation row
    const char *ficha;     // the allocation row (DESDIS.FICHA)
    const char *data;      // the date of the movement
    const char *valor;     // its amount
};

const Fonte kFontes[kMovimentos] = {
    {"DESALD A", "A.FICHA", "A.DTLAN", "A.VALOR"},
    {"DESPES P", "P.FICHA", "P.DATAE", "P.VADEM"},
    {"VIEWLIQ L\nINNER JOIN DESPES P ON P.PKEMP = L.PKEMP", "P.FICHA", "L.DATAE", "L.VADEM"},
    {"DESSUB S\nINNER JOIN DESPES P ON P.PKEMP = S.PKEMP", "P.FICHA", "S.DTPAG", "S.VADEM"},
};

// The twenty movement sums in the order of their columns. The annulment,
// moved-out and reversal columns hold the negated sum of the negative
// amounts, the others the sum of the positive ones.
struct Soma
{
    const char *coluna;
    Movimento movimento;
    bool negativos;
    const char *filtro;   // further condition on the movement, or nullptr
    bool mes;             // the month only; otherwise up to the month's end
};

const char *const kAlteracaoDaDotacao = "A.IE NOT IN (8, 9)";
const char *const kRemanejamento = "A.IE IN (8, 9)";

const Soma kSomas[] = {
    {"VLRSUPLEMENTADO_MES", Alteracao, false, kAlteracaoDaDotacao, true},
    {"VLRSUPLEMENTADO", Alteracao, false, kAlteracaoDaDotacao, false},
    {"VLRANULACAODOTAC_MES", Alteracao, true, kAlteracaoDaDotacao, true},
    {"VLRANULACAODOTAC", Alteracao, true, kAlteracaoDaDotacao, false},
    {"VLRSUBTRAIDO_MES", Alteracao, true, kRemanejamento, true},
    {"VLRSUBTRAIDO", Alteracao, true, kRemanejamento, false},
    {"VLRACRESCIMO_MES", Alteracao, false, kRemanejamento, true},
    {"VLRACRESCIMO", Alteracao, false, kRemanejamento, false},
    {"VLREMPENHO_MES", Empenho, false, nullptr, true},
    {"VLREMPENHO", Empenho, false, nullptr, false},
    {"VLRANULACAOEMP_MES", Empenho, true, nullptr, true},
    {"VLRANULACAOEMP", Empenho, true, nullptr, false},
    {"VLRLIQ_MES", Liquidacao, false, nullptr, true},
    {"VLRLIQ", Liquidacao, false, nullptr, false},
    {"VLRESTORNOLIQ_MES", Liquidacao, true, nullptr, true},
    {"VLRESTORNOLIQ", Liquidacao, true, nullptr, false},
    {"VLRPAGO_MES", Pagamento, false, nullptr, true},
    {"VLRPAGO", Pagamento, false, nullptr, false},
    {"VLRESTORNOPAG_MES", Pagamento, true, nullptr, true},
    {"VLRESTORNOPAG", Pagamento, true, nullptr, false},
};
constexpr int kSomas_ = int(std::size(kSomas));

// Positions of the amounts of an allocation: the budget, then the sums.
constexpr int kDotacao = 0;
int posicaoSoma(const char *coluna)
{
    for (int i = 0; i < kSomas_; ++i) {
        if (qstrcmp(kSomas[i].coluna, coluna) == 0)
            return 1 + i;
    }
    return -1;
}

// The first columns of the result table (the sums and balances follow, see campos()).
enum Coluna {
    cOR, cUO, cEMPRESA, cFUNCAO, cSUBFUNCAO, cPROGRAMA, cPROJTIP, cPROJATIV, cACAO, cCATEC, cREFERENCIA,
    cVLRORCAMENTO,
};

// The day a query compares with, given.
void exigeData(const QDate &data, const char *nome)
{
    if (!data.isValid())
        throw ErroGeracao(QStringLiteral("A data %1 do balancete da despesa não foi definida.").arg(QLatin1String(nome)));
}

// The name of the parameter of the n-th entity (from 1).
QString nomeEntidade(qsizetype n)
{
    return QStringLiteral("ENTIDADE_%1").arg(n);
}

QString sqlAlocacoes(const QString &lista)
{
    return QStringLiteral(
               "SELECT D.FICHA, O.CODTCE AS \"OR\", B.CODTCE AS UO, E.EMPRESA, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA,\n"
               "       D.PROJATIV, D.ACAO, D.CATEC, D.DOTAC\n"
               "FROM DESDIS D\n"
               "INNER JOIN TABPODER O ON O.PODER = D.PODER\n"
               "INNER JOIN TABORGAO B ON B.PODER = D.PODER AND B.ORGAO = D.ORGAO\n"
               "INNER JOIN TABCATEC T ON T.CATEC = D.CATEC\n"
               "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA\n"
               "INNER JOIN TABPROJATIV P ON P.PROJATIV = D.PROJATIV\n"
               "WHERE D.EXTRA = 'N' AND D.EMPRESA IN (%1)\n"
               "ORDER BY D.FICHA")
        .arg(lista);
}

// The sums of one kind of movement per allocation row of the entities, up to
// the whole of the month's last day.
QString sqlMovimentos(Movimento movimento, const QString &lista)
{
    const Fonte &f = kFontes[movimento];
    const QString valor = QLatin1String(f.valor);
    QStringList colunas{QStringLiteral("%1 AS FICHA").arg(QLatin1String(f.ficha))};
    for (const Soma &s : kSomas) {
        if (s.movimento != movimento)
            continue;
        QString condicao = valor + (s.negativos ? QStringLiteral(" < 0") : QStringLiteral(" > 0"));
        if (s.filtro)
            condicao += QStringLiteral(" AND ") + QLatin1String(s.filtro);
        if (s.mes)
            condicao += QStringLiteral(" AND %1 >= CAST(:DATA_INICIAL AS DATE)").arg(QLatin1String(f.data));
        colunas << QStringLiteral("SUM(CASE WHEN %1 THEN %2%3 ELSE 0 END) AS %4")
                       .arg(condicao, s.negativos ? QStringLiteral("-") : QString(), valor, QLatin1String(s.coluna));
    }
    return QStringLiteral("SELECT %1\n"
                          "FROM %2\n"
                          "INNER JOIN DESDIS D ON D.FICHA = %3\n"
                          "WHERE D.EXTRA = 'N' AND D.EMPRESA IN (%4) AND %5 < CAST(:DATA_FINAL AS DATE) + 1\n"
                          "GROUP BY %3")
        .arg(colunas.join(QStringLiteral(",\n       ")), QLatin1String(f.tabelas), QLatin1String(f.ficha), lista,
             QLatin1String(f.data));
}

// An amount of a grouped query in cents.
qint64 centavos(const QVariant &valor)
{
    if (!valor.isValid())
        return 0;
    return valor.value<fb::Decimal>().rescaled(2).mantissa();
}

double emReais(qint64 centavos)
{
    return fb::Decimal(centavos, 2).toDouble();
}

// The budget unit's court code as a whole number; false when it is blank
// or holds anything but digits.
bool codigoNumerico(const QVariant &codigo, int *numero)
{
    const QString texto = aparaBrancos(codigo.toString());
    if (texto.isEmpty() || texto.size() > 9)
        return false;
    for (const QChar c : texto) {
        if (c < u'0' || c > u'9')
            return false;
    }
    *numero = texto.toInt();
    return true;
}

struct Alocacao
{
    QVariant classificacao[9];   // OR, UO, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, ACAO, CATEC
    std::array<qint64, 1 + kSomas_> valores{};   // DOTAC and the twenty sums, in cents
};

// The wait window while the trial balance is built: shown by the panel,
// its gauge moved when it moves by a hundredth, removed in every case.
class Espera
{
public:
    explicit Espera(PainelGeracao *painel) : m_painel(painel)
    {
        if (m_painel)
            m_painel->iniciaEspera(QStringLiteral("Aguarde...\n Processando o Balancete da Despesa"));
    }
    ~Espera()
    {
        if (m_painel)
            m_painel->terminaEspera();
    }
    Espera(const Espera &) = delete;
    Espera &operator=(const Espera &) = delete;
    void maximo(int total)
    {
        m_total = total;
        if (m_painel)
            m_painel->progressoEspera(0, total);
    }
    void avanca(int posicao)
    {
        if (!m_painel || m_total <= 0 || posicao * 100 / m_total == (posicao - 1) * 100 / m_total)
            return;
        m_painel->progressoEspera(posicao, m_total);
    }

private:
    PainelGeracao *m_painel;
    int m_total = 0;
};

} // namespace

const QList<ds::FieldDef> &TBalanceteDespesa::campos()
{
    static const QList<ds::FieldDef> lista = [] {
        QList<ds::FieldDef> c{
            ds::FieldDef::text(QStringLiteral("OR"), 2),
            ds::FieldDef::integer(QStringLiteral("UO")),
            ds::FieldDef::integer(QStringLiteral("EMPRESA")),
            ds::FieldDef::text(QStringLiteral("FUNCAO"), 2),
            ds::FieldDef::text(QStringLiteral("SUBFUNCAO"), 3),
            ds::FieldDef::text(QStringLiteral("PROGRAMA"), 4),
            ds::FieldDef::text(QStringLiteral("PROJTIP"), 1),
            ds::FieldDef::text(QStringLiteral("PROJATIV"), 3),
            ds::FieldDef::text(QStringLiteral("ACAO"), 4),
            ds::FieldDef::text(QStringLiteral("CATEC"), 12),
            ds::FieldDef::text(QStringLiteral("REFERENCIA"), 6),
            ds::FieldDef::floating(QStringLiteral("VLRORCAMENTO")),
        };
        for (const Soma &s : kSomas) {
            c << ds::FieldDef::floating(QLatin1String(s.coluna));
            if (qstrcmp(s.coluna, "VLRACRESCIMO") == 0)
                c << ds::FieldDef::floating(QStringLiteral("VLRSALDODOTAC"));
            if (qstrcmp(s.coluna, "VLRANULACAOEMP") == 0)
                c << ds::FieldDef::floating(QStringLiteral("VLREMPPAGAR"));
        }
        c << ds::FieldDef::text(QStringLiteral("UO_TCE"), 20);
        return c;
    }();
    return lista;
}

TBalanceteDespesa::TBalanceteDespesa(const QList<qint64> &entidades, const QDate &inicio, const QDate &fim)
    : m_entidades(entidades)
    , m_inicio(inicio)
    , m_fim(fim)
{
    if (m_entidades.isEmpty())
        throw ErroGeracao(QStringLiteral("A lista de entidades do balancete da despesa está vazia."));
    exigeData(m_inicio, "inicial");
    exigeData(m_fim, "final");
}

QStringList TBalanceteDespesa::consultas() const
{
    QStringList nomes;
    for (qsizetype i = 1; i <= m_entidades.size(); ++i)
        nomes << u':' + nomeEntidade(i);
    const QString lista = nomes.join(QStringLiteral(", "));
    QStringList sql{sqlAlocacoes(lista)};
    for (int m = 0; m < kMovimentos; ++m)
        sql << sqlMovimentos(Movimento(m), lista);
    return sql;
}

QList<QPair<QString, QVariant>> TBalanceteDespesa::parametros() const
{
    QList<QPair<QString, QVariant>> valores{{QStringLiteral("DATA_INICIAL"), m_inicio},
                                            {QStringLiteral("DATA_FINAL"), m_fim}};
    for (qsizetype i = 0; i < m_entidades.size(); ++i)
        valores.append({nomeEntidade(i + 1), m_entidades.at(i)});
    return valores;
}

void TBalanceteDespesa::geraQuadro(fb::Connection &conexao, ds::Dataset &tabela, const MemoSQL &memo,
                                   PainelGeracao *painel) const
{
    Espera espera(painel);

    tabela.close();
    if (tabela.fieldDefs() != campos())
        tabela.setFieldDefs(campos());
    tabela.createDataSet();
    tabela.setIndexFieldNames(QString());

    const QStringList sql = consultas();
    const QList<QPair<QString, QVariant>> valores = parametros();
    // Every named parameter of a query gets its value.
    const auto vincula = [&valores](fb::Statement &consulta) {
        const QStringList nomes = consulta.parameterNames();
        for (const auto &[nome, valor] : valores) {
            if (nomes.contains(nome))
                consulta.bind(nome, valor);
        }
    };
    if (memo) {
        memo(QStringList{QStringLiteral(" "),
                         QStringLiteral("-- ############ 302 - BALANCETES DE DESPESAS ORÇAMENTÁRIAS (BD.BAL) ############"),
                         QStringLiteral(" ")}
             + sql);
    }
    // The year and month of the trial balance: "201303".
    const QString referencia = m_inicio.toString(QStringLiteral("yyyyMM"));

    // The allocations in the order of their first row; the rows of each.
    std::deque<Alocacao> alocacoes;   // grows without moving what it holds
    QHash<QString, int> porChave;
    QHash<int, int> porFicha;
    fb::Transaction transacao(conexao, fb::Transaction::ReadOnly);
    {
        fb::Statement linhas(transacao, sql.at(0));
        vincula(linhas);
        linhas.open();
        while (linhas.fetch()) {
            QVariant valores[9];
            QString chave;
            for (int i = 0; i < 9; ++i) {
                valores[i] = linhas.value(1 + i);
                // A null and an empty text are different groups, as in SQL.
                chave += valores[i].isValid() ? valores[i].toString() : QStringLiteral("\x1e");
                chave += u'\x1f';
            }
            auto it = porChave.constFind(chave);
            int indice;
            if (it == porChave.constEnd()) {
                indice = int(alocacoes.size());
                porChave.insert(chave, indice);
                Alocacao nova;
                std::copy(std::begin(valores), std::end(valores), nova.classificacao);
                alocacoes.push_back(std::move(nova));
            } else {
                indice = it.value();
            }
            porFicha.insert(linhas.value(0).toInt(), indice);
            alocacoes[size_t(indice)].valores[kDotacao] += centavos(linhas.value(10));
        }
    }
    for (int m = 0; m < kMovimentos; ++m) {
        fb::Statement somas(transacao, sql.at(1 + m));
        vincula(somas);
        const int colunas = int(somas.columns().size());
        std::vector<int> destino(size_t(colunas), -1);
        for (int c = 1; c < colunas; ++c)
            destino[size_t(c)] = posicaoSoma(somas.columns().at(c).name.toLatin1().constData());
        somas.open();
        while (somas.fetch()) {
            // Rows of allocations the trial balance leaves out (a category,
            // entity or project missing from its table) are not counted.
            const auto it = porFicha.constFind(somas.value(0).toInt());
            if (it == porFicha.constEnd())
                continue;
            Alocacao &a = alocacoes[size_t(it.value())];
            for (int c = 1; c < colunas; ++c)
                a.valores[size_t(destino[size_t(c)])] += centavos(somas.value(c));
        }
    }
    transacao.commit();

    espera.maximo(int(alocacoes.size()));
    std::array<int, kSomas_> colunaSoma;
    for (int i = 0; i < kSomas_; ++i)
        colunaSoma[size_t(i)] = tabela.fieldIndex(QLatin1String(kSomas[i].coluna));
    const int colunaSaldoDotacao = tabela.fieldIndex(QStringLiteral("VLRSALDODOTAC"));
    const int colunaEmpenhadoAPagar = tabela.fieldIndex(QStringLiteral("VLREMPPAGAR"));
    const int colunaCodigoUO = tabela.fieldIndex(QStringLiteral("UO_TCE"));
    const int suplementado = posicaoSoma("VLRSUPLEMENTADO");
    const int acrescido = posicaoSoma("VLRACRESCIMO");
    const int anulado = posicaoSoma("VLRANULACAODOTAC");
    const int subtraido = posicaoSoma("VLRSUBTRAIDO");
    const int empenhado = posicaoSoma("VLREMPENHO");
    const int empenhoAnulado = posicaoSoma("VLRANULACAOEMP");
    const int pago = posicaoSoma("VLRPAGO");
    const int pagamentoEstornado = posicaoSoma("VLRESTORNOPAG");
    int posicao = 0;
    for (const Alocacao &a : alocacoes) {
        const auto v = [&a](int i) { return a.valores[size_t(i)]; };
        tabela.append();
        const QVariant *c = a.classificacao;
        tabela.field(cOR).setValue(c[0]);
        int uo = 0;
        if (codigoNumerico(c[1], &uo))
            tabela.field(cUO).setAsInteger(uo);
        tabela.field(cEMPRESA).setValue(c[2]);
        tabela.field(cFUNCAO).setValue(c[3]);
        tabela.field(cSUBFUNCAO).setValue(c[4]);
        tabela.field(cPROGRAMA).setValue(c[5]);
        const QString projativ = c[6].toString();
        tabela.field(cPROJTIP).setAsString(projativ.left(1));
        tabela.field(cPROJATIV).setAsString(projativ.mid(1, 3));
        tabela.field(cACAO).setValue(c[7]);
        tabela.field(cCATEC).setValue(c[8]);
        tabela.field(cREFERENCIA).setAsString(referencia);
        tabela.field(cVLRORCAMENTO).setAsFloat(emReais(v(kDotacao)));
        for (int i = 0; i < kSomas_; ++i)
            tabela.field(colunaSoma[size_t(i)]).setAsFloat(emReais(v(1 + i)));
        // The balances from the cumulative sums, exact to the cent.
        tabela.field(colunaSaldoDotacao)
            .setAsFloat(emReais(v(kDotacao) + v(suplementado) + v(acrescido) - v(anulado) - v(subtraido)));
        tabela.field(colunaEmpenhadoAPagar)
            .setAsFloat(emReais((v(empenhado) - v(empenhoAnulado)) - (v(pago) - v(pagamentoEstornado))));
        tabela.field(colunaCodigoUO).setValue(c[1]);
        tabela.post();
        espera.avanca(++posicao);
    }

    tabela.setIndexFieldNames(kIndice);
    tabela.first();
}

} // namespace geracao
