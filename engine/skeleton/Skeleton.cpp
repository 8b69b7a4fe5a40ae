/*
 * Builds a posable skeleton from shared setup data and keeps its slots, skin and draw order in
 * step. Names are resolved by the data into indices, which then address the bone and slot lists
 * directly, so both lists keep the data's order. The draw order is a separate list of pointers
 * into the slot list. Pose changes touch local values only, so updateWorldTransform has to run
 * after them and before getBounds reads the bones.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonData.h"

namespace eng {

Skeleton::Skeleton(const SkeletonData& data) : m_data(&data) {
    // Bones and slots point at each other: both lists are filled once and
    // never grow.
    m_bones.reserve(data.getBones().size());
    // A parent has to come before its children in the data: its address is taken from the bones
    // built so far. A bone with parent 0 gets &m_bones[0], and a negative parent marks a root.
    for (const BoneData& bone : data.getBones()) {
        m_bones.emplace_back(bone, bone.parent >= 0 ? &m_bones[bone.parent] : nullptr);
    }
    m_slots.reserve(data.getSlots().size());
    for (const SlotData& slot : data.getSlots()) m_slots.emplace_back(slot, m_bones[slot.bone]);
    setSlotsToSetupPose();
    updateWorldTransform();
}

void Skeleton::setDrawOrder(const std::vector<int>& slotIndices) {
    const int count = static_cast<int>(m_slots.size());
    // The whole list is checked before m_drawOrder is touched, so a wrong length or an index out
    // of range leaves the old order standing. With 3 slots, {2, 0, 1} fits and {0, 1, 3} does not.
    const bool fits =
        slotIndices.size() == m_slots.size() &&
        std::all_of(slotIndices.begin(), slotIndices.end(), [count](int i) { return i >= 0 && i < count; });
    if (!slotIndices.empty() && !fits) {
        logPrint(LogPriority::Warn, "skeleton", "setDrawOrder: %zu slot indices for %d slots; the order stays",
                 slotIndices.size(), count);
        return;
    }
    m_drawOrder.clear();
    // The setup order is the order of the slot list itself.
    if (slotIndices.empty()) {
        for (Slot& slot : m_slots) m_drawOrder.push_back(&slot);
        return;
    }
    for (int index : slotIndices) m_drawOrder.push_back(&m_slots[index]);
}

Bone* Skeleton::findBone(const std::string& name) {
    // Shares the const lookup. Casting the const away is allowed because this overload runs only
    // on a non-const skeleton.
    return const_cast<Bone*>(static_cast<const Skeleton*>(this)->findBone(name));
}

const Bone* Skeleton::findBone(const std::string& name) const {
    const int index = m_data->findBoneIndex(name);
    // The data's index holds for m_bones too, since the constructor adds one bone for each data
    // bone in the same order.
    return index < 0 ? nullptr : &m_bones[index];
}

Slot* Skeleton::findSlot(const std::string& name) {
    return const_cast<Slot*>(static_cast<const Skeleton*>(this)->findSlot(name));
}

const Slot* Skeleton::findSlot(const std::string& name) const {
    const int index = m_data->findSlotIndex(name);
    return index < 0 ? nullptr : &m_slots[index];
}

void Skeleton::updateWorldTransform() {
    // Runs in list order, so a parent is updated before its children.
    for (Bone& bone : m_bones) bone.updateWorldTransform();
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& bone : m_bones) bone.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    for (Slot& slot : m_slots) {
        const SlotData& data = slot.getData();
        slot.color = data.color;
        // Goes through the worn skin first, so a reset keeps the skin. A setup name that neither
        // skin has gives null, and the slot then shows nothing.
        slot.setAttachment(data.attachmentName.empty() ? nullptr : getAttachment(data.index, data.attachmentName));
    }
    setDrawOrder({});
}

bool Skeleton::setSkin(const std::string& name) {
    const Skin* skin = m_data->findSkin(name);
    if (!skin) {
        logPrint(LogPriority::Warn, "skeleton", "no skin \"%s\"", name.c_str());
        return false;
    }
    setSkin(skin);
    return true;
}

// A null skin changes only m_skin: the slots go on showing what they show, and later lookups use
// the default skin alone.
void Skeleton::setSkin(const Skin* skin) {
    if (skin && m_skin) {
        for (const auto& [key, attachment] : m_skin->getAttachments()) {
            Slot& slot = m_slots[key.first];
            // Compares the attachment object, not its name: a slot that was given something else
            // since, or shows an attachment of the default skin, is left alone. Where the new skin
            // has no attachment of that name, the slot keeps the old one.
            if (slot.getAttachment() != attachment.get()) continue;
            if (const Attachment* replacement = skin->getAttachment(key.first, key.second)) {
                slot.setAttachment(replacement);
            }
        }
    } else if (skin) {
        for (Slot& slot : m_slots) {
            const std::string& name = slot.getData().attachmentName;
            if (name.empty()) continue;
            if (const Attachment* attachment = skin->getAttachment(slot.getData().index, name)) {
                slot.setAttachment(attachment);
            }
        }
    }
    m_skin = skin;
}

const Attachment* Skeleton::getAttachment(int slotIndex, const std::string& name) const {
    if (m_skin) {
        if (const Attachment* attachment = m_skin->getAttachment(slotIndex, name)) return attachment;
    }
    const Skin* fallback = m_data->getDefaultSkin();
    return fallback ? fallback->getAttachment(slotIndex, name) : nullptr;
}

const Attachment* Skeleton::getAttachment(const std::string& slotName, const std::string& name) const {
    const int index = m_data->findSlotIndex(slotName);
    return index < 0 ? nullptr : getAttachment(index, name);
}

bool Skeleton::setAttachment(const std::string& slotName, const std::string& name) {
    Slot* slot = findSlot(slotName);
    if (!slot) return false;
    if (name.empty()) {
        slot->setAttachment(nullptr);
        return true;
    }
    // Looked up before the slot is changed, so an unknown name leaves the slot as it was.
    const Attachment* attachment = getAttachment(slot->getData().index, name);
    if (!attachment) return false;
    slot->setAttachment(attachment);
    return true;
}

Rect Skeleton::getBounds() const {
    // The limits start inside out, so the first vertex replaces all four. Vertices from x -10 to
    // 30 and y 0 to 20 give Rect(-10, 0, 40, 20).
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    std::vector<float> vertices;
    for (const Slot& slot : m_slots) {
        const Attachment* attachment = slot.getAttachment();
        if (!attachment) continue;
        // A region has four corners, x and y each, hence 8 floats. Whatever is not a region is
        // cast to a bounding box, so a further attachment type needs its own branch here.
        if (attachment->getType() == Attachment::Type::Region) {
            vertices.resize(8);
            static_cast<const RegionAttachment*>(attachment)->computeWorldVertices(slot.getBone(), vertices.data());
        } else {
            static_cast<const BoundingBoxAttachment*>(attachment)->computeWorldVertices(slot.getBone(), vertices);
        }
        for (size_t i = 0; i + 1 < vertices.size(); i += 2) {
            minX = std::min(minX, vertices[i]);
            maxX = std::max(maxX, vertices[i]);
            minY = std::min(minY, vertices[i + 1]);
            maxY = std::max(maxY, vertices[i + 1]);
        }
    }
    // Still inside out: no vertex was seen.
    if (minX > maxX) return Rect();
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace eng
