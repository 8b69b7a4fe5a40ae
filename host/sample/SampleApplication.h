#pragma once

#include "engine/platform/Application.h"

namespace host {

// The engine's own sample, played by the desktop host until the game's
// shell takes its place: it launches the way the game does (design size,
// fixed height, 60 frames a second) and shows the sample scene.
class SampleApplication : public eng::Application {
public:
    ~SampleApplication() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace host
