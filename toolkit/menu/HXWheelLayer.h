#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Selectors.h"
#include "toolkit/menu/HXWheelItem.h"
#include "toolkit/touch/HXLayer.h"

// A wheel menu: a screen-sized touchable layer with items set around its
// centre at equal angles. A drag turns the wheel about its centre instead of
// moving it; letting go lets it coast a little (a quick horizontal swipe
// throws it further) and stops it between the first and the last item; a
// tap on an item turns the wheel until that item points straight up, slides
// the item's content out along its holder and reports the tap. Only the
// items within half a turn of the top are shown.
//
// Angles are in degrees, clockwise as the engine turns nodes. The current
// rotation is the wheel's logical one, not reduced to one turn; the items
// lie at rotations 0 (item 0 up) down to minus the rotation range.
// The wheel becomes the event target of every item content.
class HXWheelLayer : public HXLayer {
public:
    static constexpr int kSlideActionTag = 3256;

    HXWheelLayer();
    ~HXWheelLayer() override;
    bool init() override;
    // Builds the wheel: item i's holder at the centre, turned to -90 + i x
    // `itemAngle`; each content takes the press look and the tap.
    bool initWithItems(const std::vector<eng::RefPtr<HXWheelItem>>& items, float itemAngle, uint8_t pressOpacity,
                       const eng::Color3B& pressColor, float selectedOffset);

    // The wheel's own item-tap callback, called with (content, touch); a
    // non-null target replaces the stored one.
    using HXBase::setOnClick;
    void setOnClick(eng::Ref* target, eng::SelCallFuncND handler);

    // Slides the previous item's content back and this one's out, and turns
    // the wheel until it points up; a negative or too large index only
    // slides the previous one back.
    void setSelectedItem(int index);
    int getSelectedItem() const { return m_selectedItem; }
    int getPrevSelectedItem() const { return m_prevSelectedItem; }
    // Turns to `angle`, eased over `duration` seconds when animated.
    void rotateTo(float angle, bool animated, float duration);
    float getCurrentRotate() const { return m_currentRotation; }
    float getRotationRange() const { return m_rotationRange; }

    const std::vector<eng::RefPtr<HXWheelItem>>& getItems() const { return m_items; }
    int getItemCount() const { return static_cast<int>(m_items.size()); }
    // Null outside the items.
    HXWheelItem* getItem(int index) const;

    // The angle's remainder by 360, sign kept.
    static float normalRotate(float angle);
    // The point's angle around the wheel, in the wheel's parent's space.
    float getWheelLayerPointDegree(const eng::Point& point) const;
    // Shows the items within half a turn of the top at wheel rotation `rotation`.
    void resetItemsVisible(int rotation);
    // The tap on an item's content.
    void onItemClick(eng::Node* node, eng::Touch* touch);

    void doEventTouchAble(eng::Node* node, eng::Touch* touch) override;
    bool doEventWillMoveTo(eng::Node* node, HXMoveEvent* event) override;
    void doEventMoveEnded(eng::Node* node, HXMoveEvent* event) override;

private:
    float m_rotationAtTouch = 0;
    float m_angleAtTouch = 0;
    std::vector<eng::RefPtr<HXWheelItem>> m_items;
    int m_prevSelectedItem = -1;
    int m_selectedItem = -1;
    float m_selectedOffset = 50;
    float m_itemAngle = 0;
    float m_rotationRange = 0;
    float m_currentRotation = 0;
    eng::WeakRef<eng::Ref> m_clickTarget;
    eng::SelCallFuncND m_onClick = nullptr;
};
