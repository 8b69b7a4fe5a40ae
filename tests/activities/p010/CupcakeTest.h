#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "activities/activities2/p010/P010.h"
#include "engine/node/NodeWorld.h"
#include "shell/scene/SceneIds.h"
#include "tests/activities/support/ActivityTest.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXSprite.h"

namespace activitytest {

// The cupcake scene on the stand-in set, and its steps played by touch as
// the player plays them, for the tests of each step and of the whole
// activity. The scene manager's ids say activity 10, as the room leaves
// them.
class CupcakeTest : public ActivityTest {
public:
    // How long an ingredient takes from the bowl to the others answering again.
    static float outTime(int tag) {
        const float delay = tag == P010::kEggTag ? 3.0f : tag == P010::kSugarTag ? 1.0f : 2.0f;
        return delay + P010::kLiveAgainSeconds;
    }

    static P010* enterCupcake() {
        SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, SceneId::kCupcake, -1);
        P010* stage = show<P010>(P010::scene());
        EXPECT_NE(stage, nullptr);
        return stage;
    }
    static eng::Node* part(P010* stage, const std::string& name) {
        return stage->getJsonLayer() ? stage->getJsonLayer()->getSubNodeByKey(name) : nullptr;
    }
    static HXSprite* sprite(P010* stage, const std::string& name) {
        return dynamic_cast<HXSprite*>(part(stage, name));
    }
    static eng::Point at(eng::Node* node) { return eng::worldPositionOf(node); }
    // The HXSprite children of a node, in order: the cups of the tray or
    // the shelf, the decorations.
    static std::vector<HXSprite*> spritesIn(eng::Node* node) {
        std::vector<HXSprite*> sprites;
        for (eng::Node* child : node->getChildren()) {
            if (auto* sprite = dynamic_cast<HXSprite*>(child)) sprites.push_back(sprite);
        }
        return sprites;
    }

    // ---- step 100
    // Where a finger takes the item: the sugar is taken from its bowl.
    static eng::Point grip(P010* stage, HXSprite* item) {
        return at(item->getTag() == P010::kSugarTag ? part(stage, "suger_bowl") : item);
    }
    // The item carried onto the bowl's centre and let go there.
    static void carryIn(P010* stage, HXSprite* item) { drag(grip(stage, item), at(part(stage, "bowl01"))); }
    // An egg, the flour, the oil and the sugar, each carried in and gone.
    static void addIngredients(P010* stage) {
        for (int number : {0, 4, 5, 6}) {
            HXSprite* item = stage->stuff(number);
            carryIn(stage, item);
            stepTime(outTime(item->getTag()) + 0.05);
        }
    }
    // The beater held over the bowl until the batter is done; the finger
    // stays down unless `lift`.
    static void mix(P010* stage, bool lift = true) {
        const eng::Point bowl = at(part(stage, "bowl01"));
        drag(at(stage->stuff(7)), bowl, 6, false);
        stepFrames(3 * 51 + 2);
        if (lift) touchEnd(kDrag, bowl);
    }
    // Step 100 whole, and the hand-over to step 101.
    static void playBowlStep(P010* stage) {
        addIngredients(stage);
        stepTime(P010::kLiveAgainSeconds + P010::kBeaterInSeconds + 0.05);
        mix(stage);
        stepTime(P010::kOutSeconds + P010::kStepDelay + 0.05);
    }

    // ---- step 101
    static constexpr float kShelfUp = 1.35f;
    // A cup copy from shelf cup `cup` (0 .. 2) carried onto the place.
    static void carryCup(P010* stage, int cup, eng::Node* place) {
        drag(at(spritesIn(part(stage, "plateLong"))[static_cast<size_t>(cup)]), at(place));
        stepTime(0.35);
    }
    // Every free place of the tray taken, then the tray aside and the spoon ready.
    static void placeCups(P010* stage) {
        const std::vector<HXSprite*> places = spritesIn(part(stage, "plate"));
        for (size_t i = 0; i < places.size(); ++i) carryCup(stage, static_cast<int>(i % 3), places[i]);
        stepTime(0.5);
    }
    // The finger's moves from where it is through each point in turn, a frame apart.
    static void moveThrough(eng::Point from, std::initializer_list<eng::Point> points, int steps = 6) {
        for (const eng::Point& to : points) {
            for (int i = 1; i <= steps; ++i) {
                touchMove(kDrag, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
                stepFrames(1);
            }
            from = to;
        }
    }
    // Where the finger holds the spoon so that it hangs at `point`.
    static eng::Point fingerForSpoonAt(P010* stage, const eng::Point& point) {
        const eng::Size size = stage->getSpoon()->getContentSize();
        return point + eng::Point(size.width / 4, size.height);
    }
    // The spoon carried high over the tray and lowered onto the cup, so it
    // passes over no other cup; the pour to the end and the spoon home.
    static void pourInto(P010* stage, eng::Node* cup) {
        const eng::Point from = at(stage->getSpoon());
        const eng::Point to = fingerForSpoonAt(stage, at(cup));
        touchBegin(kDrag, from);
        stepFrames(1);
        moveThrough(from, {{from.x, 740}, {to.x, 740}, to});
        touchEnd(kDrag, to);
        stepTime(0.2 + P010::kPourSeconds + 0.3 + 0.2);
    }
    static void fillCups(P010* stage) {
        for (HXSprite* cup : spritesIn(part(stage, "plate"))) pourInto(stage, cup);
    }
    // Step 101 whole from its entry, and the hand-over to step 102.
    static void playCupsStep(P010* stage) {
        stepTime(kShelfUp);
        placeCups(stage);
        fillCups(stage);
        stepTime(0.3 + P010::kStepDelay + 0.05);
    }

    // ---- step 102
    // The tray in, tapped into the oven, baked and out, the decorations up.
    static void bake(P010* stage) {
        stepTime(1.35);
        tap(stage->getPlate());
        stepTime(0.55);
        tap(part(stage, "oven_button"));
        stepTime(P010::kBakeSeconds + 2 + 0.5 + 1.35);
    }
    static void decorate(P010* stage) {
        const std::vector<HXSprite*> decorations = spritesIn(part(stage, "plateCake"));
        size_t next = 0;
        for (HXSprite* cup : spritesIn(stage->getPlate())) {
            drag(at(decorations[next++ % decorations.size()]), at(P010::cakeTopOf(cup)));
            stepTime(0.1);
        }
    }
    // Step 102 whole from its entry, to the completion.
    static void playOvenStep(P010* stage) {
        bake(stage);
        decorate(stage);
        stepTime(1 + 0.3 + 0.05);
    }
};

}  // namespace activitytest
