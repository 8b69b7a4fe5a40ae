#pragma once

#include <map>
#include <string>

#include "shell/save/GuestInfo.h"

// Where the heart-shortage dialog's "yes" sends the player to earn hearts,
// from the rows of the guest table: a waiting guest at random; else a new
// guest for the lowest free chair of six, with a model not present and a
// wish from the activities a guest may wish for; else (every chair taken by
// served guests, no model free, or the rows could not be read) the tea
// activity for the teapot. Every draw is one HXUtils::randomInt over the
// candidates. Nothing is written here.
struct GuestToServe {
    enum class Kind { WaitingGuest, NewGuest, Teapot };
    static constexpr int kTeaSceneId = 12;
    static constexpr int kChairCount = 6;

    Kind kind = Kind::Teapot;
    // The chosen guest's row, or the new guest's without its key; empty for the teapot.
    GuestInfo guest;

    // `rows` null: the table could not be read.
    static GuestToServe choose(const std::map<std::string, GuestInfo>* rows);
    // The activity to enter: the number in the guest's wish ("P012" gives 12),
    // 12 for the teapot; -1 for a wish that names no activity.
    int nextSceneId() const;
};
