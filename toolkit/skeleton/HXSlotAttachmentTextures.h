#pragma once

#include <string>

namespace eng {
class Texture2D;
}

// The slot-attachment texture registry: names under which textures that
// exist only in memory can serve as atlas pages. It does not retain them:
// whoever lists a texture keeps it alive while it is listed. GL thread only.

// Lists the texture; a name listed already keeps its first texture.
void _addSlotAttachmentTexture(const std::string& name, eng::Texture2D* texture);
void _removeSlotAttachmentTexture(const std::string& name);
// Null when the name is not listed.
eng::Texture2D* _getSlotAttachmentTexture(const std::string& name);
void _clearSlotAttachmentTexture();

// The texture for an image name: the registry's, else the texture cache's
// (loaded on first use); null, with a log line, when neither has one.
eng::Texture2D* slotAttachmentTextureFor(const std::string& name);

// Makes the skeleton runtime ask the registry before the texture cache for
// the texture of every atlas page it reads. Idempotent; the toolkit's
// skeleton code calls it before reading any atlas.
void installSlotAttachmentTextureHook();
