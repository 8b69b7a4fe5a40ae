// The activity scenes' touch cover (see TouchCover.h).
#include "shell/bases/TouchCover.h"

#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "toolkit/touch/HXLayer.h"

// Lays a clear, touch-swallowing layer over a scene and takes it away again. The scene owns the
// layer, while the weak handle lets hide find it.
void TouchCover::show(eng::Node* scene) {
    hide();
    if (!scene) return;
    HXLayer* cover = HXLayer::create();
    eng::LayerColor* clear = eng::LayerColor::create({255, 255, 255, 0}, eng::winSize().width, eng::winSize().height);
    // Checked before anything joins the scene; on failure the earlier cover is already gone.
    if (!cover || !clear) return;
    cover->addChild(clear);
    cover->clickAble = true;
    cover->moveAble = false;
    cover->swallowsTouches = true;
    cover->touchPriority = kTouchPriority;
    cover->noClickMoveEffect();
    scene->addChild(cover, kZOrder);
    m_layer.reset(cover);
}

void TouchCover::hide() {
    if (HXLayer* cover = m_layer.get()) cover->removeFromParentAndCleanup(true);
    m_layer.reset(nullptr);
}
