// The choice behind the heart-shortage dialog's "yes" (see GuestToServe.h),
// over the scene table's guest wishes and the toolkit's random numbers.
#include "shell/dialogs/GuestToServe.h"

#include <set>
#include <vector>

#include "config/ConfigDataTemplate.h"
#include "config/SceneTemplate.h"
#include "toolkit/utils/HXUtils.h"

namespace {

// Decides where the player goes to earn hearts, without writing anything. choose() reads the guest
// rows once and falls through three cases: a waiting guest, a new guest on a free chair, and the
// teapot. nextSceneId() then turns the result into the number of the activity to enter.
constexpr int kFirstGuestModel = 2;
constexpr int kLastGuestModel = 8;

// One of the candidates, drawn once.
template <class T>
const T& draw(const std::vector<T>& candidates) {
    // The list must not be empty, as there would be no element to return; both callers' paths in
    // choose() test for that first.
    return candidates[static_cast<size_t>(HXUtils::randomInt(static_cast<int>(candidates.size())))];
}

std::vector<std::string> guestWishes() {
    SceneTemplate::InitData();
    std::vector<std::string> keys;
    for (const auto& [key, scene] : ConfigDataTemplate<SceneTemplate>::mapdata) {
        if (scene.guestWish) keys.push_back(scene.key);
    }
    return keys;
}

}  // namespace

GuestToServe GuestToServe::choose(const std::map<std::string, GuestInfo>* rows) {
    GuestToServe teapot;
    if (!rows) return teapot;
    std::vector<GuestInfo> waiting;
    std::set<int> chairs, models;
    for (const auto& [key, row] : *rows) {
        if (row.isCompleted == GuestRowState::kWaiting) waiting.push_back(row);
        // Waiting and served guests both occupy their chair and model. Rows in another state are
        // skipped, so their chairs count as free.
        if (row.isCompleted == GuestRowState::kWaiting || row.isCompleted == GuestRowState::kServed) {
            chairs.insert(row.chairNo);
            models.insert(row.gusetNo);
        }
    }
    // A waiting guest wins over a new one even when chairs are free.
    if (!waiting.empty()) return {Kind::WaitingGuest, draw(waiting)};

    // Finds the lowest gap: with chairs 1, 2 and 4 taken it stops at 3. With all six taken it ends
    // at 7, which the test below reads as no chair.
    int chair = 1;
    while (chair <= kChairCount && chairs.contains(chair)) ++chair;
    std::vector<int> freeModels;
    for (int model = kFirstGuestModel; model <= kLastGuestModel; ++model) {
        if (!models.contains(model)) freeModels.push_back(model);
    }
    const std::vector<std::string> wishes = guestWishes();
    // A new guest needs a chair, a model and a wish; if one is missing the default result, the
    // teapot, is returned.
    if (chair > kChairCount || freeModels.empty() || wishes.empty()) return teapot;
    GuestInfo guest;
    guest.chairNo = chair;
    guest.gusetNo = draw(freeModels);
    guest.tipKey = draw(wishes);
    guest.isCompleted = 0;
    return {Kind::NewGuest, guest};
}

int GuestToServe::nextSceneId() const {
    if (kind == Kind::Teapot) return kTeaSceneId;
    const SceneTemplate* scene = ConfigDataTemplate<SceneTemplate>::find(guest.tipKey);
    // A wish missing from the scene table and a scene number outside 1 to 14 both give -1.
    return scene && scene->sceneId >= 1 && scene->sceneId <= 14 ? scene->sceneId : -1;
}
