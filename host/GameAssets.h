#pragma once

#include <string>

namespace host {

// Whether the asset folder holds any of the files the game opens as it
// starts (its room layout, title, play button, heart counter, curtain). A
// folder with none of them is no asset set of the game's (a mistyped path,
// the sample's folder); a set with only some plays on with stand-ins.
bool holdsGameAssets(const std::string& folder);

// The files looked for, for the message that refuses a folder.
std::string gameAssetNames();

}  // namespace host
