// The layout's keyframe animations: reading the animation block into
// HXJsonAnimation objects, and playing, stopping and testing them by name.
#include <cjson/cJSON.h>

#include <cstdint>

#include "engine/actions/Actions.h"
#include "toolkit/layout/HXJsonValues.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/layout/HXLayoutTween.h"

namespace {

// The values index the key names in frameKeys, so both lists must keep the same order. Count comes
// last because it gives the size of the key set.
enum class Frame { FrameId, PositionX, PositionY, Rotation, ScaleX, ScaleY, Opacity, TweenType, TweenParameter, Count };

using FrameKeys = hxjson::KeySet<Frame, static_cast<size_t>(Frame::Count)>;

const FrameKeys& frameKeys() {
    // Built once, on first use, and shared by every frame read after that.
    static const FrameKeys keys{"frameid",  "positionx", "positiony", "rotation",      "scalex",
                                "scaley",   "opacity",   "tweenType", "tweenParameter"};
    return keys;
}

}  // namespace

// The map compares with std::less<>, so a string_view is looked up without building a string, and
// find adds no entry for an unknown name.
const HXJsonAnimation* HXLayerJson::findAnimation(std::string_view name) const {
    const auto found = m_animations.find(name);
    return found == m_animations.end() ? nullptr : found->second.get();
}

void HXLayerJson::playAnimation(std::string_view name, bool stopAll) {
    // Looks the name up itself because findAnimation gives a const pointer, and playing changes
    // the animation.
    if (const auto found = m_animations.find(name); found != m_animations.end()) found->second->playAnimation(stopAll);
}

void HXLayerJson::playAllAnimation(bool stopAll) {
    // Animations are started in the sorted order of their names, as the map keeps them, not in the
    // order of the file.
    for (auto& [name, animation] : m_animations) animation->playAnimation(stopAll);
}

void HXLayerJson::stopAnimation(std::string_view name) {
    if (const auto found = m_animations.find(name); found != m_animations.end()) found->second->stopAnimation();
}

void HXLayerJson::stopAllAnimation() {
    for (auto& [name, animation] : m_animations) animation->stopAnimation();
}

bool HXLayerJson::isAnimationPlaying(std::string_view name) const {
    const HXJsonAnimation* animation = findAnimation(name);
    return animation && animation->isAnimationPlaying();
}

bool HXLayerJson::isAnimationLoop(std::string_view name) const {
    const HXJsonAnimation* animation = findAnimation(name);
    return animation && animation->isLoop();
}

float HXLayerJson::getAnimationDuration(std::string_view name) const {
    const HXJsonAnimation* animation = findAnimation(name);
    return animation ? animation->getDuration() : 0;
}

void HXLayerJson::readAllJsonAnimation(const cJSON* animation) {
    const cJSON* list = hxjson::member(animation, "actionlist");
    if (!cJSON_IsArray(list)) return;
    for (const cJSON* entry = list->child; entry; entry = entry->next) readJsonAnimation(entry);
}

void HXLayerJson::readJsonAnimation(const cJSON* animation) {
    const char* name = hxjson::text(animation, "name");
    if (!name) return;
    const bool loop = hxjson::boolean(animation, "loop", false);
    // Time per frame number: with 0.1, frame 5 is reached 0.5 after the start.
    const float unitTime = hxjson::number(animation, "unittime", 0.1f);
    const cJSON* nodes = hxjson::member(animation, "actionnodelist");
    // Leaving before the table is touched means that an entry without nodes does not replace an
    // earlier animation of the same name.
    if (!cJSON_IsArray(nodes) || !nodes->child) return;

    auto read = std::make_unique<HXJsonAnimation>();
    // Raised by each readJsonNodeAnimation call below, so the animation lasts as long as its
    // longest node.
    float largest = 0;
    for (const cJSON* entry = nodes->child; entry; entry = entry->next) {
        const char* nodeName = hxjson::text(entry, "name");
        // Nodes are resolved now, while reading, so they must already be registered. An unknown
        // name loses only its own entry; the animation is stored with whatever actions remain.
        eng::Node* node = nodeName ? getSubNodeByKey(nodeName) : nullptr;
        if (!node) continue;
        if (eng::Action* action = readJsonNodeAnimation(node, entry, loop, unitTime, largest))
            read->addNodeAction(node, action);
    }
    read->setDuration(largest);
    read->setLoop(loop);
    m_animations[name] = std::move(read);
}

// Each frame lasts from the previous frame's number to its own. Frames 0, 5 and 15 with a unit
// time of 0.1 give steps of 0, 0.5 and 1.0 and a length of 1.5. A first frame numbered 0 therefore
// takes no time and sets the starting pose.
eng::Action* HXLayerJson::readJsonNodeAnimation(eng::Node* node, const cJSON* actionNode, bool loop, float unitTime,
                                                float& largestDuration) {
    const cJSON* frames = hxjson::member(actionNode, "actionframelist");
    // Guarantees at least one step, so the sequence below is never built from an empty list.
    if (!cJSON_IsArray(frames) || !frames->child) return nullptr;
    std::vector<eng::FiniteTimeAction*> steps;
    // Frame numbers may be anything in a file: differences in 64 bits.
    int64_t previous = 0;
    for (const cJSON* frame = frames->child; frame; frame = frame->next) {
        const int64_t id = hxjson::integer(frame, "frameid", 0);
        steps.push_back(readJsonNodeAnimationFrame(node, frame, static_cast<float>(id - previous) * unitTime));
        previous = id;
    }
    eng::ActionInterval* sequence = eng::Sequence::create(steps);
    eng::Action* action = loop ? static_cast<eng::Action*>(eng::RepeatForever::create(sequence)) : sequence;
    // `previous` now holds the number of the last frame in the list, and the length is taken from
    // it. This is the length of one pass, also for a looping animation.
    const float length = static_cast<float>(previous) * unitTime;
    if (length > largestDuration) largestDuration = length;
    action->setTag(hxjson::integer(actionNode, "ActionTag", 0));
    return action;
}

eng::FiniteTimeAction* HXLayerJson::readJsonNodeAnimationFrame(eng::Node* node, const cJSON* frame, float duration) {
    const FrameKeys::Items items = frameKeys().index(frame);
    // A value missing from a frame takes a fixed default, not the value of the frame before. A
    // frame that gives only "positionx" also moves to y 0, turns to 0, scales to 1 and fades to
    // full opacity.
    const auto number = [&](Frame key, float absent) { return hxjson::toFloat(FrameKeys::get(items, key), absent); };
    // Positions count from the anchor point of the node's parent.
    eng::Size size;
    eng::Point anchor;
    // The parent's size and anchor are read once, at load time. Changing the parent later does not
    // move the targets of animations already read.
    if (const eng::Node* parent = node->getParent()) {
        size = parent->getContentSize();
        anchor = parent->getAnchorPoint();
    }
    // With a parent 300 wide and anchored at 0.5, a "positionx" of -50 becomes 100. This is the
    // offset placeChild gives the node itself, so layout and keyframe coordinates agree.
    const eng::Point to(number(Frame::PositionX, 0) + size.width * anchor.x,
                        number(Frame::PositionY, 0) + size.height * anchor.y);
    // The four actions share one duration, so they end together and the next step starts from a
    // complete pose.
    auto* spawn = eng::Spawn::create({eng::MoveTo::create(duration, to),
                                      eng::RotateTo::create(duration, number(Frame::Rotation, 0)),
                                      eng::ScaleTo::create(duration, number(Frame::ScaleX, 1), number(Frame::ScaleY, 1)),
                                      eng::FadeTo::create(duration, hxjson::toByte(FrameKeys::get(items, Frame::Opacity), 255))});

    const int tweenType = hxjson::toInt(FrameKeys::get(items, Frame::TweenType), 0);
    float bezier[4];
    const float* curve = nullptr;
    const cJSON* parameters = FrameKeys::get(items, Frame::TweenParameter);
    // Only type -1 with exactly eight parameters brings its own curve. In other cases `curve`
    // stays null and the type alone is passed on.
    if (tweenType == -1 && cJSON_IsArray(parameters) && cJSON_GetArraySize(parameters) == 8) {
        // Only the middle four of the eight values are used: 0, 0, 0.25, 0.1, 0.25, 1, 1, 1 gives
        // 0.25, 0.1, 0.25, 1.
        for (int i = 0; i < 4; ++i) bezier[i] = hxjson::toFloat(cJSON_GetArrayItem(parameters, i + 2), 0);
        curve = bezier;
    }
    // `curve` points into a local array that ends with this call, so easeForTweenType has to copy
    // the values and not keep the pointer.
    return easeForTweenType(spawn, tweenType, curve);
}
