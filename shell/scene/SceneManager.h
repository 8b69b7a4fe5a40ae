#pragma once

#include "engine/base/Ref.h"

namespace eng {
class Scene;
}

// Where the player is going: the previous, current and next scene ids (-1
// none) and whether the current activity has reached its completion. The
// intermediate scene asks it to build the next scene by id. The room, the
// dress-up scene and the first scene of each activity chain register their
// entry functions here once, at program start, so the shell can build them
// without linking them. Main thread only.
class SceneManager : public eng::Ref {
public:
    // Makes a new scene, autoreleased; null when it cannot be built.
    using SceneFactory = eng::Scene* (*)();

    static SceneManager* sharedSceneManager();
    virtual bool init();
    virtual int getPreSceneId();
    virtual void setPreSceneId(int id);
    virtual int getNowSceneId();
    virtual void setNowSceneId(int id);
    virtual int getNextSceneId();
    virtual void setNextSceneId(int id);

    void setPreNowAndNextScene(int pre, int now, int next);
    void setPreNowAndNextScene(int pre, int now, const char* nextName);
    // Forwarded to the scene table: -1 for an id or name it lacks.
    int getSceneTypeFromId(int id);
    int getSceneIdFromName(const char* name);
    // Preloads the sound group of scene `id`: "P001" .. "P014", "Makeup" for
    // 15, nothing for other ids.
    void preloadSound(int id);
    // Builds the scene of the next id and replaces the running scene with it
    // (no transition); the next id is -1 afterwards. An id without a
    // registered entry, or whose entry builds nothing, is logged and leads
    // back to the room.
    void gotoNextScene();
    // Caches the skeleton data of the princess and of the waiting and served
    // guests of the guest table.
    void addSkeletonDataCache();

    // Registers the entry function of scene `id` (1 to 16); false, and
    // logged, for an id outside that range. A later registration replaces an
    // earlier one.
    static bool registerScene(int id, SceneFactory factory);
    // The entry of `id`, or null.
    static SceneFactory sceneFactory(int id);

    bool m_sceneCompleted = false;

private:
    int m_preSceneId = -1;
    int m_nowSceneId = -1;
    int m_nextSceneId = -1;
};
