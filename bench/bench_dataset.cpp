// Loads 200,000 rows of 10 columns from a table of the embedded engine into
// the in-memory dataset, next to Firebird's client API reading and decoding
// the same rows directly (bench::rawFetch), and prints the medians of
// interleaved runs, their ratio and the peak memory of the process; also
// the time to write and read them back as data packets.
//
//   bench_dataset [rows]

#include "dataset.h"
#include "raw.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>
#include <utility>

namespace {

// Peak resident memory of the process in MB, or "n/a" where the system does not tell.
QString peakMemory()
{
#ifdef Q_OS_LINUX
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        // Files under /proc report a size of 0, so the whole text is read at once and split, not
        // walked by size.
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:")) {
                // Skips the six characters of the label, trims the padding and takes the number
                // before the unit: "VmHWM:   262144 kB" becomes 262144 and prints as 256.0 MB.
                const qint64 kb = line.mid(6).trimmed().split(' ').value(0).toLongLong();
                return QString::number(double(kb) / 1024.0, 'f', 1) + QStringLiteral(" MB");
            }
        }
    }
#endif
    return QStringLiteral("n/a");
}

void print(const QString &text)
{
    std::printf("%s\n", qPrintable(text));
    // Output sent to a pipe or file is buffered in blocks; flushing shows each result as soon as
    // its step ends.
    std::fflush(stdout);
}

QString seconds(qint64 ms)
{
    return QString::number(double(ms) / 1000.0, 'f', 2) + QStringLiteral(" s");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QByteArray(argv[1]).toInt() : 200000;
    // Declared outside the try block so that it outlives the connection: the folder is removed
    // only after db is destroyed, also when an exception unwinds.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        print(QStringLiteral("cannot create a temporary folder"));
        return 1;
    }
    try {
        fb::Connection db;
        fb::ConnectParams params;
        params.database = dir.filePath(QStringLiteral("bench.fdb"));
        params.user = QStringLiteral("SYSDBA");
        fb::CreateParams create;
        // The database goes away with the folder, so it can do without synchronous page writes,
        // which would slow the fill.
        create.forcedWrites = false;
        db.create(params, create);
        db.executeImmediate(QStringLiteral(
            "CREATE TABLE BENCH (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), CODIGO CHAR(8),"
            " VALOR NUMERIC(15,2), TAXA DOUBLE PRECISION, DATA DATE, MOMENTO TIMESTAMP, QTD INTEGER,"
            " OBS VARCHAR(60), ATIVO BOOLEAN)"));

        QElapsedTimer fill;
        fill.start();
        {
            // One transaction and one prepared statement serve every insert. The block ends both
            // before the measured reads, which open transactions of their own and need these rows
            // committed.
            fb::Transaction t(db);
            fb::Statement insert(t, QStringLiteral("INSERT INTO BENCH VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            const QDate base(2013, 1, 1);
            for (int i = 1; i <= rows; ++i) {
                insert.bind(0, i);
                insert.bind(1, QStringLiteral("Fornecedor número %1 da Conceição").arg(i));
                // Seven characters, within CHAR(8): row 123456 gives C023456. Codes repeat after
                // 100,000 rows, so at the default count each one occurs twice.
                insert.bind(2, QStringLiteral("C%1").arg(i % 100000, 6, 10, QLatin1Char('0')));
                // Widened to 64 bits before multiplying, since the product passes the int range
                // beyond about 15.6 million rows. The remainder stays below 10,000,000: row 100000
                // gives 3,700,000.
                insert.bind(3, QVariant::fromValue(fb::Decimal(qint64(i) * 137 % 10000000, 2)));
                insert.bind(4, i / 7.0);
                insert.bind(5, base.addDays(i % 365));
                // The day offset runs from 0 to 364, so dates stay within 2013. Row 25 gives 26
                // January 2013 at 01:25:25.
                insert.bind(6, QDateTime(base.addDays(i % 365), QTime(i % 24, i % 60, i % 60)));
                insert.bind(7, i % 1000);
                // Every third row binds a variant without a value, so the readers meet both
                // missing and present texts.
                insert.bind(8, i % 3 == 0 ? QVariant() : QVariant(QStringLiteral("Observação %1").arg(i)));
                insert.bind(9, i % 2 == 0);
                insert.execute();
            }
            t.commit();
        }
        print(QStringLiteral("filled %1 rows in %2").arg(rows).arg(seconds(fill.elapsed())));
        print(QStringLiteral("peak memory before loading: %1").arg(peakMemory()));

        // Each path against Firebird's client API used directly on the same
        // connection, SQL and columns: medians of interleaved runs.
        const int rounds = 5;
        const QString all = QStringLiteral("SELECT * FROM BENCH ORDER BY ID");
        const QString stamps = QStringLiteral("SELECT MOMENTO FROM BENCH ORDER BY ID");
        auto raw = [&](const QString &sql) {
            fb::Transaction t(db, fb::Transaction::ReadOnly);
            // A short fetch would look fast, so a wrong count throws and ends the benchmark
            // instead of entering the medians.
            if (bench::rawFetch(t, sql).rows != rows)
                throw std::runtime_error("raw fetch: wrong row count");
            t.commit();
        };
        // Reads through the statement class without a dataset, asking for every column of every
        // row, which separates the cost of value() from that of storing rows.
        auto layer = [&](const QString &sql) {
            fb::Transaction t(db, fb::Transaction::ReadOnly);
            fb::Statement st(t, sql);
            st.open();
            const int n = int(st.columns().size());
            qint64 count = 0;
            while (st.fetch())
                for (int i = 0; i < n; ++i)
                    count += st.value(i).isValid() ? 1 : 0;
            t.commit();
        };
        // Builds a new dataset on each call, so no run finds rows from the one before; destroying
        // it falls inside the timed call too.
        auto load = [&](const QString &sql) {
            ds::Dataset d;
            d.setConnection(&db);
            d.setCommandText(sql);
            d.open();
            if (d.recordCount() != rows)
                throw std::runtime_error("dataset: wrong row count");
        };
        for (const auto &[what, sql] : {std::pair{QStringLiteral("value() of every column"), all}}) {
            bench::Runs module, limit;
            bench::interleave(rounds, [&] { return bench::timed([&] { layer(sql); }); },
                              [&] { return bench::timed([&] { raw(sql); }); }, &module, &limit);
            bench::printComparison(what, module, limit, true, rows);
        }
        // Both sides run the same SQL, so each ratio compares equal work. The single-column load
        // shows the TIMESTAMP cost apart from the other nine columns.
        for (const auto &[what, sql] : {std::pair{QStringLiteral("dataset load, 10 columns"), all},
                                        std::pair{QStringLiteral("dataset load, TIMESTAMP only"), stamps}}) {
            bench::Runs module, limit;
            bench::interleave(rounds, [&] { return bench::timed([&] { load(sql); }); },
                              [&] { return bench::timed([&] { raw(sql); }); }, &module, &limit);
            bench::printComparison(what, module, limit, true, rows);
        }

        // Stays open to the end, because the sum, the ordering and the packets all work on its
        // rows.
        ds::Dataset ds;
        ds.setConnection(&db);
        ds.setCommandText(all);
        QElapsedTimer timer;
        timer.start();
        ds.open();
        print(QStringLiteral("loaded %1 rows of %2 columns in %3")
                  .arg(ds.recordCount())
                  .arg(ds.fieldCount())
                  .arg(seconds(timer.elapsed())));
        print(QStringLiteral("peak memory after loading: %1").arg(peakMemory()));

        timer.restart();
        const QVariant total = ds.sum(QStringLiteral("VALOR"));
        print(QStringLiteral("sum of VALOR %1 in %2").arg(total.value<fb::Decimal>().toString(), seconds(timer.elapsed())));

        timer.restart();
        // ID settles the order between rows that share a CODIGO.
        ds.setIndexFieldNames(QStringLiteral("CODIGO;ID"));
        print(QStringLiteral("ordered by CODIGO;ID in %1").arg(seconds(timer.elapsed())));
        // Drops the order again, so that it plays no part in the packet timings.
        ds.setIndexFieldNames(QString());

        for (const auto format : {ds::Dataset::Xml, ds::Dataset::Binary}) {
            const QString name = format == ds::Dataset::Xml ? QStringLiteral("xml") : QStringLiteral("binary");
            const QString path = dir.filePath(QStringLiteral("bench.") + name);
            timer.restart();
            ds.saveToFile(path, format);
            const qint64 saveMs = timer.elapsed();
            // Taken before the load because the peak never falls: read later, it would include the
            // second copy of the rows. For the same reason the binary figures cannot be lower than
            // the xml ones before them.
            const QString savePeak = peakMemory();
            timer.restart();
            ds::Dataset back;
            back.loadFromFile(path);
            print(QStringLiteral("%1 packet: %2 MB, saved in %3 (peak memory %4), loaded in %5 (peak memory %6)")
                      .arg(name)
                      .arg(double(QFile(path).size()) / 1048576.0, 0, 'f', 1)
                      .arg(seconds(saveMs), savePeak, seconds(timer.elapsed()), peakMemory()));
        }
        // The target is only printed; the exit code does not depend on it.
        print(QStringLiteral("peak memory at the end: %1 (target: at most 250 MB for the load)").arg(peakMemory()));
    } catch (const std::exception &e) {
        print(QStringLiteral("failed: %1").arg(QString::fromUtf8(e.what())));
        return 1;
    }
    return 0;
}
