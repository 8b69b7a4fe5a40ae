/*
 * Turns a layout's JSON into a flat list of nodes for the tests. readLayout parses the file and
 * takes the root's size, then readChildren walks down from the root and appends nodes, linking
 * them by index. The root itself isn't in the list. Missing keys need no checks along the way, as
 * cJSON's look-ups, type tests, loops and cJSON_Delete accept null. Strings are copied, so the
 * tree outlives the JSON it came from.
 */
#include "tests/assets/manifest/LayoutTree.h"

#include <cjson/cJSON.h>

#include <set>

#include "tests/support/TestSupport.h"

namespace assettest {
namespace {

const std::set<std::string> kClasses = {"Panel",       "ImageView",  "Button",   "Label",   "RZSpineView",
                                        "LabelBMFont", "ScrollView", "ListView", "PageView"};

std::string text(const cJSON* object, const char* key) {
    const cJSON* item = cJSON_GetObjectItem(object, key);
    return cJSON_IsString(item) ? item->valuestring : "";
}

double number(const cJSON* object, const char* key) {
    const cJSON* item = cJSON_GetObjectItem(object, key);
    // Rounds to float precision on the way, so a whole number such as a tag is exact up to
    // 16777216; 16777217 would become 16777216.
    return cJSON_IsNumber(item) ? static_cast<double>(static_cast<float>(item->valuedouble)) : 0;
}

std::string path(const cJSON* options, const char* key) { return text(cJSON_GetObjectItem(options, key), "path"); }

void readChildren(const cJSON* node, int parent, LayoutTree& tree) {
    const cJSON* child = nullptr;
    cJSON_ArrayForEach(child, cJSON_GetObjectItem(node, "children")) {
        const std::string className = text(child, "classname");
        // Skips the whole subtree, since the recursion is further down.
        if (!kClasses.count(className)) continue;
        const cJSON* options = cJSON_GetObjectItem(child, "options");
        LayoutNode read;
        read.className = className;
        read.name = text(options, "name");
        read.parent = parent;
        read.tag = static_cast<int>(number(options, "tag"));
        if (className == "RZSpineView") {
            // customProperty is a string that holds JSON of its own, hence the second parse. The
            // result is freed before the continue below, after both names have been copied.
            cJSON* custom = cJSON_Parse(text(options, "customProperty").c_str());
            read.skeletonJson = text(custom, "JsonFile");
            read.skeletonAtlas = text(custom, "AtlasFile");
            cJSON_Delete(custom);
            if (read.skeletonJson.empty() || read.skeletonAtlas.empty()) continue;
        }
        if (className == "ImageView" || className == "LabelBMFont") read.image = path(options, "fileNameData");
        if (className == "Button") read.image = path(options, "normalData");
        const bool panelOrList =
            className == "Panel" || className == "ScrollView" || className == "ListView" || className == "PageView";
        if (panelOrList) {
            read.width = number(options, "width");
            read.height = number(options, "height");
        }
        // The position the node is about to take, ahead of its children. Links are indices, not
        // pointers, because push_back in the recursion may move the vector's storage. A first
        // panel gets 0 and its child 1, so nodes[0].children holds 1; the panel's next sibling
        // gets 2.
        const int index = static_cast<int>(tree.nodes.size());
        tree.nodes.push_back(read);
        if (parent >= 0) tree.nodes[static_cast<size_t>(parent)].children.push_back(index);
        readChildren(child, index, tree);
    }
}

}  // namespace

const LayoutNode* LayoutTree::find(const std::string& name) const {
    const int index = indexOf(name);
    // Points into nodes, so it holds only while the tree lives and its list isn't changed.
    return index < 0 ? nullptr : &nodes[static_cast<size_t>(index)];
}

int LayoutTree::indexOf(const std::string& name) const {
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

LayoutTree readLayout(const std::string& file) {
    LayoutTree tree;
    const std::string bytes = testsupport::readFile(file);
    cJSON* json = cJSON_Parse(bytes.c_str());
    const cJSON* root = cJSON_GetObjectItem(json, "widgetTree");
    // Without a widgetTree object, or when the bytes aren't JSON, parsed stays false and the lists
    // stay empty.
    if (cJSON_IsObject(root)) {
        tree.parsed = true;
        const cJSON* options = cJSON_GetObjectItem(root, "options");
        tree.width = number(options, "width");
        tree.height = number(options, "height");
        readChildren(root, -1, tree);
        const cJSON* animation = nullptr;
        cJSON_ArrayForEach(animation, cJSON_GetObjectItem(cJSON_GetObjectItem(json, "animation"), "actionlist")) {
            tree.animations.push_back(text(animation, "name"));
        }
    }
    cJSON_Delete(json);
    return tree;
}

}  // namespace assettest
