#pragma once

// The player's hearts, the game's only currency: one integer in the user
// defaults under "heart", 10 while it was never written. Every change is
// flushed at once and announced with the notification "heartChanged" (no
// payload), delivered before the call returns. A spender compares the total
// with the price first: subHeart floors the account at 0 rather than refuse.
// The room's heart counter shows it; the scene bases credit the flying heart.
class HeartAccount {
public:
    // Posted after every change; no payload.
    static constexpr const char* kHeartChanged = "heartChanged";

    static int getTotalHeart();
    // Stores the total plus the count.
    static void addHeart(int count);
    // Stores the total less the count, never below 0.
    static void subHeart(int count);
};
