// The completion of an activity: what it records for the room by play mode
// and scene id, its timeline of shield, end animation, fireworks and the
// way back, and the faults it guards against.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/particles/ParticleSystem.h"
#include "shell/curtain/LoadingPage.h"
#include "shell/heart/HeartAccount.h"
#include "tests/shell/bases/BaseTest.h"
#include "tests/shell/dialogs/DialogProbe.h"
#include "tests/support/InputProbeLayer.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXButton.h"
#include "toolkit/touch/HXSprite.h"

namespace shelltest {
namespace {

int plateValue(int plate) {
    // Starting from -1 keeps a value that was never filled in apart from a real 0.
    int value = -1;
    DataPortal::getInstance()->getPlateValue(plate, &value);
    return value;
}
// The getter is passed as a member pointer, so one helper reads all three pots, as in
// potValue(&DataPortal::getTeapot).
int potValue(int (DataPortal::*get)(int*)) {
    int value = -1;
    (DataPortal::getInstance()->*get)(&value);
    return value;
}
// The file the sprite shows, or "" for another kind of node or none.
std::string imageOf(const eng::Node* node) {
    // The cast gives null for a null node as well as for another class, so callers need no check
    // of their own.
    const auto* sprite = dynamic_cast<const HXSprite*>(node);
    return sprite ? sprite->getSpriteFileName() : std::string();
}
// Searching backwards from position 0 can match only at the very start, so the rest of the text is
// not scanned. An empty prefix matches any text.
bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

class PBaseCompletionTest : public BaseTest {
protected:
    // Stage two of activity `id` built as its chain builds it, in play mode `mode`.
    TestStageTwo* stageFor(int id, int mode) {
        // The activity's id is made the current scene directly, with no previous or next one, so
        // neither the room nor the intermediate scene has to be played through. The id and the
        // mode are set before the stage is built, and one frame lets the scene change take effect.
        SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, id, -1);
        GameManager::sharedGameManager()->m_playMode = mode;
        eng::Director::shared()->replaceScene(TestStageTwo::scene());
        stepFrames(1);
        return runningStage<TestStageTwo>();
    }
    GameManager* game = GameManager::sharedGameManager();
};

TEST_F(PBaseCompletionTest, ForARoomGoodTheSceneIdSaysWhatChanges) {
    // The three steps are functions because the stage they work on exists only once the loop has
    // built it: one prepares what was tapped, one picks the result node and one checks what was
    // recorded.
    struct Case {
        int id;
        std::function<void(TestStageTwo*)> before;
        std::function<eng::Node*(TestStageTwo*)> result;
        std::function<void(TestStageTwo*)> check;
    };
    auto none = [](TestStageTwo*) -> eng::Node* { return nullptr; };
    auto nothing = [](TestStageTwo*) {};
    // A lambda cannot capture a member by name, so the pointer is copied to a local that the cases
    // capture by value.
    GameManager* g = game;
    // Scene 3 sets the tapped plate to 1 and scene 4 sets it to 0. Scene 5 stores the finished
    // stand as the tapped shelf, with a code taken from its tag. Scenes 12, 13 and 14 set the
    // teapot, juice pot and coffee pot to 1. Scenes 1 and 2 make food or drink for guests, so for
    // a room good they must leave no treat behind.
    const Case cases[] = {
        {3, [g](TestStageTwo*) { g->m_clickedPlate = 2; }, none, [](TestStageTwo*) { EXPECT_EQ(plateValue(2), 1); }},
        {4, [g](TestStageTwo*) { g->m_clickedPlate = 3; }, none, [](TestStageTwo*) { EXPECT_EQ(plateValue(3), 0); }},
        {5, [g](TestStageTwo*) { g->m_clickedShelf = 2; }, [](TestStageTwo* s) { return s->part("stand"); },
         [g](TestStageTwo* s) {
             EXPECT_EQ(g->getCakeRack(2), "R004") << "the stand's tag is its design";
             EXPECT_EQ(g->m_shelfCake2.get(), s->part("stand"));
             EXPECT_FALSE(g->m_shelfCake1);
         }},
        {12, nothing, none, [](TestStageTwo*) { EXPECT_EQ(potValue(&DataPortal::getTeapot), 1); }},
        {13, nothing, none, [](TestStageTwo*) { EXPECT_EQ(potValue(&DataPortal::getJuicePot), 1); }},
        {14, nothing, none, [](TestStageTwo*) { EXPECT_EQ(potValue(&DataPortal::getCoffeePot), 1); }},
        {1, nothing, [](TestStageTwo* s) { return s->part("dish"); }, [g](TestStageTwo*) { EXPECT_FALSE(g->m_foodNode); }},
        {2, nothing, [](TestStageTwo* s) { return s->part("dish"); },
         [g](TestStageTwo*) { EXPECT_FALSE(g->m_foodNode); EXPECT_EQ(g->m_drinkKind, -1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.id));
        TestStageTwo* stage = stageFor(c.id, 0);
        ASSERT_NE(stage, nullptr);
        // The tapped plate or shelf has to be known before the completion, which reads it to
        // decide what to change.
        c.before(stage);
        stage->setCompleted(c.result(stage));
        c.check(stage);
        EXPECT_EQ(game->m_lastCompletedScene, c.id);
        // The cases share one game state; without the reset a plate, pot or shelf from one could
        // satisfy the checks of the next.
        resetGameState();
    }
}

TEST_F(PBaseCompletionTest, ADessertForACakeRackFillsTheRackWithItsOwnVariantsAndNoTreat) {
    // "places" is the number of desserts the rack's layout holds, nine for R002 and six for the
    // others. "variants" is the highest picture number, and 0 means a single picture without a
    // number.
    const struct {
        int id, shelf;
        const char* code;
        size_t places;
        std::string stem;
        int variants;
    } cases[] = {
        {7, 2, "R002", 9, "game/02_main/dessert/macaron", 7},
        {6, 1, "R001", 6, "game/02_main/dessert/sandwich", 0},
        {11, 1, "R006", 6, "game/02_main/dessert/pudding", 5},
        {9, 2, "R009", 6, "game/02_main/dessert/waffle", 3},   // no such layout: R001's
        {10, 1, "RX", 6, "game/02_main/dessert/cupcake", 6},  // unreadable: R001's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.id) + " rack " + c.code);
        TestStageTwo* stage = stageFor(c.id, 0);
        ASSERT_NE(stage, nullptr);
        game->m_clickedShelf = c.shelf;
        game->setCakeRack(c.shelf, c.code);
        // A dessert needs no result node: the scene id chooses the pictures and the rack's code
        // the layout.
        stage->setCompleted(nullptr);
        eng::Node* shelf = (c.shelf == 1 ? game->m_shelfCake1 : game->m_shelfCake2).get();
        ASSERT_NE(shelf, nullptr);
        // Only the tapped shelf may be filled; the other one has to stay empty.
        EXPECT_FALSE(c.shelf == 1 ? game->m_shelfCake2 : game->m_shelfCake1);
        EXPECT_EQ(shelf->getParent(), nullptr) << "the shelf alone, without its layout";
        // The count is fatal because a shelf without children would skip the picture checks below.
        ASSERT_EQ(shelf->getChildrenCount(), c.places);
        for (const eng::Node* place : shelf->getChildren()) {
            const std::string image = imageOf(place);
            if (c.variants == 0) {
                EXPECT_EQ(image, c.stem + ".png");
                continue;
            }
            ASSERT_TRUE(startsWith(image, c.stem)) << image;
            // The three characters after the stem are the variant: "macaron003.png" gives "003"
            // and so 3, which lies within macaron's 1 to 7. Any number in the range passes, so the
            // test does not depend on which variant a place received.
            const int variant = std::stoi(image.substr(c.stem.size(), 3));
            EXPECT_GE(variant, 1);
            EXPECT_LE(variant, c.variants);
            // Nothing may stand between the three digits and the extension, which rules out longer
            // numbers.
            EXPECT_EQ(image.substr(c.stem.size() + 3), ".png");
        }
        EXPECT_EQ(game->getCakeRack(c.shelf), c.code) << "the rack's design code stays";
        EXPECT_FALSE(game->m_foodNode);
        resetGameState();
    }
}

TEST_F(PBaseCompletionTest, ForAGuestTheTreatIsMadeAndTheRowMarkedServed) {
    const std::string cup = "game/02_main/decoration/coffeepot/001_coffeecup.png";
    const std::string tea = "game/02_main/decoration/teapot/001_cup.png";
    const std::string juice = "game/02_main/decoration/juicejug/008_juiceglass.png";
    // In scene 2 the result's tag selects the drink: 303 and 318 give the coffee cup and kind 2,
    // 311 the tea cup and kind 0, 330 the juice glass and kind 1. A tag such as 999, or no result,
    // gives no treat and leaves the kind at -1. Scenes 12 to 14 give the same three drinks by
    // their id alone, and the dessert scenes give a picture without a drink kind.
    const struct {
        int id;
        int resultTag;  // -1: no result; 0: the layout's dish sprite; 1: a plain node
        std::string treat;
        int drinkKind;
    } cases[] = {
        {1, 0, "game/02_main/decoration/teapot/001_cup.png", -1}, {1, 1, "", -1}, {1, -1, "", -1},
        {2, 303, cup, 2}, {2, 318, cup, 2}, {2, 311, tea, 0}, {2, 330, juice, 1}, {2, 999, "", -1}, {2, -1, "", -1},
        {6, -1, "game/02_main/dessert/sandwich.png", -1}, {8, -1, "game/02_main/dessert/scone.png", -1},
        {7, -1, "game/02_main/dessert/macaron", -1}, {9, -1, "game/02_main/dessert/waffle", -1},
        {10, -1, "game/02_main/dessert/cupcake", -1}, {11, -1, "game/02_main/dessert/pudding", -1},
        {12, -1, tea, 0}, {13, -1, juice, 1}, {14, -1, cup, 2}, {3, -1, "", -1}, {5, -1, "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.id) + " result " + std::to_string(c.resultTag));
        TestStageTwo* stage = stageFor(c.id, 1);
        ASSERT_NE(stage, nullptr);
        const std::string guest = serveNewGuest();
        eng::Node* result = nullptr;
        if (c.resultTag == 0) result = stage->part("dish");
        else if (c.resultTag == 1) result = stage->part("box");
        else if (c.resultTag > 1) {
            // A bare node with a tag is enough, as the drink is chosen by the tag and not by what
            // the node shows.
            result = eng::Node::create();
            result->setTag(c.resultTag);
        }
        stage->setCompleted(result);
        // The row is marked served in every case, even where no treat could be made.
        EXPECT_EQ(guestState(guest), 1);
        EXPECT_EQ(game->m_drinkKind, c.drinkKind);
        eng::Node* treat = game->m_foodNode.get();
        if (c.treat.empty()) {
            EXPECT_EQ(treat, nullptr);
        } else {
            ASSERT_NE(treat, nullptr);
            // Only the start is compared, because a dessert with variants continues with a number:
            // "macaron" also has to accept "macaron005.png".
            EXPECT_TRUE(startsWith(imageOf(treat), c.treat)) << imageOf(treat);
            if (c.id == 1) {
                // For scene 1 the very node passed in is kept, so the comparison is by pointer and
                // a copy would fail.
                EXPECT_EQ(treat, result) << "the finished dish itself";
            }
        }
        // A drink's cup carries its filling as a child with tag 8998, drawn at order 10 in the
        // middle of the cup: a cup of 80 by 60 has it at (40, 30). Scene 2 is checked only where a
        // drink was made.
        if (c.id >= 12 || (c.id == 2 && !c.treat.empty())) {
            ASSERT_NE(treat, nullptr);
            const eng::Node* drink = treat->getChildByTag(8998);
            ASSERT_NE(drink, nullptr);
            EXPECT_EQ(drink->getZOrder(), 10);
            EXPECT_EQ(drink->getPosition(),
                      eng::Point(treat->getContentSize().width / 2, treat->getContentSize().height / 2));
        }
        resetGameState();
    }
}

TEST_F(PBaseCompletionTest, WithNothingTappedNothingIsRecordedButTheActivityCounts) {
    TestStageTwo* stage = stageFor(12, 2);
    ASSERT_NE(stage, nullptr);
    // Both values are read before the completion, so the checks below measure the change and do
    // not depend on the starting state.
    const int teapot = potValue(&DataPortal::getTeapot);
    const int owed = HeartAccount::getOwedHearts();
    stage->setCompleted(stage->part("dish"));
    // The repeated call must change nothing: one activity gives one count and one owed heart,
    // however often its completion is reported.
    stage->setCompleted(stage->part("dish"));
    EXPECT_EQ(game->m_completedCount, 1) << "a completion counts once";
    EXPECT_EQ(HeartAccount::getOwedHearts(), owed + 1) << "its heart is owed until it lands in the room";
    EXPECT_EQ(game->m_lastCompletedScene, 12);
    EXPECT_EQ(potValue(&DataPortal::getTeapot), teapot);
    EXPECT_FALSE(game->m_foodNode);
}

TEST_F(PBaseCompletionTest, AReplacedTreatOrShelfIsReleased) {
    // Weak references watch the nodes without keeping them alive, so they turn null once the last
    // owner lets go.
    eng::WeakRef<eng::Node> oldTreat, oldShelf;
    {
        eng::Node* treat = eng::Node::create();
        eng::Node* shelf = eng::Node::create();
        // From here on the game state holds the two nodes, and replacing its references is what
        // should end their lives.
        game->m_foodNode = treat;
        game->m_shelfCake1 = shelf;
        oldTreat.reset(treat);
        oldShelf.reset(shelf);
    }
    // Scene 13 for a guest makes a juice glass, which takes the old treat's place.
    stageFor(13, 1)->setCompleted(nullptr);
    game->m_playMode = 0;
    game->m_clickedShelf = 1;
    runningStage<TestStageTwo>()->addGoodsIntoScene(nullptr);  // not a stand: nothing stored
    EXPECT_TRUE(oldShelf.get()) << "a wrong result keeps the shelf";
    // Scene 8 makes a dessert, so the same call with no result now builds a filled shelf and
    // replaces the old one.
    SceneManager::sharedSceneManager()->setNowSceneId(8);
    runningStage<TestStageTwo>()->addGoodsIntoScene(nullptr);
    // A frame passes before the check, so releases put off to its end have happened too.
    stepFrames(1);
    EXPECT_FALSE(oldTreat.get());
    EXPECT_FALSE(oldShelf.get());
}

TEST_F(PBaseCompletionTest, TheEndPlaysBehindAShieldAndLeadsBackToTheRoom) {
    TestStageOne* one = enterFromRoom(7);
    ASSERT_NE(one, nullptr);
    stepTime(0.6);
    // The stage is reached through a real chain, so the way back at the end also has to clear up
    // what the activity loaded.
    TestStageTwo* stage = handOver(one);
    ASSERT_NE(stage, nullptr);
    const std::string guest = serveNewGuest();
    game->m_isGuestLeave = true;  // left from an earlier answer: a completed activity never lets its guest go
    // The preload gives the group's file one use. That count shows later that the sounds stay
    // until the activity is left and are released on arrival in the room.
    Common::sound.preloadOne("P007:0001");
    const std::string groupFile = SoundKeys::filesOf("P007:0001").front();
    std::vector<std::string> touches;
    // The probe lies at order -1, below the stage, and so receives only touches that nothing above
    // has taken.
    eng::Director::shared()->getRunningScene()->addChild(
        testsupport::InputProbeLayer::create([&](const std::string& what) { touches.push_back(what); }), -1);

    stage->setCompleted(nullptr);
    // These effects are immediate: input is locked and the result recorded within the call, while
    // the dimming shield comes a moment later.
    EXPECT_TRUE(stage->isCompleted());
    EXPECT_FALSE(stage->getJsonLayer()->isEnabled());
    EXPECT_FALSE(stage->getBackButton()->isVisible());
    EXPECT_EQ(game->m_completedCount, 1);
    EXPECT_EQ(game->m_lastCompletedScene, 7);
    EXPECT_EQ(stage->getDimLayer(), nullptr);

    stepTime(0.1);
    ASSERT_NE(stage->getDimLayer(), nullptr);
    EXPECT_EQ(stage->getDimLayer()->getOpacity(), 150);
    EXPECT_EQ(stage->getDimLayer()->getZOrder(), 99);
    EXPECT_TRUE(SceneManager::sharedSceneManager()->m_sceneCompleted);
    HXLayerJson* end = nullptr;  // the end layout, above the stage's own
    // The stage's own layout has the same class, so the order of 1000 is what singles out the end
    // layout.
    for (eng::Node* child : stage->getChildren()) {
        if (auto* layout = dynamic_cast<HXLayerJson*>(child); layout && layout->getZOrder() == 1000) end = layout;
    }
    ASSERT_NE(end, nullptr);
    HXSkeletonAnimation* skeleton = end->getSubSkeletonByKey("end");
    ASSERT_NE(skeleton, nullptr);
    // The end animation is already loaded but stays hidden until its start, which is checked half
    // a second later.
    EXPECT_FALSE(skeleton->isVisible());
    tap(stage->getBackButton());
    pressBackKey();
    EXPECT_TRUE(touches.empty()) << "the shield takes every touch";

    // By now 0.6 s have passed since the completion: the animation runs with its own sound, and
    // the fireworks' sound must not have been played yet.
    stepTime(0.5);
    EXPECT_TRUE(skeleton->isVisible());
    EXPECT_EQ(skeleton->getAnimationName(0), "aniEnd");
    EXPECT_EQ(keys->timesPlayed("Common:0035"), 1);
    EXPECT_EQ(keys->timesPlayed("Common:0007"), 0);

    stepTime(1.25);  // the stand-in's "aniEnd" lasts 1.2 s
    EXPECT_EQ(keys->timesPlayed("Common:0007"), 1);
    // The order of 500 separates the fireworks from other particle systems the stage might hold.
    int fireworks = 0;
    for (eng::Node* child : stage->getChildren()) {
        auto* particles = dynamic_cast<eng::ParticleSystem*>(child);
        if (particles && particles->getZOrder() == 500) ++fireworks;
    }
    EXPECT_EQ(fireworks, 2);
    // The handler is called directly with track 1; only the end of track 0 may start the
    // fireworks, or they would be doubled.
    stage->onPlayEndSkeletonAni(skeleton, 1);  // another track's completion starts nothing more
    EXPECT_EQ(keys->timesPlayed("Common:0007"), 1);

    // 2.9 s stop short of the 3 s of fireworks and the next 0.15 s go past them, so the curtain
    // must appear between the two checks.
    stepTime(2.9);
    EXPECT_EQ(findBelow<LoadingPage>(stage), nullptr) << "3 s of fireworks first";
    stepTime(0.15);
    EXPECT_NE(findBelow<LoadingPage>(stage), nullptr);
    EXPECT_TRUE(touches.empty());
    // With the curtain still sliding in, the activity's scene is alive and its sounds must remain
    // loaded.
    EXPECT_EQ(Common::sound.getFileUseCount(groupFile), 1);
    EXPECT_TRUE(reachesTheRoom());
    EXPECT_EQ(Common::sound.getFileUseCount(groupFile), 0) << "the activity's sound group goes with it";
    // The leave flag was raised before the completion, yet the row must still read served (1) and
    // not gone (2).
    EXPECT_EQ(guestState(guest), 1);
    EXPECT_EQ(game->m_completedCount, 1);
}

TEST_F(PBaseCompletionTest, AFlyingHeartPulsesFliesToTheCounterAndCreditsOneHeart) {
    TestStageTwo* stage = stageFor(7, 1);
    ASSERT_NE(stage, nullptr);
    HXLayerJson* counter = HXLayerJson::create("game/json/heart.json");
    ASSERT_NE(counter, nullptr);
    counter->setPosition(30, 650);
    // The flight is given no pointer to the counter, so the counter has to be on the stage under
    // its known tag.
    stage->addChild(counter, 500, PBase::kHeartCounterTag);
    // Any skeleton can play the guest here; this one is placed well away from the counter so that
    // the heart has a distance to fly.
    HXSkeletonAnimation* guest = HXSkeletonAnimation::createWithFile("game/skeleton/end/end.json", "game/skeleton/end/end.atlas");
    ASSERT_NE(guest, nullptr);
    guest->setPosition(700, 300);
    stage->addChild(guest);
    const int hearts = HeartAccount::getTotalHeart();

    stage->runNewHeartToLeftTop(guest, guest);
    HXSprite* heart = nullptr;
    for (eng::Node* child : stage->getChildren()) {
        // The cast is sound because imageOf() returns a file name only for an HXSprite.
        if (imageOf(child) == "game/04_UI/heartBig_02.png") heart = static_cast<HXSprite*>(child);
    }
    ASSERT_NE(heart, nullptr);
    // Three beats of 0.4 s make 1.2 s, so at 1.15 s the heart is still pulsing and nothing may be
    // credited.
    stepTime(1.15);
    EXPECT_EQ(HeartAccount::getTotalHeart(), hearts) << "three beats of 0.4 s first";
    // At 1.75 s the flight is over, and the heart is credited on landing and not at the start.
    stepTime(0.6);
    EXPECT_EQ(HeartAccount::getTotalHeart(), hearts + 1);
    eng::Node* target = counter->getSubSpriteByKey("bigheart");
    // The counter's heart is positioned in its own parent's space, so the point goes through world
    // space into the stage's space before it is compared, with half a unit of tolerance.
    EXPECT_TRUE(heart->getPosition().fuzzyEquals(
        stage->convertToNodeSpace(target->getParent()->convertToWorldSpace(target->getPosition())), 0.5f));
    // The landed heart stays visible briefly and must be hidden by 2.15 s, leaving the counter's
    // own heart in view.
    stepTime(0.4);
    EXPECT_FALSE(heart->isVisible());
}

}  // namespace
}  // namespace shelltest
