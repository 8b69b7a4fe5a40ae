// Design points to the screen's pixels and back, through the scale factors
// and viewport that the design-resolution policy gave the GL view.
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "toolkit/utils/HXUtils.h"

namespace {
const eng::GLView& view() { return *eng::Director::shared()->getOpenGLView(); }

// The viewport offset counted once, not at all or twice.
float viewportShare(HXAlignment alignment, float offset) {
    switch (alignment) {
        case HXAlignmentNoViewport: return 0;
        case HXAlignmentDoubleViewport: return 2 * offset;
        default: return offset;
    }
}
}  // namespace

int HXUtils::design2RuntimeX(int x, HXAlignment alignment) {
    return static_cast<int>(view().getScaleX() * x + viewportShare(alignment, view().getViewPortRect().origin.x));
}

int HXUtils::design2RuntimeY(int y, HXAlignment alignment) {
    return static_cast<int>(view().getScaleY() * y + viewportShare(alignment, view().getViewPortRect().origin.y));
}

int HXUtils::design2RuntimeW(int w) { return static_cast<int>(view().getScaleX() * w); }

int HXUtils::design2RuntimeH(int h) { return static_cast<int>(view().getScaleY() * h); }

float HXUtils::runtime2DesignW(int w) { return w / view().getScaleX(); }

float HXUtils::runtime2DesignH(int h) { return h / view().getScaleY(); }
