/*
 * Settles the display language and keeps its code and name for the run. The first instance() call
 * runs queryUsedLanguage, which takes the stored choice or else the device's language, while
 * setCurLanguage stores a new one. Both end in makeCurrent, so code and name change together.
 */
#include "config/ConfigLanguageSetting.h"

#include <array>

#include "engine/platform/Application.h"
#include "engine/platform/UserDefaults.h"

namespace {

// Indexed by the platform's language code.
constexpr std::array<const char*, 13> kLanguageNames = {
    "English", "Chinese", "French",    "Italian", "German",     "Spanish", "Dutch",
    "Russian", "Korean",  "Japanese",  "Hungarian", "Portuguese", "Arabic",
};

constexpr int kNoStoredChoice = -1;

}  // namespace

constinit std::unique_ptr<ConfigLanguageSetting> ConfigLanguageSetting::s_pInstance;

ConfigLanguageSetting* ConfigLanguageSetting::instance() {
    if (!s_pInstance) {
        s_pInstance.reset(new ConfigLanguageSetting());
        s_pInstance->queryUsedLanguage();
    }
    return s_pInstance.get();
}

// Pointers obtained from instance() dangle after this.
void ConfigLanguageSetting::release() { s_pInstance.reset(); }

// Only -1 falls back to the device: a stored 20 stays current and is named "Default".
int ConfigLanguageSetting::queryUsedLanguage() {
    int code = eng::UserDefaults::shared().getIntegerForKey(kLanguageKey, kNoStoredChoice);
    if (code == kNoStoredChoice) code = static_cast<int>(eng::Application::getCurrentLanguage());
    makeCurrent(code);
    return code;
}

void ConfigLanguageSetting::setCurLanguage(int code) {
    auto& defaults = eng::UserDefaults::shared();
    defaults.setIntegerForKey(kLanguageKey, code);
    defaults.flush();
    makeCurrent(code);
}

std::string ConfigLanguageSetting::calcLanguageName(int code) {
    if (code < 0 || code >= static_cast<int>(kLanguageNames.size())) return "Default";
    return kLanguageNames[static_cast<size_t>(code)];
}

void ConfigLanguageSetting::makeCurrent(int code) {
    m_curLanguage = code;
    m_curLanguageName = calcLanguageName(code);
}
