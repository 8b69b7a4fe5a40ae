#pragma once

#include <string>

#include "engine/platform/JavaSide.h"
#include "host/DesktopSettings.h"
#include "host/LinkOpener.h"

namespace host {

// The Java side's part as a desktop can play it: it quits, opens links with
// the desktop's opener, keeps saved pictures in a pictures folder, and
// answers the questions about the device from its settings. Every other
// request is logged with its action and text.
class DesktopJavaSide : public eng::JavaSide {
public:
    explicit DesktopJavaSide(DesktopSettings settings, LinkOpener opener = LinkOpener());

    void cpp_actionvoid(int action, const std::string& text) override;
    void cpp_actionvoid_callback(int action, int tag, const std::string& text) override;
    std::string cpp_action_retstring(int action, const std::string& text) override;

    // The action numbers this side acts on.
    enum Action {
        kOpenLink = 1,
        kAlbumFolder = 5,
        kQuit = 16,
        kSavePicture = 17,
        kVersion = 18,
        kDeviceType = 33,
        kTemporaryFolder = 40,
        kNetworkAvailable = 64,
        kStoreName = 78,
        kAdSize = 102,
        kChannel = 126,
    };

private:
    void savePicture(const std::string& path);
    std::string folder(const char* key) const;

    DesktopSettings m_settings;
    LinkOpener m_opener;
};

}  // namespace host
