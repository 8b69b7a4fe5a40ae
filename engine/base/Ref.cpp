/*
 * Counts references, deletes the object at zero and leaves its WeakControl behind for any weak
 * holders.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace eng {

Ref::Ref() = default;

Ref::~Ref() {
    if (m_weak) {
        m_weak->m_alive = false;
        // If weak holders remain, the last dropWeak() deletes the control instead.
        if (m_weak->m_weakCount == 0) delete m_weak;
    }
}

void Ref::retain() { ++m_referenceCount; }

void Ref::release() {
    // The count is already 0 while the destructor runs, so a release made from there is logged and
    // does not delete twice.
    if (m_referenceCount == 0) {
        logPrint(LogPriority::Error, "engine", "release of an object that is already released");
        return;
    }
    if (--m_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().add(this);
    return this;
}

void Ref::update(float) {}

WeakControl* Ref::weakControl() const {
    if (!m_weak) m_weak = new WeakControl();
    return m_weak;
}

void WeakControl::dropWeak() {
    // A living object still points to its control, so the control stays even with no weak holders.
    if (--m_weakCount == 0 && !m_alive) delete this;
}

}  // namespace eng
