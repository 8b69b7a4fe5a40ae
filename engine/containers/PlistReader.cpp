/*
 * Parses XML with pugixml and builds a PlistValue tree from it. Parser::run checks the outer
 * <plist>, then value() picks a reader by element name and recurses through array() and dict().
 * The first fault is logged where it is found, and an empty optional then travels up through each
 * caller without further logging, so one bad element drops the whole result. The depth count
 * passed down the recursion limits how far it can go.
 */
#include "engine/containers/PlistReader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/containers/Base64.h"
#include "engine/containers/TextValues.h"
#include "engine/platform/FileUtils.h"

namespace eng {
namespace {

// Deeper files are refused: reading and freeing the values recurse.
constexpr int kMaxDepth = 256;

// Needed because the parse options keep the indentation between elements as text nodes.
bool isBlankText(const char* text) { return trimBlanks(text).empty(); }

// "YYYY-MM-DDTHH:MM:SSZ", the one form XML property lists write.
bool parseDate(std::string_view text, PlistValue::Date& date) {
    // The length test comes first, so that the fixed positions after it are within the text.
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z') {
        return false;
    }
    int year = 0;
    unsigned month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // from_chars must use up the full width: a day written as "3 " stops one character early and
    // is refused.
    const auto field = [&text](size_t at, size_t length, auto& out) {
        const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + length, out);
        return error == std::errc() && end == text.data() + at + length;
    };
    if (!field(0, 4, year) || !field(5, 2, month) || !field(8, 2, day) || !field(11, 2, hour) ||
        !field(14, 2, minute) || !field(17, 2, second)) {
        return false;
    }
    using namespace std::chrono;
    // ok() knows month lengths and leap years: 2024-02-29 passes, 2023-02-29 does not.
    const year_month_day ymd{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
    if (!ymd.ok() || hour > 23 || minute > 59 || second > 59) return false;
    // Counted as UTC: "1970-01-02T00:00:01Z" gives 86400 + 1 = 86401.
    const auto moment = sys_days(ymd) + hours(hour) + minutes(minute) + seconds(second);
    date.secondsSince1970 = duration_cast<seconds>(moment.time_since_epoch()).count();
    return true;
}

// Serves one text for one run. It holds only a view of the text and a reference to the source
// name, so both must outlive it.
class Parser {
public:
    Parser(std::string_view text, const std::string& sourceName) : m_text(text), m_source(sourceName) {}

    std::optional<PlistValue> run() {
        pugi::xml_document document;
        // parse_ws_pcdata keeps text made only of blanks, without which a <string> of one space
        // would read as empty. parse_default leaves out comments, the XML declaration and the
        // DOCTYPE, so the loops below do not meet them.
        const pugi::xml_parse_result result =
            document.load_buffer(m_text.data(), m_text.size(), pugi::parse_default | pugi::parse_ws_pcdata);
        if (!result) return failAt(result.offset, result.description());

        pugi::xml_node root;
        for (pugi::xml_node node : document.children()) {
            if (node.type() == pugi::node_pcdata && isBlankText(node.value())) continue;
            // A `root` that is already set means a second top-level element.
            if (node.type() != pugi::node_element || root) return fail(node, "one <plist> element expected");
            root = node;
        }
        if (!root || std::strcmp(root.name(), "plist") != 0) return fail(root, "no <plist> element");
        const auto values = elementChildren(root);
        if (!values) return std::nullopt;
        if (values->size() != 1) return fail(root, "<plist> must hold exactly one value");
        // The single value counts as depth 1.
        return value(values->front(), 1);
    }

private:
    long lineOf(ptrdiff_t offset) const {
        const auto upTo = m_text.substr(0, static_cast<size_t>(std::clamp<ptrdiff_t>(offset, 0, static_cast<ptrdiff_t>(m_text.size()))));
        return 1 + std::count(upTo.begin(), upTo.end(), '\n');
    }
    // Returns nullopt so that a caller can log and leave in one statement, whatever optional type
    // it returns.
    std::nullopt_t failAt(ptrdiff_t offset, const std::string& message) {
        logPrint(LogPriority::Error, "engine", "property list %s: %s (line %ld)", m_source.c_str(),
                 message.c_str(), lineOf(offset));
        return std::nullopt;
    }
    std::nullopt_t fail(pugi::xml_node at, const std::string& message) {
        return failAt(at ? at.offset_debug() : 0, message);
    }

    // The element children of a container; text between them must be blank.
    std::optional<std::vector<pugi::xml_node>> elementChildren(pugi::xml_node parent) {
        // These are light handles into the document that run() owns, and are not valid after run()
        // returns.
        std::vector<pugi::xml_node> elements;
        for (pugi::xml_node child : parent.children()) {
            if (child.type() == pugi::node_element) {
                elements.push_back(child);
            } else if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) &&
                       !isBlankText(child.value())) {
                fail(child, std::string("text inside <") + parent.name() + ">");
                return std::nullopt;
            }
        }
        return elements;
    }

    // The whole text of a scalar element, character data sections included.
    std::optional<std::string> textOf(pugi::xml_node element) {
        std::string text;
        for (pugi::xml_node child : element.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                // Pieces are joined in order: a<![CDATA[<b>]]>c reads as "a<b>c".
                text += child.value();
            } else if (child.type() == pugi::node_element) {
                fail(child, std::string("element inside <") + element.name() + ">");
                return std::nullopt;
            }
        }
        return text;
    }

    // Reads one element of any kind. Containers go on to dict() and array(), which call back here
    // with depth + 1; everything else is a scalar whose text is read once and then interpreted by
    // name.
    std::optional<PlistValue> value(pugi::xml_node element, int depth) {
        // Checked before going down. A value inside 255 nested arrays sits at depth 256 and is
        // accepted; one array more and it is refused.
        if (depth > kMaxDepth) return fail(element, "nested too deeply");
        const std::string_view name = element.name();
        if (name == "dict") return dict(element, depth);
        if (name == "array") return array(element, depth);

        // Read before the name is known to be valid, so an unknown element with a child element is
        // reported for the child, not for its own name.
        auto text = textOf(element);
        if (!text) return std::nullopt;
        // Strings keep their blanks; the number, truth value and date cases below use the trimmed
        // text.
        if (name == "string") return PlistValue::string(std::move(*text));
        const std::string_view trimmed = trimBlanks(*text);
        if (name == "integer") {
            std::int64_t number = 0;
            if (!parseWholeInteger(trimmed, number)) return fail(element, "<integer> holds \"" + *text + "\"");
            // The written form is stored beside the number: <integer> 42 </integer> gives 42 and
            // "42".
            return PlistValue::integer(number, std::string(trimmed));
        }
        if (name == "real") {
            double number = 0;
            if (!parseWholeReal(trimmed, number)) return fail(element, "<real> holds \"" + *text + "\"");
            return PlistValue::real(number, std::string(trimmed));
        }
        if (name == "true" || name == "false") {
            // Blanks alone are accepted, as in <true> </true>.
            if (!trimmed.empty()) return fail(element, std::string("<").append(name).append("> must be empty"));
            return PlistValue::boolean(name == "true");
        }
        if (name == "data") {
            // Takes the untrimmed text, since the decoder skips blanks itself. An empty <data>
            // gives zero bytes, not a fault.
            auto bytes = base64Decode(*text);
            if (!bytes) return fail(element, "<data> is not base64");
            return PlistValue::data(std::move(*bytes));
        }
        if (name == "date") {
            PlistValue::Date date;
            if (!parseDate(trimmed, date)) return fail(element, "<date> holds \"" + *text + "\"");
            return PlistValue::date(date, std::string(trimmed));
        }
        return fail(element, "unknown element <" + std::string(name) + ">");
    }

    std::optional<PlistValue> array(pugi::xml_node element, int depth) {
        const auto children = elementChildren(element);
        if (!children) return std::nullopt;
        PlistValue::Array items;
        items.reserve(children->size());
        for (pugi::xml_node child : *children) {
            auto item = value(child, depth + 1);
            if (!item) return std::nullopt;
            items.push_back(std::move(*item));
        }
        return PlistValue::array(std::move(items));
    }

    // Walks the children in pairs, a <key> and then its value. The result is a sequence in file
    // order, and `positions` exists only during the parse, to spot repeated keys.
    std::optional<PlistValue> dict(pugi::xml_node element, int depth) {
        const auto children = elementChildren(element);
        if (!children) return std::nullopt;
        PlistValue::Dict entries;
        entries.reserve(children->size() / 2);
        std::unordered_map<std::string, size_t> positions;
        for (size_t i = 0; i < children->size(); i += 2) {
            const pugi::xml_node keyElement = (*children)[i];
            if (std::strcmp(keyElement.name(), "key") != 0)
                return fail(keyElement, "<key> expected in <dict>, found <" + std::string(keyElement.name()) + ">");
            // Catches an odd count: with five children, the key at index 4 has no partner at 5.
            if (i + 1 == children->size()) return fail(keyElement, "<key> without a value");
            auto key = textOf(keyElement);
            if (!key) return std::nullopt;
            // Parsed before the key is checked for repetition, so a faulty value under a repeated
            // key still fails the whole list.
            auto item = value((*children)[i + 1], depth + 1);
            if (!item) return std::nullopt;
            // entries.size() is the place a new entry is about to take. For keys a, b, a the third
            // emplace finds a at 0, so entries[0] gets the new value and two entries remain, a
            // before b. The key is copied here because it is moved into the entry below.
            const auto [at, added] = positions.emplace(*key, entries.size());
            if (!added) {
                // The later value wins; the key keeps its first place.
                logPrint(LogPriority::Warn, "engine", "property list %s: key \"%s\" repeated (line %ld)",
                         m_source.c_str(), key->c_str(), lineOf(keyElement.offset_debug()));
                entries[at->second].second = std::move(*item);
                continue;
            }
            entries.emplace_back(std::move(*key), std::move(*item));
        }
        return PlistValue::dict(std::move(entries));
    }

    std::string_view m_text;
    const std::string& m_source;
};

}  // namespace

std::optional<PlistValue> readPlistText(std::string_view text, const std::string& sourceName) {
    return Parser(text, sourceName).run();
}

std::optional<PlistValue> readPlistFile(const std::string& fileName) {
    const auto data = FileUtils::shared().getFileData(fileName);
    if (!data) {
        logPrint(LogPriority::Error, "engine", "property list %s: cannot be read", fileName.c_str());
        return std::nullopt;
    }
    // `data` stays alive until the parse has finished, as the parser only views it.
    return readPlistText(*data, fileName);
}

}  // namespace eng
