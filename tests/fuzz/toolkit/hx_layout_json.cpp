// Fuzz target: the UI-editor layout loader, from the file to the node tree
// in a running scene, its keyframe animations and skeletons stepping, with
// lookups, replacement and removal by name.
#include "engine/scheduler/Scheduler.h"
#include "tests/fuzz/toolkit/ToolkitFuzz.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXSprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = toolkitfuzz::writeInput("layout.json", data, size);
    if (HXLayerJson* layer = HXLayerJson::create(path)) {
        // Entered as a scene shows it: actions run only on running nodes.
        layer->onEnter();
        layer->onEnterTransitionDidFinish();
        for (int i = 0; i < layer->getSubNodeCount(); ++i) {
            const char* name = layer->getSubKeyByIndex(i);
            layer->getSubKeyByNode(layer->getSubNodeByIndex(i));
            layer->getSubSpriteByKey(name);
            layer->getSubScrollLayerByKey(name);
        }
        layer->playAllAnimation(false);
        eng::Director::shared()->getScheduler()->update(0.25f);
        if (layer->getSubNodeCount() > 1) {
            layer->replaceSubNode(layer->getSubKeyByIndex(1), HXSprite::create(), true);
            layer->removeSubNode(layer->getSubKeyByIndex(0), true);
        }
        layer->playAllAnimation(true);
        eng::Director::shared()->getScheduler()->update(0.25f);
        layer->stopAllAnimation();
        layer->onExitTransitionDidStart();
        layer->onExit();
        layer->cleanup();
    }
    toolkitfuzz::finishRun();
    return 0;
}
