#pragma once

#include <string>

// The categories of room decoration that the shop sells, in the order of its
// tabs (tab n is category n - 1). Categories 0 to 6 are single choices: one
// item of each is the room's. Combined decorations (7) are each shown or not.
// An item key is the category's letter and the item number in three digits
// ("T001", "D011").
enum DecorType : int {
    kDecorTableCloth = 0,
    kDecorChair = 1,
    kDecorCupmat = 2,
    kDecorJuicejug = 3,
    kDecorTeapot = 4,
    kDecorCoffeepot = 5,
    kDecorSaucer = 6,
    kDecorCombin = 7,
    kDecorNone = 8,
};

constexpr int kDecorTypeCount = 8;

constexpr bool isSingleChoiceDecor(int type) { return type >= kDecorTableCloth && type <= kDecorSaucer; }

// "T", "C", "M", "J", "P", "F", "S", "D"; empty for no category.
const char* getDecorTypePrefix(DecorType type);
// 8 for each single-choice category, 11 combined decorations, 0 for none.
int getDecorTypeItemCount(DecorType type);
// The key of the item at the zero-based index; empty for no category.
std::string getDecorItemKey(DecorType type, int index);
