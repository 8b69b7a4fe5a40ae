/*
 * Plans one action at a time as a list of events with frames, then hands them out as their frames
 * come. nextFrame() is called once per frame, since it also counts the frames; plan() collects the
 * targets, chooseAction() picks the kind, and planTap() or planDrag() fills m_planned. All draws
 * come from m_random, so the same seed and the same scenes give the same input, and adding or
 * reordering a draw changes everything after it.
 */
#include "host/RandomPlayer.h"

#include <algorithm>

#include "engine/node/Node.h"
#include "toolkit/touch/HXBase.h"

namespace host {

using Kind = InputEvent::Kind;

namespace {

// Chances of the actions: the rest of the draws tap a target.
constexpr double kBackChance = 0.05;
constexpr double kAnywhereChance = 0.10;
constexpr double kDragChance = 0.25;
// A drag ends on another target's centre this often, else anywhere.
constexpr double kDragOntoTargetChance = 0.5;

bool visibleThroughAncestors(const eng::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// Walks the tree depth first, a node ahead of its children, and drops a hidden node with its whole
// subtree.
void collect(eng::Node* node, const eng::Rect& screen, std::vector<RandomPlayer::Target>& out) {
    if (!node->isVisible()) return;  // nothing under it shows
    if (HXBase* touch = HXBase::convertToHXBase(node);
        touch && node->isRunning() && touch->isEnabled() && (touch->clickAble || touch->moveAble || touch->touchAble) &&
        visibleThroughAncestors(node)) {
        const eng::Rect world = touch->getContentRectInWorld();
        if (world.intersectsRect(screen)) {
            const eng::Rect onScreen = world.intersection(screen);
            // An overlap with no width or height is left out, as it offers no area to tap.
            if (onScreen.size.width > 0 && onScreen.size.height > 0) out.push_back({onScreen, touch->moveAble});
        }
    }
    for (eng::Node* child : node->getChildren()) collect(child, screen, out);
}

eng::Point centreOf(const eng::Rect& rect) { return {rect.getMidX(), rect.getMidY()}; }

}  // namespace

// m_random is declared before m_nextAction and so is seeded before uniform() draws from it; the
// member order matters.
RandomPlayer::RandomPlayer(uint32_t seed) : m_random(seed) { m_nextAction = uniform(kMinGap, kMaxGap); }

std::vector<RandomPlayer::Target> RandomPlayer::targetsIn(eng::Node* scene, const eng::Rect& screen) {
    std::vector<Target> targets;
    if (scene) collect(scene, screen, targets);
    return targets;
}

RandomPlayer::Action RandomPlayer::chooseAction(const std::vector<Target>& targets) {
    // One draw is compared with the running sums of the chances: below 0.05 is the back key, below
    // 0.15 a tap anywhere, below 0.40 a drag, the rest a target tap. A draw of 0.30 with nothing
    // movable on screen falls through to TapTarget.
    const double draw = chance();
    if (draw < kBackChance) return Action::KeyBack;
    if (draw < kBackChance + kAnywhereChance || targets.empty()) return Action::TapAnywhere;
    const bool anyMovable = std::any_of(targets.begin(), targets.end(), [](const Target& t) { return t.movable; });
    if (anyMovable && draw < kBackChance + kAnywhereChance + kDragChance) return Action::DragTarget;
    return Action::TapTarget;
}

std::vector<InputEvent> RandomPlayer::nextFrame(eng::Node* scene, const eng::Rect& screen) {
    // A new action starts once the last one has played out.
    if (m_frame >= m_nextAction && m_planned.empty()) {
        plan(scene, screen);
        // The gap runs from the start of the action. The longest drag lifts 25 frames after its
        // start, within the smallest gap of 30, so its events are gone before the next action is
        // due.
        m_nextAction = m_frame + uniform(kMinGap, kMaxGap);
    }
    std::vector<InputEvent> now;
    auto due = m_planned.begin();
    // Relies on m_planned being in frame order: the due events are then a prefix that can be
    // copied and erased in one go. An action planned above starts at m_frame, so its first event
    // goes out in this same call.
    for (; due != m_planned.end() && due->frame <= m_frame; ++due) now.push_back(due->event);
    m_planned.erase(m_planned.begin(), due);
    ++m_frame;
    return now;
}

void RandomPlayer::plan(eng::Node* scene, const eng::Rect& screen) {
    const std::vector<Target> targets = targetsIn(scene, screen);
    switch (chooseAction(targets)) {
        case Action::KeyBack: m_planned.push_back({m_frame, {Kind::KeyBack, 0, {}, {}}}); return;
        case Action::TapAnywhere: planTap(pointIn(screen)); return;
        case Action::TapTarget: planTap(pointIn(targets[pick(targets.size())].rect)); return;
        case Action::DragTarget: {
            std::vector<const Target*> movable, others;
            for (const Target& target : targets) (target.movable ? movable : others).push_back(&target);
            // chooseAction() returns DragTarget only when something is movable, so pick() gets a
            // count of at least 1.
            const Target* from = movable[pick(movable.size())];
            for (const Target* target : movable) {
                // The other movable targets can be dropped onto as well, but never the dragged one
                // itself.
                if (target != from) others.push_back(target);
            }
            const bool ontoTarget = !others.empty() && chance() < kDragOntoTargetChance;
            const eng::Point to = ontoTarget ? centreOf(others[pick(others.size())]->rect) : pointIn(screen);
            planDrag(centreOf(from->rect), to);
            return;
        }
    }
}

void RandomPlayer::planTap(const eng::Point& at) {
    m_planned.push_back({m_frame, {Kind::FingerDown, 0, at, {}}});
    m_planned.push_back({m_frame + 1, {Kind::FingerUp, 0, at, {}}});
}

void RandomPlayer::planDrag(const eng::Point& from, const eng::Point& to) {
    const long steps = uniform(kMinDragFrames, kMaxDragFrames);
    m_planned.push_back({m_frame, {Kind::FingerDown, 0, from, {}}});
    for (long step = 1; step <= steps; ++step) {
        // The last move uses `to` itself, free of rounding. A drag of 6 steps planned at frame 200
        // goes down at 200, moves from 201 to 206 and lifts at 207.
        const eng::Point at = step == steps ? to : from + (to - from) * (float(step) / float(steps));
        m_planned.push_back({m_frame + step, {Kind::FingerMove, 0, at, {}}});
    }
    m_planned.push_back({m_frame + steps + 1, {Kind::FingerUp, 0, to, {}}});
}

eng::Point RandomPlayer::pointIn(const eng::Rect& rect) {
    std::uniform_real_distribution<float> x(rect.getMinX(), rect.getMaxX()), y(rect.getMinY(), rect.getMaxY());
    // x is drawn in its own statement, ahead of y, which fixes the order of the two draws for a
    // given seed.
    const float atX = x(m_random);
    return {atX, y(m_random)};
}

// uniform() includes both ends, hence the - 1; a count of 0 would give it an empty range, which
// the distribution does not allow.
size_t RandomPlayer::pick(size_t count) { return static_cast<size_t>(uniform(0, static_cast<long>(count) - 1)); }

long RandomPlayer::uniform(long low, long high) { return std::uniform_int_distribution<long>(low, high)(m_random); }

}  // namespace host
