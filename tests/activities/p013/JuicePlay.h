#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "activities/activities3/p013/P013_001.h"
#include "activities/activities3/p013/P013_002.h"
#include "engine/node/NodeWorld.h"
#include "shell/curtain/LoadingPage.h"
#include "shell/scene/SceneIds.h"
#include "tests/activities/support/ActivityTest.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXSprite.h"

namespace activitytest {

// The juice activity played by touch, as the player does it, for the
// tests of its two stages and of the whole activity.
class JuicePlay : public ActivityTest {
public:
    // Whether `at` lies on the way from `from` to `to` (within a point of the line).
    static ::testing::AssertionResult onTheWay(const eng::Point& at, const eng::Point& from, const eng::Point& to) {
        const eng::Point way = to - from;
        const eng::Point gone = at - from;
        const float length = std::hypot(way.x, way.y);
        const float along = (gone.x * way.x + gone.y * way.y) / (length * length);
        const float off = std::fabs(gone.x * way.y - gone.y * way.x) / length;
        if (along >= 0 && along <= 1 && off < 1) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "(" << at.x << ", " << at.y << ") is " << along << " along and " << off
                                             << " off the way from (" << from.x << ", " << from.y << ") to (" << to.x
                                             << ", " << to.y << ")";
    }

    // ---- picking and washing
    // From a drop in the basket until the copy has settled and the cover is gone.
    static constexpr double kSettles = P013_001::kSettleSeconds + 0.05;
    // From the fifth drop until the view has slid to the sink.
    static constexpr double kSlides = kSettles + P013_001::kSlideSeconds + 0.05;
    // A wash: to the sink, the running water, into the bowl.
    static constexpr double kWashes = 0.05 + P013_001::kToSinkSeconds + 0.05 + P013_001::kWaterSeconds +
                                      P013_001::kRiseSeconds + P013_001::kToBowlSeconds + 0.1;
    // From the fifth wash until the juicer stage runs, its fade done.
    static constexpr double kHandsOver = P013_001::kNextStageDelay + P013_001::kNextStageFade + 0.5;

    static eng::Point basketAt(P013_001* stage) { return eng::worldPositionOf(stage->layoutSprite("smallbasket02")); }
    static eng::Point sinkAt(P013_001* stage) { return eng::worldPositionOf(stage->layoutSprite("scullery01")); }
    // Table fruit `number` dragged to the basket's centre.
    static void pickFruit(P013_001* stage, int number) {
        drag(centreOf(stage->tableFruit(number)), basketAt(stage));
        stepTime(kSettles);
    }
    // The basket's fruits (tag 200), left to right.
    static std::vector<HXSprite*> basketFruits(P013_001* stage) {
        std::vector<HXSprite*> fruits;
        for (eng::Node* child : stage->layoutLayer("smallBasket")->getChildren()) {
            if (child->getTag() == P013_001::kFruitTag) fruits.push_back(dynamic_cast<HXSprite*>(child));
        }
        std::sort(fruits.begin(), fruits.end(), [](HXSprite* a, HXSprite* b) {
            return eng::worldPositionOf(a).x < eng::worldPositionOf(b).x;
        });
        return fruits;
    }
    // Fruits 1 to 5 into the basket, and the slide to the sink.
    static void pickFive(P013_001* stage) {
        for (int number = 1; number <= P013_001::kFruitsToPick; ++number) pickFruit(stage, number);
        stepTime(kSlides);
    }
    // A drag from the fruit's place to the sink; the basket's fruits
    // overlap, so the one on top there is washed. The washed fruit.
    static HXSprite* washFruitAt(P013_001* stage, HXSprite* fruit) {
        const std::vector<HXSprite*> before = basketFruits(stage);
        drag(eng::worldPositionOf(fruit), sinkAt(stage));
        stepTime(kWashes);
        const std::vector<HXSprite*> after = basketFruits(stage);
        for (HXSprite* left : before) {
            if (std::find(after.begin(), after.end(), left) == after.end()) return left;
        }
        return nullptr;
    }
    // Picking and washing, from the left; the juicer stage that follows.
    static P013_002* playFruitStage(P013_001* stage) {
        // The curtain, where the stage is entered from the room.
        stepTime(LoadingPage::kSlideSeconds + 0.2);
        pickFive(stage);
        for (int n = 0; n < P013_001::kFruitsToPick; ++n) {
            const std::vector<HXSprite*> fruits = basketFruits(stage);
            EXPECT_NE(fruits.empty() ? nullptr : washFruitAt(stage, fruits.front()), nullptr) << "wash " << n + 1;
        }
        stepTime(kHandsOver);
        P013_002* juicer = runningStage<P013_002>();
        EXPECT_NE(juicer, nullptr) << "the juicer stage follows";
        return juicer;
    }

    // ---- the juicer
    // A glass bowl as the fruit stage hands it over: `count` washed fruits.
    static HXLayer* washedBowl(int count) {
        HXLayer* bowl = HXLayer::create();
        bowl->setContentSize({340, 200});
        for (int i = 0; i < count; ++i) {
            HXSprite* fruit = HXSprite::create(HXUtils::stringAddInt("game/03_minigame/P013/fruit", i + 1, 3) + ".png");
            fruit->setTag(P013_002::kFruitTag);
            fruit->setPosition(50 + 60 * i, 120);
            bowl->addChild(fruit, 10);
        }
        return bowl;
    }
    static P013_002* showJuicer(int fruits = P013_002::kFruitsToJuice) {
        P013_002* stage = show<P013_002>(P013_002::scene(washedBowl(fruits)));
        stepTime(0.1);
        return stage;
    }
    static std::vector<HXSprite*> bowlFruits(P013_002* stage) {
        std::vector<HXSprite*> fruits;
        for (eng::Node* child : stage->layoutLayer("glassBowl")->getChildren()) {
            if (child->getTag() == P013_002::kFruitTag) fruits.push_back(dynamic_cast<HXSprite*>(child));
        }
        return fruits;
    }
    static eng::Point juicerAt(P013_002* stage) { return stage->juicerDropPoint() - eng::Point(0, 80); }
    // From a fruit's release over the juicer until it has fallen in.
    static constexpr double kFallsIn = P013_002::kIntoJuicerSeconds + P013_002::kFallSeconds + 0.1;
    static void dropIntoJuicer(P013_002* stage, eng::Node* item, double settle = kFallsIn) {
        drag(eng::worldPositionOf(item), juicerAt(stage));
        stepTime(settle);
    }
    static void dropFruits(P013_002* stage, int count) {
        for (int i = 0; i < count; ++i) {
            const std::vector<HXSprite*> fruits = bowlFruits(stage);
            ASSERT_FALSE(fruits.empty()) << "a fruit is left in the bowl";
            dropIntoJuicer(stage, fruits.front());
        }
    }
    // From the button until the juicer has run, the jug has come and the body takes touches.
    static constexpr double kJuices =
        P013_002::kJuicingDelay + P013_002::kJuicingSeconds + P013_002::kBodyEnableDelay + 0.2;
    static void runJuicer(P013_002* stage) {
        tap(stage->layoutSprite("juicerButton"));
        stepTime(kJuices);
    }
    // The stand-in juicer's pour ("aniJuicerpour").
    static constexpr double kPourSeconds = 1.8;
    // The body dragged over the jug: the pour, the body back and the completion.
    static void pour(P013_002* stage) {
        drag(eng::worldPositionOf(stage->layoutSprite("juicer01")),
             eng::worldPositionOf(stage->layoutSprite("juicepot02")));
        stepTime(P013_002::kToJugSeconds + kPourSeconds + P013_002::kBodyBackSeconds + P013_002::kFinishDelay + 0.2);
    }
    static void playJuicerStage(P013_002* stage) {
        dropFruits(stage, P013_002::kFruitsToJuice);
        runJuicer(stage);
        pour(stage);
    }
};

}  // namespace activitytest
