// Fuzz target: a particle description, read and then run and drawn for a
// second (emission, motion and colours with whatever numbers it holds). An
// embedded image is decoded into the texture cache, which needs no GL
// context; the file texture is looked for in a folder that holds none.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/AutoreleasePool.h"
#include "engine/containers/PlistReader.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto description = eng::readPlistText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!description || !description->isDict()) return 0;
    eng::ParticleSystem* system = eng::ParticleSystem::createWithTotalParticles(1);
    if (system->initWithDictionary(*description, "/nonexistent/")) {
        for (int frame = 0; frame < 60; ++frame) system->update(1.0f / 60);
        // Without a GL context the quads are built, colours and all, into a
        // batch that is never sent.
        eng::Renderer renderer(nullptr);
        system->draw(&renderer, eng::AffineTransform::identity());
    }
    eng::TextureCache::shared()->removeAllTextures();
    eng::AutoreleasePool::shared().drain();
    return 0;
}
