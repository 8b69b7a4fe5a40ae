#pragma once

#include <cjson/cJSON.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/layout/HXJsonAnimation.h"
#include "toolkit/layout/JsonNodeType.h"
#include "toolkit/touch/HXLayer.h"

namespace eng {
class Action;
class FiniteTimeAction;
class LabelBMFont;
class LabelTTF;
}  // namespace eng
class HXButton;
class HXScrollLayer;
class HXSkeletonAnimation;
class HXSprite;

// A touchable layer built from one UI-editor layout file: the node tree of
// the file under itself, every node registered under its layout name (depth
// first, a node before its children; names may repeat and the first wins),
// each toolkit node's layout position, rotation, scale and z-order saved,
// and the file's named keyframe animations. A file that cannot be read or
// parsed, or has no "widgetTree", gives no layer and a log line; parts that
// cannot be built (an unknown kind, a skeleton without its files) are left
// out with their subtrees, and a missing image shows a stand-in.
class HXLayerJson : public HXLayer {
public:
    // Runs the virtual initFromJsonFile (so a subclass's override runs).
    static HXLayerJson* create(const std::string& file);
    HXLayerJson();
    ~HXLayerJson() override;

    // An empty, autoreleased node for a kind, or null; the loader calls it.
    virtual eng::Node* createJsonNodeByType(int kind, const char* skeletonFile, const char* atlasFile,
                                            bool horizontal);
    // Loads the file into this layer; false (with a log line) when the layer
    // cannot be initialised or the file cannot be read or parsed or has no
    // "widgetTree". Subclasses call it first, then look their nodes up.
    virtual bool initFromJsonFile(const std::string& file);

    // The kind of a node object by its "classname"; 0 when missing or unknown.
    static int getJsonNodeType(const cJSON* node);
    // The "path" text of the resource object under the key, or null.
    static const char* getJsonOptionsPath(const cJSON* options, const char* key);

    // ---- registered nodes; names compare exactly. A node destroyed since
    // (removed or replaced together with its parent) reads as null.
    int getSubNodeCount() const { return static_cast<int>(m_names.size()); }
    int getSubNodeIndexByKey(std::string_view name) const;
    eng::Node* getSubNodeByIndex(int index) const;
    // Null for an index out of range.
    const char* getSubKeyByIndex(int index) const;
    // The name the node was first registered under, or null.
    const char* getSubKeyByNode(const eng::Node* node) const;
    eng::Node* getSubNodeByKey(std::string_view name) const;
    // The named node when it is of the class (or derives from it), else null.
    HXSprite* getSubSpriteByKey(std::string_view name) const;
    HXLayer* getSubLayerByKey(std::string_view name) const;
    HXButton* getSubButtonByKey(std::string_view name) const;
    eng::LabelTTF* getSubLabelByKey(std::string_view name) const;
    HXSkeletonAnimation* getSubSkeletonByKey(std::string_view name) const;
    eng::LabelBMFont* getSubLabelBMFontByKey(std::string_view name) const;
    HXScrollLayer* getSubScrollLayerByKey(std::string_view name) const;

    // Puts the new node in the named node's place: its parent, z-order and
    // tag (with copyTransform also its position, scale and rotation); the
    // old node goes with cleanup and the name finds the new one.
    void replaceSubNode(std::string_view name, eng::Node* newNode, bool copyTransform);
    // Removes the named node from its parent and drops its entry.
    void removeSubNode(std::string_view name, bool cleanup);
    // Registers the pair; the node is added to no parent.
    void addSubNode(const std::string& name, eng::Node* node);
    // Click callback, press effect (0 off, 1 default, other values kept),
    // swallowing and touch priority of the named node's mix-in; the priority
    // is stored directly, so a registered delegate keeps its own.
    void setSubNodeOnClick(std::string_view name, eng::Ref* target, HXTouchHandler callback, int clickEffect,
                           int touchPriority, bool swallow);
    const std::string& getJsonFileName() const { return m_jsonFileName; }

    // ---- keyframe animations by name; unknown names do nothing or answer
    // false or 0, and never add an entry
    void playAnimation(std::string_view name, bool stopAll);
    void playAllAnimation(bool stopAll);
    void stopAnimation(std::string_view name);
    void stopAllAnimation();
    bool isAnimationPlaying(std::string_view name) const;
    bool isAnimationLoop(std::string_view name) const;
    float getAnimationDuration(std::string_view name) const;
    // Every entry of the block's "actionlist".
    void readAllJsonAnimation(const cJSON* animation);
    // One animation object into the table (a later one of a name replaces
    // an earlier one).
    void readJsonAnimation(const cJSON* animation);
    // One node's action (its frames in sequence, repeated for ever when the
    // animation loops, under the entry's "ActionTag"), or null without frames;
    // raises `largestDuration` to the node's length.
    eng::Action* readJsonNodeAnimation(eng::Node* node, const cJSON* actionNode, bool loop, float unitTime,
                                       float& largestDuration);
    // One keyframe: move, rotation, scale and fade together over `duration`,
    // eased by its "tweenType".
    eng::FiniteTimeAction* readJsonNodeAnimationFrame(eng::Node* node, const cJSON* frame, float duration);

protected:
    // Applies a node object's options to `node` (made here for skeletons and
    // lists, when null) and builds its children; null when no node results.
    eng::Node* buildJsonNode(const cJSON* json, eng::Node* node);
    // The options of a node object: those of its kind (written to `kind`
    // first), then the common ones; registers the node.
    eng::Node* readJsonNodeOptions(const cJSON* json, eng::Node* node, int& kind);

private:
    eng::Node* makeJsonChild(const cJSON* json);
    void placeChild(eng::Node* parent, eng::Node* child) const;
    void shiftListItemsBelowTop(eng::Node* list) const;
    void loadSpriteSheets(const cJSON* root);
    // An image view's or button's image: a sprite frame when the sheets are
    // loaded, else a file; when it is missing, a log line and a stand-in of
    // the node's size.
    void initSpriteImage(HXSprite* sprite, const char* path, const eng::Size& size) const;
    const HXJsonAnimation* findAnimation(std::string_view name) const;

    std::vector<std::string> m_names;
    std::vector<eng::WeakRef<eng::Node>> m_nodes;
    bool m_spriteSheetsLoaded = false;
    std::map<std::string, std::unique_ptr<HXJsonAnimation>, std::less<>> m_animations;
    // Skeleton file -> the first node made from it (null: it could not be
    // read); only while a file loads.
    std::unique_ptr<std::map<std::string, eng::RefPtr<HXSkeletonAnimation>>> m_skeletonTable;
    std::string m_jsonFileName;
};
