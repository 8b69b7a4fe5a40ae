#pragma once

#include <string>
#include <vector>

// A UI-editor layout of the set read by the format's own rules (member names
// in any letter case, the first of a repeated name counts; unknown classes
// and skeletons without both files are left out with their subtrees), into
// the node list the loader registers: depth first, a node before its
// children.
namespace assettest {

struct LayoutNode {
    std::string name;
    std::string className;
    int parent = -1;  // index in the list; -1 for the root's children
    int tag = 0;
    double width = 0, height = 0;  // for panels and lists: their content size
    std::string image;             // an image view's or a button's picture, a bitmap label's font
    std::string skeletonJson, skeletonAtlas;
    std::vector<int> children;
};

struct LayoutTree {
    bool parsed = false;
    double width = 0, height = 0;  // the root panel's
    std::vector<LayoutNode> nodes;
    std::vector<std::string> animations;

    // The first node of the name, or null.
    const LayoutNode* find(const std::string& name) const;
    int indexOf(const std::string& name) const;
};

LayoutTree readLayout(const std::string& path);

}  // namespace assettest
