// The skeleton node's slots and bones: slot textures over the slot-texture
// atlas, and world positions and anchors of slots and bones.
#include <cmath>

#include "engine/base/Log.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonData.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/skeleton/HXSlotAttachmentTextures.h"

namespace {

// Puts images on slots at run time and answers where slots and bones lie. A slot image becomes a
// small atlas with one region attachment, fitted to the slot's setup-pose region; the slot is
// handed a bare pointer to it while m_slotTextures owns it, so the slot has to let go before the
// entry does. The position and anchor queries by name look the name up, log a miss and pass on to
// the pointer overloads, and a slot's position is that of its bone.
constexpr const char* kSlotTextureKey = "_slotTextureKey_";

// Null for a null slot, an empty slot and any other attachment type alike; the type test is what
// makes the downcast valid.
const eng::RegionAttachment* regionOf(const eng::Slot* slot) {
    const eng::Attachment* attachment = slot ? slot->getAttachment() : nullptr;
    return attachment && attachment->getType() == eng::Attachment::Type::Region
               ? static_cast<const eng::RegionAttachment*>(attachment)
               : nullptr;
}

void logMissing(const char* operation, const char* what, const std::string& name) {
    eng::logPrint(eng::LogPriority::Warn, "HXUtils", "%s: no %s %s", operation, what, name.c_str());
}

}  // namespace

eng::Slot* HXSkeletonAnimation::findSlotLogged(const std::string& name, const char* operation) {
    eng::Slot* slot = findSlot(name);
    if (!slot) logMissing(operation, "slot", name);
    return slot;
}

// ---- slot textures

void HXSkeletonAnimation::disposeSlotAttachment(eng::Slot& slot) {
    for (auto it = m_slotTextures.begin(); it != m_slotTextures.end(); ++it) {
        // Entries are stored only with an attachment, so an empty slot matches none, and an
        // attachment from the skeleton data is left alone.
        if (it->attachment.get() == slot.getAttachment()) {
            // Before the erase, which destroys the attachment the slot still points to.
            slot.setAttachment(nullptr);
            m_slotTextures.erase(it);
            return;
        }
    }
}

void HXSkeletonAnimation::setSlotTexture(const std::string& slotName, const std::string& imageFile,
                                         const std::string& format) {
    eng::Slot* slot = findSlotLogged(slotName, "setSlotTexture");
    if (!slot) return;
    // The image takes the place, size and turn of the slot's setup attachment.
    const eng::Attachment* setup = getAttachment(slotName, slot->getData().attachmentName);
    // The setup pose is the model, not what the slot shows now, so repeated calls and calls after
    // clearSlotTexture fit the image the same way.
    if (!setup || setup->getType() != eng::Attachment::Type::Region) {
        logMissing("setSlotTexture", "region attachment in the setup pose of slot", slotName);
        return;
    }
    // Built before the old attachment is touched: when the image cannot be loaded, the slot keeps
    // what it shows.
    HXSlotTexture made = buildSlotTexture(imageFile, format);
    if (!made.attachment) return;
    const auto& old = *static_cast<const eng::RegionAttachment*>(setup);
    eng::RegionAttachment& attachment = *made.attachment;
    attachment.x = old.x;
    attachment.y = old.y;
    attachment.scaleX = old.scaleX;
    attachment.scaleY = old.scaleY;
    attachment.rotation = old.rotation;
    // The setup region's size, not the image's: a 64 x 64 image over a 100 x 50 region is
    // stretched to 100 x 50.
    attachment.width = old.width;
    attachment.height = old.height;
    // Has to follow the copied fields, from which the corner offsets are worked out.
    attachment.updateOffset();

    disposeSlotAttachment(*slot);
    slot->setAttachment(made.attachment.get());
    // Moving the entry moves only the owning pointers; the attachment keeps its address, so the
    // pointer the slot was just given stays valid.
    m_slotTextures.push_back(std::move(made));
}

void HXSkeletonAnimation::setSlotTexture(const std::string& slotName, eng::Texture2D* texture) {
    // Listed just long enough for the overload below to find the texture by name; the key is free
    // again for the next call.
    _addSlotAttachmentTexture(kSlotTextureKey, texture);
    setSlotTexture(slotName, kSlotTextureKey, "RGBA8888");
    _removeSlotAttachmentTexture(kSlotTextureKey);
}

void HXSkeletonAnimation::clearSlotTexture(const std::string& slotName) {
    eng::Slot* slot = findSlotLogged(slotName, "clearSlotTexture");
    if (!slot) return;
    disposeSlotAttachment(*slot);
    // Still needed after the disposal, which does nothing when the slot shows an attachment of the
    // skeleton data.
    slot->setAttachment(nullptr);
}

// ---- positions

eng::Point HXSkeletonAnimation::getBoneWorldPosition(const eng::Bone* bone) {
    if (!bone) {
        logMissing("getBoneWorldPosition", "bone", "(null)");
        return getPosition();
    }
    eng::Point position = getPosition() + eng::Point(bone->getWorldX(), bone->getWorldY());
    if (const eng::Bone* root = getSkeleton().findBone("root")) {
        // With the node at (100, 50), the root at (0, 10) and the bone at (20, 30), the answer is
        // (120, 90).
        position += eng::Point(root->getWorldX(), root->getWorldY());
    } else {
        logMissing("getBoneWorldPosition", "bone", "root");
    }
    return position;
}

eng::Point HXSkeletonAnimation::getBoneWorldPosition(const std::string& boneName) {
    const eng::Bone* bone = findBone(boneName);
    if (!bone) {
        logMissing("getBoneWorldPosition", "bone", boneName);
        return getPosition();
    }
    return getBoneWorldPosition(bone);
}

eng::Point HXSkeletonAnimation::getSlotWorldPosition(const eng::Slot* slot) {
    return getBoneWorldPosition(slot ? &slot->getBone() : nullptr);
}

eng::Point HXSkeletonAnimation::getSlotWorldPosition(const std::string& slotName) {
    const eng::Slot* slot = findSlotLogged(slotName, "getSlotWorldPosition");
    // Answers here rather than passing null on, which would log a second miss.
    return slot ? getSlotWorldPosition(slot) : getPosition();
}

eng::Point HXSkeletonAnimation::getSlotAnchorPoint(const eng::Slot* slot) {
    const eng::RegionAttachment* region = regionOf(slot);
    const float w = region ? region->width * region->scaleX : 0;
    const float h = region ? region->height * region->scaleY : 0;
    // Covers both a missing region and a zero size or scale, which would otherwise divide by zero
    // below.
    if (w == 0 || h == 0) {
        logMissing("getSlotAnchorPoint", "sized region attachment on slot",
                   slot ? slot->getData().name : std::string());
        return {0.5f, 0.5f};
    }
    const float a = region->rotation * 3.1415926f / 180;
    const float x = region->x, y = region->y;
    // The region's centre lies at (x, y) from the bone, so the bone origin is (-x, -y) from the
    // centre; turning that back by the region's rotation and dividing by the scaled size gives the
    // fraction. For a 100 x 50 region at (20, 10), no rotation gives (0.3, 0.3) and 90 degrees
    // gives (0.4, 0.9).
    return {-(x * std::cos(a) + y * std::sin(a)) / w + 0.5f, (x * std::sin(a) - y * std::cos(a)) / h + 0.5f};
}

eng::Point HXSkeletonAnimation::getSlotAnchorPoint(const std::string& slotName) {
    const eng::Slot* slot = findSlotLogged(slotName, "getSlotAnchorPoint");
    return slot ? getSlotAnchorPoint(slot) : eng::Point(0.5f, 0.5f);
}

void HXSkeletonAnimation::getSlotInfo(const eng::Slot* slot, eng::Point& anchor, eng::Point& position,
                                      eng::Size& size, float& rotation) {
    if (!slot) {
        anchor = {0.5f, 0.5f};
        position = getPosition();
        size = {};
        rotation = 0;
        return;
    }
    anchor = getSlotAnchorPoint(slot);
    position = getSlotWorldPosition(slot);
    const eng::RegionAttachment* region = regionOf(slot);
    // Without the attachment's scale, unlike the anchor, which is worked out on the scaled size.
    size = region ? eng::Size(region->width, region->height) : eng::Size();
    // The bone's rotation alone; the region's own rotation is not added.
    rotation = slot->getBone().rotation;
}

void HXSkeletonAnimation::getSlotInfo(const std::string& slotName, eng::Point& anchor, eng::Point& position,
                                      eng::Size& size, float& rotation) {
    getSlotInfo(findSlotLogged(slotName, "getSlotInfo"), anchor, position, size, rotation);
}
