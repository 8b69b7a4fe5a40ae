/*
 * Turns a touchable sprite into a button: a click reaches doEventClick, which plays the sound,
 * starts the wobble and passes the click on to the sprite. Action tags carry the state, the
 * wobble's tag marking a click still being shown and the idle tag keeping a single loop. Each
 * button copies the static defaults when constructed, so later changes to them leave existing
 * buttons alone.
 */
#include "toolkit/touch/HXButton.h"

#include <vector>

#include "engine/actions/Actions.h"
#include "toolkit/utils/HXUtils.h"

HXButton::clickEffectType HXButton::s_defaultClickEffect = 0;
std::optional<std::string> HXButton::s_clickButtonSoundName = "button";

namespace {
// Scale-to steps of 0.1 s: 1.2, 1, 1.15, 1, 1.1, 1.
std::vector<eng::FiniteTimeAction*> wobbleSteps() {
    std::vector<eng::FiniteTimeAction*> steps;
    // These are absolute scales, so the button ends at 1 whatever scale it had before.
    for (float scale : {1.2f, 1.0f, 1.15f, 1.0f, 1.1f, 1.0f}) steps.push_back(eng::ScaleTo::create(0.1f, scale));
    return steps;
}
}  // namespace

HXButton* HXButton::create(const std::string& fileName) {
    return makeAutoreleased<HXButton>([&](HXButton* b) { return b->initWithFile(fileName); });
}

HXButton* HXButton::create() {
    return makeAutoreleased<HXButton>([](HXButton* b) { return b->init(); });
}

HXButton::HXButton() : buttonClickEffect(s_defaultClickEffect), m_clickSoundName(s_clickButtonSoundName) {}

void HXButton::setClickSoundName(const char* name) {
    m_clickSoundName = name ? std::optional<std::string>(name) : std::nullopt;
}

void HXButton::setClickEffectDefault(clickEffectType type) { s_defaultClickEffect = type; }

void HXButton::setClickButtonSoundName(const char* name) {
    s_clickButtonSoundName = name ? std::optional<std::string>(name) : std::nullopt;
}

eng::LabelTTF* HXButton::checkLabelControl() {
    // The label is held weakly and lives as a child of the button; once it is gone, the next title
    // call makes a new one with the default font.
    if (eng::LabelTTF* title = m_titleControl.get()) return title;
    eng::LabelTTF* title = eng::LabelTTF::create("", "Arial", 20);
    title->setAnchorPoint({0.5f, 0.5f});
    // Uses the content size of this moment; a later resize does not move the title here.
    title->setPosition(m_contentSize.width / 2, m_contentSize.height / 2);
    // Hidden until setTitle supplies a text, so setting only a font or colour shows nothing.
    title->setVisible(false);
    addChild(title);
    m_titleControl.reset(title);
    return title;
}

void HXButton::setTitle(const char* text) {
    eng::LabelTTF* title = checkLabelControl();
    title->setString(text ? text : "");
    title->setVisible(text != nullptr);
}

void HXButton::setTitleFont(const char* fontName) { checkLabelControl()->setFontName(fontName ? fontName : ""); }

void HXButton::setTitleColor(const eng::Color3B& color) { checkLabelControl()->setColor(color); }

void HXButton::setTitleFontSize(float size) { checkLabelControl()->setFontSize(size); }

void HXButton::playEffectScale() {
    eng::Action* wobble = eng::Sequence::create(wobbleSteps());
    wobble->setTag(kClickEffectTag);
    runAction(wobble);
}

void HXButton::doEventClick(eng::Node* node, eng::Touch* touch) {
    if (buttonClickEffect != 0) {
        // A click during the previous click's wobble is dropped.
        if (getActionByTag(kClickEffectTag)) return;
        if (m_clickSoundName) HXUtils::playEffect(m_clickSoundName->c_str(), false);
        if (buttonClickEffect == 1) playEffectScale();
    }
    HXSprite::doEventClick(node, touch);
}

void HXButton::onEnter() {
    HXSprite::onEnter();
    eng::ActionInterval* loop = nullptr;
    if (idleEffect == 1) {
        std::vector<eng::FiniteTimeAction*> steps = wobbleSteps();
        // One round lasts 5.6 s: the pause, then six steps of 0.1 s.
        steps.insert(steps.begin(), eng::DelayTime::create(5));
        loop = eng::Sequence::create(steps);
    } else if (idleEffect == 2) {
        loop = eng::Sequence::create({eng::ScaleTo::create(1, 0.8f), eng::ScaleTo::create(1, 1)});
    }
    // idleEffect is read here, on entering; a later change waits for the next onEnter.
    if (!loop) return;
    // Entering again restarts the idle animation instead of stacking a second one.
    stopActionByTag(kIdleEffectTag);
    eng::Action* idle = eng::RepeatForever::create(loop);
    idle->setTag(kIdleEffectTag);
    runAction(idle);
}
