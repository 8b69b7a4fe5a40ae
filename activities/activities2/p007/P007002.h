#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/Ref.h"
#include "shell/bases/PBase.h"

namespace eng {
class Scene;
class Touch;
}  // namespace eng
class HXScrollLayer;
class HXSprite;
class WidgetSprite;
struct HXMoveEvent;

// The last stage of the macaron activity (scene id 7), after P007001: three
// finished macarons (the targets parttenput01 to parttenput03) wait on the
// table and a paged list of decorations rises into view. The player drags
// a decoration onto a macaron (a copy, WidgetSprite, lands within 50
// points), or taps it in the list to put a copy on the first free macaron;
// a decoration dropped on a macaron carrying a different one replaces it
// (the old copy flies back), the same one is passed over. Tapping a placed
// decoration, its macaron, or the decoration in the list again, takes it
// off. When all three carry a decoration, "P007:0007" plays and the scene
// base's completion records the activity's result (no node: the room
// makes the macarons itself).
//
// Each decoration of the list has a number (its node tag, 1, 2, 3 ... in
// list order across the pages); a decorated macaron carries its
// decoration's number and the copy on it (see WidgetSprite.h), and each
// copy knows the macaron it sits on, so taking a decoration off frees that
// macaron and no other. A finger hint runs every 5 s while no decoration
// is held: from one of the current page's first three decorations to the
// nearest free macaron.
class P007002 : public PBase {
public:
    static constexpr int kTargetCount = 3;
    static constexpr float kMoveInDelay = 1;
    static constexpr float kRiseSeconds = 0.5f;
    static constexpr float kHintsDelay = 1;
    static constexpr float kGrowSeconds = 0.3f;
    static constexpr float kFlyBackSeconds = 0.5f;
    static constexpr int kFlyBackTag = 409;
    static constexpr int kCopyZOrder = 100;
    static constexpr int kFingerZOrder = 1000;
    static constexpr int64_t kTipMilliseconds = 5000;
    static constexpr float kTipSpeed = 300;
    static constexpr float kArrowPulseDelay = 2.5f;
    static constexpr float kNoHintBeyond = 1000;
    // The hint picks among the first decorations of the page.
    static constexpr int kHintChoices = 3;
    static constexpr int kLayoutZOrder = 3;

    static eng::Scene* scene();
    ~P007002() override;

    void update(float dt) override;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool isSetToShowAds() override { return true; }

    // ---- the list's decorations
    void onWidgetTouchAble(eng::Node* item, eng::Touch* touch);
    bool onWidgetWillMove(eng::Node* item, HXMoveEvent* event);
    void onWidgetTouchEnd(eng::Node* item, HXMoveEvent* event);
    void onWidgetClickAble(eng::Node* item, eng::Touch* touch);
    // ---- the macarons, the placed copies and the arrows
    void onTargetOnClickAble(eng::Node* target, eng::Touch* touch);
    void onNewWidgetClickAble(eng::Node* copy, eng::Touch* touch);
    void onGotoPrePage(eng::Node* arrow, eng::Touch* touch);
    void onGotoNextPage(eng::Node* arrow, eng::Touch* touch);

    // ---- action and copy callbacks
    void onMoveInScroll();
    void onMoveInScrollDone();
    // The copies' restore callback: the copy flies back to the list and goes.
    void onRestoreNewWidget(eng::Node* copy);
    void onRemoveNewWidget(eng::Node* copy);
    void runTipsToMacaDone();

    // "parttenput" + two digits: the macaron `number` (1 to 3).
    HXSprite* target(int number) const;
    // The targets in their search order (a cleared one comes last).
    std::vector<HXSprite*> getTargets() const;
    std::vector<WidgetSprite*> getWidgets() const;
    // The decoration numbered `number` (1, 2, ... in list order).
    HXSprite* decoration(int number) const;
    int getDecorationCount() const { return static_cast<int>(m_decorations.size()); }
    HXScrollLayer* getPageView() const { return pageView.get(); }
    HXSprite* getFinger() const { return finger.get(); }
    bool isTipsTimerOn() const { return tipsTimerOn; }
    bool onCheckAllFinished() const;

private:
    void initScrollEvent();
    void initTargetVector();
    void initPageTurningEvent();
    void createNewWidget(HXSprite* item);
    void createNewWidgetEx(HXSprite* item);
    bool onClearWidgetInMaca(HXSprite* item);
    void onUpdateNewWidgetPosition(WidgetSprite* copy, eng::Touch* touch);
    void updateTips();
    void onHideTips();
    HXSprite* getRandWidget() const;
    HXSprite* getNearMaca(HXSprite* decoration) const;
    void runTipsToMaca();
    void setComputeTipsTimer(bool on);
    void onFinished();

    // A copy made with the stage's settings, or null (logged).
    WidgetSprite* makeCopy(HXSprite* item, int page);
    // The content layer of the list's current page, or null.
    HXLayer* currentPage() const;
    int currentPageNumber() const;
    // Whether the touch lies on the current page of the list.
    bool onCurrentPage(eng::Touch* touch) const;
    // The copy the decoration made last, or null.
    static WidgetSprite* copyOf(const eng::Node* item);
    // The copy leaves the stage: out of `widgets`, no decoration or
    // macaron holding it, its macaron freed, out of the scene.
    void dropCopy(WidgetSprite* copy);
    // The macaron the copy sits on becomes free when the copy is still the one on it.
    static void freeTargetOf(WidgetSprite* copy);

    std::vector<eng::WeakRef<HXSprite>> targets;
    std::vector<eng::WeakRef<WidgetSprite>> widgets;
    eng::WeakRef<HXScrollLayer> pageView;
    bool tipsTimerOn = false;
    std::optional<int64_t> lastTipTime;
    eng::WeakRef<HXSprite> finger;
    std::vector<eng::WeakRef<HXSprite>> m_decorations;
};
