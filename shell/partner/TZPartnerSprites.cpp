// The sprite copies and cuts of TZPartner: copies through the toolkit's
// sprite, cuts through an engine render texture read back into a texture.
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/containers/Array.h"
#include "engine/node/NodeWorld.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "shell/partner/TZPartner.h"
#include "toolkit/touch/HXSprite.h"

namespace {
// Two independent paths make sprites from sprites. Cutting poses the source itself over a
// half-size render texture, draws it twice and turns each drawing into a sprite with its own
// texture, so the source's anchor and position are borrowed and must be put back. Copying starts
// from the source's file name, carries over its placement and tags, and recurses through its
// children. A null source or a failed step gives null.
constexpr const char* kTag = "TZPartner";

// Draws the sprite, placed at `at` about its centre, alone into the cleared texture.
eng::Sprite* drawHalf(eng::Sprite* sprite, eng::RenderTexture* texture, const eng::Point& at) {
    sprite->setPosition(at);
    // Both halves share this texture; without the clear, the first would show through transparent
    // parts of the second.
    texture->clear(0, 0, 0, 0);
    texture->visitInto(sprite);
    return TZPartner::createSpriteFromRender(texture);
}
}  // namespace

// The pixels are read out to an image and uploaded as a new texture, so the sprite keeps its
// picture when the render texture is drawn over again.
eng::Sprite* TZPartner::createSpriteFromRender(eng::RenderTexture* renderTexture) {
    if (!renderTexture) return nullptr;
    eng::RefPtr<eng::Image> image = eng::RefPtr<eng::Image>::adopt(renderTexture->newImage(true));
    if (!image) return nullptr;
    eng::RefPtr<eng::Texture2D> texture = eng::RefPtr<eng::Texture2D>::adopt(new eng::Texture2D());
    if (!texture->initWithImage(image.get())) return nullptr;
    return eng::Sprite::createWithTexture(texture.get());
}

eng::Array* TZPartner::SplitSprite(eng::Sprite* sprite, bool sideBySide) {
    if (!sprite) return nullptr;
    const float w = sprite->getContentSize().width;
    const float h = sprite->getContentSize().height;
    const auto halfW = static_cast<int>(std::floor(sideBySide ? w / 2 : w));
    const auto halfH = static_cast<int>(std::floor(sideBySide ? h : h / 2));
    // A 1-pixel-wide sprite cut side by side gives 0.5, floored to 0, and is refused here.
    if (halfW < 1 || halfH < 1) {
        eng::logPrint(eng::LogPriority::Error, kTag, "cannot cut a %g x %g sprite in two", w, h);
        return nullptr;
    }
    eng::RenderTexture* texture = eng::RenderTexture::create(halfW, halfH);
    if (!texture) return nullptr;

    const eng::Point position = sprite->getPosition();
    const eng::Point anchor = sprite->getAnchorPoint();
    const bool visible = sprite->isVisible();
    // The positions below place the sprite's centre. For 100 x 60 side by side, the texture is 50
    // x 60: centre (50, 30) shows columns 0 to 50, centre (0, 30) shows 50 to 100.
    sprite->setAnchorPoint({0.5f, 0.5f});
    eng::Array* halves = eng::Array::createWithCapacity(2);
    // Left then right half, or top then bottom half, falls on the texture.
    eng::Sprite* first = drawHalf(sprite, texture, sideBySide ? eng::Point(w / 2, h / 2) : eng::Point(w / 2, 0));
    eng::Sprite* second = drawHalf(sprite, texture, sideBySide ? eng::Point(0, h / 2) : eng::Point(w / 2, h / 2));
    // Restored before the null check, so a failed half still leaves the source as it was.
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    sprite->setVisible(visible);
    if (!first || !second) return nullptr;
    halves->addObject(first);
    halves->addObject(second);
    return halves;
}

HXSprite* TZPartner::cloneHXSprite(HXSprite* sprite, bool withChildren) {
    if (!sprite) return nullptr;
    HXSprite* copy = HXSprite::create(sprite->getSpriteFileName());
    if (!copy) {
        eng::logPrint(eng::LogPriority::Error, kTag, "cannot copy the sprite of \"%s\"",
                      sprite->getSpriteFileName().c_str());
        return nullptr;
    }
    copy->setAnchorPoint(sprite->getAnchorPoint());
    copy->setPosition(sprite->getPosition());
    copy->setScaleX(sprite->getScaleX());
    copy->setScaleY(sprite->getScaleY());
    copy->setRotation(sprite->getRotation());
    copy->setVisible(sprite->isVisible());
    copy->setTag(sprite->getTag());
    copy->setUserTag(sprite->getUserTag());
    if (!withChildren) return copy;
    for (eng::Node* child : sprite->getChildren()) {
        // Only toolkit sprites are copied; other children stay behind.
        auto* childSprite = dynamic_cast<HXSprite*>(child);
        if (!childSprite) continue;
        // A child that cannot be copied is left out with its whole subtree, and the rest of the
        // copy goes on.
        if (HXSprite* childCopy = cloneHXSprite(childSprite, true)) copy->addChild(childCopy, child->getZOrder());
    }
    return copy;
}

HXSprite* TZPartner::cloneMoveableHXSprite(HXSprite* sprite, bool withChildren) {
    HXSprite* copy = cloneHXSprite(sprite, withChildren);
    if (!copy) return nullptr;
    copy->moveAble = true;
    // Replaces the parent-relative position taken over by the clone, and must come before the
    // position is saved.
    copy->setPosition(eng::worldPositionOf(sprite));
    copy->saveCurrentPosition();
    copy->setUserObject(sprite);
    return copy;
}
