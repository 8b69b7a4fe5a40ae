#pragma once

#include <optional>
#include <string>

namespace eng {

// Where the game's read-only files come from: names below the resource root
// (relative ones; absolute names are always plain files). On the desktop
// they are plain files too; on a phone they are the application package's
// assets, read through the Android asset manager (engine/android). Called
// from any thread.
class AssetSource {
public:
    virtual ~AssetSource() = default;
    virtual bool isFile(const std::string& path) const = 0;
    // The whole file; nothing when it cannot be read.
    virtual std::optional<std::string> read(const std::string& path) const = 0;
};

// Plain files, relative names from the working folder.
class PlainFiles : public AssetSource {
public:
    bool isFile(const std::string& path) const override;
    std::optional<std::string> read(const std::string& path) const override;
};

}  // namespace eng
