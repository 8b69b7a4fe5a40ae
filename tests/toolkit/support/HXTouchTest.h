#pragma once

#include <vector>

#include "engine/base/Clock.h"
#include "engine/node/Scene.h"
#include "tests/support/EngineTest.h"
#include "tests/toolkit/support/HXRecorder.h"
#include "toolkit/touch/HXLayer.h"

namespace hxtest {

// A running scene, a recorder and touchable layers placed by their
// lower-left corner; fingers go through the engine's real dispatcher.
class HXTouchTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        recorder = Recorder::create();
        recorder->retain();
    }
    void TearDown() override {
        recorder->release();
        EngineTest::TearDown();
    }

    struct Flags {
        bool click = true;
        bool move = false;
    };
    HXLayer* addLayer(const std::string& name, const eng::Rect& rect, Flags flags, eng::Node* parent = nullptr) {
        HXLayer* layer = HXLayer::create();
        layer->setContentSize(rect.size);
        layer->setPosition(rect.origin);
        layer->clickAble = flags.click;
        layer->moveAble = flags.move;
        recorder->listenTo(layer, name);
        (parent ? parent : scene)->addChild(layer);
        return layer;
    }

    // A finger down at `from`, through every point of `path`, up at the last.
    static void stroke(int id, const eng::Point& from, const std::vector<eng::Point>& path = {}) {
        touchBegin(id, from);
        for (const eng::Point& p : path) touchMove(id, p);
        touchEnd(id, path.empty() ? from : path.back());
    }
    static void waitMs(double ms) { stepTime(ms / 1000); }

    eng::Scene* scene = nullptr;
    Recorder* recorder = nullptr;
};

}  // namespace hxtest
