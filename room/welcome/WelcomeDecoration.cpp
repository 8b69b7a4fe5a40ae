// The room's decoration: the saved and newly chosen designs swapped into the
// layout's pictures, the decorate items shown by their saved flags with
// their tap animations, the sparkle on a changed item and the shop button.
// Stands on the decoration table, the game state's choices, the pots and
// the shop panel.
#include <array>

#include "config/ConfigDataTemplate.h"
#include "config/DecorationTemplate.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/containers/String.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/NotificationCenter.h"
#include "room/goods/PotSprite.h"
#include "room/store/DecorType.h"
#include "room/store/GameStore.h"
#include "room/welcome/Welcome.h"
#include "shell/common/Common.h"
#include "shell/state/GameManager.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kTag = "Welcome";
constexpr const char* kMagicParticles = "particles/magic.plist";
constexpr const char* kChangeParticles = "particles/change2.plist";
constexpr int kDecorateItemCount = 11;
constexpr int kParticleZ = 9999;
// Asked before the room layout at -20 but after the fountain at -110.
constexpr int kDecorateTouchPriority = -30;

// The click actions of the decorate items, and the overlay of a lamp.
constexpr int kPulseTag = 4001;
constexpr int kStretchTag = 4002;
constexpr int kOverlayTag = 4003;
constexpr int kRockTag = 4004;
constexpr int kHopTag = 4005;
constexpr int kOverlayChildTag = 4006;

// The decoration's key a change came with; empty for none (the saved
// decorations applied at build).
std::string keyOf(eng::Ref* object) {
    // A missing object and one that yields no string both give an empty key, which the picture
    // handlers take as "change nothing".
    if (!object) return {};
    const auto* text = eng::payloadAs<const eng::String>(object, kTag, "a decoration change");
    return text ? text->getString() : std::string();
}

// The picture of the decoration table's record, or empty (logged) without one.
std::string decorationPicture(const std::string& record) {
    const DecorationTemplate* found = ConfigDataTemplate<DecorationTemplate>::find(record);
    if (!found) {
        eng::logPrint(eng::LogPriority::Warn, kTag, "no decoration picture %s", record.c_str());
        return {};
    }
    // Joined as they stand, so the separator between folder and file has to come from the table.
    return found->folder + found->fileName;
}

// Items are numbered from 1, key indexes from 0: item 1 asks for index 0 and item 11 for index 10.
std::string decorateItemKey(int item) { return getDecorItemKey(kDecorCombin, item - 1); }

}  // namespace

// ---- the picture swaps

void Welcome::changeSingleDecorationFromKey(eng::Ref* key, const char* stem, int count) {
    // One picture, the ":first" record, goes to all the sprites of the stem. Without a key or a
    // record the sprites keep what they show.
    const std::string chosen = keyOf(key);
    const std::string picture = chosen.empty() ? std::string() : decorationPicture(chosen + ":first");
    if (picture.empty()) return;
    for (int i = 1; i <= count; ++i) {
        if (HXSprite* sprite = numberedSprite(stem, i)) sprite->loadSpriteTexture(picture, false);
    }
}

void Welcome::changeCombinDecorationFromKey(eng::Ref* key, const char* stem, int decorType, int count, bool isPot) {
    // For sets of two pictures: sprite 1 gets the ":first" record and the rest get ":second". For
    // the table cloth that is sprite 1 against sprites 2 to 9.
    const std::string chosen = keyOf(key);
    if (chosen.empty()) return;
    const std::string first = decorationPicture(chosen + ":first");
    const std::string second = decorationPicture(chosen + ":second");
    for (int i = 1; i <= count; ++i) {
        const std::string& picture = i == 1 ? first : second;
        HXSprite* sprite = numberedSprite(stem, i);
        // Checked for each sprite, so a missing record or sprite leaves the other picture of the
        // set to be applied.
        if (sprite && !picture.empty()) sprite->loadSpriteTexture(picture, false);
    }
    if (!isPot) return;
    // Sprite 1 of a pot set is the pot itself. It is reset after the swap above, even when no
    // picture was found.
    if (auto* pot = dynamic_cast<PotSprite*>(numberedSprite(stem, 1))) {
        // Whatever is neither teapot nor coffee pot counts as the juice jug. Only callers that
        // pass isPot get here, so the table cloth is never taken for one.
        const int potType = decorType == kDecorTeapot      ? PotSprite::kTeapot
                            : decorType == kDecorCoffeepot ? PotSprite::kCoffeePot
                                                           : PotSprite::kJuiceJug;
        pot->resetPot(potType);
    }
}

// The stem is a lookup key and is used exactly as spelled: numberedSprite adds the number in two
// digits, "tabtale01" to "tabtale09". A stem changed here has to change in the layout too.
void Welcome::changeTableClothNotification(eng::Ref* key) {
    changeCombinDecorationFromKey(key, "tabtale", kDecorTableCloth, 9, false);
}
// Covers "chair01" to "chair06"; a sprite the layout lacks is skipped.
void Welcome::changeChairNotification(eng::Ref* key) { changeSingleDecorationFromKey(key, "chair", 6); }
void Welcome::changeCupmatNotification(eng::Ref* key) { changeSingleDecorationFromKey(key, "cupmat", 6); }
void Welcome::changeSaucerNotification(eng::Ref* key) { changeSingleDecorationFromKey(key, "saucer", 6); }
void Welcome::changeJuicejugNotification(eng::Ref* key) {
    changeCombinDecorationFromKey(key, "juicejug", kDecorJuicejug, 3, true);
}
void Welcome::changeTeapotNotification(eng::Ref* key) {
    changeCombinDecorationFromKey(key, "teapot", kDecorTeapot, 3, true);
}
void Welcome::changeCoffeepotNotification(eng::Ref* key) {
    changeCombinDecorationFromKey(key, "cofeepot", kDecorCoffeepot, 3, true);
}

void Welcome::initSavedDecoration() {
    // Feeds the saved keys through the same handlers that serve a change made in the shop, so a
    // rebuilt room and a live change take one path.
    GameManager* game = GameManager::sharedGameManager();
    using Getter = std::string (GameManager::*)();
    using Handler = void (Welcome::*)(eng::Ref*);
    struct Saved {
        Getter saved;
        Handler apply;
    };
    // Pairs a getter of the game manager with the handler for its kind. Another kind of decoration
    // needs a row here and the array size raised.
    static const std::array<Saved, 7> kSaved = {{
        {&GameManager::getTableCloth, &Welcome::changeTableClothNotification},
        {&GameManager::getChair, &Welcome::changeChairNotification},
        {&GameManager::getCupmat, &Welcome::changeCupmatNotification},
        {&GameManager::getJuicejug, &Welcome::changeJuicejugNotification},
        {&GameManager::getTeapot, &Welcome::changeTeapotNotification},
        {&GameManager::getCoffeepot, &Welcome::changeCoffeepotNotification},
        {&GameManager::getSaucer, &Welcome::changeSaucerNotification},
    }};
    for (const Saved& kind : kSaved) {
        const std::string key = (game->*kind.saved)();
        // An empty key means nothing is saved for this kind, and the layout's own pictures stay.
        if (!key.empty()) (this->*kind.apply)(eng::String::create(key));
    }
    // Called without a key, it sets the items' visibility and plays no sparkle.
    resetDecorateNotification(nullptr);
}

// ---- the decorate items

void Welcome::resetDecorateNotification(eng::Ref* key) {
    // Brings all the decorate items in line with their saved flags, whichever one changed; the key
    // only picks the item that gets the sparkle.
    HXLayerJson* room = m_sceneJson.get();
    if (!room) return;
    const std::string changed = keyOf(key);
    GameManager* game = GameManager::sharedGameManager();
    for (int n = 1; n <= kDecorateItemCount; ++n) {
        const std::string itemKey = decorateItemKey(n);
        eng::Node* panel = room->getSubNodeByKey(itemKey);
        if (!panel) continue;
        panel->setVisible(game->getDecorateVisible(itemKey.c_str()));
        if (itemKey != changed) continue;
        // The particles are added to the panel's children, not to the panel, so the list being
        // walked does not change. Each child gets its own, at its centre.
        for (eng::Node* child : panel->getChildren()) {
            eng::ParticleSystem* magic = eng::ParticleSystem::create(kMagicParticles);
            if (!magic) continue;
            const eng::Size& size = child->getContentSize();
            magic->setPosition(size.width * 0.5f, size.height * 0.5f);
            child->addChild(magic, kParticleZ);
        }
    }
}

// Items 1 to 8 share an action in pairs; 9, 10 and 11 take the default, the hop.
int Welcome::getDecorationActionTag(int item) {
    switch (item) {
        case 1:
        case 2: return kPulseTag;
        case 3:
        case 4: return kRockTag;
        case 5:
        case 6: return kOverlayTag;
        case 7:
        case 8: return kStretchTag;
        default: return kHopTag;
    }
}

void Welcome::initDecorationEvents() {
    HXLayerJson* room = m_sceneJson.get();
    if (!room) return;
    for (int n = 1; n <= kDecorateItemCount; ++n) {
        eng::Node* panel = room->getSubNodeByKey(decorateItemKey(n));
        if (!panel) continue;
        for (eng::Node* child : panel->getChildren()) {
            // Children that are no toolkit nodes cannot be tapped and keep their tag and
            // visibility.
            HXBase* item = HXBase::convertToHXBase(child);
            if (!item) continue;
            // The tag chooses the animation in onDecorationClick. Since several items share one
            // tag, the item's number goes into the user tag, where the sounds of items 3 and 11
            // look for it.
            child->setTag(getDecorationActionTag(n));
            item->setUserTag(static_cast<float>(n));
            // The saved flag acts on the panel alone, so its children have to be visible for the
            // panel to show anything.
            child->setVisible(true);
            item->moveAble = false;
            // Leaves the touch for the room layout as well, so the room can be dragged from an
            // item.
            item->swallowsTouches = false;
            item->touchPriority = kDecorateTouchPriority;
            item->setOnClick(this, HX_TOUCH_HANDLER(Welcome::onDecorationClick));
        }
    }
}

void Welcome::onDecorationClick(eng::Node* node, eng::Touch*) {
    auto* item = dynamic_cast<HXSprite*>(node);
    if (!item) return;
    // Locks the item while it moves. A second tap in mid-pulse would otherwise take the shrunken
    // scale for the normal one. Every path below must unlock it again, either through the action
    // made next or by calling enableItem directly.
    item->setEnabled(false, true);
    eng::FiniteTimeAction* done = eng::CallFuncN::create(this, ENG_CALLFUNC_N(Welcome::enableItem));
    const int number = static_cast<int>(item->getUserTag());
    switch (item->getTag()) {
        case kPulseTag: {
            // The pulse is relative to the item's own scale: at 2 it goes to 1.7 and back, three
            // times in 0.9 s.
            item->saveCurrentScale();
            const float scale = item->getSavedScale();
            item->runAction(eng::Sequence::create(
                {eng::Repeat::create(eng::Sequence::create({eng::ScaleTo::create(0.15f, scale * 0.85f),
                                                            eng::ScaleTo::create(0.15f, scale)}),
                                     3),
                 done}));
            Common::sound.play("Common:0006");
            break;
        }
        case kStretchTag: {
            // Both axes are read before the action starts, so the item returns to its exact
            // proportions.
            const float sx = item->getScaleX(), sy = item->getScaleY();
            item->runAction(eng::Sequence::create(
                {eng::ScaleTo::create(0.25f, sx * 1.5f, sy * 1.1f), eng::ScaleTo::create(0.25f, sx, sy), done}));
            Common::sound.play("Brewlynn:0069");
            break;
        }
        case kOverlayTag:
            toggleDecorationOverlay(item);
            break;
        case kRockTag:
            // The turns add up to nothing (-15 + 30 - 30 + 30 - 15 = 0), so after 1.2 s the item
            // stands at its old angle. A changed step has to be balanced by another, or the item
            // tilts further with each tap.
            item->runAction(eng::Sequence::create({eng::RotateBy::create(0.15f, -15), eng::RotateBy::create(0.3f, 30),
                                                   eng::RotateBy::create(0.3f, -30), eng::RotateBy::create(0.3f, 30),
                                                   eng::RotateBy::create(0.15f, -15), done}));
            // Item 4 rocks as well, but without a sound.
            if (number == 3) Common::sound.play("Brewlynn:0070");
            break;
        case kHopTag:
            // Three hops of 30, 20 and 10 points, each taken back in full, so the item lands where
            // it started after 1.5 s.
            item->runAction(eng::Sequence::create(
                {eng::MoveBy::create(0.2f, {0, 30}), eng::MoveBy::create(0.2f, {0, -30}),
                 eng::MoveBy::create(0.25f, {0, 20}), eng::MoveBy::create(0.25f, {0, -20}),
                 eng::MoveBy::create(0.3f, {0, 10}), eng::MoveBy::create(0.3f, {0, -10}), done}));
            // Items 9 and 10 hop silently.
            if (number == 11) Common::sound.play("Brewlynn:0071");
            break;
        default:
            // A tag without an animation must still unlock the item, or it would stay dead after
            // one tap.
            enableItem(item);
            break;
    }
}

void Welcome::toggleDecorationOverlay(HXSprite* item) {
    // The overlay child is itself the on/off state: when it is there this tap switches the item
    // off, otherwise on. No flag has to be kept in step.
    if (eng::Node* overlay = item->getChildByTag(kOverlayChildTag)) {
        overlay->removeFromParentAndCleanup(true);
        enableItem(item);
        Common::sound.play("Brewlynn:0068");
        return;
    }
    const std::string& picture = item->getSpriteFileName();
    // Keeps the length below from going under zero and leaves at least one letter of a name.
    if (picture.size() > 4) {
        // Cuts a four-character ending and adds the suffix, so "lamp.png" becomes "lamp_a.png". A
        // picture with a longer ending would give a wrong name.
        const std::string lit = picture.substr(0, picture.size() - 4) + "_a.png";
        if (HXSprite* overlay = HXSprite::create(lit)) {
            const eng::Size& size = item->getContentSize();
            overlay->setAnchorPoint({0.5f, 0.5f});
            // The overlay's centre sits 100 points below the item's top edge, whatever the item's
            // height.
            overlay->setPosition(size.width * 0.5f, size.height - 100);
            item->addChild(overlay, 1, kOverlayChildTag);
        } else {
            // Without the picture no overlay is added, so the item still counts as off and the
            // next tap tries again.
            eng::logPrint(eng::LogPriority::Warn, kTag, "no image %s", lit.c_str());
        }
    }
    // Nothing is animated here, so the item is unlocked at once.
    enableItem(item);
    Common::sound.play("Brewlynn:0067");
}

void Welcome::playParticalOnItemChange(const char* name) {
    HXLayerJson* room = m_sceneJson.get();
    // The name is tested before use; past the return below it cannot be null, which the string
    // view there relies on.
    eng::Node* node = room && name ? room->getSubNodeByKey(name) : nullptr;
    eng::ParticleSystem* sparkle = node ? eng::ParticleSystem::create(kChangeParticles) : nullptr;
    if (!sparkle) return;
    const std::string_view stem(name);
    // Names that go on after "cha" get the sparkle at three quarters of their height, others at
    // half: on a node 200 high, "chair01" has it at 150 and "cupmat01" at 100.
    const float height = stem.size() > 3 && stem.starts_with("cha") ? 0.75f : 0.5f;
    const eng::Size& size = node->getContentSize();
    sparkle->setPosition(size.width * 0.5f, size.height * height);
    node->addChild(sparkle, kParticleZ);
}

// ---- the shop button

void Welcome::onClickDecorButton(eng::Node*, eng::Touch*) {
    GameStore* store = m_gameStore.get();
    if (!store) return;
    // Acts only when the shop is fully shown or fully hidden. A tap in any other state does
    // nothing, so it cannot turn the panel round halfway.
    switch (store->getShopState()) {
        case GameStore::kShopShown:
            Common::sound.play("Common:0040");
            store->hide();
            break;
        case GameStore::kShopHidden:
            Common::sound.play("Brewlynn:0055");
            store->show();
            break;
        default:
            break;
    }
}
