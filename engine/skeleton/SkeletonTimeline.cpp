/*
 * Applies keyed animation values to a skeleton's bones, slots and draw order. Curve timelines ask
 * locate() for a key and an eased fraction, mix that key with the next one, then blend the result
 * into the current pose by alpha. Attachment and draw order timelines switch instead of blending:
 * they look for the last key the window crossed and leave the skeleton alone when there is none.
 * Timelines stay constant while applied; the search position lives in the caller's cursor.
 */
#include "engine/skeleton/SkeletonTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace eng {
namespace {

// Into [-180, 180), so a turn between two angles goes the short way.
float wrapDegrees(float degrees) { return degrees - 360.0f * std::floor((degrees + 180.0f) / 360.0f); }

float lerp(float from, float to, float t) { return from + (to - from) * t; }

// The last key the window crossed, in time order; -1 when it crossed none.
int lastCrossedKey(const std::vector<float>& times, const KeyWindow& window) {
    // upper_bound finds the first key later than `to`, so the one before it is the candidate: keys
    // at 0, 1 and 2 with `to` at 1.5 give index 1, and a `to` before the first key gives -1.
    const int atOrBefore =
        static_cast<int>(std::upper_bound(times.begin(), times.end(), window.to) - times.begin()) - 1;
    if (atOrBefore >= 0 && window.crossed(times[atOrBefore])) return atOrBefore;
    // After a restart, keys up to `to` played later than those at the end of the previous pass, so
    // the end counts only when the first test found nothing. Keys at 0.5 and 0.9 with a wrapped
    // window from 0.8 to 0.2 give index 1.
    if (window.wholePass || (window.wrapped && times.back() > window.from)) return static_cast<int>(times.size()) - 1;
    return -1;
}

}  // namespace

CurveTimeline::CurveTimeline(std::vector<float> times, std::vector<KeyCurve> curves)
    : m_times(std::move(times)), m_curves(std::move(curves)) {
    // One entry per gap, so there is one fewer than there are keys. Keys sharing a time get 0,
    // which avoids a division by zero.
    for (size_t key = 0; key + 1 < m_times.size(); ++key) {
        const float span = m_times[key + 1] - m_times[key];
        m_inverseSpans.push_back(span > 0 ? 1 / span : 0);
    }
}

bool CurveTimeline::locate(float time, uint32_t& cursor, size_t& key, float& percent) const {
    if (m_times.empty() || time < m_times.front()) return false;
    const size_t last = m_times.size() - 1;
    // Percent 0 tells callers not to read key + 1, which does not exist here. Past this branch the
    // time lies between the first and last key, so there are at least two keys and last - 1 cannot
    // underflow.
    if (time >= m_times.back()) {
        key = cursor = static_cast<uint32_t>(last);
        percent = 0;
        return true;
    }
    // The key of the last search, or the one after it; else a search.
    key = std::min<size_t>(cursor, last - 1);
    if (m_times[key] > time || m_times[key + 1] <= time) {
        if (m_times[key + 1] <= time && key + 2 <= last && m_times[key + 2] > time) {
            ++key;
        } else {
            // Covers jumps and backward moves. With keys at 0, 1, 2 and 3, a cursor of 0 and time
            // 2.5, the next key does not fit either, and the search gives 3 - 1 = 2.
            key = static_cast<size_t>(std::upper_bound(m_times.begin(), m_times.end(), time) - m_times.begin()) - 1;
        }
    }
    cursor = static_cast<uint32_t>(key);
    const float inverseSpan = m_inverseSpans[key];
    // The curve receives the linear fraction: between keys at 1 and 3, time 1.5 gives 0.5 * 0.5 =
    // 0.25.
    percent = m_curves[key].apply(inverseSpan > 0 ? (time - m_times[key]) * inverseSpan : 1.0f);
    return true;
}

RotateTimeline::RotateTimeline(int boneIndex, std::vector<float> times, std::vector<KeyCurve> curves,
                               std::vector<float> angles)
    : CurveTimeline(std::move(times), std::move(curves)), m_bone(boneIndex), m_angles(std::move(angles)) {}

void RotateTimeline::apply(Skeleton& skeleton, const KeyWindow& window, float alpha, uint32_t& cursor) const {
    size_t key;
    float percent;
    if (!locate(window.to, cursor, key, percent)) return;
    float angle = m_angles[key];
    // From 170 to -170 the raw difference of -340 wraps to 20, so halfway is 180 and not 0.
    if (percent > 0) angle += wrapDegrees(m_angles[key + 1] - angle) * percent;
    Bone& bone = skeleton.getBones()[m_bone];
    const float target = bone.getData().rotation + angle;
    // Full weight assigns the target itself; adding a wrapped difference could end a whole turn
    // away from it.
    if (alpha >= 1) {
        bone.rotation = target;
    } else {
        bone.rotation += wrapDegrees(target - bone.rotation) * alpha;
    }
}

BoneVectorTimeline::BoneVectorTimeline(Property property, int boneIndex, std::vector<float> times,
                                       std::vector<KeyCurve> curves, std::vector<float> xs, std::vector<float> ys)
    : CurveTimeline(std::move(times), std::move(curves)),
      m_property(property),
      m_bone(boneIndex),
      m_xs(std::move(xs)),
      m_ys(std::move(ys)) {}

void BoneVectorTimeline::apply(Skeleton& skeleton, const KeyWindow& window, float alpha, uint32_t& cursor) const {
    size_t key;
    float percent;
    if (!locate(window.to, cursor, key, percent)) return;
    float x = m_xs[key], y = m_ys[key];
    // At the last key percent is 0, and this test keeps key + 1 within the vectors.
    if (percent > 0) {
        x = lerp(x, m_xs[key + 1], percent);
        y = lerp(y, m_ys[key + 1], percent);
    }
    Bone& bone = skeleton.getBones()[m_bone];
    const BoneData& setup = bone.getData();
    if (m_property == Property::Translate) {
        bone.x = lerp(bone.x, setup.x + x, alpha);
        bone.y = lerp(bone.y, setup.y + y, alpha);
    } else {
        // Keyed scale is a factor: a setup scale of 2 and a key of 1.5 aim for 3, and alpha 0.5
        // takes a bone now at 2 to 2.5.
        bone.scaleX = lerp(bone.scaleX, setup.scaleX * x, alpha);
        bone.scaleY = lerp(bone.scaleY, setup.scaleY * y, alpha);
    }
}

ColorTimeline::ColorTimeline(int slotIndex, std::vector<float> times, std::vector<KeyCurve> curves,
                             std::vector<Color4F> colors)
    : CurveTimeline(std::move(times), std::move(curves)), m_slot(slotIndex), m_colors(std::move(colors)) {}

void ColorTimeline::apply(Skeleton& skeleton, const KeyWindow& window, float alpha, uint32_t& cursor) const {
    size_t key;
    float percent;
    if (!locate(window.to, cursor, key, percent)) return;
    Color4F c = m_colors[key];
    if (percent > 0) {
        const Color4F& next = m_colors[key + 1];
        c = {lerp(c.r, next.r, percent), lerp(c.g, next.g, percent), lerp(c.b, next.b, percent),
             lerp(c.a, next.a, percent)};
    }
    Color4F& slot = skeleton.getSlots()[m_slot].color;
    // Keyed colours replace the slot's colour at full alpha; unlike bone values, they are not
    // combined with the setup value.
    slot = {lerp(slot.r, c.r, alpha), lerp(slot.g, c.g, alpha), lerp(slot.b, c.b, alpha), lerp(slot.a, c.a, alpha)};
}

AttachmentTimeline::AttachmentTimeline(int slotIndex, std::vector<float> times, std::vector<std::string> names)
    : m_slot(slotIndex), m_times(std::move(times)), m_names(std::move(names)) {}

void AttachmentTimeline::apply(Skeleton& skeleton, const KeyWindow& window, float, uint32_t&) const {
    const int key = lastCrossedKey(m_times, window);
    if (key < 0) return;
    const std::string& name = m_names[key];
    // The name is looked up through the skeleton at each switch, for this timeline's slot.
    skeleton.getSlots()[m_slot].setAttachment(name.empty() ? nullptr : skeleton.getAttachment(m_slot, name));
}

DrawOrderTimeline::DrawOrderTimeline(std::vector<float> times, std::vector<std::vector<int>> orders)
    : m_times(std::move(times)), m_orders(std::move(orders)) {}

void DrawOrderTimeline::apply(Skeleton& skeleton, const KeyWindow& window, float, uint32_t&) const {
    const int key = lastCrossedKey(m_times, window);
    if (key >= 0) skeleton.setDrawOrder(m_orders[key]);
}

}  // namespace eng
