// The canvas's undo stack: snapshots of the drawing read back from its
// render texture, put back by giving the texture new pixels and the render
// texture a framebuffer around them (the engine's hx_ operations).
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "toolkit/drawing/paint/HXCanvas.h"

namespace {
const char* kLogTag = "HXUtils";
}  // namespace

// Switching on while already on starts over: the old snapshots go without an event and only the
// depth changes hands. Switching off ignores `depth` and frees the stack.
void HXCanvas::enableUndo(bool on, unsigned depth) {
    if (!on) {
        releaseUndoTextures();
        return;
    }
    if (m_undoEnabled) {
        clearUndo(false);
    } else {
        m_undoImages.reserve(depth);
        m_undoEnabled = true;
    }
    m_undoDepth = depth;
}

void HXCanvas::enableUndo(bool on, unsigned depth, const std::vector<eng::RefPtr<eng::Image>>& images) {
    if (!on) {
        releaseUndoTextures();
        return;
    }
    // The list may be longer than `depth`, because the next pushUndo trims it: with 5 images and a
    // depth of 3 it drops three, then adds its own to make 3.
    m_undoImages = images;
    m_undoEnabled = true;
    m_undoDepth = depth;
}

void HXCanvas::pushUndo() {
    // A depth of 0 keeps no snapshots.
    if (!m_undoEnabled || m_undoDepth == 0) return;
    eng::RefPtr<eng::Image> snapshot =
        m_render ? eng::RefPtr<eng::Image>::adopt(m_render->newImage(false)) : eng::RefPtr<eng::Image>();
    if (!snapshot) {
        eng::logPrint(eng::LogPriority::Debug, kLogTag, "%s: %s", "pushUndo", "get render image failed.");
        return;
    }
    int code = kUndoPushed;
    // Room is made before the push, so the stack ends at no more than the depth. The code tells
    // the listener whether the count grew or an old snapshot had to go.
    while (m_undoImages.size() >= m_undoDepth) {
        m_undoImages.erase(m_undoImages.begin());
        eng::logPrint(eng::LogPriority::Debug, kLogTag, "%s: %s %d", "pushUndo", "pop first:",
                      static_cast<int>(m_undoImages.size()));
        code = kUndoPushedDroppedOldest;
    }
    m_undoImages.push_back(snapshot);
    doEventUndoChanged(code);
    eng::logPrint(eng::LogPriority::Debug, kLogTag, "%s: %s %d", "pushUndo", "push undo:",
                  static_cast<int>(m_undoImages.size()));
}

bool HXCanvas::undo() {
    if (m_undoImages.empty() || !m_render) return false;
    eng::logPrint(eng::LogPriority::Debug, kLogTag, "%s: %s %d", "undo", "undo:", static_cast<int>(m_undoImages.size()));
    // This is a bare pointer into the stack, so the entry may be popped only after the texture has
    // taken its pixels.
    eng::Image* snapshot = m_undoImages.back().get();
    if (snapshot->getWidth() != m_render->getPixelsWide() || snapshot->getHeight() != m_render->getPixelsHigh()) {
        // Only a snapshot of the drawing's own size fits its texture.
        eng::logPrint(eng::LogPriority::Debug, kLogTag, "%s: %s %d", "undo", "snapshot of another size, width:",
                      snapshot->getWidth());
        m_undoImages.pop_back();
        return false;
    }
    eng::Texture2D* texture = m_render->getTexture();
    texture->hx_replaceTextureFromImage(snapshot);
    texture->setAntiAliasTexParameters();
    // This has to follow the replacement, since the framebuffer is set up around the texture's new
    // pixels.
    m_render->hx_renderTextureChanged();
    m_undoImages.pop_back();
    doEventUndoChanged(kUndoTaken);
    return true;
}

// Undo stays enabled with its depth, so later strokes fill the stack again. The parameter hides
// the member function `notify` in this body.
void HXCanvas::clearUndo(bool notify) {
    if (!m_undoEnabled) return;
    m_undoImages.clear();
    if (notify) doEventUndoChanged(kUndoCleared);
}

void HXCanvas::releaseUndoTextures() {
    // This must come before the flag is cleared, as clearUndo does nothing once undo is off.
    clearUndo(false);
    m_undoImages.shrink_to_fit();
    m_undoEnabled = false;
}

void HXCanvas::doEventUndoChanged(int code) {
    eng::Ref* target = m_callbackTarget.get();
    // The target is shared with the touch callbacks, so the handler must be a member of whichever
    // object was set last.
    if (target && m_onUndoChanged) (target->*m_onUndoChanged)(this, code);
}
