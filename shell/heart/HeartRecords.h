#pragma once

#include <cstdint>
#include <string>

// What the heart account keeps in the user defaults, shared by the account
// (HeartAccount.cpp) and its purchases (HeartPurchase.cpp).
namespace heart_records {

constexpr const char* kTotal = "heart";
constexpr const char* kOwed = "heartOwed";
constexpr const char* kPurchase = "heartPurchase";
constexpr const char* kLogTag = "Heart";

// The total set (floored at 0), written and announced; false when the write failed.
bool store(int64_t total);
// The hearts to give back for the purchase a note describes, found not
// recorded; 0 when it was recorded or the note cannot be read; -1 when that
// cannot be told this run (the save data is not on file).
int refundOf(const std::string& note);

}  // namespace heart_records
