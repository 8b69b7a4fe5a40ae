/*
 * Holds the desktop's settings as a map from key to text. The constructor fills in a default for
 * every known key, and load() passes the file's text to loadText(), which replaces values line by
 * line. The map's keys thus double as the list of accepted settings: a new setting needs a default
 * before a file can set it.
 */
#include "host/DesktopSettings.h"

#include <cstdlib>
#include <sstream>

#include "engine/base/Log.h"
#include "host/UserFiles.h"

namespace host {
namespace {

std::string trim(const std::string& s) {
    // '\r' counts as blank so that files with Windows line ends read the same. For " a b " first
    // is 1 and the last kept character is at 3, giving length 3 and "a b".
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::string withSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string picturesFolder() {
    // A variable that is set but empty counts as unset. Without either one the folder is relative
    // to the working directory.
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures) return pictures;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/Pictures";
    return "Pictures";
}

}  // namespace

DesktopSettings::DesktopSettings(const std::string& writableFolder)
    : m_values{
          {kVersion, "1.0"},
          {kStore, "desktop"},
          {kChannel, "desktop"},
          {kDeviceType, "Desktop"},
          {kTemporaryFolder, withSlash(writableFolder) + "tmp/"},
          {kAlbumFolder, picturesFolder() + "/Princess Guest Room"},
          {kAdSize, "{0,0}"},
          {kNetwork, "auto"},
      } {}

void DesktopSettings::load(const std::string& path) {
    const std::optional<std::string> text = readUserFile(path);
    if (!text) {
        eng::logPrint(eng::LogPriority::Debug, "host", "no settings file %s: the defaults hold", path.c_str());
        return;
    }
    loadText(*text, path);
}

void DesktopSettings::loadText(const std::string& text, const std::string& origin) {
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Without a '#' find() gives npos and the whole line is kept. The cut comes before the
        // split, so a '#' inside a value ends it too: "store = a#b" sets "a".
        const std::string content = trim(line.substr(0, line.find('#')));
        if (content.empty()) continue;
        const size_t equals = content.find('=');
        // A line without '=' and one such as "= x" both give an empty key, and the same warning.
        const std::string key = equals == std::string::npos ? std::string() : trim(content.substr(0, equals));
        if (key.empty()) {
            eng::logPrint(eng::LogPriority::Warn, "host", "%s:%d: not a \"key = value\" line; skipped", origin.c_str(),
                          number);
            continue;
        }
        if (!m_values.count(key)) {
            eng::logPrint(eng::LogPriority::Warn, "host", "%s:%d: unknown setting '%s'; skipped", origin.c_str(),
                          number, key.c_str());
            continue;
        }
        // The split is at the first '=', so the value may contain more of them. When a key is
        // repeated, the last line wins.
        std::string value = trim(content.substr(equals + 1));
        if (key == kTemporaryFolder) value = withSlash(value);
        m_values[key] = value;
    }
}

std::string DesktopSettings::get(const std::string& key) const {
    // find() leaves the map as it is, so asking for an unknown key gives empty text without adding
    // an entry.
    auto it = m_values.find(key);
    return it == m_values.end() ? std::string() : it->second;
}

}  // namespace host
