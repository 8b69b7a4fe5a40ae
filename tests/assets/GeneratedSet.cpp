/*
 * Resolves names against the generated asset folder and reads the files there; the folder, the
 * manifest's folder and the generator program come from macros set by the build. Reads go through
 * setPath, so callers pass names relative to the folder.
 */
#include "tests/assets/GeneratedSet.h"

#include <stb_image.h>

#include <filesystem>

#include "assets/generator/Manifest.h"
#include "tests/support/TestSupport.h"

namespace assettest {

std::string setFolder() { return GAME_ASSET_DIR; }
std::string setPath(const std::string& relative) { return setFolder() + "/" + relative; }
bool inSet(const std::string& relative) { return std::filesystem::is_regular_file(setPath(relative)); }
std::string readSetFile(const std::string& relative) { return testsupport::readFile(setPath(relative)); }

std::pair<int, int> pngSize(const std::string& relative) {
    const std::string bytes = readSetFile(relative);
    int width = 0, height = 0, channels = 0;
    // Reads only the header, so the size is known without decoding the picture.
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &width,
                               &height, &channels)) {
        return {0, 0};
    }
    return {width, height};
}

const assetgen::Manifest& manifest() {
    // Allocated once and never deleted, so the reference stays valid even while other statics are
    // destroyed at exit.
    static const assetgen::Manifest* read = new assetgen::Manifest(assetgen::Manifest::load(manifestFolder()));
    return *read;
}

std::string manifestFolder() { return GAME_ASSET_MANIFEST; }
std::string generatorProgram() { return GAME_ASSET_GENERATOR; }

}  // namespace assettest
