/*
 * Runs queued callables one at a time on a worker thread and carries their exceptions back to the
 * calling thread. add() puts a job in m_jobs; work() takes it from the front, runs it with m_mutex
 * released and moves it to m_done, which later calls empty. That mutex guards every field the two
 * threads share.
 */
#include "writequeue.h"

#include <algorithm>

namespace files {

WriteQueue::WriteQueue()
    : m_thread([this] { work(); })
{
}

WriteQueue::~WriteQueue()
{
    finishQuietly();
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void WriteQueue::add(std::function<void()> write, const QString &key)
{
    // Declared outside the locked block, so these jobs are destroyed after the mutex is free.
    std::vector<Job> released;
    {
        std::lock_guard lock(m_mutex);
        released.swap(m_done);
        if (!key.isEmpty()) {
            // A running job has already left m_jobs and is not replaced. The newer job goes to the
            // back: A, B plus a new A gives B, A.
            const auto same = std::find_if(m_jobs.begin(), m_jobs.end(),
                                           [&key](const Job &job) { return job.key == key; });
            if (same != m_jobs.end()) {
                released.push_back(std::move(*same));
                m_jobs.erase(same);
            }
        }
        m_jobs.push_back({std::move(write), key});
    }
    m_wake.notify_one();
}

void WriteQueue::check()
{
    std::unique_lock lock(m_mutex);
    if (const std::exception_ptr failure = takeFailure(lock))
        std::rethrow_exception(failure);
}

void WriteQueue::finish()
{
    std::unique_lock lock(m_mutex);
    waitIdle(lock);
    if (const std::exception_ptr failure = takeFailure(lock))
        std::rethrow_exception(failure);
}

void WriteQueue::finishQuietly()
{
    std::unique_lock lock(m_mutex);
    waitIdle(lock);
    takeFailure(lock);
}

void WriteQueue::waitIdle(std::unique_lock<std::mutex> &lock)
{
    // An empty m_jobs is not enough, since work() pops a job before running it.
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_running; });
}

// The failure, if any, with the finished jobs released (outside the lock:
// releasing them may close and remove files).
std::exception_ptr WriteQueue::takeFailure(std::unique_lock<std::mutex> &lock)
{
    std::exception_ptr failure;
    // Leaves m_failure null, so a failure is reported once and work() stops skipping jobs.
    std::swap(failure, m_failure);
    std::vector<Job> released;
    released.swap(m_done);
    lock.unlock();
    released.clear();
    lock.lock();
    return failure;
}

void WriteQueue::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
        // Jobs still queued when m_stop is set are taken first.
        if (m_jobs.empty())
            return;
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Behind a failed write nothing more is written.
        if (!m_failure) {
            m_running = true;
            lock.unlock();
            std::exception_ptr failure;
            try {
                job.write();
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            m_running = false;
            if (failure && !m_failure)
                m_failure = failure;
        }
        // Skipped jobs come here too.
        m_done.push_back(std::move(job));
        if (m_jobs.empty())
            m_idle.notify_all();
    }
}

} // namespace files
