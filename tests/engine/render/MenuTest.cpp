/*
 * Drives menus with simulated touches and checks which item is activated and which touches get
 * past the menu. The fixture puts a touch-counting layer and a menu with one image item into a
 * running scene; that layer is also the item's callback target, so one object records both
 * outcomes. A press selects the item, and the lift activates it if the finger is still on it. The
 * last test calls toggles and column layout directly, without touches.
 */
#include <gtest/gtest.h>

#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/node/Scene.h"
#include "tests/support/GLTestFixture.h"

namespace rendertest {
namespace {

class Handler : public eng::Layer {
public:
    static Handler* create() {
        auto* h = new Handler();
        h->init();
        return static_cast<Handler*>(h->autorelease());
    }
    // The senders are kept as plain pointers, meant for comparing with live items; the list does
    // not keep an item alive.
    void pressed(eng::Ref* sender) { senders.push_back(sender); }
    bool ccTouchBegan(eng::Touch*, eng::Event*) override {
        ++touchesSeen;
        // Claims the touch, so a Handler placed ahead of the menu keeps it from the items.
        return true;
    }
    std::vector<eng::Ref*> senders;
    int touchesSeen = 0;
};

class MenuTest : public GLTest {
protected:
    // The base fixture is set up first, as the scene and the image files made here depend on it.
    void SetUp() override {
        GLTest::SetUp();
        scene = runScene();
        handler = Handler::create();
        // Below the menu: sees the touches the menu does not swallow.
        handler->setTouchMode(eng::TouchMode::OneByOne);
        handler->setTouchEnabled(true);
        scene->addChild(handler);
        const auto solid = [this](const std::string& name) {
            // The picture size gives the item its touch area. The tests look at which image is
            // visible, not at its pixels.
            return writePng(name, 40, 20, [](int, int) { return eng::Color4B{}; });
        };
        item = eng::MenuItemImage::create(solid("n.png"), solid("s.png"), solid("d.png"), handler,
                                          ENG_MENU(Handler::pressed));
        item->setPosition(200, 100);  // covers (180..220, 90..110)
        menu = eng::Menu::createWithItems({item});
        // With the menu at the origin, item positions and touch positions use the same numbers.
        menu->setPosition(0, 0);
        scene->addChild(menu);
    }
    void tap(const eng::Point& at) {
        touchBegin(1, at);
        touchEnd(1, at);
    }

    eng::Scene* scene = nullptr;
    Handler* handler = nullptr;
    eng::MenuItemImage* item = nullptr;
    eng::Menu* menu = nullptr;
};

TEST_F(MenuTest, APressShowsTheSelectedLookAndTheLiftActivatesTheItem) {
    // Near the lower left corner of the item, which a touch area shifted by a few units would
    // miss.
    touchBegin(1, {185, 95});
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    EXPECT_TRUE(handler->senders.empty());
    touchEnd(1, {185, 95});
    ASSERT_EQ(handler->senders.size(), 1u);
    EXPECT_EQ(handler->senders[0], item);
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_EQ(handler->touchesSeen, 0) << "the menu swallowed the touch";

    // Sliding off before lifting cancels the press.
    touchBegin(1, {200, 100});
    // x 300 lies far beyond the item's right edge at 220, so the press is dropped before the lift.
    touchMove(1, {300, 100});
    EXPECT_FALSE(item->isSelected());
    touchEnd(1, {300, 100});
    EXPECT_EQ(handler->senders.size(), 1u);
}

TEST_F(MenuTest, TouchesOffTheItemsOrOnADisabledItemPassThrough) {
    // 30 units to the right of the item, so the layer below gets this touch.
    tap({250, 100});
    EXPECT_EQ(handler->touchesSeen, 1);
    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    tap({200, 100});
    EXPECT_EQ(handler->touchesSeen, 2);
    EXPECT_TRUE(handler->senders.empty());

    // A scaled and rotated item is hit by its transformed box.
    item->setEnabled(true);
    item->setScale(2);
    item->setRotation(90);  // now 40 wide, 80 tall
    // The item now covers x 180 to 220 and y 60 to 140. This point is inside that box, but outside
    // both the original one and the one that is scaled without being turned.
    tap({200, 135});
    EXPECT_EQ(handler->senders.size(), 1u);
    // Inside the box if it were scaled without the rotation, x 160 to 240, but outside the turned
    // one, so it passes through to the layer.
    tap({235, 100});
    EXPECT_EQ(handler->touchesSeen, 3);
}

TEST_F(MenuTest, TheMenuPriorityComesBeforeHigherValues) {
    Handler* front = Handler::create();
    front->setTouchMode(eng::TouchMode::OneByOne);
    front->setTouchPriority(-127);
    front->setTouchEnabled(true);
    scene->addChild(front);
    tap({200, 100});
    EXPECT_EQ(handler->senders.size(), 1u);
    EXPECT_EQ(front->touchesSeen, 0);
    // Lower values are served first. Raised to -126, the menu comes after the layer at -127, which
    // claims the tap, and the item is not activated again.
    menu->setTouchPriority(-126);
    tap({200, 100});
    EXPECT_EQ(front->touchesSeen, 1);
    EXPECT_EQ(handler->senders.size(), 1u);
}

// A menu rebuilt while a finger is down (a language change, a refresh):
// the lift must not reach the items that went, whether they were freed or
// are kept alive elsewhere, and the next tap works.
TEST_F(MenuTest, RebuildingTheMenuWhileAFingerIsDownActivatesNothingThatWent) {
    for (const bool keepAlive : {false, true}) {
        // In the first round this is null and the removed item can be freed; in the second it
        // holds a reference until the end of the round.
        eng::RefPtr<eng::MenuItemImage> kept(keepAlive ? item : nullptr);
        touchBegin(1, {185, 95});
        menu->removeAllChildren();
        // Must come between the removal and the lift, so that the lift meets a menu whose old item
        // is really gone when nobody keeps it.
        stepFrames(1);  // the pool lets go of what it held
        touchEnd(1, {185, 95});
        EXPECT_TRUE(handler->senders.empty()) << "kept alive: " << keepAlive;
        EXPECT_EQ(menu->getSelectedItem(), nullptr);

        const auto solid = [this](const std::string& name) {
            return writePng(name, 40, 20, [](int, int) { return eng::Color4B{}; });
        };
        // Replaces the pointer to the removed item, which must not be used after the first round's
        // removal; the second round removes this new item.
        item = eng::MenuItemImage::create(solid("n.png"), solid("s.png"), solid("d.png"), handler,
                                          ENG_MENU(Handler::pressed));
        item->setPosition(200, 100);
        menu->addChild(item);
        tap({185, 95});
        ASSERT_EQ(handler->senders.size(), 1u) << "kept alive: " << keepAlive;
        EXPECT_EQ(handler->senders[0], item);
        // The next round starts by expecting an empty list.
        handler->senders.clear();
    }
}

TEST_F(MenuTest, TogglesCycleAndLabelItemsStackInAColumn) {
    // Set on the class, so it has to come before the items are created.
    eng::MenuItemFont::setFontSize(30);
    eng::MenuItemFont* on = eng::MenuItemFont::create("On");
    eng::MenuItemFont* off = eng::MenuItemFont::create("Off");
    eng::MenuItemToggle* toggle = eng::MenuItemToggle::create({on, off}, handler, ENG_MENU(Handler::pressed));
    EXPECT_EQ(toggle->selectedItem(), on);
    toggle->activate();
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    EXPECT_EQ(toggle->selectedItem(), off);
    // The toggle has just its current item as a child; the other one has no parent until it is
    // chosen again.
    EXPECT_EQ(off->getParent(), toggle);
    EXPECT_EQ(on->getParent(), nullptr);
    // From the last index the selection wraps round to 0, and each activation has told the handler
    // once.
    toggle->activate();
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(handler->senders.size(), 2u);

    eng::Menu* column = eng::Menu::createWithItems(
        {eng::MenuItemFont::create("A"), eng::MenuItemFont::create("B"), eng::MenuItemFont::create("C")});
    column->alignItemsVerticallyWithPadding(30);
    const auto& items = column->getChildren();
    const float h = items[0]->getContentSize().height;
    // Items are placed from the top down around the menu's origin. Three items of height h with
    // gaps of 30 stand h + 30 apart, at h + 30, 0 and -(h + 30).
    EXPECT_FLOAT_EQ(items[0]->getPositionY() - items[1]->getPositionY(), h + 30);
    EXPECT_FLOAT_EQ(items[1]->getPositionY(), 0);
    EXPECT_FLOAT_EQ(items[2]->getPositionY(), -(h + 30));
    EXPECT_NE(dynamic_cast<eng::LabelTTF*>(static_cast<eng::MenuItemLabel*>(items[0])->getLabel()), nullptr);
}

}  // namespace
}  // namespace rendertest
