#pragma once

#include <cjson/cJSON.h>

#include <string>

#include "engine/base/Color.h"

// Typed reads of skeleton JSON members (names are case-sensitive), with the
// value to use when the member is absent or of another kind.
namespace eng::json {

inline const cJSON* member(const cJSON* object, const char* name) {
    return cJSON_GetObjectItemCaseSensitive(object, name);
}

inline float number(const cJSON* object, const char* name, float fallback) {
    const cJSON* item = member(object, name);
    return cJSON_IsNumber(item) ? static_cast<float>(item->valuedouble) : fallback;
}

inline int integer(const cJSON* object, const char* name, int fallback) {
    const cJSON* item = member(object, name);
    return cJSON_IsNumber(item) ? item->valueint : fallback;
}

inline bool boolean(const cJSON* object, const char* name, bool fallback) {
    const cJSON* item = member(object, name);
    if (cJSON_IsTrue(item)) return true;
    if (cJSON_IsFalse(item)) return false;
    return fallback;
}

inline std::string string(const cJSON* object, const char* name, const std::string& fallback = {}) {
    const cJSON* item = member(object, name);
    return cJSON_IsString(item) ? std::string(item->valuestring) : fallback;
}

// The member name of a map entry; empty for a list item.
inline std::string name(const cJSON* item) { return item && item->string ? std::string(item->string) : std::string(); }

// "rrggbbaa" (or "rrggbb", opaque); false for anything else.
bool parseColor(const std::string& text, Color4F& out);

}  // namespace eng::json
