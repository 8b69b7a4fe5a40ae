#include "toolkit/bridge/HXUtilsTimer.h"

#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "toolkit/bridge/HXReplySlot.h"

void HXUtilsTimer::start() {
    eng::Director::shared()->getScheduler()->scheduleSelector(ENG_SCHEDULE(HXUtilsTimer::onTimer), this, 0, false);
}

void HXUtilsTimer::onTimer(float) {
    eng::Director::shared()->getScheduler()->unscheduleSelector(ENG_SCHEDULE(HXUtilsTimer::onTimer), this);
    hxbridge::deliverReply();
}

void HXUtilsTimer::onActionCallback(int, const char*) {}
