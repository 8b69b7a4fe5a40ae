#pragma once

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestSupport.h"

// UI-editor layouts of the stand-in set edited for a test: a node found by
// its name, and a layout rewritten with its widget tree changed where the
// scene finds it before the set's own.
namespace layoutjson {

// A node's name ("options"."name"); "" without one.
inline const char* nameOf(const cJSON* node) {
    const cJSON* name = cJSON_GetObjectItem(cJSON_GetObjectItem(node, "options"), "name");
    return cJSON_IsString(name) ? name->valuestring : "";
}

// The first node of that name below `node`, depth first, and its parent
// into `parent` when one is asked for; null without one.
inline cJSON* findNode(cJSON* node, const std::string& name, cJSON** parent = nullptr) {
    cJSON* child = nullptr;
    cJSON_ArrayForEach(child, cJSON_GetObjectItem(node, "children")) {
        if (name == nameOf(child)) {
            if (parent) *parent = node;
            return child;
        }
        if (cJSON* below = findNode(child, name, parent)) return below;
    }
    return nullptr;
}

// The layout at `from` with its widget tree changed by `edit` (given the
// tree), written to `to`.
template <class Edit>
void writeEditedLayout(const std::string& from, const std::string& to, Edit edit) {
    const std::string text = testsupport::readFile(from);
    cJSON* root = cJSON_Parse(text.c_str());
    ASSERT_TRUE(root) << from;
    edit(cJSON_GetObjectItem(root, "widgetTree"));
    char* printed = cJSON_Print(root);
    testsupport::writeFile(to, printed);
    cJSON_free(printed);
    cJSON_Delete(root);
}

}  // namespace layoutjson
