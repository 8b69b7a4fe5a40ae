#pragma once

#include <memory>
#include <string>

// The display language of the run. A player's choice stored under the
// user-defaults key "LanguageType" wins; without one the device's language
// is used. The configuration tables ask for the language name before every
// lookup and rebuild themselves when it differs from the one they were
// built for.
class ConfigLanguageSetting {
public:
    static constexpr const char* kLanguageKey = "LanguageType";

    // Created on first use, deciding the language then.
    static ConfigLanguageSetting* instance();
    // Drops the instance; the next instance() decides the language anew.
    static void release();

    // Reads the stored choice (-1 or absent: the device language), makes it
    // current and returns its code.
    int queryUsedLanguage();
    int getCurLanguage() const { return m_curLanguage; }
    std::string getCurLanguageName() const { return m_curLanguageName; }
    // Stores code as the player's choice (flushed at once) and makes it current.
    void setCurLanguage(int code);

    // "English" .. "Arabic" for the codes 0 to 12, "Default" for any other.
    static std::string calcLanguageName(int code);

private:
    ConfigLanguageSetting() = default;
    void makeCurrent(int code);

    std::string m_curLanguageName;
    int m_curLanguage = -1;

    static constinit std::unique_ptr<ConfigLanguageSetting> s_pInstance;
};
