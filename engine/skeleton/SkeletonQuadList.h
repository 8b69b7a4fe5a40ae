#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/Vertex.h"

namespace eng {

class Skeleton;
class Texture2D;

// What drawing a posed skeleton hands the renderer: one quad per region
// attachment shown (in skeleton space, back to front), in runs of quads that
// share a texture and a blend function. Attachments whose page has no
// texture are left out.
class SkeletonQuadList {
public:
    struct Run {
        Texture2D* texture;
        BlendFunc blend;
        size_t first;
        size_t count;
    };

    // `tint` multiplies every slot's colour (the node's displayed colour and
    // opacity); `blend` is for slots of the normal blend mode.
    void build(const Skeleton& skeleton, const Color4F& tint, const BlendFunc& blend);

    const std::vector<V3F_C4B_T2F_Quad>& getQuads() const { return m_quads; }
    const std::vector<Run>& getRuns() const { return m_runs; }

private:
    std::vector<V3F_C4B_T2F_Quad> m_quads;
    std::vector<Run> m_runs;
};

}  // namespace eng
