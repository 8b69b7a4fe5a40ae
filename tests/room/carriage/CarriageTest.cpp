// The carriage: its arrival with the hidden guest, the release by time or
// tap (once), and its way back; with a stand-in for the room's handler.
#include <gtest/gtest.h>

#include <map>

#include "engine/actions/Actions.h"
#include "room/carriage/Carriage.h"
#include "tests/room/support/RoomModelsTest.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXSprite.h"

namespace {

using roomtest::RoomModelsTest;

// The room's side of an arrival: the passenger fades, and 0.1 s later it is
// taken out into the room layer, sent walking to its chair, and the carriage
// goes back.
class RoomStandIn : public eng::Ref {
public:
    explicit RoomStandIn(eng::Node* room) : m_room(room) {}
    void onCarriageMovedEnded(eng::Node* node) {
        ++arrivals;
        // Held by a RefPtr because takeGuest needs the carriage 0.1 s later.
        m_carriage = dynamic_cast<Carriage*>(node);
        if (GuestModel* guest = m_carriage->getGuestModel()) guest->getSkeleton()->runActionFadeOut(0.01f, 0, false, 0, false);
        // Run on the room, so the delay does not depend on the actions of the carriage or its
        // guest.
        m_room->runAction(eng::Sequence::create(
            {eng::DelayTime::create(0.1f), eng::CallFunc::create(this, ENG_CALLFUNC(RoomStandIn::takeGuest))}));
    }
    void takeGuest() {
        m_carriage->setModelMoveOut();
        // This reference keeps the guest alive between leaving its old parent and joining the
        // room.
        eng::RefPtr<GuestModel> guest(m_carriage->getGuestModel());
        if (guest) {
            // Has to be read before the guest is detached, as the conversion goes through its
            // parent.
            const eng::Point world = guest->getParent()->convertToWorldSpace(guest->getPosition());
            // Passing false keeps the guest's running actions and schedules across the change of
            // parent.
            guest->removeFromParentAndCleanup(false);
            m_room->addChild(guest.get(), 230);
            // Undoes the smaller size the guest has in the carriage, 0.5 or 0.65 in the cases
            // below.
            guest->setScale(1);
            guest->setVisible(true);
            // Only x is carried over from the carriage. The height becomes 10, the same as the
            // walk's target, so the guest walks level.
            const eng::Point from(m_room->convertToNodeSpace(world).x, 10);
            guest->setPosition(from);
            guest->delayTimeIntoWalkState(0.45f);
            guest->walkIntoNearDiningTable(from, {2000, 10}, m_carriage->getChairNo(), 0.5f);
            ++walks;
        }
        // Reached with or without a guest, so an empty carriage leaves too.
        m_carriage->back();
    }
    int arrivals = 0;
    int walks = 0;

private:
    // Not owned: the room has to outlive this object.
    eng::Node* m_room;
    eng::RefPtr<Carriage> m_carriage;
};

class CarriageTest : public RoomModelsTest {
protected:
    void SetUp() override {
        RoomModelsTest::SetUp();
        standIn = eng::RefPtr<RoomStandIn>::adopt(new RoomStandIn(room));
    }
    // A carriage sent in as the room sends one.
    Carriage* sentCarriage(int design, int modelNo) {
        Carriage* carriage = Carriage::create(design, modelNo);
        // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is
        // recorded here and callers check for null.
        EXPECT_TRUE(carriage);
        if (!carriage) return nullptr;
        carriage->setPosition(-350, 480);
        carriage->setMoveEndedCallBack(standIn.get(), ENG_CALLFUNC_N(RoomStandIn::onCarriageMovedEnded));
        carriage->setChairNo(3);
        // Comes after setPosition, so that the start point at x -350 is the one saved; the
        // carriage is expected back there at the end.
        carriage->saveCurrentPosition();
        room->addChild(carriage, 230, 230);
        carriage->move();
        return carriage;
    }
    // Looks through direct children only and returns null when none is a layout.
    static HXLayerJson* layoutOf(Carriage* carriage) {
        for (eng::Node* child : carriage->getChildren()) {
            if (auto* layout = dynamic_cast<HXLayerJson*>(child)) return layout;
        }
        return nullptr;
    }
    static void tapBody(Carriage* carriage) {
        // The number is padded to three digits, so design 2 gives the key "002_a".
        HXSprite* body = layoutOf(carriage)->getSubSpriteByKey(HXUtils::stringAddInt("", carriage->getCarriageNo(), 3) + "_a");
        ASSERT_TRUE(body);
        // Converted at the moment of the tap, so it hits the body's centre wherever the carriage
        // has rolled to.
        tapAt(body->convertToWorldSpace({body->getContentSize().width / 2, body->getContentSize().height / 2}));
    }
    size_t guestRows() {
        std::map<std::string, GuestInfo> rows;
        DataPortal::getInstance()->getAllGuest(rows);
        return rows.size();
    }

    eng::RefPtr<RoomStandIn> standIn;
};

TEST_F(CarriageTest, ItRollsInWithItsPassengersPictureAndAHiddenGuestThenReleasesIt) {
    struct Case {
        int design;
        int modelNo;
        const char* picture;
        float scale;
        eng::Point guestAt;
    };
    // People are expected at half size and y 384, animals at 0.65 and y 180. The designs vary too,
    // so the picture keys are tried under each of the three prefixes.
    for (const Case& c : {Case{1, 2, "boy", 0.5f, {681, 384}}, Case{2, 7, "dog", 0.65f, {681, 180}},
                          Case{3, 8, "cat", 0.65f, {681, 180}}, Case{1, 5, "girl", 0.5f, {681, 384}}}) {
        standIn->arrivals = 0;
        Carriage* carriage = sentCarriage(c.design, c.modelNo);
        ASSERT_TRUE(carriage);
        const std::string design = HXUtils::stringAddInt("", c.design, 3);
        HXLayerJson* layout = layoutOf(carriage);
        ASSERT_TRUE(layout);
        EXPECT_TRUE(layout->getSubNodeByKey(design)->isVisible());
        // The carriage's picture stands round the seat of the guest it lets
        // out, and its passenger's picture in its window.
        const auto spanOf = [carriage](const HXSprite* sprite) {
            const eng::Size& size = sprite->getContentSize();
            // Two opposite corners are taken through world space into the carriage's own, so the
            // result includes the layout's scaling and can be compared with the guest's position.
            const eng::Point low = carriage->convertToNodeSpace(sprite->convertToWorldSpace({0, 0}));
            const eng::Point high = carriage->convertToNodeSpace(sprite->convertToWorldSpace({size.width, size.height}));
            return eng::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
        };
        const HXSprite* body = layout->getSubSpriteByKey(design + "_a");
        const HXSprite* passenger = layout->getSubSpriteByKey(design + "_" + c.picture);
        ASSERT_TRUE(body && passenger);
        EXPECT_TRUE(spanOf(body).containsPoint({681, 384})) << design;
        const eng::Rect window = spanOf(passenger);
        EXPECT_TRUE(spanOf(body).containsPoint({window.getMidX(), window.getMidY()})) << design;
        for (const char* word : {"boy", "girl", "dog", "cat"}) {
            EXPECT_EQ(layout->getSubSpriteByKey(design + "_" + word)->isVisible(), std::string(word) == c.picture)
                << c.modelNo << " " << word;
        }
        // At 3.9 s the carriage is still rolling and has no guest; the next step, to 4.05 s,
        // passes the stop at 4 s, when the guest is made.
        advance(3.9);
        EXPECT_FALSE(carriage->getGuestModel());
        advance(0.15);
        EXPECT_EQ(carriage->getPositionX(), 400);
        GuestModel* guest = carriage->getGuestModel();
        ASSERT_TRUE(guest) << c.modelNo;
        EXPECT_FALSE(guest->isVisible()) << "the carriage keeps its guest hidden";
        EXPECT_EQ(guest->getScale(), c.scale);
        EXPECT_EQ(guest->getPosition(), c.guestAt);
        EXPECT_EQ(guest->getState(), GuestStateSitCar);
        EXPECT_TRUE(layout->getSubSkeletonByKey(design + "_Widget01")->getPlayingAnimationName(0).empty())
            << "the wheels stand";
        // This reaches 6.45 s, just short of the release due at 4 + 2.5 = 6.5 s; the next step
        // goes to 6.55 s.
        advance(2.4);
        EXPECT_EQ(standIn->arrivals, 0);
        advance(0.1);
        EXPECT_EQ(standIn->arrivals, 1) << "2.5 s after it stopped";
        // Long enough for the handler's 0.1 s and the roll back of about 4 s.
        advance(5);
        EXPECT_EQ(standIn->arrivals, 1);
        EXPECT_FALSE(carriage->getParent()) << "back where it came from and gone";
        // Goes over a copy of the list, because removing a child changes the original. The next
        // case then starts in an empty room.
        for (eng::Node* child : std::vector<eng::Node*>(room->getChildren())) child->removeFromParent();
    }
}

TEST_F(CarriageTest, ATapOnTheStoppedCarriageReleasesTheGuestAtOnceAndOnlyThen) {
    Carriage* carriage = sentCarriage(2, 3);
    ASSERT_TRUE(carriage);
    advance(3.5);
    tapBody(carriage);
    EXPECT_EQ(standIn->arrivals, 0) << "still rolling";
    // Now at 4.1 s, past the stop, so the same tap counts.
    advance(0.6);
    tapBody(carriage);
    EXPECT_EQ(standIn->arrivals, 1);
    tapBody(carriage);
    // Runs past the 2.5 s wait, so a release still pending would show up as a second arrival.
    advance(3);
    EXPECT_EQ(standIn->arrivals, 1) << "the room's handler cancelled the pending release";
    EXPECT_EQ(standIn->walks, 1);
}

TEST_F(CarriageTest, ATapInTheLastMomentOfTheWaitStillMakesOneWalkAndOneGuestRow) {
    Carriage* carriage = sentCarriage(1, 4);
    ASSERT_TRUE(carriage);
    // Leaves 0.05 s of the wait: the tap comes at 6.45 s, the wait would end at 6.5 s, and the
    // handler takes the guest only at about 6.55 s.
    advance(4.0 + 2.45);
    tapBody(carriage);
    EXPECT_EQ(standIn->arrivals, 1);
    // The wait ends before the handler's 0.1 s have passed.
    advance(2);
    EXPECT_EQ(standIn->arrivals, 1);
    EXPECT_EQ(standIn->walks, 1);
    EXPECT_EQ(guestRows(), 1u);
}

TEST_F(CarriageTest, RollingOutTheWheelsTurnTheirDesignsAnimationUntilItIsBack) {
    Carriage* carriage = sentCarriage(2, 6);
    ASSERT_TRUE(carriage);
    // Keeps the carriage and its layout alive after it leaves the room, so its position and the
    // wheel can still be read at the end.
    eng::RefPtr<Carriage> held(carriage);
    advance(6.5);
    ASSERT_EQ(standIn->arrivals, 1);
    // Covers the handler's 0.1 s, so the carriage is already on its way back.
    advance(0.15);
    HXSkeletonAnimation* wheel = layoutOf(carriage)->getSubSkeletonByKey("002_Widget02");
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->getPlayingAnimationName(0), "aniR");
    EXPECT_TRUE(wheel->isAnimationLoop(0));
    // Now at about 10.45 s. The way back began near 6.6 s and takes about 4 s, so the carriage is
    // still rolling; the last step passes its end.
    advance(3.8);
    EXPECT_EQ(wheel->getPlayingAnimationName(0), "aniR");
    EXPECT_GT(carriage->getPositionX(), -350);
    advance(0.2);
    EXPECT_FALSE(carriage->getParent());
    EXPECT_EQ(carriage->getPositionX(), -350);
    EXPECT_TRUE(wheel->getPlayingAnimationName(0).empty());
}

}  // namespace
