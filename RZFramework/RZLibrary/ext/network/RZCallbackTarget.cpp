/*
 * Moves one retained reference between owners and gives it back through the frame-thread queue.
 */
#include "RZFramework/RZLibrary/ext/network/RZCallbackTarget.h"

#include "engine/platform/FrameThreadQueue.h"

namespace rz {

RZCallbackTarget::RZCallbackTarget(eng::Ref* target) : m_target(target) {
    if (m_target) m_target->retain();
}

RZCallbackTarget& RZCallbackTarget::operator=(RZCallbackTarget&& other) noexcept {
    if (this != &other) {
        reset();
        m_target = std::exchange(other.m_target, nullptr);
    }
    return *this;
}

void RZCallbackTarget::reset() {
    // The lambda captures the bare pointer, not this, because the wrapper may be destroyed before
    // a posted release runs.
    eng::Ref* target = std::exchange(m_target, nullptr);
    // Reference counts belong to the frame thread.
    if (target) eng::FrameThreadQueue::shared().runOrPost([target] { target->release(); });
}

}  // namespace rz
