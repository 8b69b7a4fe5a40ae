// Fuzz target: the toolkit's skeleton-data path (atlas and skeleton files
// read into shared data, a node over it playing every animation) and the
// slot-texture atlas text built round an image name and a pixel format.
// The input is four parts split at NUL bytes: the atlas text, the skeleton
// JSON, the image name and the format name.
#include <string_view>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/SkeletonData.h"
#include "tests/fuzz/toolkit/ToolkitFuzz.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/skeleton/HXSlotAttachmentTextures.h"

namespace {

std::vector<std::string_view> parts(const uint8_t* data, size_t size) {
    std::vector<std::string_view> out;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (out.size() < 3) {
        const size_t zero = rest.find('\0');
        if (zero == std::string_view::npos) break;
        out.push_back(rest.substr(0, zero));
        rest.remove_prefix(zero + 1);
    }
    out.push_back(rest);
    out.resize(4);
    return out;
}

eng::Texture2D* smallTexture() {
    static eng::Texture2D* texture = [] {
        auto* t = new eng::Texture2D();
        const uint32_t pixels[4] = {0xffffffff, 0xff0000ff, 0xff00ff00, 0xffff0000};
        t->initWithData(pixels, 2, 2);
        return t;
    }();
    return texture;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string_view> input = parts(data, size);
    const std::string atlas = toolkitfuzz::writeInput("skeleton.atlas", input[0].data(), input[0].size());
    const std::string json = toolkitfuzz::writeInput("skeleton.json", input[1].data(), input[1].size());
    const auto shared = eng::RefPtr<HXSkeletonData>::adopt(HXSkeletonData::readFiles(json, atlas));
    if (shared) {
        HXSkeletonAnimation* node = HXSkeletonAnimation::createWithData(shared.get());
        const std::string image(input[2]), format(input[3]);
        _addSlotAttachmentTexture(image, smallTexture());
        for (const eng::SlotData& slot : shared->getSkeletonData()->getSlots()) {
            node->setSlotTexture(slot.name, image, format);
            node->getSlotAnchorPoint(slot.name);
            node->getSlotWorldPosition(slot.name);
        }
        _removeSlotAttachmentTexture(image);
        int track = 0;
        for (const auto& animation : shared->getSkeletonData()->getAnimations()) {
            node->playAnimation(animation->getName(), track % 2 == 0, track % 3);
            ++track;
        }
        for (int frame = 0; frame < 4; ++frame) node->update(0.3f);
        node->getContentScaleSize();
        if (!shared->getSkeletonData()->getSlots().empty())
            node->clearSlotTexture(shared->getSkeletonData()->getSlots().front().name);
    }
    toolkitfuzz::finishRun();
    return 0;
}
