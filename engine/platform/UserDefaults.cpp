/*
 * Keeps settings as text in a map sorted by key and converts them to and from numbers and booleans
 * at the edges. Getters go through find() and setters through set(), and both call ensureLoaded()
 * first, so the file is parsed before the map is read or changed. Setters and removeKey() alter
 * memory only; the disk changes when flush() rebuilds the whole document from the map.
 */
#include "engine/platform/UserDefaults.h"

#include <pugixml.hpp>

#include <cstdio>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/containers/TextValues.h"
#include "engine/platform/FileUtils.h"

namespace eng {
namespace {
constexpr const char* kFileName = "UserDefault.xml";
}

UserDefaults& UserDefaults::shared() {
    static UserDefaults defaults;
    return defaults;
}

std::string UserDefaults::filePath() const {
    return m_path.empty() ? FileUtils::shared().getWritablePath() + kFileName : m_path;
}

// The flag must be cleared before ensureLoaded(), which otherwise returns at once. Changes not yet
// flushed are lost.
void UserDefaults::reload(const std::string& path) {
    m_values.clear();
    m_path = path;
    m_loaded = false;
    ensureLoaded();
}

void UserDefaults::ensureLoaded() {
    if (m_loaded) return;
    // Set before the file is read, so a missing or unreadable file is tried once and not again on
    // every access. Only reload() resets it.
    m_loaded = true;
    // From here on the path is fixed, so flush() writes to the same file that was read.
    if (m_path.empty()) m_path = filePath();
    auto data = FileUtils::shared().getFileData(m_path);
    if (!data) return;  // first run
    pugi::xml_document doc;
    // Line ends as they were written: a value's carriage return stays one.
    const auto result =
        doc.load_buffer(data->data(), data->size(), (pugi::parse_default | pugi::parse_ws_pcdata) & ~pugi::parse_eol);
    pugi::xml_node root = doc.child("userDefaults");
    // An XML error and a well-formed file without the expected root end the same way: the map
    // stays empty and getters return their defaults.
    if (!result || !root) {
        // Keep the unreadable file aside so that the next flush loses nothing.
        const std::string aside = m_path + ".unreadable";
        std::rename(m_path.c_str(), aside.c_str());
        logPrint(LogPriority::Error, "engine", "user defaults %s unreadable (%s); kept as %s", m_path.c_str(),
                 result.description(), aside.c_str());
        return;
    }
    for (pugi::xml_node entry : root.children("entry")) {
        const char* key = entry.attribute("key").value();
        // Entries without a key are skipped, and for a repeated key the last one wins. An entry
        // without text still counts as present, with an empty value.
        if (*key) m_values[key] = {entry.attribute("type").value(), entry.text().get()};
    }
}

const UserDefaults::Value* UserDefaults::find(const std::string& key) {
    ensureLoaded();
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

void UserDefaults::set(const std::string& key, const char* type, std::string text) {
    ensureLoaded();
    m_values[key] = {type, std::move(text)};
}

bool UserDefaults::hasKey(const std::string& key) { return find(key) != nullptr; }

bool UserDefaults::getBoolForKey(const std::string& key, bool defaultValue) {
    const Value* v = find(key);
    // The stored type is not consulted: a key written as the integer 1 holds "1", which is not
    // "true", and so reads as false.
    return v ? v->text == "true" : defaultValue;
}

int UserDefaults::getIntegerForKey(const std::string& key, int defaultValue) {
    const Value* v = find(key);
    return v ? textToInt(v->text) : defaultValue;
}

float UserDefaults::getFloatForKey(const std::string& key, float defaultValue) {
    const Value* v = find(key);
    return v ? static_cast<float>(textToDouble(v->text)) : defaultValue;
}

double UserDefaults::getDoubleForKey(const std::string& key, double defaultValue) {
    const Value* v = find(key);
    return v ? textToDouble(v->text) : defaultValue;
}

std::string UserDefaults::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const Value* v = find(key);
    return v ? v->text : defaultValue;
}

void UserDefaults::setBoolForKey(const std::string& key, bool value) { set(key, "bool", value ? "true" : "false"); }

void UserDefaults::setIntegerForKey(const std::string& key, int value) { set(key, "int", std::to_string(value)); }

void UserDefaults::setFloatForKey(const std::string& key, float value) {
    char text[32];
    // Nine significant digits are enough to bring any float back exactly: 0.1f is stored as
    // "0.100000001".
    std::snprintf(text, sizeof text, "%.9g", value);
    set(key, "float", text);
}

void UserDefaults::setDoubleForKey(const std::string& key, double value) {
    char text[32];
    // A double needs seventeen digits for the same round trip.
    std::snprintf(text, sizeof text, "%.17g", value);
    set(key, "double", text);
}

void UserDefaults::setStringForKey(const std::string& key, const std::string& value) { set(key, "string", value); }

void UserDefaults::removeKey(const std::string& key) {
    ensureLoaded();
    m_values.erase(key);
}

bool UserDefaults::flush() {
    // Without this load, a flush before any other access would replace the existing file with an
    // empty document.
    ensureLoaded();
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("userDefaults");
    for (const auto& [key, value] : m_values) {
        pugi::xml_node entry = root.append_child("entry");
        entry.append_attribute("key") = key.c_str();
        entry.append_attribute("type") = value.type.c_str();
        entry.text() = value.text.c_str();
    }
    std::ostringstream out;
    doc.save(out, "  ");
    // Counts attempts, including those whose write then fails.
    ++m_flushCount;
    return FileUtils::writeFileAtomically(m_path, out.str());
}

}  // namespace eng
