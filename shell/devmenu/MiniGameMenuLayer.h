#pragma once

#include <string>
#include <vector>

#include "engine/node/Layer.h"

namespace eng {
class Menu;
}

// A developer's overlay listing every activity and the dress-up scene:
// choosing one goes straight there through the loading curtain and the
// intermediate scene in play mode 2, so completing it records nothing.
// While it is shown nothing below it takes a touch.
class MiniGameMenuLayer : public eng::LayerColor {
public:
    static constexpr int kBackTag = 100;
    static constexpr int kTouchPriority = -127;

    static MiniGameMenuLayer* create();
    bool init() override;
    void addMiniGameMenu();
    // One text entry per text, tagged from `firstTag` on, stacked 30 points apart.
    eng::Menu* createMenu(const std::vector<std::string>& texts, int firstTag);
    void onMenuItemClick(eng::Ref* sender);
    void removeMiniGameMenu();
    void onLoadingPageShowEnded();

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;

private:
    MiniGameMenuLayer() = default;
};
