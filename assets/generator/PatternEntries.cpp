#include "assets/generator/PatternEntries.h"

#include <stdexcept>

#include "assets/generator/ManifestError.h"
#include "assets/generator/Patterns.h"

namespace assetgen {
namespace {

std::vector<std::string> expandText(const std::string& text, const std::string& where) {
    try {
        return expandPattern(text);
    } catch (const std::invalid_argument& error) {
        throw ManifestError(where, error.what());
    }
}

}  // namespace

std::vector<ExpandedEntry> expandEntry(const cJSON* entry, const char* key, const std::string& where) {
    if (!cJSON_IsObject(entry)) throw ManifestError(where, "an entry must be an object");
    const std::string pattern = requireString(entry, key, where);
    const std::vector<std::string> names = expandText(pattern, where);
    const std::array<double, 2> step = pairOf(entry, "step", where, {0, 0});
    std::vector<ExpandedEntry> entries;
    for (size_t i = 0; i < names.size(); ++i) {
        JsonPtr copy(cJSON_Duplicate(entry, true));
        const std::string copyWhere = names.size() == 1 ? where : where + " (" + names[i] + ")";
        for (cJSON* member = copy->child; member; member = member->next) {
            if (!cJSON_IsString(member) || !hasPattern(member->valuestring)) continue;
            const std::vector<std::string> texts = expandText(member->valuestring, where);
            if (texts.size() != 1 && texts.size() != names.size()) {
                throw ManifestError(where, std::string("\"") + member->string + "\" expands to " +
                                               std::to_string(texts.size()) + " texts, \"" + key + "\" to " +
                                               std::to_string(names.size()));
            }
            cJSON_SetValuestring(member, texts[texts.size() == 1 ? 0 : i].c_str());
        }
        if (cJSON_GetObjectItemCaseSensitive(copy.get(), "step")) {
            const std::array<double, 2> at = pairOf(copy.get(), "at", where, {0, 0});
            cJSON_DeleteItemFromObjectCaseSensitive(copy.get(), "at");
            const double offset = static_cast<double>(i);
            cJSON* moved = cJSON_CreateArray();
            cJSON_AddItemToArray(moved, cJSON_CreateNumber(at[0] + step[0] * offset));
            cJSON_AddItemToArray(moved, cJSON_CreateNumber(at[1] + step[1] * offset));
            cJSON_AddItemToObject(copy.get(), "at", moved);
            cJSON_DeleteItemFromObjectCaseSensitive(copy.get(), "step");
        }
        entries.push_back({std::move(copy), copyWhere});
    }
    return entries;
}

}  // namespace assetgen
