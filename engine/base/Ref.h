#pragma once

#include <cstdint>

namespace eng {

class WeakControl;

// Reference-counted base of every engine object. A new object starts with a
// count of 1; release() at count 1 deletes it; autorelease() hands one
// reference to the pool that the frame loop drains once per frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return m_referenceCount; }

    // Per-frame hook for objects registered with the scheduler's update list.
    virtual void update(float dt);

    // Shared flag that outlives the object; WeakRef reads it.
    WeakControl* weakControl() const;

protected:
    Ref();

private:
    unsigned m_referenceCount = 1;
    mutable WeakControl* m_weak = nullptr;
};

// The part of a Ref that stays behind once the Ref is gone.
class WeakControl {
public:
    bool alive() const { return m_alive; }
    void addWeak() { ++m_weakCount; }
    void dropWeak();

private:
    friend class Ref;
    bool m_alive = true;
    unsigned m_weakCount = 0;
};

// A pointer that never keeps its object alive and reads null once the object
// has been destroyed.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) { reset(object); }
    WeakRef(const WeakRef& other) { reset(other.get()); }
    WeakRef& operator=(const WeakRef& other) {
        if (this != &other) reset(other.get());
        return *this;
    }
    ~WeakRef() { reset(nullptr); }

    void reset(T* object) {
        if (m_control) m_control->dropWeak();
        m_object = object;
        m_control = object ? static_cast<const Ref*>(object)->weakControl() : nullptr;
        if (m_control) m_control->addWeak();
    }
    T* get() const { return m_control && m_control->alive() ? m_object : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* m_object = nullptr;
    WeakControl* m_control = nullptr;
};

// Hands a new object to the autorelease pool and gives it back typed.
template <class T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

// The create() convention: an object whose initialisation succeeded goes to
// the pool; one whose initialisation failed is deleted and null comes back.
template <class T>
T* autoreleasedIfInit(T* object, bool initialised) {
    if (!initialised) {
        delete object;
        return nullptr;
    }
    return autoreleased(object);
}

}  // namespace eng
