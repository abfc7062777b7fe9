// The blocks of records a load fills, and the pool their memory returns to.

#include "dataset_p.h"

#include <deque>
#include <mutex>
#include <new>

namespace ds {

namespace {

// Memory of blocks no longer used, kept for the next blocks. A block takes
// a piece of at least its size and less than twice it. The pool keeps the
// pieces freed last up to its limit; a block that finds none to fit gives
// the smaller pieces back to the system, as they belong to rows of another
// shape (fewer fields), which the next loads are not likely to have.
class BlockPool
{
public:
    void *take(size_t bytes, size_t *got)
    {
        std::vector<void *> unused;
        void *memory = nullptr;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            auto best = m_pieces.end();
            for (auto it = m_pieces.begin(); it != m_pieces.end(); ++it)
                if (it->bytes >= bytes && it->bytes < 2 * bytes && (best == m_pieces.end() || it->bytes < best->bytes))
                    best = it;
            if (best != m_pieces.end()) {
                memory = best->memory;
                *got = best->bytes;
                m_kept -= best->bytes;
                m_pieces.erase(best);
            } else {
                for (auto it = m_pieces.begin(); it != m_pieces.end();) {
                    if (it->bytes < bytes) {
                        unused.push_back(it->memory);
                        m_kept -= it->bytes;
                        it = m_pieces.erase(it);
                    } else {
                        ++it;
                    }
                }
            }
        }
        for (void *piece : unused)
            ::operator delete(piece);
        if (memory)
            return memory;
        *got = bytes;
        return ::operator new(bytes);
    }

    void giveBack(void *memory, size_t bytes)
    {
        std::vector<void *> evicted;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (bytes > kLimit) {
                evicted.push_back(memory);
            } else {
                m_pieces.push_back({memory, bytes});
                m_kept += bytes;
                while (m_kept > kLimit) {   // the oldest pieces go
                    evicted.push_back(m_pieces.front().memory);
                    m_kept -= m_pieces.front().bytes;
                    m_pieces.pop_front();
                }
            }
        }
        for (void *piece : evicted)
            ::operator delete(piece);
    }

private:
    // About a dataset of 250,000 rows of 10 fields.
    static constexpr size_t kLimit = size_t(96) << 20;

    struct Piece
    {
        void *memory;
        size_t bytes;
    };
    std::mutex m_mutex;
    std::deque<Piece> m_pieces;   // in the order they were freed
    size_t m_kept = 0;
};

// Never destroyed: a dataset that outlives the statics at the program's end
// still gives its blocks back.
BlockPool &pool()
{
    static BlockPool *const instance = new BlockPool;
    return *instance;
}

} // namespace

RecordBlock::RecordBlock(int rowCount, int fieldCount)
    : m_capacity(rowCount), m_fields(std::max(fieldCount, 1))
{
    static_assert(sizeof(Record) % alignof(QVariant) == 0, "values follow the records");
    const size_t records = sizeof(Record) * size_t(rowCount);
    m_memory = pool().take(records + sizeof(QVariant) * size_t(rowCount) * size_t(m_fields), &m_bytes);
    m_records = static_cast<Record *>(m_memory);
    m_values = reinterpret_cast<QVariant *>(static_cast<char *>(m_memory) + records);
}

RecordBlock::~RecordBlock()
{
    for (int r = 0; r < m_used; ++r) {
        m_records[r].~Record();
        for (int f = 0; f < m_fields; ++f)
            m_values[size_t(r) * size_t(m_fields) + size_t(f)].~QVariant();
    }
    pool().giveBack(m_memory, m_bytes);
}

Record *RecordBlock::take()
{
    const size_t at = size_t(m_used);
    QVariant *values = m_values + at * size_t(m_fields);
    for (int f = 0; f < m_fields; ++f)
        new (values + f) QVariant;
    Record *record = new (m_records + at) Record;
    ++m_used;
    record->values = RowValues(values);
    return record;
}

} // namespace ds
