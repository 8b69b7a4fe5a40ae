#pragma once

#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Selectors.h"
#include "room/tip/TipLayer.h"
#include "toolkit/touch/HXSprite.h"

// The base of the tappable goods of the room (plates, pots, cake racks): an
// image sprite in the place of a layout placeholder, carrying the key of the
// activity a tap leads to. An accepted tap disables the good, posts
// "gotoMinGame", prepares the scene jump, records the click context, pulses
// the good and runs the owner's click callback. A good can show an idea
// bubble with the activity's wish picture, which hides while "photo" says
// false; subclasses hear "modelClean" (a guest has eaten).
//
// A good keeps drawing in the colour it had at set-up, whatever the press
// effect does to it.
class GoodsBase : public HXSprite {
public:
    // The click set-up every subclass runs first: clickable, not
    // swallowing, touch priority -70, the current scale saved, taps to
    // onClickGoodsItem.
    void initBase();
    // Run after every accepted tap; the target is held weakly.
    void setClickItemCallBack(eng::Ref* target, eng::SelCallFunc callback);
    // The click pulse (0.4 s), and at once the click callback.
    void doEventClickItemCallBack();
    // The colour the good is drawn in from now on.
    void setGoodsSelfAndNowColor(const eng::Color3B& color);

    // A new bubble at `point` (in the good's own space) unless the activity
    // key is empty; an earlier bubble stays but is forgotten.
    void showTip(const eng::Point& point);
    // The newest bubble, or null.
    TipLayer* getTipsLayer() const;

    // Turns the good's image grey, a little darker than its brightness
    // (0.2 red + 0.4 green + 0.3 blue). Needs a GL context; without one the
    // image stays.
    void graylightWithSprite();

    const std::string& getGoodsKey() const { return m_goodsKey; }
    const std::string& getMinGameKey() const { return m_minGameKey; }

    // A tap on the good (node: the good; touch: null for a bubble tap).
    virtual void onClickGoodsItem(eng::Node* node, eng::Touch* touch);
    // A guest has finished eating.
    virtual void modelCleanClothNotification(eng::Ref* object);

    void onEnter() override;
    void onExit() override;
    void visit(eng::Renderer* renderer, const eng::AffineTransform& parentToWorld) override;

protected:
    GoodsBase() = default;
    // The tap sequence after a subclass's guards and sound: disabled,
    // "gotoMinGame", the scene ids, `recordClick` (the game manager's click
    // context), the pulse and the callback.
    void leadIntoActivity(const std::function<void()>& recordClick);

    std::string m_goodsKey;
    std::string m_minGameKey;

private:
    void onClickGoodsTips();
    void onPhotoNotification(eng::Ref* payload);

    eng::WeakRef<eng::Ref> m_clickTarget;
    eng::SelCallFunc m_clickCallback = nullptr;
    eng::Color3B m_goodsSelfColor = eng::Color3B::white();
    eng::WeakRef<TipLayer> m_tip;
};
