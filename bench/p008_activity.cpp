// The scone activity's three stages on the stand-in asset set, each at its
// busiest moment: the dry mix while the butter is cut and its sixteen
// pieces fly into the bowl (the powder, the soda and the salt in it), the
// dough at its third cut (the cutter onto its stand and its circle
// playing, the two earlier circles on the dough), and the oven once the
// door has opened on the browned scones with the steam. Each of those ends,
// so each benchmark starts its stage afresh and runs no more frames than the
// moment lasts. Per frame: the update (scheduler, actions, skeletons), the
// visit that builds the draw batches (CPU, without the GL draw) and the
// whole frame drawn with llvmpipe, with its draw calls.
#include <string>

#include "activities/activities2/p008/P008_001.h"
#include "activities/activities2/p008/P008_002.h"
#include "activities/activities2/p008/P008_003.h"
#include "bench/StageBench.h"
#include "engine/base/RefPtr.h"
#include "engine/node/NodeWorld.h"
#include "engine/node/Scene.h"
#include "shell/scene/SceneIds.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

using stagebench::frames;

enum Stage { kDryMix, kDough, kOven };
// The butter's shake (2 s), the third cut's move and circle (1.1 s), the
// steam until the completion (1.9 s), in frames.
constexpr int kButterFrames = 120;
constexpr int kCutFrames = 66;
constexpr int kSteamFrames = 110;

// Everything the stages need, once: the assets, the save data with a guest
// waiting for scones as the guest served, the draws on a fixed seed.
bool setUp() {
    return stagebench::setUpOnce("p008-activity-bench", [] { stagebench::serveGuest("P008", SceneId::kScone); });
}

HXSprite* sprite(PBase* stage, const std::string& name) { return stage->getJsonLayer()->getSubSpriteByKey(name); }

// The node moved to where `target` stands, as the last drag step leaves it.
void moveOver(HXSprite* node, const eng::Node* target) {
    node->setPosition(node->getParent()->convertToNodeSpace(eng::worldPositionOf(target)));
}

// Three ingredients in, the butter dropped into the bowl and come to its middle.
void cutTheButter(P008_001* mix) {
    frames(P008_001::kMoveInSeconds + 0.1f);
    for (const char* name : {"spoon001", "spoon002", "salt", "butter"}) {
        HXSprite* tool = sprite(mix, name);
        mix->onToolTouchAble(tool, nullptr);
        moveOver(tool, sprite(mix, "middle"));
        mix->onToolWillMoveTo(tool, nullptr);
        if (tool->getTag() == P008_001::kButterTag) break;
        frames(P008_001::kPourMoveSeconds + 1 + P008_001::kExitDelay);
    }
    frames(P008_001::kPourMoveSeconds + 0.05f);
}

// The dough kneaded, the first two places cut, the third cutter onto its place.
void cutTheThird(P008_002* dough) {
    dough->intoMakeMode();
    frames(P008_002::kBowlAsideSeconds + 0.35f);
    for (int n = 1; n <= P008_002::kCuts; ++n) {
        HXSprite* cutter = sprite(dough, HXUtils::stringAddInt("die", n, 3));
        dough->onMoldTouchAble(cutter, nullptr);
        moveOver(cutter, dough->place(n));
        dough->onMoldMoving(cutter, nullptr);
        if (n < P008_002::kCuts) frames(P008_002::kCutMoveSeconds + 0.6f + P008_002::kCutterFlySeconds + 0.1f);
    }
}

// The start button, the dial's two half turns and the door open.
void openTheDoor(P008_003* oven) {
    frames(0.1f);
    oven->onClickButton(sprite(oven, HXUtils::stringAddInt("buttom", P008_003::kStartButton, 3)), nullptr);
    frames(2 * P008_003::kHalfTurnSeconds + P008_003::kBakedWait + 0.05f);
}

eng::Scene* stageScene(Stage stage) {
    if (stage == kDryMix) return P008_001::scene();
    if (stage == kDough) return P008_002::scene();
    return P008_003::scene();
}

// The stage at its busy moment in a new scene: null without a GL context.
eng::Scene* busy(Stage stage) {
    static eng::RefPtr<eng::Scene> scene;
    if (!setUp()) return nullptr;
    scene.reset(stageScene(stage));
    if (!scene) return nullptr;
    stagebench::show(scene.get());
    frames(0.2f);
    eng::Node* layer = scene->getChildren().front();
    if (stage == kDryMix) cutTheButter(static_cast<P008_001*>(layer));
    if (stage == kDough) cutTheThird(static_cast<P008_002*>(layer));
    if (stage == kOven) openTheDoor(static_cast<P008_003*>(layer));
    return scene.get();
}

}  // namespace

int main(int argc, char** argv) {
    return stagebench::run(argc, argv, [](int id) { return busy(static_cast<Stage>(id)); },
                           {{"drymix", kDryMix, kButterFrames}, {"dough", kDough, kCutFrames}, {"oven", kOven, kSteamFrames}});
}
