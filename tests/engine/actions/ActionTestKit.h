#pragma once

#include <cmath>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/node/Node.h"
#include "engine/node/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/support/EngineTest.h"

namespace actiontest {

// Frames carry their leftover time into the next step, so states just
// after a step ends are near, not equal.
inline ::testing::AssertionResult near(const eng::Point& actual, const eng::Point& expected, float tolerance = 0.01f) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not near (" << expected.x
                                         << ", " << expected.y << ")";
}

inline unsigned frameNow() { return eng::Director::shared()->getTotalFrames(); }

// The object that test callbacks call: it records what reached it and in
// which frame.
class Recorder : public eng::Ref {
public:
    static Recorder* create() { return eng::autoreleased(new Recorder()); }

    void onCall() { frames.push_back(frameNow()); }
    void onNode(eng::Node* node) {
        frames.push_back(frameNow());
        lastNode = node;
    }
    void onNodeData(eng::Node* node, void* data) {
        onNode(node);
        lastData = data;
    }
    void onObject(eng::Ref* object) {
        frames.push_back(frameNow());
        lastObject = object;
    }
    // Stops every action of the node it is handed (its own sequence included).
    void stopNode(eng::Node* node) {
        frames.push_back(frameNow());
        node->stopAllActions();
    }

    size_t count() const { return frames.size(); }

    std::vector<unsigned> frames;
    eng::Node* lastNode = nullptr;
    void* lastData = nullptr;
    eng::Ref* lastObject = nullptr;
};

inline eng::CallFunc* callOn(Recorder* r) { return eng::CallFunc::create(r, ENG_CALLFUNC(Recorder::onCall)); }
inline eng::CallFuncN* stopperOn(Recorder* r) {
    return eng::CallFuncN::create(r, ENG_CALLFUNC_N(Recorder::stopNode));
}

// An interval action that records the progress it is handed and its stops.
class Probe : public eng::ActionInterval {
public:
    static Probe* create(float duration) { return eng::autoreleased(new Probe(duration)); }

    void startWithTarget(eng::Node* target) override {
        ActionInterval::startWithTarget(target);
        ++starts;
    }
    void update(float t) override { values.push_back(t); }
    void stop() override {
        ++stops;
        ActionInterval::stop();
    }
    Probe* copy() const override { return create(getDuration()); }

    float last() const { return values.empty() ? -1 : values.back(); }

    std::vector<float> values;
    int starts = 0;
    int stops = 0;

private:
    explicit Probe(float duration) { initWithDuration(duration); }
};

// A running scene with one node on it.
class ActionsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        node = eng::Node::create();
        scene->addChild(node);
    }

    // Runs timers and actions `count` times by `dt`, as frames of that length
    // would if the director did not cap a frame at 1/10 s.
    static void stepScheduler(int count, double dt) {
        for (int i = 0; i < count; ++i) eng::Director::shared()->getScheduler()->update(static_cast<float>(dt));
    }

    // Calls hold their object weakly, and finished actions go: the test
    // keeps its recorders and probes alive to read them afterwards.
    Recorder* newRecorder() { return keep(Recorder::create()); }
    Probe* newProbe(float duration) { return keep(Probe::create(duration)); }
    template <class T>
    T* keep(T* object) {
        m_kept.emplace_back(object);
        return object;
    }

    eng::Scene* scene = nullptr;
    eng::Node* node = nullptr;

private:
    std::vector<eng::RefPtr<eng::Ref>> m_kept;
};

}  // namespace actiontest
