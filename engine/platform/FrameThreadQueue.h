#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

// Hands work from any thread to the frame loop's thread. Work posted on that
// thread runs at once; work posted elsewhere waits for the next drain(),
// which the frame entry calls before the frame, and runs in the order it came.
class FrameThreadQueue {
public:
    static FrameThreadQueue& shared();

    // The calling thread becomes the frame loop's thread.
    void bindToCurrentThread();
    bool isFrameThread() const;

    void runOrPost(std::function<void()> work);
    // Runs what was posted so far (frame loop's thread only). Work posted
    // while it runs waits for the next drain.
    void drain();
    size_t pendingCount() const;

private:
    FrameThreadQueue() = default;

    mutable std::mutex m_mutex;
    std::thread::id m_frameThread;
    bool m_bound = false;
    std::vector<std::function<void()>> m_pending;
};

}  // namespace eng
