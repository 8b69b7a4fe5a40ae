/*
 * Writes one layout as a JSON widget tree with an optional animation block. The tree is built by
 * recursion: a list of nodes is matched to kinds and expanded into copies, and each copy writes
 * its options and then its own children. Manifest positions count from the parent's (0, 0) corner
 * and are converted to offsets from the parent's anchor point. The tree must be written before the
 * animations, because keyframes need the parent frames stored on the way. Files named by nodes are
 * reported to the set as they are met.
 */
#include "assets/generator/LayoutMaker.h"

#include <array>
#include <set>
#include <stdexcept>
#include <vector>

#include "assets/generator/Colors.h"
#include "assets/generator/ManifestError.h"
#include "assets/generator/PatternEntries.h"

namespace assetgen {
namespace {

struct Kind {
    const char* key;        // the manifest's member naming the node
    const char* className;  // the editor's class
};

// A node is compared with the whole table, so the order of the rows affects only which kinds an
// error message names first.
constexpr Kind kKinds[] = {
    {"panel", "Panel"},         {"image", "ImageView"}, {"button", "Button"},     {"label", "Label"},
    {"skeleton", "RZSpineView"}, {"bmfont", "LabelBMFont"}, {"scroll", "ScrollView"}, {"list", "ListView"},
    {"page", "PageView"},
};

// What places a node's children: its content size and anchor point.
struct Frame {
    // Stays zero for kinds that set no size of their own; the children's positions then pass
    // through unshifted.
    std::array<double, 2> size{0, 0};
    std::array<double, 2> anchor{0.5, 0.5};
};

// One writer serves one layout: the names and parent frames it gathers hold for a single file. It
// keeps references to its constructor arguments, which must outlive it.
class LayoutWriter {
public:
    LayoutWriter(const std::string& file, const ImageSizes& images, AssetSet& set)
        : m_file(file), m_images(images), m_set(set) {}

    // The root has no parent, so its position is written as given. It is not entered in m_names or
    // m_parents, so animations can address only nodes beneath it.
    JsonPtr root(const cJSON* entry, const std::string& where) {
        JsonPtr tree(cJSON_CreateObject());
        addString(tree.get(), "classname", "Panel");
        cJSON* options = addObject(tree.get(), "options");
        Frame frame;
        frame.size = requirePair(entry, "size", where);
        frame.anchor = pairOf(entry, "anchor", where, {0.5, 0.5});
        addString(options, "name", "root");
        addNumber(options, "width", frame.size[0]);
        addNumber(options, "height", frame.size[1]);
        addBool(options, "clipAble", false);
        const std::array<double, 2> at = pairOf(entry, "at", where, {0, 0});
        writeCommon(options, entry, where, at, frame.anchor);
        writeChildren(tree.get(), cJSON_GetObjectItemCaseSensitive(entry, "nodes"), frame, where);
        return tree;
    }

    // Must run after root(), which fills m_parents. Each action lists the nodes it moves, and each
    // of these is resolved by name.
    JsonPtr animations(const cJSON* list, const std::string& where) {
        JsonPtr block(cJSON_CreateObject());
        cJSON* actions = addArray(block.get(), "actionlist");
        int index = 0;
        const cJSON* animation = nullptr;
        cJSON_ArrayForEach(animation, list) {
            const std::string at = where + ": animations[" + std::to_string(index++) + "]";
            cJSON* out = cJSON_CreateObject();
            // Attached before the reads below, so the block owns the action and frees it if one of
            // them throws.
            cJSON_AddItemToArray(actions, out);
            addString(out, "name", requireString(animation, "name", at));
            addBool(out, "loop", boolOf(animation, "loop", at, false));
            addNumber(out, "unittime", numberOf(animation, "unittime", at, 0.1));
            cJSON* nodes = addArray(out, "actionnodelist");
            const cJSON* node = nullptr;
            cJSON_ArrayForEach(node, cJSON_GetObjectItemCaseSensitive(animation, "nodes")) {
                cJSON_AddItemToArray(nodes, animatedNode(node, at));
            }
        }
        return block;
    }

private:
    // Absent nodes leave out the "children" member, while an empty list writes an empty array.
    void writeChildren(cJSON* tree, const cJSON* nodes, const Frame& parent, const std::string& where) {
        if (!nodes) return;
        if (!cJSON_IsArray(nodes)) throw ManifestError(where, "\"nodes\" and \"children\" must be lists");
        cJSON* children = addArray(tree, "children");
        int index = 0;
        const cJSON* node = nullptr;
        cJSON_ArrayForEach(node, nodes) {
            // The index counts manifest entries. An entry that expands into several copies gives
            // each copy its own place text.
            const std::string at = where + " > " + std::to_string(index++);
            // The kind is found before expansion, because expandEntry needs to know which member
            // holds the name.
            const Kind& kind = kindOf(node, at);
            for (ExpandedEntry& copy : expandEntry(node, kind.key, at)) {
                // The unique_ptr owns the subtree until writeNode has succeeded; release() then
                // hands it to the array.
                cJSON_AddItemToArray(children, writeNode(copy.json.get(), kind, parent, copy.where).release());
            }
        }
    }

    // Goes on after the first match so that a node with both "panel" and "image" is refused. Only
    // presence is tested here; writeNode checks that the value is a text. The returned reference
    // points into the static table.
    const Kind& kindOf(const cJSON* node, const std::string& where) {
        const Kind* found = nullptr;
        for (const Kind& kind : kKinds) {
            if (!cJSON_GetObjectItemCaseSensitive(node, kind.key)) continue;
            if (found) throw ManifestError(where, std::string("a node is one kind, not \"") + found->key + "\" and \"" + kind.key + "\"");
            found = &kind;
        }
        if (!found) throw ManifestError(where, "a node needs its kind: panel, image, button, label, skeleton, bmfont, scroll, list or page");
        return *found;
    }

    JsonPtr writeNode(const cJSON* node, const Kind& kind, const Frame& parent, const std::string& nodeWhere) {
        // The kind's member carries the node's name: {"image": "logo"} becomes an ImageView named
        // "logo".
        const std::string name = requireString(node, kind.key, nodeWhere);
        const std::string where = nodeWhere + " \"" + name + "\"";
        // Names must be unique across the whole tree, not just among siblings, because animations
        // find nodes by name alone.
        if (!m_names.insert(name).second) throw ManifestError(where, "the name is used twice in " + m_file);
        JsonPtr tree(cJSON_CreateObject());
        addString(tree.get(), "classname", kind.className);
        cJSON* options = addObject(tree.get(), "options");
        addString(options, "name", name);
        Frame frame;
        frame.anchor = pairOf(node, "anchor", where, {0.5, 0.5});
        const std::string key = kind.key;
        const cJSON* size = cJSON_GetObjectItemCaseSensitive(node, "size");
        if (key == "panel" || key == "scroll" || key == "list" || key == "page") {
            frame.size = pairOf(node, "size", where, {0, 0});
            addNumber(options, "width", frame.size[0]);
            addNumber(options, "height", frame.size[1]);
            // The same manifest flag goes to "clipAble" for a panel and to "editorClipAble" for
            // the scrolling kinds.
            const bool clip = boolOf(node, "clip", where, false);
            if (key == "panel") {
                addBool(options, "clipAble", clip);
            } else {
                addNumber(options, "direction", boolOf(node, "vertical", where, false) ? 1 : 2);
                addBool(options, "editorClipAble", clip);
            }
        } else if (key == "image" || key == "button") {
            const std::string file = requireString(node, "file", where);
            addImage(options, key == "image" ? "fileNameData" : "normalData", file, where);
            if (key == "button") {
                for (const char* state : {"pressed", "disabled"}) {
                    // Both extra states are optional, and an empty text counts as absent.
                    const std::string other = stringOf(node, state, where);
                    // The comparison goes through std::string because state is a plain pointer,
                    // and == on two pointers would compare addresses.
                    if (!other.empty()) addImage(options, state == std::string("pressed") ? "pressedData" : "disabledData", other, where);
                }
                writeText(options, node, where);
            }
            // Without a size of its own the node takes the picture's size, which requires the file
            // to be among the manifest's images. With one, that lookup is skipped, though the file
            // is still referred to the set.
            frame.size = size ? pairOf(node, "size", where, {0, 0}) : imageSize(file, where);
            // Width and height are written in both cases; this flag tells whether the size came
            // from the picture.
            addBool(options, "ignoreSize", size == nullptr);
            addNumber(options, "width", frame.size[0]);
            addNumber(options, "height", frame.size[1]);
        } else if (key == "label") {
            writeText(options, node, where);
            // The area goes only into the options. The label's frame keeps size zero, so its
            // children are placed without a shift.
            const std::array<double, 2> area = pairOf(node, "area", where, {0, 0});
            addNumber(options, "areaWidth", area[0]);
            addNumber(options, "areaHeight", area[1]);
        } else if (key == "bmfont") {
            const std::string font = requireString(node, "font", where);
            cJSON_AddItemToObject(options, "fileNameData", resource(font));
            m_set.refer(font, where);
            addString(options, "text", stringOf(node, "text", where));
            // Without a size no width, height or "ignoreSize" is written, and the frame stays at
            // zero.
            if (size) {
                frame.size = pairOf(node, "size", where, {0, 0});
                addBool(options, "ignoreSize", false);
                addNumber(options, "width", frame.size[0]);
                addNumber(options, "height", frame.size[1]);
            }
        } else if (key == "skeleton") {
            const std::string data = requireString(node, "data", where);
            // "data" is a path without extension: "hero/hero" refers to both "hero/hero.json" and
            // "hero/hero.atlas".
            m_set.refer(data + ".json", where);
            m_set.refer(data + ".atlas", where);
            JsonPtr custom(cJSON_CreateObject());
            addString(custom.get(), "JsonFile", data + ".json");
            addString(custom.get(), "AtlasFile", data + ".atlas");
            const std::string skin = stringOf(node, "skin", where);
            if (!skin.empty()) addString(custom.get(), "Skin", skin);
            const std::string animation = stringOf(node, "animation", where);
            // "loop" matters only together with an animation; without one it is neither read nor
            // checked.
            if (!animation.empty()) {
                addString(custom.get(), "Animation", animation);
                addBool(custom.get(), "AniLoop", boolOf(node, "loop", where, false));
            }
            // The skeleton's settings travel as JSON text inside a string option, so they are
            // printed here on their own. addString copies the text, which is why it can be freed
            // right after.
            char* text = cJSON_PrintUnformatted(custom.get());
            addString(options, "customProperty", text);
            cJSON_free(text);
            if (size) {
                // This size is written to the options but not to the frame, so children of a
                // skeleton count from its own origin whether or not it has a size.
                const std::array<double, 2> touch = pairOf(node, "size", where, {0, 0});
                addBool(options, "ignoreSize", false);
                addNumber(options, "width", touch[0]);
                addNumber(options, "height", touch[1]);
            }
        }
        const std::array<double, 2> at = pairOf(node, "at", where, {0, 0});
        // In a parent of 200 by 100 with anchor 0.5, 0.5, the position 30, 20 becomes -70, -30.
        writeCommon(options, node, where, {at[0] - parent.size[0] * parent.anchor[0], at[1] - parent.size[1] * parent.anchor[1]},
                    frame.anchor);
        // Stores the parent's frame, not the node's own, because keyframes move the node in its
        // parent's coordinates.
        m_parents[name] = parent;
        // Comes after all short-form options so that the raw ones win. The frame is already fixed,
        // so a raw "width" does not change where the children are placed.
        mergeRawOptions(options, node, where);
        writeChildren(tree.get(), cJSON_GetObjectItemCaseSensitive(node, "children"), frame, where);
        return tree;
    }

    // Shared by the root and all other nodes. The caller passes the position already converted,
    // since only it knows whether there is a parent.
    void writeCommon(cJSON* options, const cJSON* node, const std::string& where, std::array<double, 2> position,
                     std::array<double, 2> anchor) {
        addNumber(options, "x", position[0]);
        addNumber(options, "y", position[1]);
        addNumber(options, "anchorPointX", anchor[0]);
        addNumber(options, "anchorPointY", anchor[1]);
        const std::array<double, 2> scale = pairOf(node, "scale", where, {1, 1});
        addNumber(options, "scaleX", scale[0]);
        addNumber(options, "scaleY", scale[1]);
        addNumber(options, "rotation", numberOf(node, "rotation", where, 0));
        addNumber(options, "ZOrder", numberOf(node, "z", where, 0));
        addNumber(options, "tag", numberOf(node, "tag", where, 0));
        addBool(options, "visible", boolOf(node, "visible", where, true));
        writeLook(options, node, where);
        const std::string flip = stringOf(node, "flip", where);
        // Without "flip" neither member is written; with it both are, so "x" also writes flipY as
        // false.
        if (!flip.empty()) {
            if (flip != "x" && flip != "y" && flip != "xy") throw ManifestError(where, "\"flip\" is \"x\", \"y\" or \"xy\"");
            addBool(options, "flipX", flip.find('x') != std::string::npos);
            addBool(options, "flipY", flip.find('y') != std::string::npos);
        }
    }

    // "opacity" (0 to 255) and "tint" ("rrggbb"): how a picture or a text
    // shows, as the editor's colour options give it.
    static void writeLook(cJSON* options, const cJSON* node, const std::string& where) {
        // Tests for presence so that an absent opacity writes no option at all, rather than the
        // value 255.
        if (cJSON_GetObjectItemCaseSensitive(node, "opacity")) {
            const double opacity = numberOf(node, "opacity", where, 255);
            // Written as a negated range, which would also refuse a value that is not a number.
            if (!(opacity >= 0 && opacity <= 255)) throw ManifestError(where, "\"opacity\" lies from 0 to 255");
            addNumber(options, "opacity", opacity);
        }
        const std::string tint = stringOf(node, "tint", where);
        if (tint.empty()) return;
        Rgba color;
        try {
            color = parseColor(tint);
        } catch (const std::invalid_argument& error) {
            throw ManifestError(where, error.what());
        }
        // Six digits parse with alpha 255, so they pass, and so do eight digits ending in "ff".
        // Any other alpha is refused instead of being dropped.
        if (color.a != 255) throw ManifestError(where, "\"tint\" is \"rrggbb\"; \"opacity\" gives the alpha");
        addNumber(options, "colorR", color.r);
        addNumber(options, "colorG", color.g);
        addNumber(options, "colorB", color.b);
    }

    // "options" in the manifest: editor options written as they stand, for
    // what the short form does not cover.
    void mergeRawOptions(cJSON* options, const cJSON* node, const std::string& where) {
        const cJSON* raw = cJSON_GetObjectItemCaseSensitive(node, "options");
        if (!raw) return;
        if (!cJSON_IsObject(raw)) throw ManifestError(where, "\"options\" must be an object");
        for (const cJSON* item = raw->child; item; item = item->next) {
            // cJSON appends without looking for an existing key, so the old member has to go first
            // or the object would hold the key twice. Deleting an absent key does nothing.
            cJSON_DeleteItemFromObjectCaseSensitive(options, item->string);
            // A deep copy is added, because the original item still belongs to the manifest's
            // tree.
            cJSON_AddItemToObject(options, item->string, cJSON_Duplicate(item, true));
        }
    }

    // Serves labels and buttons. The font size is always written, 20 by default, while empty text
    // and font names leave their members out.
    void writeText(cJSON* options, const cJSON* node, const std::string& where) {
        const std::string text = stringOf(node, "text", where);
        if (!text.empty()) addString(options, "text", text);
        addNumber(options, "fontSize", numberOf(node, "fontSize", where, 20));
        const std::string font = stringOf(node, "fontName", where);
        if (!font.empty()) addString(options, "fontName", font);
    }

    // The new object has no owner yet; the caller must attach it to a tree.
    static cJSON* resource(const std::string& path) {
        cJSON* object = cJSON_CreateObject();
        addString(object, "path", path);
        return object;
    }

    // Writing the path and referring to it happen together, so a picture named in the layout
    // cannot escape the reference check.
    void addImage(cJSON* options, const char* key, const std::string& file, const std::string& where) {
        cJSON_AddItemToObject(options, key, resource(file));
        m_set.refer(file, where);
    }

    // Knows only pictures from the manifest's images; a file that another maker adds has no size
    // here and is refused.
    std::array<double, 2> imageSize(const std::string& file, const std::string& where) const {
        const auto it = m_images.find(file);
        if (it == m_images.end()) throw ManifestError(where, "\"" + file + "\" is not among the images");
        return {it->second.first, it->second.second};
    }

    // Returns a node that the caller must attach. Until the end the unique_ptr holds it, so a bad
    // frame frees what was built so far.
    cJSON* animatedNode(const cJSON* entry, const std::string& where) {
        const std::string name = requireString(entry, "node", where);
        const auto parent = m_parents.find(name);
        if (parent == m_parents.end()) throw ManifestError(where, "no node \"" + name + "\" in " + m_file);
        const Frame& frame = parent->second;
        JsonPtr node(cJSON_CreateObject());
        cJSON* out = node.get();
        addString(out, "name", name);
        addNumber(out, "ActionTag", numberOf(entry, "tag", where, 0));
        cJSON* frames = addArray(out, "actionframelist");
        const cJSON* key = nullptr;
        cJSON_ArrayForEach(key, cJSON_GetObjectItemCaseSensitive(entry, "frames")) {
            cJSON* written = cJSON_CreateObject();
            // Attached at once, so the tree owns the frame if a read below throws.
            cJSON_AddItemToArray(frames, written);
            addNumber(written, "frameid", numberOf(key, "frame", where, 0));
            const std::array<double, 2> at = requirePair(key, "at", where);
            // The same conversion as for the node itself. A keyframe at 30, 20 in a centred parent
            // of 200 by 100 gives -70, -30, so a frame that repeats the node's "at" leaves it in
            // place.
            addNumber(written, "positionx", at[0] - frame.size[0] * frame.anchor[0]);
            addNumber(written, "positiony", at[1] - frame.size[1] * frame.anchor[1]);
            const std::array<double, 2> scale = pairOf(key, "scale", where, {1, 1});
            addNumber(written, "scalex", scale[0]);
            addNumber(written, "scaley", scale[1]);
            addNumber(written, "rotation", numberOf(key, "rotation", where, 0));
            addNumber(written, "opacity", numberOf(key, "opacity", where, 255));
            addNumber(written, "tweenType", numberOf(key, "tween", where, 0));
        }
        // The loop does nothing for an absent or an empty list, so both end here.
        if (!frames->child) throw ManifestError(where, "\"" + name + "\" has no frames");
        return node.release();
    }

    const std::string& m_file;
    const ImageSizes& m_images;
    AssetSet& m_set;
    std::set<std::string> m_names;
    // Maps a node's name to the frame of its parent. Filled by writeNode and read by animatedNode.
    std::map<std::string, Frame> m_parents;
};

}  // namespace

std::string makeLayout(const cJSON* entry, const std::string& where, const ImageSizes& images, AssetSet& set) {
    const std::string file = requireString(entry, "file", where);
    if (!file.ends_with(".json")) throw ManifestError(where, "\"" + file + "\": layouts are JSON files");
    LayoutWriter writer(file, images, set);
    JsonPtr layout(cJSON_CreateObject());
    cJSON_AddItemToObject(layout.get(), "textures", cJSON_CreateArray());
    cJSON_AddItemToObject(layout.get(), "texturesPng", cJSON_CreateArray());
    // This call also fills the parent frames that the animations below look up, so the two steps
    // cannot be swapped.
    cJSON_AddItemToObject(layout.get(), "widgetTree", writer.root(entry, where + " \"" + file + "\"").release());
    const cJSON* animations = cJSON_GetObjectItemCaseSensitive(entry, "animations");
    // The "animation" member exists only when the entry has "animations"; an empty list still
    // writes a block with an empty action list.
    if (animations) cJSON_AddItemToObject(layout.get(), "animation", writer.animations(animations, where).release());
    return printJson(layout.get());
}

}  // namespace assetgen
