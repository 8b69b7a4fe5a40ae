// Fuzz target: the bezier path reader, over the property-list reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/containers/Array.h"
#include "engine/containers/Dictionary.h"
#include "toolkit/drawing/HXBezierPaths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Text that yields no dictionary skips both reads but still reaches the drain.
    if (const eng::Dictionary* plist = eng::Dictionary::createWithPlistText(text)) {
        readBezierActions(plist, 1, false);
        readBezierActions(plist, 1, true);
    }
    // Drained only after both reads, because they share the one plist and nothing here releases it
    // by hand.
    eng::AutoreleasePool::shared().drain();
    return 0;
}
