#pragma once

#include <string>

#include "room/makeup/MakeupLayer.h"
#include "room/models/PrincessModel.h"
#include "shell/scene/SceneManager.h"
#include "tests/room/makeup/MakeupMenuTest.h"

namespace roomtest {

// The dress-up scene as the game reaches it: the scene manager builds it
// from its registered entry when the room leaves for id 15 (the curtain
// slides out first). Id 16 leads to an empty scene tagged 16 that stands in
// for the room. The game state the scene reads starts as in a fresh process.
class MakeupSceneTest : public MakeupMenuDriver {
protected:
    void SetUp() override;
    void TearDown() override;

    // The room leaves for the dress-up scene; the scene's layer, or null.
    MakeupLayer* enter();
    // The same, and time for the curtain to go and the menu to slide in.
    MakeupLayer* enterAndOpen();
    // The tag of the running scene (16 for the room's stand-in).
    static int runningSceneTag();
    // The sparkles of changes on the princess.
    int sparkles() const;
    HXSprite* copy() const { return layer->getCopiedItem(); }
    PrincessModel* princess() const { return layer->getPrincess(); }
    HXSkeletonAnimation* figure() const { return princess()->getSkeleton(); }
    // A point of the princess's figure at the part of its height, in world space.
    eng::Point onPrincess(float partOfHeight) const;
    // The item of the open tab is put on by a tap on its cell.
    void tapCell(int index);

    MakeupLayer* layer = nullptr;

private:
    SceneManager::SceneFactory m_savedDressUp = nullptr;
    SceneManager::SceneFactory m_savedRoom = nullptr;
};

}  // namespace roomtest
