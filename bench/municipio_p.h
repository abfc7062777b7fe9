#pragma once

// The municipality generator's own parts (municipio.cpp: registers, budget
// and revenue; municipio_despesa.cpp: expenditure, procurement, payroll and
// assets). Not for use outside bench_municipio.

#include "fbdecimal.h"
#include "firebird.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>

namespace bench {

// One prepared INSERT of a table, run once per row in the generator's
// transaction; it counts the rows.
class Insercao
{
public:
    Insercao(fb::Transaction &transacao, const QString &tabela, const QStringList &colunas);
    void operator()(std::initializer_list<QVariant> valores);
    void operator()(const QVariantList &valores);
    qint64 linhas() const { return m_linhas; }

private:
    fb::Statement m_st;
    int m_colunas;
    qint64 m_linhas = 0;
};

// An entity of the municipality: its code, kind, the court's kind, its
// powers and its weight among the budget allocations.
struct Entidade
{
    int codigo;
    int tipo;
    int tipoTce;
    QStringList poderes;
    int peso;
};

// A budget unit (organ with its one managing unit) of the structure.
struct Unidade
{
    int empresa;
    QString poder;
    QString orgao;
    QString codlo;   // power + organ + unit "01"
    QString orTce;   // the court's codes of the power and the organ
    QString uoTce;
};

// An expenditure allocation as the execution needs it.
struct Dotacao
{
    int ficha;
    int empresa;
    QString catec;
    QString codlo;
};

// A commitment made, for its liquidations and payments.
struct Empenho
{
    int pkemp;
    int ficha;
    int empresa;
    int codif;
    QDate data;
    qint64 centavos;
    QString catec;
    QString tipoFolha;   // "F" payroll, "D" daily allowances, empty otherwise
    bool extra = false;
};

class Municipio
{
public:
    Municipio(fb::Transaction &t, double escala);

    // Registers, budget and revenue (municipio.cpp).
    void cadastros();
    void orcamento();
    void creditos();
    void receitas();
    // Expenditure and the rest (municipio_despesa.cpp).
    void licitacoes();
    void folha();     // before despesa(): the payroll commitments match the payrolls
    void despesa();
    void transferencias();
    void patrimonio();
    void obras();

    // --- shared helpers
    int n(double base) const { return std::max(1, int(base * m_escala + 0.5)); }
    int aleatorio(int limite) { return limite <= 1 ? 0 : int(m_rng.bounded(limite)); }
    bool chance(int porCento) { return aleatorio(100) < porCento; }
    template <typename T> const T &um(const QList<T> &lista) { return lista[aleatorio(int(lista.size()))]; }
    QDate dia() { return QDate(2013, 1, 1).addDays(aleatorio(365)); }
    // A day from `inicio` to at most `dias` later, within 2013.
    QDate depois(const QDate &inicio, int dias)
    {
        return std::min(inicio.addDays(aleatorio(dias + 1)), QDate(2013, 12, 31));
    }
    qint64 centavos(qint64 minimo, qint64 maximo) { return minimo + qint64(m_rng.bounded(quint64(maximo - minimo))); }
    static QVariant reais(qint64 centavos) { return QVariant::fromValue(fb::Decimal(centavos, 2)); }
    // A CPF or CNPJ of `digitos` digits made from a number (plainly generated).
    static QString digitos(qint64 numero, int quantos) { return QString::number(numero).rightJustified(quantos, u'0').right(quantos); }
    static QString cpfFormatado(qint64 numero);
    static QString cnpjFormatado(qint64 numero);
    QString nome(int i) const;
    // An entity drawn as the entities weigh.
    const Entidade &sorteiaEntidade();
    Insercao &tabela(const QString &tabela, const QStringList &colunas);
    const std::map<QString, std::unique_ptr<Insercao>> &tabelas() const { return m_tabelas; }

    fb::Transaction &m_t;
    double m_escala;
    QRandomGenerator m_rng{2013};
    std::map<QString, std::unique_ptr<Insercao>> m_tabelas;
    QList<Entidade> m_entidades;

    // What one part leaves for the next.
    QList<Unidade> m_unidades;
    QHash<int, QList<Unidade>> m_unidadesDaEntidade;
    QHash<int, QStringList> m_contasDaEntidade;   // bank accounts (DESCON.CONTA), cash excluded
    QStringList m_categorias;
    QStringList m_projetos;
    QList<Dotacao> m_dotacoes;                     // budget allocations
    QHash<QString, QList<Dotacao>> m_dotacoesPorCategoria;
    QList<int> m_fichasExtra;                      // extra-budget expenditure allocations
    QList<int> m_receitas, m_receitasExtra;        // revenue allocations
    QHash<int, int> m_empresaDaReceita;
    QStringList m_decretos;
    QHash<QString, QDate> m_dataDoDecreto;
    QList<int> m_pessoas, m_empresas;              // creditors: people and companies
    QList<int> m_credoresDiarias;                  // people who travel
    int m_credorFolha = 0;                         // the payroll creditor
    QList<QPair<QString, int>> m_contratos;        // contract code, its creditor
    QHash<QString, QString> m_licitacaoDoContrato;
    QList<int> m_obras;
    QList<int> m_convenios;
    // The payroll of every month (the budget items of its agents, in cents)
    // per entity, unit (CODLO) and month.
    QMap<QPair<int, QPair<QString, int>>, qint64> m_folhaPorUnidadeMes;
};

} // namespace bench
