#pragma once

#include <string>

#include "activities/activities1/p001/P001_002.h"
#include "engine/node/NodeWorld.h"
#include "tests/activities/support/ActivityTest.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXSprite.h"

namespace activitytest {

// The dessert-and-jam stage as the matching stage hands over to it, for a
// guest of model `modelNo` waiting for "P001" (no guest row for 0), with the
// dessert step in place and the first wish shown.
class DessertsAndJamTest : public ActivityTest {
protected:
    static constexpr float kStepIn = 1.5f;  // the desserts slide in, the wish shows, the guest smiles

    P001_002* enter(int modelNo = 4) {
        if (modelNo != 0) guestKey = serveNewGuest("P001", modelNo);
        SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, 1, -1);
        stage = show<P001_002>(P001_002::scene());
        stepTime(kStepIn);
        return stage;
    }
    HXSprite* part(const std::string& name) const { return stage->getJsonLayer()->getSubSpriteByKey(name); }
    HXSprite* dessert(int number) const { return part(P001_002::dessertName(number)); }
    HXSprite* wished() const { return part(stage->getWishedDessert()); }
    int wishedNumber() const { return static_cast<int>(wished()->getUserTag()); }
    HXSprite* dish() const { return part("sweetsdish"); }
    HXSprite* place(int number) const { return part(number == 1 ? "dessertex_001" : "dessertex_002"); }
    HXSprite* jar(int number) const { return part(P001_002::jarName(number)); }
    // The jar asked for neither time.
    int unwishedJar() const { return 6 - stage->getWishedJam1() - stage->getWishedJam2(); }

    // Drags the dessert by its centre to the place's centre and lets it settle.
    void dropOn(HXSprite* food, HXSprite* target) {
        drag(centreOf(food), eng::worldPositionOf(target));
        stepTime(0.3);
    }
    // Both wished desserts onto the dish, then the jam step shown and its jars in.
    void reachTheJamStep() {
        dropOn(wished(), place(1));
        stepTime(0.6);
        dropOn(wished(), place(1));
        stepTime(0.8 + 1.2);
    }
    // The jam skeletons on the jam dish, in the order they came.
    std::vector<HXSkeletonAnimation*> jams() const {
        std::vector<HXSkeletonAnimation*> found;
        for (eng::Node* child : part("dish002")->getChildren()) {
            if (auto* jam = dynamic_cast<HXSkeletonAnimation*>(child)) found.push_back(jam);
        }
        return found;
    }
    // A wished jar tapped, bounced, poured and its jam played to the end.
    void pour(int number) {
        tap(jar(number));
        stepTime(P001_002::kPourSeconds + 0.05);
        stepTime(jams().back()->getAnimation(jams().back()->getAnimationName(0))->getDuration() + 0.05);
    }

    P001_002* stage = nullptr;
    std::string guestKey;
};

}  // namespace activitytest
