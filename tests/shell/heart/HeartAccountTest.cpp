// The heart account: its default, its floor, its flushes and announcements.
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/UserDefaults.h"
#include "shell/heart/HeartAccount.h"
#include "tests/support/TestSupport.h"

namespace {

// Counts "heartChanged" and the total each one announced.
class Listener : public eng::Ref {
public:
    Listener() { eng::NotificationCenter::shared().addObserver(this, ENG_CALLFUNC_O(Listener::onChanged), "heartChanged"); }
    ~Listener() override { eng::NotificationCenter::shared().removeAllObservers(this); }
    void onChanged(eng::Ref*) { totals.push_back(HeartAccount::getTotalHeart()); }
    std::vector<int> totals;
};

class HeartAccountTest : public ::testing::Test {
protected:
    void SetUp() override { defaults.reload(m_dir.file("UserDefault.xml")); }
    // What the file holds, as the next launch reads it.
    int savedHearts() {
        defaults.reload(m_dir.file("UserDefault.xml"));
        return defaults.getIntegerForKey("heart", -1);
    }

    testsupport::TempDir m_dir;
    eng::UserDefaults& defaults = eng::UserDefaults::shared();
    eng::RefPtr<Listener> listener = eng::RefPtr<Listener>::adopt(new Listener());
};

TEST_F(HeartAccountTest, TenUntilTheFirstChangeWhichIsSavedAndAnnounced) {
    EXPECT_EQ(HeartAccount::getTotalHeart(), 10);
    EXPECT_FALSE(defaults.hasKey("heart")) << "reading writes nothing";
    HeartAccount::addHeart(1);
    EXPECT_EQ(listener->totals, std::vector<int>{11}) << "observers see the new total inside the call";
    EXPECT_EQ(savedHearts(), 11);
}

TEST_F(HeartAccountTest, SpendingFloorsAtZeroAndEveryChangeFlushes) {
    HeartAccount::subHeart(25);
    EXPECT_EQ(savedHearts(), 0);
    const unsigned flushes = defaults.flushCount();
    HeartAccount::addHeart(0);
    EXPECT_EQ(defaults.flushCount(), flushes + 1);
    HeartAccount::addHeart(7);
    HeartAccount::subHeart(3);
    EXPECT_EQ(listener->totals, (std::vector<int>{0, 0, 7, 4}));
    EXPECT_EQ(savedHearts(), 4);
}

}  // namespace
