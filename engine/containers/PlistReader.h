#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/containers/PlistValue.h"

namespace eng {

// XML property lists (<plist> around one of dict, array, string, integer,
// real, true, false, data, date). Texts are kept exactly, blanks included:
// a <string> of one space reads " ". The DOCTYPE line is skipped, never
// fetched. A file that cannot be read or is malformed gives nothing and one
// log line naming the file, the fault and its line.
std::optional<PlistValue> readPlistFile(const std::string& fileName);
// `sourceName` names the text in the log line.
std::optional<PlistValue> readPlistText(std::string_view text, const std::string& sourceName = "text");

}  // namespace eng
