#pragma once

#include <string>

#include "activities/activities1/p002/CupKinds.h"
#include "activities/activities1/p002/P002.h"
#include "engine/node/NodeWorld.h"
#include "tests/activities/support/ActivityTest.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXSprite.h"

namespace activitytest {

// The drink scene played by touch, as the player does it: the wished
// choice of each step dragged onto the place where it counts.
class DrinkPlay : public ActivityTest {
public:
    // The frames until the step's plate is up with its wish shown and its
    // choices live; false after 6 s without.
    static bool waitForStep(P002* drink, int step) {
        for (int frames = 0; frames < 60 * 6; ++frames) {
            if (drink->step == step && wishedChoice(drink)) return true;
            stepFrames(1);
        }
        return false;
    }
    // The live choice carrying the wish's tag (the last one, as the pointer finds it).
    static HXSprite* wishedChoice(P002* drink) {
        return drink->getWishPicture() ? liveChoiceTagged(drink, drink->getWishPicture()->getTag()) : nullptr;
    }
    static HXSprite* liveChoiceTagged(P002* drink, int tag) {
        HXSprite* found = nullptr;
        forEachSprite(drink->getJsonLayer(), [&](HXSprite* sprite) {
            if (sprite->getTag() == tag && drink->isLiveChoice(sprite)) found = sprite;
        });
        return found;
    }
    // Where a choice of the running step counts, in world space.
    static eng::Point targetOf(P002* drink, int tag) {
        HXLayerJson* layout = drink->getJsonLayer();
        const int kind = drink->cupKind();
        std::string name = "dish_collision";
        if (drink->step == P002::kMixtureStep) name = CupKind::mixtureTarget(kind, tag);
        if (drink->step == P002::kAccessoryStep)
            name = CupKind::isAccessoryMilk(kind) ? "milk_collision" : CupKind::cupOnDish(kind);
        return eng::worldPositionOf(layout->getSubNodeByKey(name));
    }
    // The choice dragged by its centre to `to`, and lifted there.
    static void dragChoice(HXSprite* choice, const eng::Point& to) { drag(centreOf(choice), to); }
    // The wished choice of the running step onto its target.
    static void placeWished(P002* drink) {
        HXSprite* choice = wishedChoice(drink);
        ASSERT_NE(choice, nullptr) << "nothing to place in step " << drink->step;
        dragChoice(choice, targetOf(drink, choice->getTag()));
    }
    // All three steps, each wish placed as soon as its plate is ready; the
    // completion with the cup on the dish, its animations played out.
    static void playAllSteps(P002* drink) {
        for (const int step : {P002::kCupStep, P002::kMixtureStep, P002::kAccessoryStep}) {
            ASSERT_TRUE(waitForStep(drink, step)) << "step " << step << " never became ready";
            placeWished(drink);
        }
        for (int frames = 0; frames < 60 * 4 && !drink->isCompleted(); ++frames) stepFrames(1);
        ASSERT_TRUE(drink->isCompleted());
    }

    template <class F>
    static void forEachSprite(eng::Node* node, F&& visit) {
        for (eng::Node* child : node->getChildren()) {
            if (auto* sprite = dynamic_cast<HXSprite*>(child)) visit(sprite);
            forEachSprite(child, visit);
        }
    }
};

}  // namespace activitytest
