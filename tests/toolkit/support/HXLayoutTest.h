#pragma once

#include <string>

#include "tests/support/TestSupport.h"
#include "tests/toolkit/support/HXSkeletonTest.h"
#include "toolkit/layout/HXLayerJson.h"

namespace hxtest {

// Layout files written for a test into the image folder (so the skeleton
// and the images of HXSkeletonTest are at hand), loaded into the scene.
class HXLayoutTest : public HXSkeletonTest {
protected:
    // A layout whose root panel of 400 x 300 (anchor point 0, 0) holds the
    // given children (a JSON array's entries, without the brackets).
    static std::string rootWith(const std::string& children, const std::string& extra = "") {
        return R"({)" + extra + R"("widgetTree": {"classname": "Panel",
                  "options": {"width": 400, "height": 300, "anchorPointX": 0, "anchorPointY": 0},
                  "children": [)" + children + "]}}";
    }
    // A node object.
    static std::string node(const std::string& classname, const std::string& options,
                            const std::string& children = "") {
        return R"({"classname": ")" + classname + R"(", "options": {)" + options + R"(}, "children": [)" +
               children + "]}";
    }
    std::string write(const std::string& name, const std::string& text) {
        testsupport::writeFile(m_dir.file(name), text);
        return m_dir.file(name);
    }
    // The layout of the text, added to the scene; null when it failed.
    HXLayerJson* load(const std::string& text, const std::string& name = "layout.json") {
        HXLayerJson* layer = HXLayerJson::create(write(name, text));
        if (layer) scene->addChild(layer);
        return layer;
    }
};

}  // namespace hxtest
