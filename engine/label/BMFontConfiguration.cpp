/*
 * Reads a text font description line by line into line metrics, page image paths, glyphs and
 * kerning pairs, and keeps each font it has loaded for the life of the process. load() resolves
 * the name, looks in the cache, and only then reads the file and hands it to parse(). parse()
 * picks the record by the first word of the line and takes its numbers through intOf(), where a
 * missing field counts as 0. A font enters the cache only if it parsed.
 */
#include "engine/label/BMFontConfiguration.h"

#include <memory>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/containers/TextValues.h"
#include "engine/platform/FileUtils.h"

namespace eng {
namespace {
const char* kTag = "LabelBMFont";
// Page ids index a list that is allocated for them: more are refused.
constexpr int kMaxPages = 256;

// key=value pairs of one line; quoted values keep their blanks.
std::map<std::string, std::string> fieldsOf(const std::string& line) {
    std::map<std::string, std::string> fields;
    // The first word names the record and is skipped; a line without a blank has no fields. The
    // line page id=0 file="my font.png" gives id as 0 and file as my font.png.
    size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        const std::string key = line.substr(i, eq - i);
        size_t end;
        std::string value;
        if (eq + 1 < line.size() && line[eq + 1] == '"') {
            end = line.find('"', eq + 2);
            // A quote that is never closed takes the rest of the line.
            if (end == std::string::npos) end = line.size();
            value = line.substr(eq + 2, end - eq - 2);
            // Steps over the closing quote. After an unclosed one this lies past the end of the
            // line, which the loop condition catches.
            ++end;
        } else {
            end = line.find(' ', eq + 1);
            if (end == std::string::npos) end = line.size();
            value = line.substr(eq + 1, end - eq - 1);
        }
        // A key given twice keeps its last value.
        fields[key] = value;
        i = end;
    }
    return fields;
}

// Out-of-range numbers saturate.
int intOf(const std::map<std::string, std::string>& fields, const char* key) {
    auto it = fields.find(key);
    return it == fields.end() ? 0 : textToInt(it->second);
}
}  // namespace

// Adds to out without clearing it, and may leave it partly filled when it returns false, so
// callers should pass a fresh object. Lines of other kinds are ignored.
bool BMFontConfiguration::parse(const std::string& text, const std::string& folder, BMFontConfiguration& out) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // getline() removes only the newline; with Windows line endings the carriage return would
        // stick to the last unquoted value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string kind = line.substr(0, line.find(' '));
        const auto fields = fieldsOf(line);
        if (kind == "common") {
            out.lineHeight = intOf(fields, "lineHeight");
            out.base = intOf(fields, "base");
        } else if (kind == "page") {
            const int id = intOf(fields, "id");
            if (id < 0 || id >= kMaxPages) {
                logPrint(LogPriority::Error, kTag, "font page id %d is not between 0 and %d; skipped", id,
                         kMaxPages - 1);
                continue;
            }
            const size_t page = static_cast<size_t>(id);
            // Pages may come in any order: id 2 first makes the list three long, with 0 and 1
            // empty until their own lines.
            if (page >= out.pageFiles.size()) out.pageFiles.resize(page + 1);
            auto it = fields.find("file");
            if (it != fields.end()) out.pageFiles[page] = folder + it->second;
        } else if (kind == "char") {
            Glyph g;
            g.rect = Rect(static_cast<float>(intOf(fields, "x")), static_cast<float>(intOf(fields, "y")),
                          static_cast<float>(intOf(fields, "width")), static_cast<float>(intOf(fields, "height")));
            g.xOffset = intOf(fields, "xoffset");
            g.yOffset = intOf(fields, "yoffset");
            g.xAdvance = intOf(fields, "xadvance");
            g.page = intOf(fields, "page");
            out.glyphs[static_cast<char32_t>(intOf(fields, "id"))] = g;
        } else if (kind == "kerning") {
            // The pair is ordered: the kerning of A before V is a separate entry from V before A.
            out.kerning[{static_cast<char32_t>(intOf(fields, "first")), static_cast<char32_t>(intOf(fields, "second"))}] =
                intOf(fields, "amount");
        }
    }
    return !out.glyphs.empty() && !out.pageFiles.empty();
}

const BMFontConfiguration* BMFontConfiguration::load(const std::string& fntFile) {
    // Never destroyed, so the pointers handed out stay valid even while the process exits. Callers
    // do not own them.
    static auto* cache = new std::map<std::string, std::unique_ptr<BMFontConfiguration>>();
    const std::string path = FileUtils::shared().fullPathForFilename(fntFile);
    // Keyed by the resolved path, so two names that lead to the same path share one font.
    auto it = cache->find(path);
    if (it != cache->end()) return it->second.get();
    const auto text = FileUtils::shared().getFileData(path);
    // A failure is not remembered; the next call tries the file again.
    if (!text) {
        logPrint(LogPriority::Error, kTag, "font file %s cannot be read", fntFile.c_str());
        return nullptr;
    }
    auto config = std::make_unique<BMFontConfiguration>();
    const size_t slash = path.find_last_of('/');
    // The folder keeps its slash: for fonts/a.fnt it is fonts/, and a page a.png becomes
    // fonts/a.png. A path without a slash adds nothing.
    if (!parse(*text, slash == std::string::npos ? "" : path.substr(0, slash + 1), *config)) {
        logPrint(LogPriority::Error, kTag, "font file %s has no glyphs or pages", fntFile.c_str());
        return nullptr;
    }
    // Taken before the move empties config; the font itself stays where it is in memory.
    const BMFontConfiguration* loaded = config.get();
    (*cache)[path] = std::move(config);
    return loaded;
}

}  // namespace eng
