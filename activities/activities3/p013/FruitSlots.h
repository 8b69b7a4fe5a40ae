#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/base/Geometry.h"

// Where the juice activity's fruits lie in the picking basket and in the
// glass bowl: five slots side by side across the picture, slot 0 at the
// left, at 0.22, 0.36, 0.5, 0.64 and 0.78 of its width, the middle one
// highest. Each fruit lands a little off its slot (a drawn jitter), kept off
// the picture's rim for the fruits whose pictures are wide. Pure
// arithmetic; the draws go through HXUtils::randomInt.
namespace FruitSlots {

constexpr int kCount = 5;
// Slot 0 to 4, left to right: whether a fruit lies there.
using Taken = std::array<bool, kCount>;

// The slot a fruit dropped at `fraction` of the picture's width takes:
// below 0.15 the first free one from the left, from 0.71 on the first free
// one from the right, else the one under the drop when free; when that one
// is taken, `coin` (0 or 1, asked then only) says whether to search the
// right side first (1) or the left side first (0). -1 when all are taken.
int choose(const Taken& taken, float fraction, const std::function<int()>& coin);

// The jitter of a fruit in a slot as a fraction of the width: a draw of -3
// to 3 hundredths; fruit 7 lies 0.05 in from either end slot, and the fruits
// of `keptInside` at least 0.01 in.
float jitter(int fruit, int slot, std::initializer_list<int> keptInside);

// The point of the slot in `frame` (a world rectangle): across at the
// slot's fraction plus the jitter, up at 0.7 of the height for the end
// slots, `middleRows` for slots 1 and 3 and 0.82 for slot 2, plus a drawn
// -4 to 4 hundredths.
eng::Point target(const eng::Rect& frame, int slot, float jitter, float middleRows);

// The fruit number (1 to 8) of a fruit picture: the digit before "_z.png"
// (unwashed) or ".png" (washed); 0 for another name.
int fruitNumberOf(const std::string& imageFile);

}  // namespace FruitSlots
