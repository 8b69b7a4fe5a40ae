#pragma once

#include <string>

#include "shell/save/MakeupType.h"

// The player's hearts, the game's only currency: one integer in the user
// defaults under "heart", 10 while it was never written. Every change is
// flushed at once and announced with the notification "heartChanged" (no
// payload), delivered before the call returns. A change whose write fails
// answers false; it stays in memory, for the next write to save.
//
// A heart a finished activity earns is owed ("heartOwed") from the
// completion until it lands on the room's counter, so that a run killed in
// between loses none: the next launch credits what is still owed.
//
// A purchase never costs hearts for nothing nor gives an item away, however
// a write fails or the run is killed: the debit is saved first together with
// a note of what it pays for ("heartPurchase"), then the item is recorded,
// then the note goes. A write that fails undoes the debit and the purchase
// answers false. The next launch settles a note that a killed run left: the
// debit stands when the item is found recorded, else the hearts come back.
//
// The room's heart counter shows the total; the scene bases owe the hearts
// and the room credits them; the shop and the dress-up scene buy with them.
class HeartAccount {
public:
    // Posted after every change; no payload.
    static constexpr const char* kHeartChanged = "heartChanged";

    static int getTotalHeart();
    // Stores the total plus the count.
    static bool addHeart(int count);
    // Stores the total less the count, never below 0. A spender compares the
    // total with the price first: subHeart floors the account rather than refuse.
    static bool subHeart(int count);

    // One more heart owed: an activity is complete.
    static bool oweHeart();
    // A heart landed: one heart more, and one fewer owed when any is, in one write.
    static bool creditOwedHeart();
    static int getOwedHearts();

    // Buys the dress-up item (its heart lock in the save data opens) or the
    // decoration (its flag in the game state) for `price` hearts. False, with
    // nothing spent and nothing given, when the total is short of the price
    // or the purchase could not be saved.
    static bool buyMakeupItem(makeup_type type, int index, int price);
    static bool buyDecoration(const std::string& key, int price);

    // At launch, once the save data is open: what a killed run left is
    // settled, the hearts still owed credited and a purchase's note resolved.
    static void settleAtLaunch();
};
