#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Slot.h"

namespace eng {

class Attachment;
class SkeletonData;
class Skin;

// One posable instance of skeleton data: its bones, its slots in draw order
// and the skin it wears. The data must outlive it.
class Skeleton {
public:
    explicit Skeleton(const SkeletonData& data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& getData() const { return *m_data; }
    std::vector<Bone>& getBones() { return m_bones; }
    const std::vector<Bone>& getBones() const { return m_bones; }
    std::vector<Slot>& getSlots() { return m_slots; }
    const std::vector<Slot>& getSlots() const { return m_slots; }
    // The slots in the order they are drawn, back to front.
    const std::vector<Slot*>& getDrawOrder() const { return m_drawOrder; }
    // Puts the slots in this order of slot indices; an empty list means the
    // setup order.
    void setDrawOrder(const std::vector<int>& slotIndices);
    Bone* getRootBone() { return m_bones.empty() ? nullptr : &m_bones.front(); }

    Bone* findBone(const std::string& name);
    const Bone* findBone(const std::string& name) const;
    Slot* findSlot(const std::string& name);
    const Slot* findSlot(const std::string& name) const;

    // Works out every bone's skeleton-space transform from the local poses.
    void updateWorldTransform();
    void setToSetupPose();
    void setBonesToSetupPose();
    // Colours, attachments and draw order as the data sets them up.
    void setSlotsToSetupPose();

    // Slots that showed an attachment of the old skin show the new skin's
    // attachment of the same name; with no old skin, slots show the new
    // skin's setup attachments. False (and nothing changes) for an unknown name.
    bool setSkin(const std::string& name);
    void setSkin(const Skin* skin);
    const Skin* getSkin() const { return m_skin; }

    // The attachment of that name for the slot: from the skin worn, else from
    // the default skin; null when neither has it.
    const Attachment* getAttachment(int slotIndex, const std::string& name) const;
    const Attachment* getAttachment(const std::string& slotName, const std::string& name) const;
    // Shows the named attachment on the slot (an empty name: nothing). False
    // when the slot or the attachment is unknown.
    bool setAttachment(const std::string& slotName, const std::string& name);

    // The box around every attachment shown, in skeleton space (a zero rect
    // when nothing is shown); world transforms must be up to date.
    Rect getBounds() const;

private:
    const SkeletonData* m_data;
    std::vector<Bone> m_bones;
    std::vector<Slot> m_slots;
    std::vector<Slot*> m_drawOrder;
    const Skin* m_skin = nullptr;
};

}  // namespace eng
