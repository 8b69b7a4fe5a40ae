// Typed reads of layout JSON members under the layout reading rules.
#include "toolkit/layout/HXJsonValues.h"

#include <climits>
#include <cmath>

namespace hxjson {

int toInt(const cJSON* item, int absent) {
    if (!item) return absent;
    if (!cJSON_IsNumber(item)) return 0;
    const float value = static_cast<float>(item->valuedouble);
    // Out-of-range files saturate instead of overflowing the conversion.
    if (!(value > static_cast<float>(INT_MIN))) return std::isnan(value) ? 0 : INT_MIN;
    if (!(value < static_cast<float>(INT_MAX))) return INT_MAX;
    return static_cast<int>(value);
}

int arraySize(const cJSON* object, const char* name) {
    const cJSON* array = member(object, name);
    return cJSON_IsArray(array) ? cJSON_GetArraySize(array) : 0;
}

}  // namespace hxjson
