#pragma once

#include <optional>
#include <string>

#include "engine/base/Color.h"
#include "engine/label/LabelTTF.h"
#include "toolkit/touch/HXSprite.h"

// A touchable sprite with an optional centred title, a click sound, a short
// scale wobble on click (clicks during the wobble are dropped) and an
// optional endless idle animation.
class HXButton : public HXSprite {
public:
    // 0 none; 1 click sound and wobble; any other value the click sound only.
    using clickEffectType = int;
    // The tag of the click wobble.
    static constexpr int kClickEffectTag = 6387;

    static HXButton* create(const std::string& fileName);
    static HXButton* create();
    HXButton();

    // The title, centred on the button: made by the first title call,
    // shown for a text and hidden for null.
    void setTitle(const char* text);
    // Null before any title call.
    eng::LabelTTF* getTitleControl() const { return m_titleControl.get(); }
    void setTitleFont(const char* fontName);
    void setTitleColor(const eng::Color3B& color);
    void setTitleFontSize(float size);

    // Runs the click wobble.
    void playEffectScale();
    void doEventClick(eng::Node* node, eng::Touch* touch) override;
    // Starts the idle animation.
    void onEnter() override;

    // The effect key played on click; null for none. The text is copied.
    void setClickSoundName(const char* name);
    const char* getClickSoundName() const { return m_clickSoundName ? m_clickSoundName->c_str() : nullptr; }

    // Defaults for the buttons made afterwards; the name is copied.
    static void setClickEffectDefault(clickEffectType type);
    static void setClickButtonSoundName(const char* name);

    clickEffectType buttonClickEffect;
    // 0 none; 1 a wobble every 5 s; 2 breathing.
    int idleEffect = 0;

private:
    static constexpr int kIdleEffectTag = 6388;

    eng::LabelTTF* checkLabelControl();

    eng::WeakRef<eng::LabelTTF> m_titleControl;
    std::optional<std::string> m_clickSoundName;

    static clickEffectType s_defaultClickEffect;
    static std::optional<std::string> s_clickButtonSoundName;
};
