// The room's tool bar: its row by store, the arrow's slide, the info dialog
// with the back key, its buttons' platform requests and the more-games button.
#include <gtest/gtest.h>

#include <cmath>

#include "RZFramework/RZLibrary/dialog/RZModalDialog.h"
#include "RZFramework/RZLibrary/toolbar/RZToolbar.h"
#include "engine/director/Director.h"
#include "engine/touch/KeypadDispatcher.h"
#include "room/toolbar/ToolBar.h"
#include "shell/common/GameSettings.h"
#include "shell/state/GameManager.h"
#include "tests/room/support/RoomControlsTest.h"
#include "toolkit/bridge/HXPlatformAction.h"
#include "toolkit/plist/HXSpritePList.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace roomtest {
namespace {

// The order matters: the ToolBar::kInfo... values are used as indexes into this list, and
// shownButtons() reports names in the same order.
const char* const kButtons[] = {"btnClose", "btnLikeUs", "btnContactUs", "btnRateForUs"};

// The room's own back handler, under the dialog's.
class BackHandler : public eng::Ref {
public:
    void onBack() { ++runs; }
    int runs = 0;
};

class ToolBarTest : public RoomControlsTest {
protected:
    ToolBar* addToolBar() {
        bar = ToolBar::create();
        // A failed create leaves bar null, which the caller must assert on before using the
        // helpers below, since they dereference it.
        if (bar) scene->addChild(bar, 10);
        stepFrames(1);
        return bar;
    }
    // Null when the row has no item with this tag, which is how the test by store sees a missing
    // info button.
    HXSprite* item(int tag) const { return dynamic_cast<HXSprite*>(bar->getToolbar()->getItemByTag(tag)); }
    HXSpritePList* dialogLayout() const {
        return dynamic_cast<HXSpritePList*>(bar->getInfoDialog()->getContent()->nodeInstance());
    }
    HXSprite* dialogButton(int index) const { return dialogLayout()->getSubSpriteByKey(kButtons[index]); }
    // Visible buttons in the order of kButtons, so an expected list must keep that order too.
    std::vector<std::string> shownButtons() const {
        std::vector<std::string> shown;
        for (int i = 0; i < 4; ++i) {
            if (dialogButton(i)->isVisible()) shown.emplace_back(kButtons[i]);
        }
        return shown;
    }
    // Goes through the real keypad dispatcher, so the handler stack decides who answers.
    static void backKey() { eng::Director::shared()->getKeypadDispatcher()->dispatchKeypad(eng::KeypadKey::Back); }
    void openInfo() {
        tap(worldOf(item(ToolBar::kInfoTag)));
        // Gives the dialog 30 frames to come up, so that its buttons can be tapped where they
        // finally stand.
        stepFrames(30);
    }
    size_t quitRequests() const { return java->requestsFor(HXAction::Quit).size(); }

    ToolBar* bar = nullptr;
};

TEST_F(ToolBarTest, TheRowHoldsBackInfoAndMusicUnlessTheStoreHasNoInfo) {
    for (const char* store : {"GooglePlay", "Huawei_InTouch", "China_Telecom"}) {
        // The store name is kept in a static. Without clearing it, the second and third rounds
        // could still see the first store.
        HXUtils::s_platformStoreName.clear();
        java->answer(HXAction::StoreName, store);
        ASSERT_TRUE(addToolBar());
        HXSprite* back = item(kRZToolbarBackTag);
        ASSERT_TRUE(back);
        // The back button is in the row but hidden; the hardware back key does its work.
        EXPECT_FALSE(back->isVisible());
        EXPECT_EQ(back->getPosition(), eng::Point(0, 0));
        HXSprite* info = item(ToolBar::kInfoTag);
        EXPECT_EQ(info != nullptr, std::string(store) == "GooglePlay") << store;
        if (info) {
            EXPECT_EQ(info->getPosition(), eng::Point(110, 7));
            EXPECT_EQ(info->getAnchorPoint(), eng::Point(0, 0));
        }
        HXSprite* music = item(kRZToolbarMusicTag);
        ASSERT_TRUE(music);
        // Music stays at x = 180 whether or not info is there, so the row does not close the gap.
        EXPECT_EQ(music->getPosition(), eng::Point(180, 7)) << store;
        EXPECT_EQ(music->getSpriteFileName(), "button/uiButton015.png");
        EXPECT_EQ(bar->getArrow()->getPosition(), eng::Point(20, 7));
        EXPECT_EQ(bar->getArrow()->getTag(), ToolBar::kArrowTag);
        EXPECT_EQ(bar->getArrowState(), ToolBar::kArrowShown);
        ASSERT_TRUE(bar->getInfoDialog());
        EXPECT_FALSE(bar->getInfoDialog()->isVisible());
        // Takes this round's bar away before the next one is added at the same place.
        bar->removeFromParent();
    }
}

TEST_F(ToolBarTest, TheMusicSwitchShowsTheMutedPicture) {
    ASSERT_TRUE(addToolBar());
    tap(worldOf(item(kRZToolbarMusicTag)));
    EXPECT_TRUE(HXUtils::getIsBGMusicMute());
    // The picture changes from uiButton015 to uiButton016 along with the mute flag.
    EXPECT_EQ(item(kRZToolbarMusicTag)->getSpriteFileName(), "button/uiButton016.png");
}

TEST_F(ToolBarTest, TheArrowSlidesTheRowAndIgnoresTapsWhileItMoves) {
    ASSERT_TRUE(addToolBar());
    RZToolbar* row = bar->getToolbar();
    HXSprite* arrow = bar->getArrow();
    // Read once for all taps. That works because the arrow itself does not move with the row, as
    // the loop checks.
    const eng::Point at = worldOf(arrow);
    struct Step {
        int frames;  // waited after the tap
        int state;
        const char* arrowImage;
        // NAN marks a step taken in mid-slide, where the exact position is not checked.
        float rowY;  // where the row stands then; NAN while it moves
    };
    // Of these six taps just the first and the fourth change the direction. The third also arrives
    // while the row is still hiding, then 40 frames let it finish at y = -100; the last does the
    // same on the way back to 0.
    const Step steps[] = {
        {1, ToolBar::kArrowHiding, "button/tool002.png", NAN},
        {5, ToolBar::kArrowHiding, "button/tool002.png", NAN},  // tapped while moving
        {40, ToolBar::kArrowHidden, "button/tool002.png", -100},
        {1, ToolBar::kArrowShowing, "button/tool001.png", NAN},
        {1, ToolBar::kArrowShowing, "button/tool001.png", NAN},  // tapped while moving
        {40, ToolBar::kArrowShown, "button/tool001.png", 0},
    };
    int taps = 0;
    for (const Step& step : steps) {
        tap(at);
        ++taps;
        stepFrames(step.frames);
        EXPECT_EQ(bar->getArrowState(), step.state) << "tap " << taps;
        EXPECT_EQ(arrow->getSpriteFileName(), step.arrowImage) << "tap " << taps;
        if (!std::isnan(step.rowY)) {
            EXPECT_EQ(row->getPosition(), eng::Point(0, step.rowY)) << "tap " << taps;
        }
        EXPECT_EQ(arrow->getPosition(), eng::Point(20, 7)) << "the arrow stays";
    }
    // Taps that the moving arrow ignores still make the sound, so the count is six, not two.
    EXPECT_EQ(timesPlayed("Common:0040"), taps) << "every tap sounds";
}

TEST_F(ToolBarTest, TheBackKeyClosesTheInfoDialogThenRunsTheHandlerBelowThenAsksToQuit) {
    ASSERT_TRUE(addToolBar());
    const eng::RefPtr<BackHandler> room(eng::autoreleased(new BackHandler()));
    // Pushed before the dialog opens, so it lies below the dialog's handler on the stack.
    GameManager::sharedGameManager()->pushCallBackIntoStack(room.get(), ENG_CALLFUNC(BackHandler::onBack));
    openInfo();
    RZModalDialog* dialog = bar->getInfoDialog();
    ASSERT_TRUE(dialog->isShowing());
    EXPECT_EQ(timesPlayed("Common:0040"), 1);

    backKey();
    EXPECT_FALSE(dialog->isShowing());
    // The first press is used up by the dialog and does not reach the room's handler.
    EXPECT_EQ(room->runs, 0);
    // isShowing() turns false at once, while the dialog stays visible until it has finished
    // closing. That is why visibility is checked 60 frames later.
    stepFrames(60);
    EXPECT_FALSE(dialog->isVisible());
    bar->onCloseInfoDialog();  // a second close pops nothing

    backKey();
    EXPECT_EQ(room->runs, 1) << "the room's handler, still on the stack";
    // Running a handler does not remove it, so it is popped by hand. With the stack empty, the
    // next press becomes a request to quit.
    GameManager::sharedGameManager()->popCallBackFromStack(room.get());
    backKey();
    EXPECT_EQ(room->runs, 1);
    EXPECT_EQ(quitRequests(), 1u) << "the Java side offers to quit";
    EXPECT_TRUE(eng::Director::shared()->getRunningScene()) << "and the game goes on until it does";
}

TEST_F(ToolBarTest, ASecondInfoClickWhileTheDialogShowsPushesNoSecondHandler) {
    ASSERT_TRUE(addToolBar());
    // Both clicks are sent before a frame passes, so the second arrives when the dialog has just
    // been told to show.
    bar->onButtonClick(item(ToolBar::kInfoTag));
    bar->onButtonClick(item(ToolBar::kInfoTag));
    stepFrames(30);
    backKey();
    EXPECT_FALSE(bar->getInfoDialog()->isShowing());
    // Had the second click pushed another handler, this press would run it and no quit request
    // would be made.
    backKey();
    EXPECT_EQ(quitRequests(), 1u) << "no stale handler of the closed dialog";
}

TEST_F(ToolBarTest, TheDialogsButtonsByChannel) {
    const std::vector<std::string> all(std::begin(kButtons), std::end(kButtons));
    // An empty channel name shows all four buttons, and the named channels hide some. Like us is
    // missing from each of the named ones.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"", all},
        {"VIVO", {"btnClose", "btnContactUs"}},
        {"OPPO", {"btnClose", "btnRateForUs"}},
        {"HUAWEI", {"btnClose", "btnContactUs", "btnRateForUs"}},
        {"HUAWEI_GAME", {"btnClose", "btnContactUs", "btnRateForUs"}},
    };
    for (const auto& [channel, shown] : cases) {
        // The channel is kept in a static as well and must be forgotten before the next answer
        // counts.
        HXUtils::s_tovanChannel.clear();
        java->answer(HXAction::Channel, channel);
        ASSERT_TRUE(addToolBar());
        EXPECT_EQ(shownButtons(), shown) << channel;
        bar->removeFromParent();
    }
}

TEST_F(ToolBarTest, TheDialogsButtonsAskThePlatformWithoutASound) {
    // Answered before the bar is used, because the version ends up in the subject of the feedback
    // mail below.
    java->answer(HXAction::Version, "2.1");
    ASSERT_TRUE(addToolBar());
    openInfo();
    // Taken after opening, since the tap on the info button makes a sound itself.
    const int sounds = timesPlayed("Common:0040");

    tap(worldOf(dialogButton(ToolBar::kInfoLikeUs)));
    EXPECT_EQ(java->textsFor(HXAction::OpenURL), std::vector<std::string>{GameSettings::makerVideoPage()});
    tap(worldOf(dialogButton(ToolBar::kInfoContactUs)));
    // Address and subject travel in one text, split by a bar, and the version 2.1 answered above
    // is put after the V.
    EXPECT_EQ(java->textsFor(HXAction::SendEMail),
              std::vector<std::string>{std::string(GameSettings::feedbackAddress()) +
                                       "|Feedback about Brewlynn!(Android) V2.1"});
    tap(worldOf(dialogButton(ToolBar::kInfoRateUs)));
    // Four fields joined by commas: an empty first one, the message, the store link and a 0. The
    // message must therefore contain no comma of its own.
    EXPECT_EQ(java->textsFor(HXAction::PromptForRating),
              std::vector<std::string>{",If you like this game please rate it to keep free updates coming. Thanks!,"
                                       "market://details?id=" + std::string(GameSettings::packageId()) + ",0"});
    EXPECT_TRUE(bar->getInfoDialog()->isShowing()) << "only the close button closes it";

    tap(worldOf(dialogButton(ToolBar::kInfoClose)));
    EXPECT_FALSE(bar->getInfoDialog()->isShowing());
    EXPECT_EQ(timesPlayed("Common:0040"), sounds);
    backKey();
    EXPECT_EQ(quitRequests(), 1u) << "the close button popped the handler";
}

TEST_F(ToolBarTest, LikeUsDoesNothingOnTheHuaweiStore) {
    java->answer(HXAction::StoreName, "huaweicn");
    ASSERT_TRUE(addToolBar());
    openInfo();
    // The button can still be tapped here; what is missing is the request to open the page.
    tap(worldOf(dialogButton(ToolBar::kInfoLikeUs)));
    EXPECT_TRUE(java->textsFor(HXAction::OpenURL).empty());
}

TEST_F(ToolBarTest, TheMoreGamesButtonShowsWhileTheRoomIsOnScreen) {
    for (const auto& [device, shows] : {std::pair{"Android", true}, std::pair{"iPad1", false}}) {
        HXUtils::s_deviceType.clear();
        // -1 stands for not yet worked out. It is reset together with the device type, so that the
        // second device is judged afresh.
        HXUtils::s_isIosLowPerformanceDevice = -1;
        // Requests of the previous round would otherwise spoil the exact comparisons below.
        java->clear();
        java->answer(HXAction::DeviceType, device);
        ASSERT_TRUE(addToolBar());
        const std::vector<std::string> expected =
            shows ? std::vector<std::string>{std::string("-1,-1,74,74,1,") + GameSettings::appKey() + "," +
                                             GameSettings::storeSearchLink()}
                  : std::vector<std::string>{};
        // The iPad1 round expects an empty list: no request is made at all, rather than one that
        // hides the button.
        EXPECT_EQ(java->textsFor(HXAction::ShowMoreGameButton), expected) << device;
        bar->removeFromParent();
        // Leaving the scene asks to hide the button on both devices, even where it was not shown.
        EXPECT_EQ(java->textsFor(HXAction::HideMoreGameButton).size(), 1u) << device;
    }
}

TEST_F(ToolBarTest, WithoutItsDialogTheInfoButtonOnlySounds) {
    // Must be written before the bar is made, because the dialog's layout is read then. An
    // unreadable one leaves the bar usable but without a dialog.
    testsupport::writeFile(dir.file("infoDialog/dialog.plist"), "not a property list");
    ASSERT_TRUE(addToolBar());
    EXPECT_FALSE(bar->getInfoDialog());
    tap(worldOf(item(ToolBar::kInfoTag)));
    EXPECT_EQ(timesPlayed("Common:0040"), 1);
    // With no handler on the stack the press goes straight to the quit request.
    backKey();
    EXPECT_EQ(quitRequests(), 1u) << "nothing was pushed";
}

TEST_F(ToolBarTest, QuittingIsTheJavaSidesToDo) {
    ASSERT_TRUE(addToolBar());
    bar->onClickBackWithGooglePlay();
    // A single request with an empty text; the running scene is left alone, as the check one frame
    // later shows.
    EXPECT_EQ(java->textsFor(HXAction::Quit), std::vector<std::string>{""});
    stepFrames(1);
    EXPECT_TRUE(eng::Director::shared()->getRunningScene());
}

}  // namespace
}  // namespace roomtest
