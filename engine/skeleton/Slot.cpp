/*
 * Starts a slot in its data's colour; data and bone must outlive it.
 */
#include "engine/skeleton/Slot.h"

#include "engine/skeleton/SkeletonData.h"

namespace eng {

Slot::Slot(const SlotData& data, Bone& bone) : color(data.color), m_data(&data), m_bone(&bone) {}

}  // namespace eng
