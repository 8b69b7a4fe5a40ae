#pragma once

#include "engine/base/Ref.h"
#include "engine/node/Scene.h"

// The entry of a screen made of one layer: a new scene holding a new layer
// of class L, initialised and autoreleased; null (the layer destroyed) when
// the layer's init fails. The splash, the intermediate scene and the scene
// entries that the scene manager calls are built this way.
template <class L>
eng::Scene* sceneWithLayer() {
    auto* layer = new L();
    if (!eng::autoreleasedIfInit(layer, layer->init())) return nullptr;
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(layer);
    return scene;
}
