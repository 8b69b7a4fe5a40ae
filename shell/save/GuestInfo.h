#pragma once

#include <cstdint>
#include <string>

// One row of the save data's guest table, field for column in the table's
// order. Rows live for one run of the game: the table is emptied at launch.
struct GuestInfo {
    std::string guest;        // unique key, eight upper-case hexadecimal digits
    int32_t gusetNo = 0;      // model number, 2 to 8
    int32_t chairNo = 0;      // chair 1 to 6
    std::string tipKey;       // the activity wished for, "P001" to "P014"
    int32_t isCompleted = 0;  // 0 waiting, 1 served, 2 leaving without being served

    bool operator==(const GuestInfo&) const = default;
};
