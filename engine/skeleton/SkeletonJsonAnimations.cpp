/*
 * Turns one animation map of the skeleton JSON into timelines, events and a duration. Bone, slot
 * and event names are looked up in the data read so far, so those parts must be in place before an
 * animation is read. Each timeline's keys are sorted by time and split into parallel lists of
 * times, values and, where values blend, curves; entry i of each list belongs to key i. What
 * cannot be used is logged and left out, and the rest of the animation is still built.
 */
#include <algorithm>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/skeleton/JsonFields.h"
#include "engine/skeleton/SkeletonJsonReader.h"

// The animation part of the skeleton JSON reader.
namespace eng {
namespace {

const char* const kTag = "skeleton";

// A timeline's keys by time. Exporters write them in order; the stable sort
// only guards hand-edited files.
std::vector<const cJSON*> sortedKeys(const cJSON* list) {
    std::vector<const cJSON*> keys;
    const cJSON* key = nullptr;
    // A null list gives no keys, and entries that are not objects are dropped here, so the later
    // steps can read fields from each key.
    cJSON_ArrayForEach(key, list) {
        if (cJSON_IsObject(key)) keys.push_back(key);
    }
    // Keys with equal times keep their file order. A key without a time counts as time 0 and moves
    // to the front.
    std::stable_sort(keys.begin(), keys.end(), [](const cJSON* a, const cJSON* b) {
        return json::number(a, "time", 0) < json::number(b, "time", 0);
    });
    return keys;
}

std::vector<float> keyTimes(const std::vector<const cJSON*>& keys) {
    std::vector<float> times;
    times.reserve(keys.size());
    // Negative times become 0, which cannot upset the sorted order: keys at -1, 0.5 and 2 give 0,
    // 0.5 and 2.
    for (const cJSON* key : keys) times.push_back(std::max(0.0f, json::number(key, "time", 0)));
    return times;
}

// "stepped", "linear", [cx1, cy1, cx2, cy2], or the newer cx1 number with
// "c2", "c3" and "c4" beside it.
KeyCurve readCurve(const cJSON* key) {
    const cJSON* curve = json::member(key, "curve");
    if (cJSON_IsString(curve)) {
        return std::string(curve->valuestring) == "stepped" ? KeyCurve::stepped() : KeyCurve::linear();
    }
    // A list of any other length is not an error: it falls through to linear at the end.
    if (cJSON_IsArray(curve) && cJSON_GetArraySize(curve) == 4) {
        float c[4];
        for (int i = 0; i < 4; ++i) c[i] = static_cast<float>(cJSON_GetArrayItem(curve, i)->valuedouble);
        return KeyCurve::bezier(c[0], c[1], c[2], c[3]);
    }
    // Missing companions take the values 0, 1 and 1. A curve of 0.25 with only "c3": 0.75 beside
    // it becomes bezier(0.25, 0, 0.75, 1).
    if (cJSON_IsNumber(curve)) {
        return KeyCurve::bezier(static_cast<float>(curve->valuedouble), json::number(key, "c2", 0),
                                json::number(key, "c3", 1), json::number(key, "c4", 1));
    }
    return KeyCurve::linear();
}

std::vector<KeyCurve> keyCurves(const std::vector<const cJSON*>& keys) {
    std::vector<KeyCurve> curves;
    curves.reserve(keys.size());
    for (const cJSON* key : keys) curves.push_back(readCurve(key));
    return curves;
}

// A draw-order key lists slots that move by an offset from their setup
// place; the other slots fill the places left, in setup order. Empty when
// the key has no offsets (back to the setup order); false when two slots
// would take one place or one would leave the list.
bool readDrawOrder(const SkeletonData& data, const cJSON* offsets, std::vector<int>& order) {
    order.clear();
    if (!offsets) return true;
    const int count = static_cast<int>(data.getSlots().size());
    // Position in the list is the drawing place and the value is the slot drawn there; -1 marks a
    // place not yet taken.
    order.assign(count, -1);
    std::vector<bool> moved(count, false);
    const cJSON* entry = nullptr;
    cJSON_ArrayForEach(entry, offsets) {
        const int slot = data.findSlotIndex(json::string(entry, "slot"));
        // Refuses an unknown slot and one listed twice. On false the order may be half filled, so
        // the caller must drop it.
        if (slot < 0 || moved[slot]) return false;
        // Any number a file holds: the sum is taken in 64 bits.
        const std::int64_t place = std::int64_t{slot} + json::integer(entry, "offset", 0);
        if (place < 0 || place >= count || order[place] >= 0) return false;
        order[place] = slot;
        moved[slot] = true;
    }
    int next = 0;
    // Fills the gaps with the unmoved slots. With four slots and slot 0 moved by 2, the order
    // starts as -1, -1, 0, -1 and ends as 1, 2, 0, 3. Each entry took one place and marked one
    // slot, so there are as many gaps as unmoved slots and the inner search cannot run off the
    // end.
    for (int& place : order) {
        if (place >= 0) continue;
        while (moved[next]) ++next;
        place = next++;
    }
    return true;
}

}  // namespace

std::unique_ptr<SkeletonAnimation> SkeletonJsonReader::readAnimation(const SkeletonData& data, const std::string& name,
                                                                     const cJSON* map) {
    std::vector<std::unique_ptr<SkeletonTimeline>> timelines;
    float duration = 0;
    // The keys are sorted, so the last time is the latest. It must run before the times are moved
    // into a timeline, which would leave the list empty.
    const auto lengthen = [&duration](const std::vector<float>& times) {
        if (!times.empty()) duration = std::max(duration, times.back());
    };
    const auto skip = [&](const char* what, const char* which) {
        logPrint(LogPriority::Warn, kTag, "%s: animation \"%s\": %s \"%s\" skipped", m_source.c_str(), name.c_str(),
                 what, which);
    };

    const cJSON* boneMap = nullptr;
    cJSON_ArrayForEach(boneMap, json::member(map, "bones")) {
        const std::string boneName = json::name(boneMap);
        const int bone = data.findBoneIndex(boneName);
        if (bone < 0) {
            skip("timelines of the unknown bone", boneName.c_str());
            continue;
        }
        const cJSON* timelineMap = nullptr;
        cJSON_ArrayForEach(timelineMap, boneMap) {
            const std::string type = json::name(timelineMap);
            const std::vector<const cJSON*> keys = sortedKeys(timelineMap);
            // A timeline without usable keys is dropped silently, so the timelines built below
            // have at least one key.
            if (keys.empty()) continue;
            std::vector<float> times = keyTimes(keys);
            // Times count towards the duration before the type is looked at, so a timeline skipped
            // as unsupported can still lengthen the animation.
            lengthen(times);
            if (type == "rotate") {
                std::vector<float> angles;
                // The angle is stored under "angle" or, failing that, under "value"; with neither
                // it is 0.
                for (const cJSON* key : keys)
                    angles.push_back(json::number(key, "angle", json::number(key, "value", 0)));
                timelines.push_back(
                    std::make_unique<RotateTimeline>(bone, std::move(times), keyCurves(keys), std::move(angles)));
            } else if (type == "translate" || type == "scale") {
                const bool translate = type == "translate";
                // A missing coordinate means no change: 0 for a move, 1 for a scale. Only moves
                // are distances and take the reader's scale. With m_scale 0.5 a translate x of 10
                // becomes 5, while a scale x of 2 stays 2.
                const float fallback = translate ? 0.0f : 1.0f;
                const float scale = translate ? m_scale : 1.0f;
                std::vector<float> xs, ys;
                for (const cJSON* key : keys) {
                    xs.push_back(json::number(key, "x", fallback) * scale);
                    ys.push_back(json::number(key, "y", fallback) * scale);
                }
                timelines.push_back(std::make_unique<BoneVectorTimeline>(
                    translate ? BoneVectorTimeline::Property::Translate : BoneVectorTimeline::Property::Scale, bone,
                    std::move(times), keyCurves(keys), std::move(xs), std::move(ys)));
            } else {
                skip("the bone timeline", type.c_str());
            }
        }
    }

    const cJSON* slotMap = nullptr;
    cJSON_ArrayForEach(slotMap, json::member(map, "slots")) {
        const std::string slotName = json::name(slotMap);
        const int slot = data.findSlotIndex(slotName);
        if (slot < 0) {
            skip("timelines of the unknown slot", slotName.c_str());
            continue;
        }
        const cJSON* timelineMap = nullptr;
        cJSON_ArrayForEach(timelineMap, slotMap) {
            const std::string type = json::name(timelineMap);
            const std::vector<const cJSON*> keys = sortedKeys(timelineMap);
            if (keys.empty()) continue;
            std::vector<float> times = keyTimes(keys);
            lengthen(times);
            if (type == "attachment") {
                std::vector<std::string> names;
                // Names go in without curves, as there is nothing to blend between two
                // attachments.
                for (const cJSON* key : keys) names.push_back(json::string(key, "name"));
                timelines.push_back(std::make_unique<AttachmentTimeline>(slot, std::move(times), std::move(names)));
            } else if (type == "color") {
                std::vector<Color4F> colors;
                for (const cJSON* key : keys) {
                    Color4F color;
                    const std::string text = json::string(key, "color", "ffffffff");
                    // A key whose colour cannot be parsed still adds an entry. Leaving it out
                    // would shift the later colours against their times and curves.
                    if (!json::parseColor(text, color)) skip("the colour key", text.c_str());
                    colors.push_back(color);
                }
                timelines.push_back(
                    std::make_unique<ColorTimeline>(slot, std::move(times), keyCurves(keys), std::move(colors)));
            } else {
                skip("the slot timeline", type.c_str());
            }
        }
    }

    // Events are kept apart from the timelines and handed to the animation as their own list, in
    // time order.
    std::vector<SkeletonEvent> events;
    for (const cJSON* key : sortedKeys(json::member(map, "events"))) {
        const std::string eventName = json::string(key, "name");
        const SkeletonEventData* declared = data.findEvent(eventName);
        if (!declared) {
            skip("a key of the undeclared event", eventName.c_str());
            continue;
        }
        SkeletonEvent event;
        // The event points at its declaration inside the skeleton data, so the data must outlive
        // the animation. The declaration also supplies each value the key does not give.
        event.data = declared;
        event.time = std::max(0.0f, json::number(key, "time", 0));
        event.intValue = json::integer(key, "int", declared->intValue);
        event.floatValue = json::number(key, "float", declared->floatValue);
        event.stringValue = json::string(key, "string", declared->stringValue);
        duration = std::max(duration, event.time);
        events.push_back(std::move(event));
    }

    const cJSON* drawOrder = json::member(map, "drawOrder");
    // The key is looked up under both spellings, and the lower-case one is used only when the
    // other is absent.
    if (!drawOrder) drawOrder = json::member(map, "draworder");
    std::vector<float> orderTimes;
    std::vector<std::vector<int>> orders;
    for (const cJSON* key : sortedKeys(drawOrder)) {
        std::vector<int> order;
        // A key that does not fit is dropped together with its time. That is why the times are
        // gathered here one by one and not through keyTimes, which would keep a time for the
        // dropped key too.
        if (!readDrawOrder(data, json::member(key, "offsets"), order)) {
            skip("the draw-order key with offsets that do not fit", "offsets");
            continue;
        }
        orderTimes.push_back(std::max(0.0f, json::number(key, "time", 0)));
        orders.push_back(std::move(order));
    }
    // With no usable key there is no draw-order timeline at all.
    if (!orderTimes.empty()) {
        lengthen(orderTimes);
        timelines.push_back(std::make_unique<DrawOrderTimeline>(std::move(orderTimes), std::move(orders)));
    }

    return std::make_unique<SkeletonAnimation>(name, std::move(timelines), std::move(events), duration);
}

}  // namespace eng
