#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace eng {

class Array;
class String;

// Engine objects under keys, retained while they are held. Keys are listed
// in the order they were first set (a property list's file order), so that
// anything derived from that order is reproducible. A dictionary holds
// either text keys or integer keys: the first key decides, until it is
// emptied. Main thread only, like every autoreleased object; worker threads
// read property lists as PlistValue (PlistReader.h).
class Dictionary : public Ref {
public:
    enum class KeyKind { None, Text, Integer };

    static Dictionary* create();
    // A property-list file (or text) whose root is a dictionary; null and a
    // log line when it cannot be read. Numbers and truth values arrive as
    // String holding their text, dates as String, <data> as Data.
    static Dictionary* createWithContentsOfFile(const std::string& fileName);
    static Dictionary* createWithPlistText(const std::string& text);

    unsigned count() const { return static_cast<unsigned>(m_entries.size()); }
    KeyKind keyKind() const { return m_kind; }

    Ref* objectForKey(const std::string& key) const;
    Ref* objectForKey(int key) const;
    // The String under the key; an empty String (autoreleased) when the key
    // is missing or holds something else, so callers can read it at once.
    String* valueForKey(const std::string& key) const;
    String* valueForKey(int key) const;
    // The nested container under the key, or null.
    Dictionary* dictionaryForKey(const std::string& key) const;
    Array* arrayForKey(const std::string& key) const;

    // Replacing an existing key keeps its place in the order. Null is not
    // stored.
    void setObject(Ref* object, const std::string& key);
    void setObject(Ref* object, int key);
    void removeObjectForKey(const std::string& key);
    void removeObjectForKey(int key);
    void removeAllObjects();

    // Keys in order: text keys, integer keys, or (autoreleased) an Array of
    // String or Integer objects for game code.
    std::vector<std::string> keys() const;
    std::vector<int> intKeys() const;
    Array* allKeys() const;

private:
    struct Entry {
        std::string textKey;
        int intKey = 0;
        RefPtr<Ref> object;
    };

    bool acceptKind(KeyKind kind, const char* operation);
    void store(Entry entry, size_t* existing);
    void removeAt(size_t position);
    Ref* objectAt(const size_t* position) const;

    KeyKind m_kind = KeyKind::None;
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, size_t> m_textIndex;
    std::unordered_map<int, size_t> m_intIndex;
};

}  // namespace eng
