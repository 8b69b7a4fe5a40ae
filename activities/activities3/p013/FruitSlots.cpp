// The juice activity's fruit slots (see FruitSlots.h).
#include "activities/activities3/p013/FruitSlots.h"

#include <algorithm>

#include "toolkit/utils/HXUtils.h"

namespace FruitSlots {
namespace {

// Between these two bounds lie four bands of kSlotStep, (0.71 - 0.15) / 0.14 = 4, each centred on
// one of slots 0 to 3, so changing one of these values without the others shifts drops off their
// slots.
constexpr float kLeftEnd = 0.15f;
constexpr float kRightEnd = 0.71f;
constexpr float kFirstSlot = 0.22f;
constexpr float kSlotStep = 0.14f;
constexpr float kEndRows = 0.7f;
constexpr float kMiddleRow = 0.82f;
constexpr int kWideFruit = 7;
constexpr float kWideFruitInset = 0.05f;
constexpr float kInset = 0.01f;

// The first free slot from `from` to `to` (either way), or -1.
int firstFree(const Taken& taken, int from, int to) {
    const int step = from <= to ? 1 : -1;
    for (int slot = from; slot != to + step; slot += step) {
        // The range check lets a search start outside the row: from -1 to 0 it steps up, skips -1
        // and tests slot 0.
        if (slot >= 0 && slot < kCount && !taken[static_cast<size_t>(slot)]) return slot;
    }
    return -1;
}

}  // namespace

int choose(const Taken& taken, float fraction, const std::function<int()>& coin) {
    if (fraction < kLeftEnd) return firstFree(taken, 0, kCount - 1);
    if (fraction >= kRightEnd) return firstFree(taken, kCount - 1, 0);
    // A drop at 0.5 gives 0.35 / 0.14 = 2.5, so slot 2; the clamp stops rounding just below 0.71
    // from yielding slot 4.
    const int under = std::clamp(static_cast<int>((fraction - kLeftEnd) / kSlotStep), 0, kCount - 2);
    if (!taken[static_cast<size_t>(under)]) return under;
    const int right = firstFree(taken, under + 1, kCount - 1);
    const int left = firstFree(taken, under - 1, 0);
    if (coin() == 1) return right >= 0 ? right : left;
    // Either side falls back on the other, so -1 comes back only when both are full.
    return left >= 0 ? left : right;
}

float jitter(int fruit, int slot, std::initializer_list<int> keptInside) {
    float l = static_cast<float>(HXUtils::randomInt(7) - 3) * 0.01f;
    const bool leftEnd = slot == 0;
    const bool rightEnd = slot == kCount - 1;
    if (fruit == kWideFruit) {
        // The fixed inset replaces the draw here; in the middle slots fruit 7 keeps it.
        if (leftEnd) l = kWideFruitInset;
        if (rightEnd) l = -kWideFruitInset;
    } else if (std::find(keptInside.begin(), keptInside.end(), fruit) != keptInside.end()) {
        if (leftEnd && l < kInset) l = kInset;
        if (rightEnd && l > -kInset) l = -kInset;
    }
    return l;
}

eng::Point target(const eng::Rect& frame, int slot, float jitter, float middleRows) {
    const float row = slot == 2 ? kMiddleRow : slot == 1 || slot == 3 ? middleRows : kEndRows;
    // Slot 3 with jitter -0.02 lies at 0.22 + 0.42 - 0.02 = 0.62 of the width.
    const float x = frame.origin.x + frame.size.width * (kFirstSlot + kSlotStep * static_cast<float>(slot) + jitter);
    const float up = row + static_cast<float>(HXUtils::randomInt(9) - 4) * 0.01f;
    return {x, frame.origin.y + frame.size.height * up};
}

int fruitNumberOf(const std::string& imageFile) {
    // The longer ending goes first, since "fruit003_z.png" also ends in ".png" and would then give
    // 'z', hence 0.
    for (const char* ending : {"_z.png", ".png"}) {
        const std::string end(ending);
        // A name no longer than the ending is skipped, so a character always precedes it below.
        if (imageFile.size() <= end.size() || imageFile.compare(imageFile.size() - end.size(), end.size(), end) != 0) {
            continue;
        }
        const char digit = imageFile[imageFile.size() - end.size() - 1];
        return digit >= '1' && digit <= '8' ? digit - '0' : 0;
    }
    return 0;
}

}  // namespace FruitSlots
