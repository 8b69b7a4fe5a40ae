#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace eng {

// A bone's setup pose. Bones are listed parents first.
struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // index of the parent bone, -1 for a root
    float length = 0;
    float x = 0, y = 0;
    float rotation = 0;  // degrees, counter-clockwise
    float scaleX = 1, scaleY = 1;
    bool inheritScale = true;
    bool inheritRotation = true;
};

enum class SlotBlendMode { Normal, Additive, Multiply, Screen };

// A slot's setup pose; slots are listed in setup draw order.
struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color4F color;
    std::string attachmentName;  // empty: the slot shows nothing in the setup pose
    SlotBlendMode blendMode = SlotBlendMode::Normal;
};

// The attachments of one look of the skeleton, by slot and attachment name.
class Skin {
public:
    explicit Skin(std::string name) : m_name(std::move(name)) {}
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;

    const std::string& getName() const { return m_name; }
    void addAttachment(int slotIndex, const std::string& name, std::unique_ptr<Attachment> attachment);
    const Attachment* getAttachment(int slotIndex, const std::string& name) const;

    using Key = std::pair<int, std::string>;
    const std::map<Key, std::unique_ptr<Attachment>>& getAttachments() const { return m_attachments; }

private:
    std::string m_name;
    std::map<Key, std::unique_ptr<Attachment>> m_attachments;
};

// A skeleton read from its file: shared by every skeleton built on it and
// never changed after reading.
class SkeletonData {
public:
    SkeletonData() = default;
    SkeletonData(const SkeletonData&) = delete;
    SkeletonData& operator=(const SkeletonData&) = delete;

    const std::vector<BoneData>& getBones() const { return m_bones; }
    const std::vector<SlotData>& getSlots() const { return m_slots; }
    const std::vector<std::unique_ptr<Skin>>& getSkins() const { return m_skins; }
    // The skin named "default", or null.
    const Skin* getDefaultSkin() const { return m_defaultSkin; }
    const std::vector<std::unique_ptr<SkeletonEventData>>& getEvents() const { return m_events; }
    const std::vector<std::unique_ptr<SkeletonAnimation>>& getAnimations() const { return m_animations; }

    // -1 when there is none of that name.
    int findBoneIndex(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;
    const BoneData* findBone(const std::string& name) const;
    const SlotData* findSlot(const std::string& name) const;
    const Skin* findSkin(const std::string& name) const;
    const SkeletonEventData* findEvent(const std::string& name) const;
    const SkeletonAnimation* findAnimation(const std::string& name) const;

private:
    friend class SkeletonJsonReader;

    std::vector<BoneData> m_bones;
    std::vector<SlotData> m_slots;
    std::vector<std::unique_ptr<Skin>> m_skins;
    const Skin* m_defaultSkin = nullptr;
    std::vector<std::unique_ptr<SkeletonEventData>> m_events;
    std::vector<std::unique_ptr<SkeletonAnimation>> m_animations;
};

}  // namespace eng
