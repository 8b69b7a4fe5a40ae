#pragma once

#include <initializer_list>
#include <string>

// How the request functions build their argument texts: parts joined by
// one separator, flags as "1" and "0", null texts as empty.
namespace hxbridge {

inline std::string textOf(const char* s) { return s ? s : ""; }
inline const char* flagOf(bool on) { return on ? "1" : "0"; }

inline std::string join(char separator, std::initializer_list<std::string> parts) {
    std::string joined;
    for (const std::string& part : parts) {
        if (&part != parts.begin()) joined += separator;
        joined += part;
    }
    return joined;
}

// An answer of exactly "Y" means yes.
inline bool isYes(const std::string& answer) { return answer == "Y"; }

}  // namespace hxbridge
