#pragma once

#include <map>
#include <string>

namespace eng {

// The user-defaults store: typed values by key, kept in memory and written to
// "UserDefault.xml" in the writable folder by flush(). The file is loaded on
// first use; a flush replaces it atomically.
class UserDefaults {
public:
    static UserDefaults& shared();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0);
    double getDoubleForKey(const std::string& key, double defaultValue = 0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    bool hasKey(const std::string& key);

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void removeKey(const std::string& key);

    // Writes every value; true when the file now holds them.
    bool flush();
    unsigned flushCount() const { return m_flushCount; }

    std::string filePath() const;
    // Forgets what is in memory and reads the file again (from `path` when
    // given, else from the writable folder).
    void reload(const std::string& path = "");

private:
    struct Value {
        std::string type;
        std::string text;
    };

    UserDefaults() = default;
    void ensureLoaded();
    const Value* find(const std::string& key);
    void set(const std::string& key, const char* type, std::string text);

    bool m_loaded = false;
    std::string m_path;
    std::map<std::string, Value> m_values;
    unsigned m_flushCount = 0;
};

}  // namespace eng
