/*
 * Looks up the parts of a read skeleton by name and stores the attachments of a skin. A search
 * walks its list from the front and gives the first match or null, and the two index searches give
 * -1 for a miss. The results point into the skeleton's own storage and must not outlive it.
 */
#include "engine/skeleton/SkeletonData.h"

namespace eng {
namespace {

// The pointer leads into the vector itself, so for bones and slots it holds only until the list
// next grows.
template <class List>
auto findNamed(const List& list, const std::string& name) -> decltype(&*list.begin()) {
    for (const auto& item : list) {
        if (item.name == name) return &item;
    }
    return nullptr;
}

template <class T>
const T* findNamedOwned(const std::vector<std::unique_ptr<T>>& list, const std::string& name) {
    for (const auto& item : list) {
        if (item->getName() == name) return item.get();
    }
    return nullptr;
}

}  // namespace

// A second attachment under the same slot and name replaces the first and destroys it, along with
// any pointer getAttachment gave out for it.
void Skin::addAttachment(int slotIndex, const std::string& name, std::unique_ptr<Attachment> attachment) {
    m_attachments[{slotIndex, name}] = std::move(attachment);
}

const Attachment* Skin::getAttachment(int slotIndex, const std::string& name) const {
    const auto it = m_attachments.find({slotIndex, name});
    return it == m_attachments.end() ? nullptr : it->second.get();
}

int SkeletonData::findBoneIndex(const std::string& name) const {
    const BoneData* bone = findBone(name);
    return bone ? bone->index : -1;
}

int SkeletonData::findSlotIndex(const std::string& name) const {
    const SlotData* slot = findSlot(name);
    return slot ? slot->index : -1;
}

const BoneData* SkeletonData::findBone(const std::string& name) const { return findNamed(m_bones, name); }

const SlotData* SkeletonData::findSlot(const std::string& name) const { return findNamed(m_slots, name); }

const Skin* SkeletonData::findSkin(const std::string& name) const { return findNamedOwned(m_skins, name); }

const SkeletonEventData* SkeletonData::findEvent(const std::string& name) const {
    for (const auto& event : m_events) {
        if (event->name == name) return event.get();
    }
    return nullptr;
}

const SkeletonAnimation* SkeletonData::findAnimation(const std::string& name) const {
    return findNamedOwned(m_animations, name);
}

}  // namespace eng
