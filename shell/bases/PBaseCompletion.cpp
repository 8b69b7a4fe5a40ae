// The end of a stage, the completion of an activity with the result it
// records for the room, the end animation and the way back to the room
// (see PBase.h). Stands on the save data, the game state, the scene ids and
// table, the curtain and the intermediate scene, the heart account.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/ConfigDataTemplate.h"
#include "config/SceneTemplate.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "shell/bases/PBase.h"
#include "shell/common/Common.h"
#include "shell/curtain/LoadingPage.h"
#include "shell/heart/HeartAccount.h"
#include "shell/partner/NodeWorld.h"
#include "shell/save/DataPortal.h"
#include "shell/scene/Middle.h"
#include "shell/scene/SceneIds.h"
#include "shell/scene/SceneManager.h"
#include "shell/state/GameManager.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXButton.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kTag = "PBase";
constexpr int kGuestServed = 1;
constexpr int kGuestLeaving = 2;
constexpr int kFirstCakeRackDesign = 1;
constexpr int kLastCakeRackDesign = 6;

eng::Size winSize() { return eng::Director::shared()->getWinSize(); }

std::string threeDigits(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", number);
    return text;
}

// "stem" + a variant drawn from 1 to `variants`, three digits, ".png".
std::string withVariant(const std::string& stem, int variants) {
    return stem + threeDigits(HXUtils::randomInt(variants) + 1) + ".png";
}

// The dessert stem of a cake-rack activity and its number of variants (0: none).
struct Dessert {
    const char* stem;
    int variants;
};
const Dessert* dessertOf(int sceneId) {
    static const Dessert desserts[] = {{"sandwich", 0}, {"macaron", 7}, {"scone", 0},
                                       {"waffle", 3},   {"cupcake", 6}, {"pudding", 5}};
    return sceneId >= 6 && sceneId <= 11 ? &desserts[sceneId - 6] : nullptr;
}

// The treat picture of scenes 6 to 11 for a guest; empty without a record.
std::string dessertImageOf(int sceneId) {
    const Dessert* dessert = dessertOf(sceneId);
    const SceneTemplate* record = ConfigDataTemplate<SceneTemplate>::find("P" + threeDigits(sceneId));
    if (!dessert || !record || record->dessertImage.empty()) return {};
    return dessert->variants > 0 ? withVariant(record->dessertImage, dessert->variants) : record->dessertImage;
}

struct Cup {
    const char* cup;
    const char* drink;
};
constexpr Cup kCoffeeCup{"game/02_main/decoration/coffeepot/001_coffeecup.png",
                         "game/02_main/decoration/coffeepot/001_coffeecup01.png"};
constexpr Cup kTeaCup{"game/02_main/decoration/teapot/001_cup.png", "game/02_main/decoration/teapot/001_cup01.png"};
constexpr Cup kJuiceGlass{"game/02_main/decoration/juicejug/008_juiceglass.png",
                          "game/02_main/decoration/juicejug/008_juiceglass01.png"};

// A particle system from the file at the point, relative to its emitter.
void addParticle(eng::Node* parent, const char* file, const eng::Point& at, int zOrder) {
    eng::ParticleSystem* particle = eng::ParticleSystem::create(file);
    if (!particle) return;
    particle->setPositionType(eng::ParticleSystem::PositionType::Relative);
    particle->setPosition(at);
    parent->addChild(particle, zOrder);
}

}  // namespace

void PBase::gotoNext(float delay) {
    if (backButton) backButton->setEnabled(false, true);
    Common::sound.play("Common:0001");
    Common::sound.play("Common:0045");
    if (eng::ParticleSystem* sparkles = eng::ParticleSystem::create("particles/magic_complete.plist")) {
        sparkles->setPosition(winSize().width / 2, winSize().height / 2);
        addChild(sparkles, kCurtainZOrder);
    }
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(delay), eng::CallFunc::create(this, ENG_CALLFUNC(PBase::gotoNextGameScene))}));
}

void PBase::onPlayMagicParticle() { gotoNext(kMagicParticleDelay); }

void PBase::setCompleted(eng::Node* result) {
    if (completed) return;
    if (jsonLayer) jsonLayer->setEnabled(false, true);
    if (backButton) backButton->setVisible(false);
    completed = true;
    HeartAccount::oweHeart();
    GameManager* game = GameManager::sharedGameManager();
    game->m_lastCompletedScene = SceneManager::sharedSceneManager()->getNowSceneId();
    if (game->m_playMode == 0) addGoodsIntoScene(result);
    else if (game->m_playMode == 1) addFoodIntoModelPlate(result);
    runAction(eng::Sequence::create({eng::DelayTime::create(kCompletedAnimationDelay),
                                     eng::CallFunc::create(this, ENG_CALLFUNC(PBase::playCompletedAni))}));
    ++game->m_completedCount;
}

void PBase::addGoodsIntoScene(eng::Node* result) {
    GameManager* game = GameManager::sharedGameManager();
    DataPortal* save = DataPortal::getInstance();
    const int sceneId = SceneManager::sharedSceneManager()->getNowSceneId();
    switch (sceneId) {
        case 3: save->setPlateValue(game->m_clickedPlate, 1); break;
        case 4: save->setPlateValue(game->m_clickedPlate, 0); break;
        case 5: {
            // The chosen stand; its tag is its design number.
            auto* stand = dynamic_cast<HXSprite*>(result);
            if (!stand) {
                eng::logPrint(eng::LogPriority::Error, kTag, "the cake stand's result is no sprite");
                break;
            }
            game->setCakeRack(game->m_clickedShelf, ("R" + threeDigits(stand->getTag())).c_str());
            if (game->m_clickedShelf == 1) game->m_shelfCake1 = stand;
            else game->m_shelfCake2 = stand;
            break;
        }
        case 6: case 7: case 8: case 9: case 10: case 11: creatNewCakeRack(sceneId); break;
        case 12: save->setTeapot(1); break;
        case 13: save->setJuicePot(1); break;
        case 14: save->setCoffeePot(1); break;
        default: break;
    }
}

int PBase::cakeRackDesign(const std::string& code) {
    const int design = code.size() > 3 ? std::atoi(code.c_str() + 3) : 0;
    return design >= kFirstCakeRackDesign && design <= kLastCakeRackDesign ? design : kFirstCakeRackDesign;
}

void PBase::creatNewCakeRack(int sceneId) {
    const Dessert* dessert = dessertOf(sceneId);
    if (!dessert) return;
    HXUtils::randomize();
    GameManager* game = GameManager::sharedGameManager();
    const std::string code = game->getCakeRack(game->m_clickedShelf);
    int design = cakeRackDesign(code);
    HXLayerJson* rack = HXLayerJson::create("game/json/cakeRack" + threeDigits(design) + ".json");
    if (!rack && design != kFirstCakeRackDesign) {
        eng::logPrint(eng::LogPriority::Error, kTag, "no layout for the cake rack %s: R001 instead", code.c_str());
        design = kFirstCakeRackDesign;
        rack = HXLayerJson::create("game/json/cakeRack" + threeDigits(design) + ".json");
    }
    HXSprite* shelf = rack ? rack->getSubSpriteByKey("shelf") : nullptr;
    if (!shelf) {
        eng::logPrint(eng::LogPriority::Error, kTag, "the cake rack %d has no shelf", design);
        return;
    }
    const std::string stem = std::string("game/02_main/dessert/") + dessert->stem;
    for (eng::Node* child : shelf->getChildren()) {
        // Other kinds of child keep what they show.
        auto* place = dynamic_cast<HXSprite*>(child);
        if (!place) continue;
        place->loadSpriteTexture(dessert->variants > 0 ? withVariant(stem, dessert->variants) : stem + ".png", false);
    }
    recordCakeRack(shelf);
}

void PBase::recordCakeRack(eng::Node* shelf) {
    GameManager* game = GameManager::sharedGameManager();
    const eng::RefPtr<eng::Node> kept(shelf);
    // The room shows the shelf alone; its layout is not kept.
    shelf->removeFromParentAndCleanup(true);
    if (game->m_clickedShelf == 1) game->m_shelfCake1 = kept;
    else if (game->m_clickedShelf == 2) game->m_shelfCake2 = kept;
}

HXSprite* PBase::addWaterIntoCup(const char* cupImage, const char* drinkImage) {
    HXSprite* cup = HXSprite::create(cupImage);
    if (!cup) return nullptr;
    if (HXSprite* drink = HXSprite::create(drinkImage)) {
        const eng::Size size = cup->getContentSize();
        drink->setPosition(size.width / 2, size.height / 2);
        cup->addChild(drink, 10, 8998);
    }
    return cup;
}

void PBase::addFoodIntoModelPlate(eng::Node* result) {
    GameManager* game = GameManager::sharedGameManager();
    const int sceneId = SceneManager::sharedSceneManager()->getNowSceneId();
    HXSprite* treat = nullptr;
    switch (sceneId) {
        case 1: treat = dynamic_cast<HXSprite*>(result); break;
        case 2: {
            const int tag = result ? result->getTag() : -1;
            if (tag == 303 || tag == 318) {
                treat = addWaterIntoCup(kCoffeeCup.cup, kCoffeeCup.drink);
                game->m_drinkKind = 2;
            } else if (tag == 311) {
                treat = addWaterIntoCup(kTeaCup.cup, kTeaCup.drink);
                game->m_drinkKind = 0;
            } else if (tag == 330) {
                treat = addWaterIntoCup(kJuiceGlass.cup, kJuiceGlass.drink);
                game->m_drinkKind = 1;
            }
            break;
        }
        case 6: case 7: case 8: case 9: case 10: case 11: {
            const std::string image = dessertImageOf(sceneId);
            if (!image.empty()) treat = HXSprite::create(image);
            break;
        }
        case 12: treat = addWaterIntoCup(kTeaCup.cup, kTeaCup.drink); break;
        case 13: treat = addWaterIntoCup(kJuiceGlass.cup, kJuiceGlass.drink); break;
        case 14: treat = addWaterIntoCup(kCoffeeCup.cup, kCoffeeCup.drink); break;
        default: break;
    }
    if (treat) game->m_foodNode = treat;
    markClickedGuest(kGuestServed);
}

int PBase::clickedGuestModelNo() {
    constexpr int kFirstGuestModel = 2;
    constexpr int kLastGuestModel = 8;
    GuestInfo guest;
    if (DataPortal::getInstance()->getGuestInfo(GameManager::sharedGameManager()->m_clickedModelKey, &guest) != 0 ||
        guest.gusetNo < kFirstGuestModel || guest.gusetNo > kLastGuestModel) {
        return kFirstGuestModel;
    }
    return guest.gusetNo;
}

void PBase::markClickedGuest(int state) {
    GuestInfo guest;
    DataPortal* save = DataPortal::getInstance();
    if (save->getGuestInfo(GameManager::sharedGameManager()->m_clickedModelKey, &guest) != 0) return;
    guest.isCompleted = state;
    save->updateGuestInfo(&guest);
}

void PBase::playCompletedAni() {
    setEnabled(false, true);
    if (backButton) backButton->setVisible(false);
    dimLayer = eng::LayerColor::create({0, 0, 0, 150});
    dimLayer->setAnchorPoint({0.5f, 0.5f});
    dimLayer->setIgnoreAnchorPointForPosition(false);
    dimLayer->setPosition(winSize().width / 2, winSize().height / 2);
    addChild(dimLayer, 99);
    // From here on no touch reaches the scene.
    HXLayer* shield = HXLayer::create();
    shield->noClickMoveEffect();
    shield->clickAble = true;
    shield->touchPriority = kShieldTouchPriority;
    shield->swallowsTouches = true;
    addChild(shield, 99);
    onLayerColorShowEnded();
}

void PBase::onLayerColorTimer(float) {
    if (!dimLayer) return;
    const int opacity = dimLayer->getOpacity() + 5;
    dimLayer->setOpacity(static_cast<uint8_t>(opacity < 150 ? opacity : 150));
    if (opacity < 150) return;
    unschedule(ENG_SCHEDULE(PBase::onLayerColorTimer));
    onLayerColorShowEnded();
}

void PBase::onLayerColorShowEnded() {
    SceneManager::sharedSceneManager()->m_sceneCompleted = true;
    HXLayerJson* endLayout = HXLayerJson::create("game/json/end.json");
    HXSkeletonAnimation* end = endLayout ? endLayout->getSubSkeletonByKey("end") : nullptr;
    if (endLayout) {
        endLayout->setAnchorPoint({0.5f, 0.5f});
        endLayout->setIgnoreAnchorPointForPosition(false);
        endLayout->setPosition(winSize().width / 2, winSize().height / 2);
        addChild(endLayout, 1000);
    }
    if (!end) {
        // Without the end animation the fireworks come at once.
        eng::logPrint(eng::LogPriority::Error, kTag, "no end animation in game/json/end.json");
        onPlayEndSkeletonAni(nullptr, 0);
        return;
    }
    end->setVisible(false);
    end->setOnSkeletonCompleted(this, HX_SKELETON_COMPLETED(PBase::onPlayEndSkeletonAni));
    end->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.5f), eng::CallFuncN::create(this, ENG_CALLFUNC_N(PBase::onBegingPlayEndSkeletonAni))}));
}

void PBase::onBegingPlayEndSkeletonAni(eng::Node* node) {
    auto* skeleton = dynamic_cast<HXSkeletonAnimation*>(node);
    if (!skeleton) return;
    Common::sound.play("Common:0035");
    skeleton->setVisible(true);
    skeleton->playAnimation("aniEnd", false, 0);
}

void PBase::onPlayEndSkeletonAni(HXSkeletonAnimation*, int) {
    // Whatever the end skeleton's tracks report, the way back starts once.
    if (m_endPlayed) return;
    m_endPlayed = true;
    runAction(eng::Sequence::create({eng::DelayTime::create(kReturnDelay),
                                     eng::CallFunc::create(this, ENG_CALLFUNC(PBase::goBackWelcomeScene))}));
    Common::sound.play("Common:0007");
    addParticle(this, "particles/fireworks.plist", {winSize().width / 2, -50}, 500);
    addParticle(this, "particles/firework3.plist", {winSize().width / 2, winSize().height / 2}, 500);
}

void PBase::showNextStage(eng::Scene* next, float fadeSeconds) {
    if (!next) {
        eng::logPrint(eng::LogPriority::Error, kTag, "the next stage cannot be built: back to the room");
        goBackWelcomeScene();
        return;
    }
    HXUtils::showScene(next, fadeSeconds);
}

void PBase::goBackWelcomeScene() {
    if (m_leaving) return;
    m_leaving = true;
    SceneManager* scenes = SceneManager::sharedSceneManager();
    scenes->setNextSceneId(scenes->getSceneIdFromName("welcome"));
    if (LoadingPage* curtain = LoadingPage::create()) {
        curtain->setOnShowed(this, ENG_CALLFUNC(PBase::onLoadingPageShowEnded));
        curtain->placeOffLeft();
        addChild(curtain, kCurtainZOrder);
        curtain->show();
    } else {
        onLoadingPageShowEnded();
    }
    HXUtils::hideAds();
    GameManager* game = GameManager::sharedGameManager();
    if (game->m_playMode == 1 && game->m_isGuestLeave && !completed) markClickedGuest(kGuestLeaving);
}

void PBase::onLoadingPageShowEnded() {
    const int sceneId = SceneManager::sharedSceneManager()->getNowSceneId();
    Common::sound.clear(isMakeupGame() || sceneId == kDressUpSceneId ? std::string("Makeup") : "P" + threeDigits(sceneId));
    eng::Director::shared()->replaceScene(Middle::scene(false));
}

void PBase::runNewHeartToLeftTop(eng::Node*, HXSkeletonAnimation* skeleton) {
    auto* counter = dynamic_cast<HXLayerJson*>(getChildByTag(kHeartCounterTag));
    HXSprite* target = counter ? counter->getSubSpriteByKey("bigheart") : nullptr;
    if (!skeleton || !skeleton->getParent() || !target) {
        eng::logPrint(eng::LogPriority::Error, kTag, "no skeleton or heart counter for a flying heart");
        return;
    }
    HXSprite* heart = HXSprite::create("game/04_UI/heartBig_02.png");
    if (!heart) return;
    const eng::Point from = skeleton->getParent()->convertToWorldSpace(skeleton->getSlotWorldPosition("x"));
    heart->setPosition(convertToNodeSpace(from));
    addChild(heart, kCurtainZOrder);
    const eng::Point to = convertToNodeSpace(worldPositionOf(target));
    eng::ActionInterval* beat =
        eng::Sequence::create({eng::ScaleTo::create(0.3f, 1.2f), eng::ScaleTo::create(0.1f, 1.0f)});
    heart->runAction(eng::Sequence::create({
        eng::Repeat::create(beat, 3),
        eng::Spawn::create({eng::MoveTo::create(0.5f, to), eng::ScaleTo::create(0.5f, 0.3f)}),
        eng::CallFunc::create(this, ENG_CALLFUNC(PBase::heartMoveEnded)),
        eng::CallFuncN::create(this, ENG_CALLFUNC_N(PBase::playNewHeartMoveEndParticle)),
        eng::FadeOut::create(0.3f),
        eng::Hide::create(),
    }));
}

void PBase::heartMoveEnded() { HeartAccount::addHeart(1); }

void PBase::playNewHeartMoveEndParticle(eng::Node* heart) {
    if (heart && heart->getParent()) addParticle(heart->getParent(), "particles/heart.plist", heart->getPosition(), 500);
}
