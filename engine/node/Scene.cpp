/*
 * Gives a node the window's size, read once from the director in init, so that size must be known
 * before create runs.
 */
#include "engine/node/Scene.h"

#include "engine/director/Director.h"

namespace eng {

Scene* Scene::create() {
    auto* scene = new Scene();
    return autoreleasedIfInit(scene, scene->init());
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::shared()->getWinSize());
    return true;
}

std::string Scene::describe() const { return "<scene>"; }

}  // namespace eng
