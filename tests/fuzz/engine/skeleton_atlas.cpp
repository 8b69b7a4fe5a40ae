// Fuzz target: a skeleton atlas text. Its pages are given no texture.
#include <cstddef>
#include <cstdint>

#include "engine/skeleton/SkeletonAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool hooked = [] {
        eng::setAtlasPageHooks({[](eng::AtlasPage&, const std::string&) {}, [](eng::AtlasPage&) {}});
        return true;
    }();
    (void)hooked;
    eng::SkeletonAtlas::createFromText(reinterpret_cast<const char*>(data), size, "/fuzz/");
    return 0;
}
