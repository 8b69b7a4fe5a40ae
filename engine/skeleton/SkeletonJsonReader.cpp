/*
 * Builds a skeleton from JSON text in the order bones, slots, skins, events, animations, because
 * the later parts turn names into indices or pointers through the earlier ones. Structural faults
 * in the bones or slots end the read with null and a message in m_error. Faults further on cost
 * only the entry they sit in and leave a warning in the log. Positions and lengths are multiplied
 * by m_scale as they are read, while angles and scale factors are kept as written. Both public
 * entry points set m_source and clear m_error first, then share parse.
 */
#include "engine/skeleton/SkeletonJsonReader.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/skeleton/JsonFields.h"

namespace eng {
namespace {

const char* const kTag = "skeleton";

// Frees the JSON tree on whichever path parse returns. The tree's strings go with it, so whatever
// the skeleton keeps must be copied out, as the std::string fields do.
struct JsonDocument {
    explicit JsonDocument(cJSON* root) : root(root) {}
    ~JsonDocument() { cJSON_Delete(root); }
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;
    cJSON* root;
};

// The newer exporters spell the inherit flags as one transform mode.
void readInheritance(const cJSON* map, BoneData& bone) {
    // The two flags are read first and the mode can only switch them off. "inheritScale": false
    // together with "noRotationOrReflection" leaves both false, and a missing or different mode
    // leaves the flags as they were. Reflection has no flag of its own, so "noScale" and
    // "noScaleOrReflection" give the same bone.
    bone.inheritScale = json::boolean(map, "inheritScale", true);
    bone.inheritRotation = json::boolean(map, "inheritRotation", true);
    const std::string mode = json::string(map, "transform");
    if (mode == "onlyTranslation") {
        bone.inheritScale = bone.inheritRotation = false;
    } else if (mode == "noRotationOrReflection") {
        bone.inheritRotation = false;
    } else if (mode == "noScale" || mode == "noScaleOrReflection") {
        bone.inheritScale = false;
    }
}

bool readBlendMode(const cJSON* map, SlotBlendMode& mode) {
    // The "additive" flag wins over whatever "blend" says.
    if (json::boolean(map, "additive", false)) {
        mode = SlotBlendMode::Additive;
        return true;
    }
    const std::string name = json::string(map, "blend", "normal");
    if (name == "normal") {
        mode = SlotBlendMode::Normal;
    } else if (name == "additive") {
        mode = SlotBlendMode::Additive;
    } else if (name == "multiply") {
        mode = SlotBlendMode::Multiply;
    } else if (name == "screen") {
        mode = SlotBlendMode::Screen;
    } else {
        // The mode is left untouched for an unknown name, so a new slot keeps its Normal default.
        return false;
    }
    return true;
}

}  // namespace

SkeletonJsonReader::SkeletonJsonReader(const SkeletonAtlas& atlas, float scale) : m_loader(atlas), m_scale(scale) {}

// The result is always false, so a bool reader can report and leave in one statement; functions
// that return a pointer call it and return null themselves. Text longer than 511 characters is cut
// to fit the buffer.
bool SkeletonJsonReader::fail(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    m_error = text;
    logPrint(LogPriority::Error, kTag, "%s: %s", m_source.c_str(), text);
    return false;
}

std::unique_ptr<SkeletonData> SkeletonJsonReader::readSkeletonDataFile(const std::string& path) {
    // Set before anything can go wrong, because fail and the warnings put it in front of their
    // messages.
    m_source = path;
    m_error.clear();
    const std::optional<std::string> text = FileUtils::shared().getFileData(path);
    if (!text) {
        fail("cannot read the skeleton file");
        return nullptr;
    }
    return parse(text->data(), text->size());
}

std::unique_ptr<SkeletonData> SkeletonJsonReader::readSkeletonData(const char* json, size_t length) {
    m_source = "skeleton text";
    m_error.clear();
    return parse(json, length);
}

std::unique_ptr<SkeletonData> SkeletonJsonReader::parse(const char* json, size_t length) {
    // A null pointer and text that does not parse both leave a null root, which the object check
    // below turns into the same error.
    const JsonDocument document(json ? cJSON_ParseWithLength(json, length) : nullptr);
    if (!cJSON_IsObject(document.root)) {
        fail("not a JSON object");
        return nullptr;
    }
    auto data = std::make_unique<SkeletonData>();
    const cJSON* root = document.root;
    // Slots are read only if the bones succeeded, since each slot needs the index of its bone. On
    // failure the half-filled data is destroyed with the return.
    if (!readBones(*data, json::member(root, "bones")) || !readSlots(*data, json::member(root, "slots"))) {
        return nullptr;
    }
    for (const char* constraint : {"ik", "transform", "path"}) {
        if (json::member(root, constraint)) {
            logPrint(LogPriority::Warn, kTag, "%s: %s constraints are not supported; ignored", m_source.c_str(),
                     constraint);
        }
    }
    readSkins(*data, json::member(root, "skins"));
    readEvents(*data, json::member(root, "events"));
    const cJSON* animation = nullptr;
    // The loop walks the children of a JSON object as well as those of a list, and here each
    // child's key is the animation's name. This comes last because timelines need bone and slot
    // indices and event keys need the declared events.
    cJSON_ArrayForEach(animation, json::member(root, "animations")) {
        const std::string name = json::name(animation);
        if (!cJSON_IsObject(animation) || name.empty()) {
            logPrint(LogPriority::Warn, kTag, "%s: an animation that is not a named map; skipped", m_source.c_str());
            continue;
        }
        if (auto read = readAnimation(*data, name, animation)) {
            data->m_animations.push_back(std::move(read));
        }
    }
    return data;
}

bool SkeletonJsonReader::readBones(SkeletonData& data, const cJSON* bones) {
    if (!cJSON_IsArray(bones) || cJSON_GetArraySize(bones) == 0) return fail("no bones");
    const cJSON* map = nullptr;
    cJSON_ArrayForEach(map, bones) {
        BoneData bone;
        bone.name = json::string(map, "name");
        if (bone.name.empty()) return fail("bone %zu has no name", data.m_bones.size());
        // Parents, slots and timelines refer to bones by name, and a second bone of the same name
        // could never be found by them.
        if (data.findBone(bone.name)) return fail("bone \"%s\" is listed twice", bone.name.c_str());
        // The index is the bone's position in the list, and findBoneIndex relies on it. If "root"
        // and then "hip" are listed, "hip" gets index 1 and, with "root" as its parent, parent 0.
        bone.index = static_cast<int>(data.m_bones.size());
        const std::string parent = json::string(map, "parent");
        if (!parent.empty()) {
            // Parents come first, so a skeleton can be posed in list order.
            bone.parent = data.findBoneIndex(parent);
            // The bone itself is not in the list yet, so one that names itself as parent fails
            // here too. This rules out cycles.
            if (bone.parent < 0) {
                return fail("bone \"%s\": parent \"%s\" is not listed before it", bone.name.c_str(), parent.c_str());
            }
        }
        // With m_scale 0.5, a bone at x 40 ends up at 20. Rotation and the scale factors are
        // independent of the unit and stay as they are.
        bone.length = json::number(map, "length", 0) * m_scale;
        bone.x = json::number(map, "x", 0) * m_scale;
        bone.y = json::number(map, "y", 0) * m_scale;
        bone.rotation = json::number(map, "rotation", 0);
        bone.scaleX = json::number(map, "scaleX", 1);
        bone.scaleY = json::number(map, "scaleY", 1);
        readInheritance(map, bone);
        data.m_bones.push_back(std::move(bone));
    }
    return true;
}

bool SkeletonJsonReader::readSlots(SkeletonData& data, const cJSON* slots) {
    // A skeleton without slots is accepted, but a "slots" entry of another kind is an error.
    if (!slots) return true;
    if (!cJSON_IsArray(slots)) return fail("\"slots\" is not a list");
    const cJSON* map = nullptr;
    cJSON_ArrayForEach(map, slots) {
        SlotData slot;
        slot.name = json::string(map, "name");
        if (slot.name.empty()) return fail("slot %zu has no name", data.m_slots.size());
        if (data.findSlot(slot.name)) return fail("slot \"%s\" is listed twice", slot.name.c_str());
        const std::string bone = json::string(map, "bone");
        slot.bone = data.findBoneIndex(bone);
        // The bone is required: a slot with no bone, or an unknown one, fails the whole read.
        if (slot.bone < 0) return fail("slot \"%s\": no bone \"%s\"", slot.name.c_str(), bone.c_str());
        // As with bones, the index must equal the position in the list, because skins, timelines
        // and draw orders use it to name the slot.
        slot.index = static_cast<int>(data.m_slots.size());
        const std::string color = json::string(map, "color", "ffffffff");
        if (!json::parseColor(color, slot.color)) {
            logPrint(LogPriority::Warn, kTag, "%s: slot \"%s\": colour \"%s\" is not rrggbbaa; white", m_source.c_str(),
                     slot.name.c_str(), color.c_str());
        }
        slot.attachmentName = json::string(map, "attachment");
        // A bad blend mode or colour is worth only a warning; the slot is still added, so the
        // indices of those after it do not change.
        if (!readBlendMode(map, slot.blendMode)) {
            logPrint(LogPriority::Warn, kTag, "%s: slot \"%s\": unknown blend mode; normal", m_source.c_str(),
                     slot.name.c_str());
        }
        data.m_slots.push_back(std::move(slot));
    }
    return true;
}

void SkeletonJsonReader::readSkins(SkeletonData& data, const cJSON* skins) {
    const cJSON* skin = nullptr;
    // Older exporters write a map of skin names; newer ones a list of
    // {"name", "attachments"}.
    cJSON_ArrayForEach(skin, skins) {
        if (cJSON_IsArray(skins)) {
            readSkin(data, json::string(skin, "name"), json::member(skin, "attachments"));
        } else {
            readSkin(data, json::name(skin), skin);
        }
    }
    // The skins are allocated one by one, so this pointer stays good even if the list of them
    // grows. Without a skin named "default" it stays null.
    for (const auto& read : data.m_skins) {
        if (read->getName() == "default") data.m_defaultSkin = read.get();
    }
}

void SkeletonJsonReader::readSkin(SkeletonData& data, const std::string& name, const cJSON* slots) {
    // The first skin of a name wins and later ones are dropped whole, not merged into it.
    if (name.empty() || data.findSkin(name)) {
        logPrint(LogPriority::Warn, kTag, "%s: a skin without a name or listed twice (\"%s\"); skipped",
                 m_source.c_str(), name.c_str());
        return;
    }
    auto skin = std::make_unique<Skin>(name);
    const cJSON* slotMap = nullptr;
    // With no attachments at all the loop does nothing, and the empty skin is still added and can
    // be found by name.
    cJSON_ArrayForEach(slotMap, slots) {
        const std::string slotName = json::name(slotMap);
        const int slot = data.findSlotIndex(slotName);
        if (slot < 0) {
            logPrint(LogPriority::Warn, kTag, "%s: skin \"%s\": no slot \"%s\"; its attachments are skipped",
                     m_source.c_str(), name.c_str(), slotName.c_str());
            continue;
        }
        const cJSON* attachmentMap = nullptr;
        cJSON_ArrayForEach(attachmentMap, slotMap) {
            const std::string key = json::name(attachmentMap);
            const std::string where = "skin \"" + name + "\", slot \"" + slotName + "\"";
            if (key.empty() || !cJSON_IsObject(attachmentMap)) {
                logPrint(LogPriority::Warn, kTag, "%s: %s: an attachment that is not a named map; skipped",
                         m_source.c_str(), where.c_str());
                continue;
            }
            if (auto attachment = readAttachment(key, attachmentMap, where)) {
                // Filed under the key in the skin's map, which may differ from the attachment's
                // own name.
                skin->addAttachment(slot, key, std::move(attachment));
            }
        }
    }
    data.m_skins.push_back(std::move(skin));
}

std::unique_ptr<Attachment> SkeletonJsonReader::readAttachment(const std::string& key, const cJSON* map,
                                                               const std::string& where) {
    // Each name falls back on the one before: the name on the key, and for a region the path on
    // the name. An entry "hat" holding only "name": "hat-red" is called "hat-red", uses that as
    // its path too, and is still found in the skin as "hat".
    const std::string name = json::string(map, "name", key);
    const std::string type = json::string(map, "type", "region");
    if (type == "region") {
        const std::string path = json::string(map, "path", name);
        std::unique_ptr<RegionAttachment> region = m_loader.newRegionAttachment(name, path);
        // Null tells readSkin to add nothing, so one attachment that cannot be made does not stop
        // the others.
        if (!region) {
            logPrint(LogPriority::Warn, kTag, "%s: %s: attachment \"%s\" skipped", m_source.c_str(), where.c_str(),
                     key.c_str());
            return nullptr;
        }
        region->x = json::number(map, "x", 0) * m_scale;
        region->y = json::number(map, "y", 0) * m_scale;
        region->scaleX = json::number(map, "scaleX", 1);
        region->scaleY = json::number(map, "scaleY", 1);
        region->rotation = json::number(map, "rotation", 0);
        // The fallback is the size the loader gave the region, and the scale applies to either
        // source. A region 100 wide with no "width" in the file becomes 50 at m_scale 0.5.
        region->width = json::number(map, "width", region->width) * m_scale;
        region->height = json::number(map, "height", region->height) * m_scale;
        const std::string color = json::string(map, "color", "ffffffff");
        if (!json::parseColor(color, region->color)) {
            logPrint(LogPriority::Warn, kTag, "%s: %s: attachment \"%s\": colour \"%s\" is not rrggbbaa; white",
                     m_source.c_str(), where.c_str(), key.c_str(), color.c_str());
        }
        // Called once position, scale, rotation and size have their final values; a later change
        // to them would need another call.
        region->updateOffset();
        return region;
    }
    if (type == "boundingbox") {
        const cJSON* list = json::member(map, "vertices");
        std::vector<float> vertices;
        const cJSON* value = nullptr;
        cJSON_ArrayForEach(value, list) vertices.push_back(static_cast<float>(value->valuedouble) * m_scale);
        // Weighted outlines carry bone indices and weights among the numbers.
        const int count = json::integer(map, "vertexCount", static_cast<int>(vertices.size() / 2));
        // A plain outline has two numbers per vertex. Four corners give 8 numbers and pass with a
        // vertexCount of 4, while 20 numbers for the same count do not. Without a vertexCount the
        // count is half the list, so only an odd length is refused, and an empty list passes as an
        // outline without points.
        if (vertices.size() % 2 != 0 || static_cast<size_t>(count) * 2 != vertices.size()) {
            logPrint(LogPriority::Warn, kTag, "%s: %s: bounding box \"%s\" has weighted or odd vertices; skipped",
                     m_source.c_str(), where.c_str(), key.c_str());
            return nullptr;
        }
        return std::make_unique<BoundingBoxAttachment>(name, std::move(vertices));
    }
    logPrint(LogPriority::Warn, kTag, "%s: %s: attachment \"%s\" of type \"%s\" is not supported; skipped",
             m_source.c_str(), where.c_str(), key.c_str(), type.c_str());
    return nullptr;
}

// Reads the declarations that animation keys refer to. Each event is allocated on its own, so the
// pointers keys hold stay good while the list grows. A name declared twice is kept twice, and
// findEvent gives the first.
void SkeletonJsonReader::readEvents(SkeletonData& data, const cJSON* events) {
    const cJSON* map = nullptr;
    cJSON_ArrayForEach(map, events) {
        auto event = std::make_unique<SkeletonEventData>();
        event->name = json::name(map);
        if (event->name.empty()) {
            logPrint(LogPriority::Warn, kTag, "%s: an event without a name; skipped", m_source.c_str());
            continue;
        }
        event->intValue = json::integer(map, "int", 0);
        event->floatValue = json::number(map, "float", 0);
        event->stringValue = json::string(map, "string");
        data.m_events.push_back(std::move(event));
    }
}

}  // namespace eng
