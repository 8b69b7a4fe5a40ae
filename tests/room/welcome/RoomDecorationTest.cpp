/*
 * Drives the built room through notifications, saved choices and taps, then reads back picture
 * file names, panel visibility, particle counts and sounds from the live layout. What the build
 * reads, such as the saved designs, the panel flags and the room position, is set before
 * enterRoom. A choice stored after that call is followed by a posted notification, which makes the
 * standing room take it up. Animated results are read after advance has stepped the frames they
 * need.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/containers/String.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/Sprite.h"
#include "engine/platform/NotificationCenter.h"
#include "room/goods/PotSprite.h"
#include "engine/containers/Boxed.h"
#include "shell/save/DataPortal.h"
#include "room/store/GameStore.h"
#include "shell/scene/SceneManager.h"
#include "shell/state/GameManager.h"
#include "tests/room/welcome/RoomSceneTest.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXButton.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

// The room's side of decoration: the picture swaps by kind, the decorate
// items and their taps, the sparkles, the shop button.
namespace roomtest {
namespace {

// The helpers look nodes up by layout key in the current room, so enterRoom has to come first:
// layout() follows the room pointer without a check.
class RoomDecorationTest : public RoomSceneTest {
protected:
    HXLayerJson* layout() const { return room->getLayerJson(); }
    // A missing key gives "(none)", so a comparison fails with a readable text instead of
    // following a null sprite.
    std::string pictureOf(const std::string& name) const {
        HXSprite* sprite = layout()->getSubSpriteByKey(name);
        return sprite ? sprite->getSpriteFileName() : "(none)";
    }
    // The key travels as a boxed string, and a null key posts the notification with no object.
    static void post(const char* name, const char* key) {
        eng::NotificationCenter::shared().postNotification(name, key ? eng::String::create(key) : nullptr);
    }
    // Counts direct children alone, each cast adding 0 or 1. A particle system deeper down is not
    // seen, so callers pass the exact node that should hold the sparkle.
    static int particlesUnder(const eng::Node* node) {
        int count = 0;
        for (const eng::Node* child : node->getChildren()) count += dynamic_cast<const eng::ParticleSystem*>(child) != nullptr;
        return count;
    }
    // Item 6 is looked up as "D006", and child 0 is the panel's first child. The result is null
    // when the panel is missing, has too few children, or the child is no HXSprite, so callers
    // assert it before use.
    HXSprite* decorateItem(int item, size_t child = 0) const {
        eng::Node* panel = layout()->getSubNodeByKey(HXUtils::stringAddInt("D", item, 3));
        return panel && panel->getChildrenCount() > child ? dynamic_cast<HXSprite*>(panel->getChildren()[child]) : nullptr;
    }
};

TEST_F(RoomDecorationTest, EachKindSwapsItsPicturesByItsRule) {
    enterRoom(false);
    struct Case {
        const char* notification;
        const char* key;
        const char* stem;
        int count;
        const char* first;
        const char* others;
    };
    // The digits of the key become the picture number, and the stem with the count names the
    // sprites to check: C004 is expected as chair/004.png on chair01 to chair06. For the
    // tablecloth and the pots the first piece has a picture of its own and the rest share another,
    // so P003 gives teapot01 003.png and teapot02 and teapot03 003_cup.png.
    const Case cases[] = {
        {"changetableCloth", "T002", "tabtale", 9, "tablecloth/002.png", "tablecloth/002_p.png"},
        {"changechair", "C004", "chair", 6, "chair/004.png", "chair/004.png"},
        {"changecupmat", "M003", "cupmat", 6, "cupmat/003.png", "cupmat/003.png"},
        {"changesaucer", "S008", "saucer", 6, "saucer/008.png", "saucer/008.png"},
        {"changeteapot", "P003", "teapot", 3, "teapot/003.png", "teapot/003_cup.png"},
        {"changecoffeepot", "F005", "cofeepot", 3, "coffeepot/005.png", "coffeepot/005_coffeecup.png"},
        {"changejuicejug", "J006", "juicejug", 3, "juicejug/006.png", "juicejug/006_juiceglass.png"},
    };
    const std::string folder = "game/02_main/decoration/";
    for (const Case& c : cases) {
        post(c.notification, c.key);
        for (int i = 1; i <= c.count; ++i) {
            const std::string name = HXUtils::stringAddInt(c.stem, i, 2);
            EXPECT_EQ(pictureOf(name), folder + (i == 1 ? c.first : c.others)) << c.key << " " << name;
        }
    }
    // The pots stay the live goods and keep their type.
    auto* teapot = dynamic_cast<PotSprite*>(layout()->getSubNodeByKey("teapot01"));
    // The cast gives null for a missing node or one of another class, so a pot replaced by a plain
    // sprite stops the test here.
    ASSERT_TRUE(teapot);
    EXPECT_EQ(teapot->getPotType(), PotSprite::kTeapot);
}

// The teapot has to be filled and its design chosen before the build, so that the cup already
// holds its one tea sprite when the new design arrives.
TEST_F(RoomDecorationTest, AChosenTeapotRedrawsItsTeaInTheNewCups) {
    DataPortal::getInstance()->setTeapot(1);
    GameManager::sharedGameManager()->setTeapot("P001");
    enterRoom(false);
    eng::Node* cup = layout()->getSubNodeByKey("teapot02");
    ASSERT_TRUE(cup);
    ASSERT_EQ(cup->getChildrenCount(), 1u);
    // As the shop does: the choice is stored, then told.
    GameManager::sharedGameManager()->setTeapot("P005");
    post("changeteapot", "P005");
    // Still one child: the redraw has to replace the old tea, not lay a second sprite over it.
    ASSERT_EQ(cup->getChildrenCount(), 1u);
    auto* tea = dynamic_cast<eng::Sprite*>(cup->getChildren()[0]);
    ASSERT_TRUE(tea && tea->getTexture());
    // Textures are compared by pointer, which works because the cache hands back the same object
    // for a path it has already loaded.
    EXPECT_EQ(tea->getTexture(), eng::TextureCache::shared()->addImage("game/02_main/decoration/teapot/005_cup01.png"));
}

// No notification is posted here, so the pictures can come from the build alone. The saucer was
// not chosen and is expected at number 001.
TEST_F(RoomDecorationTest, TheSavedChoicesDressTheRoomWhenItIsBuilt) {
    GameManager* game = GameManager::sharedGameManager();
    game->setTableCloth("T007");
    game->setChair("C002");
    game->setCoffeepot("F004");
    game->setDecorateVisible("D003", true);
    enterRoom(false);
    EXPECT_EQ(pictureOf("tabtale01"), "game/02_main/decoration/tablecloth/007.png");
    EXPECT_EQ(pictureOf("tabtale05"), "game/02_main/decoration/tablecloth/007_p.png");
    EXPECT_EQ(pictureOf("chair06"), "game/02_main/decoration/chair/002.png");
    EXPECT_EQ(pictureOf("cofeepot01"), "game/02_main/decoration/coffeepot/004.png");
    EXPECT_EQ(pictureOf("saucer01"), "game/02_main/decoration/saucer/001.png");
    EXPECT_TRUE(layout()->getSubNodeByKey("D003")->isVisible());
    EXPECT_FALSE(layout()->getSubNodeByKey("D004")->isVisible());
}

// Visibility follows the stored flags while the sparkle follows the posted key. D011 is therefore
// shown without one, and D004 has both.
TEST_F(RoomDecorationTest, ResetDecorateShowsThePanelsByTheirFlagsAndSparklesOnlyTheChosenOne) {
    enterRoom(false);
    GameManager* game = GameManager::sharedGameManager();
    game->setDecorateVisible("D004", true);
    game->setDecorateVisible("D011", true);
    post("resetdecorate", "D004");
    for (int n = 1; n <= 11; ++n) {
        const std::string key = HXUtils::stringAddInt("D", n, 3);
        eng::Node* panel = layout()->getSubNodeByKey(key);
        EXPECT_EQ(panel->isVisible(), n == 4 || n == 11) << key;
        // The sparkles hang on the panel's children, not on the panel, so each child is counted by
        // itself.
        for (eng::Node* child : panel->getChildren()) EXPECT_EQ(particlesUnder(child), n == 4 ? 1 : 0) << key;
    }
}

TEST_F(RoomDecorationTest, DecorateItemsAnimateWhenTappedAndAnswerAgainAfterwards) {
    GameManager* game = GameManager::sharedGameManager();
    for (int n = 1; n <= 11; ++n) game->setDecorateVisible(HXUtils::stringAddInt("D", n, 3).c_str(), true);
    GameManager::sharedGameManager()->m_roomPosition = {-1000, 0};
    enterRoom(false);
    struct Case {
        int item;
        int tag;
        const char* sound;  // null: none
        float seconds;
    };
    // Items 3 and 4 share tag 4004 and a length of 1.2 s, yet item 3 alone has a sound, and 9 and
    // 11 differ in the same way. The sound therefore has to be checked by item, not by tag.
    for (const Case& c : {Case{1, 4001, "Common:0006", 0.9f}, Case{8, 4002, "Brewlynn:0069", 0.5f},
                          Case{3, 4004, "Brewlynn:0070", 1.2f}, Case{4, 4004, nullptr, 1.2f},
                          Case{9, 4005, nullptr, 1.5f}, Case{11, 4005, "Brewlynn:0071", 1.5f}}) {
        // A "move" value is the distance scrolled, so the room goes to its negative. Asking for
        // the panel's x less 600 brings the panel to about 600 on screen: a panel at 2000 asks for
        // 1400, unless the room's edge stops the pan first.
        eng::NotificationCenter::shared().postNotification("move", eng::Integer::create(static_cast<int>(
            layout()->getSubNodeByKey(HXUtils::stringAddInt("D", c.item, 3))->getPositionX() - 600)));
        // The pan has to end before the tap, because the tap is aimed at where the item stands on
        // screen at that moment.
        advance(1.1);
        HXSprite* item = decorateItem(c.item);
        ASSERT_TRUE(item) << c.item;
        EXPECT_EQ(item->getTag(), c.tag) << c.item;
        // Earlier sounds are dropped so that the counts below belong to this item's tap.
        sound->device->clearCalls();
        // The resting pose is kept to prove that the animation ends where it began; otherwise
        // repeated taps would make the item drift.
        const eng::Point at = item->getPosition();
        const float scale = item->getScaleX(), rotation = item->getRotation();
        tapNode(item);
        // The item is disabled while it animates, which keeps a second tap from starting another
        // run on top.
        EXPECT_FALSE(item->isEnabled()) << c.item;
        // All four sounds are checked, so a wrong one is noticed as well as a missing one. The
        // null test comes first because a std::string must not be compared with a null pointer.
        for (const char* key : {"Common:0006", "Brewlynn:0069", "Brewlynn:0070", "Brewlynn:0071"}) {
            EXPECT_EQ(timesPlayed(key), c.sound && std::string(key) == c.sound ? 1 : 0) << c.item << " " << key;
        }
        advance(c.seconds + 0.1);
        EXPECT_TRUE(item->isEnabled()) << c.item;
        EXPECT_TRUE(samePlace(item->getPosition(), at)) << c.item;
        EXPECT_FLOAT_EQ(item->getScaleX(), scale) << c.item;
        EXPECT_NEAR(item->getRotation(), rotation, 0.01) << c.item;
    }
}

// The light is a child of the lamp found by its tag: the first tap adds it, the second removes it,
// and each has its own sound.
TEST_F(RoomDecorationTest, ALampTappedTwiceLightsAndGoesOut) {
    GameManager::sharedGameManager()->setDecorateVisible("D006", true);
    GameManager::sharedGameManager()->m_roomPosition = {-1800, 0};
    enterRoom(false);
    HXSprite* lamp = decorateItem(6);
    ASSERT_TRUE(lamp);
    tapNode(lamp);
    eng::Node* light = lamp->getChildByTag(4006);
    ASSERT_TRUE(light);
    EXPECT_EQ(dynamic_cast<HXSprite*>(light)->getSpriteFileName(), "game/02_main/decorate/006_a.png");
    EXPECT_EQ(timesPlayed("Brewlynn:0067"), 1);
    // Unlike the animated items, the lamp stays enabled right after the tap.
    EXPECT_TRUE(lamp->isEnabled());
    advance(0.5);
    tapNode(lamp);
    EXPECT_FALSE(lamp->getChildByTag(4006));
    EXPECT_EQ(timesPlayed("Brewlynn:0068"), 1);
}

TEST_F(RoomDecorationTest, AChangedItemSparklesAChairHigherUp) {
    enterRoom(false);
    room->playParticalOnItemChange("chair03");
    room->playParticalOnItemChange("cupmat03");
    // An unknown key has to pass without effect; the test would crash here if the missing node
    // were followed.
    room->playParticalOnItemChange("nothing");
    // The height is a fraction of the node's own height: on a node 200 high, a chair's sparkle
    // sits at 150 and a cup mat's at 100.
    for (const auto& [name, height] : {std::pair{"chair03", 0.75f}, std::pair{"cupmat03", 0.5f}}) {
        eng::Node* node = layout()->getSubNodeByKey(name);
        ASSERT_EQ(particlesUnder(node), 1) << name;
        eng::Node* sparkle = node->getChildren().back();
        EXPECT_TRUE(samePlace(sparkle->getPosition(),
                              {node->getContentSize().width * 0.5f, node->getContentSize().height * height}))
            << name;
    }
}

// The tap's effect depends on the shop's state: it opens a hidden shop, is ignored while the shop
// slides in, and closes it once shown.
TEST_F(RoomDecorationTest, TheDecorationButtonOpensAndClosesTheShopButNotWhileItSlides) {
    enterRoom(false);
    GameStore* shop = room->getGameStore();
    HXButton* button = room->getDecorButton();
    tapNode(button);
    EXPECT_EQ(shop->getShopState(), GameStore::kShopShowing);
    EXPECT_EQ(timesPlayed("Brewlynn:0055"), 1);
    tapNode(button);
    EXPECT_EQ(shop->getShopState(), GameStore::kShopShowing);
    advance(0.5);
    EXPECT_EQ(shop->getShopState(), GameStore::kShopShown);
    tapNode(button);
    EXPECT_EQ(shop->getShopState(), GameStore::kShopHiding);
    EXPECT_EQ(timesPlayed("Common:0040"), 1);
}

// A pot sparkles for the activity that filled it on the build after it,
// and not again when a new pot design redraws it.
TEST_F(RoomDecorationTest, TheSparkleOfAFilledPotIsUsedUpByTheBuild) {
    // The filled pot, the scene just left and the completed mark all have to be in place before
    // the build that reads them.
    DataPortal::getInstance()->setCoffeePot(1);
    SceneManager* scenes = SceneManager::sharedSceneManager();
    scenes->setPreSceneId(14);
    scenes->m_sceneCompleted = true;
    enterRoom(false);
    eng::Node* coffeePot = layout()->getSubNodeByKey("cofeepot01");
    // The sparkle is a sibling of the pot, so it is counted under the pot's parent.
    eng::Node* set = coffeePot->getParent();
    advance(1.1);
    EXPECT_EQ(particlesUnder(set), 1);
    EXPECT_FALSE(scenes->m_sceneCompleted);
    // This is a copy, since the redraw may change the live list. Its pointers are compared but not
    // followed.
    const std::vector<eng::Node*> before = set->getChildren();
    GameManager::sharedGameManager()->setCoffeepot("F002");
    post("changecoffeepot", "F002");
    advance(1.1);
    // A sparkle found now must be one that was there before the redraw; it is also fine if the old
    // one has ended and gone.
    for (eng::Node* child : set->getChildren()) {
        if (dynamic_cast<eng::ParticleSystem*>(child)) {
            EXPECT_NE(std::find(before.begin(), before.end(), child), before.end()) << "a second sparkle";
        }
    }
}

}  // namespace
}  // namespace roomtest
