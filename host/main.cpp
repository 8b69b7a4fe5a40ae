/*
 * Reads the options, settles the asset folder, picks the application to run and then drives the
 * host frame by frame until it stops. Bad options or an asset folder without the game's files end
 * the program with status 2 before the host is built; after that the status is the host's own.
 */
#include <cstdio>
#include <memory>

#include "host/DesktopHost.h"
#include "host/GameAssets.h"
#include "host/sample/SampleApplication.h"
#include "shell/launch/AppDelegate.h"

int main(int argc, char** argv) {
    std::string error;
    std::optional<host::HostOptions> options = host::HostOptions::parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s: %s\n%s", argv[0], error.c_str(), host::HostOptions::usage(argv[0]).c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(host::HostOptions::usage(argv[0]).c_str(), stdout);
        return 0;
    }
    // Filled in before the check below, so the default folder is tested like one given by the
    // user.
    if (options->assets.empty()) options->assets = options->sample ? GAME_SAMPLE_ASSETS : GAME_DEFAULT_ASSETS;
    if (!options->sample && !host::holdsGameAssets(options->assets)) {
        std::fprintf(stderr,
                     "%s: the asset folder %s holds none of the game's files (%s); --assets wants the folder that "
                     "holds game/ and button/\n",
                     argv[0], options->assets.c_str(), host::gameAssetNames().c_str());
        return 2;
    }
    // Holds a function that makes the application, not the application itself; nothing is created
    // at this point.
    eng::NativeEntry::ApplicationFactory application;
    if (options->sample) {
        application = [] { return std::make_unique<host::SampleApplication>(); };
    } else {
        application = [] { return std::make_unique<AppDelegate>(); };
    }
    host::DesktopHost game(*options, application);
    // The frame loop is entered only after a successful start.
    if (!game.start()) return game.exitCode();
    while (game.runFrame()) {
    }
    return game.exitCode();
}
