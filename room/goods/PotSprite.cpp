// The tea table's pots over the save data, the game state (the chosen pot
// decoration, the served count), the decoration picture table and the scene
// manager.
#include "room/goods/PotSprite.h"

#include "config/ConfigDataTemplate.h"
#include "config/DecorationTemplate.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "shell/common/Common.h"
#include "shell/save/DataPortal.h"
#include "shell/scene/SceneManager.h"
#include "shell/state/GameManager.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr int kCupTags[] = {2, 3};
constexpr long kClickIntervalMs = 300;

// What tells one pot from another.
struct PotKind {
    const char* activity;
    const char* goodsKey;
    const char* clickSound;
    // Member pointers let resetPot() and modelCleanClothNotification() run the same code for each
    // pot. The getter writes the status through its argument, which is how it reaches m_potStatus.
    int (DataPortal::*getStatus)(int*);
    int (DataPortal::*setStatus)(int);
    std::string (GameManager::*decoration)();
    // False for the teapot: its drink is drawn in the cups only, so no "firstwater" picture is
    // looked up for it.
    bool drinkInPot;
};

// The type is the row number, so the rows must keep the order of PotType; that is why "P014" (1)
// stands before "P013" (2). A number outside the range, such as 3 or -1, gives the teapot's row
// instead of reading past the table.
const PotKind& kindOf(int potType) {
    static const PotKind kinds[] = {
        {"P012", "teapot", "Brewlynn:0009", &DataPortal::getTeapot, &DataPortal::setTeapot, &GameManager::getTeapot,
         false},
        {"P014", "cofeepot", "Brewlynn:0011", &DataPortal::getCoffeePot, &DataPortal::setCoffeePot,
         &GameManager::getCoffeepot, true},
        {"P013", "juicejug", "Brewlynn:0010", &DataPortal::getJuicePot, &DataPortal::setJuicePot,
         &GameManager::getJuicejug, true},
    };
    return kinds[potType >= PotSprite::kTeapot && potType <= PotSprite::kJuiceJug ? potType : PotSprite::kTeapot];
}

// The picture of a decoration record, or empty.
std::string decorationImage(const std::string& key) {
    const DecorationTemplate* record = ConfigDataTemplate<DecorationTemplate>::find(key);
    if (!record) {
        eng::logPrint(eng::LogPriority::Error, "PotSprite", "no decoration picture \"%s\"", key.c_str());
        return {};
    }
    return record->folder + record->fileName;
}

// A drink picture at the centre of `holder`, fading in.
void addDrink(eng::Node* holder, const std::string& image, int zOrder, int tag) {
    eng::Sprite* drink = image.empty() ? nullptr : eng::Sprite::create(image);
    if (!drink) return;
    const eng::Size& size = holder->getContentSize();
    drink->setPosition(size.width * 0.5f, size.height * 0.5f);
    // Starts transparent, stays so for 1.2 s and then fades in for 1.5 s, so the drink is fully
    // there after 2.7 s.
    drink->setOpacity(0);
    holder->addChild(drink, zOrder, tag);
    drink->runAction(eng::Sequence::create({eng::DelayTime::create(1.2f), eng::FadeIn::create(1.5f)}));
}

}  // namespace

PotSprite* PotSprite::create(const std::string& file, int potType) {
    return makeAutoreleased<PotSprite>([&](PotSprite* pot) {
        if (!pot->initWithFile(file)) return false;
        pot->initEvent(potType);
        return true;
    });
}

// Sets only the type and the touch behaviour. The activity key, the goods key and the saved status
// stay unset until resetPot() runs.
void PotSprite::initEvent(int potType) {
    m_potType = potType;
    initBase();
    setInvisibleTouchAble(true);
    setGoodsSelfAndNowColor(getColor());
    if (potType == kTeapot) setCustomizeTouchRect({45, 0, 100, 120}, true);
}

// Empties the cups and the pot first and draws afterwards, so that repeated calls never stack one
// drink on another.
void PotSprite::resetPot(int potType) {
    m_potType = potType;
    const PotKind& kind = kindOf(potType);
    m_minGameKey = kind.activity;
    m_goodsKey = kind.goodsKey;
    (DataPortal::getInstance()->*kind.getStatus)(&m_potStatus);
    // The name of the chosen decoration is the first half of the picture keys; ":secondwater"
    // gives the cups' drink and ":firstwater" the pot's own.
    const std::string decoration = (GameManager::sharedGameManager()->*kind.decoration)();

    eng::Node* parent = getParent();
    for (int tag : kCupTags) {
        if (auto* cup = dynamic_cast<HXSprite*>(parent ? parent->getChildByTag(tag) : nullptr)) {
            // Cup drinks are added without a tag of their own, so they cannot be picked out:
            // whatever else hangs on a cup goes too.
            cup->removeAllChildren();
        }
    }
    // In the pot only the tagged drink goes; its other children stay.
    if (eng::Node* inside = getChildByTag(kPotDrinkTag)) inside->removeFromParent();
    if (m_potStatus != 1) return;

    const std::string cupDrink = decorationImage(decoration + ":secondwater");
    for (int tag : kCupTags) {
        if (auto* cup = dynamic_cast<HXSprite*>(parent ? parent->getChildByTag(tag) : nullptr)) {
            addDrink(cup, cupDrink, 0, eng::Node::kInvalidTag);
        }
    }
    if (kind.drinkInPot) addDrink(this, decorationImage(decoration + ":firstwater"), 1, kPotDrinkTag);

    // Back from a finished tea, juice or coffee activity, the filled pots sparkle.
    SceneManager* scenes = SceneManager::sharedSceneManager();
    const int previous = scenes->getPreSceneId();
    if (previous >= 12 && previous <= 14 && scenes->m_sceneCompleted) {
        // The sparkle waits 1 s as an action of the pot, and addParticleIntoScene() looks the
        // parent up again when it runs.
        runAction(eng::Sequence::create(
            {eng::DelayTime::create(1), eng::CallFunc::create(this, ENG_CALLFUNC(PotSprite::addParticleIntoScene))}));
    }
}

void PotSprite::addParticleIntoScene() {
    eng::Node* parent = getParent();
    eng::ParticleSystem* sparkle = parent ? eng::ParticleSystem::create("particles/magic.plist") : nullptr;
    if (!sparkle) return;
    // The pot's position is in its parent's space, so the sparkle must be the parent's child and
    // not the pot's.
    sparkle->setPosition(getPosition());
    sparkle->setPositionType(eng::ParticleSystem::PositionType::Relative);
    parent->addChild(sparkle, getZOrder());
}

void PotSprite::playClickSound() { Common::playSoundWithOne(kindOf(m_potType).clickSound); }

void PotSprite::onClickGoodsItem(eng::Node*, eng::Touch*) {
    // Tested before the sound, so a tap that comes too early is silent as well.
    if (!HXUtils::canClick(kClickIntervalMs)) return;
    playClickSound();
    // The key is empty until resetPot() has run. A filled pot also stops here, after its sound.
    if (m_minGameKey.empty() || m_potStatus != 0) return;
    leadIntoActivity([] { GameManager::sharedGameManager()->intoClickPot(); });
}

void PotSprite::modelCleanClothNotification(eng::Ref*) {
    // With 5 or 10 guests served the pots are emptied, with 7 they are left alone; a count of 0
    // passes too.
    if (GameManager::sharedGameManager()->m_servedGuestCount % 5 != 0) return;
    (DataPortal::getInstance()->*kindOf(m_potType).setStatus)(0);
    // Reads the 0 just written back into m_potStatus and takes the drinks away, so the write must
    // come first.
    resetPot(m_potType);
}
