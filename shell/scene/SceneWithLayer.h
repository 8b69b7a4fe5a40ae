#pragma once

#include "engine/base/Ref.h"
#include "engine/node/Scene.h"

// The entry of a screen made of one layer: a new scene holding a new layer
// of class L, initialised and autoreleased; null when the layer's init
// fails. The splash, the intermediate scene and the scene entries that the
// scene manager calls are built this way.
template <class L>
eng::Scene* sceneWithLayer() {
    auto* layer = eng::autoreleased(new L());
    if (!layer->init()) {
        // What its init set going (a curtain's slide, a banner poll) is
        // stopped, so that no part of it runs on; it goes with the pool.
        layer->cleanup();
        return nullptr;
    }
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(layer);
    return scene;
}
