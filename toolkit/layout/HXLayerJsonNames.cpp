// The layout's name registry: lookups by name, index and node, typed
// lookups, and replacing, removing and adding registered nodes.
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/scroll/HXScrollLayer.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXButton.h"
#include "toolkit/touch/HXSprite.h"

// A scan from the front, which is why the first of several equal names wins. The index also
// addresses m_nodes, which runs parallel to m_names, and it holds only until an earlier entry is
// removed.
int HXLayerJson::getSubNodeIndexByKey(std::string_view name) const {
    for (size_t i = 0; i < m_names.size(); ++i) {
        if (m_names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

eng::Node* HXLayerJson::getSubNodeByIndex(int index) const {
    // The lower bound also takes in the -1 of a failed name lookup, so getSubNodeByKey can chain
    // the two calls without a check of its own.
    return index >= 0 && index < getSubNodeCount() ? m_nodes[index].get() : nullptr;
}

const char* HXLayerJson::getSubKeyByIndex(int index) const {
    // The text belongs to the registry. Adding or removing entries can move the strings, so
    // callers should not keep the pointer across such a change.
    return index >= 0 && index < getSubNodeCount() ? m_names[index].c_str() : nullptr;
}

const char* HXLayerJson::getSubKeyByNode(const eng::Node* node) const {
    // Entries whose node has been destroyed read as null, so without this check a null argument
    // would match the first of them.
    if (!node) return nullptr;
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        if (m_nodes[i].get() == node) return m_names[i].c_str();
    }
    return nullptr;
}

eng::Node* HXLayerJson::getSubNodeByKey(std::string_view name) const {
    // Only the first entry of the name counts. If its node has been destroyed the answer is null,
    // even when a later entry of that name still has one.
    return getSubNodeByIndex(getSubNodeIndexByKey(name));
}

HXSprite* HXLayerJson::getSubSpriteByKey(std::string_view name) const {
    // The cast passes null through, so an unknown name, a destroyed node and a node of another
    // class all give null. The typed lookups below work the same way.
    return dynamic_cast<HXSprite*>(getSubNodeByKey(name));
}

HXLayer* HXLayerJson::getSubLayerByKey(std::string_view name) const {
    return dynamic_cast<HXLayer*>(getSubNodeByKey(name));
}

HXButton* HXLayerJson::getSubButtonByKey(std::string_view name) const {
    return dynamic_cast<HXButton*>(getSubNodeByKey(name));
}

eng::LabelTTF* HXLayerJson::getSubLabelByKey(std::string_view name) const {
    return dynamic_cast<eng::LabelTTF*>(getSubNodeByKey(name));
}

HXSkeletonAnimation* HXLayerJson::getSubSkeletonByKey(std::string_view name) const {
    return dynamic_cast<HXSkeletonAnimation*>(getSubNodeByKey(name));
}

eng::LabelBMFont* HXLayerJson::getSubLabelBMFontByKey(std::string_view name) const {
    return dynamic_cast<eng::LabelBMFont*>(getSubNodeByKey(name));
}

HXScrollLayer* HXLayerJson::getSubScrollLayerByKey(std::string_view name) const {
    return dynamic_cast<HXScrollLayer*>(getSubNodeByKey(name));
}

void HXLayerJson::replaceSubNode(std::string_view name, eng::Node* newNode, bool copyTransform) {
    const int index = getSubNodeIndexByKey(name);
    eng::Node* old = getSubNodeByIndex(index);
    // Replacing a node by itself must stop here, because the steps below would end by removing it
    // from its parent.
    if (!old || !newNode || newNode == old) return;
    if (copyTransform) {
        newNode->setPosition(old->getPosition());
        newNode->setScale(old->getScale());
        newNode->setRotation(old->getRotation());
    }
    // An old node without a parent leaves nothing to swap in the tree; only the registry entry
    // changes.
    if (eng::Node* parent = old->getParent()) {
        // The new node may be a child elsewhere; it moves here.
        const eng::RefPtr<eng::Node> keep(newNode);
        // The former parent may hold the last reference to the new node; `keep` carries it over
        // until addChild takes it.
        newNode->removeFromParentAndCleanup(false);
        parent->addChild(newNode, old->getZOrder(), old->getTag());
        // This may destroy the old node, so its z-order and tag are read before it and nothing may
        // use `old` after it.
        old->removeFromParentAndCleanup(true);
    }
    // The same slot is reused, so name and index stay valid. The reference is weak: a new node
    // that got no parent here must be kept alive by the caller.
    m_nodes[index].reset(newNode);
}

void HXLayerJson::removeSubNode(std::string_view name, bool cleanup) {
    const int index = getSubNodeIndexByKey(name);
    if (index < 0) return;
    // A node already destroyed is passed over, and its entry still goes.
    if (eng::Node* node = m_nodes[index].get()) node->removeFromParentAndCleanup(cleanup);
    // Both vectors lose the same position to stay in step. Later indexes drop by one, and a later
    // entry of the same name can now be found.
    m_names.erase(m_names.begin() + index);
    m_nodes.erase(m_nodes.begin() + index);
}

void HXLayerJson::addSubNode(const std::string& name, eng::Node* node) {
    // Appended at the end, so an existing entry of the same name still wins. The registry holds
    // only a weak reference, so something else has to own the node.
    m_names.push_back(name);
    m_nodes.emplace_back(node);
}

void HXLayerJson::setSubNodeOnClick(std::string_view name, eng::Ref* target, HXTouchHandler callback,
                                    int clickEffect, int touchPriority, bool swallow) {
    HXBase* hx = HXBase::convertToHXBase(getSubNodeByKey(name));
    if (!hx) return;
    hx->setOnClick(target, callback);
    // The loader switches the effect off for images, panels, skeletons and buttons with a pressed
    // image, so a caller who wants it on those passes 1.
    if (clickEffect == 0) {
        hx->noClickMoveEffect();
    } else if (clickEffect == 1) {
        hx->defaultClickMoveEffect();
    }
    hx->swallowsTouches = swallow;
    hx->touchPriority = touchPriority;
}
