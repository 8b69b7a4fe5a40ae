#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace rz {

// Worker threads that run queued tasks (a function and one argument) in
// first-in, first-out order. Workers are created lazily, one per submitted
// task up to the maximum, until some worker has once found the queue empty;
// from then on the pool never grows. Any thread may submit tasks.
enum ThreadPoolShutdownOption {
    ThreadPoolShutdownImmediately = 1,  // workers stop after their current task
    ThreadPoolShutdownGracefully = 2,   // workers stop once the queue is empty
};

using ThreadPoolFunction = void* (*)(void*);

struct ThreadPoolTask {
    ThreadPoolFunction function = nullptr;
    void* argument = nullptr;  // neither owned nor freed by the pool
};

class RZThreadPool {
public:
    // Starts a thread running the body, or throws std::system_error as
    // std::thread does when the system has no thread to give.
    using ThreadStarter = std::function<std::thread(std::function<void()> body)>;

    explicit RZThreadPool(int maxThreadCount, ThreadStarter starter = {});
    // Stops and joins workers still running (as an immediate shutdown would)
    // and drops queued tasks without running them.
    virtual ~RZThreadPool();
    RZThreadPool(const RZThreadPool&) = delete;
    RZThreadPool& operator=(const RZThreadPool&) = delete;

    // 0. Until it is called the pool refuses tasks and shutdowns with -1.
    int init();
    // 0 queued; -1 null function or not initialised; -3 shut down or
    // shutting down; -4 no worker exists and none could be created.
    int addTask(ThreadPoolFunction function, void* argument);
    // Takes a ThreadPoolShutdownOption and returns once every worker has
    // ended: 0; -1 not initialised; -2 unknown option; -3 already shut down.
    int shutdown(int option);

    int getThreadCount() const { return m_threadCount.load(); }
    bool hasIdleWorker() const { return m_hasIdleWorker.load(); }

private:
    enum State { Running = 0, Created = 1, StoppingNow = 2, StoppingWhenEmpty = 3 };

    // With m_mutex held.
    std::optional<ThreadPoolTask> getAvailableTask();
    void growForTask();
    void runThread();

    std::mutex m_mutex;  // guards the queue, the thread list and state changes
    std::condition_variable m_condition;
    std::vector<std::thread> m_threads;
    std::deque<ThreadPoolTask> m_tasks;
    const int m_maxThreadCount;
    ThreadStarter m_starter;
    // Read without the lock by addTask's early checks.
    std::atomic<int> m_threadCount{0};
    std::atomic<bool> m_hasIdleWorker{false};
    std::atomic<int> m_state{Created};
};

}  // namespace rz
