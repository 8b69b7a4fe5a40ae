#pragma once

#include "engine/base/Color.h"
#include "engine/node/Scene.h"

namespace eng {

class LayerColor;

// Leads from the running scene to a new one over a duration. Both scenes are
// alive meanwhile; the new one gets onEnterTransitionDidFinish and the old
// one leaves when the transition ends. A transition replaced before it ends
// takes both scenes with it. Subclasses draw the in-between.
class TransitionScene : public Scene {
public:
    // A plain transition: the old scene shows for the duration, then the new.
    static TransitionScene* create(float duration, Scene* scene);
    bool initWithDuration(float duration, Scene* scene);

    Scene* getInScene() const { return m_inScene.get(); }
    Scene* getOutScene() const { return m_outScene.get(); }
    float getDuration() const { return m_duration; }

    void onEnter() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer* renderer, const AffineTransform& parentToWorld) override;

protected:
    // Progress from 0 to 1, every frame of the transition.
    virtual void onProgress(float progress);
    void hideOutShowIn();
    void finish();

    RefPtr<Scene> m_inScene;
    RefPtr<Scene> m_outScene;
    float m_duration = 0;
    double m_elapsed = 0;
    bool m_finished = false;
};

// Fades the old scene out to a colour, then the new one in from it.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::black());
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);
    LayerColor* getColorLayer() const { return m_layer; }

protected:
    void onProgress(float progress) override;

private:
    LayerColor* m_layer = nullptr;
    bool m_swapped = false;
};

}  // namespace eng
