#pragma once

// The platform bridge's one slot for a reply waiting for the next tick.
namespace hxbridge {

// Hands the stored reply to the pending receiver, when both are there, and
// empties the slot (HXUtilsTimer calls it on its tick).
void deliverReply();

}  // namespace hxbridge
