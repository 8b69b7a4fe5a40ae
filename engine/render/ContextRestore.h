#pragma once

namespace eng {

// Called by the native surface-created entry when the GL context was lost
// and made again: every program, texture and render texture (with its
// framebuffer) is built anew in the current context, and the renderer
// forgets what it knew of the old one. Render-texture content comes back
// cleared; textures come back from their files or kept pixels.
void restoreGLContext();

}  // namespace eng
