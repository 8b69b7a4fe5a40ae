/*
 * Checks how the display language is decided, named, kept and stored. A stored "LanguageType" is
 * preferred to the device language, and the result stays in the singleton until release() makes
 * the next instance() decide again. The tests therefore set the store and the device first,
 * release, and only then ask.
 */
#include "config/ConfigLanguageSetting.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/config/ConfigFixture.h"

namespace {

using eng::LanguageType;

class ConfigLanguageSettingTest : public ConfigFixture {};

// One starting state, a stored value and a device language, with the code and name that must come
// out of it.
struct Decision {
    std::optional<int> stored;  // what "LanguageType" holds; nullopt: absent
    LanguageType device;
    int code;
    const char* name;
};

TEST_F(ConfigLanguageSettingTest, StoredChoiceWinsOverTheDeviceLanguage) {
    // Only an absent value or -1 falls back to the device. Other codes without a name are kept as
    // they are: a stored 13 stays 13 and a stored -2 stays -2, both named "Default".
    const Decision cases[] = {
        {std::nullopt, LanguageType::French, 2, "French"},
        {9, LanguageType::French, 9, "Japanese"},
        {0, LanguageType::French, 0, "English"},  // 0 is a choice, not "unset"
        {-1, LanguageType::German, 4, "German"},  // -1 stands for no choice
        {12, LanguageType::English, 12, "Arabic"},
        {13, LanguageType::English, 13, "Default"},
        {-2, LanguageType::English, -2, "Default"},
    };
    for (const Decision& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << (c.stored ? std::to_string(*c.stored) : "none"));
        auto& defaults = eng::UserDefaults::shared();
        // Clears what the previous row stored, so that a row with nullopt really starts without a
        // choice.
        defaults.removeKey("LanguageType");
        if (c.stored) defaults.setIntegerForKey("LanguageType", *c.stored);
        eng::Application::setDeviceLanguageOverride(c.device);
        ConfigLanguageSetting::release();

        ConfigLanguageSetting* setting = ConfigLanguageSetting::instance();
        EXPECT_EQ(setting->getCurLanguage(), c.code);
        EXPECT_EQ(setting->getCurLanguageName(), c.name);
        EXPECT_EQ(defaults.hasKey("LanguageType"), c.stored.has_value()) << "deciding must not store a choice";
    }
}

TEST_F(ConfigLanguageSettingTest, NamesOfEveryCode) {
    const char* names[] = {"English", "Chinese", "French",    "Italian",    "German", "Spanish", "Dutch",
                           "Russian", "Korean",  "Japanese", "Hungarian", "Portuguese", "Arabic"};
    // The array index is the language code, so the order of the names matters: index 4 is
    // "German".
    for (int code = 0; code < 13; ++code) EXPECT_EQ(ConfigLanguageSetting::calcLanguageName(code), names[code]);
    EXPECT_EQ(ConfigLanguageSetting::calcLanguageName(-1), "Default");
    EXPECT_EQ(ConfigLanguageSetting::calcLanguageName(13), "Default");
}

TEST_F(ConfigLanguageSettingTest, DecidedOnceUntilReleased) {
    eng::Application::setDeviceLanguageOverride(LanguageType::French);
    ConfigLanguageSetting* setting = ConfigLanguageSetting::instance();
    EXPECT_EQ(setting->getCurLanguageName(), "French");

    // The language is already decided, so this change has no effect until the release below.
    eng::Application::setDeviceLanguageOverride(LanguageType::Korean);
    EXPECT_EQ(ConfigLanguageSetting::instance(), setting);
    EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguageName(), "French");

    ConfigLanguageSetting::release();
    EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguageName(), "Korean");
}

TEST_F(ConfigLanguageSettingTest, SetCurLanguageStoresAndFlushesTheChoice) {
    auto& defaults = eng::UserDefaults::shared();
    // The flush count belongs to the shared store, so only its increase by one is checked.
    const unsigned flushes = defaults.flushCount();
    ConfigLanguageSetting::instance()->setCurLanguage(4);
    EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguage(), 4);
    EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguageName(), "German");
    EXPECT_EQ(defaults.flushCount(), flushes + 1);

    // The choice is on disk, and a new run on a French device keeps it.
    defaults.reload(m_dir.file("UserDefault.xml"));
    // The fallback of -1 differs from the expected 4, so a choice that never reached the disk
    // would show up here.
    EXPECT_EQ(defaults.getIntegerForKey("LanguageType", -1), 4);
    eng::Application::setDeviceLanguageOverride(LanguageType::French);
    // Drops the decided singleton. Without it the old instance would answer "German" from memory
    // and the reloaded store would not be tested.
    ConfigLanguageSetting::release();
    EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguageName(), "German");
}

}  // namespace
