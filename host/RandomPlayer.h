#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/base/Geometry.h"
#include "host/InputScript.h"

namespace eng {
class Node;
}

namespace host {

// The unattended player of --random-player. On draws of its own (the game's
// stay as they would be without it), about once a second of game time it
// taps something touchable on screen, drags a movable thing to a random
// point or onto another touchable thing's centre over a few frames, presses
// the back key, or taps anywhere. Dialogs are touchable things like any
// other, so they are answered either way. It owns nothing of the scene: it
// looks at the running scene when it chooses and hands back plain input.
class RandomPlayer {
public:
    // What it can touch: a node with the toolkit's touch mix-in, running,
    // visible through all its ancestors, enabled and clickable, movable or
    // touchable, the part of its world rectangle that lies on the screen.
    struct Target {
        eng::Rect rect;
        bool movable = false;
    };
    enum class Action { TapTarget, DragTarget, KeyBack, TapAnywhere };

    // Frames between the starts of two actions, at 60 frames a second.
    static constexpr long kMinGap = 30, kMaxGap = 90;
    // Frames a drag moves for.
    static constexpr long kMinDragFrames = 6, kMaxDragFrames = 24;

    explicit RandomPlayer(uint32_t seed);

    // The input of the coming frame over the scene on the screen (design
    // points); the first action comes a gap after the player starts.
    std::vector<InputEvent> nextFrame(eng::Node* scene, const eng::Rect& screen);

    // The targets under the node, in the order of a walk through it.
    static std::vector<Target> targetsIn(eng::Node* scene, const eng::Rect& screen);
    // The kind of the next action with these targets on screen.
    Action chooseAction(const std::vector<Target>& targets);

private:
    // The events of one action, by frames from now.
    void plan(eng::Node* scene, const eng::Rect& screen);
    void planTap(const eng::Point& at);
    void planDrag(const eng::Point& from, const eng::Point& to);
    eng::Point pointIn(const eng::Rect& rect);
    long uniform(long low, long high);
    // An index below `count` (at least 1).
    size_t pick(size_t count);
    double chance() { return std::uniform_real_distribution<double>(0, 1)(m_random); }

    std::mt19937 m_random;
    long m_frame = 0;
    long m_nextAction;
    std::vector<TimedInputEvent> m_planned;  // by frame, in order
};

}  // namespace host
