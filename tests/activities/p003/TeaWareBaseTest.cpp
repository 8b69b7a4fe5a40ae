// The snapping copy on a small table of outlines: the reach of 100 points,
// filled and freed outlines, the reveal of one-by-one and all-at-once
// kinds with their callbacks, a wrong picture, two outlines in reach at
// once, and the copy's growth from its item's scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/activities1/p003/TeaWareBase.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/activities/support/ActivityTest.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXSprite.h"

namespace activitytest {
namespace {

// A copy and an outline belong together when they show the same picture, so two files are enough
// for a fitting and a wrong outline.
constexpr const char* kDish = "game/03_minigame/P003/dish001.png";
constexpr const char* kOtherDish = "game/03_minigame/P003/dish002.png";

// What a copy reports to its owner.
class Owner : public eng::Ref {
public:
    // Both handlers only record, in order of arrival, so a test can check what was reported, how
    // often, and that nothing else was.
    void onMoveDone(eng::Node*, kMoveCutlery kind) { kinds.push_back(kind); }
    void onSound(bool single) { sounds.push_back(single); }
    std::vector<kMoveCutlery> kinds;
    std::vector<bool> sounds;
};

// Runs a copy without the tea table around it: a layer of outlines, one item to copy from and an
// owner for the reports. The tests move the copy by setting its position, not by touch.
class TeaWareBaseTest : public ActivityTest {
protected:
    void SetUp() override {
        ActivityTest::SetUp();
        stage = HXLayer::create();
        eng::Director::shared()->getRunningScene()->addChild(stage);
        target = HXLayer::create();
        stage->addChild(target);
        item = HXSprite::create(kDish);
        item->setScale(0.5f);
        item->setPosition(100, 100);
        stage->addChild(item);
        // The copies are given a bare pointer to the owner, so the fixture holds it for the whole
        // test.
        owner = eng::RefPtr<Owner>::adopt(new Owner());
    }

    // A dark outline of the picture at the point, with the user tag.
    HXSprite* addOutline(const char* picture, const eng::Point& at, float tag = -1) {
        HXSprite* outline = HXSprite::create(picture);
        outline->setPosition(at);
        outline->setUserTag(tag);
        // Black and half clear, so that revealed() is false until a snap changes both values.
        outline->setOpacity2(130);
        outline->setColor2(eng::Color3B::black());
        target->addChild(outline);
        return outline;
    }
    // A copy of the picture over the item, reporting to the owner.
    TeaWareBase* copyOf(const char* picture, bool single, kMoveCutlery kind = kMoveCutleryCup) {
        TeaWareBase* clone = TeaWareBase::create(picture, target, item, single);
        // The copy goes on the stage and not into the target, whose children are the outlines it
        // is compared with.
        stage->addChild(clone, TeaWareBase::kZOrder);
        clone->onUpdatePosition(item);
        // The cast to the general handler type is right only because the object passed with it
        // really is an Owner.
        clone->setUserMoveDoneCallBack(owner.get(), static_cast<TeaWareBase::MoveDoneHandler>(&Owner::onMoveDone),
                                       kind);
        clone->setPlayOperationSoundCallBack(owner.get(), static_cast<TeaWareBase::SoundHandler>(&Owner::onSound));
        return clone;
    }
    // The copy moved to the point, a frame's check, then the snap's time.
    static void moveTo(TeaWareBase* clone, const eng::Point& at) {
        // Setting the position decides nothing by itself; the verdict comes with the frame stepped
        // after it.
        clone->setPosition(at);
        stepFrames(1);
    }
    static void settle() { stepTime(TeaWareBase::kSnapSeconds + 0.05); }
    static bool revealed(const HXSprite* outline) {
        return outline->getOpacity() == 255 && outline->getColor() == eng::Color3B::white();
    }
    // A missing child and a child of another type both give null, so only a real particle system
    // counts.
    static bool sparkles(const HXSprite* outline) {
        return dynamic_cast<eng::ParticleSystem*>(outline->getChildByTag(TeaWareBase::kParticleTag)) != nullptr;
    }

    HXLayer* stage = nullptr;
    HXLayer* target = nullptr;
    HXSprite* item = nullptr;
    eng::RefPtr<Owner> owner;
};

TEST_F(TeaWareBaseTest, AnOutlineInReachDecidesTheDropAtOneHundredPointsAndNotBeyond) {
    struct Case {
        const char* outlinePicture;
        float distance;
        kTeapotEqual status;
    };
    // The edge belongs to the reach: a distance of 100 decides and 100.01 does not, for a fitting
    // and for a wrong picture alike.
    for (const Case c : {Case{kDish, 100.0f, kTeapotEqualMatched}, Case{kDish, 100.01f, kTeapotEqualUndecided},
                         Case{kOtherDish, 100.0f, kTeapotEqualWrong}, Case{kOtherDish, 100.01f, kTeapotEqualUndecided},
                         Case{kDish, 0.0f, kTeapotEqualMatched}}) {
        // Outlines of the round before would lie at the same point and decide for this copy.
        target->removeAllChildren();
        HXSprite* outline = addOutline(c.outlinePicture, {500, 300});
        TeaWareBase* clone = copyOf(kDish, true);
        moveTo(clone, {500 + c.distance, 300});
        const std::string what = std::string(c.outlinePicture) + " at " + std::to_string(c.distance);
        EXPECT_EQ(clone->getCurrEqualStatus(), c.status) << what;
        EXPECT_EQ(clone->getIsMove(), c.status == kTeapotEqualUndecided) << what;
        EXPECT_EQ(TeaWareBase::isFilled(outline), c.status == kTeapotEqualMatched) << what;
        EXPECT_EQ(clone->getMatchedOutline(), c.status == kTeapotEqualMatched ? outline : nullptr) << what;
        settle();
        // Both verdicts end with the copy ready to be removed; the removal itself is left to the
        // owner, whose part the test takes below.
        EXPECT_EQ(clone->getIsRemove(), c.status != kTeapotEqualUndecided) << what;
        EXPECT_EQ(revealed(outline), c.status == kTeapotEqualMatched) << what;
        EXPECT_TRUE(clone->getParent()) << "a copy never removes itself: " << what;
        clone->removeFromParent();
    }
}

TEST_F(TeaWareBaseTest, AFilledOutlineIsPassedByAndAFreedOneIsFreeAgain) {
    struct Case {
        float tag;
        const char* picture;
        kTeapotEqual status;
    };
    // The tag outweighs the picture: a filled outline of another picture leaves the copy
    // undecided, not wrong.
    for (const Case c : {Case{TeaWareBase::kFilledTag, kDish, kTeapotEqualUndecided},
                         Case{TeaWareBase::kFilledTag, kOtherDish, kTeapotEqualUndecided},
                         Case{TeaWareBase::kFreedTag, kDish, kTeapotEqualMatched},
                         Case{TeaWareBase::kFreedTag, kOtherDish, kTeapotEqualWrong}}) {
        target->removeAllChildren();
        addOutline(c.picture, {500, 300}, c.tag);
        TeaWareBase* clone = copyOf(kDish, true);
        moveTo(clone, {520, 300});
        EXPECT_EQ(clone->getCurrEqualStatus(), c.status) << c.tag << " " << c.picture;
        clone->removeFromParent();
    }
}

TEST_F(TeaWareBaseTest, AOneByOneKindRevealsOnlyTheFilledOutlineAndIsCompleteWithItsLast) {
    HXSprite* first = addOutline(kDish, {400, 300});
    HXSprite* second = addOutline(kDish, {800, 300});
    TeaWareBase* clone = copyOf(kDish, true);
    // 10 points from the first outline and 390 from the second, so only the first is in reach.
    moveTo(clone, {410, 300});
    EXPECT_FALSE(revealed(first)) << "not before the copy has arrived";
    settle();
    EXPECT_TRUE(samePoint(clone->getPosition(), first->getPosition())) << "it snapped onto the outline";
    EXPECT_TRUE(revealed(first) && sparkles(first));
    EXPECT_FALSE(revealed(second) || sparkles(second));
    EXPECT_FALSE(clone->getIsUpdateTeaware()) << "one outline is still free";
    EXPECT_EQ(owner->sounds, (std::vector<bool>{true}));
    EXPECT_TRUE(owner->kinds.empty()) << "a one-by-one kind reports no move-done";
    // If the last copy revealed this outline again, its particles could be replaced, which the
    // comparison at the end would show.
    const eng::Node* firstSparkles = first->getChildByTag(TeaWareBase::kParticleTag);
    clone->removeFromParent();

    TeaWareBase* last = copyOf(kDish, true);
    moveTo(last, {790, 300});
    settle();
    EXPECT_TRUE(revealed(second) && sparkles(second));
    EXPECT_TRUE(last->getIsUpdateTeaware());
    EXPECT_EQ(owner->sounds, (std::vector<bool>{true, true})) << "the first outline is not revealed again";
    EXPECT_EQ(first->getChildByTag(TeaWareBase::kParticleTag), firstSparkles);
}

TEST_F(TeaWareBaseTest, AnAllAtOnceKindRevealsAndFillsEveryOutlineAndReportsOnce) {
    // The third outline shows another picture and is filled all the same: the match is needed only
    // for the one the copy snaps to.
    const std::vector<HXSprite*> all = {addOutline(kDish, {300, 300}), addOutline(kDish, {600, 300}),
                                        addOutline(kOtherDish, {900, 300})};
    // kMoveCutleryNone differs from the helper's default, so the report below shows that the kind
    // handed over is the one given back.
    TeaWareBase* clone = copyOf(kDish, false, kMoveCutleryNone);
    moveTo(clone, {610, 300});
    settle();
    for (const HXSprite* outline : all) {
        EXPECT_TRUE(revealed(outline) && sparkles(outline));
        EXPECT_TRUE(TeaWareBase::isFilled(outline)) << "revealed, so filled";
    }
    EXPECT_TRUE(clone->getIsUpdateTeaware() && clone->getIsRemove());
    EXPECT_EQ(owner->kinds, (std::vector<kMoveCutlery>{kMoveCutleryNone}));
    EXPECT_EQ(owner->sounds, (std::vector<bool>{false}));
    clone->removeFromParent();

    // A second item of the picture finds no free outline to match again.
    TeaWareBase* again = copyOf(kDish, false);
    moveTo(again, {300, 300});
    settle();
    EXPECT_EQ(again->getCurrEqualStatus(), kTeapotEqualUndecided);
    // With every outline filled the copy meets nothing to decide it, so it stays movable even
    // right on top of one.
    EXPECT_TRUE(again->getIsMove());
    EXPECT_EQ(owner->kinds.size(), 1u);
}

TEST_F(TeaWareBaseTest, AWrongPictureRevealsNothingAndReportsNothing) {
    for (const bool single : {true, false}) {
        target->removeAllChildren();
        HXSprite* outline = addOutline(kOtherDish, {500, 300});
        TeaWareBase* clone = copyOf(kDish, single);
        // 20 off in both directions, about 28 points away and well in reach.
        moveTo(clone, {480, 320});
        stepTime(1);
        EXPECT_EQ(clone->getCurrEqualStatus(), kTeapotEqualWrong);
        EXPECT_TRUE(clone->getIsRemove());
        EXPECT_FALSE(clone->getIsUpdateTeaware());
        EXPECT_FALSE(revealed(outline) || sparkles(outline) || TeaWareBase::isFilled(outline));
        // The owner is shared by both rounds, so its lists must stay empty from the first to the
        // last.
        EXPECT_TRUE(owner->kinds.empty() && owner->sounds.empty()) << single;
        clone->removeFromParent();
    }
}

TEST_F(TeaWareBaseTest, TwoOutlinesInReachAtOnceDecideOnceForTheNearestOfTheCopysPicture) {
    struct Case {
        const char* name;
        const char* firstPicture;
        eng::Point firstAt;
        const char* secondPicture;
        eng::Point secondAt;
        kTeapotEqual status;
        int matched;  // 0 none, 1 the first outline, 2 the second
    };
    // From here the cases read as distances: 60 and 60, then 90 and 10, 80 and 30, 50 and 50. In
    // the second the match wins although the wrong outline is much nearer; distance chooses only
    // among outlines of the copy's picture.
    const eng::Point copyAt(500, 300);
    for (const Case& c : {
             Case{"a wrong one first in order, then a match", kOtherDish, {440, 300}, kDish, {560, 300},
                  kTeapotEqualMatched, 2},
             Case{"a match first, then a wrong one nearer", kDish, {590, 300}, kOtherDish, {510, 300},
                  kTeapotEqualMatched, 1},
             Case{"two matches: the nearer", kDish, {580, 300}, kDish, {470, 300}, kTeapotEqualMatched, 2},
             Case{"two wrong ones", kOtherDish, {450, 300}, kOtherDish, {550, 300}, kTeapotEqualWrong, 0},
         }) {
        target->removeAllChildren();
        HXSprite* first = addOutline(c.firstPicture, c.firstAt);
        HXSprite* second = addOutline(c.secondPicture, c.secondAt);
        TeaWareBase* clone = copyOf(kDish, true);
        moveTo(clone, copyAt);
        EXPECT_EQ(clone->getCurrEqualStatus(), c.status) << c.name;
        if (c.status == kTeapotEqualMatched) {
            // The snap is still under way one frame after the match; a flag set now would let the
            // owner take the copy away before its outline is revealed.
            EXPECT_FALSE(clone->getIsRemove()) << c.name << ": a snap is not cut short by a wrong verdict";
        }
        settle();
        EXPECT_TRUE(clone->getIsRemove()) << c.name;
        HXSprite* matched = c.matched == 1 ? first : c.matched == 2 ? second : nullptr;
        EXPECT_EQ(clone->getMatchedOutline(), matched) << c.name;
        for (HXSprite* outline : {first, second}) {
            EXPECT_EQ(TeaWareBase::isFilled(outline), outline == matched) << c.name;
            EXPECT_EQ(revealed(outline), outline == matched) << c.name << ": a filled outline is never left dark";
        }
        clone->removeFromParent();
    }
}

TEST_F(TeaWareBaseTest, ACopyStartsAtItsItemsScaleAndGrowsToFullSizeOverItsDrag) {
    // About 943 points from the item at 100, 100, so nothing is in reach and the growth runs
    // undisturbed.
    addOutline(kDish, {900, 600});
    TeaWareBase* clone = copyOf(kDish, true);
    EXPECT_FLOAT_EQ(clone->getScaleX(), 0.5f);
    EXPECT_TRUE(samePoint(clone->getPosition(), item->getPosition()));
    EXPECT_EQ(clone->getSpriteFileName(), kDish);
    stepTime(TeaWareBase::kGrowSeconds / 2);
    EXPECT_GT(clone->getScaleX(), 0.5f);
    EXPECT_LT(clone->getScaleX(), 1.0f);
    // One and a half growing times in all, so full size is also shown to be held, not passed.
    stepTime(TeaWareBase::kGrowSeconds);
    EXPECT_FLOAT_EQ(clone->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(clone->getScaleY(), 1.0f);
    EXPECT_TRUE(clone->getIsMove());
}

}  // namespace
}  // namespace activitytest
