/*
 * Stores entries in a vector, in the order their keys were first set, and finds them through a
 * hash index from key to vector position. m_kind says which of the two indexes is in use; the
 * other stays empty. Lookups go through findIn and objectAt, and the typed getters filter the
 * result with dynamic_cast. A write passes acceptKind and then store, while a removal has to
 * renumber every entry behind the gap. The vector and the index must change together, or positions
 * point at the wrong entry.
 */
#include "engine/containers/Dictionary.h"

#include "engine/base/Log.h"
#include "engine/containers/Array.h"
#include "engine/containers/Boxed.h"
#include "engine/containers/PlistObjects.h"
#include "engine/containers/String.h"

namespace eng {
namespace {

// The result points into the map itself, so it is good only until that key is erased.
template <class Map, class Key>
const size_t* findIn(const Map& map, const Key& key) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace

Dictionary* Dictionary::create() {
    auto* dictionary = new Dictionary();
    dictionary->autorelease();
    return dictionary;
}

Dictionary* Dictionary::createWithContentsOfFile(const std::string& fileName) {
    return plistDictionaryFromFile(fileName);
}

Dictionary* Dictionary::createWithPlistText(const std::string& text) { return plistDictionaryFromText(text); }

// Takes the result of findIn, where null means the key is absent. Asking an integer dictionary for
// a text key searches an empty index and ends here as null.
Ref* Dictionary::objectAt(const size_t* position) const {
    return position ? m_entries[*position].object.get() : nullptr;
}

Ref* Dictionary::objectForKey(const std::string& key) const { return objectAt(findIn(m_textIndex, key)); }

Ref* Dictionary::objectForKey(int key) const { return objectAt(findIn(m_intIndex, key)); }

// dynamic_cast passes null through, so a missing key and an object of another class share the
// fallback. That fallback is a new String on each call and is not stored, so changing it leaves
// the dictionary as it was.
String* Dictionary::valueForKey(const std::string& key) const {
    auto* string = dynamic_cast<String*>(objectForKey(key));
    return string ? string : String::create();
}

String* Dictionary::valueForKey(int key) const {
    auto* string = dynamic_cast<String*>(objectForKey(key));
    return string ? string : String::create();
}

Dictionary* Dictionary::dictionaryForKey(const std::string& key) const {
    return dynamic_cast<Dictionary*>(objectForKey(key));
}

Array* Dictionary::arrayForKey(const std::string& key) const { return dynamic_cast<Array*>(objectForKey(key)); }

// Fixes the kind as a side effect when there is none yet, so call it only when a store follows.
// After a first key "a", a set with key 3 is logged and refused.
bool Dictionary::acceptKind(KeyKind kind, const char* operation) {
    if (m_kind == KeyKind::None) m_kind = kind;
    if (m_kind == kind) return true;
    logPrint(LogPriority::Error, "engine", "Dictionary: %s with %s key refused: the dictionary has %s keys",
             operation, kind == KeyKind::Text ? "a text" : "an integer",
             m_kind == KeyKind::Text ? "text" : "integer");
    return false;
}

// Needs acceptKind to have run, because m_kind picks the index. `existing` is the position slot of
// a key already present, or null for a new key.
void Dictionary::store(Entry entry, size_t* existing) {
    if (existing) {
        m_entries[*existing].object = std::move(entry.object);
        return;
    }
    const size_t position = m_entries.size();
    if (m_kind == KeyKind::Text) {
        // The index copies the key before push_back moves the entry away; the other way round it
        // could read an emptied string.
        m_textIndex.emplace(entry.textKey, position);
    } else {
        m_intIndex.emplace(entry.intKey, position);
    }
    m_entries.push_back(std::move(entry));
}

void Dictionary::setObject(Ref* object, const std::string& key) {
    // Tested before acceptKind, so that a refused null cannot fix the kind of an empty dictionary.
    if (!object) {
        logPrint(LogPriority::Error, "engine", "Dictionary: null object for key \"%s\" not stored", key.c_str());
        return;
    }
    if (!acceptKind(KeyKind::Text, "setObject")) return;
    const auto it = m_textIndex.find(key);
    store(Entry{key, 0, RefPtr<Ref>(object)}, it == m_textIndex.end() ? nullptr : &it->second);
}

void Dictionary::setObject(Ref* object, int key) {
    if (!object) {
        logPrint(LogPriority::Error, "engine", "Dictionary: null object for key %d not stored", key);
        return;
    }
    if (!acceptKind(KeyKind::Integer, "setObject")) return;
    const auto it = m_intIndex.find(key);
    store(Entry{std::string(), key, RefPtr<Ref>(object)}, it == m_intIndex.end() ? nullptr : &it->second);
}

// The position comes by value because the index slot it was read from is erased below. With keys
// a, b, c, removing position 1 moves c from 2 to 1, and the loop writes 1 into the index for c.
// The cost grows with the number of entries behind the gap.
void Dictionary::removeAt(size_t position) {
    // Out of every index before the release, which may run any destructor.
    Entry leaving = std::move(m_entries[position]);
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(position));
    if (m_kind == KeyKind::Text) {
        m_textIndex.erase(leaving.textKey);
        for (size_t i = position; i < m_entries.size(); ++i) m_textIndex[m_entries[i].textKey] = i;
    } else {
        m_intIndex.erase(leaving.intKey);
        for (size_t i = position; i < m_entries.size(); ++i) m_intIndex[m_entries[i].intKey] = i;
    }
    // With the last entry gone, the next key may be of either kind.
    if (m_entries.empty()) m_kind = KeyKind::None;
}

void Dictionary::removeObjectForKey(const std::string& key) {
    if (const size_t* position = findIn(m_textIndex, key)) removeAt(*position);
}

void Dictionary::removeObjectForKey(int key) {
    if (const size_t* position = findIn(m_intIndex, key)) removeAt(*position);
}

// The entries are released when `leaving` goes at the end, after both indexes and the kind are
// reset. A destructor that looks in here finds a consistent, empty dictionary.
void Dictionary::removeAllObjects() {
    std::vector<Entry> leaving;
    leaving.swap(m_entries);
    m_textIndex.clear();
    m_intIndex.clear();
    m_kind = KeyKind::None;
}

std::vector<std::string> Dictionary::keys() const {
    std::vector<std::string> keys;
    // Entries with integer keys carry an empty textKey, so without this test they would be listed
    // as blank names.
    if (m_kind != KeyKind::Text) return keys;
    keys.reserve(m_entries.size());
    for (const Entry& entry : m_entries) keys.push_back(entry.textKey);
    return keys;
}

std::vector<int> Dictionary::intKeys() const {
    std::vector<int> keys;
    if (m_kind != KeyKind::Integer) return keys;
    keys.reserve(m_entries.size());
    for (const Entry& entry : m_entries) keys.push_back(entry.intKey);
    return keys;
}

// Serves both kinds, unlike keys() and intKeys(); an empty dictionary gives an empty Array, not
// null.
Array* Dictionary::allKeys() const {
    Array* keys = Array::createWithCapacity(count());
    for (const Entry& entry : m_entries) {
        if (m_kind == KeyKind::Text) {
            keys->addObject(String::create(entry.textKey));
        } else {
            keys->addObject(Integer::create(entry.intKey));
        }
    }
    return keys;
}

}  // namespace eng
