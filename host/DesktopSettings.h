#pragma once

#include <map>
#include <string>

namespace host {

// What the desktop's Java side answers about itself, from a settings file of
// "key = value" lines ('#' starts a comment). Keys that are missing keep
// their defaults; a line that cannot be read is logged and skipped.
class DesktopSettings {
public:
    // The defaults: the writable folder holds the temporary folder, the
    // user's pictures folder the album.
    explicit DesktopSettings(const std::string& writableFolder);

    // Reads the file over the defaults; a missing file leaves them.
    void load(const std::string& path);
    void loadText(const std::string& text, const std::string& origin);

    std::string get(const std::string& key) const;

    // The keys.
    static constexpr const char* kVersion = "version";
    static constexpr const char* kStore = "store";
    static constexpr const char* kChannel = "channel";
    static constexpr const char* kDeviceType = "device_type";
    static constexpr const char* kTemporaryFolder = "temporary_folder";
    static constexpr const char* kAlbumFolder = "album_folder";
    static constexpr const char* kAdSize = "ad_size";
    static constexpr const char* kNetwork = "network";

private:
    std::map<std::string, std::string> m_values;
};

}  // namespace host
