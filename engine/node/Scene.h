#pragma once

#include "engine/node/Node.h"

namespace eng {

// The root of what the director shows: it fills the window, anchored at its
// centre and placed by its lower-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    std::string describe() const override;
};

}  // namespace eng
