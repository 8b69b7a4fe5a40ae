/*
 * Tests how the touch dispatcher hands each finger to its delegates: by priority, with swallowing,
 * and with claims that have to survive changes made in the middle of a touch. A Probe registers
 * itself on entering the running scene and deregisters on leaving it, so adding it to the scene is
 * what makes it hear touches. The tests send begin, move, end or cancel for a numbered finger and
 * compare the probe's log with the expected entries in order. Callbacks run inside the began event
 * let a test change the scene or the registrations while a dispatch is under way.
 */
#include "engine/touch/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/node/Node.h"
#include "engine/node/Scene.h"
#include "tests/support/EngineTest.h"

namespace {

using eng::Event;
using eng::Node;
using eng::Point;
using eng::Touch;
using eng::TouchSet;

// A node that registers as a targeted delegate (and optionally a standard
// one) while it is in the running scene, and records what it gets.
class Probe : public Node, public eng::TargetedTouchDelegate, public eng::StandardTouchDelegate {
public:
    // The node comes back autoreleased, so a test that does not give it a parent right away has to
    // retain it.
    static Probe* make(std::string name, int priority, bool swallows, bool standard = false) {
        auto* p = new Probe();
        p->init();
        p->name = std::move(name);
        p->priority = priority;
        p->swallows = swallows;
        p->standard = standard;
        return static_cast<Probe*>(p->autorelease());
    }
    // Priority and flags are read here once. Changing the fields of a probe already in the scene
    // has no effect on its registration; the tests call the dispatcher's setPriority() for that.
    void onEnter() override {
        Node::onEnter();
        auto* d = eng::Director::shared()->getTouchDispatcher();
        d->addTargetedDelegate(this, priority, swallows);
        if (standard) d->addStandardDelegate(this, priority);
    }
    // One removeDelegate() call covers both the targeted and the standard registration. Moving a
    // node to another parent passes through here too, followed by a new registration in onEnter().
    void onExit() override {
        eng::Director::shared()->getTouchDispatcher()->removeDelegate(this);
        Node::onExit();
    }
    bool ccTouchBegan(Touch* touch, Event*) override {
        log.push_back("began " + std::to_string(touch->getID()));
        // With busy set and finger 1 held, finger 2 gives accept && !(true && true), which is
        // false. Without busy the second finger is claimed as well, but held keeps the first one's
        // id.
        const bool take = accept && !(busy && held >= 0);
        if (take && held < 0) held = touch->getID();
        // Runs after the answer is settled, so whatever the callback does to the scene or the
        // registrations cannot change what is returned.
        if (onBegan) onBegan(touch);
        return take;
    }
    void ccTouchMoved(Touch* touch, Event*) override { log.push_back("moved " + std::to_string(touch->getID())); }
    void ccTouchEnded(Touch* touch, Event*) override {
        log.push_back("ended " + std::to_string(touch->getID()));
        if (held == touch->getID()) held = -1;
    }
    // Unlike ccTouchEnded(), this leaves held as it was. A busy probe would then go on refusing
    // fingers until the test sets held back to -1.
    void ccTouchCancelled(Touch* touch, Event*) override {
        log.push_back("cancelled " + std::to_string(touch->getID()));
    }
    void ccTouchLost(Touch* touch) override { log.push_back("lost " + std::to_string(touch->getID())); }
    // No override here records the end of a touch, so the standard list's last event shows up in
    // the log only when the touch is cancelled.
    void ccTouchesBegan(const TouchSet& touches, Event*) override { record("all-began", touches); }
    void ccTouchesMoved(const TouchSet& touches, Event*) override { record("all-moved", touches); }
    void ccTouchesCancelled(const TouchSet& touches, Event*) override { record("all-cancelled", touches); }

    // Writes one entry per call, however many touches it carries: fingers 1 and 2 in one set make
    // a single "all-began" entry with both ids.
    void record(const std::string& what, const TouchSet& touches) {
        std::string text = what;
        for (Touch* t : touches) text += " " + std::to_string(t->getID());
        log.push_back(text);
    }

    std::string name;
    int priority = 0;
    bool swallows = false;
    bool standard = false;
    bool accept = true;
    bool busy = false;  // refuses a second finger while one is held
    // Id of the first finger claimed and not yet ended, or -1 for none.
    int held = -1;
    // Called from within ccTouchBegan(), so it acts while the dispatcher is still working through
    // its delegates.
    std::function<void(Touch*)> onBegan;
    std::vector<std::string> log;
};

class TouchDispatch : public testsupport::EngineTest {};

TEST_F(TouchDispatch, SwallowingDelegateHidesTheTouchFromLaterOnes) {
    eng::Scene* scene = runScene();
    // Added to the scene first but given the larger number, so only the priority can put the other
    // probe ahead: -128 is served before -127.
    Probe* later = Probe::make("later", -127, true);
    Probe* first = Probe::make("first", -128, true);
    scene->addChild(later);
    scene->addChild(first);
    touchBegin(1, {100, 100});
    touchMove(1, {110, 100});
    touchEnd(1, {110, 100});
    EXPECT_EQ(first->log, (std::vector<std::string>{"began 1", "moved 1", "ended 1"}));
    EXPECT_TRUE(later->log.empty());
}

TEST_F(TouchDispatch, OnlyTheClaimerGetsTheRestAndANonSwallowerPassesItOn) {
    eng::Scene* scene = runScene();
    // Registered as swallowing, yet it refuses the touch. Swallowing takes effect only with a
    // claim, so the probes behind it are still offered the finger.
    Probe* refusing = Probe::make("refusing", 0, true);
    refusing->accept = false;
    Probe* sharing = Probe::make("sharing", 1, false);
    Probe* last = Probe::make("last", 2, true);
    scene->addChild(refusing);
    scene->addChild(sharing);
    scene->addChild(last);
    touchBegin(1, {10, 10});
    touchMove(1, {20, 10});
    touchCancel(1, {20, 10});
    EXPECT_EQ(refusing->log, (std::vector<std::string>{"began 1"}));
    EXPECT_EQ(sharing->log, (std::vector<std::string>{"began 1", "moved 1", "cancelled 1"}));
    EXPECT_EQ(last->log, (std::vector<std::string>{"began 1", "moved 1", "cancelled 1"}));
}

// The pinch case: the node's targeted delegate refuses a second finger, which
// then reaches the same node's standard delegate; the held finger does not.
TEST_F(TouchDispatch, SecondFingerReachesTheStandardDelegate) {
    eng::Scene* scene = runScene();
    Probe* node = Probe::make("node", 0, true, true);
    node->busy = true;
    scene->addChild(node);
    touchBegin(1, {100, 100});
    touchBegin(2, {300, 100});
    touchMove(2, {320, 100});
    touchCancel(2, {320, 100});
    // Finger 1 was claimed by a swallowing registration, hence no "all-began 1". Finger 2 is
    // logged as begun twice: once for the offer that busy turned down, once for the standard list.
    EXPECT_EQ(node->log, (std::vector<std::string>{"began 1", "began 2", "all-began 2", "all-moved 2",
                                                   "all-cancelled 2"}));
}

// Two activity scenes move the held node to another parent inside its own
// began callback; the drag must go on.
TEST_F(TouchDispatch, ReparentingInsideBeganKeepsTheDrag) {
    eng::Scene* scene = runScene();
    Node* shelf = Node::create();
    Node* table = Node::create();
    scene->addChild(shelf);
    scene->addChild(table);
    Probe* cup = Probe::make("cup", 0, true);
    shelf->addChild(cup);
    cup->onBegan = [&](Touch*) {
        // The shelf may own the last reference to the cup, so this one keeps it alive between
        // leaving the old parent and joining the new one.
        cup->retain();
        // Leaving and rejoining the scene removes and re-adds the registration within one
        // dispatch. The two cancel out, which is why the claim on finger 1 stays.
        cup->removeFromParentAndCleanup(false);
        table->addChild(cup);
        cup->release();
    };
    touchBegin(1, {50, 50});
    touchMove(1, {60, 50});
    touchEnd(1, {60, 50});
    EXPECT_EQ(cup->getParent(), table);
    EXPECT_EQ(cup->log, (std::vector<std::string>{"began 1", "moved 1", "ended 1"}));
    EXPECT_TRUE(eng::Director::shared()->getTouchDispatcher()->hasTargetedDelegate(cup));
}

TEST_F(TouchDispatch, DelegatesAddedOrRemovedDuringADispatchWaitForTheNextOne) {
    eng::Scene* scene = runScene();
    Probe* opener = Probe::make("opener", 0, false);
    Probe* newcomer = Probe::make("newcomer", 1, false);
    // It has no parent until the callback adds it, so the test holds its own reference until the
    // end.
    newcomer->retain();
    Probe* leaver = Probe::make("leaver", 2, false);
    scene->addChild(opener);
    scene->addChild(leaver);
    opener->onBegan = [&](Touch*) {
        // The callback runs again for finger 2, when the newcomer already has a parent; without
        // the check it would be added twice.
        if (!newcomer->getParent()) scene->addChild(newcomer);
        if (leaver->getParent()) leaver->removeFromParentAndCleanup(true);
    };
    touchBegin(1, {5, 5});
    EXPECT_TRUE(newcomer->log.empty()) << "added during the dispatch";
    EXPECT_EQ(leaver->log, (std::vector<std::string>{"began 1", "lost 1"}))
        << "removed during the dispatch: it still takes the touch, then hears it lost it";
    touchEnd(1, {5, 5});
    touchBegin(2, {5, 5});
    // There is no "ended 1" before this entry: the newcomer was never offered finger 1, so it has
    // no claim on its end.
    EXPECT_EQ(newcomer->log, (std::vector<std::string>{"began 2"}));
    newcomer->release();
}

// Both probes swallow at priority 5, so the one registered first takes finger 1 and the other
// hears nothing. Lowering the second to 4 then puts it in front for finger 2.
TEST_F(TouchDispatch, EqualPrioritiesInOrderOfRegistrationAndPriorityChanges) {
    eng::Scene* scene = runScene();
    Probe* a = Probe::make("a", 5, true);
    Probe* b = Probe::make("b", 5, true);
    scene->addChild(a);
    scene->addChild(b);
    touchBegin(1, {1, 1});
    touchEnd(1, {1, 1});
    EXPECT_EQ(a->log.size(), 2u);
    EXPECT_TRUE(b->log.empty());
    eng::Director::shared()->getTouchDispatcher()->setPriority(4, b);
    EXPECT_EQ(eng::Director::shared()->getTouchDispatcher()->getPriority(b), 4);
    touchBegin(2, {1, 1});
    EXPECT_EQ(b->log, (std::vector<std::string>{"began 2"}));
}

TEST_F(TouchDispatch, TouchLocationsAreDesignPointsThroughTheViewScale) {
    auto* view = eng::Director::shared()->getOpenGLView();
    view->setFrameSize(2732, 1536);  // twice the design size
    view->setDesignResolutionSize(1363, 768, eng::ResolutionPolicy::FixedHeight);
    eng::Scene* scene = runScene();
    Probe* probe = Probe::make("probe", 0, true);
    Point seen;
    probe->onBegan = [&](Touch* t) { seen = t->getLocation(); };
    scene->addChild(probe);
    const int id = 7;
    // The scale is 1536 / 768 = 2, taken from the height. So x is 200 / 2 = 100, and y, measured
    // from the bottom instead of the top, is (1536 - 1436) / 2 = 50.
    const float x = 200, y = 1536 - 100;  // pixels, y down
    view->handleTouchesBegin(1, &id, &x, &y);
    EXPECT_FLOAT_EQ(seen.x, 100);
    EXPECT_FLOAT_EQ(seen.y, 50);
    // Lifts finger 7 again, so the view is not left with a touch in progress.
    view->handleTouchesCancel(1, &id, &x, &y);
}

TEST_F(TouchDispatch, ADestroyedDelegateIsForgotten) {
    eng::Scene* scene = runScene();
    // Not a node, so no onExit() takes it off the list; its registration has to go when the object
    // itself is destroyed.
    struct Plain : eng::TargetedTouchDelegate {
        int began = 0;
        bool ccTouchBegan(Touch*, Event*) override { return ++began, true; }
    };
    auto* plain = new Plain();
    auto* dispatcher = eng::Director::shared()->getTouchDispatcher();
    dispatcher->addTargetedDelegate(plain, 0, true);
    touchBegin(1, {1, 1});
    EXPECT_EQ(plain->began, 1);
    // Converted to the base type while the object still exists. After the delete it serves only as
    // a key for the lookup.
    const eng::TouchDelegateBase* address = plain;
    delete plain;
    EXPECT_FALSE(dispatcher->hasTargetedDelegate(address));
    // The deleted delegate had claimed finger 1, so this end would be sent to it if its claim had
    // stayed behind; the new finger tests the registration in the same way.
    touchEnd(1, {1, 1});
    touchBegin(2, {1, 1});
    (void)scene;
}

}  // namespace

namespace {

// Removal and re-add cancel out per list: re-adding only the targeted
// registration inside a callback leaves the standard one removed.
TEST_F(TouchDispatch, AReAddKeepsOnlyTheListItNames) {
    eng::Scene* scene = runScene();
    // Registered on both lists, so that removeDelegate() has two registrations to take out and the
    // callback restores just one.
    Probe* both = Probe::make("both", 0, false, true);
    scene->addChild(both);
    auto* dispatcher = eng::Director::shared()->getTouchDispatcher();
    both->onBegan = [&](Touch*) {
        dispatcher->removeDelegate(both);
        dispatcher->addTargetedDelegate(both, 0, false);
    };
    touchBegin(1, {1, 1});
    EXPECT_TRUE(dispatcher->hasTargetedDelegate(both));
    EXPECT_FALSE(dispatcher->hasStandardDelegate(both));
    touchMove(1, {2, 1});
    EXPECT_EQ(both->log.back(), "moved 1") << "the claimed touch survived the re-add";
}

}  // namespace

namespace {

// Claims that outlive their touch leave a node refusing every later tap
// (the probe's `busy` refuses a second finger while it holds one).
TEST_F(TouchDispatch, AFingerLiftedWhileEventsAreOffLeavesNoClaim) {
    eng::Scene* scene = runScene();
    Probe* node = Probe::make("node", 0, true);
    scene->addChild(node);
    auto* dispatcher = eng::Director::shared()->getTouchDispatcher();
    for (const bool cancelled : {false, true}) {
        touchBegin(1, {1, 1});
        EXPECT_EQ(dispatcher->claimedTouchCount(node), 1u);
        // Events go off while the finger is down, so its end or cancel is not delivered. The
        // dispatcher still has to drop the claim, or the count below would stay at 1.
        dispatcher->setDispatchEvents(false);
        if (cancelled) {
            touchCancel(1, {1, 1});
        } else {
            touchEnd(1, {1, 1});
        }
        dispatcher->setDispatchEvents(true);
        EXPECT_EQ(dispatcher->claimedTouchCount(node), 0u) << "cancelled: " << cancelled;
        node->held = -1;  // the node heard nothing, as asked
    }
    // The second half turns to a refused finger: the offer itself is logged, but the move and the
    // end that follow must not be.
    node->log.clear();
    node->accept = false;
    touchBegin(2, {1, 1});
    touchMove(2, {2, 1});
    touchEnd(2, {2, 1});
    EXPECT_EQ(node->log, (std::vector<std::string>{"began 2"})) << "a refused touch reached the node";
}

// The claimant behind a swallowing delegate keeps its touch when the
// swallower moves ahead of it between began and end.
TEST_F(TouchDispatch, EveryClaimantHearsTheRestOfItsTouchWhateverThePrioritiesBecome) {
    eng::Scene* scene = runScene();
    // Sharing claims the finger and lets it pass, swallowing claims it and stops it there. Neither
    // below nor any standard registration is then reached, so no "all-" entries are expected.
    Probe* sharing = Probe::make("sharing", 0, false, true);
    sharing->busy = true;
    Probe* swallowing = Probe::make("swallowing", 1, true);
    Probe* below = Probe::make("below", 2, false, true);
    scene->addChild(sharing);
    scene->addChild(swallowing);
    scene->addChild(below);
    auto* dispatcher = eng::Director::shared()->getTouchDispatcher();
    for (const bool cancelled : {false, true}) {
        sharing->log.clear();
        swallowing->log.clear();
        below->log.clear();
        // The previous round left the swallower at -1, so the starting order is set up again
        // before the finger goes down.
        dispatcher->setPriority(0, sharing);
        dispatcher->setPriority(1, swallowing);
        touchBegin(1, {1, 1});
        // The swallower now stands ahead of sharing. Swallowing decides who is offered a new
        // finger; it must not cut off a delegate that has already claimed this one.
        dispatcher->setPriority(-1, swallowing);
        touchMove(1, {2, 1});
        if (cancelled) {
            touchCancel(1, {2, 1});
        } else {
            touchEnd(1, {2, 1});
        }
        const std::string last = cancelled ? "cancelled 1" : "ended 1";
        EXPECT_EQ(sharing->log, (std::vector<std::string>{"began 1", "moved 1", last}));
        EXPECT_EQ(swallowing->log, (std::vector<std::string>{"began 1", "moved 1", last}));
        EXPECT_TRUE(below->log.empty()) << "a swallowed touch reached a delegate behind the swallower";
        EXPECT_EQ(sharing->held, cancelled ? 1 : -1);
        // After the cancelled round held is still 1, and the busy probe would refuse the next
        // finger.
        sharing->held = -1;
    }
    // And the node takes the next tap.
    dispatcher->setPriority(1, swallowing);
    touchBegin(2, {1, 1});
    EXPECT_EQ(sharing->held, 2);
    touchEnd(2, {1, 1});
}

}  // namespace

namespace {

// A registration removed for good while it holds a touch tells the delegate
// it lost that touch (at once, or when the dispatch it was removed in ends);
// one that is added again in the same dispatch keeps it and hears nothing.
TEST_F(TouchDispatch, ADelegateRemovedWhileHoldingATouchHearsItLostIt) {
    auto* dispatcher = eng::Director::shared()->getTouchDispatcher();
    // Either callback may be empty when a case needs nothing at that point. The log is the probe's
    // complete expected record, including what the move and end sent in each round add to it.
    struct Case {
        const char* what;
        std::function<void(Probe*)> inBegan;  // run inside the probe's began callback
        std::function<void(Probe*)> afterBegan;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"removed between touches", nullptr, [&](Probe* p) { dispatcher->removeDelegate(p); },
         {"began 1", "lost 1"}},
        {"removed inside its began", [&](Probe* p) { dispatcher->removeDelegate(p); }, nullptr,
         {"began 1", "lost 1"}},
        {"every delegate removed inside its began", [&](Probe*) { dispatcher->removeAllDelegates(); }, nullptr,
         {"began 1", "lost 1"}},
        {"removed and added again inside its began",
         [&](Probe* p) {
             dispatcher->removeDelegate(p);
             dispatcher->addTargetedDelegate(p, 0, true);
         },
         nullptr, {"began 1", "moved 1", "ended 1"}},
        {"holding nothing", nullptr,
         [&](Probe* p) {
             // The finger ends before the removal, so there is no claim left to report as lost.
             // The loop's own move and end for the same finger must then add nothing.
             touchEnd(1, {1, 1});
             dispatcher->removeDelegate(p);
         },
         {"began 1", "ended 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Scene* scene = runScene();
        Probe* probe = Probe::make("probe", 0, true);
        scene->addChild(probe);
        size_t offered = 0;
        probe->onBegan = [&](Touch*) {
            // Read before the case's callback, which may remove the registration. The probe has
            // not returned its answer yet, but the touch on offer already counts.
            offered = dispatcher->claimedTouchCount(probe);
            if (c.inBegan) c.inBegan(probe);
        };
        touchBegin(1, {1, 1});
        EXPECT_EQ(offered, 1u) << "the touch being offered counts as held";
        if (c.afterBegan) c.afterBegan(probe);
        // Sent in every case: a probe that lost its claim must stay silent, while the one added
        // again must log both.
        touchMove(1, {2, 1});
        touchEnd(1, {2, 1});
        EXPECT_EQ(probe->log, c.log);
        EXPECT_EQ(dispatcher->claimedTouchCount(probe), 0u);
        // Clears this round's registration, so a swallowing probe of equal priority cannot take
        // the next round's finger first.
        dispatcher->removeAllDelegates();
    }
}

}  // namespace
