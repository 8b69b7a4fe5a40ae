/*
 * Registers the latest constructed application object for shared() and works out the device
 * language. The language query asks the override first, then the locale variables, and turns the
 * first non-empty one into a language through a table. The pointer and the override are plain
 * globals without a lock.
 */
#include "engine/platform/Application.h"

#include <cstdlib>
#include <cstring>

namespace eng {
namespace {
Application* g_application = nullptr;
std::optional<LanguageType> g_languageOverride;
}  // namespace

Application::Application() { g_application = this; }

Application::~Application() {
    // A newer object may have taken the slot; only the registered one empties it.
    if (g_application == this) g_application = nullptr;
}

Application* Application::shared() { return g_application; }

bool Application::run() { return applicationDidFinishLaunching(); }

LanguageType Application::languageFromLocale(const std::string& locale) {
    static const struct {
        const char* code;
        LanguageType language;
    } table[] = {
        {"en", LanguageType::English},    {"zh", LanguageType::Chinese},   {"fr", LanguageType::French},
        {"it", LanguageType::Italian},    {"de", LanguageType::German},    {"es", LanguageType::Spanish},
        {"nl", LanguageType::Dutch},      {"ru", LanguageType::Russian},   {"ko", LanguageType::Korean},
        {"ja", LanguageType::Japanese},   {"hu", LanguageType::Hungarian}, {"pt", LanguageType::Portuguese},
        {"ar", LanguageType::Arabic},
    };
    // Cuts at the first separator: "pt_BR.UTF-8" gives "pt". Without a separator the whole text
    // stays, so "C" matches no entry and ends as English.
    const std::string code = locale.substr(0, locale.find_first_of("_.@-"));
    for (const auto& entry : table) {
        if (code == entry.code) return entry.language;
    }
    return LanguageType::English;
}

LanguageType Application::getCurrentLanguage() {
    if (g_languageOverride) return *g_languageOverride;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return languageFromLocale(value);
    }
    return LanguageType::English;
}

void Application::setDeviceLanguageOverride(std::optional<LanguageType> language) { g_languageOverride = language; }

}  // namespace eng
