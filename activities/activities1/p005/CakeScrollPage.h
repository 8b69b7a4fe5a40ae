#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "toolkit/touch/HXLayer.h"

namespace eng {
class Node;
}  // namespace eng
class P005;

// One page of the cake-stand scene's paged lists: three stands (page 0
// stands 1 to 3, page 1 stands 4 to 6) or five desserts (page 0 desserts 1
// to 5, page 1 desserts 6 to 10), side by side along the page. Each item is
// a touchable sprite of its own picture that reports its touches to the
// scene (P005's item callbacks) before the list sees them; a stand stands on
// its shadow. The page itself only holds them.
class CakeScrollPage : public HXLayer {
public:
    static constexpr int kStandsPerPage = 3;
    static constexpr int kDessertsPerPage = 5;
    static constexpr float kStandScale = 0.7f;
    static constexpr float kDessertScale = 0.75f;
    static constexpr float kStandYOffset = -152;
    static constexpr float kDessertYOffset = -75;
    static constexpr int kShadowZOrder = -1;

    // The page `pageNumber` (from 0) of stands or desserts, its items
    // reporting to `target`; null when the layer cannot be initialised.
    static CakeScrollPage* create(const eng::Size& pageSize, int pageNumber, bool isRack, P005* target);
    bool init(const eng::Size& pageSize, int pageNumber, bool isRack, P005* target);
    // The stand or dessert `number` added to the page at its place.
    void initItem(int number, bool isRack);

    // "game/03_minigame/P005/cakeRack" + three digits + ".png".
    static std::string standImage(int number);
    // "game/03_minigame/01_common/dessert" + three digits + ".png".
    static std::string dessertImage(int number);
    // The shadow of stand `number` under the node (a stand's picture or its
    // copy), at the stand's own place; nothing for another number.
    static void addStandShadow(eng::Node* stand, int number);

private:
    eng::Size m_pageSize;
};
