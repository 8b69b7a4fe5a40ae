/*
 * Turns one manifest entry into a Spine skeleton JSON, a texture atlas and the page picture the
 * atlas describes. The SkeletonWriter constructor reads and checks the figure, its slots and its
 * skins; write then packs their regions on a page and builds the JSON part by part. The parts are
 * tied together by name: a slot, its bone, its default attachment and its region share one name,
 * and a skin's region is "skin-" plus the skin's name. Animations are checked while they are
 * written, and the files enter the set after that, so a refused entry adds none.
 */
#include "assets/generator/SkeletonMaker.h"

#include <cmath>
#include <set>
#include <stdexcept>
#include <vector>

#include "assets/generator/ManifestError.h"
#include "assets/generator/PagePacker.h"
#include "assets/generator/Patterns.h"

namespace assetgen {
namespace {

constexpr const char* kBody = "body";
// Motions for animations that name none, picked by the animation's place in the list modulo 3.
// Each has to be one that writeMotion knows.
constexpr const char* kMotions[] = {"bob", "sway", "pulse"};

// Every slot shows a region of its own in the set-up pose (the game hangs
// its pictures only on slots that have one); a clear region shows nothing.
// A hidden slot has no set-up attachment and shows only when an animation
// says so.
struct SlotSpec {
    std::string name;
    std::array<double, 2> at{0, 0};
    std::array<double, 2> size{40, 40};
    Shape shape = Shape::Clear;
    bool hidden = false;
};

std::string shortName(const std::string& data) {
    const size_t slash = data.find_last_of('/');
    return slash == std::string::npos ? data : data.substr(slash + 1);
}

// Keeps the manifest's order, which becomes the order of the bones, slots and regions. Without a
// "slots" member the figure has just its body.
std::vector<SlotSpec> readSlots(const cJSON* entry, const std::string& where) {
    std::vector<SlotSpec> slots;
    const cJSON* map = cJSON_GetObjectItemCaseSensitive(entry, "slots");
    if (map && !cJSON_IsObject(map)) throw ManifestError(where, "\"slots\" must map slot names to places");
    for (const cJSON* item = map ? map->child : nullptr; item; item = item->next) {
        SlotSpec slot;
        slot.name = item->string;
        const std::string at = where + " slot \"" + slot.name + "\"";
        if (slot.name == kBody) throw ManifestError(at, "\"body\" is the figure's own slot");
        if (cJSON_IsArray(item)) {
            // The short form is the pair itself, so it is looked up in the map under the slot's
            // name.
            slot.at = pairOf(map, item->string, at, {0, 0});
        } else if (cJSON_IsObject(item)) {
            slot.at = pairOf(item, "at", at, {0, 0});
            slot.size = pairOf(item, "size", at, slot.size);
            slot.hidden = boolOf(item, "hidden", at, false);
            try {
                slot.shape = parseShape(stringOf(item, "shape", at, "clear"));
            } catch (const std::invalid_argument& error) {
                throw ManifestError(at, error.what());
            }
        } else {
            throw ManifestError(at, "a slot is [x, y] or {\"at\", \"size\", \"shape\", \"hidden\"}");
        }
        // Sizes are rounded to whole pixels later. From 1 upwards that cannot give an empty
        // region, while 0.4 would round to 0.
        if (slot.size[0] < 1 || slot.size[1] < 1) throw ManifestError(at, "\"size\" must be at least 1 x 1");
        slots.push_back(slot);
    }
    return slots;
}

// The list owns the new key once it is appended; the returned pointer lets the caller add the
// values. Keys stand in the order of the calls, so writeMotion goes forward in time.
cJSON* key(cJSON* list, double time) {
    cJSON* object = cJSON_CreateObject();
    addNumber(object, "time", time);
    cJSON_AddItemToArray(list, object);
    return object;
}

// The body's movement over the animation: it ends where it began, so loops join.
void writeMotion(cJSON* animation, const std::string& motion, double duration, const std::string& where) {
    cJSON* timelines = addObject(addObject(animation, "bones"), kBody);
    // An animation lasts until its last key, so one key that moves nothing, placed at the end,
    // gives a still figure its full duration.
    if (motion == "still") {
        addNumber(key(addArray(timelines, "translate"), duration), "x", 0);
        return;
    }
    if (motion == "bob") {
        cJSON* list = addArray(timelines, "translate");
        // Times are fractions of the duration: over 2 s the keys fall at 0, 1 and 2 s, with the
        // body 14 units up at 1 s.
        for (const auto& [t, y] : {std::pair{0.0, 0.0}, {0.5, 14.0}, {1.0, 0.0}}) addNumber(key(list, duration * t), "y", y);
    } else if (motion == "sway") {
        cJSON* list = addArray(timelines, "rotate");
        for (const auto& [t, a] : {std::pair{0.0, 0.0}, {0.25, 6.0}, {0.75, -6.0}, {1.0, 0.0}})
            addNumber(key(list, duration * t), "angle", a);
    } else if (motion == "pulse") {
        cJSON* list = addArray(timelines, "scale");
        for (const auto& [t, s] : {std::pair{0.0, 1.0}, {0.5, 1.1}, {1.0, 1.0}}) {
            cJSON* k = key(list, duration * t);
            addNumber(k, "x", s);
            addNumber(k, "y", s);
        }
    } else if (motion == "spin") {
        cJSON* list = addArray(timelines, "rotate");
        // The runtime turns the short way between two rotation keys, so a full turn is cut into
        // steps of 120 degrees: 0, -120, -240, -360. A single step from 0 to -360 would not move
        // at all.
        for (int i = 0; i <= 3; ++i) addNumber(key(list, duration * i / 3), "angle", -120.0 * i);
    } else {
        throw ManifestError(where, "unknown motion \"" + motion + "\" (bob, sway, pulse, spin, still)");
    }
}

// A skin: the slot it dresses, with a region of that slot's size, in the
// slot's shape (the figure's for the body or a clear slot).
struct SkinSpec {
    std::string name;
    std::string slot;
    std::array<double, 2> size;
    Shape shape;
};

// Holds one entry after reading it. The constructor settles all that decides the regions, and
// write then changes no member. The entry is borrowed and read again for the animations, so it
// must outlive the writer.
class SkeletonWriter {
public:
    SkeletonWriter(const cJSON* entry, const std::string& where)
        : m_entry(entry), m_where(where), m_data(requireString(entry, "data", where)) {
        const std::array<double, 2> size = requirePair(entry, "size", where);
        m_width = static_cast<int>(std::lround(size[0]));
        m_height = static_cast<int>(std::lround(size[1]));
        // Tested after rounding, so 3.5 counts as 4 and passes, while 3.4 is refused.
        if (m_width < 4 || m_height < 4) throw ManifestError(where, "\"size\" must be at least 4 x 4");
        try {
            m_shape = parseShape(stringOf(entry, "shape", where, "round"));
        } catch (const std::invalid_argument& error) {
            throw ManifestError(where, error.what());
        }
        m_slots = readSlots(entry, where);
        // Skins come last, because addSkins takes sizes and shapes from m_slots, m_width, m_height
        // and m_shape.
        m_skins = readSkins();
    }

    void write(AssetSet& set) {
        std::vector<PageRegion> regions = pageRegions();
        // Packing has to come before the atlas and the picture: both are made from this one list
        // of regions and this page size, which is what makes them agree.
        const PageSize page = packRegions(regions, 2048, 2);
        JsonPtr skeleton(cJSON_CreateObject());
        cJSON* header = addObject(skeleton.get(), "skeleton");
        addString(header, "spine", "2.1.27");
        addNumber(header, "width", m_width);
        addNumber(header, "height", m_height);
        writeBones(skeleton.get());
        writeSlots(skeleton.get());
        writeSkins(skeleton.get());
        writeAnimations(skeleton.get());
        // The atlas names its page without a folder, since the picture lies beside it: "ui/hero"
        // gives "hero.png" here but "ui/hero.png" in the set.
        const std::string pageName = shortName(m_data) + ".png";
        set.add(m_data + ".json", printJson(skeleton.get()), m_where);
        set.add(m_data + ".atlas", atlasText(pageName, page, regions), m_where);
        set.add(m_data + ".png", drawPage(regions, page), m_where);
    }

private:
    // Null means there is no such slot. That includes "body", which is not kept in m_slots, so
    // callers test for it first. The pointer goes into m_slots, which does not change after the
    // constructor.
    const SlotSpec* findSlot(const std::string& name) const {
        for (const SlotSpec& slot : m_slots) {
            if (slot.name == name) return &slot;
        }
        return nullptr;
    }

    // "skins": a list of names that dress "skinSlot", or an object mapping
    // slot names to lists of names; names may carry patterns.
    std::vector<SkinSpec> readSkins() const {
        const cJSON* skins = cJSON_GetObjectItemCaseSensitive(m_entry, "skins");
        std::vector<SkinSpec> specs;
        if (!skins) return specs;
        if (cJSON_IsArray(skins)) {
            addSkins(skins, stringOf(m_entry, "skinSlot", m_where, kBody), specs);
        } else if (cJSON_IsObject(skins)) {
            if (cJSON_GetObjectItemCaseSensitive(m_entry, "skinSlot")) {
                throw ManifestError(m_where, "\"skinSlot\" goes with a list of skins; the object names each skin's slot");
            }
            for (const cJSON* slot = skins->child; slot; slot = slot->next) {
                if (!cJSON_IsArray(slot)) throw ManifestError(m_where, "\"skins\" maps slot names to lists of names");
                addSkins(slot, slot->string, specs);
            }
        } else {
            throw ManifestError(m_where, "\"skins\" is a list of names or an object of slots to names");
        }
        return specs;
    }

    void addSkins(const cJSON* names, const std::string& slotName, std::vector<SkinSpec>& specs) const {
        // From here on a null slot stands for the body, which takes the figure's size and shape.
        const SlotSpec* slot = slotName == kBody ? nullptr : findSlot(slotName);
        if (slotName != kBody && !slot) throw ManifestError(m_where, "skins dress \"" + slotName + "\", which is no slot");
        const std::array<double, 2> size =
            slot ? slot->size : std::array<double, 2>{static_cast<double>(m_width), static_cast<double>(m_height)};
        // A clear region shows nothing, and a skin drawn that way would be invisible too, so it
        // takes the figure's shape.
        const Shape shape = slot && slot->shape != Shape::Clear ? slot->shape : m_shape;
        const cJSON* item = nullptr;
        cJSON_ArrayForEach(item, names) {
            if (!cJSON_IsString(item)) throw ManifestError(m_where, "\"skins\" lists names");
            std::vector<std::string> expanded;
            try {
                expanded = expandPattern(item->valuestring);
            } catch (const std::invalid_argument& error) {
                throw ManifestError(m_where, error.what());
            }
            for (std::string& name : expanded) {
                if (name == "default") throw ManifestError(m_where, "\"default\" is always there");
                // specs already holds the skins of earlier slots and the earlier words of this
                // pattern, so "{a,a}" is caught as well. Names must be unique across slots because
                // they key the "skins" object and name the "skin-" regions.
                for (const SkinSpec& other : specs) {
                    if (other.name == name) throw ManifestError(m_where, "skin \"" + name + "\" is named twice");
                }
                specs.push_back({std::move(name), slotName, size, shape});
            }
        }
    }

    // Lists what goes on the page: the body, then the slots, then the skins. The names given here
    // are the ones writeSkins writes as "path", so the two have to change together.
    std::vector<PageRegion> pageRegions() const {
        const std::string name = shortName(m_data);
        std::vector<PageRegion> regions;
        regions.push_back({kBody, m_width, m_height, m_shape, colorFor(m_data), name});
        for (const SlotSpec& slot : m_slots) {
            regions.push_back({slot.name, static_cast<int>(std::lround(slot.size[0])), static_cast<int>(std::lround(slot.size[1])),
                               slot.shape, colorFor(m_data + ":" + slot.name), slot.name});
        }
        for (const SkinSpec& skin : m_skins) {
            // A body skin is labelled with the figure too, such as "hero red"; a skin of another
            // slot is just "red".
            const std::string label = skin.slot == kBody ? name + " " + skin.name : skin.name;
            regions.push_back({"skin-" + skin.name, static_cast<int>(std::lround(skin.size[0])),
                               static_cast<int>(std::lround(skin.size[1])), skin.shape, colorFor(m_data + ":" + skin.name), label});
        }
        return regions;
    }

    // A parent has to stand before its children, because the reader looks it up among the bones it
    // already has: root, body, then the slot bones.
    void writeBones(cJSON* skeleton) const {
        cJSON* bones = addArray(skeleton, "bones");
        cJSON* root = cJSON_CreateObject();
        addString(root, "name", "root");
        cJSON_AddItemToArray(bones, root);
        cJSON* body = cJSON_CreateObject();
        addString(body, "name", kBody);
        addString(body, "parent", "root");
        addNumber(body, "length", m_height);
        addNumber(body, "rotation", 0);
        cJSON_AddItemToArray(bones, body);
        for (const SlotSpec& slot : m_slots) {
            cJSON* bone = cJSON_CreateObject();
            addString(bone, "name", slot.name);
            addString(bone, "parent", kBody);
            // Relative to the body bone, so [0, 50] is 50 units above the feet and follows the
            // body's motion.
            addNumber(bone, "x", slot.at[0]);
            addNumber(bone, "y", slot.at[1]);
            cJSON_AddItemToArray(bones, bone);
        }
    }

    // Slots are drawn in list order, so the body lies behind the others and later slots cover
    // earlier ones.
    void writeSlots(cJSON* skeleton) const {
        cJSON* slots = addArray(skeleton, "slots");
        const auto addSlot = [slots](const std::string& name, bool shown) {
            cJSON* slot = cJSON_CreateObject();
            addString(slot, "name", name);
            addString(slot, "bone", name);
            // Without "attachment" the slot starts empty; its region still stands in the default
            // skin, where a "show" key finds it.
            if (shown) addString(slot, "attachment", name);
            cJSON_AddItemToArray(slots, slot);
        };
        addSlot(kBody, true);
        for (const SlotSpec& slot : m_slots) addSlot(slot.name, !slot.hidden);
    }

    // Slots and animation keys refer to the attachment's name, while "path" is the atlas region it
    // draws. y moves the region's centre off the bone.
    static void addRegion(cJSON* slotMap, const std::string& attachment, const std::string& region,
                          std::array<double, 2> size, double y) {
        cJSON* map = addObject(slotMap, attachment.c_str());
        addString(map, "path", region);
        addNumber(map, "x", 0);
        addNumber(map, "y", y);
        addNumber(map, "width", size[0]);
        addNumber(map, "height", size[1]);
    }

    void writeSkins(cJSON* skeleton) const {
        cJSON* skins = addObject(skeleton, "skins");
        cJSON* base = addObject(skins, "default");
        const std::array<double, 2> bodySize{static_cast<double>(m_width), static_cast<double>(m_height)};
        // A region is centred on its position, so half the height puts its lower edge on the bone:
        // a figure 100 high spans 0 to 100.
        addRegion(addObject(base, kBody), kBody, kBody, bodySize, m_height / 2.0);
        for (const SlotSpec& slot : m_slots) addRegion(addObject(base, slot.name.c_str()), slot.name, slot.name, slot.size, 0);
        for (const SkinSpec& skin : m_skins) {
            cJSON* slotMap = addObject(addObject(skins, skin.name.c_str()), skin.slot.c_str());
            // The attachment keeps the slot's name and differs in its path. The set-up pose and
            // "show" keys therefore find the skin's picture when the skin is on, and the default
            // one otherwise.
            addRegion(slotMap, skin.slot, "skin-" + skin.name, skin.size, skin.slot == kBody ? m_height / 2.0 : 0);
        }
    }

    void writeAnimations(cJSON* skeleton) const {
        const cJSON* list = cJSON_GetObjectItemCaseSensitive(m_entry, "animations");
        if (!cJSON_IsObject(list) || !list->child) throw ManifestError(m_where, "\"animations\" must map names to durations");
        // Collected over all animations; being a set, it declares an event once even if several
        // animations fire it.
        std::set<std::string> eventNames;
        cJSON* events = addObject(skeleton, "events");
        cJSON* animations = addObject(skeleton, "animations");
        int index = 0;
        // index also counts animations with a motion of their own, so the fourth in the list falls
        // back to "bob" whatever the first three use.
        for (const cJSON* item = list->child; item; item = item->next, ++index) {
            const std::string at = m_where + " animation \"" + std::string(item->string) + "\"";
            const cJSON* spec = cJSON_IsObject(item) ? item : nullptr;
            if (!spec && !cJSON_IsNumber(item)) throw ManifestError(at, "an animation is a duration or an object with \"duration\"");
            const double duration = spec ? numberOf(spec, "duration", at, 0) : item->valuedouble;
            if (!(duration > 0 && duration <= 10)) throw ManifestError(at, "the duration must lie above 0 and at most 10 s");
            cJSON* animation = addObject(animations, item->string);
            writeMotion(animation, spec ? stringOf(spec, "motion", at, kMotions[index % 3]) : kMotions[index % 3], duration, at);
            if (spec) {
                writeAttachmentKeys(animation, spec, at);
                writeEvents(animation, spec, duration, at, eventNames);
            }
        }
        // Events are declared from their use, with no values of their own.
        for (const std::string& name : eventNames) addObject(events, name.c_str());
    }

    // "show" and "hide": slots whose region appears or goes at the start.
    void writeAttachmentKeys(cJSON* animation, const cJSON* spec, const std::string& where) const {
        // Created with the first change, so an animation without "show" or "hide" gets no "slots"
        // object.
        cJSON* slots = nullptr;
        for (const char* change : {"show", "hide"}) {
            const cJSON* item = nullptr;
            cJSON_ArrayForEach(item, cJSON_GetObjectItemCaseSensitive(spec, change)) {
                if (!cJSON_IsString(item)) throw ManifestError(where, std::string("\"") + change + "\" lists slot names");
                const std::string name = item->valuestring;
                if (name != kBody && !findSlot(name)) throw ManifestError(where, "\"" + name + "\" is no slot");
                if (!slots) slots = addObject(animation, "slots");
                cJSON* k = key(addArray(addObject(slots, name.c_str()), "attachment"), 0);
                if (change == std::string("show")) {
                    addString(k, "name", name);
                } else {
                    // A null name in an attachment key empties the slot.
                    cJSON_AddNullToObject(k, "name");
                }
            }
        }
    }

    static void writeEvents(cJSON* animation, const cJSON* spec, double duration, const std::string& where,
                            std::set<std::string>& names) {
        const cJSON* list = cJSON_GetObjectItemCaseSensitive(spec, "events");
        if (!list) return;
        cJSON* events = addArray(animation, "events");
        const cJSON* item = nullptr;
        cJSON_ArrayForEach(item, list) {
            const double time = numberOf(item, "time", where, -1);
            // Both ends count: an event may fire at 0 or exactly at the duration.
            if (time < 0 || time > duration) throw ManifestError(where, "an event's \"time\" must lie within the animation");
            const std::string name = requireString(item, "name", where);
            names.insert(name);
            cJSON* event = key(events, time);
            addString(event, "name", name);
            if (cJSON_GetObjectItemCaseSensitive(item, "int")) addNumber(event, "int", numberOf(item, "int", where, 0));
            if (cJSON_GetObjectItemCaseSensitive(item, "string")) addString(event, "string", stringOf(item, "string", where));
        }
    }

    static std::string atlasText(const std::string& pageName, const PageSize& page, const std::vector<PageRegion>& regions) {
        std::string text = "\n" + pageName + "\n";
        text += "size: " + std::to_string(page.width) + "," + std::to_string(page.height) + "\n";
        text += "format: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
        for (const PageRegion& region : regions) {
            const std::string w = std::to_string(region.width), h = std::to_string(region.height);
            text += region.name + "\n  rotate: false\n";
            text += "  xy: " + std::to_string(region.x) + ", " + std::to_string(region.y) + "\n";
            // "orig" equals "size" and the offset is 0 because nothing is trimmed off a region;
            // index -1 marks one that is no frame of a numbered sequence.
            text += "  size: " + w + ", " + h + "\n  orig: " + w + ", " + h + "\n  offset: 0, 0\n  index: -1\n";
        }
        return text;
    }

    const cJSON* m_entry;
    std::string m_where;
    std::string m_data;
    int m_width = 0, m_height = 0;
    std::vector<SlotSpec> m_slots;
    std::vector<SkinSpec> m_skins;
    Shape m_shape = Shape::Round;
};

}  // namespace

void makeSkeleton(const cJSON* entry, const std::string& where, AssetSet& set) {
    // Read here as well as in the writer, so that the writer's messages can name the skeleton.
    const std::string data = requireString(entry, "data", where);
    SkeletonWriter(entry, where + " \"" + data + "\"").write(set);
}

}  // namespace assetgen
