#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/activities1/p004/P004.h"
#include "engine/node/NodeWorld.h"
#include "shell/scene/SceneIds.h"
#include "shell/state/GameManager.h"
#include "tests/activities/support/ActivityTest.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXSprite.h"

namespace activitytest {

// The clearing activity on the stand-in set, entered as a tapped dirty
// plate enters it (plate 1, the room-good play mode), and played by touch
// as the player does it, step by step, for the tests that go through it.
class ClearingPlay : public ActivityTest {
public:
    static constexpr int kPlate = 1;
    // Until the rack has slid in, after the stage is shown.
    static constexpr double kRackIn = 0.5 + 0.3 + 0.05;

    // The dirty plate tapped and the scene built, as the scene manager
    // leaves it: the play mode, the plate and the scene id the completion reads.
    static void markDirtyPlateTapped() {
        DataPortal::getInstance()->setPlateValue(kPlate, 2);
        GameManager::sharedGameManager()->intoClickPlate(kPlate);
        SceneManager::sharedSceneManager()->setPreNowAndNextScene(kRoomId, SceneId::kClearing, -1);
    }

    // The stage drawing tableware set `set` (0 to 2), from the first seed
    // that draws it, shown; -1 for the fixture's own seed.
    static P004* enter(int set = -1) {
        if (set < 0) return show<P004>(P004::scene());
        for (unsigned seed = 1; seed < 200; ++seed) {
            HXUtils::fixRandomSeed(seed);
            eng::Scene* scene = P004::scene();
            auto* stage = scene ? dynamic_cast<P004*>(scene->getChildren().front()) : nullptr;
            if (stage &&
                stage->getTablewareSet() == stage->getJsonLayer()->getSubNodeByKey("tableware" + std::to_string(set)))
                return show<P004>(scene);
        }
        ADD_FAILURE() << "no seed draws tableware set " << set;
        return nullptr;
    }

    static HXLayerJson* layout(P004* stage) { return stage->getJsonLayer(); }
    static eng::Node* node(P004* stage, const std::string& name) { return layout(stage)->getSubNodeByKey(name); }
    static HXSprite* sprite(P004* stage, const std::string& name) { return layout(stage)->getSubSpriteByKey(name); }
    static eng::Point at(P004* stage, const std::string& name) { return eng::worldPositionOf(node(stage, name)); }

    // The rack's slots, page by page.
    static std::vector<HXSprite*> slotsOf(P004* stage, bool shownOnly) {
        std::vector<HXSprite*> slots;
        for (eng::Node* page : stage->getTablewareRack()->getChildren()) {
            if (shownOnly && !page->isVisible()) continue;
            for (eng::Node* slot : page->getChildren()) slots.push_back(dynamic_cast<HXSprite*>(slot));
        }
        return slots;
    }
    static bool isFilled(const HXSprite* slot) { return slot->getUserTag() == P004::kSlotFilledTag; }
    // An item of the tag still on the table, or null.
    static HXSprite* itemOfTag(P004* stage, int tag) {
        for (eng::Node* item : stage->getTablewareSet()->getChildren()) {
            auto* sprite = dynamic_cast<HXSprite*>(item);
            if (item->getTag() == tag && item->isVisible() && sprite->moveAble) return sprite;
        }
        return nullptr;
    }
    // Drags the item by its centre onto the point and lets it settle.
    static void dropItem(HXSprite* item, const eng::Point& to) {
        drag(eng::worldPositionOf(item), to);
        stepTime(0.35);
    }

    // Every free slot of the shown page gets its item, page after page,
    // until the rack leaves and step 101 begins.
    static void playRack(P004* stage) {
        for (int guard = 0; guard < 20 && stage->step == P004::kStepRack; ++guard) {
            HXSprite* free = nullptr;
            for (HXSprite* slot : slotsOf(stage, true)) {
                if (!isFilled(slot)) free = free ? free : slot;
            }
            if (!free) {
                stepTime(0.5);
                continue;
            }
            HXSprite* item = itemOfTag(stage, free->getTag());
            ASSERT_NE(item, nullptr) << "no item for the slot of tag " << free->getTag();
            dropItem(item, eng::worldPositionOf(free));
        }
        stepTime(P004::kRackLeaveDelay + P004::kSlideSeconds + 0.05);
        ASSERT_EQ(stage->step, P004::kStepWashing);
    }

    // Every piece left into the bin; the liquid becomes live 0.5 s after the last.
    static void playRubbish(P004* stage) {
        stepTime(0.65);  // the plate slides in
        // A held piece goes to the end of its layer's children: the list first.
        const std::vector<eng::Node*> pieces = node(stage, "rubbish")->getChildren();
        for (eng::Node* piece : pieces) {
            if (!piece->isVisible()) continue;
            drag(eng::worldPositionOf(piece), at(stage, "dustbin"));
            stepTime(0.65);
        }
        stepTime(0.55);
        ASSERT_TRUE(node(stage, "checkRight0")->isVisible()) << "every piece is in the bin";
    }
    static eng::Point centreOfRect(const eng::Rect& rect) { return {rect.getMidX(), rect.getMidY()}; }
    // The liquid tapped: the sponge soaped and waiting, live.
    static void tapScour(P004* stage) {
        const eng::Point scour = centreOfRect(layout(stage)->getSubSkeletonByKey("scour")->getContentRectInWorld());
        touchBegin(kDrag, scour);
        touchEnd(kDrag, scour);
        stepTime(0.2 + 0.2 + 0.3 + 1.2 + 0.3 + 0.1);
        ASSERT_TRUE(stage->getFoamSprite()->moveAble) << "the sponge is live";
    }
    // The sponge scrubbed round every stain until they are all gone (it
    // leaves the finger then); the rag becomes live 0.5 s later.
    static void scrub(P004* stage) {
        eng::Point finger = eng::worldPositionOf(stage->getFoamSprite());
        touchBegin(kDrag, finger);
        stepFrames(1);
        for (eng::Node* stain : node(stage, "dirty")->getChildren()) {
            const eng::Point spot = eng::worldPositionOf(stain);
            const eng::Point start = finger;
            for (int i = 1; i <= 6; ++i) {
                finger = start + (spot - start) * (i / 6.0f);
                touchMove(kDrag, finger);
                stepFrames(1);
            }
            for (int i = 0; i < 8; ++i) {
                finger = spot + eng::Point(i % 2 ? 10.0f : -10.0f, 0);
                touchMove(kDrag, finger);
                stepFrames(1);
            }
        }
        touchEnd(kDrag, finger);
        stepTime(0.55);
        ASSERT_NE(stage->getRagSprite(), nullptr) << "the stains are gone and the rag is live";
    }
    // The rag held over each bubble in turn until the bubbles are gone;
    // the plate slides out 0.5 s later and step 102 begins.
    static void wipe(P004* stage) {
        eng::Point finger = eng::worldPositionOf(stage->getRagSprite());
        touchBegin(kDrag, finger);
        stepFrames(1);
        std::vector<eng::Point> bubbles;
        for (eng::Node* child : layout(stage)->getChildren()) {
            if (child->getTag() == P004::kBubbleTag) bubbles.push_back(eng::worldPositionOf(child));
        }
        for (const eng::Point& bubble : bubbles) {
            if (!stage->getRagSprite()) break;
            touchMove(kDrag, bubble);
            stepFrames(25);
            finger = bubble;
        }
        touchEnd(kDrag, finger);
        stepTime(0.5 + 0.3 + 0.25);
        ASSERT_EQ(stage->step, P004::kStepPerfume);
    }
    // Playing the perfume by one long drag until its fourth spray has
    // ended; the bottle leaves and the finish follows.
    static void spray(P004* stage) {
        HXSprite* perfume = sprite(stage, "perfume");
        eng::Point finger = eng::worldPositionOf(perfume);
        touchBegin(kDrag, finger);
        stepFrames(1);
        for (int frame = 0; frame < 60 * 3 && perfume->moveAble; ++frame) {
            finger = finger + eng::Point(frame % 40 < 20 ? -3.0f : 3.0f, 0);
            touchMove(kDrag, finger);
            stepFrames(1);
        }
        touchEnd(kDrag, finger);
    }
    // The whole activity from its entry to the completion.
    static void playAll(P004* stage) {
        stepTime(kRackIn);
        ASSERT_NO_FATAL_FAILURE(playRack(stage));
        ASSERT_NO_FATAL_FAILURE(playRubbish(stage));
        ASSERT_NO_FATAL_FAILURE(tapScour(stage));
        ASSERT_NO_FATAL_FAILURE(scrub(stage));
        ASSERT_NO_FATAL_FAILURE(wipe(stage));
        stepTime(0.25);
        spray(stage);
        stepTime(P004::kSlideSeconds + P004::kFinishSeconds + 0.1);
    }
};

}  // namespace activitytest
