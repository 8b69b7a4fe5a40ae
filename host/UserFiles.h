#pragma once

#include <optional>
#include <string>

namespace host {

// A file the user named on the command line (a script, the settings): a
// relative name is taken from the folder the program runs in, never looked
// up among the game's assets. Nothing when it cannot be read.
std::optional<std::string> readUserFile(const std::string& path);

}  // namespace host
