// The waffles' three stages on the stand-in asset set, each at its busiest
// moment: the batter being stirred (the beater's skeleton turning, two
// batter pictures spinning and cross-fading), the iron baking its first
// side (fire, steam, the bar filling) and the jam stage with a bottle held
// and 2000 drops laid in its batch. Per frame: the update (scheduler,
// actions, skeletons, the stage's own), the visit that builds the draw
// batches (CPU, without the GL draw) and the whole frame drawn with
// llvmpipe, with its draw calls. The batter and the iron move on by
// themselves, so each of their measures starts from a fresh stage and runs
// a fixed number of frames inside that moment.
#include <benchmark/benchmark.h>

#include "activities/activities2/p009/P009_001.h"
#include "activities/activities2/p009/P009_002.h"
#include "activities/activities2/p009/P009_003.h"
#include "bench/BenchGraphics.h"
#include "bench/StageBench.h"
#include "engine/base/RefPtr.h"
#include "engine/node/NodeWorld.h"
#include "engine/node/Scene.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "shell/scene/SceneIds.h"
#include "shell/scene/SceneManager.h"
#include "shell/state/GameManager.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"

namespace {

using benchgraphics::frame;
using stagebench::frames;

enum Stage { kBatter, kIron, kJam };

// Frames a moving stage is measured for: well inside its moment.
constexpr int kStirFrames = 240;   // of the 6 s left to stir
constexpr int kBakeFrames = 180;   // of the first side's 4 s
constexpr int kJamDrops = 2000;

bool setUp() {
    return stagebench::setUpOnce("p009-activity-bench", [] {
        GameManager::sharedGameManager()->intoClickCakeShelf(1);
        SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, SceneId::kWaffle, -1);
    });
}

eng::Point centreOf(eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

HXSprite* sprite(PBase* stage, const char* name) { return stage->getJsonLayer()->getSubSpriteByKey(name); }

// The node's position put where its world position is `world`.
void place(eng::Node* node, const eng::Point& world) {
    node->setPosition(node->getParent()->convertToNodeSpace(world));
}

// The four ingredients dropped into the bowl as a touch would, the beater
// taken over the bowl, and two seconds of stirring.
void stirBatter(P009_001* batter) {
    frames(2.1f);
    const eng::Point bowl = centreOf(sprite(batter, "bowl01"));
    for (const char* name : {"egg01", "flourBox", "milkBox"}) {
        HXSprite* item = sprite(batter, name);
        batter->onItemTouchAble(item, nullptr);
        place(item, bowl);
        batter->onItemTouchEnded(item, nullptr);
        frames(3.2f);
    }
    HXSprite* pot = sprite(batter, "sugarPot");
    batter->onSugarPotTouchAble(pot, nullptr);
    place(batter->getSpoon(), bowl - eng::Point(30, 30));
    batter->onSugarPotTouchEnded(pot, nullptr);
    frames(3.2f + 1.1f);
    HXSprite* beater = sprite(batter, "beater01");
    batter->onBeaterTouchAble(beater, nullptr);
    const eng::Rect rect = beater->getContentRectInWorld();
    const eng::Point part(rect.origin.x + 0.1f * rect.size.width, rect.origin.y + 0.2f * rect.size.height);
    place(beater, centreOf(sprite(batter, "mix01")) + (eng::worldPositionOf(beater) - part));
    HXMoveEvent over;
    batter->onBeaterTouchMoved(beater, &over);
    frames(2.1f);
}

// The switch, iron 1 onto the stove, four pours, the iron closed and baking.
void bakeFirstSide(P009_002* iron) {
    frames(0.1f);
    HXSprite* button = sprite(iron, "onOff");
    iron->onSwitchClick(button, nullptr);
    frames(1.1f);
    HXSprite* chosen = sprite(iron, "comal001");
    iron->onComalTouchAble(chosen, nullptr);
    place(chosen, centreOf(sprite(iron, "cooker")) - eng::Point(0, 30));
    iron->onComalTouchEnded(chosen, nullptr);
    frames(0.6f);
    HXLayer* jug = iron->getJsonLayer()->getSubLayerByKey("pot");
    HXSprite* spout = sprite(iron, "potT");
    for (int pour = 0; pour < P009_002::kSpotCount; ++pour) {
        iron->onPotTouchAble(jug, nullptr);
        const eng::Point tip = spout->convertToWorldSpace({0, 0.6f * spout->getContentSize().height});
        jug->setPosition(jug->getPosition() + (centreOf(sprite(iron, "comal001_a")) - tip));
        iron->onPotTouchEnded(jug, nullptr);
        frames(1.9f);
    }
    frames(0.9f);
}

// Bottle 1 held and turned over, 2000 drops laid over the waffles in
// strokes across the jam area, their growth over.
void layJam(P009_003* jam) {
    frames(3.1f);
    HXSprite* bottle = sprite(jam, "jam001");
    jam->onJamBottleTouchAble(bottle, nullptr);
    frames(0.2f);
    const eng::Rect area = jam->getJamArea();
    for (float y = area.getMinY(); jam->jamBatch(1)->getChildrenCount() < static_cast<size_t>(kJamDrops); y += 4) {
        if (y > area.getMaxY()) y = area.getMinY();
        jam->layDrops({area.getMinX(), y}, {area.getMaxX(), y});
    }
    frames(0.3f);
}

// A new stage of the kind at its busiest moment: null without a GL context.
eng::Scene* freshStage(Stage kind) {
    static eng::RefPtr<eng::Scene> scene;
    if (!setUp()) return nullptr;
    P009_003::s_SelectedWaffle = 2;
    scene.reset(kind == kBatter ? P009_001::scene() : kind == kIron ? P009_002::scene() : P009_003::scene());
    if (!scene) return nullptr;
    stagebench::show(scene.get());
    frame();
    eng::Node* stage = scene->getChildren().front();
    if (kind == kBatter) stirBatter(static_cast<P009_001*>(stage));
    if (kind == kIron) bakeFirstSide(static_cast<P009_002*>(stage));
    if (kind == kJam) layJam(static_cast<P009_003*>(stage));
    return scene.get();
}

}  // namespace

int main(int argc, char** argv) {
    return stagebench::run(argc, argv, [](int id) { return freshStage(static_cast<Stage>(id)); },
                           {{"batter", kBatter, kStirFrames}, {"iron", kIron, kBakeFrames}, {"jam", kJam}});
}
