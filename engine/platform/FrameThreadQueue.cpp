/*
 * Keeps posted work in a list under a mutex and runs it on the bound thread with the mutex
 * released.
 */
#include "engine/platform/FrameThreadQueue.h"

namespace eng {

FrameThreadQueue& FrameThreadQueue::shared() {
    // Never deleted, so threads that post during process exit still find it.
    static FrameThreadQueue* queue = new FrameThreadQueue();
    return *queue;
}

void FrameThreadQueue::bindToCurrentThread() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_frameThread = std::this_thread::get_id();
    m_bound = true;
}

bool FrameThreadQueue::isFrameThread() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bound && m_frameThread == std::this_thread::get_id();
}

void FrameThreadQueue::runOrPost(std::function<void()> work) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Before the frame loop has a thread nothing may run: it all waits.
        if (!m_bound || m_frameThread != std::this_thread::get_id()) {
            m_pending.push_back(std::move(work));
            return;
        }
    }
    // Outside the lock, so the work may itself call runOrPost() or pendingCount() without
    // deadlock.
    work();
}

void FrameThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Swapping empties the shared list in one step; work posted meanwhile by other threads
        // collects there, not in the running batch.
        batch.swap(m_pending);
    }
    for (auto& work : batch) work();
}

size_t FrameThreadQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pending.size();
}

}  // namespace eng
