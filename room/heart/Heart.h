#pragma once

#include <string>

#include "shell/heart/HeartAccount.h"
#include "toolkit/layout/HXLayerJson.h"

namespace eng {
class LabelBMFont;
}

// The counter of the player's hearts; the account itself (getTotalHeart,
// addHeart, subHeart) is the shell's HeartAccount, reachable as Heart::.
//
// The counter is the layout "game/json/heart.json": its labels "mul" and
// "num" become bitmap-font labels ("X" and the total), its sprite "bigheart"
// is where flying hearts land. While it is in the running scene it follows
// "heartChanged".
class Heart : public HXLayerJson, public HeartAccount {
public:
    // A new counter, or null when its layout cannot be loaded.
    static Heart* create();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool initFromJsonFile(const std::string& file) override;

private:
    Heart() = default;
    void heartChangedNotification(eng::Ref*);
    // A bitmap-font label with the text in the place of the named layout
    // label, which goes; null when there is none.
    eng::LabelBMFont* takeLabelPlace(const char* name, const std::string& text);

    eng::LabelBMFont* numLabel = nullptr;
};
