/*
 * Keeps an ordered vector of retained references and answers bad input with null, a log line or no
 * change instead of a fault. Adding one object is an insertion at kNotFound, and removal by object
 * or of the last entry ends in removeObjectAtIndex, so the bounds checks sit in few places.
 * Lookups return plain pointers; a caller that keeps one past a removal must retain it.
 */
#include "engine/containers/Array.h"

#include <algorithm>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/containers/PlistObjects.h"

namespace eng {

Array* Array::create() { return createWithCapacity(0); }

Array* Array::createWithCapacity(unsigned capacity) {
    auto* array = new Array(capacity);
    array->autorelease();
    return array;
}

Array* Array::createWithContentsOfFile(const std::string& fileName) { return plistArrayFromFile(fileName); }

Array* Array::createWithPlistText(const std::string& text) { return plistArrayFromText(text); }

Ref* Array::objectAtIndex(unsigned index) const {
    return index < m_objects.size() ? m_objects[index].get() : nullptr;
}

Ref* Array::lastObject() const { return m_objects.empty() ? nullptr : m_objects.back().get(); }

unsigned Array::indexOfObject(const Ref* object) const {
    const auto it = std::find_if(m_objects.begin(), m_objects.end(),
                                 [object](const RefPtr<Ref>& held) { return held.get() == object; });
    // Compares addresses, not contents: two String objects with the same text are different
    // entries.
    return it == m_objects.end() ? kNotFound : static_cast<unsigned>(it - m_objects.begin());
}

// kNotFound is UINT_MAX, which insertObject clamps to the current size, so this appends.
void Array::addObject(Ref* object) { insertObject(object, kNotFound); }

void Array::addObjectsFromArray(const Array* other) {
    if (!other) return;
    // A copy first: `other` may be this array.
    const std::vector<RefPtr<Ref>> objects = other->m_objects;
    m_objects.insert(m_objects.end(), objects.begin(), objects.end());
}

void Array::insertObject(Ref* object, unsigned index) {
    if (!object) {
        logPrint(LogPriority::Error, "engine", "Array: a null object is not stored");
        return;
    }
    // Index 9 in a list of three becomes 3, the end position.
    const auto at = m_objects.begin() + std::min<size_t>(index, m_objects.size());
    m_objects.insert(at, RefPtr<Ref>(object));
}

void Array::replaceObjectAtIndex(unsigned index, Ref* object) {
    if (!object || index >= m_objects.size()) {
        logPrint(LogPriority::Error, "engine", "Array: cannot replace index %u of %zu with %s", index,
                 m_objects.size(), object ? "an object" : "null");
        return;
    }
    m_objects[index] = RefPtr<Ref>(object);
}

void Array::exchangeObjectAtIndex(unsigned first, unsigned second) {
    if (first >= m_objects.size() || second >= m_objects.size()) return;
    std::swap(m_objects[first], m_objects[second]);
}

// An absent object gives kNotFound, which removeObjectAtIndex turns down as past the end, so
// nothing happens.
void Array::removeObject(Ref* object) { removeObjectAtIndex(indexOfObject(object)); }

void Array::removeObjectAtIndex(unsigned index) {
    if (index >= m_objects.size()) return;
    // The object may own this array's last reference elsewhere (or its
    // destructor may touch the array): take it out before releasing it.
    RefPtr<Ref> leaving = std::move(m_objects[index]);
    // Later objects move down by one, so indexes a caller took earlier no longer match.
    m_objects.erase(m_objects.begin() + index);
}

void Array::removeLastObject() {
    if (!m_objects.empty()) removeObjectAtIndex(count() - 1);
}

void Array::removeAllObjects() {
    // Emptied before any release runs; the storage keeps its capacity.
    std::vector<RefPtr<Ref>> leaving(std::make_move_iterator(m_objects.begin()),
                                     std::make_move_iterator(m_objects.end()));
    m_objects.clear();
}

}  // namespace eng
