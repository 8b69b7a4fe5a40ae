#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"
#include "shell/state/GameManager.h"

namespace shelltest {

// Stands in for the screen under a dialog: counts the dialog's callbacks
// and its own back-key handler, which it puts on the stack first.
class DialogOwner : public eng::Ref {
public:
    void onOk() { ++ok; }
    void onClose() { ++close; }
    void onBack() { ++back; }
    void pushBackHandler() {
        GameManager::sharedGameManager()->pushCallBackIntoStack(this, ENG_CALLFUNC(DialogOwner::onBack));
    }
    int ok = 0, close = 0, back = 0;
};

// The back key as the tool bars give it to the game.
inline bool pressBackKey() { return GameManager::sharedGameManager()->doEventCallBackFromStack(); }

}  // namespace shelltest
