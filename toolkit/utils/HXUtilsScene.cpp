/*
 * Makes a scene the current one through the director, wrapping it in a fade transition first when
 * the fade time is not zero.
 */
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/node/Scene.h"
#include "toolkit/utils/HXUtils.h"

void HXUtils::showScene(eng::Scene* scene, float fadeSeconds) {
    if (scene && fadeSeconds != 0) {
        showScene(eng::TransitionFade::create(fadeSeconds, scene));
        return;
    }
    eng::Director::shared()->replaceScene(scene);
}

void HXUtils::showScene(eng::TransitionScene* transition) { eng::Director::shared()->replaceScene(transition); }
