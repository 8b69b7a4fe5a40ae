#pragma once

#include <string>

#include "engine/node/Scene.h"
#include "shell/bases/PBase.h"
#include "shell/bases/TZBase.h"
#include "tests/shell/support/RunningStage.h"

namespace eng {
class Node;
}

namespace shelltest {

// The layout every test stage loads: a 1363 x 768 panel with the tools
// "cup1", "cup01", "cup12", "cup10", "cup" and "spoon" (with its
// "spoon_shadow"), a "finger", and the results "dish" (tag 303, a sprite),
// "stand" (tag 4, a sprite) and "box" (a panel, tag 311).
std::string writeTestActivityLayout(const std::string& folder);
extern const char* const kTestActivityLayout;

// A two-stage activity on the scene base. Stage one is what the scene
// manager builds for the activity's id; its gotoNextGameScene hands over to
// stage two through a 0.5 s fade, as the game's chains do; stage two completes.
class TestStageOne : public PBase {
public:
    static eng::Scene* scene();
    bool init() override;
    bool isSetToShowAds() override { return s_showAds; }
    void gotoNextGameScene() override;
    static inline bool s_showAds = false;
    // Stage two cannot be built.
    static inline bool s_nextFails = false;
    // The hand-overs begun.
    static inline int s_handOvers = 0;
};

class TestStageTwo : public PBase {
public:
    static eng::Scene* scene();
    bool init() override;
    // Every layout node by name.
    eng::Node* part(const char* name) const;
};

// The dress-up scene's frame: the camera button and the preview.
class TestDressUp : public PBase {
public:
    static eng::Scene* scene();
    bool init() override;
    bool isMakeupGame() override { return true; }
};

// A stage on the TZ base, counting its hooks.
class TestTZStage : public TZBase {
public:
    static TestTZStage* create();
    bool init() override { return initWithJsonLayerPath(kTestActivityLayout); }
    void loadSounds() override { hooks += "sounds "; }
    void initSkAnimation() override;
    void update(float) override { ++frames; }
    std::string hooks;
    int frames = 0;
};

}  // namespace shelltest
