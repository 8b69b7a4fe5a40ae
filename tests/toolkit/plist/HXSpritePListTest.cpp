/*
 * Turns small property lists into sprite trees and checks what can be read back from them. Each
 * layout test joins pair and dict text into a body, which write wraps and saves under one fixed
 * path and create then parses into a root with numbered entries. The tests look these entries up
 * by key or index, swap them, make them clickable or convert them to menu items. Since the path is
 * shared, a layout has to be loaded before the next one is written. The pictures named in the
 * layouts are made in SetUp.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/containers/Dictionary.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "tests/toolkit/support/HXImageTest.h"
#include "toolkit/plist/HXLayerPList.h"
#include "toolkit/plist/HXSpritePList.h"

namespace {

using hxtest::HXImageTest;

// "key" -> "text" pairs and nested dictionaries of a property list.
std::string pair(const std::string& key, const std::string& text) {
    // The text goes in unescaped, so it must not hold characters that mean something in XML. Empty
    // text gives a key that is present with an empty value, which the tests treat as a case of its
    // own.
    return "<key>" + key + "</key><string>" + text + "</string>";
}
// The body is XML already built by pair or dict, so calls nest to any depth. An empty body makes
// an entry that exists but sets no attribute.
std::string dict(const std::string& key, const std::string& body) {
    return "<key>" + key + "</key><dict>" + body + "</dict>";
}

class HXSpritePListTest : public HXImageTest {
protected:
    void SetUp() override {
        HXImageTest::SetUp();
        image("dialog/bg.png", 300, 200);
        image("dialog/close.png", 40, 20);
        // No layout names this picture. The menu item test expects it to be found from
        // dialog/close.png alone, by the suffix before the extension.
        image("dialog/close_selected.png", 41, 21);
        image("dialog/like.png", 30, 30);
    }
    std::string write(const std::string& body) {
        const std::string path = m_dir.file("dialog.plist");
        // The body lands in the outermost dict, so its own pairs are attributes of the root
        // sprite, and subSprite or rects are keys beside them.
        testsupport::writeFile(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" +
                                         body + "</dict></plist>\n");
        return path;
    }
    // A layout that fails to load comes back as null and never reaches the scene, so tests of bad
    // layouts can compare the result directly.
    HXSpritePList* dialog(const std::string& body, bool lazy = false) {
        HXSpritePList* sprite = HXSpritePList::create(write(body), lazy);
        if (sprite) scene->addChild(sprite);
        return sprite;
    }
};

TEST_F(HXSpritePListTest, SubSpritesTakeTheirIndexAsTagAndZOrder) {
    // None of these entries gives an index, so they are numbered as written: btnClose 0, btnLikeUs
    // 1, btnRateForUs 2.
    HXSpritePList* root = dialog(pair("filename", "dialog/bg.png") + pair("position", "{683,384}") +
                                 dict("subSprite", dict("btnClose", pair("filename", "dialog/close.png")) +
                                                       dict("btnLikeUs", pair("filename", "dialog/like.png")) +
                                                       dict("btnRateForUs", "")));
    ASSERT_TRUE(root);
    EXPECT_TRUE(shows(root, "dialog/bg.png"));
    EXPECT_EQ(root->getPosition(), eng::Point(683, 384));
    // The position from the list is also stored as the saved one.
    EXPECT_EQ(root->getSavedPosition(), eng::Point(683, 384));
    ASSERT_EQ(root->getSubNodeCount(), 3);
    EXPECT_EQ(root->getSubNodeByIndex(1)->getTag(), 1);
    EXPECT_EQ(root->getSubNodeByIndex(1)->getZOrder(), 1);
    EXPECT_EQ(root->getSubNodeByKey("btnLikeUs"), root->getSubNodeByIndex(1));
    EXPECT_TRUE(shows(root->getSubSpriteByKey("btnClose"), "dialog/close.png"));
    // An entry without a filename still becomes a sprite and shows the placeholder picture.
    EXPECT_TRUE(shows(root->getSubSpriteByKey("btnRateForUs"), kPlaceholder));
    EXPECT_EQ(root->getSubKeyByIndex(2), std::string("btnRateForUs"));
    EXPECT_EQ(root->getSubKeyByNode(root->getSubNodeByIndex(0)), std::string("btnClose"));
    // Both values lie just outside the valid range of 0 to 2, and the lookups answer null for
    // them.
    for (int bad : {-1, 3}) {
        EXPECT_EQ(root->getSubNodeByIndex(bad), nullptr) << bad;
        EXPECT_EQ(root->getSubKeyByIndex(bad), nullptr) << bad;
    }
    // Keys are compared with their case: btnclose does not find btnClose, and a failed search
    // gives -1.
    EXPECT_EQ(root->getSubNodeIndexByKey("btnclose"), -1);
}

TEST_F(HXSpritePListTest, AttributesAndTheCentreKeepingAnchorPoint) {
    // The indexes are given here, and they win over the order of writing: moved comes first in the
    // text but lands at 2, plain at 0 and hidden at 1.
    HXSpritePList* root = dialog(dict(
        "subSprite",
        dict("moved", pair("index", "2") + pair("position", "{100,50}") + pair("contentSize", "{40,20}") +
                          pair("newAnchorPoint", "{0,0}")) +
            dict("plain", pair("index", "0") + pair("anchorPoint", "{0,1}") + pair("scale", "0.5") +
                              pair("rotation", "-15.25") + pair("opacity", "300") + pair("position", "")) +
            dict("hidden", pair("index", "1") + pair("visible", "false"))));
    ASSERT_TRUE(root);
    eng::Node* moved = root->getSubNodeByKey("moved");
    EXPECT_EQ(moved->getTag(), 2);
    EXPECT_EQ(moved->getAnchorPoint(), eng::Point(0, 0));
    // The old size (the 1 x 1 placeholder) moves the node, then the new size applies.
    EXPECT_EQ(moved->getPosition(), eng::Point(99.5f, 49.5f));
    // The size has to come after the anchor point. Had 40 x 20 been in place first, keeping the
    // centre would have moved the node by 20 and 10 instead of by half a point each way.
    EXPECT_EQ(moved->getContentSize(), eng::Size(40, 20));
    auto* plain = root->getSubSpriteByKey("plain");
    EXPECT_EQ(plain->getAnchorPoint(), eng::Point(0, 1));
    EXPECT_FLOAT_EQ(plain->getScale(), 0.5f);
    // As with the position, the scale is stored a second time as the saved value.
    EXPECT_FLOAT_EQ(plain->getSavedScale(), 0.5f);
    EXPECT_FLOAT_EQ(plain->getRotation(), -15.25f);
    // This also shows that anchorPoint, unlike newAnchorPoint, does not move the node to keep its
    // centre: the anchor went to (0, 1) and the position is still the origin.
    EXPECT_EQ(plain->getPosition(), eng::Point());  // an empty value leaves it
    // This entry has no file name, so there is no picture to load; the call only has to return.
    plain->loadSpriteTexture(false);
    EXPECT_FALSE(root->getSubNodeByKey("hidden")->isVisible());

    // Attributes on a node whose size is known before the new anchor point.
    HXSprite* sized = HXSprite::create("dialog/close.png");
    testsupport::writeFile(m_dir.file("attrs.plist"),
                           "<plist><dict>" + pair("position", "{100,50}") + pair("newAnchorPoint", "{0,0}") +
                               "</dict></plist>");
    // The attributes can be applied to a node that was made without a property list.
    HXNodePList::setAttributesFromDict(sized, eng::Dictionary::createWithContentsOfFile(m_dir.file("attrs.plist")));
    // The sprite is already 40 x 20, so moving the anchor from the middle to the lower-left corner
    // takes off half of that: 100 - 20 = 80 and 50 - 10 = 40.
    EXPECT_EQ(sized->getPosition(), eng::Point(80, 40));
}

TEST_F(HXSpritePListTest, OnlyZeroAndFalseHide) {
    struct Case {
        const char* value;
        bool visible;
    };
    // The match is on the exact text, so FALSE in capitals and an empty value both leave the
    // sprite visible.
    for (const Case& c : {Case{"false", false}, Case{"0", false}, Case{"true", true}, Case{"1", true},
                          Case{"FALSE", true}, Case{"", true}}) {
        HXSpritePList* root = dialog(dict("subSprite", dict("s", pair("visible", c.value))));
        ASSERT_TRUE(root);
        // The quotes make the empty value readable in a failure message.
        EXPECT_EQ(root->getSubNodeByKey("s")->isVisible(), c.visible) << '"' << c.value << '"';
    }
}

// Given indexes must be unique and lie between 0 and the number of entries less one. One bad index
// makes the whole layout fail, root sprite included.
TEST_F(HXSpritePListTest, IndexesOutsideTheEntriesFailTheLayout) {
    struct Case {
        const char* label;
        std::string subSprites;
    };
    // With a single entry only index 0 is valid, so 2 and -1 are both out. In the last case index
    // 1 is valid for two entries, but both claim it.
    const Case cases[] = {
        {"beyond the count", dict("only", pair("index", "2"))},
        {"negative", dict("only", pair("index", "-1"))},
        {"taken twice", dict("a", pair("index", "1")) + dict("b", pair("index", "1"))},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the message of an earlier case from satisfying this
        // one.
        eng::LogCapture log;
        EXPECT_EQ(dialog(pair("filename", "dialog/bg.png") + dict("subSprite", c.subSprites)), nullptr) << c.label;
        EXPECT_TRUE(log.contains("index")) << c.label;
    }
    eng::LogCapture log;
    EXPECT_EQ(HXSpritePList::create(m_dir.file("missing.plist"), false), nullptr);
    EXPECT_TRUE(log.contains("cannot read"));
}

TEST_F(HXSpritePListTest, Rectangles) {
    HXSpritePList* root = dialog(dict("rects", dict("hit", pair("position", "{10,20}") + pair("size", "{30,40}")) +
                                                   dict("half", pair("size", "{5,6}")) +
                                                   dict("wild", pair("index", "7"))));
    ASSERT_TRUE(root);
    // Rectangles are more lenient than sub sprites: wild asks for index 7 of three and finds no
    // place, yet the layout loads and the count is still the number of entries.
    ASSERT_EQ(root->getRectsCount(), 3);
    ASSERT_TRUE(root->getRectByKey("hit"));
    EXPECT_EQ(*root->getRectByKey("hit"), eng::Rect(10, 20, 30, 40));
    // half stands second in the text and gets index 1, which shows that numbering follows the text
    // and not the alphabet. Without a position its origin is (0, 0).
    EXPECT_EQ(*root->getRectByIndex(1), eng::Rect(0, 0, 5, 6));
    EXPECT_EQ(*root->getRectByIndex(2), eng::Rect());  // its index was out of range
    // The place nobody took can still be asked for its key, while index 3 lies past the end and
    // gives null.
    EXPECT_EQ(root->getRectKeyByIndex(2), std::string());
    EXPECT_EQ(root->getRectByIndex(-1), nullptr);
    EXPECT_EQ(root->getRectByIndex(3), nullptr);
    EXPECT_EQ(root->getRectKeyByIndex(3), nullptr);
    EXPECT_EQ(root->getRectIndexByKey("nope"), -1);
}

TEST_F(HXSpritePListTest, SpriteBecomesAMenuItemInItsPlace) {
    HXSpritePList* root = dialog(
        dict("subSprite", dict("btnClose", pair("filename", "dialog/close.png") + pair("position", "{50,60}") +
                                               pair("scale", "2")) +
                              dict("btnLikeUs", pair("filename", "dialog/like.png"))));
    ASSERT_TRUE(root);
    root->convertSpriteToMenuItem("btnClose", true, false, recorder, nullptr, -130);
    // An unknown key is ignored, and the checks below find btnClose as the first call left it.
    root->convertSpriteToMenuItem("btnNone", true, false, recorder, nullptr, -130);
    auto* item = dynamic_cast<eng::MenuItemImage*>(root->getSubNodeByKey("btnClose"));
    ASSERT_TRUE(item);
    // The entry is still there, but its node is no longer an HXSprite, so only the general lookup
    // finds it.
    EXPECT_EQ(root->getSubSpriteByKey("btnClose"), nullptr);
    // The new item takes over the index, position and scale of the sprite it replaces.
    EXPECT_EQ(item->getTag(), 0);
    EXPECT_EQ(item->getPosition(), eng::Point(50, 60));
    EXPECT_FLOAT_EQ(item->getScale(), 2);
    EXPECT_TRUE(shows(static_cast<eng::Sprite*>(item->getNormalImage()), "dialog/close.png"));
    EXPECT_TRUE(shows(static_cast<eng::Sprite*>(item->getSelectedImage()), "dialog/close_selected.png"));
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    // The item does not hang on the root directly: a menu stands between them and carries the
    // touch priority that was passed in.
    auto* menu = dynamic_cast<eng::Menu*>(item->getParent());
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->getParent(), root);
    EXPECT_EQ(menu->getTouchPriority(), -130);
    EXPECT_EQ(root->getSubNodeByIndex(1), root->getSubSpriteByKey("btnLikeUs"));

    root->convertSpriteToMenuItem("btnLikeUs", false, false, recorder, nullptr, 0);
    EXPECT_EQ(root->getSubNodeByKey("btnLikeUs")->getParent(), menu);  // one menu for all
}

TEST_F(HXSpritePListTest, SettingAndAddingSubNodes) {
    HXSpritePList* root = dialog(dict("subSprite", dict("a", "") + dict("b", "")));
    ASSERT_TRUE(root);
    HXSprite* c = HXSprite::create("dialog/like.png");
    // A key not yet known is appended: with a and b at 0 and 1, c gets index 2, which is also its
    // tag and z order.
    EXPECT_TRUE(root->setSubNode("c", c));
    EXPECT_EQ(root->getSubNodeIndexByKey("c"), 2);
    EXPECT_EQ(c->getTag(), 2);
    EXPECT_EQ(c->getZOrder(), 2);
    HXSprite* replacement = HXSprite::create("dialog/close.png");
    EXPECT_TRUE(root->setSubNode("a", replacement));
    EXPECT_EQ(root->getSubNodeByKey("a"), replacement);
    // By index, only existing places can be set; 5 is beyond the three entries and is refused.
    EXPECT_FALSE(root->setSubNode(5, replacement));
    // Null empties the place without closing the gap, so the count stays 3 and later entries keep
    // their indexes.
    root->setSubNode(1, nullptr);
    EXPECT_EQ(root->getSubNodeByKey("b"), nullptr);
    EXPECT_EQ(root->getSubNodeCount(), 3);
}

TEST_F(HXSpritePListTest, ClickSetupAndLazyLoadingOfVisibleSprites) {
    HXSpritePList* root = dialog(pair("filename", "dialog/bg.png") +
                                     dict("subSprite", dict("btnClose", pair("filename", "dialog/close.png")) +
                                                           dict("btnLikeUs", pair("filename", "dialog/like.png") +
                                                                                 pair("visible", "0"))),
                                 true);
    ASSERT_TRUE(root);
    EXPECT_TRUE(shows(root, kPlaceholder));
    HXSprite* close = root->getSubSpriteByKey("btnClose");
    EXPECT_TRUE(shows(close, kPlaceholder));
    // A lazy sprite remembers its file name while it shows the placeholder; the later load depends
    // on it.
    EXPECT_EQ(close->getSpriteFileName(), "dialog/close.png");
    root->loadVisibleSpriteTexture(false);
    EXPECT_TRUE(shows(root, "dialog/bg.png"));
    EXPECT_TRUE(shows(close, "dialog/close.png"));
    // The hidden sprite is passed over, so its picture is not loaded by this call.
    EXPECT_TRUE(shows(root->getSubSpriteByKey("btnLikeUs"), kPlaceholder));

    root->setSubSpriteOnClick("btnClose", recorder, HX_TOUCH_HANDLER(hxtest::Recorder::onClick), -128, "_selected",
                              nullptr);
    // As with the menu conversion, a key that does not exist is ignored.
    root->setSubSpriteOnClick("btnNone", recorder, HX_TOUCH_HANDLER(hxtest::Recorder::onClick), -128, nullptr, nullptr);
    EXPECT_TRUE(close->clickAble);
    EXPECT_TRUE(close->swallowsTouches);
    EXPECT_EQ(close->touchPriority, -128);
    EXPECT_STREQ(close->getSelectedSpriteSuffix(), "_selected");
}

TEST_F(HXSpritePListTest, LayerFromAPropertyList) {
    testsupport::writeFile(m_dir.file("layer.plist"),
                           "<plist><dict>" + pair("position", "{5,6}") +
                               dict("subSprite", dict("icon", pair("filename", "dialog/like.png"))) + "</dict></plist>");
    // A layer reads the same format: the outer dict places the layer itself, and the sub sprites
    // become its direct children.
    HXLayerPList* layer = HXLayerPList::create(m_dir.file("layer.plist"), false);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->getPosition(), eng::Point(5, 6));
    EXPECT_TRUE(shows(layer->getSubSpriteByKey("icon"), "dialog/like.png"));
    EXPECT_EQ(layer->getSubSpriteByKey("icon")->getParent(), layer);
}

}  // namespace
