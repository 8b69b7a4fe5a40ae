#pragma once

#include "engine/base/Ref.h"

// Hands the platform bridge's stored reply to its receiver on the next
// scheduler tick: start() asks the director's scheduler for one call of
// onTimer, which unschedules itself and delivers.
class HXUtilsTimer : public eng::Ref {
public:
    // Starting again while waiting keeps the one registration.
    void start();
    void onTimer(float dt);
    // A receiver that ignores the reply.
    void onActionCallback(int tag, const char* value);
};
