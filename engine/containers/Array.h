#pragma once

#include <climits>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace eng {

// An ordered list of engine objects that retains what it holds and releases
// it when the object leaves the list or the list goes. Null is never stored.
class Array : public Ref {
public:
    static constexpr unsigned kNotFound = UINT_MAX;

    static Array* create();
    // Room for `capacity` objects before the storage grows.
    static Array* createWithCapacity(unsigned capacity);
    // A property-list file (or text) whose root is an array; null and a log
    // line when it cannot be read. Numbers and truth values arrive as String.
    static Array* createWithContentsOfFile(const std::string& fileName);
    static Array* createWithPlistText(const std::string& text);

    Array() = default;
    explicit Array(unsigned capacity) { m_objects.reserve(capacity); }

    unsigned count() const { return static_cast<unsigned>(m_objects.size()); }
    unsigned capacity() const { return static_cast<unsigned>(m_objects.capacity()); }
    bool empty() const { return m_objects.empty(); }

    // Null for an index past the end.
    Ref* objectAtIndex(unsigned index) const;
    Ref* lastObject() const;
    unsigned indexOfObject(const Ref* object) const;
    bool containsObject(const Ref* object) const { return indexOfObject(object) != kNotFound; }

    void addObject(Ref* object);
    void addObjectsFromArray(const Array* other);
    // An index past the end appends.
    void insertObject(Ref* object, unsigned index);
    void replaceObjectAtIndex(unsigned index, Ref* object);
    void exchangeObjectAtIndex(unsigned first, unsigned second);

    // Removes the first occurrence.
    void removeObject(Ref* object);
    void removeObjectAtIndex(unsigned index);
    void removeLastObject();
    void removeAllObjects();

    // Walks by index against the live list, so that removing objects while
    // walking skips entries instead of reading freed storage.
    class const_iterator {
    public:
        const_iterator(const Array* array, unsigned index) : m_array(array), m_index(index) {}
        Ref* operator*() const { return m_array->objectAtIndex(m_index); }
        const_iterator& operator++() {
            ++m_index;
            return *this;
        }
        // Every index at or past the live end counts as the end.
        bool operator!=(const const_iterator& other) const { return position() != other.position(); }

    private:
        unsigned position() const { return m_index < m_array->count() ? m_index : m_array->count(); }
        const Array* m_array;
        unsigned m_index;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, kNotFound}; }

private:
    std::vector<RefPtr<Ref>> m_objects;
};

}  // namespace eng
