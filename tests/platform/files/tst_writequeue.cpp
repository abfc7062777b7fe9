// The queue of writes made on a thread of their own: their order, a newer
// write of the same file in place of a waiting one, a failure that stops
// what follows it and is told once, and what a write holds released on the
// caller's thread.

#include "writequeue.h"

#include <QtTest>

#include <future>
#include <memory>
#include <stdexcept>
#include <thread>

using files::WriteQueue;

namespace {

// Records the thread that destroyed it.
struct Held
{
    explicit Held(std::thread::id *releasedOn) : releasedOn(releasedOn) {}
    ~Held() { *releasedOn = std::this_thread::get_id(); }
    std::thread::id *releasedOn;
};

} // namespace

class TstWriteQueue : public QObject
{
    Q_OBJECT

private slots:
    void writesInOrderAndANewerOneReplacesAWaitingOne()
    {
        WriteQueue queue;
        QStringList done;   // written by the queue's thread, read after finish()
        std::promise<void> gate;
        std::shared_future<void> opened = gate.get_future().share();
        queue.add([&done, opened] {
            opened.wait();
            done << "first";
        });
        queue.add([&done] { done << "a1"; }, "a");
        queue.add([&done] { done << "b"; }, "b");
        queue.add([&done] { done << "a2"; }, "a");
        queue.add([&done] { done << "unkeyed"; });
        queue.add([&done] { done << "unkeyed"; });
        gate.set_value();
        queue.finish();
        QCOMPARE(done, QStringList({"first", "b", "a2", "unkeyed", "unkeyed"}));
    }

    void aFailureDropsWhatFollowsAndIsToldOnce()
    {
        WriteQueue queue;
        QStringList done;
        std::promise<void> gate;
        std::shared_future<void> opened = gate.get_future().share();
        queue.add([opened] {
            opened.wait();
            throw std::runtime_error("disk full");
        });
        queue.add([&done] { done << "after"; });
        gate.set_value();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, queue.finish());
        QVERIFY(done.isEmpty());
        // Told once: the queue writes again afterwards.
        queue.finish();
        queue.check();
        queue.add([&done] { done << "next"; });
        queue.finish();
        QCOMPARE(done, QStringList{"next"});

        // check() tells a failure once it happened, without waiting for the
        // queue; finishQuietly() drops one.
        queue.add([] { throw std::runtime_error("again"); });
        const auto told = [&queue] {
            try {
                queue.check();
                return false;
            } catch (const std::runtime_error &) {
                return true;
            }
        };
        bool seen = false;
        QTRY_VERIFY(seen || (seen = told()));
        queue.check();
        queue.add([] { throw std::runtime_error("dropped"); });
        queue.finishQuietly();
        queue.check();
    }

    void whatAWriteHoldsIsReleasedOnTheCallersThread_data()
    {
        QTest::addColumn<bool>("afterAFailure");
        QTest::newRow("written") << false;
        QTest::newRow("dropped unwritten") << true;
    }

    void whatAWriteHoldsIsReleasedOnTheCallersThread()
    {
        QFETCH(bool, afterAFailure);
        std::thread::id releasedOn;
        bool written = false;
        {
            WriteQueue queue;
            if (afterAFailure)
                queue.add([] { throw std::runtime_error("failed"); });
            auto held = std::make_shared<Held>(&releasedOn);
            queue.add([held, &written] { written = true; });
            held.reset();
            queue.finishQuietly();
            QCOMPARE(releasedOn, std::this_thread::get_id());
        }
        QCOMPARE(written, !afterAFailure);
    }

    // The queue's end waits for what is queued.
    void theEndWaitsForTheQueuedWrites()
    {
        bool written = false;
        {
            WriteQueue queue;
            queue.add([&written] {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                written = true;
            });
        }
        QVERIFY(written);
    }
};

QTEST_GUILESS_MAIN(TstWriteQueue)
#include "tst_writequeue.moc"
