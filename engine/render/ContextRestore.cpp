/*
 * Rebuilds GL objects after a context loss; the renderer is reset first because relinked programs
 * are put to use through it.
 */
#include "engine/render/ContextRestore.h"

#include "engine/render/GLProgram.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace eng {

void restoreGLContext() {
    if (Renderer* renderer = Renderer::active()) renderer->resetAfterContextLoss();
    GLProgram::rebuildAll();
    Texture2D::reloadAll();
    RenderTexture::rebuildAll();
}

}  // namespace eng
