#pragma once

// The tables of the save database and their columns, as stored files name
// them (the guest model's column is spelt "gusetNo").
namespace save_schema {

constexpr const char* kFileName = "data.db";
constexpr const char* kLogTag = "DataPortal";

constexpr const char* kMisc = "misc";
constexpr const char* kMiscKey = "MiscKey";
constexpr const char* kMiscVal = "MiscVal";

constexpr const char* kShelves = "shelf_table";
constexpr const char* kShelf = "shelf";

constexpr const char* kGuests = "guest_table";
constexpr const char* kGuestKey = "guest";

}  // namespace save_schema
