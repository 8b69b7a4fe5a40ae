#pragma once

#include <cstdint>
#include <string>

// The state of a guest's row: what the room does with the guest at its next build.
namespace GuestRowState {
constexpr int kWaiting = 0;  // seated, showing its wish
constexpr int kServed = 1;   // its treat is made: it eats at the next build
constexpr int kLeaving = 2;  // given up on: it leaves sadly at the next build
}  // namespace GuestRowState

// One row of the save data's guest table, field for column in the table's
// order. Rows live for one run of the game: the table is emptied at launch.
struct GuestInfo {
    std::string guest;        // unique key, eight upper-case hexadecimal digits
    int32_t gusetNo = 0;      // model number, 2 to 8
    int32_t chairNo = 0;      // chair 1 to 6
    std::string tipKey;       // the activity wished for, "P001" to "P014"
    int32_t isCompleted = GuestRowState::kWaiting;

    bool operator==(const GuestInfo&) const = default;
};
