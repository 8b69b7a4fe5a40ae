#pragma once

#include <functional>
#include <string>

#include "engine/node/Layer.h"
#include "engine/touch/Touch.h"

namespace testsupport {

// A full-window layer that takes every touch one by one and the keys, and
// writes each down as "began 3 100,50" (id, design points) or "back".
// Header only: the JNI probe library uses it too, without the test main.
class InputProbeLayer : public eng::Layer {
public:
    using Sink = std::function<void(const std::string&)>;

    static InputProbeLayer* create(Sink sink) {
        auto* layer = new InputProbeLayer();
        layer->init();
        layer->m_sink = std::move(sink);
        layer->setTouchMode(eng::TouchMode::OneByOne);
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        return static_cast<InputProbeLayer*>(layer->autorelease());
    }

    bool ccTouchBegan(eng::Touch* t, eng::Event*) override {
        add("began", t);
        return true;
    }
    void ccTouchMoved(eng::Touch* t, eng::Event*) override { add("moved", t); }
    void ccTouchEnded(eng::Touch* t, eng::Event*) override { add("ended", t); }
    void ccTouchCancelled(eng::Touch* t, eng::Event*) override { add("cancelled", t); }
    void keyBackClicked() override { m_sink("back"); }
    void keyMenuClicked() override { m_sink("menu"); }

private:
    void add(const char* what, eng::Touch* t) {
        const eng::Point p = t->getLocation();
        m_sink(std::string(what) + " " + std::to_string(t->getID()) + " " + std::to_string(static_cast<int>(p.x)) +
               "," + std::to_string(static_cast<int>(p.y)));
    }

    Sink m_sink;
};

}  // namespace testsupport
