/*
 * InitData supplies guestRows as the builder of a one-row table: delay 3, interval 12.
 */
#include "config/GuestTemplate.h"

#include <vector>

#include "config/ConfigDataTemplate.h"

namespace {

std::vector<GuestTemplate> guestRows() { return {{"guest", 3.0f, 12.0f}}; }

}  // namespace

void GuestTemplate::InitData() { ConfigDataTemplate<GuestTemplate>::ensureBuilt(guestRows); }
