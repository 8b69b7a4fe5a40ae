// Platform requests for links, mail, messages, sharing, cross-promotion,
// rating, voice recording, notifications and analytics: each builds its
// argument text and sends it through the bridge.
#include <string>

#include "engine/base/Log.h"
#include "toolkit/bridge/HXRequestText.h"
#include "toolkit/utils/HXUtils.h"

using hxbridge::flagOf;
using hxbridge::join;
using hxbridge::textOf;

std::string HXUtils::s_defaultPromotionPage;
std::set<std::string, std::less<>> HXUtils::s_platformNotificationNames;

namespace {
void send(int action, const std::string& text) { HXUtils::callaction_void(action, text.c_str()); }
}  // namespace

// ---- links, mail and messages

void HXUtils::openURL(const char* url) { send(HXAction::OpenURL, textOf(url)); }

void HXUtils::openQuillberry(const char* url) {
    if (url) {
        openURL(url);
    } else if (!s_defaultPromotionPage.empty()) {
        openURL(s_defaultPromotionPage.c_str());
    } else {
        eng::logPrint(eng::LogPriority::Debug, "HXUtils", "%s: %s", "openQuillberry", "no promotion page is set");
    }
}

void HXUtils::sendEMail(const char* to, const char* subject, const char* body, const char* attachment) {
    send(HXAction::SendEMail, join('|', {textOf(to), textOf(subject), textOf(body), textOf(attachment)}));
}

void HXUtils::showMessageYesNo(const char* text, int tag, eng::Ref* target, HXActionCallback member) {
    callaction_void_callback(HXAction::MessageYesNo, tag, text, target, member);
}

void HXUtils::showMessage(const char* text) { callaction_void_callback(HXAction::Message, -1, text, nullptr, nullptr); }

void HXUtils::facebookUploadPhoto(const char* image, const char* message, const char* appId) {
    send(HXAction::FacebookUploadPhoto, join('|', {textOf(appId), textOf(image), textOf(message)}));
}

void HXUtils::showAwardDialog(const char* first, const char* second) {
    send(HXAction::ShowAwardDialog, join('|', {textOf(first), textOf(second)}));
}

void HXUtils::showForParentDialog(const char* appKey, const char* page) {
    send(HXAction::ForParentDialog, join('|', {textOf(appKey), textOf(page)}));
}

void HXUtils::showARCamera(int tag, const char* text, bool f1, bool f2, bool f3, bool f4, eng::Ref* target,
                           HXActionCallback member, bool f5, const char* extra) {
    const std::string arguments =
        join('|', {textOf(text), flagOf(f1), flagOf(f2), flagOf(f3), flagOf(f4), flagOf(f5), textOf(extra)});
    callaction_void_callback(HXAction::ShowARCamera, tag, arguments.c_str(), target, member);
}

// ---- cross-promotion and rating

void HXUtils::updateMoreGameData(const char* text, bool flag, const char* appKey) {
    send(HXAction::UpdateMoreGameData, join(',', {textOf(text), flagOf(flag), textOf(appKey)}));
}

void HXUtils::checkRatingOnStartup(const char* title, const char* message, const char* storeLink, bool flag) {
    callRating(false, title, message, storeLink, flag);
}

void HXUtils::promptForRating(const char* title, const char* message, const char* storeLink, bool flag) {
    callRating(true, title, message, storeLink, flag);
}

void HXUtils::callRating(bool prompt, const char* title, const char* message, const char* storeLink, bool flag) {
    send(prompt ? HXAction::PromptForRating : HXAction::CheckRatingOnStartup,
         join(',', {textOf(title), textOf(message), textOf(storeLink), flagOf(flag)}));
}

void HXUtils::setMoreGameFolder(const char* folder) { send(HXAction::SetMoreGameFolder, textOf(folder)); }

void HXUtils::showMoreGameDialog(const char* appKey, const char* storeLink) {
    send(HXAction::ShowMoreGameDialog, join(',', {textOf(appKey), textOf(storeLink)}));
}

void HXUtils::setMoreGameDialogClickCallbackEnabled(bool flag) {
    send(HXAction::MoreGameDialogClickCallback, flagOf(flag));
}

void HXUtils::setRateClickCallbackEnabled(bool flag) { send(HXAction::RateClickCallback, flagOf(flag)); }

// ---- voice recording and local notifications

void HXUtils::talkingStartRecord(float a, float b, float c, bool flag, float d, int tag, eng::Ref* target,
                                 HXActionCallback member) {
    const std::string arguments =
        join(',', {std::to_string(a), std::to_string(b), std::to_string(c), flagOf(flag), std::to_string(d)});
    callaction_void_callback(HXAction::TalkingStartRecord, tag, arguments.c_str(), target, member);
}

void HXUtils::talkingStopRecord() { send(HXAction::TalkingStopRecord, ""); }

void HXUtils::talkingStartPlayLast(float a, int tag, eng::Ref* target, HXActionCallback member) {
    callaction_void_callback(HXAction::TalkingStartPlayLast, tag, std::to_string(a).c_str(), target, member);
}

void HXUtils::talkingStopPlaying(bool flag) { send(HXAction::TalkingStopPlaying, flagOf(flag)); }

void HXUtils::clearAllLocalNotifications() { send(HXAction::ClearLocalNotifications, ""); }

void HXUtils::addLocalNotification(const char* text, float seconds, bool flag, const char* extra) {
    send(HXAction::AddLocalNotification, join('|', {textOf(text), std::to_string(seconds), flagOf(flag), textOf(extra)}));
}

// ---- analytics

void HXUtils::umengEventList(const char* eventId, std::initializer_list<const char*> values) {
    std::string arguments = textOf(eventId);
    for (const char* value : values) {
        if (!value) break;
        arguments += ',';
        arguments += value;
    }
    send(HXAction::UmengEvent, arguments);
}

void HXUtils::umengEvent0(const char* eventId) { umengEvent(eventId); }

void HXUtils::umengEvent1(const char* eventId, const char* value) { umengEvent(eventId, value); }
