#pragma once

#include <initializer_list>
#include <string>
#include <vector>

// The nodes the game's code looks up in a layout of the set, by name, with
// the kind of node each look-up needs (a typed look-up answers null for a
// node of another kind). Each part registers its layouts' expectations
// (AssetExpectations.h).
namespace assettest {

enum class NodeNeed {
    Sprite,    // a touchable sprite: an image view, or a button
    Button,
    Layer,     // a touchable layer: a panel or a list
    List,      // a scroll list: a scroll, list or page view
    Skeleton,
    Label,     // a TrueType label
    BMFont,
    Any,
};

struct LookedUpNode {
    std::string name;
    NodeNeed need;
};

struct LayoutExpectation {
    std::string file;
    std::vector<LookedUpNode> nodes;
    std::vector<std::string> animations{};  // keyframe animations the code plays
};

// stem + the numbers first .. last, zero-padded to `digits` (0 or 1: the
// plain number), + suffix, each of the need ("chair", 1, 6, 2: chair01 ..
// chair06), as the code builds the names it looks up.
std::vector<LookedUpNode> numberedNodes(const std::string& stem, int first, int last, int digits, NodeNeed need,
                                        const std::string& suffix = "");
// The lists one after another.
std::vector<LookedUpNode> joined(std::initializer_list<std::vector<LookedUpNode>> lists);
// Whether a node of the editor class satisfies the need.
bool classMeets(const std::string& className, NodeNeed need);
const char* needName(NodeNeed need);

}  // namespace assettest
