#pragma once

#include <string>
#include <vector>

#include "assets/generator/Json.h"

// A manifest entry whose key member is a name pattern stands for one entry
// per name: every other text member with a pattern expands alongside it (to
// as many texts, or to one); "step" [dx, dy] moves the i-th copy's "at" by
// i steps and "grow" [dw, dh] adds i times to its "size". Only the entry's
// own members expand, never its children.
namespace assetgen {

struct ExpandedEntry {
    JsonPtr json;
    std::string where;
};

std::vector<ExpandedEntry> expandEntry(const cJSON* entry, const char* key, const std::string& where);

}  // namespace assetgen
