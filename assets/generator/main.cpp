// The stand-in asset generator: writes the whole set that the manifest
// describes into a folder. Run by the build; see assets/README.md.
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "assets/generator/Generator.h"
#include "assets/generator/ManifestError.h"

// Loads the manifest, builds the set from it and only then hands the output folder to the writing
// step, so an exception while loading or building ends the run before that folder is passed on.
// The exit status is 0 on success, 1 on a caught exception and 2 on wrong usage.
int main(int argc, char** argv) {
    // The program's own name counts too, so 3 means exactly two arguments.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s MANIFEST_FOLDER OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    try {
        const assetgen::AssetSet set = assetgen::buildAssetSet(assetgen::Manifest::load(argv[1]));
        const assetgen::AssetSet::WriteCounts counts = set.writeTo(argv[2]);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Megabytes are decimal here: 2,500,000 bytes print as 2.5 MB.
        std::printf("asset set: %zu files, %.1f MB in %s (%zu written, %zu unchanged, %zu removed) in %.2f s\n", set.size(),
                    set.totalBytes() / 1e6, argv[2], counts.written, counts.unchanged, counts.removed, seconds);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "asset generator: %s\n", error.what());
        return 1;
    }
    return 0;
}
