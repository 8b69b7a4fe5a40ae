/*
 * Drives a tool bar with touches and dispatched keys and checks the mute switches, item images,
 * quit requests and owner callbacks that follow. The fixture's images differ in width, so a test
 * knows which picture an item shows by reading a single number. Clicks travel through the bar to
 * one shared owner, whose list of tags is then compared. The fixture creates the bar but leaves it
 * out of the scene: tests that send input, or that check what entering shows, add it themselves.
 */
#include <gtest/gtest.h>

#include <memory>

#include "RZFramework/RZLibrary/toolbar/RZToolbar.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/platform/UserDefaults.h"
#include "engine/touch/KeypadDispatcher.h"
#include "tests/RZFramework/support/ItemClicks.h"
#include "tests/support/FakeJavaSide.h"
#include "tests/toolkit/support/HXImageTest.h"
#include "tests/toolkit/support/HXSoundTest.h"
#include "toolkit/touch/HXSprite.h"

namespace {

using rztest::ItemClicks;

// A tool bar in a running scene with images of distinct sizes, the test's
// sound state and Java side, and an owner that notes every click.
class RZToolbarTest : public hxtest::HXImageTest {
protected:
    void SetUp() override {
        HXImageTest::SetUp();
        sound = std::make_unique<hxtest::SoundState>();
        image(RZToolbar::kDefaultMusicOnFile, 30, 30);
        image(RZToolbar::kDefaultMusicOffFile, 31, 31);
        image("my/on.png", 40, 40);
        image("my/off.png", 41, 41);
        image("item.png", 20, 20);
        owner = ItemClicks::create();
        owner->retain();
        bar = RZToolbar::create(owner, ENG_MENU(ItemClicks::onItem));
        // The time of the last menu key press is static and outlives every bar; without this reset
        // a press from an earlier test could still hold back a request here.
        RZToolbar::s_keyMenuClickedTime = 0;
    }
    void TearDown() override {
        owner->release();
        sound.reset();
        HXImageTest::TearDown();
    }
    // Goes through the director's dispatcher rather than calling the bar, so the bar's own
    // registration for keys is tested too.
    static void press(eng::KeypadKey key) {
        eng::Director::shared()->getKeypadDispatcher()->dispatchKeypad(key);
    }
    // The width of the image an item shows.
    static float shownWidth(eng::Node* item) {
        // A menu item is measured by its normal image node; a sprite item is its own picture, so
        // its content size will do.
        if (auto* menuItem = dynamic_cast<eng::MenuItemSprite*>(item)) return menuItem->getNormalImage()->getContentSize().width;
        return item->getContentSize().width;
    }

    std::unique_ptr<hxtest::SoundState> sound;
    testsupport::FakeJavaSide java;
    ItemClicks* owner = nullptr;
    RZToolbar* bar = nullptr;
};

TEST_F(RZToolbarTest, TheMusicSwitchFlipsBothMuteSwitchesAndItsImage) {
    // Music on and effects muted: the two switches start out unequal. The first click leaves
    // effects muted, which shows that they are set to the music's new state; flipping each one
    // separately would have unmuted them.
    HXUtils::setIsEffectMute(true);
    bar->addSpriteMenuItem("item.png", 100, 100, kRZToolbarMusicTag, 1, "_", "sel", 0, -200);
    scene->addChild(bar);
    eng::Node* item = bar->getItemByTag(kRZToolbarMusicTag);
    EXPECT_EQ(shownWidth(item), 30) << "entering shows the stored state: music on";

    stroke(1, {100, 100});
    EXPECT_TRUE(HXUtils::getIsBGMusicMute());
    EXPECT_TRUE(HXUtils::getIsEffectMute());
    EXPECT_EQ(shownWidth(item), 31);
    // The fallback -1 is neither 0 nor 1, so a key that was never written fails the check.
    EXPECT_EQ(eng::UserDefaults::shared().getIntegerForKey("isBGMusicMute", -1), 1) << "persisted";

    stroke(2, {100, 100});
    EXPECT_FALSE(HXUtils::getIsBGMusicMute());
    EXPECT_FALSE(HXUtils::getIsEffectMute()) << "unmuted with the music, whatever it was before";
    EXPECT_EQ(shownWidth(item), 30);
    EXPECT_EQ(owner->tags, (std::vector<int>{kRZToolbarMusicTag, kRZToolbarMusicTag})) << "after the flip";
}

TEST_F(RZToolbarTest, AMenuItemSwitchShowsItsOwnImagesOrTheDefaults) {
    struct Case {
        const char* on;
        const char* off;
        float onWidth, offWidth;
    } cases[] = {{"my/on.png", "my/off.png", 40, 41}, {"", "my/off.png", 30, 41}, {"my/on.png", "", 40, 31}};
    for (const Case& c : cases) {
        RZToolbar* menuBar = RZToolbar::create(owner, ENG_MENU(ItemClicks::onItem));
        menuBar->addMenuItem("item.png", "item.png", 300, 100, kRZToolbarMusicTag, 1, "", 0);
        menuBar->setMusicButtonFile(c.on, c.off);
        // Muted before the bar enters, so the off image comes first and the click brings the on
        // image: widths 41, then 40 in the first case.
        HXUtils::setIsBGMusicMute(true);
        scene->addChild(menuBar);
        eng::Node* item = menuBar->getItemByTag(kRZToolbarMusicTag);
        EXPECT_EQ(shownWidth(item), c.offWidth) << c.on << " " << c.off;
        stroke(1, {300, 100});
        EXPECT_EQ(shownWidth(item), c.onWidth) << "clicked through the engine menu";
        EXPECT_FALSE(HXUtils::getIsBGMusicMute());
        // The next round places its item at the same point, where a bar left behind would still be
        // in the way of the stroke.
        menuBar->removeFromParent();
    }
}

TEST_F(RZToolbarTest, TheBackKeyClicksTheItemTagged3103) {
    scene->addChild(bar);
    press(eng::KeypadKey::Back);
    EXPECT_TRUE(owner->tags.empty()) << "no back item: nothing";

    // Added after the bar has entered the scene: the key handler has to find the item when the key
    // is pressed.
    bar->addSpriteMenuItem("item.png", 100, 100, kRZToolbarBackTag, 1, nullptr, nullptr, 0, 0)->setVisible(false);
    press(eng::KeypadKey::Back);
    EXPECT_EQ(owner->tags, (std::vector<int>{kRZToolbarBackTag})) << "hidden, still clicked";
    EXPECT_EQ(owner->senders.back(), bar->getItemByTag(kRZToolbarBackTag));
}

TEST_F(RZToolbarTest, MenuKeyPressesWithin999MsSendOneQuitRequest) {
    scene->addChild(bar);
    for (auto [gapMs, requests] : {std::pair{999, 1u}, std::pair{1000, 2u}}) {
        java.clear();
        // Makes the first press of each round count. Otherwise the second round's first press
        // would be measured against the last press of the first round and could be dropped.
        RZToolbar::s_keyMenuClickedTime = 0;
        eng::LogCapture log;
        press(eng::KeypadKey::Menu);
        waitMs(gapMs);
        press(eng::KeypadKey::Menu);
        EXPECT_EQ(java.textsFor(HXAction::Quit), std::vector<std::string>(requests, "")) << gapMs << " ms apart";
        // Both presses are logged, even at 999 ms, where the second sends no request.
        EXPECT_EQ(log.count("keyMenuClicked: android on menu button click."), 2u);
    }
}

TEST_F(RZToolbarTest, ItemsAreFoundInTheMenuFirstAndMissingImagesGiveNone) {
    HXSprite* sprite = bar->addSpriteMenuItem("item.png", 0, 0, 7, 1, nullptr, nullptr, 0, 0);
    EXPECT_EQ(bar->getItemByTag(7), sprite);
    // Shares tag 7 with the sprite on purpose: the lookup returned the sprite until now and must
    // prefer the menu's item from here on.
    eng::MenuItem* menuItem = bar->addMenuItem("item.png", nullptr, 0, 0, 7, 2, nullptr, 0);
    EXPECT_EQ(bar->getItemByTag(7), menuItem);
    EXPECT_EQ(menuItem->getScale(), 2);
    EXPECT_EQ(bar->getItemByTag(kRZToolbarMenuTag), bar->getMenu());
    EXPECT_EQ(bar->getItemByTag(8), nullptr);

    eng::LogCapture log;
    EXPECT_EQ(bar->addMenuItem("missing.png", nullptr, 0, 0, 9, 1, nullptr, 0), nullptr);
    EXPECT_EQ(bar->addSpriteMenuItem("missing.png", 0, 0, 9, 1, nullptr, nullptr, 0, 0), nullptr);
    EXPECT_TRUE(log.contains("cannot load missing.png"));
    EXPECT_NE(RZToolbar::toolbar(nullptr, nullptr), nullptr);
}

}  // namespace
