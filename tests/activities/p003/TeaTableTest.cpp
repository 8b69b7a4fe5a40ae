// The tea table on its own entry: the kinds laid in order with the table
// and panel sliding between them, the drawn table, the layout's checks,
// the copy in play taken away by a new touch, the return of an item let
// go, the sounds of each kind and the finger hint.
#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "shell/common/Common.h"
#include "shell/save/DataPortal.h"
#include "shell/scene/Middle.h"
#include "tests/activities/p003/TeaTablePlay.h"
#include "tests/support/TestSupport.h"
#include "toolkit/touch/HXButton.h"

namespace activitytest {
namespace {

// Function addresses are compared, so no scene is built here; the check holds only while the entry
// for this id is P003::scene itself and not another function that calls it.
TEST(TeaTableEntry, TheTeaTableIsTheEntryOfSceneThree) {
    EXPECT_EQ(SceneManager::sceneFactory(SceneId::kTeaTable), &P003::scene);
}

// Adds to the touch helpers what these tests read directly: nodes by their layout name, the look
// of an outline, the copies in play and the saved value of a plate.
class TeaTableTest : public TeaTablePlay {
protected:
    static HXSprite* sprite(P003* table, const char* name) { return table->getJsonLayer()->getSubSpriteByKey(name); }
    static HXLayer* layer(P003* table, const char* name) { return table->getJsonLayer()->getSubLayerByKey(name); }
    // The portal's return code is dropped; a read that leaves the value alone gives -1, which
    // differs from both the 0 and the 1 the tests compare with.
    static int plateValue(int plate) {
        int value = -1;
        DataPortal::getInstance()->getPlateValue(plate, &value);
        return value;
    }
    // Not the plain opposite of revealed(): an outline with only one of opacity and colour changed
    // is neither, so a failed dark() does not prove a reveal.
    static bool dark(const HXSprite* outline) {
        return outline->getOpacity() == P003::kSilhouetteOpacity && outline->getColor() == eng::Color3B::black();
    }
    static bool revealed(const HXSprite* outline) {
        return outline->getOpacity() == 255 && outline->getColor() == eng::Color3B::white();
    }
    // The copies in the scene.
    static int copies(P003* table) {
        return static_cast<int>(std::count_if(table->getChildren().begin(), table->getChildren().end(),
                                              [](eng::Node* child) { return dynamic_cast<TeaWareBase*>(child); }));
    }
    // The set's layout without the named nodes (and what they hold), over
    // the set in the test's folder.
    void writeLayoutWithout(const std::set<std::string>& names) {
        // The source is read afresh from the game's assets and not from the file written last, so
        // the removals of one case do not add up with those of the next.
        cJSON* root = cJSON_Parse(testsupport::readFile(std::string(GAME_ASSET_DIR) + "/" + P003::kLayout).c_str());
        ASSERT_NE(root, nullptr);
        removeNamed(cJSON_GetObjectItem(root, "widgetTree"), names);
        char* text = cJSON_PrintUnformatted(root);
        testsupport::writeFile(dir.file(P003::kLayout), text);
        // cJSON allocated the text, so it goes back through cJSON_free once the file is written.
        // The tree is a separate allocation and is deleted on its own.
        cJSON_free(text);
        cJSON_Delete(root);
    }
    static void removeNamed(cJSON* node, const std::set<std::string>& names) {
        // A leaf has no children array: the lookup gives null, its array size is 0, and the loop
        // below does not run, which ends the recursion.
        cJSON* children = cJSON_GetObjectItem(node, "children");
        // Runs from the last child to the first because a deletion moves the later ones down. With
        // three children and number 1 removed, number 2 becomes 1, but it has been handled already
        // and the next step goes to 0.
        for (int i = cJSON_GetArraySize(children) - 1; i >= 0; --i) {
            cJSON* child = cJSON_GetArrayItem(children, i);
            // A child without options or a name gives null here; cJSON_IsString turns that down,
            // so the child is kept and searched like a named one.
            const cJSON* name = cJSON_GetObjectItem(cJSON_GetObjectItem(child, "options"), "name");
            if (cJSON_IsString(name) && names.count(name->valuestring)) {
                cJSON_DeleteItemFromArray(children, i);
            } else {
                removeNamed(child, names);
            }
        }
    }
};

TEST_F(TeaTableTest, TheTableIsLaidKindByKindInOrderAndTheFlowerOrNapkinCompletesIt) {
    P003* table = enterTable();
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->isSetToShowAds());
    EXPECT_EQ(plateValue(kPlate), 0) << "the plate is hidden before";
    HXSprite* teaware = sprite(table, "teaware");
    const float inY = teaware->getContentSize().height / 2;
    for (const P003::TeaKind& kind : P003::kinds()) {
        SCOPED_TRACE(kind.key);
        // The loop follows the order of kinds(), and the stage's status runs one ahead of it:
        // while the placemats are being laid it already reads kMoveCutleryPlate.
        ASSERT_EQ(table->getCurrMoveStatus(), kind.kind + 1) << "the status reads the kind after the one laid";
        EXPECT_EQ(table->getIsSingleValue(), kind.single);
        ASSERT_EQ(table->getCurrentTarget(), layer(table, kind.target));
        ASSERT_EQ(table->getCurrentPanel(), layer(table, kind.panel));
        EXPECT_TRUE(table->getCurrentTarget()->isVisible());
        EXPECT_FLOAT_EQ(teaware->getPositionY(), inY);
        EXPECT_FLOAT_EQ(table->getCurrentPanel()->getPositionY(), 0);
        const std::vector<HXSprite*> all = outlines(table);
        for (size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(all[i]->getSpriteFileName(), P003::kImageFolder + table->outlinePicture(kind, i));
            EXPECT_TRUE(dark(all[i])) << i;
        }
        if (kind.single) {
            // Stops one short of the last outline: with four, i goes 0, 1, 2. Adding to i avoids a
            // size minus one, which would wrap for an empty list.
            for (size_t i = 0; i + 1 < all.size(); ++i) place(table, all[i]);
            stepTime(1);
            EXPECT_EQ(table->getCurrMoveStatus(), kind.kind + 1) << "every outline is needed";
            EXPECT_FLOAT_EQ(teaware->getPositionY(), inY);
            EXPECT_TRUE(dark(all.back()));
            place(table, all.back());
        } else {
            place(table, all.front());
        }
        for (const HXSprite* outline : all) EXPECT_TRUE(revealed(outline) && TeaWareBase::isFilled(outline));
        EXPECT_EQ(copies(table), 0);
        for (const HXSprite* item : P003::itemsOf(table->getCurrentPanel())) {
            if (!item->isVisible()) {
                EXPECT_FALSE(item->touchAble || item->moveAble) << "a used item takes no touch";
            }
        }
        // The last kind leaves the table in place, so the checks of the slide out would fail for
        // it.
        if (kind.kind == kMoveCutleryFlower) break;
        stepTime(P003::kTableSeconds / 2);
        EXPECT_LT(teaware->getPositionY(), inY) << "the table slides out";
        // Looked up by the kind's own name, so the check does not depend on which panel is current
        // in the middle of the change.
        EXPECT_LT(layer(table, kind.panel)->getPositionY(), 0) << "and its panel";
        // With the half slide above this adds up to kNextKindSeconds, when the next kind is in and
        // the loop's first checks can run.
        stepTime(kNextKindSeconds - P003::kTableSeconds / 2);
    }
    EXPECT_TRUE(table->isCompleted());
    EXPECT_EQ(keys->timesPlayed("p003:0004"), 1);
    EXPECT_EQ(plateValue(kPlate), 1) << "the plate is laid";
    stepTime(1);
    EXPECT_FLOAT_EQ(teaware->getPositionY(), inY) << "the table stays";
    for (const P003::TeaKind& kind : P003::kinds()) EXPECT_TRUE(layer(table, kind.target)->isVisible());

    // The end animation, the fireworks, 3 s, the curtain and the intermediate scene.
    stepTime(0.6 + 1.3 + PBase::kReturnDelay + 0.6 + Middle::kStaySeconds + 0.1);
    EXPECT_EQ(runningSceneTag(), kRoomId);
}

TEST_F(TeaTableTest, AHiddenPlatesEntryLeadsThroughTheCurtainToTheFirstKind) {
    // This entry goes by scene id and not by a direct call of P003::scene, so the id needs its
    // factory here.
    SceneManager::registerScene(SceneId::kTeaTable, P003::scene);
    GameManager::sharedGameManager()->intoClickPlate(kPlate);
    leaveRoomFor(SceneId::kTeaTable);
    P003* table = runningStage<P003>();
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->getBackButton()->isEnabled()) << "under the curtain";
    EXPECT_EQ(keys->timesPlayed("p003:0002"), 1);
    EXPECT_EQ(Common::sound.getFileUseCount(Common::sound.getSoundFilePath("p003:0003")), 1) << "its voices preloaded";
    stepTime(kKindInSeconds);
    EXPECT_EQ(table->getCurrMoveStatus(), kMoveCutleryPlate);
    EXPECT_EQ(keys->timesPlayed("Common:0029"), 1) << "the panel slid in";
}

TEST_F(TeaTableTest, EachEntryDrawsOnePictureForEachAllAtOnceKindAndShuffledListsForPlatesAndCups) {
    std::map<std::string, std::set<int>> drawn;
    // Fixed seeds make the twelve draws repeat from run to run, so the spread asked for at the end
    // cannot fail by chance.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        HXUtils::fixRandomSeed(seed);
        P003* table = show<P003>(P003::scene());
        ASSERT_NE(table, nullptr);
        for (const P003::TeaKind& kind : P003::kinds()) {
            if (!kind.single) {
                const int index = table->imageIndexOf(kind.key);
                ASSERT_TRUE(index >= 0 && index < 3) << kind.key;
                drawn[kind.key].insert(index);
                continue;
            }
            const std::vector<std::string>& list = table->imageListOf(kind.key);
            ASSERT_EQ(list.size(), 9u) << kind.key;
            for (const char* picture : kind.images) EXPECT_EQ(std::count(list.begin(), list.end(), picture), 3) << picture;
            // Where the first picture first stands serves as a short mark of the shuffle. With
            // three copies in nine entries it lies between 0 and 6; a list beginning with two
            // others and then this one gives 2.
            drawn[kind.key].insert(static_cast<int>(std::find(list.begin(), list.end(), kind.images[0]) - list.begin()));
            const HXLayer* target = table->getJsonLayer()->getSubLayerByKey(kind.target);
            for (size_t i = 0; i < P003::outlinesOf(target).size(); ++i)
                EXPECT_EQ(table->outlinePicture(kind, i), list[P003::kFirstShownEntry + i]);
        }
    }
    // For an all-at-once kind three values mean that each of its three pictures came up; for a
    // shuffled list, three different places of its first picture.
    for (const auto& [key, values] : drawn) EXPECT_GE(values.size(), 3u) << key << " is drawn, not fixed";
}

TEST_F(TeaTableTest, APlateListIsDrawnForAsManyOutlinesAsTheTargetHolds) {
    P003* table = show<P003>(P003::scene());
    ASSERT_NE(table, nullptr);
    HXLayer* plates = table->getJsonLayer()->getSubLayerByKey("plate");
    const P003::TeaKind& kind = P003::kindOf(kMoveCutleryPlate);
    struct Case {
        size_t outlines;
        size_t listSize;
    };
    // Outlines are only added, so the cases must rise. The expected size is the number of outlines
    // plus three, rounded up to a multiple of three: 6 + 3 = 9 stays 9, 7 + 3 = 10 becomes 12, 10
    // + 3 = 13 becomes 15.
    for (const Case c : {Case{4, 9}, Case{6, 9}, Case{7, 12}, Case{10, 15}}) {
        while (P003::outlinesOf(plates).size() < c.outlines) plates->addChild(HXSprite::create(P003::kImageFolder + std::string("dish001.png")));
        const std::vector<std::string> list = table->drawPictureList(kind);
        EXPECT_EQ(list.size(), c.listSize) << c.outlines;
        for (const char* picture : kind.images)
            EXPECT_EQ(std::count(list.begin(), list.end(), picture), static_cast<long>(c.listSize / 3)) << picture;
    }
    // Every one of ten outlines shows a drawn picture.
    table->onRandDisplayTeaware();
    // The lists were drawn again just before: the one from the stage's start has nine entries, too
    // few for the ten outlines the last case left.
    table->doUpdateDisplayTeaware(plates, kind);
    for (size_t i = 0; i < 10; ++i) {
        const std::string picture = table->outlinePicture(kind, i);
        EXPECT_TRUE(std::find(kind.images.begin(), kind.images.end(), picture) != kind.images.end()) << i;
        EXPECT_EQ(P003::outlinesOf(plates)[i]->getSpriteFileName(), P003::kImageFolder + picture);
    }
}

TEST_F(TeaTableTest, ALayoutWithoutWhatTheStepsNeedIsReportedAndLeadsBackToTheRoom) {
    struct Case {
        std::set<std::string> removed;
        const char* reported;
    };
    // The table goes with the targets on it.
    expectErrorLine("has no layer named");
    expectErrorLine("scene failed for id 3");
    for (const Case& c : {
             Case{{"tips"}, "\"tips\""},
             Case{{"teaware"}, "\"teaware\""},
             Case{{"other_panel"}, "\"other_panel\""},
             Case{{"teapot_1"}, "\"teapot\" has no outline"},
             Case{{"antependium_item_1", "antependium_item_2", "antependium_item_3"}, "\"antependium_panel\" holds 0"},
             // Four plates of three pictures: one picture twice at least, and one item of each left.
             Case{{"plate_group_1", "plate_group_2"}, "\"plate_panel\" holds 1"},
         }) {
        // The layout must be in place before the stage is built, which happens when the room is
        // left below.
        writeLayoutWithout(c.removed);
        expectErrorLine(c.reported);
        expectErrorLine("back to the room from id 3");
        // A new capture for each case, so that a report from an earlier case cannot pass for this
        // one.
        eng::LogCapture log;
        SceneManager::registerScene(SceneId::kTeaTable, P003::scene);
        GameManager::sharedGameManager()->intoClickPlate(kPlate);
        leaveRoomFor(SceneId::kTeaTable);
        EXPECT_EQ(runningStage<P003>(), nullptr) << c.reported;
        EXPECT_EQ(runningSceneTag(), kRoomId) << c.reported;
        EXPECT_TRUE(log.contains(c.reported)) << c.reported;
        EXPECT_TRUE(log.contains("back to the room from id 3"));
    }
}

TEST_F(TeaTableTest, TouchingAnotherItemDuringASnapUndoesThatPlacement) {
    P003* table = enterTable();
    layKind(table);  // the placemats: on to the plates
    ASSERT_EQ(table->getCurrMoveStatus(), kMoveCutleryCup);
    HXSprite* outline = outlines(table).front();
    HXSprite* first = itemShowing(table, outline->getSpriteFileName());
    const eng::Point at = eng::worldPositionOf(outline);
    holdOver(first, at);
    lift(at);
    TeaWareBase* snapping = table->getCurrentClone();
    ASSERT_NE(snapping, nullptr);
    // Matched but not yet to be removed: lift() steps one frame only, so the copy is still inside
    // its snap. That is the moment the next touch has to interrupt.
    ASSERT_EQ(snapping->getCurrEqualStatus(), kTeapotEqualMatched);
    ASSERT_FALSE(snapping->getIsRemove()) << "still on its way";

    HXSprite* second = firstItem(table);
    ASSERT_NE(second, first);
    const eng::Point secondAt = eng::worldPositionOf(second);
    touchBegin(kDrag, secondAt);
    stepFrames(1);
    EXPECT_TRUE(first->isVisible() && first->moveAble) << "the first item is back";
    // The freed tag counts as free, so the outline can be matched again; layKind() below relies on
    // this, as it skips filled ones.
    EXPECT_EQ(outline->getUserTag(), TeaWareBase::kFreedTag);
    EXPECT_TRUE(dark(outline));
    EXPECT_EQ(table->getCurrentClone()->getSourceItem(), second);
    EXPECT_EQ(copies(table), 1);
    // Let go where it was picked up, the second copy flies back; its item must show again before
    // layKind() looks for items.
    lift(secondAt);
    stepTime(P003::kReturnSeconds + 0.05);

    // The freed outline takes its picture again, and the kind completes.
    layKind(table);
    EXPECT_EQ(table->getCurrMoveStatus(), kMoveCutleryTeapot);
}

TEST_F(TeaTableTest, TouchingAnotherItemDuringAWrongFlightBackRemovesThatCopyAtOnceWithoutAPutDownSound) {
    P003* table = enterTable();
    HXSprite* outline = outlines(table).front();
    HXSprite* wrong = itemNotShowing(table, outline->getSpriteFileName());
    holdOver(wrong, eng::worldPositionOf(outline));
    stepFrames(1);
    TeaWareBase* flying = table->getCurrentClone();
    ASSERT_NE(flying, nullptr);
    ASSERT_EQ(flying->getCurrEqualStatus(), kTeapotEqualWrong);
    ASSERT_NE(flying->getActionByTag(P003::kWrongReturnTag), nullptr) << "on its way back";
    EXPECT_FALSE(wrong->isVisible());
    lift(eng::worldPositionOf(outline));
    // Counted after the lift, so that only a sound from the flight about to be cut short, or from
    // later, would change the number.
    const int putDowns = keys->timesPlayed("Common:0003");

    HXSprite* next = itemShowing(table, outline->getSpriteFileName());
    touchBegin(kDrag, eng::worldPositionOf(next));
    stepFrames(1);
    EXPECT_TRUE(wrong->isVisible()) << "its item shows again";
    EXPECT_EQ(copies(table), 1);
    EXPECT_EQ(table->getCurrentClone()->getSourceItem(), next);
    // Longer than the flight back, holding the new copy.
    stepTime(P003::kReturnSeconds * 2);
    EXPECT_EQ(keys->timesPlayed("Common:0003"), putDowns) << "no put-down for the copy taken away";
    EXPECT_FALSE(TeaWareBase::isFilled(outline));
    // Lifted only now: letting the new copy go earlier would end in a put-down sound of its own
    // and spoil the count.
    touchEnd(kDrag, eng::worldPositionOf(next));
}

TEST_F(TeaTableTest, ACopyLetGoShortOfEveryOutlineFliesBackAndItsItemShowsWithThePutDownSound) {
    P003* table = enterTable();
    struct Case {
        const char* pickUp;
        const char* putDown;
    };
    // The placemats, then the plates and cups: china.
    for (const Case c : {Case{"Common:0002", "Common:0003"}, Case{"Common:0042", "Common:0043"},
                         Case{"Common:0042", "Common:0043"}}) {
        // Each round ends by laying the whole kind, so the next case meets the next kind; the
        // cases must keep the order of the table.
        HXSprite* item = firstItem(table);
        const int pickUps = keys->timesPlayed(c.pickUp);
        const int putDowns = keys->timesPlayed(c.putDown);
        const eng::Point from = eng::worldPositionOf(item);
        drag(from, from + eng::Point(60, 40), 3);
        stepFrames(1);
        EXPECT_EQ(keys->timesPlayed(c.pickUp), pickUps + 1) << c.pickUp;
        TeaWareBase* clone = table->getCurrentClone();
        ASSERT_NE(clone, nullptr);
        EXPECT_FALSE(item->isVisible());
        stepTime(P003::kReturnSeconds / 2);
        // The drop was 60 and 40 away from the start, the root of 3600 + 1600, about 72.1; less
        // than 72 means that the flight back has begun.
        EXPECT_LT(clone->getPosition().distance(clone->getSavedPosition()), 72);
        stepTime(P003::kReturnSeconds);
        EXPECT_EQ(table->getCurrentClone(), nullptr);
        EXPECT_EQ(copies(table), 0);
        EXPECT_TRUE(item->isVisible() && item->moveAble);
        EXPECT_EQ(keys->timesPlayed(c.putDown), putDowns + 1) << c.putDown;
        layKind(table);
    }
}

TEST_F(TeaTableTest, EachKindPlaysItsSoundsAndTheVoiceOfAOneByOneKindAtMostOnce) {
    struct Case {
        kMoveCutlery kind;
        const char* key;
        int times;  // -1: at most once
    };
    // Four plays mean one for each of four plates or cups; an all-at-once kind is laid by one
    // item, so its pick-up is heard once.
    const std::vector<Case> cases = {
        {kMoveCutleryPlacemat, "Common:0001", 1}, {kMoveCutleryPlacemat, "p003:0003", 1},
        {kMoveCutleryPlacemat, "Common:0002", 1},
        {kMoveCutleryPlate, "Common:0001", 4},    {kMoveCutleryPlate, "Common:0042", 4},
        {kMoveCutleryPlate, "Common:0043", 4},    {kMoveCutleryPlate, "p003:0003", -1},
        {kMoveCutleryCup, "p003:0005", 4},        {kMoveCutleryCup, "Common:0042", 4},
        {kMoveCutleryCup, "p003:0003", -1},
        {kMoveCutleryTeapot, "p003:0003", 1},     {kMoveCutleryTeapot, "Common:0042", 1},
        {kMoveCutleryFlower, "p003:0003", 0},     {kMoveCutleryFlower, "p003:0004", 1},
        {kMoveCutleryFlower, "Common:0001", 1},
    };
    for (const unsigned seed : {3u, 7u, 11u}) {
        HXUtils::fixRandomSeed(seed);
        P003* table = enterTable();
        for (int kind = kMoveCutleryPlacemat; kind <= kMoveCutleryFlower; ++kind) {
            EXPECT_TRUE(table->isOperationSoundAvailable()) << "each kind starts with its voice";
            std::map<std::string, int> before;
            // Sounds played keep adding up across kinds and seeds, so each count is taken as a
            // difference from here. A key that stands in several cases is just stored again with
            // the same number.
            for (const Case& c : cases) before[c.key] = keys->timesPlayed(c.key);
            layKind(table);
            for (const Case& c : cases) {
                if (c.kind != kind) continue;
                const int played = keys->timesPlayed(c.key) - before[c.key];
                if (c.times < 0) {
                    EXPECT_LE(played, 1) << c.key << " in kind " << kind << ", seed " << seed;
                } else {
                    EXPECT_EQ(played, c.times) << c.key << " in kind " << kind << ", seed " << seed;
                }
            }
        }
        EXPECT_TRUE(table->isCompleted());
    }
}

TEST_F(TeaTableTest, WithNothingTouchedAFingerRunsFromAFittingItemToItsNearestFreeOutlineEveryFiveSeconds) {
    // enterTable() would already spend the time of the slide in, and the five seconds are counted
    // from the start of the stage.
    playFromPlate();
    P003* table = show<P003>(P003::scene());
    HXSprite* finger = sprite(table, "tips");
    stepTime(4.9);
    EXPECT_FALSE(finger->isVisible()) << "not before 5 s";
    stepTime(0.2);
    ASSERT_TRUE(finger->isVisible());
    const std::vector<eng::Point> path = table->getTipPoints();
    ASSERT_EQ(path.size(), 2u);
    // Every placemat shows the one drawn picture: the first item of it, and the placemat nearest to it.
    HXSprite* outline = outlines(table).front();
    HXSprite* item = itemShowing(table, outline->getSpriteFileName());
    EXPECT_TRUE(samePoint(path[0], eng::worldPositionOf(item)));
    const std::vector<HXSprite*> all = outlines(table);
    const HXSprite* nearest = *std::min_element(all.begin(), all.end(), [&](const HXSprite* a, const HXSprite* b) {
        return eng::worldPositionOf(a).distance(path[0]) < eng::worldPositionOf(b).distance(path[0]);
    });
    EXPECT_TRUE(samePoint(path[1], eng::worldPositionOf(nearest)));
    EXPECT_TRUE(samePoint(finger->getAnchorPoint(), {0, 1}));
    stepTime(0.3);
    EXPECT_LT(finger->getPosition().distance(path[1]), path[0].distance(path[1])) << "on its way";
    // In all 9.4 s have passed after this step, short of the second run at 10 s; the next second
    // leads past it to 10.4.
    stepTime(4);
    EXPECT_FALSE(finger->isVisible()) << "one run";
    stepTime(1);
    EXPECT_TRUE(finger->isVisible()) << "again 5 s later";

    // A touch hides it and restarts the wait.
    const eng::Point from = eng::worldPositionOf(itemNotShowing(table, outline->getSpriteFileName()));
    touchBegin(kDrag, from);
    stepFrames(1);
    EXPECT_FALSE(finger->isVisible());
    touchEnd(kDrag, from);
    // The wait counts from the touch: 4.5 s are too few, and 4.5 + 0.7 = 5.2 s are past the five.
    stepTime(4.5);
    EXPECT_FALSE(finger->isVisible());
    stepTime(0.7);
    EXPECT_TRUE(finger->isVisible());
}

TEST_F(TeaTableTest, TheFingerStartsAtAnItemStillThereAndShowsNoneOnceTheKindIsLaid) {
    P003* table = enterTable();
    layKind(table);
    layKind(table);
    ASSERT_EQ(table->getCurrMoveStatus(), kMoveCutleryTeapot) << "laying the cups, plain items of the panel";
    // The first free outline's picture: its first item is used up, another is found.
    HXSprite* outline = outlines(table).front();
    HXSprite* used = itemShowing(table, outline->getSpriteFileName());
    // Hidden by hand to stand for a used item; the hint must pass it by and find another of the
    // same picture.
    used->setVisible(false);
    const std::vector<eng::Point> path = table->getCurrTipPosition();
    ASSERT_EQ(path.size(), 2u);
    HXSprite* shown = itemShowing(table, outline->getSpriteFileName());
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(samePoint(path[0], eng::worldPositionOf(shown)));
    used->setVisible(true);

    layKind(table);
    layKind(table);
    // Laid by place() and not layKind(), so the check follows directly on the snap. This kind is
    // laid all at once, so one item fills every outline.
    place(table, outlines(table).front());
    EXPECT_TRUE(table->getCurrTipPosition().empty()) << "every outline filled";
    EXPECT_TRUE(table->getTipPoints().empty());
}

}  // namespace
}  // namespace activitytest
