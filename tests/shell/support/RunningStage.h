#pragma once

#include "engine/director/Director.h"
#include "engine/node/Scene.h"

namespace shelltest {

// The running scene's first child of the class (a stage), or null.
template <class Stage>
Stage* runningStage() {
    eng::Scene* scene = eng::Director::shared()->getRunningScene();
    if (!scene) return nullptr;
    for (eng::Node* child : scene->getChildren()) {
        if (auto* stage = dynamic_cast<Stage*>(child)) return stage;
    }
    return nullptr;
}

}  // namespace shelltest
