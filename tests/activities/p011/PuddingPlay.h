#pragma once

#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <set>
#include <string>
#include <vector>

#include "activities/activities3/p011/P011.h"
#include "activities/activities3/p011/P011001.h"
#include "activities/activities3/p011/P011002.h"
#include "activities/activities3/p011/TrayChildLayer.h"
#include "engine/node/NodeWorld.h"
#include "shell/scene/SceneIds.h"
#include "tests/activities/support/ActivityTest.h"
#include "tests/support/TestSupport.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXSprite.h"

namespace activitytest {

// The pudding played by touch, as the player makes it, stage by stage: the
// items dragged to the pot and the stove turned, the cups carried from the
// tray to the plate and filled with the ladle, the plate pushed into the
// freezer and the puddings turned out.
class PuddingPlay : public ActivityTest {
public:
    // The pour of each item once it has glided onto the pot, with a frame
    // of the test's clock for each action on the way.
    static constexpr double kKettleSeconds = P011::kGlideSeconds + 1.3 + 0.1;
    static constexpr double kEggWhiteSeconds = P011::kGlideSeconds + 0.8 + 0.1;
    static constexpr double kMilkSeconds = P011::kGlideSeconds + 0.9 + 0.1;
    static constexpr double kGelatinSeconds = P011::kGlideSeconds + 0.5 + 0.4 + 0.1;
    // The switch turned: the fire, the ripple, the bubbles, the items in.
    static constexpr double kStoveSeconds =
        P011::kSwitchSeconds + P011::kRippleDelay + P011::kBubblesDelay + P011::kItemsDelay + P011::kInSeconds + 0.1;
    static constexpr double kStirSeconds =
        2 * P011::kLadleGlideSeconds + P011::kStirLoops * 4 * P011::kStirStepSeconds + 0.1;
    static constexpr double kHandOverSeconds = PBase::kMagicParticleDelay + 1.0 + 0.1;
    // The tray in under the plate.
    static constexpr double kTrayInSeconds = P011001::kTrayDelay + P011001::kTraySeconds + 0.1;
    // The snap, and a frame of the test's clock (up to 0.1 s) for its start.
    static constexpr double kSnapSeconds = TrayChildLayer::kSnapSeconds + 0.15;
    static constexpr double kBowlInSeconds = P011001::kBowlSeconds + 0.1;
    static constexpr double kPourSeconds = P011001::kLadleToCupSeconds + 0.7 + P011001::kFillingSeconds +
                                           P011001::kLadleHomeSeconds + 0.1;
    // The plate up from below the screen.
    static constexpr double kPlateInSeconds = P011002::kRiseDelay + P011002::kRiseSeconds + 0.1;
    static constexpr double kIntoFreezerSeconds = P011002::kIntoFreezerSeconds + P011002::kDoorDelay + 0.1;
    // The button pressed: the 5 s, the door, the plate out and to the middle.
    static constexpr double kFreezeSeconds =
        P011002::kFreezeSeconds + P011002::kOpenDelay + 2 * P011002::kOutSeconds + 0.2;

    static HXLayerJson* layoutOf(PBase* stage) { return stage->getJsonLayer(); }
    // The set's layout without the named nodes (and what they hold), over
    // the set in the test's folder.
    void writeLayoutWithout(const char* layout, const std::set<std::string>& names) {
        cJSON* root = cJSON_Parse(testsupport::readFile(std::string(GAME_ASSET_DIR) + "/" + layout).c_str());
        ASSERT_NE(root, nullptr);
        removeNamed(cJSON_GetObjectItem(root, "widgetTree"), names);
        char* text = cJSON_PrintUnformatted(root);
        testsupport::writeFile(dir.file(layout), text);
        cJSON_free(text);
        cJSON_Delete(root);
    }
    // The set's layout with the named node's tag changed, over the set in the test's folder.
    void writeLayoutRetagging(const char* layout, const std::string& name, int tag) {
        cJSON* root = cJSON_Parse(testsupport::readFile(std::string(GAME_ASSET_DIR) + "/" + layout).c_str());
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(retag(cJSON_GetObjectItem(root, "widgetTree"), name, tag)) << name;
        char* text = cJSON_PrintUnformatted(root);
        testsupport::writeFile(dir.file(layout), text);
        cJSON_free(text);
        cJSON_Delete(root);
    }
    static bool retag(cJSON* node, const std::string& name, int tag) {
        cJSON* options = cJSON_GetObjectItem(node, "options");
        const cJSON* named = cJSON_GetObjectItem(options, "name");
        if (cJSON_IsString(named) && name == named->valuestring) {
            cJSON_ReplaceItemInObject(options, "tag", cJSON_CreateNumber(tag));
            return true;
        }
        cJSON* children = cJSON_GetObjectItem(node, "children");
        for (int i = 0; i < cJSON_GetArraySize(children); ++i) {
            if (retag(cJSON_GetArrayItem(children, i), name, tag)) return true;
        }
        return false;
    }
    static void removeNamed(cJSON* node, const std::set<std::string>& names) {
        cJSON* children = cJSON_GetObjectItem(node, "children");
        for (int i = cJSON_GetArraySize(children) - 1; i >= 0; --i) {
            cJSON* child = cJSON_GetArrayItem(children, i);
            const cJSON* name = cJSON_GetObjectItem(cJSON_GetObjectItem(child, "options"), "name");
            if (cJSON_IsString(name) && names.count(name->valuestring)) {
                cJSON_DeleteItemFromArray(children, i);
            } else {
                removeNamed(child, names);
            }
        }
    }

    // ---- the base
    static HXLayer* item(P011* base, const char* name) { return base->getJsonLayer()->getSubLayerByKey(name); }
    static HXSprite* sprite(PBase* stage, const std::string& name) {
        return stage->getJsonLayer()->getSubSpriteByKey(name);
    }
    static eng::Point potPoint(P011* base) { return eng::worldPositionOf(sprite(base, "pot01")); }
    // The item dragged by its middle onto the pot and let go; its glide and pour.
    static void pour(P011* base, const char* name, double seconds) {
        drag(centreOf(item(base, name)), potPoint(base));
        stepTime(seconds);
    }
    static void turnStove(P011* base) {
        tap(sprite(base, "onOff"));
        stepTime(kStoveSeconds);
    }
    // The ladle (in by now) dragged onto the pot; the stirring and the fade.
    static void stir(P011* base) {
        drag(eng::worldPositionOf(sprite(base, "add_ladle")), potPoint(base));
        stepTime(kStirSeconds);
    }
    // The whole base from its entry on; the cup stage it leads to.
    static P011001* playBase(P011* base) {
        pour(base, "kettle", kKettleSeconds);
        turnStove(base);
        pour(base, "sbowl", kEggWhiteSeconds);
        pour(base, "milkBox", kMilkSeconds);
        pour(base, "gelatin", kGelatinSeconds);
        stepTime(P011::kLadleInSeconds + 0.1);
        stir(base);
        stepTime(kHandOverSeconds);
        P011001* cups = runningStage<P011001>();
        EXPECT_NE(cups, nullptr) << "the base did not lead to the cups";
        return cups;
    }

    // ---- the cups
    static HXLayer* trayCup(P011001* stage, int number) {
        return stage->getJsonLayer()->getSubLayerByKey("cup" + std::to_string(number));
    }
    static HXLayer* slot(P011001* stage, int number) {
        return stage->getJsonLayer()->getSubLayerByKey("slot" + std::to_string(number));
    }
    // A finger down on the tray cup and moved onto `to` at once (so that
    // its copy meets no other slot on the way); lifted unless `lift` is false.
    static void carry(HXLayer* cup, const eng::Point& to, bool lift = true) {
        drag(eng::worldPositionOf(cup), to, 1, lift);
        stepFrames(1);
    }
    // Tray cup `number` carried onto the slot, let go, and its snap.
    static void placeCup(P011001* stage, int cup, int slotNumber) {
        carry(trayCup(stage, cup), eng::worldPositionOf(slot(stage, slotNumber)));
        stepTime(kSnapSeconds);
    }
    // The point where the finger holds the ladle so that its pouring spot
    // lies over the cup.
    static eng::Point ladleOver(P011001* stage, const eng::Node* cup) {
        const eng::Point spot = centreOf(sprite(stage, "ladle_spine_rect"));
        const eng::Point ladle = eng::worldPositionOf(stage->getLadleSkeleton());
        return eng::worldPositionOf(cup) + (ladle - spot);
    }
    // The ladle picked up from the bowl, carried over the cup, its pour and
    // its way home.
    static void ladleInto(P011001* stage, const eng::Node* cup) {
        const eng::Point from = centreOf(sprite(stage, "bowl"));
        touchBegin(kDrag, from);
        stepFrames(1);
        touchMove(kDrag, from + eng::Point(0, 20));
        stepFrames(1);
        const eng::Point to = ladleOver(stage, cup);
        touchMove(kDrag, to);
        stepFrames(2);
        touchEnd(kDrag, to);
        stepTime(kPourSeconds);
    }
    // Six cups (tray cups 1 to 5 and 1 again) onto slots 1 to 6, then each
    // filled in turn; the freezer stage it leads to.
    static P011002* playCups(P011001* stage) {
        for (int number = 1; number <= 6; ++number) placeCup(stage, number == 6 ? 1 : number, number);
        stepTime(kBowlInSeconds);
        for (TrayChildLayer* cup : stage->placedCups()) ladleInto(stage, cup);
        stepTime(kHandOverSeconds);
        P011002* freezer = runningStage<P011002>();
        EXPECT_NE(freezer, nullptr) << "the cups did not lead to the freezer";
        return freezer;
    }

    // ---- the freezer
    static void pushIntoFreezer(P011002* stage) {
        drag(eng::worldPositionOf(sprite(stage, "plate")), eng::worldPositionOf(sprite(stage, "freezer_inside")));
        stepTime(kIntoFreezerSeconds);
    }
    static void freeze(P011002* stage) {
        tap(sprite(stage, "buttom"));
        stepTime(kFreezeSeconds);
    }
    // Each cup with a pudding tapped and its pudding turned out and settled.
    static void turnOutAll(P011002* stage) {
        for (const P011002::Pudding& pudding : stage->getPuddings()) {
            tap(pudding.cup.get());
            stepTime(1.3);
        }
    }
    static void playFreezer(P011002* stage) {
        stepTime(kPlateInSeconds);
        pushIntoFreezer(stage);
        freeze(stage);
        turnOutAll(stage);
    }

    // A tray cup of the stand-in set's cup layout, made in a layer of the
    // test's own: its picture, the filling of pudding `kind` (tag 3,
    // hidden) and the filling's place (tag 4).
    static eng::RefPtr<HXLayer> trayCupOf(int kind, const std::string& filling = "") {
        eng::RefPtr<HXLayer> cup(HXLayer::create());
        cup->setContentSize({140, 150});
        auto add = [&](const std::string& file, const eng::Point& at, int tag, bool visible) {
            HXSprite* picture = HXSprite::create(file);
            picture->setPosition(at);
            picture->setVisible(visible);
            cup->addChild(picture, 0, tag);
        };
        const std::string number = std::to_string(kind);
        add("game/03_minigame/P011/cup00" + number + ".png", {70, 75}, 1, true);
        add(filling.empty() ? "game/03_minigame/P011/cupPud00" + number + "_complete.png" : filling, {70, 120}, 3, true);
        add("game/03_minigame/P011/cupPud_place.png", {70, 120}, 4, false);
        return cup;
    }
    // A filled copy of such a cup on the plate's slot `tag`, as the cup stage hands it on.
    static eng::RefPtr<TrayChildLayer> filledCup(int kind, int tag, const std::string& filling = "") {
        eng::RefPtr<TrayChildLayer> copy(TrayChildLayer::create(trayCupOf(kind, filling).get()));
        copy->setTag(tag);
        copy->setIsFinishedEx(true);
        return copy;
    }
};

}  // namespace activitytest
