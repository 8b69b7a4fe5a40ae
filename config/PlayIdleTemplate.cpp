/*
 * Supplies the six idle chains, which are the six possible orders of the same three animations,
 * each with times of its own.
 */
#include "config/PlayIdleTemplate.h"

#include <vector>

#include "config/ConfigDataTemplate.h"

namespace {

std::vector<PlayIdleTemplate> idleRows() {
    // The times of one chain add up to between 11.1 and 13.3 seconds, so each takes about half of
    // the 25-second period.
    return {
        {"001", "aniIdle01", 3.1f, "aniIdle02", 3.8f, "aniIdle03", 4.2f, 25},
        {"002", "aniIdle01", 3.2f, "aniIdle03", 3.5f, "aniIdle02", 5.1f, 25},
        {"003", "aniIdle02", 4.7f, "aniIdle01", 3.3f, "aniIdle03", 4.1f, 25},
        {"004", "aniIdle02", 3.5f, "aniIdle03", 4.5f, "aniIdle01", 5.3f, 25},
        {"005", "aniIdle03", 3.6f, "aniIdle01", 3.9f, "aniIdle02", 4.6f, 25},
        {"006", "aniIdle03", 2.8f, "aniIdle02", 4.9f, "aniIdle01", 3.4f, 25},
    };
}

}  // namespace

void PlayIdleTemplate::InitData() { ConfigDataTemplate<PlayIdleTemplate>::ensureBuilt(idleRows); }
