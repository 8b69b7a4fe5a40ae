#pragma once

#include <utility>

namespace eng {

// Owning handle for engine objects used inside the engine: retains on
// acquire and releases on reset or destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : m_object(object) {
        if (m_object) m_object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.m_object) {}
    RefPtr(RefPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~RefPtr() {
        if (m_object) m_object->release();
    }

    // Takes over a reference the caller already holds (no retain).
    static RefPtr adopt(T* object) {
        RefPtr p;
        p.m_object = object;
        return p;
    }

    void reset(T* object = nullptr) { *this = RefPtr(object); }
    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const RefPtr& o) const { return m_object == o.m_object; }

private:
    T* m_object = nullptr;
};

}  // namespace eng
