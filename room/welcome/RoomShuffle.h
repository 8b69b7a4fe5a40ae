#pragma once

#include <cstdlib>
#include <utility>
#include <vector>

// The room's list shuffle: every element from the second on is swapped with
// the element at rand() % (its index + 1), so that a seeded rand() gives the
// same order every time.
template <class T>
void shuffleList(std::vector<T>& list) {
    for (size_t i = 1; i < list.size(); ++i) std::swap(list[i], list[static_cast<size_t>(std::rand()) % (i + 1)]);
}
