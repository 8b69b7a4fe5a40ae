// Fuzz target: skeleton JSON over a small fixed atlas, then every animation
// it holds played, looped, for a few frames onto a skeleton that is posed
// and turned into quads (the drawing's CPU side).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/AnimationStateData.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonJsonReader.h"
#include "engine/skeleton/SkeletonQuadList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::unique_ptr<eng::SkeletonAtlas> atlas = [] {
        eng::setAtlasPageHooks({[](eng::AtlasPage&, const std::string&) {}, [](eng::AtlasPage&) {}});
        const std::string text = "p.png\nsize: 64,64\nhead\n  xy: 0, 0\n  size: 16, 16\n"
                                 "arm\n  rotate: true\n  xy: 16, 0\n  size: 8, 32\n";
        return eng::SkeletonAtlas::createFromText(text.data(), text.size(), "");
    }();
    eng::SkeletonJsonReader reader(*atlas);
    const std::unique_ptr<eng::SkeletonData> skeletonData =
        reader.readSkeletonData(reinterpret_cast<const char*>(data), size);
    if (!skeletonData) return 0;
    eng::Skeleton skeleton(*skeletonData);
    eng::AnimationStateData mixes(*skeletonData);
    eng::SkeletonQuadList quads;
    for (const auto& animation : skeletonData->getAnimations()) {
        eng::AnimationState state(mixes);
        state.setAnimation(0, animation->getName(), true);
        for (int frame = 0; frame < 4; ++frame) {
            state.update(0.4f);
            state.apply(skeleton);
            skeleton.updateWorldTransform();
            quads.build(skeleton, eng::Color4F{1, 1, 1, 1}, eng::BlendFunc::premultiplied());
        }
        skeleton.getBounds();
        skeleton.setToSetupPose();
    }
    return 0;
}
