#pragma once

#include <string>

#include "toolkit/layout/HXLayerJson.h"

namespace eng {
class LabelBMFont;
}

// The player's hearts, the game's only currency, and the counter that shows
// them. The account is one integer in the user defaults under "heart", 10
// while it was never written; every change is flushed at once and announced
// with the notification "heartChanged" (no payload), delivered before the
// call returns. A spender compares the total with the price first: subHeart
// floors the account at 0 rather than refuse.
//
// The counter is the layout "game/json/heart.json": its labels "mul" and
// "num" become bitmap-font labels ("X" and the total), its sprite "bigheart"
// is where flying hearts land. While it is in the running scene it follows
// "heartChanged".
class Heart : public HXLayerJson {
public:
    static int getTotalHeart();
    // Stores the total plus the count.
    static void addHeart(int count);
    // Stores the total less the count, never below 0.
    static void subHeart(int count);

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
