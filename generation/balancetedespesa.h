#pragma once

// The expenditure trial balance: one row per budget allocation of the run's
// entities with its budget, the changes to the allocation (supplementations,
// annulments, amounts moved out and in), the commitments, liquidations and
// payments with their annulments and reversals, each for the reference month
// and cumulated up to the month's last day, and the two balances. The 302
// document (BD.BAL) is written from it.
//
//     const TBalanceteDespesa balancete({1, 2, 3}, QDate(2013, 3, 1), QDate(2013, 3, 31));
//     balancete.geraQuadro(dm->Conexao(), *dm->cdsXML);
//
// An allocation is a combination of power and budget unit (their court
// codes), entity, function, subfunction, programme, project or activity,
// action and expense category; its budget and every movement sum are taken
// over the allocation rows (DESDIS) of that combination only, so two
// allocations that share a classification in different units keep their own
// figures. A movement counts in the month from the month's first day and in
// both sums up to the whole of its last day (times of day included).
//
// The sums are computed by the database, per allocation row, in a few
// grouped queries read in one transaction; the rows are then added up per
// allocation with exact decimals and stored as doubles. The entities and
// the dates are bound to the queries, never written into their text.

#include "dataset.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace fb {
class Connection;
}

namespace geracao {

class PainelGeracao;

class TBalanceteDespesa
{
public:
    // The trial balance of the entities for the reference month, from its
    // first day `inicio` to its last day `fim`. Throws ErroGeracao for an
    // empty entity list or a day not given.
    TBalanceteDespesa(const QList<qint64> &entidades, const QDate &inicio, const QDate &fim);

    // The columns of the result table: the 34 of the trial balance (OR, UO,
    // EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJTIP, PROJATIV, ACAO, CATEC,
    // REFERENCIA, VLRORCAMENTO, the twenty movement sums and the two
    // balances) and UO_TCE, the budget unit's court code as stored. UO is
    // that code as a whole number, and null when the code is blank or not a
    // number (the 302 writer logs such a row).
    static const QList<ds::FieldDef> &campos();
    // The index of the table, the order in which the 302 writer reads it.
    static const QString kIndice;

    // Receives the SQL memo lines: the document's banner and the queries.
    using MemoSQL = std::function<void(const QStringList &linhas)>;

    // Builds the trial balance into `tabela`: closes it, gives it the
    // columns (emptying it), fills and indexes it and leaves it open on its
    // first row. Shows the wait window on the panel while it works (when
    // there is one) and removes it in every case. Throws fb::Error for a
    // database error (the rows appended so far stay).
    void geraQuadro(fb::Connection &conexao, ds::Dataset &tabela, const MemoSQL &memo = {},
                    PainelGeracao *painel = nullptr) const;

    // The queries geraQuadro runs, with their named parameters: the
    // allocation rows, then the movement sums per allocation row of DESALD,
    // DESPES, VIEWLIQ and DESSUB. The entities are :ENTIDADE_1,
    // :ENTIDADE_2 ..., the days :DATA_INICIAL and :DATA_FINAL.
    QStringList consultas() const;
    // The values of those parameters.
    QList<QPair<QString, QVariant>> parametros() const;

private:
    QList<qint64> m_entidades;
    QDate m_inicio;
    QDate m_fim;
};

} // namespace geracao
