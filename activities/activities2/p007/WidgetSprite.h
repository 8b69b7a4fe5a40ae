#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"
#include "toolkit/touch/HXSprite.h"

// The copy of a decoration that the player moves and places in the
// decorating stage. Made from a decoration of the list, it follows the
// finger (the stage moves it) and, every frame while free, looks for a
// macaron within 50 points: a free one, or one carrying a different
// decoration (whose copy it sends back through that copy's restore
// callback), which it takes and flies onto. A placed copy stays paired with
// the macaron it sits on (getPlacedOn) until it leaves.
//
// A macaron (target) carries its decoration in its tags: its node tag is
// the decoration's number, its user tag kTargetDecorated, its user object
// the copy sitting on it.
class WidgetSprite : public HXSprite {
public:
    enum kWidgetSpriteStatus { kConstructed = 5, kInitialised = 1, kFree = 2, kFlying = 3, kPlaced = 4 };

    static constexpr float kTargetDecorated = 1;
    static constexpr float kTargetCleared = 2;
    static constexpr float kLandDistance = 50;
    static constexpr float kFlightSeconds = 0.2f;
    static constexpr int kParticleTag = 401;
    static constexpr int kParticleZOrder = 101;

    // A copy showing the whole texture of the sprite, autoreleased; null
    // when it cannot be made.
    static WidgetSprite* create(eng::Sprite* sprite);
    ~WidgetSprite() override;

    void update(float dt) override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    virtual std::vector<HXSprite*> getTargetVector() const;
    virtual void setTargetVector(const std::vector<HXSprite*>& targets);
    virtual kWidgetSpriteStatus getCurrStatus() const { return m_status; }
    virtual void setCurrStatus(kWidgetSpriteStatus status) { m_status = status; }
    virtual int getCurrPage() const { return m_page; }
    virtual void setCurrPage(int page) { m_page = page; }
    virtual bool init(eng::Sprite* sprite);

    // The callback (this copy) that sends it back to the list.
    void setRestoreCallFunc(eng::Ref* target, eng::SelCallFuncN call);
    void onRestoreNewWidget();
    void onCheckNearMaca();
    void onWidgetMoveToMaca(HXSprite* target);
    void onWidgetMoveDone(eng::Node* node);
    void onPlayParticle(eng::Node* node);

    // The macaron this copy was placed on or flies to; null while free.
    HXSprite* getPlacedOn() const { return m_placedOn.get(); }
    void setPlacedOn(HXSprite* target) { m_placedOn = target; }
    // Whether it carries the same decoration picture as the other copy.
    bool showsSameDecorationAs(const WidgetSprite* other) const;

    WidgetSprite() = default;

private:
    std::vector<eng::WeakRef<HXSprite>> m_targets;
    kWidgetSpriteStatus m_status = kConstructed;
    int m_page = 0;
    eng::WeakRef<eng::Ref> m_restoreTarget;
    eng::SelCallFuncN m_restoreCall = nullptr;
    eng::WeakRef<HXSprite> m_placedOn;
};
