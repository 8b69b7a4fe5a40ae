/*
 * Runs small layout texts through HXLayerJson and checks the nodes that come out: how members are
 * read, which node kinds are built, where children land, and what happens to bad sizes, absent
 * pictures and broken files. A test joins JSON text from the fixture's helpers, loads it, then
 * finds nodes by their "name" through the layer's typed lookups. Where a fallback should be
 * reported, an eng::LogCapture is opened before the load, since the message is written while the
 * layout is being read. Tables of cases carry a label or values into the failure text, so that a
 * failing row can be told from its neighbours.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/base/Log.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/toolkit/support/HXLayoutTest.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXButton.h"
#include "toolkit/touch/HXSprite.h"

namespace {

using hxtest::HXLayoutTest;

// Adds a shortcut for tests that care about one node's options; loading, picture writing and the
// JSON builders come from the base fixture.
class HXLayerJsonReadingTest : public HXLayoutTest {
protected:
    // The image view "n" of a layout that gives it these options.
    HXSprite* imageWith(const std::string& options) {
        // The separating comma is added just for non-empty options, because a trailing comma after
        // "name" would make the JSON invalid. The options are spliced in as raw text, so a case
        // can pass wrong types and repeated keys as they stand.
        HXLayerJson* layer = load(rootWith(node("ImageView", R"("name": "n")" + (options.empty() ? "" : ", " + options))));
        // A layout that fails to load gives null here, so callers must check the result before
        // using it.
        return layer ? layer->getSubSpriteByKey("n") : nullptr;
    }
};

// Fixes how raw JSON values turn into node properties. Two kinds of fallback must stay apart: an
// absent member keeps its default, while a member present with the wrong type reads as zero or
// false.
TEST_F(HXLayerJsonReadingTest, MembersNumbersAndBooleansFollowTheReadingRules) {
    struct Case {
        const char* label;
        std::string options;
        // Receives the loaded node, which the loop below has already found to be non-null.
        std::function<void(HXSprite*)> check;
    };
    // Keys match whatever their case, and of two spellings the first in the text wins, so
    // "ZOrder": 3 beats a later "ZORDER": 9. Booleans are strict: 1 and "true" both read as false,
    // which hides the node, whereas leaving "visible" out shows it. Fractions are cut toward zero,
    // so -2.5 becomes -2 and not -3.
    const Case cases[] = {
        {"lower-case key", R"("zorder": 5)", [](HXSprite* n) { EXPECT_EQ(n->getZOrder(), 5); }},
        {"first of two spellings", R"("ZOrder": 3, "ZORDER": 9)", [](HXSprite* n) { EXPECT_EQ(n->getZOrder(), 3); }},
        {"visible 1 is not true", R"("visible": 1)", [](HXSprite* n) { EXPECT_FALSE(n->isVisible()); }},
        {"visible \"true\" is not true", R"("visible": "true")", [](HXSprite* n) { EXPECT_FALSE(n->isVisible()); }},
        {"visible absent", "", [](HXSprite* n) { EXPECT_TRUE(n->isVisible()); }},
        {"visible true", R"("visible": true)", [](HXSprite* n) { EXPECT_TRUE(n->isVisible()); }},
        {"tag 3.7", R"("tag": 3.7)", [](HXSprite* n) { EXPECT_EQ(n->getTag(), 3); }},
        {"tag -2.5", R"("tag": -2.5)", [](HXSprite* n) { EXPECT_EQ(n->getTag(), -2); }},
        {"tag out of range", R"("tag": 1e30, "ZOrder": -1e300)",
         [](HXSprite* n) {
             // Numbers beyond int stop at its ends. Converting 1e30 to int directly would be
             // undefined behaviour in C++, so the reader has to limit the value first.
             EXPECT_EQ(n->getTag(), INT_MAX);
             EXPECT_EQ(n->getZOrder(), INT_MIN);
         }},
        {"colour bytes", R"("colorR": 300, "colorG": -1, "opacity": 256)",
         [](HXSprite* n) {
             // Colours wrap to a byte instead of stopping at its ends: 300 - 256 = 44, and -1
             // becomes 255. The absent "colorB" keeps its default of 255.
             EXPECT_EQ(n->getColor(), eng::Color3B(44, 255, 255));
             // 256 wraps to 0, so an opacity one past the top makes the node fully clear, not
             // fully opaque.
             EXPECT_EQ(n->getOpacity(), 0);
         }},
        {"present but of another type", R"("scaleX": "2", "scaleY": null, "rotation": [1], "flipX": 1)",
         [](HXSprite* n) {
             // A scale of the string "2" is neither parsed nor replaced by the default 1; it reads
             // as 0. The null scale and the array given as rotation end the same way.
             EXPECT_EQ(n->getScaleX(), 0.0f);
             EXPECT_EQ(n->getScaleY(), 0.0f);
             EXPECT_EQ(n->getRotation(), 0.0f);
             EXPECT_FALSE(n->isFlipX());
         }},
        {"size beyond float's range", R"("ignoreSize": false, "width": 1e39, "height": 7)",
         [](HXSprite* n) { EXPECT_EQ(n->getContentSize(), eng::Size(0, 7)); }},
        {"defaults", "",
         [](HXSprite* n) {
             // With just a name given, these are the values every absent option falls back to; the
             // 1 here against the 0 of the case with wrong types shows the difference between
             // absent and unusable.
             EXPECT_EQ(n->getScaleX(), 1.0f);
             EXPECT_EQ(n->getAnchorPoint(), eng::Point(0.5f, 0.5f));
             EXPECT_EQ(n->getColor(), eng::Color3B(255, 255, 255));
             EXPECT_EQ(n->getOpacity(), 255);
             EXPECT_TRUE(n->swallowsTouches);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case loads a layout of its own, so no option leaks from one case into the next.
        HXSprite* n = imageWith(c.options);
        // The assertion ends the whole test, not just this case, because the checks use the node
        // without looking.
        ASSERT_TRUE(n);
        c.check(n);
    }
}

// A node that cannot be built takes its children with it, yet the siblings after it are still
// read.
TEST_F(HXLayerJsonReadingTest, UnknownKindsAreLeftOutWithTheirSubtrees) {
    // Unlike option keys, class names are matched by case: "panel" is not "Panel". The other
    // rejects are a class that is not known, a node with no "classname", a skeleton that names no
    // atlas, and one whose "customProperty" is not JSON. That property is JSON held inside a JSON
    // string, hence the escaped quotes.
    HXLayerJson* layer = load(rootWith(
        node("panel", R"("name": "lower")", node("ImageView", R"("name": "inside")")) + "," +
        node("Sprite", R"("name": "unknown")") + "," + R"({"options": {"name": "noClass"}},)" +
        node("RZSpineView", R"("name": "noFiles", "customProperty": "{\"JsonFile\": \"a.json\"}")",
             node("ImageView", R"("name": "underSkeleton")")) + "," +
        node("RZSpineView", R"("name": "badProperty", "customProperty": "{not json")") + "," +
        node("ImageView", R"("name": "kept")")));
    ASSERT_TRUE(layer);
    // "inside" and "underSkeleton" are valid image views, so a count above 1 would mean that
    // children of a rejected node had been moved up to the layer.
    EXPECT_EQ(layer->getSubNodeCount(), 1);
    EXPECT_EQ(layer->getSubKeyByIndex(0), std::string("kept"));
    // The named nodes and the real children are counted apart; a rejected node attached without
    // being registered would show up here alone.
    EXPECT_EQ(layer->getChildrenCount(), 1u);

    // A root of no known kind takes the common options only.
    HXLayerJson* bare = load(R"({"widgetTree": {"options": {"x": 5, "width": 10, "visible": false},
                                 "children": [)" + node("ImageView", R"("name": "child")") + "]}}");
    ASSERT_TRUE(bare);
    // "x" is applied and the absent "y" reads as 0.
    EXPECT_EQ(bare->getPosition(), eng::Point(5, 0));
    EXPECT_FALSE(bare->isVisible());
    // The width of 10 is not taken: size is no common option, so the layer keeps the full 1363 x
    // 768.
    EXPECT_EQ(bare->getContentSize(), eng::Size(1363, 768));
    EXPECT_TRUE(bare->getSubSpriteByKey("child"));
}

// A child's "x" and "y" are offsets from the parent's anchor point, while node positions count
// from the parent's lower left corner. The reader therefore adds anchor times parent size to them.
TEST_F(HXLayerJsonReadingTest, ChildrenCountFromTheirParentsAnchorPoint) {
    struct Case {
        float ax, ay;
        eng::Point expected;
    };
    // With a 100 x 50 parent and a child at (10, 20), the centre anchor gives 50 + 10 = 60 and 25
    // + 20 = 45. Anchor (0, 0) adds nothing, and (1, 0.2) gives 100 + 10 = 110 and 10 + 20 = 30.
    // The uneven last case would catch the two axes being swapped.
    for (const Case& c : {Case{0.5f, 0.5f, {60, 45}}, Case{0, 0, {10, 20}}, Case{1, 0.2f, {110, 30}}}) {
        const std::string anchor =
            R"("anchorPointX": )" + std::to_string(c.ax) + R"(, "anchorPointY": )" + std::to_string(c.ay);
        HXLayerJson* layer = load(rootWith(node("Panel", R"("name": "p", "width": 100, "height": 50, )" + anchor,
                                                node("ImageView", R"("name": "c", "x": 10, "y": 20)"))));
        ASSERT_TRUE(layer);
        HXSprite* child = layer->getSubSpriteByKey("c");
        EXPECT_EQ(child->getPosition(), c.expected) << c.ax << "," << c.ay;
        // The saved position must hold the converted place, not the raw "x" and "y" of the layout.
        EXPECT_EQ(child->getSavedPosition(), c.expected) << c.ax << "," << c.ay;
    }

    // The design-sized root, anchored at its centre, puts (0, 0) at the
    // middle of the screen; its own "x" and "y" place the layer.
    HXLayerJson* screen = load(R"({"widgetTree": {"classname": "Panel",
        "options": {"width": 1363, "height": 768, "x": 0, "y": 0},
        "children": [)" + node("ImageView", R"("name": "centre", "rotation": 30, "scaleX": 2, "ZOrder": 4)") +
                               "]}}");
    ASSERT_TRUE(screen);
    HXSprite* centre = screen->getSubSpriteByKey("centre");
    // Half of 1363 is 681.5, so the place is kept as a fraction and not rounded to a whole pixel.
    EXPECT_EQ(centre->getPosition(), eng::Point(681.5f, 384));
    // Going through world space also counts the layer's own placement, so a root shifted off the
    // origin would fail here even if the child's local position were right.
    EXPECT_EQ(centre->convertToWorldSpace({0, 0}) + eng::Point(centre->getContentSize().width / 2, 0),
              eng::Point(681.5f, 384));
    // Rotation, scale and z-order are saved from the layout as well, alongside the position.
    EXPECT_EQ(centre->getSavedRotate(), 30.0f);
    EXPECT_EQ(centre->getSavedScaleX(), 2.0f);
    EXPECT_EQ(centre->getSavedZOrder(), 4);
    EXPECT_EQ(screen->getContentSize(), eng::Size(1363, 768));
}

// One layout holds a node of several kinds, and each is fetched through the lookup for its type,
// which checks both the class built and its particular options.
TEST_F(HXLayerJsonReadingTest, NodeKindsBecomeTheToolkitsNodes) {
    image("ui/bg.png", 30, 20);
    // Just the background and the normal button picture are made here. The pressed and disabled
    // pictures are named in the layout without being written, and the button must still load.
    image("ui/btn.png", 12, 6);
    testsupport::writeFile(m_dir.file("digits.fnt"), "");
    HXLayerJson* layer = load(rootWith(
        node("Panel", R"("name": "panel", "width": 80, "height": 40, "clipAble": true)") + "," +
        node("ImageView", R"("name": "image", "fileNameData": {"path": "ui/bg.png"}, "flipY": true)") + "," +
        node("ImageView", R"("name": "sized", "fileNameData": {"path": "ui/bg.png"}, "ignoreSize": false,
                              "width": 40, "height": 30)") + "," +
        node("Button", R"("name": "button", "normalData": {"path": "ui/btn.png"},
                          "pressedData": {"path": "ui/btn_down.png"}, "disabledData": {"path": "ui/btn_off.png"},
                          "text": "Go", "textColorR": 10, "fontSize": 14)") + "," +
        node("Button", R"("name": "plainButton", "normalData": {"path": "ui/btn.png"})") + "," +
        node("Label", R"("name": "label", "text": "Hello", "fontSize": 12, "areaWidth": 200, "areaHeight": 0,
                         "hAlignment": 2, "colorG": 0)") + "," +
        node("Label", R"("name": "boxed", "text": "Hi", "areaWidth": 90, "areaHeight": 30, "vAlignment": 7)") + "," +
        node("LabelBMFont", R"("name": "bitmap", "text": "12", "colorB": 7)")));
    ASSERT_TRUE(layer);

    HXLayer* panel = layer->getSubLayerByKey("panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getContentSize(), eng::Size(80, 40));
    EXPECT_TRUE(panel->isClipAreaEnabled());
    EXPECT_TRUE(panel->swallowsTouches);

    HXSprite* image = layer->getSubSpriteByKey("image");
    EXPECT_TRUE(shows(image, "ui/bg.png"));
    // Without "ignoreSize": false the node takes its picture's 30 x 20.
    EXPECT_EQ(image->getContentSize(), eng::Size(30, 20));
    EXPECT_TRUE(image->isFlipY());
    EXPECT_FALSE(image->clickEffect);  // image views have no press effect
    // The same 30 x 20 picture, but with "ignoreSize" false the layout's width and height win.
    EXPECT_EQ(layer->getSubSpriteByKey("sized")->getContentSize(), eng::Size(40, 30));

    HXButton* button = layer->getSubButtonByKey("button");
    ASSERT_TRUE(button);
    EXPECT_TRUE(shows(button, "ui/btn.png"));
    EXPECT_TRUE(button->clickAble);
    EXPECT_FALSE(button->clickEffect);  // it has a pressed image instead
    EXPECT_EQ(button->getTitleControl()->getString(), "Go");
    // "textColorR" sets one channel; the two left out stay at 255.
    EXPECT_EQ(button->getTitleControl()->getColor(), eng::Color3B(10, 255, 255));
    EXPECT_EQ(button->getTitleControl()->getFontSize(), 14.0f);
    // With no "pressedData" there is no picture to switch to, so the press effect stays on.
    EXPECT_TRUE(layer->getSubButtonByKey("plainButton")->clickEffect);

    eng::LabelTTF* label = layer->getSubLabelByKey("label");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), "Hello");
    EXPECT_EQ(label->getDimensions(), eng::Size());  // a box needs both sides
    // Code 2 means right-aligned.
    EXPECT_EQ(label->getHorizontalAlignment(), eng::TextHAlignment::Right);
    EXPECT_EQ(label->getColor(), eng::Color3B(255, 0, 255));
    eng::LabelTTF* boxed = layer->getSubLabelByKey("boxed");
    // Both sides are given here, so the box is used, unlike the 200 x 0 of the label before.
    EXPECT_EQ(boxed->getDimensions(), eng::Size(90, 30));
    EXPECT_EQ(boxed->getVerticalAlignment(), eng::TextVAlignment::Center);  // 7 is no code

    eng::LabelBMFont* bitmap = layer->getSubLabelBMFontByKey("bitmap");
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->getString(), "12");
    EXPECT_EQ(bitmap->getColor(), eng::Color3B(255, 255, 7));
}

// Text is drawn into a texture of the font size and box, so sizes no layout
// can mean fall back to the defaults instead of reaching the drawing.
TEST_F(HXLayerJsonReadingTest, TextSizesOutOfRangeFallBack) {
    // Opened before the load so that it counts the messages written while the nodes are built.
    eng::LogCapture log;
    HXLayerJson* layer = load(rootWith(
        node("Label", R"("name": "wide", "text": "x", "areaWidth": 1e39, "areaHeight": 10, "fontSize": 1e30)") + "," +
        node("Label", R"("name": "tall", "text": "x", "areaWidth": 10, "areaHeight": 5000, "fontSize": -3)") + "," +
        node("Label", R"("name": "fits", "text": "x", "areaWidth": 4096, "areaHeight": 1, "fontSize": 512)") + "," +
        node("Button", R"("name": "button", "text": "x", "fontSize": 0)")));
    ASSERT_TRUE(layer);
    // One bad side drops the whole box: "wide" has a usable height of 10 and "tall" a usable width
    // of 10, yet neither is kept. Font sizes that are too large or negative both become 20.
    for (const char* name : {"wide", "tall"}) {
        EXPECT_EQ(layer->getSubLabelByKey(name)->getDimensions(), eng::Size()) << name;
        EXPECT_EQ(layer->getSubLabelByKey(name)->getFontSize(), 20.0f) << name;
    }
    // These values must pass untouched: a side of 4096, a side of 1 and a font size of 512 are
    // still accepted, while 5000 above is not.
    EXPECT_EQ(layer->getSubLabelByKey("fits")->getDimensions(), eng::Size(4096, 1));
    EXPECT_EQ(layer->getSubLabelByKey("fits")->getFontSize(), 512.0f);
    EXPECT_EQ(layer->getSubButtonByKey("button")->getTitleControl()->getFontSize(), 20.0f);
    // Two lines each for "wide" and "tall", one for the box and one for the font size, plus one
    // for the button's font size of 0. "fits" must add none.
    EXPECT_EQ(log.count("out of range"), 5u);
}

// A label or title without a box of its own is as large as its text: a
// text that could be larger than the drawing can hold (here a 4 KB layout
// asking for a picture of over 2 GB) is wrapped and cut to a bounded box.
TEST_F(HXLayerJsonReadingTest, TextWithoutABoxIsBoundedInWidthAndLines) {
    // At font size 512, 4000 wide letters on one line would run to a very long picture, so this
    // text tests the width limit.
    const std::string letters(4000, 'W');
    std::string lines;
    // The doubled backslash leaves a JSON escape in the layout text, which the parser turns into a
    // line break; a real line break inside a JSON string would be invalid. Sixty lines at size 40
    // need at least 2400 pixels, more than the 2048 allowed.
    for (int i = 0; i < 60; ++i) lines += "line\\n";
    HXLayerJson* layer = load(rootWith(
        node("Label", R"("name": "long", "fontSize": 512, "text": ")" + letters + R"(")") + "," +
        node("Label", R"("name": "lines", "fontSize": 40, "text": ")" + lines + R"(")") + "," +
        node("Button", R"("name": "title", "fontSize": 512, "text": ")" + letters + R"(")") + "," +
        node("Label", R"("name": "short", "fontSize": 40, "text": "Play")")));
    ASSERT_TRUE(layer);
    // Measures the texture and not the node, as the texture is what takes the memory. A missing
    // texture gives an empty size, so the comparisons fail instead of reading through null.
    const auto drawn = [](const eng::Sprite* text) {
        return text->getTexture() ? eng::Size(text->getTexture()->getPixelsWide(), text->getTexture()->getPixelsHigh())
                                  : eng::Size();
    };
    for (const eng::Sprite* text : std::initializer_list<const eng::Sprite*>{
             layer->getSubLabelByKey("long"), layer->getSubButtonByKey("title")->getTitleControl()}) {
        // The long text is wrapped at 2048 and its lines are then cut at 2048, for a label and for
        // a button's title alike.
        EXPECT_EQ(drawn(text), eng::Size(2048, 2048));
    }
    const eng::Size lined = drawn(layer->getSubLabelByKey("lines"));
    EXPECT_LT(lined.width, 400) << "a short line is as wide as it is";
    // Height is cut by itself: the many short lines reach the limit while the width stays that of
    // the text.
    EXPECT_EQ(lined.height, 2048);
    const eng::LabelTTF* play = layer->getSubLabelByKey("short");
    EXPECT_EQ(play->getDimensions(), eng::Size()) << "a text of a usual size keeps its own size";
    // The bounds are loose because the exact width depends on the font in use.
    EXPECT_GT(drawn(play).width, 60);
    EXPECT_LT(drawn(play).width, 160);
}

TEST_F(HXLayerJsonReadingTest, MissingImagesAndFramesShowAStandInOfTheirSize) {
    // Sheets count only when both lists match: one plist but two images
    // means every path is a file.
    image("frames/one.png", 5, 5);
    // The text ends with a comma, so it has to be followed by another member of the root object.
    const std::string unmatched = R"("textures": ["sheet.plist"], "texturesPng": ["sheet.png", "other.png"],)";
    HXLayerJson* files = load(rootWith(node("ImageView", R"("name": "a", "fileNameData": {"path": "frames/one.png"})"),
                                       unmatched));
    ASSERT_TRUE(files);
    EXPECT_TRUE(shows(files->getSubSpriteByKey("a"), "frames/one.png"));

    struct Case {
        const char* label;
        std::string extra;
        const char* logged;
    };
    // The same missing name is reported in two ways: without sheets it is looked for as a file,
    // and with matching lists it is looked for as a frame.
    const Case cases[] = {
        {"missing file", "", "no image gone.png"},
        {"frame not in the sheets", R"("textures": ["sheet.plist"], "texturesPng": ["sheet.png"],)",
         "no sprite frame gone.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        eng::LogCapture log;
        HXLayerJson* layer = load(rootWith(node("ImageView", R"("name": "a", "fileNameData": {"path": "gone.png"},
                                                                 "ignoreSize": false, "width": 8, "height": 9)") +
                                               "," + node("Button", R"("name": "b", "normalData": {"path": "gone.png"})"),
                                           c.extra));
        ASSERT_TRUE(layer);
        // A picture of the node's size stands in, not the clear placeholder,
        // so that the gap shows; a button without a size gets a default one.
        const auto standsIn = [](const eng::Sprite* sprite, int width, int height) {
            const eng::Texture2D* shown = sprite->getTexture();
            return shown && shown != texture(kPlaceholder) && shown->getPixelsWide() == width &&
                   shown->getPixelsHigh() == height;
        };
        HXSprite* a = layer->getSubSpriteByKey("a");
        EXPECT_TRUE(standsIn(a, 8, 9));
        // The name asked for is kept although another picture is shown, so the node still tells
        // which file it lacks.
        EXPECT_EQ(a->getSpriteFileName(), "gone.png");
        EXPECT_EQ(a->getContentSize(), eng::Size(8, 9));
        EXPECT_TRUE(standsIn(layer->getSubSpriteByKey("b"), 64, 64));
        EXPECT_TRUE(log.contains(c.logged));
        // A copy, as the layout's replacements make, shows it too.
        auto* copy = dynamic_cast<HXSprite*>(a->clone(false, false));
        ASSERT_TRUE(copy);
        EXPECT_TRUE(standsIn(copy, 8, 9));
        EXPECT_EQ(copy->getSpriteFileName(), "gone.png");
    }

    // A stand-in is bounded: a side of 1e10 would not fit an int, and
    // 40000 x 40000 would take 6.4 GB. The node keeps the size it was given.
    HXLayerJson* huge = load(rootWith(
        node("ImageView", R"("name": "far", "fileNameData": {"path": "gone.png"}, "ignoreSize": false,
                             "width": 1e10, "height": 40000)") + "," +
        node("ImageView", R"("name": "odd", "fileNameData": {"path": "gone.png"}, "width": -5, "height": 0.5)")));
    ASSERT_TRUE(huge);
    const eng::Texture2D* far = huge->getSubSpriteByKey("far")->getTexture();
    // Each side is limited separately to 2048, and the proportions of the node are not kept.
    EXPECT_EQ(far->getPixelsWide(), 2048);
    EXPECT_EQ(far->getPixelsHigh(), 2048);
    EXPECT_EQ(huge->getSubSpriteByKey("far")->getContentSize(), eng::Size(1e10f, 40000));
    const eng::Texture2D* odd = huge->getSubSpriteByKey("odd")->getTexture();
    // Neither -5 nor 0.5 makes a whole pixel, so both sides take the default of 64 instead of
    // asking for an empty or negative texture.
    EXPECT_EQ(odd->getPixelsWide(), 64);
    EXPECT_EQ(odd->getPixelsHigh(), 64);
}

TEST_F(HXLayerJsonReadingTest, SpriteSheetsBesideTheLayoutGiveTheFrames) {
    image("ui/sheet.png", 16, 16);
    write("ui/sheet.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
<key>star.png</key><dict><key>frame</key><string>{{0,0},{6,4}}</string><key>offset</key><string>{0,0}</string>
<key>sourceSize</key><string>{6,4}</string><key>rotated</key><false/></dict>
</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>
)");
    HXLayerJson* layer = load(rootWith(node("ImageView", R"("name": "star", "fileNameData": {"path": "star.png"})"),
                                       R"("textures": ["sheet.plist"], "texturesPng": ["sheet.png"],)"),
                              "ui/screen.json");
    ASSERT_TRUE(layer);
    HXSprite* star = layer->getSubSpriteByKey("star");
    // The size comes from the 6 x 4 frame and not from the 16 x 16 sheet.
    EXPECT_EQ(star->getContentSize(), eng::Size(6, 4));
    // The sprite draws from the shared sheet texture; no picture is cut out for the frame.
    EXPECT_EQ(star->getTexture(), texture("ui/sheet.png"));
    EXPECT_TRUE(eng::SpriteFrameCache::shared().spriteFrameByName("star.png"));  // stays after the layer
}

TEST_F(HXLayerJsonReadingTest, UnreadableLayoutsGiveNoLayerAndALogLine) {
    struct Case {
        const char* label;
        std::string text;
        const char* logged;
    };
    // Valid JSON is not enough: an array is refused like broken text, and an object still needs a
    // "widgetTree" that is itself an object.
    const Case cases[] = {
        {"not JSON", "{\"widgetTree\": {", "is not a JSON object"},
        {"an array", "[1, 2]", "is not a JSON object"},
        {"no widget tree", R"({"textures": []})", "has no \"widgetTree\""},
        {"widget tree of another type", R"({"widgetTree": "Panel"})", "has no \"widgetTree\""},
        {"empty", "", "is not a JSON object"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps an earlier case's message from satisfying a later
        // one.
        eng::LogCapture log;
        EXPECT_EQ(load(c.text), nullptr) << c.label;
        EXPECT_TRUE(log.contains(c.logged)) << c.label;
    }
    eng::LogCapture log;
    // Calls create directly, because this case needs a path at which no file has been written.
    EXPECT_EQ(HXLayerJson::create(m_dir.file("none.json")), nullptr);
    EXPECT_TRUE(log.contains("cannot be read"));

    // Blanks and control bytes ahead of the value are skipped.
    EXPECT_TRUE(load("\x01\x1f \n" + rootWith("")));
}

}  // namespace
