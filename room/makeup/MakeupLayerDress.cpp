// The dress-up scene puts items on the princess and takes gloves off, with
// the sparkles and voices of a change, and lends its layer and the princess
// to the drag copy (see MakeupLayer.h).
#include "engine/particles/ParticleSystem.h"
#include "room/makeup/MakeupItemDrag.h"
#include "room/makeup/MakeupLayer.h"
#include "room/makeup/MakeupMenuLayer.h"
#include "room/makeup/MakeupScrollItem.h"
#include "room/makeup/MakeupUtils.h"
#include "room/models/PrincessModel.h"
#include "shell/common/Common.h"
#include "toolkit/scroll/HXVScrollLayer.h"
#include "toolkit/touch/HXSprite.h"

namespace {

constexpr const char* kChangeSound = "Common:0001";
// Played with every dress and gloves, blocked voice or not.
constexpr const char* kClothSound = "Makeup:0008";
constexpr float kDressParticleScale = 1.5f;

bool isSecondGloves(makeup_type type, int index) { return type == makeup_gloves && index > 4; }

// How high on the princess a piece sits, as a part of her height.
float pieceHeight(makeup_type type, int index) {
    switch (type) {
        case makeup_accessory:
        case makeup_hair: return 0.9f;
        case makeup_crown: return 0.75f;
        case makeup_gloves: return isSecondGloves(type, index) ? 0.75f : 0.5f;
        default: return 0.5f;
    }
}

}  // namespace

// ---- putting items on

void MakeupLayer::changeMakeupItemOnSkeleton(makeup_type type, int index, bool checkWorn) {
    // Worn is what the save data says: the menu may show another kind by now
    // (a dropped copy is put on half a second after its release).
    const bool worn = index == MakeupUtils::getSelectedItem(type) ||
                      (type == makeup_gloves && index == MakeupUtils::getSecondSelectedItem(type));
    if (checkWorn && worn) return;
    MakeupUtils::saveSelectedItem(type, index);
    if (type == menuLayer->getOpenType()) {
        if (isSecondGloves(type, index)) {
            menuLayer->changeSecondSelectedItem(index);
        } else {
            menuLayer->changeSelectedItem(index);
        }
    }
    playParticleOnMakeupItemChange(type, index);

    switch (type) {
        case makeup_accessory:
            princess->changeAccessoryOnSkeleton(index, true);
            playPrincessSound("Makeup:0006");
            break;
        case makeup_crown:
            princess->changeCrownOnSkeleton(index, true);
            playPrincessSound("Makeup:0002");
            break;
        case makeup_dress:
            princess->changeDressOnSkeleton(index, true);
            playPrincessSound("Makeup:0001");
            Common::sound.play(kClothSound);
            break;
        case makeup_gloves:
            princess->changeGlovesOnSkeleton(index, true);
            playPrincessSound("Makeup:0007");
            Common::sound.play(kClothSound);
            break;
        case makeup_hair:
            // The hair re-dresses her from the saved outfit.
            princess->changeHairOnSkeleton(index, true, true);
            playPrincessSound("Makeup:0005");
            break;
        case makeup_none: break;
    }
}

void MakeupLayer::removeMakeupItemOnSkeleton(makeup_type type, int index) {
    menuLayer->resetSelectedItem(type, index);
    princess->removeGlovesOnSkeleton(index);
}

void MakeupLayer::playParticleOnMakeupItemChange(makeup_type type, int index) {
    const eng::Rect body = princess->getContentRectInWorld();
    const eng::Point at(body.getMidX(), body.getMinY() + body.size.height * pieceHeight(type, index));
    if (eng::ParticleSystem* sparkles = eng::ParticleSystem::create(kChangeParticle)) {
        sparkles->setPosition(princess->convertToNodeSpace(at));
        if (type == makeup_dress) sparkles->setScale(kDressParticleScale);
        sparkles->setAutoRemoveOnFinish(true);
        princess->addChild(sparkles, kParticleZ);
    }
    Common::sound.play(kChangeSound);
}

// ---- the drag copy

bool MakeupLayer::hasCopiedItem() { return drag->hasCopiedItem(); }

HXSprite* MakeupLayer::getCopiedItem() const { return drag->getCopiedItem(); }

void MakeupLayer::createCopiedItem(MakeupScrollItem* item) { drag->createCopiedItem(item); }

void MakeupLayer::updateCopiedItemPosition(eng::Node*, HXMoveEvent* event) { drag->updateCopiedItemPosition(event); }

bool MakeupLayer::checkCopiedItemToTargetRect(MakeupScrollItem* item) {
    return drag->checkCopiedItemToTargetRect(item, princess->getContentRectInWorld());
}

void MakeupLayer::moveInCopiedItem(MakeupScrollItem* item) {
    drag->moveInCopiedItem(item, princess->getContentRectInWorld());
}

void MakeupLayer::moveBackCopiedItem(MakeupScrollItem* item) { drag->moveBackCopiedItem(item); }

void MakeupLayer::resumeScroll() {
    if (HXVScrollLayer* list = menuLayer->getItemList()) list->resumeScroll();
}
