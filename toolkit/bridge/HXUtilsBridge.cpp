// The transport to the application's Java side: requests go out through the
// engine's current Java side; replies come back through the engine's reply
// entry, which this file takes over when the toolkit is loaded. A few reply
// kinds are carried out inside the call; every other reply waits in one slot
// for the next scheduler tick and goes to the one pending receiver.
// Everything here runs on the frame loop's thread (the engine hands replies
// from other threads over to it), so nothing is locked.
#include <optional>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/containers/String.h"
#include "engine/director/Director.h"
#include "engine/platform/JavaSide.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "toolkit/bridge/HXReplySlot.h"
#include "toolkit/bridge/HXUtilsTimer.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kTag = "HXUtils";

struct PendingReceiver {
    // Weak: a receiver that is gone is never called.
    eng::WeakRef<eng::Ref> target;
    HXActionCallback member = nullptr;
    eng::Ref* alive() const { return member ? target.get() : nullptr; }
};

struct Reply {
    int tag = 0;
    int action = 0;
    std::string value;
};

PendingReceiver& receiver() {
    static PendingReceiver* pending = new PendingReceiver();
    return *pending;
}

// Filled by a reply that waits for the tick; empty otherwise.
std::optional<Reply>& slot() {
    static std::optional<Reply>* reply = new std::optional<Reply>();
    return *reply;
}

HXUtilsTimer& timer() {
    static HXUtilsTimer* t = new HXUtilsTimer();
    return *t;
}

const char* text(const char* s) { return s ? s : ""; }

// "name,payload": the name before the first comma, all after it the payload.
// Only names the game allows are posted.
void postNotification(const std::string& value) {
    const size_t comma = value.find(',');
    if (comma == std::string::npos || comma == 0) return;
    const std::string name = value.substr(0, comma);
    if (!HXUtils::s_platformNotificationNames.contains(name)) {
        eng::logPrint(eng::LogPriority::Warn, kTag, "%s: %s %s", "cppcallback", "notification not allowed:",
                      name.c_str());
        return;
    }
    eng::NotificationCenter::shared().postNotification(name, eng::String::create(value.substr(comma + 1)));
}

void onReply(int tag, const std::string& value, int action) {
    if (tag == HXAction::kPurgeTexturesTag) {
        eng::TextureCache::shared()->removeUnusedTextures();
        return;
    }
    if (action == HXAction::Notification) {
        postNotification(value);
        return;
    }
    slot() = Reply{tag, action, value};
    if (HXUtils::handleActionCallback()) {
        slot().reset();
    } else if (receiver().alive()) {
        timer().start();
    } else {
        slot().reset();
    }
}

// Replies reach the toolkit from the moment it is loaded.
const bool g_connected = [] {
    eng::JavaSide::setReplyHandler(onReply);
    return true;
}();

}  // namespace

void hxbridge::deliverReply() {
    // Taken out first: the receiver may send requests whose replies fill the
    // slot again while it runs.
    std::optional<Reply> reply = std::exchange(slot(), std::nullopt);
    eng::Ref* target = receiver().alive();
    if (!reply || !target) return;
    (target->*receiver().member)(reply->tag, reply->value.c_str());
}

void HXUtils::callaction_void(int action, const char* arguments) {
    eng::logPrint(eng::LogPriority::Debug, kTag, "%s: %s %d", "callaction_void", "actiontype", action);
    eng::JavaSide::current().cpp_actionvoid(action, text(arguments));
}

void HXUtils::callaction_void_callback(int action, int tag, const char* arguments, eng::Ref* target,
                                       HXActionCallback member) {
    eng::logPrint(eng::LogPriority::Debug, kTag, "%s: %s %d", "callaction_void_callback", "actiontype", action);
    receiver().target.reset(target);
    receiver().member = target ? member : nullptr;
    eng::JavaSide::current().cpp_actionvoid_callback(action, tag, text(arguments));
}

std::string HXUtils::callaction_retstr(int action, const char* arguments) {
    return eng::JavaSide::current().cpp_action_retstring(action, text(arguments));
}

bool HXUtils::handleActionCallback() {
    if (!slot()) return false;
    switch (slot()->action) {
        case HXAction::Quit: eng::Director::shared()->end(); return true;
        case HXAction::PauseAudio: pauseAllAudio(); return true;
        case HXAction::ResumeAudio: resumeAllAudio(); return true;
        case HXAction::RestoreAudio: restoreAudioVolumes(); return true;
        default: return false;
    }
}
