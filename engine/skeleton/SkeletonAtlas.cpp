/*
 * Reads a texture atlas from the packer's text into pages and regions, has the page textures
 * loaded through replaceable hooks and works out the texture coordinates of the regions. Text from
 * a file or from memory takes the same path: parse everything, load the pages, then compute
 * coordinates, which need the final page sizes. A parse error ends with null before a load hook
 * has run. The hooks are shared by the whole program behind a mutex, while each atlas keeps the
 * dispose hook it was loaded with.
 */
#include "engine/skeleton/SkeletonAtlas.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/skeleton/AtlasTextureHooks.h"

namespace eng {
namespace {

const char* const kTag = "skeleton";

// Guards the hooks in hooksSlot(); hold it for as long as the returned reference is used.
std::mutex g_hooksMutex;
AtlasPageHooks& hooksSlot() {
    // Built at first use, so it does not depend on the order in which static objects of different
    // files are set up.
    static AtlasPageHooks hooks = textureCacheAtlasPageHooks();
    return hooks;
}

// Also drops '\r', so text with Windows line ends reads the same. The result is a view into `s`,
// empty when `s` is blank.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Gives at least one value, which may be empty, so callers can read values[0] unchecked. "2, 4"
// gives "2" and "4"; "2," gives "2" and an empty one.
std::vector<std::string_view> splitValues(std::string_view s) {
    std::vector<std::string_view> values;
    size_t start = 0;
    while (true) {
        const size_t comma = s.find(',', start);
        values.push_back(trim(s.substr(start, comma == std::string_view::npos ? s.npos : comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return values;
}

// Declared ahead because parseInt reads through it.
bool parseFloat(std::string_view text, float& out);

// Whole numbers; some writers print them with decimals ("128.000000").
bool parseInt(std::string_view text, int& out) {
    float value = 0;
    // Written as a negated "less than" so that NaN is refused too. The limit keeps the rounded
    // value within an int.
    if (!parseFloat(text, value) || !(std::fabs(value) < 1e9f)) return false;
    out = static_cast<int>(std::lround(value));
    return true;
}

bool parseFloat(std::string_view text, float& out) {
    // strtof needs a terminating zero, which a view into the text does not have.
    const std::string s(text);
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtof(s.c_str(), &end);
    // The whole text must be a number: "12px" stops at the 'p' and fails. errno reports values out
    // of a float's range. `out` is written even on failure.
    return errno == 0 && *end == '\0';
}

// The match is exact, including case; an unknown name leaves `out` unchanged.
bool parseFilter(std::string_view name, AtlasFilter& out) {
    static const std::pair<std::string_view, AtlasFilter> names[] = {
        {"Nearest", AtlasFilter::Nearest},
        {"Linear", AtlasFilter::Linear},
        {"MipMap", AtlasFilter::MipMap},
        {"MipMapNearestNearest", AtlasFilter::MipMapNearestNearest},
        {"MipMapLinearNearest", AtlasFilter::MipMapLinearNearest},
        {"MipMapNearestLinear", AtlasFilter::MipMapNearestLinear},
        {"MipMapLinearLinear", AtlasFilter::MipMapLinearLinear},
    };
    for (const auto& [text, filter] : names) {
        if (text == name) {
            out = filter;
            return true;
        }
    }
    return false;
}

// Reads the packer's text line by line. A name after a blank line (or at the
// start) opens a page; a name inside a page opens a region; "key: values"
// lines belong to the region or page opened last.
class AtlasTextParser {
public:
    // Fills the caller's lists directly and keeps only references, so the lists and the directory
    // must outlive the parser.
    AtlasTextParser(std::vector<std::unique_ptr<AtlasPage>>& pages, std::vector<std::unique_ptr<AtlasRegion>>& regions,
                    const std::string& directory)
        : m_pages(pages), m_regions(regions), m_directory(directory) {}

    bool parse(std::string_view text) {
        size_t start = 0;
        // "<=" lets the empty rest after a final newline through as one more blank line; empty
        // text is a single blank line and ends at the "no page" error.
        while (start <= text.size()) {
            const size_t newline = text.find('\n', start);
            const std::string_view line =
                text.substr(start, newline == std::string_view::npos ? text.npos : newline - start);
            ++m_lineNumber;
            if (!parseLine(trim(line))) return false;
            if (newline == std::string_view::npos) break;
            start = newline + 1;
        }
        if (m_pages.empty()) {
            logPrint(LogPriority::Error, kTag, "atlas: no page in the text");
            return false;
        }
        return true;
    }

private:
    bool parseLine(std::string_view line) {
        // A blank line closes the page and its region, so the next name opens a new page.
        if (line.empty()) {
            m_page = nullptr;
            m_region = nullptr;
            return true;
        }
        // The first colon decides: without one the line is a name, with one it is a setting. "xy:
        // 2, 4" gives the key "xy" and the values "2" and "4".
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            if (!m_page) {
                openPage(line);
            } else {
                openRegion(line);
            }
            return true;
        }
        const std::string_view key = trim(line.substr(0, colon));
        const std::vector<std::string_view> values = splitValues(trim(line.substr(colon + 1)));
        // The region is asked first because its page stays open beside it. So "size" means the
        // page until the first region name and that region afterwards.
        if (m_region) return regionAttribute(key, values);
        if (m_page) return pageAttribute(key, values);
        // Newer packers may write settings before the first page.
        return true;
    }

    void openPage(std::string_view name) {
        auto page = std::make_unique<AtlasPage>();
        page->name = std::string(name);
        // "hero.png" in the directory "img" becomes "img/hero.png".
        page->path = m_directory.empty() ? page->name : m_directory + "/" + page->name;
        m_page = page.get();
        m_pages.push_back(std::move(page));
    }

    void openRegion(std::string_view name) {
        auto region = std::make_unique<AtlasRegion>();
        region->name = std::string(name);
        // The plain pointer stays valid while m_pages grows, because the list holds pointers to
        // pages and not the pages themselves.
        region->page = m_page;
        m_region = region.get();
        m_regions.push_back(std::move(region));
    }

    bool pageAttribute(std::string_view key, const std::vector<std::string_view>& values) {
        if (key == "size") return ints(key, values, {&m_page->width, &m_page->height});
        if (key == "format") {
            m_page->format = std::string(values[0]);
            return true;
        }
        if (key == "filter") {
            // The first name is for shrinking, the second for enlarging.
            if (values.size() != 2 || !parseFilter(values[0], m_page->minFilter) ||
                !parseFilter(values[1], m_page->magFilter)) {
                return fail("a filter pair");
            }
            return true;
        }
        if (key == "repeat") {
            const std::string_view r = values[0];
            if (r != "none" && r != "x" && r != "y" && r != "xy") return fail("none, x, y or xy");
            // Looking for single letters is enough once the value is checked: "none" contains
            // neither x nor y.
            m_page->repeatX = r.find('x') != std::string_view::npos;
            m_page->repeatY = r.find('y') != std::string_view::npos;
            return true;
        }
        if (key == "pma") {
            // Any value other than "true" counts as false.
            m_page->premultipliedAlpha = values[0] == "true";
            return true;
        }
        return true;  // settings this runtime does not use (scale, ...)
    }

    bool regionAttribute(std::string_view key, const std::vector<std::string_view>& values) {
        AtlasRegion& r = *m_region;
        if (key == "rotate") {
            // "true"/"false" in the older spelling, degrees in the newer.
            const std::string_view v = values[0];
            // Only a quarter turn can be stored: `rotate` is a flag, and loadPages answers it by
            // swapping width and height.
            if (v == "true" || v == "90") {
                r.rotate = true;
            } else if (v == "false" || v == "0") {
                r.rotate = false;
            } else {
                return fail("true, false, 0 or 90");
            }
            return true;
        }
        if (key == "xy") return ints(key, values, {&r.x, &r.y});
        if (key == "size") return ints(key, values, {&r.width, &r.height});
        // Does the work of "xy" and "size" in one line, as "offsets" below does for "offset" and
        // "orig".
        if (key == "bounds") return ints(key, values, {&r.x, &r.y, &r.width, &r.height});
        if (key == "orig") return ints(key, values, {&r.originalWidth, &r.originalHeight});
        if (key == "offset") return floats(key, values, {&r.offsetX, &r.offsetY});
        if (key == "offsets") {
            // Read one by one because the types are mixed: "1.5, 2, 64, 32" is an offset of (1.5,
            // 2) and an original size of 64 by 32.
            if (values.size() != 4 || !parseFloat(values[0], r.offsetX) || !parseFloat(values[1], r.offsetY) ||
                !parseInt(values[2], r.originalWidth) || !parseInt(values[3], r.originalHeight)) {
                return fail(key, 4);
            }
            return true;
        }
        if (key == "index") return ints(key, values, {&r.index});
        return true;  // split, pad and other settings this runtime does not use
    }

    // The count must match exactly. Targets before a bad value are already written, which does not
    // matter as a failure discards the whole atlas.
    bool ints(std::string_view key, const std::vector<std::string_view>& values, std::initializer_list<int*> out) {
        if (values.size() != out.size()) return fail(key, out.size());
        size_t i = 0;
        for (int* target : out) {
            if (!parseInt(values[i++], *target)) return fail(key, out.size());
        }
        return true;
    }

    bool floats(std::string_view key, const std::vector<std::string_view>& values, std::initializer_list<float*> out) {
        if (values.size() != out.size()) return fail(key, out.size());
        size_t i = 0;
        for (float* target : out) {
            if (!parseFloat(values[i++], *target)) return fail(key, out.size());
        }
        return true;
    }

    bool fail(std::string_view key, size_t count) {
        // The key is a view without a terminating zero, so its length is passed along with it.
        logPrint(LogPriority::Error, kTag, "atlas line %d: \"%.*s\" needs %zu numbers", m_lineNumber,
                 static_cast<int>(key.size()), key.data(), count);
        return false;
    }

    bool fail(const char* expected) {
        logPrint(LogPriority::Error, kTag, "atlas line %d: expected %s", m_lineNumber, expected);
        return false;
    }

    std::vector<std::unique_ptr<AtlasPage>>& m_pages;
    std::vector<std::unique_ptr<AtlasRegion>>& m_regions;
    const std::string& m_directory;
    // Both point into the lists above and own nothing. A region is open only while its page is:
    // openRegion needs m_page, and a blank line clears both.
    AtlasPage* m_page = nullptr;
    AtlasRegion* m_region = nullptr;
    int m_lineNumber = 0;
};

}  // namespace

// Counts for atlases loaded from now on; those already loaded keep their own copy of the dispose
// hook.
void setAtlasPageHooks(AtlasPageHooks hooks) {
    std::lock_guard<std::mutex> lock(g_hooksMutex);
    hooksSlot() = std::move(hooks);
}

void resetAtlasPageHooks() { setAtlasPageHooks(textureCacheAtlasPageHooks()); }

// Returns a copy, so the hooks run without the lock and a load hook may itself call
// setAtlasPageHooks without a deadlock.
AtlasPageHooks atlasPageHooks() {
    std::lock_guard<std::mutex> lock(g_hooksMutex);
    return hooksSlot();
}

std::unique_ptr<SkeletonAtlas> SkeletonAtlas::createFromFile(const std::string& path) {
    const std::optional<std::string> text = FileUtils::shared().getFileData(path);
    if (!text) {
        logPrint(LogPriority::Error, kTag, "atlas: cannot read \"%s\"", path.c_str());
        return nullptr;
    }
    // Page names are relative to the atlas file: "ui/hero.atlas" gives the directory "ui", and a
    // bare "hero.atlas" an empty one.
    const size_t slash = path.find_last_of('/');
    const std::string directory = slash == std::string::npos ? std::string() : path.substr(0, slash);
    auto atlas = createFromText(text->data(), text->size(), directory);
    // The parser has logged the cause without knowing the file; this adds its path.
    if (!atlas) logPrint(LogPriority::Error, kTag, "atlas: \"%s\" is not a readable atlas", path.c_str());
    return atlas;
}

std::unique_ptr<SkeletonAtlas> SkeletonAtlas::createFromText(const char* text, size_t length,
                                                             const std::string& directory) {
    std::unique_ptr<SkeletonAtlas> atlas(new SkeletonAtlas());
    if (!text || !atlas->parse(text, length, directory)) return nullptr;
    atlas->loadPages();
    return atlas;
}

SkeletonAtlas::~SkeletonAtlas() {
    if (!m_dispose) return;
    // Each page is passed on, whether or not its load hook managed to load it.
    for (auto& page : m_pages) m_dispose(*page);
}

bool SkeletonAtlas::parse(const char* text, size_t length, const std::string& directory) {
    AtlasTextParser parser(m_pages, m_regions, directory);
    if (!parser.parse(std::string_view(text, length))) return false;
    for (auto& region : m_regions) {
        // No original size was given, so the region counts as untrimmed: a packed size of 30 by 20
        // is the original size too.
        if (region->originalWidth == 0 && region->originalHeight == 0) {
            region->originalWidth = region->width;
            region->originalHeight = region->height;
        }
    }
    return true;
}

void SkeletonAtlas::loadPages() {
    // One copy serves the whole load, so the load and dispose hooks belong together even if
    // another thread replaces them meanwhile.
    const AtlasPageHooks hooks = atlasPageHooks();
    m_dispose = hooks.dispose;
    for (auto& page : m_pages) {
        if (hooks.load) hooks.load(*page, page->path);
    }
    // Texture coordinates need the final page size, which the hook may set.
    for (auto& region : m_regions) {
        const AtlasPage& page = *region->page;
        // Skipped with a warning to avoid dividing by zero; the region stays in the atlas and can
        // still be found.
        if (page.width <= 0 || page.height <= 0) {
            logPrint(LogPriority::Warn, kTag, "atlas: page \"%s\" has no size; region \"%s\" has no texture area",
                     page.name.c_str(), region->name.c_str());
            continue;
        }
        // Width and height are those of the upright image; a rotated one lies on its side in the
        // page. A 30 by 20 region rotated at (10, 40) covers 20 across and 30 down, so on a 100 by
        // 200 page u runs from 0.1 to 0.3 and v from 0.2 to 0.35.
        const int across = region->rotate ? region->height : region->width;
        const int down = region->rotate ? region->width : region->height;
        region->u = static_cast<float>(region->x) / page.width;
        region->v = static_cast<float>(region->y) / page.height;
        region->u2 = static_cast<float>(region->x + across) / page.width;
        region->v2 = static_cast<float>(region->y + down) / page.height;
    }
}

// Searches in file order, so the first of several regions with the same name is found. The atlas
// keeps ownership of the result.
const AtlasRegion* SkeletonAtlas::findRegion(const std::string& name) const {
    for (const auto& region : m_regions) {
        if (region->name == name) return region.get();
    }
    return nullptr;
}

}  // namespace eng
