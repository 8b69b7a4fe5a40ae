/*
 * Holds raw pointers until drain() hands each one its release, working in batches until the list
 * stays empty.
 */
#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace eng {

AutoreleasePool& AutoreleasePool::shared() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) { m_objects.push_back(object); }

void AutoreleasePool::drain() {
    // A destructor that calls drain() returns here; the outer loop picks up whatever it added.
    if (m_draining) return;
    m_draining = true;
    // Destructors may autorelease more objects; those are drained too.
    while (!m_objects.empty()) {
        // Swapping first lets add() grow m_objects without invalidating the loop over batch.
        std::vector<Ref*> batch;
        batch.swap(m_objects);
        for (Ref* object : batch) object->release();
    }
    m_draining = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace eng
