#pragma once

#include "engine/base/Ref.h"

namespace eng {

// Plain values as engine objects, for notification payloads and for storing
// in arrays and dictionaries.
template <class T>
class Boxed : public Ref {
public:
    static Boxed* create(T value) {
        auto* box = new Boxed(value);
        box->autorelease();
        return box;
    }
    explicit Boxed(T value) : m_value(value) {}

    T getValue() const { return m_value; }
    void setValue(T value) { m_value = value; }

private:
    T m_value;
};

using Integer = Boxed<int>;
using Float = Boxed<float>;
using Bool = Boxed<bool>;

}  // namespace eng
