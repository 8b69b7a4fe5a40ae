#pragma once

#include <cjson/cJSON.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

// The reading rules of UI-editor layout files over cJSON: members match in
// any letter case and the first one counts; every number is a float, an
// integer read truncates it toward zero; a boolean is true only for the
// literal true; a text is there only for a JSON string. A member of another
// type reads as 0, false or no text; the default applies only to an absent one.
namespace hxjson {

// A parsed JSON value that frees itself.
struct DocumentDeleter {
    void operator()(cJSON* json) const { cJSON_Delete(json); }
};
using Document = std::unique_ptr<cJSON, DocumentDeleter>;

inline const cJSON* member(const cJSON* object, const char* name) { return cJSON_GetObjectItem(object, name); }

inline float toFloat(const cJSON* item, float absent) {
    if (!item) return absent;
    return cJSON_IsNumber(item) ? static_cast<float>(item->valuedouble) : 0.0f;
}
// Truncated toward zero and held within the range of int.
int toInt(const cJSON* item, int absent);
// The low eight bits of the integer (colours and opacity).
inline uint8_t toByte(const cJSON* item, int absent) { return static_cast<uint8_t>(toInt(item, absent) & 0xFF); }
inline bool toBool(const cJSON* item, bool absent) { return item ? cJSON_IsTrue(item) != 0 : absent; }
// Null unless the item is a string.
inline const char* toText(const cJSON* item) { return cJSON_IsString(item) ? item->valuestring : nullptr; }

inline float number(const cJSON* object, const char* name, float absent) {
    return toFloat(member(object, name), absent);
}
inline int integer(const cJSON* object, const char* name, int absent) { return toInt(member(object, name), absent); }
inline bool boolean(const cJSON* object, const char* name, bool absent) {
    return toBool(member(object, name), absent);
}
inline const char* text(const cJSON* object, const char* name) { return toText(member(object, name)); }
// The number of entries of an array member; 0 when absent or not an array.
int arraySize(const cJSON* object, const char* name);

// Finds a fixed set of keys in one pass over an object's members, where a
// lookup per key would scan the members once for each: the node options of
// a layout hold some forty keys. `Key` is an enum numbering the names.
template <class Key, size_t N>
class KeySet {
public:
    using Items = std::array<const cJSON*, N>;

    // The names in the order of the enum; they must hash to distinct slots
    // with a short probe (checked in the constructor's loop bound).
    explicit KeySet(std::initializer_list<const char*> names) {
        m_slots.fill(kEmpty);
        size_t k = 0;
        for (const char* name : names) {
            m_lower[k] = lowered(name);
            size_t slot = hash(m_lower[k]);
            while (m_slots[slot] != kEmpty) slot = (slot + 1) & kMask;
            m_slots[slot] = static_cast<uint8_t>(k);
            ++k;
        }
    }

    // Each entry: the first member of that name in any letter case, or null.
    Items index(const cJSON* object) const {
        Items items{};
        if (!cJSON_IsObject(object)) return items;
        for (const cJSON* child = object->child; child; child = child->next) {
            if (!child->string) continue;
            const std::string_view name(child->string);
            for (size_t slot = hash(name);; slot = (slot + 1) & kMask) {
                const uint8_t k = m_slots[slot];
                if (k == kEmpty) break;
                if (equalsLowered(name, m_lower[k])) {
                    if (!items[k]) items[k] = child;
                    break;
                }
            }
        }
        return items;
    }

    static const cJSON* get(const Items& items, Key key) { return items[static_cast<size_t>(key)]; }

private:
    static constexpr size_t kSlots = 256;  // a power of two, well above N
    static constexpr size_t kMask = kSlots - 1;
    static constexpr uint8_t kEmpty = 0xFF;
    static_assert(N < kEmpty && N * 3 < kSlots);

    static char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
    static std::string lowered(const char* name) {
        std::string s(name);
        for (char& c : s) c = lowerAscii(c);
        return s;
    }
    // Length, first, middle and last letters, in any letter case.
    static size_t hash(std::string_view name) {
        if (name.empty()) return 0;
        const auto at = [&](size_t i) { return static_cast<size_t>(static_cast<unsigned char>(lowerAscii(name[i]))); };
        return (name.size() * 131 + at(0) * 31 + at(name.size() / 2) * 7 + at(name.size() - 1)) & kMask;
    }
    static bool equalsLowered(std::string_view name, const std::string& lower) {
        if (name.size() != lower.size()) return false;
        for (size_t i = 0; i < name.size(); ++i) {
            if (lowerAscii(name[i]) != lower[i]) return false;
        }
        return true;
    }

    std::array<std::string, N> m_lower;
    std::array<uint8_t, kSlots> m_slots;
};

}  // namespace hxjson
