/*
 * Lists the nodes that the shell, the room and the dress-up code look up in their layouts, and
 * registers the list for the layout tests. Small functions describe the nodes, partly as runs of
 * numbered names; build ties them to file names, and the result is registered during static
 * initialisation. LayoutTest then judges the kinds with classMeets on the parsed file, while
 * LayoutLoaderTest asks the real loader; both word their failures with needName. A node renamed in
 * a layout has to be renamed here too.
 */
#include "tests/assets/manifest/LayoutExpectations.h"

#include <cstdio>

#include "config/RowText.h"
#include "tests/assets/manifest/AssetExpectations.h"

namespace assettest {
namespace {

void numbered(std::vector<LookedUpNode>& nodes, const std::string& stem, int first, int last, int digits, NodeNeed need) {
    const std::vector<LookedUpNode> more = numberedNodes(stem, first, last, digits, need);
    nodes.insert(nodes.end(), more.begin(), more.end());
}

std::vector<LookedUpNode> room() {
    std::vector<LookedUpNode> nodes = {{"princess", NodeNeed::Skeleton}, {"title", NodeNeed::Skeleton},
                                       {"start", NodeNeed::Sprite},      {"fountain", NodeNeed::Skeleton},
                                       {"water", NodeNeed::Layer},       {"radio", NodeNeed::Sprite},
                                       {"radio_pos", NodeNeed::Sprite}};
    // Two digits: chair01 to chair06 and likewise for the other three stems, 24 sprites in all.
    for (const char* stem : {"chair", "plate", "cupmat", "saucer"}) numbered(nodes, stem, 1, 6, 2, NodeNeed::Sprite);
    numbered(nodes, "tabtale", 1, 9, 2, NodeNeed::Sprite);
    for (const char* stem : {"teapot", "cofeepot", "juicejug"}) numbered(nodes, stem, 1, 3, 2, NodeNeed::Sprite);
    numbered(nodes, "cakeRack", 1, 2, 2, NodeNeed::Sprite);
    numbered(nodes, "D", 1, 11, 3, NodeNeed::Layer);
    return nodes;
}

// The design number prefixes each name: for 2 the panel is 002 and its parts run from 002_a to
// 002_Widget02. The file name in build must carry the same number.
std::vector<LookedUpNode> carriage(int design) {
    const std::string n = config::threeDigits(design);
    return {{n, NodeNeed::Layer},           {n + "_a", NodeNeed::Sprite},          {n + "_boy", NodeNeed::Sprite},
            {n + "_girl", NodeNeed::Sprite}, {n + "_dog", NodeNeed::Sprite},        {n + "_cat", NodeNeed::Sprite},
            {n + "_Widget01", NodeNeed::Skeleton}, {n + "_Widget02", NodeNeed::Skeleton}};
}

std::vector<LookedUpNode> shop() {
    std::vector<LookedUpNode> nodes = {{"frame", NodeNeed::Layer}, {"layer01", NodeNeed::Layer}, {"layer02", NodeNeed::Layer}};
    // With an empty stem the name is the bare number. The two runs differ only in padding, 001 to
    // 008 and then 1 to 8, and names are compared as text, so these are 16 separate nodes.
    numbered(nodes, "", 1, 8, 3, NodeNeed::Sprite);
    numbered(nodes, "", 1, 8, 1, NodeNeed::Sprite);
    return nodes;
}

std::vector<LookedUpNode> dressUpMenu() {
    std::vector<LookedUpNode> nodes = {{"frame", NodeNeed::Layer}, {"frame01", NodeNeed::Sprite},
                                       {"layer01", NodeNeed::Layer}, {"close", NodeNeed::Sprite}};
    numbered(nodes, "Cat", 1, 5, 3, NodeNeed::Sprite);
    return nodes;
}

std::vector<LookedUpNode> dressUpScene() {
    std::vector<LookedUpNode> nodes = {{"princess", NodeNeed::Any}};
    numbered(nodes, "cloth", 1, 5, 3, NodeNeed::Sprite);
    return nodes;
}

std::vector<LayoutExpectation> build() {
    std::vector<LayoutExpectation> all = {
        {"game/json/main.json", room()},
        {"game/json/carriage001.json", carriage(1)},
        {"game/json/carriage002.json", carriage(2)},
        {"game/json/carriage003.json", carriage(3)},
        {"game/json/decoration.json", shop()},
        {"game/json/heart.json", {{"mul", NodeNeed::Label}, {"num", NodeNeed::Label}, {"bigheart", NodeNeed::Sprite}}},
        {"game/json/makeup01.json", dressUpScene()},
        {"game/json/makeup.json", dressUpMenu()},
        {"game/json/heartframe.json", {{"no", NodeNeed::Sprite}, {"yes", NodeNeed::Sprite}}},
        {"game/json/back.json", {{"close", NodeNeed::Sprite}, {"001", NodeNeed::Sprite}, {"002", NodeNeed::Sprite}}},
        {"game/json/loading.json", {{"bg", NodeNeed::Sprite}, {"sequence", NodeNeed::Sprite}, {"point", NodeNeed::Sprite}}},
        {"game/json/end.json", {{"end", NodeNeed::Skeleton}}},
    };
    for (int design = 1; design <= 6; ++design) {
        all.push_back({"game/json/cakeRack" + config::threeDigits(design) + ".json", {{"shelf", NodeNeed::Sprite}}});
    }
    return all;
}

// Names only the label and the layouts, so this part adds no paths to the file check in
// CodeNamedFilesTest.
const bool kRegistered = registerAssets({.where = "shell, room and dress-up", .layouts = build()});

}  // namespace

std::vector<LookedUpNode> numberedNodes(const std::string& stem, int first, int last, int digits, NodeNeed need,
                                        const std::string& suffix) {
    std::vector<LookedUpNode> nodes;
    for (int n = first; n <= last; ++n) {
        char text[16];
        // The * takes the width from digits, and the width is a minimum: with 2, 3 becomes 03 and
        // 11 stays 11; with 3, 11 becomes 011. The buffer has room for 15 characters, and snprintf
        // cuts off anything longer.
        std::snprintf(text, sizeof text, "%0*d", digits, n);
        nodes.push_back({stem + text + suffix, need});
    }
    return nodes;
}

std::vector<LookedUpNode> joined(std::initializer_list<std::vector<LookedUpNode>> lists) {
    std::vector<LookedUpNode> all;
    for (const std::vector<LookedUpNode>& list : lists) all.insert(all.end(), list.begin(), list.end());
    return all;
}

// The kinds overlap one way only. A Button passes as a sprite, but an ImageView doesn't pass as a
// button; a ScrollView passes as a layer, but a Panel doesn't pass as a list. Keep the choices in
// step with LayoutLoaderTest::found, which puts the same kinds to the loader.
bool classMeets(const std::string& className, NodeNeed need) {
    switch (need) {
        case NodeNeed::Sprite: return className == "ImageView" || className == "Button";
        case NodeNeed::Button: return className == "Button";
        case NodeNeed::Layer:
            return className == "Panel" || className == "ScrollView" || className == "ListView" || className == "PageView";
        case NodeNeed::List: return className == "ScrollView" || className == "ListView" || className == "PageView";
        case NodeNeed::Skeleton: return className == "RZSpineView";
        case NodeNeed::Label: return className == "Label";
        case NodeNeed::BMFont: return className == "LabelBMFont";
        case NodeNeed::Any: return !className.empty();
    }
    // Reached only by a value outside the enum. With no default case, a compiler can warn when a
    // new kind has no branch.
    return false;
}

// The article is part of the text, since the tests put it straight after "is not" or "the code
// needs".
const char* needName(NodeNeed need) {
    switch (need) {
        case NodeNeed::Sprite: return "a sprite";
        case NodeNeed::Button: return "a button";
        case NodeNeed::Layer: return "a layer";
        case NodeNeed::List: return "a scroll list";
        case NodeNeed::Skeleton: return "a skeleton";
        case NodeNeed::Label: return "a label";
        case NodeNeed::BMFont: return "a bitmap-font label";
        case NodeNeed::Any: return "a node";
    }
    return "";
}

}  // namespace assettest
