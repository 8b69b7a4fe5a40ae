/*
 * Loads the hero test skeleton from its atlas and JSON fixtures, with page hooks swapped in for
 * the load that note texture paths instead of creating textures.
 */
#include "tests/engine/skeleton/SkeletonTestData.h"

#include "engine/skeleton/SkeletonJsonReader.h"
#include "tests/support/TestSupport.h"

namespace skeletontest {

RecordingPageHooks::RecordingPageHooks() : m_previous(eng::atlasPageHooks()) {
    // Captured by shared pointer, so a copy of the hooks that outlives this object still has a log
    // to write to.
    auto log = m_log;
    eng::setAtlasPageHooks({[log](eng::AtlasPage&, const std::string& path) { log->loaded.push_back(path); },
                            [log](eng::AtlasPage& page) { log->disposed.push_back(page.path); }});
}

RecordingPageHooks::~RecordingPageHooks() { eng::setAtlasPageHooks(m_previous); }

std::string fixture(const std::string& name) { return testsupport::dataPath("engine/skeleton/" + name); }

Hero loadHero(float scale) {
    Hero hero;
    RecordingPageHooks hooks;
    hero.atlas = eng::SkeletonAtlas::createFromFile(fixture("hero.atlas"));
    if (!hero.atlas) return hero;
    eng::SkeletonJsonReader reader(*hero.atlas, scale);
    hero.data = reader.readSkeletonDataFile(fixture("hero.json"));
    return hero;
}

}  // namespace skeletontest
