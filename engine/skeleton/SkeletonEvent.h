#pragma once

#include <string>

namespace eng {

// An event the skeleton file declares, with its default values.
struct SkeletonEventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// One key of an animation's event timeline: the declared event with the
// values this key gives it.
struct SkeletonEvent {
    const SkeletonEventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;

    const std::string& getName() const { return data->name; }
};

}  // namespace eng
