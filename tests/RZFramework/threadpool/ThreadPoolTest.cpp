/*
 * Runs the thread pool with real threads and checks its order, growth, shutdown and return codes.
 * Tests queue Task records by pointer, and runTask writes each one into a shared Journal whose
 * gate can hold a worker busy until the test has set up the next step. Conditions are polled with
 * waitUntil instead of relying on fixed sleeps. The journal's vectors are read only after a
 * shutdown has returned or the pool is gone, so those reads take no lock. An accepted call returns
 * 0 and a refused one a negative code that tells the reason.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "RZFramework/RZLibrary/threadpool/RZThreadPool.h"
#include "tests/RZFramework/network/LoopbackHttpServer.h"

namespace {

using rz::RZThreadPool;
using rz::ThreadPoolShutdownGracefully;
using rz::ThreadPoolShutdownImmediately;
using testsupport::waitUntil;

// Writes down which task ran on which thread, in order; a task may be held
// at a gate until the test opens it.
struct Journal {
    // Guards the two vectors below; the gate and the counter are atomic because they are polled
    // without the lock.
    std::mutex mutex;
    std::vector<int> ran;
    std::vector<std::thread::id> threads;
    std::atomic<bool> gateOpen{true};
    // Counts the gated tasks that have reached the gate. It isn't lowered when they pass, so it
    // tells arrivals and not how many are held now.
    std::atomic<int> waiting{0};
};

struct Task {
    Journal* journal;
    int id;
    bool gated = false;
};

// A gated task waits before it takes the mutex, so while held it doesn't stop other tasks from
// writing to the journal.
void* runTask(void* argument) {
    auto* task = static_cast<Task*>(argument);
    Journal& journal = *task->journal;
    if (task->gated) {
        ++journal.waiting;
        waitUntil([&] { return journal.gateOpen.load(); });
    }
    std::lock_guard<std::mutex> lock(journal.mutex);
    journal.ran.push_back(task->id);
    journal.threads.push_back(std::this_thread::get_id());
    return nullptr;
}

void* doNothing(void*) { return nullptr; }

// Holds until `shutdown` on another thread has moved the pool out of its
// running state (it then refuses tasks).
void waitForShutdownToBegin(RZThreadPool& pool) {
    // While the pool still runs, each probe is accepted and queued as a real task; doNothing
    // leaves no trace in the journal, so the expected order isn't disturbed. A failed ASSERT here
    // leaves only this helper, not the calling test.
    ASSERT_TRUE(waitUntil([&] { return pool.addTask(doNothing, nullptr) == -3; }));
}

TEST(ThreadPoolTest, APoolOfOneRunsItsTasksInOrderOnItsSingleWorker) {
    RZThreadPool pool(1);
    ASSERT_EQ(pool.init(), 0);
    Journal journal;
    std::vector<Task> tasks;
    // The pool gets pointers into this vector, so it is filled completely before the first
    // addTask; a later push_back could move the elements.
    for (int i = 0; i < 5; ++i) tasks.push_back({&journal, i});
    ASSERT_EQ(pool.addTask(runTask, &tasks[0]), 0);
    EXPECT_EQ(pool.getThreadCount(), 1);
    for (int i = 1; i < 5; ++i) ASSERT_EQ(pool.addTask(runTask, &tasks[i]), 0);
    // The journal and the tasks are declared after the pool and so are destroyed before it. The
    // shutdown makes sure no worker still uses them by then.
    ASSERT_EQ(pool.shutdown(ThreadPoolShutdownGracefully), 0);

    EXPECT_EQ(pool.getThreadCount(), 1);
    EXPECT_EQ(journal.ran, (std::vector<int>{0, 1, 2, 3, 4}));
    for (const std::thread::id& id : journal.threads) EXPECT_EQ(id, journal.threads[0]);
    EXPECT_NE(journal.threads[0], std::this_thread::get_id());
}

TEST(ThreadPoolTest, ThePoolGrowsOnePerTaskUntilSomeWorkerHasWaited) {
    RZThreadPool pool(3);
    pool.init();
    Journal journal;
    journal.gateOpen = false;
    std::vector<Task> tasks{{&journal, 0, true}, {&journal, 1, true}, {&journal, 2, true}, {&journal, 3}};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(pool.addTask(runTask, &tasks[i]), 0);
        // Workers are created by addTask, not by init: with the earlier ones held at the gate,
        // each task brings one more, up to three.
        EXPECT_EQ(pool.getThreadCount(), i + 1);
    }
    ASSERT_TRUE(waitUntil([&] { return journal.waiting.load() == 3; }));  // every worker is busy
    EXPECT_FALSE(pool.hasIdleWorker());
    journal.gateOpen = true;
    // Once the gate opens, a worker that runs out of tasks becomes idle, and the fourth task is
    // added without a new thread.
    ASSERT_TRUE(waitUntil([&] { return pool.hasIdleWorker(); }));
    ASSERT_EQ(pool.addTask(runTask, &tasks[3]), 0);
    EXPECT_EQ(pool.getThreadCount(), 3);
    ASSERT_EQ(pool.shutdown(ThreadPoolShutdownGracefully), 0);
    EXPECT_EQ(journal.ran.size(), 4u);

    RZThreadPool wide(3);  // below its maximum, yet it doesn't grow once a worker waited
    wide.init();
    wide.addTask(doNothing, nullptr);
    ASSERT_TRUE(waitUntil([&] { return wide.hasIdleWorker(); }));
    wide.addTask(doNothing, nullptr);
    EXPECT_EQ(wide.getThreadCount(), 1);
    EXPECT_EQ(wide.shutdown(ThreadPoolShutdownGracefully), 0);
}

TEST(ThreadPoolTest, CallsOutOfTurnAreRefused) {
    RZThreadPool pool(2);
    EXPECT_EQ(pool.addTask(doNothing, nullptr), -1);  // not initialised
    EXPECT_EQ(pool.shutdown(ThreadPoolShutdownGracefully), -1);
    ASSERT_EQ(pool.init(), 0);
    EXPECT_EQ(pool.addTask(nullptr, nullptr), -1);
    EXPECT_EQ(pool.getThreadCount(), 0);

    // A refused option must not change the pool's state, which the accepted task below confirms.
    for (const int option : {0, 3}) EXPECT_EQ(pool.shutdown(option), -2);
    Journal journal;
    Task task{&journal, 7};
    EXPECT_EQ(pool.addTask(runTask, &task), 0);  // still running
    EXPECT_EQ(pool.shutdown(ThreadPoolShutdownGracefully), 0);
    EXPECT_EQ(journal.ran, std::vector<int>{7});

    EXPECT_EQ(pool.addTask(doNothing, nullptr), -3);
    EXPECT_EQ(pool.shutdown(ThreadPoolShutdownGracefully), -3);
    EXPECT_EQ(pool.shutdown(ThreadPoolShutdownImmediately), -3);
}

TEST(ThreadPoolTest, AGracefulShutdownReturnsOnceEveryQueuedTaskHasRun) {
    RZThreadPool pool(1);
    pool.init();
    Journal journal;
    journal.gateOpen = false;
    std::vector<Task> tasks{{&journal, 0, true}};
    for (int i = 1; i <= 5; ++i) tasks.push_back({&journal, i});
    for (Task& task : tasks) ASSERT_EQ(pool.addTask(runTask, &task), 0);
    ASSERT_TRUE(waitUntil([&] { return journal.waiting.load() == 1; }));

    // A graceful shutdown blocks until the queue is empty, and the first task is still held at the
    // gate, so calling it on this thread would keep the gate from being opened.
    std::thread stopper([&] { EXPECT_EQ(pool.shutdown(ThreadPoolShutdownGracefully), 0); });
    waitForShutdownToBegin(pool);
    // Opened only after the shutdown has begun, so the five tasks behind the gated one are certain
    // to be still queued at that moment.
    journal.gateOpen = true;
    stopper.join();
    EXPECT_EQ(journal.ran, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(ThreadPoolTest, AnImmediateShutdownLetsTheRunningTaskEndAndQueuedTasksNeverRun) {
    // Declared outside the block so that they outlive the pool, which still holds pointers to the
    // two tasks that don't run.
    Journal journal;
    journal.gateOpen = false;
    std::vector<Task> tasks{{&journal, 0, true}, {&journal, 1}, {&journal, 2}};
    {
        RZThreadPool pool(1);
        pool.init();
        for (Task& task : tasks) ASSERT_EQ(pool.addTask(runTask, &task), 0);
        ASSERT_TRUE(waitUntil([&] { return journal.waiting.load() == 1; }));
        std::thread stopper([&] { EXPECT_EQ(pool.shutdown(ThreadPoolShutdownImmediately), 0); });
        waitForShutdownToBegin(pool);
        // Opening the gate earlier would let the single worker go on to task 1 before the shutdown
        // took effect.
        journal.gateOpen = true;
        stopper.join();
        EXPECT_EQ(journal.ran, std::vector<int>{0});
    }  // the pool goes with two tasks still queued
    EXPECT_EQ(journal.ran, std::vector<int>{0});
}

TEST(ThreadPoolTest, DestroyingARunningPoolStopsAndJoinsItsWorkers) {
    Journal journal;
    Task task{&journal, 1};
    {
        RZThreadPool pool(2);
        pool.init();
        pool.addTask(runTask, &task);
        // Waits for an idle worker, so the destructor has to deal with a thread that is waiting
        // for work.
        ASSERT_TRUE(waitUntil([&] { return pool.hasIdleWorker(); }));
    }
    EXPECT_EQ(journal.ran, std::vector<int>{1});
}

TEST(ThreadPoolTest, AFailedThreadCreationIsReportedOnlyWhenNoWorkerExists) {
    int attempts = 0;
    // The pool makes its threads through this function, so the test can choose which attempts
    // fail. Attempt 1 throws with no worker there, and task 0 is refused; attempt 2 succeeds for
    // task 1; attempt 3 throws, but a worker exists and task 2 is accepted.
    RZThreadPool pool(2, [&attempts](std::function<void()> body) {
        // The first and the third attempt fail.
        if (++attempts % 2 == 1) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        return std::thread(std::move(body));
    });
    pool.init();
    Journal journal;
    journal.gateOpen = false;
    std::vector<Task> tasks{{&journal, 0, true}, {&journal, 1, true}, {&journal, 2, true}};
    EXPECT_EQ(pool.addTask(runTask, &tasks[0]), -4);  // not queued
    EXPECT_EQ(pool.getThreadCount(), 0);
    EXPECT_EQ(pool.addTask(runTask, &tasks[1]), 0);
    EXPECT_EQ(pool.getThreadCount(), 1);
    EXPECT_EQ(pool.addTask(runTask, &tasks[2]), 0);  // creation fails, the worker runs it
    EXPECT_EQ(pool.getThreadCount(), 1);
    journal.gateOpen = true;
    ASSERT_EQ(pool.shutdown(ThreadPoolShutdownGracefully), 0);
    // Task 0 is absent because the refused call didn't leave it in the queue.
    EXPECT_EQ(journal.ran, (std::vector<int>{1, 2}));
}

// A task that queues its successor, up to a count.
struct Chain {
    RZThreadPool* pool;
    // Atomic because successive links may run on different workers while the test polls it.
    std::atomic<int> left;
};

void* runChain(void* argument) {
    auto* chain = static_cast<Chain*>(argument);
    // Counts down before queuing, so a chain that starts at 100 runs 100 times: 99 runs queue a
    // successor and the last one reaches 0 and stops.
    if (--chain->left > 0) chain->pool->addTask(runChain, chain);
    return nullptr;
}

TEST(ThreadPoolTest, ManySubmittersAndTasksThatSubmitTasksLoseNothing) {
    RZThreadPool pool(4);
    pool.init();
    constexpr int kSubmitters = 8;
    constexpr int kPerSubmitter = 500;
    // One counter for each of the 8 * 500 = 4000 tasks, created at full size because atomics can't
    // be moved if the vector grows.
    std::vector<std::atomic<int>> runs(kSubmitters * kPerSubmitter);
    struct Slot {
        std::atomic<int>* counter;
    };
    std::vector<Slot> slots;
    for (auto& counter : runs) slots.push_back({&counter});
    // The lambda captures nothing, so it can serve as a plain function pointer; the counter to
    // raise comes in through the Slot argument.
    const auto count = [](void* argument) -> void* {
        ++*static_cast<Slot*>(argument)->counter;
        return nullptr;
    };
    Chain chain{&pool, 100};
    ASSERT_EQ(pool.addTask(runChain, &chain), 0);
    std::vector<std::thread> submitters;
    for (int s = 0; s < kSubmitters; ++s) {
        submitters.emplace_back([&, s] {
            // Each submitter has its own 500 slots: number 2 uses 1000 to 1499. As no slot is
            // queued twice, a count other than 1 means a lost or repeated run.
            for (int i = 0; i < kPerSubmitter; ++i) EXPECT_EQ(pool.addTask(count, &slots[s * kPerSubmitter + i]), 0);
        });
    }
    for (std::thread& t : submitters) t.join();
    // The chain must end before the shutdown starts, because a running pool is needed to accept
    // its next link; a refused addTask would leave the count above 0.
    ASSERT_TRUE(waitUntil([&] { return chain.left.load() == 0; }));
    ASSERT_EQ(pool.shutdown(ThreadPoolShutdownGracefully), 0);
    EXPECT_LE(pool.getThreadCount(), 4);
    for (size_t i = 0; i < runs.size(); ++i) ASSERT_EQ(runs[i].load(), 1) << "task " << i;
}

}  // namespace
