// Item keys of the decoration categories, over the toolkit's text helpers.
#include "room/store/DecorType.h"

#include "toolkit/utils/HXUtils.h"

namespace {
// Indexed by DecorType, so the order must follow the enum.
constexpr const char* kPrefixes[kDecorTypeCount] = {"T", "C", "M", "J", "P", "F", "S", "D"};
constexpr int kSingleChoiceItems = 8;
constexpr int kCombinItems = 11;

// Guards the array access: kDecorNone (8) and negative values are rejected.
bool isCategory(DecorType type) { return type >= 0 && type < kDecorTypeCount; }
}  // namespace

const char* getDecorTypePrefix(DecorType type) { return isCategory(type) ? kPrefixes[type] : ""; }

int getDecorTypeItemCount(DecorType type) {
    if (!isCategory(type)) return 0;
    return type == kDecorCombin ? kCombinItems : kSingleChoiceItems;
}

std::string getDecorItemKey(DecorType type, int index) {
    // The index is not checked against the item count. Combined decoration 10 gives "D011".
    return isCategory(type) ? HXUtils::stringAddInt(kPrefixes[type], index + 1, 3) : std::string();
}
