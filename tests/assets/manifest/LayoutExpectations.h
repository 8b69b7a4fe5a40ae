#pragma once

#include <string>
#include <vector>

// The nodes the game's code looks up in each layout of the set, by name,
// with the kind of node each look-up needs (a typed look-up answers null
// for a node of another kind).
namespace assettest {

enum class NodeNeed {
    Sprite,    // a touchable sprite: an image view, or a button
    Button,
    Layer,     // a touchable layer: a panel or a list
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
};

const std::vector<LayoutExpectation>& layoutExpectations();
// Whether a node of the editor class satisfies the need.
bool classMeets(const std::string& className, NodeNeed need);
const char* needName(NodeNeed need);

}  // namespace assettest
