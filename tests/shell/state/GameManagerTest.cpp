/*
 * Checks the shared GameManager from three sides: the values its fields start with, the choices it
 * stores in the user defaults, and what a tap or a wish draw writes into its fields. Each test
 * loads the user defaults from a file in its own temporary folder, so stored choices begin at
 * their defaults. The fields of the shared object are not reset between tests, so the later tests
 * compare only what they have just written themselves.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>

#include "engine/platform/UserDefaults.h"
#include "shell/state/GameManager.h"
#include "tests/support/TestSupport.h"

namespace {

class GameManagerState : public ::testing::Test {
protected:
    void SetUp() override { eng::UserDefaults::shared().reload(m_dir.file("UserDefault.xml")); }
    testsupport::TempDir m_dir;
    GameManager* game = GameManager::sharedGameManager();
};

// The instance is process-wide, so its first state is looked at in a
// process of its own.
TEST_F(GameManagerState, AFreshRunStartsWithNothingTapped) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const GameManager* g = GameManager::sharedGameManager();
        // The child gathers everything into one bool, because a failed expectation would be
        // recorded only in its own copy of the test program and never reach the parent.
        const bool fresh = g->m_playMode == 2 && g->m_clickedModelKey.empty() && !g->m_isGuestLeave &&
                           !g->m_foodNode && g->m_roomPosition == eng::Point(0, 0) && g->m_clickedShelf == -1 &&
                           g->m_clickedPlate == -1 && !g->m_shelfCake1 && !g->m_shelfCake2 &&
                           g->m_teapotKey.empty() && g->m_activityMusic == -1 && g->m_servedGuestCount == 0 &&
                           g->m_lastWishSceneId == -1 && g->m_drinkKind == -1 && g->m_lastCompletedScene == -1 &&
                           !g->m_clothesChanged && g->m_makeupEnterCount == 0 && g->m_completedCount == 0 &&
                           g->m_activityEnterCount == 0 &&
                           !GameManager::sharedGameManager()->doEventCallBackFromStack();
        // Leaves at once, without exit handlers or static destructors. Returning from the test
        // body instead would let the child go on to run the remaining tests a second time.
        _exit(fresh ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit status means something only after a normal exit, so a child killed by a signal
    // fails here first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a field starts with another value";
}

TEST_F(GameManagerState, DecorationsAndCakeRacksLiveInTheUserDefaults) {
    // One stored choice: its key in the user defaults, the answer expected while nothing is
    // stored, and the setter and getter that must agree on that key.
    struct Case {
        const char* key;
        const char* defaultValue;
        std::function<void(const char*)> set;
        std::function<std::string()> get;
    };
    // A local copy of the pointer, which the lambdas in the table can capture by value.
    GameManager* g = game;
    const Case cases[] = {
        {"savetablecloth", "T001", [g](const char* k) { g->setTableCloth(k); }, [g] { return g->getTableCloth(); }},
        {"savechair", "C001", [g](const char* k) { g->setChair(k); }, [g] { return g->getChair(); }},
        {"savecupmat", "M001", [g](const char* k) { g->setCupmat(k); }, [g] { return g->getCupmat(); }},
        {"savejuicejug", "J001", [g](const char* k) { g->setJuicejug(k); }, [g] { return g->getJuicejug(); }},
        {"saveteapot", "P001", [g](const char* k) { g->setTeapot(k); }, [g] { return g->getTeapot(); }},
        {"savecoffeepot", "F001", [g](const char* k) { g->setCoffeepot(k); }, [g] { return g->getCoffeepot(); }},
        {"savesaucer", "S001", [g](const char* k) { g->setSaucer(k); }, [g] { return g->getSaucer(); }},
    };
    eng::UserDefaults& defaults = eng::UserDefaults::shared();
    for (const Case& c : cases) {
        EXPECT_EQ(c.get(), c.defaultValue) << c.key;
        // Read just before the setter, so the check below demands exactly one flush per change.
        const unsigned flushes = defaults.flushCount();
        c.set("X008");
        EXPECT_EQ(defaults.flushCount(), flushes + 1) << c.key << " is flushed";
        EXPECT_EQ(defaults.getStringForKey(c.key), "X008");
        EXPECT_EQ(c.get(), "X008");
    }

    EXPECT_EQ(game->getCakeRack(2), "R001");
    // Rack 2 is stored under "cakeRack002", its number padded to three digits. Rack 1 still
    // answers R001 afterwards, so the racks do not share a key.
    game->setCakeRack(2, "R005");
    EXPECT_EQ(defaults.getStringForKey("cakeRack002"), "R005");
    EXPECT_EQ(game->getCakeRack(2), "R005");
    EXPECT_EQ(game->getCakeRack(1), "R001");

    // A decoration has two separate flags: its id followed by "unlock", and the bare id for being
    // visible. C003 gets only the first and D001 only the second, so a mix-up of the keys would
    // fail the checks.
    defaults.setBoolForKey("C003unlock", true);
    defaults.setBoolForKey("D001", true);
    EXPECT_TRUE(game->getDecorUnLock("C003"));
    EXPECT_FALSE(game->getDecorateVisible("C003"));
    EXPECT_TRUE(game->getDecorateVisible("D001"));
    EXPECT_FALSE(game->getDecorUnLock("D001"));
    game->setDecorUnLock("T002", true);
    game->setDecorateVisible("D004", true);
    EXPECT_TRUE(defaults.getBoolForKey("T002unlock"));
    EXPECT_TRUE(defaults.getBoolForKey("D004"));

    EXPECT_TRUE(game->isFirstPlayP001());
    game->setFirstPlayP001(false);
    // The fallback is true here, so false can only come from a stored value and not from a missing
    // key.
    EXPECT_FALSE(defaults.getBoolForKey("firstP001", true));

    // Everything written reached the file.
    defaults.reload(m_dir.file("UserDefault.xml"));
    EXPECT_EQ(game->getSaucer(), "X008");
    EXPECT_TRUE(game->getDecorUnLock("T002"));
}

TEST_F(GameManagerState, ClickContextSetsThePlayModeAndWhatWasTapped) {
    game->intoClickPlate(4);
    EXPECT_EQ(game->m_playMode, 0);
    EXPECT_EQ(game->m_clickedPlate, 4);
    game->intoClickModel("00C0FFEE");
    EXPECT_EQ(game->m_playMode, 1);
    EXPECT_EQ(game->m_clickedModelKey, "00C0FFEE");
    // The model tap left the play mode at 1, so this also shows that a shelf tap sets it back to
    // 0.
    game->intoClickCakeShelf(2);
    EXPECT_EQ(game->m_playMode, 0);
    EXPECT_EQ(game->m_clickedShelf, 2);
    // Puts the play mode at 1 again; otherwise the 0 after the pot tap could be left over from the
    // shelf.
    game->intoClickModel("");
    game->intoClickPot();
    EXPECT_EQ(game->m_playMode, 0);
    EXPECT_EQ(game->m_clickedPlate, 4) << "a pot leaves the other choices";
}

TEST_F(GameManagerState, WishesAreGuestActivitiesNeverTheSameTwiceInARow) {
    // The eleven activities a guest may wish for. The numbers skip P003 to P005, so a draw from an
    // unbroken range would fail.
    const std::set<std::string> wishes{"P001", "P002", "P006", "P007", "P008", "P009",
                                       "P010", "P011", "P012", "P013", "P014"};
    std::set<std::string> drawn;
    // Empty at first, so the first draw cannot count as a repeat.
    std::string previous;
    // The final check needs every wish to turn up at least once. With an even draw among eleven,
    // missing one in 1000 rounds is practically impossible.
    for (int i = 0; i < 1000; ++i) {
        const std::string wish = game->randomMinGameWithGuestMoveToChair();
        ASSERT_TRUE(wishes.count(wish)) << wish;
        ASSERT_NE(wish, previous);
        // The number behind the letter is what the manager remembers: "P007" gives "007" and so 7.
        EXPECT_EQ(game->m_lastWishSceneId, std::stoi(wish.substr(1)));
        drawn.insert(wish);
        previous = wish;
    }
    EXPECT_EQ(drawn, wishes);
}

}  // namespace
