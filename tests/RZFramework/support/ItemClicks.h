#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/node/Node.h"

namespace rztest {

// The owner of a tool bar or preview: writes down the tag of every item
// that reaches its callback.
class ItemClicks : public eng::Ref {
public:
    static ItemClicks* create() { return eng::autoreleased(new ItemClicks()); }
    void onItem(eng::Ref* sender) {
        const auto* node = dynamic_cast<eng::Node*>(sender);
        tags.push_back(node ? node->getTag() : -1);
        senders.push_back(sender);
    }
    std::vector<int> tags;
    std::vector<eng::Ref*> senders;
};

}  // namespace rztest
