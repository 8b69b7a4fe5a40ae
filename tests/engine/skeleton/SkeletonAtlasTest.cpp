/*
 * Parses atlas text, from fixture files and from inline strings, and checks the pages, regions and
 * texture coordinates that come out. Parsing reads the whole text first, then hands each page to
 * the page hooks, and works out the coordinates from the page size the hooks leave behind.
 * Destroying the atlas gives its pages back through the hooks. The hooks are shared by the whole
 * program, so a test that sets its own has to restore the earlier ones.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "tests/engine/skeleton/SkeletonTestData.h"

namespace {

using eng::AtlasFilter;
using eng::AtlasRegion;
using eng::SkeletonAtlas;
using skeletontest::fixture;
using skeletontest::RecordingPageHooks;

std::unique_ptr<SkeletonAtlas> parse(const std::string& text, const std::string& directory = "") {
    return SkeletonAtlas::createFromText(text.data(), text.size(), directory);
}

TEST(SkeletonAtlas, ReadsPagesAndRegionsFromAFile) {
    // Declared before the atlas and so destroyed after it: the recorder is still there when the
    // atlas gives its page back.
    RecordingPageHooks hooks;
    auto atlas = SkeletonAtlas::createFromFile(fixture("hero.atlas"));
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->getPages().size(), 1u);
    const eng::AtlasPage& page = *atlas->getPages()[0];
    EXPECT_EQ(page.name, "hero.png");
    EXPECT_EQ(page.path, fixture("hero.png"));
    EXPECT_EQ(page.width, 8);
    EXPECT_EQ(page.height, 4);
    EXPECT_EQ(page.format, "RGBA8888");
    EXPECT_EQ(page.minFilter, AtlasFilter::Nearest);
    EXPECT_EQ(page.magFilter, AtlasFilter::Nearest);
    EXPECT_FALSE(page.repeatX || page.repeatY);

    const AtlasRegion* body = atlas->findRegion("body");
    ASSERT_TRUE(body);
    // Regions point at the atlas's own page object, so a region's page is good only as long as the
    // atlas lives.
    EXPECT_EQ(body->page, &page);
    EXPECT_FALSE(body->rotate);
    EXPECT_EQ(body->width, 4);
    // The packer cut a transparent border off a 6 pixel wide image and kept 4; the offsets tell
    // where the kept part sits in the original.
    EXPECT_EQ(body->originalWidth, 6);
    EXPECT_FLOAT_EQ(body->offsetX, 1);
    EXPECT_FLOAT_EQ(body->offsetY, 1);
    // Right edge over page width, 4 / 8, and the far vertical edge over page height, 4 / 4.
    EXPECT_FLOAT_EQ(body->u2, 0.5f);
    EXPECT_FLOAT_EQ(body->v2, 1.0f);

    // Turned regions cover height x width pixels of the page.
    const AtlasRegion* fist = atlas->findRegion("fist");
    ASSERT_TRUE(fist);
    EXPECT_TRUE(fist->rotate);
    EXPECT_EQ(fist->width, 4);
    EXPECT_EQ(fist->height, 2);
    // Width and height stay those of the upright image, 4 x 2, while the coordinates span 2 x 4
    // page pixels from (4, 0): u runs from 4 / 8 to 6 / 8 and v from 0 / 4 to 4 / 4.
    EXPECT_FLOAT_EQ(fist->u, 0.5f);
    EXPECT_FLOAT_EQ(fist->v, 0.0f);
    EXPECT_FLOAT_EQ(fist->u2, 0.75f);
    EXPECT_FLOAT_EQ(fist->v2, 1.0f);
    EXPECT_EQ(fist->index, -1);
    EXPECT_EQ(atlas->findRegion("missing"), nullptr);
}

TEST(SkeletonAtlas, AsksTheHooksOncePerPageAndGivesEachPageBack) {
    RecordingPageHooks hooks;
    // The empty line ends the first page, so "two.png" is read as a page name and not as another
    // region.
    const std::string text =
        "one.png\nsize: 4,4\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: xy\na\n  xy: 0, 0\n  size: 2, 2\n"
        "\ntwo.png\nsize: 4,4\nformat: RGBA4444\nfilter: Nearest,Nearest\nrepeat: x\nb\n  xy: 2, 2\n  size: 2, 2\n";
    {
        auto atlas = parse(text, "game/skeleton");
        ASSERT_TRUE(atlas);
        // The extra parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        EXPECT_EQ(hooks.loaded(), (std::vector<std::string>{"game/skeleton/one.png", "game/skeleton/two.png"}));
        EXPECT_TRUE(hooks.disposed().empty());
        EXPECT_TRUE(atlas->getPages()[0]->repeatY);
        EXPECT_EQ(atlas->getPages()[0]->magFilter, AtlasFilter::Linear);
        EXPECT_FALSE(atlas->getPages()[1]->repeatY);
        EXPECT_EQ(atlas->findRegion("b")->page, atlas->getPages()[1].get());
    }
    // The block above has ended and taken the atlas with it, so both pages must be back, in the
    // order they were loaded.
    EXPECT_EQ(hooks.disposed(), hooks.loaded());
}

TEST(SkeletonAtlas, PageHookSizeGivesTheTextureCoordinates) {
    // A host whose texture is twice the size the text says.
    const eng::AtlasPageHooks previous = eng::atlasPageHooks();
    eng::setAtlasPageHooks({[](eng::AtlasPage& page, const std::string&) {
                                page.width = 16;
                                page.height = 8;
                            },
                            nullptr});
    auto atlas = parse("p.png\nsize: 8,4\nr\n  xy: 4, 2\n  size: 4, 2\n");
    // Restored before the first assertion, since a failing ASSERT returns at once and would leave
    // the hook set for later tests.
    eng::setAtlasPageHooks(previous);
    ASSERT_TRUE(atlas);
    const AtlasRegion* r = atlas->findRegion("r");
    // The coordinates use the hook's 16 x 8: 4 / 16, 2 / 8, 8 / 16 and 4 / 8. With the 8 x 4 of
    // the text they would be 0.5, 0.5, 1 and 1.
    EXPECT_FLOAT_EQ(r->u, 0.25f);
    EXPECT_FLOAT_EQ(r->v, 0.25f);
    EXPECT_FLOAT_EQ(r->u2, 0.5f);
    EXPECT_FLOAT_EQ(r->v2, 0.5f);
}

// The newer spelling (bounds/offsets, rotation in degrees, tab indents) and
// the one-region text the toolkit writes around a single image (a leading
// empty line, sizes printed with decimals) read like the older one.
TEST(SkeletonAtlas, AcceptsTheNewerSpellingAndTheSlotTextureText) {
    RecordingPageHooks hooks;
    auto newer = parse(
        "page.png\n\tsize: 64, 32\n\tfilter: Linear, Linear\n\tpma: true\n"
        "arm\n\tbounds: 2, 4, 10, 20\n\toffsets: 1, 2, 12, 24\n\trotate: 90\n"
        "leg\n\tbounds: 20, 4, 5, 6\n");
    ASSERT_TRUE(newer);
    EXPECT_TRUE(newer->getPages()[0]->premultipliedAlpha);
    const AtlasRegion* arm = newer->findRegion("arm");
    ASSERT_TRUE(arm);
    // "bounds" packs x, y, width and height into one line; "offsets" packs the two offsets and the
    // original size.
    EXPECT_EQ(arm->x, 2);
    EXPECT_EQ(arm->y, 4);
    EXPECT_EQ(arm->width, 10);
    EXPECT_EQ(arm->height, 20);
    EXPECT_FLOAT_EQ(arm->offsetX, 1);
    EXPECT_FLOAT_EQ(arm->offsetY, 2);
    EXPECT_EQ(arm->originalWidth, 12);
    EXPECT_EQ(arm->originalHeight, 24);
    EXPECT_TRUE(arm->rotate);
    const AtlasRegion* leg = newer->findRegion("leg");
    ASSERT_TRUE(leg);
    EXPECT_FALSE(leg->rotate);
    EXPECT_EQ(leg->originalWidth, 5);  // no offsets: the whole image

    const std::string slotText =
        "\nshirt.png\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\nhxattachment\n  rotate: false\n"
        "  xy: 0, 0\n  size: 128.000000, 64.000000\n  orig: 128.000000, 64.000000\n  offset: 0, 0\n  index: -1\n";
    auto slot = parse(slotText);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->getPages()[0]->path, "shirt.png");
    const AtlasRegion* image = slot->findRegion("hxattachment");
    ASSERT_TRUE(image);
    // Sizes written as 128.000000 have to come out as whole pixels.
    EXPECT_EQ(image->width, 128);
    EXPECT_EQ(image->originalHeight, 64);
}

TEST(SkeletonAtlas, BrokenOrMissingTextYieldsNoneAndALogLine) {
    RecordingPageHooks hooks;
    // `what` labels a failure, and `logged` is a piece of the expected log line, not all of it.
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    } cases[] = {
        {"a number that is not one", "p.png\nsize: 8,4\nr\n  xy: a, 0\n", "atlas line 4"},
        {"too few numbers", "p.png\nsize: 8,4\nr\n  size: 4\n", "\"size\" needs 2 numbers"},
        {"an original size beyond int range", "p.png\nsize: 8,4\nr\n  offsets: 0, 0, 1e30, 4\n",
         "\"offsets\" needs 4 numbers"},
        {"an unknown repeat", "p.png\nrepeat: sideways\n", "expected none, x, y or xy"},
        {"an unknown filter", "p.png\nfilter: Blurry,Linear\n", "a filter pair"},
        {"no page at all", "\n\n", "no page"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a line logged by an earlier one cannot satisfy the
        // check.
        eng::LogCapture log;
        EXPECT_EQ(parse(c.text), nullptr) << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what;
    }
    // Several cases have a good page name and size before the fault, yet the hooks saw none of
    // them: loading waits until the whole text has parsed.
    EXPECT_TRUE(hooks.loaded().empty());  // no page of a broken atlas is loaded

    eng::LogCapture log;
    EXPECT_EQ(SkeletonAtlas::createFromFile(fixture("no-such.atlas")), nullptr);
    EXPECT_TRUE(log.contains("cannot read"));
    EXPECT_EQ(SkeletonAtlas::createFromText(nullptr, 0, ""), nullptr);
}

}  // namespace
