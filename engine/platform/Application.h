#pragma once

#include <optional>
#include <string>

namespace eng {

// The platform's language codes.
enum class LanguageType : int {
    English = 0,
    Chinese = 1,
    French = 2,
    Italian = 3,
    German = 4,
    Spanish = 5,
    Dutch = 6,
    Russian = 7,
    Korean = 8,
    Japanese = 9,
    Hungarian = 10,
    Portuguese = 11,
    Arabic = 12,
};

// Base of the game's application delegate: the platform calls its hooks at
// launch and when the game goes to and comes back from the background.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live delegate, or null.
    static Application* shared();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Starts the game: calls applicationDidFinishLaunching once.
    bool run();

    // The device's language. On the desktop it comes from LC_ALL, LC_MESSAGES
    // or LANG ("fr_FR.UTF-8" is French); unknown languages are English.
    static LanguageType getCurrentLanguage();
    // Tests fix the device language; nullopt returns to the platform's.
    static void setDeviceLanguageOverride(std::optional<LanguageType> language);
    static LanguageType languageFromLocale(const std::string& locale);
};

}  // namespace eng
