#pragma once

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "activities/activities1/p002/P002.h"
#include "engine/node/NodeWorld.h"
#include "room/models/GuestModel.h"
#include "shell/scene/SceneIds.h"
#include "tests/activities/p002/DrinkPlay.h"
#include "tests/support/LayoutJson.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXButton.h"
#include "toolkit/touch/HXSprite.h"

namespace activitytest {

// The drink scene as the scene manager builds it for a guest of model
// `modelNo` waiting for "P002", on the stand-in layout or on a copy of it
// edited by the test (written over the set, in the test's folder). With
// pinWishes the guest's three wishes are fixed: each bubble keeps only the
// picture of that tag.
class DrinkTest : public DrinkPlay {
protected:
    using Edit = std::function<void(cJSON* tree)>;

    P002* enter(int modelNo = 2) {
        guestKey = serveNewGuest("P002", modelNo);
        SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, SceneId::kDrink, -1);
        drink = show<P002>(P002::scene());
        return drink;
    }
    // Entered, with the cup plate up and its choices live.
    P002* enterReady(int modelNo = 2) {
        if (!enter(modelNo)) return nullptr;
        EXPECT_TRUE(waitForStep(drink, P002::kCupStep));
        return drink;
    }
    // Entered and played to the step given, its plate ready.
    P002* enterAt(int step, int modelNo = 2) {
        if (!enterReady(modelNo)) return nullptr;
        for (int now = P002::kCupStep; now < step; ++now) {
            placeWished(drink);
            EXPECT_TRUE(waitForStep(drink, now + 1)) << "step " << now + 1;
        }
        return drink;
    }

    // The layout the scene loads, from the set, edited.
    void editLayout(const Edit& edit) {
        layoutjson::writeEditedLayout(std::string(GAME_ASSET_DIR) + "/game/json/p002.json", dir.file("game/json/p002.json"),
                                      edit);
    }
    // The cup, the mixture and the accessory the guest wishes for.
    void pinWishes(int cup, int mixture, int accessory) {
        editLayout([=](cJSON* tree) {
            keepOnlyWish(tree, "tip_step_one", cup);
            keepOnlyWish(tree, CupKind::mixtureTip(cup), mixture);
            keepOnlyWish(tree, CupKind::accessoryTip(cup), accessory);
        });
    }

    static cJSON* optionsOf(cJSON* node) { return cJSON_GetObjectItem(node, "options"); }
    static void setOption(cJSON* tree, const std::string& node, const char* option, cJSON* value) {
        cJSON* found = layoutjson::findNode(tree, node);
        ASSERT_NE(found, nullptr) << node;
        cJSON_ReplaceItemInObject(optionsOf(found), option, value);
    }
    // The tip keeps one picture, of that tag, as its picture 0.
    static void keepOnlyWish(cJSON* tree, const std::string& tip, int tag) {
        cJSON* pictures = cJSON_GetObjectItem(layoutjson::findNode(tree, tip), "children");
        ASSERT_NE(pictures, nullptr) << tip;
        for (int i = cJSON_GetArraySize(pictures) - 1; i >= 0; --i) {
            cJSON* picture = cJSON_GetArrayItem(pictures, i);
            if (cJSON_GetObjectItem(optionsOf(picture), "tag")->valueint == tag) {
                cJSON_ReplaceItemInObject(optionsOf(picture), "name", cJSON_CreateString((tip + "0").c_str()));
            } else {
                cJSON_DeleteItemFromArray(pictures, i);
            }
        }
        ASSERT_EQ(cJSON_GetArraySize(pictures), 1) << tip << " offers no " << tag;
    }

    HXSprite* part(const std::string& name) const { return drink->getJsonLayer()->getSubSpriteByKey(name); }
    eng::Node* node(const std::string& name) const { return drink->getJsonLayer()->getSubNodeByKey(name); }
    HXSkeletonAnimation* milk() const { return drink->getJsonLayer()->getSubSkeletonByKey("animaMilk"); }
    GuestModel* guest() const { return drink->getGuest(); }
    int wishedTag() const { return drink->getWishPicture()->getTag(); }
    HXSprite* wished() const { return wishedChoice(drink); }
    // A live choice of another tag than the wish.
    HXSprite* unwished() const {
        HXSprite* found = nullptr;
        forEachSprite(drink->getJsonLayer(), [&](HXSprite* sprite) {
            if (!found && drink->isLiveChoice(sprite) && sprite->getTag() != wishedTag()) found = sprite;
        });
        return found;
    }
    // The choice dropped on the running step's target, and the touch lifted.
    void dropOnTarget(HXSprite* choice) { dragChoice(choice, targetOf(drink, wishedTag())); }
    // The choice dropped far from every target: on the empty table, left of the dish.
    void dropAside(HXSprite* choice) { dragChoice(choice, {430, 330}); }

    P002* drink = nullptr;
    std::string guestKey;
};

}  // namespace activitytest
