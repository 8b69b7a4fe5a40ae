// Loading a UI-editor layout file into an HXLayerJson: the file, its sprite
// sheets, the node tree and the node kinds. The options of each node are in
// HXLayerJsonOptions.cpp, the name registry in HXLayerJsonNames.cpp and the
// keyframe animations in HXLayerJsonAnimations.cpp.
#include "toolkit/layout/HXLayerJson.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "toolkit/layout/HXJsonValues.h"
#include "toolkit/scroll/HXHScrollLayer.h"
#include "toolkit/scroll/HXVScrollLayer.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/skeleton/HXSkeletonDataCache.h"
#include "toolkit/touch/HXButton.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

// The message is printed as file name followed by `what`, so `what` has to read on from the name,
// as in "menu.json cannot be read".
void logLayout(const std::string& file, const char* what) {
    eng::logPrint(eng::LogPriority::Error, "HXUtils", "%s: %s %s", "initFromJsonFile", file.c_str(), what);
}

// The node belongs to this function until init succeeds. Only then does it go to the autorelease
// pool; a node that fails is deleted here directly, so the pool never holds it.
template <class T>
T* initialisedOrNull(T* node) {
    if (node->init()) return eng::autoreleased(node);
    delete node;
    return nullptr;
}

}  // namespace

HXLayerJson* HXLayerJson::create(const std::string& file) {
    auto* layer = new HXLayerJson();
    return eng::autoreleasedIfInit(layer, layer->initFromJsonFile(file));
}

// Constructor and destructor are defined in this file because the header only forward-declares
// HXSkeletonAnimation, while the skeleton table holds RefPtrs to it. Here the full type is known.
HXLayerJson::HXLayerJson() = default;

HXLayerJson::~HXLayerJson() = default;

// The kind is the position in the table plus one, so "Panel" gives 1, "Label" at index 3 gives 4
// and "PageView" gives 9. The names must therefore stay in the order of the JsonNodeType values
// that the switches use. The comparison is case-sensitive.
int HXLayerJson::getJsonNodeType(const cJSON* node) {
    static constexpr const char* kClassNames[] = {"Panel",       "ImageView",  "Button",   "Label",   "RZSpineView",
                                                  "LabelBMFont", "ScrollView", "ListView", "PageView"};
    const char* classname = hxjson::text(node, "classname");
    if (!classname) return JsonNodeTypeNone;
    for (size_t i = 0; i < std::size(kClassNames); ++i) {
        if (std::strcmp(classname, kClassNames[i]) == 0) return static_cast<int>(i) + 1;
    }
    return JsonNodeTypeNone;
}

const char* HXLayerJson::getJsonOptionsPath(const cJSON* options, const char* key) {
    return hxjson::text(hxjson::member(options, key), "path");
}

bool HXLayerJson::initFromJsonFile(const std::string& file) {
    if (!HXLayer::init()) return false;
    m_jsonFileName = file;
    // Children and registry are emptied before the file is read, so a load that fails afterwards
    // leaves no nodes of an earlier one behind.
    removeAllChildrenWithCleanup(true);
    m_names.clear();
    m_nodes.clear();

    const std::optional<std::string> text = eng::FileUtils::shared().getFileData(file);
    if (!text) {
        logLayout(file, "cannot be read");
        return false;
    }
    // Parsing by length needs no terminating zero in the file data. The cJSON pointers handed to
    // the steps below point into this document and must not be kept after this function returns.
    const hxjson::Document root(cJSON_ParseWithLength(text->data(), text->size()));
    // This also catches text that does not parse: cJSON then gives null, which is not an object.
    if (!cJSON_IsObject(root.get())) {
        logLayout(file, "is not a JSON object");
        return false;
    }
    const cJSON* widgetTree = hxjson::member(root.get(), "widgetTree");
    if (!cJSON_IsObject(widgetTree)) {
        logLayout(file, "has no \"widgetTree\"");
        return false;
    }

    // The order matters. initSpriteImage chooses between sprite frames and files by the flag set
    // here, and the animations look up their nodes by name, so the tree has to be registered
    // before they are read.
    loadSpriteSheets(root.get());
    // createJsonNodeByType shares skeletons through this table only while it exists. Resetting it
    // after the load drops the table's references to the nodes.
    m_skeletonTable = std::make_unique<std::map<std::string, eng::RefPtr<HXSkeletonAnimation>>>();
    // The top node of the file is this layer itself: its options are applied to `this`, and no
    // entry is registered for it.
    buildJsonNode(widgetTree, this);
    readAllJsonAnimation(hxjson::member(root.get(), "animation"));
    m_skeletonTable.reset();
    return true;
}

void HXLayerJson::loadSpriteSheets(const cJSON* root) {
    const cJSON* plists = hxjson::member(root, "textures");
    const cJSON* images = hxjson::member(root, "texturesPng");
    const int count = hxjson::arraySize(root, "textures");
    // Plists and images are paired by position, so lists of different lengths cannot be matched
    // and nothing is loaded. The flag then stays false and image paths are taken as files.
    if (count < 1 || count != hxjson::arraySize(root, "texturesPng")) return;
    m_spriteSheetsLoaded = true;
    // Sheet names are relative to the layout file. They are appended to the folder with nothing in
    // between, so the folder text has to bring its own separator.
    const std::string folder = HXUtils::getFilePath(m_jsonFileName.c_str());
    const cJSON* image = images->child;
    for (const cJSON* plist = plists->child; plist && image; plist = plist->next, image = image->next) {
        const char* plistName = hxjson::toText(plist);
        const char* imageName = hxjson::toText(image);
        if (!plistName || !imageName) {
            logLayout(m_jsonFileName, "names a sprite sheet that is not a text");
            continue;
        }
        eng::SpriteFrameCache::shared().addSpriteFramesWithFile(folder + plistName, folder + imageName);
    }
}

// ---- the tree

eng::Node* HXLayerJson::buildJsonNode(const cJSON* json, eng::Node* node) {
    int kind = JsonNodeTypeNone;
    // A null node comes back as one made from the options, and `kind` is filled in on the way.
    // Registration happens in this call, before the children are built, which gives the
    // depth-first order of the registry.
    node = readJsonNodeOptions(json, node, kind);
    if (!node) return nullptr;
    const cJSON* children = hxjson::member(json, "children");
    if (cJSON_IsArray(children)) {
        for (const cJSON* entry = children->child; entry; entry = entry->next) {
            eng::Node* child = makeJsonChild(entry);
            // An entry that gives no node is skipped with everything below it; its siblings are
            // still built.
            if (!child) continue;
            node->addChild(child);
            // The child's own subtree is complete by now, but its position is still the raw one
            // from the file, because the offset depends on the parent.
            placeChild(node, child);
        }
    }
    // The three list kinds have the highest values, so one comparison covers them. The cast is
    // still needed: the top node is this layer whatever its "classname" says, and then there is no
    // list to set up.
    auto* list = kind >= JsonNodeTypeScrollView ? dynamic_cast<HXScrollLayer*>(node) : nullptr;
    if (list) {
        // The list is initialised last, once its items have been added, placed and, where needed,
        // shifted.
        if (kind == JsonNodeTypeListView && !list->isHScrollbox()) shiftListItemsBelowTop(list);
        list->initWithSubNodes(list->isClipAreaEnabled());
    }
    return node;
}

eng::Node* HXLayerJson::makeJsonChild(const cJSON* json) {
    const int kind = getJsonNodeType(json);
    switch (kind) {
        case JsonNodeTypeNone:
            return nullptr;
        // Skeletons need their file names and lists their direction before they can be created,
        // and both are in the options. They start as null, and readJsonNodeOptions makes them.
        case JsonNodeTypeRZSpineView:
        case JsonNodeTypeScrollView:
        case JsonNodeTypeListView:
        case JsonNodeTypePageView:
            return buildJsonNode(json, nullptr);
        default: {
            eng::Node* node = createJsonNodeByType(kind, nullptr, nullptr, false);
            return node ? buildJsonNode(json, node) : nullptr;
        }
    }
}

// "x" and "y" count from the parent's anchor point.
void HXLayerJson::placeChild(eng::Node* parent, eng::Node* child) const {
    // With a parent of 200 x 100 anchored at (0.5, 0.5), a child at (10, -20) in the file ends up
    // at (110, 30). readJsonNodeAnimationFrame adds the same offset to its targets, so the two
    // must change together.
    const eng::Size& size = parent->getContentSize();
    const eng::Point& anchor = parent->getAnchorPoint();
    const eng::Point& at = child->getPosition();
    child->setPosition(at.x + size.width * anchor.x, at.y + size.height * anchor.y);
    // The options step saved the position before the offset was added; this replaces it with the
    // final one.
    if (HXBase* hx = HXBase::convertToHXBase(child)) hx->saveCurrentPosition();
}

// A vertical list whose first item reaches above its top moves all its
// items down by the excess.
void HXLayerJson::shiftListItemsBelowTop(eng::Node* list) const {
    if (list->getChildrenCount() == 0) return;
    const eng::Node* first = list->getChildren().front();
    // The top edge depends on the item's anchor: y 190, height 40 and anchor 0.5 give 190 + 20 =
    // 210. In a list 200 high the excess is 10, and each item moves down by 10.
    const float top = first->getPosition().y + first->getContentSize().height * (1 - first->getAnchorPoint().y);
    const float excess = top - list->getContentSize().height;
    // Written as a negation so that a NaN excess also leaves the items alone.
    if (!(excess > 0)) return;
    for (eng::Node* child : list->getChildren()) {
        child->setPosition(child->getPosition().x, child->getPosition().y - excess);
        if (HXBase* hx = HXBase::convertToHXBase(child)) hx->saveCurrentPosition();
    }
}

// ---- node kinds

eng::Node* HXLayerJson::createJsonNodeByType(int kind, const char* skeletonFile, const char* atlasFile,
                                             bool horizontal) {
    // `horizontal` matters only for the list kinds and the two file names only for skeletons,
    // which leave the switch for the lookup below it.
    switch (kind) {
        case JsonNodeTypePanel:
            return initialisedOrNull(new HXLayer());
        case JsonNodeTypeImageView:
            return HXSprite::create();
        case JsonNodeTypeButton:
            return HXButton::create();
        case JsonNodeTypeLabel:
            return eng::LabelTTF::create();
        case JsonNodeTypeLabelBMFont:
            return eng::LabelBMFont::create();
        case JsonNodeTypeScrollView:
        case JsonNodeTypeListView:
        case JsonNodeTypePageView:
            if (horizontal) return initialisedOrNull(new HXHScrollLayer());
            return initialisedOrNull(new HXVScrollLayer());
        case JsonNodeTypeRZSpineView:
            break;
        default:
            return nullptr;
    }
    if (!skeletonFile || !atlasFile) return nullptr;
    // Skeleton data already in the shared cache is preferred; the atlas file is then not used.
    if (HXSkeletonData* cached = HXSkeletonDataCache::getInstance()->getSkeletonData(skeletonFile))
        return HXSkeletonAnimation::createWithData(cached);
    // Outside a load there is no table, so the file is read for this one node.
    if (!m_skeletonTable) return HXSkeletonAnimation::createWithFile(skeletonFile, atlasFile, 1.0f);
    // Each skeleton file is read once per layout, and a file that could not
    // be read is not tried again.
    const auto [entry, first] = m_skeletonTable->try_emplace(skeletonFile);
    // try_emplace has just put a null entry in the table. If the read fails it stays null and
    // marks the file as tried. The first node goes into the tree itself and later ones are cloned
    // from it. The key is the skeleton file alone.
    if (first) {
        entry->second = HXSkeletonAnimation::createWithFile(skeletonFile, atlasFile, 1.0f);
        return entry->second.get();
    }
    return entry->second ? entry->second->cloneWithSkeletonData(false, false) : nullptr;
}
