#include "RZFramework/RZLibrary/threadpool/RZThreadPool.h"

#include <system_error>

namespace rz {
namespace {

std::thread startThread(std::function<void()> body) { return std::thread(std::move(body)); }

}  // namespace

RZThreadPool::RZThreadPool(int maxThreadCount, ThreadStarter starter)
    : m_maxThreadCount(maxThreadCount), m_starter(starter ? std::move(starter) : ThreadStarter(startThread)) {}

RZThreadPool::~RZThreadPool() {
    // Workers must not outlive the queue and the lock they use.
    if (m_state.load() == Running) shutdown(ThreadPoolShutdownImmediately);
}

int RZThreadPool::init() {
    // The lock and the condition are ready with the object; the state is
    // what init changes.
    int expected = Created;
    m_state.compare_exchange_strong(expected, Running);
    return 0;
}

int RZThreadPool::addTask(ThreadPoolFunction function, void* argument) {
    if (!function) return -1;
    const int state = m_state.load();
    if (state == Created) return -1;
    if (state != Running) return -3;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A shutdown may have begun since the check above: its workers are
        // being joined, so no thread and no task may be added any more.
        if (m_state.load() != Running) return -3;
        if (m_threadCount.load() < m_maxThreadCount && !m_hasIdleWorker.load()) growForTask();
        if (m_threadCount.load() == 0) return -4;
        m_tasks.push_back({function, argument});
    }
    m_condition.notify_one();
    return 0;
}

void RZThreadPool::growForTask() {
    try {
        m_threads.push_back(m_starter([this] { runThread(); }));
        m_threadCount.store(static_cast<int>(m_threads.size()));
    } catch (const std::system_error&) {
        // Not retried for this task; the next submission tries again, and
        // an existing worker runs this one.
    }
}

int RZThreadPool::shutdown(int option) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const int state = m_state.load();
        if (state == Created) return -1;
        if (state != Running) return -3;
        if (option == ThreadPoolShutdownGracefully) {
            m_state.store(StoppingWhenEmpty);
        } else if (option == ThreadPoolShutdownImmediately) {
            m_state.store(StoppingNow);
        } else {
            return -2;
        }
    }
    m_condition.notify_all();
    // No thread is added once the state has left Running, so the list
    // stays as it is while the workers are joined in order of creation.
    for (std::thread& thread : m_threads) thread.join();
    return 0;
}

std::optional<ThreadPoolTask> RZThreadPool::getAvailableTask() {
    if (m_tasks.empty()) return std::nullopt;
    ThreadPoolTask task = m_tasks.front();
    m_tasks.pop_front();
    return task;
}

void RZThreadPool::runThread() {
    for (;;) {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (m_tasks.empty() && m_state.load() == Running) {
            m_hasIdleWorker.store(true);
            m_condition.wait(lock);
        }
        const int state = m_state.load();
        if (state == StoppingNow || (state == StoppingWhenEmpty && m_tasks.empty())) return;
        const std::optional<ThreadPoolTask> task = getAvailableTask();
        lock.unlock();
        task->function(task->argument);
    }
}

}  // namespace rz
