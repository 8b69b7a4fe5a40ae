#pragma once

#include <optional>
#include <string>

#include "toolkit/HXSprite.h"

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

    std::optional<std::string> m_clickSoundName;

    static clickEffectType s_defaultClickEffect;
    static std::optional<std::string> s_clickButtonSoundName;
};
