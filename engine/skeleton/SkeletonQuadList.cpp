/*
 * Turns a posed skeleton into vertex data. The build walks the slots in draw order, appends a quad
 * for each region attachment that has a texture, and folds neighbouring quads with equal texture
 * and blend into one run. Both lists are refilled from empty on each build, so a run's indices
 * hold only for the quads of that same build.
 */
#include "engine/skeleton/SkeletonQuadList.h"

#include <algorithm>

#include "engine/render/Texture2D.h"
#include "engine/render/TextureTint.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"

namespace eng {
namespace {

// Additive keeps the caller's source factor and replaces only the destination, while Multiply and
// Screen ignore the caller's function.
BlendFunc blendFor(SlotBlendMode mode, const BlendFunc& normal) {
    switch (mode) {
        case SlotBlendMode::Normal:
            return normal;
        case SlotBlendMode::Additive:
            return {normal.src, blend::kOne};
        case SlotBlendMode::Multiply:
            return {blend::kDstColor, blend::kOneMinusSrcAlpha};
        case SlotBlendMode::Screen:
            return {blend::kOne, blend::kOneMinusSrcColor};
    }
    // Reached only by a value that none of the cases names; it draws like Normal.
    return normal;
}

}  // namespace

void SkeletonQuadList::build(const Skeleton& skeleton, const Color4F& tint, const BlendFunc& blend) {
    m_quads.clear();
    m_runs.clear();
    float corners[8];
    for (const Slot* slot : skeleton.getDrawOrder()) {
        const Attachment* attachment = slot->getAttachment();
        if (!attachment || attachment->getType() != Attachment::Type::Region) continue;
        const auto* region = static_cast<const RegionAttachment*>(attachment);
        Texture2D* texture = region->getRegion() ? region->getRegion()->page->texture : nullptr;
        if (!texture) continue;

        const Color4F& s = slot->color;
        const Color4F& a = region->color;
        const bool premultiplied = texture->hasPremultipliedAlpha();
        // Channels multiply: tint alpha 0.5 on a slot with alpha 0.5 and a region with alpha 1
        // gives 0.25.
        const Color4B color = tintColor(
            Color4F{tint.r * s.r * a.r, tint.g * s.g * a.g, tint.b * s.b * a.b, tint.a * s.a * a.a}, premultiplied);

        region->computeWorldVertices(slot->getBone(), corners);
        const float* uvs = region->getUVs();
        const auto vertex = [&](RegionAttachment::Corner corner) {
            return V3F_C4B_T2F{
                {corners[corner * 2], corners[corner * 2 + 1], 0}, color, {uvs[corner * 2], uvs[corner * 2 + 1]}};
        };
        m_quads.push_back({vertex(RegionAttachment::kTopLeft), vertex(RegionAttachment::kBottomLeft),
                           vertex(RegionAttachment::kTopRight), vertex(RegionAttachment::kBottomRight)});

        const BlendFunc slotBlend = tintBlend(blendFor(slot->getData().blendMode, blend), premultiplied);
        // Only the last run may grow, since joining an earlier one would break the back-to-front
        // order: textures A, A, B, A give runs of 2, 1 and 1.
        if (!m_runs.empty() && m_runs.back().texture == texture && m_runs.back().blend == slotBlend) {
            ++m_runs.back().count;
        } else {
            m_runs.push_back({texture, slotBlend, m_quads.size() - 1, 1});
        }
    }
}

}  // namespace eng
