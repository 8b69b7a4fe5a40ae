#pragma once

#include <string>

#include "tests/support/TestSupport.h"
#include "tests/toolkit/support/HXImageTest.h"
#include "toolkit/skeleton/HXSkeletonDataCache.h"

namespace hxtest {

// The image fixture with a copy of the three-bone test skeleton ("hero":
// bones root, arm, hand; slots body, fist, hitbox; animations swing (1 s,
// an event "step" at 0.5 s) and wave (0.8 s)) and its 8 x 4 page image in
// the image folder. Cache entries nobody holds go at the end of each test.
class HXSkeletonTest : public HXImageTest {
protected:
    void SetUp() override {
        HXImageTest::SetUp();
        image("hero.png", 8, 4);
        copyHero("hero");
    }
    void TearDown() override {
        HXImageTest::TearDown();
        HXSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
    }

    // The skeleton's two files under another name in the image folder.
    void copyHero(const std::string& name) {
        const std::string source = testsupport::dataPath("engine/skeleton/hero");
        testsupport::writeFile(m_dir.file(name + ".json"), testsupport::readFile(source + ".json"));
        testsupport::writeFile(m_dir.file(name + ".atlas"), testsupport::readFile(source + ".atlas"));
    }
    std::string json(const std::string& name = "hero") const { return m_dir.file(name + ".json"); }
    std::string atlas(const std::string& name = "hero") const { return m_dir.file(name + ".atlas"); }
};

}  // namespace hxtest
