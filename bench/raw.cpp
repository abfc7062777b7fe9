/*
 * Runs SQL directly on Firebird's client interfaces and supplies the timing and reporting used to
 * set such runs beside another implementation. A fetch, a plan request or an insert each builds a
 * Prepared on the caller's transaction, works through its message buffer and lets its destructor
 * give the handles back. Errors reported by Firebird leave as exceptions through fail(), and
 * guarded() turns them into a printed line and an exit code. Timings from timed() can be gathered
 * in Runs by interleave(), and printComparison() reduces them to medians and ratios.
 */
#include "raw.h"

#include "internal.h"

#include <QDate>
#include <QFile>
#include <QTime>

#include <algorithm>
#include <cstdio>

using namespace Firebird;

namespace bench {

namespace {

// Copies the bytes out instead of casting the pointer, so a value can be read at any offset of a
// message buffer without relying on alignment.
template <typename T>
T readAt(const unsigned char *p)
{
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

// Being noreturn, this ends the calling path: the code after a failed status check may assume that
// the status was good.
[[noreturn]] void fail(fb::Connection::Private *c, fb::Status &status, const QString &sql)
{
    c->raise(status, sql);
}

// A prepared statement and its input message, laid out once.
struct Prepared
{
    // Both pointers are borrowed from the transaction passed in, which must therefore outlive this
    // object. The statement and the two metadata objects are owned and given back in the
    // destructor.
    fb::Connection::Private *c;
    ITransaction *tra;
    QString sql;
    IStatement *stmt = nullptr;
    IMessageMetadata *in = nullptr;
    IMessageMetadata *out = nullptr;
    // Indexed by parameter number: where the value and its null flag start within inBuffer.
    std::vector<unsigned> inOffsets, inNulls;
    // Filled only when the parameters are sent as text; it holds the longest value, in bytes, that
    // each field takes.
    std::vector<unsigned> inLengths;
    QByteArray inBuffer;

    // With textParameters, every parameter is redeclared as VARCHAR and the server converts the
    // text to the column's type. Without it, the layout the server described is kept and values
    // must be written in their native binary form, as bindDescribed() does.
    Prepared(fb::Transaction &t, const QString &text, bool textParameters)
        : c(t.connection().d()), tra(t.d()->tra), sql(text)
    {
        fb::Status status(c->master);
        const QByteArray bytes = c->encode(sql);
        stmt = c->attachment->prepare(status.get(), tra, bytes.size(), bytes.constData(), 3,
                                      IStatement::PREPARE_PREFETCH_METADATA);
        // Checked at once because the calls below go through stmt, which is usable only if the
        // prepare succeeded.
        if (status.failed())
            fail(c, status, sql);
        IMessageMetadata *described = stmt->getInputMetadata(status.get());
        out = stmt->getOutputMetadata(status.get());
        const unsigned n = described->getCount(status.get());
        if (textParameters && n > 0) {
            IMetadataBuilder *b = described->getBuilder(status.get());
            for (unsigned i = 0; i < n; ++i) {
                // The low bit of a Firebird type code marks a nullable field; clearing it lets one
                // comparison cover both forms.
                const unsigned type = described->getType(status.get(), i) & ~1u;
                unsigned length = described->getLength(status.get(), i);
                if (type != SQL_TEXT && type != SQL_VARYING)
                    length = 40;   // numbers and dates travel as their text
                b->setType(status.get(), i, SQL_VARYING);
                b->setLength(status.get(), i, length);
                b->setCharSet(status.get(), i, c->charset);
                inLengths.push_back(length);
            }
            in = b->getMetadata(status.get());
            // The builder has produced its own metadata by now, so the described one is no longer
            // needed. In the other branch it becomes `in` and is released by the destructor.
            b->release();
            described->release();
        } else {
            in = described;
        }
        // Offsets are read from the final metadata, since changing types and lengths moves the
        // fields within the message.
        for (unsigned i = 0; i < n; ++i) {
            inOffsets.push_back(in->getOffset(status.get(), i));
            inNulls.push_back(in->getNullOffset(status.get(), i));
        }
        inBuffer.fill('\0', int(in->getMessageLength(status.get())));
        if (status.failed())
            fail(c, status, sql);
    }

    ~Prepared()
    {
        fb::Status status(c->master);
        in->release();
        out->release();
        // A successful free() also gives up the interface, so release() is called only when it
        // failed; doing both would release it twice.
        stmt->free(status.get());
        if (status.failed())
            stmt->release();
    }

    // Binds the parameters of a query (described types: text, integers, dates).
    void bindDescribed(const QVariantList &params)
    {
        fb::Status status(c->master);
        auto *buf = reinterpret_cast<unsigned char *>(inBuffer.data());
        for (unsigned i = 0; i < inOffsets.size(); ++i) {
            // value() yields an invalid QVariant past the end of the list, so a parameter without
            // a value is bound as NULL.
            const QVariant &v = params.value(int(i));
            unsigned char *field = buf + inOffsets[i];
            // Firebird reads -1 in the null flag as NULL and 0 as a value present. The flag is
            // written in both cases because the buffer may hold an earlier binding.
            const short nul = v.isValid() ? 0 : -1;
            std::memcpy(buf + inNulls[i], &nul, sizeof nul);
            if (!v.isValid())
                continue;
            switch (in->getType(status.get(), i) & ~1u) {
            case SQL_TYPE_DATE: {
                // Firebird counts days from 17 November 1858, which is Julian day 2400001. For
                // example, 1 January 2013 is Julian day 2456294 and is stored as 56293.
                const ISC_DATE d = ISC_DATE(v.toDate().toJulianDay() - 2400001);
                std::memcpy(field, &d, sizeof d);
                break;
            }
            case SQL_TIMESTAMP: {
                // The time part is zero, so the parameter stands for midnight at the start of its
                // day.
                const ISC_TIMESTAMP ts{ISC_DATE(v.toDate().toJulianDay() - 2400001), 0};
                std::memcpy(field, &ts, sizeof ts);
                break;
            }
            case SQL_SHORT: {
                const ISC_SHORT x = ISC_SHORT(v.toInt());
                std::memcpy(field, &x, sizeof x);
                break;
            }
            case SQL_LONG: {
                const ISC_LONG x = v.toInt();
                std::memcpy(field, &x, sizeof x);
                break;
            }
            case SQL_INT64: {
                const ISC_INT64 x = v.toLongLong();
                std::memcpy(field, &x, sizeof x);
                break;
            }
            case SQL_TEXT: {
                const QByteArray t = c->encode(v.toString());
                const unsigned len = in->getLength(status.get(), i);
                // CHAR fields have a fixed width: blanks go in first, then the text over them, cut
                // at the field's length. "AB" in a five-byte field becomes "AB" and three blanks.
                std::memset(field, ' ', len);
                std::memcpy(field, t.constData(), std::min<size_t>(len, size_t(t.size())));
                break;
            }
            case SQL_VARYING: {
                const QByteArray t = c->encode(v.toString());
                const unsigned short len = static_cast<unsigned short>(t.size());
                std::memcpy(field, &len, sizeof len);
                std::memcpy(field + 2, t.constData(), len);
                break;
            }
            default:
                throw fb::Error(QStringLiteral("raw side: parameter type not handled"), 0, {}, sql);
            }
        }
    }
};

} // namespace

// Reads every row and decodes the columns, adding a number from each value to the checksum. NULLs
// add nothing, and text adds its decoded size, so equal checksums do not prove equal contents.
RawResult rawFetch(fb::Transaction &transaction, const QString &sql, const QVariantList &params)
{
    Prepared p(transaction, sql, false);
    p.bindDescribed(params);
    fb::Connection::Private *c = p.c;
    fb::Status status(c->master);
    const unsigned n = p.out->getCount(status.get());
    // Column layout taken from the metadata once, so the row loop makes no metadata calls.
    struct Col
    {
        unsigned type, offset, nullOffset, length, charset;
        int subType;
    };
    std::vector<Col> cols(n);
    for (unsigned i = 0; i < n; ++i)
        cols[i] = {p.out->getType(status.get(), i) & ~1u, p.out->getOffset(status.get(), i),
                   p.out->getNullOffset(status.get(), i), p.out->getLength(status.get(), i),
                   p.out->getCharSet(status.get(), i), p.out->getSubType(status.get(), i)};
    // One buffer serves all rows; each fetch overwrites the last, so a row must be fully read
    // before the next fetch.
    QByteArray outBuffer(int(p.out->getMessageLength(status.get())), '\0');
    IResultSet *rs = p.stmt->openCursor(status.get(), p.tra, p.in, p.inOffsets.empty() ? nullptr : p.inBuffer.data(),
                                        p.out, 0);
    if (status.failed())
        fail(c, status, sql);
    RawResult r;
    const auto *buf = reinterpret_cast<const unsigned char *>(outBuffer.constData());
    while (rs->fetchNext(status.get(), outBuffer.data()) == IStatus::RESULT_OK) {
        ++r.rows;
        for (const Col &col : cols) {
            if (readAt<short>(buf + col.nullOffset) != 0)
                continue;
            const unsigned char *v = buf + col.offset;
            switch (col.type) {
            case SQL_TEXT:
                r.checksum += c->decode(reinterpret_cast<const char *>(v), int(col.length)).size();
                break;
            // A VARCHAR is a two-byte length followed by that many bytes, hence the text at v + 2.
            case SQL_VARYING:
                r.checksum += c->decode(reinterpret_cast<const char *>(v + 2), readAt<unsigned short>(v)).size();
                break;
            case SQL_SHORT:
                r.checksum += readAt<ISC_SHORT>(v);
                break;
            case SQL_LONG:
                r.checksum += readAt<ISC_LONG>(v);
                break;
            case SQL_INT64:
                r.checksum += readAt<ISC_INT64>(v);
                break;
            case SQL_FLOAT:
                // Truncated toward zero before it is added, so 3.9 counts as 3.
                r.checksum += qint64(readAt<float>(v));
                break;
            case SQL_DOUBLE:
                r.checksum += qint64(readAt<double>(v));
                break;
            case SQL_BOOLEAN:
                r.checksum += *v;
                break;
            case SQL_TYPE_DATE:
                r.checksum += QDate::fromJulianDay(readAt<ISC_DATE>(v) + 2400001).day();
                break;
            case SQL_TYPE_TIME:
                // Firebird times count ten-thousandths of a second, and dividing by 10 gives
                // milliseconds. 12:00:01 is 432010000, becomes 43201000 ms and adds 1.
                r.checksum += QTime::fromMSecsSinceStartOfDay(int(readAt<ISC_TIME>(v) / 10)).second();
                break;
            case SQL_TIMESTAMP: {
                const auto ts = readAt<ISC_TIMESTAMP>(v);
                r.checksum += QDate::fromJulianDay(ts.timestamp_date + 2400001).day()
                    + QTime::fromMSecsSinceStartOfDay(int(ts.timestamp_time / 10)).second();
                break;
            }
            // Values of other types are left undecoded; their row is still counted.
            default:
                break;
            }
        }
    }
    // The loop ends on an error as well as at the end of the data, and only the status tells them
    // apart. The cursor is released first because fail() does not return.
    if (status.failed()) {
        rs->release();
        fail(c, status, sql);
    }
    // As with the statement, a successful close() also gives up the interface, leaving release()
    // for the failed case.
    rs->close(status.get());
    if (status.failed())
        rs->release();
    return r;
}

// Prepares the statement without executing it, so parameters need no values. A missing plan gives
// an empty string.
QString rawPlan(fb::Transaction &transaction, const QString &sql)
{
    Prepared p(transaction, sql, false);
    fb::Status status(p.c->master);
    const char *plan = p.stmt->getPlan(status.get(), false);
    if (status.failed())
        fail(p.c, status, sql);
    // The text is copied into the QString before p, and with it the statement, is destroyed.
    return plan ? QString::fromUtf8(plan).trimmed() : QString();
}

// Prepares once and executes per row, with every value sent as text. Each row needs at least as
// many values as the statement has parameters. Nothing is committed here: the rows stay in the
// caller's transaction, and a failing row stops the loop with the earlier ones already executed.
void rawInsert(fb::Transaction &transaction, const QString &sql, const QList<QVariantList> &rows)
{
    Prepared p(transaction, sql, true);
    fb::Connection::Private *c = p.c;
    fb::Status status(c->master);
    auto *buf = reinterpret_cast<unsigned char *>(p.inBuffer.data());
    for (const QVariantList &row : rows) {
        for (size_t i = 0; i < p.inOffsets.size(); ++i) {
            const QVariant &v = row.at(int(i));
            const short nul = v.isValid() ? 0 : -1;
            // Written for every row, since the buffer is reused and a NULL from the row before
            // would otherwise stay in force.
            std::memcpy(buf + p.inNulls[i], &nul, sizeof nul);
            if (!v.isValid())
                continue;
            const QByteArray t = c->encode(v.toString());
            // Clipped to the declared field length in bytes, which keeps the copy within its
            // field: 12 encoded bytes for a 10-byte column are sent as the first 10.
            const unsigned short len = static_cast<unsigned short>(std::min<qsizetype>(t.size(), p.inLengths[i]));
            std::memcpy(buf + p.inOffsets[i], &len, sizeof len);
            std::memcpy(buf + p.inOffsets[i] + 2, t.constData(), len);
        }
        p.stmt->execute(status.get(), p.tra, p.in, p.inBuffer.data(), nullptr, nullptr);
        if (status.failed())
            fail(c, status, sql);
    }
}

// Sorts a copy, so the timings keep the order they were taken in. An even count averages the
// middle two: 4, 1, 3, 2 gives (2 + 3) / 2 = 2.5. No timings give 0.
double Runs::median() const
{
    std::vector<double> v = ms;
    std::sort(v.begin(), v.end());
    if (v.empty())
        return 0;
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double Runs::min() const
{
    return ms.empty() ? 0 : *std::min_element(ms.begin(), ms.end());
}

// The side that goes first changes each round, so that caches warmed by one run do not favour the
// same side throughout. Three rounds run module, raw; raw, module; module, raw.
void interleave(int rounds, const std::function<double()> &module, const std::function<double()> &raw,
                Runs *moduleRuns, Runs *rawRuns)
{
    for (int r = 0; r < rounds; ++r) {
        if (r % 2 == 0) {
            moduleRuns->ms.push_back(module());
            rawRuns->ms.push_back(raw());
        } else {
            rawRuns->ms.push_back(raw());
            moduleRuns->ms.push_back(module());
        }
    }
}

// Returns elapsed wall time in milliseconds with the fraction kept: 2500000 ns gives 2.5. If the
// work throws, the exception passes through and no time is returned.
double timed(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}

// The kernel's high-water mark for the whole process, so it never falls between measurements and
// includes all that ran before. "VmHWM: 204800 kB" gives 200. Where the figure can't be read, the
// result is 0.
double peakMemoryMb()
{
#ifdef Q_OS_LINUX
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return double(line.mid(6).trimmed().split(' ').value(0).toLongLong()) / 1024.0;
    }
#endif
    return 0;
}

void print(const QString &text)
{
    std::printf("%s\n", qPrintable(text));
    // Flushed per line so that progress shows at once even when the output goes to a pipe or a
    // file.
    std::fflush(stdout);
}

// Passes on the body's own result, or returns 1 after printing the message of a database error or
// a standard exception.
int guarded(const std::function<int()> &body)
{
    try {
        return body();
    } catch (const fb::Error &e) {
        print(QStringLiteral("database error: ") + e.message());
    } catch (const std::exception &e) {
        print(QStringLiteral("error: ") + QString::fromUtf8(e.what()));
    }
    return 1;
}

// A module/raw figure above 1 means the module is slower. The rate part shows the inverse, so
// 1.25x appears there as 0.80 of raw; 5000 rows at a median of 250 ms are 20000 rows/s. Both sides
// need timings, as their medians serve as divisors. `rows` matters only when `rate` is set.
void printComparison(const QString &what, const Runs &module, const Runs &raw, bool rate, qint64 rows)
{
    QString line = QStringLiteral("%1: module median %2 ms (min %3), raw median %4 ms (min %5), module/raw %6x")
                       .arg(what)
                       .arg(module.median(), 0, 'f', 1)
                       .arg(module.min(), 0, 'f', 1)
                       .arg(raw.median(), 0, 'f', 1)
                       .arg(raw.min(), 0, 'f', 1)
                       .arg(module.median() / raw.median(), 0, 'f', 2);
    if (rate)
        line += QStringLiteral("; %1 rows/s against %2 (%3 of raw)")
                    .arg(double(rows) * 1000.0 / module.median(), 0, 'f', 0)
                    .arg(double(rows) * 1000.0 / raw.median(), 0, 'f', 0)
                    .arg(raw.median() / module.median(), 0, 'f', 2);
    line += QStringLiteral("; peak memory %1 MB").arg(peakMemoryMb(), 0, 'f', 0);
    print(line);
}

} // namespace bench
