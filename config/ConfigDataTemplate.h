#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigLanguageSetting.h"
#include "config/ConfigRecordMap.h"

// The compiled-in table of one record type T. Each T supplies a static
// InitData() that calls ensureBuilt() with its rows; readers call InitData()
// (or find()/Lis(), which do) and then read mapdata.
//
// A table is tied to the display language's name: it is built on its first
// lookup and built again at the first lookup after the name has changed.
// Every record pointer handed out stays valid until that rebuild.
template <class T>
class ConfigDataTemplate {
public:
    // Built for lastLoadLanguage.
    static constinit inline bool isInstance = false;
    // What the last Lis() listed; shared by every caller of Lis() for T.
    static constinit inline std::vector<const T*> arr{};
    static constinit inline ConfigRecordMap<T> mapdata{};
    // Not constinit: clang cannot evaluate libstdc++'s std::string
    // constructor at compile time (the fuzz preset builds with clang).
    static inline std::string lastLoadLanguage{};

    // Builds the table from makeRows() unless it stands for the current
    // language name. makeRows returns the rows in the table's order; the
    // first row of a key stands.
    template <class MakeRows>
    static void ensureBuilt(MakeRows makeRows) {
        const std::string language = ConfigLanguageSetting::instance()->getCurLanguageName();
        if (isInstance && language == lastLoadLanguage) return;
        Release();
        lastLoadLanguage = language;
        isInstance = true;
        for (T& row : makeRows()) mapdata.insert(std::move(row));
    }

    // Deletes every record and empties arr. The table counts as unbuilt
    // afterwards, so the next lookup builds it again instead of finding it
    // empty.
    static void Release() {
        isInstance = false;
        mapdata.clear();
        arr.clear();
    }

    // The records of one key group, in key order. A ":" is appended to a
    // prefix that does not end in one, and a record belongs when its key
    // followed by ":" begins with the prefix: "Common" and "Common:" list the
    // whole group, "Common:0012" does not list "Common:0012_girl", and a whole
    // key lists exactly its own record.
    static const std::vector<const T*>& Lis(std::string prefix) {
        T::InitData();
        arr.clear();
        if (prefix.empty() || prefix.back() != ':') prefix += ':';
        for (const auto& [key, record] : mapdata) {
            if (keyWithColonStartsWith(key, prefix)) arr.push_back(&record);
        }
        return arr;
    }

    // The record under key after making sure the table is built; null when
    // the table has none.
    static const T* find(std::string_view key) {
        T::InitData();
        return mapdata.find(key);
    }

private:
    // Whether key + ":" begins with prefix, without building that text.
    static bool keyWithColonStartsWith(std::string_view key, std::string_view prefix) {
        if (prefix.size() <= key.size()) return key.starts_with(prefix);
        return prefix.size() == key.size() + 1 && prefix.starts_with(key) && prefix.back() == ':';
    }
};
