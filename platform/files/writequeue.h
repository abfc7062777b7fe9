#pragma once

// Writes made on a thread of their own, one after the other in the order
// they were asked for, so that the caller goes on with its work while files
// are flushed, synced and put in place.
//
// A failed write stops the queue as a failed write stops its caller: the
// writes queued behind it are dropped unrun, and the failure is thrown to
// the caller by its next check() or finish(). What a write holds (a file
// being written, say) is released on the caller's thread, by the calls
// below, never on the queue's.

#include <QString>

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace files {

class WriteQueue
{
public:
    WriteQueue();
    // Waits for the queued writes; a failure is not reported then.
    ~WriteQueue();
    WriteQueue(const WriteQueue &) = delete;
    WriteQueue &operator=(const WriteQueue &) = delete;

    // Queues a write, which reports a failure by throwing. A queued write
    // with the same non-empty key that has not begun is dropped: the newer
    // one replaces the same file whole.
    void add(std::function<void()> write, const QString &key = {});
    // Throws the failure of a write, if one failed since the last check;
    // does not wait.
    void check();
    // Waits until every queued write is done, then throws a failure as
    // check() does.
    void finish();
    // Waits until every queued write is done; a failure is dropped.
    void finishQuietly();

private:
    struct Job
    {
        std::function<void()> write;
        QString key;
    };

    void work();
    void waitIdle(std::unique_lock<std::mutex> &lock);
    std::exception_ptr takeFailure(std::unique_lock<std::mutex> &lock);

    std::mutex m_mutex;
    std::condition_variable m_wake;   // a job was queued, or the end
    std::condition_variable m_idle;   // nothing queued and nothing running
    std::deque<Job> m_jobs;
    std::vector<Job> m_done;          // released on the caller's thread
    bool m_running = false;
    bool m_stop = false;
    std::exception_ptr m_failure;
    std::thread m_thread;
};

} // namespace files
