// The heart-shortage dialog: where "yes" sends the player for each state of
// the guest table, the way through the curtain and the intermediate scene,
// the room's layout, "no" and the back key, and one answer per dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/ConfigDataTemplate.h"
#include "config/SceneTemplate.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "shell/dialogs/GuestToServe.h"
#include "shell/dialogs/TipDialog.h"
#include "shell/save/DataPortal.h"
#include "shell/scene/SceneManager.h"
#include "shell/state/GameManager.h"
#include "tests/shell/dialogs/DialogProbe.h"
#include "tests/shell/save/SaveFixture.h"
#include "tests/shell/support/ShellTest.h"
#include "toolkit/bridge/HXPlatformAction.h"

namespace {

using shelltest::DialogOwner;
using shelltest::pressBackKey;

// Seats guests in the save data, answers a TipDialog over them and reads the choice back from
// SceneManager's ids, m_playMode, m_clickedModelKey and the guest rows. A Row is one guest to
// seat; its state becomes isCompleted, where 0 is waiting, 1 served and 2 leaving. seat() has to
// run before the dialog is answered, since "yes" chooses by the rows stored then. One test calls
// GuestToServe::choose directly, and the remaining ones follow the dialog's timing and its back
// key handler.
struct Row {
    int model, chair, state;
    const char* wish = "P007";
};

// A key without a template counts as not wishable, so a misspelt wish fails the check instead of
// reading through null.
bool mayBeWished(const std::string& key) {
    const SceneTemplate* scene = ConfigDataTemplate<SceneTemplate>::find(key);
    return scene && scene->guestWish;
}

class TipDialogTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        scene = runScene();
        // A fixed seed keeps the random choice of guest, model and wish the same from run to run.
        std::srand(20);
    }
    // The save data of a fresh launch holding the rows; their keys in order.
    std::vector<std::string> seat(const std::vector<Row>& rows) {
        // Dropping the instance must leave no guest of the case before: "no guests" expects a new
        // guest on chair 1 right after a case that seated five.
        DataPortal::destroyInstance();
        std::vector<std::string> keys;
        for (const Row& row : rows) {
            GuestInfo guest{DataPortal::getInstance()->genKeyForNewItem(), row.model, row.chair, row.wish, row.state};
            EXPECT_EQ(DataPortal::getInstance()->addGuest(&guest), 0);
            keys.push_back(guest.guest);
        }
        return keys;
    }
    // Tests take this snapshot before and after an answer; comparing whole maps reveals a row that
    // was added, removed or changed.
    std::map<std::string, GuestInfo> guests() {
        std::map<std::string, GuestInfo> all;
        DataPortal::getInstance()->getAllGuest(all);
        return all;
    }
    TipDialog* showDialog(double settle = 0.6) {
        TipDialog* dialog = TipDialog::create(TipDialog::kHeartFrameLayout);
        // A gtest ASSERT needs a function returning void, so this helper records the failure and
        // returns null, which callers check before using the dialog.
        EXPECT_TRUE(dialog);
        if (!dialog) return nullptr;
        dialog->setOnCloseCallBack(owner.get(), ENG_CALLFUNC(DialogOwner::onClose));
        dialog->show(scene, 100);
        stepTime(settle);
        return dialog;
    }
    // "yes" on a new dialog over the rows.
    void answerYes() {
        // A failed ASSERT leaves only this helper, not the test that called it. No time is stepped
        // after the tap, so on return the choice is made but the scene has not changed yet.
        TipDialog* dialog = showDialog();
        ASSERT_TRUE(dialog);
        tap(dialog->getSubNodeByKey("yes"));
        ASSERT_TRUE(dialog->isAnswered());
    }

    eng::Scene* scene = nullptr;
    eng::RefPtr<DialogOwner> owner = eng::RefPtr<DialogOwner>::adopt(new DialogOwner());
    GameManager* game = GameManager::sharedGameManager();
    SceneManager* scenes = SceneManager::sharedSceneManager();
};

TEST_F(TipDialogTest, YesTakesAWaitingGuestOrSeatsANewOneOrTakesTheTeapot) {
    enum class Expect { Waiting, New, Teapot };
    const struct {
        const char* what;
        std::vector<Row> rows;
        Expect expect;
        // Read only for Expect::New. The lowest free chair is expected: with 1, 2 and 4 taken it
        // is 3, and with only leaving guests on 1 to 3 it is 1.
        int newChair = 0;
    } cases[] = {
        {"two waiting, three served",
         {{2, 1, 0, "P007"}, {3, 2, 1}, {4, 3, 0, "P013"}, {5, 4, 1}, {6, 5, 1}}, Expect::Waiting},
        {"no guests", {}, Expect::New, 1},
        {"served guests on chairs 1, 2 and 4", {{2, 1, 1}, {5, 2, 1}, {7, 4, 1}}, Expect::New, 3},
        {"leaving guests count for nothing", {{2, 1, 2}, {3, 2, 2}, {4, 3, 2}}, Expect::New, 1},
        {"six served guests", {{2, 1, 1}, {3, 2, 1}, {4, 3, 1}, {5, 4, 1}, {6, 5, 1}, {7, 6, 1}}, Expect::Teapot},
        // Rows no run of the room writes: chair 6 free, yet every model
        // present. The model draw has nothing to draw from and ends.
        {"every model present, a chair free",
         {{2, 1, 1}, {3, 2, 1}, {4, 3, 1}, {5, 4, 1}, {6, 5, 1}, {7, 7, 1}, {8, 8, 1}}, Expect::Teapot},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> keys = seat(c.rows);
        const std::map<std::string, GuestInfo> before = guests();
        // Neither outcome's value: serving a guest must write 1 and the teapot 0, so a missing
        // write shows.
        game->m_playMode = 2;
        answerYes();
        const std::map<std::string, GuestInfo> after = guests();
        EXPECT_EQ(scenes->getPreSceneId(), -1);
        EXPECT_EQ(scenes->getNowSceneId(), 16);
        switch (c.expect) {
            case Expect::Waiting: {
                EXPECT_EQ(after, before) << "no row written";
                // Checked first because at() throws on a key that is not in the map.
                ASSERT_TRUE(before.count(game->m_clickedModelKey));
                const GuestInfo& chosen = before.at(game->m_clickedModelKey);
                EXPECT_EQ(chosen.isCompleted, 0) << "never a served guest";
                // Either waiting guest may be drawn, so the scene is derived from the chosen row's
                // own wish, P007 or P013, instead of being fixed in the table.
                EXPECT_EQ(scenes->getNextSceneId(), scenes->getSceneIdFromName(chosen.tipKey.c_str()));
                EXPECT_EQ(game->m_playMode, 1);
                break;
            }
            case Expect::New: {
                ASSERT_EQ(after.size(), before.size() + 1);
                ASSERT_TRUE(after.count(game->m_clickedModelKey)) << "the new guest is the one served";
                const GuestInfo& added = after.at(game->m_clickedModelKey);
                EXPECT_EQ(added.chairNo, c.newChair);
                EXPECT_EQ(added.isCompleted, 0);
                // Models run from 2 to 8, seven for the room's six chairs, so a room without
                // leaving guests and with a free chair still has a model to draw.
                EXPECT_GE(added.gusetNo, 2);
                EXPECT_LE(added.gusetNo, 8);
                for (const Row& row : c.rows) {
                    // A leaving guest's model may come again: with models 2, 3 and 4 all leaving,
                    // a new guest of model 3 is accepted.
                    if (row.state != 2) {
                        EXPECT_NE(added.gusetNo, row.model) << "a model not present";
                    }
                }
                EXPECT_TRUE(mayBeWished(added.tipKey)) << added.tipKey;
                EXPECT_EQ(scenes->getNextSceneId(), scenes->getSceneIdFromName(added.tipKey.c_str()));
                EXPECT_EQ(game->m_playMode, 1);
                break;
            }
            case Expect::Teapot:
                EXPECT_EQ(after, before) << "no row written";
                EXPECT_EQ(scenes->getNextSceneId(), 12);
                EXPECT_EQ(game->m_playMode, 0);
                break;
        }
        // Removes the answered dialog before the next showDialog steps 0.6 s, time enough for the
        // pending scene change to go through.
        scene->removeAllChildren();
    }
}

TEST_F(TipDialogTest, UnreadableGuestRowsAreNoEmptyRoom) {
    // A waiting guest is seated so that a successful read would lead to its activity; only a
    // failed one can end at the teapot.
    seat({{2, 1, 0}});
    // Drops the table in the database file through a separate connection, behind DataPortal's
    // back.
    savetest::RawDatabase(dir.file("data.db")).exec("DROP TABLE guest_table");
    // Has to exist before the answer, as the message is logged while the guest is being chosen.
    eng::LogCapture log;
    answerYes();
    EXPECT_TRUE(log.contains("guest rows not read"));
    EXPECT_EQ(scenes->getNextSceneId(), 12) << "the teapot, writing no guest on a chair that may be taken";
    EXPECT_EQ(game->m_playMode, 0);
}

TEST_F(TipDialogTest, ANewGuestWishesForAnActivityAGuestMayWishFor) {
    const std::map<std::string, GuestInfo> empty;
    std::set<std::string> wishes;
    // One draw for each seed. If the eleven wishes were equally likely, a given one would be
    // absent from 300 draws with a chance of (10/11)^300, far below one in a billion.
    for (unsigned seed = 0; seed < 300; ++seed) {
        std::srand(seed);
        const GuestToServe choice = GuestToServe::choose(&empty);
        ASSERT_EQ(choice.kind, GuestToServe::Kind::NewGuest);
        wishes.insert(choice.guest.tipKey);
    }
    for (const std::string& wish : wishes) EXPECT_TRUE(mayBeWished(wish)) << wish;
    // The loop above rules out wrong wishes and this count rules out absent ones.
    EXPECT_EQ(wishes.size(), 11u) << "every activity a guest may wish for comes up";
}

TEST_F(TipDialogTest, YesGoesThroughTheCurtainAndTheIntermediateSceneToTheActivity) {
    // The registered scenes carry their id as a tag, which is how runningSceneTag() tells below
    // that the activity has been reached.
    registerTaggedScenes({13, 16});
    // A single waiting guest leaves nothing to chance: its wish P013 leads to scene 13, and its
    // chair 2 decides the scroll position checked below.
    seat({{4, 2, 0, "P013"}});
    eng::Node* roomLayout = eng::Node::create();
    scene->addChild(roomLayout);
    TipDialog* dialog = showDialog();
    ASSERT_TRUE(dialog);
    dialog->setRoomLayout(roomLayout);
    tap(dialog->getSubNodeByKey("yes"));
    // No time has been stepped since the tap, so the layout is placed directly and not by an
    // action.
    EXPECT_EQ(roomLayout->getPosition(), eng::Point(-1690, 0)) << "the guest's chair on screen at once";
    EXPECT_EQ(game->m_roomPosition, eng::Point(0, 0)) << "the room's kept scroll position is the room's business";

    stepTime(0.5);
    EXPECT_EQ(eng::Director::shared()->getRunningScene(), scene) << "the curtain is still sliding in";
    // 0.6 s after the tap the curtain has closed and the scene is replaced; another 1.05 s, 1.65 s
    // in all, brings the activity.
    stepTime(0.1);
    EXPECT_EQ(runningSceneTag(), -1) << "the intermediate scene";
    EXPECT_EQ(sent(HXAction::CrossInterstitial).size(), 1u);
    stepTime(1.05);
    EXPECT_EQ(runningSceneTag(), 13);
}

TEST_F(TipDialogTest, NoAndTheBackKeyCloseIt) {
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "the back key" : "no");
        owner->close = owner->back = 0;
        // Pushed before the dialog is shown, so that the dialog's own handler comes to lie above
        // it.
        owner->pushBackHandler();
        TipDialog* dialog = showDialog(0.4);
        ASSERT_TRUE(dialog);
        if (key) {
            EXPECT_TRUE(pressBackKey());
            EXPECT_EQ(owner->back, 1) << "within 0.5 s the key goes to the screen below";
            stepTime(0.2);
            EXPECT_TRUE(pressBackKey());
        } else {
            stepTime(0.2);
            tap(dialog->getSubNodeByKey("no"));
        }
        EXPECT_TRUE(dialog->isAnswered());
        // The close callback falls between 0.45 and 0.55 s after the answer.
        stepTime(0.45);
        EXPECT_EQ(owner->close, 0);
        stepTime(0.1);
        EXPECT_EQ(owner->close, 1);
        EXPECT_EQ(scenes->getNextSceneId(), -1) << "no scene change";
        EXPECT_TRUE(pressBackKey());
        // The second press of the key round went to the dialog, so the screen counts the first and
        // this one, 2; the "no" round has only this one.
        EXPECT_EQ(owner->back, key ? 2 : 1) << "the dialog's handler is gone, the screen's is on top";
        game->cleanGooglePlayBackStack();
    }
}

TEST_F(TipDialogTest, OnceAnsweredTheOtherButtonAndTheBackKeyDoNothing) {
    // "yes" first: no close callback, no second change of scene ids.
    TipDialog* dialog = showDialog();
    ASSERT_TRUE(dialog);
    tap(dialog->getSubNodeByKey("yes"));
    const int next = scenes->getNextSceneId();
    // Back to the unset value, which the second half needs to show that "no" leads nowhere.
    scenes->setNextSceneId(-1);
    dialog->onClickClose(dialog->getSubNodeByKey("no"), nullptr);
    EXPECT_TRUE(pressBackKey()) << "the dialog's handler takes the key";
    // Shorter than the curtain's slide, so the scene is still running for the second half.
    stepTime(0.3);
    EXPECT_EQ(owner->close, 0);
    EXPECT_NE(next, -1);
    scene->removeAllChildren();
    // "yes" has written the play mode; 2 is a value it does not write, so the check below would
    // notice a second write.
    game->m_playMode = 2;

    // "no" first: "yes" changes nothing.
    dialog = showDialog();
    ASSERT_TRUE(dialog);
    tap(dialog->getSubNodeByKey("no"));
    dialog->onClickOkButton(dialog->getSubNodeByKey("yes"), nullptr);
    EXPECT_EQ(scenes->getNextSceneId(), -1);
    EXPECT_EQ(game->m_playMode, 2);
    stepTime(1);
    EXPECT_EQ(owner->close, 1);
}

}  // namespace
