// A touched node that changes parents or leaves its parent while a finger
// holds it: inside its own touch callback it keeps the drag (and stays under
// the finger in a parent of another scale), from an action it loses it, and
// removed for good inside its callback it lives until the callback returns.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/node/NodeWorld.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/toolkit/support/HXTouchTest.h"
#include "toolkit/touch/HXSprite.h"

namespace {

using eng::Node;
using eng::Point;
using eng::Touch;
using hxtest::HXTouchTest;

// The callback target: writes down what the node reports and moves it into
// `into` at the same world place from the callback `when` names, or from an
// action through moveNow().
class Mover : public eng::Ref {
public:
    enum When { kNever, kOnTouch, kOnMoving };

    static Mover* create() { return eng::autoreleased(new Mover()); }

    void listenTo(HXBase* hx) {
        hx->setOnTouchAble(this, HX_TOUCH_HANDLER(Mover::onTouch));
        hx->setOnMoving(this, HX_MOVE_HANDLER(Mover::onMoving));
        hx->setOnTouchEnded(this, HX_MOVE_HANDLER(Mover::onEnded));
        node = hx->nodeInstance();
    }
    void onTouch(Node*, Touch* touch) {
        events.push_back("touch " + std::to_string(touch->getID()));
        if (when == kOnTouch) moveNow();
    }
    void onMoving(Node*, HXMoveEvent*) {
        events.push_back("moving");
        if (when == kOnMoving && node->getParent() != into) moveNow();
    }
    void onEnded(Node*, HXMoveEvent* event) { events.push_back("ended " + std::to_string(event->touch->getID())); }
    void moveNow() { eng::moveIntoParentKeepingPlace(node, into, 0); }
    size_t count(const std::string& prefix) const {
        size_t n = 0;
        for (const std::string& e : events) n += e.rfind(prefix, 0) == 0;
        return n;
    }

    When when = kNever;
    Node* node = nullptr;
    Node* into = nullptr;
    std::vector<std::string> events;
};

class HXBaseParentChange : public HXTouchTest {
protected:
    // A 100 x 100 movable node whose centre stands at (150, 150) on a shelf
    // at the origin, and a tray of scale 0.5 at (600, 300) to move it into.
    HXBase* makeNode(bool sprite) {
        shelf = Node::create();
        tray = Node::create();
        tray->setPosition(600, 300);
        tray->setScale(0.5f);
        scene->addChild(shelf);
        scene->addChild(tray);
        HXBase* hx = nullptr;
        if (sprite) {
            HXSprite* s = HXSprite::create();
            s->setContentSize({100, 100});
            s->setPosition(150, 150);
            hx = s;
        } else {
            HXLayer* l = HXLayer::create();
            l->setContentSize({100, 100});
            l->setPosition(100, 100);
            hx = l;
        }
        hx->moveAble = true;
        hx->swallowsTouches = true;
        mover = Mover::create();
        mover->retain();
        mover->listenTo(hx);
        mover->into = tray;
        shelf->addChild(hx->nodeInstance());
        return hx;
    }
    void TearDown() override {
        if (mover) mover->release();
        HXTouchTest::TearDown();
    }
    static size_t claims(Node* node) {
        return eng::Director::shared()->getTouchDispatcher()->claimedTouchCount(
            dynamic_cast<eng::TouchDelegateBase*>(node));
    }

    Node* shelf = nullptr;
    Node* tray = nullptr;
    Mover* mover = nullptr;
};

TEST_F(HXBaseParentChange, MovedInsideItsOwnTouchCallbackItKeepsTheDragUnderTheFinger) {
    struct Case {
        const char* what;
        bool sprite;
        Mover::When when;
    };
    const Case cases[] = {
        {"sprite, moved when touched", true, Mover::kOnTouch},
        {"sprite, moved at its first drag step", true, Mover::kOnMoving},
        {"layer, moved when touched", false, Mover::kOnTouch},
        {"layer, moved at its first drag step", false, Mover::kOnMoving},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        if (mover) mover->release();
        HXBase* hx = makeNode(c.sprite);
        Node* node = hx->nodeInstance();
        mover->when = c.when;
        const Point start = eng::worldPositionOf(node);

        // Off the node's centre and corner, so that the finger's offset counts.
        touchBegin(1, {130, 140});
        touchMove(1, {140, 130});
        touchMove(1, {170, 170});
        EXPECT_EQ(node->getParent(), tray);
        const Point moved = eng::worldPositionOf(node) - start;
        EXPECT_NEAR(moved.x, 40, 1e-3) << "the node stays under the finger in a parent of half the scale";
        EXPECT_NEAR(moved.y, 30, 1e-3);
        EXPECT_EQ(claims(node), 1u);

        touchBegin(2, {170, 170});
        touchEnd(2, {170, 170});
        EXPECT_EQ(mover->count("touch 2"), 0u) << "a second finger cannot begin on a held node";

        touchEnd(1, {170, 170});
        EXPECT_EQ(mover->count("ended 1"), 1u);
        EXPECT_EQ(HXBase::getGlobalMovingTouchId(), -1);
        touchBegin(3, {170, 170});
        touchEnd(3, {170, 170});
        EXPECT_EQ(mover->count("touch 3"), 1u) << "once let go, the node takes the next finger";
    }
}

TEST_F(HXBaseParentChange, MovedByAnActionWhileHeldItLosesTheDrag) {
    for (bool sprite : {true, false}) {
        SCOPED_TRACE(sprite ? "sprite" : "layer");
        scene->removeAllChildren();
        if (mover) mover->release();
        HXBase* hx = makeNode(sprite);
        Node* node = hx->nodeInstance();
        touchBegin(1, {150, 150});
        // A layer's look is that of its toolkit children: only the sprite shows it.
        if (sprite) {
            ASSERT_EQ(hx->getColor2(), hx->pressColor) << "pressed";
        }
        node->runAction(eng::CallFunc::create(mover, ENG_CALLFUNC(Mover::moveNow)));
        stepFrames(1);
        ASSERT_EQ(node->getParent(), tray);
        EXPECT_EQ(hx->getColor2(), eng::Color3B::white()) << "the press look goes with the touch";
        EXPECT_EQ(claims(node), 0u);
        EXPECT_EQ(HXBase::getGlobalMovingTouchId(), -1) << "the lost finger holds no other node back";

        const Point before = eng::worldPositionOf(node);
        touchMove(1, {200, 200});
        touchEnd(1, {200, 200});
        EXPECT_EQ(eng::worldPositionOf(node), before);
        EXPECT_EQ(mover->count("moving"), 0u);
        EXPECT_EQ(mover->count("ended"), 0u) << "the release is not reported to it";

        touchBegin(2, {150, 150});
        touchEnd(2, {150, 150});
        EXPECT_EQ(mover->count("touch 2"), 1u) << "a new finger begins on it";
    }
}

// The last reference goes with the parent: the node stays alive until its
// own callback has returned, then it is freed.
TEST_F(HXBaseParentChange, RemovedInsideItsOwnTouchCallbackItLivesUntilTheCallbackReturns) {
    struct Removing : eng::Ref {
        void remove(Node* node) {
            node->removeFromParentAndCleanup(true);
            seenTag = node->getTag();  // the node is read after its removal
        }
        void onTouch(Node* node, Touch*) {
            if (in == "touch") remove(node);
        }
        void onClick(Node* node, Touch*) {
            if (in == "click") remove(node);
        }
        void onMoving(Node* node, HXMoveEvent*) {
            if (in == "moving") remove(node);
        }
        void onEnded(Node* node, HXMoveEvent*) {
            if (in == "ended") remove(node);
        }
        std::string in;
        int seenTag = 0;
    };
    for (const char* in : {"touch", "click", "moving", "ended"}) {
        SCOPED_TRACE(in);
        eng::RefPtr<Removing> target(eng::autoreleased(new Removing()));
        target->in = in;
        HXSprite* node = HXSprite::create();
        node->setContentSize({100, 100});
        node->setPosition(150, 150);
        node->setTag(7);
        node->setOnTouchAble(target.get(), HX_TOUCH_HANDLER(Removing::onTouch));
        node->setOnClick(target.get(), HX_TOUCH_HANDLER(Removing::onClick));
        node->setOnMoving(target.get(), HX_MOVE_HANDLER(Removing::onMoving));
        node->setOnTouchEnded(target.get(), HX_MOVE_HANDLER(Removing::onEnded));
        scene->addChild(node);
        const eng::WeakRef<HXSprite> weak(node);
        stepFrames(1);  // the pool lets go: the scene holds the only reference

        touchBegin(1, {150, 150});
        if (std::string(in) == "moving") touchMove(1, {200, 200});
        touchEnd(1, std::string(in) == "moving" ? Point(200, 200) : Point(150, 150));
        stepFrames(1);
        EXPECT_EQ(target->seenTag, 7);
        EXPECT_FALSE(weak) << "freed once its callback and the touch were over";
        EXPECT_EQ(HXBase::getGlobalMovingTouchId(), -1);
    }
}

}  // namespace
