/*
 * Carries out the game's platform requests on a desktop, each arriving as an action number with
 * one text. The entry points switch on the action: one acts and returns nothing, one takes
 * requests that expect a later reply and sends none, and one returns its answer as a string at
 * once. Texts with several parts are joined by '|' and taken apart by field(). Answers about the
 * device are looked up in m_settings on each call, and whatever has to be opened goes through
 * m_opener.
 */
#include "host/DesktopJavaSide.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "toolkit/bridge/HXPlatformAction.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// The part of a "a|b|c" text at `index`; empty past the end.
std::string field(const std::string& text, size_t index) {
    // Each pass moves start just behind the next '|'. For "a|b|c" and index 1, start becomes 2,
    // the next '|' is at 3, and the one character between them is "b". For the last part find()
    // gives npos, and substr() then cuts at the end of the text.
    size_t start = 0;
    for (size_t i = 0; i < index; ++i) {
        start = text.find('|', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    return text.substr(start, text.find('|', start) - start);
}

std::string percentEncoded(const std::string& text) {
    std::string encoded;
    // The bytes are read as unsigned because isalnum() must not be given a negative value, and so
    // that %02X prints two digits. UTF-8 is escaped byte by byte: "é" becomes %C3%A9, and a space
    // becomes %20.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '@') {
            encoded += static_cast<char>(c);
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            encoded += escape;
        }
    }
    return encoded;
}

}  // namespace

DesktopJavaSide::DesktopJavaSide(DesktopSettings settings, LinkOpener opener)
    : m_settings(std::move(settings)), m_opener(std::move(opener)) {}

void DesktopJavaSide::cpp_actionvoid(int action, const std::string& text) {
    switch (action) {
        case HXAction::OpenURL: m_opener.open(text); return;
        case HXAction::SendEMail: {
            // The parts are recipient, subject, body and attachment. mailLink() uses only the
            // first three, so the attachment's name goes to the log.
            const std::string attachment = field(text, 3);
            if (!attachment.empty()) {
                eng::logPrint(eng::LogPriority::Info, "host", "mail: attach %s by hand", attachment.c_str());
            }
            m_opener.open(mailLink(text));
            return;
        }
        case HXAction::Quit:
            eng::logPrint(eng::LogPriority::Info, "host", "quit asked for");
            eng::Director::shared()->end();
            return;
        case HXAction::AlbumSavePicture: savePicture(text); return;
        case HXAction::ShowAwardDialog:
            // The link is part 0 here but part 1 for ForParentDialog; an empty part opens nothing.
            if (!field(text, 0).empty()) m_opener.open(field(text, 0));
            return;
        case HXAction::ForParentDialog:
            if (!field(text, 1).empty()) m_opener.open(field(text, 1));
            return;
        // The toolkit's bridge has logged the request: the rest the desktop
        // leaves undone, as a phone without the service would.
        default: return;
    }
}

void DesktopJavaSide::cpp_actionvoid_callback(int action, int tag, const std::string& text) {
    // Nothing on the desktop answers these; the game carries on without a
    // reply. The toolkit's bridge has logged each request.
    (void)tag;
    if (action == HXAction::Message || action == HXAction::MessageYesNo) {
        eng::logPrint(eng::LogPriority::Info, "host", "message for the player: %s", text.c_str());
    }
}

std::string DesktopJavaSide::cpp_action_retstring(int action, const std::string& text) {
    switch (action) {
        // folder() makes the directory before answering, so the game can write there straight
        // away.
        case HXAction::AlbumFolder: return folder(DesktopSettings::kAlbumFolder);
        case HXAction::Version: return m_settings.get(DesktopSettings::kVersion);
        case HXAction::ListAssetFolder: return listAssets(text);
        case HXAction::BackPressed: return "0";
        case HXAction::DeviceType: return m_settings.get(DesktopSettings::kDeviceType);
        case HXAction::TemporaryFolder: return folder(DesktopSettings::kTemporaryFolder);
        case HXAction::IsAdsVisible:
        case HXAction::IsAdsReallyVisible: return "N";
        case HXAction::IsNetworkAvailable: {
            // Only "auto" looks at the interfaces, anew on each request. Any other setting is
            // returned as it stands, so "network = N" makes the game see no network whatever the
            // machine has.
            const std::string network = m_settings.get(DesktopSettings::kNetwork);
            if (network != "auto") return network;
            return hasNetwork() ? "Y" : "N";
        }
        case HXAction::StoreName: return m_settings.get(DesktopSettings::kStore);
        case HXAction::IsMoreGameEnabled: return "0";
        case HXAction::AdsSize: return m_settings.get(DesktopSettings::kAdSize);
        case HXAction::Channel: return m_settings.get(DesktopSettings::kChannel);
        // The bridge logs no request with an answer: this line is its only one.
        default: logRequest(action, text); return {};
    }
}

std::string DesktopJavaSide::mailLink(const std::string& request) {
    return "mailto:" + percentEncoded(field(request, 0)) + "?subject=" + percentEncoded(field(request, 1)) +
           "&body=" + percentEncoded(field(request, 2));
}

bool DesktopJavaSide::hasNetwork() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool found = false;
    // The list may hold several entries for one interface, one per address, and ifa_addr may be
    // null, so it is tested before the family is read. The first match ends the loop. An address
    // on a running interface is enough; whether the internet can be reached is not tested.
    for (const ifaddrs* i = interfaces; i && !found; i = i->ifa_next) {
        const bool up = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING);
        found = up && !(i->ifa_flags & IFF_LOOPBACK) && i->ifa_addr &&
                (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6);
    }
    // getifaddrs() allocated the list, so it is released on the one path that follows a successful
    // call.
    freeifaddrs(interfaces);
    return found;
}

void DesktopJavaSide::logRequest(int action, const std::string& text) const {
    eng::logPrint(eng::LogPriority::Debug, "host", "no answer on the desktop to action %d: %s", action, text.c_str());
}

// A folder the game is about to write into: it is made if need be.
std::string DesktopJavaSide::folder(const char* key) const {
    const std::string path = m_settings.get(key);
    // A failure is only logged and the path is returned all the same, so callers cannot tell from
    // the answer that the folder is missing.
    if (!eng::FileUtils::createDirectory(path)) {
        eng::logPrint(eng::LogPriority::Error, "host", "cannot make the folder %s", path.c_str());
    }
    return path;
}

// "folder|ending": the files of the packaged folder, the first one found on
// the search paths, each name followed by "|", in name order.
std::string DesktopJavaSide::listAssets(const std::string& request) const {
    const std::string name = field(request, 0), ending = field(request, 1);
    // Keeps the request below the search paths. The test for ".." looks at the whole text, so a
    // name such as "a..b" is refused too.
    if (name.empty() || fs::path(name).is_absolute() || name.find("..") != std::string::npos) {
        eng::logPrint(eng::LogPriority::Warn, "host", "list assets: '%s' is no packaged folder", name.c_str());
        return {};
    }
    const eng::FileUtils& files = eng::FileUtils::shared();
    for (const std::string& search : files.getSearchPaths()) {
        // A relative search path is taken below the resource root. The pieces are joined as plain
        // text with no separator added between them.
        const std::string candidate =
            (eng::FileUtils::isAbsolutePath(search) ? search : files.getResourceRoot() + search) + name;
        if (!eng::FileUtils::isDirectory(candidate)) continue;
        std::vector<std::string> names;
        std::error_code error;
        // With the error_code overloads a folder that cannot be read ends the loop instead of
        // throwing, and the names gathered until then are still returned.
        for (fs::directory_iterator it(candidate, error), end; !error && it != end; it.increment(error)) {
            const std::string file = it->path().filename().string();
            // The size test comes first so that the subtraction cannot wrap below zero. For
            // "room1.png" and ".png" the comparison starts at 9 - 4 = 5. An empty ending matches
            // every name.
            const bool matches = file.size() >= ending.size() && file.compare(file.size() - ending.size(),
                                                                              ending.size(), ending) == 0;
            if (file[0] != '.' && it->is_regular_file(error) && matches) names.push_back(file);
        }
        // Directory iteration has no defined order, so sorting keeps the answer the same from run
        // to run.
        std::sort(names.begin(), names.end());
        std::string answer;
        for (const std::string& file : names) answer += file + "|";
        // The first folder that exists settles the answer, even when no file in it matched; later
        // search paths are not merged in.
        return answer;
    }
    return {};
}

// The picture is kept in the album folder: one saved elsewhere is copied in.
void DesktopJavaSide::savePicture(const std::string& path) {
    std::error_code error;
    if (path.empty() || !fs::is_regular_file(path, error)) {
        eng::logPrint(eng::LogPriority::Error, "host", "save picture: no picture at '%s'", path.c_str());
        return;
    }
    // folder() makes the album first, so that it can be resolved. Both paths are made canonical
    // because symbolic links or ".." could otherwise make one folder look like two.
    const fs::path album = fs::weakly_canonical(folder(DesktopSettings::kAlbumFolder), error);
    const fs::path picture = fs::weakly_canonical(path, error);
    // Only a picture lying directly in the album counts as saved; one in a subfolder is copied up.
    // Returning here also avoids copying a file onto itself.
    if (picture.parent_path() == album) {
        eng::logPrint(eng::LogPriority::Info, "host", "picture saved in %s", picture.c_str());
        return;
    }
    // Only the file name is kept, so a picture of the same name already in the album is replaced.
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
