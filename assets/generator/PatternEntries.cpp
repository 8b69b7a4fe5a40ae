/*
 * Turns one manifest entry into separate copies, one for each text its key member expands to. The
 * names come first and fix the number of copies. Each copy is a deep duplicate whose text members
 * are replaced by their own expansions and whose position and size are then shifted by the copy's
 * number. A bad pattern or a mismatch in counts throws ManifestError, so a caller gets the whole
 * list or nothing.
 */
#include "assets/generator/PatternEntries.h"

#include <stdexcept>

#include "assets/generator/ManifestError.h"
#include "assets/generator/Patterns.h"

namespace assetgen {
namespace {

// Rethrows the expander's std::invalid_argument as a ManifestError, so that the message carries
// the place in the manifest.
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
            // Texts pair up with the names instead of multiplying them: with names a1, a2, a3 and
            // a member "b{4..6}", the second copy gets b5. A single text goes to every copy.
            cJSON_SetValuestring(member, texts[texts.size() == 1 ? 0 : i].c_str());
        }
        // "step" moves the copies' "at", "grow" widens their "size".
        for (const auto& [change, target] : {std::pair{"step", "at"}, std::pair{"grow", "size"}}) {
            if (!cJSON_GetObjectItemCaseSensitive(copy.get(), change)) continue;
            const std::array<double, 2> by = pairOf(copy.get(), change, where, {0, 0});
            const std::array<double, 2> from = pairOf(copy.get(), target, where, {0, 0});
            const double offset = static_cast<double>(i);
            // Adding to a cJSON object does not replace a member of the same name, so the old pair
            // has to go first. With "at" [10, 20] and "step" [5, 0] the third copy lands at [20,
            // 20].
            cJSON_DeleteItemFromObjectCaseSensitive(copy.get(), target);
            cJSON* moved = cJSON_CreateArray();
            cJSON_AddItemToObject(copy.get(), target, moved);
            cJSON_AddItemToArray(moved, cJSON_CreateNumber(from[0] + by[0] * offset));
            cJSON_AddItemToArray(moved, cJSON_CreateNumber(from[1] + by[1] * offset));
            cJSON_DeleteItemFromObjectCaseSensitive(copy.get(), change);
        }
        entries.push_back({std::move(copy), copyWhere});
    }
    return entries;
}

}  // namespace assetgen
