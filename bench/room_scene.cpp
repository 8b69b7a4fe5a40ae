// The room scene as it stands at its busiest, on the stand-in asset set: six
// guests seated at the table in their idle chains, the princess, a carriage
// that has just arrived and every good, with the room scrolled to the table.
// Per frame: the update (scheduler, actions, skeletons), the visit that
// builds the draw batches (CPU, without the GL draw) and the draw calls of a
// whole frame; the whole frame drawn with llvmpipe for reference.
#include <benchmark/benchmark.h>

#include "bench/BenchGraphics.h"
#include "bench/BenchRoom.h"
#include "bench/StageBench.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/node/Scene.h"
#include "room/carriage/Carriage.h"
#include "room/welcome/Welcome.h"
#include "shell/save/DataPortal.h"
#include "shell/state/GameManager.h"
#include "toolkit/layout/HXLayerJson.h"

namespace {

using benchgraphics::Graphics;
using benchgraphics::graphics;

using benchgraphics::frame;

// The running room, built once: null without a GL context.
eng::Scene* busyRoom() {
    static eng::Scene* scene = []() -> eng::Scene* {
        Graphics& g = graphics();
        if (!g.context) return nullptr;
        g.context->makeCurrent();
        benchroom::useGameAssets("room-scene-bench");
        eng::Director* director = eng::Director::shared();
        director->reset();
        director->setRenderer(g.renderer.get());

        DataPortal* save = DataPortal::getInstance();
        for (int chair = 1; chair <= 6; ++chair) {
            GuestInfo row{"0000000" + std::to_string(chair), chair + 1, chair, "P006", 0};
            save->addGuest(&row);
            save->setPlateValue(chair, 1);
        }
        GameManager::sharedGameManager()->m_roomPosition = {-1300, 0};
        eng::Scene* room = Welcome::scene(false);
        auto* layer = static_cast<Welcome*>(room->getChildren().front());
        director->runWithScene(room);
        frame();
        // A carriage that has rolled in and waits beside the table.
        Carriage* carriage = Carriage::create(1, 8);
        carriage->setPosition(1700, 480);
        carriage->saveCurrentPosition();
        layer->getLayerJson()->addChild(carriage, Welcome::kArrivingGuestZ, Welcome::kCarriageTag);
        carriage->move();
        // Into the guests' idle chains, the carriage stopped.
        for (int i = 0; i < 600; ++i) frame();
        room->retain();
        return room;
    }();
    return scene;
}

}  // namespace

int main(int argc, char** argv) { return stagebench::run(argc, argv, [](int) { return busyRoom(); }, {{"room", 0}}); }
