#include "engine/desktop/FrameMemory.h"

#include <malloc.h>

namespace eng {

void keepFrameMemory() {
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    // Fixing the trim threshold stops glibc from raising its mmap threshold
    // as it does by itself: blocks up to 16 MiB stay on the heap, as they
    // would after a few frames, instead of being mapped and unmapped each time.
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
}

}  // namespace eng
