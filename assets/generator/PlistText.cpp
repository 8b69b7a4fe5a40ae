/*
 * Holds a property list as a tree of PlistItem values and prints it as XML. The small constructors
 * turn a value into its text and tag name; plistDocument puts the fixed header and footer around
 * the root and lets writeDict recurse through nested dictionaries, appending to one string. Items
 * come out in the order of their vector.
 */
#include "assets/generator/PlistText.h"

#include <cstdio>

namespace assetgen {
namespace {

// Goes through the input one character at a time, so the "&" of an entity just written is not
// escaped again.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

void writeDict(const PlistDict& dict, const std::string& indent, std::string& out) {
    out += indent + "<dict>\n";
    const std::string inner = indent + "\t";
    for (const PlistItem& item : dict) {
        out += inner + "<key>" + escaped(item.key) + "</key>\n";
        if (item.type == "dict") {
            writeDict(item.children, inner, out);
        } else if (item.type == "true" || item.type == "false") {
            // The tag itself is the value here, so the item's text is not used.
            out += inner + "<" + item.type + "/>\n";
        } else {
            out += inner + "<" + item.type + ">" + escaped(item.text) + "</" + item.type + ">\n";
        }
    }
    out += indent + "</dict>\n";
}

}  // namespace

PlistItem plistString(const std::string& key, const std::string& value) { return {key, "string", value, {}}; }
PlistItem plistInteger(const std::string& key, long long value) { return {key, "integer", std::to_string(value), {}}; }
// Six significant digits: 0.25 stays "0.25", 1234567 becomes "1.23457e+06".
PlistItem plistReal(const std::string& key, double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return {key, "real", text, {}};
}
PlistItem plistDict(const std::string& key, PlistDict entries) { return {key, "dict", {}, std::move(entries)}; }

std::string plistDocument(const PlistDict& root) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    writeDict(root, "", out);
    out += "</plist>\n";
    return out;
}

}  // namespace assetgen
