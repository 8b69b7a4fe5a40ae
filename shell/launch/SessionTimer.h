#pragma once

#include "engine/base/Ref.h"

// The session's two one-shot timers on the director's scheduler, 2 s after
// launch and 2 s after a long absence: they ask the Java side to refresh its
// cross-promotion data and to show the rating prompt when it is due; the
// launch timer also has it prepare a full-screen advertisement and clears
// the first-run-after-install flag. Main thread only.
class SessionTimer : public eng::Ref {
public:
    static constexpr float kDelay = 2.0f;
    static constexpr const char* kRatingMessage =
        "If you like this game please rate it to keep free updates coming. Thanks!";
    static constexpr const char* kFirstRunAfterInstallKey = "isFirstRunAfterInstall";

    void sessionStart();
    void sessionResume();
    void onSessionStartTimer(float);
    void onSessionResumeTimer(float);

private:
    // Cross-promotion data and the rating prompt.
    void refreshSession();
};
