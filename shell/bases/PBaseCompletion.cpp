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
#include "engine/node/NodeWorld.h"
#include "engine/node/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "shell/bases/PBase.h"
#include "shell/common/Common.h"
#include "shell/curtain/LoadingPage.h"
#include "shell/dialogs/BackBtnTipDialog.h"
#include "shell/goods/ActivityGoods.h"
#include "shell/heart/HeartAccount.h"
#include "shell/save/DataPortal.h"
#include "shell/scene/Middle.h"
#include "shell/scene/SceneIds.h"
#include "shell/scene/SceneManager.h"
#include "shell/state/GameManager.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXButton.h"
#include "toolkit/utils/HXUtils.h"

namespace {

// Ends a stage by moving on, by completing it with a result, or by leaving it. beginStageEnd is
// the gate: the first ending closes it, and only beginStepInScene opens it again, after a move to
// the next stage. A completion records its result at once, in the save data or the GameManager. It
// then runs a timed chain of dimming, end animation, fireworks and returnToRoom, where the
// curtain's callback replaces the scene. Leaving skips the animation and goes straight to
// returnToRoom. The flags m_endPlayed and m_leaving keep the later links of the chain from running
// twice.
constexpr const char* kTag = "PBase";
constexpr int kFirstCakeRackDesign = 1;
constexpr int kLastCakeRackDesign = 6;

// Pads with zeros to at least three digits: 7 gives "007", while 1234 keeps its four. Picture,
// layout, scene record and sound names are built from this form.
std::string threeDigits(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", number);
    return text;
}

// "stem" + a variant drawn from 1 to `variants`, three digits, ".png".
std::string withVariant(const std::string& stem, int variants) {
    return stem + threeDigits(HXUtils::randomInt(variants) + 1) + ".png";
}

// The treat picture of a cake-rack activity for a guest; empty without a record.
std::string dessertImageOf(int sceneId) {
    // Both the rack table and the scene record must know the scene: scene 12 is looked up as
    // "P012". A miss in either gives an empty string, which the caller takes as no picture.
    const RackDessert* dessert = rackDessertOf(sceneId);
    const SceneTemplate* record = ConfigDataTemplate<SceneTemplate>::find("P" + threeDigits(sceneId));
    if (!dessert || !record || record->dessertImage.empty()) return {};
    // With variants the record holds only a stem, to which number and extension are added. Without
    // them it is used as it stands, so it must be a full file name.
    return dessert->variants > 0 ? withVariant(record->dessertImage, dessert->variants) : record->dessertImage;
}

// A particle system from the file at the point, relative to its emitter.
void addParticle(eng::Node* parent, const char* file, const eng::Point& at, int zOrder) {
    eng::ParticleSystem* particle = eng::ParticleSystem::create(file);
    // A missing effect file costs only the effect; the stage's flow goes on.
    if (!particle) return;
    particle->setPositionType(eng::ParticleSystem::PositionType::Relative);
    particle->setPosition(at);
    parent->addChild(particle, zOrder);
}

}  // namespace

// Callers must stop on false, because another ending is already under way and its timers may be
// running. The state is set before the dialog is dismissed, so an ending set off by the dismissal
// would be refused too.
bool PBase::beginStageEnd(StageEnd how) {
    if (m_stageEnd != StageEnd::None) return false;
    m_stageEnd = how;
    if (backButton) backButton->setEnabled(false, true);
    // Its answer would act on a stage that has ended.
    if (BackBtnTipDialog* dialog = m_backDialog.get()) dialog->dismiss();
    return true;
}

// Sounds and sparkles start at once, and gotoNextGameScene runs after the delay. A second call
// during the delay is refused at the gate, so the scene is changed once.
void PBase::gotoNext(float delay) {
    if (!beginStageEnd(StageEnd::NextStage)) return;
    Common::sound.play("Common:0001");
    Common::sound.play("Common:0045");
    if (eng::ParticleSystem* sparkles = eng::ParticleSystem::create("particles/magic_complete.plist")) {
        sparkles->setPosition(eng::winSize().width / 2, eng::winSize().height / 2);
        addChild(sparkles, kCurtainZOrder);
    }
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(delay), eng::CallFunc::create(this, ENG_CALLFUNC(PBase::gotoNextGameScene))}));
}

void PBase::onPlayMagicParticle() { gotoNext(kMagicParticleDelay); }

// For a next stage that is played in this same scene. Without the reset, the following gotoNext,
// setCompleted or goBackWelcomeScene would be refused. A completed or left stage stays ended.
void PBase::beginStepInScene() {
    if (m_stageEnd != StageEnd::NextStage) return;
    m_stageEnd = StageEnd::None;
    enableBackButton();
}

// The result is recorded here, before any animation, so it does not depend on the end animation
// being found or played through.
void PBase::setCompleted(eng::Node* result) {
    if (!beginStageEnd(StageEnd::Completed)) return;
    if (jsonLayer) jsonLayer->setEnabled(false, true);
    if (backButton) backButton->setVisible(false);
    // Stands behind the gate, so a repeated completion call owes no second heart.
    HeartAccount::oweHeart();
    GameManager* game = GameManager::sharedGameManager();
    game->m_lastCompletedScene = SceneManager::sharedSceneManager()->getNowSceneId();
    // In a play mode other than these two nothing is recorded for the room, but the animation, the
    // return and the count still follow.
    if (game->m_playMode == PlayMode::kGood) addGoodsIntoScene(result);
    else if (game->m_playMode == PlayMode::kGuest) addFoodIntoModelPlate(result);
    runAction(eng::Sequence::create({eng::DelayTime::create(kCompletedAnimationDelay),
                                     eng::CallFunc::create(this, ENG_CALLFUNC(PBase::playCompletedAni))}));
    ++game->m_completedCount;
}

// The result node matters only for a chosen cake stand. The other cases work from the scene id and
// from the plate or shelf that was clicked in the room.
void PBase::addGoodsIntoScene(eng::Node* result) {
    GameManager* game = GameManager::sharedGameManager();
    DataPortal* save = DataPortal::getInstance();
    const int sceneId = SceneManager::sharedSceneManager()->getNowSceneId();
    switch (goodResultOf(sceneId)) {
        case GoodResult::LayPlate:
        // Laying and clearing share one call because plateStateAfter derives the new state from
        // the scene.
        case GoodResult::ClearPlate: save->setPlateValue(game->m_clickedPlate, plateStateAfter(sceneId)); break;
        case GoodResult::StandOnRack: {
            // The chosen stand; its tag is its design number.
            auto* stand = dynamic_cast<HXSprite*>(result);
            if (!stand) {
                eng::logPrint(eng::LogPriority::Error, kTag, "the cake stand's result is no sprite");
                break;
            }
            // The design is kept as a code, so tag 3 becomes "R003". creatNewCakeRack reads it
            // back later to pick the matching layout.
            game->setCakeRack(game->m_clickedShelf, ("R" + threeDigits(stand->getTag())).c_str());
            if (game->m_clickedShelf == 1) game->m_shelfCake1 = stand;
            else game->m_shelfCake2 = stand;
            break;
        }
        case GoodResult::DessertsOnRack: creatNewCakeRack(sceneId); break;
        case GoodResult::FillTeapot: save->setTeapot(1); break;
        case GoodResult::FillJuiceJug: save->setJuicePot(1); break;
        case GoodResult::FillCoffeePot: save->setCoffeePot(1); break;
        case GoodResult::None: break;
    }
}

// Reads the number from the fourth character on: "R004" gives 4. A code that is too short, has no
// digit there or falls outside 1 to 6 gives design 1, so the caller always has a layout number to
// try.
int PBase::cakeRackDesign(const std::string& code) {
    const int design = code.size() > 3 ? std::atoi(code.c_str() + 3) : 0;
    return design >= kFirstCakeRackDesign && design <= kLastCakeRackDesign ? design : kFirstCakeRackDesign;
}

// Builds the stand chosen earlier for the clicked shelf, puts the new dessert on each sprite of
// its "shelf" node and hands that node to recordCakeRack. If no shelf can be found, the room's
// rack stays as it was.
void PBase::creatNewCakeRack(int sceneId) {
    const RackDessert* dessert = rackDessertOf(sceneId);
    if (!dessert) return;
    HXUtils::randomize();
    GameManager* game = GameManager::sharedGameManager();
    const std::string code = game->getCakeRack(game->m_clickedShelf);
    int design = cakeRackDesign(code);
    HXLayerJson* rack = HXLayerJson::create("game/json/cakeRack" + threeDigits(design) + ".json");
    // The second try is made only if the first was for another design; repeating design 1 would
    // fail in the same way.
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
        // The variant is drawn anew for each place, so one rack can show a mix of pictures.
        place->loadSpriteTexture(dessert->variants > 0 ? withVariant(stem, dessert->variants) : stem + ".png", false);
    }
    recordCakeRack(shelf);
}

void PBase::recordCakeRack(eng::Node* shelf) {
    GameManager* game = GameManager::sharedGameManager();
    // Must be taken before the shelf leaves its parent, which may hold the last reference to it.
    // If the clicked shelf is neither 1 nor 2, nothing stores the node and it goes with this
    // pointer.
    const eng::RefPtr<eng::Node> kept(shelf);
    // The room shows the shelf alone; its layout is not kept.
    shelf->removeFromParentAndCleanup(true);
    if (game->m_clickedShelf == 1) game->m_shelfCake1 = kept;
    else if (game->m_clickedShelf == 2) game->m_shelfCake2 = kept;
}

// Returns null only when the cup itself cannot be made; without the drink picture the cup comes
// back empty. The drink is placed in the cup's own coordinates, so it moves along with it.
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

// The treat comes from one of three places: the result node itself in the matching scene, a cup
// put together for a drink, or the dessert picture of a rack activity.
void PBase::addFoodIntoModelPlate(eng::Node* result) {
    GameManager* game = GameManager::sharedGameManager();
    const int sceneId = SceneManager::sharedSceneManager()->getNowSceneId();
    HXSprite* treat = nullptr;
    if (sceneId == SceneId::kMatching) {
        treat = dynamic_cast<HXSprite*>(result);
    } else if (isDrinkActivity(sceneId)) {
        // The drink scene's cup says by its tag which drink it made.
        const int mixedKind = sceneId == SceneId::kDrink && result ? drinkKindOfCupTag(result->getTag()) : -1;
        const int kind = drinkKindServed(sceneId, mixedKind);
        // The drink kind is noted only when a cup is known for it, together with the treat built
        // from that cup.
        if (const DrinkCup* cup = drinkCup(kind)) {
            treat = addWaterIntoCup(cup->cup, cup->liquid);
            game->m_drinkKind = kind;
        }
    } else if (rackDessertOf(sceneId)) {
        const std::string image = dessertImageOf(sceneId);
        if (!image.empty()) treat = HXSprite::create(image);
    }
    // Without a treat the earlier food node stays in place, yet the guest still counts as served.
    if (treat) game->m_foodNode = treat;
    markClickedGuest(GuestRowState::kServed);
}

// Falls back to model 2 when the clicked guest cannot be read or the number lies outside 2 to 8: 5
// stays 5, 9 becomes 2.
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
    // The row is read first so that the update changes its state alone. Writing after a failed
    // read would store a blank guest.
    if (save->getGuestInfo(GameManager::sharedGameManager()->m_clickedModelKey, &guest) != 0) return;
    guest.isCompleted = state;
    save->updateGuestInfo(&guest);
}

void PBase::playCompletedAni() {
    setEnabled(false, true);
    if (backButton) backButton->setVisible(false);
    // The layer starts at its full dimming of 150 out of 255, so the next step is called directly
    // at the end of this method.
    eng::LayerColor* dim = eng::LayerColor::create({0, 0, 0, 150});
    dim->setAnchorPoint({0.5f, 0.5f});
    dim->setIgnoreAnchorPointForPosition(false);
    dim->setPosition(eng::winSize().width / 2, eng::winSize().height / 2);
    addChild(dim, 99);
    dimLayer = dim;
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
    // Set before the layout is loaded, so the scene counts as completed even if the end animation
    // is missing.
    SceneManager::sharedSceneManager()->m_sceneCompleted = true;
    HXLayerJson* endLayout = HXLayerJson::create("game/json/end.json");
    HXSkeletonAnimation* end = endLayout ? endLayout->getSubSkeletonByKey("end") : nullptr;
    if (endLayout) {
        endLayout->setAnchorPoint({0.5f, 0.5f});
        endLayout->setIgnoreAnchorPointForPosition(false);
        endLayout->setPosition(eng::winSize().width / 2, eng::winSize().height / 2);
        // Drawn above the dimming and the touch shield, which both lie at 99.
        addChild(endLayout, 1000);
    }
    if (!end) {
        // Without the end animation the fireworks come at once.
        eng::logPrint(eng::LogPriority::Error, kTag, "no end animation in game/json/end.json");
        onPlayEndSkeletonAni(nullptr, 0);
        return;
    }
    // Stays hidden for half a second, until onBegingPlayEndSkeletonAni shows and starts it. The
    // completion handler is set before that, so the end of the animation cannot be missed.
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
                                     eng::CallFunc::create(this, ENG_CALLFUNC(PBase::returnToRoom))}));
    Common::sound.play("Common:0007");
    // A height of -50 puts the emitter just outside the window, so the fireworks rise into view.
    addParticle(this, "particles/fireworks.plist", {eng::winSize().width / 2, -50}, 500);
    addParticle(this, "particles/firework3.plist", {eng::winSize().width / 2, eng::winSize().height / 2}, 500);
}

// Goes to returnToRoom directly, because after gotoNext the gate is already closed and
// goBackWelcomeScene would be refused.
void PBase::showNextStage(eng::Scene* next, float fadeSeconds) {
    if (!next) {
        eng::logPrint(eng::LogPriority::Error, kTag, "the next stage cannot be built: back to the room");
        returnToRoom();
        return;
    }
    HXUtils::showScene(next, fadeSeconds);
}

// Leaving records no result and owes no heart. A guest's row changes only in guest mode, and only
// if the guest is set to leave.
void PBase::goBackWelcomeScene() {
    if (!beginStageEnd(StageEnd::Left)) return;
    GameManager* game = GameManager::sharedGameManager();
    // The room shows no earned heart.
    game->m_lastCompletedScene = -1;
    if (game->m_playMode == PlayMode::kGuest && game->m_isGuestLeave) markClickedGuest(GuestRowState::kLeaving);
    returnToRoom();
}

void PBase::returnToRoom() {
    // The end animation, a failed next stage and leaving all arrive here, and not all of them pass
    // the gate. This flag keeps a second curtain and scene change from starting.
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
        // Without a curtain the scene is changed at once, so the player is not left in an ended
        // stage.
        onLoadingPageShowEnded();
    }
    HXUtils::hideAds();
}

void PBase::onLoadingPageShowEnded() {
    const int sceneId = SceneManager::sharedSceneManager()->getNowSceneId();
    // Clears the sounds under the stage's own group name, "P012" for scene 12; makeup and dress-up
    // scenes share the group "Makeup".
    Common::sound.clear(isMakeupGame() || sceneId == kDressUpSceneId ? std::string("Makeup") : "P" + threeDigits(sceneId));
    eng::Director::shared()->replaceScene(Middle::scene(false));
}

// Flies a heart from the skeleton's slot "x" to the heart counter, which must be a direct child of
// this scene. If either end is missing no heart flies, and this path then adds none to the
// account.
void PBase::runNewHeartToLeftTop(eng::Node*, HXSkeletonAnimation* skeleton) {
    auto* counter = dynamic_cast<HXLayerJson*>(getChildByTag(kHeartCounterTag));
    HXSprite* target = counter ? counter->getSubSpriteByKey("bigheart") : nullptr;
    if (!skeleton || !skeleton->getParent() || !target) {
        eng::logPrint(eng::LogPriority::Error, kTag, "no skeleton or heart counter for a flying heart");
        return;
    }
    HXSprite* heart = HXSprite::create("game/04_UI/heartBig_02.png");
    if (!heart) return;
    // The slot's position is taken in the space of the skeleton's parent, so it goes through world
    // space before this scene can use it.
    const eng::Point from = skeleton->getParent()->convertToWorldSpace(skeleton->getSlotWorldPosition("x"));
    heart->setPosition(convertToNodeSpace(from));
    addChild(heart, kCurtainZOrder);
    const eng::Point to = convertToNodeSpace(eng::worldPositionOf(target));
    eng::ActionInterval* beat =
        eng::Sequence::create({eng::ScaleTo::create(0.3f, 1.2f), eng::ScaleTo::create(0.1f, 1.0f)});
    // Three beats of 0.4 seconds and a flight of 0.5 bring the heart to the counter after 1.7
    // seconds. The account grows and the particles burst at that moment, before the fade.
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
    // The particles hang on the heart's parent, not on the heart, so they share its coordinates
    // but do not fade or hide with it.
    if (heart && heart->getParent()) addParticle(heart->getParent(), "particles/heart.plist", heart->getPosition(), 500);
}
