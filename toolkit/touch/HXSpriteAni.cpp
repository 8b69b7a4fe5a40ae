/*
 * Plays numbered image files as a frame animation on a sprite. initAni() builds m_animation and
 * must run before playAni(forever, restore, reverse) can start anything; the other playAni() takes
 * a ready action instead. Both mark their action with kAnimationTag, by which stopAni() finds it
 * again.
 */
#include "toolkit/touch/HXSpriteAni.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/sprites/Animate.h"
#include "toolkit/utils/HXUtils.h"

HXSpriteAni* HXSpriteAni::create(const std::string& fileName) {
    return makeAutoreleased<HXSpriteAni>([&](HXSpriteAni* s) { return s->initWithFile(fileName); });
}

HXSpriteAni::~HXSpriteAni() { m_animation.reset(); }

void HXSpriteAni::initAni(const char* prefix, int count, float delayPerUnit, unsigned loops,
                          bool restoreOriginalFrame, int firstNumber, int digits) {
    stopAllActions();
    m_animation.reset(eng::Animation::create());
    // With prefix walk, firstNumber 1, count 3 and digits 2 the names are walk01.png to
    // walk03.png. A file that cannot be loaded is logged and the loop goes on with the next
    // number.
    for (int i = 0; i < count; ++i) {
        const std::string name = HXUtils::createFileName(prefix, firstNumber + i, digits, nullptr);
        if (!m_animation->addSpriteFrameWithFileName(name))
            eng::logPrint(eng::LogPriority::Debug, "HXUtils", "%s: cannot load %s", "initAni", name.c_str());
    }
    m_animation->setDelayPerUnit(delayPerUnit);
    m_animation->setLoops(loops);
    m_animation->setRestoreOriginalFrame(restoreOriginalFrame);
}

// Through the sprite's own reload: it keeps the anchor point (a plain
// re-initialisation centres it, and the sprite would jump) and the stored
// opacity and tint, and a sprite-frame name stays a frame.
void HXSpriteAni::restoreToOriginalFrame() { loadSpriteTexture(m_spriteFileName, false); }

void HXSpriteAni::stopAni(bool restore) {
    stopActionByTag(kAnimationTag);
    if (restore) restoreToOriginalFrame();
}

void HXSpriteAni::playAni(bool forever, bool restore, bool reverse) {
    // Stopping first keeps two tagged animations from running together; the fades of HXSprite
    // carry no such tag and go on.
    stopAni(restore);
    if (!m_animation) return;
    eng::ActionInterval* animate = eng::Animate::create(m_animation.get());
    if (reverse) animate = animate->reverse();
    eng::Action* action = forever ? static_cast<eng::Action*>(eng::RepeatForever::create(animate)) : animate;
    action->setTag(kAnimationTag);
    runAction(action);
}

void HXSpriteAni::playAni(eng::Action* action, bool restore) {
    stopAni(restore);
    if (!action) return;
    action->setTag(kAnimationTag);
    runAction(action);
}
