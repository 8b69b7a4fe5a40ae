// The piping stage's finger hints (see P007001.h): while the bag is not
// held, every 5 s, from the bag to the nearest unfinished shape, or once
// round the path of a shape left unfinished.
#include <vector>

#include "activities/activities2/p007/P007001.h"
#include "engine/actions/Actions.h"
#include "engine/node/NodeWorld.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {
// Path of the picture that updateTips loads, once, for the finger sprite shared by both kinds of
// hint.
constexpr const char* kFingerImage = "game/03_minigame/01_common/finger.png";
}  // namespace

// Each call first makes sure the finger exists, then picks one of two hints. With the hand out and
// a current point set, the finger laps the shape's path; otherwise it goes from the bag to the
// nearest unfinished shape. Both share lastTipTime, so a hint of one kind also delays the next of
// the other.
void P007001::updateTips() {
    HXLayerJson* layout = jsonLayer.get();
    if (!layout) return;
    if (!finger) {
        HXSprite* hint = HXSprite::create(kFingerImage);
        if (!hint) return;
        hint->setVisible(false);
        hint->setAnchorPoint({0, 0.5f});
        layout->addChild(hint, kFingerZOrder);
        finger = hint;
    }
    const int64_t now = HXUtils::millisecond();
    // The first hint comes as soon as the updates start.
    const bool due = !lastTipTime || now - *lastTipTime >= kTipMilliseconds;
    if (isHandOut() && currentPoint) {
        // A lap may outlast the interval, so a new one also waits until the Hide at the end of the
        // running lap has made the finger invisible.
        if (!finger->isVisible() && due) {
            lastTipTime = now;
            runNozzleOnPath();
        }
        return;
    }
    if (!due) return;
    // The clock restarts even when no shape qualifies, so the search runs once per interval and
    // not on each update.
    lastTipTime = now;
    if (HXLayer* shape = getNearShape()) runNozzleToShap(shape);
}

void P007001::onHideTips() {
    if (HXSprite* hint = finger.get()) hideFingerTips(hint);
    lastTipTime = HXUtils::millisecond();
}

// Distances are taken in the bag's parent space, because the bag's own position is given there.
// The comparison is strict: a shape at kNoHintBeyond or farther is not chosen, and of two equally
// near shapes the earlier in the list wins.
HXLayer* P007001::getNearShape() const {
    const HXSprite* bag = nozzle.get();
    const eng::Node* space = bag ? bag->getParent() : nullptr;
    if (!space) return nullptr;
    HXLayer* nearest = nullptr;
    float best = kNoHintBeyond;
    for (const auto& weak : shapes) {
        HXLayer* shape = weak.get();
        if (!shape || shape->getUserTag() == kFinished) continue;
        const float distance = space->convertToNodeSpace(eng::worldPositionOf(shape)).distance(bag->getPosition());
        if (distance < best) {
            best = distance;
            nearest = shape;
        }
    }
    return nearest;
}

void P007001::runNozzleToShap(HXLayer* shape) {
    HXLayerJson* layout = jsonLayer.get();
    const HXSprite* bag = nozzle.get();
    if (!layout || !bag || !shape->getParent()) return;
    const eng::Size size = shape->getContentScaleSize();
    // The position is treated as the lower left corner: a shape at (50, 60) with a scaled size of
    // 200 by 100 gives (150, 110). The sum is in the space of the shape's parent, hence the
    // conversion through that parent below.
    const eng::Point centre = shape->getPosition() + eng::Point(size.width / 2, size.height / 2);
    showFingerTips(finger.get(), layout->convertToNodeSpace(eng::worldPositionOf(bag)),
                   layout->convertToNodeSpace(shape->getParent()->convertToWorldSpace(centre)), 1, kTipSpeed);
}

// Needs a layout, a path layer and an index below pathPoints.size(); runNozzleOnPath checks the
// first two before it calls this.
eng::Point P007001::pathPointInLayout(size_t index) const {
    const eng::Node* path = pathLayerOf(currentShape.get());
    return jsonLayer->convertToNodeSpace(path->convertToWorldSpace(pathPoints[index]));
}

void P007001::runNozzleOnPath() {
    HXSprite* hint = finger.get();
    if (!hint || !jsonLayer || pathPoints.empty() || !pathLayerOf(currentShape.get())) return;
    const size_t start = currentPoint && *currentPoint < pathPoints.size() ? *currentPoint : 0;
    // A move left over from an earlier hint would pull the finger away from the lap, so it is
    // stopped before the position is set.
    hint->stopAllActions();
    hint->setOpacity(255);
    hint->setPosition(pathPointInLayout(start));
    hint->setVisible(true);
    // One lap, point by point, back to where piping stopped.
    std::vector<eng::FiniteTimeAction*> lap;
    size_t index = start;
    // The index equals the start on entry, so the test has to come after the step. The loop ends
    // only when getTipsNextPoint leads back to the start.
    do {
        index = getTipsNextPoint(index);
        lap.push_back(eng::MoveTo::create(kPathTipStepSeconds, pathPointInLayout(index)));
    } while (index != start);
    lap.push_back(eng::Hide::create());
    hint->runAction(eng::Sequence::create(lap));
}
