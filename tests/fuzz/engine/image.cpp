// Fuzz target: image decoding, the step before an image becomes a texture.
#include <cstddef>
#include <cstdint>

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::RefPtr<eng::Image> image = eng::RefPtr<eng::Image>::adopt(new eng::Image());
    if (image->initWithImageData(data, size)) image->flipVertically();
    return 0;
}
