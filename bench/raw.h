#pragma once

// Firebird's own client API used directly: the limit every benchmark sets
// the module against. The same attachment and transaction as the module's
// side, message buffers laid out once, values decoded to the same native
// types the module keeps (text to QString, exact numbers to their scaled
// integer, dates to QDate and QTime), no QVariant per value.

#include "firebird.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QVariantList>

#include <functional>
#include <vector>

namespace bench {

struct RawResult
{
    qint64 rows = 0;
    qint64 checksum = 0;   // depends on every decoded value, so none is skipped
};

// Runs a query ("?" parameters: QString, integers, QDate) and decodes every
// column of every row.
RawResult rawFetch(fb::Transaction &transaction, const QString &sql, const QVariantList &params = {});

// The engine's plan of a query, as it would run it now.
QString rawPlan(fb::Transaction &transaction, const QString &sql);

// Inserts the rows (texts or nulls) with one prepared statement, each
// parameter laid out as a text of its declared size, in the transaction.
void rawInsert(fb::Transaction &transaction, const QString &sql, const QList<QVariantList> &rows);

// Milliseconds of several runs.
struct Runs
{
    std::vector<double> ms;
    double median() const;
    double min() const;
};

// Runs each side `rounds` times, taking turns at going first; each side
// returns the milliseconds of its own measured part.
void interleave(int rounds, const std::function<double()> &module, const std::function<double()> &raw,
                Runs *moduleRuns, Runs *rawRuns);
// The milliseconds a call takes.
double timed(const std::function<void()> &work);

// The peak resident memory of the process in MB (0 where the system does not tell).
double peakMemoryMb();

void print(const QString &text);
// Runs a benchmark's body and returns its exit code; a database or other
// error is printed and gives 1.
int guarded(const std::function<int()> &body);
// One line: what, module median/min, raw median/min, ratio of the medians.
void printComparison(const QString &what, const Runs &module, const Runs &raw, bool rate = false, qint64 rows = 0);

} // namespace bench
