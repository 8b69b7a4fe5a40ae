// The back-key handler stack of the game state. Entries hold their targets
// weakly; a handler may pop its own entry, close its screen or push another
// entry while it runs.
#include <algorithm>

#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "shell/state/GameManager.h"
#include "toolkit/bridge/HXPlatformAction.h"
#include "toolkit/utils/HXUtils.h"

namespace {

bool isDead(const GooglePlayCallBack& entry) { return !entry.target; }

}  // namespace

void GameManager::forgetDeadTargets() {
    std::erase_if(m_backStack, isDead);
    std::erase_if(m_pendingPushes, [](const PendingPush& push) { return isDead(push.entry); });
}

void GameManager::pushCallBackIntoStack(eng::Ref* target, eng::SelCallFunc callback, float delay) {
    forgetDeadTargets();
    GooglePlayCallBack entry{target, callback};
    if (delay <= 0) {
        m_backStack.push_back(std::move(entry));
        return;
    }
    m_pendingPushes.push_back({std::move(entry), delay});
    eng::Director::shared()->getScheduler()->scheduleUpdateForTarget(this, 0, false);
}

void GameManager::update(float dt) {
    forgetDeadTargets();
    // Due pushes go on top in the order they were asked for.
    for (auto it = m_pendingPushes.begin(); it != m_pendingPushes.end();) {
        it->remaining -= dt;
        if (it->remaining > 0) {
            ++it;
            continue;
        }
        m_backStack.push_back(std::move(it->entry));
        it = m_pendingPushes.erase(it);
    }
    if (m_pendingPushes.empty()) eng::Director::shared()->getScheduler()->unscheduleUpdateForTarget(this);
}

bool GameManager::doEventCallBackFromStack() {
    forgetDeadTargets();
    if (m_backStack.empty()) return false;
    // Copied first: the handler may pop its entry or change the stack. The
    // target stays alive until its handler has returned.
    const eng::RefPtr<eng::Ref> target(m_backStack.back().target.get());
    const eng::SelCallFunc callback = m_backStack.back().callback;
    if (!callback) return false;
    (target.get()->*callback)();
    return true;
}

bool GameManager::doEventCallBackFromStackQuit() {
    forgetDeadTargets();
    if (!m_backStack.empty()) return doEventCallBackFromStack();
    // The Java side offers to quit.
    HXUtils::callaction_void(HXAction::Quit, "");
    return true;
}

void GameManager::popCallBackFromStack(eng::Ref* target) {
    forgetDeadTargets();
    const auto own = [target](const GooglePlayCallBack& entry) { return entry.target.get() == target; };
    // A push still waiting is the target's latest.
    const auto pending = std::find_if(m_pendingPushes.rbegin(), m_pendingPushes.rend(),
                                      [&](const PendingPush& push) { return own(push.entry); });
    if (pending != m_pendingPushes.rend()) {
        m_pendingPushes.erase(std::next(pending).base());
        return;
    }
    const auto top = std::find_if(m_backStack.rbegin(), m_backStack.rend(), own);
    if (top != m_backStack.rend()) m_backStack.erase(std::next(top).base());
}

void GameManager::cleanGooglePlayBackStack() {
    m_backStack.clear();
    m_pendingPushes.clear();
}
