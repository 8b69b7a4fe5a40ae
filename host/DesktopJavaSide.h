#pragma once

#include <string>

#include "engine/platform/JavaSide.h"
#include "host/DesktopSettings.h"
#include "host/LinkOpener.h"

namespace host {

// The Java side's part as a desktop plays it: it quits, opens links and
// pages with the desktop's opener, writes mails through a mail link, keeps
// saved pictures in a pictures folder, lists the packaged assets, tells
// whether the machine is on a network, and answers the questions about the
// device from its settings; a desktop shows no advertisements. Every other
// request is logged with its action (and its text, unless the text carries
// the game's keys or links).
class DesktopJavaSide : public eng::JavaSide {
public:
    explicit DesktopJavaSide(DesktopSettings settings, LinkOpener opener = LinkOpener());

    void cpp_actionvoid(int action, const std::string& text) override;
    void cpp_actionvoid_callback(int action, int tag, const std::string& text) override;
    std::string cpp_action_retstring(int action, const std::string& text) override;

    // "mailto:" with the recipient, subject and body of an e-mail request.
    static std::string mailLink(const std::string& request);
    // Whether any interface other than the loopback is up with an address.
    static bool hasNetwork();

private:
    void savePicture(const std::string& path);
    std::string folder(const char* key) const;
    std::string listAssets(const std::string& request) const;
    void logRequest(int action, const std::string& text) const;

    DesktopSettings m_settings;
    LinkOpener m_opener;
};

}  // namespace host
