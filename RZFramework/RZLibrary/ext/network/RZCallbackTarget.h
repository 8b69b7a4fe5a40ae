#pragma once

#include <utility>

#include "engine/base/Ref.h"

namespace rz {

// Keeps the object that receives a request's callback alive until the
// callback has run. It is retained on the frame thread when a request is
// made and may travel through the worker, but its reference is always given
// back on the frame thread: at once when it goes there, otherwise posted to
// the next frame.
class RZCallbackTarget {
public:
    RZCallbackTarget() = default;
    // Frame thread only.
    explicit RZCallbackTarget(eng::Ref* target);
    RZCallbackTarget(RZCallbackTarget&& other) noexcept : m_target(std::exchange(other.m_target, nullptr)) {}
    RZCallbackTarget& operator=(RZCallbackTarget&& other) noexcept;
    ~RZCallbackTarget() { reset(); }

    eng::Ref* get() const { return m_target; }
    explicit operator bool() const { return m_target != nullptr; }
    void reset();

private:
    eng::Ref* m_target = nullptr;
};

}  // namespace rz
