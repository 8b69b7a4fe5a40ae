#include "host/DesktopJavaSide.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"

namespace host {

namespace fs = std::filesystem;

DesktopJavaSide::DesktopJavaSide(DesktopSettings settings, LinkOpener opener)
    : m_settings(std::move(settings)), m_opener(std::move(opener)) {}

void DesktopJavaSide::cpp_actionvoid(int action, const std::string& text) {
    switch (action) {
        case kOpenLink: m_opener.open(text); return;
        case kQuit:
            eng::logPrint(eng::LogPriority::Info, "host", "quit asked for");
            eng::Director::shared()->end();
            return;
        case kSavePicture: savePicture(text); return;
        default:
            eng::logPrint(eng::LogPriority::Debug, "HXUtils", "%s: action %d: %s", "cpp_actionvoid", action,
                          text.c_str());
    }
}

void DesktopJavaSide::cpp_actionvoid_callback(int action, int tag, const std::string& text) {
    // Nothing on the desktop answers these; the game carries on without a reply.
    eng::logPrint(eng::LogPriority::Debug, "HXUtils", "%s: action %d tag %d: %s", "cpp_actionvoid_callback", action,
                  tag, text.c_str());
}

std::string DesktopJavaSide::cpp_action_retstring(int action, const std::string& text) {
    switch (action) {
        case kAlbumFolder: return folder(DesktopSettings::kAlbumFolder);
        case kVersion: return m_settings.get(DesktopSettings::kVersion);
        case kDeviceType: return m_settings.get(DesktopSettings::kDeviceType);
        case kTemporaryFolder: return folder(DesktopSettings::kTemporaryFolder);
        case kNetworkAvailable: return m_settings.get(DesktopSettings::kNetwork);
        case kStoreName: return m_settings.get(DesktopSettings::kStore);
        case kAdSize: return m_settings.get(DesktopSettings::kAdSize);
        case kChannel: return m_settings.get(DesktopSettings::kChannel);
        default:
            eng::logPrint(eng::LogPriority::Debug, "HXUtils", "%s: action %d: %s", "cpp_action_retstring", action,
                          text.c_str());
            return {};
    }
}

// A folder the game is about to write into: it is made if need be.
std::string DesktopJavaSide::folder(const char* key) const {
    const std::string path = m_settings.get(key);
    if (!eng::FileUtils::createDirectory(path)) {
        eng::logPrint(eng::LogPriority::Error, "host", "cannot make the folder %s", path.c_str());
    }
    return path;
}

// The picture is kept in the album folder: one saved elsewhere is copied in.
void DesktopJavaSide::savePicture(const std::string& path) {
    std::error_code error;
    if (path.empty() || !fs::is_regular_file(path, error)) {
        eng::logPrint(eng::LogPriority::Error, "host", "save picture: no picture at '%s'", path.c_str());
        return;
    }
    const fs::path album = fs::weakly_canonical(folder(DesktopSettings::kAlbumFolder), error);
    const fs::path picture = fs::weakly_canonical(path, error);
    if (picture.parent_path() == album) {
        eng::logPrint(eng::LogPriority::Info, "host", "picture saved in %s", picture.c_str());
        return;
    }
    const fs::path target = album / picture.filename();
    fs::copy_file(picture, target, fs::copy_options::overwrite_existing, error);
    if (error) {
        eng::logPrint(eng::LogPriority::Error, "host", "save picture: cannot copy %s to %s: %s", picture.c_str(),
                      target.c_str(), error.message().c_str());
        return;
    }
    eng::logPrint(eng::LogPriority::Info, "host", "picture saved in %s", target.c_str());
}

}  // namespace host
