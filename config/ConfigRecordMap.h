#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

template <class T>
class ConfigDataTemplate;

// The key-ordered records of one configuration table. Readers only look
// records up and walk them: a lookup of a missing key answers null and never
// adds an entry, so the table always holds exactly the rows it was built with.
// Only ConfigDataTemplate<T> fills and empties it.
//
// The map itself is allocated on first insertion so that the object is
// constant-initialised: a table may be asked for from another source file's
// static initialiser before dynamic initialisation has reached this one.
template <class T>
class ConfigRecordMap {
public:
    // Keys compare byte by byte; string views and C strings look up without a copy.
    using Records = std::map<std::string, T, std::less<>>;
    using const_iterator = typename Records::const_iterator;

    constexpr ConfigRecordMap() = default;

    const T* find(std::string_view key) const {
        if (!m_records) return nullptr;
        const auto it = m_records->find(key);
        return it == m_records->end() ? nullptr : &it->second;
    }
    const T* operator[](std::string_view key) const { return find(key); }
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    size_t count(std::string_view key) const { return contains(key) ? 1 : 0; }

    size_t size() const { return m_records ? m_records->size() : 0; }
    bool empty() const { return size() == 0; }

    // In ascending byte order of the keys.
    const_iterator begin() const { return records().begin(); }
    const_iterator end() const { return records().end(); }

private:
    friend class ConfigDataTemplate<T>;

    const Records& records() const {
        static const Records none;
        return m_records ? *m_records : none;
    }
    // The first record of a key stands; a later one with the same key is dropped.
    bool insert(T record) {
        if (!m_records) m_records = std::make_unique<Records>();
        std::string key = record.key;
        return m_records->try_emplace(std::move(key), std::move(record)).second;
    }
    void clear() {
        if (m_records) m_records->clear();
    }

    std::unique_ptr<Records> m_records;
};
