// The options of one layout node: what each kind reads of its own, then the
// placement, tag and visibility every kind reads, and the node's name.
#include <cjson/cJSON.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "toolkit/layout/HXJsonValues.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/scroll/HXScrollLayer.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXButton.h"
#include "toolkit/touch/HXSprite.h"

namespace {

// The values index the key names in optionKeys, so an option is added at the same place in both
// lists, before Count.
enum class Opt {
    ZOrder, X, Y, ScaleX, ScaleY, AnchorPointX, AnchorPointY, Rotation, Tag, Visible, Name,
    FlipX, FlipY, IgnoreSize, Width, Height, ClipAble, EditorClipAble, Direction,
    FileNameData, NormalData, PressedData, DisabledData,
    ColorR, ColorG, ColorB, Opacity, Text, TextColorR, TextColorG, TextColorB, FontSize, FontName,
    AreaWidth, AreaHeight, HAlignment, VAlignment, CustomProperty,
    Count
};

using OptionKeys = hxjson::KeySet<Opt, static_cast<size_t>(Opt::Count)>;

const OptionKeys& optionKeys() {
    static const OptionKeys keys{
        "ZOrder", "x", "y", "scaleX", "scaleY", "anchorPointX", "anchorPointY", "rotation", "tag", "visible", "name",
        "flipX", "flipY", "ignoreSize", "width", "height", "clipAble", "editorClipAble", "direction",
        "fileNameData", "normalData", "pressedData", "disabledData",
        "colorR", "colorG", "colorB", "opacity", "text", "textColorR", "textColorG", "textColorB", "fontSize",
        "fontName", "areaWidth", "areaHeight", "hAlignment", "vAlignment", "customProperty"};
    return keys;
}

// A node's options, looked up once.
class Options {
public:
    // Indexes the object's members once, and the accessors then read by key. The items point into
    // the parsed document, so an Options must not outlive it.
    explicit Options(const cJSON* options) : m_items(optionKeys().index(options)) {}

    const cJSON* item(Opt key) const { return OptionKeys::get(m_items, key); }
    float number(Opt key, float absent) const { return hxjson::toFloat(item(key), absent); }
    int integer(Opt key, int absent) const { return hxjson::toInt(item(key), absent); }
    bool boolean(Opt key, bool absent) const { return hxjson::toBool(item(key), absent); }
    const char* text(Opt key) const { return hxjson::toText(item(key)); }
    // For options that are resource objects: the file or frame name is in their "path" member.
    const char* path(Opt key) const { return hxjson::text(item(key), "path"); }
    eng::Color3B color(Opt r, Opt g, Opt b) const {
        // A missing component counts as 255, so a node without colour options is white.
        return {hxjson::toByte(item(r), 255), hxjson::toByte(item(g), 255), hxjson::toByte(item(b), 255)};
    }
    uint8_t opacity() const { return hxjson::toByte(item(Opt::Opacity), 255); }
    // "width" x "height"; a side beyond float's range (which no drawing or
    // clipping can use) counts as 0.
    eng::Size size() const { return {finite(number(Opt::Width, 0)), finite(number(Opt::Height, 0))}; }
    // True when absent: the size in the file is applied only where "ignoreSize" is explicitly
    // false.
    bool ignoresSize() const { return boolean(Opt::IgnoreSize, true); }

private:
    static float finite(float value) { return std::isfinite(value) ? value : 0.0f; }

    OptionKeys::Items m_items;
};

void logOption(const char* what, const char* value) {
    // A null value, such as the name of an unnamed node, is printed as empty text, since "%s" must
    // not be given a null pointer.
    eng::logPrint(eng::LogPriority::Warn, "HXUtils", "%s: %s %s", "readJsonNodeOptions", what, value ? value : "");
}

// Text is drawn into a texture of the font size and box: sizes a layout
// cannot mean (not finite, below or beyond these) fall back to the defaults.
constexpr float kMaxFontSize = 512;
constexpr float kMaxTextBox = 4096;

float fontSizeOf(const Options& o) {
    const float size = o.number(Opt::FontSize, 20);
    // A NaN fails both comparisons and so falls through to the default along with zero, negative
    // and oversized values.
    if (size > 0 && size <= kMaxFontSize) return size;
    logOption("font size out of range, 20 used:", std::to_string(size).c_str());
    return 20;
}

// Zero is allowed, and a NaN is refused because it fails the comparisons.
bool textBoxSide(float side) { return side >= 0 && side <= kMaxTextBox; }

// A text without a box of its own is drawn as wide as its longest line and
// as tall as its lines. Where that could pass these sides (a glyph is about
// a font size wide at most, a line 1.25 font sizes tall), the text gets a
// box of that width, which wraps it, and of that height, which cuts it.
constexpr float kMaxFreeTextSide = 2048;

// A side of 0 in the result leaves that side free. At font size 20, one line of 150 characters is
// estimated at 3000 wide, which passes 2048: the width is fixed at 2048 and the line counts as
// two. Two lines need 2 * 20 * 1.25 = 50, so the height stays 0. Lengths are counted in bytes, so
// multi-byte characters make the estimate larger.
eng::Size freeTextBox(const std::string& text, float fontSize) {
    double widest = 0, lines = 0;
    // Running up to and including the size counts an empty text as one line, and so too the empty
    // line after a final line break. When no break is left, `end` is the size and the next start
    // ends the loop.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const double width = static_cast<double>(end - start) * fontSize;
        widest = std::max(widest, width);
        // An empty line still takes up one line of height.
        lines += std::max(1.0, std::ceil(width / kMaxFreeTextSide));
        start = end + 1;
    }
    return {widest > kMaxFreeTextSide ? kMaxFreeTextSide : 0,
            lines * fontSize * 1.25 > kMaxFreeTextSide ? kMaxFreeTextSide : 0};
}

// An engine alignment code as the file gives it; others fall back to the default.
template <class Alignment>
Alignment alignment(const Options& o, Opt key) {
    // Codes 0 to 2 are cast straight to the enum, so this relies on the engine's alignment values
    // using those numbers. An absent code is 1.
    const int code = o.integer(key, 1);
    if (code < 0 || code > 2) {
        logOption("alignment code out of range:", std::to_string(code).c_str());
        return static_cast<Alignment>(1);
    }
    return static_cast<Alignment>(code);
}

void readSpriteBlock(const Options& o, HXSprite* sprite) {
    sprite->setColor2(o.color(Opt::ColorR, Opt::ColorG, Opt::ColorB));
    sprite->setOpacity2(o.opacity());
    sprite->swallowsTouches = true;
    sprite->setFlipX(o.boolean(Opt::FlipX, false));
    sprite->setFlipY(o.boolean(Opt::FlipY, false));
    // readJsonNodeOptions calls this after loading the image, so a size the layout insists on is
    // set last.
    if (!o.ignoresSize()) sprite->setContentSize(o.size());
}

void readButton(const Options& o, HXButton* button) {
    // Font, size and box before the text: each change draws the title again.
    const float fontSize = fontSizeOf(o);
    button->setTitleFontSize(fontSize);
    // Without a font name the button keeps the font it already has.
    if (const char* font = o.text(Opt::FontName)) button->setTitleFont(font);
    if (const char* title = o.text(Opt::Text)) {
        // The box has to be set for this particular title and before it, or a very long title
        // would first be drawn at its full free size.
        if (eng::LabelTTF* label = button->getTitleControl()) label->setDimensions(freeTextBox(title, fontSize));
        button->setTitle(title);
    }
    button->setTitleColor(o.color(Opt::TextColorR, Opt::TextColorG, Opt::TextColorB));
    button->clickAble = true;
}

void readLabel(const Options& o, eng::LabelTTF* label) {
    const float areaWidth = o.number(Opt::AreaWidth, 0), areaHeight = o.number(Opt::AreaHeight, 0);
    const char* font = o.text(Opt::FontName);
    // A label without a "text" option keeps its current string, which would otherwise be lost when
    // the label is initialised again below.
    const std::string text = o.text(Opt::Text) ? o.text(Opt::Text) : label->getString();
    const float fontSize = fontSizeOf(o);
    eng::Size box = freeTextBox(text, fontSize);
    // Both sides must be given. An area of 300 x 0 is treated as no area, and the box estimated
    // from the text is used.
    if (areaWidth != 0 && areaHeight != 0) {
        // One bad side rejects the whole area: 5000 x 40 fails because 5000 is above 4096, and the
        // estimated box stays.
        if (textBoxSide(areaWidth) && textBoxSide(areaHeight)) {
            box = {areaWidth, areaHeight};
        } else {
            logOption("label box out of range, the text's own size used:", o.text(Opt::Name));
        }
    }
    // One drawing of the text with everything set.
    label->initWithString(text, font ? font : label->getFontName(), fontSize, box,
                          alignment<eng::TextHAlignment>(o, Opt::HAlignment),
                          alignment<eng::TextVAlignment>(o, Opt::VAlignment));
    // Colour, opacity and flips are no arguments of initWithString, so they are set separately
    // once the label has been initialised.
    label->setColor(o.color(Opt::ColorR, Opt::ColorG, Opt::ColorB));
    label->setOpacity(o.opacity());
    label->setFlipX(o.boolean(Opt::FlipX, false));
    label->setFlipY(o.boolean(Opt::FlipY, false));
}

void readBitmapLabel(const Options& o, eng::LabelBMFont* label) {
    label->setColor(o.color(Opt::ColorR, Opt::ColorG, Opt::ColorB));
    label->setOpacity(o.opacity());
    const char* text = o.text(Opt::Text);
    if (const char* font = o.path(Opt::FileNameData)) {
        // A missing text becomes an empty one, because the label still has to be initialised with
        // its font.
        if (!label->initWithString(text ? text : "", font)) logOption("bitmap font cannot be loaded:", font);
    } else {
        logOption("bitmap-font label without a font file", "");
        if (text) label->setString(text);
    }
    // Set after text and font, so that the layout's size is the last one given to the label.
    if (!o.ignoresSize()) label->setContentSize(o.size());
}

}  // namespace

void HXLayerJson::initSpriteImage(HXSprite* sprite, const char* path, const eng::Size& size) const {
    // The same path is a frame name or a file name depending on whether the layout brought sheets.
    // The one not chosen is not tried as a fallback.
    const bool shown = m_spriteSheetsLoaded ? sprite->initWithSpriteFrameName(path) : sprite->initWithFile(path);
    if (shown) return;
    eng::logPrint(eng::LogPriority::Warn, "HXUtils", "%s: %s %s in %s; a stand-in shows", "readJsonNodeOptions",
                  m_spriteSheetsLoaded ? "no sprite frame" : "no image", path, m_jsonFileName.c_str());
    sprite->showMissingImage(path, size);
}

eng::Node* HXLayerJson::readJsonNodeOptions(const cJSON* json, eng::Node* node, int& kind) {
    // Written first because buildJsonNode uses the kind after this call to recognise lists.
    kind = getJsonNodeType(json);
    const Options o(hxjson::member(json, "options"));
    switch (kind) {
        case JsonNodeTypeImageView:
        case JsonNodeTypeButton:
            // The cast can fail: the top node is this layer whatever its "classname", and a
            // subclass may create other classes. The options of the kind are then skipped, while
            // the common ones below still apply.
            if (auto* sprite = dynamic_cast<HXSprite*>(node)) {
                auto* button = kind == JsonNodeTypeButton ? dynamic_cast<HXButton*>(sprite) : nullptr;
                // A button keeps its image under "normalData", an image view under "fileNameData".
                const char* image = o.path(button ? Opt::NormalData : Opt::FileNameData);
                if (button && image) button->setNormalFileName(image);
                // The editor writes the image's size even where the node ignores it.
                if (image) initSpriteImage(sprite, image, o.size());
                if (button) {
                    if (const char* pressed = o.path(Opt::PressedData)) {
                        // A button with a pressed image shows the press by that image, so the move
                        // effect is switched off. Without one it keeps the effect it was created
                        // with.
                        button->setSelectedFileName(pressed);
                        button->noClickMoveEffect();
                    }
                    if (const char* disabled = o.path(Opt::DisabledData)) button->setDisabledFileName(disabled);
                    readButton(o, button);
                } else {
                    sprite->noClickMoveEffect();
                }
                readSpriteBlock(o, sprite);
            }
            break;
        case JsonNodeTypePanel:
            if (auto* panel = dynamic_cast<HXLayer*>(node)) {
                const eng::Size size = o.size();
                panel->setContentSize(size);
                // The clip rectangle starts at 0, 0 and has the panel's own size, so it is in the
                // panel's coordinates and does not depend on where the panel is placed.
                if (o.boolean(Opt::ClipAble, false)) panel->setClipArea({0, 0, size.width, size.height}, false);
                panel->noClickMoveEffect();
                panel->swallowsTouches = true;
            }
            break;
        case JsonNodeTypeScrollView:
        case JsonNodeTypeListView:
        case JsonNodeTypePageView: {
            // makeJsonChild passes null for lists. A node that is already there, such as the top
            // layer, is kept and gets only the common options.
            if (node) break;
            // Only direction 1 gives a vertical list; a missing direction counts as 2 and gives a
            // horizontal one.
            node = createJsonNodeByType(kind, nullptr, nullptr, o.integer(Opt::Direction, 2) != 1);
            auto* list = dynamic_cast<HXScrollLayer*>(node);
            // Returning null makes buildJsonNode leave out the list and its children, and no name
            // has been registered yet.
            if (!list) return nullptr;
            list->setContentSize(o.size());
            // The list puts its own bounds in place of the empty rectangle.
            if (o.boolean(Opt::EditorClipAble, false)) list->setClipArea(eng::Rect(), false);
            list->pageMode = kind == JsonNodeTypePageView;
            break;
        }
        case JsonNodeTypeLabel:
            if (auto* label = dynamic_cast<eng::LabelTTF*>(node)) readLabel(o, label);
            break;
        case JsonNodeTypeRZSpineView: {
            if (node) break;
            const char* property = o.text(Opt::CustomProperty);
            // The custom property is itself a JSON text inside a string, so it is parsed a second
            // time. `skeleton` and `atlas` point into this document, which must live until the end
            // of the case.
            const hxjson::Document settings(property ? cJSON_Parse(property) : nullptr);
            const char* skeleton = hxjson::text(settings.get(), "JsonFile");
            const char* atlas = hxjson::text(settings.get(), "AtlasFile");
            if (!skeleton || !atlas) {
                logOption("skeleton without \"JsonFile\" and \"AtlasFile\" left out:", o.text(Opt::Name));
                return nullptr;
            }
            // The call is virtual, so the result is checked to be a skeleton node before skeleton
            // methods are used on it.
            auto* skeletonNode = dynamic_cast<HXSkeletonAnimation*>(
                createJsonNodeByType(JsonNodeTypeRZSpineView, skeleton, atlas, false));
            if (!skeletonNode) return nullptr;
            node = skeletonNode;
            skeletonNode->noClickMoveEffect();
            // The skin is chosen before the animation starts. Both are optional, and a skeleton
            // without "Animation" is simply not started.
            if (const char* skin = hxjson::text(settings.get(), "Skin")) skeletonNode->setSkin(skin);
            if (const char* animation = hxjson::text(settings.get(), "Animation"))
                skeletonNode->playAnimation(animation, hxjson::boolean(settings.get(), "AniLoop", false), 0);
            break;
        }
        case JsonNodeTypeLabelBMFont:
            if (auto* label = dynamic_cast<eng::LabelBMFont*>(node)) readBitmapLabel(o, label);
            break;
        default:
            break;
    }
    // Still null here when no node was passed in and the kind does not make one.
    if (!node) return nullptr;

    node->setZOrder(o.integer(Opt::ZOrder, 0));
    // The position as the file gives it. For a child, placeChild adds the parent's offset after
    // this call.
    node->setPosition(o.number(Opt::X, 0), o.number(Opt::Y, 0));
    node->setScaleX(o.number(Opt::ScaleX, 1));
    node->setScaleY(o.number(Opt::ScaleY, 1));
    // The centre is the default. The anchor must be set before the children are built, because
    // placeChild measures their positions from it.
    node->setAnchorPoint({o.number(Opt::AnchorPointX, 0.5f), o.number(Opt::AnchorPointY, 0.5f)});
    node->setRotation(o.number(Opt::Rotation, 0));
    node->setTag(o.integer(Opt::Tag, 0));
    node->setVisible(o.boolean(Opt::Visible, true));
    // For a skeleton the layout's size sets the touchable area, not the content size.
    if (kind == JsonNodeTypeRZSpineView && !o.ignoresSize()) {
        if (auto* skeletonNode = dynamic_cast<HXSkeletonAnimation*>(node)) skeletonNode->setTouchAbleSize(o.size());
    }
    if (HXBase* hx = HXBase::convertToHXBase(node)) {
        // For the top node this position is final; for a child placeChild saves it again.
        // Rotation, scale and z-order are saved only here, so they must have been set above.
        hx->saveCurrentPosition();
        hx->saveCurrentRotate();
        hx->saveCurrentScale();
        hx->saveCurrentZOrder();
    }
    // The layer does not register itself, so a name given to the top node cannot be looked up.
    if (node != this) {
        const char* name = o.text(Opt::Name);
        // Name and node are added together, also for a node without a name, because an index must
        // mean the same entry in both vectors.
        m_names.emplace_back(name ? name : "");
        m_nodes.emplace_back(node);
    }
    return node;
}
