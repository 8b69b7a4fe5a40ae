#pragma once

#include <cstdint>

#include "engine/base/RefPtr.h"
#include "engine/node/Layer.h"
#include "shell/scene/SceneManager.h"

namespace eng {
class Scene;
}

// The first scene of the game. It draws nothing of its own: one frame after
// it has entered (its first frame drawn) it opens the save data, loads the
// skeletons of the eight characters and the carriage into the
// skeleton-data cache and builds the room in its first-entry form (title
// and play button); the frame after, it loads the sound group "Common";
// and once 3000 ms have passed since it was made it hands the room to the
// director and tells the Java side (action 14).
//
// The room registers its first-entry entry here when the program starts
// (registerFirstEntryRoom); without one the splash logs that the room has
// no entry and stays.
class Splash : public eng::Layer {
public:
    static constexpr int64_t kMinimumShowMs = 3000;

    static eng::Scene* scene();
    static void registerFirstEntryRoom(SceneManager::SceneFactory factory);
    static SceneManager::SceneFactory firstEntryRoom();
    // Loads the characters' and the carriage's skeletons once (nothing on a
    // low-performance iOS device, which loads each when first used).
    static void addSkeletonIntoCash();

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onCreateNextScene(float);
    void onLoadCommonSounds(float);
    void onGotoNextSceneTimer(float);

private:
    int64_t m_createdTime = 0;
    // Built ahead, held until the director has it.
    eng::RefPtr<eng::Scene> m_nextScene;
};
