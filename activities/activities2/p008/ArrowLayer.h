#pragma once

#include "engine/base/Ref.h"
#include "toolkit/touch/HXLayer.h"

class ArrowLayer;
struct HXMoveEvent;

// The completion callback of an arrow: (the arrow).
using ArrowCompletedHandler = void (eng::Ref::*)(ArrowLayer* arrow);
#define ARROW_COMPLETED_HANDLER(member) static_cast<ArrowCompletedHandler>(&member)

// One kneading swipe of the scone dough stage: an arrow picture ("left",
// "right" or "down" by its type) on a layer that takes a finger anywhere on
// the screen. A drag of more than 15 points from where the finger went down,
// in the arrow's direction, completes it: "P008:0008", the layer takes no
// more drags, and 0.5 s later it tells its owner. It completes once; the
// layer itself never moves.
//
// Holds its owner weakly; owns its arrow picture.
class ArrowLayer : public HXLayer {
public:
    // Which way the finger has to go.
    enum Direction { kLeft = 0, kRight = 1, kDown = 2 };

    static constexpr float kSwipeDistance = 15;
    static constexpr float kCallbackDelay = 0.5f;
    static constexpr int kTouchPriority = -10;
    static constexpr const char* kArrowImage = "game/03_minigame/P008/arrowLine.png";

    // A new arrow of type 1 (left), 2 (right) or 3 (down), autoreleased;
    // null when it cannot be set up.
    static ArrowLayer* creat(int type);

    // The set-up by type; false for a type outside 1 to 3.
    virtual bool init(int type);

    void setOnCompletedCallBack(eng::Ref* target, ArrowCompletedHandler handler);
    // Asked before every drag step; every step is refused (the arrow stays).
    bool onSpriteWillMoveTo(eng::Node* node, HXMoveEvent* event);
    // Marks the swipe done, once.
    void setCompleted();
    void doEventCompletedCallBack();

    int getArrowType() const { return arrowType; }
    Direction getDirection() const { return direction; }
    bool getIsCompleted() const { return isCompleted; }

private:
    eng::WeakRef<eng::Ref> callbackTarget;
    ArrowCompletedHandler completedCallBack = nullptr;
    bool isCompleted = false;
    Direction direction = kLeft;
    int arrowType = 0;
};
