#pragma once

#include "engine/base/Color.h"

namespace eng {

class Attachment;
class Bone;
struct SlotData;

// A slot of a skeleton instance: what it shows on its bone and in which
// colour. The attachment is not owned (skins or the caller own it).
class Slot {
public:
    Slot(const SlotData& data, Bone& bone);

    const SlotData& getData() const { return *m_data; }
    Bone& getBone() const { return *m_bone; }

    Color4F color;
    const Attachment* getAttachment() const { return m_attachment; }
    void setAttachment(const Attachment* attachment) { m_attachment = attachment; }

private:
    const SlotData* m_data;
    Bone* m_bone;
    const Attachment* m_attachment = nullptr;
};

}  // namespace eng
