#include "engine/platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/containers/String.h"
#include "tests/engine/containers/Probe.h"

namespace {

using eng::NotificationCenter;
using eng::Ref;

// An observer that records each call in a shared journal and may then act.
class Listener : public Ref {
public:
    Listener(std::string name, std::vector<std::string>* journal, bool* destroyed = nullptr)
        : m_name(std::move(name)), m_journal(journal), m_destroyed(destroyed) {}
    ~Listener() override {
        if (onDestroy) onDestroy();
        if (m_destroyed) *m_destroyed = true;
    }

    void onNotice(Ref* object) {
        auto* text = dynamic_cast<eng::String*>(object);
        m_journal->push_back(m_name + (text ? ":" + text->getString() : object ? ":object" : ""));
        if (then) then(object);
    }
    void onOther(Ref*) { m_journal->push_back(m_name + "-other"); }

    std::function<void(Ref*)> then;
    std::function<void()> onDestroy;

private:
    std::string m_name;
    std::vector<std::string>* m_journal;
    bool* m_destroyed;
};

const auto kNotice = ENG_CALLFUNC_O(Listener::onNotice);
const auto kOther = ENG_CALLFUNC_O(Listener::onOther);

class NotificationCenterTest : public testsupport::PoolTest {
protected:
    NotificationCenter center;
    std::vector<std::string> journal;
};

TEST_F(NotificationCenterTest, PostReachesObserversOfTheNameInOrderWithThePayload) {
    Listener a("a", &journal), b("b", &journal), c("c", &journal);
    center.addObserver(&b, kNotice, "photo");
    center.addObserver(&a, kNotice, "photo");
    center.addObserver(&a, kNotice, "photo");  // the same registration again: kept once
    center.addObserver(&a, kOther, "photo");   // another handler of the same target
    center.addObserver(&c, kNotice, "heartChanged");
    center.postNotification("photo", eng::String::create("false"));
    EXPECT_EQ(journal, (std::vector<std::string>{"b:false", "a:false", "a-other"}));
    journal.clear();
    center.postNotification("heartChanged");
    center.postNotification("nobody");
    EXPECT_EQ(journal, (std::vector<std::string>{"c"}));

    center.removeObserver(&a, "photo");  // both handlers of a for the name
    EXPECT_FALSE(center.hasObserver(&a, "photo"));
    EXPECT_TRUE(center.hasObserver(&b, "photo"));
    center.addObserver(&b, kNotice, "move");
    EXPECT_EQ(center.removeAllObservers(&b), 2);
    EXPECT_EQ(center.removeAllObservers(&c), 1);
    journal.clear();
    center.postNotification("photo");
    center.postNotification("move");
    EXPECT_TRUE(journal.empty());
}

TEST_F(NotificationCenterTest, ObserversRemovedOrAddedDuringAPostAreHandledSafely) {
    Listener a("a", &journal), b("b", &journal), c("c", &journal), d("d", &journal), late("late", &journal);
    // a removes itself, b removes c (not yet called) and adds `late`; d follows.
    a.then = [&](Ref*) { center.removeObserver(&a, "guestmovein"); };
    b.then = [&](Ref*) {
        center.removeObserver(&c, "guestmovein");
        center.addObserver(&late, kNotice, "guestmovein");
    };
    for (Listener* l : {&a, &b, &c, &d}) center.addObserver(l, kNotice, "guestmovein");

    center.postNotification("guestmovein");
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "d"}));
    journal.clear();
    center.postNotification("guestmovein");
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "d", "late"}));
    center.removeAllObservers(&b);
    center.removeAllObservers(&d);
    center.removeAllObservers(&late);
}

TEST_F(NotificationCenterTest, DestroyedTargetIsNeverCalled) {
    bool firstGone = false, secondGone = false;
    auto* first = new Listener("first", &journal, &firstGone);
    auto* second = new Listener("second", &journal, &secondGone);
    auto* third = new Listener("third", &journal);
    center.addObserver(first, kNotice, "modelClean");
    center.addObserver(second, kNotice, "modelClean");
    center.addObserver(third, kNotice, "modelClean");

    first->release();  // gone without removing its observer
    // During the post `second` drops the last reference to itself and to `third`.
    second->then = [&](Ref*) {
        third->release();
        second->release();
        EXPECT_FALSE(secondGone) << "a target must live until its handler returns";
    };
    center.postNotification("modelClean");
    EXPECT_TRUE(firstGone);
    EXPECT_TRUE(secondGone);
    EXPECT_EQ(journal, (std::vector<std::string>{"second"}));
    journal.clear();
    center.postNotification("modelClean");
    EXPECT_TRUE(journal.empty());
}

TEST_F(NotificationCenterTest, SenderFilterDeliversOnlyPostsOfThatSender) {
    Listener filtered("filtered", &journal), open("open", &journal);
    auto* plate = new testsupport::Probe();
    testsupport::Probe otherPlate;
    center.addObserver(&filtered, kNotice, "modelEatFood", plate);
    center.addObserver(&open, kNotice, "modelEatFood");
    center.postNotification("modelEatFood", plate);
    center.postNotification("modelEatFood", &otherPlate);
    center.postNotification("modelEatFood");
    EXPECT_EQ(journal, (std::vector<std::string>{"filtered:object", "open:object", "open:object", "open"}));

    // Once the sender is gone the filter matches nothing, not even a new
    // object that happens to get the old one's address.
    plate->release();
    auto* next = new testsupport::Probe();
    journal.clear();
    center.postNotification("modelEatFood", next);
    center.postNotification("modelEatFood");
    EXPECT_EQ(journal, (std::vector<std::string>{"open:object", "open"}));
    next->release();
    center.removeAllObservers(&filtered);
    center.removeAllObservers(&open);
}

// The payload must outlive every observer even when one of them drops the
// last reference to it (the plate is removed from the table on arrival).
TEST_F(NotificationCenterTest, PayloadLivesUntilTheLastObserverHasSeenIt) {
    bool plateGone = false;
    auto* plate = new testsupport::Probe(&plateGone);
    Listener eater("eater", &journal), watcher("watcher", &journal);
    eater.then = [&](Ref* object) { object->release(); };
    watcher.then = [&](Ref* object) {
        EXPECT_FALSE(plateGone);
        EXPECT_EQ(object, plate);
    };
    center.addObserver(&eater, kNotice, "modelEatFood");
    center.addObserver(&watcher, kNotice, "modelEatFood");
    center.postNotification("modelEatFood", plate);
    EXPECT_TRUE(plateGone);
    EXPECT_EQ(journal, (std::vector<std::string>{"eater:object", "watcher:object"}));
    center.removeAllObservers(&eater);
    center.removeAllObservers(&watcher);
}

// A destructor that posts about its own object: neither the object (as
// payload) nor an observer in the middle of its destructor may be revived.
TEST_F(NotificationCenterTest, PostFromADestructorNeitherRevivesNorCallsTheDyingObject) {
    auto* dying = new Listener("dying", &journal);
    Listener witness("witness", &journal);
    center.addObserver(dying, kNotice, "gone");
    center.addObserver(&witness, kNotice, "gone");
    dying->onDestroy = [&] { center.postNotification("gone", dying); };
    dying->release();
    EXPECT_EQ(journal, (std::vector<std::string>{"witness:object"}));
    center.removeAllObservers(&witness);
}

}  // namespace
