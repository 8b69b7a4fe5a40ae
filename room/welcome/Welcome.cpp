// The room's construction from its layout, its entry and exit, its
// notification wiring and the goods' tips. Stands on the layout loader, the
// room's characters, goods, shop, tool bar and heart counter, the shell's
// game state, scene manager and loading curtain, and registers the room's
// scene entries with the scene manager and the splash.
#include "room/RoomNotifications.h"
#include "room/welcome/Welcome.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "RZFramework/RZLibrary/snapshot/RZSnapshotLayer.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "room/goods/CakeShelf.h"
#include "room/goods/Plate.h"
#include "room/goods/PotSprite.h"
#include "room/heart/Heart.h"
#include "room/models/PrincessModel.h"
#include "room/store/GameStore.h"
#include "room/tip/RoomSceneJump.h"
#include "room/toolbar/ToolBar.h"
#include "room/welcome/RoomImages.h"
#include "room/welcome/RoomShuffle.h"
#include "shell/common/Common.h"
#include "shell/curtain/LoadingPage.h"
#include "shell/launch/ScaleFactors.h"
#include "shell/launch/Splash.h"
#include "shell/save/DataPortal.h"
#include "shell/scene/SceneManager.h"
#include "shell/state/GameManager.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXButton.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/utils/HXUtils.h"

namespace {

// Assembles the room and ties it to the scene manager. init loads the layout first, because the
// princess, plates, cake racks and pots take the places of named nodes in it. Work that needs the
// room on stage, such as the shop, music, guests and goods' tips, waits until the transition has
// finished. Notifications are followed from onEnter to onExit. Parts that cannot be made are
// logged or left out and the room is still built, so later steps check their pointers before use.
constexpr const char* kTag = "Welcome";
constexpr const char* kRoomLayout = "game/json/main.json";
constexpr const char* kDecorButtonImage = "button/decoration.png";
constexpr const char* kCameraButtonImage = "button/camera.png";
constexpr const char* kAgeBadgeImage = "button/uiButton_age008.png";
// The scene table's type of an activity or the dress-up scene.
// Buttons of the room's own are asked before the room layout and the goods.
constexpr int kButtonTouchPriority = -128;
const eng::Size kButtonStandInSize(100, 90);
constexpr eng::Color4B kEmptyFloorColour{200, 170, 150, 255};
constexpr int kPlateCount = 6;
constexpr int kCakeShelfCount = 2;

// The notifications the room follows while it is on stage, in the order
// they are added.
struct Observer {
    const char* name;
    eng::SelCallFuncO handler;
};
// onEnter and onExit both walk this table, so what is added is also removed. The declared size
// must match the number of entries: a size of 12 with 11 entries would compile and leave a null
// name and handler at the end.
const std::array<Observer, 11> kObservers = {{
    {RoomNotification::kChangeTableCloth, ENG_CALLFUNC_O(Welcome::changeTableClothNotification)},
    {RoomNotification::kChangeChair, ENG_CALLFUNC_O(Welcome::changeChairNotification)},
    {RoomNotification::kChangeCupmat, ENG_CALLFUNC_O(Welcome::changeCupmatNotification)},
    {RoomNotification::kChangeJuicejug, ENG_CALLFUNC_O(Welcome::changeJuicejugNotification)},
    {RoomNotification::kChangeTeapot, ENG_CALLFUNC_O(Welcome::changeTeapotNotification)},
    {RoomNotification::kChangeCoffeepot, ENG_CALLFUNC_O(Welcome::changeCoffeepotNotification)},
    {RoomNotification::kChangeSaucer, ENG_CALLFUNC_O(Welcome::changeSaucerNotification)},
    {RoomNotification::kResetDecorate, ENG_CALLFUNC_O(Welcome::resetDecorateNotification)},
    {RoomNotification::kMove, ENG_CALLFUNC_O(Welcome::moveNotification)},
    {RoomNotification::kGotoMinGame, ENG_CALLFUNC_O(Welcome::gotoMinGameNotification)},
    {RoomNotification::kModelSitChair, ENG_CALLFUNC_O(Welcome::modelSitChairNotification)},
}};

// The pots of the room by their layout name, with the offset of their tip.
struct PotPlace {
    const char* name;
    int potType;
    eng::Point tipOffset;
};
// showPotTip picks from this table by the indexes 0, 1 and 2, so a pot added here gets no tip
// until its index is listed there too.
const std::array<PotPlace, 3> kPots = {{
    {"teapot01", PotSprite::kTeapot, {70, 140}},
    {"cofeepot01", PotSprite::kCoffeePot, {40, 130}},
    {"juicejug01", PotSprite::kJuiceJug, {55, 158}},
}};
const eng::Point kPlateTipOffset(95, 80);
const eng::Point kCakeShelfTipOffset(120, 370);
constexpr int kGoodsTipLimit = 2;

eng::Size winSize() { return eng::Director::shared()->getWinSize(); }

// The registries take functions without arguments, so each of these two fixes the first-entry flag
// for its caller.
eng::Scene* ordinaryRoom() { return Welcome::scene(false); }
eng::Scene* firstEntryRoom() { return Welcome::scene(true); }

// The room is scene 16 of the scene manager and the splash's first scene.
const bool kRegistered = [] {
    // Runs while static objects are initialised, before main. The order against other files'
    // globals is not fixed, so both registries must be ready to use at that point.
    Splash::registerFirstEntryRoom(firstEntryRoom);
    return SceneManager::registerScene(kRoomSceneId, ordinaryRoom);
}();

}  // namespace

Welcome* Welcome::create(bool firstEntry) {
    auto* room = new Welcome();
    return eng::autoreleasedIfInit(room, room->init(firstEntry));
}

eng::Scene* Welcome::scene(bool firstEntry) {
    Welcome* room = create(firstEntry);
    // Without a room there is no scene either; the caller gets null and not an empty scene.
    if (!room) return nullptr;
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(room);
    return scene;
}

Welcome::~Welcome() = default;

HXLayerJson* Welcome::getLayerJson() { return m_sceneJson.get(); }

// Builds the key just as initPlates and initCakeShelves do when they replace a node. Before the
// swap it therefore finds the layout's placeholder and afterwards the Plate or CakeShelf, which is
// why the tip methods cast the result.
HXSprite* Welcome::numberedSprite(const char* stem, int n) const {
    HXLayerJson* room = m_sceneJson.get();
    return room ? room->getSubSpriteByKey(HXUtils::stringAddInt(stem, n, 2)) : nullptr;
}

// ---- construction

bool Welcome::init(bool firstEntry) {
    m_isFirstInto = firstEntry;
    m_idleOrder.clear();
    m_lastSadModel = -1;
    m_goodsTipCount = 0;
    m_guestSpeaks = false;
    if (!eng::Layer::init()) return false;

    // These two sound groups are cleared under the same names in onExit; a group added here needs
    // its clear there.
    Common::sound.preload("Brewlynn");
    Common::sound.preload("Homepage");
    initSceneJson();

    if (ToolBar* toolBar = ToolBar::create()) {
        addChild(toolBar, kToolBarZ);
        m_toolBar = toolBar;
    }
    initSnapShotLayer();

    SceneManager* scenes = SceneManager::sharedSceneManager();
    // Only a return from an activity brings the curtain. If it cannot be made, the room is built
    // without it.
    if (scenes->getSceneTypeFromId(scenes->getPreSceneId()) == SceneType::kActivity) {
        if (LoadingPage* curtain = LoadingPage::create()) {
            curtain->placeAtCentre();
            addChild(curtain, LoadingPage::kZOrder);
            curtain->hide();
        }
    }

    initButtons();
    initSavedDecoration();
    initPrincess();
    initPlates();
    // What the last activity left is taken once: a later build finds nothing.
    const Completion completion = GameManager::sharedGameManager()->takeCompletion();
    // The same local serves this step and addHeartIntoScene below, so both work from one
    // completion.
    initSaveModel(completion);
    initCakeShelves();
    // Has to run before m_sceneCompleted is cleared at the end of init, or the pots would miss the
    // activity just completed.
    initPots();
    initFirstIntoState();
    initRadioEvent();
    initDecorationEvents();
    initBird();
    initFountainEvent();
    addHeartIntoScene(completion);
    if (HXUtils::getTovanChannel() == "OPPO") initMoreButton();
    initAgeBadge();
    // The pots have sparkled for the activity just completed; a later
    // redraw (a new pot design) does not sparkle again.
    scenes->m_sceneCompleted = false;
    return true;
}

void Welcome::initSceneJson() {
    HXLayerJson* room = HXLayerJson::create(kRoomLayout);
    if (!room) {
        // The loader has named the file; an empty floor keeps the room playable.
        eng::logPrint(eng::LogPriority::Error, kTag, "%s cannot be loaded: the room is an empty floor", kRoomLayout);
        // The layout's own create has failed, so the node is built and autoreleased by hand;
        // addChild below then keeps it alive. It holds none of the named nodes, so the plates,
        // racks and pots are each skipped with a warning.
        room = new HXLayerJson();
        room->init();
        room->autorelease();
        room->setContentSize({kRoomWidth, kRoomHeight});
        eng::LayerColor* floor = eng::LayerColor::create(kEmptyFloorColour, kRoomWidth, kRoomHeight);
        // At -1 the floor lies beneath whatever is added to the room later.
        room->addChild(floor, -1);
    }
    room->setAnchorPoint({0, 0});
    room->setIgnoreAnchorPointForPosition(false);
    const eng::Point saved = GameManager::sharedGameManager()->m_roomPosition;
    // Brings the saved scroll back into range: with a left edge of -1000, a saved x of -1200
    // becomes -1000 and one of 40 becomes 0. std::clamp needs its lower bound not to exceed the
    // upper, so the left edge must not be positive.
    room->setPosition(std::clamp(saved.x, getRoomLeftEdge(), 0.0f), saved.y);
    room->moveAble = true;
    // The room is dragged sideways only; its saved height is taken over as it is.
    room->moveAbleX = true;
    room->moveAbleY = false;
    room->touchPriority = kRoomTouchPriority;
    room->swallowsTouches = true;
    room->setOnTouchAble(this, HX_TOUCH_HANDLER(Welcome::onScnenJsonTouchAble));
    room->setOnWillMoveTo(this, HX_MOVE_CHECK(Welcome::onSceneWillMoveTo));
    room->setOnTouchEnded(this, HX_MOVE_HANDLER(Welcome::onSceneJsonTouchEnded));
    addChild(room, 0);
    // Uses the same left edge as the clamp above. The two must change together, or a restored
    // position could lie outside the range of a drag.
    room->setCustomizeMoveAbleRect({getRoomLeftEdge(), 0, kRoomWidth, kRoomHeight});
    m_sceneJson = room;
}

void Welcome::initButtons() {
    const eng::Size window = winSize();
    const auto button = [this](const char* image, const eng::Point& at, HXTouchHandler onClick) {
        HXButton* button = createButtonOrPlaceholder(image, kButtonStandInSize);
        button->setAnchorPoint({1, 1});
        button->setPosition(at);
        button->touchPriority = kButtonTouchPriority;
        button->swallowsTouches = true;
        button->setOnClick(this, onClick);
        addChild(button, kControlsZ);
        return button;
    };
    m_decorButton = button(kDecorButtonImage, {window.width - 15, window.height - 15},
                           HX_TOUCH_HANDLER(Welcome::onClickDecorButton));
    if (Heart* counter = Heart::create()) {
        counter->setPosition(0, 0);
        addChild(counter, kControlsZ);
        m_heartCounter = counter;
    }
    HXButton* camera =
        button(kCameraButtonImage, {window.width - 115, window.height - 15}, HX_TOUCH_HANDLER(Welcome::onClickCamera));
    camera->setTag(kCameraTag);
    m_cameraButton = camera;
}

void Welcome::initPrincess() {
    HXLayerJson* room = m_sceneJson.get();
    PrincessModel* princess = PrincessModel::create();
    if (!room || !princess) {
        eng::logPrint(eng::LogPriority::Error, kTag, "the princess cannot be made");
        return;
    }
    princess->setOnTipsTouchAble(this, ENG_CALLFUNC(Welcome::gotoMinGameBefore));
    // The princess takes over the placeholder's position, scale, parent and depth. All of this is
    // read, and she is added, before the placeholder is removed, since removal takes away its
    // parent and may free it.
    if (HXSkeletonAnimation* placeholder = room->getSubSkeletonByKey("princess"); placeholder && placeholder->getParent()) {
        princess->setPosition(placeholder->getPosition());
        princess->setScale(placeholder->getScale());
        placeholder->getParent()->addChild(princess, placeholder->getZOrder());
        placeholder->removeFromParentAndCleanup(true);
    } else {
        eng::logPrint(eng::LogPriority::Warn, kTag, "%s has no \"princess\": she stands at the room's start",
                      kRoomLayout);
        // Without a placeholder she is put straight into the room at half its height, so she can
        // still be tapped.
        princess->setPosition(700, kRoomHeight / 2);
        room->addChild(princess, kSeatedGuestZ);
    }
    m_princess = princess;
}

void Welcome::initPlates() {
    HXLayerJson* room = m_sceneJson.get();
    for (int n = 1; n <= kPlateCount; ++n) {
        HXSprite* placeholder = numberedSprite("plate", n);
        // The plate starts with the picture file of the placeholder it replaces. A number missing
        // from the layout is skipped and the remaining plates are still made.
        Plate* plate = placeholder ? Plate::create(placeholder->getSpriteFileName(), n) : nullptr;
        if (!plate) {
            eng::logPrint(eng::LogPriority::Warn, kTag, "no plate %d", n);
            continue;
        }
        // The room needs no null check here: numberedSprite finds a placeholder only when there is
        // a room, and without one the loop has already moved on. From here the key leads to the
        // plate.
        room->replaceSubNode(HXUtils::stringAddInt("plate", n, 2), plate, true);
        plate->noClickMoveEffect();
        plate->setClickItemCallBack(this, ENG_CALLFUNC(Welcome::gotoMinGameBefore));
        plate->saveCurrentPosition();
    }
}

void Welcome::initCakeShelves() {
    HXLayerJson* room = m_sceneJson.get();
    for (int n = 1; n <= kCakeShelfCount; ++n) {
        HXSprite* placeholder = numberedSprite("cakeRack", n);
        // Works like the plates: the rack borrows the placeholder's picture and then takes its
        // key.
        CakeShelf* shelf = placeholder ? CakeShelf::create(placeholder->getSpriteFileName(), n) : nullptr;
        if (!shelf) {
            eng::logPrint(eng::LogPriority::Warn, kTag, "no cake rack %d", n);
            continue;
        }
        room->replaceSubNode(HXUtils::stringAddInt("cakeRack", n, 2), shelf, true);
        shelf->noClickMoveEffect();
        shelf->setClickItemCallBack(this, ENG_CALLFUNC(Welcome::gotoMinGameBefore));
        // Called last, when the rack already stands in the layout under its key.
        shelf->initSaveCakeShelf();
    }
}

void Welcome::initPots() {
    HXLayerJson* room = m_sceneJson.get();
    for (const PotPlace& place : kPots) {
        // The pots are found by their full names and not by a running number, so the room is
        // checked here and not in numberedSprite.
        HXSprite* placeholder = room ? room->getSubSpriteByKey(place.name) : nullptr;
        PotSprite* pot = placeholder ? PotSprite::create(placeholder->getSpriteFileName(), place.potType) : nullptr;
        if (!pot) {
            eng::logPrint(eng::LogPriority::Warn, kTag, "no pot %s", place.name);
            continue;
        }
        room->replaceSubNode(place.name, pot, true);
        pot->noClickMoveEffect();
        pot->setClickItemCallBack(this, ENG_CALLFUNC(Welcome::gotoMinGameBefore));
        pot->resetPot(place.potType);
    }
}

void Welcome::initAgeBadge() {
    HXSprite* badge = HXSprite::create(kAgeBadgeImage);
    if (!badge) {
        eng::logPrint(eng::LogPriority::Warn, kTag, "no image %s", kAgeBadgeImage);
        return;
    }
    badge->setPosition(50, winSize().height * 0.5f);
    // Shown at half size beside the left edge, halfway up the window. It is a child of the layer
    // and not of the room, so it stays put when the room is dragged.
    badge->setScale(0.5f);
    addChild(badge, kAgeBadgeZ);
}

// ---- entry and exit

void Welcome::addObservers() {
    eng::NotificationCenter& center = eng::NotificationCenter::shared();
    for (const Observer& observer : kObservers) center.addObserver(this, observer.handler, observer.name);
}

void Welcome::onEnter() {
    eng::Layer::onEnter();
    // Added here and not in init, so the room does not answer these notifications while it is
    // still being built.
    addObservers();
}

void Welcome::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    // The shop is made only now, so code that runs during init or the transition cannot count on
    // m_gameStore.
    if (GameStore* store = GameStore::create(this)) {
        store->setPosition(0, 0);
        addChild(store, kControlsZ);
        m_gameStore = store;
    }
    Common::playBgMusic(1);
    if (HXLayerJson* room = m_sceneJson.get()) {
        room->playAnimation("cloudAnimation", false);
        if (HXSkeletonAnimation* fountain = room->getSubSkeletonByKey("fountain"))
            fountain->playAnimation("aniFountain", true, 0);
    }
    beginCreatGuestIntoScene(0);
    showGoodsTips();
    scheduleOnce(ENG_SCHEDULE(Welcome::onPlayTitleTimer), 0.5f);
    creatGuestPlayIdleVector();
    showInterstitialOnEntry();
    eng::logPrint(eng::LogPriority::Debug, kTag, "removeUnusedTextures...");
    // Comes after the shop and the tips have been made, so the pictures they hold count as used
    // and are not dropped only to be loaded again.
    eng::TextureCache::shared()->removeUnusedTextures();
    checkAdsIsLoading();
}

void Welcome::onExit() {
    eng::Layer::onExit();
    eng::NotificationCenter& center = eng::NotificationCenter::shared();
    // Removes by name what addObservers added, so a room that has left the stage is no longer
    // called.
    for (const Observer& observer : kObservers) center.removeObserver(this, observer.name);
    Common::sound.clear("Brewlynn");
    Common::sound.clear("Homepage");
    HXUtils::hideAds();
    creditPendingHeart();
}

void Welcome::gotoMinGameNotification(eng::Ref*) {
    // Closes the room's ways of input once a jump is announced, so a second tap cannot start
    // another one during the change. Nothing here opens them again. Each part is checked because
    // it may not have been made.
    if (HXLayerJson* room = m_sceneJson.get()) room->setEnabled(false, true);
    setTouchEnabled(false);
    if (HXButton* button = m_decorButton.get()) button->setEnabled(false, false);
    if (ToolBar* toolBar = m_toolBar.get()) toolBar->setEnabled(false, true);
    if (HXButton* button = m_cameraButton.get()) button->setEnabled(false, false);
}

// ---- the goods' tips

void Welcome::showGoodsTips() {
    using Tip = void (Welcome::*)();
    static constexpr std::array<std::array<Tip, 3>, 3> kOrders = {{
        {&Welcome::showPlateTip, &Welcome::showPotTip, &Welcome::showCakeShelfTip},
        {&Welcome::showPlateTip, &Welcome::showCakeShelfTip, &Welcome::showPotTip},
        {&Welcome::showPotTip, &Welcome::showCakeShelfTip, &Welcome::showPlateTip},
    }};
    // All three kinds are tried in the drawn order, but the limit of two usually stops the last.
    // In the first order a plate and a pot get tips and the racks return at once; if every plate
    // is already shown, the pot and a rack get them.
    for (Tip tip : kOrders[static_cast<size_t>(HXUtils::randomInt(3))]) (this->*tip)();
}

void Welcome::showPlateTip() {
    if (m_goodsTipCount >= kGoodsTipLimit) return;
    // Must list the same numbers as initPlates makes, 1 to kPlateCount.
    std::vector<int> plates = {1, 2, 3, 4, 5, 6};
    // Taking the first fitting entry of a shuffled list picks at random among the fitting plates
    // without counting them first.
    shuffleList(plates);
    for (int n : plates) {
        auto* plate = dynamic_cast<Plate*>(numberedSprite("plate", n));
        // A placeholder that was never replaced fails the cast and is passed over, as is a plate
        // that already shows.
        if (!plate || plate->getPlateState() == Plate::kShown) continue;
        plate->showTip(kPlateTipOffset);
        ++m_goodsTipCount;
        // Stops at the first match, so the plates get one tip at most and the other kinds keep
        // their chance.
        return;
    }
}

void Welcome::showCakeShelfTip() {
    if (m_goodsTipCount >= kGoodsTipLimit) return;
    std::vector<int> shelves = {1, 2};
    shuffleList(shelves);
    for (int n : shelves) {
        auto* shelf = dynamic_cast<CakeShelf*>(numberedSprite("cakeRack", n));
        // A hidden rack is passed over, since its tip would point at nothing. With both hidden,
        // the count stays as it is and another kind can use the place.
        if (!shelf || !shelf->isVisible()) continue;
        shelf->showTip(kCakeShelfTipOffset);
        ++m_goodsTipCount;
        return;
    }
}

void Welcome::showPotTip() {
    if (m_goodsTipCount >= kGoodsTipLimit) return;
    HXLayerJson* room = m_sceneJson.get();
    std::vector<size_t> pots = {0, 1, 2};
    shuffleList(pots);
    for (size_t index : pots) {
        auto* pot = room ? dynamic_cast<PotSprite*>(room->getSubNodeByKey(kPots[index].name)) : nullptr;
        // Only a pot with status 0 gets a tip; the others are passed over without using up the
        // limit.
        if (!pot || pot->getPotStatus() != 0) continue;
        // The offset comes from the same table entry as the name, so each pot's bubble is placed
        // for its own picture.
        pot->showTip(kPots[index].tipOffset);
        ++m_goodsTipCount;
        return;
    }
}
