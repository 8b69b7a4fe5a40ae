// The loading curtain (see LoadingPage.h), on the layout loader, the frame
// animation sprite and the toolkit's touchable layer.
#include "engine/node/NodeWorld.h"
#include "shell/curtain/LoadingPage.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXSpriteAni.h"

namespace {

// Builds the loading curtain and slides it across the window with engine actions. init() sizes the
// page to the larger of layout and window, lays a touch blocker over it and starts the frame
// animation and the dots. show() and hide() both go through slideTo(), whose sequence ends in
// onShowed() or onHided(); these call the registered target if it still exists. A slide starts
// from wherever the curtain stands, so it has to be placed before show() is called.
constexpr const char* kLayout = "game/json/loading.json";
constexpr const char* kFramePrefix = "game/04_UI/loading/sequence/";
constexpr const char* kFirstFrame = "game/04_UI/loading/sequence/001.png";
constexpr int kFrameCount = 3;
constexpr int kSpriteAniZOrder = 100;

eng::Size windowSize() { return eng::Director::shared()->getWinSize(); }

}  // namespace

LoadingPage* LoadingPage::create() {
    auto* page = new LoadingPage();
    return eng::autoreleasedIfInit(page, page->init());
}

bool LoadingPage::init() {
    if (!HXLayer::init()) return false;
    const eng::Size window = windowSize();
    m_layout = HXLayerJson::create(kLayout);
    // Without a layout the curtain takes the window's size, so it still slides, blocks touches and
    // reports its end, just with no picture.
    const eng::Size layoutSize = m_layout ? m_layout->getContentSize() : window;
    // Wider windows than the layout's still get covered edge to edge.
    const eng::Size size(std::max(layoutSize.width, window.width), std::max(layoutSize.height, window.height));
    setContentSize(size);
    // Positions refer to the curtain's middle; placeOffLeft(), centre() and hide() all calculate
    // with half or whole widths on that basis.
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(false);
    if (m_layout) {
        // Centres the layout in the larger page: a layout 960 wide in a window 1136 wide starts at
        // x = 88.
        m_layout->setPosition((size.width - layoutSize.width) / 2, (size.height - layoutSize.height) / 2);
        addChild(m_layout);
        eng::Node* bg = m_layout->getSubNodeByKey("bg");
        // Only the background is stretched, by 1136 / 960 in that example, so the other pictures
        // keep their shape. The width test keeps the division from having a zero divisor.
        if (bg && layoutSize.width > 0) bg->setScaleX(bg->getScaleX() * size.width / layoutSize.width);
    }

    m_blocker = HXLayer::create();
    m_blocker->noClickMoveEffect();
    m_blocker->clickAble = true;
    m_blocker->touchPriority = kBlockerTouchPriority;
    m_blocker->swallowsTouches = true;
    m_blocker->setContentSize(size);
    // Every touch on the window, wherever the curtain stands in its slide.
    m_blocker->setCustomizeTouchRect({0, 0, window.width, window.height}, false);
    addChild(m_blocker);
    // The blocker starts switched off, so a curtain that is created and placed but not yet sliding
    // takes no touches. slideTo() switches it on.
    m_blocker->setEnabled(false, true);

    if (m_layout) {
        playSpriteAni();
        initPoint();
    }
    return true;
}

void LoadingPage::playSpriteAni() {
    eng::Node* sequence = m_layout->getSubNodeByKey("sequence");
    if (!sequence) return;
    // The layout's "sequence" node only marks where the animation goes; it is hidden even when the
    // sprite then cannot be created.
    sequence->setVisible(false);
    HXSpriteAni* frames = HXSpriteAni::create(kFirstFrame);
    if (!frames) return;
    // The sprite becomes a child of the curtain and not of the layout, so the marker's position is
    // carried over through world coordinates.
    frames->setPosition(convertToNodeSpace(eng::worldPositionOf(sequence)));
    // One pass of the three frames, repeated for ever.
    frames->initAni(kFramePrefix, kFrameCount, kDotStep, 1, true, 1, 3);
    frames->clickAble = false;
    frames->moveAble = false;
    frames->playAni(true, true, false);
    addChild(frames, kSpriteAniZOrder);
}

void LoadingPage::initPoint() {
    eng::Node* first = m_layout->getSubNodeByKey("point");
    HXBase* firstDot = HXBase::convertToHXBase(first);
    if (!firstDot || !first->getParent()) return;
    first->setTag(kFirstDotTag);
    eng::Node* dots[3] = {first, nullptr, nullptr};
    // The width as drawn, scale included, sets the spacing: with a width of 10 the copies stand 20
    // and 40 to the right of the first dot.
    const float width = first->getContentSize().width * first->getScaleX();
    for (int i = 1; i < 3; ++i) {
        HXBase* copy = firstDot->clone(true, true);
        // The cycle needs all three dots. If a copy fails, no cycle is started and the first dot
        // simply stays as it is.
        if (!copy) return;
        dots[i] = copy->nodeInstance();
        dots[i]->setPosition(first->getPosition() + eng::Point(2.0f * static_cast<float>(i) * width, 0));
        dots[i]->setTag(kFirstDotTag + i);
        // The copies start hidden because the cycle only toggles: its first step has to turn the
        // second dot on.
        dots[i]->setVisible(false);
        first->getParent()->addChild(dots[i], first->getZOrder());
    }
    // One, two, three, no dots, and again.
    const auto toggle = [this](eng::Node* dot) {
        return eng::CallFuncO::create(this, ENG_CALLFUNC_O(LoadingPage::setPointVisible), dot);
    };
    // Starting with the first dot visible, the second appears at 0.2 s, the third at 0.4 s, all
    // vanish at 0.6 s and the first returns at 0.8 s. That is the starting state again, so each
    // dot must be toggled an even number of times per round. The sequence runs on the first dot,
    // so the stopAllActions() in slideTo() does not end it.
    first->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::DelayTime::create(kDotStep), toggle(dots[1]),
        eng::DelayTime::create(kDotStep), toggle(dots[2]),
        eng::DelayTime::create(kDotStep), toggle(dots[0]), toggle(dots[1]), toggle(dots[2]),
        eng::DelayTime::create(kDotStep), toggle(dots[0]),
    })));
}

void LoadingPage::setPointVisible(eng::Ref* dot) {
    if (auto* node = dynamic_cast<eng::Node*>(dot)) node->setVisible(!node->isVisible());
}

eng::Point LoadingPage::centre() {
    const eng::Size window = windowSize();
    return {window.width / 2, window.height / 2};
}

// The middle lies half a width left of zero, which puts the right edge exactly on the window's
// left edge.
void LoadingPage::placeOffLeft() { setPosition(-getContentSize().width / 2, windowSize().height / 2); }

void LoadingPage::placeAtCentre() { setPosition(centre()); }

void LoadingPage::slideTo(const eng::Point& position, eng::SelCallFunc end) {
    // Drops a slide still under way, so its end callback cannot run on top of the new one's.
    stopAllActions();
    // onHided() leaves the curtain invisible, so a later slide has to show it again.
    setVisible(true);
    // The end function runs 0.02 + 0.5 + 0.02 = 0.54 s after the start.
    runAction(eng::Sequence::create({eng::DelayTime::create(kSlidePause), eng::MoveTo::create(kSlideSeconds, position),
                                     eng::DelayTime::create(kSlidePause), eng::CallFunc::create(this, end)}));
    // Touches are blocked from the start of the slide, its first pause included.
    m_blocker->setEnabled(true, true);
}

void LoadingPage::show() { slideTo(centre(), ENG_CALLFUNC(LoadingPage::onShowed)); }

void LoadingPage::hide() {
    // Moving by the curtain's own width clears the window even when the curtain is wider: at 1200
    // over a window of 1136 the middle ends at 1768 and the left edge at 1168.
    slideTo(centre() + eng::Point(getContentSize().width, 0), ENG_CALLFUNC(LoadingPage::onHided));
}

void LoadingPage::setOnShowed(eng::Ref* target, eng::SelCallFunc callback) {
    m_showedTarget.reset(target);
    m_showedCallback = callback;
}

void LoadingPage::setOnHided(eng::Ref* target, eng::SelCallFunc callback) {
    m_hidedTarget.reset(target);
    m_hidedCallback = callback;
}

void LoadingPage::onShowed() {
    if (eng::Ref* target = m_showedTarget.get(); target && m_showedCallback) (target->*m_showedCallback)();
}

void LoadingPage::onHided() {
    // The target is told first, while the blocker is still on and the curtain still visible.
    if (eng::Ref* target = m_hidedTarget.get(); target && m_hidedCallback) (target->*m_hidedCallback)();
    m_blocker->setEnabled(false, true);
    setVisible(false);
}
