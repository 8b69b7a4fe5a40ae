#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/node/Scene.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "tests/support/GLTestFixture.h"

namespace painttest {

// Pens and canvases drawing for real: brushes are small PNGs written for the
// test, and pixels are read back in GL's order, so that (x, y) is the pixel
// whose centre is (x + 0.5, y + 0.5) in canvas coordinates.
class PaintTest : public rendertest::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        scene = runScene();
    }

    // A brush of opaque white pixels.
    std::string whiteBrush(int width, int height) {
        return writePng("brush" + std::to_string(width) + "x" + std::to_string(height) + ".png", width, height,
                        [](int, int) { return eng::Color4B{255, 255, 255, 255}; });
    }

    static eng::RefPtr<eng::RenderTexture> target(int width, int height) {
        eng::RefPtr<eng::RenderTexture> rt = eng::RenderTexture::create(width, height);
        rt->clear(0, 0, 0, 0);
        return rt;
    }

    // The pixels as GL keeps them: row 0 at the bottom.
    static eng::RefPtr<eng::Image> pixels(eng::RenderTexture* rt) {
        return eng::RefPtr<eng::Image>::adopt(rt->newImage(false));
    }
    static eng::Color4B at(const eng::Image& image, int x, int y) {
        const uint8_t* p = image.row(y) + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // The columns of row y that hold any paint.
    static std::vector<int> paintedColumns(const eng::Image& image, int y) {
        std::vector<int> xs;
        for (int x = 0; x < image.getWidth(); ++x) {
            if (at(image, x, y).a > 0) xs.push_back(x);
        }
        return xs;
    }
    static int paintedCount(const eng::Image& image) {
        int n = 0;
        for (int y = 0; y < image.getHeight(); ++y) n += static_cast<int>(paintedColumns(image, y).size());
        return n;
    }

    eng::Scene* scene = nullptr;
};

}  // namespace painttest
