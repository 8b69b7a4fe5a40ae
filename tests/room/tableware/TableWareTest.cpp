// The matching-pairs table ware: selecting and letting go, matching onto the
// place markers, the partner's finger and the hint pulses.
#include <gtest/gtest.h>

#include <map>

#include "engine/containers/Boxed.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/NotificationCenter.h"
#include "room/tableware/TableWare.h"
#include "shell/state/GameManager.h"
#include "tests/room/support/RoomControlsTest.h"
#include "toolkit/layout/HXLayerJson.h"

namespace roomtest {
namespace {

constexpr const char* kPieceFile = "game/04_UI/decoration/cancel.png";

// Counts the pair callbacks.
class PairCounter : public eng::Ref {
public:
    // Counts ended selections, not just matches: the tests below expect a call for a piece that is
    // let go and for a mismatch as well.
    void onPair() { ++pairs; }
    int pairs = 0;
};

// Two pairs on a table inside a layout, with their place markers in a
// shelf that stands elsewhere, turned and scaled.
class TableWareTest : public RoomControlsTest {
protected:
    void SetUp() override {
        RoomControlsTest::SetUp();
        // With first play on, the partner's finger appears without its seven-second wait. Tests
        // about the wait switch it off themselves.
        GameManager::sharedGameManager()->setFirstPlayP001(true);
        log = std::make_unique<NotificationLog>(std::vector<std::string>{"clickTableWare", "endTips"});
        counter = eng::RefPtr<PairCounter>::adopt(new PairCounter());

        layout = new HXLayerJson();
        layout->init();
        layout->autorelease();
        scene->addChild(layout);
        table = HXLayer::create();
        table->setPosition(100, 50);
        layout->addChild(table);
        shelf = HXLayer::create();
        shelf->setPosition(700, 300);
        layout->addChild(shelf);

        int n = 0;
        for (int pair : {1, 2}) {
            for (int piece : {1, 2}) {
                TableWare* ware = TableWare::create(kPieceFile);
                ASSERT_TRUE(ware);
                ware->setPairNumber(pair);
                ware->setPieceNumber(piece);
                ware->setLayout(layout);
                ware->setCompletedPairEnd(counter.get(), ENG_CALLFUNC(PairCounter::onPair));
                // The four pieces stand in a row at x = 100, 250, 400 and 550, so that a tap on
                // one does not depend on its neighbours.
                ware->setPosition(100 + 150 * n, 200);
                table->addChild(ware, 5);
                // Scale and z-order are saved once the piece is on the table, because addChild
                // gives it the z-order 5 that the tests expect back after a selection ends.
                ware->saveCurrentScale();
                ware->saveCurrentZOrder();
                const std::string name = TableWare::layoutName(pair, piece);
                layout->addSubNode(name, ware);
                pieces[name] = ware;

                // Each marker gets its own place and angle, so a piece landing on the wrong one is
                // noticed. For n = 2 (t002_1) that is x = 120 and 30 degrees, and the half scale
                // differs from the piece's own 1.0.
                eng::Node* marker = eng::Node::create();
                marker->setPosition(60 * n, 40);
                marker->setRotation(10.0f * (n + 1));
                marker->setScale(0.5f);
                shelf->addChild(marker);
                // A marker is registered under its piece's name plus "_0", for example "t001_2_0".
                // That is the key one test removes to leave a piece without a marker.
                layout->addSubNode(name + "_0", marker);
                markers[name] = marker;
                ++n;
            }
        }
        // Lets the new nodes run one frame, then forgets what was posted so far, so that tests can
        // compare the whole log with what their own taps cause.
        stepFrames(1);
        log->clear();
    }
    void TearDown() override {
        // The log goes first, while the base fixture is still set up.
        log.reset();
        RoomControlsTest::TearDown();
    }

    // An unknown name throws from at() instead of giving a null piece.
    TableWare* piece(const char* name) { return pieces.at(name); }
    void tapPiece(const char* name) { tap(worldOf(piece(name))); }
    // Where the marker stands in the table's space.
    eng::Point markerOnTable(const char* name) {
        // Piece and marker have different parents, so their positions cannot be compared directly.
        // The marker of t002_1 is at (120, 40) on the shelf; adding the shelf's (700, 300) and
        // taking off the table's (100, 50) gives (720, 290).
        return table->convertToNodeSpace(shelf->convertToWorldSpace(markers.at(name)->getPosition()));
    }
    int sparklesOnTable() const {
        int count = 0;
        for (eng::Node* child : table->getChildren()) {
            // Both type and z-order must fit, so other children of the table, the pieces included,
            // are not counted.
            if (dynamic_cast<eng::ParticleSystem*>(child) && child->getZOrder() == TableWare::kParticleZ) ++count;
        }
        return count;
    }

    std::unique_ptr<NotificationLog> log;
    eng::RefPtr<PairCounter> counter;
    HXLayerJson* layout = nullptr;
    HXLayer* table = nullptr;
    HXLayer* shelf = nullptr;
    // Plain pointers: the node tree owns the pieces and markers, so both maps are good only while
    // the layout lives.
    std::map<std::string, TableWare*> pieces;
    std::map<std::string, eng::Node*> markers;
};

using Posts = std::vector<std::pair<std::string, std::string>>;

TEST_F(TableWareTest, TappingAPieceTwiceSelectsItAndLetsItGo) {
    TableWare* ware = piece("t001_1");
    tapPiece("t001_1");
    EXPECT_TRUE(ware->getIsSelect());
    EXPECT_EQ(ware->getZOrder(), TableWare::kSelectedZ);
    EXPECT_EQ(log->posts, (Posts{{"clickTableWare", ""}}));
    stepTime(0.3);
    // The selected piece has grown to 1.2 after 0.3 s, and at 0.6 s it has reached 1.35, so the
    // pulse goes beyond the first growth.
    EXPECT_NEAR(ware->getScale(), 1.2f, 0.02f);
    stepTime(0.3);
    EXPECT_NEAR(ware->getScale(), 1.35f, 0.02f) << "pulses while selected";

    log->clear();
    tapPiece("t001_1");
    EXPECT_FALSE(ware->getIsSelect());
    EXPECT_EQ(ware->getZOrder(), 5);
    EXPECT_EQ(log->posts, (Posts{{"endTips", ""}}));
    // Letting a piece go runs the pair callback too, although nothing was matched.
    EXPECT_EQ(counter->pairs, 1);
    // The z-order is back at once, but the scale needs time to return to 1.0.
    stepTime(0.4);
    EXPECT_FLOAT_EQ(ware->getScale(), 1.0f);
    EXPECT_FALSE(ware->isCompleted());
}

TEST_F(TableWareTest, TwoPiecesOfDifferentPairsAreBothLetGoOnce) {
    tapPiece("t001_1");
    tapPiece("t002_2");
    EXPECT_FALSE(piece("t001_1")->getIsSelect());
    EXPECT_FALSE(piece("t002_2")->getIsSelect());
    // The mismatch ends the selection of both pieces with a single callback, not one for each.
    EXPECT_EQ(counter->pairs, 1);
    stepTime(1);
    for (const auto& [name, ware] : pieces) {
        EXPECT_FALSE(ware->isCompleted()) << name;
        EXPECT_FLOAT_EQ(ware->getScale(), 1.0f) << name;
        EXPECT_EQ(ware->getZOrder(), 5) << name;
    }
}

TEST_F(TableWareTest, AMatchedPairFliesOntoItsMarkersAndSparkles) {
    tapPiece("t002_1");
    tapPiece("t002_2");
    // These checks come before any further time passes: callback, first-play flag, completion and
    // click lock all change with the second tap, not when the pieces land.
    EXPECT_EQ(counter->pairs, 1);
    EXPECT_FALSE(GameManager::sharedGameManager()->isFirstPlayP001());
    for (const char* name : {"t002_1", "t002_2"}) {
        EXPECT_TRUE(piece(name)->isCompleted()) << name;
        EXPECT_FALSE(piece(name)->clickAble) << name;
        EXPECT_EQ(piece(name)->getChildrenCount(), 0) << "no finger is left";
    }
    // After 0.8 s the pieces have landed but no sparkle exists yet. It appears within the next 0.1
    // s, one for each piece, which makes two.
    stepTime(0.8);
    EXPECT_EQ(sparklesOnTable(), 0);
    for (const char* name : {"t002_1", "t002_2"}) {
        const eng::Point at = markerOnTable(name);
        EXPECT_NEAR(piece(name)->getPositionX(), at.x, 0.5f) << name;
        EXPECT_NEAR(piece(name)->getPositionY(), at.y, 0.5f) << name;
        EXPECT_NEAR(piece(name)->getRotation(), markers.at(name)->getRotation(), 0.01f) << name;
        // The piece takes over the marker's scale of 0.5 along with its place and angle.
        EXPECT_NEAR(piece(name)->getScale(), 0.5f, 0.01f) << name;
    }
    stepTime(0.1);
    EXPECT_EQ(sparklesOnTable(), 2);

    // Matched pieces take no more taps, and the other pair is untouched.
    tapPiece("t002_1");
    EXPECT_EQ(counter->pairs, 1);
    EXPECT_FALSE(piece("t001_1")->isCompleted());
}

TEST_F(TableWareTest, ACompletedPieceNeverPairsAgain) {
    tapPiece("t001_1");
    tapPiece("t001_2");
    ASSERT_TRUE(piece("t001_1")->isCompleted());
    ASSERT_EQ(counter->pairs, 1);
    // Even marked selected, a matched piece neither pairs nor lets another go.
    piece("t001_1")->setIsSelect(true);
    // If the matched t001_1 still counted as selected, this tap would be a mismatch: t002_1 would
    // be let go and the counter would reach 2.
    tapPiece("t002_1");
    EXPECT_TRUE(piece("t002_1")->getIsSelect());
    EXPECT_EQ(counter->pairs, 1);
}

TEST_F(TableWareTest, WithoutAMarkerAPieceIsMatchedWhereItStands) {
    // Just the second piece loses its marker. The first must still fly to its own, and the pair
    // still counts once.
    layout->removeSubNode("t001_2_0", true);
    // Taken before the taps, since the piece is expected to end exactly here.
    const eng::Point before = piece("t001_2")->getPosition();
    tapPiece("t001_1");
    tapPiece("t001_2");
    stepTime(1);
    EXPECT_TRUE(piece("t001_2")->isCompleted());
    EXPECT_EQ(piece("t001_2")->getPosition(), before);
    EXPECT_NEAR(piece("t001_1")->getPositionX(), markerOnTable("t001_1").x, 0.5f);
    EXPECT_EQ(counter->pairs, 1);
}

TEST_F(TableWareTest, TheSelectedPiecesPartnerGetsAFingerThatWaitsForNewPlayersOnly) {
    struct Case {
        bool firstPlay;
        // Seconds before the finger starts to show; 0 means at once.
        double fadeInAt;
    };
    for (const Case& c : {Case{true, 0}, Case{false, 7}}) {
        GameManager::sharedGameManager()->setFirstPlayP001(c.firstPlay);
        // The finger is a child of the piece and turns with it, so a piece at 30 degrees needs a
        // finger at -30 to look upright.
        piece("t002_2")->setRotation(30);
        tapPiece("t002_1");
        HXSprite* finger = piece("t002_2")->getFinger();
        ASSERT_TRUE(finger) << c.firstPlay;
        EXPECT_EQ(finger->getZOrder(), TableWare::kFingerZ);
        EXPECT_FLOAT_EQ(finger->getRotation(), -30) << "stands upright";
        EXPECT_FALSE(piece("t001_2")->getFinger()) << "only the partner";
        if (c.fadeInAt > 0) {
            // Stops at 6.8 s, just short of the 7 s wait. The 0.5 s step below leads to 7.3 s,
            // when the finger must be fully opaque.
            stepTime(c.fadeInAt - 0.2);
            EXPECT_EQ(finger->getOpacity(), 0) << "still waiting";
        }
        stepTime(0.5);
        EXPECT_EQ(piece("t002_2")->getFinger(), finger);
        EXPECT_EQ(finger->getOpacity(), 255) << c.firstPlay;
        // Lets the piece go and gives it time to settle, so the next case starts without a
        // selection.
        tapPiece("t002_1");
        stepTime(2);
    }
}

TEST_F(TableWareTest, AFingerWhoseSelectedPieceWasLetGoIsTakenAwayWhenItWouldShow) {
    GameManager::sharedGameManager()->setFirstPlayP001(false);
    tapPiece("t001_2");
    ASSERT_TRUE(piece("t001_1")->getFinger());
    tapPiece("t001_2");
    // Letting go does not need to remove the waiting finger at once. The check is made at 7.1 s,
    // just after the wait has run out, when it is removed instead of faded in.
    stepTime(7.1);
    EXPECT_FALSE(piece("t001_1")->getFinger());
    EXPECT_EQ(piece("t001_1")->getChildrenCount(), 0);
}

TEST_F(TableWareTest, HintPulsesFollowTheirNotifications) {
    eng::NotificationCenter& center = eng::NotificationCenter::shared();
    // The number names a pair, and the hint goes to its first piece, so 2 means t002_1.
    center.postNotification("tableWareTips", eng::Integer::create(2));
    for (const auto& [name, ware] : pieces) EXPECT_EQ(ware->isPlayTipsAni(), name == "t002_1") << name;
    stepTime(0.3);
    // A hint grows to 1.15 in the time a selection needs for 1.2, so the two pulses can be told
    // apart.
    EXPECT_NEAR(piece("t002_1")->getScale(), 1.15f, 0.02f);

    center.postNotification("endTips");
    EXPECT_FALSE(piece("t002_1")->isPlayTipsAni());
    stepTime(0.4);
    EXPECT_FLOAT_EQ(piece("t002_1")->getScale(), 1.0f);

    // The first piece to be found is the second of pair 1, which a tap on
    // another piece stops hinting at.
    piece("t001_2")->clickAble = false;
    center.postNotification("firstClickOne");
    EXPECT_TRUE(piece("t001_2")->clickAble);
    EXPECT_TRUE(piece("t001_2")->isPlayTipsAni());
    EXPECT_FALSE(piece("t001_1")->isPlayTipsAni());
    tapPiece("t002_2");
    EXPECT_FALSE(piece("t001_2")->isPlayTipsAni());

    // No hint for a selected piece.
    tapPiece("t002_2");
    // The tap before this one let t002_2 go. Otherwise this tap would complete pair 2 instead of
    // selecting t002_1.
    tapPiece("t002_1");
    ASSERT_TRUE(piece("t002_1")->getIsSelect());
    center.postNotification("tableWareTips", eng::Integer::create(2));
    EXPECT_FALSE(piece("t002_1")->isPlayTipsAni());
}

TEST_F(TableWareTest, AnUnreadableImageMakesNoPiece) { EXPECT_FALSE(TableWare::create("no/such.png")); }

}  // namespace
}  // namespace roomtest
